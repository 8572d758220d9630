#pragma once
// The run-length probes: how long the treads of a staircase are on either side of a riser,
// and whether a 2 × 2 block beside a boundary stands alone. They read only the edge map and
// rely on its zero border to end every walk.
#include <cstdint>

#include "engine/engine_types.h"

namespace rindle {

namespace probe_detail {

// A run along rows (the horizontal probes) or, transposed, along columns (the vertical
// ones). In run coordinates u runs along the treads and v across them; the riser is the
// boundary that crosses the run (EdgeRight for rows) and the tread the one that runs along
// it (EdgeDown). The diagonal flags keep their roles under the transposition.
template <bool kVertical>
struct RunAxes {
    static constexpr std::uint8_t kRiser = kVertical ? EdgeDown : EdgeRight;
    static constexpr std::uint8_t kTread = kVertical ? EdgeRight : EdgeDown;
    static std::uint8_t At(const EdgeMap& map, std::int32_t u, std::int32_t v) {
        return kVertical ? Cell(map, v, u) : Cell(map, u, v);
    }
    static bool Riser(const EdgeMap& map, std::int32_t u, std::int32_t v) {
        return (At(map, u, v) & kRiser) != 0;
    }
    static bool Tread(const EdgeMap& map, std::int32_t u, std::int32_t v) {
        return (At(map, u, v) & kTread) != 0;
    }
};

// One probe for all four directions; kStep is −1 for Left/Up and +1 for Right/Down.
// The backward probe walks from u − 1 and never counts column u; the forward probe walks
// from u + 1 and tests each visited cell's own riser, so it is not the exact mirror of the
// backward one (which would start at u + 2 and test its left neighbour's riser). Only the
// tests at the riser itself (A, E, F, H) are mirrored.
template <bool kVertical, int kStep>
inline std::int32_t MeasureRun(std::int32_t u, std::int32_t v, const EdgeMap& map) {
    using Axes = RunAxes<kVertical>;
    constexpr bool kBackward = kStep < 0;
    constexpr std::uint8_t kSkipFlag = kBackward ? EdgeDiagonal : EdgeCrossDiagonal;
    constexpr std::uint8_t kEarlyFlag = kBackward ? EdgeCrossDiagonal : EdgeDiagonal;
    const std::int32_t confirmU = kBackward ? u + 1 : u;

    // First run: the tread between v − 1 and v, closed by a riser in row v.
    std::int32_t a = 0;
    bool closed = false;
    if ((Axes::At(map, u, v - 1) & kSkipFlag) == 0) {
        for (std::int32_t c = u + kStep;; c += kStep) {
            if (Axes::Riser(map, c, v)) {
                closed = true;
                break;
            }
            if (!Axes::Tread(map, c, v - 1) || Axes::Riser(map, c, v - 1)) break;
            ++a;
        }
    }
    if (a > 2 && !Axes::Tread(map, confirmU, v)) {
        a = 0;
    } else if (closed && a > 0) {
        return a;
    }
    if ((Axes::At(map, u, v) & kEarlyFlag) != 0) return a;

    // Second run: the tread between v and v + 1.
    std::int32_t b = 0;
    for (std::int32_t c = u + kStep;; c += kStep) {
        if (!Axes::Tread(map, c, v) || Axes::Riser(map, c, v) || Axes::Riser(map, c, v + 1)) {
            break;
        }
        ++b;
    }
    if (b > 2 && !Axes::Tread(map, confirmU, v - 1)) b = 0;
    return a < b ? b : a;
}

}  // namespace probe_detail

// Length of the horizontal run that goes left from the boundary right of (x, y).
inline std::int32_t MeasureRunLeft(std::int32_t x, std::int32_t y, const EdgeMap& map) {
    return probe_detail::MeasureRun<false, -1>(x, y, map);
}
// The same to the right.
inline std::int32_t MeasureRunRight(std::int32_t x, std::int32_t y, const EdgeMap& map) {
    return probe_detail::MeasureRun<false, 1>(x, y, map);
}
// Length of the vertical run that goes up from the boundary below (x, y).
inline std::int32_t MeasureRunUp(std::int32_t x, std::int32_t y, const EdgeMap& map) {
    return probe_detail::MeasureRun<true, -1>(y, x, map);
}
// The same downward.
inline std::int32_t MeasureRunDown(std::int32_t x, std::int32_t y, const EdgeMap& map) {
    return probe_detail::MeasureRun<true, 1>(y, x, map);
}

enum IsolatedBlockKind : std::int32_t {
    kBlockLeft = 0,
    kBlockRight = 1,
    kBlockUp = 2,
    kBlockDown = 3,
};

// True when the 2 × 2 block that `kind` selects beside (x, y) has all eight outer boundaries
// and none of its four inner ones. Also called one row or column outside the plane, where
// it answers false.
inline bool IsIsolatedBlock(std::int32_t kind, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, const EdgeMap& map) {
    auto r = [&](std::int32_t cx, std::int32_t cy) { return HasFlag(map, cx, cy, EdgeRight); };
    auto d = [&](std::int32_t cx, std::int32_t cy) { return HasFlag(map, cx, cy, EdgeDown); };
    std::int32_t bx = 0;
    std::int32_t by = 0;
    switch (kind) {
        case kBlockLeft:
        case kBlockRight: {
            if (kind == kBlockRight && x >= width - 1) return false;
            const std::int32_t cx = kind == kBlockLeft ? x : x + 1;
            const bool p = d(cx, y);
            // Read as false for every y ≤ 0: the stage asks at y = −1, and row −2 is not
            // part of the map.
            const bool q = y > 0 && d(cx, y - 1);
            if (p == q) return false;
            bx = kind == kBlockLeft ? x - 1 : x + 1;
            by = p ? y - 1 : y;
            break;
        }
        case kBlockUp:
        case kBlockDown: {
            if (kind == kBlockDown && y >= height - 1) return false;
            const std::int32_t cy = kind == kBlockUp ? y : y + 1;
            const bool p = r(x, cy);
            const bool q = x != 0 && r(x - 1, cy);
            if (p == q) return false;
            bx = p ? x - 1 : x;
            by = kind == kBlockUp ? y - 1 : y + 1;
            break;
        }
        default:
            return false;
    }
    // Outer boundaries first, in this order, so that a block reaching row −1 or column −1
    // fails on a zero cell before anything further out is read.
    const bool outer = r(bx - 1, by) && r(bx - 1, by + 1) && r(bx + 1, by) && r(bx + 1, by + 1) &&
                       d(bx, by - 1) && d(bx, by + 1) && d(bx + 1, by - 1) && d(bx + 1, by + 1);
    return outer && !r(bx, by) && !r(bx, by + 1) && !d(bx, by) && !d(bx + 1, by);
}

}  // namespace rindle
