#pragma once
// The records that the host hands to PluginMain: the FilterRecord for every selector but About,
// and the AboutRecord for About. Our own declarations of the host interface with the host's
// binary layout on Windows: FilterRecord and BigDocumentStruct are packed to 4 bytes (on x86-64
// most of the record's pointers sit at offsets of 4 mod 8), every other record has natural
// alignment. The FilterRecord is declared to its last byte so that every offset is the host's;
// the fields the plug-in never touches hold their places. tests/host checks every offset.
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

struct RGBColor {
    std::uint16_t red, green, blue;
};

// The monitor's gamma, primaries and white point, all 16.16 fixed point.
struct PlugInMonitor {
    Fixed gamma;
    Fixed redX, redY;
    Fixed greenX, greenY;
    Fixed blueX, blueY;
    Fixed whiteX, whiteY;
    Fixed ambient;
};

// Tables and records the plug-in never uses; only their pointers are in the filter record.
struct ResourceProcs;
struct ImageServicesProcs;
struct PropertyProcs;
struct ChannelPortProcs;
struct ReadImageDocumentDesc;
struct ColorServicesInfo;

using HostProc = void(RINDLE_HOSTCALL*)(std::int16_t selector, std::intptr_t* data);
using AdvanceStateProc = OSErr(RINDLE_HOSTCALL*)();
using GetPropertyProc = OSErr(RINDLE_HOSTCALL*)(std::uint32_t signature, std::uint32_t key,
                                                std::int32_t index, std::intptr_t* simpleProperty,
                                                Handle* complexProperty);
using ColorServicesProc = OSErr(RINDLE_HOSTCALL*)(ColorServicesInfo* info);

#pragma pack(push, 4)

// 32-bit coordinates for documents larger than 32767 pixels. The plug-in sets
// PluginUsing32BitCoordinates to say that it reads and writes these instead of the 16-bit forms.
struct BigDocumentStruct {
    std::int32_t PluginUsing32BitCoordinates;
    VPoint imageSize32;
    VRect filterRect32;
    VRect inRect32;
    VRect outRect32;
    VRect maskRect32;
    VPoint floatCoord32;
    VPoint wholeSize32;
};

// Hosts older than a field's group pass a shorter record; the plug-in reads only fields that
// every host it serves has (up to depth and bigDocumentData).
struct FilterRecord {
    std::int32_t serialNumber;
    TestAbortProc abortProc;
    ProgressProc progressProc;
    Handle parameters;    // the plug-in's parameters, kept by the host between calls and runs
    Point imageSize;      // v rows, h columns
    std::int16_t planes;  // colour channels plus extra planes such as transparency
    Rect filterRect;
    RGBColor background;
    RGBColor foreground;
    std::int32_t maxSpace;  // memory the plug-in asks the host to keep free for it
    std::int32_t bufferSpace;

    // Input: asked for through inRect and the plane range, supplied by advanceState.
    Rect inRect;
    std::int16_t inLoPlane;
    std::int16_t inHiPlane;
    // Output: likewise; the host copies the input into it before filtering.
    Rect outRect;
    std::int16_t outLoPlane;
    std::int16_t outHiPlane;
    void* inData;
    std::int32_t inRowBytes;
    void* outData;
    std::int32_t outRowBytes;

    HostBoolean isFloating;
    HostBoolean haveMask;
    HostBoolean autoMask;
    Rect maskRect;  // asked for by the plug-in
    void* maskData;
    std::int32_t maskRowBytes;

    std::uint8_t backColor[4];
    std::uint8_t foreColor[4];
    std::uint32_t hostSig;  // kHostSignature for hosts that the filter serves
    HostProc hostProc;
    std::int16_t imageMode;
    Fixed imageHRes;
    Fixed imageVRes;
    Point floatCoord;
    Point wholeSize;
    PlugInMonitor monitor;
    PlatformData* platformData;
    BufferProcs* bufferProcs;
    ResourceProcs* resourceProcs;
    ProcessEventProc processEvent;
    DisplayPixelsProc displayPixels;
    HandleProcs* handleProcs;

    HostBoolean supportsDummyChannels;
    HostBoolean supportsAlternateLayouts;
    std::int16_t wantLayout;
    std::int16_t filterCase;
    std::int16_t dummyPlaneValue;
    void* premiereHook;
    AdvanceStateProc advanceState;
    HostBoolean supportsAbsolute;
    HostBoolean wantsAbsolute;
    GetPropertyProc getPropertyObsolete;
    HostBoolean cannotUndo;
    HostBoolean supportsPadding;
    std::int16_t inputPadding;
    std::int16_t outputPadding;
    std::int16_t maskPadding;
    char samplingSupport;
    char reservedByte;
    Fixed inputRate;
    Fixed maskRate;
    ColorServicesProc colorServices;

    // Layer planes: colour planes, then transparency, layer masks, inverted masks and others.
    std::int16_t inLayerPlanes;
    std::int16_t inTransparencyMask;
    std::int16_t inLayerMasks;
    std::int16_t inInvertedLayerMasks;
    std::int16_t inNonLayerPlanes;
    std::int16_t outLayerPlanes;
    std::int16_t outTransparencyMask;
    std::int16_t outLayerMasks;
    std::int16_t outInvertedLayerMasks;
    std::int16_t outNonLayerPlanes;
    std::int16_t absLayerPlanes;
    std::int16_t absTransparencyMask;
    std::int16_t absLayerMasks;
    std::int16_t absInvertedLayerMasks;
    std::int16_t absNonLayerPlanes;
    std::int16_t inPreDummyPlanes;
    std::int16_t inPostDummyPlanes;
    std::int16_t outPreDummyPlanes;
    std::int16_t outPostDummyPlanes;
    std::int32_t inColumnBytes;
    std::int32_t inPlaneBytes;
    std::int32_t outColumnBytes;
    std::int32_t outPlaneBytes;

    ImageServicesProcs* imageServicesProcs;
    PropertyProcs* propertyProcs;
    std::int16_t inTileHeight;
    std::int16_t inTileWidth;
    Point inTileOrigin;
    std::int16_t absTileHeight;
    std::int16_t absTileWidth;
    Point absTileOrigin;
    std::int16_t outTileHeight;
    std::int16_t outTileWidth;
    Point outTileOrigin;
    std::int16_t maskTileHeight;
    std::int16_t maskTileWidth;
    Point maskTileOrigin;

    PIDescriptorParameters* descriptorParameters;  // null when the host does no scripting
    Str255* errorString;
    ChannelPortProcs* channelPortProcs;
    ReadImageDocumentDesc* documentInfo;

    SPBasicSuite* sSPBasic;  // null when the host offers no suites
    void* plugInRef;
    std::int32_t depth;  // bits per sample: 8, 16 or 32

    Handle iCCprofileData;
    std::int32_t iCCprofileSize;
    std::int32_t canUseICCProfiles;
    std::int32_t hasImageScrap;
    BigDocumentStruct* bigDocumentData;  // null on hosts without 32-bit coordinates
    PIDescriptorParameters* input3DScene;
    PIDescriptorParameters* output3DScene;
    HostBoolean createNewLayer;
    Handle iCCWorkingProfileData;
    std::int32_t iCCWorkingProfileSize;
    std::int64_t bufferSpace64;
    std::int64_t maxSpace64;
    char reserved[46];
};

#pragma pack(pop)

struct AboutRecord {
    PlatformData* platformData;
    SPBasicSuite* sSPBasic;
    void* plugInRef;
    char reserved[244];
};

// The plug-in's entry, exported as "PluginMain": the selector, the FilterRecord (the AboutRecord
// for About), the host's data slot and the 16-bit result of the call.
using PluginMainProc = void(RINDLE_HOSTCALL*)(std::int16_t selector, void* record,
                                              std::intptr_t* data, std::int16_t* result);

}  // namespace rindle
