#pragma once
// The stand-in host: plays the host's part for tests and the demo. It loads a plug-in module,
// owns a FilterRecord and everything it points to, answers the host procedures, records every
// call it receives, and fails on request.
//
// Extending it: the procedures are plain C function pointers without a user argument, so each
// one reaches the host through TestHost::Current(). A feature (images, scripting, suites,
// buffers, display) lives in its own file with its own state; it installs its procedures into
// `record` (or into tables of its own that `record` points to), logs each call with Log() and
// asks ShouldFail() whether to fail it.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host/filter_record.h"

namespace rindle {

// One call that the plug-in made to the host (or the host to the plug-in: "PluginMain").
struct HostCall {
    std::string procedure;       // "newProc", "lockProc", ..., "PluginMain"
    const void* object;          // the handle, buffer, descriptor... it was about, or null
    std::int64_t value;          // its main scalar argument: a size, a selector, ...
};

// A block of memory behind a Handle.
struct HostHandle {
    std::vector<std::uint8_t> bytes;
    int lockCount = 0;
    bool disposed = false;
};

// New handles are filled with this, so that a test can tell written from unwritten bytes.
inline constexpr std::uint8_t kFreshHandleByte = 0xA5;

// Every byte of the host's records that the plug-in has no business reading holds this: the
// padding, the reserved tails, and every procedure or table the stand-in host does not offer.
// As a pointer it is not a valid address on either target, so a call or a read through a field
// at a wrong offset faults at once, and as a number it is nothing a host would pass.
inline constexpr std::uint8_t kPoisonByte = 0xE7;

template <class Record>
void FillWithPoison(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    std::memset(static_cast<void*>(&record), kPoisonByte, sizeof record);
}

// A pointer that holds the poison pattern, for fields whose target the plug-in must not use.
template <class Pointer>
Pointer PoisonPointer() {
    static_assert(std::is_pointer_v<Pointer>);
    Pointer value;
    std::memset(static_cast<void*>(&value), kPoisonByte, sizeof value);
    return value;
}

class TestHost {
public:
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // The host that the procedures answer for; there is one at a time.
    static TestHost& Current();

    // Loads the module and finds PluginMain; false (with loadError set) when either fails.
    bool Load(const std::string& modulePath);
    // Calls PluginMain with the filter record (the About record for selector 0), the data slot
    // and a result preset to resultOnEntry; gives the result.
    std::int16_t Call(std::int16_t selector);

    // The call log (tests may clear it), and how many calls of a procedure it holds.
    void Log(const char* procedure, const void* object = nullptr, std::int64_t value = 0);
    int CountCalls(const std::string& procedure) const;
    std::vector<std::string> ProcedureNames() const;

    // Failure injection: the nth call of a procedure from now on (1 is the next one) fails, or
    // every call does, until StopFailing. Procedures ask ShouldFail once per call, after Log.
    void FailOnCall(const std::string& procedure, int nth);
    void FailAlways(const std::string& procedure);
    void StopFailing(const std::string& procedure);
    bool ShouldFail(const std::string& procedure);

    // Handles: the block behind a handle the host gave out, or null for any other pointer.
    HostHandle* FindHandle(Handle handle);
    Handle NewHandle(std::int32_t size);
    int LockCount(Handle handle);
    template <class T>
    T* HandleData(Handle handle) {
        HostHandle* block = FindHandle(handle);
        return block ? reinterpret_cast<T*>(block->bytes.data()) : nullptr;
    }
    // True when no handle is locked.
    bool AllUnlocked() const;
    Handle DataHandle() const { return reinterpret_cast<Handle>(dataSlot); }

    // Filled as a host fills them (see FillLikeAHost in host.cpp); the features of the stand-in
    // host (image, scripting, suites, buffers, display) install their parts.
    FilterRecord record;
    AboutRecord about;
    HandleProcs handleProcs;
    PlatformData platform{};
    BigDocumentStruct bigDocument;
    Str255 errorText{};  // where the record's errorString points
    std::intptr_t dataSlot = 0;          // kept between calls, as a host does
    std::int16_t resultOnEntry = noErr;  // what the host puts in the result before a call
    std::int16_t result = noErr;         // the result of the last call

    std::vector<HostCall> calls;
    std::vector<std::string> misuse;  // protocol faults seen: an unknown or disposed handle, ...
    std::string loadError;

private:
    void FillLikeAHost();

    HMODULE module_ = nullptr;
    PluginMainProc pluginMain_ = nullptr;
    std::vector<std::unique_ptr<HostHandle>> handles_;
    std::map<std::string, int> callCounts_;  // every call ever logged, by procedure
    std::map<std::string, int> failOnCall_;  // the count at which a call fails; -1: every call
};

void InstallHandleProcs(TestHost& host);

}  // namespace rindle
