#include "shell/script_parameters.h"

#include "shell/shell_state.h"

namespace rindle {
namespace {

const ParameterKey* FindScriptedKey(DescriptorKeyID key) {
    for (int i = 0; i < kScriptedKeyCount; ++i) {
        if (kParameterKeys[i].key == key) return &kParameterKeys[i];
    }
    return nullptr;
}

// Keys come in the host's order. An unexpected key or a failed read ends the reading when the
// host offers the next key; what was read before stays.
void ReadKeys(const ReadDescriptorProcs& procs, PIReadDescriptor reader) {
    bool failed = false;
    DescriptorKeyID key = 0;
    DescType type = 0;
    std::int32_t flags = 0;
    while (procs.getKeyProc(reader, &key, &type, &flags)) {
        if (failed) break;
        const ParameterKey* target = FindScriptedKey(key);
        std::int32_t value = 0;
        if (!target || procs.getIntegerProc(reader, &value) != noErr) {
            failed = true;
        } else {
            lockedBlock->*target->field = value;
        }
    }
}

}  // namespace

void ReadScriptParameters() {
    const FilterRecord& record = *CurrentFilterRecord();
    PIDescriptorParameters* scripting = record.descriptorParameters;
    if (!scripting || !scripting->descriptor || !scripting->readDescriptorProcs) return;
    const ReadDescriptorProcs& procs = *scripting->readDescriptorProcs;
    // The keys the reader is told to expect, all five, ended by 0. The host clears each key it
    // hands out in this very array, so it is ours, writable, and lives until the reader closes.
    DescriptorKeyID expectedKeys[] = {kParameterKeys[0].key, kParameterKeys[1].key,
                                      kParameterKeys[2].key, kParameterKeys[3].key,
                                      kParameterKeys[4].key, 0};
    if (PIReadDescriptor reader =
            procs.openReadDescriptorProc(scripting->descriptor, expectedKeys)) {
        ReadKeys(procs, reader);
        procs.closeReadDescriptorProc(reader);
        // The descriptor is consumed: a later read in the same run finds none.
        record.handleProcs->disposeProc(scripting->descriptor);
        scripting->descriptor = nullptr;
    }
    *lockedFlag = scripting->playInfo == plugInDialogDisplay ? 1 : 0;
}

void WriteScriptParameters() {
    const FilterRecord& record = *CurrentFilterRecord();
    PIDescriptorParameters* scripting = record.descriptorParameters;
    if (!scripting || !scripting->writeDescriptorProcs) return;
    const WriteDescriptorProcs& procs = *scripting->writeDescriptorProcs;
    PIWriteDescriptor writer = procs.openWriteDescriptorProc();
    if (!writer) return;
    // The host reports failures of these calls again at close; neither is passed on.
    for (int i = 0; i < kScriptedKeyCount; ++i) {
        procs.putIntegerProc(writer, kParameterKeys[i].key, lockedBlock->*kParameterKeys[i].field);
    }
    PIDescriptorHandle written = nullptr;
    procs.closeWriteDescriptorProc(writer, &written);
    // A descriptor whose reader could not be opened at Start is still here, and still ours.
    if (scripting->descriptor && scripting->descriptor != written) {
        record.handleProcs->disposeProc(scripting->descriptor);
    }
    scripting->recordInfo = plugInDialogOptional;
    scripting->descriptor = written;
}

}  // namespace rindle
