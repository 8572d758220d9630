#pragma once
// The main pass of one pixel format: plane check, constants, edge map, scan.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/engine_types.h"
#include "engine/pixel_format.h"
#include "engine/scan/edge_map.h"
#include "engine/scan/kernel_constants.h"
#include "engine/scan/kernel_state.h"
#include "engine/scan/stages.h"

namespace rindle {

// Returns `bytes` zero-filled bytes that std::free releases, or null. The kernel takes it as
// a parameter so that a test can make the allocation fail.
using EdgeMapAllocator = void* (*)(std::size_t bytes);

inline void* AllocateZeroed(std::size_t bytes) { return std::calloc(bytes, 1); }

// Calls visit(x, y, flags) for every cell of the map that is not 0, rows top to bottom and
// cells left to right, testing four cells at a time. The order is part of the result: every
// stage reads the destination as all earlier pixels left it.
template <class Visit>
void ForEachFlaggedCell(const EdgeMap& map, std::int32_t width, std::int32_t height,
                        Visit&& visit) {
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = CellPointer(map, 0, y);
        for (std::int32_t x0 = 0; x0 < width; x0 += 4) {
            std::uint32_t group;
            std::memcpy(&group, row + x0, sizeof group);
            if (group == 0) continue;
            // Cells beyond the last column lie in the zero gap and are skipped like any other.
            for (std::int32_t x = x0; x < x0 + 4; ++x) {
                if (row[x] != 0) visit(x, y, row[x]);
            }
        }
    }
}

namespace kernel_detail {

template <class Fmt>
void Scan(KernelState<Fmt>& kernel) {
    ForEachFlaggedCell(kernel.map, kernel.width, kernel.height,
                       [&kernel](std::int32_t x, std::int32_t y, std::uint8_t flags) {
                           ClearPixelFlags(kernel);
                           if (flags & EdgeRight) HorizontalStage<Fmt>(kernel, x, y);
                           if (flags & EdgeDown) VerticalStage<Fmt>(kernel, x, y);
                           FinishingStage<Fmt>(kernel, x, y);
                       });
}

}  // namespace kernel_detail

template <class Fmt>
EngineResult SmoothKernel(const EngineJob& job, EdgeMapAllocator allocate = &AllocateZeroed) {
    const PlaneDesc& source = *job.source;
    const PlaneDesc& destination = *job.destination;
    if (source.width != destination.width || source.height != destination.height) {
        return kEngineBadParameters;
    }
    const KernelConstants<BlendWeight<Fmt>> constants = DeriveKernelConstants<Fmt>(job);
    // A plane without pixels has no boundary; a negative size is read as such a plane.
    if (source.width <= 0 || source.height <= 0) return kEngineOk;

    EdgeMapLayout layout;
    if (!ComputeEdgeMapLayout(source.width, source.height, layout)) return kEngineOutOfMemory;
    void* buffer = allocate(layout.bytes);
    if (buffer == nullptr) return kEngineOutOfMemory;

    KernelState<Fmt> kernel{job, source, destination, source.width, source.height, constants,
                            {},  {},     false,       false,        false};
    kernel.map = EdgeMapOver(static_cast<std::uint8_t*>(buffer), layout);
    BuildEdgeMap<Fmt>(destination, constants.edgeThreshold, kernel.map);
    kernel_detail::Scan(kernel);
    std::free(buffer);
    return kEngineOk;
}

#define RINDLE_DECLARE_KERNEL(code, S, C, A)                                          \
    extern template EngineResult SmoothKernel<PixelFormat<S, C, A>>(const EngineJob&, \
                                                                    EdgeMapAllocator);
RINDLE_FORMATS(RINDLE_DECLARE_KERNEL)
#undef RINDLE_DECLARE_KERNEL

}  // namespace rindle
