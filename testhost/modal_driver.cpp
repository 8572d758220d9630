/*
 * Drives a modal dialog from inside its own message loop, and sends real keyboard and mouse input.
 * DriveModalDialog points a file-level pointer at its local state, starts a thread timer and calls
 * open(). The modal loop that open() runs dispatches each tick to OnTick. OnTick finds the
 * thread's first visible dialog, runs one script step per tick, and ends the dialog with -1 once
 * the deadline passes. The input helpers build INPUT records and hand them to SendInput.
 */
#include "testhost/modal_driver.h"

#include <cstring>

namespace rindle {
namespace {

// Steps run at most one per tick, so a script of 10 steps needs at least 200 ms after the dialog
// is found.
constexpr UINT kTickMs = 20;

// Lives on DriveModalDialog's stack. OnTick reaches it through driver because a timer callback
// carries no context.
struct DriverState {
    const ModalScript* script;
    DWORD start;
    ModalOutcome outcome;
};

// Non-null only while DriveModalDialog runs, so a tick that arrives outside that call does
// nothing.
DriverState* driver = nullptr;

// Returning FALSE stops EnumThreadWindows at the first visible window of the system dialog class
// and stores it through found. Returning TRUE moves on to the next window.
BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM found) {
    // A longer class name is cut to fit here, so it cannot match the compared name.
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
    if (driver == nullptr) return;
    ModalOutcome& outcome = driver->outcome;
    // The dialog is searched for only until one is found; after that the handle is kept even once
    // the window is destroyed.
    if (outcome.dialog == nullptr) {
        EnumThreadWindows(GetCurrentThreadId(), FindVisibleDialog,
                          reinterpret_cast<LPARAM>(&outcome.dialog));
    }
    // The deadline counts from the DriveModalDialog call, so time spent opening counts too. With
    // the default 10000 ms, the first tick after 10 s ends the dialog.
    if (GetTickCount() - driver->start > driver->script->deadlineMs) {
        // timedOut makes EndDialog happen once, although ticks keep coming until the modal loop
        // exits. If no dialog was ever found, ticks past the deadline just return.
        if (outcome.dialog != nullptr && IsWindow(outcome.dialog) && !outcome.timedOut) {
            outcome.timedOut = true;
            EndDialog(outcome.dialog, -1);
        }
        return;
    }
    if (outcome.dialog == nullptr || !IsWindow(outcome.dialog)) return;
    const auto& steps = driver->script->steps;
    // stepsRun is counted before the step runs, so a step that closes the dialog still counts. The
    // next step waits a tick so the dialog can handle what this one sent.
    if (outcome.stepsRun < int(steps.size())) steps[outcome.stepsRun++](outcome.dialog);
}

INPUT KeyInput(WORD virtualKey, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    return input;
}

INPUT MouseInput(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

}  // namespace

ModalOutcome DriveModalDialog(const std::function<void()>& open, const ModalScript& script) {
    // The clock starts before open() runs.
    DriverState state{&script, GetTickCount(), {}};
    driver = &state;
    // A thread timer: the dialog's message loop dispatches it to OnTick.
    const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, OnTick);
    // Blocks until the modal dialog returns; its message loop is what dispatches the timer.
    open();
    // Both are undone before returning, because state goes out of scope here.
    KillTimer(nullptr, timer);
    driver = nullptr;
    return state.outcome;
}

void PumpMessages(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (DWORD waited = 0; waited < milliseconds; waited = GetTickCount() - start) {
        // Sleeps until a message arrives or the remaining time runs out, then drains the queue.
        // The loop ends once the elapsed time reaches the request.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - waited, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

void HoldKey(WORD virtualKey, bool down) {
    INPUT input = KeyInput(virtualKey, down);
    SendInput(1, &input, sizeof input);
}

void PressKey(WORD virtualKey) {
    INPUT inputs[2] = {KeyInput(virtualKey, true), KeyInput(virtualKey, false)};
    // Down and up go in one SendInput call, so no other input lands between them.
    SendInput(2, inputs, sizeof inputs[0]);
}

void MouseButton(DWORD flags) {
    INPUT input = MouseInput(flags);
    SendInput(1, &input, sizeof input);
}

void Wheel(int delta) {
    INPUT input = MouseInput(MOUSEEVENTF_WHEEL);
    // Wheel units are signed: a negative delta such as -120 keeps its bits when cast, and
    // mouseData is read as signed.
    input.mi.mouseData = static_cast<DWORD>(delta);
    SendInput(1, &input, sizeof input);
}

void ClickAt(int screenX, int screenY) {
    // The cursor is moved first because the click events carry no position of their own.
    SetCursorPos(screenX, screenY);
    INPUT inputs[2] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    SendInput(2, inputs, sizeof inputs[0]);
}

void ClickCentre(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    // GetWindowRect gives screen coordinates, frame included; for example, left 100 and right 300
    // click at x 200.
    ClickAt((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

}  // namespace rindle
