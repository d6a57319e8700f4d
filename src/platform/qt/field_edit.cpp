#include "platform/qt/field_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include "platform/qt/code_page.h"
#include "platform/qt/translations.h"

namespace afx::qt {

std::optional<QString> PrepareInsertion(const QString& inserted, DWORD style, std::size_t room) {
    // A single-line field takes the first line of what is pasted or dropped.
    qsizetype line = 0;
    while (line < inserted.size() && inserted[line] != u'\r' && inserted[line] != u'\n') ++line;
    QString text = ToCodePageForms(inserted.left(line));
    if ((style & ES_UPPERCASE) != 0) {
        for (QChar& c : text)
            if (c >= u'a' && c <= u'z') c = c.toUpper();
    }
    if (!DisplayToBytes(text)) return std::nullopt;
    // Each shown character stands for its own bytes, so the room is spent
    // character by character; a double-byte character is never split.
    std::size_t used = 0;
    qsizetype fits = 0;
    while (fits < text.size()) {
        const qsizetype width = text[fits].isHighSurrogate() && fits + 1 < text.size() ? 2 : 1;
        const std::size_t bytes = DisplayToBytes(text.mid(fits, width))->size();
        if (used + bytes > room) break;
        used += bytes;
        fits += width;
    }
    text.truncate(fits);
    return text;
}

FieldEdit::FieldEdit(DWORD style, QWidget* parent) : QLineEdit(parent), m_style(style) {
    setValidator(new Filter(*this));
    setFrame((style & WS_BORDER) != 0);
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::CheckChange);
}

void FieldEdit::SetBytes(std::string_view bytes) {
    const int before = text().size();
    const int cursor = cursorPosition();
    m_writing = true;
    setText(BytesToDisplay(bytes));
    m_writing = false;
    // A refused insertion is taken back: the caret returns to where it was.
    const int removed = before - text().size();
    setCursorPosition(std::clamp(removed > 0 ? cursor - removed : cursor, 0, int(text().size())));
}

std::string FieldEdit::Bytes() const { return DisplayToBytes(text()).value_or(std::string()); }

bool FieldEdit::RefusesTyped(const QString& text) const {
    if ((m_style & ES_NUMBER) == 0) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return true;
    return false;
}

std::size_t FieldEdit::RoomLeft() const {
    QString kept = text();
    if (hasSelectedText()) kept.remove(selectionStart(), selectedText().size());
    return RoomBeside(kept);
}

std::size_t FieldEdit::RoomBeside(const QString& kept) const {
    const std::size_t used = DisplayToBytes(kept).value_or(std::string()).size();
    return used < m_limit ? m_limit - used : 0;
}

bool FieldEdit::InsertPrepared(const QString& text) {
    const std::optional<QString> prepared = PrepareInsertion(text, m_style, RoomLeft());
    if (!prepared || (prepared->isEmpty() && !text.isEmpty() && !hasSelectedText())) {
        QApplication::beep();
        return false;
    }
    insert(*prepared);
    return true;
}

void FieldEdit::PasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (!text.isEmpty() || hasSelectedText()) InsertPrepared(text);
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        PasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (typing) {
        if (RefusesTyped(event->text())) QApplication::beep();
        else InsertPrepared(event->text());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    std::optional<QString> prepared;
    if (!RefusesTyped(commit)) {
        // What the commit replaces is taken out first, as the line edit does.
        std::size_t room = RoomLeft();
        if (event->replacementLength() != 0) {
            QString kept = text();
            kept.remove(cursorPosition() + event->replacementStart(), event->replacementLength());
            room = RoomBeside(kept);
        }
        prepared = PrepareInsertion(commit, m_style, room);
    }
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    if (prepared && !prepared->isEmpty())
        changed.setCommitString(*prepared, event->replacementStart(), event->replacementLength());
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
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (InsertPrepared(event->mimeData()->text())) event->acceptProposedAction();
    else event->ignore();
    setFocus(Qt::MouseFocusReason);
}

// The standard menu, with Paste going through the field's rules like Ctrl+V.
// Its actions carry no names: Paste is the one that shows Paste's shortcut,
// else the sixth (Undo, Redo, a separator, Cut, Copy, Paste). Were it missed,
// the validator would still apply the rules.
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

std::optional<QString> FieldEdit::Ruled(const QString& text, int* caret) const {
    // The change as an insertion between what stayed before and after it.
    const QString& old = m_accepted;
    qsizetype prefix = 0;
    while (prefix < old.size() && prefix < text.size() && old[prefix] == text[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < old.size() - prefix && suffix < text.size() - prefix &&
           old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const QString head = text.left(prefix);
    const QString tail = text.right(suffix);
    const std::optional<QString> inserted =
        PrepareInsertion(text.mid(prefix, text.size() - prefix - suffix), m_style, RoomBeside(head + tail));
    if (!inserted) return std::nullopt;
    if (caret != nullptr) *caret = static_cast<int>(prefix + inserted->size());
    return head + *inserted + tail;
}

void FieldEdit::CheckChange(const QString& text) {
    if (m_writing || text == m_validated || text == m_accepted) {
        m_accepted = text;
        // Stand-ins for bytes that form no character, as a listener hears them.
        setAccessibleDescription(SpokenStandIns(text));
        return;
    }
    int caret = 0;
    const QString ruled = Ruled(text, &caret).value_or(m_accepted);
    if (ruled == text) {
        m_accepted = text;
        return;
    }
    m_accepted = ruled;
    setText(ruled);  // emits again, with a text that passes
    setCursorPosition(caret);
}

// The line edit's own edits (undo and redo, a move by drag-and-drop, a path
// not prepared above) meet the same rules here.
QValidator::State FieldEdit::Filter::validate(QString& input, int& pos) const {
    if (input != m_edit.m_accepted) {
        const std::optional<QString> ruled = m_edit.Ruled(input, &pos);
        if (!ruled) return Invalid;
        input = *ruled;
    }
    m_edit.m_validated = input;
    return Acceptable;
}

}  // namespace afx::qt
