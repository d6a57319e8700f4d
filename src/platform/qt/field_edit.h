// FieldEdit: an edit control on QLineEdit. Its length limit counts bytes of
// the code page; a paste that does not fit is cut to the room left, a
// character the code page cannot encode is refused. Number-only refuses
// typed non-digits but lets a paste through; upper-case turns inserted
// letters into capitals.
#pragma once

#include <QLineEdit>
#include <QValidator>

#include "framework/wintypes.h"

namespace afx::qt {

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

private:
    class Filter : public QValidator {
    public:
        explicit Filter(FieldEdit& edit) : QValidator(&edit), m_edit(edit) {}
        State validate(QString& input, int& pos) const override;

    private:
        FieldEdit& m_edit;
    };

    [[nodiscard]] bool RefusesTyped(const QString& text) const;

    DWORD m_style;
    std::size_t m_limit = 30000;  // the system's default for an edit control
    QString m_accepted;           // the text before the change being validated
};

}  // namespace afx::qt
