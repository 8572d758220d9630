#pragma once
// Fixtures of the tracer tests: an edge map in the engine's layout with flags set by hand,
// planes of any format framed by guard bytes, and a plain reference of the eight tracers
// written from their rules cell by cell, with a bounds test at every read and write.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_types.h"
#include "engine/pixel_format.h"
#include "engine/tracers/tracers.h"

namespace rindle::testing {

// height + 2 zero rows of stride = width + 5 rounded up to 4 bytes, origin stride + 4 bytes in.
class TestEdgeMap {
public:
    TestEdgeMap(int width, int height)
        : width_(width),
          height_(height),
          stride_((width + 5 + 3) / 4 * 4),
          bytes_(std::size_t(height + 2) * stride_, 0) {}

    EdgeMap map() { return {stride_, bytes_.data() + stride_ + 4}; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Set(int x, int y, std::uint8_t flags) {
        bytes_.at(std::size_t(stride_ + 4 + std::ptrdiff_t(y) * stride_ + x)) |= flags;
    }
    void Clear(int x, int y, std::uint8_t flags) {
        bytes_.at(std::size_t(stride_ + 4 + std::ptrdiff_t(y) * stride_ + x)) &=
            static_cast<std::uint8_t>(~flags);
    }
    std::uint8_t Get(int x, int y) const {
        return bytes_.at(std::size_t(stride_ + 4 + std::ptrdiff_t(y) * stride_ + x));
    }
    // The flags the build could set at a cell of the image (none outside it).
    std::uint8_t Allowed(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        std::uint8_t f = 0;
        if (x < width_ - 1) f |= EdgeRight;
        if (y < height_ - 1) f |= EdgeDown;
        if (x < width_ - 1 && y < height_ - 1) f |= EdgeDiagonal | EdgeCrossDiagonal;
        return f;
    }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    int width_;
    int height_;
    std::int32_t stride_;
    std::vector<std::uint8_t> bytes_;
};

// One plane of format Fmt with `pad` spare samples per row, stored top-down or bottom-up,
// inside a buffer whose first and last kGuard bytes must never change.
template <class Fmt>
class GuardedPlane {
public:
    using S = Sample<Fmt>;
    static constexpr std::size_t kGuard = 64;
    static constexpr std::uint8_t kGuardByte = 0xA5;

    GuardedPlane(int width, int height, int pad = 0, bool bottomUp = false)
        : width_(width),
          height_(height),
          rowSamples_(std::size_t(width) * Fmt::kSamples + pad),
          bytes_(2 * kGuard + std::size_t(height) * rowSamples_ * sizeof(S), kGuardByte) {
        const std::ptrdiff_t rowBytes = std::ptrdiff_t(rowSamples_ * sizeof(S));
        std::fill(bytes_.begin() + kGuard, bytes_.end() - kGuard, std::uint8_t{0});
        std::uint8_t* first = bytes_.data() + kGuard;
        if (bottomUp && height > 0) first += (height - 1) * rowBytes;
        desc_ = {width, height, first, std::int32_t(bottomUp ? -rowBytes : rowBytes)};
    }

    const PlaneDesc& desc() const { return desc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    S* At(int x, int y) { return PixelAt<Fmt>(desc_, x, y); }
    const S* At(int x, int y) const { return PixelAt<Fmt>(desc_, x, y); }

    bool GuardsIntact() const {
        const auto intact = [](auto first, auto last) {
            return std::all_of(first, last, [](std::uint8_t b) { return b == kGuardByte; });
        };
        return intact(bytes_.begin(), bytes_.begin() + kGuard) &&
               intact(bytes_.end() - kGuard, bytes_.end());
    }
    // The pixels alone, row by row, for comparisons that ignore padding.
    std::vector<S> Pixels() const {
        std::vector<S> out;
        for (int y = 0; y < height_; ++y) out.insert(out.end(), At(0, y), At(width_, y));
        return out;
    }
    std::vector<std::uint8_t> Bytes() const { return bytes_; }

private:
    int width_;
    int height_;
    std::size_t rowSamples_;
    std::vector<std::uint8_t> bytes_;
    PlaneDesc desc_{};
};

// A sample from a value in 0..1: 255, 32768 or 1.0 at full.
template <class Fmt>
Sample<Fmt> FromUnit(double v) {
    if constexpr (Fmt::kIsFloat) {
        return static_cast<float>(v);
    } else {
        return static_cast<Sample<Fmt>>(v * Fmt::kFull + 0.5);
    }
}

struct Point {
    int x;
    int y;
};

using TracerFn = bool (*)(const EngineJob&, std::int32_t, std::int32_t, const EdgeMap&,
                          std::int32_t, std::int32_t);

// One tracer as its Part states it. The walk: its first cell, its diagonal move, the flag
// each walked cell carries, the flag that stops it and the second cell its stop test reads.
// The fade, at step k from the corner (x, y): the pixel the third weight fades and the pixel
// whose source colour it takes, and whether the half weight pulls that pixel back.
struct TracerRule {
    std::string name;
    Point first;
    Point move;
    std::uint8_t runFlag;
    std::uint8_t stopFlag;
    Point probe;
    std::function<Point(int x, int y, int k)> faded;
    std::function<Point(int x, int y, int k)> colour;
    bool restores;
};

inline std::vector<TracerRule> TracerRules() {
    return {
        {"UpRightA", {1, -1}, {1, -1}, EdgeDown, EdgeCrossDiagonal, {-1, 0},
         [](int x, int y, int k) { return Point{x + 1 + k, y - k}; },
         [](int x, int y, int k) { return Point{x + 1 + k, y - 1 - k}; }, true},
        {"DownLeftA", {0, 1}, {-1, 1}, EdgeDown, EdgeCrossDiagonal, {-1, 0},
         [](int x, int y, int k) { return Point{x - k, y + 1 + k}; },
         [](int x, int y, int k) { return Point{x - k, y + 2 + k}; }, false},
        {"UpLeftA", {0, -1}, {-1, -1}, EdgeDown, EdgeDiagonal, {-1, 0},
         [](int x, int y, int k) { return Point{x - k, y - k}; },
         [](int x, int y, int k) { return Point{x - k, y - 1 - k}; }, true},
        {"DownRightA", {1, 1}, {1, 1}, EdgeDown, EdgeDiagonal, {-1, 0},
         [](int x, int y, int k) { return Point{x + 1 + k, y + 1 + k}; },
         [](int x, int y, int k) { return Point{x + 1 + k, y + 2 + k}; }, false},
        {"UpRightB", {0, 0}, {1, -1}, EdgeRight, EdgeCrossDiagonal, {0, -1},
         [](int x, int y, int k) { return Point{x + k, y - k}; },
         [](int x, int y, int k) { return Point{x + 1 + k, y - k}; }, true},
        {"DownLeftB", {-2, 1}, {-1, 1}, EdgeRight, EdgeCrossDiagonal, {0, -1},
         [](int x, int y, int k) { return Point{x - 1 - k, y + 1 + k}; },
         [](int x, int y, int k) { return Point{x - 2 - k, y + 1 + k}; }, false},
        {"UpLeftB", {-2, 0}, {-1, -1}, EdgeRight, EdgeDiagonal, {0, -1},
         [](int x, int y, int k) { return Point{x - 1 - k, y - k}; },
         [](int x, int y, int k) { return Point{x - 2 - k, y - k}; }, true},
        {"DownRightB", {0, 1}, {1, 1}, EdgeRight, EdgeDiagonal, {0, -1},
         [](int x, int y, int k) { return Point{x + k, y + 1 + k}; },
         [](int x, int y, int k) { return Point{x + 1 + k, y + 1 + k}; }, false},
    };
}

template <class Fmt>
std::vector<TracerFn> TracerFunctions() {
    return {&TraceUpRightA<Fmt>, &TraceDownLeftA<Fmt>, &TraceUpLeftA<Fmt>,
            &TraceDownRightA<Fmt>, &TraceUpRightB<Fmt>, &TraceDownLeftB<Fmt>,
            &TraceUpLeftB<Fmt>, &TraceDownRightB<Fmt>};
}

// The walk's move count, reading cells by coordinates; cells outside the map's image area
// read 0, as the zero border does.
inline int ReferenceMoves(const TracerRule& r, const TestEdgeMap& map, int x, int y) {
    const auto cell = [&](int cx, int cy) -> std::uint8_t {
        if (cx < -1 || cy < -1 || cx > map.width() || cy > map.height()) {
            ADD_FAILURE() << r.name << " reads cell (" << cx << ", " << cy << ")";
            return 0;
        }
        return (cx < 0 || cy < 0 || cx >= map.width() || cy >= map.height()) ? 0
                                                                             : map.Get(cx, cy);
    };
    int px = x + r.first.x;
    int py = y + r.first.y;
    if (!(cell(px, py) & r.runFlag)) return 0;
    int m = 0;
    for (;;) {
        if ((cell(px, py) | cell(px + r.probe.x, py + r.probe.y)) & r.stopFlag) return m;
        px += r.move.x;
        py += r.move.y;
        ++m;
        if (!(cell(px, py) & r.runFlag)) return m;
    }
}

// The tracer by its rule: the fade of DiagonalFade's weights at the pixels of step k, ending
// before the first step that would touch a pixel outside the planes.
template <class Fmt>
bool ReferenceTrace(const TracerRule& r, GuardedPlane<Fmt>& dst, const GuardedPlane<Fmt>& src,
                    const TestEdgeMap& map, int x, int y, std::int32_t softness,
                    std::int32_t bias) {
    const int m = ReferenceMoves(r, map, x, y);
    if (m < 2) return false;
    const auto inside = [&](Point p) {
        return p.x >= 0 && p.y >= 0 && p.x < dst.width() && p.y < dst.height();
    };
    DiagonalFade<BlendWeight<Fmt>> fade(softness, m, bias);
    for (int k = 0;; ++k) {
        const Point f = r.faded(x, y, k);
        const Point c = r.colour(x, y, k);
        if (!inside(f) || !inside(c)) return true;
        bool last = false;
        Blend<Fmt>(dst.At(f.x, f.y), src.At(c.x, c.y), fade.NextThird(last));
        if (r.restores) Blend<Fmt>(dst.At(c.x, c.y), src.At(c.x, c.y), fade.NextHalf());
        if (last) return true;
    }
}

// The corner checks by their rules: the pattern, then the four tracers of the kind in order
// (rules 0 to 3 for A, 4 to 7 for B), all four whatever the earlier ones gave.
template <class Fmt>
bool ReferenceCheckCorner(bool kindA, GuardedPlane<Fmt>& dst, const GuardedPlane<Fmt>& src,
                          const TestEdgeMap& map, int x, int y, std::int32_t softness,
                          std::int32_t bias) {
    const auto cell = [&](int cx, int cy) -> std::uint8_t {
        return (cx < 0 || cy < 0 || cx >= map.width() || cy >= map.height()) ? 0
                                                                             : map.Get(cx, cy);
    };
    bool match;
    if (kindA) {
        match = (cell(x, y + 1) & EdgeRight) && !(cell(x, y) & EdgeDown) &&
                !(cell(x + 1, y) & EdgeDown);
    } else {
        match = (cell(x - 1, y) & EdgeDown) && !(cell(x - 1, y) & EdgeRight) &&
                !(cell(x - 1, y + 1) & EdgeRight);
    }
    if (!match) return false;
    static const std::vector<TracerRule> rules = TracerRules();
    bool faded = false;
    for (int t = kindA ? 0 : 4, end = t + 4; t < end; ++t) {
        faded = ReferenceTrace(rules[t], dst, src, map, x, y, softness, bias) || faded;
    }
    return faded;
}

}  // namespace rindle::testing
