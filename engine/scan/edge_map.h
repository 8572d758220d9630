#pragma once
// The edge map: its layout, and its build from the destination plane before any pixel
// changes. Everything after the build sees boundaries only through these flags.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/blend/pixel_blend.h"
#include "engine/engine_types.h"
#include "engine/pixel_format.h"

namespace rindle {

// Size of the map of a width × height plane: stride = width + 5 rounded up to a multiple of
// 4, height + 2 rows. False when stride or the byte size cannot be represented, which the
// kernel reports like a failed allocation.
struct EdgeMapLayout {
    std::int32_t stride;
    std::size_t bytes;
};

inline bool ComputeEdgeMapLayout(std::int32_t width, std::int32_t height, EdgeMapLayout& layout) {
    const std::int64_t stride = (std::int64_t{width} + 5 + 3) / 4 * 4;
    const std::int64_t rows = std::int64_t{height} + 2;
    if (stride > std::numeric_limits<std::int32_t>::max()) return false;
    // Offsets into the map are ptrdiff_t, so the whole buffer must stay below its maximum.
    if (rows > std::numeric_limits<std::ptrdiff_t>::max() / stride) return false;
    layout.stride = static_cast<std::int32_t>(stride);
    layout.bytes = static_cast<std::size_t>(rows * stride);
    return true;
}

// The map over a buffer of layout.bytes bytes: origin at the start of row 0, column 0.
inline EdgeMap EdgeMapOver(std::uint8_t* buffer, const EdgeMapLayout& layout) {
    return {layout.stride, buffer + layout.stride + 4};
}

namespace edge_detail {

// True when pixels a and b differ: their difference, as the format defines it, is strictly
// above the threshold. Float formats evaluate threshold − term − term − … from the left and
// differ when that is below 0, so a NaN sample never sets a flag.
template <class Fmt>
inline bool PixelsDiffer(const Sample<Fmt>* a, const Sample<Fmt>* b, BlendWeight<Fmt> threshold) {
    constexpr int kC = Fmt::kColours;
    if constexpr (Fmt::kIsFloat) {
        if constexpr (Fmt::kHasAlpha) {
            return PixelsDifferAlpha<Fmt>(a, b, threshold);
        } else {
            float r = threshold;
            for (int i = 0; i < kC; ++i) r = r - std::fabs(a[i] - b[i]);
            return r < 0.0f;
        }
    } else {
        auto absDiff = [](std::int32_t p, std::int32_t q) { return p > q ? p - q : q - p; };
        std::int32_t sum = 0;
        if constexpr (Fmt::kHasAlpha) {
            constexpr std::uint32_t kDivisor = sizeof(Sample<Fmt>) == 1 ? 255u : 32768u;
            const std::uint32_t opacity = std::uint32_t{a[kC]} + b[kC];
            sum = absDiff(a[kC], b[kC]);
            for (int i = 0; i < kC; ++i) {
                // Halved before the product; unsigned, so that 16-bit samples beyond the
                // host's range cannot overflow it.
                const std::uint32_t half = static_cast<std::uint32_t>(absDiff(a[i], b[i]) / 2);
                sum += static_cast<std::int32_t>(half * opacity / kDivisor);
            }
        } else {
            for (int i = 0; i < kC; ++i) sum += absDiff(a[i], b[i]);
        }
        return sum > threshold;
    }
}

inline std::uint8_t FlagIf(bool differ, EdgeFlag flag) { return differ ? flag : 0; }

// All four bits of one cell, tested alike (the tail).
template <class Fmt>
inline std::uint8_t FullCell(const Sample<Fmt>* up, const Sample<Fmt>* down, BlendWeight<Fmt> t) {
    constexpr int n = Fmt::kSamples;
    return FlagIf(PixelsDiffer<Fmt>(up, up + n, t), EdgeRight) |
           FlagIf(PixelsDiffer<Fmt>(up, down, t), EdgeDown) |
           FlagIf(PixelsDiffer<Fmt>(up, down + n, t), EdgeDiagonal) |
           FlagIf(PixelsDiffer<Fmt>(up + n, down, t), EdgeCrossDiagonal);
}

// One packed group of four cells over pixels 0..4 of two rows. The diagonal bits of cell k
// (k < 3) are tested only when one of the cells 0..k+1 has EdgeRight or EdgeDown; those of
// cell 3 always. That follows from computing the word in this order and testing each
// diagonal pair only while the word is not 0.
template <class Fmt>
inline void PackedGroup(const Sample<Fmt>* up, const Sample<Fmt>* down, BlendWeight<Fmt> t,
                        std::uint8_t cells[4]) {
    constexpr int n = Fmt::kSamples;
    auto straight = [&](int k) {
        const Sample<Fmt>* p = up + k * n;
        return static_cast<std::uint8_t>(FlagIf(PixelsDiffer<Fmt>(p, p + n, t), EdgeRight) |
                                         FlagIf(PixelsDiffer<Fmt>(p, down + k * n, t), EdgeDown));
    };
    auto diagonals = [&](int k) {
        const Sample<Fmt>* p = up + k * n;
        const Sample<Fmt>* q = down + k * n;
        return static_cast<std::uint8_t>(FlagIf(PixelsDiffer<Fmt>(p, q + n, t), EdgeDiagonal) |
                                         FlagIf(PixelsDiffer<Fmt>(p + n, q, t), EdgeCrossDiagonal));
    };
    cells[0] = straight(0);
    cells[1] = straight(1);
    bool any = (cells[0] | cells[1]) != 0;
    if (any) cells[0] |= diagonals(0);
    cells[2] = straight(2);
    any = any || cells[2] != 0;
    if (any) cells[1] |= diagonals(1);
    cells[3] = straight(3);
    any = any || cells[3] != 0;
    if (any) cells[2] |= diagonals(2);
    cells[3] |= diagonals(3);
}

// True when pixels 0 … 4 of both rows are one colour, bit for bit. Then no pair of them
// differs at a threshold of 0 or more (for float samples too: identical NaNs or infinities
// give a NaN difference, which is not above any threshold), and the group has no flag.
template <class Fmt>
inline bool FlatGroup(const Sample<Fmt>* up, const Sample<Fmt>* down) {
    constexpr std::size_t kPixel = Fmt::kPixelBytes;
    return std::memcmp(up, up + Fmt::kSamples, 4 * kPixel) == 0 &&
           std::memcmp(up, down, 5 * kPixel) == 0;
}

}  // namespace edge_detail

// Fills the zeroed map of `plane` with the flags of every pixel. Writes only the cells of
// the image and reads only its pixels.
template <class Fmt>
void BuildEdgeMap(const PlaneDesc& plane, BlendWeight<Fmt> threshold, const EdgeMap& map) {
    using edge_detail::PixelsDiffer;
    const std::int32_t width = plane.width;
    const std::int32_t height = plane.height;
    if (width <= 0 || height <= 0) return;
    constexpr int n = Fmt::kSamples;
    const std::int32_t packedEnd = (width - 1) / 4 * 4;
    // Flat areas are common in the artwork this filter is for; a negative threshold (only
    // from scripting) makes even equal pixels differ, so there every pair is tested.
    const bool flatSkips = threshold >= 0;

    for (std::int32_t y = 0; y + 1 < height; ++y) {
        const Sample<Fmt>* up = PixelAt<Fmt>(plane, 0, y);
        const Sample<Fmt>* down = PixelAt<Fmt>(plane, 0, y + 1);
        std::uint8_t* row = CellPointer(map, 0, y);
        for (std::int32_t x0 = 0; x0 < packedEnd; x0 += 4) {
            const Sample<Fmt>* groupUp = up + std::ptrdiff_t{x0} * n;
            const Sample<Fmt>* groupDown = down + std::ptrdiff_t{x0} * n;
            if (flatSkips && edge_detail::FlatGroup<Fmt>(groupUp, groupDown)) continue;
            std::uint8_t cells[4];
            edge_detail::PackedGroup<Fmt>(groupUp, groupDown, threshold, cells);
            if ((cells[0] | cells[1] | cells[2] | cells[3]) != 0) std::memcpy(row + x0, cells, 4);
        }
        for (std::int32_t x = packedEnd; x + 1 < width; ++x) {
            row[x] = edge_detail::FullCell<Fmt>(up + std::ptrdiff_t{x} * n,
                                                down + std::ptrdiff_t{x} * n, threshold);
        }
        const std::ptrdiff_t last = std::ptrdiff_t{width - 1} * n;
        if (PixelsDiffer<Fmt>(up + last, down + last, threshold)) row[width - 1] = EdgeDown;
    }
    const std::int32_t y = height - 1;
    const Sample<Fmt>* pixels = PixelAt<Fmt>(plane, 0, y);
    std::uint8_t* row = CellPointer(map, 0, y);
    for (std::int32_t x = 0; x + 1 < width; ++x) {
        const Sample<Fmt>* p = pixels + std::ptrdiff_t{x} * n;
        if (PixelsDiffer<Fmt>(p, p + n, threshold)) row[x] = EdgeRight;
    }
}

}  // namespace rindle
