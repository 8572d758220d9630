#pragma once
// What the three per-pixel stages of one kernel run see: the job and its planes, the run's
// constants, the edge map, the one RampState record the fades are set up in, and the flags
// that live for one visited pixel.
#include <cstdint>

#include "engine/engine_types.h"
#include "engine/pixel_format.h"

namespace rindle {

template <class Fmt>
struct KernelState {
    const EngineJob& job;
    const PlaneDesc& source;
    const PlaneDesc& destination;
    std::int32_t width;
    std::int32_t height;
    KernelConstants<BlendWeight<Fmt>> constants;
    EdgeMap map;
    RampState<BlendWeight<Fmt>> ramp;  // filled afresh before every ramp call
    // Per visited pixel, false when its stages start. thinLineFaded is set by a fade with
    // the full preset and read by the finishing stage; leftFaded and rightFaded are the
    // horizontal stage's own.
    bool thinLineFaded;
    bool leftFaded;
    bool rightFaded;
};

// Clears the per-pixel flags, as the scan does before the stages of every visited pixel.
template <class Fmt>
inline void ClearPixelFlags(KernelState<Fmt>& k) {
    k.thinLineFaded = false;
    k.leftFaded = false;
    k.rightFaded = false;
}

}  // namespace rindle
