#include "platform/qt/field_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "platform/qt/code_page.h"

namespace afx::qt {

FieldEdit::FieldEdit(DWORD style, QWidget* parent) : QLineEdit(parent), m_style(style) {
    setValidator(new Filter(*this));
    setFrame((style & WS_BORDER) != 0);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_accepted = text; });
}

void FieldEdit::SetBytes(std::string_view bytes) {
    const int before = text().size();
    const int cursor = cursorPosition();
    setText(BytesToDisplay(bytes));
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

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (typing && RefusesTyped(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (RefusesTyped(event->commitString())) {
        QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preeditOnly);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

QValidator::State FieldEdit::Filter::validate(QString& input, int& pos) const {
    if ((m_edit.m_style & ES_UPPERCASE) != 0) {
        for (QChar& c : input)
            if (c >= u'a' && c <= u'z') c = c.toUpper();
    }
    std::optional<std::string> bytes = DisplayToBytes(input);
    if (!bytes) return Invalid;
    if (bytes->size() <= m_edit.m_limit) return Acceptable;

    // Over the limit: cut the inserted part to the room left, whole
    // characters only (a double-byte character is never split).
    const QString& old = m_edit.m_accepted;
    qsizetype prefix = 0;
    while (prefix < old.size() && prefix < input.size() && old[prefix] == input[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < old.size() - prefix && suffix < input.size() - prefix &&
           old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
        ++suffix;
    const QString head = input.left(prefix);
    const QString tail = input.right(suffix);
    const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
    // Each shown character stands for its own bytes, so the room is spent
    // character by character.
    std::size_t used = DisplayToBytes(head)->size() + DisplayToBytes(tail)->size();
    qsizetype fits = 0;
    while (fits < inserted.size()) {
        const qsizetype width = inserted[fits].isHighSurrogate() && fits + 1 < inserted.size() ? 2 : 1;
        const std::size_t bytes = DisplayToBytes(inserted.mid(fits, width))->size();
        if (used + bytes > m_edit.m_limit) break;
        used += bytes;
        fits += width;
    }
    if (fits == 0) return Invalid;
    input = head + inserted.left(fits) + tail;
    pos = static_cast<int>(prefix + fits);
    return Acceptable;
}

}  // namespace afx::qt
