// The field as every backend hosts it: its edits, the dialog's refusal, the
// history and the program's own copies of bytes.
#include "edit/field.h"

#include <gtest/gtest.h>

#include "edit/clipboard.h"

#include "fake_view.h"

namespace tavrino::edit {
namespace {

using testing::AsCharacters;

// A field and a stand-in dialog that refuses any text holding a '9' (and
// puts the old text back, as the converter's write-back does).
struct Dialog {
    explicit Dialog(EditStyle style = {}, UndoMode undo = UndoMode::History) : field(style, testing::Model(), undo) {
        field.OnChange([this] {
            ++changes;
            if (field.Bytes().find('9') == std::string::npos) {
                kept = field.Bytes();
            } else {
                field.Refuse();
                field.Write(kept);
            }
        });
    }
    void Start(std::string_view bytes) {
        field.Write(bytes);
        kept = bytes;
    }
    Field field;
    std::string kept;
    int changes = 0;
};

TEST(Field, DeletesByCharacterWordAndLine) {
    struct Case {
        const char* bytes;
        Caret caret;
        Direction direction;
        Extent extent;
        const char* expected;
        std::size_t caretAfter;
    };
    const Case cases[] = {
        {"ab \x82\xA0 cd", {8, 8}, Direction::Backward, Extent::Character, "ab \x82\xA0 c", 7},
        {"ab \x82\xA0 cd", {3, 3}, Direction::Forward, Extent::Character, "ab  cd", 3},  // a double-byte character whole
        {"ab \x82\xA0 cd", {5, 5}, Direction::Backward, Extent::Character, "ab  cd", 3},
        {"ab \x82\xA0 cd", {6, 6}, Direction::Backward, Extent::Word, "ab cd", 3},
        {"ab \x82\xA0 cd", {3, 3}, Direction::Forward, Extent::Word, "ab cd", 3},
        {"ab \x82\xA0 cd", {6, 6}, Direction::Backward, Extent::Line, "cd", 0},
        {"ab \x82\xA0 cd", {3, 3}, Direction::Forward, Extent::Line, "ab ", 3},
        {"ab \x82\xA0 cd", {1, 6}, Direction::Backward, Extent::Line, "acd", 1},  // the selection first
        {"\x41\x82\x41\x42", {0, 0}, Direction::Forward, Extent::Character, "\x82\x41\x42", 0},
        {"\x81\x20\x81\x20", {4, 4}, Direction::Backward, Extent::Character, "\x81\x20\x81", 3},
        {"\xED\x40", {2, 2}, Direction::Backward, Extent::Character, "", 0},
    };
    for (const Case& c : cases) {
        Dialog d;
        d.Start(c.bytes);
        d.field.Select(c.caret);
        EXPECT_TRUE(d.field.Delete(c.direction, c.extent).changed) << c.bytes;
        EXPECT_EQ(d.field.Bytes(), c.expected);
        EXPECT_EQ(d.field.Selection().position, c.caretAfter) << c.bytes;
    }
    Dialog d;
    d.Start("ab");
    d.field.Select({0, 0});
    const Outcome nothing = d.field.Delete(Direction::Backward, Extent::Word);
    EXPECT_FALSE(nothing.changed || nothing.beep || nothing.refused);
    EXPECT_EQ(d.changes, 0);
}

TEST(Field, KeepsTheBytesBesideWhatIsTyped) {
    // A character of two codes and bytes that form no character stay as they are.
    for (const char* bytes : {"\xED\x40", "\x87\x9A", "\xFA\x5A", "\x80\x81", "\x82"}) {
        Dialog d;
        d.Start(bytes);
        EXPECT_TRUE(d.field.Insert(U"A", Source::Typed).changed);
        EXPECT_EQ(d.field.Bytes(), std::string(bytes) + "A");
    }
}

TEST(Field, RefusedKeyBeepsRefusedPasteIsSilent) {
    Dialog d({true, false, true});
    const Outcome key = d.field.Insert(U"x", Source::Typed);
    EXPECT_FALSE(key.changed);
    EXPECT_TRUE(key.beep && key.refused);
    const Outcome paste = d.field.Paste(U"\x20AC");  // no character of the code page
    EXPECT_FALSE(paste.changed || paste.beep);
    EXPECT_TRUE(paste.refused);
    EXPECT_EQ(d.changes, 0);
}

TEST(Field, RefusedEditKeepsCaretAndHistory) {
    Dialog d;
    d.Start("12");
    d.field.Insert(U"3", Source::Typed);
    d.field.Select({3, 1});  // backward over "23"
    const Outcome refused = d.field.Insert(U"9", Source::Typed);
    EXPECT_FALSE(refused.changed || refused.beep);
    EXPECT_TRUE(refused.refused);  // by the dialog
    EXPECT_EQ(d.field.Bytes(), "123");
    EXPECT_EQ(d.field.Selection().anchor, 3u);
    EXPECT_EQ(d.field.Selection().position, 1u);
    EXPECT_TRUE(d.field.CanUndo());
    EXPECT_TRUE(d.field.Undo().changed);
    EXPECT_EQ(d.field.Bytes(), "12");
    EXPECT_TRUE(d.field.Redo().changed);
    EXPECT_EQ(d.field.Bytes(), "123");
}

TEST(Field, ProgramWriteEmptiesHistory) {
    Dialog d;
    d.Start("1");
    d.field.Insert(U"2", Source::Typed);
    d.field.Write("7");
    EXPECT_FALSE(d.field.CanUndo());
    EXPECT_EQ(d.field.Selection().position, 1u);

    // Rewritten by the program inside the edit (not refused): no history either.
    Field field({}, testing::Model());
    field.OnChange([&] { field.Write(""); });
    field.Insert(U"0", Source::Typed);
    EXPECT_EQ(field.Bytes(), "");
    EXPECT_FALSE(field.CanUndo());
}

TEST(Field, UndoGoesBackStepByStepAndRedoForward) {
    Dialog d;
    d.field.Insert(U"1", Source::Typed);
    d.field.Insert(U"2", Source::Typed);
    d.field.Insert(U"3", Source::Typed);
    d.field.Undo();
    d.field.Undo();
    EXPECT_EQ(d.field.Bytes(), "1");
    d.field.Redo();
    EXPECT_EQ(d.field.Bytes(), "12");
    d.field.Insert(U"4", Source::Typed);  // a new edit ends the redo
    EXPECT_FALSE(d.field.CanRedo());
    EXPECT_EQ(d.field.Bytes(), "124");

    // One level, as a system edit control: an undo undoes the undo.
    Dialog one({}, UndoMode::OneLevel);
    one.field.Insert(U"1", Source::Typed);
    one.field.Insert(U"2", Source::Typed);
    one.field.Undo();
    EXPECT_EQ(one.field.Bytes(), "1");
    EXPECT_TRUE(one.field.CanUndo());
    one.field.Undo();
    EXPECT_EQ(one.field.Bytes(), "12");
    one.field.Undo();
    EXPECT_EQ(one.field.Bytes(), "1");
    one.field.ForgetHistory();
    EXPECT_FALSE(one.field.CanUndo());
    EXPECT_FALSE(one.field.Undo().changed);
}

// What a copy of ours puts beside `text` for `bytes`.
std::string PayloadOf(std::string_view bytes, std::u32string_view text) { return clipboard::Payload(bytes, text); }

TEST(Field, PastesItsOwnBytesBack) {
    // The copy's text reads as other bytes: the copied bytes go in.
    for (const char* bytes : {"\xED\x40", "\x80", "\x82\x41\x81", "\x01\x7F"}) {
        Dialog d;
        d.field.Paste(U"?", PayloadOf(bytes, U"?"));
        EXPECT_EQ(d.field.Bytes(), bytes);
    }
    // The text reads as the copied bytes: the text, through the field's own
    // rules (full-width digits as ASCII in a number field).
    Dialog number({true, false, true});
    number.field.Paste(U"\uFF14", PayloadOf("\x82\x53", U"\uFF14"));
    EXPECT_EQ(number.field.Bytes(), "4");
    // Kept bytes are cut at whole characters to the limit.
    Dialog limited;
    limited.field.SetLimit(3);
    limited.field.Paste(U"", PayloadOf("A\xED\x40\xED\x40", U""));
    EXPECT_EQ(limited.field.Bytes(), "A\xED\x40");
    // Nobody types the program's own codes.
    Dialog typed;
    EXPECT_FALSE(typed.field.Insert(AsKeptBytes(testing::Model(), "\x80"), Source::Typed).changed);
}

TEST(Field, KeptBytesFollowTheFieldsStyleAndRules) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        EditStyle style;
        std::string bytes;
        std::optional<std::string> expected;  // none: refused
    };
    const EditStyle hex{false, true, true};
    const Case cases[] = {
        {"small letters in hex as capitals", hex, "ab"s, "AB"s},
        {"a zero byte ends the paste", {}, "A\0B"s, "A"s},
        {"a leading zero byte leaves nothing", {}, "\0A"s, std::nullopt},
        {"a second code stays", {}, "\xED\x40"s, "\xED\x40"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog d(c.style);
        const Outcome outcome = d.field.Paste(U"x", PayloadOf(c.bytes, U"x"));
        EXPECT_EQ(outcome.changed, c.expected.has_value());
        EXPECT_EQ(d.field.Bytes(), c.expected.value_or(""));
    }
}

TEST(Field, IgnoresAPayloadThatIsNotOursOrNotForThisText) {
    const std::string good = PayloadOf("\xED\x40", U"?");
    const struct {
        const char* name;
        std::string payload;
    } ignored[] = {
        {"beside another text", PayloadOf("\xED\x40", U"!")},
        {"not hex", "zz." + good.substr(good.find('.') + 1)},
        {"small hex digits", "ed40." + good.substr(good.find('.') + 1)},
        {"an odd number of digits", "ED4." + good.substr(good.find('.') + 1)},
        {"no check", "ED40"},
        {"a short check", "ED40.1234"},
        {"percent signs", "%%"},
        {"longer than any field", std::string(2 * Field::kSystemLimit + 2, 'A') + good.substr(good.find('.'))},
        {"the raw bytes", "\xED\x40"},
    };
    for (const auto& c : ignored) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(clipboard::BytesOf(c.payload, U"?"));
        Dialog d;
        d.field.Paste(U"?", c.payload);
        EXPECT_EQ(d.field.Bytes(), "?");  // the text, as a paste from another program
    }
    {
        Dialog d;
        d.field.Paste(U"?", good);
        EXPECT_EQ(d.field.Bytes(), "\xED\x40");
    }
    // A clipboard block longer than the payload ends at its zero byte.
    EXPECT_EQ(clipboard::BytesOf(good + std::string(3, '\0'), U"?"), std::optional<std::string>("\xED\x40"));
}

TEST(Field, PasteAtAPointKeepsTheSelectionWhenRefused) {
    Dialog d;
    d.Start("1234");
    d.field.Select({3, 1});  // backward over "23"
    // Refused by the dialog (a '9'), and by the rules (nothing fits).
    EXPECT_TRUE(d.field.PasteAt(4, U"9").refused);
    d.field.SetLimit(4);
    EXPECT_TRUE(d.field.PasteAt(4, U"5").refused);
    EXPECT_EQ(d.field.Bytes(), "1234");
    EXPECT_EQ(d.field.Selection().anchor, 3u);
    EXPECT_EQ(d.field.Selection().position, 1u);
    // Taken: at the point, the caret after it.
    d.field.SetLimit(10);
    EXPECT_TRUE(d.field.PasteAt(0, U"5", PayloadOf("56", U"5")).changed);
    EXPECT_EQ(d.field.Bytes(), "561234");
    EXPECT_EQ(d.field.Selection().position, 2u);
}

TEST(Field, MovesItsSelectionWithinItself) {
    Dialog d;
    d.Start("12345");
    d.field.Select({0, 2});
    EXPECT_FALSE(d.field.MoveSelectionTo(1).changed);  // inside the selection
    EXPECT_TRUE(d.field.MoveSelectionTo(5).changed);
    EXPECT_EQ(d.field.Bytes(), "34512");
    EXPECT_EQ(d.field.Selection().position, 5u);
    d.field.Select({3, 5});
    EXPECT_TRUE(d.field.MoveSelectionTo(0).changed);
    EXPECT_EQ(d.field.Bytes(), "12345");
    d.field.Undo();
    EXPECT_EQ(d.field.Bytes(), "34512");
}

TEST(Field, CutPutsTheSelectionThenClearsIt) {
    Dialog d;
    d.Start("12345");
    std::string put;
    const auto to = [&put](std::string_view bytes) {
        put = bytes;
        return true;
    };
    EXPECT_FALSE(d.field.Cut(to).changed);  // nothing selected: nothing put
    EXPECT_EQ(put, "");
    d.field.Select({1, 3});
    EXPECT_FALSE(d.field.Cut([](std::string_view) { return false; }).changed);  // the clipboard failed
    EXPECT_EQ(d.field.Bytes(), "12345");
    EXPECT_TRUE(d.field.Cut(to).changed);
    EXPECT_EQ(put, "23");
    EXPECT_EQ(d.field.Bytes(), "145");
}

TEST(Field, InsertOverARangeKeepsTheUserSelectionWhenRefused) {
    Dialog d;
    d.Start("1234");
    d.field.Select({4, 4});
    EXPECT_TRUE(d.field.InsertOver({1, 3}, U"0", Source::Typed).changed);
    EXPECT_EQ(d.field.Bytes(), "104");
    d.field.Select({0, 1});
    EXPECT_FALSE(d.field.InsertOver({3, 3}, U"9", Source::Pasted).changed);
    EXPECT_EQ(d.field.Selection().anchor, 0u);
    EXPECT_EQ(d.field.Selection().position, 1u);
    EXPECT_TRUE(d.field.ReplaceAll(U"55").changed);
    EXPECT_EQ(d.field.Bytes(), "55");
}

}  // namespace
}  // namespace tavrino::edit
