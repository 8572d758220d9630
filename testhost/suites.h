#pragma once
// Suite access for the stand-in host: SPBasicSuite, the descriptor registry suite and the
// action descriptor suite, with a registry that can persist to a file between runs of the host
// program. Other suites (the UI hooks suite, ...) are offered through Provide().
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "testhost/test_host.h"

namespace rindle {

// What AcquireSuite answers when a test makes it fail, and what the registry and action
// descriptor procedures (16-bit results) answer when a test makes them fail and for a key or
// entry that is missing.
inline constexpr SPErr kInjectedSuiteError = FourCharCode("Fail");
inline constexpr OSErr kInjectedProcError = -50;   // paramErr
inline constexpr OSErr kMissingKeyError = -1715;  // errMissingParameter

// The integers of one action descriptor, in the order they were put.
using DescriptorValues = std::vector<std::pair<DescriptorKeyID, std::int32_t>>;

// An action descriptor that the host gave out; the plug-in only passes its pointer back.
struct HostActionDescriptorData {
    DescriptorValues values;
};

struct RegistryEntry {
    DescriptorValues values;
    bool persistent = false;
};

// Installs itself as the filter record's and the About record's sSPBasic while it lives.
// Failures: FailAcquire for one suite, and the host's failure injection for the calls
// "Register", "Get", "Make", "PutInteger" and "GetInteger".
class HostSuites {
  public:
    explicit HostSuites(TestHost& host);
    ~HostSuites();
    HostSuites(const HostSuites&) = delete;
    HostSuites& operator=(const HostSuites&) = delete;

    static HostSuites& Current();

    // Offers a suite that AcquireSuite hands out under this name and version.
    void Provide(const std::string& name, std::int32_t version, const void* suite);
    // AcquireSuite of this suite answers error (any version) until cleared with 0.
    void FailAcquire(const std::string& name, SPErr error);

    // The registry's persistent entries live in this file: Load reads it (a missing file is an
    // empty registry), and every persistent Register rewrites it whole, through a temporary
    // file, so that a run that dies leaves the previous file intact.
    bool LoadRegistry(const std::string& path, std::string* error);

    // Suites acquired and not yet released, by name; descriptors made or got and not freed.
    int Outstanding() const;
    int LiveDescriptors() const { return static_cast<int>(descriptors_.size()); }

    std::map<std::string, RegistryEntry> registry;
    // "acquire <name> <version>" and "release <name> <version>", in call order.
    std::vector<std::string> suiteCalls;
    std::string registryPath;
    std::string saveError;  // the last failure to rewrite the registry file, if any

    // Reached by the suites' procedures, which carry no user argument.
    SPErr Acquire(const char* name, std::int32_t version, const void** suite);
    SPErr Release(const char* name, std::int32_t version);
    PIActionDescriptor NewDescriptor(DescriptorValues values);
    // The live descriptor behind a pointer, or null (with the misuse logged).
    HostActionDescriptorData* FindDescriptor(PIActionDescriptor descriptor, const char* procedure);
    bool FreeDescriptor(PIActionDescriptor descriptor);
    void SaveRegistry();

    TestHost& host;

  private:
    SPBasicSuite basic_{};
    PSDescriptorRegistryProcs registryProcs_{};
    PSActionDescriptorProcs descriptorProcs_{};
    std::map<std::pair<std::string, std::int32_t>, const void*> provided_;
    std::map<std::string, SPErr> acquireErrors_;
    std::map<std::string, int> acquired_;
    std::map<PIActionDescriptor, std::unique_ptr<HostActionDescriptorData>> descriptors_;
};

// The registry file's text form: one line per entry, "<key> <code>=<value> ...", a code being
// four printable characters or 0x and eight hex digits. Exposed for tests.
std::string FormatRegistry(const std::map<std::string, RegistryEntry>& registry);
bool ParseRegistry(const std::string& text, std::map<std::string, RegistryEntry>& registry,
                   std::string* error);

}  // namespace rindle
