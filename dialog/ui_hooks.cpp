/*
 * Keeps the host's UI hooks suite in one file-local holder: the first successful GetUIHooksSuite
 * acquires it through basicSuite, later calls reuse it, and a failed acquisition only records its
 * code, so the next call tries again.
 */
#include "dialog/ui_hooks.h"

#include "shell/shell_state.h"

namespace rindle {
namespace {

struct UIHooksSuiteHolder {
    bool acquired = false;
    const PSUIHooksSuite* suite = nullptr;
    SPErr error = 0;
};

UIHooksSuiteHolder holder;

}  // namespace

SPErr GetUIHooksSuite(const PSUIHooksSuite** suite) {
    *suite = nullptr;
    if (!holder.acquired) {
        if (!basicSuite) return holder.error = kSPBadParameterError;
        const void* acquired = nullptr;
        holder.error =
            basicSuite->AcquireSuite(kPSUIHooksSuite, kPSUIHooksSuiteVersion1, &acquired);
        if (holder.error != 0) return holder.error;
        holder.acquired = true;
        holder.suite = static_cast<const PSUIHooksSuite*>(acquired);
    }
    *suite = holder.suite;
    return 0;
}

SPErr LastUIHooksError() { return holder.error; }

void ResetUIHooksError() { holder.error = 0; }

void ReleaseUIHooksSuite(SPBasicSuite* access) {
    if (holder.acquired && access) access->ReleaseSuite(kPSUIHooksSuite, kPSUIHooksSuiteVersion1);
    // Emptying the whole holder also clears the recorded error, so a later GetUIHooksSuite
    // acquires afresh.
    holder = {};
}

}  // namespace rindle
