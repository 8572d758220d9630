#pragma once
// The four straight fades: a row or a column of destination pixels, starting next to a
// boundary and moving away from it, is blended toward the source colour across the boundary
// with a weight that falls by FadeWeight and is bent by BiasCurve, until the weight is spent
// or the image border is reached.
#include <cstdint>

#include "engine/blend/fade.h"
#include "engine/blend/pixel_blend.h"
#include "engine/engine_types.h"
#include "engine/pixel_format.h"

namespace rindle {

namespace ramp_detail {

// Fades `count` destination pixels from (x, y) on in steps of (dx, dy) toward `colour`.
template <class Fmt>
inline void FadeLine(const PlaneDesc& destination, std::int64_t x, std::int64_t y, int dx, int dy,
                     std::int64_t count, const Sample<Fmt>* colour,
                     RampState<BlendWeight<Fmt>>& state) {
    for (std::int64_t i = 0; i < count && !state.done; ++i) {
        const FadePixel<BlendWeight<Fmt>> next = FadeWeight(state.remaining, state.step);
        if (next.last) state.done = true;
        BlendWeight<Fmt> w = next.weight;
        if (state.bias != 0) w = BiasCurve(w, state.scale, state.bias);
        Blend<Fmt>(PixelAt<Fmt>(destination, x + i * dx, y + i * dy), colour, w);
    }
}

// The fixed colour is copied once: a blend must not see it change, and the source is not
// aligned for anything but its own samples.
template <class Fmt>
struct FixedColour {
    Sample<Fmt> samples[Fmt::kSamples];
    FixedColour(const PlaneDesc& source, std::int32_t x, std::int32_t y) {
        const Sample<Fmt>* p = PixelAt<Fmt>(source, x, y);
        for (int i = 0; i < Fmt::kSamples; ++i) samples[i] = p[i];
    }
};

}  // namespace ramp_detail

// Blends dst(x, y), dst(x − 1, y), …, dst(0, y) toward src(x + 1, y).
template <class Fmt>
inline void RampLeft(const PlaneDesc& source, const PlaneDesc& destination, std::int32_t x,
                     std::int32_t y, RampState<BlendWeight<Fmt>>& state) {
    const ramp_detail::FixedColour<Fmt> colour(source, x + 1, y);
    ramp_detail::FadeLine<Fmt>(destination, x, y, -1, 0, std::int64_t{x} + 1, colour.samples,
                               state);
}

// Blends dst(x + 1, y), dst(x + 2, y), … up to the last column toward src(x, y).
template <class Fmt>
inline void RampRight(const PlaneDesc& source, const PlaneDesc& destination, std::int32_t x,
                      std::int32_t y, RampState<BlendWeight<Fmt>>& state) {
    const ramp_detail::FixedColour<Fmt> colour(source, x, y);
    ramp_detail::FadeLine<Fmt>(destination, std::int64_t{x} + 1, y, 1, 0,
                               std::int64_t{source.width} - 1 - x, colour.samples, state);
}

// Blends dst(x, y), dst(x, y − 1), …, dst(x, 0) toward src(x, y + 1).
template <class Fmt>
inline void RampUp(const PlaneDesc& source, const PlaneDesc& destination, std::int32_t x,
                   std::int32_t y, RampState<BlendWeight<Fmt>>& state) {
    const ramp_detail::FixedColour<Fmt> colour(source, x, y + 1);
    ramp_detail::FadeLine<Fmt>(destination, x, y, 0, -1, std::int64_t{y} + 1, colour.samples,
                               state);
}

// Blends dst(x, y + 1), dst(x, y + 2), … up to the last row toward src(x, y).
template <class Fmt>
inline void RampDown(const PlaneDesc& source, const PlaneDesc& destination, std::int32_t x,
                     std::int32_t y, RampState<BlendWeight<Fmt>>& state) {
    const ramp_detail::FixedColour<Fmt> colour(source, x, y);
    ramp_detail::FadeLine<Fmt>(destination, x, std::int64_t{y} + 1, 0, 1,
                               std::int64_t{source.height} - 1 - y, colour.samples, state);
}

}  // namespace rindle
