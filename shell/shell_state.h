#pragma once
// What the shell keeps between calls, one set per loaded module. PluginMain overwrites the call
// context on every call; nothing clears it. The parameter dialog reads hostRecord,
// moduleHandle, basicSuite and lockedBlock while Start runs it.
#include <cstdint>

#include "host/filter_record.h"
#include "shell/parameter_block.h"

namespace rindle {

extern void* hostRecord;                // the FilterRecord, or the AboutRecord during About
extern std::intptr_t* hostDataSlot;     // the host's slot holding the ShowDialogFlag handle
extern std::int16_t* hostResult;        // the 16-bit result of the current call
extern SPBasicSuite* basicSuite;        // suite access of the current call, or null
extern void* moduleHandle;              // the module's instance (HINSTANCE)
extern ParameterBlock* lockedBlock;     // valid from a handler's lock to PluginMain's unlock
extern ShowDialogFlag* lockedFlag;      // likewise

// The current call's record as a FilterRecord; not valid during About.
inline FilterRecord* CurrentFilterRecord() { return static_cast<FilterRecord*>(hostRecord); }

// The handle of the ShowDialogFlag in the host's data slot, or null.
inline Handle DataSlotHandle() {
    return hostDataSlot ? reinterpret_cast<Handle>(*hostDataSlot) : nullptr;
}

inline void SetHostResult(OSErr code) {
    if (hostResult) *hostResult = code;
}

// The big-document test: whether sizes and rectangles go through the 32-bit fields of
// bigDocumentData instead of the filter record's 16-bit ones.
inline bool IsBigDocument(const FilterRecord& record) {
    return record.bigDocumentData && record.bigDocumentData->PluginUsing32BitCoordinates != 0;
}

}  // namespace rindle
