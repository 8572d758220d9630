#pragma once
// The first stage of a visited pixel with EdgeRight: the boundary right of (x, y) is the
// riser of a shallow staircase. Row y is faded from it leftward and rightward along the
// measured treads or a thin line, then the diagonal staircase through the pixel is traced;
// where none is traced, the two pixels at the boundary that no fade reached are blended a
// little toward each other's source colour. FixCornerA ends the stage.
#include <cstdint>

#include "engine/blend/corner_fixups.h"
#include "engine/blend/pixel_blend.h"
#include "engine/pixel_format.h"
#include "engine/scan/kernel_state.h"
#include "engine/scan/stage_fades.h"
#include "engine/tracers/corner_checks.h"

namespace rindle {

template <class Fmt>
void HorizontalStage(KernelState<Fmt>& k, std::int32_t x, std::int32_t y) {
    using Axis = stage_detail::FadeAxis<false>;
    k.leftFaded = stage_detail::FadeBack<Axis>(k, x, y);
    k.rightFaded = stage_detail::FadeForward<Axis>(k, x, y);

    const EdgeMap& map = k.map;
    if (!CheckCornerA<Fmt>(k.job, x, y, map, k.job.softness, k.job.bias)) {
        // Where both diagonals cross a boundary at the pixel or above it, this is no simple
        // corner, and the pixels keep their values.
        const std::uint8_t near = Cell(map, x, y) | Cell(map, x, y - 1);
        const bool crossed = (near & EdgeCrossDiagonal) && (near & EdgeDiagonal);
        if (!crossed) {
            const BlendWeight<Fmt> w = k.constants.cornerWeight;
            if (!k.rightFaded) {
                Blend<Fmt>(PixelAt<Fmt>(k.destination, x + 1, y), PixelAt<Fmt>(k.source, x, y), w);
            }
            if (!k.leftFaded) {
                Blend<Fmt>(PixelAt<Fmt>(k.destination, x, y), PixelAt<Fmt>(k.source, x + 1, y), w);
            }
        }
    }
    FixCornerA<Fmt>(k.source, k.destination, x, y, map, Fmt::Weights::kHalf);
}

}  // namespace rindle
