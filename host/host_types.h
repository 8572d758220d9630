#pragma once
// Basic types of the host interface, in our own words: scalars, points and rectangles, handles,
// result codes, selectors and image modes. Nothing here needs <windows.h>.
//
// Sizes are the host's on Windows: Boolean is one byte, error codes are 16 bits from the filter
// record's procedures and the descriptor suites and 32 bits from suite access and the UI hooks
// suite, four-character codes and Fixed values are 32 bits, and handles and opaque references
// are pointers.
//
// Calling convention: every procedure that crosses the host boundary (the host's callbacks and
// suites, and PluginMain itself) is plain cdecl on 32-bit Windows, spelled out by
// RINDLE_HOSTCALL so that a build option can never change it; x86-64 has one convention only.
// GenericProc, a dialog procedure, is stdcall like every Windows dialog procedure and is
// declared with the shell, not here.
#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
#define RINDLE_HOSTCALL __attribute__((cdecl))
#else
#define RINDLE_HOSTCALL
#endif

namespace rindle {

using OSErr = std::int16_t;        // result of the selector protocol, the record's procedures
                                   // and the descriptor suites
using SPErr = std::int32_t;        // result of suite access and the UI hooks suite
using HostBoolean = std::uint8_t;  // 0 or not 0; never a 4-byte BOOL
using SPBoolean = std::int32_t;    // the suites' own truth value, 4 bytes on Windows
using Fixed = std::int32_t;        // 16.16 fixed point
using DescriptorKeyID = std::uint32_t;
using DescriptorClassID = std::uint32_t;
using DescriptorEnumTypeID = std::uint32_t;
using DescriptorEnumID = std::uint32_t;
using DescriptorUnitID = std::uint32_t;
using DescType = std::uint32_t;
using Str255 = unsigned char[256];  // length byte first

// A four-character code as the host stores it on Windows: the first character in the most
// significant byte, so FourCharCode("8BIM") == 0x3842494D.
constexpr std::uint32_t FourCharCode(const char (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16 |
           std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
}

struct Point {
    std::int16_t v;
    std::int16_t h;
};
struct VPoint {
    std::int32_t v;
    std::int32_t h;
};
struct Rect {
    std::int16_t top, left, bottom, right;
};
struct VRect {
    std::int32_t top, left, bottom, right;
};

// Opaque host objects: the plug-in only passes them back to the host's procedures.
struct HostHandleData;
using Handle = HostHandleData*;
struct HostBufferData;
using BufferID = HostBufferData*;

constexpr std::uint32_t kHostSignature = FourCharCode("8BIM");

// Host result codes.
constexpr OSErr noErr = 0;
constexpr OSErr memFullErr = -108;
constexpr OSErr userCanceledErr = -128;
constexpr OSErr filterBadParameters = -30100;
constexpr OSErr filterBadMode = -30101;

// Selectors of PluginMain.
constexpr std::int16_t filterSelectorAbout = 0;
constexpr std::int16_t filterSelectorParameters = 1;
constexpr std::int16_t filterSelectorPrepare = 2;
constexpr std::int16_t filterSelectorStart = 3;
constexpr std::int16_t filterSelectorContinue = 4;
constexpr std::int16_t filterSelectorFinish = 5;

// Image modes of FilterRecord::imageMode and PSPixelMap::imageMode.
constexpr std::int16_t plugInModeBitmap = 0;
constexpr std::int16_t plugInModeGrayScale = 1;
constexpr std::int16_t plugInModeIndexedColor = 2;
constexpr std::int16_t plugInModeRGBColor = 3;
constexpr std::int16_t plugInModeCMYKColor = 4;
constexpr std::int16_t plugInModeHSLColor = 5;
constexpr std::int16_t plugInModeHSBColor = 6;
constexpr std::int16_t plugInModeMultichannel = 7;
constexpr std::int16_t plugInModeDuotone = 8;
constexpr std::int16_t plugInModeLabColor = 9;
constexpr std::int16_t plugInModeGray16 = 10;
constexpr std::int16_t plugInModeRGB48 = 11;
constexpr std::int16_t plugInModeLab48 = 12;
constexpr std::int16_t plugInModeCMYK64 = 13;
constexpr std::int16_t plugInModeDeepMultichannel = 14;
constexpr std::int16_t plugInModeDuotone16 = 15;
constexpr std::int16_t plugInModeRGB96 = 16;
constexpr std::int16_t plugInModeGray32 = 17;

// Filter cases of FilterRecord::filterCase.
constexpr std::int16_t filterCaseUnsupported = -1;
constexpr std::int16_t filterCaseFlatImageNoSelection = 1;
constexpr std::int16_t filterCaseFlatImageWithSelection = 2;
constexpr std::int16_t filterCaseFloatingSelection = 3;
constexpr std::int16_t filterCaseEditableTransparencyNoSelection = 4;
constexpr std::int16_t filterCaseEditableTransparencyWithSelection = 5;
constexpr std::int16_t filterCaseProtectedTransparencyNoSelection = 6;
constexpr std::int16_t filterCaseProtectedTransparencyWithSelection = 7;

}  // namespace rindle
