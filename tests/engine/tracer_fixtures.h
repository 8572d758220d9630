#pragma once
// Fixtures of the tracer tests: the eight tracers' rules as their Parts state them cell by
// cell, and a plain reference of the tracers and corner checks built on those rules, with a
// bounds test at every read and write. Planes and maps come from engine_fixtures.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_types.h"
#include "engine/pixel_format.h"
#include "engine/tracers/tracers.h"
#include "tests/engine/engine_fixtures.h"

namespace rindle::testing {

// The flags the edge map build can set at a cell of a width × height image.
inline std::uint8_t AllowedFlags(const MapBuffer& map, int x, int y) {
    const int w = map.width(), h = map.height();
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    std::uint8_t f = 0;
    if (x < w - 1) f |= EdgeRight;
    if (y < h - 1) f |= EdgeDown;
    if (x < w - 1 && y < h - 1) f |= EdgeDiagonal | EdgeCrossDiagonal;
    return f;
}

inline void ClearFlags(MapBuffer& map, int x, int y, std::uint8_t flags) {
    *CellPointer(map.map(), x, y) &= static_cast<std::uint8_t>(~flags);
}

template <class Fmt>
const Sample<Fmt>* PixelOf(const GuardedPlane<Fmt>& plane, int x, int y) {
    return PixelAt<Fmt>(plane.desc(), x, y);
}

// The pixels alone, row by row, for comparisons that ignore padding.
template <class Fmt>
std::vector<Sample<Fmt>> PixelsOf(const GuardedPlane<Fmt>& plane) {
    std::vector<Sample<Fmt>> out;
    for (int y = 0; y < plane.desc().height; ++y) {
        const Sample<Fmt>* row = PixelOf(plane, 0, y);
        out.insert(out.end(), row, row + plane.desc().width * Fmt::kSamples);
    }
    return out;
}

template <class Fmt>
void FillPixels(GuardedPlane<Fmt>& plane, Sample<Fmt> value) {
    for (int y = 0; y < plane.desc().height; ++y)
        std::fill_n(plane.At(0, y), plane.desc().width * Fmt::kSamples, value);
}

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

#define RINDLE_AT(px, py) [](int x, int y, int k) { return Point{px, py}; }
inline std::vector<TracerRule> TracerRules() {
    // clang-format off
    return {
        {"UpRightA", {1, -1}, {1, -1}, EdgeDown, EdgeCrossDiagonal, {-1, 0},
         RINDLE_AT(x + 1 + k, y - k), RINDLE_AT(x + 1 + k, y - 1 - k), true},
        {"DownLeftA", {0, 1}, {-1, 1}, EdgeDown, EdgeCrossDiagonal, {-1, 0},
         RINDLE_AT(x - k, y + 1 + k), RINDLE_AT(x - k, y + 2 + k), false},
        {"UpLeftA", {0, -1}, {-1, -1}, EdgeDown, EdgeDiagonal, {-1, 0},
         RINDLE_AT(x - k, y - k), RINDLE_AT(x - k, y - 1 - k), true},
        {"DownRightA", {1, 1}, {1, 1}, EdgeDown, EdgeDiagonal, {-1, 0},
         RINDLE_AT(x + 1 + k, y + 1 + k), RINDLE_AT(x + 1 + k, y + 2 + k), false},
        {"UpRightB", {0, 0}, {1, -1}, EdgeRight, EdgeCrossDiagonal, {0, -1},
         RINDLE_AT(x + k, y - k), RINDLE_AT(x + 1 + k, y - k), true},
        {"DownLeftB", {-2, 1}, {-1, 1}, EdgeRight, EdgeCrossDiagonal, {0, -1},
         RINDLE_AT(x - 1 - k, y + 1 + k), RINDLE_AT(x - 2 - k, y + 1 + k), false},
        {"UpLeftB", {-2, 0}, {-1, -1}, EdgeRight, EdgeDiagonal, {0, -1},
         RINDLE_AT(x - 1 - k, y - k), RINDLE_AT(x - 2 - k, y - k), true},
        {"DownRightB", {0, 1}, {1, 1}, EdgeRight, EdgeDiagonal, {0, -1},
         RINDLE_AT(x + k, y + 1 + k), RINDLE_AT(x + 1 + k, y + 1 + k), false},
    };
    // clang-format on
}
#undef RINDLE_AT

template <class Fmt>
std::vector<TracerFn> TracerFunctions() {
    return {&TraceUpRightA<Fmt>, &TraceDownLeftA<Fmt>, &TraceUpLeftA<Fmt>, &TraceDownRightA<Fmt>,
            &TraceUpRightB<Fmt>, &TraceDownLeftB<Fmt>, &TraceUpLeftB<Fmt>, &TraceDownRightB<Fmt>};
}

// The walk's move count, reading cells by coordinates; cells outside the map's image area
// read 0, as the zero border does.
inline int ReferenceMoves(const TracerRule& r, MapBuffer& map, int x, int y) {
    const auto cell = [&](int cx, int cy) -> std::uint8_t {
        if (cx < -1 || cy < -1 || cx > map.width() || cy > map.height()) {
            ADD_FAILURE() << r.name << " reads cell (" << cx << ", " << cy << ")";
            return 0;
        }
        return (cx < 0 || cy < 0 || cx >= map.width() || cy >= map.height()) ? 0 : map.Get(cx, cy);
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
                    MapBuffer& map, int x, int y, std::int32_t softness, std::int32_t bias) {
    const int m = ReferenceMoves(r, map, x, y);
    if (m < 2) return false;
    const auto inside = [&](Point p) {
        return p.x >= 0 && p.y >= 0 && p.x < dst.desc().width && p.y < dst.desc().height;
    };
    DiagonalFade<BlendWeight<Fmt>> fade(softness, m, bias);
    for (int k = 0;; ++k) {
        const Point f = r.faded(x, y, k);
        const Point c = r.colour(x, y, k);
        if (!inside(f) || !inside(c)) return true;
        bool last = false;
        Blend<Fmt>(dst.At(f.x, f.y), PixelOf(src, c.x, c.y), fade.NextThird(last));
        if (r.restores) Blend<Fmt>(dst.At(c.x, c.y), PixelOf(src, c.x, c.y), fade.NextHalf());
        if (last) return true;
    }
}

// The corner checks by their rules: the pattern, then the four tracers of the kind in order
// (rules 0 to 3 for A, 4 to 7 for B), all four whatever the earlier ones gave.
template <class Fmt>
bool ReferenceCheckCorner(bool kindA, GuardedPlane<Fmt>& dst, const GuardedPlane<Fmt>& src,
                          MapBuffer& map, int x, int y, std::int32_t softness, std::int32_t bias) {
    const auto cell = [&](int cx, int cy) -> std::uint8_t {
        return (cx < 0 || cy < 0 || cx >= map.width() || cy >= map.height()) ? 0 : map.Get(cx, cy);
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
