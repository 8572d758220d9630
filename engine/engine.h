#pragma once
// The engine's only entry, for the shell's Start and the dialog's preview.
#include "engine/engine_types.h"

namespace rindle {

// Runs the main pass of the job's format over the whole destination plane, in place, on the
// caller's thread. Returns 0, 'PARM' for an unknown format code or planes of different size
// (nothing touched), or '!MEM' when the edge map cannot be allocated (nothing touched).
EngineResult RunEngine(const EngineJob* job);

}  // namespace rindle
