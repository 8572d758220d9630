/*
 * Serves displayPixels. Each call is recorded as a DisplayCall holding a copy of the pixel map's
 * planes and, if present, its mask. The source rectangle is drawn only when a platform context is
 * given. Drawing converts each pixel to a packed 0xRRGGBB screen colour through ScreenColour,
 * blends it by the mask value over an 8-pixel checkerboard, and hands the rows to the Windows GDI
 * call SetDIBitsToDevice. One HostDisplay may exist at a time, and the procedure reaches it
 * through a file-level pointer.
 */
#include "testhost/display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rindle {
namespace {

HostDisplay* current = nullptr;

constexpr OSErr kDisplayError = -1;  // what an injected failure answers
constexpr int kCheckerSquare = 8;

OSErr RINDLE_HOSTCALL OnDisplayPixels(const PSPixelMap* source, const VRect* srcRect,
                                      std::int32_t dstRow, std::int32_t dstCol,
                                      void* platformContext) {
    return HostDisplay::Current().Display(source, srcRect, dstRow, dstCol, platformContext);
}

// Clamps each channel and rounds to nearest: 254.6 becomes 255, and -3 becomes 0.
std::uint32_t Rgb(double r, double g, double b) {
    const auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5);
    };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

// 8-bit Lab (L 0..255 for 0..100, a and b offset by 128) to sRGB, D50 white.
std::uint32_t LabToRgb(std::uint8_t l8, std::uint8_t a8, std::uint8_t b8) {
    // Example: L8 255 with a8 and b8 at 128 gives fy, fx and fz all 1, so x, y and z are the white
    // point, each linear value is about 1, and the result is 0xFFFFFF.
    const double l = l8 * 100.0 / 255.0, a = a8 - 128.0, b = b8 - 128.0;
    const double fy = (l + 16.0) / 116.0, fx = fy + a / 500.0, fz = fy - b / 200.0;
    // The inverse of the CIE Lab companding function; below 6/29 the cube gives way to its linear
    // segment.
    const auto inverse = [](double f) {
        return f > 6.0 / 29.0 ? f * f * f : 3.0 * 36.0 / 841.0 * (f - 4.0 / 29.0);
    };
    const double x = 0.9642 * inverse(fx), y = inverse(fy), z = 0.8249 * inverse(fz);
    const double linear[3] = {3.1339 * x - 1.6169 * y - 0.4906 * z,
                              -0.9788 * x + 1.9161 * y + 0.0335 * z,
                              0.0719 * x - 0.2290 * y + 1.4052 * z};
    double rgb[3];
    for (int i = 0; i < 3; ++i) {
        const double v = std::clamp(linear[i], 0.0, 1.0);
        // The sRGB transfer curve: linear below 0.0031308, a 1/2.4 power above it.
        rgb[i] = 255.0 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
    }
    return Rgb(rgb[0], rgb[1], rgb[2]);
}

std::uint32_t Blend(std::uint32_t over, std::uint32_t under, std::uint8_t alpha) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t a = over >> shift & 0xff, b = under >> shift & 0xff;
        // A rounded per-channel mix: alpha 255 gives the over colour and 0 the under colour. Alpha
        // 128 with 255 over 0 gives (32640 + 127) / 255 = 128.
        out |= ((a * alpha + b * (255u - alpha) + 127u) / 255u) << shift;
    }
    return out;
}

std::uint32_t Checker(std::int32_t x, std::int32_t y) {
    // Takes the drawn rectangle's coordinates, not the source's: (9, 0) lies in square 1 and is
    // grey, while (0, 0) is white.
    return ((x / kCheckerSquare + y / kCheckerSquare) % 2) ? 0xCCCCCC : 0xFFFFFF;
}

}  // namespace

std::uint32_t ScreenColour(std::int32_t imageMode, const std::uint8_t* samples,
                           std::int32_t planeBytes) {
    // Samples are planar: plane k of a pixel sits k times planeBytes past its first sample.
    const auto plane = [&](int k) { return samples[std::ptrdiff_t{k} * planeBytes]; };
    switch (imageMode) {
        case plugInModeRGBColor:
            return Rgb(plane(0), plane(1), plane(2));
        // Stored inverted, as the host keeps CMYK: 255 is no ink.
        case plugInModeCMYKColor: {
            const double k = plane(3) / 255.0;
            // Example: all four planes at 255 (no ink) give k = 1 and white, and K at 0 gives
            // black whatever the other planes hold.
            return Rgb(plane(0) * k, plane(1) * k, plane(2) * k);
        }
        case plugInModeLabColor:
            return LabToRgb(plane(0), plane(1), plane(2));
        default:
            return Rgb(plane(0), plane(0), plane(0));  // grayscale, duotone, multichannel
    }
}

HostDisplay::HostDisplay(TestHost& owner) : host(owner) {
    if (current) {
        std::fputs("HostDisplay: only one at a time\n", stderr);
        std::abort();
    }
    current = this;
    // The record holds this function while the object lives; the destructor detaches it only if it
    // is still set.
    host.record.displayPixels = OnDisplayPixels;
}

HostDisplay::~HostDisplay() {
    if (host.record.displayPixels == OnDisplayPixels) host.record.displayPixels = nullptr;
    current = nullptr;
}

HostDisplay& HostDisplay::Current() {
    if (!current) {
        std::fputs("HostDisplay: displayPixels was called with no display installed\n", stderr);
        std::abort();
    }
    return *current;
}

OSErr HostDisplay::Display(const PSPixelMap* source, const VRect* srcRect, std::int32_t dstRow,
                           std::int32_t dstCol, void* platformContext) {
    host.Log("displayPixels", source);
    if (host.ShouldFail("displayPixels")) return kDisplayError;
    // A missing map, rectangle or pixel address is misuse, and no DisplayCall is recorded for it.
    if (!source || !srcRect || !source->baseAddr) {
        host.misuse.push_back("displayPixels without a pixel map, a rectangle or pixels");
        return kDisplayError;
    }
    const PSPixelMap& map = *source;
    // A version mismatch is recorded as misuse, but the call still goes ahead.
    if (map.version != kPixelMapVersion) {
        host.misuse.push_back("displayPixels of a pixel map version " +
                              std::to_string(map.version));
    }
    const std::int32_t width = map.bounds.right - map.bounds.left,
                       height = map.bounds.bottom - map.bounds.top;
    const auto* base = static_cast<const std::uint8_t*>(map.baseAddr);
    DisplayCall call{map, *srcRect, dstRow, dstCol, platformContext != nullptr, {}, {}, 0};
    // Copies planeBytes for each of the record's planes, taking at least one plane when planes is
    // 0 or negative.
    call.planes.assign(
        base, base + std::ptrdiff_t{map.planeBytes} * std::max<int>(host.record.planes, 1));
    const PSPixelMask* mask = map.masks;
    if (mask) {
        const auto* maskBase = static_cast<const std::uint8_t*>(mask->maskData);
        // The mask is captured over the full bounds, one byte per pixel in row order, using the
        // mask's own row and column strides.
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                call.mask.push_back(maskBase[std::ptrdiff_t{y} * mask->rowBytes +
                                             std::ptrdiff_t{x} * mask->colBytes]);
            }
        }
        call.maskDescription = mask->maskDescription;
    }
    // Recorded before drawing, so calls without a context are still seen by the test.
    calls.push_back(call);
    if (!platformContext) return noErr;

    // The source rectangle, converted to screen colours and drawn at (dstCol, dstRow).
    const std::int32_t drawWidth = srcRect->right - srcRect->left,
                       drawHeight = srcRect->bottom - srcRect->top;
    // An empty or inverted rectangle draws nothing but stays a recorded call.
    if (drawWidth <= 0 || drawHeight <= 0) return noErr;
    std::vector<std::uint32_t> pixels(std::size_t(drawWidth) * std::size_t(drawHeight));
    for (std::int32_t y = 0; y < drawHeight; ++y) {
        for (std::int32_t x = 0; x < drawWidth; ++x) {
            const std::int32_t sx = srcRect->left + x, sy = srcRect->top + y;
            const std::ptrdiff_t at =
                std::ptrdiff_t{sy} * map.rowBytes + std::ptrdiff_t{sx} * map.colBytes;
            std::uint32_t colour = ScreenColour(map.imageMode, base + at, map.planeBytes);
            // The mask is indexed by source position within the bounds, the checker by drawn
            // position.
            if (!call.mask.empty())
                colour = Blend(colour, Checker(x, y), call.mask[std::size_t(sy) * width + sx]);
            pixels[std::size_t(y) * drawWidth + x] = colour;
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = drawWidth;
    info.bmiHeader.biHeight = -drawHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    // At 32 bits with BI_RGB each uint32 is read as 0x00RRGGBB, which matches the packing that Rgb
    // produces.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(static_cast<HDC>(platformContext), dstCol, dstRow, drawWidth, drawHeight, 0,
                      0, 0, drawHeight, pixels.data(), &info, DIB_RGB_COLORS);
    return noErr;
}

}  // namespace rindle
