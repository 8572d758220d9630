#include "shell/last_used_parameters.h"
#include "shell/script_parameters.h"
#include "shell/selectors.h"

namespace rindle {

// Records the run for the host's actions, then keeps its values for the next run. Neither
// write reports a failure to the host.
void DoFinish() {
    if (!LockParameterHandles()) return;
    WriteScriptParameters();
    WriteLastUsedParameters();
}

}  // namespace rindle
