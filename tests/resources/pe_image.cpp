/*
 * Parses a PE file held in memory into a PeImage: the DOS and COFF headers, the section table,
 * then the export, import and resource directories. PeFile owns the bytes and turns every
 * out-of-range read into a thrown error. Parse must fill the section list before reading any
 * directory, because directories are found by RVA, and Offset maps an RVA to a file offset through
 * those sections. ReadPeImage is the only entry point, and it turns every thrown error into an
 * empty result with a message.
 */
#include "tests/resources/pe_image.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rindle {
namespace {

struct Section {
    std::uint32_t virtualAddress, virtualSize, rawOffset, rawSize;
};

// Bounds-checked little-endian reads over the file, addressed by file offset or by RVA.
class PeFile {
public:
    explicit PeFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Folds bytes from the highest down, so the bytes 50 45 00 00 give 0x00004550; any read that
    // would pass the end throws.
    std::uint32_t U(std::size_t offset, int size) const {
        if (offset + size > bytes_.size()) throw std::runtime_error("read past the end of the file");
        std::uint32_t v = 0;
        for (int i = size - 1; i >= 0; --i) v = v << 8 | bytes_[offset + i];
        return v;
    }
    std::uint16_t U16(std::size_t offset) const { return std::uint16_t(U(offset, 2)); }
    std::uint32_t U32(std::size_t offset) const { return U(offset, 4); }

    std::size_t Offset(std::uint32_t rva) const {
        for (const Section& s : sections)
            if (rva >= s.virtualAddress && rva < s.virtualAddress + std::max(s.virtualSize, s.rawSize))
                return s.rawOffset + (rva - s.virtualAddress);
        throw std::runtime_error("address outside every section");
    }
    std::string CString(std::uint32_t rva) const {
        std::string s;
        // Each character is a bounds-checked read, so a string with no terminator before the end
        // of the file throws instead of running past it.
        for (std::size_t o = Offset(rva); U(o, 1) != 0; ++o) s += char(U(o, 1));
        return s;
    }
    std::vector<std::uint8_t> Bytes(std::uint32_t rva, std::uint32_t size) const {
        std::size_t o = Offset(rva);
        if (o + size > bytes_.size()) throw std::runtime_error("data past the end of the file");
        return {bytes_.begin() + o, bytes_.begin() + o + size};
    }

    std::vector<Section> sections;

private:
    std::vector<std::uint8_t> bytes_;
};

void ReadExports(const PeFile& pe, std::uint32_t rva, PeImage& image) {
    if (rva == 0) return;
    std::size_t dir = pe.Offset(rva);
    image.exportName = pe.CString(pe.U32(dir + 12));
    // Base, name count and the two table RVAs sit at fixed export-directory offsets; only exports
    // that have names are listed.
    std::uint32_t base = pe.U32(dir + 16), names = pe.U32(dir + 24);
    std::size_t nameTable = pe.Offset(pe.U32(dir + 32)), ordinalTable = pe.Offset(pe.U32(dir + 36));
    for (std::uint32_t i = 0; i < names; ++i) {
        // The ordinal table holds indexes, so the ordinal is base plus the index: base 1 and index
        // 1 give ordinal 2.
        image.exports.push_back(
            {pe.CString(pe.U32(nameTable + 4 * i)), base + pe.U16(ordinalTable + 2 * i)});
    }
}

void ReadImports(const PeFile& pe, std::uint32_t rva, PeImage& image) {
    if (rva == 0) return;
    // Import descriptors are 20 bytes each, and the walk stops at the first descriptor whose name
    // RVA is zero.
    for (std::size_t entry = pe.Offset(rva); pe.U32(entry + 12) != 0; entry += 20) {
        image.importedDlls.push_back(pe.CString(pe.U32(entry + 12)));
    }
}

// Entries of one resource directory: (name or id, offset of the child relative to the root).
struct ResourceEntry {
    std::string name;  // empty for a numbered entry
    std::uint32_t id;
    std::uint32_t child;
    bool isDirectory;
};

std::vector<ResourceEntry> ResourceEntries(const PeFile& pe, std::size_t root, std::uint32_t dir) {
    std::vector<ResourceEntry> entries;
    std::size_t at = root + dir;
    // The header counts named and numbered entries separately; the entries follow the 16-byte
    // header at 8 bytes apiece.
    int count = pe.U16(at + 12) + pe.U16(at + 14);
    for (int i = 0; i < count; ++i) {
        std::size_t e = at + 16 + 8 * i;
        std::uint32_t nameField = pe.U32(e), child = pe.U32(e + 4);
        // A set high bit on the child marks a subdirectory, and a set high bit on the name field
        // marks a length-prefixed UTF-16 name at that offset from the root.
        ResourceEntry entry{"", nameField, child & 0x7fffffff, (child & 0x80000000) != 0};
        if (nameField & 0x80000000) {
            std::size_t s = root + (nameField & 0x7fffffff);
            for (int k = 0, n = pe.U16(s); k < n; ++k) entry.name += char(pe.U16(s + 2 + 2 * k));
        }
        entries.push_back(entry);
    }
    return entries;
}

void ReadResources(const PeFile& pe, std::uint32_t rva, PeImage& image) {
    if (rva == 0) return;
    std::size_t root = pe.Offset(rva);
    for (const ResourceEntry& type : ResourceEntries(pe, root, 0)) {
        if (!type.isDirectory) continue;
        std::string typeName = type.name.empty() ? "#" + std::to_string(type.id) : type.name;
        for (const ResourceEntry& id : ResourceEntries(pe, root, type.child)) {
            // The tree has three levels, type, id and language; ids given by name are skipped.
            if (!id.isDirectory || !id.name.empty()) continue;
            for (const ResourceEntry& lang : ResourceEntries(pe, root, id.child)) {
                if (lang.isDirectory) continue;
                // The data entry's offset is relative to the root, but the RVA inside it is an
                // ordinary RVA, so it is resolved through Bytes.
                std::size_t data = root + lang.child;
                image.resources.push_back(
                    {typeName, id.id, lang.id, pe.Bytes(pe.U32(data), pe.U32(data + 4))});
            }
        }
    }
}

PeImage Parse(PeFile& pe) {
    PeImage image;
    // Requires the MZ header, then the PE signature at the offset stored at 0x3c; if either is
    // absent, Parse throws.
    if (pe.U16(0) != 0x5A4D) throw std::runtime_error("no MZ header");
    std::size_t header = pe.U32(0x3c);
    if (pe.U32(header) != 0x00004550) throw std::runtime_error("no PE signature");
    std::size_t coff = header + 4;
    image.machine = pe.U16(coff);
    int sectionCount = pe.U16(coff + 2);
    std::size_t optional = coff + 20, optionalSize = pe.U16(coff + 16);
    // Tests the DLL flag in the COFF characteristics.
    image.isDll = (pe.U16(coff + 18) & 0x2000) != 0;
    image.optionalMagic = pe.U16(optional);
    // The data directories start 112 bytes into a PE32+ optional header and 96 bytes into a PE32
    // one. Each directory is 8 bytes, so exports, imports and resources sit at 0, 8 and 16.
    std::size_t directories = optional + (image.optionalMagic == 0x20b ? 112 : 96);
    for (int i = 0; i < sectionCount; ++i) {
        std::size_t s = optional + optionalSize + 40 * i;
        // Section headers are 40 bytes each and follow the optional header, whose size is taken
        // from the COFF header.
        pe.sections.push_back({pe.U32(s + 12), pe.U32(s + 8), pe.U32(s + 20), pe.U32(s + 16)});
    }
    // The sections were filled above, and every reader below resolves its RVAs through them.
    ReadExports(pe, pe.U32(directories + 0), image);
    ReadImports(pe, pe.U32(directories + 8), image);
    ReadResources(pe, pe.U32(directories + 16), image);
    return image;
}

}  // namespace

std::optional<PeImage> ReadPeImage(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open " + path;
        return std::nullopt;
    }
    PeFile pe(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    // Every format or bounds error from Parse is caught here, so callers see only nullopt and a
    // message; error must not be null.
    try {
        return Parse(pe);
    } catch (const std::exception& e) {
        *error = path + ": " + e.what();
        return std::nullopt;
    }
}

}  // namespace rindle
