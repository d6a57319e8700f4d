// Unicode text between its forms, for every place where the program's text
// meets a system's: UTF-8 (the page, the dialog tables), UTF-16 (Qt,
// Windows, the page's strings) and whole characters (the edit rules). A
// lone surrogate in UTF-16 is a character of its own (no code page has it);
// a malformed UTF-8 sequence is U+FFFD (which no field takes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrino::unicode {

// The character at `i` of UTF-16 `text` (any string of 16-bit units), and
// `i` past it.
template <typename Text>
char32_t Next16(const Text& text, std::size_t& i) {
    const char32_t unit = static_cast<char16_t>(text[i++]);
    if (unit >= 0xD800 && unit < 0xDC00 && i < text.size()) {
        const char32_t low = static_cast<char16_t>(text[i]);
        if (low >= 0xDC00 && low < 0xE000) {
            ++i;
            return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return unit;
}

// `c` appended as one or two UTF-16 units.
template <typename Units>
void Append16(Units& out, char32_t c) {
    using Unit = typename Units::value_type;
    if (c >= 0x10000) {
        out.push_back(static_cast<Unit>(0xD800 + ((c - 0x10000) >> 10)));
        out.push_back(static_cast<Unit>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        out.push_back(static_cast<Unit>(c));
    }
}

template <typename Text>
std::u32string FromUtf16(const Text& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) out += Next16(text, i);
    return out;
}

inline std::u16string ToUtf16(std::u32string_view text) {
    std::u16string out;
    for (const char32_t c : text) Append16(out, c);
    return out;
}

inline std::u32string FromUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        bool whole = length != 0 && i + length <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out += whole ? c : U'\uFFFD';
        i += whole ? length : 1;
    }
    return out;
}

inline void Append8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

inline std::string ToUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) Append8(out, Next16(text, i));
    return out;
}

}  // namespace tavrino::unicode
