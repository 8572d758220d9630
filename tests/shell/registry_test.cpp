// The last-used parameters in the host's descriptor registry: the round trip from Finish to
// the next Start, the two suites' acquisition and release, and every failure.
#include "shell/last_used_parameters.h"
#include "tests/shell/filter_run_fixture.h"

namespace rindle {
namespace {

const std::string kRegistrySuite = std::string(kPSDescriptorRegistrySuite) + " 1";
const std::string kDescriptorSuite = std::string(kPSActionDescriptorSuite) + " 3";

// The entry a Finish leaves for the block {12, 80, 5, 300, 200}, one key per block field in block
// order.
const DescriptorValues kStored = {{kThsh, 12}, {kSftn, 80}, {kBias, 5}, {kPdpx, 300}, {kPdpy, 200}};

// Every test starts from an image made in SetUp, so Start can run.
class RegistryTest : public FilterRunTest {
  protected:
    void SetUp() override {
        FilterRunTest::SetUp();
        MakeImage();
    }
    // Start without the dialog (an empty replay); the block that the registry read leaves.
    std::vector<std::int32_t> StartFrom(const ParameterBlock& block) {
        GiveParameters(block, 0);
        scripting.Replay({}, plugInDialogDontDisplay);
        EXPECT_EQ(host.Call(filterSelectorStart), noErr);
        return Values(Block());
    }
    // Every acquired suite was released, every descriptor freed, and the host saw no misuse.
    void ExpectAllGivenBack() const {
        EXPECT_EQ(suites.Outstanding(), 0);
        EXPECT_EQ(suites.LiveDescriptors(), 0);
        EXPECT_TRUE(host.misuse.empty());
    }
};

TEST_F(RegistryTest, FinishThenParametersThenStartBringsTheValuesBack) {
    // Finish stores the block as a persistent entry. Parameters then puts the defaults back, and
    // Start from the defaults reads 12, 80, 5, 300, 200 back from the registry.
    GiveParameters({12, 80, 5, 300, 200}, 0);
    EXPECT_EQ(host.Call(filterSelectorFinish), noErr);
    ASSERT_EQ(suites.registry.count(kRegistryKey), 1u);
    EXPECT_EQ(suites.registry[kRegistryKey].values, kStored);
    EXPECT_TRUE(suites.registry[kRegistryKey].persistent);

    EXPECT_EQ(host.Call(filterSelectorParameters), noErr);
    EXPECT_EQ(Values(Block()), (std::vector<std::int32_t>{10, 70, 0, -1, -1}));
    EXPECT_EQ(StartFrom({10, 70, 0, -1, -1}), (std::vector<std::int32_t>{12, 80, 5, 300, 200}));
    ExpectAllGivenBack();
}

// Registry suite, then action descriptor suite; the descriptor freed before both are given
// back, registry suite first.
TEST_F(RegistryTest, SuitesAreAcquiredAndReleasedInOrder) {
    // A stored entry makes Start read it, so the full read path shows up in the log.
    suites.registry[kRegistryKey] = {kStored, true};
    StartFrom({1, 2, 3, 4, 5});
    EXPECT_EQ(suites.suiteCalls, (std::vector<std::string>{
                                     "acquire " + kRegistrySuite, "acquire " + kDescriptorSuite,
                                     "release " + kRegistrySuite, "release " + kDescriptorSuite}));
    // Keeps only the suite calls and the descriptor procedures; the "Suite" match picks up
    // AcquireSuite and ReleaseSuite.
    std::vector<std::string> order;
    for (const std::string& name : host.ProcedureNames()) {
        if (name.find("Suite") != std::string::npos || name == "Get" || name == "GetInteger" ||
            name == "Free") {
            order.push_back(name);
        }
    }
    // One Get, then one GetInteger per key, then one Free before both suites are released.
    EXPECT_EQ(order,
              (std::vector<std::string>{"AcquireSuite", "AcquireSuite", "Get", "GetInteger",
                                        "GetInteger", "GetInteger", "GetInteger", "GetInteger",
                                        "Free", "ReleaseSuite", "ReleaseSuite"}));
    ExpectAllGivenBack();

    // The write path mirrors the read path: Make, five PutInteger calls, Register, then Free
    // before both releases.
    GiveParameters({12, 80, 5, 300, 200}, 0);
    EXPECT_EQ(host.Call(filterSelectorFinish), noErr);
    order.clear();
    for (const std::string& name : host.ProcedureNames()) {
        if (name.find("Suite") != std::string::npos || name == "Make" || name == "PutInteger" ||
            name == "Register" || name == "Free") {
            order.push_back(name);
        }
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"AcquireSuite", "AcquireSuite", "Make", "PutInteger",
                                        "PutInteger", "PutInteger", "PutInteger", "PutInteger",
                                        "Register", "Free", "ReleaseSuite", "ReleaseSuite"}));
    ExpectAllGivenBack();
}

// A key missing from the entry ends the reading there, even if later keys are present.
TEST_F(RegistryTest, ReadingStopsAtTheFirstMissingKey) {
    // The entry lacks kSftn, so only threshold takes the stored 12; softness, bias and both dialog
    // values keep 2, 3, 4 and 5 although bias and both dialog keys are stored.
    suites.registry[kRegistryKey] = {{{kThsh, 12}, {kBias, 5}, {kPdpx, 300}, {kPdpy, 200}}, true};
    EXPECT_EQ(StartFrom({1, 2, 3, 4, 5}), (std::vector<std::int32_t>{12, 2, 3, 4, 5}));
    ExpectAllGivenBack();
}

TEST_F(RegistryTest, ReadFailuresLeaveTheBlock) {
    struct Case {
        const char* name;
        const char* failing;  // a call that fails, or null
        const char* refusedSuite;
        std::vector<std::string> suiteCalls;
    };
    // A refused registry suite ends the read after its single acquire. A refused descriptor suite
    // still releases the registry suite but not itself.
    const Case cases[] = {
        {"no entry",
         nullptr,
         nullptr,
         {"acquire " + kRegistrySuite, "acquire " + kDescriptorSuite, "release " + kRegistrySuite,
          "release " + kDescriptorSuite}},
        {"Get fails",
         "Get",
         nullptr,
         {"acquire " + kRegistrySuite, "acquire " + kDescriptorSuite, "release " + kRegistrySuite,
          "release " + kDescriptorSuite}},
        {"GetInteger fails",
         "GetInteger",
         nullptr,
         {"acquire " + kRegistrySuite, "acquire " + kDescriptorSuite, "release " + kRegistrySuite,
          "release " + kDescriptorSuite}},
        {"no registry suite", nullptr, kPSDescriptorRegistrySuite, {"acquire " + kRegistrySuite}},
        {"no action descriptor suite",
         nullptr,
         kPSActionDescriptorSuite,
         {"acquire " + kRegistrySuite, "acquire " + kDescriptorSuite, "release " + kRegistrySuite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suites.registry.clear();
        // The "no entry" case leaves the registry empty; every other case stores an entry, so only
        // the injected failure can stop the read.
        if (c.failing || c.refusedSuite) suites.registry[kRegistryKey] = {kStored, true};
        if (c.failing) host.FailAlways(c.failing);
        if (c.refusedSuite) suites.FailAcquire(c.refusedSuite, kInjectedSuiteError);
        EXPECT_EQ(StartFrom({1, 2, 3, 4, 5}), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
        EXPECT_EQ(suites.suiteCalls, c.suiteCalls);
        // Undoes this case's failure settings; FailAcquire with 0 stops refusing the suite, so the
        // next case starts clean.
        if (c.failing) host.StopFailing(c.failing);
        if (c.refusedSuite) suites.FailAcquire(c.refusedSuite, 0);
        ExpectAllGivenBack();
    }
}

// Every failure on the write path leaves Finish returning the preset result, and no entry is
// stored.
TEST_F(RegistryTest, WriteFailuresAreNotReported) {
    struct Case {
        const char* name;
        const char* failing;
        const char* refusedSuite;
        bool registered;
    };
    const Case cases[] = {
        {"Make fails", "Make", nullptr, false},
        {"Register fails", "Register", nullptr, false},
        {"no registry suite", nullptr, kPSDescriptorRegistrySuite, false},
        {"no action descriptor suite", nullptr, kPSActionDescriptorSuite, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suites.registry.clear();
        GiveParameters({12, 80, 5, 300, 200}, 0);
        if (c.failing) host.FailAlways(c.failing);
        if (c.refusedSuite) suites.FailAcquire(c.refusedSuite, kInjectedSuiteError);
        host.resultOnEntry = kUntouched;
        EXPECT_EQ(host.Call(filterSelectorFinish), kUntouched);
        EXPECT_EQ(suites.registry.count(kRegistryKey), c.registered ? 1u : 0u);
        if (c.failing) host.StopFailing(c.failing);
        if (c.refusedSuite) suites.FailAcquire(c.refusedSuite, 0);
        ExpectAllGivenBack();
    }
}

// A failed PutInteger leaves the later keys out, and the entry is registered all the same.
TEST_F(RegistryTest, FailedPutIntegerRegistersTheKeysBeforeIt) {
    GiveParameters({12, 80, 5, 300, 200}, 0);
    // The third PutInteger, for bias, fails. No later key is put, and the entry keeps only
    // threshold and softness.
    host.FailOnCall("PutInteger", 3);
    EXPECT_EQ(host.Call(filterSelectorFinish), noErr);
    EXPECT_EQ(host.CountCalls("PutInteger"), 3);
    EXPECT_EQ(suites.registry[kRegistryKey].values, (DescriptorValues{{kThsh, 12}, {kSftn, 80}}));
    ExpectAllGivenBack();
}

TEST_F(RegistryTest, WithoutSuiteAccessNeitherRoutineCallsTheHost) {
    suites.registry[kRegistryKey] = {kStored, true};
    // Without the basic suite pointer, neither Start nor Finish touches the suites. The seeded
    // entry and the given block both stay as they were.
    host.record.sSPBasic = nullptr;
    EXPECT_EQ(StartFrom({1, 2, 3, 4, 5}), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(host.Call(filterSelectorFinish), noErr);
    EXPECT_TRUE(suites.suiteCalls.empty());
    EXPECT_EQ(suites.registry[kRegistryKey].values, kStored);
}

}  // namespace
}  // namespace rindle
