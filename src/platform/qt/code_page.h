// Field bytes (code page 932, Shift-JIS) as the QString that Qt shows, and
// back: edit/code_page_text.h in Qt's string type.
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace afx::qt {

[[nodiscard]] QString BytesToDisplay(std::string_view bytes);
[[nodiscard]] std::optional<std::string> DisplayToBytes(const QString& text);

// The bytes of a character the user enters (types, pastes, drops): only the
// code page's own characters. A stand-in is a picture of a byte in this
// program's display, not a character of the code page, and is refused, as
// on Windows.
[[nodiscard]] std::optional<std::string> EncodeEntered(char32_t c);

// Between positions in a shown text and byte offsets in its bytes: the byte
// offset of `position`, and the first position at or after byte `offset`.
[[nodiscard]] std::size_t ByteOffsetOf(const QString& shown, int position);
[[nodiscard]] int PositionOf(const QString& shown, std::size_t offset);

// The shown text as a listener should hear it when it holds stand-ins: each
// stand-in read as "バイト" and its value in hex ("A バイト 82"); empty when
// the text holds none.
[[nodiscard]] QString SpokenStandIns(const QString& text);

}  // namespace afx::qt
