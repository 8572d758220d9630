#pragma once
// A whole filter run, driven as a host drives it.
#include "testhost/image.h"

namespace rindle {

struct RunOutcome {
    std::int16_t selector;  // the last selector sent
    std::int16_t result;    // its result; 0 when the whole run succeeded
};

// Parameters when the filter has no parameters handle yet (its first use), then Prepare,
// Start, Continue and Finish, stopping at the first result other than 0. After a successful
// Start the output buffer is applied to the document.
RunOutcome RunFilter(TestHost& host, HostImage& image);

// The name of a host result ("filterBadMode", ...), or null for a code without one.
const char* HostResultName(std::int16_t result);

}  // namespace rindle
