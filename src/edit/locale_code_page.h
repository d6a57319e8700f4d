// The ANSI code page Windows gives a locale, for the builds where the system
// has no such setting of its own: the desktop takes it from the locale of
// its character type, the page from the browser's language.
#pragma once

#include <string_view>

namespace tavrino::edit {

// The code page of `locale`: a POSIX name (ll_TT.codeset@modifier, as
// LC_ALL, LC_CTYPE and LANG hold it) or a language tag (ll-Ssss-TT, as a
// browser names its language). A locale that names no language (C, POSIX,
// none) has the interface's own, 932; a language Windows writes in Unicode
// alone has UTF-8 (65001), as Windows gives it.
[[nodiscard]] unsigned AnsiCodePageOf(std::string_view locale);

}  // namespace tavrino::edit
