// The code page of a locale, as the desktop and the page take it: POSIX
// names and language tags alike, each the ANSI code page Windows gives the
// language and territory (the suite under Wine checks the whole table).
#include "edit/locale_code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleCodePage, IsWindowsDefaultForTheLanguageAndTerritory) {
    const struct {
        const char* locale;
        unsigned codePage;
    } cases[] = {
        {"ja_JP.UTF-8", 932},    {"zh_CN.UTF-8", 936},  {"zh_SG", 936},         {"zh_TW.UTF-8", 950},
        {"zh_HK.UTF-8", 950},    {"ko_KR.UTF-8", 949},  {"th_TH.UTF-8", 874},   {"ru_RU.UTF-8", 1251},
        {"uk_UA", 1251},         {"bg_BG", 1251},       {"pl_PL.UTF-8", 1250},  {"cs_CZ", 1250},
        {"hu_HU", 1250},         {"el_GR.UTF-8", 1253}, {"tr_TR.UTF-8", 1254},  {"he_IL.UTF-8", 1255},
        {"ar_EG.UTF-8", 1256},   {"fa_IR", 1256},       {"lt_LT", 1257},        {"vi_VN", 1258},
        {"en_US.UTF-8", 1252},   {"de_DE.ISO-8859-1", 1252}, {"pt_BR", 1252},   {"fr_CA.UTF-8", 1252},
        {"hi_IN.UTF-8", 65001},  {"ka_GE", 65001},      {"sr_RS@latin", 1250},  {"sr_RS.UTF-8@cyrillic", 1251},
        {"uz_UZ@cyrillic", 1251},
        // Language tags, as a browser names its language.
        {"ja", 932},             {"zh-CN", 936},        {"zh-Hant-HK", 950},    {"zh-TW", 950},
        {"ko", 949},             {"en", 1252},          {"en-GB", 1252},        {"sr-Latn-RS", 1250},
        {"az-Cyrl", 1251},       {"ko-KP", 65001},
        // No language: the interface's own.
        {"C", 932},              {"POSIX", 932},        {"C.UTF-8", 932},       {"", 932},
    };
    for (const auto& c : cases) EXPECT_EQ(tavrino::edit::AnsiCodePageOf(c.locale), c.codePage) << c.locale;
}

}  // namespace
