/*
 * Creates the host's top-level window, hidden unless asked for, and publishes its handle in
 * platformData.hwnd, which the destructor clears only while it still holds this window.
 */
#include "testhost/host_window.h"

namespace rindle {
namespace {

constexpr const wchar_t* kHostWindowClass = L"RindleStandInHost";

ATOM RegisterHostWindowClass() {
    // The class atom is cached, so the class is registered once per process; after a failed
    // registration atom stays 0 and the next call tries again.
    static ATOM atom = 0;
    if (atom) return atom;
    WNDCLASSW host{};
    host.lpfnWndProc = DefWindowProcW;
    host.hInstance = GetModuleHandleW(nullptr);
    host.hCursor = LoadCursor(nullptr, IDC_ARROW);
    host.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    host.lpszClassName = kHostWindowClass;
    atom = RegisterClassW(&host);
    return atom;
}

}  // namespace

HostWindow::HostWindow(TestHost& host, int width, int height, bool visible) : host_(host) {
    RegisterHostWindowClass();
    RECT frame{0, 0, width, height};
    // Grows the rectangle from client size to window size, so the client area is exactly width by
    // height.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    window_ = CreateWindowW(kHostWindowClass, L"rindle stand-in host", WS_OVERLAPPEDWINDOW, 0, 0,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (visible && window_) ShowWindow(window_, SW_SHOWNORMAL);
    host_.platform.hwnd = reinterpret_cast<std::intptr_t>(window_);
}

HostWindow::~HostWindow() {
    if (host_.platform.hwnd == reinterpret_cast<std::intptr_t>(window_)) host_.platform.hwnd = 0;
    if (window_) DestroyWindow(window_);
}

}  // namespace rindle
