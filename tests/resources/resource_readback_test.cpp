// Reads the property list and terminology back out of the module the way a host does, through
// the resource functions of Windows, and compares them with the expectation.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/resources/expected_resources.h"

namespace rindle {
namespace {

// Called once for each language of the resource; returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR list) {
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
}

class ResourceReadback : public testing::Test {
protected:
    void SetUp() override {
        // The module is loaded as a data file, so its resources can be read without running its
        // code.
        module = LoadLibraryExA(RINDLE_MODULE_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << "cannot load " << RINDLE_MODULE_PATH;
    }
    void TearDown() override {
        if (module) FreeLibrary(module);
    }
    std::vector<std::uint8_t> Read(const char* type) const {
        HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(kPropertiesId),
                                      kResourceLanguage);
        // If there is no Japanese copy, the result is an empty vector, which fails the comparison
        // instead of dereferencing null.
        if (!found) return {};
        const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
        return {bytes, bytes + SizeofResource(module, found)};
    }
    std::vector<WORD> Languages(const char* type) const {
        std::vector<WORD> languages;
        EnumResourceLanguagesA(module, type, MAKEINTRESOURCEA(kPropertiesId), CollectLanguage,
                               reinterpret_cast<LONG_PTR>(&languages));
        return languages;
    }
    HMODULE module = nullptr;
};

TEST_F(ResourceReadback, PropertyListMatchesByteForByte) {
    // The expectation follows this test's own pointer size, so each build of the test checks the
    // module of matching width.
    EXPECT_EQ(Read("PIPL"), ExpectedPropertyList(sizeof(void*) == 8 ? 64 : 32));
    // There must be exactly one language, and it must be Japanese.
    EXPECT_EQ(Languages("PIPL"), std::vector<WORD>{kResourceLanguage});
}

TEST_F(ResourceReadback, TerminologyMatchesByteForByte) {
    EXPECT_EQ(Read("AETE"), ExpectedTerminology());
    EXPECT_EQ(Languages("AETE"), std::vector<WORD>{kResourceLanguage});
}

}  // namespace
}  // namespace rindle
