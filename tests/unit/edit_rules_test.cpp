// The edit rules on their own: what an insertion over a selection makes of a
// field, with a small code page of a few double-byte characters.
#include <gtest/gtest.h>

#include <map>

#include "edit/edit_rules.h"

namespace {

using tavrino::edit::EditStyle;
using tavrino::edit::Insert;
using tavrino::edit::Source;

// ASCII, half-width katakana and a few double-byte characters of code page 932.
std::optional<std::string> Encode(char32_t c) {
    static const std::map<char32_t, std::string> kDoubleByte = {
        {U'あ', "\x82\xA0"}, {U'い', "\x82\xA2"}, {U'う', "\x82\xA4"}, {U'～', "\x81\x60"}, {U'－', "\x81\x7C"},
        {U'∥', "\x81\x61"}, {U'￠', "\x81\x91"}, {U'￡', "\x81\x92"}, {U'￢', "\x81\xCA"}, {U'・', "\x81\x45"},
        {U'１', "\x82\x50"}, {U'ｆ', "\x82\x86"}};
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c >= 0xFF61 && c <= 0xFF9F) return std::string(1, static_cast<char>(0xA1 + (c - 0xFF61)));
    const auto it = kDoubleByte.find(c);
    if (it == kDoubleByte.end()) return std::nullopt;
    return it->second;
}

std::u32string Utf32(const char* utf8) {
    std::u32string out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(utf8); *p != 0;) {
        const int extra = *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : *p >= 0xC0 ? 1 : 0;
        char32_t c = extra == 0 ? *p : *p & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) c = c << 6 | (*++p & 0x3F);
        out += c;
        ++p;
    }
    return out;
}

constexpr EditStyle kPlain{};
constexpr EditStyle kNumber{true, false};
constexpr EditStyle kUpper{false, true};
const char* const kRefused = nullptr;

struct Row {
    const char* name;
    const char* text;  // bytes of the code page
    std::size_t start, end;
    const char* inserted;  // UTF-8
    Source source;
    EditStyle style;
    std::size_t limit;
    const char* expected;  // bytes, or kRefused
    std::size_t caret;
};

const Row kRows[] = {
    // Typing replaces the selection and the caret follows what went in.
    {"type at the end", "12", 2, 2, "3", Source::Typed, kNumber, 10, "123", 3},
    {"select all, type", "12", 0, 2, "2", Source::Typed, kNumber, 10, "2", 1},
    {"then the next key lands after it", "2", 1, 1, "3", Source::Typed, kNumber, 10, "23", 2},
    {"Home, Right, type", "100", 1, 1, "0", Source::Typed, kNumber, 10, "1000", 2},
    {"into a run of the same digit", "1000", 2, 2, "5", Source::Typed, kNumber, 10, "10500", 3},
    {"Home, type", "1234", 0, 0, "1", Source::Typed, kNumber, 10, "11234", 1},
    {"hex, select all, capitals", "AB", 0, 2, "b", Source::Typed, kUpper, 8, "B", 1},
    {"full binary field, select all", "00011001 10011001 10011001 10011001", 0, 35, "1", Source::Typed, kPlain, 35, "1", 1},
    {"a selection inside the text", "ABCD", 1, 3, "x", Source::Typed, kPlain, 4, "AxD", 2},
    // Number-only refuses typed non-digits; a paste goes through.
    {"typed letter, number-only", "12", 2, 2, "a", Source::Typed, kNumber, 10, kRefused, 0},
    {"typed full-width digit, number-only", "12", 2, 2, "１", Source::Typed, kNumber, 10, kRefused, 0},
    {"pasted letter, number-only", "", 0, 0, "12a", Source::Pasted, kNumber, 10, "12a", 3},
    // The limit counts bytes of the kept text; cuts fall between characters.
    {"cut to the room", "", 0, 0, "123456", Source::Pasted, kPlain, 4, "1234", 4},
    {"room beside the kept text", "AB", 1, 1, "xyz", Source::Pasted, kPlain, 4, "AxyB", 3},
    {"selection gives its room", "ABCD", 1, 3, "xy", Source::Typed, kPlain, 4, "AxyD", 3},
    {"double-byte never split", "", 0, 0, "aあい", Source::Pasted, kPlain, 4, "a\x82\xA0", 3},
    {"double-byte fits exactly", "", 0, 0, "あい", Source::Pasted, kPlain, 4, "\x82\xA0\x82\xA2", 4},
    {"double-byte with one byte of room", "ABC", 3, 3, "あ", Source::Typed, kPlain, 4, kRefused, 0},
    {"select A of AあB, type い: no room", "A\x82\xA0" "B", 0, 1, "い", Source::Typed, kPlain, 4, kRefused, 0},
    {"select あ of AあB, type い", "A\x82\xA0" "B", 1, 3, "い", Source::Typed, kPlain, 4, "A\x82\xA2" "B", 3},
    {"half-width katakana is one byte", "", 0, 0, "ｱｲｳｴｵ", Source::Pasted, kPlain, 4, "\xB1\xB2\xB3\xB4", 4},
    {"full field, nothing selected", "1234", 4, 4, "5", Source::Typed, kPlain, 4, kRefused, 0},
    // A single-line field takes the first line.
    {"first line, LF", "", 0, 0, "123\n456", Source::Pasted, kPlain, 10, "123", 3},
    {"first line, CRLF", "", 0, 0, "AB\r\nC", Source::Pasted, kPlain, 10, "AB", 2},
    {"first line, CR", "", 0, 0, "AB\rC", Source::Pasted, kPlain, 10, "AB", 2},
    {"nothing before the break", "B", 0, 1, "\nA", Source::Pasted, kPlain, 4, kRefused, 0},
    {"A, break, B over all of B", "B", 0, 1, "A\nB", Source::Pasted, kPlain, 4, "A", 1},
    {"XYZAB over all of AB", "AB", 0, 2, "XYZAB", Source::Pasted, kPlain, 4, "XYZA", 4},
    // Capitals, JIS forms, and what the code page cannot encode.
    {"capitals", "", 0, 0, "deadbeef", Source::Pasted, kUpper, 8, "DEADBEEF", 8},
    {"capitals, ASCII only", "", 0, 0, "fｆ", Source::Pasted, kUpper, 8, "F\x82\x86", 3},
    {"wave dash", "", 0, 0, "〜", Source::Pasted, kPlain, 4, "\x81\x60", 2},
    {"minus sign", "", 0, 0, "−", Source::Typed, kPlain, 4, "\x81\x7C", 2},
    {"double vertical line", "", 0, 0, "‖", Source::Pasted, kPlain, 4, "\x81\x61", 2},
    {"cent, pound, not", "", 0, 0, "¢£¬", Source::Pasted, kPlain, 6, "\x81\x91\x81\x92\x81\xCA", 6},
    {"a real middle dot", "\x82", 0, 1, "・", Source::Typed, kPlain, 4, "\x81\x45", 2},
    {"outside the code page, beside one inside", "", 0, 0, "A€", Source::Pasted, kPlain, 4, kRefused, 0},
    {"superscripts have no look-alike", "", 0, 0, "²³", Source::Pasted, kPlain, 10, kRefused, 0},
    {"accented letter", "", 0, 0, "é", Source::Pasted, kPlain, 4, kRefused, 0},
    {"outside, after the first line", "", 0, 0, "A\n€", Source::Pasted, kPlain, 4, "A", 1},
    {"refused over a selection", "ABCD", 1, 2, "€", Source::Pasted, kPlain, 4, kRefused, 0},
    // An empty insertion deletes the selection.
    {"delete a selection", "1234", 1, 3, "", Source::Pasted, kPlain, 10, "14", 1},
    {"delete nothing", "1234", 2, 2, "", Source::Pasted, kPlain, 10, kRefused, 0},
    {"a selection given end first", "1234", 3, 1, "9", Source::Typed, kPlain, 10, "194", 2},
};

TEST(EditRules, Table) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const auto edited = Insert(row.text, {row.start, row.end}, Utf32(row.inserted), row.source, row.style,
                                   row.limit, &Encode);
        if (row.expected == kRefused) {
            EXPECT_FALSE(edited.has_value()) << "gave \"" << edited->text << "\"";
            continue;
        }
        ASSERT_TRUE(edited.has_value());
        EXPECT_EQ(edited->text, row.expected);
        EXPECT_EQ(edited->caret, row.caret);
        const std::size_t start = std::min(row.start, row.end);
        EXPECT_EQ(edited->inserted, edited->text.substr(start, edited->caret - start));
    }
}

}  // namespace
