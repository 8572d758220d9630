/*
 * Serves the filter record's buffer procedures from byte vectors owned by one HostBuffers at a
 * time, which the procedures reach through a file-level pointer because they carry no user
 * argument. Each allocation is keyed by its own data address, and that address is also the
 * BufferID handed out. Unknown or freed IDs fall through Find and become misuse entries. Locks
 * nest per buffer, and a test reads requests, Outstanding and Locked afterwards.
 */
#include "testhost/buffers.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace rindle {
namespace {

// Set by the constructor and cleared by the destructor; the procedures below reach the live object
// only through it.
HostBuffers* current = nullptr;

// New buffers hold this, so that a test can tell written from unwritten bytes.
constexpr std::uint8_t kFreshBufferByte = 0x5A;

OSErr RINDLE_HOSTCALL OnAllocate(std::int32_t size, BufferID* buffer) {
    return HostBuffers::Current().Allocate(size, buffer);
}
void* RINDLE_HOSTCALL OnLock(BufferID buffer, HostBoolean /*moveHigh*/) {
    return HostBuffers::Current().Lock(buffer);
}
void RINDLE_HOSTCALL OnUnlock(BufferID buffer) { HostBuffers::Current().Unlock(buffer); }
void RINDLE_HOSTCALL OnFree(BufferID buffer) { HostBuffers::Current().Free(buffer); }

}  // namespace

HostBuffers::HostBuffers(TestHost& owner) : host(owner) {
    if (current) {
        std::fputs("HostBuffers: only one at a time\n", stderr);
        std::abort();
    }
    current = this;
    // The space queries and the 64-bit allocation are not offered: they keep the poison.
    FillWithPoison(procs_);
    procs_.bufferProcsVersion = kCurrentBufferProcsVersion;
    procs_.numBufferProcs = kCurrentBufferProcsCount;
    procs_.allocateProc = OnAllocate;
    procs_.lockProc = OnLock;
    procs_.unlockProc = OnUnlock;
    procs_.freeProc = OnFree;
    // The record points into this object, so it must outlive any call the plug-in makes through
    // these procedures.
    host.record.bufferProcs = &procs_;
}

HostBuffers::~HostBuffers() {
    // Detaches only if the record still points at these procedures, leaving any later installation
    // alone.
    if (host.record.bufferProcs == &procs_) host.record.bufferProcs = nullptr;
    current = nullptr;
}

HostBuffers& HostBuffers::Current() {
    if (!current) {
        std::fputs("HostBuffers: a buffer procedure was called with no buffers installed\n",
                   stderr);
        std::abort();
    }
    return *current;
}

int HostBuffers::Locked() const {
    int locked = 0;
    // Counts buffers that hold at least one lock, not the locks themselves: a buffer locked twice
    // adds 1.
    for (const auto& entry : buffers_) locked += entry.second->lockCount > 0;
    return locked;
}

OSErr HostBuffers::Allocate(std::int32_t size, BufferID* buffer) {
    host.Log("allocateProc", nullptr, size);
    // Recorded before any refusal, so negative sizes and sizes refused by injected failure appear
    // too.
    requests.push_back(size);
    if (size < 0) host.misuse.push_back("allocateProc of a negative size");
    if (host.ShouldFail("allocateProc") || size < 0) return memFullErr;
    auto data = std::make_unique<HostBufferData>();
    // A size the process cannot provide answers memFullErr, and the unique_ptr releases the unused
    // record.
    try {
        data->bytes.assign(static_cast<std::size_t>(size), kFreshBufferByte);
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
    *buffer = data.get();
    buffers_[data.get()] = std::move(data);
    return noErr;
}

void* HostBuffers::Lock(BufferID buffer) {
    host.Log("bufferLockProc", buffer);
    HostBufferData* data = Find(buffer, "bufferLockProc");
    // Find runs before the failure check, so an unknown ID is reported as misuse even when failure
    // is injected.
    if (!data || host.ShouldFail("bufferLockProc")) return nullptr;
    ++data->lockCount;
    // The vector is never resized after Allocate, so this address stays valid until Free.
    return data->bytes.data();
}

void HostBuffers::Unlock(BufferID buffer) {
    host.Log("bufferUnlockProc", buffer);
    HostBufferData* data = Find(buffer, "bufferUnlockProc");
    if (!data) return;
    // An unlock with no matching lock is recorded and leaves the count at 0.
    if (data->lockCount == 0)
        return host.misuse.push_back("bufferUnlockProc of a buffer not locked");
    --data->lockCount;
}

void HostBuffers::Free(BufferID buffer) {
    host.Log("freeProc", buffer);
    HostBufferData* data = Find(buffer, "freeProc");
    if (!data) return;
    // Freeing a locked buffer is recorded as misuse, but the buffer is still released.
    if (data->lockCount > 0) host.misuse.push_back("freeProc of a locked buffer");
    buffers_.erase(buffer);
}

HostBufferData* HostBuffers::Find(BufferID buffer, const char* procedure) {
    auto found = buffers_.find(buffer);
    if (found != buffers_.end()) return found->second.get();
    host.misuse.push_back(std::string(procedure) + " of an unknown or freed buffer");
    return nullptr;
}

}  // namespace rindle
