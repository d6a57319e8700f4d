// The one place where a field's bytes (code page 932, Shift-JIS) meet the
// Unicode text a window system shows, for every backend that draws the text
// itself (Qt, the browser), in UTF-16 as both keep it.
//
// Showing is one way only: the bytes are grouped as the code page reads them
// (edit/shift_jis.h), every pair the code page decodes shows as its character
// (both codes of a character of two codes alike), and each byte that forms no
// character on its own or with its neighbour is shown as a visible stand-in.
// The shown text is never read back: the field (edit/field.h) keeps the bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrino::cp932 {

// A byte that forms no character shows as kStandIns + the byte: the braille
// pattern of its bits.
inline constexpr char32_t kStandIns = 0x2800;

[[nodiscard]] std::u16string Show(std::string_view bytes);
// A program's own text (a caption, a label) in the code page; none when it
// holds a character the code page cannot encode.
[[nodiscard]] std::optional<std::string> EncodeText(std::u16string_view text);

// Between positions in the shown text of `bytes` (UTF-16 units from its
// start) and byte offsets: the bytes before `position`, and the first
// position at or after byte `offset`. A pair of bytes that forms no
// character shows as two, so positions count what is shown.
[[nodiscard]] std::size_t OffsetOfShown(std::string_view bytes, std::size_t position);
[[nodiscard]] std::size_t ShownPosition(std::string_view bytes, std::size_t offset);

// The bytes of a character the user enters (types, pastes, drops): only the
// code page's own characters. A stand-in is a picture of a byte in this
// program's display, not a character of the code page, and is refused, as
// on Windows.
[[nodiscard]] std::optional<std::string> EncodeEntered(char32_t c);

// Whether a shown character is a stand-in for a byte.
[[nodiscard]] bool IsStandIn(char32_t c);

// The shown text as a listener should hear it when it holds stand-ins: each
// stand-in read as "バイト" and its value in hex ("A バイト 82"); empty when
// the text holds none.
[[nodiscard]] std::u16string SpokenStandIns(std::u16string_view shown);

}  // namespace tavrino::cp932
