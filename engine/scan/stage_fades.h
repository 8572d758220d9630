#pragma once
// The straight fades that the horizontal and the vertical stage share. The vertical stage is
// the horizontal one with rows and columns exchanged, so both are written once in run
// coordinates: u runs along the fade (the column for the horizontal stage, the row for the
// vertical one) and v across it. The stage's own boundary, between (u, v) and (u + 1, v), is
// the riser; the boundary between the rows (or columns) v and v + 1 is the tread.
#include <cstdint>

#include "engine/blend/ramps.h"
#include "engine/engine_types.h"
#include "engine/pixel_format.h"
#include "engine/scan/kernel_constants.h"
#include "engine/scan/kernel_state.h"
#include "engine/scan/probes.h"

namespace rindle::stage_detail {

// The probes' run coordinates (riser, tread and the transposed cell read), plus what the fades
// need on top of them.
template <bool kVertical>
struct FadeAxis : probe_detail::RunAxes<kVertical> {
    using probe_detail::RunAxes<kVertical>::At;
    static constexpr std::int32_t kBlockBack = kVertical ? kBlockUp : kBlockLeft;
    static constexpr std::int32_t kBlockForward = kVertical ? kBlockDown : kBlockRight;

    static bool Has(const EdgeMap& map, std::int32_t u, std::int32_t v, std::uint8_t flags) {
        return (At(map, u, v) & flags) != 0;
    }
    template <class Fmt>
    static std::int32_t Length(const KernelState<Fmt>& k) {
        return kVertical ? k.height : k.width;
    }
    static std::int32_t RunBack(std::int32_t u, std::int32_t v, const EdgeMap& map) {
        return kVertical ? MeasureRunUp(v, u, map) : MeasureRunLeft(u, v, map);
    }
    static std::int32_t RunForward(std::int32_t u, std::int32_t v, const EdgeMap& map) {
        return kVertical ? MeasureRunDown(v, u, map) : MeasureRunRight(u, v, map);
    }
    template <class Fmt>
    static bool Isolated(const KernelState<Fmt>& k, std::int32_t kind, std::int32_t u,
                         std::int32_t v) {
        return kVertical ? IsIsolatedBlock(kind, v, u, k.width, k.height, k.map)
                         : IsIsolatedBlock(kind, u, v, k.width, k.height, k.map);
    }
    // RampLeft or RampUp: from (u, v) backward, toward the colour across the riser.
    template <class Fmt>
    static void RampBack(KernelState<Fmt>& k, std::int32_t u, std::int32_t v) {
        if constexpr (kVertical) {
            RampUp<Fmt>(k.source, k.destination, v, u, k.ramp);
        } else {
            RampLeft<Fmt>(k.source, k.destination, u, v, k.ramp);
        }
    }
    // RampRight or RampDown: from (u + 1, v) forward, toward the colour of (u, v).
    template <class Fmt>
    static void RampForward(KernelState<Fmt>& k, std::int32_t u, std::int32_t v) {
        if constexpr (kVertical) {
            RampDown<Fmt>(k.source, k.destination, v, u, k.ramp);
        } else {
            RampRight<Fmt>(k.source, k.destination, u, v, k.ramp);
        }
    }
};

// The softness value of a half-preset fade over the measured run `first`, with `second` the
// run measured beyond it (0 when not measured). Next to an isolated 2 × 2 block the fade is
// kept short; the block is looked for in the stage's own row, then beyond and before it.
template <class Axis, class Fmt>
std::int32_t RunSoftness(const KernelState<Fmt>& k, std::int32_t blockKind, std::int32_t first,
                         std::int32_t second, std::int32_t u, std::int32_t v) {
    const std::int32_t s = k.job.softness;
    if (second <= 0) return s;
    if (first == 1 && second == 1) {
        // 64-bit products: a scripted softness may be far beyond 100.
        if (Axis::Isolated(k, blockKind, u, v)) return std::int32_t(std::int64_t{s} * 10 / 100);
        if (Axis::Isolated(k, blockKind, u, v + 1) || Axis::Isolated(k, blockKind, u, v - 1)) {
            return std::int32_t(std::int64_t{s} * 36 / 100);
        }
    }
    return RunValue(first, second, s);
}

// The length of a one-pixel-thin line that ends at the riser, counted from u + kStep on:
// each counted pixel differs from its neighbours on both sides of the line and none of
// them, nor the pixel itself, has a riser. The zero border ends the count.
template <class Axis, int kStep>
std::int32_t ThinLineLength(const EdgeMap& map, std::int32_t u, std::int32_t v) {
    std::int32_t n = 0;
    for (std::int32_t c = u + kStep;; c += kStep, ++n) {
        const std::uint8_t line = Axis::At(map, c, v);
        const std::uint8_t before = Axis::At(map, c, v - 1);
        if ((line & Axis::kRiser) || !(line & Axis::kTread)) break;
        if ((before & Axis::kRiser) || !(before & Axis::kTread)) break;
        if (Axis::Has(map, c, v + 1, Axis::kRiser)) break;
    }
    // Long lines fade over half their length beyond five pixels.
    return n > 5 ? 5 + (n - 5) / 2 : n;
}

template <class Fmt>
void FillThinLinePreset(KernelState<Fmt>& k, std::int32_t n) {
    k.ramp = FullPreset<BlendWeight<Fmt>>(k.job.softness, n, k.constants.thirdBias);
    k.thinLineFaded = true;
}

// The fade back from the riser (left, or up): along the measured run, or else along a thin
// line. True when a fade ran.
template <class Axis, class Fmt>
bool FadeBack(KernelState<Fmt>& k, std::int32_t u, std::int32_t v) {
    const EdgeMap& map = k.map;
    const std::int32_t run = Axis::RunBack(u, v, map);
    if (run > 0) {
        const std::int64_t beyond = std::int64_t{u} - run - 1;
        const std::int32_t second =
            beyond >= 0 ? Axis::RunForward(std::int32_t(beyond), v, map) : 0;
        const std::int32_t value = RunSoftness<Axis>(k, Axis::kBlockBack, run, second, u, v);
        k.ramp = HalfPreset<BlendWeight<Fmt>>(value, run, k.job.bias);
        Axis::RampBack(k, u, v);
        return true;
    }
    if (Axis::Has(map, u, v - 1, EdgeDiagonal) || Axis::Has(map, u, v, EdgeCrossDiagonal) ||
        Axis::Has(map, u + 1, v - 1, Axis::kTread) ||
        Axis::Has(map, u + 1, v, Axis::kRiser | Axis::kTread)) {
        return false;
    }
    const std::int32_t n = ThinLineLength<Axis, -1>(map, u, v);
    if (n == 0) return false;
    FillThinLinePreset(k, n);
    Axis::RampBack(k, u, v);
    return true;
}

// The fade forward from the riser (right, or down). Its thin-line guard is not the mirror
// of the backward one: it looks at the pixel's own cell and the cells before and above it.
template <class Axis, class Fmt>
bool FadeForward(KernelState<Fmt>& k, std::int32_t u, std::int32_t v) {
    const EdgeMap& map = k.map;
    const std::int32_t run = Axis::RunForward(u, v, map);
    if (run > 0) {
        const std::int64_t beyond = std::int64_t{u} + run + 1;
        const std::int32_t second =
            beyond < Axis::Length(k) ? Axis::RunBack(std::int32_t(beyond), v, map) : 0;
        const std::int32_t value = RunSoftness<Axis>(k, Axis::kBlockForward, run, second, u, v);
        k.ramp = HalfPreset<BlendWeight<Fmt>>(value, run, k.job.bias);
        Axis::RampForward(k, u, v);
        return true;
    }
    if (Axis::Has(map, u, v - 1, Axis::kTread | EdgeCrossDiagonal) ||
        Axis::Has(map, u - 1, v, Axis::kRiser) ||
        Axis::Has(map, u, v, Axis::kTread | EdgeDiagonal)) {
        return false;
    }
    const std::int32_t n = ThinLineLength<Axis, 1>(map, u, v);
    if (n == 0) return false;
    FillThinLinePreset(k, n);
    Axis::RampForward(k, u, v);
    return true;
}

}  // namespace rindle::stage_detail
