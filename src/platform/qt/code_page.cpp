/*
 * Adapts the code page 932 functions to Qt's types: QString goes through UTF-16 strings on the way
 * in and out, and positions change between Qt's int and size_t.
 */
#include "platform/qt/code_page.h"

#include <algorithm>

#include "edit/code_page_text.h"

namespace afx::qt {

QString BytesToDisplay(std::string_view bytes) { return QString::fromStdU16String(tavrino::cp932::Show(bytes)); }

std::optional<std::string> CaptionBytes(const QString& text) { return tavrino::cp932::EncodeText(text.toStdU16String()); }

std::optional<std::string> EncodeEntered(char32_t c) { return tavrino::cp932::EncodeEntered(c); }

std::size_t ByteOffsetOf(std::string_view bytes, int position) {
    // A negative position counts as 0; cast unchanged, -1 would become a huge unsigned position.
    return tavrino::cp932::OffsetOfShown(bytes, static_cast<std::size_t>(std::max(position, 0)));
}

int PositionOf(std::string_view bytes, std::size_t offset) {
    return static_cast<int>(tavrino::cp932::ShownPosition(bytes, offset));
}

bool IsStandIn(QChar c) { return tavrino::cp932::IsStandIn(c.unicode()); }

QString SpokenStandIns(const QString& text) {
    return QString::fromStdU16String(tavrino::cp932::SpokenStandIns(text.toStdU16String()));
}

}  // namespace afx::qt
