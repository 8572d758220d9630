// The host's records as real hosts lay them out on Windows: every offset, size and alignment of
// what host/ declares, the result type of every procedure, and the constants both sides must
// agree on. The numbers are typed in from the host's documented layout, never derived from our
// declarations; each line holds the x86-64 value and then the x86 value, and a tree checks the
// column of its own pointer size, so the 64-bit trees check the first and the 32-bit trees the
// second. A wrong number breaks the build: a record laid out any other way would pass every
// test of ours and crash in every real host.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "host/filter_record.h"

namespace rindle {
namespace {

// RINDLE_COLUMN can only choose between an 8-byte and a 4-byte column. Any other pointer size
// would silently get the x86 numbers, so the build stops here first.
static_assert(sizeof(void*) == 8 || sizeof(void*) == 4, "no column for this pointer size");
// Both arms are integer constants, so the choice happens at compile time and the result can feed a
// static_assert. For example, RINDLE_COLUMN(608, 488) yields 608 in a 64-bit tree and 488 in a
// 32-bit tree.
#define RINDLE_COLUMN(x64, x86) (sizeof(void*) == 8 ? (x64) : (x86))

// A mismatch reports both values ("the comparison reduces to '(432 == 440)'") and then what the
// number is.
template <long long Declared, long long Host>
struct Agrees {
    // Because the numbers are template arguments, the compiler's diagnostic prints both of them.
    // The outer RINDLE_AGREE then adds its own message saying which field or constant the numbers
    // belong to.
    static_assert(Declared == Host, "the declaration (left) differs from the host (right)");
    // Naming value is what instantiates Agrees and triggers the inner assert. The outer
    // static_assert in RINDLE_AGREE only fails after the inner one has already reported the two
    // numbers.
    static constexpr bool value = Declared == Host;
};
// Both sides are cast to long long so that one template parameter type can take size_t results of
// sizeof and offsetof as well as negative constants such as -30101.
#define RINDLE_AGREE(declared, host, what) \
    static_assert(Agrees<(long long)(declared), (long long)(host)>::value, what)

// Result types in the host's terms. A 16-bit error read as 32 bits, or a one-byte Boolean read
// as four, takes garbage from the upper bytes of the return register.
using e16 = std::int16_t;  // error of the record's procedures and the descriptor suites
using e32 = std::int32_t;  // error of suite access and the UI hooks suite
using b8 = std::uint8_t;   // Boolean
using i32 = std::int32_t;
using u32 = std::uint32_t;
using i64 = std::int64_t;
using iptr = std::intptr_t;
// This is a tag type that is never instantiated. The kResultIs specialization lets an entry accept
// any pointer return type without naming the exact handle or token type.
struct ptr {};  // any pointer: handles, blocks, read and write tokens

// Only declared. Asking for the traits of anything other than a plain function pointer type
// therefore fails to compile instead of producing a wrong answer.
template <class Proc>
struct ProcTraits;
// The specialization splits a function pointer type into its result R and its argument pack A.
// That pack is all that Arg and ResultOf read.
template <class R, class... A>
struct ProcTraits<R (*)(A...)> {
    using Result = R;
    template <std::size_t I>
    using Arg = std::tuple_element_t<I, std::tuple<A...>>;
};
// Applied to decltype(R::f), this gives the declared return type of the procedure pointer stored
// in field f.
template <class Proc>
using ResultOf = typename ProcTraits<Proc>::Result;
// The match must be exact. A procedure declared to return int32_t fails an e16 entry, and one
// returning int fails b8, even though both would convert.
template <class R, class Expected>
constexpr bool kResultIs = std::is_same_v<R, Expected>;
// For the ptr tag, any pointer return type passes. Entries returning handles, blocks or tokens are
// therefore checked only for returning some pointer.
template <class R>
constexpr bool kResultIs<R, ptr> = std::is_pointer_v<R>;

// Size and alignment are checked separately. FilterRecord must show alignment 4 even on x86-64,
// where its pointers would naturally raise it to 8; only its packing produces that value.
#define RINDLE_SIZE(R, size64, size86, align64, align86)                                    \
    RINDLE_AGREE(sizeof(R), RINDLE_COLUMN(size64, size86),                                  \
                 "sizeof(" #R ") is not the host's " #size64 " (x64) / " #size86 " (x86)"); \
    RINDLE_AGREE(alignof(R), RINDLE_COLUMN(align64, align86),                               \
                 "alignof(" #R ") is not the host's " #align64 " (x64) / " #align86 " (x86)")

// sizeof(R::f) is an unevaluated operand, so naming a non-static member without an object is
// allowed. The size check catches a field that sits at the right offset but has been widened into
// padding.
#define RINDLE_FIELD(R, f, off64, off86, size64, size86)                                         \
    RINDLE_AGREE(offsetof(R, f), RINDLE_COLUMN(off64, off86),                                    \
                 #R "::" #f " is not at the host's offset " #off64 " (x64) / " #off86 " (x86)"); \
    RINDLE_AGREE(sizeof(R::f), RINDLE_COLUMN(size64, size86),                                    \
                 #R "::" #f " is not the host's " #size64 " (x64) / " #size86 " (x86) bytes")

// A procedure pointer: its offset, a pointer's size, and what it returns.
#define RINDLE_ENTRY(R, f, off64, off86, result) \
    RINDLE_FIELD(R, f, off64, off86, 8, 4);      \
    static_assert(kResultIs<ResultOf<decltype(R::f)>, result>, #R "::" #f " must return " #result)

// clang-format off

// Scalars (the host's Boolean is one byte, never a 4-byte BOOL; its suites' SPBoolean is four).
RINDLE_AGREE(sizeof(HostBoolean), 1, "HostBoolean is one byte");
// A signed one-byte Boolean would read a host value of 0xFF as -1. Comparisons against a positive
// true value would then differ.
static_assert(std::is_unsigned_v<HostBoolean>, "HostBoolean is unsigned");
// This is four bytes, unlike HostBoolean just above. The two Boolean types cannot be swapped in a
// declaration.
RINDLE_AGREE(sizeof(SPBoolean), 4, "SPBoolean is four bytes");
// Two bytes wide, matching the e16 result type that most record procedures are checked against.
RINDLE_AGREE(sizeof(OSErr), 2, "OSErr is two bytes");
// Four bytes wide, matching the e32 result type of suite access. It is wide enough to hold the
// four-character error codes near the end.
RINDLE_AGREE(sizeof(SPErr), 4, "SPErr is four bytes");
// The FilterRecord fields imageHRes and imageVRes, and every PlugInMonitor field, are checked at
// four bytes each. This is consistent with Fixed being four bytes.
RINDLE_AGREE(sizeof(Fixed), 4, "Fixed is four bytes");
// DescType and DescriptorKeyID hold four-character codes packed into 32 bits.
RINDLE_AGREE(sizeof(DescType), 4, "four-character codes are four bytes");
RINDLE_AGREE(sizeof(DescriptorKeyID), 4, "four-character codes are four bytes");
RINDLE_AGREE(sizeof(Str255), 256, "Str255 is 256 bytes");
// Handles change width with the target, so the expected size comes from RINDLE_COLUMN: 8 in 64-bit
// trees, 4 in 32-bit trees.
RINDLE_AGREE(sizeof(Handle), RINDLE_COLUMN(8, 4), "Handle is a pointer");
RINDLE_AGREE(sizeof(PIActionDescriptor), RINDLE_COLUMN(8, 4), "descriptors are pointers");
RINDLE_AGREE(sizeof(ASZString), RINDLE_COLUMN(8, 4), "ASZString is a pointer");

// Packed to 4: on x86-64 most pointers sit at 4 mod 8, and the record ends at 608, not 648.
RINDLE_SIZE(FilterRecord, 608, 488, 4, 4);
// The first field is the only one besides abortProc and the 8-byte-or-smaller plain fields whose
// offset is the same on both targets.
RINDLE_FIELD(FilterRecord, serialNumber,               0,   0,   4,   4);
// abortProc sits at offset 4 on x86-64, a pointer on a 4-mod-8 offset. Only 4-byte packing allows
// that. The next entry then lands at 4+8=12, or 4+4=8 on x86.
RINDLE_ENTRY(FilterRecord, abortProc,                  4,   4, b8);
RINDLE_ENTRY(FilterRecord, progressProc,              12,   8, void);
// The parameters handle is pointer-sized. imageSize therefore follows at 20+8=28 on x86-64 and
// 12+4=16 on x86.
RINDLE_FIELD(FilterRecord, parameters,                20,  12,   8,   4);
RINDLE_FIELD(FilterRecord, imageSize,                 28,  16,   4,   4);
// planes is two bytes at 32. filterRect follows at 34 with no gap, because Rect only needs 2-byte
// alignment.
RINDLE_FIELD(FilterRecord, planes,                    32,  20,   2,   2);
RINDLE_FIELD(FilterRecord, filterRect,                34,  22,   8,   8);
// The 6-byte RGBColor fields need no padding between them: background runs from 42 to 48, and
// foreground from 48 to 54.
RINDLE_FIELD(FilterRecord, background,                42,  30,   6,   6);
RINDLE_FIELD(FilterRecord, foreground,                48,  36,   6,   6);
// maxSpace is 4-aligned, so the end of foreground is rounded up. On x86-64, 54 becomes 56; on x86,
// 36+6=42 becomes 44.
RINDLE_FIELD(FilterRecord, maxSpace,                  56,  44,   4,   4);
RINDLE_FIELD(FilterRecord, bufferSpace,               60,  48,   4,   4);
RINDLE_FIELD(FilterRecord, inRect,                    64,  52,   8,   8);
RINDLE_FIELD(FilterRecord, inLoPlane,                 72,  60,   2,   2);
RINDLE_FIELD(FilterRecord, inHiPlane,                 74,  62,   2,   2);
RINDLE_FIELD(FilterRecord, outRect,                   76,  64,   8,   8);
RINDLE_FIELD(FilterRecord, outLoPlane,                84,  72,   2,   2);
RINDLE_FIELD(FilterRecord, outHiPlane,                86,  74,   2,   2);
// The data pointers widen to 8 bytes on x86-64. That moves every later field further ahead there
// than on x86.
RINDLE_FIELD(FilterRecord, inData,                    88,  76,   8,   4);
RINDLE_FIELD(FilterRecord, inRowBytes,                96,  80,   4,   4);
// outData at 100 is a pointer at 4 mod 8, another place where natural alignment would have put it
// at 104.
RINDLE_FIELD(FilterRecord, outData,                  100,  84,   8,   4);
RINDLE_FIELD(FilterRecord, outRowBytes,              108,  88,   4,   4);
// Three one-byte flags occupy 112, 113 and 114. maskRect then starts at 116, because a Rect's
// 2-byte alignment skips the odd byte 115.
RINDLE_FIELD(FilterRecord, isFloating,               112,  92,   1,   1);
RINDLE_FIELD(FilterRecord, haveMask,                 113,  93,   1,   1);
RINDLE_FIELD(FilterRecord, autoMask,                 114,  94,   1,   1);
RINDLE_FIELD(FilterRecord, maskRect,                 116,  96,   8,   8);
RINDLE_FIELD(FilterRecord, maskData,                 124, 104,   8,   4);
RINDLE_FIELD(FilterRecord, maskRowBytes,             132, 108,   4,   4);
RINDLE_FIELD(FilterRecord, backColor,                136, 112,   4,   4);
RINDLE_FIELD(FilterRecord, foreColor,                140, 116,   4,   4);
RINDLE_FIELD(FilterRecord, hostSig,                  144, 120,   4,   4);
// hostProc is a procedure pointer at 148, again a 4-mod-8 offset on x86-64.
RINDLE_ENTRY(FilterRecord, hostProc,                 148, 124, void);
// imageMode is two bytes. imageHRes is 4-aligned, so 158 rounds up to 160, leaving a 2-byte gap.
RINDLE_FIELD(FilterRecord, imageMode,                156, 128,   2,   2);
RINDLE_FIELD(FilterRecord, imageHRes,                160, 132,   4,   4);
RINDLE_FIELD(FilterRecord, imageVRes,                164, 136,   4,   4);
RINDLE_FIELD(FilterRecord, floatCoord,               168, 140,   4,   4);
RINDLE_FIELD(FilterRecord, wholeSize,                172, 144,   4,   4);
// The 40 bytes here must equal the PlugInMonitor size checked further down.
RINDLE_FIELD(FilterRecord, monitor,                  176, 148,  40,  40);
RINDLE_FIELD(FilterRecord, platformData,             216, 188,   8,   4);
RINDLE_FIELD(FilterRecord, bufferProcs,              224, 192,   8,   4);
RINDLE_FIELD(FilterRecord, resourceProcs,            232, 196,   8,   4);
RINDLE_ENTRY(FilterRecord, processEvent,             240, 200, void);
RINDLE_ENTRY(FilterRecord, displayPixels,            248, 204, e16);
RINDLE_FIELD(FilterRecord, handleProcs,              256, 208,   8,   4);
// These are two one-byte flags. wantLayout, being 2-aligned, then follows directly at 266.
RINDLE_FIELD(FilterRecord, supportsDummyChannels,    264, 212,   1,   1);
RINDLE_FIELD(FilterRecord, supportsAlternateLayouts, 265, 213,   1,   1);
RINDLE_FIELD(FilterRecord, wantLayout,               266, 214,   2,   2);
RINDLE_FIELD(FilterRecord, filterCase,               268, 216,   2,   2);
RINDLE_FIELD(FilterRecord, dummyPlaneValue,          270, 218,   2,   2);
RINDLE_FIELD(FilterRecord, premiereHook,             272, 220,   8,   4);
RINDLE_ENTRY(FilterRecord, advanceState,             280, 224, e16);
// After the two one-byte flags at 288 and 289, the next procedure pointer is 4-aligned under
// packing. That leaves a 2-byte gap before 292.
RINDLE_FIELD(FilterRecord, supportsAbsolute,         288, 228,   1,   1);
RINDLE_FIELD(FilterRecord, wantsAbsolute,            289, 229,   1,   1);
RINDLE_ENTRY(FilterRecord, getPropertyObsolete,      292, 232, e16);
RINDLE_FIELD(FilterRecord, cannotUndo,               300, 236,   1,   1);
RINDLE_FIELD(FilterRecord, supportsPadding,          301, 237,   1,   1);
RINDLE_FIELD(FilterRecord, inputPadding,             302, 238,   2,   2);
RINDLE_FIELD(FilterRecord, outputPadding,            304, 240,   2,   2);
RINDLE_FIELD(FilterRecord, maskPadding,              306, 242,   2,   2);
// samplingSupport and reservedByte fill 308 and 309. inputRate is 4-aligned, so it skips to 312.
RINDLE_FIELD(FilterRecord, samplingSupport,          308, 244,   1,   1);
RINDLE_FIELD(FilterRecord, reservedByte,             309, 245,   1,   1);
RINDLE_FIELD(FilterRecord, inputRate,                312, 248,   4,   4);
RINDLE_FIELD(FilterRecord, maskRate,                 316, 252,   4,   4);
// colorServices returns a 16-bit error; its place between the rate fields and the plane counts
// fixes everything after it.
RINDLE_ENTRY(FilterRecord, colorServices,            320, 256, e16);
// Nineteen two-byte plane counts follow back to back, running from 328 to 366 on x86-64.
RINDLE_FIELD(FilterRecord, inLayerPlanes,            328, 260,   2,   2);
RINDLE_FIELD(FilterRecord, inTransparencyMask,       330, 262,   2,   2);
RINDLE_FIELD(FilterRecord, inLayerMasks,             332, 264,   2,   2);
RINDLE_FIELD(FilterRecord, inInvertedLayerMasks,     334, 266,   2,   2);
RINDLE_FIELD(FilterRecord, inNonLayerPlanes,         336, 268,   2,   2);
RINDLE_FIELD(FilterRecord, outLayerPlanes,           338, 270,   2,   2);
RINDLE_FIELD(FilterRecord, outTransparencyMask,      340, 272,   2,   2);
RINDLE_FIELD(FilterRecord, outLayerMasks,            342, 274,   2,   2);
RINDLE_FIELD(FilterRecord, outInvertedLayerMasks,    344, 276,   2,   2);
RINDLE_FIELD(FilterRecord, outNonLayerPlanes,        346, 278,   2,   2);
RINDLE_FIELD(FilterRecord, absLayerPlanes,           348, 280,   2,   2);
RINDLE_FIELD(FilterRecord, absTransparencyMask,      350, 282,   2,   2);
RINDLE_FIELD(FilterRecord, absLayerMasks,            352, 284,   2,   2);
RINDLE_FIELD(FilterRecord, absInvertedLayerMasks,    354, 286,   2,   2);
RINDLE_FIELD(FilterRecord, absNonLayerPlanes,        356, 288,   2,   2);
RINDLE_FIELD(FilterRecord, inPreDummyPlanes,         358, 290,   2,   2);
RINDLE_FIELD(FilterRecord, inPostDummyPlanes,        360, 292,   2,   2);
RINDLE_FIELD(FilterRecord, outPreDummyPlanes,        362, 294,   2,   2);
RINDLE_FIELD(FilterRecord, outPostDummyPlanes,       364, 296,   2,   2);
// The last plane count ends at 366. This 4-byte field rounds up to 368, and on x86 from 298 to
// 300.
RINDLE_FIELD(FilterRecord, inColumnBytes,            368, 300,   4,   4);
RINDLE_FIELD(FilterRecord, inPlaneBytes,             372, 304,   4,   4);
RINDLE_FIELD(FilterRecord, outColumnBytes,           376, 308,   4,   4);
RINDLE_FIELD(FilterRecord, outPlaneBytes,            380, 312,   4,   4);
RINDLE_FIELD(FilterRecord, imageServicesProcs,       384, 316,   8,   4);
RINDLE_FIELD(FilterRecord, propertyProcs,            392, 320,   8,   4);
RINDLE_FIELD(FilterRecord, inTileHeight,             400, 324,   2,   2);
RINDLE_FIELD(FilterRecord, inTileWidth,              402, 326,   2,   2);
// Each tile origin is a 4-byte Point after the two 2-byte tile dimensions. Each group of three
// fields is therefore 8 bytes with no gap.
RINDLE_FIELD(FilterRecord, inTileOrigin,             404, 328,   4,   4);
RINDLE_FIELD(FilterRecord, absTileHeight,            408, 332,   2,   2);
RINDLE_FIELD(FilterRecord, absTileWidth,             410, 334,   2,   2);
RINDLE_FIELD(FilterRecord, absTileOrigin,            412, 336,   4,   4);
RINDLE_FIELD(FilterRecord, outTileHeight,            416, 340,   2,   2);
RINDLE_FIELD(FilterRecord, outTileWidth,             418, 342,   2,   2);
RINDLE_FIELD(FilterRecord, outTileOrigin,            420, 344,   4,   4);
RINDLE_FIELD(FilterRecord, maskTileHeight,           424, 348,   2,   2);
RINDLE_FIELD(FilterRecord, maskTileWidth,            426, 350,   2,   2);
RINDLE_FIELD(FilterRecord, maskTileOrigin,           428, 352,   4,   4);
// From here the record is mostly pointers, each adding 8 on x86-64 and 4 on x86. For example,
// errorString is at 432+8=440 and 356+4=360.
RINDLE_FIELD(FilterRecord, descriptorParameters,     432, 356,   8,   4);
RINDLE_FIELD(FilterRecord, errorString,              440, 360,   8,   4);
RINDLE_FIELD(FilterRecord, channelPortProcs,         448, 364,   8,   4);
RINDLE_FIELD(FilterRecord, documentInfo,             456, 368,   8,   4);
RINDLE_FIELD(FilterRecord, sSPBasic,                 464, 372,   8,   4);
RINDLE_FIELD(FilterRecord, plugInRef,                472, 376,   8,   4);
RINDLE_FIELD(FilterRecord, depth,                    480, 380,   4,   4);
// iCCprofileData is a pointer at 484, which is 4 mod 8, following the 4-byte depth at 480.
RINDLE_FIELD(FilterRecord, iCCprofileData,           484, 384,   8,   4);
RINDLE_FIELD(FilterRecord, iCCprofileSize,           492, 388,   4,   4);
// canUseICCProfiles and hasImageScrap are four bytes each, not one-byte Booleans.
RINDLE_FIELD(FilterRecord, canUseICCProfiles,        496, 392,   4,   4);
RINDLE_FIELD(FilterRecord, hasImageScrap,            500, 396,   4,   4);
RINDLE_FIELD(FilterRecord, bigDocumentData,          504, 400,   8,   4);
RINDLE_FIELD(FilterRecord, input3DScene,             512, 404,   8,   4);
RINDLE_FIELD(FilterRecord, output3DScene,            520, 408,   8,   4);
// createNewLayer is a single byte at 528. The following pointer skips 529 to 531 and starts at
// 532.
RINDLE_FIELD(FilterRecord, createNewLayer,           528, 412,   1,   1);
RINDLE_FIELD(FilterRecord, iCCWorkingProfileData,    532, 416,   8,   4);
RINDLE_FIELD(FilterRecord, iCCWorkingProfileSize,    540, 420,   4,   4);
// The 64-bit space fields are 8 bytes on both targets. On x86 they still sit on 4-byte boundaries,
// 424 and 432.
RINDLE_FIELD(FilterRecord, bufferSpace64,            544, 424,   8,   8);
RINDLE_FIELD(FilterRecord, maxSpace64,               552, 432,   8,   8);
// 46 reserved bytes end at 606 on x86-64 and 486 on x86. Tail padding to the 4-byte alignment then
// gives the record sizes 608 and 488.
RINDLE_FIELD(FilterRecord, reserved,                 560, 440,  46,  46);

// The record holds no pointers, so both columns agree. 92 = 4 + 8 + 4×16 + 8 + 8.
RINDLE_SIZE(BigDocumentStruct, 92, 92, 4, 4);
// PluginUsing32BitCoordinates is a 4-byte field at the very start. Every 32-bit coordinate field
// follows it.
RINDLE_FIELD(BigDocumentStruct, PluginUsing32BitCoordinates,   0,   0,   4,   4);
RINDLE_FIELD(BigDocumentStruct, imageSize32,                   4,   4,   8,   8);
RINDLE_FIELD(BigDocumentStruct, filterRect32,                 12,  12,  16,  16);
RINDLE_FIELD(BigDocumentStruct, inRect32,                     28,  28,  16,  16);
RINDLE_FIELD(BigDocumentStruct, outRect32,                    44,  44,  16,  16);
RINDLE_FIELD(BigDocumentStruct, maskRect32,                   60,  60,  16,  16);
// floatCoord32 and wholeSize32 are 8-byte VPoints, each two 4-byte coordinates.
RINDLE_FIELD(BigDocumentStruct, floatCoord32,                 76,  76,   8,   8);
RINDLE_FIELD(BigDocumentStruct, wholeSize32,                  84,  84,   8,   8);

// Natural alignment: x86-64 pads the record from 268 to 272 bytes.
RINDLE_SIZE(AboutRecord, 272, 256, 8, 4);
// All three leading fields are pointers, so the offsets step by 8 on x86-64 and by 4 on x86.
RINDLE_FIELD(AboutRecord, platformData,   0,   0,   8,   4);
RINDLE_FIELD(AboutRecord, sSPBasic,       8,   4,   8,   4);
RINDLE_FIELD(AboutRecord, plugInRef,     16,   8,   8,   4);
// 24+244=268 on x86-64 is padded to 272 by the 8-byte alignment. On x86, 12+244=256 needs no
// padding.
RINDLE_FIELD(AboutRecord, reserved,      24,  12, 244, 244);

// The only field is the window handle, so size and alignment follow the pointer width.
RINDLE_SIZE(PlatformData, 8, 4, 8, 4);
RINDLE_FIELD(PlatformData, hwnd,   0,   0,   8,   4);

RINDLE_SIZE(Point, 4, 4, 2, 2);
// The vertical coordinate comes first. Swapping v and h would transpose every point the host
// passes.
RINDLE_FIELD(Point, v,   0,   0,   2,   2);
RINDLE_FIELD(Point, h,   2,   2,   2,   2);

RINDLE_SIZE(Rect, 8, 8, 2, 2);
// The order is top, left, bottom, right. A Rect is two Points, top-left and then bottom-right, in
// v-then-h order.
RINDLE_FIELD(Rect, top,      0,   0,   2,   2);
RINDLE_FIELD(Rect, left,     2,   2,   2,   2);
RINDLE_FIELD(Rect, bottom,   4,   4,   2,   2);
RINDLE_FIELD(Rect, right,    6,   6,   2,   2);

// VPoint and VRect repeat Point and Rect with 4-byte coordinates, in the same vertical-first
// order.
RINDLE_SIZE(VPoint, 8, 8, 4, 4);
RINDLE_FIELD(VPoint, v,   0,   0,   4,   4);
RINDLE_FIELD(VPoint, h,   4,   4,   4,   4);

RINDLE_SIZE(VRect, 16, 16, 4, 4);
RINDLE_FIELD(VRect, top,      0,   0,   4,   4);
RINDLE_FIELD(VRect, left,     4,   4,   4,   4);
RINDLE_FIELD(VRect, bottom,   8,   8,   4,   4);
RINDLE_FIELD(VRect, right,   12,  12,   4,   4);

// Three 2-byte components with 2-byte alignment. This is why the FilterRecord colour fields can
// sit at the even but non-4-aligned offsets 42 and 48.
RINDLE_SIZE(RGBColor, 6, 6, 2, 2);
RINDLE_FIELD(RGBColor, red,     0,   0,   2,   2);
RINDLE_FIELD(RGBColor, green,   2,   2,   2,   2);
RINDLE_FIELD(RGBColor, blue,    4,   4,   2,   2);

// Ten 4-byte fields with no padding: 10×4=40.
RINDLE_SIZE(PlugInMonitor, 40, 40, 4, 4);
RINDLE_FIELD(PlugInMonitor, gamma,     0,   0,   4,   4);
RINDLE_FIELD(PlugInMonitor, redX,      4,   4,   4,   4);
RINDLE_FIELD(PlugInMonitor, redY,      8,   8,   4,   4);
RINDLE_FIELD(PlugInMonitor, greenX,   12,  12,   4,   4);
RINDLE_FIELD(PlugInMonitor, greenY,   16,  16,   4,   4);
RINDLE_FIELD(PlugInMonitor, blueX,    20,  20,   4,   4);
RINDLE_FIELD(PlugInMonitor, blueY,    24,  24,   4,   4);
RINDLE_FIELD(PlugInMonitor, whiteX,   28,  28,   4,   4);
RINDLE_FIELD(PlugInMonitor, whiteY,   32,  32,   4,   4);
RINDLE_FIELD(PlugInMonitor, ambient,  36,  36,   4,   4);

// Procedure tables: two 16-bit header fields, then on x86-64 a 4-byte gap before the first
// procedure.
RINDLE_SIZE(HandleProcs, 72, 36, 8, 4);
// The version and the count are 16 bits each, filling bytes 0 to 3 ahead of the procedures.
RINDLE_FIELD(HandleProcs, handleProcsVersion,         0,   0,   2,   2);
RINDLE_FIELD(HandleProcs, numHandleProcs,             2,   2,   2,   2);
// On x86-64 the first procedure is 8-aligned, so it skips 4 bytes to 8. On x86 it follows the
// header directly at 4.
RINDLE_ENTRY(HandleProcs, newProc,                    8,   4, ptr);
RINDLE_ENTRY(HandleProcs, disposeProc,               16,   8, void);
// getSizeProc returns a 32-bit size, not a 16-bit error. An e16 declaration here would drop the
// upper bytes of any size of 32768 or more.
RINDLE_ENTRY(HandleProcs, getSizeProc,               24,  12, i32);
RINDLE_ENTRY(HandleProcs, setSizeProc,               32,  16, e16);
// lockProc returns a pointer to the locked memory, so it is checked only for returning some
// pointer.
RINDLE_ENTRY(HandleProcs, lockProc,                  40,  20, ptr);
RINDLE_ENTRY(HandleProcs, unlockProc,                48,  24, void);
RINDLE_ENTRY(HandleProcs, recoverSpaceProc,          56,  28, void);
RINDLE_ENTRY(HandleProcs, disposeRegularHandleProc,  64,  32, void);

// The layout is the same as HandleProcs: a 4-byte header, a gap on x86-64, then eight procedures.
// 8+8×8=72 and 4+8×4=36.
RINDLE_SIZE(BufferProcs, 72, 36, 8, 4);
RINDLE_FIELD(BufferProcs, bufferProcsVersion,   0,   0,   2,   2);
RINDLE_FIELD(BufferProcs, numBufferProcs,       2,   2,   2,   2);
RINDLE_ENTRY(BufferProcs, allocateProc,         8,   4, e16);
RINDLE_ENTRY(BufferProcs, lockProc,            16,   8, ptr);
RINDLE_ENTRY(BufferProcs, unlockProc,          24,  12, void);
RINDLE_ENTRY(BufferProcs, freeProc,            32,  16, void);
// The two space queries differ in width: spaceProc returns 32 bits and spaceProc64 returns 64
// bits, matching the bufferSpace and bufferSpace64 pair in FilterRecord.
RINDLE_ENTRY(BufferProcs, spaceProc,           40,  20, i32);
RINDLE_ENTRY(BufferProcs, reserveProc,         48,  24, e16);
RINDLE_ENTRY(BufferProcs, allocateProc64,      56,  28, e16);
RINDLE_ENTRY(BufferProcs, spaceProc64,         64,  32, i64);

// x86-64 has a 4-byte gap before baseAddr and 2 bytes of tail padding after depth.
RINDLE_SIZE(PSPixelMap, 88, 68, 8, 4);
RINDLE_FIELD(PSPixelMap, version,                  0,   0,   4,   4);
RINDLE_FIELD(PSPixelMap, bounds,                   4,   4,  16,  16);
RINDLE_FIELD(PSPixelMap, imageMode,               20,  20,   4,   4);
RINDLE_FIELD(PSPixelMap, rowBytes,                24,  24,   4,   4);
RINDLE_FIELD(PSPixelMap, colBytes,                28,  28,   4,   4);
RINDLE_FIELD(PSPixelMap, planeBytes,              32,  32,   4,   4);
// The fields up to planeBytes end at 36. The pointer baseAddr is 8-aligned on x86-64, so it moves
// to 40.
RINDLE_FIELD(PSPixelMap, baseAddr,                40,  36,   8,   4);
RINDLE_FIELD(PSPixelMap, mat,                     48,  40,   8,   4);
RINDLE_FIELD(PSPixelMap, masks,                   56,  44,   8,   4);
RINDLE_FIELD(PSPixelMap, maskPhaseRow,            64,  48,   4,   4);
RINDLE_FIELD(PSPixelMap, maskPhaseCol,            68,  52,   4,   4);
RINDLE_FIELD(PSPixelMap, pixelOverlays,           72,  56,   8,   4);
RINDLE_FIELD(PSPixelMap, colorManagementOptions,  80,  60,   4,   4);
// depth is two bytes ending at 86. The 8-byte alignment pads the record to 88 on x86-64, while on
// x86 66 pads to 68.
RINDLE_FIELD(PSPixelMap, depth,                   84,  64,   2,   2);

// The two pointers come first. Three 4-byte fields end at 28 on x86-64, and the 8-byte alignment
// pads that to 32.
RINDLE_SIZE(PSPixelMask, 32, 20, 8, 4);
RINDLE_FIELD(PSPixelMask, next,              0,   0,   8,   4);
RINDLE_FIELD(PSPixelMask, maskData,          8,   4,   8,   4);
RINDLE_FIELD(PSPixelMask, rowBytes,         16,   8,   4,   4);
RINDLE_FIELD(PSPixelMask, colBytes,         20,  12,   4,   4);
RINDLE_FIELD(PSPixelMask, maskDescription,  24,  16,   4,   4);

RINDLE_SIZE(PSPixelOverlay, 32, 24, 8, 4);
RINDLE_FIELD(PSPixelOverlay, next,               0,   0,   8,   4);
RINDLE_FIELD(PSPixelOverlay, data,               8,   4,   8,   4);
RINDLE_FIELD(PSPixelOverlay, rowBytes,          16,   8,   4,   4);
RINDLE_FIELD(PSPixelOverlay, colBytes,          20,  12,   4,   4);
// The four one-byte colour and opacity fields pack into one 4-byte run. overlayAlgorithm then
// lands on a 4-byte boundary with no gap.
RINDLE_FIELD(PSPixelOverlay, r,                 24,  16,   1,   1);
RINDLE_FIELD(PSPixelOverlay, g,                 25,  17,   1,   1);
RINDLE_FIELD(PSPixelOverlay, b,                 26,  18,   1,   1);
RINDLE_FIELD(PSPixelOverlay, opacity,           27,  19,   1,   1);
RINDLE_FIELD(PSPixelOverlay, overlayAlgorithm,  28,  20,   4,   4);

// The descriptor handle is at 8 on both targets: padding follows the three 16-bit fields.
RINDLE_SIZE(PIDescriptorParameters, 32, 20, 8, 4);
RINDLE_FIELD(PIDescriptorParameters, descriptorParametersVersion,   0,   0,   2,   2);
RINDLE_FIELD(PIDescriptorParameters, playInfo,                      2,   2,   2,   2);
RINDLE_FIELD(PIDescriptorParameters, recordInfo,                    4,   4,   2,   2);
RINDLE_FIELD(PIDescriptorParameters, descriptor,                    8,   8,   8,   4);
// After the descriptor at 8, the two procedure-table pointers step by pointer size: 16 and 24 on
// x86-64, 12 and 16 on x86.
RINDLE_FIELD(PIDescriptorParameters, writeDescriptorProcs,         16,  12,   8,   4);
RINDLE_FIELD(PIDescriptorParameters, readDescriptorProcs,          24,  16,   8,   4);

// A 4-byte header, a gap on x86-64, then sixteen procedures: 8+16×8=136 and 4+16×4=68.
RINDLE_SIZE(WriteDescriptorProcs, 136, 68, 8, 4);
RINDLE_FIELD(WriteDescriptorProcs, writeDescriptorProcsVersion,   0,   0,   2,   2);
RINDLE_FIELD(WriteDescriptorProcs, numWriteDescriptorProcs,       2,   2,   2,   2);
// Opening returns the write token as a pointer. Every put procedure after it returns a 16-bit
// error.
RINDLE_ENTRY(WriteDescriptorProcs, openWriteDescriptorProc,       8,   4, ptr);
RINDLE_ENTRY(WriteDescriptorProcs, closeWriteDescriptorProc,     16,   8, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putIntegerProc,               24,  12, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putFloatProc,                 32,  16, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putUnitFloatProc,             40,  20, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putBooleanProc,               48,  24, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putTextProc,                  56,  28, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putAliasProc,                 64,  32, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putEnumeratedProc,            72,  36, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putClassProc,                 80,  40, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putSimpleReferenceProc,       88,  44, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putObjectProc,                96,  48, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putCountProc,                104,  52, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putStringProc,               112,  56, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putScopedClassProc,          120,  60, e16);
RINDLE_ENTRY(WriteDescriptorProcs, putScopedObjectProc,         128,  64, e16);

// The header is followed by eighteen procedures: 8+18×8=152 and 4+18×4=76.
RINDLE_SIZE(ReadDescriptorProcs, 152, 76, 8, 4);
RINDLE_FIELD(ReadDescriptorProcs, readDescriptorProcsVersion,   0,   0,   2,   2);
RINDLE_FIELD(ReadDescriptorProcs, numReadDescriptorProcs,       2,   2,   2,   2);
RINDLE_ENTRY(ReadDescriptorProcs, openReadDescriptorProc,       8,   4, ptr);
RINDLE_ENTRY(ReadDescriptorProcs, closeReadDescriptorProc,     16,   8, e16);
// getKeyProc returns a one-byte Boolean, unlike the other read procedures, which return 16-bit
// errors.
RINDLE_ENTRY(ReadDescriptorProcs, getKeyProc,                  24,  12, b8);
RINDLE_ENTRY(ReadDescriptorProcs, getIntegerProc,              32,  16, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getFloatProc,                40,  20, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getUnitFloatProc,            48,  24, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getBooleanProc,              56,  28, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getTextProc,                 64,  32, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getAliasProc,                72,  36, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getEnumeratedProc,           80,  40, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getClassProc,                88,  44, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getSimpleReferenceProc,      96,  48, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getObjectProc,              104,  52, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getCountProc,               112,  56, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getStringProc,              120,  60, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getPinnedIntegerProc,       128,  64, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getPinnedFloatProc,         136,  68, e16);
RINDLE_ENTRY(ReadDescriptorProcs, getPinnedUnitFloatProc,     144,  72, e16);

// This table has no header, so its first procedure is at 0 and the size is just 3×8 or 3×4.
RINDLE_SIZE(PSDescriptorRegistryProcs, 24, 12, 8, 4);
RINDLE_ENTRY(PSDescriptorRegistryProcs, Register,   0,   0, e16);
RINDLE_ENTRY(PSDescriptorRegistryProcs, Erase,      8,   4, e16);
RINDLE_ENTRY(PSDescriptorRegistryProcs, Get,       16,   8, e16);

// Version 3 of the suite: the first 48 procedures. Later versions append, so these hold.
RINDLE_SIZE(PSActionDescriptorProcs, 384, 192, 8, 4);
// Forty-eight procedures with no header: 48×8=384 and 48×4=192. Every one of them returns a 16-bit
// error.
RINDLE_ENTRY(PSActionDescriptorProcs, Make,                 0,   0, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, Free,                 8,   4, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetType,             16,   8, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetKey,              24,  12, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, HasKey,              32,  16, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetCount,            40,  20, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, IsEqual,             48,  24, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, Erase,               56,  28, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, Clear,               64,  32, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutInteger,          72,  36, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutFloat,            80,  40, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutUnitFloat,        88,  44, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutString,           96,  48, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutBoolean,         104,  52, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutList,            112,  56, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutObject,          120,  60, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutGlobalObject,    128,  64, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutEnumerated,      136,  68, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutReference,       144,  72, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutClass,           152,  76, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutGlobalClass,     160,  80, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutAlias,           168,  84, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetInteger,         176,  88, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetFloat,           184,  92, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetUnitFloat,       192,  96, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetStringLength,    200, 100, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetString,          208, 104, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetBoolean,         216, 108, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetList,            224, 112, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetObject,          232, 116, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetGlobalObject,    240, 120, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetEnumerated,      248, 124, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetReference,       256, 128, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetClass,           264, 132, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetGlobalClass,     272, 136, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetAlias,           280, 140, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, HasKeys,            288, 144, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutIntegers,        296, 148, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetIntegers,        304, 152, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, AsHandle,           312, 156, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, HandleToDescriptor, 320, 160, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutZString,         328, 164, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetZString,         336, 168, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutData,            344, 172, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetDataLength,      352, 176, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetData,            360, 180, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, PutInteger64,       368, 184, e16);
RINDLE_ENTRY(PSActionDescriptorProcs, GetInteger64,       376, 188, e16);

// Seven procedures: 7×8=56 and 7×4=28. These return the 32-bit error, not the 16-bit one used by
// the record's procedures.
RINDLE_SIZE(SPBasicSuite, 56, 28, 8, 4);
RINDLE_ENTRY(SPBasicSuite, AcquireSuite,      0,   0, e32);
RINDLE_ENTRY(SPBasicSuite, ReleaseSuite,      8,   4, e32);
// IsEqual is checked against a 4-byte integer result rather than the one-byte b8 used for Boolean
// results elsewhere.
RINDLE_ENTRY(SPBasicSuite, IsEqual,          16,   8, i32);
RINDLE_ENTRY(SPBasicSuite, AllocateBlock,    24,  12, e32);
RINDLE_ENTRY(SPBasicSuite, FreeBlock,        32,  16, e32);
RINDLE_ENTRY(SPBasicSuite, ReallocateBlock,  40,  20, e32);
RINDLE_ENTRY(SPBasicSuite, Undefined,        48,  24, e32);

// Version 1 of the suite; later versions append.
RINDLE_SIZE(PSUIHooksSuite, 64, 32, 8, 4);
// Eight procedures: 8×8=64 and 8×4=32. Their result widths are mixed, so each entry names its own.
RINDLE_ENTRY(PSUIHooksSuite, processEvent,    0,   0, void);
RINDLE_ENTRY(PSUIHooksSuite, displayPixels,   8,   4, e16);
RINDLE_ENTRY(PSUIHooksSuite, progressBar,    16,   8, void);
RINDLE_ENTRY(PSUIHooksSuite, testAbort,      24,  12, b8);
// The window is returned as intptr_t, a pointer-sized integer rather than a pointer. The ptr tag
// would reject it, because is_pointer_v is false for integers.
RINDLE_ENTRY(PSUIHooksSuite, MainAppWindow,  32,  16, iptr);
RINDLE_ENTRY(PSUIHooksSuite, SetCursor,      40,  20, e32);
// TickCount returns an unsigned 32-bit count on both targets.
RINDLE_ENTRY(PSUIHooksSuite, TickCount,      48,  24, u32);
RINDLE_ENTRY(PSUIHooksSuite, GetPluginName,  56,  28, e32);

// clang-format on

// Doubles cross the boundary two ways: by pointer in the write procedures, by value in the
// action descriptor suite (in an XMM register on x86-64).
static_assert(std::is_same_v<ProcTraits<PutFloatProc>::Arg<2>, const double*>);
// Arg<3> is the fourth parameter of PutUnitFloatProc, which, like the value parameter of
// PutFloatProc, is a pointer to const double.
static_assert(std::is_same_v<ProcTraits<PutUnitFloatProc>::Arg<3>, const double*>);
using ActionPutFloat = ProcTraits<decltype(PSActionDescriptorProcs::PutFloat)>;
using ActionPutUnitFloat = ProcTraits<decltype(PSActionDescriptorProcs::PutUnitFloat)>;
// By value, the double travels in an XMM register on x86-64. A pointer parameter would go in an
// integer register, and the host would read a different value.
static_assert(std::is_same_v<ActionPutFloat::Arg<2>, double>);
static_assert(std::is_same_v<ActionPutUnitFloat::Arg<3>, double>);
// Block sizes of suite access are pointer-sized.
static_assert(sizeof(ProcTraits<AllocateBlockProc>::Arg<0>) == RINDLE_COLUMN(8, 4));

// The value is stringized into the message, so a mismatch reads, for example, "memFullErr is not
// the host's -108".
#define RINDLE_CONST(name, value) RINDLE_AGREE(name, value, #name " is not the host's " #value)
// A suite name as the host spells it, with its length as a check on the transcription.
#define RINDLE_NAME(name, text, length)                                          \
    static_assert(std::string_view(name) == text, #name " is not \"" text "\""); \
    static_assert(sizeof(text) == length + 1, "\"" text "\" is not " #length " characters")

// clang-format off

// Result codes.
RINDLE_CONST(noErr,                  0);
// As a 16-bit value, -128 is 65536-128=65408, which is 0xFF80. Both forms must agree for an OSErr
// return.
RINDLE_CONST(userCanceledErr,     -128);
RINDLE_CONST(memFullErr,          -108);
// -30100 as 16 bits is 65536-30100=35436, which is 0x8A6C. The next code, -30101, gives 0x8A6B.
RINDLE_CONST(filterBadParameters, -30100);
RINDLE_CONST(filterBadMode,       -30101);

// Selectors.
RINDLE_CONST(filterSelectorAbout,      0);
// The selectors run consecutively from About's 0 to Finish's 5.
RINDLE_CONST(filterSelectorParameters, 1);
RINDLE_CONST(filterSelectorPrepare,    2);
RINDLE_CONST(filterSelectorStart,      3);
RINDLE_CONST(filterSelectorContinue,   4);
RINDLE_CONST(filterSelectorFinish,     5);

// Image modes.
RINDLE_CONST(plugInModeBitmap,            0);
// The image modes are consecutive from 0 to 17, with no gaps.
RINDLE_CONST(plugInModeGrayScale,         1);
RINDLE_CONST(plugInModeIndexedColor,      2);
RINDLE_CONST(plugInModeRGBColor,          3);
RINDLE_CONST(plugInModeCMYKColor,         4);
RINDLE_CONST(plugInModeHSLColor,          5);
RINDLE_CONST(plugInModeHSBColor,          6);
RINDLE_CONST(plugInModeMultichannel,      7);
RINDLE_CONST(plugInModeDuotone,           8);
RINDLE_CONST(plugInModeLabColor,          9);
RINDLE_CONST(plugInModeGray16,           10);
RINDLE_CONST(plugInModeRGB48,            11);
RINDLE_CONST(plugInModeLab48,            12);
RINDLE_CONST(plugInModeCMYK64,           13);
RINDLE_CONST(plugInModeDeepMultichannel, 14);
RINDLE_CONST(plugInModeDuotone16,        15);
RINDLE_CONST(plugInModeRGB96,            16);
RINDLE_CONST(plugInModeGray32,           17);

// Filter cases.
RINDLE_CONST(filterCaseUnsupported,                        -1);
// There is no case 0: the supported cases start at 1, and unsupported is -1.
RINDLE_CONST(filterCaseFlatImageNoSelection,                1);
RINDLE_CONST(filterCaseFlatImageWithSelection,              2);
RINDLE_CONST(filterCaseFloatingSelection,                   3);
RINDLE_CONST(filterCaseEditableTransparencyNoSelection,     4);
RINDLE_CONST(filterCaseEditableTransparencyWithSelection,   5);
RINDLE_CONST(filterCaseProtectedTransparencyNoSelection,    6);
RINDLE_CONST(filterCaseProtectedTransparencyWithSelection,  7);

// The host's signature, '8BIM'.
RINDLE_CONST(kHostSignature, 0x3842494D);

// Procedure tables: version and number of procedures after the header.
RINDLE_CONST(kCurrentHandleProcsVersion,          1);
// The count of 8 matches the eight HandleProcs entries checked above. A table whose count
// disagrees with its checked layout would be caught by one check or the other.
RINDLE_CONST(kCurrentHandleProcsCount,            8);
// The buffer table's version is 2 while the handle table's is 1. Its count of 8 matches its eight
// entries, including the two 64-bit procedures.
RINDLE_CONST(kCurrentBufferProcsVersion,          2);
RINDLE_CONST(kCurrentBufferProcsCount,            8);
RINDLE_CONST(kCurrentDescriptorParametersVersion, 0);
RINDLE_CONST(kCurrentReadDescriptorProcsVersion,  0);
// The counts of 18 and 16 match the ReadDescriptorProcs and WriteDescriptorProcs entries above.
RINDLE_CONST(kCurrentReadDescriptorProcsCount,   18);
RINDLE_CONST(kCurrentWriteDescriptorProcsVersion, 0);
RINDLE_CONST(kCurrentWriteDescriptorProcsCount,  16);

// Dialog play and record options.
RINDLE_CONST(plugInDialogDontDisplay, 0);
// RINDLE_AGREE compares only values. The play options and the record options both reuse 0 to 2, so
// these checks cannot tell the two sets apart.
RINDLE_CONST(plugInDialogDisplay,     1);
RINDLE_CONST(plugInDialogSilent,      2);
RINDLE_CONST(plugInDialogOptional,    0);
RINDLE_CONST(plugInDialogRequired,    1);
RINDLE_CONST(plugInDialogNone,        2);

// Pixel mask descriptions.
RINDLE_CONST(kSimplePSMask,   0);
// The mask descriptions run consecutively from 0 to 4.
RINDLE_CONST(kBlackMatPSMask, 1);
RINDLE_CONST(kGrayMatPSMask,  2);
RINDLE_CONST(kWhiteMatPSMask, 3);
RINDLE_CONST(kInvertPSMask,   4);

// Suite access errors.
RINDLE_CONST(kSPNoError,            0);
// These errors are four-character codes compared as 32-bit integers. This is why SPErr must be
// four bytes wide.
RINDLE_CONST(kSPUnimplementedError, 0x21494D50);  // '!IMP'
RINDLE_CONST(kSPSuiteNotFoundError, 0x53214664);  // 'S!Fd'
RINDLE_CONST(kSPBadParameterError,  0x5061726D);  // 'Parm'

// Suites: names, and the versions asked for (version 3 of the action descriptor suite and
// version 1 of the UI hooks suite, whose tables are declared above).
RINDLE_NAME(kSPBasicSuite,              "SP Basic Suite",                       14);
// sizeof a string literal counts its terminating null. A 36-character name therefore has sizeof
// 37, which is what the length check compares against.
RINDLE_NAME(kPSDescriptorRegistrySuite, "61e608b0-40fd-11d1-8da3-00c04fd5f7ee", 36);
// string_view compares the full contents, so one mistyped character in the declared name fails the
// build, even when the length still matches.
RINDLE_NAME(kPSActionDescriptorSuite,   "df135115-c769-11d0-8079-00c04fd7ec47", 36);
RINDLE_NAME(kPSUIHooksSuite,            "Photoshop UIHooks Suite for Plug-ins", 36);
// The basic suite is asked for at version 4.
RINDLE_CONST(kSPBasicSuiteVersion,              4);
RINDLE_CONST(kPSDescriptorRegistrySuiteVersion, 1);
// Version 3 is the one whose 48-procedure table is checked above. Asking for another version would
// not be covered by those offsets.
RINDLE_CONST(kPSActionDescriptorSuiteVersion3,  3);
// Version 1 matches the eight-procedure PSUIHooksSuite table checked above.
RINDLE_CONST(kPSUIHooksSuiteVersion1,           1);

// clang-format on

#undef RINDLE_NAME
#undef RINDLE_CONST
#undef RINDLE_ENTRY
#undef RINDLE_FIELD
#undef RINDLE_SIZE
#undef RINDLE_AGREE
#undef RINDLE_COLUMN

}  // namespace
}  // namespace rindle
