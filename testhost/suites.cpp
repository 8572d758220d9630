/*
 * Provides the host's callback suites to a plug-in: a basic suite that hands out suites by name
 * and version, a descriptor registry, and an action descriptor suite that holds integers only.
 * Only one HostSuites may exist at a time. The constructor installs it in a file-level pointer,
 * and every C callback reaches it through Current(), since the callbacks carry no context.
 * Descriptors are host-owned objects keyed by their own address. Registry entries hold copies of a
 * descriptor's values, and persistent ones are saved to a text file with one key per line followed
 * by code=value pairs. Each callback logs to the host, and most of them can be made to fail
 * through host.ShouldFail.
 */
#include "testhost/suites.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>

namespace rindle {
namespace {

// Set by the constructor and cleared by the destructor.
HostSuites* current = nullptr;

// SPBasicSuite.

SPErr RINDLE_HOSTCALL OnAcquireSuite(const char* name, std::int32_t version, const void** suite) {
    return HostSuites::Current().Acquire(name, version, suite);
}

SPErr RINDLE_HOSTCALL OnReleaseSuite(const char* name, std::int32_t version) {
    return HostSuites::Current().Release(name, version);
}

// The descriptor registry suite: entries are copied in and out, so that the plug-in's
// descriptors stay its own.

OSErr RINDLE_HOSTCALL OnRegister(const char* key, PIActionDescriptor descriptor,
                                 HostBoolean isPersistent) {
    HostSuites& suites = HostSuites::Current();
    suites.host.Log("Register", descriptor, isPersistent);
    // The injected failure is checked before anything else, so it leaves the registry as it was.
    if (suites.host.ShouldFail("Register")) return kInjectedProcError;
    HostActionDescriptorData* data = suites.FindDescriptor(descriptor, "Register");
    // A null key and an unknown descriptor both return kInjectedProcError; the unknown descriptor
    // is also recorded as misuse.
    if (!key || !data) return kInjectedProcError;
    // Copies the values and replaces any earlier entry under the same key. Saving rewrites the
    // whole file.
    suites.registry[key] = {data->values, isPersistent != 0};
    if (isPersistent) suites.SaveRegistry();
    return 0;
}

OSErr RINDLE_HOSTCALL OnGet(const char* key, PIActionDescriptor* descriptor) {
    HostSuites& suites = HostSuites::Current();
    suites.host.Log("Get");
    if (suites.host.ShouldFail("Get")) return kInjectedProcError;
    // A null key is treated the same as a missing key.
    auto entry = key ? suites.registry.find(key) : suites.registry.end();
    if (entry == suites.registry.end()) return kMissingKeyError;
    *descriptor = suites.NewDescriptor(entry->second.values);
    return 0;
}

// The action descriptor suite, integers only.

OSErr RINDLE_HOSTCALL OnMake(PIActionDescriptor* descriptor) {
    HostSuites& suites = HostSuites::Current();
    suites.host.Log("Make");
    if (suites.host.ShouldFail("Make")) return kInjectedProcError;
    *descriptor = suites.NewDescriptor({});
    return 0;
}

OSErr RINDLE_HOSTCALL OnFree(PIActionDescriptor descriptor) {
    HostSuites& suites = HostSuites::Current();
    suites.host.Log("Free", descriptor);
    // Free ignores injected failures. Freeing an unknown handle gives kMissingKeyError.
    return suites.FreeDescriptor(descriptor) ? 0 : kMissingKeyError;
}

OSErr RINDLE_HOSTCALL OnPutInteger(PIActionDescriptor descriptor, DescriptorKeyID key,
                                   std::int32_t value) {
    HostSuites& suites = HostSuites::Current();
    suites.host.Log("PutInteger", descriptor, key);
    if (suites.host.ShouldFail("PutInteger")) return kInjectedProcError;
    HostActionDescriptorData* data = suites.FindDescriptor(descriptor, "PutInteger");
    if (!data) return kMissingKeyError;
    // Values keep their first insertion order: an existing key is overwritten in place, and a new
    // key is added at the end.
    for (auto& item : data->values) {
        if (item.first == key) {
            item.second = value;
            return 0;
        }
    }
    data->values.emplace_back(key, value);
    return 0;
}

OSErr RINDLE_HOSTCALL OnGetInteger(PIActionDescriptor descriptor, DescriptorKeyID key,
                                   std::int32_t* value) {
    HostSuites& suites = HostSuites::Current();
    suites.host.Log("GetInteger", descriptor, key);
    if (suites.host.ShouldFail("GetInteger")) return kInjectedProcError;
    HostActionDescriptorData* data = suites.FindDescriptor(descriptor, "GetInteger");
    if (!data) return kMissingKeyError;
    for (const auto& item : data->values) {
        if (item.first == key) {
            *value = item.second;
            return 0;
        }
    }
    // A missing key leaves *value unchanged.
    return kMissingKeyError;
}

// Registry file text.

std::string FormatKey(DescriptorKeyID key) {
    // Writes the four bytes as characters, most significant first, when every byte is printable.
    // Otherwise it writes hex: 0x41424344 becomes ABCD, while 0x41424320 stays 0x41424320 because
    // a space is not graphic.
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>(key >> shift & 0xff);
        // Spaces split entries in the file and '=' splits a code from its value, so neither may
        // appear in the text form.
        if (!std::isgraph(static_cast<unsigned char>(c)) || c == '=') {
            char hex[11];
            std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(key));
            return hex;
        }
        text += c;
    }
    return text;
}

bool ParseKey(const std::string& text, DescriptorKeyID& key) {
    if (text.size() == 4) {
        key = 0;
        // The reverse of FormatKey: the first character becomes the high byte.
        for (char c : text) key = key << 8 | static_cast<std::uint8_t>(c);
        return true;
    }
    // The hex form is exactly "0x" plus eight digits, and strtoul has to use up the whole rest of
    // the text.
    if (text.size() != 10 || text.compare(0, 2, "0x") != 0) return false;
    char* end = nullptr;
    key = static_cast<DescriptorKeyID>(std::strtoul(text.c_str() + 2, &end, 16));
    return *end == '\0';
}

bool ParseValue(const std::string& text, std::int32_t& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // The range check rejects, for example, 2147483648, and any text left over after the number is
    // rejected too.
    if (*end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

bool ParseEntry(const std::string& line, std::map<std::string, RegistryEntry>& registry) {
    std::istringstream words(line);
    std::string key, item;
    // A blank line adds nothing. A line holding only a key adds an entry with no values.
    if (!(words >> key)) return true;  // a blank line
    // Every entry loaded from the file is persistent.
    RegistryEntry entry{{}, true};
    while (words >> item) {
        const std::size_t equals = item.find('=');
        DescriptorKeyID code = 0;
        std::int32_t value = 0;
        if (equals == std::string::npos || !ParseKey(item.substr(0, equals), code) ||
            !ParseValue(item.substr(equals + 1), value)) {
            return false;
        }
        entry.values.emplace_back(code, value);
    }
    // When a key appears twice, the later line wins.
    registry[key] = entry;
    return true;
}

}  // namespace

HostSuites::HostSuites(TestHost& owner) : host(owner) {
    if (current) {
        // The callbacks depend on the single current instance, so a second one stops the process.
        std::fputs("HostSuites: only one at a time\n", stderr);
        std::abort();
    }
    current = this;
    // Only what the plug-in calls is offered; every other procedure keeps the poison.
    FillWithPoison(basic_);
    basic_.AcquireSuite = OnAcquireSuite;
    basic_.ReleaseSuite = OnReleaseSuite;
    FillWithPoison(registryProcs_);
    registryProcs_.Register = OnRegister;
    registryProcs_.Get = OnGet;
    FillWithPoison(descriptorProcs_);
    descriptorProcs_.Make = OnMake;
    descriptorProcs_.Free = OnFree;
    descriptorProcs_.PutInteger = OnPutInteger;
    descriptorProcs_.GetInteger = OnGetInteger;
    Provide(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion, &registryProcs_);
    Provide(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion3, &descriptorProcs_);
    // The plug-in finds the basic suite through both records. The destructor clears them only if
    // they still point here.
    host.record.sSPBasic = &basic_;
    host.about.sSPBasic = &basic_;
}

HostSuites::~HostSuites() {
    if (host.record.sSPBasic == &basic_) host.record.sSPBasic = nullptr;
    if (host.about.sSPBasic == &basic_) host.about.sSPBasic = nullptr;
    current = nullptr;
}

HostSuites& HostSuites::Current() {
    if (!current) {
        // A callback that arrives with no instance installed stops the process, because it has no
        // state to work on.
        std::fputs("HostSuites: a suite was called with no suites installed\n", stderr);
        std::abort();
    }
    return *current;
}

void HostSuites::Provide(const std::string& name, std::int32_t version, const void* suite) {
    // Acquire looks suites up by exact name and version.
    provided_[{name, version}] = suite;
}

void HostSuites::FailAcquire(const std::string& name, SPErr error) {
    // An error of 0 clears the injected failure for that name.
    if (error == 0) {
        acquireErrors_.erase(name);
    } else {
        acquireErrors_[name] = error;
    }
}

SPErr HostSuites::Acquire(const char* name, std::int32_t version, const void** suite) {
    // A null name is treated as the empty string.
    const std::string text = name ? name : "";
    host.Log("AcquireSuite", name, version);
    // The call is logged and recorded before any failure, so suiteCalls lists refused acquisitions
    // too.
    suiteCalls.push_back("acquire " + text + " " + std::to_string(version));
    if (auto failure = acquireErrors_.find(text); failure != acquireErrors_.end()) {
        return failure->second;
    }
    auto found = provided_.find({text, version});
    if (found == provided_.end()) return kSPSuiteNotFoundError;
    *suite = found->second;
    // Counted per name, across versions, to match Release, which checks the name only.
    ++acquired_[text];
    return 0;
}

SPErr HostSuites::Release(const char* name, std::int32_t version) {
    const std::string text = name ? name : "";
    host.Log("ReleaseSuite", name, version);
    suiteCalls.push_back("release " + text + " " + std::to_string(version));
    // operator[] inserts a zero count for an unknown name; the release is then refused as misuse.
    if (acquired_[text] == 0) {
        host.misuse.push_back("ReleaseSuite of a suite not acquired: " + text);
        return kSPBadParameterError;
    }
    --acquired_[text];
    return 0;
}

int HostSuites::Outstanding() const {
    // The sum of the acquire counts still open; anything other than 0 after a run means some
    // releases never happened.
    return std::accumulate(acquired_.begin(), acquired_.end(), 0,
                           [](int sum, const auto& suite) { return sum + suite.second; });
}

PIActionDescriptor HostSuites::NewDescriptor(DescriptorValues values) {
    auto data = std::make_unique<HostActionDescriptorData>();
    data->values = std::move(values);
    // The handle is the address of the host-owned data, and it stays valid until FreeDescriptor
    // erases the map entry.
    PIActionDescriptor descriptor = data.get();
    descriptors_[descriptor] = std::move(data);
    return descriptor;
}

HostActionDescriptorData* HostSuites::FindDescriptor(PIActionDescriptor descriptor,
                                                     const char* procedure) {
    auto found = descriptors_.find(descriptor);
    if (found != descriptors_.end()) return found->second.get();
    // Records which procedure was given an unknown or already-freed handle.
    host.misuse.push_back(std::string(procedure) + " of an unknown or freed descriptor");
    return nullptr;
}

bool HostSuites::FreeDescriptor(PIActionDescriptor descriptor) {
    // A second Free of the same handle is recorded as misuse and returns false.
    if (!FindDescriptor(descriptor, "Free")) return false;
    descriptors_.erase(descriptor);
    return true;
}

bool HostSuites::LoadRegistry(const std::string& path, std::string* error) {
    // Set before reading, so that later saves go to this path even when loading fails.
    registryPath = path;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // No file yet: the registry starts empty, and the first Register creates it.
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
        if (error) *error = "cannot read the registry file " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    // Parses into the existing registry: keys in the file replace entries with the same key, and
    // other entries stay.
    return ParseRegistry(text.str(), registry, error);
}

void HostSuites::SaveRegistry() {
    // With no path loaded, registrations stay in memory only.
    if (registryPath.empty()) return;
    std::map<std::string, RegistryEntry> persistent;
    for (const auto& [key, entry] : registry) {
        if (entry.persistent) persistent[key] = entry;
    }
    // The old file is replaced only after the new text has been written out in full.
    const std::string temporary = registryPath + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << FormatRegistry(persistent);
        if (!file.flush()) {
            // Errors go into saveError rather than a return value, because the Register callback
            // cannot report them.
            saveError = "cannot write " + temporary;
            return;
        }
    }
    if (!MoveFileExA(temporary.c_str(), registryPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        saveError = "cannot replace " + registryPath;
        DeleteFileA(temporary.c_str());
    }
}

std::string FormatRegistry(const std::map<std::string, RegistryEntry>& registry) {
    std::string text;
    // One line per key, in the map's sorted order; values keep their stored order. For example,
    // key k with code ABCD set to 5 gives the line "k ABCD=5".
    for (const auto& [key, entry] : registry) {
        text += key;
        for (const auto& [code, value] : entry.values) {
            text += " " + FormatKey(code) + "=" + std::to_string(value);
        }
        text += "\n";
    }
    return text;
}

bool ParseRegistry(const std::string& text, std::map<std::string, RegistryEntry>& registry,
                   std::string* error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Removes the carriage return so files with CRLF line ends parse.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Stops at the first bad line, counted from 1; entries from earlier lines stay in the
        // registry.
        if (!ParseEntry(line, registry)) {
            if (error) *error = "registry file line " + std::to_string(number) + " is not valid";
            return false;
        }
    }
    return true;
}

}  // namespace rindle
