#pragma once
#include <cstdint>

namespace rindle {

enum class DialogOutcome { kAccepted, kCancelled, kFailed };

struct DialogResult {
    DialogOutcome outcome;
    std::int32_t error;  // with kFailed: the code that acquiring the UI hooks suite gave
};

// Runs the modal parameter dialog over the shell's locked parameter block. Without suite
// access it shows nothing and gives kCancelled; a dialog that cannot be created gives
// kAccepted with the block unchanged.
DialogResult RunParameterDialog();

// For the module's unload (DLL_PROCESS_DETACH with a null reserved pointer): unregisters the
// CustomSlider class, whose window procedure is about to go, and empties the slider table.
void ReleaseDialogModule();

}  // namespace rindle
