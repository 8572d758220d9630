#include "shell/parameter_block.h"

#include "shell/selectors.h"
#include "shell/shell_state.h"

namespace rindle {
namespace {

constexpr HostBoolean kMoveHigh = 1;

void* LockHandle(const FilterRecord& record, Handle handle) {
    // A missing handle locks to nothing; the host's lockProc is never handed null.
    return handle ? record.handleProcs->lockProc(handle, kMoveHigh) : nullptr;
}

// Creates the 1-byte flag handle and stores it in the data slot; false when newProc gives none.
bool CreateFlagHandle(const FilterRecord& record) {
    Handle flag = record.handleProcs->newProc(sizeof(ShowDialogFlag));
    if (flag) *hostDataSlot = reinterpret_cast<std::intptr_t>(flag);
    return flag != nullptr;
}

}  // namespace

bool LockParameterHandles() {
    const FilterRecord& record = *CurrentFilterRecord();
    if (!record.parameters) {
        SetHostResult(filterBadParameters);
        return false;
    }
    // A host may hand the parameters of an earlier run to a freshly loaded module, whose data
    // slot is still empty: create the flag as Parameters would, asking for no dialog.
    const bool freshFlag = !DataSlotHandle() && CreateFlagHandle(record);
    // Both locks are attempted, so that PluginMain's unlocking always balances them.
    lockedBlock = static_cast<ParameterBlock*>(LockHandle(record, record.parameters));
    lockedFlag = static_cast<ShowDialogFlag*>(LockHandle(record, DataSlotHandle()));
    // Written even when the block cannot be locked: the handle stays in the slot, and a later
    // Start must not read a stray byte as a request for the dialog.
    if (freshFlag && lockedFlag) *lockedFlag = 0;
    if (!lockedBlock || !lockedFlag) {
        SetHostResult(memFullErr);
        return false;
    }
    return true;
}

void DoParameters() {
    FilterRecord& record = *CurrentFilterRecord();
    if (!record.parameters) {
        record.parameters = record.handleProcs->newProc(sizeof(ParameterBlock));
        if (!record.parameters) return SetHostResult(memFullErr);
    }
    if (!DataSlotHandle() && !CreateFlagHandle(record)) return SetHostResult(memFullErr);
    if (!LockParameterHandles()) return;
    *lockedBlock = kDefaultParameters;
    *lockedFlag = 1;
}

void DoPrepare() {
    FilterRecord& record = *CurrentFilterRecord();
    if (record.parameters) {
        // The block and flag stay as the host hands them back; a failed lock is not reported.
        lockedBlock = static_cast<ParameterBlock*>(LockHandle(record, record.parameters));
    } else {
        DoParameters();
    }
    // The whole image is filtered in the host's own buffers: no extra memory needed.
    record.maxSpace = 0;
    record.bufferSpace = 0;
}

}  // namespace rindle
