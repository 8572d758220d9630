#pragma once
// The host's handle procedures (parameter and data handles) and buffer procedures (preview
// buffers).
#include "host/host_types.h"

namespace rindle {

using NewPIHandleProc = Handle(RINDLE_HOSTCALL*)(std::int32_t size);  // null when out of memory
using DisposePIHandleProc = void(RINDLE_HOSTCALL*)(Handle handle);
// Gives the handle's data, or null; moveHigh asks the host to keep it out of the way.
using LockPIHandleProc = void*(RINDLE_HOSTCALL*)(Handle handle, HostBoolean moveHigh);
using UnlockPIHandleProc = void(RINDLE_HOSTCALL*)(Handle handle);

struct HandleProcs {
    NewPIHandleProc newProc;
    DisposePIHandleProc disposeProc;
    LockPIHandleProc lockProc;
    UnlockPIHandleProc unlockProc;
};

// allocateProc stores a new buffer in *buffer and answers noErr, or answers an error.
using AllocateBufferProc = OSErr(RINDLE_HOSTCALL*)(std::int32_t size, BufferID* buffer);
using LockBufferProc = void*(RINDLE_HOSTCALL*)(BufferID buffer, HostBoolean moveHigh);
using UnlockBufferProc = void(RINDLE_HOSTCALL*)(BufferID buffer);
using FreeBufferProc = void(RINDLE_HOSTCALL*)(BufferID buffer);

struct BufferProcs {
    AllocateBufferProc allocateProc;
    LockBufferProc lockProc;
    UnlockBufferProc unlockProc;
    FreeBufferProc freeProc;
};

}  // namespace rindle
