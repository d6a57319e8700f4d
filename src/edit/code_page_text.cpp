#include "edit/code_page_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "edit/cp932_table.h"
#include "edit/shift_jis.h"
#include "edit/unicode.h"

namespace tavrino::cp932 {
namespace {

// A byte that forms no character shows as the braille pattern of its bits
// (dot n raised for bit n-1): U+2801 for 01, U+287F for 7F, U+28FF for FF.
// Each is a distinct picture at any size, where control pictures (tiny
// letters) blur into one another.
constexpr char32_t kBraille = kStandIns;

bool IsKatakana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

// The double-byte characters of the code page (edit/cp932_table.h): every
// pair the code page decodes shows as its character, and a character is
// entered as the one pair the code page encodes it to; every other pair is
// shown byte by byte.
class DoubleByteTable {
public:
    static const DoubleByteTable& Get() {
        static const DoubleByteTable table;
        return table;
    }
    [[nodiscard]] char32_t Decode(unsigned char lead, unsigned char trail) const {
        return m_decode[std::size_t(lead) * 256 + trail];
    }
    [[nodiscard]] std::optional<std::uint16_t> Encode(char32_t c) const {
        const auto it = m_encode.find(c);
        if (it == m_encode.end()) return std::nullopt;
        return it->second;
    }

private:
    DoubleByteTable() : m_decode{} {
        m_encode.reserve(kDoubleByteCount);
        const std::uint16_t* second = kSecondCodes;
        const std::uint16_t* const secondEnd = kSecondCodes + kSecondCodeCount;
        const std::uint16_t* step = kCharacterSteps;
        char16_t character = 0;
        for (const PairRun* run = kPairRuns; run != kPairRuns + kPairRunCount; ++run) {
            for (unsigned bytes = run->first; bytes < unsigned(run->first) + run->count; ++bytes) {
                character = static_cast<char16_t>(character + *step++);
                m_decode[bytes] = character;
                while (second != secondEnd && *second < bytes) ++second;  // both in byte order
                if (second == secondEnd || *second != bytes) m_encode.emplace(character, static_cast<std::uint16_t>(bytes));
            }
        }
    }

    std::array<char16_t, 256 * 256> m_decode;
    std::unordered_map<char32_t, std::uint16_t> m_encode;
};

char32_t StandIn(unsigned char b) { return kBraille + b; }

// The byte a stand-in stands for; none for any other character (the pattern
// of a printable ASCII byte is no stand-in: that byte shows as itself).
std::optional<unsigned char> StandInByte(char32_t c) {
    if (c < kBraille || c > kBraille + 0xFF) return std::nullopt;
    const auto b = static_cast<unsigned char>(c - kBraille);
    if (b >= 0x20 && b < 0x7F) return std::nullopt;
    return b;
}



// A character's bytes: only the code page's own characters.
std::optional<std::string> Encode(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c >= 0xFF61 && c <= 0xFF9F) return std::string(1, static_cast<char>(0xA1 + (c - 0xFF61)));
    if (const auto pair = DoubleByteTable::Get().Encode(c))
        return std::string{static_cast<char>(*pair >> 8), static_cast<char>(*pair & 0xFF)};
    return std::nullopt;
}

// Walks the bytes as they are shown: `shown(character, bytes it takes)` for
// each shown character, in order.
template <typename Shown>
void Walk(std::string_view bytes, Shown shown) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 && b < 0x7F) {
            shown(char32_t(b), 1);
        } else if (IsKatakana(b)) {
            shown(char32_t(0xFF61 + (b - 0xA1)), 1);
        } else if (sjis::StartsDoubleByte(bytes, i)) {
            const char32_t c = DoubleByteTable::Get().Decode(b, static_cast<unsigned char>(bytes[i + 1]));
            if (c != 0) {
                shown(c, 2);
                ++i;
            } else {
                shown(StandIn(b), 1);
            }
        } else {
            shown(StandIn(b), 1);
        }
    }
}

// UTF-16 units a character takes.
std::size_t Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

}  // namespace

std::u16string Show(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    Walk(bytes, [&](char32_t c, std::size_t) { unicode::Append16(text, c); });
    return text;
}

std::optional<std::string> EncodeText(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<std::string> encoded = Encode(unicode::Next16(text, i));
        if (!encoded) return std::nullopt;
        bytes += *encoded;
    }
    return bytes;
}

std::size_t OffsetOfShown(std::string_view bytes, std::size_t position) {
    std::size_t offset = 0, at = 0;
    Walk(bytes, [&](char32_t c, std::size_t size) {
        if (at >= position) return;
        at += Units(c);
        offset += size;
    });
    return offset;
}

std::size_t ShownPosition(std::string_view bytes, std::size_t offset) {
    std::size_t position = 0, at = 0;
    Walk(bytes, [&](char32_t c, std::size_t size) {
        if (at >= offset) return;
        at += size;
        position += Units(c);
    });
    return position;
}

std::optional<std::string> EncodeEntered(char32_t c) { return Encode(c); }

bool IsStandIn(char32_t c) { return StandInByte(c).has_value(); }

std::u16string SpokenStandIns(std::u16string_view shown) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string spoken;
    bool any = false;
    for (std::size_t i = 0; i < shown.size();) {
        const char32_t c = unicode::Next16(shown, i);
        const std::optional<unsigned char> byte = StandInByte(c);
        if (!byte) {
            unicode::Append16(spoken, c);
            continue;
        }
        any = true;
        if (!spoken.empty() && spoken.back() != u' ') spoken += u' ';
        spoken += u"バイト ";
        spoken += kHex[*byte >> 4];
        spoken += kHex[*byte & 15];
        spoken += u' ';
    }
    if (!any) return {};
    while (!spoken.empty() && spoken.back() == u' ') spoken.pop_back();
    while (!spoken.empty() && spoken.front() == u' ') spoken.erase(0, 1);
    return spoken;
}

}  // namespace tavrino::cp932
