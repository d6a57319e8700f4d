// FieldEdit: an edit control on QLineEdit. Every way text reaches it (keys,
// input method, clipboard, middle-click, drag-and-drop, context menu, the
// accessibility interface) is an insertion over the real selection, decided
// by the edit rules (edit/edit_rules.h) and applied with the line edit's own
// insert, so that the undo history holds what the user sees. What the line
// edit does by itself (deleting, undo and redo, a move inside the field)
// meets a whole-text check: code page, limit, one line.
//
// When the program puts back the text a refused edit replaced, the caret and
// the selection return to where the user had them before that edit.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QValidator>

#include "edit/edit_rules.h"
#include "framework/wintypes.h"

namespace afx::qt {

// The code page's bytes for one character as the field shows it, stand-ins
// for bytes included.
[[nodiscard]] std::optional<std::string> EncodeShown(char32_t c);

class FieldEdit : public QLineEdit {
public:
    FieldEdit(DWORD style, QWidget* parent);

    void SetByteLimit(std::size_t bytes) { m_limit = bytes; }
    [[nodiscard]] std::size_t ByteLimit() const { return m_limit; }
    // Replaces the text as the program does. Putting back the text that the
    // last edit replaced puts back its caret and selection too.
    void SetBytes(std::string_view bytes);
    [[nodiscard]] std::string Bytes() const;

    // `inserted` replacing the shown positions [start, end) as the user's own
    // edit, through the rules; false (and a beep) when they refuse it.
    bool Replace(int start, int end, const QString& inserted, tavrino::edit::Source source);
    // The same over the current selection, or at the caret.
    bool ReplaceSelection(const QString& inserted, tavrino::edit::Source source);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class Filter : public QValidator {
    public:
        explicit Filter(FieldEdit& edit) : QValidator(&edit), m_edit(edit) {}
        State validate(QString& input, int& pos) const override;

    private:
        FieldEdit& m_edit;
    };

    // Where the user had the caret: the selection's anchor and the caret.
    struct Caret {
        int anchor = 0;
        int position = 0;
    };

    [[nodiscard]] Caret CurrentCaret() const;
    void RestoreCaret(const Caret& caret);
    // Byte offset of a shown position.
    [[nodiscard]] std::size_t ByteOffset(int position) const;
    void PasteFrom(QClipboard::Mode mode);
    void RecordCaret();
    void TextChanged(const QString& text);

    DWORD m_style;
    tavrino::edit::EditStyle m_rules;
    std::size_t m_limit = 30000;  // the system's default for an edit control
    bool m_writing = false;       // SetBytes is replacing the text
    QString m_settled;            // the text as of the last change
    Caret m_caret;                // the caret last seen on the settled text
    // The text and caret before the change being handled, until a write
    // puts that text back or the caret moves on.
    QString m_replaced;
    Caret m_replacedCaret;
    bool m_hasReplaced = false;
};

}  // namespace afx::qt
