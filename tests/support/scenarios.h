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
#include <random>
#include <string>
#include <vector>

#include "fake_view.h"
#include "res/resource.h"

namespace tavrino::testing {

struct Step {
    enum class Kind { Type, Paste, Backspace, Shift } kind;
    Notation field = Notation::Decimal;
    std::string text;  // typed keys, or what is pasted over the whole field
    ShiftDirection direction = ShiftDirection::Left;
    int count = 0;
};

inline Step TypeIn(Notation n, std::string keys) { return {Step::Kind::Type, n, std::move(keys)}; }
inline Step PasteOver(Notation n, std::string text) { return {Step::Kind::Paste, n, std::move(text)}; }
inline Step BackspaceIn(Notation n) { return {Step::Kind::Backspace, n, {}}; }
inline Step Shift(ShiftDirection d, int count) { return {Step::Kind::Shift, Notation::Decimal, {}, d, count}; }

// A driver: typing goes in at the end of the field, Backspace deletes its
// last byte, a paste replaces the whole field.
class Driver {
public:
    virtual ~Driver() = default;
    virtual void Play(const Step& step) = 0;
    [[nodiscard]] virtual FieldTexts Fields() = 0;
    // The field texts this driver's controls show for `texts` (a platform
    // whose controls cannot hold some bytes shows stand-ins for them).
    [[nodiscard]] virtual FieldTexts AsShown(const FieldTexts& texts) { return texts; }
    // Whether the user can edit `field` here as the model does; false where a
    // platform's control holds stand-ins that an edit would read.
    [[nodiscard]] virtual bool CanEdit(Notation, const FieldTexts&) { return true; }
};

// The dialog's control for a field, and the button for a shift.
inline int ControlOf(Notation n) {
    switch (n) {
    case Notation::Decimal: return IDC_DEC_EDIT;
    case Notation::Hex: return IDC_HEX_EDIT;
    case Notation::Binary: return IDC_BIN_EDIT;
    case Notation::Text: return IDC_TEXT_EDIT;
    }
    return IDC_DEC_EDIT;
}

inline int ButtonOf(ShiftDirection d, int count) {
    if (d == ShiftDirection::Left) return count == 1 ? IDC_SHL1 : IDC_SHL2;
    return count == 1 ? IDC_SHR1 : IDC_SHR2;
}

inline void PlayOn(FakeView& view, const Step& step) {
    switch (step.kind) {
    case Step::Kind::Type: view.Type(step.field, step.text); break;
    case Step::Kind::Paste: view.SelectAllAndPaste(step.field, step.text); break;
    case Step::Kind::Backspace: view.Backspace(step.field); break;
    case Step::Kind::Shift: view.Press(step.direction, step.count); break;
    }
}

inline std::string Describe(const FieldTexts& t) {
    std::string out = "{" + t.m_strDecimal + " | " + t.m_strHex + " | " + t.m_strBinary + " |";
    static const char* kHexDigits = "0123456789ABCDEF";
    for (const unsigned char c : t.m_strText) out += std::string(" ") + kHexDigits[c >> 4] + kHexDigits[c & 15];
    return out + " }";
}

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    FieldTexts expected;
    // Set on the rows whose text field must show otherwise where the edit
    // control keeps Unicode (Wine's do): a byte that forms no character of
    // the code page has no Unicode form, and such a control shows the stand-in
    // "・" (81 45) in its place. The program still holds the row's bytes.
    std::string textWithStandIns = {};
};

inline FieldTexts Fields4(const char* dec, const char* hex, const char* bin, std::string text) {
    FieldTexts t;
    t.m_strDecimal = dec;
    t.m_strHex = hex;
    t.m_strBinary = bin;
    t.m_strText = std::move(text);
    return t;
}

inline const std::vector<Scenario>& Scenarios() {
    using N = Notation;
    using D = ShiftDirection;
    static const std::vector<Scenario> table = {
        {"decimal with leading zeros", {TypeIn(N::Decimal, "0012")}, Fields4("0012", "C", "00000000 00000000 00000000 00001100", "\x0C")},
        {"hex", {TypeIn(N::Hex, "5")}, Fields4("5", "5", "00000000 00000000 00000000 00000101", "\x05")},
        {"binary digits", {TypeIn(N::Binary, "101")}, Fields4("5", "5", "101", "\x05")},
        {"binary zero", {TypeIn(N::Binary, "0")}, Fields4("0", "0", "0", "")},
        {"text", {TypeIn(N::Text, "A")}, Fields4("65", "41", "00000000 00000000 00000000 01000001", "A")},
        {"a keystroke past the largest value is undone", {TypeIn(N::Decimal, "4294967296")},
         Fields4("429496729", "19999999", "00011001 10011001 10011001 10011001", "\x19\x99\x99\x99"),
         "\x19\x99\x99\x81\x45"},  // a lead byte without its trail byte
        {"a paste that is no hex is undone", {TypeIn(N::Hex, "1F"), PasteOver(N::Hex, "0x1F")},
         Fields4("31", "1F", "00000000 00000000 00000000 00011111", "\x1F")},
        {"emptying a field empties all", {TypeIn(N::Text, "AB"), BackspaceIn(N::Text), BackspaceIn(N::Text)},
         Fields4("", "", "", "")},
        {"deleting from the grouped binary clears", {TypeIn(N::Decimal, "5"), BackspaceIn(N::Binary)},
         Fields4("", "", "", "")},
        {"the decimal field holds ten digits", {TypeIn(N::Decimal, "12345678901")},
         Fields4("1234567890", "499602D2", "01001001 10010110 00000010 11010010", "I\x96\x02\xD2"),
         "I\x81\x45\xD2"},  // a lead byte before a byte that is no trail byte
        {"the text field holds four bytes", {PasteOver(N::Text, "ABCDE")},
         Fields4("1094861636", "41424344", "01000001 01000010 01000011 01000100", "ABCD")},
        {"shifting nothing", {Shift(D::Left, 1)}, Fields4("", "", "", "")},
        {"shift left 1", {TypeIn(N::Decimal, "0012"), Shift(D::Left, 1)},
         Fields4("24", "18", "00000000 00000000 00000000 00011000", "\x18")},
        {"shift left 2", {TypeIn(N::Decimal, "255"), Shift(D::Left, 2)},
         Fields4("1020", "3FC", "00000000 00000000 00000011 11111100", "\x03\xFC"),
         "\x03\x81\x45"},  // a lead byte without its trail byte
        {"shift out the top bit", {TypeIn(N::Decimal, "1073741824"), Shift(D::Left, 2)},
         Fields4("0", "0", "00000000 00000000 00000000 00000000", "")},
        {"shift right 1", {TypeIn(N::Decimal, "4294967295"), Shift(D::Right, 1)},
         Fields4("2147483647", "7FFFFFFF", "01111111 11111111 11111111 11111111", "\x7F\xFF\xFF\xFF")},
        {"shift right 2", {TypeIn(N::Decimal, "4294967295"), Shift(D::Right, 2)},
         Fields4("1073741823", "3FFFFFFF", "00111111 11111111 11111111 11111111", "\x3F\xFF\xFF\xFF")},
    };
    return table;
}

// Plays `scenario` on `driver`; an empty string, or what went wrong.
inline std::string RunScenario(Driver& driver, const Scenario& scenario) {
    // Where this driver's controls show stand-ins, the row must say so, and say
    // the same.
    const FieldTexts expected = driver.AsShown(scenario.expected);
    if (expected != scenario.expected) {
        if (scenario.textWithStandIns.empty())
            return std::string(scenario.name) + ": shows stand-ins here, which its row does not say";
        if (expected.m_strText != scenario.textWithStandIns)
            return std::string(scenario.name) + ": shows stand-ins other than its row's";
    }
    for (const Step& step : scenario.steps) driver.Play(step);
    const FieldTexts shown = driver.Fields();
    if (shown == expected) return {};
    return std::string(scenario.name) + ": shows " + Describe(shown) + ", expected " + Describe(expected);
}

// The same seeded scripts on every platform: typing, backspaces, pastes over
// a field and shifts, with what a user of each field would type.
inline std::vector<std::vector<Step>> RandomScripts(unsigned seed, int count, int length) {
    std::mt19937 rng(seed);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::string keys[] = {"0123456789", "0123456789ABCDEF", "01 ", "ABCXYZaz%09 "};
    std::vector<std::vector<Step>> scripts(static_cast<std::size_t>(count));
    for (auto& script : scripts) {
        for (int i = 0; i < length; ++i) {
            const auto field = static_cast<Notation>(pick(4));
            const std::string& alphabet = keys[static_cast<int>(field)];
            switch (pick(10)) {
            case 0: script.push_back(Shift(pick(2) == 0 ? ShiftDirection::Left : ShiftDirection::Right, 1 + pick(2))); break;
            case 1:
                // Backspace takes a whole character, one or two bytes, which
                // the byte-wise model does not follow: not in the text field.
                script.push_back(BackspaceIn(field == Notation::Text ? Notation::Hex : field));
                break;
            case 2: {
                std::string text;
                for (int k = pick(6); k >= 0; --k) text += alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
                script.push_back(PasteOver(field, text));
                break;
            }
            default:
                script.push_back(TypeIn(field, std::string(1, alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))])));
            }
        }
    }
    return scripts;
}

// Plays `script` on `driver` and on the fake view beside it, comparing the
// fields after every step; an empty string, or the first disagreement. Steps
// the driver cannot play as the model does are left out of both, and
// counted in `skipped`.
inline std::string RunAgainstModel(Driver& driver, const std::vector<Step>& script, int& skipped) {
    FakeView model;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const Step& step = script[i];
        if (step.kind != Step::Kind::Shift && !driver.CanEdit(step.field, model.Shown())) {
            ++skipped;
            continue;
        }
        PlayOn(model, step);
        driver.Play(step);
        const FieldTexts shown = driver.Fields();
        const FieldTexts expected = driver.AsShown(model.Shown());
        if (!(shown == expected)) {
            static const char* kKinds[] = {"type", "paste", "backspace", "shift"};
            return "step " + std::to_string(i) + " (" + kKinds[static_cast<int>(step.kind)] + " \"" + step.text +
                   "\" in field " + std::to_string(static_cast<int>(step.field)) + "): shows " + Describe(shown) +
                   ", the model " + Describe(expected);
        }
    }
    return {};
}

}  // namespace tavrino::testing
