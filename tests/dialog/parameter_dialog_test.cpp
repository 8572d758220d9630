// The parameter dialog as a user meets it: opening, placement, OK and the three ways to cancel,
// Reset while Alt is held, edits, arrow keys and the wheel, the owner window, and the paths of
// the UI hooks suite.
#include <algorithm>
#include <cstring>

#include "tests/dialog/dialog_host.h"

namespace rindle {
namespace {

constexpr SPErr kSuiteFailure = FourCharCode("Fail");
constexpr ParameterBlock kScripted = {300, 70, -5, 120, 80};

// Posted rather than sent, so the cancel is queued and the dialog handles it in its own modal loop
// after the current step has returned.
void Cancel(HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }

// The index of the first logged call of a procedure at or after from, or -1; for the suite
// calls, only those about the named suite.
int FindCall(const TestHost& host, const std::string& procedure, std::size_t from = 0,
             const char* suite = nullptr) {
    // A plain scan from from onwards; callers compare the returned indices to prove that one host
    // call came before another.
    for (std::size_t i = from; i < host.calls.size(); ++i) {
        const HostCall& call = host.calls[i];
        if (call.procedure != procedure) continue;
        // Only with a suite given is the call's object read, as a C string naming the suite; calls
        // without that name are passed over.
        if (suite && std::strcmp(static_cast<const char*>(call.object), suite) != 0) continue;
        return static_cast<int>(i);
    }
    return -1;
}

// Counts exact entries of the form "<what> <suite name> 1", so an entry for any other suite, or
// with another trailing number, is not counted.
int CountSuiteCalls(const HostSuites& suites, const char* what) {
    const std::string call = std::string(what) + " " + kPSUIHooksSuite + " 1";
    return static_cast<int>(std::count(suites.suiteCalls.begin(), suites.suiteCalls.end(), call));
}

TEST_F(DialogTest, OpensWithTheBlocksValuesAndOkStoresSlidersAndPosition) {
    // The block is kScripted, whose threshold 300 lies above the slider's top of 255 and whose
    // bias -5 lies below its bottom of 0.
    const ModalOutcome outcome =
        RunDialog({[](HWND dialog) {
                      // The slider limits a scripted 300; the edit keeps it until edited.
                      EXPECT_EQ(SliderPosition(dialog, IDC_THRESHOLD_SLIDER), 255);
                      EXPECT_EQ(Text(dialog, IDC_THRESHOLD_EDIT), "300");
                      EXPECT_EQ(SliderPosition(dialog, IDC_SOFTNESS_SLIDER), 70);
                      EXPECT_EQ(Text(dialog, IDC_BIAS_EDIT), "-5");
                      // The bias slider shows 0 while its edit still reads "-5", just as the
                      // threshold edit keeps "300" above a slider at 255.
                      EXPECT_EQ(SliderPosition(dialog, IDC_BIAS_SLIDER), 0);
                      EXPECT_EQ(Text(dialog, IDOK), "OK");
                      EXPECT_EQ(Text(dialog, IDC_CANCEL_RESET), "Cancel");
                      EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "100 %");
                      EXPECT_TRUE(IsFocused(dialog, IDOK));
                      RECT window{};
                      GetWindowRect(dialog, &window);
                      // The dialog opens at the block's stored position (120, 80).
                      EXPECT_EQ(window.left, 120);
                      EXPECT_EQ(window.top, 80);
                      // Moved before OK, so the position checked below can only have come from the
                      // window as it was when OK was pressed.
                      SetWindowPos(dialog, nullptr, 130, 95, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                  }},
                  kScripted);
    ASSERT_NE(outcome.dialog, nullptr);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(startResult, noErr);
    const ParameterBlock stored = Block();
    // OK stores the slider positions, not the edit texts: 300 becomes 255 and -5 becomes 0.
    EXPECT_EQ(stored.threshold, 255);
    EXPECT_EQ(stored.softness, 70);
    EXPECT_EQ(stored.bias, 0);
    // The stored position is where the step moved the window, not the 120, 80 it opened at.
    EXPECT_EQ(stored.dialogX, 130);
    EXPECT_EQ(stored.dialogY, 95);
    EXPECT_TRUE(host.misuse.empty());
}

TEST_F(DialogTest, StoredPositionStaysOnTheScreenAndNoneCentres) {
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        std::int32_t x, y;
        bool centred;
    };
    // 5000 lies beyond any screen and must be pulled back so the whole window shows; -1 in either
    // coordinate counts as no stored position and centres in both directions.
    for (const Case c : {Case{5000, 5000, false}, Case{-1, 50, true}, Case{50, -1, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        RECT window{};
        RunDialog({[&window](HWND dialog) {
                      GetWindowRect(dialog, &window);
                      Cancel(dialog);
                  }},
                  {10, 70, 0, c.x, c.y});
        const int w = window.right - window.left, h = window.bottom - window.top;
        // Both halves are divided separately, so for a 500 wide window on a 1920 wide screen this
        // is 1420 when pulled back and 960 - 250 = 710 when centred.
        EXPECT_EQ(window.left, c.centred ? screenW / 2 - w / 2 : screenW - w);
        EXPECT_EQ(window.top, c.centred ? screenH / 2 - h / 2 : screenH - h);
    }
}

TEST_F(DialogTest, EscCloseBoxAndCancelButtonCancelWithoutStoring) {
    const std::vector<std::pair<const char*, ModalStep>> ways = {
        {"Esc", [](HWND) { PressKey(VK_ESCAPE); }},
        {"close box", [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); }},
        {"Cancel button", [](HWND dialog) { ClickCentre(GetDlgItem(dialog, IDC_CANCEL_RESET)); }},
    };
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        // Each way of cancelling follows an edit of softness, so a block that was written would
        // show 12 instead of 70.
        std::vector<ModalStep> steps = {
            [](HWND dialog) { TypeInto(dialog, IDC_SOFTNESS_EDIT, "12"); }, cancel};
        Wait(steps, 10);
        const ModalOutcome outcome = RunDialog(steps, kScripted);
        EXPECT_FALSE(outcome.timedOut);
        // The steps that Wait added after the cancel never run, because the cancel already ended
        // the dialog.
        EXPECT_LT(outcome.stepsRun, int(steps.size()));  // ended before the script did
        EXPECT_EQ(startResult, userCanceledErr);
        // Both fields keep kScripted's values: nothing from the edit or the window reaches the
        // block.
        EXPECT_EQ(Block().softness, 70);
        EXPECT_EQ(Block().dialogX, 120);
    }
}

TEST_F(DialogTest, AltTurnsCancelIntoResetWhichKeepsTheDialogOpen) {
    std::vector<ModalStep> steps = {
        [](HWND dialog) {
            TypeInto(dialog, IDC_THRESHOLD_EDIT, "99");
            TypeInto(dialog, IDC_BIAS_EDIT, "40");
            // Alt stays down across the step boundary; the Wait between steps lets the dialog
            // handle the key before the caption is read.
            HoldKey(VK_MENU, true);
        },
        [](HWND dialog) {
            EXPECT_EQ(Text(dialog, IDC_CANCEL_RESET), "Reset");
            ClickCentre(GetDlgItem(dialog, IDC_CANCEL_RESET));
        }};
    Wait(steps);
    steps.push_back([](HWND dialog) {
        // Reset brings back 10, 70 and 0, not the block's 300 and -5, so it does not reread the
        // block.
        EXPECT_EQ(SliderPosition(dialog, IDC_THRESHOLD_SLIDER), 10);
        EXPECT_EQ(Text(dialog, IDC_THRESHOLD_EDIT), "10");
        EXPECT_EQ(SliderPosition(dialog, IDC_SOFTNESS_SLIDER), 70);
        EXPECT_EQ(Text(dialog, IDC_SOFTNESS_EDIT), "70");
        EXPECT_EQ(SliderPosition(dialog, IDC_BIAS_SLIDER), 0);
        EXPECT_EQ(Text(dialog, IDC_BIAS_EDIT), "0");
        // Alt is released inside the dialog so the next step can see the caption change back.
        HoldKey(VK_MENU, false);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IDC_CANCEL_RESET), "Cancel");
        // Alt released as a plain key-up, as Wine delivers it after a click, restores the caption.
        HWND edit = GetDlgItem(dialog, IDC_BIAS_EDIT);
        // Sent straight to the edit, so the dialog's handling of Alt arriving at a child is done
        // before the next line reads the caption.
        SendMessageW(edit, WM_SYSKEYDOWN, VK_MENU, 0x20000001);
        EXPECT_EQ(Text(dialog, IDC_CANCEL_RESET), "Reset");
        // A WM_KEYUP rather than a WM_SYSKEYUP still ends the Reset caption.
        SendMessageW(edit, WM_KEYUP, VK_MENU, 0xC0000001);
        EXPECT_EQ(Text(dialog, IDC_CANCEL_RESET), "Cancel");
        // Esc and the close box cancel while Alt is held.
        SendMessageW(edit, WM_SYSKEYDOWN, VK_MENU, 0x20000001);
        // Alt is down again here, yet IDCANCEL still ends the dialog instead of resetting.
        Cancel(dialog);
    });
    Wait(steps, 10);
    const ModalOutcome outcome = RunDialog(steps, kScripted);
    // Released after RunDialog too, so a held Alt cannot leak into later tests even if the dialog
    // ended early.
    HoldKey(VK_MENU, false);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(startResult, userCanceledErr);
    EXPECT_EQ(Block().threshold, 300);  // Reset writes nothing to the block
}

TEST_F(DialogTest, TypingMovesTheSliderAndKeepsTheText) {
    RunDialog({[](HWND dialog) {
        struct Case {
            int edit, slider;
            const char* text;
            int position;
        };
        // Leading spaces and trailing letters are ignored, text without digits counts as 0, a
        // number too large for any range stops at 255, softness stops at 100, bias stops at 0
        // below, and a plus sign is accepted.
        const Case cases[] = {
            {IDC_THRESHOLD_EDIT, IDC_THRESHOLD_SLIDER, "42", 42},
            {IDC_THRESHOLD_EDIT, IDC_THRESHOLD_SLIDER, "abc", 0},
            {IDC_THRESHOLD_EDIT, IDC_THRESHOLD_SLIDER, "  17px", 17},
            {IDC_THRESHOLD_EDIT, IDC_THRESHOLD_SLIDER, "99999999999", 255},
            {IDC_SOFTNESS_EDIT, IDC_SOFTNESS_SLIDER, "150", 100},
            {IDC_BIAS_EDIT, IDC_BIAS_SLIDER, "-7", 0},
            {IDC_BIAS_EDIT, IDC_BIAS_SLIDER, "+33", 33},
        };
        for (const Case& c : cases) {
            TypeInto(dialog, c.edit, c.text);
            EXPECT_EQ(SliderPosition(dialog, c.slider), c.position) << c.text;
            // The edit keeps exactly what was typed; only the slider takes the parsed and limited
            // value.
            EXPECT_EQ(Text(dialog, c.edit), c.text);
        }
        Cancel(dialog);
    }});
}

TEST_F(DialogTest, ArrowKeysStepThePairOfTheFocusedEdit) {
    std::vector<ModalStep> steps = {[](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_THRESHOLD_EDIT));
        PressKey(VK_UP);  // at the maximum: unchanged, and the edit is rewritten with it
    }};
    Wait(steps);
    steps.push_back([](HWND dialog) {
        // The scripted 300 sits above the range, so Up leaves the slider at its 255 and the edit
        // is rewritten to "255".
        EXPECT_EQ(SliderPosition(dialog, IDC_THRESHOLD_SLIDER), 255);
        EXPECT_EQ(Text(dialog, IDC_THRESHOLD_EDIT), "255");
        // Each Down moves one step, from 255 to 253.
        PressKey(VK_DOWN);
        PressKey(VK_DOWN);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(SliderPosition(dialog, IDC_THRESHOLD_SLIDER), 253);
        EXPECT_EQ(Text(dialog, IDC_THRESHOLD_EDIT), "253");
        // The whole text is selected, so the keypad's plus types over it: no zoom in an edit.
        PressKey(VK_ADD);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        // The lone "+" parses to 0, as text without digits does, and the zoom label stays at 100
        // %.
        EXPECT_EQ(Text(dialog, IDC_THRESHOLD_EDIT), "+");
        EXPECT_EQ(SliderPosition(dialog, IDC_THRESHOLD_SLIDER), 0);
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "100 %");
        SetFocus(GetDlgItem(dialog, IDOK));
        PressKey(VK_UP);  // not in an edit: no slider moves
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        // Up with OK focused changed neither of the other sliders.
        EXPECT_EQ(SliderPosition(dialog, IDC_SOFTNESS_SLIDER), 70);
        EXPECT_EQ(SliderPosition(dialog, IDC_BIAS_SLIDER), 0);
        Cancel(dialog);
    });
    RunDialog(steps, kScripted);
}

TEST_F(DialogTest, WheelStepsTheFocusedPairAwayFromThePreview) {
    std::vector<ModalStep> steps = {[](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_SOFTNESS_EDIT));
        MoveMouse(dialog, 560, 200);  // right of the preview
        // One notch of 120 moves softness one step, from 70 to 71.
        Wheel(120);
    }};
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(SliderPosition(dialog, IDC_SOFTNESS_SLIDER), 71);
        EXPECT_EQ(Text(dialog, IDC_SOFTNESS_EDIT), "71");
        Wheel(60);  // less than a notch
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        // The half notch left 71; the following -360 is three notches down, to 68.
        EXPECT_EQ(SliderPosition(dialog, IDC_SOFTNESS_SLIDER), 71);
        Wheel(-360);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(SliderPosition(dialog, IDC_SOFTNESS_SLIDER), 68);
        // The wheel away from the preview never zooms.
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "100 %");
        Cancel(dialog);
    });
    RunDialog(steps);
}

// The x in a slider's client area where the mouse sets a position.
int SliderX(HWND dialog, int sliderId, int position, int max) {
    RECT window{};
    GetWindowRect(GetDlgItem(dialog, sliderId), &window);
    // The slider's travel is its width less 6 pixels at each end, where x = 6 stands for position
    // 0.
    const int span = window.right - window.left - 12;
    // With a span of 200 and position 10: 2000 / 255 is 7.84, rounded up to 8, so x is 14; 8 * 255
    // / 200 = 10.2 truncates back to 10, whereas x = 13 would give 7 * 255 / 200 = 8.
    return 6 + (position * span + max - 1) / max;  // rounded up, so the truncation lands on it
}

TEST_F(DialogTest, SliderDragEndsInAnUndoableEdit) {
    std::vector<ModalStep> steps = {[](HWND dialog) {
        HWND slider = GetDlgItem(dialog, IDC_THRESHOLD_SLIDER);
        // Pressed where the current threshold of 10 already sits, so the press alone changes
        // nothing.
        MoveMouse(slider, SliderX(dialog, IDC_THRESHOLD_SLIDER, 10, 255), 6);
        MouseButton(MOUSEEVENTF_LEFTDOWN);
    }};
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_TRUE(IsFocused(dialog, IDC_THRESHOLD_EDIT));  // the click handed the focus on
        // The mouse moves to position 40 and 30 pixels down, still inside the drag.
        MoveMouse(GetDlgItem(dialog, IDC_THRESHOLD_SLIDER),
                  SliderX(dialog, IDC_THRESHOLD_SLIDER, 40, 255), 30);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(SliderPosition(dialog, IDC_THRESHOLD_SLIDER), 40);
        EXPECT_EQ(Text(dialog, IDC_THRESHOLD_EDIT), "40");  // kept in step during the drag
        MouseButton(MOUSEEVENTF_LEFTUP);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IDC_THRESHOLD_EDIT), "40");
        const LRESULT selection = SendDlgItemMessageW(dialog, IDC_THRESHOLD_EDIT, EM_GETSEL, 0, 0);
        // The whole "40" is selected, from 0 to 2.
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), 2);
        // A single undo reverts both the text and the slider to 10, so the drag's end reached the
        // edit as one undoable replacement.
        SendDlgItemMessageW(dialog, IDC_THRESHOLD_EDIT, EM_UNDO, 0, 0);
        EXPECT_EQ(Text(dialog, IDC_THRESHOLD_EDIT), "10");
        EXPECT_EQ(SliderPosition(dialog, IDC_THRESHOLD_SLIDER), 10);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    RunDialog(steps);
    // OK stores the undone 10, not the dragged 40.
    EXPECT_EQ(Block().threshold, 10);
}

TEST_F(DialogTest, TabIntoASliderLandsInItsEdit) {
    std::vector<ModalStep> steps = {[](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_CANCEL_RESET));
        PressKey(VK_TAB);
    }};
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_TRUE(IsFocused(dialog, IDC_THRESHOLD_EDIT));
        HoldKey(VK_SHIFT, true);
        // Going back with Shift+Tab also ends in the threshold edit.
        PressKey(VK_TAB);
        HoldKey(VK_SHIFT, false);
    });
    Wait(steps);
    steps.push_back([](HWND dialog) {
        EXPECT_TRUE(IsFocused(dialog, IDC_THRESHOLD_EDIT));
        Cancel(dialog);
    });
    RunDialog(steps);
}

TEST_F(DialogTest, OwnedByTheHostWindowOrByNoneWithoutPlatformData) {
    HWND ownerSeen = nullptr;
    const ModalStep readOwner = [&ownerSeen](HWND dialog) {
        ownerSeen = GetWindow(dialog, GW_OWNER);
        Cancel(dialog);
    };
    RunDialog({readOwner});
    // The dialog's owner is the host window given through the platform data.
    EXPECT_EQ(ownerSeen, owner.window());

    host.platform.hwnd = 0;
    // Seeded with a value that is not null, so a step that never ran cannot pass for an unowned
    // dialog.
    ownerSeen = reinterpret_cast<HWND>(1);
    EXPECT_NE(RunDialog({readOwner}).dialog, nullptr);
    EXPECT_EQ(ownerSeen, nullptr);

    // Without platform data at all, the dialog is still shown, with no owner.
    host.record.platformData = nullptr;
    ownerSeen = reinterpret_cast<HWND>(1);
    EXPECT_NE(RunDialog({readOwner}).dialog, nullptr);
    EXPECT_EQ(ownerSeen, nullptr);
    // readOwner cancels each dialog, so Start reports the user's cancel.
    EXPECT_EQ(startResult, userCanceledErr);
}

TEST_F(DialogTest, NoSuiteAccessShowsNoDialog) {
    // Without access to the basic suite no window opens and Start reports a cancel; the Cancel
    // step never runs.
    host.record.sSPBasic = nullptr;
    const ModalOutcome outcome = RunDialog({Cancel});
    EXPECT_EQ(outcome.dialog, nullptr);
    EXPECT_EQ(startResult, userCanceledErr);
}

TEST_F(DialogTest, UIHooksSuiteIsAcquiredOnTheFirstMoveAndReleasedWhenTheDialogEnds) {
    std::vector<std::string> cursorsSeen;
    std::vector<ModalStep> steps = {[this](HWND dialog) {
        EXPECT_EQ(CountSuiteCalls(suites, "acquire"), 0);  // nothing acquired before a mouse move
        // (250, 190) lies inside the preview, so this move makes the dialog want the hand cursor.
        MoveMouse(dialog, 250, 190);
    }};
    Wait(steps);
    // Then out to the right of the preview, where the cursor must go back to the arrow.
    steps.push_back([](HWND dialog) { MoveMouse(dialog, 560, 200); });
    Wait(steps);
    steps.push_back([this, &cursorsSeen](HWND dialog) {
        // Copied while the dialog is still open.
        cursorsSeen = uiHooks.cursors;
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    RunDialog(steps);
    EXPECT_EQ(startResult, noErr);
    ASSERT_FALSE(cursorsSeen.empty());
    // The hand was set over the preview and the arrow was the last cursor, set outside it.
    EXPECT_NE(std::find(cursorsSeen.begin(), cursorsSeen.end(), kPSCursorHand), cursorsSeen.end());
    EXPECT_EQ(cursorsSeen.back(), kPSCursorArrow);
    // One acquire and one matching release for the whole dialog, however many moves there were,
    // and none left outstanding.
    EXPECT_EQ(CountSuiteCalls(suites, "acquire"), 1);
    EXPECT_EQ(CountSuiteCalls(suites, "release"), 1);
    EXPECT_EQ(suites.Outstanding(), 0);
    // Released when the dialog ended, before Start went on to ask for the output.
    const int release = FindCall(host, "ReleaseSuite", 0, kPSUIHooksSuite);
    const int firstAdvance = FindCall(host, "advanceState");
    ASSERT_GE(release, 0);
    // The release falls between the first and the second advanceState calls.
    EXPECT_GT(release, firstAdvance);
    EXPECT_GT(FindCall(host, "advanceState", firstAdvance + 1), release);
}

TEST_F(DialogTest, SuiteFailureEndsTheDialogAndReachesTheHost) {
    // From now on every attempt to acquire the UI hooks suite returns kSuiteFailure.
    suites.FailAcquire(kPSUIHooksSuite, kSuiteFailure);
    std::vector<ModalStep> steps = {[](HWND dialog) { MoveMouse(dialog, 250, 190); }};
    // Extra steps that must never run, since the failure ends the dialog on the first move.
    Wait(steps, 20);
    const ModalOutcome outcome = RunDialog(steps, kScripted);
    ASSERT_NE(outcome.dialog, nullptr);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_LT(outcome.stepsRun, int(steps.size()));
    // Start's result is 16 bits wide, so only the low 16 bits of the four character code arrive.
    EXPECT_EQ(startResult, static_cast<std::int16_t>(kSuiteFailure & 0xFFFF));
    // Nothing was stored: the threshold is still kScripted's 300.
    EXPECT_EQ(Block().threshold, 300);
    ASSERT_EQ(image->progress.size(), 1u);
    EXPECT_EQ(image->progress[0], std::make_pair(1, 1));
    EXPECT_EQ(CountSuiteCalls(suites, "acquire"), 1);
    EXPECT_EQ(CountSuiteCalls(suites, "release"), 0);  // never acquired, so never released
    // The suite was never had, so no cursor was set through it.
    EXPECT_EQ(host.CountCalls("SetCursor"), 0);
    // Every host buffer the dialog took was given back.
    EXPECT_EQ(buffers.Outstanding(), 0);
}

// Refuses the creation of every dialog window, as a system out of resources would.
LRESULT CALLBACK RefuseDialogs(int code, WPARAM wParam, LPARAM lParam) {
    // Within a WH_CBT hook, a nonzero return for HCBT_CREATEWND stops the window from being
    // created.
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        // The class is compared as the atom pointer it is passed as; windows named by a class
        // string never match, so they are still created.
        if (create->lpcs->lpszClass == MAKEINTRESOURCEW(0x8002)) return 1;  // the dialog class
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(DialogTest, DialogThatCannotBeCreatedCountsAsAcceptedWithTheBlockUnchanged) {
    // Hooked for this thread only, where the dialog is created.
    HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseDialogs, nullptr, GetCurrentThreadId());
    const ModalOutcome outcome = RunDialog({Cancel}, kScripted);
    // Removed as soon as the dialog has been attempted, so later tests create their windows
    // normally.
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(outcome.dialog, nullptr);
    EXPECT_EQ(startResult, noErr);  // the filter ran
    // Neither the threshold nor the position changed, though Start reported success.
    EXPECT_EQ(Block().threshold, 300);
    EXPECT_EQ(Block().dialogX, 120);
    // Start still went through two advanceState calls without any dialog.
    EXPECT_EQ(image->advanceCalls.size(), 2u);
}

bool SliderClassExists(HINSTANCE instance) {
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    // GetClassInfoExW returns nonzero only if a class of that name is registered for that
    // instance.
    return GetClassInfoExW(instance, L"CustomSlider", &info) != 0;
}

// Loads the module, runs one dialog (cancelled) and unloads the module again; the module's
// instance. With leaveClassBehind, a class of the slider's name already exists for the module,
// as a class that an earlier load left behind would.
HINSTANCE RunDialogInFreshModule(bool leaveClassBehind) {
    HINSTANCE instance = nullptr;
    // Its own host and helpers, apart from the fixture's, so this module load belongs to this
    // function alone.
    TestHost host;
    HostSuites suites(host);
    HostUIHooks hooks(suites);
    HostBuffers buffers(host);
    HostDisplay display(host);
    EXPECT_TRUE(host.Load(RINDLE_MODULE_PATH)) << host.loadError;
    // The instance by which the module registers its window classes.
    instance = GetModuleHandleW(RINDLE_MODULE_NAME);
    if (leaveClassBehind) {
        WNDCLASSW leftBehind{};
        // A bare class under the module's own instance and the slider's name, as one a former load
        // of the module would have left behind.
        leftBehind.lpfnWndProc = DefWindowProcW;
        leftBehind.hInstance = instance;
        leftBehind.lpszClassName = L"CustomSlider";
        EXPECT_NE(RegisterClassW(&leftBehind), 0);
    }
    HostImage image(host, {plugInModeGrayScale, 1, 8, 64, 48});
    // The parameters selector runs before Start, as a host calls them.
    EXPECT_EQ(host.Call(filterSelectorParameters), noErr);
    bool registered = false;
    const ModalScript script{{[&](HWND dialog) {
                                 // Checked while the dialog is open, so the class exists then even
                                 // when one had already been there.
                                 registered = SliderClassExists(instance);
                                 Cancel(dialog);
                             }},
                             10000};
    const ModalOutcome outcome =
        DriveModalDialog([&host] { host.Call(filterSelectorStart); }, script);
    EXPECT_NE(outcome.dialog, nullptr);
    EXPECT_TRUE(registered);
    return instance;
}

// A module that is unloaded takes its window class with it, also one it found already there;
// loaded again, it registers anew.
TEST(DialogModule, UnloadingUnregistersTheSliderClass) {
    // A clean run after the one with the leftover class shows that the leftover was removed too.
    for (bool leaveClassBehind : {false, true, false}) {
        SCOPED_TRACE(leaveClassBehind);
        // After the module is gone, no class of that name remains for its instance.
        EXPECT_FALSE(SliderClassExists(RunDialogInFreshModule(leaveClassBehind)));
    }
}

}  // namespace
}  // namespace rindle
