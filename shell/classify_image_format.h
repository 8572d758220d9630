#pragma once
#include <cstdint>

namespace rindle {

// The answer for an image the engine does not handle ('fdab').
inline constexpr std::int32_t kFormatRefused = 0x66646162;

// The FormatCode (channels << 24 | depth << 16 | extra planes << 8) for an image of the given
// host mode, plane count and bits per sample, or kFormatRefused. Pure, so it is also testable
// without a host.
constexpr std::int32_t ClassifyImageDescription(std::int16_t imageMode, std::int16_t planes,
                                                std::int32_t depth) {
    // Colour channels per mode 0..17; 0 marks the modes whose channels are the plane count.
    constexpr std::int32_t kChannelsByMode[18] = {1, 1, 3, 3, 4, 3, 3, 0, 1,
                                                  3, 1, 3, 3, 4, 0, 1, 3, 1};
    const auto mode = static_cast<std::uint16_t>(imageMode);
    const std::int32_t channels =
        mode < 18 && kChannelsByMode[mode] != 0 ? kChannelsByMode[mode] : planes;
    const std::int32_t extra = planes - channels;
    // Bitmap, indexed colour, HSL and HSB are refused whatever their planes and depth.
    const bool refusedMode = mode == 0 || mode == 2 || mode == 5 || mode == 6;
    if (refusedMode || channels < 1 || channels > 4 || (extra != 0 && extra != 1) ||
        (depth != 8 && depth != 16 && depth != 32)) {
        return kFormatRefused;
    }
    return channels << 24 | depth << 16 | extra << 8;
}

// The classification of the current image, read from the host's filter record of the current
// call. Writes nothing.
std::int32_t ClassifyImageFormat();

}  // namespace rindle
