#pragma once
// A small reader of Windows PE files, enough to check a built module from Linux: its machine,
// exports, imported DLLs and resources.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rindle {

struct PeExport {
    std::string name;
    std::uint32_t ordinal;
};

struct PeResource {
    std::string type;  // a named type ("PIPL") or "#n" for a numbered one
    std::uint32_t id;
    std::uint32_t language;
    std::vector<std::uint8_t> data;
};

struct PeImage {
    std::uint16_t machine = 0;       // 0x8664 x86-64, 0x14c x86
    std::uint16_t optionalMagic = 0; // 0x20b PE32+, 0x10b PE32
    bool isDll = false;
    std::string exportName;          // the module name in the export directory
    std::vector<PeExport> exports;
    std::vector<std::string> importedDlls;
    std::vector<PeResource> resources;  // only resources with a numeric id

    // The resource of that type and id, or null.
    const PeResource* Find(const std::string& type, std::uint32_t id) const {
        for (const PeResource& r : resources)
            if (r.type == type && r.id == id) return &r;
        return nullptr;
    }
};

// Reads the file; an empty optional with a reason in *error when it is missing or malformed.
std::optional<PeImage> ReadPeImage(const std::string& path, std::string* error);

}  // namespace rindle
