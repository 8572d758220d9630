/*
 * Declares the host's scripting interface as reached through FilterRecord::descriptorParameters:
 * opaque reader and writer tokens, the playInfo and recordInfo values, and two tables of host
 * procedures for reading and writing a descriptor's key and value pairs. Reading runs
 * openReadDescriptorProc on a descriptor handle, then loops on getKeyProc, calling the get
 * procedure that matches each returned type, then closes the reader to learn the worst error.
 * Writing runs openWriteDescriptorProc, then one put call per key, then closeWriteDescriptorProc,
 * which hands back a new descriptor handle. The structs mirror memory the host fills, so their
 * field order is the host's.
 */
#pragma once
// Scripting: the descriptor parameters of the filter record and their read and write procedures.
// Both procedure tables start with their version and the number of procedures that follow.
#include "host/host_types.h"

namespace rindle {

// Incomplete type: a reader can be held and passed back to the host's procedures but never
// dereferenced; it is held from openReadDescriptorProc until it goes to closeReadDescriptorProc.
struct HostReadDescriptorData;
using PIReadDescriptor = HostReadDescriptorData*;
// Likewise incomplete: a writer comes from openWriteDescriptorProc and ends at
// closeWriteDescriptorProc, and every put call in between names it.
struct HostWriteDescriptorData;
using PIWriteDescriptor = HostWriteDescriptorData*;
using PIDescriptorHandle = Handle;
struct PIDescriptorSimpleReference;  // only passed through, never read here

// playInfo values: whether the dialog is shown when an action is replayed.
constexpr std::int16_t plugInDialogDontDisplay = 0;
constexpr std::int16_t plugInDialogDisplay = 1;
constexpr std::int16_t plugInDialogSilent = 2;
// recordInfo values: how the dialog is recorded.
constexpr std::int16_t plugInDialogOptional = 0;
// The two groups reuse the numbers 0 to 2 with different meanings: 0 is plugInDialogDontDisplay
// when read from playInfo but plugInDialogOptional when read from recordInfo, so compare each
// field only with its own group.
constexpr std::int16_t plugInDialogRequired = 1;
constexpr std::int16_t plugInDialogNone = 2;

// keys: the keys the plug-in expects, ended by 0, or null. The host sets each key it hands out
// to 0 in this array, so it must be writable and live until closeReadDescriptorProc.
using OpenReadDescriptorProc = PIReadDescriptor(RINDLE_HOSTCALL*)(PIDescriptorHandle descriptor,
                                                                  DescriptorKeyID* keys);
// Answers the most serious error met while reading.
using CloseReadDescriptorProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader);
// True while there is a next key; stores it with its type and flags.
using GetKeyProc = HostBoolean(RINDLE_HOSTCALL*)(PIReadDescriptor reader, DescriptorKeyID* key,
                                                 DescType* type, std::int32_t* flags);
using GetIntegerProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, std::int32_t* value);
using GetFloatProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, double* value);
using GetUnitFloatProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, DescriptorUnitID* unit,
                                                 double* value);
using GetBooleanProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, HostBoolean* value);
using GetTextProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, Handle* text);
using GetAliasProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, Handle* alias);
using GetEnumeratedProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, DescriptorEnumID* value);
using GetClassProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, DescriptorClassID* type);
using GetSimpleReferenceProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader,
                                                       PIDescriptorSimpleReference* reference);
using GetObjectProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, DescriptorClassID* type,
                                              PIDescriptorHandle* object);
using GetCountProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, std::uint32_t* count);
using GetStringProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, Str255* text);
using GetPinnedIntegerProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, std::int32_t min,
                                                     std::int32_t max, std::int32_t* value);
using GetPinnedFloatProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, const double* min,
                                                   const double* max, double* value);
using GetPinnedUnitFloatProc = OSErr(RINDLE_HOSTCALL*)(PIReadDescriptor reader, const double* min,
                                                       const double* max, DescriptorUnitID* unit,
                                                       double* value);

// The plug-in can compare this version and the count below against the header of the
// ReadDescriptorProcs table the host supplies.
constexpr std::int16_t kCurrentReadDescriptorProcsVersion = 0;
// 18 is the number of procedure fields in ReadDescriptorProcs: open, close, getKeyProc and fifteen
// get procedures.
constexpr std::int16_t kCurrentReadDescriptorProcsCount = 18;

// Procedures count from 1 after the two header fields, so the procedure at position n is present
// only when numReadDescriptorProcs is at least n. For example, getPinnedUnitFloatProc is the 18th
// and needs the full count of 18, while a count of 3 leaves only open, close and getKeyProc.
struct ReadDescriptorProcs {
    std::int16_t readDescriptorProcsVersion;
    std::int16_t numReadDescriptorProcs;
    // Takes the handle from PIDescriptorParameters::descriptor or from getObjectProc, together
    // with the key array whose rules are given above.
    OpenReadDescriptorProc openReadDescriptorProc;
    CloseReadDescriptorProc closeReadDescriptorProc;
    // Drives the read loop: the type it stores chooses which get procedure reads the value, and
    // since no get procedure takes a key, each one reads the value of the key that getKeyProc
    // returned last.
    GetKeyProc getKeyProc;
    GetIntegerProc getIntegerProc;
    GetFloatProc getFloatProc;
    GetUnitFloatProc getUnitFloatProc;
    GetBooleanProc getBooleanProc;
    GetTextProc getTextProc;
    GetAliasProc getAliasProc;
    GetEnumeratedProc getEnumeratedProc;
    GetClassProc getClassProc;
    GetSimpleReferenceProc getSimpleReferenceProc;
    // The nested descriptor it hands back is a PIDescriptorHandle, the same type
    // openReadDescriptorProc takes, so it can be read with a second reader.
    GetObjectProc getObjectProc;
    GetCountProc getCountProc;
    // Writes into a Str255, whose first byte is the length, so at most 255 characters arrive.
    GetStringProc getStringProc;
    // The integer bounds are passed by value, whereas the two float variants that follow take
    // their bounds by pointer.
    GetPinnedIntegerProc getPinnedIntegerProc;
    GetPinnedFloatProc getPinnedFloatProc;
    GetPinnedUnitFloatProc getPinnedUnitFloatProc;
};

using OpenWriteDescriptorProc = PIWriteDescriptor(RINDLE_HOSTCALL*)();
// Hands the finished descriptor to *descriptor.
using CloseWriteDescriptorProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer,
                                                         PIDescriptorHandle* descriptor);
using PutIntegerProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                               std::int32_t value);
using PutFloatProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                             const double* value);
using PutUnitFloatProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                                 DescriptorUnitID unit, const double* value);
using PutBooleanProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                               HostBoolean value);
using PutTextProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                            Handle text);
using PutAliasProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                             Handle alias);
using PutEnumeratedProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                                  DescriptorEnumTypeID type,
                                                  DescriptorEnumID value);
using PutClassProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                             DescriptorClassID type);
using PutSimpleReferenceProc = OSErr(RINDLE_HOSTCALL*)(
    PIWriteDescriptor writer, DescriptorKeyID key, const PIDescriptorSimpleReference* reference);
using PutObjectProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                              DescriptorClassID type, PIDescriptorHandle object);
using PutCountProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                             std::uint32_t count);
using PutStringProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                              const unsigned char* text);  // length byte first
using PutScopedClassProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                                   DescriptorClassID type);
using PutScopedObjectProc = OSErr(RINDLE_HOSTCALL*)(PIWriteDescriptor writer, DescriptorKeyID key,
                                                    DescriptorClassID type,
                                                    PIDescriptorHandle object);

// Version and count for the header of WriteDescriptorProcs.
constexpr std::int16_t kCurrentWriteDescriptorProcsVersion = 0;
// 16 matches the procedure fields of WriteDescriptorProcs: open, close and fourteen put
// procedures.
constexpr std::int16_t kCurrentWriteDescriptorProcsCount = 16;

// The same counting rule as for ReadDescriptorProcs holds: putScopedObjectProc, the 16th, exists
// only when numWriteDescriptorProcs is 16.
struct WriteDescriptorProcs {
    std::int16_t writeDescriptorProcsVersion;
    std::int16_t numWriteDescriptorProcs;
    // Takes no arguments, so every writer starts from nothing and each following put call carries
    // its own key.
    OpenWriteDescriptorProc openWriteDescriptorProc;
    // The handle it stores has the type of PIDescriptorParameters::descriptor.
    CloseWriteDescriptorProc closeWriteDescriptorProc;
    PutIntegerProc putIntegerProc;
    // Like putFloatProc, this takes the value by pointer, unlike PutFloat and PutUnitFloat of the
    // action descriptor suite, which take it by value.
    PutFloatProc putFloatProc;
    PutUnitFloatProc putUnitFloatProc;
    PutBooleanProc putBooleanProc;
    PutTextProc putTextProc;
    PutAliasProc putAliasProc;
    PutEnumeratedProc putEnumeratedProc;
    PutClassProc putClassProc;
    PutSimpleReferenceProc putSimpleReferenceProc;
    PutObjectProc putObjectProc;
    PutCountProc putCountProc;
    // Takes text with its length byte first, the same layout getStringProc fills, not a zero-ended
    // C string.
    PutStringProc putStringProc;
    // Has the same signature as putClassProc, as putScopedObjectProc has that of putObjectProc.
    PutScopedClassProc putScopedClassProc;
    PutScopedObjectProc putScopedObjectProc;
};

// The value expected in descriptorParametersVersion.
constexpr std::int16_t kCurrentDescriptorParametersVersion = 0;

// The descriptor handle sits at offset 8 on both targets, after padding.
struct PIDescriptorParameters {
    std::int16_t descriptorParametersVersion;
    // Holds one of plugInDialogDontDisplay, plugInDialogDisplay or plugInDialogSilent.
    std::int16_t playInfo;
    // Holds one of plugInDialogOptional, plugInDialogRequired or plugInDialogNone.
    std::int16_t recordInfo;
    // This is the descriptor given to openReadDescriptorProc, and it has the same type that
    // closeWriteDescriptorProc hands back.
    PIDescriptorHandle descriptor;
    // Both table pointers lead to headers whose version and count must be checked before any
    // procedure in them is called.
    WriteDescriptorProcs* writeDescriptorProcs;
    ReadDescriptorProcs* readDescriptorProcs;
};

}  // namespace rindle
