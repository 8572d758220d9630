/*
 * Defines the two corner checks and instantiates them for each pixel format. Each reads two or
 * three edge-map cells near (x, y) and returns false unless they form the two-cell boundary.
 * Otherwise it runs its four tracers in a fixed order and ORs their results, so a later tracer
 * sees the destination as the earlier ones left it.
 */
#include "engine/tracers/corner_checks.h"

#include "engine/pixel_format.h"
#include "engine/tracers/tracers.h"

namespace rindle {

template <class Fmt>
bool CheckCornerA(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                  std::int32_t softness, std::int32_t bias) {
    // These are plain map reads done before any tracer, so a failed test writes no pixel.
    if (!HasFlag(map, x, y + 1, EdgeRight)) return false;
    if (HasFlag(map, x, y, EdgeDown)) return false;
    if (HasFlag(map, x + 1, y, EdgeDown)) return false;
    // Every tracer runs, whatever the earlier ones gave: no short-circuit.
    bool faded = TraceUpRightA<Fmt>(job, x, y, map, softness, bias);
    faded |= TraceDownLeftA<Fmt>(job, x, y, map, softness, bias);
    faded |= TraceUpLeftA<Fmt>(job, x, y, map, softness, bias);
    faded |= TraceDownRightA<Fmt>(job, x, y, map, softness, bias);
    return faded;
}

template <class Fmt>
bool CheckCornerB(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                  std::int32_t softness, std::int32_t bias) {
    // One read of (x − 1, y) serves both tests. A cell holding EdgeDown alone passes; EdgeDown
    // with EdgeRight fails.
    const std::uint8_t corner = Cell(map, x - 1, y);
    if ((corner & EdgeDown) == 0 || (corner & EdgeRight) != 0) return false;
    if (HasFlag(map, x - 1, y + 1, EdgeRight)) return false;
    // As in CheckCornerA, each tracer runs even after an earlier one faded. VerticalStage ignores
    // this result.
    bool faded = TraceUpRightB<Fmt>(job, x, y, map, softness, bias);
    faded |= TraceDownLeftB<Fmt>(job, x, y, map, softness, bias);
    faded |= TraceUpLeftB<Fmt>(job, x, y, map, softness, bias);
    faded |= TraceDownRightB<Fmt>(job, x, y, map, softness, bias);
    return faded;
}

#define RINDLE_INSTANTIATE_CORNER_CHECKS(code, S, C, A)                                            \
    template bool CheckCornerA<PixelFormat<S, C, A>>(const EngineJob&, std::int32_t, std::int32_t, \
                                                     const EdgeMap&, std::int32_t, std::int32_t);  \
    template bool CheckCornerB<PixelFormat<S, C, A>>(const EngineJob&, std::int32_t, std::int32_t, \
                                                     const EdgeMap&, std::int32_t, std::int32_t);
// The header only declares these templates, so every format that calls them needs its
// instantiation here.
RINDLE_FORMATS(RINDLE_INSTANTIATE_CORNER_CHECKS)
#undef RINDLE_INSTANTIATE_CORNER_CHECKS

}  // namespace rindle
