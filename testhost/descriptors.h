#pragma once
// Scripting for the stand-in host: the descriptor parameters of the filter record with the
// read and write descriptor procedures. A descriptor is a host handle holding its items.
#include <set>
#include <vector>

#include "testhost/test_host.h"

namespace rindle {

inline constexpr DescType typeInteger = FourCharCode("long");
inline constexpr DescType typeBoolean = FourCharCode("bool");

// What getIntegerProc answers for an item that is not an integer, and what the procedures
// answer when a test makes them fail.
inline constexpr OSErr kCoercionError = -1700;
inline constexpr OSErr kInjectedDescriptorError = -1;

struct DescriptorItem {
    DescriptorKeyID key;
    DescType type;
    std::int32_t value;
    bool operator==(const DescriptorItem&) const = default;
};

// Installs itself as the filter record's descriptorParameters while it lives. Like a host, the
// reader sets each key it hands out to 0 in the plug-in's array of expected keys. Failures through
// the host's failure injection: "openReadDescriptorProc" and "openWriteDescriptorProc" give
// null, "getIntegerProc", "putIntegerProc" and "closeWriteDescriptorProc" answer
// kInjectedDescriptorError (a failing close still hands over the descriptor).
class HostScripting {
  public:
    explicit HostScripting(TestHost& host);
    ~HostScripting();
    HostScripting(const HostScripting&) = delete;
    HostScripting& operator=(const HostScripting&) = delete;

    static HostScripting& Current();

    // A descriptor handle with these items, as the host hands one over for replay.
    Handle MakeDescriptor(const std::vector<DescriptorItem>& items);
    // The items of a descriptor handle; empty for a handle that is not a live descriptor.
    std::vector<DescriptorItem> Items(Handle descriptor);
    // Hands the plug-in a descriptor to replay, and the play option.
    void Replay(const std::vector<DescriptorItem>& items, std::int16_t playInfo);

    PIDescriptorParameters parameters{};
    ReadDescriptorProcs readProcs{};
    WriteDescriptorProcs writeProcs{};
    std::vector<DescriptorKeyID> expectedKeys;  // the key array of the last reader opened
    // That array as the plug-in's memory held it when the reader closed: 0 for every key that
    // was handed out.
    std::vector<DescriptorKeyID> keysAtClose;

    // Readers and writers opened and not yet closed.
    int OpenTokens() const { return int(readers_.size() + writers_.size()); }

    // Reached by the procedures.
    PIReadDescriptor OpenReader(PIDescriptorHandle descriptor, DescriptorKeyID* keys);
    OSErr CloseReader(PIReadDescriptor reader);
    bool NextKey(PIReadDescriptor reader, DescriptorKeyID* key, DescType* type,
                 std::int32_t* flags);
    OSErr GetInteger(PIReadDescriptor reader, std::int32_t* value);
    PIWriteDescriptor OpenWriter();
    OSErr PutInteger(PIWriteDescriptor writer, DescriptorKeyID key, std::int32_t value);
    OSErr CloseWriter(PIWriteDescriptor writer, PIDescriptorHandle* descriptor);

    TestHost& host;

  private:
    bool IsOpen(const std::set<const void*>& tokens, const void* token, const char* procedure);

    std::set<const void*> readers_;
    std::set<const void*> writers_;
};

}  // namespace rindle
