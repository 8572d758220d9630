// The About box, opened by selector 0 of the real module: its texts, its placement, and the
// ways it closes. A capture of it is written beside the build for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "shell/dialog_placement.h"
#include "shell/localized_text.h"
#include "testhost/modal_driver.h"
#include "testhost/test_host.h"
#include "tests/shell/window_capture.h"

namespace rindle {
namespace {

// What a host may put in the result before About; a box that was shown reports noErr.
constexpr std::int16_t kPresetByHost = 0x1234;
constexpr int kScreenWidth = 1000, kScreenHeight = 800;

TEST(AboutBoxPosition, CentresOverTheParentAndStaysOnTheScreen) {
    struct Case {
        const char* name;
        ScreenRect over;
        int width, height;
        ScreenPoint expected;
    };
    const Case cases[] = {
        {"centred", {100, 100, 601, 401}, 200, 100, {250, 200}},
        {"odd halves truncate", {0, 0, 5, 7}, 3, 3, {1, 2}},
        {"past the right edge", {800, 100, 1000, 300}, 300, 100, {700, 150}},
        {"past the bottom edge", {100, 700, 300, 900}, 100, 200, {150, 600}},
        {"left of the screen", {-500, 100, -100, 300}, 100, 100, {0, 150}},
        {"above the screen", {100, -300, 300, -100}, 100, 100, {150, 0}},
        {"wider than the screen", {0, 0, 1000, 800}, 1200, 100, {-200, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenPoint at = AboutBoxPosition(c.over, c.width, c.height, kScreenWidth,
                                                kScreenHeight);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

std::string ControlText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

RECT WindowBox(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    return box;
}

// Focus changes left over from an earlier window can make Wine resync its key state with the
// X server, which never saw a key sent through SendInput; so let them settle, then hold the key
// until the system reports it down.
void HoldKeyConfirmed(WORD virtualKey) {
    for (int attempt = 0; attempt < 20 && GetAsyncKeyState(virtualKey) >= 0; ++attempt) {
        PumpMessages(20);
        HoldKey(virtualKey, true);
        PumpMessages(20);
    }
}

class AboutBoxTest : public testing::Test {
protected:
    // One host window for the whole suite: under Wine without a window manager, hiding a
    // window that has been active costs a two-second wait.
    static void SetUpTestSuite() {
        hostWindow = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 200, 150, 700,
                                     500, nullptr, nullptr, nullptr, nullptr);
    }
    static void TearDownTestSuite() { DestroyWindow(hostWindow); }

    void SetUp() override {
        ASSERT_NE(hostWindow, nullptr);
        ASSERT_TRUE(host.Load(RINDLE_MODULE_PATH)) << host.loadError;
        host.platform.hwnd = 0;
        host.resultOnEntry = kPresetByHost;
    }
    void TearDown() override { HoldKey(VK_SHIFT, false); }

    // The box opens over the host window, moved to the given screen rectangle.
    void OpenOverHostWindow(RECT box) {
        SetWindowPos(hostWindow, nullptr, box.left, box.top, box.right - box.left,
                     box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
        host.platform.hwnd = reinterpret_cast<std::intptr_t>(hostWindow);
    }

    // Opens the box through selector 0 and drives it; the host must hear of success.
    ModalOutcome RunAbout(std::vector<ModalStep> steps) {
        const ModalOutcome outcome = DriveModalDialog(
            [&] { EXPECT_EQ(host.Call(filterSelectorAbout), noErr); }, {std::move(steps)});
        EXPECT_NE(outcome.dialog, nullptr) << "the About box did not open";
        EXPECT_FALSE(outcome.timedOut) << "the About box did not close";
        return outcome;
    }

    static HWND hostWindow;
    TestHost host;
};

HWND AboutBoxTest::hostWindow = nullptr;

TEST_F(AboutBoxTest, ShowsBannerVersionAndNoticeAndClosesOnEscape) {
    OpenOverHostWindow({200, 150, 900, 650});
    std::string version, notice;
    BITMAP banner{};
    bool hostDisabled = false;
    RECT box{};
    RunAbout({[&](HWND dialog) {
                  box = WindowBox(dialog);
                  version = ControlText(dialog, 1014);
                  notice = ControlText(dialog, 1015);
                  auto image = reinterpret_cast<HGDIOBJ>(
                      SendDlgItemMessageA(dialog, 1012, STM_GETIMAGE, IMAGE_BITMAP, 0));
                  GetObjectA(image, sizeof banner, &banner);
                  hostDisabled = !IsWindowEnabled(hostWindow);
                  SaveWindowCapture(dialog, "about.png");
                  PressKey(VK_ESCAPE);
              }});
    EXPECT_EQ(version, "Version 1.0.2");
    EXPECT_EQ(notice, SelectLocalizedText(kTextAboutDescription, 0));
    EXPECT_EQ(banner.bmWidth, 343);
    EXPECT_EQ(banner.bmHeight, 65);
    // Centred over the host window, which is disabled while the box is open.
    EXPECT_EQ(box.left, 550 - (box.right - box.left) / 2);
    EXPECT_EQ(box.top, 400 - (box.bottom - box.top) / 2);
    EXPECT_TRUE(hostDisabled);
    EXPECT_TRUE(IsWindowEnabled(hostWindow));
    EXPECT_EQ(host.ProcedureNames(), std::vector<std::string>{"PluginMain"});
}

TEST_F(AboutBoxTest, ShiftHeldAsItOpensAddsTheBuildNumber) {
    std::string version;
    HoldKeyConfirmed(VK_SHIFT);
    RunAbout({[&](HWND dialog) {
                  version = ControlText(dialog, 1014);
                  HoldKey(VK_SHIFT, false);
                  SaveWindowCapture(dialog, "about_shift.png");
                  PressKey(VK_ESCAPE);
              }});
    EXPECT_EQ(version, "Version 1.0.2 (build:16)");
}

TEST_F(AboutBoxTest, EscCloseBoxAndClickCloseItButEnterDoesNot) {
    struct Case {
        const char* name;
        ModalStep act;
        bool closes;
    };
    const Case cases[] = {
        {"Esc", [](HWND) { PressKey(VK_ESCAPE); }, true},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, true},
        {"click on the banner", [](HWND d) { ClickCentre(GetDlgItem(d, 1012)); }, true},
        {"Enter", [](HWND) { PressKey(VK_RETURN); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool openAfterwards = false;
        const ModalOutcome outcome = RunAbout({c.act, [&](HWND dialog) {
                                                   openAfterwards = IsWindowVisible(dialog);
                                                   PressKey(VK_ESCAPE);
                                               }});
        EXPECT_EQ(outcome.stepsRun, c.closes ? 1 : 2);
        EXPECT_EQ(openAfterwards, !c.closes);
    }
}

TEST_F(AboutBoxTest, OverTheScreenWithoutAHostWindowAndKeptOnTheScreen) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* name;
        bool hasHostWindow;
        RECT hostBox;
        int (*x)(int width, int screenWidth);
        int (*y)(int height, int screenHeight);
    };
    const Case cases[] = {
        {"no platform data: over the screen", false, {},
         [](int w, int sw) { return sw / 2 - w / 2; },
         [](int h, int sh) { return sh / 2 - h / 2; }},
        {"host window at the right and bottom edges", true,
         {screenWidth - 200, screenHeight - 100, screenWidth + 200, screenHeight + 100},
         [](int w, int sw) { return sw - w; }, [](int h, int sh) { return sh - h; }},
        {"host window left of and above the screen", true, {-400, -300, 0, 0},
         [](int, int) { return 0; }, [](int, int) { return 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hasHostWindow) {
            OpenOverHostWindow(c.hostBox);
            host.about.platformData = &host.platform;
        } else {
            host.about.platformData = nullptr;
        }
        RECT box{};
        RunAbout({[&](HWND dialog) {
            box = WindowBox(dialog);
            PressKey(VK_ESCAPE);
        }});
        EXPECT_EQ(box.left, c.x(box.right - box.left, screenWidth));
        EXPECT_EQ(box.top, c.y(box.bottom - box.top, screenHeight));
    }
}

TEST_F(AboutBoxTest, ABoxThatCannotOpenLeavesTheResultAsTheHostSetIt) {
    // An owner that is not a window makes the dialog manager refuse the box.
    host.platform.hwnd = 0x7FFF0001;
    std::int16_t result = noErr;
    const ModalOutcome outcome = DriveModalDialog(
        [&] { result = host.Call(filterSelectorAbout); },
        {{[](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }}, 3000});
    EXPECT_EQ(outcome.dialog, nullptr);
    EXPECT_EQ(result, kPresetByHost);
}

}  // namespace
}  // namespace rindle
