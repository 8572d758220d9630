#pragma once
// Scripting: the descriptor parameters of the filter record and their read and write procedures.
#include "host/host_types.h"

namespace rindle {

struct HostReadDescriptorData;
using PIReadDescriptor = HostReadDescriptorData*;
struct HostWriteDescriptorData;
using PIWriteDescriptor = HostWriteDescriptorData*;
using PIDescriptorHandle = Handle;

// playInfo values: whether the dialog is shown when an action is replayed.
constexpr std::int16_t plugInDialogDontDisplay = 0;
constexpr std::int16_t plugInDialogDisplay = 1;
constexpr std::int16_t plugInDialogSilent = 2;
// recordInfo values: how the dialog is recorded.
constexpr std::int16_t plugInDialogOptional = 0;
constexpr std::int16_t plugInDialogRequired = 1;
constexpr std::int16_t plugInDialogNone = 2;

// keys: the keys the plug-in expects, ended by 0. Gives a reader, or null.
using OpenReadDescriptorProc =
    PIReadDescriptor(RINDLE_HOSTCALL*)(PIDescriptorHandle descriptor, const DescriptorKeyID* keys);
using CloseReadDescriptorProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader);
// True while there is a next key; stores it with its type and flags.
using GetKeyProc = HostBoolean(RINDLE_HOSTCALL*)(PIReadDescriptor reader, DescriptorKeyID* key,
                                                 DescType* type, std::int32_t* flags);
using GetIntegerProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, std::int32_t* value);

struct ReadDescriptorProcs {
    OpenReadDescriptorProc openReadDescriptorProc;
    CloseReadDescriptorProc closeReadDescriptorProc;
    GetKeyProc getKeyProc;
    GetIntegerProc getIntegerProc;
};

using OpenWriteDescriptorProc = PIWriteDescriptor(RINDLE_HOSTCALL*)();
// Hands the finished descriptor to *descriptor.
using CloseWriteDescriptorProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer,
                                                         PIDescriptorHandle* descriptor);
using PutIntegerProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                               std::int32_t value);

struct WriteDescriptorProcs {
    OpenWriteDescriptorProc openWriteDescriptorProc;
    CloseWriteDescriptorProc closeWriteDescriptorProc;
    PutIntegerProc putIntegerProc;
};

struct PIDescriptorParameters {
    std::int16_t playInfo;
    std::int16_t recordInfo;
    PIDescriptorHandle descriptor;
    WriteDescriptorProcs* writeDescriptorProcs;
    ReadDescriptorProcs* readDescriptorProcs;
};

}  // namespace rindle
