// A field-by-field stand-in for the converter dialog.
//
// It holds four field texts, each with its caret and selection, and plays
// the user's edits on them as edit controls do: typing and pasting replace
// the selection through the edit rules (edit/edit_rules.h), Backspace and
// Delete take the selection or one character at the caret (a double-byte
// character as one), Home, End, Left and Right move the caret. Each change
// notifies the state, as the dialog's change handlers do, inside an edit
// session (edit/edit_session.h): when the state refuses the edit, the caret
// and the selection go back to where they were before it.
//
// Its WriteBack keeps the dialog's rules (visit order, replace only on
// difference, limit set after the text, notifications of its own
// replacements held back) and records what it did, so tests can see which
// fields were rewritten. A field the write-back rewrote has no caret the
// model knows of (each platform puts it elsewhere) until the user places it.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/edit_rules.h"
#include "edit/edit_session.h"
#include "edit/shift_jis.h"
#include "state/converter_state.h"

namespace tavrino::testing {

// A caret with its selection, in bytes, as the model and the drivers report
// it. Platforms report a selection without its direction: compared as a range.
struct Caret : edit::Caret {
    Caret() = default;
    Caret(std::size_t anchor, std::size_t position) : edit::Caret{anchor, position} {}
    explicit Caret(const edit::Caret& c) : edit::Caret(c) {}
    bool operator==(const Caret& o) const { return Start() == o.Start() && End() == o.End(); }
    bool operator!=(const Caret& o) const { return !(*this == o); }
};

inline std::string Describe(const Caret& c) {
    if (c.Start() == c.End()) return "caret " + std::to_string(c.position);
    return "selection " + std::to_string(c.Start()) + "-" + std::to_string(c.End());
}

// The full-width digits and Latin letters: their trail byte after lead 82,
// and their Unicode character.
inline std::optional<char32_t> FullWidthCharacter(unsigned char trail) {
    if (trail >= 0x4F && trail <= 0x58) return char32_t(0xFF10 + (trail - 0x4F));
    if (trail >= 0x60 && trail <= 0x79) return char32_t(0xFF21 + (trail - 0x60));
    if (trail >= 0x81 && trail <= 0x9A) return char32_t(0xFF41 + (trail - 0x81));
    return std::nullopt;
}

// What tests type and paste is given as bytes of the code page. For the edit
// rules each character gets a code of its own that no character they map
// uses: ASCII as itself, another single byte as 0x20000 + byte, a double-byte
// character as 0x10000 + its two bytes; but the full-width digits and Latin
// letters as their own Unicode characters, so that the rules see them.
inline std::u32string AsCharacters(std::string_view bytes) {
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (sjis::StartsDoubleByte(bytes, i)) {
            const auto trail = static_cast<unsigned char>(bytes[++i]);
            const std::optional<char32_t> fullWidth = b == 0x82 ? FullWidthCharacter(trail) : std::nullopt;
            out += fullWidth.value_or(char32_t(0x10000 | b << 8 | trail));
        } else {
            out += b < 0x80 ? char32_t(b) : char32_t(0x20000 + b);
        }
    }
    return out;
}

inline std::optional<std::string> EncodeCharacter(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    for (unsigned trail = 0x4F; trail <= 0x9A; ++trail)
        if (FullWidthCharacter(static_cast<unsigned char>(trail)) == c) return std::string{'\x82', static_cast<char>(trail)};
    if (c >= 0x20000 && c <= 0x200FF) return std::string(1, static_cast<char>(c - 0x20000));
    if (c >= 0x10000 && c <= 0x1FFFF) return std::string{static_cast<char>((c >> 8) & 0xFF), static_cast<char>(c & 0xFF)};
    return std::nullopt;
}

class FakeView : public ConverterView {
public:
    FakeView() : state_(*this) { WriteBack(state_.Texts()); }  // the dialog's first write-back

    // User actions on a field, at its caret. Each one that changes the text notifies.
    void Type(Notation n, std::string_view keys) {
        for (std::size_t i = 0; i < keys.size(); i += sjis::CharacterSize(keys, i))
            Insert(n, keys.substr(i, sjis::CharacterSize(keys, i)), edit::Source::Typed);
    }
    void Paste(Notation n, std::string_view text) { Insert(n, text, edit::Source::Pasted); }
    void SelectAllAndPaste(Notation n, std::string_view text) {
        Select(n, 0, Field(n).size());
        Paste(n, text);
    }
    // Selects `count` bytes at `pos` and pastes `text` over them (deletes them when it is empty).
    void PasteOver(Notation n, std::size_t pos, std::size_t count, std::string_view text) {
        Select(n, pos, pos + count);
        Paste(n, text);
    }
    // An input method's composition shows in the field without being its
    // text; its commit is one typed replacement of the selection.
    void Commit(Notation n, std::string_view text) { Insert(n, text, edit::Source::Typed); }
    void Select(Notation n, std::size_t anchor, std::size_t position) {
        const std::size_t size = Field(n).size();
        carets_[Index(n)] = Caret{std::min(anchor, size), std::min(position, size)};
    }
    void Home(Notation n) { Select(n, 0, 0); }
    void End(Notation n) { Select(n, Field(n).size(), Field(n).size()); }
    // Over a selection the platforms differ, so tests move only a caret.
    void Left(Notation n) {
        const std::size_t at = sjis::CharacterBefore(Field(n), CaretOf(n).position);
        Select(n, at, at);
    }
    void Right(Notation n) {
        const std::size_t at = sjis::CharacterAfter(Field(n), CaretOf(n).position);
        Select(n, at, at);
    }
    // Shift+Left and Shift+Right: the caret moves, the anchor stays.
    void ExtendLeft(Notation n) { Select(n, CaretOf(n).anchor, sjis::CharacterBefore(Field(n), CaretOf(n).position)); }
    void ExtendRight(Notation n) { Select(n, CaretOf(n).anchor, sjis::CharacterAfter(Field(n), CaretOf(n).position)); }
    void Backspace(Notation n) {
        const Caret c = CaretOf(n);
        if (c.Start() != c.End()) Delete(n, c.Start(), c.End());
        else if (c.position > 0) Delete(n, sjis::CharacterBefore(Field(n), c.position), c.position);
    }
    void Delete(Notation n) {
        const Caret c = CaretOf(n);
        if (c.Start() != c.End()) Delete(n, c.Start(), c.End());
        else if (c.position < Field(n).size()) Delete(n, c.position, sjis::CharacterAfter(Field(n), c.position));
    }
    // Ctrl+Backspace and Ctrl+Delete: the selection, or back to the start of
    // the word before the caret, or on to the start of the next word.
    void DeleteWordBack(Notation n) {
        const Caret c = CaretOf(n);
        std::size_t at = c.position;
        while (at > 0 && Field(n)[at - 1] == ' ') --at;
        while (at > 0 && Field(n)[at - 1] != ' ') --at;
        if (c.Start() != c.End()) Delete(n, c.Start(), c.End());
        else if (at != c.position) Delete(n, at, c.position);
    }
    void DeleteWordForward(Notation n) {
        const Caret c = CaretOf(n);
        std::size_t at = c.position;
        while (at < Field(n).size() && Field(n)[at] != ' ') ++at;
        while (at < Field(n).size() && Field(n)[at] == ' ') ++at;
        if (c.Start() != c.End()) Delete(n, c.Start(), c.End());
        else if (at != c.position) Delete(n, c.position, at);
    }
    // Cut: the selection goes (to the clipboard, which the model does not keep).
    void Cut(Notation n) {
        const Caret c = CaretOf(n);
        if (c.Start() != c.End()) Delete(n, c.Start(), c.End());
    }
    void Press(ShiftDirection direction, int count) { state_.ApplyShift(direction, count); }

    [[nodiscard]] const std::string& Field(Notation n) const { return fields_[Index(n)]; }
    [[nodiscard]] FieldTexts Shown() const { return {fields_[0], fields_[1], fields_[2], fields_[3]}; }
    [[nodiscard]] const ConverterState& State() const { return state_; }
    [[nodiscard]] std::size_t Limit(Notation n) const { return limits_[Index(n)]; }
    // The field's caret and selection; none when the program last wrote it.
    [[nodiscard]] std::optional<Caret> CaretIfKnown(Notation n) const { return carets_[Index(n)]; }

    // What the last write-back did.
    std::vector<Notation> visited;
    std::vector<Notation> replaced;
    int writeBacks = 0;
    int heldBack = 0;  // notifications raised by write-back replacements
    int nestedEdits = 0;
    std::vector<Notation> reads;  // every field the state read, in order
    std::vector<Notation> refused;  // every field whose edit the state refused
    int beeps = 0;                  // keys the rules refused with the system's beep

    std::string ReadField(Notation n) override {
        reads.push_back(n);
        return Field(n);
    }

    void EditRefused(Notation n) override {
        refused.push_back(n);
        sessions_[Index(n)].Refuse();
    }

    void WriteBack(const FieldTexts& texts) override {
        ++writeBacks;
        visited.clear();
        replaced.clear();
        inWriteBack_ = true;
        for (const Notation n : kAllNotations) {
            visited.push_back(n);
            const std::size_t i = Index(n);
            if (fields_[i] != TextOf(texts, n)) {
                fields_[i] = TextOf(texts, n);
                carets_[i] = std::nullopt;  // a refused edit's field gets its caret back from its session
                replaced.push_back(n);
                Notify(n);
            }
            limits_[i] = FieldLimit(n);
        }
        inWriteBack_ = false;
    }

private:
    static std::size_t Index(Notation n) { return static_cast<std::size_t>(n); }
    static edit::EditStyle StyleOf(Notation n) {
        return {n == Notation::Decimal, n == Notation::Hex, n != Notation::Text};
    }

    // The caret as the user last left it; at the end where the program wrote.
    [[nodiscard]] Caret CaretOf(Notation n) const {
        return carets_[Index(n)].value_or(Caret{Field(n).size(), Field(n).size()});
    }

    void Insert(Notation n, std::string_view text, edit::Source source) {
        const Caret c = CaretOf(n);
        const edit::Answer answer = edit::Replace(Field(n), {c.Start(), c.End()}, AsCharacters(text), source,
                                                  StyleOf(n), Limit(n), &EncodeCharacter);
        if (answer.beep) ++beeps;
        if (!answer) return;  // refused: nothing changes, the selection stays
        Change(n, answer.edited->text, answer.edited->caret);
    }
    void Delete(Notation n, std::size_t start, std::size_t end) {
        std::string next = Field(n);
        next.erase(start, end - start);
        Change(n, std::move(next), start);
    }
    // The user's edit, in an edit session: a refused one puts back the caret
    // and the selection the user had.
    void Change(Notation n, std::string text, std::size_t caret) {
        const std::size_t i = Index(n);
        const Caret before = CaretOf(n);
        // Bytes regrouped by the edit (a lead byte now before a trail byte)
        // take the caret past the character it fell inside.
        caret = sjis::OffsetOfPosition(text, sjis::PositionOfOffset(text, caret));
        carets_[i] = Caret{caret, caret};
        if (text == fields_[i]) return;
        edit::EditSession& session = sessions_[i];
        session.Begin(before);
        fields_[i] = std::move(text);
        Notify(n);
        if (const std::optional<edit::Caret> restore = session.End()) carets_[i] = Caret(*restore);
    }

    void Notify(Notation n) {
        if (inWriteBack_) {
            ++heldBack;
            return;
        }
        if (inEdit_) ++nestedEdits;
        inEdit_ = true;
        state_.ApplyEdit(n);
        inEdit_ = false;
    }

    ConverterState state_;
    std::string fields_[4];
    std::optional<Caret> carets_[4];
    std::size_t limits_[4] = {};
    edit::EditSession sessions_[4];
    bool inWriteBack_ = false;
    bool inEdit_ = false;
};

}  // namespace tavrino::testing
