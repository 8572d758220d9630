#pragma once
// Fixtures of the engine core tests: the format list as a GoogleTest type list, planes of
// any format framed by guard bytes, and edge maps in the engine's layout, set by hand or
// built from a small 8-bit picture.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_types.h"
#include "engine/pixel_format.h"
#include "engine/scan/edge_map.h"

namespace rindle::testing {

template <class First, class... Rest>
struct DropFirst {
    using type = ::testing::Types<Rest...>;
};
#define RINDLE_TEST_FORMAT(code, S, C, A) , PixelFormat<S, C, A>
using AllFormats = DropFirst<void RINDLE_FORMATS(RINDLE_TEST_FORMAT)>::type;
#undef RINDLE_TEST_FORMAT

using Gray8 = PixelFormat<std::uint8_t, 1, false>;

// An edge map over its own zeroed buffer, laid out as the kernel lays it out.
class MapBuffer {
public:
    MapBuffer(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
        EXPECT_TRUE(ComputeEdgeMapLayout(width, height, layout_));
        bytes_.assign(layout_.bytes, 0);
    }
    EdgeMap map() { return EdgeMapOver(bytes_.data(), layout_); }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    void Set(std::int32_t x, std::int32_t y, std::uint8_t flags) {
        *CellPointer(map(), x, y) |= flags;
    }
    std::uint8_t Get(std::int32_t x, std::int32_t y) { return Cell(map(), x, y); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::int32_t width_;
    std::int32_t height_;
    EdgeMapLayout layout_{};
    std::vector<std::uint8_t> bytes_;
};

// One plane with `pad` spare bytes per row, stored top-down or bottom-up, inside a buffer
// whose guard bytes before and after must never change. Spare bytes hold the guard value too.
template <class Fmt>
class GuardedPlane {
public:
    using S = Sample<Fmt>;
    static constexpr std::size_t kGuard = 64;
    static constexpr std::uint8_t kGuardByte = 0xA5;

    GuardedPlane(std::int32_t width, std::int32_t height, std::int32_t padSamples = 0,
                 bool bottomUp = false)
        : rowBytes_((std::ptrdiff_t{width} * Fmt::kSamples + padSamples) *
                    std::ptrdiff_t{sizeof(S)}),
          bytes_(2 * kGuard + std::size_t(height) * std::size_t(rowBytes_), kGuardByte) {
        std::uint8_t* first = bytes_.data() + kGuard;
        if (bottomUp && height > 0) first += (height - 1) * rowBytes_;
        desc_ = {width, height, first, std::int32_t(bottomUp ? -rowBytes_ : rowBytes_)};
    }
    // A copy describes its own bytes.
    GuardedPlane(const GuardedPlane& other) { *this = other; }
    GuardedPlane& operator=(const GuardedPlane& other) {
        rowBytes_ = other.rowBytes_;
        bytes_ = other.bytes_;
        desc_ = other.desc_;
        desc_.data = bytes_.data() + (static_cast<const std::uint8_t*>(other.desc_.data) -
                                      other.bytes_.data());
        return *this;
    }

    const PlaneDesc& desc() const { return desc_; }
    S* At(std::int32_t x, std::int32_t y) const { return PixelAt<Fmt>(desc_, x, y); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    bool GuardsIntact() const {
        for (std::size_t i = 0; i < kGuard; ++i) {
            if (bytes_[i] != kGuardByte || bytes_[bytes_.size() - 1 - i] != kGuardByte) {
                return false;
            }
        }
        return true;
    }

private:
    std::ptrdiff_t rowBytes_ = 0;
    std::vector<std::uint8_t> bytes_;
    PlaneDesc desc_{};
};

// A one-channel 8-bit plane from rows of values.
inline GuardedPlane<Gray8> GrayPlane(std::initializer_list<std::initializer_list<int>> rows) {
    const auto height = std::int32_t(rows.size());
    const auto width = height ? std::int32_t(rows.begin()->size()) : 0;
    GuardedPlane<Gray8> plane(width, height);
    std::int32_t y = 0;
    for (const auto& row : rows) {
        std::int32_t x = 0;
        for (int v : row) *plane.At(x++, y) = std::uint8_t(v);
        ++y;
    }
    return plane;
}

// The edge map that the kernel builds for a plane at an edge threshold.
template <class Fmt>
MapBuffer BuildMap(const GuardedPlane<Fmt>& plane, BlendWeight<Fmt> edgeThreshold) {
    MapBuffer buffer(plane.desc().width, plane.desc().height);
    BuildEdgeMap<Fmt>(plane.desc(), edgeThreshold, buffer.map());
    return buffer;
}

// FNV-1a over bytes: the sweeps fold their results into one value that every build must match.
class Digest {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(bool b) { Add(&b, 1); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

inline std::uint32_t FloatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

inline float BitsFloat(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace rindle::testing
