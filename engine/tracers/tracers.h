#pragma once
// The eight diagonal staircase tracers. Each walks a staircase from a corner that a corner
// check found and, when the walk makes at least two moves, fades the pixels beside it toward
// the source colour across each boundary: a third-weight series, and in the upward tracers a
// half-weight series that pulls the pixel across back toward its own source value.
#include <algorithm>
#include <cstdint>

#include "engine/blend/fade.h"
#include "engine/blend/pixel_blend.h"
#include "engine/engine_types.h"
#include "engine/pixel_format.h"
#include "engine/tracers/staircase.h"

namespace rindle {

namespace tracer_detail {

// How many steps from `start` along one axis (dir ±1) stay within 0..size − 1.
inline std::int32_t StepsInside(std::int32_t start, std::int32_t dir, std::int32_t size) {
    if (start < 0 || start >= size) return 0;
    return dir > 0 ? size - start : start + 1;
}

// The fade steps from cell (x, y) on before a pixel that a step reads or writes would leave
// the image. A fade ends there whatever weight it has left; with a step of 0 only this ends it.
template <StaircaseShape kShape>
inline std::int32_t StepsToBorder(const PlaneDesc& plane, std::int32_t x, std::int32_t y) {
    const CellOffset m = kShape.move;
    const CellOffset f = kShape.faded;
    const CellOffset c = kShape.colour;
    return std::min(
        {StepsInside(x + f.dx, m.dx, plane.width), StepsInside(x + c.dx, m.dx, plane.width),
         StepsInside(y + f.dy, m.dy, plane.height), StepsInside(y + c.dy, m.dy, plane.height)});
}

}  // namespace tracer_detail

// The weights of one diagonal fade over a walk of `moves` moves. The third series decides
// where the fade ends; the half series drops by the same step and is reshaped on its own
// scale. The bias reshapes only the weights handed to the blends, never what remains.
template <class W>
class DiagonalFade {
  public:
    using Weights = WeightTraits<W>;

    DiagonalFade(std::int32_t softness, std::int32_t moves, std::int32_t bias)
        : step_(FadeStep<W>(softness, moves)), bias_(bias) {}

    W step() const { return step_; }

    // The next third weight; sets `last` when it spends the third series.
    W NextThird(bool& last) {
        const FadePixel<W> p = FadeWeight<W>(third_, step_);
        last = p.last;
        return BiasCurve<W>(p.weight, Weights::kThird, bias_);
    }

    W NextHalf() { return BiasCurve<W>(FadeWeight<W>(half_, step_).weight, Weights::kHalf, bias_); }

  private:
    W step_;
    W third_ = Weights::kThird;
    W half_ = Weights::kHalf;
    std::int32_t bias_;
};

// One tracer: the walk of its shape from the corner (x, y), then, for two moves or more,
// the fade from the first cell on in the walk's direction. True when a fade ran.
template <class Fmt, StaircaseShape kShape>
bool TraceStaircase(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                    std::int32_t softness, std::int32_t bias) {
    const std::int32_t moves = WalkStaircase<kShape>(map, x, y);
    if (moves < 2) return false;

    const PlaneDesc& src = *job.source;
    const PlaneDesc& dst = *job.destination;
    const std::int32_t px = x + kShape.start.dx;
    const std::int32_t py = y + kShape.start.dy;
    const std::int32_t steps = tracer_detail::StepsToBorder<kShape>(dst, px, py);
    DiagonalFade<BlendWeight<Fmt>> fade(softness, moves, bias);
    for (std::int32_t k = 0; k < steps; ++k) {
        const std::int32_t cx = px + k * kShape.move.dx;
        const std::int32_t cy = py + k * kShape.move.dy;
        const std::int32_t colourX = cx + kShape.colour.dx;
        const std::int32_t colourY = cy + kShape.colour.dy;
        // The blends are handed a copy of the source pixel.
        Sample<Fmt> colour[Fmt::kSamples];
        std::copy_n(PixelAt<Fmt>(src, colourX, colourY), Fmt::kSamples, colour);

        bool last = false;
        const auto third = fade.NextThird(last);
        Blend<Fmt>(PixelAt<Fmt>(dst, cx + kShape.faded.dx, cy + kShape.faded.dy), colour, third);
        if constexpr (kShape.restoresColour) {
            Blend<Fmt>(PixelAt<Fmt>(dst, colourX, colourY), colour, fade.NextHalf());
        }
        if (last) break;
    }
    return true;
}

// Corner A: a vertical boundary right of column x through rows y and y + 1; these follow the
// staircases of EdgeDown boundaries that leave it diagonally.
template <class Fmt>
bool TraceUpRightA(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                   std::int32_t softness, std::int32_t bias) {
    return TraceStaircase<Fmt, kUpRightA>(job, x, y, map, softness, bias);
}
template <class Fmt>
bool TraceDownLeftA(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                    std::int32_t softness, std::int32_t bias) {
    return TraceStaircase<Fmt, kDownLeftA>(job, x, y, map, softness, bias);
}
template <class Fmt>
bool TraceUpLeftA(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                  std::int32_t softness, std::int32_t bias) {
    return TraceStaircase<Fmt, kUpLeftA>(job, x, y, map, softness, bias);
}
template <class Fmt>
bool TraceDownRightA(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                     std::int32_t softness, std::int32_t bias) {
    return TraceStaircase<Fmt, kDownRightA>(job, x, y, map, softness, bias);
}

// Corner B: a horizontal boundary below row y under columns x − 1 and x; these follow the
// staircases of EdgeRight boundaries that leave it diagonally.
template <class Fmt>
bool TraceUpRightB(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                   std::int32_t softness, std::int32_t bias) {
    return TraceStaircase<Fmt, kUpRightB>(job, x, y, map, softness, bias);
}
template <class Fmt>
bool TraceDownLeftB(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                    std::int32_t softness, std::int32_t bias) {
    return TraceStaircase<Fmt, kDownLeftB>(job, x, y, map, softness, bias);
}
template <class Fmt>
bool TraceUpLeftB(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                  std::int32_t softness, std::int32_t bias) {
    return TraceStaircase<Fmt, kUpLeftB>(job, x, y, map, softness, bias);
}
template <class Fmt>
bool TraceDownRightB(const EngineJob& job, std::int32_t x, std::int32_t y, const EdgeMap& map,
                     std::int32_t softness, std::int32_t bias) {
    return TraceStaircase<Fmt, kDownRightB>(job, x, y, map, softness, bias);
}

}  // namespace rindle
