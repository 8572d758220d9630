#include <windows.h>

#include "dialog/parameter_dialog.h"
#include "shell/shell_state.h"

namespace rindle {

// Called for every notification; the instance is the same each time.
BOOL OnDllAttach(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/) {
    moduleHandle = instance;
    return TRUE;
}

}  // namespace rindle

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    // Unloaded by FreeLibrary, not by the end of the process: the slider class must not outlive
    // the window procedure it points to.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) rindle::ReleaseDialogModule();
    return rindle::OnDllAttach(instance, reason, reserved);
}
