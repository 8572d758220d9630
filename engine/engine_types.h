#pragma once
// The records that the shell, the dialog and the engine exchange, and the engine's own
// records: result codes, planes, the job, the edge map and the fade state.
#include <cstddef>
#include <cstdint>

namespace rindle {

// channels << 24 | depth << 16 | extraPlanes << 8; the 24 valid codes are listed in
// pixel_format.h.
using FormatCode = std::int32_t;

// 0 on success, otherwise a four-character code, most significant byte first.
using EngineResult = std::int32_t;
inline constexpr EngineResult kEngineOk = 0;
inline constexpr EngineResult kEngineBadParameters = 0x5041524D;  // 'PARM'
inline constexpr EngineResult kEngineOutOfMemory = 0x214D454D;    // '!MEM'

// One interleaved image plane. A pixel is its colour samples followed by the alpha sample,
// if any. rowBytes may be negative (bottom-up) and may differ between source and destination.
struct PlaneDesc {
    std::int32_t width;
    std::int32_t height;
    void* data;  // first sample of pixel (0,0)
    std::int32_t rowBytes;
};

// The engine's only input. The source plane is only read; the destination holds a copy of
// the source on entry and is smoothed in place.
struct EngineJob {
    std::int32_t threshold;
    std::int32_t softness;
    std::int32_t bias;
    FormatCode formatCode;
    const PlaneDesc* source;
    const PlaneDesc* destination;
};

// The bits of one edge map cell.
enum EdgeFlag : std::uint8_t {
    EdgeRight = 1,          // (x,y) differs from (x+1,y)
    EdgeDown = 2,           // (x,y) differs from (x,y+1)
    EdgeDiagonal = 4,       // (x,y) differs from (x+1,y+1)
    EdgeCrossDiagonal = 8,  // (x+1,y) differs from (x,y+1)
};

// The flags of one run: height + 2 zero-filled rows of stride bytes (stride = width + 5
// rounded up to a multiple of 4), origin at the cell of pixel (0,0), stride + 4 bytes after
// the start of the buffer. Every cell one step beyond the image reads 0.
struct EdgeMap {
    std::int32_t stride;
    std::uint8_t* origin;
};

// The flag byte of cell (x,y); the offset is formed at pointer width.
inline std::uint8_t* CellPointer(const EdgeMap& map, std::int32_t x, std::int32_t y) {
    return map.origin + static_cast<std::ptrdiff_t>(y) * map.stride + x;
}
inline std::uint8_t Cell(const EdgeMap& map, std::int32_t x, std::int32_t y) {
    return *CellPointer(map, x, y);
}
inline bool HasFlag(const EdgeMap& map, std::int32_t x, std::int32_t y, std::uint8_t flag) {
    return (Cell(map, x, y) & flag) != 0;
}

// The state of one straight fade. W is the format's BlendWeight: int32_t with 0xffff as the
// whole weight for 8- and 16-bit samples, float in 0..1 for float samples.
template <class W>
struct RampState {
    bool done;
    W scale;      // start weight, also the full scale of the bias curve
    W remaining;  // weight left for the next pixel
    W step;       // weight spent per pixel
    std::int32_t bias;
};

// What one kernel run derives from its job before it allocates the edge map. The edge
// threshold is an integer for 8- and 16-bit samples and a float for float samples, like W.
template <class W>
struct KernelConstants {
    W edgeThreshold;
    std::int32_t thirdBias;
    W spikeWeight;
    W cornerWeight;
};

}  // namespace rindle
