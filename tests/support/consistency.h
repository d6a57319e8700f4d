// The one check that four field texts describe one value, for every driver:
// the decimal field's, the others showing that value formatted or, where a
// field was the one edited, the user's own spelling of it; all within their
// limits. It says what disagrees.
#pragma once

#include <optional>
#include <string>

#include "core/notation.h"

namespace tavrino::testing {

// Four field texts in one line, the text field's bytes in hex.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

inline std::string Describe(const FieldTexts& t) {
    std::string out = "{" + t.m_strDecimal + " | " + t.m_strHex + " | " + t.m_strBinary + " |";
    for (const unsigned char c : t.m_strText) out += std::string(" ") + kHexDigits[c >> 4] + kHexDigits[c & 15];
    return out + " }";
}

inline const char* FieldName(Notation n) {
    switch (n) {
    case Notation::Decimal: return "decimal";
    case Notation::Hex: return "hex";
    case Notation::Binary: return "binary";
    case Notation::Text: return "text";
    }
    return "?";
}

inline std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
        else out += std::string("\\x") + kHexDigits[c >> 4] + kHexDigits[c & 15];
    }
    return out + "\"";
}

// Empty when `fields` describe one value, else what disagrees. `spelled` is
// the one field that may hold the user's own spelling; unknown, any may.
inline std::string WhatDisagrees(const FieldTexts& fields, std::optional<Notation> spelled = std::nullopt) {
    const ReadOutcome decimal = ReadDecimal(fields.m_strDecimal);
    const FieldTexts formatted = decimal.kind == ReadKind::Value ? FormatAll(decimal.value) : FieldTexts{};
    for (const Notation n : kAllNotations) {
        const std::string& text = TextOf(fields, n);
        if (text.size() > FieldLimit(n)) return std::string(FieldName(n)) + " field " + Quoted(text) + " is over its limit";
    }
    if (fields.m_strDecimal.empty()) {
        for (const Notation n : kAllNotations)
            if (!TextOf(fields, n).empty())
                return std::string(FieldName(n)) + " field " + Quoted(TextOf(fields, n)) + " beside an empty decimal";
        return {};
    }
    if (decimal.kind != ReadKind::Value) return "decimal field " + Quoted(fields.m_strDecimal) + " holds no value";
    for (const Notation n : kAllNotations) {
        const std::string& text = TextOf(fields, n);
        if (text == TextOf(formatted, n)) continue;
        const ReadOutcome own = ReadNotation(n, text);
        const bool mayBeSpelled = !spelled || *spelled == n;
        if (mayBeSpelled && own.kind == ReadKind::Value && own.value == decimal.value) continue;
        return std::string(FieldName(n)) + " field " + Quoted(text) + " is not the decimal's " +
               fields.m_strDecimal + " (" + Quoted(TextOf(formatted, n)) + ")";
    }
    return {};
}

}  // namespace tavrino::testing
