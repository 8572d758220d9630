/*
 * Keeps lockedBlock's fields in the host's descriptor registry under kRegistryKey.
 * ReadLastUsedParameters copies the integers of a stored entry into the block, and
 * WriteLastUsedParameters builds a fresh descriptor from the block and registers it. Both need
 * basicSuite, acquire the registry and action descriptor suites through RegistrySuites, and
 * release exactly the ones they acquired, whichever step failed. Each field is reached through
 * kParameterKeys, whose key names the descriptor item and whose member pointer selects the field,
 * so lockedBlock must point at a locked block before either call.
 */
#include "shell/last_used_parameters.h"

#include "shell/script_parameters.h"
#include "shell/shell_state.h"

namespace rindle {
namespace {

// Passed to Register so that the entry outlives the current run of the host.
constexpr HostBoolean kPersistent = 1;

// The two suites of one registry access. A suite is released exactly when it was acquired.
struct RegistrySuites {
    bool registryAcquired = false;
    bool descriptorsAcquired = false;
    const PSDescriptorRegistryProcs* registry = nullptr;
    const PSActionDescriptorProcs* descriptors = nullptr;
};

// Registry suite first, then the action descriptor suite; stops at the first that fails.
bool AcquireSuites(RegistrySuites& suites) {
    const void* suite = nullptr;
    suites.registryAcquired =
        basicSuite->AcquireSuite(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion,
                                 &suite) == 0;
    // A suite reported as acquired but given as null still counts as acquired and is released
    // later, yet the access ends here.
    if (!suites.registryAcquired || !suite) return false;
    suites.registry = static_cast<const PSDescriptorRegistryProcs*>(suite);
    // Cleared so that a failed second acquisition cannot leave the registry suite's pointer behind
    // as the descriptor suite.
    suite = nullptr;
    suites.descriptorsAcquired =
        basicSuite->AcquireSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion3,
                                 &suite) == 0;
    if (!suites.descriptorsAcquired || !suite) return false;
    suites.descriptors = static_cast<const PSActionDescriptorProcs*>(suite);
    return true;
}

void ReleaseSuites(const RegistrySuites& suites) {
    if (suites.registryAcquired) {
        basicSuite->ReleaseSuite(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion);
    }
    if (suites.descriptorsAcquired) {
        basicSuite->ReleaseSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion3);
    }
}

void ReadFields(const PSActionDescriptorProcs& descriptors, PIActionDescriptor entry) {
    for (const ParameterKey& key : kParameterKeys) {
        std::int32_t value = 0;
        if (descriptors.GetInteger(entry, key.key, &value) != 0) return;
        // Written only after a successful read, so the zero that value starts with never reaches
        // the block.
        lockedBlock->*key.field = value;
    }
}

void PutFields(const PSActionDescriptorProcs& descriptors, PIActionDescriptor entry) {
    for (const ParameterKey& key : kParameterKeys) {
        // The keys after the first refused one are not attempted.
        if (descriptors.PutInteger(entry, key.key, lockedBlock->*key.field) != 0) return;
    }
}

}  // namespace

void ReadLastUsedParameters() {
    if (!basicSuite) return;
    RegistrySuites suites;
    if (AcquireSuites(suites)) {
        PIActionDescriptor entry = nullptr;
        if (suites.registry->Get(kRegistryKey, &entry) == 0 && entry) {
            ReadFields(*suites.descriptors, entry);
            suites.descriptors->Free(entry);
        }
    }
    // Reached on every path past the basicSuite test, including a partial acquisition.
    ReleaseSuites(suites);
}

void WriteLastUsedParameters() {
    if (!basicSuite) return;
    RegistrySuites suites;
    if (AcquireSuites(suites)) {
        PIActionDescriptor entry = nullptr;
        if (suites.descriptors->Make(&entry) == 0 && entry) {
            // Registered even when a key could not be added: the entry then ends before it.
            PutFields(*suites.descriptors, entry);
            suites.registry->Register(kRegistryKey, entry, kPersistent);
            suites.descriptors->Free(entry);
        }
    }
    ReleaseSuites(suites);
}

}  // namespace rindle
