// A field-by-field stand-in for the converter dialog: a host of four fields
// (edit/field.h), as each backend is.
//
// It plays the user's edits on them as a person does at a keyboard: typing,
// pasting, deleting by character or word, cut, copy and paste, undo and
// redo, each handed to the field, which applies the rules and tells the
// state inside its edit session. Home, End, Left and Right move the caret.
//
// Its WriteBack keeps the dialog's rules (visit order, replace only on
// difference, limit set after the text) and records what it did, so tests
// can see which fields were rewritten. A field the write-back rewrote has no
// caret the model knows of (each platform puts it elsewhere) until the user
// places it.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/clipboard.h"
#include "edit/edit_rules.h"
#include "edit/field.h"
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
    FakeView()
        : state_(*this),
          fields_{MakeField(Notation::Decimal), MakeField(Notation::Hex), MakeField(Notation::Binary),
                  MakeField(Notation::Text)} {
        for (const Notation n : kAllNotations) fields_[Index(n)].OnChange([this, n] { Notify(n); });
        WriteBack(state_.Texts());  // the dialog's first write-back
    }
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    // User actions on a field, at its caret. Each one that changes the text notifies.
    void Type(Notation n, std::string_view keys) {
        for (std::size_t i = 0; i < keys.size(); i += sjis::CharacterSize(keys, i))
            Act(n, [&](edit::Field& f) {
                return f.Insert(AsCharacters(keys.substr(i, sjis::CharacterSize(keys, i))), edit::Source::Typed);
            });
    }
    void Paste(Notation n, std::string_view text) {
        Act(n, [&](edit::Field& f) { return f.Paste(AsCharacters(text)); });
    }
    void SelectAllAndPaste(Notation n, std::string_view text) {
        Select(n, 0, Field(n).size());
        Paste(n, text);
    }
    // Selects `count` bytes at `pos` and pastes `text` over them (deletes them when it is empty).
    void PasteOver(Notation n, std::size_t pos, std::size_t count, std::string_view text) {
        Select(n, pos, pos + count);
        if (text.empty()) Act(n, [](edit::Field& f) { return f.Clear(); });
        else Paste(n, text);
    }
    // An input method's composition shows in the field without being its
    // text; its commit is one typed replacement of the selection.
    void Commit(Notation n, std::string_view text) {
        Act(n, [&](edit::Field& f) { return f.Insert(AsCharacters(text), edit::Source::Typed); });
    }
    void Select(Notation n, std::size_t anchor, std::size_t position) {
        fields_[Index(n)].Select({anchor, position});
        known_[Index(n)] = true;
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
    void Backspace(Notation n) { Erase(n, edit::Direction::Backward, edit::Extent::Character); }
    void Delete(Notation n) { Erase(n, edit::Direction::Forward, edit::Extent::Character); }
    // Ctrl+Backspace and Ctrl+Delete: the selection, or back to the start of
    // the word before the caret, or on to the start of the next word.
    void DeleteWordBack(Notation n) { Erase(n, edit::Direction::Backward, edit::Extent::Word); }
    void DeleteWordForward(Notation n) { Erase(n, edit::Direction::Forward, edit::Extent::Word); }
    // Copy and Cut keep the selection's bytes on the program's own clipboard;
    // PasteCopied pastes them back, as the shown text and the kept bytes.
    void Copy(Notation n) { clipboard_ = fields_[Index(n)].SelectedBytes(); }
    void Cut(Notation n) {
        if (!CaretOf(n).Selects()) return;
        Act(n, [this](edit::Field& f) {
            return f.Cut([this](std::string_view bytes) {
                clipboard_ = bytes;
                return true;
            });
        });
    }
    void PasteCopied(Notation n) {
        const std::u32string text = AsCharacters(clipboard_);
        Act(n, [&](edit::Field& f) { return f.Paste(text, edit::clipboard::Payload(clipboard_, text)); });
    }
    void Undo(Notation n) { Act(n, [](edit::Field& f) { return f.Undo(); }); }
    void Redo(Notation n) { Act(n, [](edit::Field& f) { return f.Redo(); }); }
    [[nodiscard]] bool CanUndo(Notation n) const { return fields_[Index(n)].CanUndo(); }
    void Press(ShiftDirection direction, int count) { state_.ApplyShift(direction, count); }

    [[nodiscard]] const std::string& Field(Notation n) const { return fields_[Index(n)].Bytes(); }
    [[nodiscard]] FieldTexts Shown() const { return {Field(Notation::Decimal), Field(Notation::Hex), Field(Notation::Binary), Field(Notation::Text)}; }
    [[nodiscard]] const ConverterState& State() const { return state_; }
    [[nodiscard]] std::size_t Limit(Notation n) const { return fields_[Index(n)].Limit(); }
    // The field's caret and selection; none when the program last wrote it.
    [[nodiscard]] std::optional<Caret> CaretIfKnown(Notation n) const {
        if (!known_[Index(n)]) return std::nullopt;
        return Caret(fields_[Index(n)].Selection());
    }

    // What the last write-back did.
    std::vector<Notation> visited;
    std::vector<Notation> replaced;
    int writeBacks = 0;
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
        fields_[Index(n)].Refuse();
    }

    void WriteBack(const FieldTexts& texts) override {
        ++writeBacks;
        visited.clear();
        replaced.clear();
        for (const Notation n : kAllNotations) {
            visited.push_back(n);
            edit::Field& field = fields_[Index(n)];
            if (field.Bytes() != TextOf(texts, n)) {
                field.Write(TextOf(texts, n));
                known_[Index(n)] = false;  // a refused edit's field gets its caret back from its session
                replaced.push_back(n);
            }
            field.SetLimit(FieldLimit(n));
        }
    }

private:
    static std::size_t Index(Notation n) { return static_cast<std::size_t>(n); }
    static edit::Field MakeField(Notation n) {
        return edit::Field({n == Notation::Decimal, n == Notation::Hex, n != Notation::Text}, &EncodeCharacter);
    }

    // The caret as the user last left it; at the end where the program wrote.
    [[nodiscard]] Caret CaretOf(Notation n) const { return Caret(fields_[Index(n)].Selection()); }

    // One user action: the field answers, and its caret is the user's again.
    template <typename Edit>
    void Act(Notation n, Edit edit) {
        const edit::Outcome outcome = edit(fields_[Index(n)]);
        if (outcome.beep) ++beeps;
        known_[Index(n)] = true;
    }
    void Erase(Notation n, edit::Direction direction, edit::Extent extent) {
        Act(n, [&](edit::Field& f) { return f.Delete(direction, extent); });
    }

    void Notify(Notation n) {
        if (inEdit_) ++nestedEdits;
        inEdit_ = true;
        state_.ApplyEdit(n);
        inEdit_ = false;
    }

    ConverterState state_;
    edit::Field fields_[4];
    bool known_[4] = {};
    std::string clipboard_;
    bool inEdit_ = false;
};

}  // namespace tavrino::testing
