#pragma once
// The three per-pixel stages of the scan, run for a visited pixel (x, y) in this order:
// HorizontalStage when its cell has EdgeRight, VerticalStage when it has EdgeDown, then
// FinishingStage.
#include <cstdint>

#include "engine/scan/kernel_state.h"

namespace rindle {

// Fades along the horizontal staircase runs beside the boundary right of (x, y).
template <class Fmt>
inline void HorizontalStage(KernelState<Fmt>& /*kernel*/, std::int32_t /*x*/,
                            std::int32_t /*y*/) {}

// Fades along the vertical staircase runs beside the boundary below (x, y).
template <class Fmt>
inline void VerticalStage(KernelState<Fmt>& /*kernel*/, std::int32_t /*x*/,
                          std::int32_t /*y*/) {}

// Spike averaging, partial restore and the sixth-weight blends of (x, y).
template <class Fmt>
inline void FinishingStage(KernelState<Fmt>& /*kernel*/, std::int32_t /*x*/,
                           std::int32_t /*y*/) {}

}  // namespace rindle
