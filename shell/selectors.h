#pragma once
// The handlers that PluginMain dispatches to, one per selector. Each writes the host result
// only where it fails or passes on a host code.

namespace rindle {

void DoAbout();       // selector 0: the About box
void DoParameters();  // selector 1: defaults into a fresh block, dialog asked for
void DoPrepare();     // selector 2: no extra buffer memory
void DoStart();       // selector 3: the filter run
void DoContinue();    // selector 4: nothing more to do
void DoFinish();      // selector 5: scripting and the registry

}  // namespace rindle
