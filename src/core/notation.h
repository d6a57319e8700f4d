// The conversion core: one unsigned 32-bit value in four notations.
//
// Formatters turn a value into the text each field shows; readers decide what
// a field's text means (clear everything, refuse the edit, or a value). All
// texts are byte strings of the process code page: lengths count bytes and a
// double-byte character is two bytes. Pure functions; no window, no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrino {

enum class Notation { Decimal, Hex, Binary, Text };

// The four texts the converter shows, one per notation.
struct FieldTexts {
    std::string m_strDecimal;
    std::string m_strHex;
    std::string m_strBinary;
    std::string m_strText;

    friend bool operator==(const FieldTexts& a, const FieldTexts& b) {
        return a.m_strDecimal == b.m_strDecimal && a.m_strHex == b.m_strHex &&
               a.m_strBinary == b.m_strBinary && a.m_strText == b.m_strText;
    }
    friend bool operator!=(const FieldTexts& a, const FieldTexts& b) { return !(a == b); }
};

[[nodiscard]] std::string& TextOf(FieldTexts& texts, Notation notation);
[[nodiscard]] const std::string& TextOf(const FieldTexts& texts, Notation notation);

// Input limit of each field, in bytes. The text field holds two double-byte
// characters at most.
[[nodiscard]] constexpr std::size_t FieldLimit(Notation notation) {
    switch (notation) {
    case Notation::Decimal: return 10;
    case Notation::Hex: return 8;
    case Notation::Binary: return 35;
    case Notation::Text: return 4;
    }
    return 0;
}

// Every notation in the order the fields are written back.
inline constexpr Notation kAllNotations[] = {Notation::Decimal, Notation::Hex, Notation::Binary,
                                             Notation::Text};

enum class ReadKind { Clear, Invalid, Value };

// What a field's text means. `value` is meaningful for ReadKind::Value only.
struct ReadOutcome {
    ReadKind kind;
    std::uint32_t value;

    friend bool operator==(const ReadOutcome& a, const ReadOutcome& b) {
        return a.kind == b.kind && (a.kind != ReadKind::Value || a.value == b.value);
    }
    friend bool operator!=(const ReadOutcome& a, const ReadOutcome& b) { return !(a == b); }
};

[[nodiscard]] std::string FormatHex(std::uint32_t value);      // "%X": capitals, no leading zeros
[[nodiscard]] std::string FormatDecimal(std::uint32_t value);  // no sign, no leading zeros
[[nodiscard]] std::string FormatBinary(std::uint32_t value);   // 32 digits in four groups of 8
[[nodiscard]] std::string FormatText(std::uint32_t value);     // non-zero bytes, high first
[[nodiscard]] FieldTexts FormatAll(std::uint32_t value);

// Readers accept any text of any length; leading zeros are allowed.
[[nodiscard]] ReadOutcome ReadDecimal(std::string_view text);
[[nodiscard]] ReadOutcome ReadHex(std::string_view text);
[[nodiscard]] ReadOutcome ReadBinary(std::string_view text);
[[nodiscard]] ReadOutcome ReadText(std::string_view text);
[[nodiscard]] ReadOutcome ReadNotation(Notation notation, std::string_view text);

}  // namespace tavrino
