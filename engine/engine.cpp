/*
 * Runs the SmoothKernel instance whose PixelFormat matches the job's format code: each
 * RINDLE_FORMATS entry becomes one case, and any other code gives kEngineBadParameters.
 */
#include "engine/engine.h"

#include "engine/pixel_format.h"
#include "engine/scan/smooth_kernel.h"

namespace rindle {

EngineResult RunEngine(const EngineJob* job) {
    switch (job->formatCode) {
#define RINDLE_DISPATCH(code, S, C, A) \
    case code:                         \
        return SmoothKernel<PixelFormat<S, C, A>>(*job);
        RINDLE_FORMATS(RINDLE_DISPATCH)
#undef RINDLE_DISPATCH
    }
    return kEngineBadParameters;
}

}  // namespace rindle
