#include "shell/selectors.h"

namespace rindle {

// Scripting and the registry come later; until then Finish does nothing.
void DoFinish() {}

}  // namespace rindle
