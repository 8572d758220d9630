#pragma once
// Suite access (SPBasicSuite) and the suites acquired through it: the descriptor registry, the
// action descriptor and the UI hooks suites.
#include "host/host_types.h"

namespace rindle {

// AcquireSuite stores the suite in *suite and answers 0, or answers an error code.
using AcquireSuiteProc = SPErr(RINDLE_HOSTCALL*)(const char* name, std::int32_t version,
                                                 const void** suite);
using ReleaseSuiteProc = SPErr(RINDLE_HOSTCALL*)(const char* name, std::int32_t version);

struct SPBasicSuite {
    AcquireSuiteProc AcquireSuite;
    ReleaseSuiteProc ReleaseSuite;
};

struct HostActionDescriptorData;
using PIActionDescriptor = HostActionDescriptorData*;

constexpr const char* kPSDescriptorRegistrySuite = "61e608b0-40fd-11d1-8da3-00c04fd5f7ee";
constexpr std::int32_t kPSDescriptorRegistrySuiteVersion = 1;

// Register keeps a copy of the descriptor: the caller still frees its own. Get hands over a
// descriptor that the caller frees.
struct PSDescriptorRegistryProcs {
    SPErr(RINDLE_HOSTCALL* Register)(const char* key, PIActionDescriptor descriptor,
                                     HostBoolean isPersistent);
    SPErr(RINDLE_HOSTCALL* Get)(const char* key, PIActionDescriptor* descriptor);
};

constexpr const char* kPSActionDescriptorSuite = "df135115-c769-11d0-8079-00c04fd7ec47";
constexpr std::int32_t kPSActionDescriptorSuiteVersion = 3;

struct PSActionDescriptorProcs {
    SPErr(RINDLE_HOSTCALL* Make)(PIActionDescriptor* descriptor);
    SPErr(RINDLE_HOSTCALL* Free)(PIActionDescriptor descriptor);
    SPErr(RINDLE_HOSTCALL* PutInteger)(PIActionDescriptor descriptor, DescriptorKeyID key,
                                       std::int32_t value);
    SPErr(RINDLE_HOSTCALL* GetInteger)(PIActionDescriptor descriptor, DescriptorKeyID key,
                                       std::int32_t* value);
};

constexpr const char* kPSUIHooksSuite = "Photoshop UIHooks Suite for Plug-ins";
constexpr std::int32_t kPSUIHooksSuiteVersion = 1;
constexpr const char* kPSCursorHand = "Photoshop Cursor Hand";
constexpr const char* kPSCursorArrow = "Photoshop Cursor Arrow";

struct PSUIHooksSuite {
    SPErr(RINDLE_HOSTCALL* SetCursor)(const char* cursorName);
};

}  // namespace rindle
