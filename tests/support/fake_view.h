// A field-by-field stand-in for the converter dialog.
//
// It holds four field texts, each with its caret and selection, and plays
// the user's edits on them as edit controls do: typing and pasting replace
// the selection through the edit rules (edit/edit_rules.h), Backspace and
// Delete take the selection or one character at the caret (a double-byte
// character as one), Home, End, Left and Right move the caret. Each change
// notifies the state, as the dialog's change handlers do. When the write-back
// puts back the text a refused edit replaced, the caret and the selection go
// back to where they were before it.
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
#include "state/converter_state.h"

namespace tavrino::testing {

// A caret: the selection's anchor and the caret itself, in bytes.
struct Caret {
    std::size_t anchor = 0;
    std::size_t position = 0;
    [[nodiscard]] std::size_t Start() const { return std::min(anchor, position); }
    [[nodiscard]] std::size_t End() const { return std::max(anchor, position); }
    // Platforms report a selection without its direction: compared as a range.
    bool operator==(const Caret& o) const { return Start() == o.Start() && End() == o.End(); }
    bool operator!=(const Caret& o) const { return !(*this == o); }
};

inline std::string Describe(const Caret& c) {
    if (c.Start() == c.End()) return "caret " + std::to_string(c.position);
    return "selection " + std::to_string(c.Start()) + "-" + std::to_string(c.End());
}

// The characters as code page 932 groups the bytes: a lead byte with a
// trail byte after it is one.
inline bool StartsDoubleByte(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) || i + 1 >= bytes.size()) return false;
    const auto trail = static_cast<unsigned char>(bytes[i + 1]);
    return trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
}

// What tests type and paste is given as bytes of the code page. For the edit
// rules each character gets a code of its own that no character they map
// uses: ASCII as itself, another single byte as 0x20000 + byte, a double-byte
// character as 0x10000 + its two bytes.
inline std::u32string AsCharacters(std::string_view bytes) {
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (StartsDoubleByte(bytes, i)) {
            out += char32_t(0x10000 | b << 8 | static_cast<unsigned char>(bytes[++i]));
        } else {
            out += b < 0x80 ? char32_t(b) : char32_t(0x20000 + b);
        }
    }
    return out;
}

inline std::optional<std::string> EncodeCharacter(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c >= 0x20000 && c <= 0x200FF) return std::string(1, static_cast<char>(c - 0x20000));
    if (c >= 0x10000 && c <= 0x1FFFF) return std::string{static_cast<char>((c >> 8) & 0xFF), static_cast<char>(c & 0xFF)};
    return std::nullopt;
}

class FakeView : public ConverterView {
public:
    FakeView() : state_(*this) { WriteBack(state_.Texts()); }  // the dialog's first write-back

    // User actions on a field, at its caret. Each one that changes the text notifies.
    void Type(Notation n, std::string_view keys) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::size_t width = StartsDoubleByte(keys, i) ? 2 : 1;
            Insert(n, keys.substr(i, width), edit::Source::Typed);
            i += width - 1;
        }
    }
    void Paste(Notation n, std::string_view text) { Insert(n, text, edit::Source::Pasted); }
    void SelectAllAndPaste(Notation n, std::string_view text) {
        Select(n, 0, Field(n).size());
        Paste(n, text);
    }
    // Pastes `insert` over `count` bytes at `pos` (deletes them when it is empty).
    void Replace(Notation n, std::size_t pos, std::size_t count, std::string_view insert) {
        Select(n, pos, pos + count);
        Paste(n, insert);
    }
    void Select(Notation n, std::size_t anchor, std::size_t position) {
        const std::size_t size = Field(n).size();
        carets_[Index(n)] = Caret{std::min(anchor, size), std::min(position, size)};
    }
    void Home(Notation n) { Select(n, 0, 0); }
    void End(Notation n) { Select(n, Field(n).size(), Field(n).size()); }
    // Over a selection the platforms differ, so tests move only a caret.
    void Left(Notation n) {
        const std::size_t at = Before(n, CaretOf(n).position);
        Select(n, at, at);
    }
    void Right(Notation n) {
        const std::size_t at = After(n, CaretOf(n).position);
        Select(n, at, at);
    }
    void Backspace(Notation n) {
        const Caret c = CaretOf(n);
        if (c.Start() != c.End()) Delete(n, c.Start(), c.End());
        else if (c.position > 0) Delete(n, Before(n, c.position), c.position);
    }
    void Delete(Notation n) {
        const Caret c = CaretOf(n);
        if (c.Start() != c.End()) Delete(n, c.Start(), c.End());
        else if (c.position < Field(n).size()) Delete(n, c.position, After(n, c.position));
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

    std::string ReadField(Notation n) override {
        reads.push_back(n);
        return Field(n);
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
                const bool undoing = replacing_ && replacing_->field == n && replacing_->text == fields_[i];
                carets_[i] = undoing ? std::optional<Caret>(replacing_->caret) : std::nullopt;
                replaced.push_back(n);
                Notify(n);
            }
            limits_[i] = FieldLimit(n);
        }
        inWriteBack_ = false;
    }

private:
    struct Replacing {
        Notation field;
        std::string text;
        Caret caret;
    };

    static std::size_t Index(Notation n) { return static_cast<std::size_t>(n); }
    static edit::EditStyle StyleOf(Notation n) {
        return {n == Notation::Decimal, n == Notation::Hex};
    }

    // The caret as the user last left it; at the end where the program wrote.
    [[nodiscard]] Caret CaretOf(Notation n) const {
        return carets_[Index(n)].value_or(Caret{Field(n).size(), Field(n).size()});
    }
    [[nodiscard]] std::size_t Before(Notation n, std::size_t at) const {
        std::size_t i = 0, last = 0;
        while (i < at) {
            last = i;
            i += StartsDoubleByte(Field(n), i) ? 2 : 1;
        }
        return last;
    }
    [[nodiscard]] std::size_t After(Notation n, std::size_t at) const {
        if (at >= Field(n).size()) return Field(n).size();
        return at + (StartsDoubleByte(Field(n), at) ? 2 : 1);
    }

    void Insert(Notation n, std::string_view text, edit::Source source) {
        const Caret c = CaretOf(n);
        const auto edited = edit::Insert(Field(n), {c.Start(), c.End()}, AsCharacters(text), source, StyleOf(n),
                                         Limit(n), &EncodeCharacter);
        if (!edited) return;  // refused: nothing changes, the selection stays
        Change(n, edited->text, edited->caret);
    }
    void Delete(Notation n, std::size_t start, std::size_t end) {
        std::string next = Field(n);
        next.erase(start, end - start);
        Change(n, std::move(next), start);
    }
    void Change(Notation n, std::string text, std::size_t caret) {
        const std::size_t i = Index(n);
        const Replacing before{n, fields_[i], CaretOf(n)};
        carets_[i] = Caret{caret, caret};
        if (text == fields_[i]) return;
        fields_[i] = std::move(text);
        replacing_ = before;
        Notify(n);
        replacing_.reset();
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
    std::optional<Replacing> replacing_;
    bool inWriteBack_ = false;
    bool inEdit_ = false;
};

}  // namespace tavrino::testing
