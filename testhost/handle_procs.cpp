// The host's handle procedures, with lock counts. Unlocking an unlocked handle is allowed, as
// hosts allow it: the plug-in unlocks both of its handles after every selector.
#include <algorithm>

#include "testhost/test_host.h"

namespace rindle {
namespace {

Handle RINDLE_HOSTCALL NewHandleProc(std::int32_t size) {
    TestHost& host = TestHost::Current();
    host.Log("newProc", nullptr, size);
    // The call is logged before the failure check, so a failed call still counts toward
    // FailOnCall's numbering; a negative size also answers null.
    if (host.ShouldFail("newProc") || size < 0) return nullptr;
    return host.NewHandle(size);
}

void RINDLE_HOSTCALL DisposeHandleProc(Handle handle) {
    TestHost& host = TestHost::Current();
    host.Log("disposeProc", handle);
    HostHandle* block = host.FindHandle(handle);
    // An unknown or already disposed handle is only recorded as misuse, and nothing else changes.
    if (!block) return host.misuse.push_back("disposeProc of an unknown or disposed handle");
    if (block->lockCount > 0) host.misuse.push_back("disposeProc of a locked handle");
    // The block stays in the host's list and is only flagged, so its bytes stay allocated and
    // FindHandle reports any later use of the handle as misuse.
    block->disposed = true;
}

void* RINDLE_HOSTCALL LockHandleProc(Handle handle, HostBoolean moveHigh) {
    TestHost& host = TestHost::Current();
    host.Log("lockProc", handle, moveHigh);
    HostHandle* block = host.FindHandle(handle);
    if (!block) {
        host.misuse.push_back("lockProc of an unknown or disposed handle");
        return nullptr;
    }
    // Misuse is checked first, and a failed lock leaves the lock count unchanged.
    if (host.ShouldFail("lockProc")) return nullptr;
    ++block->lockCount;
    return block->bytes.data();
}

void RINDLE_HOSTCALL UnlockHandleProc(Handle handle) {
    TestHost& host = TestHost::Current();
    host.Log("unlockProc", handle);
    HostHandle* block = host.FindHandle(handle);
    if (!block) return host.misuse.push_back("unlockProc of an unknown or disposed handle");
    block->lockCount = std::max(block->lockCount - 1, 0);
}

}  // namespace

void InstallHandleProcs(TestHost& host) {
    // The procedures the plug-in has no use for keep the poison the host's records start with.
    HandleProcs& procs = host.handleProcs;
    procs.handleProcsVersion = kCurrentHandleProcsVersion;
    procs.numHandleProcs = kCurrentHandleProcsCount;
    procs.newProc = NewHandleProc;
    procs.disposeProc = DisposeHandleProc;
    procs.lockProc = LockHandleProc;
    procs.unlockProc = UnlockHandleProc;
}

Handle TestHost::NewHandle(std::int32_t size) {
    auto block = std::make_unique<HostHandle>();
    // Every byte starts as kFreshHandleByte.
    block->bytes.assign(std::size_t(size), kFreshHandleByte);
    handles_.push_back(std::move(block));
    // The handle is the address of the HostHandle record itself, not of its bytes, so FindHandle
    // can match it by comparing addresses; lockProc is what hands out the bytes.
    return reinterpret_cast<Handle>(handles_.back().get());
}

HostHandle* TestHost::FindHandle(Handle handle) {
    for (auto& block : handles_) {
        // A linear scan; a disposed block never matches, so its handle counts as unknown.
        if (reinterpret_cast<Handle>(block.get()) == handle && !block->disposed) return block.get();
    }
    return nullptr;
}

int TestHost::LockCount(Handle handle) {
    HostHandle* block = FindHandle(handle);
    return block ? block->lockCount : 0;
}

bool TestHost::AllUnlocked() const {
    // Disposed blocks are included, so a handle disposed while still locked keeps this false.
    return std::all_of(handles_.begin(), handles_.end(),
                       [](const auto& block) { return block->lockCount == 0; });
}

}  // namespace rindle
