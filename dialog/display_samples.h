#pragma once
// How the preview turns image samples into the one-byte samples of the host's pixel display,
// and which image mode and mask plane the display image has.
#include <cstdint>

#include "host/host_types.h"

namespace rindle {

inline std::uint8_t DisplayByte(std::uint8_t sample) { return sample; }

// The host's 16-bit range 0..32768 onto 0..255, truncated.
inline std::uint8_t DisplayByte(std::uint16_t sample) {
    const std::uint32_t value = std::uint32_t{sample} * 255u / 32768u;
    return static_cast<std::uint8_t>(value > 255u ? 255u : value);
}

// 0..1 onto 0..255, truncated in single precision. Samples outside 0..1 are limited to it
// first (NaN counts as 0), since a byte cannot hold them.
inline std::uint8_t DisplayByte(float sample) {
    const float limited = sample >= 1.0f ? 1.0f : (sample > 0.0f ? sample : 0.0f);
    return static_cast<std::uint8_t>(limited * 255.0f);
}

// Colour channels of a host image mode, or fallback for the multichannel modes and for any
// mode outside 0..17 (compared unsigned, so negative modes are outside too).
inline std::int16_t ChannelsForMode(std::int16_t mode, std::int16_t fallback) {
    constexpr std::int16_t kChannels[18] = {1, 1, 3, 3, 4, 3, 3, 0, 1, 3, 1, 3, 3, 4, 0, 1, 3, 1};
    const auto index = static_cast<std::uint16_t>(mode);
    if (index >= 18 || kChannels[index] == 0) return fallback;
    return kChannels[index];
}

// The 8-bit counterpart of a host image mode, the mode of a display image with one byte per
// sample.
inline std::int16_t DisplayImageMode(std::int16_t mode) {
    switch (mode) {
        case plugInModeGray16:
        case plugInModeGray32:
            return plugInModeGrayScale;
        case plugInModeRGB48:
        case plugInModeRGB96:
            return plugInModeRGBColor;
        case plugInModeLab48:
            return plugInModeLabColor;
        case plugInModeCMYK64:
            return plugInModeCMYKColor;
        case plugInModeDeepMultichannel:
            return plugInModeMultichannel;
        case plugInModeDuotone16:
            return plugInModeDuotone;
        default:
            return mode;
    }
}

// The display plane that holds a layer's transparency, or -1 when the display image has no
// mask: the plane after the colour planes, for a layer with a transparency mask in a mode that
// is not multichannel.
inline std::int32_t TransparencyPlane(std::int16_t imageMode, std::int16_t planes,
                                      std::int16_t inLayerPlanes, std::int16_t inTransparencyMask) {
    if (inLayerPlanes == 0 || inTransparencyMask == 0) return -1;
    const std::int16_t channels = ChannelsForMode(imageMode, planes);
    if (DisplayImageMode(imageMode) == plugInModeMultichannel || channels >= planes) return -1;
    return channels;
}

}  // namespace rindle
