// The scripting descriptor: what Start reads from a replayed descriptor, and what Finish
// records.
#include "dialog/parameter_dialog_ids.h"
#include "shell/last_used_parameters.h"
#include "testhost/modal_driver.h"
#include "tests/shell/filter_run_fixture.h"

namespace rindle {
namespace {

// The block every replay starts from. Only the first three fields are threshold, softness and
// bias, so each expectation below keeps 44 and 55 in the last two places unless the replay proves
// otherwise.
constexpr ParameterBlock kEarlier = {11, 22, 33, 44, 55};

// Builds an item of integer type. A test that needs another type writes the triple directly, as
// the "not an integer" case does.
DescriptorItem Integer(DescriptorKeyID key, std::int32_t value) {
    return {key, typeInteger, value};
}

class ScriptingTest : public FilterRunTest {
  protected:
    void SetUp() override {
        FilterRunTest::SetUp();
        // Start needs an image to advance over, so each test gets the default one before it calls
        // Start.
        MakeImage();
    }
    // Start with a replayed descriptor and no dialog; the block it leaves.
    std::vector<std::int32_t> StartReplaying(const std::vector<DescriptorItem>& items) {
        // The flag is 1, which would ask for the dialog. A run with no dialog therefore shows that
        // the play option, not the flag, decided.
        GiveParameters(kEarlier, 1);
        scripting.Replay(items, plugInDialogDontDisplay);
        // The check sits inside the helper, so every caller also asserts that Start succeeded.
        EXPECT_EQ(host.Call(filterSelectorStart), noErr);
        return Values(Block());
    }
};

TEST_F(ScriptingTest, ReplayedValuesAreShownInTheDialog) {
    // The flag is 0, so the parameters ask for no dialog. The dialog that opens is due to the
    // "display" play option alone.
    GiveParameters(kEarlier, 0);
    scripting.Replay({Integer(kThsh, 25), Integer(kSftn, 40), Integer(kBias, 60)},
                     plugInDialogDisplay);
    std::vector<UINT> shown;
    const ModalOutcome outcome = DriveModalDialog(
        [&] { host.Call(filterSelectorStart); },
        {{[&](HWND dialog) {
             // Reads each edit as a signed number. Each value must be the replayed one, not
             // kEarlier's 11, 22 or 33.
             for (int id : {IDC_THRESHOLD_EDIT, IDC_SOFTNESS_EDIT, IDC_BIAS_EDIT}) {
                 shown.push_back(GetDlgItemInt(dialog, id, nullptr, TRUE));
             }
             // Posts OK rather than sending it, so the press is queued for the dialog's own modal
             // loop after this step returns.
             PostMessageW(dialog, WM_COMMAND, IDOK, 0);
         }},
         10000});
    EXPECT_NE(outcome.dialog, nullptr);
    EXPECT_EQ(shown, (std::vector<UINT>{25, 40, 60}));
    EXPECT_EQ(host.result, noErr);
    // OK keeps the replayed values, so the block ends with 25, 40 and 60.
    EXPECT_EQ(Block().threshold, 25);
    EXPECT_EQ(Block().softness, 40);
    EXPECT_EQ(Block().bias, 60);
}

// Any play option but "display" replays silently, also when Parameters asked for the dialog.
TEST_F(ScriptingTest, OtherPlayOptionsRunWithoutTheDialog) {
    for (std::int16_t playInfo : {plugInDialogDontDisplay, plugInDialogSilent}) {
        SCOPED_TRACE(playInfo);
        GiveParameters(kEarlier, 1);
        scripting.Replay({Integer(kThsh, 25), Integer(kSftn, 40), Integer(kBias, 60)}, playInfo);
        EXPECT_EQ(host.Call(filterSelectorStart), noErr);
        // One advance means no dialog ran. An accepted dialog advances twice.
        EXPECT_EQ(host.CountCalls("advanceState"), 1);
        EXPECT_EQ(Values(Block()), (std::vector<std::int32_t>{25, 40, 60, 44, 55}));
    }
}

TEST_F(ScriptingTest, KeysAreReadInTheHostsOrderUntilOneFails) {
    struct Case {
        const char* name;
        std::vector<DescriptorItem> items;
        std::vector<std::int32_t> expected;
    };
    // Traced results: order does not matter; a repeated key takes its last value (9); a kPdpx item
    // writes nothing, and no key after it is read; an unknown key or a non-integer item stops
    // reading before anything is written; values pass through unclamped (300, -7, 1000).
    const Case cases[] = {
        {"softness only", {Integer(kSftn, 30)}, {11, 30, 33, 44, 55}},
        {"out of order",
         {Integer(kBias, 3), Integer(kThsh, 1), Integer(kSftn, 2)},
         {1, 2, 3, 44, 55}},
        {"a key twice", {Integer(kThsh, 1), Integer(kThsh, 9)}, {9, 22, 33, 44, 55}},
        {"PDPX stops the next key",
         {Integer(kThsh, 1), Integer(kPdpx, 7), Integer(kSftn, 2)},
         {1, 22, 33, 44, 55}},
        {"PDPX last",
         {Integer(kThsh, 1), Integer(kSftn, 2), Integer(kPdpx, 7)},
         {1, 2, 33, 44, 55}},
        {"an unknown key",
         {Integer(FourCharCode("Zzzz"), 5), Integer(kThsh, 1)},
         {11, 22, 33, 44, 55}},
        {"not an integer", {{kThsh, typeBoolean, 1}, Integer(kSftn, 2)}, {11, 22, 33, 44, 55}},
        {"unclamped",
         {Integer(kThsh, 300), Integer(kSftn, -7), Integer(kBias, 1000)},
         {300, -7, 1000, 44, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins again from kEarlier with flag 1, because StartReplaying calls
        // GiveParameters first.
        EXPECT_EQ(StartReplaying(c.items), c.expected);
    }
}

TEST_F(ScriptingTest, FailedIntegerReadLeavesItsFieldAndStopsAtTheNextKey) {
    // Only the first integer read fails. Threshold keeps 11, and softness is never asked for.
    host.FailOnCall("getIntegerProc", 1);
    EXPECT_EQ(StartReplaying({Integer(kThsh, 1), Integer(kSftn, 2)}),
              (std::vector<std::int32_t>{11, 22, 33, 44, 55}));
    // A single call proves that the loop stopped after the failure instead of moving to the next
    // key.
    EXPECT_EQ(host.CountCalls("getIntegerProc"), 1);
}

// The reader is told all five keys, closed, and the descriptor disposed of and cleared.
TEST_F(ScriptingTest, StartConsumesTheDescriptor) {
    GiveParameters(kEarlier, 1);
    scripting.Replay({Integer(kThsh, 25)}, plugInDialogDontDisplay);
    // The handle is saved before Start clears the field, so it can be looked up among the host's
    // live handles afterwards.
    const Handle descriptor = scripting.parameters.descriptor;
    EXPECT_EQ(host.Call(filterSelectorStart), noErr);
    // All five keys are expected even though the descriptor holds only threshold.
    EXPECT_EQ(scripting.expectedKeys,
              (std::vector<DescriptorKeyID>{kThsh, kSftn, kBias, kPdpx, kPdpy}));
    // No open tokens remain, which means the reader was closed.
    EXPECT_EQ(scripting.OpenTokens(), 0);
    EXPECT_EQ(host.FindHandle(descriptor), nullptr);
    EXPECT_EQ(scripting.parameters.descriptor, nullptr);
    // The host recorded no misuse of its procedures during the run.
    EXPECT_TRUE(host.misuse.empty());
}

// A host clears each key it hands out in the plug-in's own array of expected keys, so that
// at close the entries left are the keys that never came. The array must be writable and
// still alive at close: a constant one faults at the first key.
TEST_F(ScriptingTest, TheHostBlanksTheKeysItHandsOutInThePluginsArray) {
    struct Case {
        const char* name;
        std::vector<DescriptorItem> items;
        std::vector<DescriptorKeyID> atClose;
    };
    const Case cases[] = {
        {"all three", {Integer(kThsh, 1), Integer(kSftn, 2), Integer(kBias, 3)},
         {0, 0, 0, kPdpx, kPdpy}},
        {"softness only", {Integer(kSftn, 2)}, {kThsh, 0, kBias, kPdpx, kPdpy}},
        {"none", {}, {kThsh, kSftn, kBias, kPdpx, kPdpy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The returned block is ignored here; only the key array seen at close matters.
        StartReplaying(c.items);
        EXPECT_EQ(scripting.keysAtClose, c.atClose);
        EXPECT_EQ(scripting.OpenTokens(), 0);
    }
}

// Without a descriptor, or without a reader, nothing is read and the flag stays.
TEST_F(ScriptingTest, NothingToReadLeavesBlockAndFlag) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because none of the set-up lambdas capture anything.
        void (*setUp)(TestHost&, HostScripting&);
    };
    const Case cases[] = {
        {"no descriptor parameters",
         [](TestHost& h, HostScripting&) { h.record.descriptorParameters = nullptr; }},
        {"no descriptor", [](TestHost&, HostScripting& s) { s.parameters.descriptor = nullptr; }},
        {"no read procedures",
         [](TestHost&, HostScripting& s) { s.parameters.readDescriptorProcs = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flag 0 with the "display" play option would show the dialog if the descriptor were read.
        // One advance therefore shows that it was not read.
        GiveParameters(kEarlier, 0);
        scripting.Replay({Integer(kThsh, 25)}, plugInDialogDisplay);
        c.setUp(host, scripting);
        EXPECT_EQ(host.Call(filterSelectorStart), noErr);
        EXPECT_EQ(Values(Block()), Values(kEarlier));
        EXPECT_EQ(host.CountCalls("advanceState"), 1);  // the flag stayed 0: no dialog
        // Restores what the case removed, since host and scripting are shared by every pass of the
        // loop.
        host.record.descriptorParameters = &scripting.parameters;
        scripting.parameters.readDescriptorProcs = &scripting.readProcs;
    }
}

// A reader that cannot be opened reads nothing, yet the play option still sets the flag; the
// descriptor left behind is disposed of when Finish records the new one.
TEST_F(ScriptingTest, UnopenedReaderStillSetsTheFlagAndFinishDisposesTheDescriptor) {
    GiveParameters(kEarlier, 1);
    // Silent replay with flag 1. A single advance shows that the play option cleared the flag even
    // though no key was read.
    scripting.Replay({Integer(kThsh, 25)}, plugInDialogSilent);
    const Handle unread = scripting.parameters.descriptor;
    host.FailAlways("openReadDescriptorProc");
    EXPECT_EQ(host.Call(filterSelectorStart), noErr);
    EXPECT_EQ(Values(Block()), Values(kEarlier));
    EXPECT_EQ(host.CountCalls("advanceState"), 1);
    // The reader was never opened, so it is never closed.
    EXPECT_EQ(host.CountCalls("closeReadDescriptorProc"), 0);
    // Start leaves the unread descriptor in place; nothing disposes of it until Finish.
    EXPECT_EQ(scripting.parameters.descriptor, unread);
    EXPECT_NE(host.FindHandle(unread), nullptr);

    EXPECT_EQ(host.Call(filterSelectorFinish), noErr);
    EXPECT_EQ(host.FindHandle(unread), nullptr);
    // Finish disposed of the old handle and recorded a new descriptor.
    EXPECT_NE(scripting.parameters.descriptor, unread);
    EXPECT_TRUE(host.misuse.empty());
}

TEST_F(ScriptingTest, FinishRecordsTheThreeParametersWithTheDialogOptional) {
    GiveParameters({7, 8, 9, 300, 400}, 0);
    // Starts at "required" to show that Finish lowers it to "optional".
    scripting.parameters.recordInfo = plugInDialogRequired;
    // On success Finish leaves the result it found, so Call returns kUntouched unchanged.
    host.resultOnEntry = kUntouched;
    EXPECT_EQ(host.Call(filterSelectorFinish), kUntouched);
    // Only threshold, softness and bias are recorded; the 300 and 400 of the last two fields are
    // not.
    EXPECT_EQ(
        scripting.Items(scripting.parameters.descriptor),
        (std::vector<DescriptorItem>{Integer(kThsh, 7), Integer(kSftn, 8), Integer(kBias, 9)}));
    EXPECT_EQ(scripting.parameters.recordInfo, plugInDialogOptional);
    EXPECT_EQ(scripting.OpenTokens(), 0);
    EXPECT_EQ(suites.registry.count(kRegistryKey), 1u);
}

// Failing write procedures are not reported; a writer that cannot be opened leaves the
// descriptor parameters alone. The registry is written in every case.
TEST_F(ScriptingTest, FinishReportsNoWriteFailure) {
    struct Case {
        const char* name;
        const char* failing;
        bool recorded;
    };
    const Case cases[] = {
        {"no writer", "openWriteDescriptorProc", false},
        {"putIntegerProc fails", "putIntegerProc", true},
        {"closeWriteDescriptorProc fails", "closeWriteDescriptorProc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiveParameters({7, 8, 9, 300, 400}, 0);
        // Clears what the previous case left, so each case's descriptor, record option and
        // registry entry come from its own Finish alone.
        suites.registry.clear();
        scripting.parameters.descriptor = nullptr;
        scripting.parameters.recordInfo = plugInDialogRequired;
        host.FailAlways(c.failing);
        EXPECT_EQ(host.Call(filterSelectorFinish), noErr);
        // Stops the failure before the checks, so the next case starts with working procedures.
        host.StopFailing(c.failing);
        // Only a writer that could not be opened leaves no descriptor and keeps "required".
        EXPECT_EQ(scripting.parameters.descriptor != nullptr, c.recorded);
        EXPECT_EQ(scripting.parameters.recordInfo,
                  c.recorded ? plugInDialogOptional : plugInDialogRequired);
        EXPECT_EQ(suites.registry.count(kRegistryKey), 1u);
    }
}

TEST_F(ScriptingTest, WithoutWriteProceduresFinishOnlyWritesTheRegistry) {
    GiveParameters({7, 8, 9, 300, 400}, 0);
    // No write procedures, so the descriptor stays null and only the registry is written.
    scripting.parameters.writeDescriptorProcs = nullptr;
    EXPECT_EQ(host.Call(filterSelectorFinish), noErr);
    EXPECT_EQ(host.CountCalls("openWriteDescriptorProc"), 0);
    EXPECT_EQ(scripting.parameters.descriptor, nullptr);
    EXPECT_EQ(suites.registry.count(kRegistryKey), 1u);
}

// Without a usable parameters handle Finish writes nothing anywhere.
TEST_F(ScriptingTest, FinishWithoutItsHandlesWritesNothing) {
    GiveParameters({7, 8, 9, 300, 400}, 0);
    // A lock that fails gives memFullErr, while a missing handle below gives filterBadParameters.
    host.FailAlways("lockProc");
    EXPECT_EQ(host.Call(filterSelectorFinish), memFullErr);
    host.StopFailing("lockProc");
    host.record.parameters = nullptr;
    EXPECT_EQ(host.Call(filterSelectorFinish), filterBadParameters);
    EXPECT_EQ(host.CountCalls("openWriteDescriptorProc"), 0);
    // Neither call reached the suites, so the registry was not even opened.
    EXPECT_TRUE(suites.suiteCalls.empty());
    EXPECT_TRUE(suites.registry.empty());
}

}  // namespace
}  // namespace rindle
