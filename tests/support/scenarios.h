// One table of user scenarios for every driver of the converter: the fake
// view with the state (tests/unit), the Qt dialog (tests/dialog) and the
// Windows dialog (tests/win32). A driver plays steps the way its user would
// and shows the four fields; RunScenario and RunAgainstModel judge it.
//
// Besides the table, seeded random scripts are played on each real dialog
// beside the fake view, compared step by step: both platforms agree with
// the same model, so they agree with each other.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "consistency.h"
#include "fake_view.h"
#include "res/resource.h"

namespace tavrino::testing {

// One user action as plain data, so the same script can be played on a real dialog and on the fake
// view. It is an aggregate that the helpers below fill by position: moving a member changes what
// their braces set, and members left out at the end take the defaults given here. Only `kind` has
// no default.
struct Step {
    enum class Kind {
        // Describe uses these values as indexes into its table of names, so a new kind goes in at
        // the same place in both lists. It also needs a case in PlayOn, or the model would do
        // nothing for it.
        Type, Paste, Backspace, Delete, Cut, Select, Home, End, Left, Right, Shift,
        ExtendLeft, ExtendRight,        // Shift+Left, Shift+Right
        DeleteWordBack, DeleteWordForward,  // Ctrl+Backspace, Ctrl+Delete
        AltType,                        // keys typed with Alt held
        Compose, Commit, CancelCompose,  // an input method: preedit, its commit, Escape
        Undo, Redo,                      // Ctrl+Z; Ctrl+Y (where undo has one level, Ctrl+Z again)
        Copy, PasteCopied                // Ctrl+C, and Ctrl+V of what it copied
    } kind;
    // Means nothing for a Shift step, which acts on the whole converter; the Shift helper puts
    // Decimal here only to reach the members after it.
    Notation field = Notation::Decimal;
    // One step can hold several keys: "0012" is a single Type step. Backspace, Select, the caret
    // moves and the like leave it empty, and Describe then leaves the quotes out.
    std::string text;  // typed keys, or what is pasted at the caret, as bytes of the code page
    // Read only for Shift steps, together with `count`.
    ShiftDirection direction = ShiftDirection::Left;
    // How many places a Shift step moves the bits, 1 or 2. The zero default belongs to steps of
    // the other kinds, which do not use it.
    int count = 0;
    // `anchor` is where the selection starts and `position` where the caret ends up, so anchor 3
    // with position 1 selects backwards. Either may lie past the end of the text: SelectAllIn
    // passes npos, and RandomScripts picks places without knowing how long the text is.
    std::size_t anchor = 0, position = 0;  // a selection, in bytes
};

using K = Step::Kind;
// Plays all of `keys` in one step, so the fields are judged only after the last key. To see the
// state between two keys, use two steps.
inline Step TypeIn(Notation n, std::string keys) { return {K::Type, n, std::move(keys)}; }
inline Step PasteIn(Notation n, std::string text) { return {K::Paste, n, std::move(text)}; }
inline Step BackspaceIn(Notation n) { return {K::Backspace, n, {}}; }
inline Step DeleteIn(Notation n) { return {K::Delete, n, {}}; }
inline Step CutIn(Notation n) { return {K::Cut, n, {}}; }
// The order of the arguments is kept, not sorted, because it carries the direction. The direction
// and count before them are fillers needed to reach the last two members.
inline Step SelectIn(Notation n, std::size_t anchor, std::size_t position) {
    return {K::Select, n, {}, ShiftDirection::Left, 0, anchor, position};
}
// npos stands for the end of whatever the field holds when the step is played, so a row need not
// know the length. It reaches PlayOn, Driver::Play and CanSelect as it is, and each of them has to
// accept it.
inline Step SelectAllIn(Notation n) { return SelectIn(n, 0, std::string::npos); }
// For kinds that need nothing but a field. Select and Shift have their own helpers: made here, a
// Shift would have a count of 0 and a Select would be an empty one at 0.
inline Step Key(K kind, Notation n) { return {kind, n, {}}; }
// Pass 1 or 2 as `count`, the two distances that have buttons.
inline Step Shift(ShiftDirection d, int count) { return {K::Shift, Notation::Decimal, {}, d, count}; }
// The preedit is for the real dialogs; the fake view ignores this step, so a row can check that a
// composition under way leaves the four fields as they were.
inline Step ComposeIn(Notation n, std::string preedit) { return {K::Compose, n, std::move(preedit)}; }
// Carries its own text instead of taking that of the Compose step before it, so the committed text
// may differ from the preedit, and a Commit can stand without a Compose.
inline Step CommitIn(Notation n, std::string text) { return {K::Commit, n, std::move(text)}; }

// Whether a step edits or moves in its field at the caret.
inline bool AtCaret(const Step& step) { return step.kind != K::Shift && step.kind != K::Select; }

// A driver plays each step at the field's caret, as its user would, and shows
// the four fields and a field's caret or selection.
class Driver {
public:
    // Virtual so that a driver can be destroyed through a pointer to this base.
    virtual ~Driver() = default;
    // The effect has to be visible to Fields and CaretIn by the time this returns, since
    // RunAgainstModel reads both straight after each step.
    virtual void Play(const Step& step) = 0;
    // All four fields are read at once and compared as a whole, byte for byte, in the code page
    // the driver runs under.
    [[nodiscard]] virtual FieldTexts Fields() = 0;
    // The field's caret and selection, in bytes.
    [[nodiscard]] virtual Caret CaretIn(Notation field) = 0;
    // Whether this platform has the step at all (Alt+letter types nothing on
    // Windows, for one).
    [[nodiscard]] virtual bool Plays(K) { return true; }
    // Whether the user can put a selection on these bytes of `bytes` here
    // (where a control shows two bytes as one character, not between them).
    [[nodiscard]] virtual bool CanSelect(const std::string&, std::size_t, std::size_t) { return true; }
    // Whether this driver's program reads code page `number` (the system's
    // while the driver runs).
    [[nodiscard]] virtual bool Reads(unsigned number) { return number == edit::kJapanese; }
};

// The button for a shift.
inline int ButtonOf(ShiftDirection d, int count) {
    // Any count other than 1 gets the button for two places, so a wrong count would not be noticed
    // here.
    if (d == ShiftDirection::Left) return count == 1 ? IDC_SHL1 : IDC_SHL2;
    return count == 1 ? IDC_SHR1 : IDC_SHR2;
}

// Defines what each kind of step means for the model. RunScenario uses it to follow what a field
// holds before the driver is touched, and RunAgainstModel to get the state the driver has to
// match.
inline void PlayOn(FakeView& view, const Step& step) {
    const Notation n = step.field;
    // There is no default label, so compilers that warn about unhandled enumerators can point at a
    // kind added without a case.
    switch (step.kind) {
    case K::Type: view.Type(n, step.text); break;
    case K::Paste: view.Paste(n, step.text); break;
    case K::Backspace: view.Backspace(n); break;
    case K::Delete: view.Delete(n); break;
    case K::Cut: view.Cut(n); break;
    case K::Select: view.Select(n, step.anchor, step.position); break;
    case K::Home: view.Home(n); break;
    case K::End: view.End(n); break;
    case K::Left: view.Left(n); break;
    case K::Right: view.Right(n); break;
    // The one kind that does not use `n`.
    case K::Shift: view.Press(step.direction, step.count); break;
    case K::ExtendLeft: view.ExtendLeft(n); break;
    case K::ExtendRight: view.ExtendRight(n); break;
    case K::DeleteWordBack: view.DeleteWordBack(n); break;
    case K::DeleteWordForward: view.DeleteWordForward(n); break;
    // Same as plain typing in the model. A platform where keys with Alt held type nothing says so
    // through Driver::Plays, and RunScenario then leaves the row out.
    case K::AltType: view.Type(n, step.text); break;
    case K::Compose: break;  // the preedit is not the field's text
    case K::Commit: view.Commit(n, step.text); break;
    // Compose changed nothing in the model, so there is nothing to take back; text and selection
    // are still those from before it.
    case K::CancelCompose: break;
    case K::Undo: view.Undo(n); break;
    case K::Redo: view.Redo(n); break;
    case K::Copy: view.Copy(n); break;
    case K::PasteCopied: view.PasteCopied(n); break;
    }
}

// One row of the table. It starts from four empty fields, plays `steps` in order and states what
// is shown at the end; states in between are not checked.
struct Scenario {
    // Opens the failure message, so it should tell the row apart from the others.
    const char* name;
    // Not empty in a row that gives a caret: RunScenario takes the field to look at from the last
    // step.
    std::vector<Step> steps;
    // Exact texts, not values: a field typed into keeps the user's spelling, so "0012" and "12"
    // are different results although both mean 12.
    FieldTexts expected;
    // The caret or selection of the last step's field afterwards (bytes);
    // none for a row that ends with a shift.
    std::optional<Caret> caret;
    // The code page the texts are bytes of, and the system's while it plays.
    unsigned codePage = edit::kJapanese;
};

// Takes the three number fields as C strings, since they are plain digits, letters and spaces. The
// text field holds raw bytes of the row's code page. Zero bytes of the value are left out of it:
// 10000000 in hex shows as the single byte 10, and the value 0 as an empty text.
inline FieldTexts Fields4(const char* dec, const char* hex, const char* bin, std::string text) {
    FieldTexts t;
    t.m_strDecimal = dec;
    t.m_strHex = hex;
    t.m_strBinary = bin;
    t.m_strText = std::move(text);
    return t;
}

// The table is built on the first call and shared from then on. To add a row, give its steps, the
// four texts and the caret, and name a code page only when it is not the default one.
inline const std::vector<Scenario>& Scenarios() {
    using N = Notation;
    using D = ShiftDirection;
    // A bare caret is a selection whose start and end are the same byte offset. In the text field
    // a double-byte character counts as two, so the caret after one character of that sort is
    // at(2).
    const auto at = [](std::size_t caret) { return std::optional<Caret>(Caret{caret, caret}); };
    // Takes start and end, so a row cannot state the direction here. Rows about direction press
    // one more Shift+arrow instead. In "12345", two Shift+Left select 3 to 5 with the caret at 3;
    // after the refused paste a third must give 2 to 5. Had the direction been lost, the caret
    // would be at 5 and the result 3 to 4.
    const auto selected = [](std::size_t start, std::size_t end) { return std::optional<Caret>(Caret{start, end}); };
    const std::optional<Caret> none;
    // The binary form of 429496729, hex 19999999, shared by several rows. It is the largest 32-bit
    // value divided by ten: a further digit 6 would make 4294967296, one too many, so that key is
    // refused and nine digits stay. A 9 typed after its first two digits gives 4299496729, which
    // is too large as well.
    const char* const k429496729 = "00011001 10011001 10011001 10011001";
    // Literals such as "\x82\xA0" "B" are split because a hex escape takes in every hex digit that
    // follows, so "\xA0B" would be read as one number. The grouped binary form is 32 digits and 3
    // spaces, 35 long; one character less clears the fields, while deleting bytes 8 to 27 takes
    // all the spaces and leaves 16 digits, a valid entry. In the row that joins 82 to 82 A0, the
    // caret ends at 2, not 1, because the first two bytes now form one character.
    static const std::vector<Scenario> table = {
        {"decimal with leading zeros", {TypeIn(N::Decimal, "0012")}, Fields4("0012", "C", "00000000 00000000 00000000 00001100", "\x0C"), at(4)},
        {"hex", {TypeIn(N::Hex, "5")}, Fields4("5", "5", "00000000 00000000 00000000 00000101", "\x05"), at(1)},
        {"binary digits", {TypeIn(N::Binary, "101")}, Fields4("5", "5", "101", "\x05"), at(3)},
        {"binary zero", {TypeIn(N::Binary, "0")}, Fields4("0", "0", "0", ""), at(1)},
        {"text", {TypeIn(N::Text, "A")}, Fields4("65", "41", "00000000 00000000 00000000 01000001", "A"), at(1)},
        {"a keystroke past the largest value is undone", {TypeIn(N::Decimal, "4294967296")},
         Fields4("429496729", "19999999", k429496729, "\x19\x99\x99\x99"), at(9)},
        {"text, a sign", {TypeIn(N::Text, "%")}, Fields4("37", "25", "00000000 00000000 00000000 00100101", "%"), at(1)},
        {"text, a double-byte character", {TypeIn(N::Text, "\x82\xA0")},
         Fields4("33440", "82A0", "00000000 00000000 10000010 10100000", "\x82\xA0"), at(2)},
        {"a paste that is no decimal is undone", {PasteIn(N::Decimal, "12a")}, Fields4("", "", "", ""), at(0)},
        {"pastes that are no hex are undone, the selection kept",
         {TypeIn(N::Hex, "1F"), SelectAllIn(N::Hex), PasteIn(N::Hex, "0x1F"), SelectAllIn(N::Hex), PasteIn(N::Hex, "1G"),
          SelectAllIn(N::Hex), PasteIn(N::Hex, "-1"), SelectAllIn(N::Hex), PasteIn(N::Hex, "1 F")},
         Fields4("31", "1F", "00000000 00000000 00000000 00011111", "\x1F"), selected(0, 2)},
        {"the decimal field refuses typed non-digits", {TypeIn(N::Decimal, "1a-2 ")},
         Fields4("12", "C", "00000000 00000000 00000000 00001100", "\x0C"), at(2)},
        {"a pasted decimal is judged by the converter", {TypeIn(N::Decimal, "12"), SelectAllIn(N::Decimal), PasteIn(N::Decimal, "0042")},
         Fields4("0042", "2A", "00000000 00000000 00000000 00101010", "*"), at(4)},
        {"the hex field turns pasted letters into capitals", {SelectAllIn(N::Hex), PasteIn(N::Hex, "deadbeef")},
         Fields4("3735928559", "DEADBEEF", "11011110 10101101 10111110 11101111", "\xDE\xAD\xBE\xEF"), at(8)},
        {"emptying the text field empties all", {TypeIn(N::Text, "AB"), BackspaceIn(N::Text), BackspaceIn(N::Text)},
         Fields4("", "", "", ""), at(0)},
        {"emptying the decimal field empties all", {TypeIn(N::Decimal, "1"), BackspaceIn(N::Decimal)}, Fields4("", "", "", ""), at(0)},
        {"emptying the hex field empties all", {TypeIn(N::Hex, "1"), BackspaceIn(N::Hex)}, Fields4("", "", "", ""), at(0)},
        {"emptying the binary field empties all", {TypeIn(N::Binary, "1"), BackspaceIn(N::Binary)}, Fields4("", "", "", ""), at(0)},
        {"deleting from the grouped binary clears", {TypeIn(N::Decimal, "5"), Key(K::End, N::Binary), BackspaceIn(N::Binary)},
         Fields4("", "", "", ""), none},
        {"Delete inside the grouped binary clears", {TypeIn(N::Decimal, "5"), SelectIn(N::Binary, 10, 10), DeleteIn(N::Binary)},
         Fields4("", "", "", ""), none},
        {"deleting all three separators leaves digits, a new value", {TypeIn(N::Decimal, "5"), SelectIn(N::Binary, 8, 27), DeleteIn(N::Binary)},
         Fields4("5", "5", "0000000000000101", "\x05"), at(8)},
        {"the decimal field holds ten digits", {TypeIn(N::Decimal, "12345678901")},
         Fields4("1234567890", "499602D2", "01001001 10010110 00000010 11010010", "I\x96\x02\xD2"), at(10)},
        {"the text field holds four bytes", {SelectAllIn(N::Text), PasteIn(N::Text, "ABCDE")},
         Fields4("1094861636", "41424344", "01000001 01000010 01000011 01000100", "ABCD"), at(4)},
        {"the hex field holds eight digits", {TypeIn(N::Hex, "100000000")},
         Fields4("268435456", "10000000", "00010000 00000000 00000000 00000000", "\x10"), at(8)},
        {"two double-byte characters fill the text field", {TypeIn(N::Text, "\x82\xA0\x82\xA0Z")},
         Fields4("2191557280", "82A082A0", "10000010 10100000 10000010 10100000", "\x82\xA0\x82\xA0"), at(4)},
        {"the full hex field refuses a ninth digit", {TypeIn(N::Decimal, "1234567890"), Key(K::End, N::Hex), TypeIn(N::Hex, "1")},
         Fields4("1234567890", "499602D2", "01001001 10010110 00000010 11010010", "I\x96\x02\xD2"), at(8)},
        {"a number pasted that does not fit is refused, not cut", {TypeIn(N::Decimal, "12"), SelectAllIn(N::Decimal), PasteIn(N::Decimal, "123456789012")},
         Fields4("12", "C", "00000000 00000000 00000000 00001100", "\x0C"), selected(0, 2)},
        {"so is a hex one, the high half of a 64-bit value", {TypeIn(N::Hex, "AB"), PasteIn(N::Hex, "123456789ABCDEF0")},
         Fields4("171", "AB", "00000000 00000000 00000000 10101011", "\xAB"), at(2)},
        {"the text field cuts a paste to the room left", {PasteIn(N::Text, "ABCDE")},
         Fields4("1094861636", "41424344", "01000001 01000010 01000011 01000100", "ABCD"), at(4)},
        {"a paste is cut at whole characters", {SelectAllIn(N::Text), PasteIn(N::Text, "a\x82\xA0\x82\xA2")},
         Fields4("6390432", "6182A0", "00000000 01100001 10000010 10100000", "a\x82\xA0"), at(3)},
        // Where the next keystroke lands.
        {"select all, retype", {TypeIn(N::Decimal, "12"), SelectAllIn(N::Decimal), TypeIn(N::Decimal, "23")},
         Fields4("23", "17", "00000000 00000000 00000000 00010111", "\x17"), at(2)},
        {"Home, Right, type into a run of zeros", {TypeIn(N::Decimal, "100"), Key(K::Home, N::Decimal), Key(K::Right, N::Decimal), TypeIn(N::Decimal, "05")},
         Fields4("10500", "2904", "00000000 00000000 00101001 00000100", ")\x04"), at(3)},
        {"Home, type the digit that follows", {TypeIn(N::Decimal, "1234"), Key(K::Home, N::Decimal), TypeIn(N::Decimal, "1")},
         Fields4("11234", "2BE2", "00000000 00000000 00101011 11100010", "+\xE2"), at(1)},
        {"hex, select all, retype in small letters", {TypeIn(N::Hex, "AB"), SelectAllIn(N::Hex), TypeIn(N::Hex, "bc")},
         Fields4("188", "BC", "00000000 00000000 00000000 10111100", "\xBC"), at(2)},
        {"the full binary field, select all, retype", {TypeIn(N::Decimal, "429496729"), SelectAllIn(N::Binary), TypeIn(N::Binary, "101")},
         Fields4("5", "5", "101", "\x05"), at(3)},
        {"Home, Right, Delete twice", {TypeIn(N::Decimal, "1000"), Key(K::Home, N::Decimal), Key(K::Right, N::Decimal), DeleteIn(N::Decimal), DeleteIn(N::Decimal)},
         Fields4("10", "A", "00000000 00000000 00000000 00001010", "\x0A"), at(1)},
        {"a refused letter inside the hex field keeps the caret", {TypeIn(N::Decimal, "429496729"), SelectIn(N::Hex, 3, 3), TypeIn(N::Hex, "g")},
         Fields4("429496729", "19999999", k429496729, "\x19\x99\x99\x99"), at(3)},
        {"a refused keystroke keeps the caret", {TypeIn(N::Decimal, "429496729"), Key(K::Home, N::Decimal), Key(K::Right, N::Decimal), Key(K::Right, N::Decimal), TypeIn(N::Decimal, "9")},
         Fields4("429496729", "19999999", k429496729, "\x19\x99\x99\x99"), at(2)},
        {"after a refused letter the next digit follows the last", {TypeIn(N::Hex, "1F"), TypeIn(N::Hex, "g"), TypeIn(N::Hex, "0")},
         Fields4("496", "1F0", "00000000 00000000 00000001 11110000", "\x01\xF0"), at(3)},
        {"after a refused paste the next digit goes where the caret was", {TypeIn(N::Decimal, "55"), Key(K::Left, N::Decimal), PasteIn(N::Decimal, "12a"), TypeIn(N::Decimal, "0")},
         Fields4("505", "1F9", "00000000 00000000 00000001 11111001", "\x01\xF9"), at(2)},
        {"no room for a double-byte character: refused, the selection kept", {TypeIn(N::Text, "A\x82\xA0" "B"), SelectIn(N::Text, 0, 1), TypeIn(N::Text, "\x82\xA2")},
         Fields4("1099079746", "4182A042", "01000001 10000010 10100000 01000010", "A\x82\xA0" "B"), selected(0, 1)},
        {"a paste with nothing before its line break changes nothing", {TypeIn(N::Text, "ABCD"), SelectIn(N::Text, 1, 2), PasteIn(N::Text, "\nB")},
         Fields4("1094861636", "41424344", "01000001 01000010 01000011 01000100", "ABCD"), selected(1, 2)},
        {"cut", {TypeIn(N::Decimal, "12345"), SelectIn(N::Decimal, 3, 5), CutIn(N::Decimal)},
         Fields4("123", "7B", "00000000 00000000 00000000 01111011", "{"), at(3)},
        {"a selection made backwards, retyped", {TypeIn(N::Hex, "ABCD"), SelectIn(N::Hex, 3, 1), TypeIn(N::Hex, "0")},
         Fields4("2573", "A0D", "00000000 00000000 00001010 00001101", "\x0A\x0D"), at(2)},
        {"End after Home", {TypeIn(N::Decimal, "12"), Key(K::Home, N::Decimal), Key(K::End, N::Decimal), TypeIn(N::Decimal, "3")},
         Fields4("123", "7B", "00000000 00000000 00000000 01111011", "{"), at(3)},
        {"Left steps over a double-byte character", {TypeIn(N::Text, "\x82\xA0" "B"), Key(K::Left, N::Text), Key(K::Left, N::Text), TypeIn(N::Text, "A")},
         Fields4("1099079746", "4182A042", "01000001 10000010 10100000 01000010", "A\x82\xA0" "B"), at(1)},
        {"Backspace takes a double-byte character whole", {TypeIn(N::Text, "A\x82\xA0"), BackspaceIn(N::Text)},
         Fields4("65", "41", "00000000 00000000 00000000 01000001", "A"), at(1)},
        // Nothing changes a field outside the rules.
        {"a composition over a selection leaves the field alone", {TypeIn(N::Text, "A\x82\xA2" "B"), SelectIn(N::Text, 0, 1), ComposeIn(N::Text, "\x82\xA4")},
         Fields4("1099080258", "4182A242", "01000001 10000010 10100010 01000010", "A\x82\xA2" "B"), none},
        {"its commit that does not fit is refused, the selection kept",
         {TypeIn(N::Text, "A\x82\xA2" "B"), SelectIn(N::Text, 0, 1), ComposeIn(N::Text, "\x82\xA4"), CommitIn(N::Text, "\x82\xA4")},
         Fields4("1099080258", "4182A242", "01000001 10000010 10100010 01000010", "A\x82\xA2" "B"), selected(0, 1)},
        {"a cancelled composition keeps the selection",
         {TypeIn(N::Decimal, "123"), SelectAllIn(N::Decimal), ComposeIn(N::Decimal, "\x82\x53"), Key(K::CancelCompose, N::Decimal)},
         Fields4("123", "7B", "00000000 00000000 00000000 01111011", "{"), selected(0, 3)},
        {"a full-width digit committed over all of the decimal field",
         {TypeIn(N::Decimal, "123"), SelectAllIn(N::Decimal), ComposeIn(N::Decimal, "\x82\x53"), CommitIn(N::Decimal, "\x82\x53")},
         Fields4("4", "4", "00000000 00000000 00000000 00000100", "\x04"), at(1)},
        {"full-width letters in the hex field, typed and pasted", {TypeIn(N::Hex, "\x82\x86"), PasteIn(N::Hex, "\x82\x60\x82\x50")},
         Fields4("4001", "FA1", "00000000 00000000 00001111 10100001", "\x0F\xA1"), at(3)},
        {"full-width digits in the binary field", {PasteIn(N::Binary, "\x82\x50\x82\x4F")},
         Fields4("2", "2", "10", "\x02"), at(2)},
        {"the text field keeps a full-width digit", {TypeIn(N::Text, "\x82\x53")},
         Fields4("33363", "8253", "00000000 00000000 10000010 01010011", "\x82\x53"), at(2)},
        {"letters typed with Alt held are capitals in the hex field", {Step{K::AltType, N::Hex, "ab"}},
         Fields4("171", "AB", "00000000 00000000 00000000 10101011", "\xAB"), at(2)},
        {"a refused Ctrl+Backspace keeps the caret", {TypeIn(N::Decimal, "5"), Key(K::End, N::Binary), Key(K::DeleteWordBack, N::Binary)},
         Fields4("5", "5", "00000000 00000000 00000000 00000101", "\x05"), at(35)},
        {"a refused Ctrl+Delete keeps the caret", {TypeIn(N::Decimal, "5"), Key(K::Home, N::Binary), Key(K::DeleteWordForward, N::Binary)},
         Fields4("5", "5", "00000000 00000000 00000000 00000101", "\x05"), at(0)},
        {"a refused paste over a backward selection keeps its direction",
         {TypeIn(N::Decimal, "12345"), Key(K::ExtendLeft, N::Decimal), Key(K::ExtendLeft, N::Decimal), PasteIn(N::Decimal, "a"),
          Key(K::ExtendLeft, N::Decimal)},
         Fields4("12345", "3039", "00000000 00000000 00110000 00111001", "09"), selected(2, 5)},
        {"a refused key over a backward selection keeps its direction",
         {TypeIn(N::Hex, "ABCDE"), SelectIn(N::Hex, 5, 0), TypeIn(N::Hex, "x"), Key(K::ExtendRight, N::Hex)},
         Fields4("703710", "ABCDE", "00000000 00001010 10111100 11011110", "\x0A\xBC\xDE"), selected(1, 5)},
        {"a paste ends at a zero character", {PasteIn(N::Text, std::string("C\0D", 3))},
         Fields4("67", "43", "00000000 00000000 00000000 01000011", "C"), at(1)},
        {"a trail byte typed after a lone lead byte forms one character", {TypeIn(N::Decimal, "130"), Key(K::End, N::Text), TypeIn(N::Text, "`")},
         Fields4("33376", "8260", "00000000 00000000 10000010 01100000", "\x82\x60"), at(2)},
        {"and Backspace takes it whole", {TypeIn(N::Decimal, "130"), Key(K::End, N::Text), TypeIn(N::Text, "`"), BackspaceIn(N::Text)},
         Fields4("", "", "", ""), at(0)},
        {"a double-byte character typed after a lone lead byte regroups", {TypeIn(N::Decimal, "130"), Key(K::End, N::Text), TypeIn(N::Text, "\x82\xA0")},
         Fields4("8553120", "8282A0", "00000000 10000010 10000010 10100000", "\x82\x82\xA0"), at(3)},
        {"a deletion that joins a lead byte to a trail byte regroups",
         {TypeIn(N::Decimal, "2183168672"), SelectIn(N::Text, 1, 2), DeleteIn(N::Text)},
         Fields4("8553120", "8282A0", "00000000 10000010 10000010 10100000", "\x82\x82\xA0"), at(2)},
        // The field keeps its bytes: a character of two codes, and bytes that
        // form no character, stay as they are beside an edit.
        {"ED 40 (纊) keeps its code when a character is typed after it",
         {TypeIn(N::Decimal, "60736"), Key(K::End, N::Text), TypeIn(N::Text, "A")},
         Fields4("15548481", "ED4041", "00000000 11101101 01000000 01000001", "\xED\x40" "A"), at(3)},
        {"87 9A (∵) keeps its code when a character is typed after it",
         {TypeIn(N::Decimal, "34714"), Key(K::End, N::Text), TypeIn(N::Text, "A")},
         Fields4("8886849", "879A41", "00000000 10000111 10011010 01000001", "\x87\x9A" "A"), at(3)},
        {"FA 5A (℡) keeps its code when a character is typed after it",
         {TypeIn(N::Decimal, "64090"), Key(K::End, N::Text), TypeIn(N::Text, "A")},
         Fields4("16407105", "FA5A41", "00000000 11111010 01011010 01000001", "\xFA\x5A" "A"), at(3)},
        {"Delete at the start before bytes that form no character",
         {TypeIn(N::Decimal, "1099055426"), Key(K::Home, N::Text), DeleteIn(N::Text)},
         Fields4("8536386", "824142", "00000000 10000010 01000001 01000010", "\x82\x41\x42"), at(0)},
        {"Backspace at the end after bytes that form no character",
         {TypeIn(N::Decimal, "2166391072"), Key(K::End, N::Text), BackspaceIn(N::Text)},
         Fields4("8462465", "812081", "00000000 10000001 00100000 10000001", "\x81\x20\x81"), at(3)},
        // A refused edit keeps the history.
        {"undo after a refused tenth digit", {TypeIn(N::Decimal, "4294967296"), Key(K::Undo, N::Decimal)},
         Fields4("42949672", "28F5C28", "00000010 10001111 01011100 00101000", "\x02\x8F\x5C\x28"), at(8)},
        {"undo, then redo", {TypeIn(N::Decimal, "12"), Key(K::Undo, N::Decimal), Key(K::Redo, N::Decimal)},
         Fields4("12", "C", "00000000 00000000 00000000 00001100", "\x0C"), at(2)},
        // A copy of the field's bytes pastes back as the same bytes.
        {"copy and paste a stand-in", {TypeIn(N::Decimal, "32833"), SelectAllIn(N::Text), Key(K::Copy, N::Text),
          Key(K::End, N::Text), Key(K::PasteCopied, N::Text)},
         Fields4("2151776321", "80418041", "10000000 01000001 10000000 01000001", "\x80" "A\x80" "A"), at(4)},
        {"copy and paste a second code", {TypeIn(N::Decimal, "60736"), SelectAllIn(N::Text), Key(K::Copy, N::Text),
          Key(K::End, N::Text), Key(K::PasteCopied, N::Text)},
         Fields4("3980455232", "ED40ED40", "11101101 01000000 11101101 01000000", "\xED\x40\xED\x40"), at(4)},
        // Under another system's code page, the field goes by its characters.
        {"1252: Backspace after é A leaves é", {TypeIn(N::Text, "\xE9" "A"), BackspaceIn(N::Text)},
         Fields4("233", "E9", "00000000 00000000 00000000 11101001", "\xE9"), at(1), 1252},
        {"1252: Left stops between é and A", {TypeIn(N::Text, "AB\xE9" "A"), Key(K::Left, N::Text), Key(K::Left, N::Text), BackspaceIn(N::Text)},
         Fields4("4319553", "41E941", "00000000 01000001 11101001 01000001", "A\xE9" "A"), at(1), 1252},
        {"1252: a byte that leads in 932 is a character alone", {TypeIn(N::Decimal, "33440"), Key(K::End, N::Text), BackspaceIn(N::Text)},
         Fields4("130", "82", "00000000 00000000 00000000 10000010", "\x82"), at(1), 1252},
        {"936: a typed character is its two bytes", {TypeIn(N::Text, "\xD6\xD0")},
         Fields4("54992", "D6D0", "00000000 00000000 11010110 11010000", "\xD6\xD0"), at(2), 936},
        {"936: Backspace takes B0 A1 whole", {TypeIn(N::Decimal, "45217"), Key(K::End, N::Text), BackspaceIn(N::Text)},
         Fields4("", "", "", ""), at(0), 936},
        {"936: Left steps over B0 A1", {TypeIn(N::Decimal, "45217"), Key(K::End, N::Text), Key(K::Left, N::Text), TypeIn(N::Text, "A")},
         Fields4("4305057", "41B0A1", "00000000 01000001 10110000 10100001", "A\xB0\xA1"), at(1), 936},
        {"949: Backspace takes a syllable whole", {TypeIn(N::Text, "A\xC7\xD1"), BackspaceIn(N::Text)},
         Fields4("65", "41", "00000000 00000000 00000000 01000001", "A"), at(1), 949},
        {"UTF-8: Backspace takes three bytes whole", {TypeIn(N::Text, "A\xE4\xB8\xAD"), BackspaceIn(N::Text)},
         Fields4("65", "41", "00000000 00000000 00000000 01000001", "A"), at(1), edit::kUtf8},
        {"UTF-8: two characters of two bytes fill the field", {TypeIn(N::Text, "\xC3\xA9\xC3\xA9" "A")},
         Fields4("3282682793", "C3A9C3A9", "11000011 10101001 11000011 10101001", "\xC3\xA9\xC3\xA9"), at(4), edit::kUtf8},
        {"UTF-8: a copied private-use character pastes back as its three bytes",
         {TypeIn(N::Decimal, "15630464"), SelectAllIn(N::Text), Key(K::Copy, N::Text), BackspaceIn(N::Text), Key(K::PasteCopied, N::Text)},
         Fields4("15630464", "EE8080", "00000000 11101110 10000000 10000000", "\xEE\x80\x80"), at(3), edit::kUtf8},
        {"UTF-8: Left steps over é", {TypeIn(N::Text, "\xC3\xA9" "B"), Key(K::Left, N::Text), Key(K::Left, N::Text), TypeIn(N::Text, "A")},
         Fields4("1103341890", "41C3A942", "01000001 11000011 10101001 01000010", "A\xC3\xA9" "B"), at(1), edit::kUtf8},
        // The shift buttons.
        {"shifting nothing", {Shift(D::Left, 1)}, Fields4("", "", "", ""), none},
        {"shift left 1", {TypeIn(N::Decimal, "0012"), Shift(D::Left, 1)},
         Fields4("24", "18", "00000000 00000000 00000000 00011000", "\x18"), none},
        {"shift left 2", {TypeIn(N::Decimal, "255"), Shift(D::Left, 2)},
         Fields4("1020", "3FC", "00000000 00000000 00000011 11111100", "\x03\xFC"), none},
        {"shift bit 31 out", {TypeIn(N::Decimal, "2147483648"), Shift(D::Left, 1)},
         Fields4("0", "0", "00000000 00000000 00000000 00000000", ""), none},
        {"shift out the top bit", {TypeIn(N::Decimal, "1073741824"), Shift(D::Left, 2)},
         Fields4("0", "0", "00000000 00000000 00000000 00000000", ""), none},
        {"shift right 1", {TypeIn(N::Decimal, "4294967295"), Shift(D::Right, 1)},
         Fields4("2147483647", "7FFFFFFF", "01111111 11111111 11111111 11111111", "\x7F\xFF\xFF\xFF"), none},
        {"shift right 2", {TypeIn(N::Decimal, "4294967295"), Shift(D::Right, 2)},
         Fields4("1073741823", "3FFFFFFF", "00111111 11111111 11111111 11111111", "\x3F\xFF\xFF\xFF"), none},
    };
    // The reference stays good until the program ends, so callers may keep pointers to rows.
    return table;
}

// Words a step for failure messages, enough to find it in a script. Bytes of the text go out
// unchanged, so in a log they look right only under their own code page.
inline std::string Describe(const Step& step) {
    // One name for each Step::Kind, in the order of the enumeration.
    static const char* kKinds[] = {"type", "paste", "backspace", "delete", "cut", "select", "home", "end", "left", "right",
                                   "shift", "shift+left", "shift+right", "ctrl+backspace", "ctrl+delete", "alt+type",
                                   "compose", "commit", "cancel composition", "undo", "redo", "copy",
                                   "paste what was copied"};
    std::string out = kKinds[static_cast<int>(step.kind)];
    // Returns early because the field of a Shift step is only a filler and would mislead; a shift
    // by two places reads "shift 2".
    if (step.kind == K::Shift) return out + " " + std::to_string(step.count);
    if (!step.text.empty()) out += " \"" + step.text + "\"";
    // Anchor first, so a backward selection reads "3-1". A select-all shows npos as a very large
    // number.
    if (step.kind == K::Select) out += " " + std::to_string(step.anchor) + "-" + std::to_string(step.position);
    // The field appears as its number in Notation, not by name.
    return out + " in field " + std::to_string(static_cast<int>(step.field));
}

// Plays `scenario` on `driver`; an empty string, or what went wrong. A row
// with a step this platform does not have, or a selection it cannot make, is
// left out and counted in `skipped`.
inline std::string RunScenario(Driver& driver, const Scenario& scenario, int& skipped) {
    // `skipped` is only ever added to, so the caller sets it to zero once and can sum over the
    // whole table. A skipped row returns an empty string just like one that passed; the counter is
    // what tells them apart.
    const FieldTexts& expected = scenario.expected;
    // Comes first because the texts are bytes of the row's code page: on a system with another
    // one, the same bytes would be grouped into other characters and the expectations would not
    // apply.
    if (!driver.Reads(scenario.codePage)) {
        ++skipped;
        return {};
    }
    // A rehearsal on the model decides whether the row can be played at all. It ends before the
    // driver gets its first step, so a row that is left out never leaves a real dialog halfway
    // through.
    FakeView model(TestCodePage(scenario.codePage));
    for (const Step& step : scenario.steps) {
        // Whether a selection can be made depends on the bytes in the field at that moment, which
        // only the model can tell before the driver has played anything. The check therefore comes
        // before the step itself is applied to the model.
        if (!driver.Plays(step.kind) ||
            (step.kind == K::Select && !driver.CanSelect(model.Field(step.field), step.anchor, step.position))) {
            // Returns at once, so a row counts once however many of its steps are impossible here.
            ++skipped;
            return {};
        }
        // Keeps the model in step, so that the next Select is checked against the right text.
        PlayOn(model, step);
    }
    // Nothing here empties the fields first, while the rows expect to start from empty ones; the
    // caller hands over a driver in its starting state for each row.
    for (const Step& step : scenario.steps) driver.Play(step);
    // The judge is the expected texts in the table. The model served only for the rehearsal, and
    // its final state is not compared.
    const FieldTexts shown = driver.Fields();
    // Texts come before the caret: if they differ, the offset of a caret in them would say little.
    if (shown != expected)
        return std::string(scenario.name) + ": shows " + Describe(shown) + ", expected " + Describe(expected);
    // Rows whose last step leaves no caret worth stating give none, and are judged by their texts
    // alone.
    if (scenario.caret) {
        // The last step names the field, so a row with a caret has to end in a step that has a
        // real field, not in a shift.
        const Caret caret = driver.CaretIn(scenario.steps.back().field);
        if (caret != *scenario.caret)
            return std::string(scenario.name) + ": " + Describe(caret) + ", expected " + Describe(*scenario.caret);
    }
    // Empty means that the texts matched, and the caret too where the row gives one.
    return {};
}

// The same seeded scripts on every platform: typing, pasting, deleting and
// cutting at the caret, selections, caret moves, pastes over a whole field
// and shifts, with what a user of each field would type. In the text field
// only typing and pastes over it: its double-byte characters and stand-ins
// are grouped by each platform's own code page tables.
inline std::vector<std::vector<Step>> RandomScripts(unsigned seed, int count, int length) {
    // The standard fixes the numbers this engine yields for a seed, so they do not depend on the
    // library in use.
    std::mt19937 rng(seed);
    // Gives 0 to n - 1, and n has to be above zero. The remainder is taken by hand because the
    // standard leaves open how std::uniform_int_distribution turns engine output into a result. A
    // draw of 37 with n = 16 gives 5.
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Indexed by Notation, so the strings follow the order of its values. Small letters test the
    // change to capitals in the hex field, and the space in the binary set can produce separators
    // in odd places. The last set holds only single-byte characters.
    const std::string keys[] = {"0123456789", "0123456789ABCDEFabcdef", "01 ", "ABCXYZaz%09 "};
    // Neither `count` nor `length` may be negative: the casts to std::size_t would turn such a
    // number into a huge one.
    std::vector<std::vector<Step>> scripts(static_cast<std::size_t>(count));
    for (auto& script : scripts) {
        // Some choices add two steps in one turn, so a script can end one longer than `length`:
        // with 20 asked for and 19 present, a select-all and its paste make 21.
        while (script.size() < static_cast<std::size_t>(length)) {
            // Relies on the four notations having the values 0 to 3.
            const auto field = static_cast<Notation>(pick(4));
            const std::string& alphabet = keys[static_cast<int>(field)];
            // Draws once for the length and then once for each key, all from the alphabet of the
            // field chosen in this turn. some(1) is a single key.
            const auto some = [&](int most) {  // one to `most` keys
                std::string text;
                for (int k = 1 + pick(most); k > 0; --k) text += alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
                return text;
            };
            // One more than the limit, because pick leaves out its upper bound and the place after
            // the last byte is a valid one. A limit of ten gives 11, so places 0 to 10 can come
            // up.
            const int limit = static_cast<int>(FieldLimit(field)) + 1;
            // Sixteen equally likely outcomes. For the number fields, 0 to 10 are one action each
            // and 11 to 15 all type a key, so typing is 5 in 16.
            const int choice = pick(16);
            // Takes 2 to 11 away from the switch, so deletions, cuts, selections and caret moves
            // are not generated for the text field. What still reaches the switch from it is 0, a
            // shift, 1, a paste over everything, and 12 to 15, a typed key.
            if (field == Notation::Text && choice >= 2 && choice < 12) {
                if (choice < 7) {
                    script.push_back(TypeIn(field, some(1)));
                } else {
                    // The select-all has to come right before the paste, so that the paste
                    // replaces the whole text and does not depend on where the caret was.
                    script.push_back(SelectAllIn(field));
                    // Up to five characters for a field that holds four bytes, so some of these
                    // pastes have to be cut.
                    script.push_back(PasteIn(field, some(5)));
                }
                // Skips the switch, which would otherwise add a second action for the same draw.
                continue;
            }
            switch (choice) {
            // The field drawn for this turn is not used; the shift takes the value as it stands.
            case 0: script.push_back(Shift(pick(2) == 0 ? ShiftDirection::Left : ShiftDirection::Right, 1 + pick(2))); break;
            // Pastes over everything in the field, as in the text branch above. Any of the
            // characters may make the paste one that is refused, which both sides must then leave
            // without effect.
            case 1: script.push_back(SelectAllIn(field)); script.push_back(PasteIn(field, some(5))); break;
            case 2: script.push_back(PasteIn(field, some(3))); break;
            // The two ends are drawn separately, so empty and backward selections come up as well
            // as forward ones, and some reach past the end of a short text.
            case 3: script.push_back(SelectIn(field, static_cast<std::size_t>(pick(limit)), static_cast<std::size_t>(pick(limit)))); break;
            case 4: script.push_back(BackspaceIn(field)); break;
            case 5: script.push_back(DeleteIn(field)); break;
            case 6: script.push_back(CutIn(field)); break;
            case 7: script.push_back(Key(K::Home, field)); break;
            case 8: script.push_back(Key(K::End, field)); break;
            case 9: script.push_back(Key(K::Left, field)); break;
            case 10: script.push_back(Key(K::Right, field)); break;
            // Takes 11 to 15, which makes typing the most frequent action and keeps the fields
            // from being empty most of the time.
            default: script.push_back(TypeIn(field, some(1)));
            }
        }
    }
    return scripts;
}

// Plays `script` on `driver` and on the fake view beside it, comparing the
// fields and the edited field's caret and selection after every step; an
// empty string, or the first disagreement. Where the program last wrote a field, the user first puts the caret at its end (End);
// Left and Right are pressed only where nothing is selected (over a selection
// Qt's line edit and Windows' edit control move differently).
inline std::string RunAgainstModel(Driver& driver, const std::vector<Step>& script) {
    // The model starts with empty fields, so the driver has to as well: each script needs a driver
    // in its starting state, and after a reported disagreement the driver is left in the middle of
    // the script.
    FakeView model;
    // Every step goes through here, the added End included; a step played on one side only would
    // make all later comparisons meaningless.
    const auto play = [&](const Step& step) {
        PlayOn(model, step);
        driver.Play(step);
    };
    // `i` counts the steps of the script alone. An added End is not counted, so the number in a
    // message leads to the right entry of `script`.
    for (std::size_t i = 0; i < script.size(); ++i) {
        const Step& step = script[i];
        // Shift and Select are exempt, as neither depends on where the caret was: one has no field
        // of its own and the other sets the selection itself.
        if (AtCaret(step) && !model.CaretIfKnown(step.field)) play(Key(K::End, step.field));
        // Read after the added End, so it is known for each step that acts at the caret. For Shift
        // and Select it may be empty.
        const std::optional<Caret> before = model.CaretIfKnown(step.field);
        // `before` is used only for Left and Right. Both count as AtCaret, so the End above has
        // already given them a known caret; adding a kind here that AtCaret leaves out would break
        // that.
        if ((step.kind == K::Left || step.kind == K::Right) && before->Start() != before->End()) continue;
        play(step);
        // Compared after each step and not just at the end, so the message names the step where
        // the two parted, before later steps can hide or spread the difference.
        const FieldTexts shown = driver.Fields();
        const FieldTexts expected = model.Shown();
        if (shown != expected)
            return "step " + std::to_string(i) + " (" + Describe(step) + "): shows " + Describe(shown) + ", the model " + Describe(expected);
        // A Shift step carries Decimal as its field only as a filler, so there is no edited field
        // whose caret could be compared.
        if (step.kind == K::Shift) continue;
        // Asked again because the step has moved the caret. Where the model cannot say where it is
        // now, nothing is compared, as any place the platform chose would be acceptable.
        if (const std::optional<Caret> caret = model.CaretIfKnown(step.field)) {
            const Caret seen = driver.CaretIn(step.field);
            if (seen != *caret)
                return "step " + std::to_string(i) + " (" + Describe(step) + "): " + Describe(seen) + ", the model " + Describe(*caret);
        }
    }
    // Also the result for an empty script, which compares nothing.
    return {};
}

}  // namespace tavrino::testing
