#pragma once
#include <cstdint>

namespace rindle {

enum class DialogOutcome { kAccepted, kCancelled, kFailed };

struct DialogResult {
    DialogOutcome outcome;
    std::int32_t error;  // with kFailed: the code that acquiring the UI hooks suite gave
};

// Runs the modal parameter dialog over the shell's locked parameter block.
DialogResult RunParameterDialog();

}  // namespace rindle
