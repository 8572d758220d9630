#pragma once
// The three corner fix-ups. Each compares the edge map around the scanned pixel (x, y) with a
// few fixed patterns in order and, at the first that matches, pulls the pattern's target
// pixel halfway back toward its source value.
#include <cstdint>

#include "engine/blend/pixel_blend.h"
#include "engine/engine_types.h"
#include "engine/pixel_format.h"

namespace rindle {

namespace fixup_detail {

// One test of a pattern: cell (x + dx, y + dy) has (or lacks) the flag.
struct CellTest {
    std::int8_t dx;
    std::int8_t dy;
    std::uint8_t flag;
    bool has;
};

// The tests are made in order and the first failure abandons the pattern. The orders keep
// every read within one cell of the image: a cell two or three rows above or columns beside
// the pixel is tested only after a set flag was found one step nearer.
struct CornerPattern {
    std::int8_t targetX;
    std::int8_t targetY;
    std::int8_t count;
    CellTest tests[10];
};

constexpr std::uint8_t R = EdgeRight;
constexpr std::uint8_t D = EdgeDown;
constexpr std::uint8_t G = EdgeDiagonal;
constexpr std::uint8_t X = EdgeCrossDiagonal;

// clang-format off
inline constexpr CornerPattern kPatternsA[] = {
    {-1, 0, 10, {{0, -1, D, true}, {0, 0, G, false}, {-1, -1, D, true}, {-1, 0, R, false},
                 {-1, 0, D, true}, {-2, 0, R, true}, {-2, -1, D, true}, {-2, -1, R, true},
                 {-2, -1, G, false}, {-2, -2, D, true}}},
    {1, -1, 10, {{-1, 0, R, true}, {0, -1, D, true}, {0, -1, R, true}, {0, -1, X, false},
                 {1, -1, D, true}, {1, -1, R, true}, {0, -2, R, true}, {1, -2, D, false},
                 {1, -3, R, true}, {1, -3, X, false}}},
    {-1, -1, 10, {{-1, 0, R, true}, {0, -1, D, true}, {-1, -1, R, true}, {-1, -1, G, false},
                  {-1, -1, D, true}, {-2, -1, R, true}, {-1, -2, R, true}, {-1, -2, D, false},
                  {-1, -3, D, true}, {-2, -3, G, false}}},
};

inline constexpr CornerPattern kPatternsB[] = {
    {0, 0, 9, {{0, -1, D, true}, {0, -1, X, false}, {0, -1, R, true}, {1, -1, D, true},
               {1, -2, D, true}, {-1, -1, D, true}, {-2, 0, R, true}, {-1, 0, R, false},
               {-2, 0, X, false}}},
    {-1, -1, 10, {{-1, 0, R, true}, {0, -1, D, true}, {-1, -1, G, false}, {-1, -1, D, true},
                  {-1, -1, R, true}, {-1, -2, D, true}, {-2, -1, D, true}, {-3, -1, R, true},
                  {-2, -1, R, false}, {-3, -2, G, false}}},
    {0, -1, 10, {{-1, 0, R, true}, {-1, -1, R, true}, {0, -1, D, false}, {0, -1, R, true},
                 {0, -2, D, true}, {-1, -2, R, true}, {-1, -2, D, true}, {-1, -2, G, false},
                 {-2, -2, R, true}, {0, 0, G, false}}},
};

inline constexpr CornerPattern kPatternsC[] = {
    {1, -1, 9, {{0, -1, R, true}, {0, -1, D, true}, {1, -1, D, true}, {1, -2, D, true},
                {2, -1, R, true}, {2, -1, D, true}, {1, -1, R, false}, {2, -2, X, false},
                {0, -1, X, false}}},
    {0, -1, 9, {{0, -1, R, true}, {0, -2, R, true}, {-1, -1, R, true}, {0, -2, D, true},
                {1, -2, D, true}, {1, -2, R, true}, {0, -1, D, false}, {0, -2, X, false},
                {-1, 0, X, false}}},
};
// clang-format on

inline bool Matches(const CornerPattern& pattern, const EdgeMap& map, std::int32_t x,
                    std::int32_t y) {
    for (int i = 0; i < pattern.count; ++i) {
        const CellTest& t = pattern.tests[i];
        if (HasFlag(map, x + t.dx, y + t.dy, t.flag) != t.has) return false;
    }
    return true;
}

// Half-restores the target of the first matching pattern, if any.
template <class Fmt, std::size_t N>
inline void FixCorner(const CornerPattern (&patterns)[N], const PlaneDesc& source,
                      const PlaneDesc& destination, std::int32_t x, std::int32_t y,
                      const EdgeMap& map, BlendWeight<Fmt> halfWeight) {
    for (const CornerPattern& pattern : patterns) {
        if (!Matches(pattern, map, x, y)) continue;
        const std::int32_t tx = x + pattern.targetX;
        const std::int32_t ty = y + pattern.targetY;
        Blend<Fmt>(PixelAt<Fmt>(destination, tx, ty), PixelAt<Fmt>(source, tx, ty), halfWeight);
        return;
    }
}

}  // namespace fixup_detail

// Called for a pixel with EdgeRight: half-restores (x − 1, y), (x + 1, y − 1) or
// (x − 1, y − 1). The float kernels pass the half weight 0.5 themselves; the integer ones use
// the fixed 0x7fff.
template <class Fmt>
inline void FixCornerA(const PlaneDesc& source, const PlaneDesc& destination, std::int32_t x,
                       std::int32_t y, const EdgeMap& map,
                       BlendWeight<Fmt> halfWeight = Fmt::Weights::kHalf) {
    fixup_detail::FixCorner<Fmt>(fixup_detail::kPatternsA, source, destination, x, y, map,
                                 halfWeight);
}

// Called for a pixel with EdgeDown: half-restores (x, y), (x − 1, y − 1) or (x, y − 1).
template <class Fmt>
inline void FixCornerB(const PlaneDesc& source, const PlaneDesc& destination, std::int32_t x,
                       std::int32_t y, const EdgeMap& map,
                       BlendWeight<Fmt> halfWeight = Fmt::Weights::kHalf) {
    fixup_detail::FixCorner<Fmt>(fixup_detail::kPatternsB, source, destination, x, y, map,
                                 halfWeight);
}

// Called for a pixel with EdgeRight and EdgeDown: half-restores (x + 1, y − 1) or (x, y − 1).
template <class Fmt>
inline void FixCornerC(const PlaneDesc& source, const PlaneDesc& destination, std::int32_t x,
                       std::int32_t y, const EdgeMap& map,
                       BlendWeight<Fmt> halfWeight = Fmt::Weights::kHalf) {
    fixup_detail::FixCorner<Fmt>(fixup_detail::kPatternsC, source, destination, x, y, map,
                                 halfWeight);
}

}  // namespace rindle
