#include "dialog/parameter_dialog.h"

namespace rindle {

// Until the dialog exists, a run behaves as a dialog that could not be created: accepted.
DialogResult RunParameterDialog() { return {DialogOutcome::kAccepted, 0}; }

}  // namespace rindle
