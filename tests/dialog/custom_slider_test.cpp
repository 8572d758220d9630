// The CustomSlider control on its own, as Wine tests its trackbar: a parent window that logs
// what arrives, trackbar messages sent with their results checked, and real mouse input. The
// class is the module's own; a first dialog run registers it until the module unloads.
#include <windows.h>
// After windows.h, whose declarations it needs.
#include <commctrl.h>

#include "tests/dialog/dialog_host.h"
#include "tests/dialog/window_pixels.h"

namespace rindle {
namespace {

constexpr UINT kSetBuddy = 2024;
constexpr int kSliderId = 77;
constexpr int kSliderLeft = 10, kSliderTop = 10;

std::vector<std::pair<WPARAM, LPARAM>> scrolls;  // WM_HSCROLL as the parent received it

// Ends the parameter dialog as soon as it is initialised, before it is ever shown.
LRESULT CALLBACK EndAtInit(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) EndDialog(call->hwnd, 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HSCROLL) scrolls.emplace_back(wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

class SliderTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, EndAtInit, nullptr, GetCurrentThreadId());
        ASSERT_EQ(host.Call(filterSelectorParameters), noErr);
        ASSERT_EQ(host.Call(filterSelectorStart), userCanceledErr);
        UnhookWindowsHookEx(hook);
        if (!parent) parent = MakeParent();
        edit = CreateWindowW(L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 60, 60, 20,
                             parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        slider = MakeSlider(401);
        scrolls.clear();
    }
    // The sliders go before their module does; the parent stays for the next test, since
    // destroying a top-level window costs Wine without a window manager two seconds.
    void TearDown() override {
        DestroyWindow(slider);
        DestroyWindow(edit);
    }
    static void TearDownTestSuite() {
        DestroyWindow(parent);
        parent = nullptr;
    }

    static HWND MakeParent() {
        WNDCLASSW parentClass{};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.hInstance = GetModuleHandleW(nullptr);
        parentClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        parentClass.lpszClassName = L"SliderTestParent";
        RegisterClassW(&parentClass);
        return CreateWindowW(L"SliderTestParent", L"slider", WS_POPUP | WS_VISIBLE, 100, 100, 460,
                             120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }

    HWND MakeSlider(int width) {
        HWND made = CreateWindowExW(0, L"CustomSlider", L"", WS_CHILD | WS_VISIBLE, kSliderLeft,
                                    kSliderTop, width, 16, parent,
                                    reinterpret_cast<HMENU>(kSliderId),
                                    GetModuleHandleW(RINDLE_MODULE_NAME), nullptr);
        SendMessageW(made, TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
        SendMessageW(made, kSetBuddy, reinterpret_cast<WPARAM>(edit), 0);
        return made;
    }
    int Position() const { return static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0)); }
    // Real input at x of the slider's client area.
    void MouseAt(int x) const { MoveMouse(slider, x, 8); }
    static void Pump() { PumpMessages(100); }
    void Click(int x) const {
        MouseAt(x);
        MouseButton(MOUSEEVENTF_LEFTDOWN);
        MouseButton(MOUSEEVENTF_LEFTUP);
        Pump();
    }

    static inline HWND parent = nullptr;
    HWND edit = nullptr;
    HWND slider = nullptr;
};

TEST_F(SliderTest, AnswersTheTrackbarMessages) {
    HWND fresh = CreateWindowExW(0, L"CustomSlider", L"", WS_CHILD, 0, 0, 100, 16, parent, nullptr,
                                 GetModuleHandleW(RINDLE_MODULE_NAME), nullptr);
    ASSERT_NE(fresh, nullptr);
    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
    };
    const Step steps[] = {
        {TBM_GETRANGEMIN, 0, 0, 0},
        {TBM_GETRANGEMAX, 0, 0, 100},
        {TBM_GETPOS, 0, 0, 0},
        {TBM_SETRANGE, TRUE, MAKELPARAM(0, 255), 0},
        {TBM_SETPOS, TRUE, 300, 0},
        {TBM_GETPOS, 0, 0, 255},
        {TBM_SETPOS, FALSE, -4, 0},
        {TBM_GETPOS, 0, 0, 0},
        {TBM_SETPOS, FALSE, 80, 0},
        {TBM_SETRANGE, TRUE, MAKELPARAM(0, 50), 0},  // leaves the position as it is
        {TBM_GETPOS, 0, 0, 80},
        {TBM_GETRANGEMAX, 0, 0, 50},
        {TBM_SETPOS, FALSE, 80, 0},  // the current position: nothing happens
        {TBM_GETPOS, 0, 0, 80},
        {TBM_SETPOS, FALSE, 81, 0},
        {TBM_GETPOS, 0, 0, 50},
        {TBM_SETRANGE, TRUE, MAKELPARAM(40000, 65535), 0},  // unsigned 16-bit bounds
        {TBM_GETRANGEMIN, 0, 0, 40000},
        {TBM_SETTICFREQ, 100, 0, 0},
        {TBM_SETPAGESIZE, 1, 0, 0},
        {TBM_SETLINESIZE, 1, 0, 0},
        {TBM_GETRANGEMIN, 0, 0, 40000},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(SendMessageW(fresh, step.message, step.wParam, step.lParam), step.result)
            << "message " << step.message << ", lParam " << step.lParam;
    }
    EXPECT_TRUE(scrolls.empty());  // only the mouse notifies the parent
    DestroyWindow(fresh);
}

TEST_F(SliderTest, ClicksMapToPositionsAndHandTheFocusToTheBuddy) {
    struct Case {
        int x, position;
    };
    for (const Case c : {Case{200, 127}, Case{3, 0}, Case{398, 255}, Case{6, 0}, Case{395, 255}}) {
        scrolls.clear();
        SetFocus(parent);
        Click(c.x);
        EXPECT_EQ(Position(), c.position) << "x " << c.x;
        ASSERT_EQ(scrolls.size(), 1u) << "x " << c.x;  // sent even when the position stays
        EXPECT_EQ(scrolls[0].first, WPARAM{TB_THUMBPOSITION});
        EXPECT_EQ(scrolls[0].second, reinterpret_cast<LPARAM>(slider));
        EXPECT_EQ(GetFocus(), edit);
    }
}

TEST_F(SliderTest, ThumbIsBlackWhileTheBuddyHasTheFocus) {
    Click(200);  // 127, drawn centred at x 199
    const int thumbX = kSliderLeft + 199, thumbY = kSliderTop + 8;
    const WindowPixels focused = CaptureClient(parent);
    EXPECT_EQ(focused.At(thumbX, thumbY), kBlack);
    EXPECT_EQ(focused.At(thumbX + 2, kSliderTop + 9), kBlack);
    EXPECT_NE(focused.At(thumbX + 20, thumbY), kBlack);
    SetFocus(parent);
    SendMessageW(slider, kSetBuddy + 1, 0,
                 0);  // as the edit's ChildControlProc does on losing the focus
    Pump();
    const WindowPixels unfocused = CaptureClient(parent);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(unfocused.At(thumbX, thumbY),
              std::uint32_t{GetRValue(face)} << 16 | GetGValue(face) << 8 | GetBValue(face));
    focused.SavePng("slider-focused.png");
}

TEST_F(SliderTest, DragFollowsTheMouseBeyondTheControlUntilReleased) {
    MouseAt(50);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    Pump();
    EXPECT_EQ(GetCapture(), slider);
    MouseAt(300);
    Pump();
    EXPECT_EQ(Position(), 255 * 294 / 389);
    MouseAt(-60);
    Pump();
    EXPECT_EQ(Position(), 0);
    MouseAt(1000);
    Pump();
    EXPECT_EQ(Position(), 255);
    MouseButton(MOUSEEVENTF_LEFTUP);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    const std::size_t notified = scrolls.size();
    MouseAt(100);
    Pump();
    EXPECT_EQ(Position(), 255);
    EXPECT_EQ(scrolls.size(), notified);
}

TEST_F(SliderTest, LosingTheCaptureEndsTheDrag) {
    MouseAt(50);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    Pump();
    SetCapture(parent);
    ReleaseCapture();
    const int position = Position();
    MouseAt(300);
    Pump();
    EXPECT_EQ(Position(), position);
    MouseButton(MOUSEEVENTF_LEFTUP);
    Pump();
}

TEST_F(SliderTest, EmptyRangeAndNarrowControlStayUsable) {
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(5, 5));
    Click(200);
    EXPECT_EQ(Position(), 5);
    InvalidateRect(slider, nullptr, FALSE);
    Pump();
    DestroyWindow(slider);
    slider = MakeSlider(10);
    SendMessageW(slider, TBM_SETPOS, TRUE, 100);
    Click(8);
    EXPECT_EQ(Position(), 0);
}

}  // namespace
}  // namespace rindle
