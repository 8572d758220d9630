#include "shell/selectors.h"

namespace rindle {

// The filter run comes with the engine job; until then Start does nothing.
void DoStart() {}

}  // namespace rindle
