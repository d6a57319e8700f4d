#include "platform/qt/code_page.h"

#include <algorithm>

#include "edit/code_page_text.h"

namespace afx::qt {

QString BytesToDisplay(std::string_view bytes) { return QString::fromStdU16String(tavrino::cp932::Show(bytes)); }

std::optional<std::string> DisplayToBytes(const QString& text) { return tavrino::cp932::Read(text.toStdU16String()); }

std::optional<std::string> EncodeEntered(char32_t c) { return tavrino::cp932::EncodeEntered(c); }

std::size_t ByteOffsetOf(const QString& shown, int position) {
    return tavrino::cp932::OffsetOfShown(shown.toStdU16String(), static_cast<std::size_t>(std::max(position, 0)));
}

int PositionOf(const QString& shown, std::size_t offset) {
    return static_cast<int>(tavrino::cp932::ShownPosition(shown.toStdU16String(), offset));
}

QString SpokenStandIns(const QString& text) {
    return QString::fromStdU16String(tavrino::cp932::SpokenStandIns(text.toStdU16String()));
}

}  // namespace afx::qt
