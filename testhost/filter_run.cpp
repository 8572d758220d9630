/*
 * Sends the plug-in the selectors of one filter run through TestHost::Call, writes the output
 * buffer back into the HostImage after Start, and names host result codes for messages.
 */
#include "testhost/filter_run.h"

namespace rindle {

RunOutcome RunFilter(TestHost& host, HostImage& image) {
    std::int16_t selectors[5];
    int count = 0;
    // Parameters is queued only while the record's parameters handle is null, so a run after one
    // that left a handle starts at Prepare.
    if (!host.record.parameters) selectors[count++] = filterSelectorParameters;
    for (std::int16_t selector : {filterSelectorPrepare, filterSelectorStart,
                                  filterSelectorContinue, filterSelectorFinish}) {
        selectors[count++] = selector;
    }
    RunOutcome outcome{filterSelectorParameters, noErr};
    for (int i = 0; i < count && outcome.result == noErr; ++i) {
        outcome = {selectors[i], host.Call(selectors[i])};
        if (outcome.selector == filterSelectorStart && outcome.result == noErr) image.ApplyOutput();
    }
    return outcome;
}

const char* HostResultName(std::int16_t result) {
    switch (result) {
        case noErr:
            return "noErr";
        case memFullErr:
            return "memFullErr";
        case userCanceledErr:
            return "userCanceledErr";
        case filterBadParameters:
            return "filterBadParameters";
        case filterBadMode:
            return "filterBadMode";
        case 0x524D:
            return "the engine's 'PARM'";
        case 0x454D:
            return "the engine's '!MEM'";
        default:
            // Any code not listed gives null, which callers must check before printing it.
            return nullptr;
    }
}

}  // namespace rindle
