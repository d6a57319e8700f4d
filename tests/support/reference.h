// An independent writing and reading of the four notations, built on
// std::to_chars, std::from_chars and plain arithmetic; it shares no code with
// the core. The unit tests and the fuzz targets check the core against it.
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/notation.h"

namespace reference {

inline std::string Digits(std::uint32_t v, int base) {
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, base).ptr;
    return std::string(buf, end);
}

inline std::string Hex(std::uint32_t v) {
    std::string s = Digits(v, 16);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

inline std::string Binary(std::uint32_t v) {
    const std::string digits = std::string(32 - Digits(v, 2).size(), '0') + Digits(v, 2);
    return digits.substr(0, 8) + ' ' + digits.substr(8, 8) + ' ' + digits.substr(16, 8) + ' ' + digits.substr(24);
}

// Whether the text notation of `v` reads back as `v`: not when a zero byte
// below its top non-zero byte is dropped, nor for zero, whose text is empty.
inline bool TextReadsBack(std::uint32_t v) {
    if (v == 0) return false;
    for (std::uint32_t rest = v; rest != 0; rest >>= 8)
        if ((rest & 0xFF) == 0) return false;
    return true;
}

inline std::string Text(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const char byte = char((v >> (8 * (3 - i))) & 0xFF);
        if (byte != 0) s += byte;
    }
    return s;
}

// Value only when the whole non-empty text parses; overflow and stray bytes are Invalid.
inline tavrino::ReadOutcome Positional(std::string_view text, int base) {
    if (text.empty()) return {tavrino::ReadKind::Clear, 0};
    std::uint32_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec == std::errc{} && ptr == text.data() + text.size()) return {tavrino::ReadKind::Value, v};
    return {tavrino::ReadKind::Invalid, 0};
}

// What a field's text means: a value, Clear (empties the fields) or Invalid.
inline tavrino::ReadOutcome Read(tavrino::Notation notation, std::string_view text) {
    using tavrino::ReadKind;
    switch (notation) {
    case tavrino::Notation::Decimal: return Positional(text, 10);
    case tavrino::Notation::Hex: return Positional(text, 16);
    case tavrino::Notation::Binary:
        // The grouped form with one character deleted is 34 long, and clears.
        if (text.size() == 34) return {ReadKind::Clear, 0};
        if (text.size() > 32) return {ReadKind::Invalid, 0};
        return Positional(text, 2);
    case tavrino::Notation::Text: {
        if (text.empty()) return {ReadKind::Clear, 0};
        std::uint64_t v = 0;
        for (const char c : text) {
            v = v * 256 + static_cast<unsigned char>(c);
            if (v > 0xFFFFFFFFu) return {ReadKind::Invalid, 0};
        }
        return {ReadKind::Value, static_cast<std::uint32_t>(v)};
    }
    }
    return {ReadKind::Invalid, 0};
}

}  // namespace reference
