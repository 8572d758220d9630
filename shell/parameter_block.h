#pragma once
#include <cstdint>

namespace rindle {

// The filter's parameters and the parameter dialog's position: the whole content of the
// host's 20-byte parameters handle. Values are kept as given, never clamped.
struct ParameterBlock {
    std::int32_t threshold;  // 'Thsh'
    std::int32_t softness;   // 'Sftn'
    std::int32_t bias;       // 'Bias'
    std::int32_t dialogX;    // 'PDPX'; negative: centre the dialog
    std::int32_t dialogY;    // 'PDPY'
};
static_assert(sizeof(ParameterBlock) == 20);

inline constexpr ParameterBlock kDefaultParameters = {10, 70, 0, -1, -1};

// The ShowDialogFlag byte, the whole content of the 1-byte data handle: 1 shows the dialog at
// the next Start.
using ShowDialogFlag = std::uint8_t;

// Locks the parameters handle into lockedBlock and the data handle into lockedFlag. On failure
// it has written the host result (filterBadParameters without a parameters handle, memFullErr
// when a lock gives nothing) and answers false.
bool LockParameterHandles();

}  // namespace rindle
