// Dialog template 101 as the module carries it, byte for byte against the dialog's design:
// an extended template under language 1041 with every control in order.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

namespace rindle {
namespace {

// The system's class atoms that a template names the standard controls by.
constexpr std::uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82;

// One item of the template, with its fields in the order the extended item layout stores them
// after two zero dwords of help id and extended style.
struct Control {
    std::uint32_t style;
    std::int16_t x, y, width, height;
    // The -1 of the static labels goes out as 0xFFFFFFFF through the unsigned cast in
    // ExpectedTemplate.
    std::int32_t id;
    std::uint16_t atom;        // 0: the class is named
    const wchar_t* className;  // for a named class
    const wchar_t* text;
};

constexpr const wchar_t* kSlider = L"CustomSlider";
constexpr const wchar_t* kCustom1 = L"\u30AB\u30B9\u30BF\u30E01";  // "カスタム1"

const Control kControls[] = {
    {0x50010001, 334, 7, 57, 14, 1, kButton, nullptr, L"OK"},
    {0x50010000, 334, 25, 57, 14, 1016, kButton, nullptr,
     L"\u30AD\u30E3\u30F3\u30BB\u30EB"},  // "キャンセル"
    {0x50020000, 18, 244, 48, 8, -1, kStatic, nullptr, L"color threshold"},
    {0x50010000, 18, 255, 267, 16, 1002, 0, kSlider, kCustom1},
    {0x50810080, 289, 250, 30, 14, 1004, kEdit, nullptr, L""},
    {0x50020000, 18, 272, 28, 8, -1, kStatic, nullptr, L"softness"},
    {0x50010000, 18, 283, 267, 16, 1003, 0, kSlider, kCustom1},
    {0x50810080, 289, 278, 30, 14, 1005, kEdit, nullptr, L""},
    {0x50020000, 18, 299, 14, 8, -1, kStatic, nullptr, L"bias"},
    {0x50010000, 18, 309, 267, 16, 1006, 0, kSlider, kCustom1},
    {0x50810080, 289, 304, 30, 14, 1007, kEdit, nullptr, L""},
    {0x50000000, 118, 229, 12, 11, 1009, kButton, nullptr, L"-"},
    {0x50000000, 205, 229, 12, 11, 1010, kButton, nullptr, L"+"},
    {0x50020001, 136, 230, 64, 8, 1011, kStatic, nullptr, L"-%"},
    {0x50020000, 376, 49, 8, 8, 1017, kStatic, nullptr, L""},
};

// Little-endian byte image: each word goes low byte first, and text is UTF-16 units ended by a
// zero word, which relies on wchar_t being 16 bits on Windows.
class TemplateBytes {
public:
    void Word(std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void Dword(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    void Text(const wchar_t* text) {
        for (; *text; ++text) Word(static_cast<std::uint16_t>(*text));
        Word(0);
    }
    // Each item of an extended template starts on a four-byte boundary, so zero padding is needed
    // after the header and after each item's text.
    void Align() {
        while (bytes.size() % 4) bytes.push_back(0);
    }
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> ExpectedTemplate() {
    TemplateBytes t;
    t.Word(1);
    t.Word(0xFFFF);  // extended template
    t.Dword(0);      // help id
    t.Dword(0);      // extended style
    // The style includes 0x40, the bit that makes the font block after the title present.
    t.Dword(0x80C800C8);
    t.Word(sizeof kControls / sizeof kControls[0]);
    for (std::int16_t value : {0, 0, 399, 334}) t.Word(static_cast<std::uint16_t>(value));
    t.Word(0);  // no menu
    t.Word(0);  // the system's dialog class
    t.Text(L"ZELTA rindle");
    t.Word(8);       // point size
    t.Word(400);     // weight
    t.Word(0x0100);  // not italic, character set 1
    t.Text(L"MS Shell Dlg");
    for (const Control& c : kControls) {
        t.Align();
        t.Dword(0);
        t.Dword(0);
        t.Dword(c.style);
        for (std::int16_t value : {c.x, c.y, c.width, c.height})
            t.Word(static_cast<std::uint16_t>(value));
        t.Dword(static_cast<std::uint32_t>(c.id));
        // A nonzero atom is written as the 0xFFFF marker followed by the atom; otherwise the class
        // name string follows, as for the custom slider.
        if (c.atom) {
            t.Word(0xFFFF);
            t.Word(c.atom);
        } else {
            t.Text(c.className);
        }
        t.Text(c.text);
        t.Word(0);  // no creation data
    }
    return t.bytes;
}

TEST(DialogTemplate, MatchesTheDesignByteForByte) {
    // Loaded as a data file so none of the module's code runs; joining the macro to L"" makes the
    // path a wide literal.
    HMODULE module = LoadLibraryExW(L"" RINDLE_MODULE_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    // Type 5 is the dialog resource type; a template stored under any language other than Japanese
    // is not found.
    HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(101),
                                  MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    ASSERT_NE(found, nullptr);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    // Vector equality also compares length, so extra trailing bytes in the resource fail the test.
    const std::vector<std::uint8_t> actual(data, data + SizeofResource(module, found));
    EXPECT_EQ(actual, ExpectedTemplate());
    FreeLibrary(module);
}

}  // namespace
}  // namespace rindle
