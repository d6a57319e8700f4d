// A field-by-field stand-in for the converter dialog.
//
// It holds four field texts and plays the user's edits on them: each accepted
// change notifies the state, as the dialog's change handlers do. Its WriteBack
// keeps the dialog's rules (visit order, replace only on difference, limit
// set after the text, notifications of its own replacements held back) and
// records what it did, so tests can see which fields were rewritten.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "state/converter_state.h"

namespace tavrino::testing {

class FakeView : public ConverterView {
public:
    FakeView() : state_(*this) { WriteBack(state_.Texts()); }  // the dialog's first write-back

    // User actions on a field. Each one that changes the text notifies.
    void Type(Notation n, std::string_view keys) {
        for (const char key : keys) Replace(n, Field(n).size(), 0, std::string_view(&key, 1));
    }
    void Backspace(Notation n) {
        if (!Field(n).empty()) Replace(n, Field(n).size() - 1, 1, {});
    }
    void SelectAllAndPaste(Notation n, std::string_view text) { Replace(n, 0, Field(n).size(), text); }
    // Replaces `count` bytes at `pos` by `insert`, cut to the room the limit leaves.
    void Replace(Notation n, std::size_t pos, std::size_t count, std::string_view insert) {
        std::string& field = fields_[Index(n)];
        const std::size_t room = limits_[Index(n)] - (field.size() - count);
        std::string next = field;
        next.replace(pos, count, insert.substr(0, std::min(room, insert.size())));
        if (next == field) return;
        field = std::move(next);
        Notify(n);
    }
    void Press(ShiftDirection direction, int count) { state_.ApplyShift(direction, count); }

    [[nodiscard]] const std::string& Field(Notation n) const { return fields_[Index(n)]; }
    [[nodiscard]] FieldTexts Shown() const { return {fields_[0], fields_[1], fields_[2], fields_[3]}; }
    [[nodiscard]] const ConverterState& State() const { return state_; }
    [[nodiscard]] std::size_t Limit(Notation n) const { return limits_[Index(n)]; }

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
            if (fields_[Index(n)] != TextOf(texts, n)) {
                fields_[Index(n)] = TextOf(texts, n);
                replaced.push_back(n);
                Notify(n);
            }
            limits_[Index(n)] = FieldLimit(n);
        }
        inWriteBack_ = false;
    }

private:
    static std::size_t Index(Notation n) { return static_cast<std::size_t>(n); }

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
    std::size_t limits_[4] = {};
    bool inWriteBack_ = false;
    bool inEdit_ = false;
};

}  // namespace tavrino::testing
