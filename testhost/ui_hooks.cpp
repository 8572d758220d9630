/*
 * Offers the UI hooks suite through HostSuites: the constructor poisons one static suite, fills in
 * SetCursor and provides it, and that procedure, which has no user argument, reaches the one live
 * HostUIHooks through a file-level pointer that the destructor clears.
 */
#include "testhost/ui_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rindle {
namespace {

HostUIHooks* current = nullptr;

SPErr RINDLE_HOSTCALL OnSetCursor(const char* name) {
    return HostUIHooks::Current().SetCursor(name);
}

// Static, so that a suite handed out never dangles. Only SetCursor is offered; the other
// procedures keep the poison.
PSUIHooksSuite suite;

}  // namespace

HostUIHooks::HostUIHooks(HostSuites& owner) : suites(owner) {
    if (current) {
        std::fputs("HostUIHooks: only one at a time\n", stderr);
        std::abort();
    }
    current = this;
    FillWithPoison(suite);
    suite.SetCursor = OnSetCursor;
    suites.Provide(kPSUIHooksSuite, kPSUIHooksSuiteVersion1, &suite);
}

HostUIHooks::~HostUIHooks() { current = nullptr; }

HostUIHooks& HostUIHooks::Current() {
    if (!current) {
        std::fputs("HostUIHooks: SetCursor was called with no UI hooks installed\n", stderr);
        std::abort();
    }
    return *current;
}

SPErr HostUIHooks::SetCursor(const char* name) {
    suites.host.Log("SetCursor", name);
    // A null name is kept as an empty string, so cursors holds one entry for each call.
    cursors.push_back(name ? name : "");
    const bool hand = name && std::strcmp(name, kPSCursorHand) == 0;
    ::SetCursor(LoadCursor(nullptr, hand ? IDC_HAND : IDC_ARROW));
    return 0;
}

}  // namespace rindle
