#pragma once
// Drives a modal dialog that a call opens on the calling thread: the steps of a script run one
// per timer tick inside the dialog's own message loop, so that the dialog handles what a step
// posts before the next step looks at it. A watchdog ends the dialog after a deadline, so that
// a test whose dialog never closes fails instead of hanging.
#include <windows.h>

#include <functional>
#include <vector>

namespace rindle {

using ModalStep = std::function<void(HWND dialog)>;

struct ModalScript {
    std::vector<ModalStep> steps;  // run once the dialog is visible, one per tick
    DWORD deadlineMs = 10000;      // from the call; then the watchdog ends the dialog
};

struct ModalOutcome {
    HWND dialog = nullptr;  // the dialog that opened (destroyed by now), or null
    int stepsRun = 0;       // a dialog that closed early leaves steps unrun
    bool timedOut = false;  // the watchdog had to end the dialog
};

// Runs open(), which is expected to show one modal dialog on this thread, and drives that
// dialog with the script. One driver at a time.
ModalOutcome DriveModalDialog(const std::function<void()>& open, const ModalScript& script);

// Dispatches this thread's messages for the given time.
void PumpMessages(DWORD milliseconds);

// Real input, as a user makes it: through the system's input queue, not posted to a window.
void PressKey(WORD virtualKey);
void HoldKey(WORD virtualKey, bool down);
void ClickAt(int screenX, int screenY);
void ClickCentre(HWND window);  // at the middle of the window, frame included
void MouseButton(DWORD flags);  // MOUSEEVENTF_LEFTDOWN, ... at the cursor
void Wheel(int delta);

}  // namespace rindle
