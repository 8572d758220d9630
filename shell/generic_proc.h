#pragma once
// GenericProc: an exported dialog procedure that forwards a modal dialog's messages to a
// DialogHandler owned by whoever created the dialog, passed as its initialisation parameter.
#include <windows.h>

namespace rindle {

struct DialogHandler;

// The handler's table of operations, in slot order. Each operation gets its handler first.
struct DialogHandlerOps {
    const void* slot0;  // the owner's; GenericProc never calls it
    void (*OnInit)(DialogHandler* handler);
    void (*OnCommand)(DialogHandler* handler, int controlId, int notifyCode, LPARAM lParam);
    void (*OnMessage)(DialogHandler* handler, UINT message, WPARAM wParam, LPARAM lParam);
};

struct DialogHandler {
    const DialogHandlerOps* ops;
    void* ownerData;  // not used by GenericProc
    HWND window;      // set by GenericProc when the dialog opens
};

// Places a dialog over its parent's client area, or the desktop's when it has none.
void CenterDialog(HWND window);

// Only one dialog driven by GenericProc can be open at a time: the current handler is one
// module-level pointer, set at WM_INITDIALOG and cleared at WM_DESTROY.
extern "C" INT_PTR CALLBACK GenericProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace rindle
