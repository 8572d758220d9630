// GenericProc, the module's exported dialog procedure, driving dialogs of the test's own over a
// logging DialogHandler; and CenterDialog's placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/dialog_placement.h"
#include "shell/generic_proc.h"
#include "testhost/modal_driver.h"

namespace rindle {
namespace {

// The 32-bit module exports the procedure under its stdcall-decorated name.
#ifdef _WIN64
constexpr char kGenericProcExport[] = "GenericProc";
#else
// The 16 is the byte count of the four 4-byte arguments (HWND, UINT, WPARAM, LPARAM) in the
// stdcall decoration.
constexpr char kGenericProcExport[] = "_GenericProc@16";
#endif

// The screen size passed to CenterDialogPosition, which keeps the dialog's right and bottom edges
// on it.
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

TEST(CenterDialogPosition, CentresAThirdDownAndShiftsLeftByACaptionButton) {
    struct Case {
        const char* name;
        ScreenRect area;
        int width, height, button;
        bool systemMenu;
        ScreenPoint expected;
    };
    // Further traces. Without a system menu, the shift is 18 - 18/3 = 12, giving 338. In the third
    // case, (110 - 10) / 3 = 33 below top 10 gives 43. Past the right edge, 1332 is pulled back to
    // 1280 - 300 = 980. Past the bottom, 1000 becomes 1024 - 200 = 824. Left of the screen, -400 +
    // 100 - 18 = -318 is not clamped. When there is no free room, the area's edge is used, still a
    // button further left.
    const Case cases[] = {
        // (800 - 300) / 2 = 250 to the left edge at 100, less one 18-pixel button.
        {"worked example", {100, 0, 900, 600}, 300, 150, 18, true, {332, 150}},
        {"no system menu shifts by two thirds", {100, 0, 900, 600}, 300, 150, 18, false,
         {338, 150}},
        {"third of the free height, truncated", {0, 10, 400, 120}, 100, 10, 18, true, {132, 43}},
        {"taller than the area starts at its top", {0, 200, 400, 400}, 100, 300, 18, true,
         {132, 200}},
        {"wider than the area starts a button left of it", {50, 0, 150, 400}, 200, 10, 18, true,
         {32, 130}},
        {"past the right edge", {1000, 0, 2000, 600}, 300, 100, 18, true, {980, 166}},
        {"past the bottom edge", {0, 900, 400, 1400}, 100, 200, 18, true, {132, 824}},
        {"larger than the screen", {0, 0, 1280, 1024}, 1400, 1100, 18, true, {0, 0}},
        {"left of the screen is kept", {-400, 0, 0, 300}, 200, 100, 18, true, {-318, 66}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenPoint at = CenterDialogPosition(c.area, c.width, c.height, c.button,
                                                    c.systemMenu, kScreenWidth, kScreenHeight);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

// An in-memory dialog template with three buttons: OK (1), Cancel (2) and Apply (3).
class DialogTemplate {
public:
    // The header holds, in order: the style, an extended style of 0, three items, x and y of 0,
    // and a size of 200 by 80.
    explicit DialogTemplate(DWORD style) {
        Put32(style), Put32(0), Put16(3), Put16(0), Put16(0), Put16(200), Put16(80);
        // The point size and face name follow only when DS_SETFONT is in the style, matching the
        // template format.
        Put16(0), Put16(0), PutText("generic");  // no menu, the dialog class, a caption
        if (style & DS_SETFONT) Put16(8), PutText("MS Shell Dlg");
        Button(IDOK, 10, "OK"), Button(IDCANCEL, 70, "Cancel"), Button(kApply, 130, "Apply");
    }
    // words_ is a vector of WORD, which gives the 16-bit alignment a dialog template needs. The
    // pointer stays valid only while this object lives unchanged.
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

    static constexpr int kApply = 3;

private:
    void Put16(WORD w) { words_.push_back(w); }
    void Put32(DWORD d) { Put16(LOWORD(d)), Put16(HIWORD(d)); }
    // Each char is widened to one WORD, so only plain ASCII text comes out as the same UTF-16
    // characters.
    void PutText(const char* text) {
        while (*text) Put16(WORD(*text++));
        Put16(0);
    }
    void Button(int id, short x, const char* caption) {
        if (words_.size() % 2) Put16(0);  // items start on a DWORD boundary
        // The item's style and an extended style of 0 come first; then x, y 50, width 50, height
        // 14 and the control id.
        Put32(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON), Put32(0);
        Put16(WORD(x)), Put16(50), Put16(50), Put16(14), Put16(WORD(id));
        Put16(0xFFFF), Put16(0x0080), PutText(caption), Put16(0);  // button class, no data
    }

    std::vector<WORD> words_;
};

// A DialogHandler whose operations log what they receive.
struct LoggingHandler {
    // base must stay the first member: Logger turns a DialogHandler pointer back into its
    // LoggingHandler by a plain cast.
    DialogHandler base;
    std::vector<std::string> log;
    HWND windowAtInit = nullptr;
    int messagesHeard = 0;  // by OnMessage, the system's own traffic included
};

LoggingHandler* Logger(DialogHandler* handler) {
    return reinterpret_cast<LoggingHandler*>(handler);
}

// The first operation is left null. The lambdas capture nothing, so they convert to plain function
// pointers.
const DialogHandlerOps kLoggingOps = {
    nullptr,
    [](DialogHandler* h) {
        Logger(h)->log.push_back("init");
        // The window seen at init is kept, to compare with the handle the driver found.
        Logger(h)->windowAtInit = h->window;
    },
    [](DialogHandler* h, int id, int code, LPARAM lParam) {
        // The notification code is logged in decimal, so EN_CHANGE (0x300) appears as 768.
        Logger(h)->log.push_back("command " + std::to_string(id) + " " + std::to_string(code) +
                                 " " + std::to_string(lParam));
    },
    [](DialogHandler* h, UINT message, WPARAM wParam, LPARAM lParam) {
        ++Logger(h)->messagesHeard;
        // Messages at or above WM_USER are logged as their offset, so WM_USER + 5 appears as 5.
        if (message < WM_USER) return;  // the system's own traffic varies between versions
        Logger(h)->log.push_back("message " + std::to_string(message - WM_USER) + " " +
                                 std::to_string(wParam) + " " + std::to_string(lParam));
    },
};

class GenericProcTest : public testing::Test {
protected:
    // One owner window for the whole suite: under Wine without a window manager, hiding a
    // window that has been active costs a two-second wait.
    static void SetUpTestSuite() {
        // A visible 800 by 600 popup at (100, 80); CentresOverTheParentsClientArea measures
        // against its client area.
        owner = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 100, 80, 800, 600,
                                nullptr, nullptr, nullptr, nullptr);
    }
    static void TearDownTestSuite() { DestroyWindow(owner); }

    // The module is loaded again for each test and freed in TearDown, so each test gets
    // GenericProc from a fresh load.
    void SetUp() override {
        ASSERT_NE(owner, nullptr);
        module = LoadLibraryA(RINDLE_MODULE_PATH);
        ASSERT_NE(module, nullptr);
        proc = reinterpret_cast<DLGPROC>(
            reinterpret_cast<void*>(GetProcAddress(module, kGenericProcExport)));
        ASSERT_NE(proc, nullptr);
    }
    void TearDown() override { FreeLibrary(module); }

    // Opens a dialog through GenericProc with the given handler, drives it, and gives its
    // result.
    INT_PTR Run(DialogHandler* handler, std::vector<ModalStep> steps,
                DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT) {
        DialogTemplate dialog(style);
        INT_PTR result = 0;
        // The outcome is kept in last, so tests can compare the dialog handle and see a timeout.
        last = DriveModalDialog(
            [&] {
                result = DialogBoxIndirectParamA(nullptr, dialog.get(), owner, proc,
                                                 reinterpret_cast<LPARAM>(handler));
            },
            {std::move(steps)});
        EXPECT_NE(last.dialog, nullptr) << "the dialog did not open";
        EXPECT_FALSE(last.timedOut) << "the dialog did not close";
        return result;
    }

    static HWND owner;
    HMODULE module = nullptr;
    DLGPROC proc = nullptr;
    ModalOutcome last;
    // Starts with the logging operations, both other pointers null, an empty log and no messages
    // heard.
    LoggingHandler handler{{&kLoggingOps, nullptr, nullptr}, {}, nullptr, 0};
};

HWND GenericProcTest::owner = nullptr;

void Command(HWND dialog, int id, int code, LPARAM lParam = 0) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), lParam);
}

// Expected log: the Apply click with lParam 77, then OK carrying EN_CHANGE, which is forwarded but
// leaves the dialog open. Next comes WM_USER + 5 as "message 5 6 7", and finally the OK click,
// which is logged and also ends the dialog with IDOK.
TEST_F(GenericProcTest, ForwardsInitCommandsAndMessagesToTheHandler) {
    bool openAfterCommands = false;
    const INT_PTR result = Run(&handler.base, {[&](HWND dialog) {
        Command(dialog, DialogTemplate::kApply, BN_CLICKED, 77);
        Command(dialog, IDOK, EN_CHANGE);  // OK with a notification: not a click
        SendMessageA(dialog, WM_USER + 5, 6, 7);
        openAfterCommands = IsWindowVisible(dialog);
        Command(dialog, IDOK, BN_CLICKED);
    }});
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(openAfterCommands);
    EXPECT_EQ(handler.windowAtInit, last.dialog);
    EXPECT_EQ(handler.base.window, last.dialog);
    const std::vector<std::string> expected = {
        "init", "command 3 0 77", "command 1 768 0", "message 5 6 7", "command 1 0 0"};
    EXPECT_EQ(handler.log, expected);
}

TEST_F(GenericProcTest, OkAndCancelEndTheDialogWithTheirIdOnlyWithoutANotification) {
    bool openAfterCommands = false;
    // The first step sends OK and Cancel with non-zero notification codes and clicks Apply; none
    // of these may close the dialog, which the second step checks before cancelling.
    Run(&handler.base, {[](HWND dialog) {
                            Command(dialog, IDCANCEL, 0x8000);
                            Command(dialog, IDOK, 1);
                            Command(dialog, DialogTemplate::kApply, BN_CLICKED);
                        },
                        [&](HWND dialog) {
                            openAfterCommands = IsWindowVisible(dialog);
                            Command(dialog, IDCANCEL, BN_CLICKED);
                        }});
    EXPECT_TRUE(openAfterCommands);

    struct Case {
        const char* name;
        WPARAM wParam;
        INT_PTR result;
    };
    const Case cases[] = {
        {"OK", MAKEWPARAM(IDOK, 0), IDOK},
        {"Cancel", MAKEWPARAM(IDCANCEL, 0), IDCANCEL},
#ifdef _WIN64
        // Only bits 16 to 31 hold the notification.
        {"OK with bits above 31", (WPARAM(1) << 40) | IDOK, IDOK},
#endif
    };
    // In each case a single WM_COMMAND must end the dialog with the expected id.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(&handler.base,
                      {[&](HWND dialog) { SendMessageA(dialog, WM_COMMAND, c.wParam, 0); }}),
                  c.result);
    }
}

TEST_F(GenericProcTest, WithoutAHandlerTheDialogStillWorks) {
    struct Case {
        const char* name;
        ModalStep act;
        INT_PTR result;
    };
    const Case cases[] = {
        {"OK", [](HWND d) { Command(d, IDOK, BN_CLICKED); }, IDOK},
        {"Cancel", [](HWND d) { Command(d, IDCANCEL, BN_CLICKED); }, IDCANCEL},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no handler, a WM_USER message is sent first; then each way of closing must still
        // give its id and leave the owner enabled.
        const INT_PTR result = Run(nullptr, {
            [](HWND dialog) { SendMessageA(dialog, WM_USER + 5, 6, 7); },
            c.act,
        });
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(GenericProcTest, AClosedDialogsHandlerHearsNothingFromTheNextDialog) {
    Run(&handler.base, {[](HWND dialog) { Command(dialog, IDOK, BN_CLICKED); }});
    // The first dialog's count is taken after it closed; it must not grow while the second dialog
    // runs.
    const int heard = handler.messagesHeard;
    // The next dialog's messages before its WM_INITDIALOG (WM_SETFONT) find no current
    // handler.
    LoggingHandler second{{&kLoggingOps, nullptr, nullptr}, {}, nullptr, 0};
    Run(&second.base, {[](HWND dialog) {
        SendMessageA(dialog, WM_USER + 1, 0, 0);
        Command(dialog, IDOK, BN_CLICKED);
    }});
    EXPECT_EQ(handler.messagesHeard, heard);
    EXPECT_EQ(second.log, (std::vector<std::string>{"init", "message 1 0 0", "command 1 0 0"}));
}

TEST_F(GenericProcTest, CentresOverTheParentsClientArea) {
    RECT client{};
    GetClientRect(owner, &client);
    // The client rectangle's two corners are converted to screen coordinates, the space the
    // dialog's window rectangle is in.
    MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const int button = GetSystemMetrics(SM_CXSIZE);
    for (const bool systemMenu : {true, false}) {
        SCOPED_TRACE(systemMenu ? "with a system menu" : "without one");
        RECT box{};
        Run(&handler.base,
            {[&](HWND dialog) {
                GetWindowRect(dialog, &box);
                Command(dialog, IDOK, BN_CLICKED);
            }},
            WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | (systemMenu ? WS_SYSMENU : 0));
        const int width = box.right - box.left, height = box.bottom - box.top;
        // The same shift as in CenterDialogPosition: a full caption button with a system menu,
        // otherwise two thirds of one (18 gives 12).
        const int shift = systemMenu ? button : button - button / 3;
        EXPECT_EQ(box.left, client.left + (client.right - client.left - width) / 2 - shift);
        EXPECT_EQ(box.top, client.top + (client.bottom - client.top - height) / 3);
    }
}

}  // namespace
}  // namespace rindle
