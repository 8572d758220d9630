#pragma once
// The second stage of a visited pixel with EdgeDown: the horizontal stage's fades with rows
// and columns exchanged, along column x upward and downward from the boundary below (x, y).
// Its corner step differs: CheckCornerB's result is not used, the stage blends no pixel
// itself, and FixCornerB (and FixCornerC where the pixel also has EdgeRight) end it.
#include <cstdint>

#include "engine/blend/corner_fixups.h"
#include "engine/pixel_format.h"
#include "engine/scan/kernel_state.h"
#include "engine/scan/stage_fades.h"
#include "engine/tracers/corner_checks.h"

namespace rindle {

template <class Fmt>
void VerticalStage(KernelState<Fmt>& k, std::int32_t x, std::int32_t y) {
    using Axis = stage_detail::FadeAxis<true>;
    stage_detail::FadeBack<Axis>(k, y, x);
    stage_detail::FadeForward<Axis>(k, y, x);

    const EdgeMap& map = k.map;
    CheckCornerB<Fmt>(k.job, x, y, map, k.job.softness, k.job.bias);
    FixCornerB<Fmt>(k.source, k.destination, x, y, map, Fmt::Weights::kHalf);
    if (HasFlag(map, x, y, EdgeRight)) {
        FixCornerC<Fmt>(k.source, k.destination, x, y, map, Fmt::Weights::kHalf);
    }
}

}  // namespace rindle
