// The kernels of the formats with float samples.
#include "engine/scan/smooth_kernel.h"

namespace rindle {

#define RINDLE_INSTANTIATE_KERNEL(code, S, C, A)        \
    static_assert(PixelFormat<S, C, A>::kCode == code); \
    template EngineResult SmoothKernel<PixelFormat<S, C, A>>(const EngineJob&, EdgeMapAllocator);
RINDLE_FORMATS_F32(RINDLE_INSTANTIATE_KERNEL)
#undef RINDLE_INSTANTIATE_KERNEL

}  // namespace rindle
