#include <gtest/gtest.h>

#include "fake_view.h"

// The converter state's own rules on the fake view: what it reads, stores,
// rewrites and holds back. What typing, pasting and shifting show is the
// scenario table's (tests/support/scenarios.h), played here on the same view.

namespace tavrino {
namespace {

using testing::FakeView;
constexpr Notation kDec = Notation::Decimal, kHex = Notation::Hex, kBin = Notation::Binary,
                   kTxt = Notation::Text;
const FieldTexts kEmpty{};

FieldTexts Texts(const char* dec, const char* hex, const char* bin, std::string txt) {
    return {dec, hex, bin, std::move(txt)};
}

// After every step the fields show the stored texts.
void ExpectInStep(const FakeView& view) {
    EXPECT_EQ(view.Shown(), view.State().Texts());
    EXPECT_EQ(view.nestedEdits, 0);
}

// The dialog starts from the state's stored texts: four empty fields.
TEST(EditCycle, FirstWriteBackSetsEmptyFieldsAndLimits) {
    FakeView view;
    EXPECT_EQ(view.State().Texts(), kEmpty);
    EXPECT_EQ(view.Shown(), kEmpty);
    EXPECT_EQ(view.writeBacks, 1);
    EXPECT_TRUE(view.reads.empty());  // nothing is read before the user edits
    for (const Notation n : kAllNotations) EXPECT_EQ(view.Limit(n), FieldLimit(n));
}

TEST(EditCycle, OutOfRangeKeystrokeIsUndone) {
    FakeView view;
    view.Type(kDec, "429496729");
    const FieldTexts before = view.Shown();
    view.Type(kDec, "6");
    EXPECT_EQ(view.Shown(), before);
    EXPECT_EQ(view.replaced, std::vector<Notation>{kDec});  // only the edited field is put back
    ExpectInStep(view);
}

TEST(EditCycle, GroupedBinaryEdits) {
    const std::string grouped = "00000000 00000000 00000000 00000101";
    const FieldTexts five = Texts("5", "5", grouped.c_str(), "\x05");
    struct Edit {
        const char* what;
        std::size_t pos, count;
        const char* insert;
        FieldTexts expected;
    };
    const Edit edits[] = {
        {"one Backspace", 34, 1, "", kEmpty},
        {"one Delete in the middle", 10, 1, "", kEmpty},
        {"the last digit replaced", 34, 1, "0", five},
        {"a separator replaced by a digit", 8, 1, "1", five},
        {"two characters deleted", 33, 2, "", five},
        {"three characters deleted", 7, 3, "", five},
        {"a selection over all separators deleted", 8, 19, "", Texts("5", "5", "0000000000000101", "\x05")},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        FakeView view;
        view.Type(kDec, "5");
        ASSERT_EQ(view.Field(kBin), grouped);
        view.PasteOver(kBin, e.pos, e.count, e.insert);
        EXPECT_EQ(view.Shown(), e.expected);
        ExpectInStep(view);
    }
}

TEST(EditCycle, OnlyFieldsThatDifferAreRewritten) {
    FakeView view;
    view.Type(kDec, "12");
    view.PasteOver(kDec, 0, 0, "0");
    EXPECT_EQ(view.Field(kDec), "012");
    EXPECT_TRUE(view.replaced.empty());
    EXPECT_EQ(view.visited, (std::vector<Notation>{kDec, kHex, kBin, kTxt}));

    view.Type(kDec, "3");
    EXPECT_EQ(view.replaced, (std::vector<Notation>{kHex, kBin, kTxt}));
    EXPECT_EQ(view.reads, std::vector<Notation>(4, kDec));  // the replacements raised no edit of their own
    ExpectInStep(view);
}

TEST(EditCycle, TextFieldIsReadAfreshWhenEdited) {
    FakeView view;
    view.Type(kDec, "16640");  // 0x4100: the zero byte leaves no character
    EXPECT_EQ(view.Field(kTxt), "A");
    view.Type(kTxt, "B");
    EXPECT_EQ(view.Shown(), Texts("16706", "4142", "00000000 00000000 01000001 01000010", "AB"));
    ExpectInStep(view);
}

TEST(EditCycle, EachEditReadsOneFieldAndWritesBackOnce) {
    FakeView view;
    const int before = view.writeBacks;
    view.Type(kHex, "ABC");
    EXPECT_EQ(view.writeBacks, before + 3);
    EXPECT_EQ(view.reads, (std::vector<Notation>{kHex, kHex, kHex}));
    // A shift reads the decimal field alone, and writes back once.
    view.reads.clear();
    view.Press(ShiftDirection::Left, 1);
    EXPECT_EQ(view.reads, std::vector<Notation>{kDec});
    EXPECT_EQ(view.writeBacks, before + 4);
}

// A key the field refuses beeps, as an edit control does for a key it will
// not take; a refused paste and the converter's undo of an invalid text are
// silent.
TEST(EditCycle, OnlyARefusedKeyBeeps) {
    FakeView view;
    view.Type(kDec, "429496729");
    view.Type(kDec, "6");  // out of range: the converter undoes it
    view.Paste(kDec, "\n5");  // nothing before the line break: nothing to paste
    EXPECT_EQ(view.beeps, 0);
    EXPECT_EQ(view.refused, std::vector<Notation>{kDec});
    view.Type(kDec, "a");  // no digit
    view.Type(kHex, "\x82\xA0");  // a double-byte character
    view.SelectAllAndPaste(kTxt, "ABCD");
    view.Type(kTxt, "E");  // no room
    EXPECT_EQ(view.beeps, 3);
    EXPECT_EQ(view.Field(kDec), "1094861636");
}

struct ShiftCase {
    const char* decimal;
    ShiftDirection direction;
    int count;
    FieldTexts expected;
};

TEST(Shift, Table) {
    using D = ShiftDirection;
    const ShiftCase cases[] = {
        {"0", D::Left, 2, Texts("0", "0", "00000000 00000000 00000000 00000000", "")},
        {"1", D::Left, 1, Texts("2", "2", "00000000 00000000 00000000 00000010", "\x02")},
        {"1", D::Left, 2, Texts("4", "4", "00000000 00000000 00000000 00000100", "\x04")},
        {"1", D::Right, 1, Texts("0", "0", "00000000 00000000 00000000 00000000", "")},
        {"3", D::Right, 2, Texts("0", "0", "00000000 00000000 00000000 00000000", "")},
        // bits pushed past bit 31 are lost (more in the scenario table)
        {"1073741824", D::Left, 1,
         Texts("2147483648", "80000000", "10000000 00000000 00000000 00000000", "\x80")},
        {"4294967295", D::Left, 1,
         Texts("4294967294", "FFFFFFFE", "11111111 11111111 11111111 11111110", "\xFF\xFF\xFF\xFE")},
        {"4294967295", D::Left, 2,
         Texts("4294967292", "FFFFFFFC", "11111111 11111111 11111111 11111100", "\xFF\xFF\xFF\xFC")},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(std::string(c.decimal) + (c.direction == D::Left ? " <" : " >") +
                     std::to_string(c.count));
        FakeView view;
        view.Type(kDec, c.decimal);
        const int before = view.writeBacks;
        view.Press(c.direction, c.count);
        EXPECT_EQ(view.Shown(), c.expected);
        EXPECT_EQ(view.writeBacks, before + 1);
        ExpectInStep(view);
    }
}

TEST(Shift, EmptyFieldsStayEmpty) {
    for (const ShiftDirection d : {ShiftDirection::Left, ShiftDirection::Right})
        for (const int count : {1, 2}) {
            FakeView view;
            view.Press(d, count);
            EXPECT_EQ(view.Shown(), kEmpty);
        }
}

TEST(Shift, ValueEnteredInAnotherNotationIsShifted) {
    FakeView view;
    view.Type(kHex, "ff");
    view.Press(ShiftDirection::Left, 1);
    EXPECT_EQ(view.Field(kHex), "1FE");
    EXPECT_EQ(view.Field(kDec), "510");
}

TEST(Shift, ThirtyTwoLeftShiftsEndAtZero) {
    FakeView view;
    view.Type(kDec, "4294967295");
    for (int i = 0; i < 32; ++i) view.Press(ShiftDirection::Left, 1);
    EXPECT_EQ(view.Field(kDec), "0");
    EXPECT_EQ(view.Field(kTxt), "");
}

}  // namespace
}  // namespace tavrino
