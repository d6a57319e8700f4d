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

FieldEdit::FieldEdit(tavrino::edit::EditStyle rules, QWidget* parent) : QLineEdit(parent), m_rules(rules) {
    FieldAccessible::Install();
    setValidator(new Filter(*this));
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::TextChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &FieldEdit::CaretMoved);
    connect(this, &QLineEdit::selectionChanged, this, &FieldEdit::CaretMoved);
}

FieldEdit::Action::Action(FieldEdit& edit)
    : m_edit(edit), m_owns(edit.m_session.Begin(edit.m_userCaret)) {}

FieldEdit::Action::~Action() {
    if (!m_owns) return;
    if (const std::optional<Caret> restore = m_edit.m_session.End()) m_edit.RestoreCaret(*restore);
    else m_edit.Regroup();
    // While a composition is open, the user's selection is the one it replaces.
    if (!m_edit.m_composing) m_edit.m_userCaret = m_edit.CurrentCaret();
}

FieldEdit::Caret FieldEdit::CurrentCaret() const {
    const auto position = static_cast<std::size_t>(cursorPosition());
    if (!hasSelectedText()) return {position, position};
    const auto start = static_cast<std::size_t>(selectionStart());
    return {position == start ? static_cast<std::size_t>(selectionEnd()) : start, position};
}

void FieldEdit::RestoreCaret(const Caret& caret) {
    const int size = int(text().size());
    const int anchor = std::clamp(int(caret.anchor), 0, size);
    const int position = std::clamp(int(caret.position), 0, size);
    if (anchor == position) setCursorPosition(position);
    else setSelection(anchor, position - anchor);
}

// A caret the user moves with no action of the field's own around it (a
// click, a program's selection).
void FieldEdit::CaretMoved() {
    if (!m_session.Open() && !m_writing && !m_composing) m_userCaret = CurrentCaret();
}

// A change the line edit made by itself (a menu's Undo or Delete) arrives
// here with no action open; it is one, with the caret the user had.
void FieldEdit::TextChanged(const QString& text) {
    setAccessibleDescription(SpokenStandIns(text));  // stand-ins, as a listener hears them
    if (m_writing) return;
    const Action action(*this);
    if (m_changed) m_changed();
}

// The field shows its bytes as the code page reads them: an edit that put a
// lead byte before a trail byte shows them as the one character they form,
// with the caret after the same byte.
void FieldEdit::Regroup() {
    const std::string bytes = Bytes();
    const QString grouped = BytesToDisplay(bytes);
    if (grouped == text()) return;
    const std::size_t caret = ByteOffsetOf(text(), cursorPosition());
    m_writing = true;
    setText(grouped);
    setCursorPosition(PositionOf(grouped, caret));
    m_writing = false;
}

void FieldEdit::SetBytes(std::string_view bytes) {
    m_writing = true;
    setText(BytesToDisplay(bytes));  // a program's write leaves no undo history, as on Windows
    m_writing = false;
    if (!m_session.Open()) m_userCaret = CurrentCaret();  // a refused edit's caret goes back when its action ends
}

std::string FieldEdit::Bytes() const { return DisplayToBytes(text()).value_or(std::string()); }

bool FieldEdit::Replace(int start, int end, const QString& inserted, Source source) {
    if (isReadOnly()) return false;
    const Action action(*this);
    const tavrino::edit::Answer answer =
        tavrino::edit::Replace(Bytes(), {ByteOffsetOf(text(), start), ByteOffsetOf(text(), end)},
                               inserted.toStdU32String(), source, m_rules, m_limit, &EncodeEntered);
    if (answer.beep) QApplication::beep();
    if (!answer) return false;
    if (start == end) setCursorPosition(start);
    else setSelection(start, end - start);
    if (answer.edited->inserted.empty()) del();
    else insert(BytesToDisplay(answer.edited->inserted));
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
    if (!text.isEmpty()) ReplaceSelection(text, Source::Pasted);
}

// Every event that can change the text is one user action.
bool FieldEdit::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop: {
        const Action action(*this);
        return QLineEdit::event(event);
    }
    default:
        return QLineEdit::event(event);
    }
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {  // Ctrl+V, Shift+Insert and the paste key
        PasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    // What the line edit would insert for a key, Alt or Meta held or not: it
    // takes no text with Control alone or with Shift.
    const Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint() && held != Qt::ControlModifier;
    if (typing) {
        ReplaceSelection(event->text(), Source::Typed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A composition shows in the field without changing its text: over a
// selection, the selection is left as it is and the preedit shows at its
// start. The commit replaces the selection, or what the input method names
// around the caret, through the rules; a cancel puts the selection back.
void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const bool composing = !event->preeditString().isEmpty();
    if (composing && !m_composing && hasSelectedText()) {
        m_composing = CurrentCaret();
        setCursorPosition(selectionStart());
    }
    if (event->commitString().isEmpty() && event->replacementLength() == 0) {
        if (!composing) EndComposition(event);
        else QLineEdit::inputMethodEvent(event);
        return;
    }
    const int caret = cursorPosition();
    EndComposition(event);
    if (hasSelectedText()) {
        ReplaceSelection(event->commitString(), Source::Typed);
    } else {
        const int start = std::clamp(caret + event->replacementStart(), 0, int(text().size()));
        const int end = std::clamp(start + event->replacementLength(), start, int(text().size()));
        Replace(start, end, event->commitString(), Source::Typed);
    }
    if (composing) {  // a new composition starts with the commit
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preedit);
    }
}

// Takes the preedit away, and puts back the selection a composition was over.
void FieldEdit::EndComposition(QInputMethodEvent* event) {
    QInputMethodEvent cleared(QString(), event->attributes());
    QLineEdit::inputMethodEvent(&cleared);
    if (!m_composing) return;
    const Caret selection = *m_composing;
    m_composing.reset();
    RestoreCaret(selection);
    m_userCaret = selection;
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
// limit and one line, and holds no zero byte; the caret is the line edit's.
QValidator::State FieldEdit::Filter::validate(QString& input, int&) const {
    if (input.contains(u'\n') || input.contains(u'\r')) return Invalid;
    const std::optional<std::string> bytes = DisplayToBytes(input);
    if (!bytes || bytes->find('\0') != std::string::npos) return Invalid;
    return bytes->size() <= m_edit.m_limit ? Acceptable : Invalid;
}

}  // namespace afx::qt
