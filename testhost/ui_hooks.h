#pragma once
// The host's UI hooks suite, offered through the host's suite access: its SetCursor shows the
// host cursor of the given name ("Photoshop Cursor Hand" as the system's hand, anything else as
// the arrow) and records the name. Failure: HostSuites::FailAcquire(kPSUIHooksSuite, code).
#include <string>
#include <vector>

#include "testhost/suites.h"

namespace rindle {

class HostUIHooks {
  public:
    explicit HostUIHooks(HostSuites& suites);
    ~HostUIHooks();
    HostUIHooks(const HostUIHooks&) = delete;
    HostUIHooks& operator=(const HostUIHooks&) = delete;

    static HostUIHooks& Current();

    // The cursor names that SetCursor received, in call order.
    std::vector<std::string> cursors;

    SPErr SetCursor(const char* name);

    HostSuites& suites;
};

}  // namespace rindle
