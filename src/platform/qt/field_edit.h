// FieldEdit: an edit control on QLineEdit. Every way text reaches it (keys,
// input method, clipboard, middle-click, drag-and-drop, context menu, undo,
// the accessibility interface) passes the same rules: an insertion takes its
// first line only, JIS variants become the code page's characters,
// upper-case turns letters into capitals, a character the code page cannot
// encode is refused, and the length limit counts bytes of the code page (what
// does not fit is cut at whole characters). Number-only refuses typed
// non-digits but lets a paste through (the dialog judges it).
//
// Insertions are prepared before they reach the line edit, so that what the
// user sees is what its undo history holds.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QValidator>
#include <optional>

#include "framework/wintypes.h"

namespace afx::qt {

// What a field of `style` takes of `inserted` with `room` bytes left: the
// text as it will be shown, possibly cut (empty when nothing fits), or
// nullopt when it holds a character the code page cannot encode.
[[nodiscard]] std::optional<QString> PrepareInsertion(const QString& inserted, DWORD style, std::size_t room);

class FieldEdit : public QLineEdit {
public:
    FieldEdit(DWORD style, QWidget* parent);

    void SetByteLimit(std::size_t bytes) { m_limit = bytes; }
    // Replaces the text, keeping the caret where the user had it.
    void SetBytes(std::string_view bytes);
    [[nodiscard]] std::string Bytes() const;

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

    [[nodiscard]] bool RefusesTyped(const QString& text) const;
    // Bytes left for what replaces the selection.
    [[nodiscard]] std::size_t RoomLeft() const;
    // The bytes left beside `kept`, the text that stays around an insertion.
    [[nodiscard]] std::size_t RoomBeside(const QString& kept) const;
    // Inserts at the caret, over the selection, as the user's own edit;
    // returns false (and beeps) when nothing of it can go in.
    bool InsertPrepared(const QString& text);
    void PasteFrom(QClipboard::Mode mode);
    // The rules for a change that bypassed them (QLineEdit::setText from
    // outside, as the accessibility interface does).
    void CheckChange(const QString& text);
    // `text` as the rules let it replace the accepted text (and where the
    // caret goes), or nullopt when they refuse it.
    [[nodiscard]] std::optional<QString> Ruled(const QString& text, int* caret) const;

    DWORD m_style;
    std::size_t m_limit = 30000;  // the system's default for an edit control
    QString m_accepted;           // the text as it last passed the rules
    mutable QString m_validated;  // what the validator last let through
    bool m_writing = false;       // SetBytes is replacing the text
};

}  // namespace afx::qt
