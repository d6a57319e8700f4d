// FieldEdit: an edit control on QLineEdit. Every way text reaches it (keys
// with or without modifiers, input-method commits, clipboard, middle-click,
// drag-and-drop, context menu, the accessibility interface) is a replacement
// of the real selection, decided by the edit rules (edit/edit_rules.h) and
// applied with the line edit's own insert, so that the undo history holds
// what the user sees. What the line edit changes by itself (deleting, word
// and line deletions, undo and redo, a move inside the field) meets a
// whole-text check: code page, limit, one line, no zero byte.
//
// Each user action runs in an edit session (edit/edit_session.h) that the
// dialog refuses explicitly (RefuseEdit); a refused edit puts the caret and
// the selection back where the user had them, direction included. An input
// method's composition over a selection leaves the text alone until its
// commit replaces the selection through the rules. After an accepted edit
// the field shows its bytes grouped as the code page reads them.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QValidator>
#include <functional>
#include <optional>

#include "edit/edit_rules.h"
#include "edit/edit_session.h"
#include "framework/wintypes.h"

namespace afx::qt {

class FieldEdit : public QLineEdit {
public:
    FieldEdit(tavrino::edit::EditStyle rules, QWidget* parent);

    // Called at every change of the text that the program did not make.
    void OnChange(std::function<void()> changed) { m_changed = std::move(changed); }
    void SetByteLimit(std::size_t bytes) { m_limit = bytes; }
    // Replaces the text as the program does: no notification, no undo history.
    void SetBytes(std::string_view bytes);
    [[nodiscard]] std::string Bytes() const;
    // Inside the change notification: the dialog refuses the edit.
    void RefuseEdit() { m_session.Refuse(); }

    // `inserted` replacing the shown positions [start, end) as the user's own
    // edit, through the rules; false when they refuse it.
    bool Replace(int start, int end, const QString& inserted, tavrino::edit::Source source);
    // The same over the current selection, or at the caret.
    bool ReplaceSelection(const QString& inserted, tavrino::edit::Source source);

protected:
    bool event(QEvent* event) override;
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

    // One user action: opens the field's edit session unless an outer action
    // has, and when it ends puts back the user's caret after a refusal, or
    // regroups the bytes after an accepted edit.
    class Action {
    public:
        explicit Action(FieldEdit& edit);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        FieldEdit& m_edit;
        bool m_owns;
    };

    using Caret = tavrino::edit::Caret;
    [[nodiscard]] Caret CurrentCaret() const;
    void RestoreCaret(const Caret& caret);
    void Regroup();
    void EndComposition(QInputMethodEvent* event);
    void PasteFrom(QClipboard::Mode mode);
    void CaretMoved();
    void TextChanged(const QString& text);

    tavrino::edit::EditStyle m_rules;
    std::size_t m_limit = 30000;  // the system's default for an edit control
    std::function<void()> m_changed;
    bool m_writing = false;  // the program is replacing the text
    tavrino::edit::EditSession m_session;
    Caret m_userCaret;                 // where the user last left the caret
    std::optional<Caret> m_composing;  // the selection an open composition will replace
};

}  // namespace afx::qt
