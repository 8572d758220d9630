// The About selector: dialog 103, a banner, the version and the maker's notice. It holds no
// state beyond its window.
#include <windows.h>

#include <cstdio>

#include "resources/about_ids.h"
#include "shell/dialog_placement.h"
#include "shell/localized_text.h"
#include "shell/selectors.h"
#include "shell/shell_state.h"

namespace rindle {
namespace {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kVersionPatch = 2;
constexpr const char* kVersionSuffix = "";
constexpr int kBuildNumber = 16;

// Centres the box over its parent, or over the screen when it has none, and keeps it there.
void PlaceAboutBox(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    ScreenRect over{0, 0, screenWidth, screenHeight};
    // A dialog's parent is its owner, the window it was opened over.
    if (HWND parent = GetParent(window)) {
        RECT parentBox{};
        GetWindowRect(parent, &parentBox);
        over = {parentBox.left, parentBox.top, parentBox.right, parentBox.bottom};
    }
    const int width = box.right - box.left, height = box.bottom - box.top;
    const ScreenPoint at = AboutBoxPosition(over, width, height, screenWidth, screenHeight);
    MoveWindow(window, at.x, at.y, width, height, TRUE);
}

// Holding Shift as the box opens adds the build number.
void ShowVersion(HWND window) {
    char text[256];
    // The high bit of the key state is set while the key is down.
    if (GetAsyncKeyState(VK_SHIFT) < 0) {
        std::snprintf(text, sizeof text, "Version %d.%d.%d%s (build:%d)", kVersionMajor,
                      kVersionMinor, kVersionPatch, kVersionSuffix, kBuildNumber);
    } else {
        std::snprintf(text, sizeof text, "Version %d.%d.%d%s", kVersionMajor, kVersionMinor,
                      kVersionPatch, kVersionSuffix);
    }
    SetDlgItemTextA(window, IDC_ABOUT_VERSION, text);
}

// opened: where the box notes that it opened, or null.
INT_PTR OnAboutInit(HWND window, bool* opened) {
    if (opened) *opened = true;
    PlaceAboutBox(window);
    ShowVersion(window);
    SetDlgItemTextA(window, IDC_ABOUT_DESCRIPTION, GetLocalizedText(kTextAboutDescription));
    return TRUE;
}

// Esc and the close box send IDCANCEL; Enter's IDOK deliberately leaves the box open.
INT_PTR OnAboutCommand(HWND window, int controlId) {
    if (controlId == IDCANCEL) EndDialog(window, 0);
    return TRUE;
}

// A click anywhere closes the box: its static controls let clicks through to it.
INT_PTR OnAboutClick(HWND window) {
    EndDialog(window, 0);
    return TRUE;
}

}  // namespace

INT_PTR CALLBACK AboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OnAboutInit(window, reinterpret_cast<bool*>(lParam));
        case WM_COMMAND: return OnAboutCommand(window, LOWORD(wParam));
        case WM_LBUTTONDOWN: return OnAboutClick(window);
        default: return FALSE;
    }
}

// Opens the box over the host's window. Hosts may preset the result to an error before About,
// so a box that was shown reports success; one that could not be created leaves it as it was
// (the dialog manager's own answer for that case differs between systems).
void DoAbout() {
    const auto* about = static_cast<const AboutRecord*>(hostRecord);
    HWND parent = about->platformData != nullptr
                      ? reinterpret_cast<HWND>(about->platformData->hwnd)
                      : nullptr;
    bool opened = false;
    DialogBoxParamA(static_cast<HINSTANCE>(moduleHandle), MAKEINTRESOURCEA(IDD_ABOUT), parent,
                    AboutDialogProc, reinterpret_cast<LPARAM>(&opened));
    if (opened) SetHostResult(noErr);
}

}  // namespace rindle
