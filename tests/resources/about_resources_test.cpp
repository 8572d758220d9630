// The About box's resources in both modules, read from the files: dialog template 103 built
// here field by field, and bitmap 103 as the committed banner.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/resources/expected_resources.h"
#include "tests/resources/pe_image.h"

namespace rindle {
namespace {

constexpr std::uint32_t kAboutId = 103;

ResourceBytes& Wide(ResourceBytes& bytes, const std::u16string& text) {
    for (char16_t c : text) bytes.U16(c);
    return bytes.U16(0);
}

// One control of an extended template: aligned to 4 bytes, no help id or extended style, a
// predefined class, no creation data.
void AddControl(ResourceBytes& dialog, std::uint32_t id, std::uint32_t style,
                const short (&box)[4], const ResourceBytes& title) {
    dialog.PadTo((dialog.size() + 3) & ~std::size_t(3));
    dialog.U32(0).U32(0).U32(style);
    for (short v : box) dialog.U16(std::uint16_t(v));
    dialog.U32(id).U16(0xFFFF).U16(0x0082);  // the static class
    dialog.Bytes(title.bytes()).U16(0);
}

std::vector<std::uint8_t> ExpectedAboutDialog() {
    ResourceBytes dialog;
    dialog.U16(1).U16(0xFFFF).U32(0).U32(0);  // an extended template: no help id or ex style
    // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS
    dialog.U32(0x80C800C8).U16(3).U16(0).U16(0).U16(285).U16(92);
    dialog.U16(0).U16(0);  // no menu, the dialog class
    Wide(dialog, u"About ZELTA rindle for Photoshop");
    dialog.U16(8).U16(400).U8(0).U8(1);  // points, weight, not italic, character set
    Wide(dialog, u"MS Shell Dlg");
    ResourceBytes bitmap, version, description;
    bitmap.U16(0xFFFF).U16(kAboutId);
    Wide(version, u"(\u30D0\u30FC\u30B8\u30E7\u30F3\u60C5\u5831)");
    Wide(description, u"(description)");
    // SS_BITMAP | SS_REALSIZEIMAGE, and SS_CENTER | WS_GROUP, visible children.
    AddControl(dialog, 1012, 0x5000080E, {27, 14, 229, 40}, bitmap);
    AddControl(dialog, 1014, 0x50020001, {18, 58, 252, 8}, version);
    AddControl(dialog, 1015, 0x50020001, {18, 69, 252, 8}, description);
    return dialog.bytes();
}

std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

class AboutResources : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string error;
        auto read = ReadPeImage(GetParam(), &error);
        ASSERT_TRUE(read.has_value()) << error;
        image = *read;
    }
    PeImage image;
};

TEST_P(AboutResources, DialogTemplate103InJapanese) {
    const PeResource* dialog = image.Find("#5", kAboutId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->language, kResourceLanguage);
    EXPECT_EQ(dialog->data, ExpectedAboutDialog());
}

TEST_P(AboutResources, Bitmap103IsTheBannerAt343By65In24BitsBottomUp) {
    const PeResource* bitmap = image.Find("#2", kAboutId);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->language, kResourceLanguage);
    const std::vector<std::uint8_t>& dib = bitmap->data;
    ASSERT_GE(dib.size(), 40u);
    EXPECT_EQ(Le32(dib, 4), 343u);                 // width
    EXPECT_EQ(std::int32_t(Le32(dib, 8)), 65);     // a positive height: rows bottom-up
    EXPECT_EQ(Le32(dib, 12), 24u << 16 | 1);       // one plane, 24 bits per pixel
    EXPECT_EQ(Le32(dib, 16), 0u);                  // uncompressed
    // The resource is the banner file without its 14-byte file header.
    const std::vector<std::uint8_t> file = ReadFile(RINDLE_ABOUT_BANNER_PATH);
    ASSERT_GT(file.size(), 14u);
    EXPECT_EQ(dib, std::vector<std::uint8_t>(file.begin() + 14, file.end()));
}

INSTANTIATE_TEST_SUITE_P(BothModules, AboutResources,
                         testing::Values(RINDLE_MODULE64_PATH, RINDLE_MODULE32_PATH),
                         [](const auto& info) {
                             return info.index == 0 ? "rindle64" : "rindle32";
                         });

}  // namespace
}  // namespace rindle
