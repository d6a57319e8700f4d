// The converter's stored field texts and the two procedures that change them.
//
// ConverterState knows no window. A view reads one field's current text for it
// and writes all four stored texts back; every procedure reads exactly one
// field and ends in exactly one write-back. Invalid input is undone by that
// write-back, never reported.
#pragma once

#include <optional>
#include <string>

#include "core/notation.h"

namespace tavrino {

// Implemented by the dialog (and by test fakes). WriteBack visits the fields
// in the order decimal, hex, binary, text; replaces a field's text only where
// it differs from the stored one (so the field being typed in keeps its caret);
// sets each field's limit; and delivers none of the change notifications its
// own replacements raise. EditRefused comes first when the edit just
// reported in a field is read as invalid: the write-back that follows puts
// that field's old text back, and the field puts back the caret the user had.
class ConverterView {
public:
    virtual ~ConverterView() = default;
    [[nodiscard]] virtual std::string ReadField(Notation notation) = 0;
    virtual void EditRefused(Notation notation) = 0;
    virtual void WriteBack(const FieldTexts& texts) = 0;
};

enum class ShiftDirection { Left, Right };

class ConverterState {
public:
    explicit ConverterState(ConverterView& view) : view_(view) {}

    // Run when the field of `notation` reports that its text changed.
    void ApplyEdit(Notation notation);
    // Shifts the decimal field's value by `count` places within 32 bits.
    void ApplyShift(ShiftDirection direction, int count);

    [[nodiscard]] const FieldTexts& Texts() const { return texts_; }

private:
    // Stores what `outcome` says and writes all four texts back: Clear
    // empties them, Invalid stores nothing (the write-back undoes the edit),
    // Value formats all four, the edited field keeping `spelling`.
    void Settle(const ReadOutcome& outcome, std::optional<Notation> spelledIn, std::string spelling);

    ConverterView& view_;
    FieldTexts texts_;
};

}  // namespace tavrino
