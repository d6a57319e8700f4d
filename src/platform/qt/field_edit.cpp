#include "platform/qt/field_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCharFormat>

#include "edit/clipboard.h"
#include "platform/qt/code_page.h"
#include "platform/qt/field_accessible.h"
#include "platform/qt/translations.h"

namespace afx::qt {

using tavrino::edit::Caret;
using tavrino::edit::Direction;
using tavrino::edit::Extent;
using tavrino::edit::Source;

FieldEdit::FieldEdit(tavrino::edit::EditStyle style, const tavrino::edit::CodePage& codePage, QWidget* parent)
    : QLineEdit(parent), m_field(style, codePage) {
    FieldAccessible::Install();
    setValidator(new ShowOnly(*this));
    connect(this, &QLineEdit::cursorPositionChanged, this, &FieldEdit::CaretMoved);
    connect(this, &QLineEdit::selectionChanged, this, &FieldEdit::CaretMoved);
}

QValidator::State FieldEdit::ShowOnly::validate(QString& input, int&) const {
    return m_edit.m_showing || input == m_edit.text() ? Acceptable : Invalid;
}

void FieldEdit::SetBytes(std::string_view bytes) {
    if (m_field.Write(bytes)) Show();
}

// The line edit shows the field: its bytes, its caret and its selection.
void FieldEdit::Show() {
    const std::string& bytes = m_field.Bytes();
    const QString shown = BytesToDisplay(m_field.Code(), bytes);
    const Caret caret = m_field.Selection();
    const int anchor = PositionOf(m_field.Code(), bytes, caret.anchor);
    const int position = PositionOf(m_field.Code(), bytes, caret.position);
    const QString before = text();
    m_showing = true;
    if (before != shown) {
        setText(shown);
        // Stand-ins, as a listener hears them.
        if (const QString spoken = SpokenStandIns(shown); spoken != accessibleDescription()) setAccessibleDescription(spoken);
    }
    if (anchor == position) setCursorPosition(position);
    else setSelection(anchor, position - anchor);
    if (!m_composing) MarkStandIns(shown);
    m_showing = false;
    if (before != shown) FieldAccessible::TextChanged(this, before, shown);  // held back while showing
}

// Each stand-in on a tinted box of its own, so that it reads as a picture of
// a byte and not as a character (a lone dot as a full stop). The line edit
// takes formats for its text only with an input method's event; one with no
// preedit and no commit leaves the text and the selection as they are.
void FieldEdit::MarkStandIns(const QString& shown) {
    QList<QInputMethodEvent::Attribute> marks;
    QTextCharFormat standIn[2];  // two tints, so that stand-ins side by side stay apart
    standIn[0].setBackground(palette().color(QPalette::Midlight));
    standIn[1].setBackground(palette().color(QPalette::Midlight).darker(115));
    const int caret = cursorPosition();
    for (int i = 0, run = 0; i < shown.size(); ++i) {
        if (!IsStandIn(shown[i])) {
            run = 0;
            continue;
        }
        marks.append({QInputMethodEvent::TextFormat, i - caret, 1, standIn[run++ % 2]});
    }
    if (marks.isEmpty() && !m_marked) return;
    m_marked = !marks.isEmpty();
    QInputMethodEvent event(QString(), marks);
    QLineEdit::inputMethodEvent(&event);
}

bool FieldEdit::Perform(tavrino::edit::Outcome outcome) {
    if (outcome.beep) {
        QApplication::beep();
        emit inputRejected();  // a key the field would not take, as the line edit reports one
    }
    Show();
    return outcome.changed;
}

// The user moved the caret or the selection in the line edit (keys, mouse,
// the accessibility interface): it is the field's.
void FieldEdit::CaretMoved() {
    if (m_showing || m_composing) return;
    const std::string& bytes = m_field.Bytes();
    const int position = cursorPosition();
    int anchor = position;
    if (hasSelectedText()) anchor = position == selectionStart() ? selectionEnd() : selectionStart();
    m_field.Select({ByteOffsetOf(m_field.Code(), bytes, anchor), ByteOffsetOf(m_field.Code(), bytes, position)});
}

bool FieldEdit::Replace(int start, int end, const QString& inserted, Source source) {
    if (isReadOnly()) return false;
    const std::string& bytes = m_field.Bytes();
    const Caret range{ByteOffsetOf(m_field.Code(), bytes, std::min(start, end)), ByteOffsetOf(m_field.Code(), bytes, std::max(start, end))};
    return Perform(m_field.InsertOver(range, inserted.toStdU32String(), source));
}

QMimeData* FieldEdit::SelectionData() const {
    if (!m_field.Selection().Selects() || echoMode() != Normal) return nullptr;
    const std::string bytes = m_field.SelectedBytes();
    const QString text = BytesToDisplay(m_field.Code(), bytes);
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setData(tavrino::edit::clipboard::kFormat,
                  QByteArray::fromStdString(tavrino::edit::clipboard::Payload(bytes, text.toStdU32String())));
    return mime;
}

bool FieldEdit::Copy(QClipboard::Mode mode) {
    QMimeData* mime = SelectionData();
    if (mime == nullptr) return false;
    QGuiApplication::clipboard()->setMimeData(mime, mode);
    return true;
}

void FieldEdit::Cut() {
    if (isReadOnly()) return;
    Perform(m_field.Cut([this](std::string_view) { return Copy(); }));
}

void FieldEdit::OfferSelection() {
    if (QGuiApplication::clipboard()->supportsSelection()) Copy(QClipboard::Selection);
}

// Clipboard text over the selection, or at byte `at`; without any there,
// nothing changes.
void FieldEdit::PasteFrom(QClipboard::Mode mode, std::optional<std::size_t> at) {
    if (isReadOnly()) return;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData(mode);
    if (mime == nullptr) return;
    const std::u32string text = mime->text().toStdU32String();
    const std::string payload = mime->data(tavrino::edit::clipboard::kFormat).toStdString();
    Perform(at ? m_field.PasteAt(*at, text, payload) : m_field.Paste(text, payload));
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    const bool editable = !isReadOnly();
    const auto erase = [&](Direction direction, Extent extent) {
        if (editable) Perform(m_field.Delete(direction, extent));
    };
    if (event == QKeySequence::Paste) PasteFrom(QClipboard::Clipboard);  // Ctrl+V, Shift+Insert, the paste key
    else if (event == QKeySequence::Copy) Copy();
    else if (event == QKeySequence::Cut) Cut();
    else if (event == QKeySequence::Undo && editable) Perform(m_field.Undo());
    else if ((event == QKeySequence::Redo || event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) && editable)
        Perform(m_field.Redo());
    else if (event == QKeySequence::DeleteStartOfWord) erase(Direction::Backward, Extent::Word);
    else if (event == QKeySequence::DeleteEndOfWord) erase(Direction::Forward, Extent::Word);
    else if (event == QKeySequence::DeleteEndOfLine) erase(Direction::Forward, Extent::Line);
    else if (event == QKeySequence::DeleteCompleteLine && editable) {
        m_field.Select({0, m_field.Bytes().size()});
        Cut();
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        erase(Direction::Backward, Extent::Character);
    else if (event == QKeySequence::Delete) erase(Direction::Forward, Extent::Character);
    else {
        // What the line edit would insert for a key, Alt or Meta held or not:
        // it takes no text with Control alone or with Shift.
        const Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint() && held != Qt::ControlModifier;
        if (!typing) {
            const Caret before = m_field.Selection();
            QLineEdit::keyPressEvent(event);  // moves and selects; edits nothing by itself
            const Caret after = m_field.Selection();
            if (after.Selects() && (after.anchor != before.anchor || after.position != before.position)) OfferSelection();
            return;
        }
        if (editable) Perform(m_field.Insert(event->text().toStdU32String(), Source::Typed));
    }
    event->accept();
}

// A composition shows in the line edit without changing the field: over a
// selection, the selection is left as it is and the preedit shows at its
// start. The commit replaces the selection, or what the input method names
// around the caret, through the rules; a cancel puts the selection back.
void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const bool composing = !event->preeditString().isEmpty();
    if (composing && !m_composing) {
        m_composing = m_field.Selection();
        if (hasSelectedText()) {
            m_showing = true;
            setCursorPosition(selectionStart());
            m_showing = false;
        }
    }
    if (event->commitString().isEmpty() && event->replacementLength() == 0) {
        if (composing) QLineEdit::inputMethodEvent(event);
        else if (EndComposition(event)) Show();
        return;
    }
    std::optional<Caret> range = m_composing;
    EndComposition(event);
    if (!range || !range->Selects()) {
        const std::string& bytes = m_field.Bytes();
        const int caret = PositionOf(m_field.Code(), bytes, m_field.Selection().position);
        const int start = std::clamp(caret + event->replacementStart(), 0, int(text().size()));
        const int end = std::clamp(start + event->replacementLength(), start, int(text().size()));
        range = Caret{ByteOffsetOf(m_field.Code(), bytes, start), ByteOffsetOf(m_field.Code(), bytes, end)};
    }
    Perform(m_field.InsertOver(*range, event->commitString().toStdU32String(), Source::Typed));
    if (composing) {  // a new composition starts with the commit
        m_composing = m_field.Selection();
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preedit);
    }
}

// Takes the preedit away; whether a composition was open.
bool FieldEdit::EndComposition(QInputMethodEvent* event) {
    QInputMethodEvent cleared(QString(), event->attributes());
    m_showing = true;
    QLineEdit::inputMethodEvent(&cleared);
    m_showing = false;
    const bool was = m_composing.has_value();
    m_composing.reset();
    return was;
}

// A press inside the selection may start a drag of it; a middle press
// leaves the caret where it is, for the paste at its release.
void FieldEdit::mousePressEvent(QMouseEvent* event) {
    const int at = cursorPositionAt(event->position().toPoint());
    if (event->button() == Qt::MiddleButton) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) && hasSelectedText() &&
        echoMode() == Normal && at > selectionStart() && at < selectionEnd()) {
        m_dragFrom = event->position().toPoint();
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void FieldEdit::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragFrom && (event->buttons() & Qt::LeftButton)) {
        if ((event->position().toPoint() - *m_dragFrom).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragFrom.reset();
            DragSelection();
        }
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

// The selection dragged out, carrying its bytes. A move to another program
// or another field takes the selection away, unless the drop changed it.
void FieldEdit::DragSelection() {
    QMimeData* mime = SelectionData();
    if (mime == nullptr) return;
    const std::string bytes = m_field.Bytes();
    const Caret selection = m_field.Selection();
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const Qt::DropAction action = drag->exec(isReadOnly() ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction);
    const Caret now = m_field.Selection();
    if (action == Qt::MoveAction && drag->target() != this && m_field.Bytes() == bytes &&
        now.anchor == selection.anchor && now.position == selection.position)
        Perform(m_field.Clear());
}

// Middle-click pastes the primary selection where it was clicked; a left
// release ends a selection, which other programs can then read.
void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        if (QGuiApplication::clipboard()->supportsSelection() && !isReadOnly())
            PasteFrom(QClipboard::Selection, ByteOffsetOf(m_field.Code(), m_field.Bytes(), cursorPositionAt(event->position().toPoint())));
        event->accept();
        return;
    }
    if (m_dragFrom && event->button() == Qt::LeftButton) {  // a click in the selection, not a drag
        m_dragFrom.reset();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_field.Selection().Selects()) OfferSelection();
}

// A drag over the field shows where it would drop; the field's caret and
// selection stay until the drop is taken.
void FieldEdit::dragEnterEvent(QDragEnterEvent* event) {
    m_showing = true;
    QLineEdit::dragEnterEvent(event);
    m_showing = false;
}

void FieldEdit::dragMoveEvent(QDragMoveEvent* event) {
    m_showing = true;
    QLineEdit::dragMoveEvent(event);
    m_showing = false;
}

void FieldEdit::dragLeaveEvent(QDragLeaveEvent* event) {
    m_showing = true;
    QLineEdit::dragLeaveEvent(event);
    m_showing = false;
    Show();
}

// Text dropped goes in at the drop point, through the rules; the field's own
// selection dropped elsewhere in it moves there.
void FieldEdit::dropEvent(QDropEvent* event) {
    const QMimeData* mime = event->mimeData();
    if (isReadOnly() || !mime->hasText()) {
        event->ignore();
        Show();
        return;
    }
    const std::size_t at = ByteOffsetOf(m_field.Code(), m_field.Bytes(), cursorPositionAt(event->position().toPoint()));
    tavrino::edit::Outcome outcome;
    if (event->source() == this && event->dropAction() == Qt::MoveAction) {
        outcome = m_field.MoveSelectionTo(at);
    } else {
        outcome = m_field.PasteAt(at, mime->text().toStdU32String(),
                                  mime->data(tavrino::edit::clipboard::kFormat).toStdString());
    }
    Perform(outcome);
    if (outcome.changed) event->acceptProposedAction();
    else event->ignore();
    setFocus(Qt::MouseFocusReason);
}

// The line edit's menu, in the desktop's language, each item an edit of the field.
void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
    LoadToolkitTranslations();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    const bool selects = m_field.Selection().Selects();
    const auto add = [&](const char* label, QKeySequence::StandardKey key, bool enabled, auto act) {
        QString text = QCoreApplication::translate("QLineEdit", label);
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        if (!shortcut.isEmpty()) text += u'\t' + shortcut;
        QAction* action = menu->addAction(text, this, act);
        action->setEnabled(enabled);
    };
    add("&Undo", QKeySequence::Undo, editable && m_field.CanUndo(), [this] { Perform(m_field.Undo()); });
    add("&Redo", QKeySequence::Redo, editable && m_field.CanRedo(), [this] { Perform(m_field.Redo()); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, editable && selects, [this] { Cut(); });
    add("&Copy", QKeySequence::Copy, selects, [this] { Copy(); });
    add("&Paste", QKeySequence::Paste, editable && !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { PasteFrom(QClipboard::Clipboard); });
    add("Delete", QKeySequence::UnknownKey, editable && selects, [this] { Perform(m_field.Clear()); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, !text().isEmpty(), [this] {
        selectAll();
        OfferSelection();
    });
    menu->popup(event->globalPos());
    event->accept();
}

}  // namespace afx::qt
