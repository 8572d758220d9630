#pragma once
// The host's main window, handed to the plug-in in platformData as the owner of its dialogs.
#include "testhost/test_host.h"

namespace rindle {

class HostWindow {
  public:
    // A top-level window of the given client size, shown only when asked.
    HostWindow(TestHost& host, int width, int height, bool visible);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND window() const { return window_; }

  private:
    TestHost& host_;
    HWND window_ = nullptr;
};

}  // namespace rindle
