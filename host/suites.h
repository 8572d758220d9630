/*
 * Declares suite access and the suites obtained through it by a name and a version: the descriptor
 * registry, the action descriptor suite and the UI hooks suite. The plug-in takes SPBasicSuite
 * from the record's sSPBasic and calls AcquireSuite with a name and version constant pair. It
 * casts the stored pointer to the matching table, calls its procedures, then releases the suite
 * with the same pair. Since a suite table has no header, the version asked for fixes how many
 * procedures the struct may declare, so a struct must list no more than that version provides.
 * Registry and action descriptor calls meet through the PIActionDescriptor handle.
 */
#pragma once
// Suite access (SPBasicSuite) and the suites acquired through it: the descriptor registry, the
// action descriptor and the UI hooks suites. Suites are plain tables of procedures with no
// header fields. Suite access and the UI hooks suite answer 32-bit errors; the registry and
// action descriptor procedures answer 16-bit ones.
#include <cstddef>

#include "host/host_types.h"
#include "host/pixel_map.h"

namespace rindle {

// AcquireSuite stores the suite in *suite and answers 0, or answers an error code.
using AcquireSuiteProc = SPErr(RINDLE_HOSTCALL*)(const char* name, std::int32_t version,
                                                 const void** suite);
using ReleaseSuiteProc = SPErr(RINDLE_HOSTCALL*)(const char* name, std::int32_t version);
using IsEqualProc = SPBoolean(RINDLE_HOSTCALL*)(const char* first, const char* second);
using AllocateBlockProc = SPErr(RINDLE_HOSTCALL*)(std::size_t size, void** block);
using FreeBlockProc = SPErr(RINDLE_HOSTCALL*)(void* block);
using ReallocateBlockProc = SPErr(RINDLE_HOSTCALL*)(void* block, std::size_t newSize,
                                                    void** newBlock);
using UndefinedProc = SPErr(RINDLE_HOSTCALL*)();

// This name and version pair is what AcquireSuite and ReleaseSuite take for the basic suite
// itself, while the filter and about records hand over the table directly.
constexpr const char* kSPBasicSuite = "SP Basic Suite";
constexpr std::int32_t kSPBasicSuiteVersion = 4;

// Reached through FilterRecord::sSPBasic or AboutRecord::sSPBasic, which is null when the host
// offers no suites, so test the pointer before any call.
struct SPBasicSuite {
    // The out parameter is const void**, so the caller casts the stored pointer to
    // PSDescriptorRegistryProcs, PSActionDescriptorProcs or PSUIHooksSuite. Each acquire that
    // answers 0 needs a later ReleaseSuite with the same name and version.
    AcquireSuiteProc AcquireSuite;
    ReleaseSuiteProc ReleaseSuite;
    // Answers an SPBoolean of four bytes, not a one-byte HostBoolean.
    IsEqualProc IsEqual;
    // Block sizes here are size_t, unlike the 32-bit sizes taken by the handle and buffer
    // procedures.
    AllocateBlockProc AllocateBlock;
    FreeBlockProc FreeBlock;
    ReallocateBlockProc ReallocateBlock;
    UndefinedProc Undefined;
};

// Errors of suite access.
constexpr SPErr kSPNoError = 0;
// Each code packs four characters with the first in the top byte and is then cast to SPErr; all
// three differ from kSPNoError, so a nonzero answer from AcquireSuite can be matched against them.
constexpr SPErr kSPUnimplementedError = static_cast<SPErr>(FourCharCode("!IMP"));
constexpr SPErr kSPSuiteNotFoundError = static_cast<SPErr>(FourCharCode("S!Fd"));
constexpr SPErr kSPBadParameterError = static_cast<SPErr>(FourCharCode("Parm"));

// These are handles that the suite procedures below take and return; the plug-in never looks
// inside them.
struct HostActionDescriptorData;
using PIActionDescriptor = HostActionDescriptorData*;
struct HostActionListData;
using PIActionList = HostActionListData*;
struct HostActionReferenceData;
using PIActionReference = HostActionReferenceData*;
struct HostZStringData;
using ASZString = HostZStringData*;

// Passed to AcquireSuite with kPSDescriptorRegistrySuiteVersion; the string must reach the host
// exactly as written.
constexpr const char* kPSDescriptorRegistrySuite = "61e608b0-40fd-11d1-8da3-00c04fd5f7ee";
constexpr std::int32_t kPSDescriptorRegistrySuiteVersion = 1;

// Register keeps a copy of the descriptor: the caller still frees its own. Get hands over a
// descriptor that the caller frees.
struct PSDescriptorRegistryProcs {
    // Because Register keeps a copy, the descriptor passed in still has to be given to
    // PSActionDescriptorProcs::Free after the call.
    OSErr(RINDLE_HOSTCALL* Register)(const char* key, PIActionDescriptor descriptor,
                                     HostBoolean isPersistent);
    OSErr(RINDLE_HOSTCALL* Erase)(const char* key);
    // The only procedure shown that frees a PIActionDescriptor is PSActionDescriptorProcs::Free,
    // so that is the one to use for what Get hands over.
    OSErr(RINDLE_HOSTCALL* Get)(const char* key, PIActionDescriptor* descriptor);
};

// Passed to AcquireSuite together with kPSActionDescriptorSuiteVersion3 below.
constexpr const char* kPSActionDescriptorSuite = "df135115-c769-11d0-8079-00c04fd7ec47";
// The version the plug-in asks for: its table is the 48 procedures below. Later versions append.
constexpr std::int32_t kPSActionDescriptorSuiteVersion3 = 3;

// <windows.h> makes GetObject a macro; the member keeps its own name.
#pragma push_macro("GetObject")
#undef GetObject
// Field order is the host's: a call through the wrong slot reaches a different procedure with
// different arguments, so insert nothing and append only when asking for a later version.
struct PSActionDescriptorProcs {
    using D = PIActionDescriptor;
    using Key = DescriptorKeyID;
    using Class = DescriptorClassID;
    // Stores a new descriptor through the pointer, and each one made here is later given to Free.
    OSErr(RINDLE_HOSTCALL* Make)(D* descriptor);
    OSErr(RINDLE_HOSTCALL* Free)(D descriptor);
    OSErr(RINDLE_HOSTCALL* GetType)(D descriptor, Key key, DescType* type);
    OSErr(RINDLE_HOSTCALL* GetKey)(D descriptor, std::uint32_t index, Key* key);
    OSErr(RINDLE_HOSTCALL* HasKey)(D descriptor, Key key, HostBoolean* hasKey);
    OSErr(RINDLE_HOSTCALL* GetCount)(D descriptor, std::uint32_t* count);
    OSErr(RINDLE_HOSTCALL* IsEqual)(D descriptor, D other, HostBoolean* isEqual);
    OSErr(RINDLE_HOSTCALL* Erase)(D descriptor, Key key);
    OSErr(RINDLE_HOSTCALL* Clear)(D descriptor);
    OSErr(RINDLE_HOSTCALL* PutInteger)(D descriptor, Key key, std::int32_t value);
    // Takes the double by value, unlike WriteDescriptorProcs::putFloatProc, which takes a pointer.
    OSErr(RINDLE_HOSTCALL* PutFloat)(D descriptor, Key key, double value);
    OSErr(RINDLE_HOSTCALL* PutUnitFloat)(D descriptor, Key key, DescriptorUnitID unit,
                                         double value);
    // Takes a zero-ended C string, unlike the length-prefixed strings of the descriptor procedure
    // tables.
    OSErr(RINDLE_HOSTCALL* PutString)(D descriptor, Key key, const char* text);
    OSErr(RINDLE_HOSTCALL* PutBoolean)(D descriptor, Key key, HostBoolean value);
    OSErr(RINDLE_HOSTCALL* PutList)(D descriptor, Key key, PIActionList list);
    OSErr(RINDLE_HOSTCALL* PutObject)(D descriptor, Key key, Class type, D value);
    OSErr(RINDLE_HOSTCALL* PutGlobalObject)(D descriptor, Key key, Class type, D value);
    OSErr(RINDLE_HOSTCALL* PutEnumerated)(D descriptor, Key key, DescriptorEnumTypeID type,
                                          DescriptorEnumID value);
    OSErr(RINDLE_HOSTCALL* PutReference)(D descriptor, Key key, PIActionReference reference);
    OSErr(RINDLE_HOSTCALL* PutClass)(D descriptor, Key key, Class type);
    OSErr(RINDLE_HOSTCALL* PutGlobalClass)(D descriptor, Key key, Class type);
    OSErr(RINDLE_HOSTCALL* PutAlias)(D descriptor, Key key, Handle alias);
    OSErr(RINDLE_HOSTCALL* GetInteger)(D descriptor, Key key, std::int32_t* value);
    OSErr(RINDLE_HOSTCALL* GetFloat)(D descriptor, Key key, double* value);
    OSErr(RINDLE_HOSTCALL* GetUnitFloat)(D descriptor, Key key, DescriptorUnitID* unit,
                                         double* value);
    // Read the length first to size the buffer, then pass that buffer and its size to GetString.
    OSErr(RINDLE_HOSTCALL* GetStringLength)(D descriptor, Key key, std::uint32_t* length);
    OSErr(RINDLE_HOSTCALL* GetString)(D descriptor, Key key, char* text, std::uint32_t size);
    OSErr(RINDLE_HOSTCALL* GetBoolean)(D descriptor, Key key, HostBoolean* value);
    OSErr(RINDLE_HOSTCALL* GetList)(D descriptor, Key key, PIActionList* list);
    OSErr(RINDLE_HOSTCALL* GetObject)(D descriptor, Key key, Class* type, D* value);
    OSErr(RINDLE_HOSTCALL* GetGlobalObject)(D descriptor, Key key, Class* type, D* value);
    OSErr(RINDLE_HOSTCALL* GetEnumerated)(D descriptor, Key key, DescriptorEnumTypeID* type,
                                          DescriptorEnumID* value);
    OSErr(RINDLE_HOSTCALL* GetReference)(D descriptor, Key key, PIActionReference* reference);
    OSErr(RINDLE_HOSTCALL* GetClass)(D descriptor, Key key, Class* type);
    OSErr(RINDLE_HOSTCALL* GetGlobalClass)(D descriptor, Key key, Class* type);
    OSErr(RINDLE_HOSTCALL* GetAlias)(D descriptor, Key key, Handle* alias);
    OSErr(RINDLE_HOSTCALL* HasKeys)(D descriptor, Key* keys, HostBoolean* hasKeys);
    // count is the number of int32 values in the array, which PutIntegers reads and GetIntegers
    // writes.
    OSErr(RINDLE_HOSTCALL* PutIntegers)(D descriptor, Key key, std::uint32_t count,
                                        const std::int32_t* values);
    OSErr(RINDLE_HOSTCALL* GetIntegers)(D descriptor, Key key, std::uint32_t count,
                                        std::int32_t* values);
    // AsHandle and HandleToDescriptor convert between a descriptor and a Handle, the type that
    // FilterRecord::parameters holds.
    OSErr(RINDLE_HOSTCALL* AsHandle)(D descriptor, Handle* handle);
    OSErr(RINDLE_HOSTCALL* HandleToDescriptor)(Handle handle, D* descriptor);
    OSErr(RINDLE_HOSTCALL* PutZString)(D descriptor, Key key, ASZString text);
    OSErr(RINDLE_HOSTCALL* GetZString)(D descriptor, Key key, ASZString* text);
    // GetData takes no size, so its buffer must hold at least the byte length that GetDataLength
    // reported as a signed 32-bit count.
    OSErr(RINDLE_HOSTCALL* PutData)(D descriptor, Key key, std::int32_t length, void* data);
    OSErr(RINDLE_HOSTCALL* GetDataLength)(D descriptor, Key key, std::int32_t* length);
    OSErr(RINDLE_HOSTCALL* GetData)(D descriptor, Key key, void* data);
    // The only procedures here with 64-bit integers; PutInteger and GetInteger stay 32-bit.
    OSErr(RINDLE_HOSTCALL* PutInteger64)(D descriptor, Key key, std::int64_t value);
    OSErr(RINDLE_HOSTCALL* GetInteger64)(D descriptor, Key key, std::int64_t* value);
};
#pragma pop_macro("GetObject")

// Passed to AcquireSuite with kPSUIHooksSuiteVersion1, and the table that answers is
// PSUIHooksSuite.
constexpr const char* kPSUIHooksSuite = "Photoshop UIHooks Suite for Plug-ins";
constexpr std::int32_t kPSUIHooksSuiteVersion1 = 1;
// These names are given to SetCursor, which also takes null for no cursor.
constexpr const char* kPSCursorHand = "Photoshop Cursor Hand";
constexpr const char* kPSCursorArrow = "Photoshop Cursor Arrow";

using ProcessEventProc = void(RINDLE_HOSTCALL*)(void* event);  // does nothing on Windows
using ProgressProc = void(RINDLE_HOSTCALL*)(std::int32_t done, std::int32_t total);
using TestAbortProc = HostBoolean(RINDLE_HOSTCALL*)();  // not 0: the user wants to cancel

// Version 1 of the suite; later versions append procedures.
struct PSUIHooksSuite {
    // The first four fields have the same types as FilterRecord's processEvent, displayPixels,
    // progressProc and abortProc.
    ProcessEventProc processEvent;
    DisplayPixelsProc displayPixels;
    ProgressProc progressBar;
    TestAbortProc testAbort;
    // Returns intptr_t, the same type as PlatformData::hwnd.
    std::intptr_t(RINDLE_HOSTCALL* MainAppWindow)();            // the host's HWND
    SPErr(RINDLE_HOSTCALL* SetCursor)(const char* cursorName);  // null: no cursor
    // Counts 60 a second, so 3 seconds is 180 ticks. The 32-bit count wraps after 2^32 / 60, about
    // 71.6 million seconds or some 828 days, so measure intervals by unsigned subtraction, which
    // stays right across one wrap.
    std::uint32_t(RINDLE_HOSTCALL* TickCount)();                // 60 ticks a second
    // plugInRef is the value from FilterRecord::plugInRef or AboutRecord::plugInRef, and the name
    // comes back as an ASZString.
    SPErr(RINDLE_HOSTCALL* GetPluginName)(void* plugInRef, ASZString* name);
};

}  // namespace rindle
