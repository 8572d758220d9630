#include "shell/selectors.h"
#include "shell/shell_state.h"

namespace rindle {

// Start has done all the work: empty the output rectangle so that the host asks no more.
void DoContinue() {
    FilterRecord& record = *CurrentFilterRecord();
    if (IsBigDocument(record)) {
        record.bigDocumentData->outRect32 = {};
    } else {
        record.outRect = {};
    }
}

}  // namespace rindle
