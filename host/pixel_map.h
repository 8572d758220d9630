#pragma once
// The pixel map that displayPixels draws, with its optional transparency mask.
#include "host/host_types.h"

namespace rindle {

struct PSPixelMask {
    PSPixelMask* next;
    void* maskData;
    std::int32_t rowBytes;
    std::int32_t colBytes;
    std::int32_t maskDescription;  // 0: a simple mask, 0 transparent .. 255 opaque
};

// Planar or interleaved 8-bit samples: sample k of pixel (x, y) lies at
// baseAddr + y * rowBytes + x * colBytes + k * planeBytes.
struct PSPixelMap {
    std::int32_t version;  // 1
    VRect bounds;
    std::int32_t imageMode;
    std::int32_t rowBytes;
    std::int32_t colBytes;
    std::int32_t planeBytes;
    void* baseAddr;
    void* mat;  // colour matching; always null here
    PSPixelMask* masks;
    std::int32_t maskPhaseRow;
    std::int32_t maskPhaseCol;
};

// Draws the source rectangle of the pixel map with its top-left at (dstRow, dstCol) of the
// device context platformContext (an HDC on Windows).
using DisplayPixelsProc = OSErr(RINDLE_HOSTCALL*)(const PSPixelMap* source, const VRect* srcRect,
                                                  std::int32_t dstRow, std::int32_t dstCol,
                                                  void* platformContext);

}  // namespace rindle
