#include "shell/selectors.h"

namespace rindle {

// The About box comes with its own dialog; until then About does nothing.
void DoAbout() {}

}  // namespace rindle
