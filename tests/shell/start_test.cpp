// Start over the stand-in host's image: every exit of the selector, the host-state advances
// with and without the dialog, the rectangles in both sizes, and the engine's output.
#include <climits>

#include "dialog/parameter_dialog_ids.h"
#include "testhost/modal_driver.h"
#include "tests/shell/filter_run_fixture.h"

namespace rindle {
namespace {

constexpr ParameterBlock kBlock = {25, 40, 60, -1, -1};
constexpr VRect kSentinel32 = {1, 2, 3, 4};
constexpr Rect kSentinel16 = {5, 6, 7, 8};

bool operator==(const VRect& a, const VRect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
bool operator==(const Rect& a, const Rect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

using Progress = std::vector<std::pair<std::int32_t, std::int32_t>>;
const Progress kDone = {{1, 1}};

class StartTest : public FilterRunTest {
  protected:
    // Start with the dialog driven by the steps; the dialog, if one opened, is gone after.
    ModalOutcome StartWithDialog(std::vector<ModalStep> steps) {
        return DriveModalDialog([&] { host.Call(filterSelectorStart); }, {std::move(steps), 10000});
    }
    // The host calls of the last selector, without the suite calls of the registry read.
    std::vector<std::string> HostCalls() const {
        std::vector<std::string> names;
        for (const std::string& name : host.ProcedureNames()) {
            if (name == "lockProc" || name == "unlockProc" || name == "advanceState" ||
                name == "progressProc" || name == "newProc") {
                names.push_back(name);
            }
        }
        return names;
    }
};

void Press(HWND dialog, int id) { PostMessageW(dialog, WM_COMMAND, id, 0); }

TEST_F(StartTest, RefusedImageEndsStartBeforeAnyHostCall) {
    MakeImage({plugInModeIndexedColor, 3, 8, 4, 4});
    GiveParameters(kBlock, 1);
    host.bigDocument.inRect32 = kSentinel32;
    host.resultOnEntry = kUntouched;
    EXPECT_EQ(host.Call(filterSelectorStart), filterBadMode);
    // PluginMain still unlocks both handles; Start itself locks nothing and asks for nothing.
    EXPECT_EQ(host.ProcedureNames(),
              (std::vector<std::string>{"PluginMain", "unlockProc", "unlockProc"}));
    EXPECT_EQ(Values(Block()), Values(kBlock));
    EXPECT_EQ(Flag(), 1);
    EXPECT_TRUE(host.bigDocument.inRect32 == kSentinel32);
}

TEST_F(StartTest, WithoutTheDialogAdvancesOnceThenRunsTheEngineAndEmptiesTheRectangles) {
    HostImage& document = MakeImage({plugInModeRGBColor, 3, 8, 12, 9, 5});
    const std::vector<std::uint8_t> original = document.pixels;
    GiveParameters(kBlock, 0);
    EXPECT_EQ(host.Call(filterSelectorStart), noErr);
    EXPECT_EQ(HostCalls(), (std::vector<std::string>{"lockProc", "lockProc", "advanceState",
                                                     "progressProc", "unlockProc", "unlockProc"}));
    ASSERT_EQ(document.advanceCalls.size(), 1u);
    const AdvanceCall& asked = document.advanceCalls[0];
    EXPECT_TRUE(asked.bigDocument);
    EXPECT_TRUE(asked.inRect == (VRect{0, 0, 9, 12}));
    EXPECT_TRUE(asked.outRect == (VRect{0, 0, 9, 12}));
    EXPECT_EQ(asked.inLoPlane, 0);
    EXPECT_EQ(asked.inHiPlane, 2);
    EXPECT_EQ(asked.outLoPlane, 0);
    EXPECT_EQ(asked.outHiPlane, 2);
    EXPECT_EQ(document.progress, kDone);
    EXPECT_TRUE(host.bigDocument.inRect32 == VRect{});
    EXPECT_TRUE(host.bigDocument.outRect32 == VRect{});
    EXPECT_EQ(Flag(), 0);
    EXPECT_TRUE(document.GuardsIntact());
    ASSERT_TRUE(document.ApplyOutput());
    EXPECT_EQ(document.pixels, EngineOutput(document.Layout(), original, 25, 40, 60));
    EXPECT_NE(document.pixels, original);
    EXPECT_TRUE(host.misuse.empty());
}

// The module's output equals the engine's over the same pixels, for formats of every depth,
// with and without alpha, padded and bottom-up buffers, and parameters outside the dialog's
// ranges, which reach the engine as they stand.
TEST_F(StartTest, OutputEqualsTheEngineOutputForTheSameImageAndParameters) {
    struct Case {
        const char* name;
        ImageLayout layout;
        ParameterBlock block;
    };
    const Case cases[] = {
        {"grey 8", {plugInModeGrayScale, 1, 8, 17, 11}, {10, 70, 0, -1, -1}},
        {"grey 16 with alpha, bottom-up",
         {plugInModeGray16, 2, 16, 13, 10, 3, true},
         {12, 80, 5, -1, -1}},
        {"RGB 32 with alpha", {plugInModeRGB96, 4, 32, 9, 14, 0}, {30, 100, 100, -1, -1}},
        {"CMYK 16 with alpha, padded", {plugInModeCMYK64, 5, 16, 10, 10, 7}, {0, 1, 50, -1, -1}},
        {"multichannel 8, two planes", {plugInModeMultichannel, 2, 8, 15, 6}, {40, 20, 0, -1, -1}},
        {"Lab 8, threshold 300", {plugInModeLabColor, 3, 8, 16, 12, 0, true}, {300, 70, 0, -1, -1}},
        {"duotone 32, out of range", {plugInModeDuotone, 1, 32, 8, 8}, {-5, 250, -400, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.reset();
        HostImage& document = MakeImage(c.layout);
        const std::vector<std::uint8_t> original = document.pixels;
        GiveParameters(c.block, 0);
        ASSERT_EQ(host.Call(filterSelectorStart), noErr);
        EXPECT_TRUE(document.GuardsIntact());
        ASSERT_TRUE(document.ApplyOutput());
        EXPECT_EQ(document.pixels, EngineOutput(c.layout, original, c.block.threshold,
                                                c.block.softness, c.block.bias));
    }
    EXPECT_TRUE(host.misuse.empty());
}

TEST_F(StartTest, BigDocumentUsesOnlyTheThirtyTwoBitRectangles) {
    HostImage& document = MakeImage({plugInModeRGBColor, 3, 8, 40000, 1});
    GiveParameters(kBlock, 0);
    host.record.inRect = host.record.outRect = kSentinel16;
    EXPECT_EQ(host.Call(filterSelectorStart), noErr);
    ASSERT_EQ(document.advanceCalls.size(), 1u);
    EXPECT_TRUE(document.advanceCalls[0].bigDocument);
    EXPECT_TRUE(document.advanceCalls[0].inRect == (VRect{0, 0, 1, 40000}));
    EXPECT_TRUE(document.advanceCalls[0].outRect == (VRect{0, 0, 1, 40000}));
    EXPECT_TRUE(host.record.inRect == kSentinel16);
    EXPECT_TRUE(host.record.outRect == kSentinel16);
    EXPECT_TRUE(host.bigDocument.inRect32 == VRect{});
    EXPECT_TRUE(host.bigDocument.outRect32 == VRect{});
    EXPECT_EQ(document.progress, kDone);
}

TEST_F(StartTest, WithoutBigDocumentDataUsesTheSixteenBitRectangles) {
    host.record.bigDocumentData = nullptr;
    HostImage& document = MakeImage();
    GiveParameters(kBlock, 0);
    host.bigDocument.inRect32 = host.bigDocument.outRect32 = kSentinel32;
    EXPECT_EQ(host.Call(filterSelectorStart), noErr);
    ASSERT_EQ(document.advanceCalls.size(), 1u);
    EXPECT_FALSE(document.advanceCalls[0].bigDocument);
    EXPECT_TRUE(document.advanceCalls[0].inRect == (VRect{0, 0, 9, 12}));
    EXPECT_TRUE(document.advanceCalls[0].outRect == (VRect{0, 0, 9, 12}));
    EXPECT_TRUE(host.record.inRect == Rect{});
    EXPECT_TRUE(host.record.outRect == Rect{});
    EXPECT_TRUE(host.bigDocument.inRect32 == kSentinel32);
    EXPECT_TRUE(host.bigDocument.outRect32 == kSentinel32);
}

// No parameters handle, or one that cannot be locked: Start ends with the locking step's
// result, asks the host for nothing and leaves the flag.
TEST_F(StartTest, EndsWhenTheHandlesCannotBeLocked) {
    HostImage& document = MakeImage();
    GiveParameters(kBlock, 1);
    const Handle parameters = host.record.parameters;
    host.record.parameters = nullptr;
    EXPECT_EQ(host.Call(filterSelectorStart), filterBadParameters);
    host.record.parameters = parameters;
    host.FailAlways("lockProc");
    EXPECT_EQ(host.Call(filterSelectorStart), memFullErr);
    host.StopFailing("lockProc");
    EXPECT_TRUE(document.advanceCalls.empty());
    EXPECT_TRUE(document.progress.empty());
    EXPECT_TRUE(suites.suiteCalls.empty());
    EXPECT_EQ(Flag(), 1);
    EXPECT_TRUE(host.AllUnlocked());
}

TEST_F(StartTest, FailedSecondAdvanceEndsStartWithItsCode) {
    HostImage& document = MakeImage();
    GiveParameters(kBlock, 0);
    document.advanceStateError = -1234;
    host.FailOnCall("advanceState", 1);
    EXPECT_EQ(host.Call(filterSelectorStart), -1234);
    EXPECT_EQ(Flag(), 0);
    EXPECT_TRUE(document.progress.empty());
    EXPECT_TRUE(host.bigDocument.outRect32 == (VRect{0, 0, 9, 12}));
}

TEST_F(StartTest, DialogAcceptedAdvancesTwiceAndClearsTheFlag) {
    HostImage& document = MakeImage();
    GiveParameters(kBlock, 1);
    host.bigDocument.outRect32 = {};
    const ModalOutcome outcome = StartWithDialog({[](HWND dialog) { Press(dialog, IDOK); }});
    EXPECT_NE(outcome.dialog, nullptr);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(host.result, noErr);
    ASSERT_EQ(document.advanceCalls.size(), 2u);
    // The preview reads the input: only the input rectangle is set at the first advance.
    EXPECT_TRUE(document.advanceCalls[0].inRect == (VRect{0, 0, 9, 12}));
    EXPECT_TRUE(document.advanceCalls[0].outRect == VRect{});
    EXPECT_TRUE(document.advanceCalls[1].outRect == (VRect{0, 0, 9, 12}));
    EXPECT_EQ(Flag(), 0);
    EXPECT_EQ(document.progress, kDone);
    // OK wrote the dialog's position.
    EXPECT_GE(Block().dialogX, 0);
    EXPECT_GE(Block().dialogY, 0);
}

TEST_F(StartTest, DialogCancelledEndsWithUserCanceledAndKeepsTheFlag) {
    HostImage& document = MakeImage();
    GiveParameters(kBlock, 1);
    const ModalOutcome outcome = StartWithDialog({[](HWND dialog) { Press(dialog, IDCANCEL); }});
    EXPECT_NE(outcome.dialog, nullptr);
    EXPECT_EQ(host.result, userCanceledErr);
    EXPECT_EQ(Flag(), 1);
    EXPECT_EQ(document.advanceCalls.size(), 1u);
    EXPECT_TRUE(document.progress.empty());
    EXPECT_TRUE(host.bigDocument.inRect32 == (VRect{0, 0, 9, 12}));
    EXPECT_EQ(Values(Block()), Values(kBlock));
}

TEST_F(StartTest, FailedFirstAdvanceShowsNoDialog) {
    HostImage& document = MakeImage();
    GiveParameters(kBlock, 1);
    host.FailOnCall("advanceState", 1);
    document.advanceStateError = userCanceledErr;
    const ModalOutcome outcome = StartWithDialog({});
    EXPECT_EQ(outcome.dialog, nullptr);
    EXPECT_EQ(host.result, userCanceledErr);
    EXPECT_EQ(document.advanceCalls.size(), 1u);
    EXPECT_EQ(Flag(), 1);
    EXPECT_TRUE(document.progress.empty());
}

TEST_F(StartTest, WithoutSuiteAccessTheDialogCountsAsCancelled) {
    HostImage& document = MakeImage();
    GiveParameters(kBlock, 1);
    host.record.sSPBasic = nullptr;
    const ModalOutcome outcome = StartWithDialog({});
    EXPECT_EQ(outcome.dialog, nullptr);
    EXPECT_EQ(host.result, userCanceledErr);
    EXPECT_EQ(Flag(), 1);
    EXPECT_TRUE(document.progress.empty());
}

// The dialog ends when the UI hooks suite cannot be acquired (at the first mouse move): Start
// reports the low 16 bits of the suite's error, never 0, then progress and empty rectangles.
TEST_F(StartTest, UIHooksFailureReachesTheHostAsTheLowWordOfItsCode) {
    struct Case {
        SPErr error;
        OSErr expected;
    };
    for (Case c : {Case{0x7FFF1234, 0x1234}, Case{-1, -1}, Case{0x10000, filterBadParameters}}) {
        SCOPED_TRACE(c.error);
        image.reset();
        HostImage& document = MakeImage();
        GiveParameters(kBlock, 1);
        suites.FailAcquire(kPSUIHooksSuite, c.error);
        StartWithDialog(
            {[](HWND dialog) { SendMessageW(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20)); }});
        EXPECT_EQ(host.result, c.expected);
        EXPECT_EQ(Flag(), 1);
        EXPECT_EQ(document.advanceCalls.size(), 1u);
        EXPECT_EQ(document.progress, kDone);
        EXPECT_TRUE(host.bigDocument.inRect32 == VRect{});
        EXPECT_TRUE(host.bigDocument.outRect32 == VRect{});
        EXPECT_EQ(Values(Block()), Values(kBlock));
    }
}

// What advanceState hands over must hold the image: otherwise no engine runs.
TEST_F(StartTest, RefusesBuffersThatCannotHoldTheImage) {
    struct Case {
        const char* name;
        void (*spoil)(FilterRecord&);
    };
    const Case cases[] = {
        {"no input", [](FilterRecord& r) { r.inData = nullptr; }},
        {"no output", [](FilterRecord& r) { r.outData = nullptr; }},
        {"short input rows", [](FilterRecord& r) { r.inRowBytes = 12 * 3 - 1; }},
        {"short bottom-up output rows", [](FilterRecord& r) { r.outRowBytes = -(12 * 3 - 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.reset();
        HostImage& document = MakeImage();
        document.afterAdvance = c.spoil;
        GiveParameters(kBlock, 0);
        EXPECT_EQ(host.Call(filterSelectorStart), filterBadParameters);
        EXPECT_TRUE(document.progress.empty());
        EXPECT_TRUE(document.GuardsIntact());
    }
}

TEST_F(StartTest, EmptyImageNeedsNoBuffers) {
    HostImage& document = MakeImage({plugInModeRGBColor, 3, 8, 0, 5});
    GiveParameters(kBlock, 0);
    EXPECT_EQ(host.Call(filterSelectorStart), noErr);
    EXPECT_EQ(document.progress, kDone);
}

// An engine failure reaches the host as the low word of its code, with progress reported: here
// '!MEM' for a row too wide for any edge map, with buffers that the engine never touches.
TEST_F(StartTest, EngineFailureReachesTheHostAsItsLowWord) {
    HostImage& document = MakeImage({plugInModeGrayScale, 1, 8, 1, 1});
    host.bigDocument.imageSize32 = {1, INT_MAX};
    document.afterAdvance = [](FilterRecord& r) {
        static std::uint8_t untouchable[1];
        r.inData = r.outData = untouchable;
        r.inRowBytes = r.outRowBytes = INT_MAX;
    };
    GiveParameters(kBlock, 0);
    EXPECT_EQ(host.Call(filterSelectorStart), 17741);  // 0x454D, from '!MEM'
    EXPECT_EQ(document.progress, kDone);
    EXPECT_TRUE(host.bigDocument.inRect32 == VRect{});
    EXPECT_TRUE(host.bigDocument.outRect32 == VRect{});
}

// A host that restores the parameters of an earlier run into a freshly loaded module hands
// over an empty data slot: Start and Finish create the flag, with no dialog asked for.
TEST_F(StartTest, FreshModuleWithEarlierParametersRunsWithoutTheDialog) {
    HostImage& document = MakeImage();
    GiveParameters(kBlock, 1);
    host.dataSlot = 0;
    EXPECT_EQ(host.Call(filterSelectorStart), noErr);
    EXPECT_NE(host.dataSlot, 0);
    EXPECT_EQ(Flag(), 0);
    EXPECT_EQ(document.advanceCalls.size(), 1u);
    host.dataSlot = 0;
    EXPECT_EQ(host.Call(filterSelectorFinish), noErr);
    EXPECT_NE(host.dataSlot, 0);
    EXPECT_EQ(suites.registry.count("5B1C7E94-2D3A-4F6B-8E21-97C4A0D3E6F8"), 1u);
    EXPECT_TRUE(host.AllUnlocked());
}

// The flag created for an empty data slot stays in the slot when the block cannot be locked;
// it must not ask the next Start for the dialog.
TEST_F(StartTest, FlagCreatedForAnEmptySlotIsZeroWhenTheBlockCannotBeLocked) {
    HostImage& document = MakeImage();
    GiveParameters(kBlock, 1);
    host.dataSlot = 0;
    host.FailOnCall("lockProc", 1);
    EXPECT_EQ(host.Call(filterSelectorStart), memFullErr);
    ASSERT_NE(host.dataSlot, 0);
    EXPECT_EQ(Flag(), 0);
    EXPECT_TRUE(document.advanceCalls.empty());
    EXPECT_TRUE(host.AllUnlocked());
}

}  // namespace
}  // namespace rindle
