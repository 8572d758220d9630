/*
 * Defines the call context and locked-block pointers that shell_state.h declares, each starting
 * null.
 */
#include "shell/shell_state.h"

namespace rindle {

void* hostRecord = nullptr;
std::intptr_t* hostDataSlot = nullptr;
std::int16_t* hostResult = nullptr;
SPBasicSuite* basicSuite = nullptr;
void* moduleHandle = nullptr;
ParameterBlock* lockedBlock = nullptr;
ShowDialogFlag* lockedFlag = nullptr;

}  // namespace rindle
