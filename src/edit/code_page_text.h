// The one place where a field's bytes (in the code page in use) meet the
// Unicode text a window system shows, for every backend that draws the text
// itself (Qt, the browser), in UTF-16 as both keep it.
//
// Showing is one way only: the bytes are grouped as the code page reads them
// (edit/code_page.h), every sequence the code page decodes shows as its character
// (both codes of a character of two codes alike), and each byte that forms no
// character with the bytes it groups with is shown as a visible stand-in.
// The shown text is never read back: the field (edit/field.h) keeps the bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "edit/code_page.h"

namespace tavrino::edit {

// A byte that forms no character shows as kStandIns + the byte: the braille
// pattern of its bits.
inline constexpr char32_t kStandIns = 0x2800;

[[nodiscard]] std::u16string Show(const CodePage& codePage, std::string_view bytes);
// A program's own text (a caption, a label) in the code page; none when it
// holds a character the code page cannot encode.
[[nodiscard]] std::optional<std::string> EncodeText(const CodePage& codePage, std::u16string_view text);

// Between positions in the shown text of `bytes` (UTF-16 units from its
// start) and byte offsets: the bytes before `position`, and the first
// position at or after byte `offset`. Bytes grouped as one character that
// form none show one by one, so positions count what is shown.
[[nodiscard]] std::size_t OffsetOfShown(const CodePage& codePage, std::string_view bytes, std::size_t position);
[[nodiscard]] std::size_t ShownPosition(const CodePage& codePage, std::string_view bytes, std::size_t offset);

// Whether a shown character is a stand-in for a byte.
[[nodiscard]] bool IsStandIn(char32_t c);

// The shown text as a listener should hear it when it holds stand-ins: each
// stand-in read as "バイト" and its value in hex ("A バイト 82"); empty when
// the text holds none.
[[nodiscard]] std::u16string SpokenStandIns(std::u16string_view shown);

}  // namespace tavrino::edit
