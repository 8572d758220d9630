// The parameter dialog as a user meets it: opening, placement, OK and the three ways to cancel,
// Reset while Alt is held, edits, arrow keys and the wheel, and the UI hooks suite's paths.
#include "tests/dialog/dialog_host.h"

namespace rindle {
namespace {

constexpr SPErr kSuiteFailure = FourCharCode("Fail");

TEST_F(DialogTest, OpensWithTheBlocksValuesAndOkStoresSlidersAndPosition) {
    std::vector<ModalStep> steps;
    steps.push_back([](HWND dialog) {
        // A scripted threshold of 300: the slider shows 255, the edit 300 until it is edited.
        EXPECT_EQ(SliderPosition(dialog, IDC_THRESHOLD_SLIDER), 255);
        EXPECT_EQ(Text(dialog, IDC_THRESHOLD_EDIT), "300");
        EXPECT_EQ(SliderPosition(dialog, IDC_SOFTNESS_SLIDER), 70);
        EXPECT_EQ(Text(dialog, IDC_BIAS_EDIT), "-5");
        EXPECT_EQ(SliderPosition(dialog, IDC_BIAS_SLIDER), 0);
        EXPECT_EQ(Text(dialog, IDOK), "OK");
        EXPECT_EQ(Text(dialog, IDC_CANCEL_RESET), "Cancel");
        EXPECT_EQ(Text(dialog, IDC_ZOOM_LABEL), "100 %");
        EXPECT_TRUE(IsFocused(dialog, IDOK));
        RECT window{};
        GetWindowRect(dialog, &window);
        EXPECT_EQ(window.left, 120);
        EXPECT_EQ(window.top, 80);
        SetWindowPos(dialog, nullptr, 130, 95, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    const ModalOutcome outcome = RunDialog(steps, {300, 70, -5, 120, 80});
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(startResult, noErr);
    const ParameterBlock stored = Block();
    EXPECT_EQ(stored.threshold, 255);
    EXPECT_EQ(stored.softness, 70);
    EXPECT_EQ(stored.bias, 0);
    EXPECT_EQ(stored.dialogX, 130);
    EXPECT_EQ(stored.dialogY, 95);
    EXPECT_TRUE(host.misuse.empty());
}

}  // namespace
}  // namespace rindle
