#include "platform/qt/field_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include "platform/qt/code_page.h"
#include "platform/qt/field_accessible.h"
#include "platform/qt/translations.h"

namespace afx::qt {

using tavrino::edit::Source;

std::optional<std::string> EncodeShown(char32_t c) { return DisplayToBytes(QString::fromUcs4(&c, 1)); }

FieldEdit::FieldEdit(DWORD style, QWidget* parent)
    : QLineEdit(parent), m_style(style), m_rules{(style & ES_NUMBER) != 0, (style & ES_UPPERCASE) != 0} {
    FieldAccessible::Install();
    setValidator(new Filter(*this));
    setFrame((style & WS_BORDER) != 0);
    // Connected first, so that it runs before the dialog hears of the change.
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::TextChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &FieldEdit::RecordCaret);
    connect(this, &QLineEdit::selectionChanged, this, &FieldEdit::RecordCaret);
}

FieldEdit::Caret FieldEdit::CurrentCaret() const {
    const int position = cursorPosition();
    if (!hasSelectedText()) return {position, position};
    const int start = selectionStart();
    return {position == start ? selectionEnd() : start, position};
}

void FieldEdit::RestoreCaret(const Caret& caret) {
    const int size = int(text().size());
    const int anchor = std::clamp(caret.anchor, 0, size);
    const int position = std::clamp(caret.position, 0, size);
    if (anchor == position) setCursorPosition(position);
    else setSelection(anchor, position - anchor);
}

// The caret as the user moves it on a text that has not changed since the
// last change was handled. A change moves the caret before it is reported;
// that move is not taken, since the text differs by then.
void FieldEdit::RecordCaret() {
    if (text() != m_settled) return;
    m_caret = CurrentCaret();
    if (!m_writing) m_hasReplaced = false;  // the user has moved on
}

void FieldEdit::TextChanged(const QString& text) {
    if (!m_writing) {
        m_replaced = m_settled;
        m_replacedCaret = m_caret;
        m_hasReplaced = true;
    }
    m_settled = text;
    // Stand-ins for bytes that form no character, as a listener hears them.
    setAccessibleDescription(SpokenStandIns(text));
}

void FieldEdit::SetBytes(std::string_view bytes) {
    const QString shown = BytesToDisplay(bytes);
    const bool undoing = m_hasReplaced && shown == m_replaced;
    m_writing = true;
    setText(shown);  // a program's write leaves no undo history, as on Windows
    if (undoing) RestoreCaret(m_replacedCaret);
    m_writing = false;
    m_hasReplaced = false;
    m_caret = CurrentCaret();
}

std::string FieldEdit::Bytes() const { return DisplayToBytes(text()).value_or(std::string()); }

std::size_t FieldEdit::ByteOffset(int position) const {
    return DisplayToBytes(text().left(position)).value_or(std::string()).size();
}

bool FieldEdit::Replace(int start, int end, const QString& inserted, Source source) {
    if (isReadOnly()) return false;
    const std::optional<tavrino::edit::Edited> edited =
        tavrino::edit::Insert(Bytes(), {ByteOffset(start), ByteOffset(end)}, inserted.toStdU32String(), source,
                              m_rules, m_limit, &EncodeShown);
    if (!edited) {
        QApplication::beep();
        return false;
    }
    // Placing the edit is not the user's move: a refused edit puts back the
    // caret the user had.
    const Caret user = m_caret;
    if (start == end) setCursorPosition(start);
    else setSelection(start, end - start);
    m_caret = user;
    if (edited->inserted.empty()) del();
    else insert(BytesToDisplay(edited->inserted));
    return true;
}

bool FieldEdit::ReplaceSelection(const QString& inserted, Source source) {
    if (!hasSelectedText()) return Replace(cursorPosition(), cursorPosition(), inserted, source);
    return Replace(selectionStart(), selectionEnd(), inserted, source);
}

// Clipboard text over the selection; without any text there, nothing changes.
void FieldEdit::PasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (text.isEmpty()) QApplication::beep();
    else ReplaceSelection(text, Source::Pasted);
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {  // Ctrl+V, Shift+Insert and the paste key
        PasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (typing) {
        ReplaceSelection(event->text(), Source::Typed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A commit replaces the selection, or what the input method names around the
// caret; the preedit stays the input method's.
void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QString kept = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        kept.remove(caret, selectedText().size());
    }
    const int start = std::clamp(caret + event->replacementStart(), 0, int(kept.size()));
    const int end = std::clamp(start + event->replacementLength(), start, int(kept.size()));
    const std::optional<tavrino::edit::Edited> edited = tavrino::edit::Insert(
        DisplayToBytes(kept).value_or(std::string()),
        {DisplayToBytes(kept.left(start)).value_or(std::string()).size(),
         DisplayToBytes(kept.left(end)).value_or(std::string()).size()},
        commit.toStdU32String(), Source::Typed, m_rules, m_limit, &EncodeShown);
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    if (edited) changed.setCommitString(BytesToDisplay(edited->inserted), event->replacementStart(), event->replacementLength());
    else QApplication::beep();
    QLineEdit::inputMethodEvent(&changed);
}

// Middle-click pastes the primary selection where it was clicked.
void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// Text dropped from elsewhere goes in at the drop point; a move inside the
// field keeps its characters and is the line edit's own.
void FieldEdit::dropEvent(QDropEvent* event) {
    if (event->source() == this || !event->mimeData()->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const int at = cursorPositionAt(event->position().toPoint());
    if (Replace(at, at, event->mimeData()->text(), Source::Pasted)) event->acceptProposedAction();
    else event->ignore();
    setFocus(Qt::MouseFocusReason);
}

// The standard menu, with Paste going through the field's rules like Ctrl+V.
// Its actions carry no names: Paste is the one that shows Paste's shortcut,
// else the sixth (Undo, Redo, a separator, Cut, Copy, Paste). Were it missed,
// the whole-text check would still hold the code page and the limit.
void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
    LoadToolkitTranslations();
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<QAction*> actions = menu->actions();
    const QString shortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* paste = actions.size() > 5 ? actions[5] : nullptr;
    for (QAction* action : actions)
        if (action->text().endsWith(shortcut)) paste = action;
    if (paste != nullptr) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
    event->accept();
}

// What the line edit changes by itself stays within the code page, the
// limit and one line; the caret is the line edit's.
QValidator::State FieldEdit::Filter::validate(QString& input, int&) const {
    if (input.contains(u'\n') || input.contains(u'\r')) return Invalid;
    const std::optional<std::string> bytes = DisplayToBytes(input);
    return bytes && bytes->size() <= m_edit.m_limit ? Acceptable : Invalid;
}

}  // namespace afx::qt
