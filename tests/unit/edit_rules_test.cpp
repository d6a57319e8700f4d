// The edit rules on their own: what a replacement of the selection makes of
// a field, with a small code page of a few double-byte characters; and each
// byte form's grouping of bytes into characters.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "edit/edit_rules.h"
#include "edit/code_page.h"

namespace {

using tavrino::edit::EditStyle;
using tavrino::edit::Replace;
using tavrino::edit::Source;

// ASCII, half-width katakana and a few double-byte characters of code page 932.
std::optional<std::string> EncodeSome(char32_t c) {
    static const std::map<char32_t, std::string> kDoubleByte = {
        {U'あ', "\x82\xA0"}, {U'い', "\x82\xA2"}, {U'う', "\x82\xA4"}, {U'～', "\x81\x60"}, {U'－', "\x81\x7C"},
        {U'∥', "\x81\x61"}, {U'￠', "\x81\x91"}, {U'￡', "\x81\x92"}, {U'￢', "\x81\xCA"}, {U'・', "\x81\x45"},
        {U'１', "\x82\x50"}, {U'ｆ', "\x82\x86"}, {U'４', "\x82\x53"}, {U'Ｆ', "\x82\x65"}};
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c >= 0xFF61 && c <= 0xFF9F) return std::string(1, static_cast<char>(0xA1 + (c - 0xFF61)));
    const auto it = kDoubleByte.find(c);
    if (it == kDoubleByte.end()) return std::nullopt;
    return it->second;
}

class SomeOf932 final : public tavrino::edit::CodePage {
public:
    SomeOf932() : CodePage(932) {}
    char32_t Decode(std::string_view) const override { return 0; }
    std::optional<std::string> Encode(char32_t c) const override { return EncodeSome(c); }
};

std::u32string Utf32(std::string_view utf8) {
    std::u32string out;
    const auto* end = reinterpret_cast<const unsigned char*>(utf8.data() + utf8.size());
    for (const auto* p = reinterpret_cast<const unsigned char*>(utf8.data()); p < end;) {
        const int extra = *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : *p >= 0xC0 ? 1 : 0;
        char32_t c = extra == 0 ? *p : *p & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) c = c << 6 | (*++p & 0x3F);
        out += c;
        ++p;
    }
    return out;
}

constexpr EditStyle kPlain{};
constexpr EditStyle kNumber{true, false, true};  // decimal
constexpr EditStyle kUpper{false, true, true};   // hex
constexpr EditStyle kDigits{false, false, true}; // binary
const char* const kRefused = nullptr;
using namespace std::string_view_literals;

struct Row {
    const char* name;
    const char* text;  // bytes of the code page
    std::size_t start, end;
    std::string_view inserted;  // UTF-8
    Source source;
    EditStyle style;
    std::size_t limit;
    const char* expected;  // bytes, or kRefused
    std::size_t caret;
    bool beep = false;  // for a refusal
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
    {"typed letter, number-only", "12", 2, 2, "a", Source::Typed, kNumber, 10, kRefused, 0, true},
    {"pasted letter, number-only", "", 0, 0, "12a", Source::Pasted, kNumber, 10, "12a", 3},
    // The limit counts bytes of the kept text; cuts fall between characters.
    {"cut to the room", "", 0, 0, "123456", Source::Pasted, kPlain, 4, "1234", 4},
    {"room beside the kept text", "AB", 1, 1, "xyz", Source::Pasted, kPlain, 4, "AxyB", 3},
    {"selection gives its room", "ABCD", 1, 3, "xy", Source::Typed, kPlain, 4, "AxyD", 3},
    {"double-byte never split", "", 0, 0, "aあい", Source::Pasted, kPlain, 4, "a\x82\xA0", 3},
    {"double-byte fits exactly", "", 0, 0, "あい", Source::Pasted, kPlain, 4, "\x82\xA0\x82\xA2", 4},
    {"double-byte with one byte of room", "ABC", 3, 3, "あ", Source::Typed, kPlain, 4, kRefused, 0, true},
    {"the cut stops at the first that does not fit", "ABC", 3, 3, "あB", Source::Pasted, kPlain, 4, kRefused, 0},
    {"select A of AあB, type い: no room", "A\x82\xA0" "B", 0, 1, "い", Source::Typed, kPlain, 4, kRefused, 0, true},
    {"select あ of AあB, type い", "A\x82\xA0" "B", 1, 3, "い", Source::Typed, kPlain, 4, "A\x82\xA2" "B", 3},
    {"half-width katakana is one byte", "", 0, 0, "ｱｲｳｴｵ", Source::Pasted, kPlain, 4, "\xB1\xB2\xB3\xB4", 4},
    {"full field, nothing selected", "1234", 4, 4, "5", Source::Typed, kPlain, 4, kRefused, 0, true},
    // A single-line field takes the first line.
    {"first line, LF", "", 0, 0, "123\n456", Source::Pasted, kPlain, 10, "123", 3},
    {"first line, CRLF", "", 0, 0, "AB\r\nC", Source::Pasted, kPlain, 10, "AB", 2},
    {"first line, CR", "", 0, 0, "AB\rC", Source::Pasted, kPlain, 10, "AB", 2},
    {"nothing before the break", "B", 0, 1, "\nA", Source::Pasted, kPlain, 4, kRefused, 0},
    // A field's text never holds a zero byte: what arrives ends at a zero.
    {"a zero ends a paste", "", 0, 0, "C\0D"sv, Source::Pasted, kPlain, 4, "C", 1},
    {"nothing before the zero", "AB", 0, 2, "\0D"sv, Source::Pasted, kPlain, 4, kRefused, 0},
    {"A, break, B over all of B", "B", 0, 1, "A\nB", Source::Pasted, kPlain, 4, "A", 1},
    {"XYZAB over all of AB", "AB", 0, 2, "XYZAB", Source::Pasted, kPlain, 4, "XYZA", 4},
    // Capitals, JIS forms, and what the code page cannot encode.
    {"capitals", "", 0, 0, "deadbeef", Source::Pasted, kUpper, 8, "DEADBEEF", 8},
    {"capitals, ASCII only", "", 0, 0, "fｆ", Source::Pasted, EditStyle{false, true, false}, 8, "F\x82\x86", 3},
    {"wave dash", "", 0, 0, "〜", Source::Pasted, kPlain, 4, "\x81\x60", 2},
    {"minus sign", "", 0, 0, "−", Source::Typed, kPlain, 4, "\x81\x7C", 2},
    {"double vertical line", "", 0, 0, "‖", Source::Pasted, kPlain, 4, "\x81\x61", 2},
    {"cent, pound, not", "", 0, 0, "¢£¬", Source::Pasted, kPlain, 6, "\x81\x91\x81\x92\x81\xCA", 6},
    {"a real middle dot", "\x82", 0, 1, "・", Source::Typed, kPlain, 4, "\x81\x45", 2},
    {"typed outside the code page", "A", 1, 1, "€", Source::Typed, kPlain, 4, kRefused, 0, true},
    {"outside the code page, beside one inside", "", 0, 0, "A€", Source::Pasted, kPlain, 4, kRefused, 0},
    {"superscripts have no look-alike", "", 0, 0, "²³", Source::Pasted, kPlain, 10, kRefused, 0},
    {"accented letter", "", 0, 0, "é", Source::Pasted, kPlain, 4, kRefused, 0},
    {"outside, after the first line", "", 0, 0, "A\n€", Source::Pasted, kPlain, 4, "A", 1},
    {"refused over a selection", "ABCD", 1, 2, "€", Source::Pasted, kPlain, 4, kRefused, 0},
    // An empty insertion deletes the selection.
    {"delete a selection", "1234", 1, 3, "", Source::Pasted, kPlain, 10, "14", 1},
    {"delete nothing", "1234", 2, 2, "", Source::Pasted, kPlain, 10, kRefused, 0},
    {"a selection given end first", "1234", 3, 1, "9", Source::Typed, kPlain, 10, "194", 2},
    // Fields that read a number take full-width digits and letters as ASCII;
    // the text field keeps them.
    {"full-width digit typed, decimal", "12", 2, 2, "４", Source::Typed, kNumber, 10, "124", 3},
    {"full-width digit typed, decimal, limit in ASCII", "123456789", 9, 9, "４", Source::Typed, kNumber, 10, "1234567894", 10},
    {"full-width letters, hex", "", 0, 0, "ｆＦ１", Source::Pasted, kUpper, 8, "FF1", 3},
    {"full-width digits, binary", "", 0, 0, "１０", Source::Pasted, kDigits, 35, "10", 2},
    {"full-width letter typed, decimal", "1", 1, 1, "ｆ", Source::Typed, kNumber, 10, kRefused, 0, true},
    {"full-width digit kept, text", "", 0, 0, "４", Source::Typed, kPlain, 4, "\x82\x53", 2},
    // A number that does not fit whole is refused, not cut into another one;
    // only its first line counts.
    {"decimal, twelve digits", "", 0, 0, "123456789012", Source::Pasted, kNumber, 10, kRefused, 0},
    {"hex, sixteen digits over all", "AB", 0, 2, "123456789ABCDEF0", Source::Pasted, kUpper, 8, kRefused, 0},
    {"binary, beside the kept text", "1010", 4, 4, "１１", Source::Pasted, kDigits, 5, kRefused, 0},
    {"decimal, a commit one digit too long", "12345678", 8, 8, "１２３", Source::Typed, kNumber, 10, kRefused, 0, true},
    {"decimal, exactly the room", "12345678", 8, 8, "90", Source::Pasted, kNumber, 10, "1234567890", 10},
    {"decimal, the first line fits", "", 0, 0, "12\n345678901234", Source::Pasted, kNumber, 10, "12", 2},
};

TEST(EditRules, Table) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const auto answer = Replace(row.text, {std::min(row.start, row.end), std::max(row.start, row.end)},
                                    Utf32(row.inserted), row.source, row.style, row.limit, SomeOf932());
        const auto& edited = answer.edited;
        if (row.expected == kRefused) {
            EXPECT_FALSE(edited.has_value()) << "gave \"" << edited->text << "\"";
            EXPECT_EQ(answer.beep, row.beep);
            continue;
        }
        ASSERT_TRUE(edited.has_value());
        EXPECT_FALSE(answer.beep);
        EXPECT_EQ(edited->text, row.expected);
        EXPECT_EQ(edited->caret, row.caret);
        const std::size_t start = std::min(row.start, row.end);
        EXPECT_EQ(edited->inserted, edited->text.substr(start, edited->caret - start));
    }
}

// A double-byte code page groups a lead byte with a trail byte after it
// (932: leads 81-9F and E0-FC, trails 40-7E and 80-FC; 949: trails only
// letters and 81-FE); UTF-8 each well-formed sequence; every other byte
// stands alone.
class Form final : public tavrino::edit::CodePage {
public:
    explicit Form(unsigned number) : CodePage(number) {}
    char32_t Decode(std::string_view) const override { return 0; }
    std::optional<std::string> Encode(char32_t) const override { return std::nullopt; }
};

TEST(CodePage, GroupsBytesIntoCharacters) {
    struct Case {
        const char* name;
        unsigned codePage;
        std::string bytes;
        std::vector<std::size_t> sizes;  // of each character in turn
    };
    const Case cases[] = {
        {"ASCII", 932, "AB", {1, 1}},
        {"first lead block", 932, "\x81\x40\x9F\xFC", {2, 2}},
        {"second lead block", 932, "\xE0\x40\xFC\xFC", {2, 2}},
        {"katakana and undefined bytes alone", 932, "\xB1\x80\xA0\xFD", {1, 1, 1, 1}},
        {"a lead byte before no trail byte", 932, "\x82\x7F\x82\x20", {1, 1, 1, 1}},
        {"a lead byte at the end", 932, "A\x82", {1, 1}},
        {"a lead byte as another's trail", 932, "\x82\x82\xA0", {2, 1}},
        {"after a lone byte, a pair", 932, "\x20\x82\xA0", {1, 2}},
        {"936: B0 A1 is one, 80 and FF alone", 936, "\xB0\xA1\x80\xFF", {2, 1, 1}},
        {"936: a trail of 40", 936, "\x81\x40\xFE\xFE", {2, 2}},
        {"949: a small letter trails, a digit does not", 949, "\x81\x61\x81\x31", {2, 1, 1}},
        {"950: A1 trails, 80 does not", 950, "\xA4\xA1\xA4\x80", {2, 1, 1}},
        {"1252: every byte alone", 1252, "\xE9\x41\x82\xA0", {1, 1, 1, 1}},
        {"UTF-8: one to four bytes", 65001, "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {1, 2, 3, 4}},
        {"UTF-8: overlong, surrogate and cut sequences alone", 65001, "\xC0\xAF\xED\xA0\x80\xE4\xB8", {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> sizes;
        const Form form(c.codePage);
        for (std::size_t i = 0; i < c.bytes.size(); i += form.CharacterSize(c.bytes, i)) sizes.push_back(form.CharacterSize(c.bytes, i));
        EXPECT_EQ(sizes, c.sizes);
        // Each boundary is its own, a point inside a character rounds up
        // to its end, and one past the text to the end.
        std::size_t offset = 0;
        for (std::size_t character = 0; character <= sizes.size(); ++character) {
            EXPECT_EQ(form.BoundaryAt(c.bytes, offset), offset);
            if (character < sizes.size()) {
                EXPECT_EQ(form.CharacterAfter(c.bytes, offset), offset + sizes[character]);
                EXPECT_EQ(form.CharacterBefore(c.bytes, offset + sizes[character]), offset);
                for (std::size_t inside = 1; inside < sizes[character]; ++inside)
                    EXPECT_EQ(form.BoundaryAt(c.bytes, offset + inside), offset + sizes[character]);
                offset += sizes[character];
            }
        }
        EXPECT_EQ(form.BoundaryAt(c.bytes, c.bytes.size() + 3), c.bytes.size());
    }
}

}  // namespace
