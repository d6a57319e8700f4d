#include "platform/win32/system_code_page.h"

#include <string>

#include "edit/unicode.h"
#include "platform/win32/windows_api.h"

namespace afx::win32 {

const SystemCodePage& SystemCodePage::Ansi() {
    static const SystemCodePage ansi(GetACP());
    return ansi;
}

// What the system reads the bytes as, where they are one character of it.
char32_t SystemCodePage::Decode(std::string_view character) const {
    wchar_t wide[3] = {};
    const int n = MultiByteToWideChar(Number(), MB_ERR_INVALID_CHARS, character.data(), static_cast<int>(character.size()),
                                      wide, 2);
    if (n <= 0) return 0;
    std::size_t i = 0;
    const char32_t c = tavrino::unicode::Next16(std::wstring_view(wide, static_cast<std::size_t>(n)), i);
    if (i != static_cast<std::size_t>(n) || c < 0x20 || c == 0x7F || tavrino::edit::IsMachineLocal(c)) return 0;
    return c;
}

// A character's bytes; none where the code page has no such character and
// the conversion would put a look-alike or "?" in its place.
std::optional<std::string> SystemCodePage::Encode(char32_t c) const {
    std::wstring wide;
    tavrino::unicode::Append16(wide, c);
    const int units = static_cast<int>(wide.size());
    char bytes[8] = {};
    BOOL usedDefault = FALSE;
    // UTF-8 takes no default character and says nothing of one.
    BOOL* const defaulted = Number() == tavrino::edit::kUtf8 ? nullptr : &usedDefault;
    const int n = WideCharToMultiByte(Number(), 0, wide.data(), units, bytes, sizeof bytes, nullptr, defaulted);
    wchar_t back[2] = {};
    if (n <= 0 || usedDefault || MultiByteToWideChar(Number(), 0, bytes, n, back, 2) != units ||
        std::wstring(back, static_cast<std::size_t>(units)) != wide)
        return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(n));
}

}  // namespace afx::win32
