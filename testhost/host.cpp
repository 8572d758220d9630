#include "testhost/test_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace rindle {
namespace {

TestHost* current = nullptr;

}  // namespace

TestHost::TestHost() {
    if (current) {
        std::fputs("TestHost: only one host may exist at a time\n", stderr);
        std::abort();
    }
    current = this;
    record.hostSig = kHostSignature;
    record.handleProcs = &handleProcs;
    record.platformData = &platform;
    record.bigDocumentData = &bigDocument;
    record.imageMode = plugInModeRGBColor;
    record.planes = 3;
    record.depth = 8;
    about.platformData = &platform;
    InstallHandleProcs(*this);
}

TestHost::~TestHost() {
    if (module_) FreeLibrary(module_);
    current = nullptr;
}

TestHost& TestHost::Current() {
    if (!current) {
        std::fputs("TestHost: a host procedure was called with no host\n", stderr);
        std::abort();
    }
    return *current;
}

bool TestHost::Load(const std::string& modulePath) {
    module_ = LoadLibraryA(modulePath.c_str());
    if (!module_) {
        loadError = "LoadLibrary failed for " + modulePath + ", error " +
                    std::to_string(GetLastError());
        return false;
    }
    pluginMain_ = reinterpret_cast<PluginMainProc>(
        reinterpret_cast<void*>(GetProcAddress(module_, "PluginMain")));
    if (!pluginMain_) {
        loadError = "no PluginMain in " + modulePath;
        return false;
    }
    return true;
}

std::int16_t TestHost::Call(std::int16_t selector) {
    Log("PluginMain", nullptr, selector);
    result = resultOnEntry;
    void* target = selector == filterSelectorAbout ? static_cast<void*>(&about)
                                                   : static_cast<void*>(&record);
    pluginMain_(selector, target, &dataSlot, &result);
    return result;
}

void TestHost::Log(const char* procedure, const void* object, std::int64_t value) {
    calls.push_back({procedure, object, value});
    ++callCounts_[procedure];
}

int TestHost::CountCalls(const std::string& procedure) const {
    return int(std::count_if(calls.begin(), calls.end(),
                             [&](const HostCall& call) { return call.procedure == procedure; }));
}

std::vector<std::string> TestHost::ProcedureNames() const {
    std::vector<std::string> names;
    for (const HostCall& call : calls) names.push_back(call.procedure);
    return names;
}

void TestHost::FailOnCall(const std::string& procedure, int nth) {
    failOnCall_[procedure] = callCounts_[procedure] + nth;
}

void TestHost::FailAlways(const std::string& procedure) { failOnCall_[procedure] = -1; }

void TestHost::StopFailing(const std::string& procedure) { failOnCall_.erase(procedure); }

bool TestHost::ShouldFail(const std::string& procedure) {
    auto plan = failOnCall_.find(procedure);
    if (plan == failOnCall_.end()) return false;
    return plan->second == -1 || plan->second == callCounts_[procedure];
}

}  // namespace rindle
