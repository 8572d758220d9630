#pragma once
// The host's handle procedures (parameter and data handles) and buffer procedures (preview
// buffers). Each table starts with its version and the number of procedures that follow; on
// x86-64 the first procedure therefore sits at offset 8, after two bytes of padding.
#include "host/host_types.h"

namespace rindle {

using NewPIHandleProc = Handle(RINDLE_HOSTCALL*)(std::int32_t size);  // null when out of memory
using DisposePIHandleProc = void(RINDLE_HOSTCALL*)(Handle handle);
using GetPIHandleSizeProc = std::int32_t(RINDLE_HOSTCALL*)(Handle handle);
using SetPIHandleSizeProc = OSErr(RINDLE_HOSTCALL*)(Handle handle, std::int32_t newSize);
// Gives the handle's data, or null; moveHigh asks the host to keep it out of the way.
using LockPIHandleProc = void*(RINDLE_HOSTCALL*)(Handle handle, HostBoolean moveHigh);
using UnlockPIHandleProc = void(RINDLE_HOSTCALL*)(Handle handle);
using RecoverSpaceProc = void(RINDLE_HOSTCALL*)(std::int32_t size);
// Disposes of a handle the operating system made, not the host.
using DisposeRegularHandlePIHandleProc = void(RINDLE_HOSTCALL*)(Handle handle);

constexpr std::int16_t kCurrentHandleProcsVersion = 1;
constexpr std::int16_t kCurrentHandleProcsCount = 8;

struct HandleProcs {
    std::int16_t handleProcsVersion;
    std::int16_t numHandleProcs;
    NewPIHandleProc newProc;
    DisposePIHandleProc disposeProc;
    GetPIHandleSizeProc getSizeProc;
    SetPIHandleSizeProc setSizeProc;
    LockPIHandleProc lockProc;
    UnlockPIHandleProc unlockProc;
    RecoverSpaceProc recoverSpaceProc;
    DisposeRegularHandlePIHandleProc disposeRegularHandleProc;
};

// allocateProc stores a new buffer in *buffer and answers noErr, or answers an error.
using AllocateBufferProc = OSErr(RINDLE_HOSTCALL*)(std::int32_t size, BufferID* buffer);
using LockBufferProc = void*(RINDLE_HOSTCALL*)(BufferID buffer, HostBoolean moveHigh);
using UnlockBufferProc = void(RINDLE_HOSTCALL*)(BufferID buffer);
using FreeBufferProc = void(RINDLE_HOSTCALL*)(BufferID buffer);
using BufferSpaceProc = std::int32_t(RINDLE_HOSTCALL*)();
using ReserveSpaceProc = OSErr(RINDLE_HOSTCALL*)(std::int32_t size);
using AllocateBufferProc64 = OSErr(RINDLE_HOSTCALL*)(std::int64_t size, BufferID* buffer);
using BufferSpaceProc64 = std::int64_t(RINDLE_HOSTCALL*)();

constexpr std::int16_t kCurrentBufferProcsVersion = 2;
constexpr std::int16_t kCurrentBufferProcsCount = 8;

struct BufferProcs {
    std::int16_t bufferProcsVersion;
    std::int16_t numBufferProcs;
    AllocateBufferProc allocateProc;
    LockBufferProc lockProc;
    UnlockBufferProc unlockProc;
    FreeBufferProc freeProc;
    BufferSpaceProc spaceProc;
    ReserveSpaceProc reserveProc;
    AllocateBufferProc64 allocateProc64;
    BufferSpaceProc64 spaceProc64;
};

}  // namespace rindle
