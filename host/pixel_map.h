#pragma once
// The pixel map that displayPixels draws, with its optional transparency masks and overlays.
#include "host/host_types.h"

namespace rindle {

// maskDescription values.
constexpr std::int32_t kSimplePSMask = 0;  // 0 transparent .. 255 opaque
constexpr std::int32_t kBlackMatPSMask = 1;
constexpr std::int32_t kGrayMatPSMask = 2;
constexpr std::int32_t kWhiteMatPSMask = 3;
constexpr std::int32_t kInvertPSMask = 4;

struct PSPixelMask {
    PSPixelMask* next;
    void* maskData;
    std::int32_t rowBytes;
    std::int32_t colBytes;
    std::int32_t maskDescription;
};

struct PSPixelOverlay {
    PSPixelOverlay* next;
    void* data;
    std::int32_t rowBytes;
    std::int32_t colBytes;
    std::uint8_t r, g, b, opacity;
    std::int32_t overlayAlgorithm;
};

// The fields a version-1 map carries; the host reads no further.
constexpr std::int32_t kPixelMapVersion = 1;

// Planar or interleaved 8-bit samples: sample k of pixel (x, y) lies at
// baseAddr + y * rowBytes + x * colBytes + k * planeBytes.
struct PSPixelMap {
    std::int32_t version;
    VRect bounds;
    std::int32_t imageMode;
    std::int32_t rowBytes;
    std::int32_t colBytes;
    std::int32_t planeBytes;
    void* baseAddr;
    // Version 1.
    PSPixelMask* mat;  // colour matching; always null here
    PSPixelMask* masks;
    std::int32_t maskPhaseRow;
    std::int32_t maskPhaseCol;
    // Version 2.
    PSPixelOverlay* pixelOverlays;
    std::uint32_t colorManagementOptions;
    // Version 3.
    std::int16_t depth;
};

// Draws the source rectangle of the pixel map with its top-left at (dstRow, dstCol) of the
// device context platformContext (an HDC on Windows).
using DisplayPixelsProc = OSErr(RINDLE_HOSTCALL*)(const PSPixelMap* source, const VRect* srcRect,
                                                  std::int32_t dstRow, std::int32_t dstCol,
                                                  void* platformContext);

}  // namespace rindle
