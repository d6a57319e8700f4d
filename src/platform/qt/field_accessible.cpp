/*
 * Answers assistive tools from a FieldEdit and turns their requests into its operations. Text
 * changes end in FieldEdit::Replace, which refuses them when read-only and otherwise applies the
 * field's rules. Caret and selection changes go through the line edit, whose signals carry them to
 * the field in CaretMoved. Offsets here are positions in the shown text, not byte offsets; Replace
 * and CaretMoved convert them.
 */
#include "platform/qt/field_accessible.h"

#include <QFontMetrics>

#include "platform/qt/accessible_factory.h"
#include "platform/qt/field_edit.h"

namespace afx::qt {

using tavrino::edit::Source;

FieldAccessible::FieldAccessible(FieldEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

void FieldAccessible::Install() {
    // A new interface for each widget asked about; Qt's accessibility cache takes ownership of it.
    InstallAccessibleFactory<FieldEdit>([](FieldEdit* edit) -> QAccessibleInterface* { return new FieldAccessible(edit); });
}

// The cast holds because the constructor takes nothing but a FieldEdit.
FieldEdit* FieldAccessible::Edit() const { return static_cast<FieldEdit*>(widget()); }

// The upper limit is the length itself, since a caret may stand after the last character.
int FieldAccessible::Bound(int offset) const { return std::clamp(offset, 0, characterCount()); }

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Each base has its own address within this object, so the cast must come before the
    // conversion to void*; a plain `this` would point at the wrong one.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State FieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString FieldAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(t);
}

void FieldAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // Only the value is the field's text; names and descriptions went to the base class above.
    Edit()->Replace(0, characterCount(), text, Source::Pasted);
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has one selection, index 0; other indexes and an empty selection give 0, 0.
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int FieldAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

// With room for one selection only, adding replaces the current one.
void FieldAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void FieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) Edit()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const int start = Bound(startOffset);
    // The length may be negative: from 5 to 2 it is -3, which selects backwards and leaves the
    // caret at 2.
    Edit()->setSelection(start, Bound(endOffset) - start);
}

int FieldAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

void FieldAccessible::setCursorPosition(int position) { Edit()->setCursorPosition(Bound(position)); }

QString FieldAccessible::text(int startOffset, int endOffset) const {
    const int start = Bound(startOffset);
    // Reversed offsets give an empty string; a negative length would make mid return everything to
    // the end.
    return Edit()->text().mid(start, std::max(0, Bound(endOffset) - start));
}

int FieldAccessible::characterCount() const { return int(Edit()->text().size()); }

// The line edit does not say where it draws each character: measured from
// the caret, which it does place.
QRect FieldAccessible::characterRect(int offset) const {
    FieldEdit* edit = Edit();
    const QString shown = edit->text();
    // The position after the last character is valid for a caret but has no rectangle.
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(edit->font());
    const int caretX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    // With caretX 50, the caret at 3 and characters 10 wide, offset 1 gives 50 + 10 - 30 = 30.
    const int x = caretX + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(edit->cursorPosition()));
    const QRect local(x, (edit->height() - metrics.height()) / 2, metrics.horizontalAdvance(shown.mid(offset, 1)),
                      metrics.height());
    return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Edit()->mapFromGlobal(point);
    // Tested first because cursorPositionAt gives the nearest position even for a point outside.
    if (!Edit()->rect().contains(local)) return -1;
    return Edit()->cursorPositionAt(local);
}

// Moving the caret makes the line edit scroll to it; this also drops the selection.
void FieldAccessible::scrollToSubstring(int startIndex, int) { setCursorPosition(startIndex); }

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
    // Deleting is replacing with nothing, so both share the ordering and bounds of replaceText.
    replaceText(startOffset, endOffset, QString());
}

void FieldAccessible::insertText(int offset, const QString& text) {
    const int at = Bound(offset);
    // An empty range at the offset inserts there and leaves a selection elsewhere out of the
    // replacement.
    Edit()->Replace(at, at, text, Source::Pasted);
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // Ordered before bounding, so offsets 7 and 2 in a text of five characters replace 2 to 5.
    const int start = Bound(std::min(startOffset, endOffset));
    Edit()->Replace(start, Bound(std::max(startOffset, endOffset)), text, Source::Pasted);
}

}  // namespace afx::qt
