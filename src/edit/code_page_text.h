// The one place where a field's bytes (code page 932, Shift-JIS) meet the
// Unicode text a window system shows, for every backend that draws the text
// itself (Qt, the browser), in UTF-16 as both keep it.
//
// Bytes to text is lossless for every byte string: the bytes are grouped as
// the code page reads them (edit/shift_jis.h), and each byte that forms no
// character on its own or with its neighbour is shown as a visible stand-in
// (control bytes as control pictures, other bytes as the braille pattern of
// their bits); reading the text back gives the same bytes again. Text to
// bytes refuses characters the code page cannot encode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrino::cp932 {

[[nodiscard]] std::u16string Show(std::string_view bytes);
// The bytes of a shown text, stand-ins included; none when it holds a
// character the code page cannot encode.
[[nodiscard]] std::optional<std::string> Read(std::u16string_view shown);

// Between positions in a shown text (UTF-16 units from its start) and byte
// offsets in its bytes: the bytes before `position`, and the first position
// at or after byte `offset`. A pair of bytes that forms no character shows
// as two, so positions count what is shown, not the code page's characters.
[[nodiscard]] std::size_t OffsetOfShown(std::u16string_view shown, std::size_t position);
[[nodiscard]] std::size_t ShownPosition(std::u16string_view shown, std::size_t offset);

// The bytes of a character the user enters (types, pastes, drops): only the
// code page's own characters. A stand-in is a picture of a byte in this
// program's display, not a character of the code page, and is refused, as
// on Windows.
[[nodiscard]] std::optional<std::string> EncodeEntered(char32_t c);

// The shown text as a listener should hear it when it holds stand-ins: each
// stand-in read as "バイト" and its value in hex ("A バイト 82"); empty when
// the text holds none.
[[nodiscard]] std::u16string SpokenStandIns(std::u16string_view shown);

}  // namespace tavrino::cp932
