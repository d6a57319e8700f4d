// Field bytes (code page 932, Shift-JIS) as the QString that Qt shows:
// edit/code_page_text.h in Qt's string type. Showing is one way: the field
// keeps the bytes (edit/field.h).
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace afx::qt {

[[nodiscard]] QString BytesToDisplay(std::string_view bytes);
// A caption or a label in the code page, as every text of this interface is.
[[nodiscard]] std::optional<std::string> CaptionBytes(const QString& text);

// The bytes of a character the user enters (types, pastes, drops): only the
// code page's own characters.
[[nodiscard]] std::optional<std::string> EncodeEntered(char32_t c);

// Between positions in the shown text of `bytes` and byte offsets: the byte
// offset of `position`, and the first position at or after byte `offset`.
[[nodiscard]] std::size_t ByteOffsetOf(std::string_view bytes, int position);
[[nodiscard]] int PositionOf(std::string_view bytes, std::size_t offset);

// Whether a shown character is a stand-in for a byte.
[[nodiscard]] bool IsStandIn(QChar c);

// The shown text as a listener should hear it when it holds stand-ins: each
// stand-in read as "バイト" and its value in hex ("A バイト 82"); empty when
// the text holds none.
[[nodiscard]] QString SpokenStandIns(const QString& text);

}  // namespace afx::qt
