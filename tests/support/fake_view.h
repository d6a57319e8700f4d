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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/clipboard.h"
#include "edit/edit_rules.h"
#include "edit/field.h"
#include "edit/code_page_tables.h"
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

// What tests type and paste is given as bytes of the code page, each
// character as the code page reads it, an ASCII control as itself. Bytes
// that form no character get a
// code of their own that no code page has, so that the field still takes
// them: a sequence of two as kUnread + its two bytes, a single byte as
// kUnread + 0xFF00 + the byte.
inline constexpr char32_t kUnread = 0x100000;

inline std::u32string AsCharacters(const edit::CodePage& codePage, std::string_view bytes) {
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t size = codePage.CharacterSize(bytes, i);
        const char32_t c = codePage.Decode(bytes.substr(i, size));
        if (c != 0 || static_cast<unsigned char>(bytes[i]) < 0x80) {
            out += c != 0 ? c : char32_t(bytes[i]);  // a control as itself
            i += size;
        } else if (size == 2) {
            out += kUnread + (static_cast<unsigned char>(bytes[i]) << 8 | static_cast<unsigned char>(bytes[i + 1]));
            i += 2;
        } else {
            out += kUnread + 0xFF00 + static_cast<unsigned char>(bytes[i++]);
        }
    }
    return out;
}

// The code page of the test model: the real one, and the codes of bytes
// that form no character.
class ModelCodePage final : public edit::CodePage {
public:
    explicit ModelCodePage(const edit::CodePage& codePage) : CodePage(codePage.Number()), codePage_(codePage) {}
    [[nodiscard]] char32_t Decode(std::string_view character) const override { return codePage_.Decode(character); }
    [[nodiscard]] std::optional<std::string> Encode(char32_t c) const override {
        if (c >= kUnread + 0xFF00) return std::string(1, static_cast<char>(c - kUnread - 0xFF00));
        if (c >= kUnread) return std::string{static_cast<char>((c >> 8) & 0xFF), static_cast<char>(c & 0xFF)};
        return codePage_.Encode(c);
    }
    [[nodiscard]] std::optional<std::string> EncodeEntered(char32_t c) const override {
        if (c >= kUnread) return Encode(c);
        return CodePage::EncodeEntered(c);
    }

private:
    const edit::CodePage& codePage_;
};

// The code page `number` as the tests have it; 932 is the interface's own.
inline const edit::CodePage& TestCodePage(unsigned number = edit::kJapanese) {
    static std::map<unsigned, std::unique_ptr<edit::CodePage>> pages;
    std::unique_ptr<edit::CodePage>& page = pages[number];
    if (!page) page = edit::BuiltInCodePage(number);
    return *page;
}

// The test model's code page over code page `number`.
inline const ModelCodePage& Model(unsigned number = edit::kJapanese) {
    static std::map<unsigned, std::unique_ptr<ModelCodePage>> pages;
    std::unique_ptr<ModelCodePage>& page = pages[number];
    if (!page) page = std::make_unique<ModelCodePage>(TestCodePage(number));
    return *page;
}

inline std::u32string AsCharacters(std::string_view bytes) { return AsCharacters(TestCodePage(), bytes); }

class FakeView : public ConverterView {
public:
    explicit FakeView(const edit::CodePage& codePage = TestCodePage())
        : model_(codePage),
          state_(*this),
          fields_{MakeField(Notation::Decimal), MakeField(Notation::Hex), MakeField(Notation::Binary),
                  MakeField(Notation::Text)} {
        for (const Notation n : kAllNotations) fields_[Index(n)].OnChange([this, n] { Notify(n); });
        WriteBack(state_.Texts());  // the dialog's first write-back
    }
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    // User actions on a field, at its caret. Each one that changes the text notifies.
    void Type(Notation n, std::string_view keys) {
        for (std::size_t i = 0; i < keys.size(); i += model_.CharacterSize(keys, i))
            Act(n, [&](edit::Field& f) {
                return f.Insert(AsCharacters(model_, keys.substr(i, model_.CharacterSize(keys, i))), edit::Source::Typed);
            });
    }
    void Paste(Notation n, std::string_view text) {
        Act(n, [&](edit::Field& f) { return f.Paste(AsCharacters(model_, text)); });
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
        Act(n, [&](edit::Field& f) { return f.Insert(AsCharacters(model_, text), edit::Source::Typed); });
    }
    void Select(Notation n, std::size_t anchor, std::size_t position) {
        fields_[Index(n)].Select({anchor, position});
        known_[Index(n)] = true;
    }
    void Home(Notation n) { Select(n, 0, 0); }
    void End(Notation n) { Select(n, Field(n).size(), Field(n).size()); }
    // Over a selection the platforms differ, so tests move only a caret.
    void Left(Notation n) {
        const std::size_t at = model_.CharacterBefore(Field(n), CaretOf(n).position);
        Select(n, at, at);
    }
    void Right(Notation n) {
        const std::size_t at = model_.CharacterAfter(Field(n), CaretOf(n).position);
        Select(n, at, at);
    }
    // Shift+Left and Shift+Right: the caret moves, the anchor stays.
    void ExtendLeft(Notation n) { Select(n, CaretOf(n).anchor, model_.CharacterBefore(Field(n), CaretOf(n).position)); }
    void ExtendRight(Notation n) { Select(n, CaretOf(n).anchor, model_.CharacterAfter(Field(n), CaretOf(n).position)); }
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
        const std::u32string text = AsCharacters(model_, clipboard_);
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
    edit::Field MakeField(Notation n) const {
        return edit::Field({n == Notation::Decimal, n == Notation::Hex, n != Notation::Text}, model_);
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

    ModelCodePage model_;
    ConverterState state_;
    edit::Field fields_[4];
    bool known_[4] = {};
    std::string clipboard_;
    bool inEdit_ = false;
};

}  // namespace tavrino::testing
