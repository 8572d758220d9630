#pragma once
// The parameters as the host's scripting sees them: read from a replayed descriptor at Start,
// written into a new descriptor at Finish.
#include "host/host_types.h"
#include "shell/parameter_block.h"

namespace rindle {

struct ParameterKey {
    DescriptorKeyID key;
    std::int32_t ParameterBlock::*field;
};

// The block's fields by descriptor key, in field order; scripting uses the first three, the
// registry all five.
inline constexpr ParameterKey kParameterKeys[5] = {
    {FourCharCode("Thsh"), &ParameterBlock::threshold},
    {FourCharCode("Sftn"), &ParameterBlock::softness},
    {FourCharCode("Bias"), &ParameterBlock::bias},
    {FourCharCode("PDPX"), &ParameterBlock::dialogX},
    {FourCharCode("PDPY"), &ParameterBlock::dialogY},
};
inline constexpr int kScriptedKeyCount = 3;

// Takes threshold, softness and bias from the host's descriptor into lockedBlock, consumes the
// descriptor, and sets lockedFlag from the host's play option. Reports nothing: a descriptor
// that cannot be read leaves the block as it was.
void ReadScriptParameters();

// Hands the host a new descriptor with threshold, softness and bias, dialog optional on replay.
void WriteScriptParameters();

}  // namespace rindle
