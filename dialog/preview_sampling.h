#pragma once
// Nearest-neighbour sampling of an interleaved image into the preview's planar display image of
// one byte per sample. Portable, so that it is tested natively too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dialog/display_samples.h"
#include "dialog/preview_geometry.h"

namespace rindle {

// What is sampled: the host's whole input, or the smoothed crop whose first pixel is image
// pixel (originX, originY).
struct SamplingSource {
    const std::uint8_t* data;
    std::ptrdiff_t rowBytes;
    std::int32_t width;
    std::int32_t height;
    std::int32_t originX;
    std::int32_t originY;
};

// The display image: plane k of pixel (x, y) at data + k * width * height + y * width + x.
struct DisplayImage {
    std::uint8_t* data;
    std::int32_t width;   // at most the preview's 480
    std::int32_t height;  // at most 360
    std::int32_t planes;
};

template <class Sample>
void SampleDisplay(const SamplingSource& source, double scale, double viewLeft, double viewTop,
                   const DisplayImage& display) {
    const std::ptrdiff_t planeBytes = std::ptrdiff_t{display.width} * display.height;
    const std::ptrdiff_t pixelBytes =
        std::ptrdiff_t{display.planes} * std::ptrdiff_t{sizeof(Sample)};
    std::array<std::ptrdiff_t, kPreviewWidth> columnOffset;
    for (std::int32_t j = 0; j < display.width; ++j) {
        columnOffset[j] =
            SampleIndex(j, scale, viewLeft, source.originX, source.width) * pixelBytes;
    }
    for (std::int32_t i = 0; i < display.height; ++i) {
        const std::int32_t sy = SampleIndex(i, scale, viewTop, source.originY, source.height);
        const std::uint8_t* row = source.data + sy * source.rowBytes;
        std::uint8_t* out = display.data + std::ptrdiff_t{i} * display.width;
        for (std::int32_t j = 0; j < display.width; ++j) {
            const std::uint8_t* pixel = row + columnOffset[j];
            for (std::int32_t k = 0; k < display.planes; ++k) {
                Sample sample;
                std::memcpy(&sample, pixel + k * sizeof(Sample), sizeof(Sample));
                out[k * planeBytes + j] = DisplayByte(sample);
            }
        }
    }
}

// Samples by the host's depth in bits: 8, 16 or 32; any other depth samples nothing.
inline bool SampleDisplayForDepth(std::int32_t depth, const SamplingSource& source, double scale,
                                  double viewLeft, double viewTop, const DisplayImage& display) {
    switch (depth) {
        case 8:
            SampleDisplay<std::uint8_t>(source, scale, viewLeft, viewTop, display);
            return true;
        case 16:
            SampleDisplay<std::uint16_t>(source, scale, viewLeft, viewTop, display);
            return true;
        case 32:
            SampleDisplay<float>(source, scale, viewLeft, viewTop, display);
            return true;
    }
    return false;
}

}  // namespace rindle
