// The bilingual text table and its choice by the C runtime's multibyte code page.
#include <gtest/gtest.h>

#include <string>

#include "shell/localized_text.h"

// Last: it defines macros (_M1, _S1, ...) that clash with the C++ library headers.
#include <mbctype.h>

namespace rindle {
namespace {

// "Cancel" and "Reset" in Japanese, as code page 932 bytes.
const std::string kCancelJapanese = "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b";
const std::string kResetJapanese = "\x8f\x89\x8a\xfa\x89\xbb";
const std::string kNotice = "Copyright (C) Zeltaworks. All rights reserved.";

struct Case {
    std::int32_t id;
    std::string japanese;  // under code page 932
    std::string other;     // under any other code page
};

const Case kCases[] = {
    {1, kNotice, kNotice},
    {26, "OK", "OK"},
    {27, kCancelJapanese, "Cancel"},
    {28, kResetJapanese, "Reset"},
    {2, "-", "-"},
    {0, "-", "-"},
    {-1, "-", "-"},
};

TEST(LocalizedText, FollowsTheRuntimesMultibyteCodePage) {
    const int original = _getmbcp();
    for (const int codePage : {932, 1252}) {
        SCOPED_TRACE(codePage);
        ASSERT_EQ(_setmbcp(codePage), 0);
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(GetLocalizedText(c.id), codePage == 932 ? c.japanese : c.other);
        }
    }
    _setmbcp(original);
}

TEST(LocalizedText, OnlyCodePage932ChoosesTheJapaneseColumn) {
    // 0 is what the runtime reports for a single-byte code page.
    for (const int codePage : {0, 936, 949, 950, 1252, 65001}) {
        SCOPED_TRACE(codePage);
        EXPECT_EQ(SelectLocalizedText(27, codePage), std::string("Cancel"));
    }
    EXPECT_EQ(SelectLocalizedText(27, 932), kCancelJapanese);
}

TEST(LocalizedText, TheNoticeIsOneLineOfPlainAscii) {
    const std::string notice = GetLocalizedText(1);
    for (const char c : notice) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
}

}  // namespace
}  // namespace rindle
