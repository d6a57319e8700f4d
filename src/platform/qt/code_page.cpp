#include "platform/qt/code_page.h"

#include "edit/code_page_text.h"

namespace afx::qt {

QString BytesToDisplay(std::string_view bytes) { return QString::fromStdU16String(tavrino::cp932::Show(bytes)); }

std::optional<std::string> DisplayToBytes(const QString& text) { return tavrino::cp932::Read(text.toStdU16String()); }

std::optional<std::string> EncodeEntered(char32_t c) { return tavrino::cp932::EncodeEntered(c); }

std::size_t ByteOffsetOf(const QString& shown, int position) {
    return DisplayToBytes(shown.left(position)).value_or(std::string()).size();
}

int PositionOf(const QString& shown, std::size_t offset) {
    int position = 0;
    while (position < shown.size() && ByteOffsetOf(shown, position) < offset) ++position;
    return position;
}

QString SpokenStandIns(const QString& text) {
    return QString::fromStdU16String(tavrino::cp932::SpokenStandIns(text.toStdU16String()));
}

}  // namespace afx::qt
