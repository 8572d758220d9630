#pragma once
// The one shape shared by the eight diagonal staircase tracers: where a walk starts, which way
// it moves, which flag carries it and which ends it, and which two pixels of every walked
// boundary its fade reads and writes. The tracers differ only in these values.
#include <cstddef>
#include <cstdint>

#include "engine/engine_types.h"

namespace rindle {

struct CellOffset {
    std::int32_t dx;
    std::int32_t dy;
};

struct StaircaseShape {
    CellOffset start;       // the first cell, from the corner (x, y)
    CellOffset move;        // one diagonal move of the walk and of the fade
    std::uint8_t runFlag;   // every walked cell carries this boundary
    std::uint8_t stopFlag;  // this crossing, in the cell or its probe, ends the walk there
    CellOffset stopProbe;   // the second cell of the stop test, from the walked cell
    CellOffset faded;       // the pixel the third-weight series fades, from the walked cell
    CellOffset colour;      // the pixel across the boundary whose source colour it takes
    bool restoresColour;    // a half-weight series pulls dst(colour) back toward src(colour)
};

// A tracers walk staircases of EdgeDown boundaries and probe the cell on the left; B tracers
// walk EdgeRight boundaries and probe the cell above. Rising walks stop at a crossing
// diagonal, falling walks at a diagonal. The upward tracers also restore; note that
// TraceUpRightB fades the pixel left of its boundary where the others fade the far side.
// clang-format off
inline constexpr StaircaseShape kUpRightA{
    .start = {+1, -1}, .move = {+1, -1}, .runFlag = EdgeDown, .stopFlag = EdgeCrossDiagonal,
    .stopProbe = {-1, 0}, .faded = {0, 1}, .colour = {0, 0}, .restoresColour = true};
inline constexpr StaircaseShape kDownLeftA{
    .start = {0, +1}, .move = {-1, +1}, .runFlag = EdgeDown, .stopFlag = EdgeCrossDiagonal,
    .stopProbe = {-1, 0}, .faded = {0, 0}, .colour = {0, 1}, .restoresColour = false};
inline constexpr StaircaseShape kUpLeftA{
    .start = {0, -1}, .move = {-1, -1}, .runFlag = EdgeDown, .stopFlag = EdgeDiagonal,
    .stopProbe = {-1, 0}, .faded = {0, 1}, .colour = {0, 0}, .restoresColour = true};
inline constexpr StaircaseShape kDownRightA{
    .start = {+1, +1}, .move = {+1, +1}, .runFlag = EdgeDown, .stopFlag = EdgeDiagonal,
    .stopProbe = {-1, 0}, .faded = {0, 0}, .colour = {0, 1}, .restoresColour = false};
inline constexpr StaircaseShape kUpRightB{
    .start = {0, 0}, .move = {+1, -1}, .runFlag = EdgeRight, .stopFlag = EdgeCrossDiagonal,
    .stopProbe = {0, -1}, .faded = {0, 0}, .colour = {1, 0}, .restoresColour = true};
inline constexpr StaircaseShape kDownLeftB{
    .start = {-2, +1}, .move = {-1, +1}, .runFlag = EdgeRight, .stopFlag = EdgeCrossDiagonal,
    .stopProbe = {0, -1}, .faded = {1, 0}, .colour = {0, 0}, .restoresColour = false};
inline constexpr StaircaseShape kUpLeftB{
    .start = {-2, 0}, .move = {-1, -1}, .runFlag = EdgeRight, .stopFlag = EdgeDiagonal,
    .stopProbe = {0, -1}, .faded = {1, 0}, .colour = {0, 0}, .restoresColour = true};
inline constexpr StaircaseShape kDownRightB{
    .start = {0, +1}, .move = {+1, +1}, .runFlag = EdgeRight, .stopFlag = EdgeDiagonal,
    .stopProbe = {0, -1}, .faded = {0, 0}, .colour = {1, 0}, .restoresColour = false};
// clang-format on

// The number of diagonal moves of the walk from the corner (x, y): the run cells from the
// first one on, the last of them left uncounted when the walk ends at its stop test. The
// zero border of the map ends every walk, so it makes no bounds test of its own; every cell
// it reads is the first cell, a run cell, the probe of a run cell or one move beyond one.
template <StaircaseShape kShape>
inline std::int32_t WalkStaircase(const EdgeMap& map, std::int32_t x, std::int32_t y) {
    const std::uint8_t* cell = CellPointer(map, x + kShape.start.dx, y + kShape.start.dy);
    if ((*cell & kShape.runFlag) == 0) return 0;
    const std::ptrdiff_t move = std::ptrdiff_t{kShape.move.dy} * map.stride + kShape.move.dx;
    const std::ptrdiff_t probe =
        std::ptrdiff_t{kShape.stopProbe.dy} * map.stride + kShape.stopProbe.dx;
    std::int32_t moves = 0;
    while (((cell[0] | cell[probe]) & kShape.stopFlag) == 0) {
        cell += move;
        ++moves;
        if ((*cell & kShape.runFlag) == 0) break;
    }
    return moves;
}

}  // namespace rindle
