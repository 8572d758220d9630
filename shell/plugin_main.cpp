#include <new>

#include "shell/selectors.h"
#include "shell/shell_state.h"

namespace rindle {
namespace {

void RunHandler(std::int16_t selector) {
    switch (selector) {
        case filterSelectorAbout: return DoAbout();
        case filterSelectorParameters: return DoParameters();
        case filterSelectorPrepare: return DoPrepare();
        case filterSelectorStart: return DoStart();
        case filterSelectorContinue: return DoContinue();
        case filterSelectorFinish: return DoFinish();
        default: return SetHostResult(filterBadParameters);
    }
}

// No exception may cross into the host; only an allocation can throw here.
void RunHandlerGuarded(std::int16_t selector) {
    try {
        RunHandler(selector);
    } catch (...) {
        SetHostResult(memFullErr);
    }
}

// Data handle first, then the parameters handle; also after handlers that locked neither.
void UnlockParameterHandles(const FilterRecord& record) {
    if (Handle flag = DataSlotHandle()) record.handleProcs->unlockProc(flag);
    if (record.parameters) record.handleProcs->unlockProc(record.parameters);
}

}  // namespace
}  // namespace rindle

extern "C" void RINDLE_HOSTCALL PluginMain(std::int16_t selector, void* record,
                                           std::intptr_t* data, std::int16_t* result) {
    using namespace rindle;
    hostRecord = record;
    hostDataSlot = data;
    hostResult = result;
    if (selector == filterSelectorAbout) {
        // About gets no big-document flag, no signature test and no unlocking.
        basicSuite = static_cast<AboutRecord*>(record)->sSPBasic;
        RunHandlerGuarded(selector);
        return;
    }
    FilterRecord& filter = *CurrentFilterRecord();
    basicSuite = filter.sSPBasic;
    // Before the signature test, so that a refused host gets the flag too.
    if (filter.bigDocumentData) filter.bigDocumentData->PluginUsing32BitCoordinates = 1;
    if (filter.hostSig != kHostSignature) return SetHostResult(filterBadParameters);
    RunHandlerGuarded(selector);
    UnlockParameterHandles(filter);
}
