#include "edit/locale_code_page.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "edit/code_page.h"

namespace tavrino::edit {
namespace {

struct Locale {
    const char* name;  // a language tag in small letters
    unsigned codePage;
};

// Windows' default ANSI code page per locale, each tag listed only where it
// differs from what its shorter tag (language-script-region, then
// language-script, then language) gives; a language not listed is written
// in Unicode alone. Windows' own table is the reference: a test under Wine
// checks every locale it knows against this one.
constexpr Locale kLocales[] = {
    // 874
    {"th", 874},
    // 932
    {"ja", 932},
    // 936
    {"zh", 936},
    // 949
    {"ko", 949},
    // 950
    {"zh-hant", 950}, {"zh-hk", 950}, {"zh-mo", 950}, {"zh-tw", 950},
    // 1250
    {"bs", 1250}, {"cs", 1250}, {"hr", 1250}, {"hu", 1250}, {"pl", 1250}, {"ro", 1250}, {"sk", 1250}, {"sl", 1250},
    {"sq", 1250}, {"sr", 1250}, {"tk", 1250},
    // 1251
    {"az-cyrl", 1251}, {"ba", 1251}, {"be", 1251}, {"bg", 1251}, {"bs-cyrl", 1251}, {"ky", 1251}, {"mk", 1251},
    {"mn", 1251}, {"ru", 1251}, {"sah", 1251}, {"sr-cyrl", 1251}, {"tg", 1251}, {"tt", 1251}, {"uk", 1251},
    {"uz-cyrl", 1251},
    // 1252
    {"af", 1252}, {"arn", 1252}, {"bin", 1252}, {"br", 1252}, {"ca", 1252}, {"co", 1252}, {"cy", 1252}, {"da", 1252},
    {"de", 1252}, {"dsb", 1252}, {"en", 1252}, {"es", 1252}, {"eu", 1252}, {"ff", 1252}, {"fi", 1252}, {"fil", 1252},
    {"fo", 1252}, {"fr", 1252}, {"fy", 1252}, {"ga", 1252}, {"gd", 1252}, {"gl", 1252}, {"gn", 1252}, {"gsw", 1252},
    {"ha", 1252}, {"haw", 1252}, {"hsb", 1252}, {"id", 1252}, {"ig", 1252}, {"is", 1252}, {"it", 1252}, {"iu", 1252},
    {"jv", 1252}, {"kl", 1252}, {"kr", 1252}, {"la", 1252}, {"lb", 1252}, {"moh", 1252}, {"ms", 1252}, {"nb", 1252},
    {"nl", 1252}, {"nn", 1252}, {"no", 1252}, {"nso", 1252}, {"oc", 1252}, {"pt", 1252}, {"quc", 1252}, {"quz", 1252},
    {"rm", 1252}, {"rw", 1252}, {"se", 1252}, {"sma", 1252}, {"smj", 1252}, {"smn", 1252}, {"sms", 1252},
    {"sv", 1252}, {"sw", 1252}, {"tn", 1252}, {"tzm", 1252}, {"wa", 1252}, {"wo", 1252}, {"xh", 1252}, {"yo", 1252},
    {"zu", 1252},
    // 1253
    {"el", 1253},
    // 1254
    {"az", 1254}, {"tr", 1254}, {"uz", 1254},
    // 1255
    {"he", 1255},
    // 1256
    {"ar", 1256}, {"fa", 1256}, {"ku", 1256}, {"pa-arab", 1256}, {"prs", 1256}, {"sd", 1256}, {"ug", 1256},
    {"ur", 1256},
    // 1257
    {"et", 1257}, {"lt", 1257}, {"lv", 1257},
    // 1258
    {"vi", 1258},
    // 65001
    {"de-it", 65001}, {"en-150", 65001}, {"en-ae", 65001}, {"en-at", 65001}, {"en-bi", 65001}, {"en-ch", 65001},
    {"en-cy", 65001}, {"en-de", 65001}, {"en-dk", 65001}, {"en-fi", 65001}, {"en-il", 65001}, {"en-nl", 65001},
    {"en-se", 65001}, {"en-si", 65001}, {"es-br", 65001}, {"es-bz", 65001}, {"ff-adlm", 65001}, {"ff-latn-bf", 65001},
    {"ff-latn-gh", 65001}, {"ff-latn-gm", 65001}, {"ff-latn-gw", 65001}, {"ff-latn-lr", 65001}, {"ff-latn-ne", 65001},
    {"ff-latn-sl", 65001}, {"fo-dk", 65001}, {"ga-gb", 65001}, {"it-va", 65001}, {"iu-cans", 65001}, {"ko-kp", 65001},
    {"ku-arab-ir", 65001}, {"mn-mong", 65001}, {"pt-ch", 65001}, {"pt-gq", 65001}, {"pt-lu", 65001},
    {"sd-deva", 65001}, {"tzm-latn-ma", 65001}, {"uz-arab", 65001},
};

// The modifiers of POSIX locale names that name a script.
constexpr struct {
    const char* modifier;
    const char* script;
} kScripts[] = {{"latin", "latn"}, {"cyrillic", "cyrl"}, {"devanagari", "deva"}, {"arabic", "arab"}};

// `locale` as a language tag in small letters: ll_TT.codeset@modifier
// becomes ll-script-tt (the codeset says how the C library writes, not
// which code page Windows gives the language).
std::string TagOf(std::string_view locale) {
    std::string_view modifier;
    if (const std::size_t at = locale.find('@'); at != std::string_view::npos) {
        modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    locale = locale.substr(0, locale.find('.'));
    std::string tag;
    for (const char c : locale) tag += c == '_' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const auto& script : kScripts) {
        if (modifier != script.modifier) continue;
        const std::size_t language = std::min(tag.find('-'), tag.size());
        tag.insert(language, std::string("-") + script.script);
    }
    return tag;
}

bool NamesLanguage(const std::string& tag) {
    const std::string language = tag.substr(0, tag.find('-'));
    const bool letters = std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return letters && language.size() >= 2 && language.size() <= 3;
}

}  // namespace

unsigned AnsiCodePageOf(std::string_view locale) {
    std::string tag = TagOf(locale);
    if (!NamesLanguage(tag)) return kJapanese;  // C, POSIX, none
    for (;;) {
        const auto found = std::find_if(std::begin(kLocales), std::end(kLocales),
                                        [&](const Locale& l) { return tag == l.name; });
        if (found != std::end(kLocales)) return found->codePage;
        const std::size_t dash = tag.rfind('-');
        if (dash == std::string::npos) return kUtf8;
        tag.resize(dash);
    }
}

}  // namespace tavrino::edit
