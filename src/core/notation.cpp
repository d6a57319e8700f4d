#include "core/notation.h"

namespace tavrino {
namespace {

constexpr std::uint64_t kMaxValue = 0xFFFFFFFFu;
constexpr ReadOutcome kClear{ReadKind::Clear, 0};
constexpr ReadOutcome kInvalid{ReadKind::Invalid, 0};

// The binary field shows its full length, 32 digits in groups of eight; one
// deleted character leaves one less, and that is taken as the user wiping the
// grouped form rather than as a number.
constexpr std::size_t kBinaryMaxDigits = 32;
constexpr std::size_t kBinaryGroupedLength = FieldLimit(Notation::Binary);
static_assert(kBinaryGroupedLength == kBinaryMaxDigits + kBinaryMaxDigits / 8 - 1);
constexpr std::size_t kBinaryClearLength = kBinaryGroupedLength - 1;
constexpr std::size_t kTextMaxBytes = FieldLimit(Notation::Text);  // the value's four bytes

// A digit's value in its notation, or -1 for any other byte.
int DecimalDigit(unsigned char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

int HexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

int BinaryDigit(unsigned char c) { return c == '0' || c == '1' ? c - '0' : -1; }

// Most significant digit first. Once the sum leaves the 32-bit range the text
// is Invalid whatever follows, so reading stops there and any length is safe.
ReadOutcome ReadPositional(std::string_view text, std::uint64_t base, int (*digit)(unsigned char)) {
    if (text.empty()) return kClear;
    std::uint64_t sum = 0;
    for (const char c : text) {
        const int d = digit(static_cast<unsigned char>(c));
        if (d < 0) return kInvalid;
        sum = sum * base + static_cast<std::uint64_t>(d);
        if (sum > kMaxValue) return kInvalid;
    }
    return {ReadKind::Value, static_cast<std::uint32_t>(sum)};
}

}  // namespace

std::string& TextOf(FieldTexts& texts, Notation notation) {
    switch (notation) {
    case Notation::Decimal: return texts.m_strDecimal;
    case Notation::Hex: return texts.m_strHex;
    case Notation::Binary: return texts.m_strBinary;
    case Notation::Text: return texts.m_strText;
    }
    return texts.m_strText;
}

const std::string& TextOf(const FieldTexts& texts, Notation notation) {
    return TextOf(const_cast<FieldTexts&>(texts), notation);
}

std::string FormatHex(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char buffer[8];
    char* start = buffer + sizeof buffer;
    do {
        *--start = kDigits[value & 0xFu];
        value >>= 4;
    } while (value != 0);
    return std::string(start, buffer + sizeof buffer);
}

std::string FormatDecimal(std::uint32_t value) {
    char buffer[10];
    char* start = buffer + sizeof buffer;
    do {
        *--start = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string(start, buffer + sizeof buffer);
}

std::string FormatBinary(std::uint32_t value) {
    std::string text(kBinaryGroupedLength, ' ');
    std::size_t pos = text.size();
    for (int bit = 0; bit < static_cast<int>(kBinaryMaxDigits); ++bit) {
        if (bit != 0 && bit % 8 == 0) --pos;  // leave the group separator
        text[--pos] = static_cast<char>('0' + ((value >> bit) & 1u));
    }
    return text;
}

std::string FormatText(std::uint32_t value) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>(value >> shift);
        if (byte != 0) text.push_back(static_cast<char>(byte));
    }
    return text;
}

FieldTexts FormatAll(std::uint32_t value) {
    FieldTexts texts;
    texts.m_strHex = FormatHex(value);
    texts.m_strDecimal = FormatDecimal(value);
    texts.m_strBinary = FormatBinary(value);
    texts.m_strText = FormatText(value);
    return texts;
}

ReadOutcome ReadDecimal(std::string_view text) { return ReadPositional(text, 10, DecimalDigit); }

ReadOutcome ReadHex(std::string_view text) { return ReadPositional(text, 16, HexDigit); }

ReadOutcome ReadBinary(std::string_view text) {
    if (text.size() == kBinaryClearLength) return kClear;
    if (text.size() > kBinaryMaxDigits) return kInvalid;
    return ReadPositional(text, 2, BinaryDigit);
}

ReadOutcome ReadText(std::string_view text) {
    if (text.empty()) return kClear;
    // Leading zero bytes add nothing to a big-endian number; a field never
    // holds them, but a direct caller may.
    const std::size_t first = text.find_first_not_of('\0');
    if (first == std::string_view::npos) return {ReadKind::Value, 0};
    const std::string_view significant = text.substr(first);
    if (significant.size() > kTextMaxBytes) return kInvalid;
    std::uint32_t value = 0;
    for (const char c : significant) value = (value << 8) | static_cast<unsigned char>(c);
    return {ReadKind::Value, value};
}

ReadOutcome ReadNotation(Notation notation, std::string_view text) {
    switch (notation) {
    case Notation::Decimal: return ReadDecimal(text);
    case Notation::Hex: return ReadHex(text);
    case Notation::Binary: return ReadBinary(text);
    case Notation::Text: return ReadText(text);
    }
    return kInvalid;
}

}  // namespace tavrino
