/*
 * Routes the messages of a modal dialog, opened with a DialogHandler as its initialisation
 * parameter, to that handler's table of operations. WM_INITDIALOG centres the dialog, records the
 * handler in the module-level pointer and calls OnInit. WM_COMMAND goes to OnCommand and ends the
 * dialog on an OK or Cancel click, and other messages go to OnMessage until WM_DESTROY clears the
 * pointer. CenterDialog gathers the parent's client area, the window's size and system metrics,
 * and leaves the arithmetic to CenterDialogPosition.
 */
#include "shell/generic_proc.h"

#include "shell/dialog_placement.h"

namespace rindle {
namespace {

// Null between dialogs, and while a dialog that was opened without a handler is up.
DialogHandler* currentHandler = nullptr;

ScreenRect ClientAreaOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // The two corners of the client rectangle, converted in place to screen coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return {client.left, client.top, client.right, client.bottom};
}

INT_PTR OnInitDialog(HWND window, DialogHandler* handler) {
    // Done before the handler test, so a dialog without a handler is centred too.
    CenterDialog(window);
    currentHandler = handler;
    // Also clears any stale handler; FALSE tells the dialog manager that it need not set the
    // default focus.
    if (handler == nullptr) return FALSE;
    handler->window = window;
    handler->ops->OnInit(handler);
    return TRUE;
}

INT_PTR OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    const int controlId = LOWORD(wParam);
    const int notifyCode = static_cast<int>(wParam >> 16);
    if (currentHandler != nullptr) {
        // Called before EndDialog, so the handler also sees the OK or Cancel click that closes the
        // dialog.
        currentHandler->ops->OnCommand(currentHandler, controlId, notifyCode, lParam);
    }
    // Only a button click (notification 0) ends the dialog, not other notifications of OK or
    // Cancel.
    if ((controlId == IDOK || controlId == IDCANCEL) && HIWORD(wParam) == 0) {
        EndDialog(window, controlId);
    }
    return TRUE;
}

INT_PTR OnOtherMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (currentHandler != nullptr) {
        currentHandler->ops->OnMessage(currentHandler, message, wParam, lParam);
    } else if (message != WM_CLOSE) {
        // The default window procedure would destroy the dialog on WM_CLOSE, bypassing
        // EndDialog and leaving its owner disabled; answered FALSE, the dialog manager turns it
        // into IDCANCEL instead.
        DefWindowProc(window, message, wParam, lParam);
    }
    // The handler's own return is not passed on: the dialog manager always does its default
    // processing.
    return FALSE;
}

}  // namespace

void CenterDialog(HWND window) {
    HWND parent = GetParent(window);
    // The desktop's client area is the whole screen.
    const ScreenRect area = ClientAreaOnScreen(parent != nullptr ? parent : GetDesktopWindow());
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const bool hasSystemMenu = (GetWindowLongPtr(window, GWL_STYLE) & WS_SYSMENU) != 0;
    const ScreenPoint at = CenterDialogPosition(
        area, bounds.right - bounds.left, bounds.bottom - bounds.top, GetSystemMetrics(SM_CXSIZE),
        hasSystemMenu, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // Only the position changes: size and Z order are kept.
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

extern "C" INT_PTR CALLBACK GenericProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(window, reinterpret_cast<DialogHandler*>(lParam));
    case WM_COMMAND: return OnCommand(window, wParam, lParam);
    // Messages that arrive after this reach no handler, and the next dialog starts without one.
    case WM_DESTROY: currentHandler = nullptr; return FALSE;
    default: return OnOtherMessage(window, message, wParam, lParam);
    }
}

}  // namespace rindle
