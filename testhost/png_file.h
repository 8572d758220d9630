#pragma once
// PNG files for the stand-in host's CLI and tests: 8- and 16-bit grey, grey with alpha, RGB
// and RGBA, and their mapping to the host's document (mode, depth, planes, samples).
#include <cstdint>
#include <string>
#include <vector>

#include "testhost/image.h"

namespace rindle {

struct PngImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t channels = 0;  // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    std::int32_t depth = 8;     // 8 or 16 bits per sample
    // Interleaved samples, rows without padding: bytes for depth 8, std::uint16_t (0..65535,
    // this machine's byte order) for depth 16.
    std::vector<std::uint8_t> samples;
};

// The largest image the filter accepts, in each direction.
inline constexpr std::int32_t kMaxImageSide = 2000000;

// Reads a PNG file; false with a message naming the file when it is missing, unreadable, not
// a PNG, or larger than the filter accepts.
bool ReadPng(const std::string& path, PngImage& image, std::string* error);

// Writes a PNG file whole or not at all: the bytes go to a temporary file beside it, which
// then replaces the file.
bool WritePng(const std::string& path, const PngImage& image, std::string* error);

// The document a host makes of the PNG: grey or RGB mode of the PNG's depth, an extra plane
// for alpha, 16-bit samples rescaled to the host's 0..32768.
ImageLayout DocumentLayout(const PngImage& image);
std::vector<std::uint8_t> DocumentPixels(const PngImage& image);
// The PNG of a document in that layout (16-bit samples rescaled back to 0..65535).
PngImage PngFromDocument(const ImageLayout& layout, const std::vector<std::uint8_t>& pixels);

}  // namespace rindle
