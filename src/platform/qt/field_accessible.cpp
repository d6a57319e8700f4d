/*
 * Answers assistive tools from the text a FieldEdit shows and turns their edits into
 * FieldEdit::Replace calls. Install sets up two things: the factory that makes these interfaces,
 * and an update handler that drops text events raised while the edit is showing the field.
 * TextChanged then sends one smaller event in their place, after the showing has ended. Offsets
 * are positions in the shown text; only the word search in Segment goes through the field's bytes.
 */
#include "platform/qt/field_accessible.h"

#include <QFontMetrics>

#include "edit/field.h"
#include "platform/qt/accessible_factory.h"
#include "platform/qt/code_page.h"
#include "platform/qt/field_edit.h"

namespace afx::qt {

using tavrino::edit::Source;

namespace {

// The handler that was installed before this one, or null when there was none.
QAccessible::UpdateHandler g_nextHandler = nullptr;

// The line edit reports each text it is made to show as the whole text
// removed and inserted; the field reports what changed instead.
void HoldBackWholeTexts(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    // Caret and selection events, and events of other objects, don't match and are passed on.
    const auto* edit = dynamic_cast<const FieldEdit*>(event->object());
    if (edit != nullptr && edit->Showing() &&
        (type == QAccessible::TextUpdated || type == QAccessible::TextInserted || type == QAccessible::TextRemoved))
        return;
    if (g_nextHandler != nullptr) {
        g_nextHandler(event);
        return;
    }
    // The toolkit's own delivery, which runs when no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    // With the handler still installed, this call would come back here without end. An event
    // raised during the delivery goes out unfiltered.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&HoldBackWholeTexts);
}

}  // namespace

FieldAccessible::FieldAccessible(FieldEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

void FieldAccessible::Install() {
    InstallAccessibleFactory<FieldEdit>([](FieldEdit* edit) -> QAccessibleInterface* { return new FieldAccessible(edit); });
    // Each FieldEdit constructor calls Install. A second installation would store
    // HoldBackWholeTexts as its own next handler, and it would then call itself for ever.
    static const bool installed = [] {
        g_nextHandler = QAccessible::installUpdateHandler(&HoldBackWholeTexts);
        return true;
    }();
    (void)installed;
}

// Cuts the common start and the common end off both texts and reports the middle. "abcd" becoming
// "abXd" gives head 2 and tail 1, so "c" is replaced by "X" at 2. It has to run after Showing()
// has turned false, or HoldBackWholeTexts would drop this event too.
void FieldAccessible::TextChanged(FieldEdit* edit, const QString& before, const QString& after) {
    if (!QAccessible::isActive()) return;
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    // The tail may not reach into the head, or repeated characters would be counted twice: for
    // "aa" becoming "aaa", head is 2 and tail has to stay 0, which leaves one "a" inserted at 2.
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QString removed = before.mid(head, before.size() - head - tail);
    const QString inserted = after.mid(head, after.size() - head - tail);
    if (!removed.isEmpty() && !inserted.isEmpty()) {
        QAccessibleTextUpdateEvent event(edit, int(head), removed, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(edit, int(head), removed);
        QAccessible::updateAccessibility(&event);
    } else if (!inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(edit, int(head), inserted);
        QAccessible::updateAccessibility(&event);
    }
}

// The cast holds because the constructor accepts nothing but a FieldEdit.
FieldEdit* FieldAccessible::Edit() const { return static_cast<FieldEdit*>(widget()); }

int FieldAccessible::Bound(int offset) const { return std::clamp(offset, 0, characterCount()); }

// The caller turns the void pointer straight back into the interface it asked for, and each base
// class lies at its own address in this object, so the cast to the exact base has to come first.
void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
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
    // Replace refuses a read-only field itself, so the editing methods here don't check for one.
    Edit()->Replace(0, characterCount(), text, Source::Pasted);
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Both offsets are already 0 here, so an unknown index or a missing selection reads as an
    // empty range.
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int FieldAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

// The line edit has a single selection, so adding one replaces it.
void FieldAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void FieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) Edit()->deselect();
}

// The line edit's signals carry the new selection on to the field through FieldEdit::CaretMoved.
// An end before the start gives a negative length, which selects backwards: from 5 to 2 the length
// is -3 and the caret ends at 2.
void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const int start = Bound(startOffset);
    Edit()->setSelection(start, Bound(endOffset) - start);
}

int FieldAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

void FieldAccessible::setCursorPosition(int position) { Edit()->setCursorPosition(Bound(position)); }

QString FieldAccessible::text(int startOffset, int endOffset) const {
    const int start = Bound(startOffset);
    // Reversed offsets give an empty text; a length of -1 would make mid return all the rest.
    return Edit()->text().mid(start, std::max(0, Bound(endOffset) - start));
}

int FieldAccessible::characterCount() const { return int(Edit()->text().size()); }

// The line edit does not say where it draws each character: measured from
// the caret, which it does place.
QRect FieldAccessible::characterRect(int offset) const {
    FieldEdit* edit = Edit();
    const QString shown = edit->text();
    // The end of the text is a valid caret position but has no character, so its rectangle is
    // empty.
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(edit->font());
    const int caretX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    // The difference of the two advances is the distance from the caret, so scrolling and margins
    // are already accounted for. With characters 8 wide and the caret after the third at x 30,
    // offset 1 lies at 30 + 8 - 24 = 14.
    const int x = caretX + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(edit->cursorPosition()));
    const QRect local(x, (edit->height() - metrics.height()) / 2, metrics.horizontalAdvance(shown.mid(offset, 1)),
                      metrics.height());
    return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Edit()->mapFromGlobal(point);
    // A point inside the field but past its text still gets an answer, the nearest caret position.
    if (!Edit()->rect().contains(local)) return -1;
    return Edit()->cursorPositionAt(local);
}

// The line edit scrolls to keep its caret in view, so this moves the caret and drops a selection.
void FieldAccessible::scrollToSubstring(int startIndex, int) { setCursorPosition(startIndex); }

// One run of the field's own font over the whole text (a screen reader
// builds the line it speaks from the runs).
QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const int count = characterCount();
    // An offset equal to the count is accepted, so an empty field answers with the run from 0 to
    // 0.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

std::pair<int, int> FieldAccessible::Segment(int offset, QAccessible::TextBoundaryType boundary) const {
    const int count = characterCount();
    offset = Bound(offset);
    switch (boundary) {
    // At the end of the text this is the empty range [count, count).
    case QAccessible::CharBoundary: return {offset, std::min(offset + 1, count)};
    case QAccessible::WordBoundary: {
        // Spaces are single bytes and single shown characters, so the word
        // steps of the bytes are the word steps of the shown text.
        const std::string& bytes = Edit()->Bytes();
        const tavrino::edit::CodePage& codePage = Edit()->Content().Code();
        // The end of the text belongs to the last word: in "ab cd", offset 5 is looked up as 4.
        // The search back then starts one byte further on, so that a word's first character finds
        // its own word and not the one before. In an empty field that extra byte is left out, as
        // it would lie past the bytes.
        const std::size_t at = ByteOffsetOf(codePage, bytes, std::min(offset, std::max(count - 1, 0)));
        const std::size_t start = tavrino::edit::WordBefore(bytes, at + (at < bytes.size() ? 1 : 0));
        return {PositionOf(codePage, bytes, start), PositionOf(codePage, bytes, tavrino::edit::WordAfter(bytes, start))};
    }
    default: return {0, count};  // one sentence, one paragraph, one line
    }
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const {
    const int count = characterCount();
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    const auto [start, end] = Segment(offset, boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

// Finds the start of the segment holding `offset`, then takes the segment holding the position
// just before that start. By characters in "abc", offset 2 gives "b", from 1 to 2. When the first
// segment starts at 0 nothing precedes it, and both offsets stay -1.
QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const {
    *startOffset = *endOffset = -1;
    const int count = characterCount();
    if (offset <= 0 || offset > count) return {};
    const int at = Segment(offset, boundaryType).first;
    if (at <= 0) return {};
    const auto [start, end] = Segment(at - 1, boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const {
    *startOffset = *endOffset = -1;
    const int count = characterCount();
    if (offset < 0 || offset >= count) return {};
    const int next = Segment(offset, boundaryType).second;
    // With a boundary that covers the whole text the segment ends at the count, so nothing
    // follows.
    if (next >= count) return {};
    const auto [start, end] = Segment(next, boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void FieldAccessible::insertText(int offset, const QString& text) {
    const int at = Bound(offset);
    // The empty range names only the place, so a current selection elsewhere is not part of the
    // edit.
    Edit()->Replace(at, at, text, Source::Pasted);
}

// The offsets may come in either order. Whether the field took the edit is not returned; a tool
// learns of a change from the event TextChanged sends.
void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    const int start = Bound(std::min(startOffset, endOffset));
    Edit()->Replace(start, Bound(std::max(startOffset, endOffset)), text, Source::Pasted);
}

}  // namespace afx::qt
