// How code page 932 (Shift-JIS) groups a field's bytes into characters: a
// lead byte followed by a trail byte is one double-byte character, every
// other byte is one character on its own. Every backend, the test model and
// the test drivers group bytes by these functions and nothing else.
//
// Positions in the text a window system shows are another count (a pair
// that forms no character shows as two stand-ins): edit/code_page_text.h
// converts them.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavrino::sjis {

[[nodiscard]] constexpr bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
[[nodiscard]] constexpr bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Whether a double-byte character starts at byte `i` of `bytes`.
[[nodiscard]] bool StartsDoubleByte(std::string_view bytes, std::size_t i);
// The bytes the character at byte `i` takes: 2, or 1 (0 at the end).
[[nodiscard]] std::size_t CharacterSize(std::string_view bytes, std::size_t i);
// The start of the character before byte offset `at`, and the end of the one at it.
[[nodiscard]] std::size_t CharacterBefore(std::string_view bytes, std::size_t at);
[[nodiscard]] std::size_t CharacterAfter(std::string_view bytes, std::size_t at);

// The first character boundary at or after byte offset `at` (a point inside
// a double-byte character goes past it), clamped to the end.
[[nodiscard]] std::size_t BoundaryAt(std::string_view bytes, std::size_t at);

}  // namespace tavrino::sjis
