// PluginMain: the call context, the host-signature test, selector dispatch, the unlocking after
// every selector but About, and Continue.
#include <gtest/gtest.h>

#include "testhost/modal_driver.h"
#include "testhost/test_host.h"

namespace rindle {
namespace {

constexpr std::int16_t kUntouched = 0x1234;  // a result no step of the shell writes

class PluginMainTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Load(RINDLE_MODULE_PATH)) << host.loadError; }

    // A run of Parameters leaves both handles in place; the log starts after it.
    void CreateHandles() {
        ASSERT_EQ(host.Call(filterSelectorParameters), noErr);
        host.calls.clear();
    }
    // The last two calls are the unlocking of the data handle, then the parameters handle.
    void ExpectUnlockedAtEnd() {
        ASSERT_GE(host.calls.size(), 2u);
        const HostCall& data = host.calls[host.calls.size() - 2];
        const HostCall& parameters = host.calls.back();
        EXPECT_EQ(data.procedure, "unlockProc");
        EXPECT_EQ(data.object, host.DataHandle());
        EXPECT_EQ(parameters.procedure, "unlockProc");
        EXPECT_EQ(parameters.object, host.record.parameters);
        EXPECT_TRUE(host.AllUnlocked());
        EXPECT_TRUE(host.misuse.empty());
    }

    TestHost host;
};

TEST_F(PluginMainTest, UnknownSelectorsAreRefusedAndStillUnlock) {
    CreateHandles();
    for (std::int16_t selector : {6, -1, 100, -32768}) {
        SCOPED_TRACE(selector);
        host.calls.clear();
        EXPECT_EQ(host.Call(selector), filterBadParameters);
        EXPECT_EQ(host.ProcedureNames(),
                  (std::vector<std::string>{"PluginMain", "unlockProc", "unlockProc"}));
        ExpectUnlockedAtEnd();
    }
}

TEST_F(PluginMainTest, EverySelectorButAboutUnlocksBothHandles) {
    CreateHandles();
    host.record.imageMode = plugInModeIndexedColor;  // Start refuses it before locking anything
    for (std::int16_t selector = filterSelectorParameters; selector <= filterSelectorFinish;
         ++selector) {
        SCOPED_TRACE(selector);
        host.calls.clear();
        host.Call(selector);
        ExpectUnlockedAtEnd();
    }
}

TEST_F(PluginMainTest, UnknownSelectorWithoutHandlesUnlocksNothing) {
    EXPECT_EQ(host.Call(7), filterBadParameters);
    EXPECT_EQ(host.ProcedureNames(), std::vector<std::string>{"PluginMain"});
}

TEST_F(PluginMainTest, ForeignHostIsRefusedButStillGetsTheBigDocumentFlag) {
    CreateHandles();
    host.record.hostSig = 0;
    for (std::int16_t selector = filterSelectorParameters; selector <= 6; ++selector) {
        SCOPED_TRACE(selector);
        host.calls.clear();
        host.bigDocument.PluginUsing32BitCoordinates = 0;
        host.record.outRect = {1, 2, 3, 4};
        host.record.maxSpace = 99;
        EXPECT_EQ(host.Call(selector), filterBadParameters);
        // No handler ran and nothing was unlocked.
        EXPECT_EQ(host.ProcedureNames(), std::vector<std::string>{"PluginMain"});
        EXPECT_EQ(host.bigDocument.PluginUsing32BitCoordinates, 1);
        EXPECT_EQ(host.record.outRect.right, 4);
        EXPECT_EQ(host.record.maxSpace, 99);
    }
}

TEST_F(PluginMainTest, ForeignHostWithoutBigDocumentIsRefused) {
    host.record.hostSig = FourCharCode("8BFM");
    host.record.bigDocumentData = nullptr;
    EXPECT_EQ(host.Call(filterSelectorStart), filterBadParameters);
    EXPECT_EQ(host.ProcedureNames(), std::vector<std::string>{"PluginMain"});
}

TEST_F(PluginMainTest, EverySelectorButAboutSetsTheBigDocumentFlag) {
    host.Call(filterSelectorContinue);
    EXPECT_EQ(host.bigDocument.PluginUsing32BitCoordinates, 1);
}

TEST_F(PluginMainTest, AboutIgnoresTheSignatureReportsSuccessAndLeavesHandlesAlone) {
    CreateHandles();
    host.record.hostSig = 0;
    host.bigDocument.PluginUsing32BitCoordinates = 0;
    host.resultOnEntry = kUntouched;  // hosts may preset an error before About
    // The About box is modal: close it as Esc does.
    const ModalOutcome about = DriveModalDialog(
        [&] { EXPECT_EQ(host.Call(filterSelectorAbout), noErr); },
        {{[](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }}});
    EXPECT_FALSE(about.timedOut);
    EXPECT_EQ(host.ProcedureNames(), std::vector<std::string>{"PluginMain"});
    EXPECT_EQ(host.bigDocument.PluginUsing32BitCoordinates, 0);
}

TEST_F(PluginMainTest, ContinueEmptiesTheOutputRectangleOfTheDocumentsForm) {
    host.resultOnEntry = kUntouched;
    host.record.outRect = {1, 2, 3, 4};
    host.bigDocument.outRect32 = {10, 20, 40000, 30000};
    EXPECT_EQ(host.Call(filterSelectorContinue), kUntouched);
    EXPECT_EQ(host.bigDocument.outRect32.bottom, 0);
    EXPECT_EQ(host.bigDocument.outRect32.top | host.bigDocument.outRect32.left |
                  host.bigDocument.outRect32.right,
              0);
    EXPECT_EQ(host.record.outRect.right, 4);  // the 16-bit form is left alone

    host.record.bigDocumentData = nullptr;
    host.bigDocument.outRect32 = {10, 20, 40000, 30000};
    EXPECT_EQ(host.Call(filterSelectorContinue), kUntouched);
    EXPECT_EQ(host.record.outRect.top | host.record.outRect.left | host.record.outRect.bottom |
                  host.record.outRect.right,
              0);
    EXPECT_EQ(host.bigDocument.outRect32.right, 30000);
}

}  // namespace
}  // namespace rindle
