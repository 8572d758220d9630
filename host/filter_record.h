#pragma once
// The records that the host hands to PluginMain: the FilterRecord for every selector but About,
// and the AboutRecord for About. These are our own declarations of the host interface: the field
// names are the host interface's, the layout is this project's, shared by the plug-in and the
// stand-in host in testhost/.
#include "host/descriptor.h"
#include "host/host_types.h"
#include "host/memory_procs.h"
#include "host/pixel_map.h"
#include "host/suites.h"

namespace rindle {

// platformData points to this; hwnd is the host's main window (an HWND), 0 when there is none.
struct PlatformData {
    std::intptr_t hwnd;
};

// 32-bit coordinates for documents larger than 32767 pixels. The plug-in sets
// PluginUsing32BitCoordinates to say that it reads and writes these instead of the 16-bit forms.
struct BigDocumentStruct {
    std::int32_t PluginUsing32BitCoordinates;
    VPoint imageSize32;
    VRect filterRect32;
    VRect inRect32;
    VRect outRect32;
    VRect maskRect32;
};

using AdvanceStateProc = OSErr(RINDLE_HOSTCALL*)();
using ProgressProc = void(RINDLE_HOSTCALL*)(std::int32_t done, std::int32_t total);

struct FilterRecord {
    // The host and its services.
    std::uint32_t hostSig;  // kHostSignature for hosts that the filter serves
    SPBasicSuite* sSPBasic;  // null when the host offers no suites
    HandleProcs* handleProcs;
    BufferProcs* bufferProcs;
    PIDescriptorParameters* descriptorParameters;  // null when the host does no scripting
    PlatformData* platformData;
    BigDocumentStruct* bigDocumentData;  // null on hosts without 32-bit coordinates
    AdvanceStateProc advanceState;
    ProgressProc progressProc;
    DisplayPixelsProc displayPixels;

    // The plug-in's parameters handle, kept by the host between calls and runs.
    Handle parameters;
    // Memory the plug-in asks the host to keep free for it.
    std::int32_t maxSpace;
    std::int32_t bufferSpace;

    // The image.
    Point imageSize;  // v rows, h columns
    std::int16_t imageMode;
    std::int16_t planes;  // colour channels plus extra planes such as transparency
    std::int32_t depth;   // bits per sample: 8, 16 or 32
    Rect filterRect;

    // Layers and selection.
    HostBoolean isFloating;
    std::int16_t inLayerPlanes;
    std::int16_t inTransparencyMask;
    HostBoolean haveMask;
    Rect maskRect;  // asked for by the plug-in
    void* maskData;
    std::int32_t maskRowBytes;

    // Input: asked for through inRect and the plane range, supplied by advanceState.
    Rect inRect;
    std::int16_t inLoPlane;
    std::int16_t inHiPlane;
    void* inData;
    std::int32_t inRowBytes;

    // Output: likewise; the host copies the input into it before filtering.
    Rect outRect;
    std::int16_t outLoPlane;
    std::int16_t outHiPlane;
    void* outData;
    std::int32_t outRowBytes;
};

struct AboutRecord {
    PlatformData* platformData;
    SPBasicSuite* sSPBasic;
};

// The plug-in's entry, exported as "PluginMain": the selector, the FilterRecord (the AboutRecord
// for About), the host's data slot and the 16-bit result of the call.
using PluginMainProc = void(RINDLE_HOSTCALL*)(std::int16_t selector, void* record,
                                              std::intptr_t* data, std::int16_t* result);

}  // namespace rindle
