#include "shell/localized_text.h"

// Last: it defines macros (_M1, _S1, ...) that clash with the C++ library headers.
#include <mbctype.h>

namespace rindle {
namespace {

// The Japanese texts are code page 932 bytes, one escape group per character.
constexpr LocalizedText kTexts[] = {
    {kTextAboutDescription, "Copyright (C) Zeltaworks. All rights reserved.", nullptr},
    {kTextOk, "OK", nullptr},
    // "Cancel"
    {kTextCancel, "\x83\x4c" "\x83\x83" "\x83\x93" "\x83\x5a" "\x83\x8b", "Cancel"},
    // "Reset"
    {kTextReset, "\x8f\x89" "\x8a\xfa" "\x89\xbb", "Reset"},
};

}  // namespace

const char* SelectLocalizedText(std::int32_t id, int codePage) {
    for (const LocalizedText& text : kTexts) {
        if (text.id != id) continue;
        if (text.english == nullptr || codePage == kJapaneseCodePage) return text.japanese;
        return text.english;
    }
    return "-";
}

const char* GetLocalizedText(std::int32_t id) {
    // The runtime sets its multibyte code page to the system ANSI code page at start-up, and
    // reports 0 for a single-byte one.
    return SelectLocalizedText(id, _getmbcp());
}

}  // namespace rindle
