// FieldEdit: a QLineEdit that shows a field (edit/field.h) and turns every
// way a user edits (keys with or without modifiers, input-method commits,
// the clipboard, middle-click, drops, the context menu, the accessibility
// interface) into an edit of the field. The line edit never changes its own
// text, and its text is never read back: it shows the field's bytes and
// places the field's caret. The field keeps the undo history; Ctrl+Z undoes,
// Ctrl+Shift+Z and Ctrl+Y redo.
//
// An input method's composition shows in the line edit without being the
// field's text; its commit replaces the selection the composition began on.
// Copy and cut put the selection's bytes on the clipboard beside its text
// (edit/clipboard.h), and so does selecting with the mouse or the keyboard
// for the primary selection, and dragging a selection out: a paste,
// middle-click or drop into any field of this program gives the same bytes,
// and other programs read the text.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QValidator>
#include <functional>
#include <optional>

#include "edit/field.h"
#include "framework/wintypes.h"

class QMimeData;

namespace afx::qt {

class FieldEdit : public QLineEdit {
public:
    FieldEdit(tavrino::edit::EditStyle style, const tavrino::edit::CodePage& codePage, QWidget* parent);

    // Called inside every edit of the user's that changes the bytes.
    void OnChange(std::function<void()> changed) { m_field.OnChange(std::move(changed)); }
    void SetByteLimit(std::size_t bytes) { m_field.SetLimit(bytes); }
    // The program's own text: no notification, no undo history.
    void SetBytes(std::string_view bytes);
    [[nodiscard]] const std::string& Bytes() const { return m_field.Bytes(); }
    // Inside the change notification: the dialog refuses the edit.
    void RefuseEdit() { m_field.Refuse(); }
    // Whether the line edit is being made to show the field (what it says
    // of its own text then is no edit).
    [[nodiscard]] bool Showing() const { return m_showing; }
    [[nodiscard]] const tavrino::edit::Field& Content() const { return m_field; }

    // `inserted` replacing the shown positions [start, end) as the user's own
    // edit, through the rules; false when they or the dialog refuse it.
    bool Replace(int start, int end, const QString& inserted, tavrino::edit::Source source);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Refuses every change the line edit would make to its own text.
    class ShowOnly : public QValidator {
    public:
        explicit ShowOnly(FieldEdit& edit) : QValidator(&edit), m_edit(edit) {}
        State validate(QString& input, int& pos) const override;

    private:
        FieldEdit& m_edit;
    };

    // What an edit answered: the beep, and the field shown again.
    bool Perform(tavrino::edit::Outcome outcome);
    void Show();
    void MarkStandIns(const QString& shown);
    void CaretMoved();
    // The selection's text and payload; none when nothing is selected or the
    // line edit hides its text.
    QMimeData* SelectionData() const;
    bool Copy(QClipboard::Mode mode = QClipboard::Clipboard);
    void Cut();
    // Offers the selection to other programs as the primary selection.
    void OfferSelection();
    void PasteFrom(QClipboard::Mode mode, std::optional<std::size_t> at = std::nullopt);
    void DragSelection();
    bool EndComposition(QInputMethodEvent* event);

    tavrino::edit::Field m_field;
    bool m_showing = false;  // the line edit is being made to show the field
    bool m_marked = false;   // stand-ins are marked in what it shows
    std::optional<tavrino::edit::Caret> m_composing;  // the selection an open composition will replace
    std::optional<QPoint> m_dragFrom;  // a press inside the selection that may start a drag
};

}  // namespace afx::qt
