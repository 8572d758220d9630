#pragma once
// The host's buffer procedures: memory that the plug-in asks for during a call (the preview's
// crop and display buffers). Failures: the host's failure injection for "allocateProc" (answers
// memFullErr) and "bufferLockProc" (gives no address).
#include <map>
#include <memory>
#include <vector>

#include "testhost/test_host.h"

namespace rindle {

struct HostBufferData {
    std::vector<std::uint8_t> bytes;
    int lockCount = 0;
};

// Installs the buffer procedures into the filter record while it lives.
class HostBuffers {
  public:
    explicit HostBuffers(TestHost& host);
    ~HostBuffers();
    HostBuffers(const HostBuffers&) = delete;
    HostBuffers& operator=(const HostBuffers&) = delete;

    static HostBuffers& Current();

    // Buffers allocated and not yet freed, and those of them locked now.
    int Outstanding() const { return static_cast<int>(buffers_.size()); }
    int Locked() const;
    // The sizes asked for, in call order, refused ones included.
    std::vector<std::int32_t> requests;

    // Reached by the procedures, which carry no user argument.
    OSErr Allocate(std::int32_t size, BufferID* buffer);
    void* Lock(BufferID buffer);
    void Unlock(BufferID buffer);
    void Free(BufferID buffer);

    TestHost& host;

  private:
    HostBufferData* Find(BufferID buffer, const char* procedure);

    BufferProcs procs_{};
    std::map<BufferID, std::unique_ptr<HostBufferData>> buffers_;
};

}  // namespace rindle
