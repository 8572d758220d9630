#include <windows.h>

#include "shell/shell_state.h"

namespace rindle {

// Called for every notification; the instance is the same each time.
BOOL OnDllAttach(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/) {
    moduleHandle = instance;
    return TRUE;
}

}  // namespace rindle

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    return rindle::OnDllAttach(instance, reason, reserved);
}
