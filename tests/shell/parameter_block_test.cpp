// The parameter block: Parameters and Prepare, their handle creation and locking, and every
// failure of the host's handle procedures.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/parameter_block.h"
#include "testhost/test_host.h"

namespace rindle {
namespace {

// A result value that no step writes; the tests preset it as the host's result on entry, so
// getting it back shows the module left the result alone.
constexpr std::int16_t kUntouched = 0x1234;

// Flattens the block in a fixed order (threshold, softness, bias, dialogX, dialogY), which
// kDefaults and every expected vector below follow.
std::vector<std::int32_t> Values(const ParameterBlock& b) {
    return {b.threshold, b.softness, b.bias, b.dialogX, b.dialogY};
}
// The fresh block: threshold 10, softness 70, bias 0, and -1 for both dialog coordinates.
const std::vector<std::int32_t> kDefaults = {10, 70, 0, -1, -1};

// True only when the host knows the handle and every byte still holds kFreshHandleByte, so a null
// or unknown handle counts as a failure, not as unwritten.
bool Unwritten(TestHost& host, Handle handle) {
    HostHandle* block = host.FindHandle(handle);
    return block && std::all_of(block->bytes.begin(), block->bytes.end(),
                                [](std::uint8_t b) { return b == kFreshHandleByte; });
}

// Each test gets its own TestHost with the module loaded, so handles and the call log never carry
// over between tests.
class ParameterBlockTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Load(RINDLE_MODULE_PATH)) << host.loadError; }
    // Reads through record.parameters, so a handle must already exist before this is called.
    ParameterBlock& Block() { return *host.HandleData<ParameterBlock>(host.record.parameters); }
    // The one-byte data handle created next to the parameters handle; 1 asks for the dialog.
    std::uint8_t& Flag() { return *host.HandleData<std::uint8_t>(host.DataHandle()); }
    // Handles left by an earlier run, holding values other than the defaults.
    void HandBackEarlierRun() {
        // This Parameters call creates both handles; the writes below then make them differ from a
        // fresh run in every value and in the flag.
        ASSERT_EQ(host.Call(filterSelectorParameters), noErr);
        Block() = {200, 5, 50, 300, 400};
        Flag() = 0;
        // Clearing the log makes calls[1] the first host procedure of the next selector, right
        // after the PluginMain entry.
        host.calls.clear();
    }

    TestHost host;
};

TEST_F(ParameterBlockTest, FirstParametersCreatesBothHandlesWithDefaultsAndAsksForTheDialog) {
    EXPECT_EQ(host.Call(filterSelectorParameters), noErr);
    ASSERT_NE(host.record.parameters, nullptr);
    ASSERT_NE(host.dataSlot, 0);
    // Five 32-bit values make 20 bytes.
    EXPECT_EQ(host.FindHandle(host.record.parameters)->bytes.size(), 20u);
    EXPECT_EQ(host.FindHandle(host.DataHandle())->bytes.size(), 1u);
    EXPECT_EQ(Values(Block()), kDefaults);
    EXPECT_EQ(Flag(), 1);
    // Both handles are created before either is locked, and both are unlocked after PluginMain
    // returns.
    EXPECT_EQ(host.ProcedureNames(),
              (std::vector<std::string>{"PluginMain", "newProc", "newProc", "lockProc", "lockProc",
                                        "unlockProc", "unlockProc"}));
    // calls[1] and calls[2] are the two newProc calls; their values are the requested sizes, 20
    // and then 1.
    EXPECT_EQ(host.calls[1].value, 20);
    EXPECT_EQ(host.calls[2].value, 1);
    EXPECT_EQ(host.calls[3].value, 1);  // locked with move-high
    EXPECT_TRUE(host.AllUnlocked());
    EXPECT_TRUE(host.misuse.empty());
}

// A second Parameters call reuses both handles and still puts back the defaults and the flag.
TEST_F(ParameterBlockTest, ParametersResetsAnEarlierBlockWithoutNewHandles) {
    HandBackEarlierRun();
    Handle parameters = host.record.parameters;
    std::intptr_t data = host.dataSlot;
    EXPECT_EQ(host.Call(filterSelectorParameters), noErr);
    EXPECT_EQ(host.CountCalls("newProc"), 0);
    EXPECT_EQ(host.record.parameters, parameters);
    EXPECT_EQ(host.dataSlot, data);
    EXPECT_EQ(Values(Block()), kDefaults);
    EXPECT_EQ(Flag(), 1);
}

TEST_F(ParameterBlockTest, ParametersCreatesOnlyTheMissingDataHandle) {
    HandBackEarlierRun();
    Handle parameters = host.record.parameters;
    // Only the data handle is taken away, so exactly one newProc of size 1 is expected.
    host.dataSlot = 0;
    EXPECT_EQ(host.Call(filterSelectorParameters), noErr);
    EXPECT_EQ(host.record.parameters, parameters);
    ASSERT_NE(host.dataSlot, 0);
    EXPECT_EQ(host.ProcedureNames(),
              (std::vector<std::string>{"PluginMain", "newProc", "lockProc", "lockProc",
                                        "unlockProc", "unlockProc"}));
    EXPECT_EQ(host.calls[1].value, 1);
    EXPECT_EQ(Values(Block()), kDefaults);
    EXPECT_EQ(Flag(), 1);
}

TEST_F(ParameterBlockTest, NoParametersHandleWhenTheFirstNewFails) {
    // The first newProc fails, so no second handle is asked for and nothing is left to unlock.
    host.FailOnCall("newProc", 1);
    EXPECT_EQ(host.Call(filterSelectorParameters), memFullErr);
    EXPECT_EQ(host.record.parameters, nullptr);
    EXPECT_EQ(host.dataSlot, 0);
    EXPECT_EQ(host.ProcedureNames(), (std::vector<std::string>{"PluginMain", "newProc"}));
}

TEST_F(ParameterBlockTest, ParametersHandleStaysUnwrittenWhenTheSecondNewFails) {
    // The parameters handle exists, but the failed second allocation stops the module before any
    // lock or write.
    host.FailOnCall("newProc", 2);
    EXPECT_EQ(host.Call(filterSelectorParameters), memFullErr);
    ASSERT_NE(host.record.parameters, nullptr);
    EXPECT_EQ(host.dataSlot, 0);
    EXPECT_TRUE(Unwritten(host, host.record.parameters));
    EXPECT_EQ(host.CountCalls("lockProc"), 0);
    EXPECT_EQ(host.calls.back().procedure, "unlockProc");  // PluginMain's unlocking
    EXPECT_TRUE(host.AllUnlocked());
}

// Each lock that fails, alone or both: both are attempted, nothing is written, and whatever was
// locked is unlocked again.
TEST_F(ParameterBlockTest, ParametersWritesNothingWhenALockFails) {
    struct Case {
        const char* name;
        int failingLock;  // the Nth lockProc call; -1 every call
    };
    for (Case c : {Case{"parameters", 1}, Case{"data", 2}, Case{"both", -1}}) {
        SCOPED_TRACE(c.name);
        // Each case resets the log, both handles and any lockProc failure left by the previous
        // case, so fresh handles are created each time.
        host.calls.clear();
        host.record.parameters = nullptr;
        host.dataSlot = 0;
        host.StopFailing("lockProc");
        if (c.failingLock == -1) {
            host.FailAlways("lockProc");
        } else {
            host.FailOnCall("lockProc", c.failingLock);
        }
        EXPECT_EQ(host.Call(filterSelectorParameters), memFullErr);
        // Both locks are attempted even when the first one fails.
        EXPECT_EQ(host.CountCalls("lockProc"), 2);
        EXPECT_TRUE(Unwritten(host, host.record.parameters));
        EXPECT_TRUE(Unwritten(host, host.DataHandle()));
        EXPECT_TRUE(host.AllUnlocked());
    }
}

TEST_F(ParameterBlockTest, PrepareWithoutHandlesActsAsParametersAndAsksForNoMemory) {
    // Nonzero values, so the zeroes checked below can only come from Prepare.
    host.record.maxSpace = 123456;
    host.record.bufferSpace = 789;
    EXPECT_EQ(host.Call(filterSelectorPrepare), noErr);
    EXPECT_EQ(Values(Block()), kDefaults);
    EXPECT_EQ(Flag(), 1);
    EXPECT_EQ(host.record.maxSpace, 0);
    EXPECT_EQ(host.record.bufferSpace, 0);
    EXPECT_TRUE(host.AllUnlocked());
}

// With handles from an earlier run, Prepare keeps their contents and leaves the host's preset
// result.
TEST_F(ParameterBlockTest, PrepareKeepsAnEarlierBlockAndFlag) {
    HandBackEarlierRun();
    host.record.maxSpace = 5;
    host.record.bufferSpace = 6;
    host.resultOnEntry = kUntouched;
    EXPECT_EQ(host.Call(filterSelectorPrepare), kUntouched);
    EXPECT_EQ(Values(Block()), (std::vector<std::int32_t>{200, 5, 50, 300, 400}));
    EXPECT_EQ(Flag(), 0);
    EXPECT_EQ(host.record.maxSpace, 0);
    EXPECT_EQ(host.record.bufferSpace, 0);
    // Only the parameters handle is locked; PluginMain unlocks both.
    EXPECT_EQ(host.ProcedureNames(),
              (std::vector<std::string>{"PluginMain", "lockProc", "unlockProc", "unlockProc"}));
    // calls[1] is the single lockProc, made on the parameters handle.
    EXPECT_EQ(host.calls[1].object, host.record.parameters);
    EXPECT_TRUE(host.AllUnlocked());
}

TEST_F(ParameterBlockTest, PrepareStillAsksForNoMemoryWhenItsStepsFail) {
    HandBackEarlierRun();
    // Every lock fails, yet Prepare still returns the preset result and zeroes both memory fields.
    host.FailAlways("lockProc");
    host.record.maxSpace = host.record.bufferSpace = 7;
    host.resultOnEntry = kUntouched;
    EXPECT_EQ(host.Call(filterSelectorPrepare), kUntouched);  // a failed lock is not reported
    EXPECT_EQ(host.record.maxSpace, 0);
    EXPECT_EQ(host.record.bufferSpace, 0);

    // With no handles, Prepare takes the Parameters path, and the failing newProc is then reported
    // as memFullErr.
    host.record.parameters = nullptr;
    host.dataSlot = 0;
    host.FailAlways("newProc");
    host.record.maxSpace = host.record.bufferSpace = 7;
    EXPECT_EQ(host.Call(filterSelectorPrepare), memFullErr);
    EXPECT_EQ(host.record.maxSpace, 0);
    EXPECT_EQ(host.record.bufferSpace, 0);
}

}  // namespace
}  // namespace rindle
