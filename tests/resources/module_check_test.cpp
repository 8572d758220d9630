// Checks both built modules as files: machine type, exports, imports and resources. The 32-bit
// module cannot run on this platform, so this is how it is checked at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "tests/resources/expected_resources.h"
#include "tests/resources/pe_image.h"

namespace rindle {
namespace {

struct ModuleCase {
    int bits;
    const char* path;
    std::uint16_t machine;
    std::uint16_t optionalMagic;
    const char* fileName;
    const char* genericProcExport;
};

const ModuleCase kModules[] = {
    {64, RINDLE_MODULE64_PATH, 0x8664, 0x20b, "rindle64.8bf", "GenericProc"},
    {32, RINDLE_MODULE32_PATH, 0x14c, 0x10b, "rindle32.8bf", "_GenericProc@16"},
};

class ModuleCheck : public testing::TestWithParam<ModuleCase> {
protected:
    void SetUp() override {
        std::string error;
        auto read = ReadPeImage(GetParam().path, &error);
        // A missing module is a failure: the build makes both modules before these tests.
        ASSERT_TRUE(read.has_value()) << error;
        image = *read;
    }
    PeImage image;
};

TEST_P(ModuleCheck, IsADllForItsProcessor) {
    EXPECT_EQ(image.machine, GetParam().machine);
    EXPECT_EQ(image.optionalMagic, GetParam().optionalMagic);
    EXPECT_TRUE(image.isDll);
    EXPECT_EQ(image.exportName, GetParam().fileName);
}

TEST_P(ModuleCheck, ExportsTheEntryPointsByOrdinal) {
    std::set<std::pair<std::string, std::uint32_t>> exports;
    for (const PeExport& e : image.exports) exports.insert({e.name, e.ordinal});
    const std::set<std::pair<std::string, std::uint32_t>> expected = {
        {"PluginMain", 2}, {GetParam().genericProcExport, 1}};
    EXPECT_EQ(exports, expected);
}

TEST_P(ModuleCheck, ImportsOnlySystemDlls) {
    const std::set<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll",
                                          "comctl32.dll", "msvcrt.dll", "advapi32.dll"};
    for (std::string dll : image.importedDlls) {
        std::transform(dll.begin(), dll.end(), dll.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_TRUE(system.count(dll)) << "imports " << dll;
    }
}

TEST_P(ModuleCheck, CarriesPropertyListAndTerminologyInJapanese) {
    const PeResource* pipl = image.Find("PIPL", kPropertiesId);
    const PeResource* aete = image.Find("AETE", kPropertiesId);
    ASSERT_NE(pipl, nullptr);
    ASSERT_NE(aete, nullptr);
    EXPECT_EQ(pipl->language, kResourceLanguage);
    EXPECT_EQ(aete->language, kResourceLanguage);
    EXPECT_EQ(pipl->data, ExpectedPropertyList(GetParam().bits));
    EXPECT_EQ(aete->data, ExpectedTerminology());
    // One language each: no second copy that a host could pick instead.
    EXPECT_EQ(std::count_if(image.resources.begin(), image.resources.end(),
                            [](const PeResource& r) { return r.type == "PIPL" || r.type == "AETE"; }),
              2);
}

INSTANTIATE_TEST_SUITE_P(BothModules, ModuleCheck, testing::ValuesIn(kModules),
                         [](const auto& info) { return "rindle" + std::to_string(info.param.bits); });

}  // namespace
}  // namespace rindle
