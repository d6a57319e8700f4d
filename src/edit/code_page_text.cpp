#include "edit/code_page_text.h"

#include "edit/unicode.h"

namespace tavrino::edit {
namespace {

// A byte that forms no character shows as the braille pattern of its bits
// (dot n raised for bit n-1): U+2801 for 01, U+287F for 7F, U+28FF for FF.
// Each is a distinct picture at any size, where control pictures (tiny
// letters) blur into one another.
constexpr char32_t kBraille = kStandIns;

char32_t StandIn(unsigned char b) { return kBraille + b; }

// The byte a stand-in stands for; none for any other character (the pattern
// of a printable ASCII byte is no stand-in: that byte shows as itself).
std::optional<unsigned char> StandInByte(char32_t c) {
    if (c < kBraille || c > kBraille + 0xFF) return std::nullopt;
    const auto b = static_cast<unsigned char>(c - kBraille);
    if (b >= 0x20 && b < 0x7F) return std::nullopt;
    return b;
}

// Walks the bytes as they are shown: `shown(character, bytes it takes)` for
// each shown character, in order.
template <typename Shown>
void Walk(const CodePage& codePage, std::string_view bytes, Shown shown) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t size = codePage.CharacterSize(bytes, i);
        if (const char32_t c = codePage.Decode(bytes.substr(i, size)); c != 0) {
            shown(c, size);
            i += size;
            continue;
        }
        // Bytes that form no character together show one by one, each as
        // its own character where it is one alone.
        for (const std::size_t end = i + size; i < end; ++i) {
            const char32_t alone = size > 1 ? codePage.Decode(bytes.substr(i, 1)) : 0;
            shown(alone != 0 ? alone : StandIn(static_cast<unsigned char>(bytes[i])), 1);
        }
    }
}

// UTF-16 units a character takes.
std::size_t Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

}  // namespace

std::u16string Show(const CodePage& codePage, std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    Walk(codePage, bytes, [&](char32_t c, std::size_t) { unicode::Append16(text, c); });
    return text;
}

std::optional<std::string> EncodeText(const CodePage& codePage, std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<std::string> encoded = codePage.Encode(unicode::Next16(text, i));
        if (!encoded) return std::nullopt;
        bytes += *encoded;
    }
    return bytes;
}

std::size_t OffsetOfShown(const CodePage& codePage, std::string_view bytes, std::size_t position) {
    std::size_t offset = 0, at = 0;
    Walk(codePage, bytes, [&](char32_t c, std::size_t size) {
        if (at >= position) return;
        at += Units(c);
        offset += size;
    });
    return offset;
}

std::size_t ShownPosition(const CodePage& codePage, std::string_view bytes, std::size_t offset) {
    std::size_t position = 0, at = 0;
    Walk(codePage, bytes, [&](char32_t c, std::size_t size) {
        if (at >= offset) return;
        at += size;
        position += Units(c);
    });
    return position;
}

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

}  // namespace tavrino::edit
