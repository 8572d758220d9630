#pragma once
// The two corner checks of the main pass. Each recognises, from two or three cells of the
// edge map, a straight boundary two cells long with no boundary crossing it, and launches the
// four tracers of its kind (engine/tracers/tracers.h) at that corner, in a fixed order.
// One member per pixel format, explicitly instantiated in corner_checks.cpp.
#include <cstdint>

#include "engine/engine_types.h"

namespace rindle {

// At a pixel with EdgeRight: when (x, y + 1) has EdgeRight and neither (x, y) nor (x + 1, y)
// has EdgeDown, runs TraceUpRightA, TraceDownLeftA, TraceUpLeftA and TraceDownRightA, all four.
// True when any of them faded. softness and bias are the job's own, as they stand.
template <class Fmt>
bool CheckCornerA(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                  std::int32_t softness, std::int32_t bias);

// At a pixel with EdgeDown: when (x − 1, y) has EdgeDown but not EdgeRight and (x − 1, y + 1)
// has no EdgeRight, runs TraceUpRightB, TraceDownLeftB, TraceUpLeftB and TraceDownRightB, all
// four. True when any of them faded.
template <class Fmt>
bool CheckCornerB(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                  std::int32_t softness, std::int32_t bias);

}  // namespace rindle
