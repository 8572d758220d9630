/*
 * Builds the expected resource bytes in the little-endian layout a Windows module stores them in.
 * ResourceBytes is an append-only buffer whose writers each return the buffer, so calls chain.
 * AddProperty wraps data in a property record. ExpectedPropertyList and ExpectedTerminology chain
 * these writers into the exact byte sequences the module tests compare against. Nothing is shared
 * between calls, and each function starts from an empty buffer.
 */
#pragma once
// The property list and terminology that both modules must carry, built here field by field
// from their description, independently of how the resource script spells them.
#include <cstdint>
#include <string>
#include <vector>

namespace rindle {

class ResourceBytes {
public:
    ResourceBytes& U8(std::uint8_t v) { return bytes_.push_back(v), *this; }
    // Low byte first: U16(0x0411) appends 0x11 then 0x04, and U32 splits its value the same way
    // into a low half and a high half.
    ResourceBytes& U16(std::uint16_t v) { return U8(v & 0xff).U8(v >> 8); }
    ResourceBytes& U32(std::uint32_t v) { return U16(v & 0xffff).U16(v >> 16); }
    // A four-character code, stored as a little-endian integer: "8BIM" becomes M I B 8.
    ResourceBytes& Code(const char (&c)[5]) {
        return U8(c[3]).U8(c[2]).U8(c[1]).U8(c[0]);
    }
    ResourceBytes& Chars(const std::string& s) {
        for (char c : s) U8(std::uint8_t(c));
        return *this;
    }
    // The length goes in one byte, so a string of 256 characters or more gets a wrapped length; no
    // terminator follows the characters.
    ResourceBytes& PString(const std::string& s) { return U8(std::uint8_t(s.size())).Chars(s); }
    // Appends zeros up to size and never truncates, so a buffer already at or past size is left as
    // it is.
    ResourceBytes& PadTo(std::size_t size) {
        while (bytes_.size() < size) U8(0);
        return *this;
    }
    ResourceBytes& Bytes(const std::vector<std::uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

inline constexpr std::uint16_t kResourceLanguage = 0x0411;  // Japanese
inline constexpr std::uint16_t kPropertiesId = 16000;
inline const char* const kPluginIdentifier = "5B1C7E94-2D3A-4F6B-8E21-97C4A0D3E6F8";

// One property: vendor '8BIM', key, id 0, the padded length, the data zero-padded to it.
inline void AddProperty(ResourceBytes& list, const char (&key)[5], const ResourceBytes& data,
                        std::uint32_t length) {
    // The caller's length must be at least the data size, because PadTo only grows and longer data
    // would disagree with the length field; for "name", PString("rindle") is 7 bytes, padded to 8.
    list.Code("8BIM").Code(key).U32(0).U32(length);
    ResourceBytes padded = data;
    padded.PadTo(length);
    list.Bytes(padded.bytes());
}

// bits: 64 for rindle64, 32 for rindle32.
inline std::vector<std::uint8_t> ExpectedPropertyList(int bits) {
    ResourceBytes pipl;
    // Version, a zero, then the property count; the 11 must match the number of AddProperty calls
    // below, which is 11.
    pipl.U16(1).U32(0).U32(11);
    AddProperty(pipl, "kind", ResourceBytes().Code("8BFM"), 4);
    AddProperty(pipl, "name", ResourceBytes().PString("rindle"), 8);
    AddProperty(pipl, "catg", ResourceBytes().PString("ZELTA"), 8);
    AddProperty(pipl, "vers", ResourceBytes().U16(0).U16(4), 4);
    // "PluginMain" plus its terminator is 11 bytes, padded to 12; the key chosen depends on bits.
    AddProperty(pipl, bits == 64 ? "8664" : "wx86", ResourceBytes().Chars("PluginMain").U8(0),
                12);
    AddProperty(pipl, "mode", ResourceBytes().U8(0x59).U8(0xC0).U8(0).U8(0), 4);
    // 4 + 4 + 4 + 2 + 36 + 1 = 51 bytes, padded to 56.
    AddProperty(pipl, "hstm",
                ResourceBytes().U32(0).Code("rndl").Code("rndl").U16(16000)
                    .Chars(kPluginIdentifier).U8(0),
                56);
    AddProperty(pipl, "enbl",
                ResourceBytes()
                    .Chars("in (PSHOP_ImageMode, RGBMode, GrayScaleMode,CMYKMode, HSLMode, "
                           "HSBMode, MultichannelMode,DuotoneMode, LabMode, RGB48Mode, "
                           "Gray16Mode) ||PSHOP_ImageDepth == 16 || PSHOP_ImageDepth == 32")
                    .U8(0),
                188);
    AddProperty(pipl, "ms32", ResourceBytes().U32(2000000).U32(2000000), 8);
    AddProperty(pipl, "flly", ResourceBytes().U8(0x80), 4);
    ResourceBytes cases;
    // Seven identical four-byte entries make exactly the 28 bytes given, so no padding is added.
    for (int i = 0; i < 7; ++i) cases.U8(1).U8(1).U8(0).U8(0);
    AddProperty(pipl, "fici", cases, 28);
    return pipl.bytes();
}

inline std::vector<std::uint8_t> ExpectedTerminology() {
    ResourceBytes aete;
    aete.U16(1).U8(1).U8(0).U16(0).U16(0);  // prefix, version 1.0, language, script
    aete.U16(1).PString("ZELTA").PString("Zeltaworks").Code("rndl").U16(1).U16(1);
    aete.U16(1).PString("rindle").PString("ZELTA rindle plug-in").Code("rndl").Code("rndl");
    aete.Code("null").PString("").U16(0);
    aete.Code("#ImR").PString("").U16(0xB000);
    struct Parameter {
        const char* name;
        const char (&key)[5];
        const char* description;
    };
    const Parameter parameters[] = {
        {"color threshold", "Thsh", "edge detection threshold value"},
        {"softness", "Sftn", "gradation amount"},
        {"bias", "Bias", "gradation curve bias"},
        {"window pos x", "PDPX", "parameter window position x"},
        {"window pos y", "PDPY", "parameter window position y"},
    };
    // The count must match the five entries in parameters. Each entry is written as name, key,
    // type code 'long', description and zero flags, with no padding between fields.
    aete.U16(5);
    for (const Parameter& p : parameters) {
        aete.PString(p.name).Code(p.key).Code("long").PString(p.description).U16(0);
    }
    aete.U16(0).U16(0).U16(0);
    return aete.bytes();
}

}  // namespace rindle
