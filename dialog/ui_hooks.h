#pragma once
// The host's UI hooks suite, through which the preview sets the host's cursors. It is acquired
// on the dialog's first mouse move and released when the dialog ends, through the suite access
// of the call that ran the dialog: no host call comes after that call or from the DLL entry.
#include "host/suites.h"

namespace rindle {

// The suite, acquired through the shell's suite access the first time; 0 and the suite, or the
// acquisition's error code ('Parm' without suite access) and null.
SPErr GetUIHooksSuite(const PSUIHooksSuite** suite);

// The code of the last acquisition, 0 when it succeeded or none was tried since the reset.
SPErr LastUIHooksError();
void ResetUIHooksError();

// Releases an acquired suite through the given suite access and forgets it.
void ReleaseUIHooksSuite(SPBasicSuite* access);

}  // namespace rindle
