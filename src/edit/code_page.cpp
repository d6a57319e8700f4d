#include "edit/code_page.h"

#include "edit/unicode.h"

namespace tavrino::edit {
namespace {

struct Range {
    unsigned char first, last;
};

// The lead and trail bytes of the double-byte code pages, as Windows has
// them (its code page information gives the lead bytes; the trail bytes are
// those its tables pair with them).
struct DoubleByteForm {
    unsigned number;
    Range lead[2];
    Range trail[3];
};
constexpr DoubleByteForm kDoubleByteForms[] = {
    {932, {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}, {0x80, 0xFC}}},
    {936, {{0x81, 0xFE}, {0x81, 0xFE}}, {{0x40, 0x7E}, {0x80, 0xFE}, {0x80, 0xFE}}},
    {949, {{0x81, 0xFE}, {0x81, 0xFE}}, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}},
    {950, {{0x81, 0xFE}, {0x81, 0xFE}}, {{0x40, 0x7E}, {0xA1, 0xFE}, {0xA1, 0xFE}}},
};

template <std::size_t N>
void Mark(unsigned long long (&set)[4], const Range (&ranges)[N]) {
    for (const Range& r : ranges)
        for (unsigned b = r.first; b <= r.last; ++b) set[b >> 6] |= 1ULL << (b & 63);
}

// The JIS form of a character as code page 932 spells it; every other
// character as it is.
char32_t ToJapaneseForm(char32_t c) {
    switch (c) {
    case 0x301C: return 0xFF5E;  // WAVE DASH -> FULLWIDTH TILDE, 81 60
    case 0x2212: return 0xFF0D;  // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS, 81 7C
    case 0x2016: return 0x2225;  // DOUBLE VERTICAL LINE -> PARALLEL TO, 81 61
    case 0x00A2: return 0xFFE0;  // CENT SIGN -> FULLWIDTH CENT SIGN, 81 91
    case 0x00A3: return 0xFFE1;  // POUND SIGN -> FULLWIDTH POUND SIGN, 81 92
    case 0x00AC: return 0xFFE2;  // NOT SIGN -> FULLWIDTH NOT SIGN, 81 CA
    default: return c;
    }
}

}  // namespace

CodePage::CodePage(unsigned number) : m_number(number), m_form(number == kUtf8 ? ByteForm::Utf8 : ByteForm::SingleByte) {
    for (const DoubleByteForm& form : kDoubleByteForms) {
        if (form.number != number) continue;
        m_form = ByteForm::DoubleByte;
        Mark(m_lead, form.lead);
        Mark(m_trail, form.trail);
    }
}

std::size_t CodePage::CharacterSize(std::string_view bytes, std::size_t i) const {
    if (i >= bytes.size()) return 0;
    switch (m_form) {
    case ByteForm::SingleByte: return 1;
    case ByteForm::DoubleByte:
        return i + 1 < bytes.size() && IsLeadByte(static_cast<unsigned char>(bytes[i])) &&
                       IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))
                   ? 2
                   : 1;
    case ByteForm::Utf8: {
        const std::size_t size = Utf8SequenceAt(bytes, i);
        return size != 0 ? size : 1;
    }
    }
    return 1;
}

// A byte's grouping depends on what comes before it, so the walk starts at
// the beginning of the field; fields hold at most 35 bytes.
std::size_t CodePage::CharacterBefore(std::string_view bytes, std::size_t at) const {
    std::size_t i = 0, last = 0;
    while (i < at && i < bytes.size()) {
        last = i;
        i += CharacterSize(bytes, i);
    }
    return last;
}

std::size_t CodePage::CharacterAfter(std::string_view bytes, std::size_t at) const {
    std::size_t i = 0;
    while (i <= at && i < bytes.size()) {
        const std::size_t next = i + CharacterSize(bytes, i);
        if (next > at) return next;
        i = next;
    }
    return bytes.size();
}

std::size_t CodePage::BoundaryAt(std::string_view bytes, std::size_t at) const {
    std::size_t i = 0;
    while (i < at && i < bytes.size()) i += CharacterSize(bytes, i);
    return i;
}

std::optional<std::string> CodePage::EncodeEntered(char32_t c) const {
    if (m_number == kJapanese) c = ToJapaneseForm(c);
    if (IsMachineLocal(c) || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    std::optional<std::string> bytes = Encode(c);
    if (!bytes || bytes->empty() || bytes->find('\0') != std::string::npos) return std::nullopt;
    return bytes;
}

std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i) {
    if (i >= bytes.size()) return 0;
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) return 1;
    const std::size_t size = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (size == 0 || i + size > bytes.size()) return 0;
    // The second byte's range excludes overlong forms, surrogates and what
    // lies past U+10FFFF.
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    const unsigned char low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < size; ++k)
        if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return 0;
    return size;
}

char32_t Utf8CodePage::Decode(std::string_view character) const {
    if (character.empty() || Utf8SequenceAt(character, 0) != character.size()) return 0;
    const char32_t c = unicode::FromUtf8(character)[0];
    return c < 0x20 || c == 0x7F || IsMachineLocal(c) ? 0 : c;
}

std::optional<std::string> Utf8CodePage::Encode(char32_t c) const {
    // What shows as a character, and ASCII, as in every code page.
    if (c >= 0x80 && ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF || IsMachineLocal(c))) return std::nullopt;
    std::string bytes;
    unicode::Append8(bytes, c);
    return bytes;
}

}  // namespace tavrino::edit
