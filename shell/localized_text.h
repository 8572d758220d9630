#pragma once
#include <cstdint>

namespace rindle {

// One entry of the plug-in's bilingual text table. The Japanese column is stored in code page
// 932; english is null where the entry has a single text for every language.
struct LocalizedText {
    std::int32_t id;
    const char* japanese;
    const char* english;
};

// Ids of the texts in use.
inline constexpr std::int32_t kTextAboutDescription = 1;
inline constexpr std::int32_t kTextOk = 26;
inline constexpr std::int32_t kTextCancel = 27;
inline constexpr std::int32_t kTextReset = 28;

// The code page under which the Japanese column is shown.
inline constexpr int kJapaneseCodePage = 932;

// The text of the given id for a process whose multibyte code page is codePage (0 for a
// single-byte code page): the Japanese column under code page 932 or where the entry has no
// English text, the English column otherwise, "-" for an id not in the table.
const char* SelectLocalizedText(std::int32_t id, int codePage);

// The text of the given id in the language of the C runtime's multibyte code page. Never null.
const char* GetLocalizedText(std::int32_t id);

}  // namespace rindle
