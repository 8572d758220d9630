/*
 * Serves the scripting side of the filter record: descriptors are host handles holding a flat
 * array of DescriptorItem, read and written only as integers. OpenReader copies a descriptor's
 * items into a heap reader and keeps a pointer to the plug-in's key array. NextKey walks the items
 * in order and zeroes each handed-out key in that array, GetInteger reads the current item, and
 * CloseReader snapshots the array into keysAtClose. Writers collect PutInteger items in call order
 * and become a new handle at close. Every reader and writer pointer is checked against the open
 * sets before use.
 */
#include "testhost/descriptors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rindle {

// A reader walks a copy of the descriptor's items; current is the item of the last key given.
// keys is the plug-in's own array of expected keys, which the reader blanks as keys come.
struct HostReadDescriptorData {
    // A copy taken at open, so later changes to the descriptor handle do not reach this reader.
    std::vector<DescriptorItem> items;
    // The plug-in's own array, written through by NextKey; null when the plug-in passed none, in
    // which case keyCount is 0.
    DescriptorKeyID* keys = nullptr;
    std::size_t keyCount = 0;  // entries before the closing 0, counted at open
    // Index of the item NextKey hands out next.
    std::size_t next = 0;
    // Null until the first key, so GetInteger before any NextKey answers kCoercionError. It points
    // into items, which is never resized after open.
    const DescriptorItem* current = nullptr;
};

struct HostWriteDescriptorData {
    std::vector<DescriptorItem> items;
};

namespace {

// The procedures take no user argument, so they find the live HostScripting here.
HostScripting* current = nullptr;

PIReadDescriptor RINDLE_HOSTCALL OnOpenRead(PIDescriptorHandle descriptor,
                                            DescriptorKeyID* keys) {
    return HostScripting::Current().OpenReader(descriptor, keys);
}

OSErr RINDLE_HOSTCALL OnCloseRead(PIReadDescriptor reader) {
    return HostScripting::Current().CloseReader(reader);
}

HostBoolean RINDLE_HOSTCALL OnGetKey(PIReadDescriptor reader, DescriptorKeyID* key, DescType* type,
                                     std::int32_t* flags) {
    return HostScripting::Current().NextKey(reader, key, type, flags) ? 1 : 0;
}

OSErr RINDLE_HOSTCALL OnGetInteger(PIReadDescriptor reader, std::int32_t* value) {
    return HostScripting::Current().GetInteger(reader, value);
}

PIWriteDescriptor RINDLE_HOSTCALL OnOpenWrite() { return HostScripting::Current().OpenWriter(); }

OSErr RINDLE_HOSTCALL OnCloseWrite(PIWriteDescriptor writer, PIDescriptorHandle* descriptor) {
    return HostScripting::Current().CloseWriter(writer, descriptor);
}

OSErr RINDLE_HOSTCALL OnPutInteger(PIWriteDescriptor writer, DescriptorKeyID key,
                                   std::int32_t value) {
    return HostScripting::Current().PutInteger(writer, key, value);
}

}  // namespace

HostScripting::HostScripting(TestHost& owner) : host(owner) {
    if (current) {
        std::fputs("HostScripting: only one at a time\n", stderr);
        std::abort();
    }
    current = this;
    // Integers are all the plug-in reads and writes; every other procedure keeps the poison.
    FillWithPoison(readProcs);
    readProcs.readDescriptorProcsVersion = kCurrentReadDescriptorProcsVersion;
    readProcs.numReadDescriptorProcs = kCurrentReadDescriptorProcsCount;
    readProcs.openReadDescriptorProc = OnOpenRead;
    readProcs.closeReadDescriptorProc = OnCloseRead;
    readProcs.getKeyProc = OnGetKey;
    readProcs.getIntegerProc = OnGetInteger;
    FillWithPoison(writeProcs);
    writeProcs.writeDescriptorProcsVersion = kCurrentWriteDescriptorProcsVersion;
    writeProcs.numWriteDescriptorProcs = kCurrentWriteDescriptorProcsCount;
    writeProcs.openWriteDescriptorProc = OnOpenWrite;
    writeProcs.closeWriteDescriptorProc = OnCloseWrite;
    writeProcs.putIntegerProc = OnPutInteger;
    FillWithPoison(parameters);
    parameters.descriptorParametersVersion = kCurrentDescriptorParametersVersion;
    // With descriptor null there is nothing to replay until Replay supplies items and a play
    // option.
    parameters.playInfo = plugInDialogDontDisplay;
    parameters.recordInfo = plugInDialogOptional;
    parameters.descriptor = nullptr;
    parameters.readDescriptorProcs = &readProcs;
    parameters.writeDescriptorProcs = &writeProcs;
    // The record points into this object, so descriptor calls are valid only while it lives.
    host.record.descriptorParameters = &parameters;
}

HostScripting::~HostScripting() {
    // Cleared only if the record still points here; any readers and writers left open are deleted
    // below, cast back from the untyped sets.
    if (host.record.descriptorParameters == &parameters) host.record.descriptorParameters = nullptr;
    for (const void* reader : readers_) {
        delete static_cast<const HostReadDescriptorData*>(reader);
    }
    for (const void* writer : writers_) {
        delete static_cast<const HostWriteDescriptorData*>(writer);
    }
    current = nullptr;
}

HostScripting& HostScripting::Current() {
    if (!current) {
        std::fputs("HostScripting: a descriptor procedure was called with no scripting\n", stderr);
        std::abort();
    }
    return *current;
}

Handle HostScripting::MakeDescriptor(const std::vector<DescriptorItem>& items) {
    // An empty item list gives a zero-size handle, and the copy is skipped for it.
    Handle descriptor = host.NewHandle(std::int32_t(items.size() * sizeof(DescriptorItem)));
    if (!items.empty()) {
        std::memcpy(host.FindHandle(descriptor)->bytes.data(), items.data(),
                    items.size() * sizeof(DescriptorItem));
    }
    return descriptor;
}

std::vector<DescriptorItem> HostScripting::Items(Handle descriptor) {
    HostHandle* block = host.FindHandle(descriptor);
    if (!block) return {};
    // Rounds down to whole items, so trailing bytes of a handle whose size is not a multiple of
    // the item size are dropped.
    std::vector<DescriptorItem> items(block->bytes.size() / sizeof(DescriptorItem));
    if (!items.empty())
        std::memcpy(items.data(), block->bytes.data(), items.size() * sizeof(DescriptorItem));
    return items;
}

void HostScripting::Replay(const std::vector<DescriptorItem>& items, std::int16_t playInfo) {
    parameters.descriptor = MakeDescriptor(items);
    parameters.playInfo = playInfo;
}

bool HostScripting::IsOpen(const std::set<const void*>& tokens, const void* token,
                           const char* procedure) {
    // Membership is checked before any token is dereferenced, so an unknown or closed pointer is
    // only logged.
    if (tokens.count(token)) return true;
    host.misuse.push_back(std::string(procedure) + " with an unknown or closed descriptor");
    return false;
}

PIReadDescriptor HostScripting::OpenReader(PIDescriptorHandle descriptor,
                                           DescriptorKeyID* keys) {
    host.Log("openReadDescriptorProc", descriptor);
    expectedKeys.clear();
    // Copies the keys up to the closing 0; a null array gives no expected keys.
    for (const DescriptorKeyID* key = keys; key && *key; ++key) expectedKeys.push_back(*key);
    // The expected keys are recorded before the injected failure, so a test can check them even
    // when the open fails.
    if (host.ShouldFail("openReadDescriptorProc")) return nullptr;
    if (!host.FindHandle(descriptor)) {
        host.misuse.push_back("openReadDescriptorProc of an unknown or disposed descriptor");
        return nullptr;
    }
    // keyCount is fixed here, before NextKey starts zeroing entries, because those zeros would
    // otherwise end the count early.
    auto* reader = new HostReadDescriptorData{Items(descriptor), keys, expectedKeys.size()};
    readers_.insert(reader);
    return reader;
}

OSErr HostScripting::CloseReader(PIReadDescriptor reader) {
    host.Log("closeReadDescriptorProc", reader);
    if (!IsOpen(readers_, reader, "closeReadDescriptorProc")) return kCoercionError;
    // The plug-in's array as it stands at close: the expected keys that never came are the
    // entries left. Reading it here also shows that it lives until the reader closes.
    keysAtClose.assign(reader->keys, reader->keys + (reader->keys ? reader->keyCount : 0));
    readers_.erase(reader);
    delete reader;
    return noErr;
}

bool HostScripting::NextKey(PIReadDescriptor reader, DescriptorKeyID* key, DescType* type,
                            std::int32_t* flags) {
    host.Log("getKeyProc", reader);
    if (!IsOpen(readers_, reader, "getKeyProc")) return false;
    // Past the last item the walk ends with false, and current keeps pointing at the last item
    // handed out.
    if (reader->next >= reader->items.size()) return false;
    reader->current = &reader->items[reader->next++];
    // As a host does: the key handed out is cleared in the plug-in's array, which must
    // therefore be writable.
    for (std::size_t i = 0; i < reader->keyCount; ++i) {
        // Only the first matching entry is cleared. A key that the descriptor holds twice clears a
        // second matching entry, if the array has one, on its second appearance.
        if (reader->keys[i] == reader->current->key) {
            reader->keys[i] = 0;
            break;
        }
    }
    *key = reader->current->key;
    *type = reader->current->type;
    *flags = 0;
    return true;
}

OSErr HostScripting::GetInteger(PIReadDescriptor reader, std::int32_t* value) {
    host.Log("getIntegerProc", reader);
    // Failure injection is checked before the token, so it answers even for a closed reader.
    if (host.ShouldFail("getIntegerProc")) return kInjectedDescriptorError;
    if (!IsOpen(readers_, reader, "getIntegerProc")) return kCoercionError;
    // Example: after NextKey hands out a typeBoolean item, this answers kCoercionError and leaves
    // *value untouched.
    if (!reader->current || reader->current->type != typeInteger) return kCoercionError;
    *value = reader->current->value;
    return noErr;
}

PIWriteDescriptor HostScripting::OpenWriter() {
    host.Log("openWriteDescriptorProc");
    if (host.ShouldFail("openWriteDescriptorProc")) return nullptr;
    auto* writer = new HostWriteDescriptorData;
    writers_.insert(writer);
    return writer;
}

OSErr HostScripting::PutInteger(PIWriteDescriptor writer, DescriptorKeyID key, std::int32_t value) {
    host.Log("putIntegerProc", writer, key);
    if (host.ShouldFail("putIntegerProc")) return kInjectedDescriptorError;
    if (!IsOpen(writers_, writer, "putIntegerProc")) return kCoercionError;
    // Items are appended in call order; putting the same key twice keeps both.
    writer->items.push_back({key, typeInteger, value});
    return noErr;
}

OSErr HostScripting::CloseWriter(PIWriteDescriptor writer, PIDescriptorHandle* descriptor) {
    host.Log("closeWriteDescriptorProc", writer);
    if (!IsOpen(writers_, writer, "closeWriteDescriptorProc")) return kCoercionError;
    *descriptor = MakeDescriptor(writer->items);
    writers_.erase(writer);
    delete writer;
    return host.ShouldFail("closeWriteDescriptorProc") ? kInjectedDescriptorError : noErr;
}

}  // namespace rindle
