// Which characters mean something on one machine only, decided once for the
// edit rules (no build enters them) and for the code page's table (no pair
// shows as one): the C1 controls and the private use area of the Basic
// Multilingual Plane (the code page's user-defined area, F040-F9FC, and the
// codes Windows gives the single bytes 80, A0, FD-FF), which no two fonts
// show alike. A field shows their bytes byte by byte.
#pragma once

namespace tavrino::edit {

constexpr bool IsMachineLocal(char32_t c) { return (c >= 0x80 && c < 0xA0) || (c >= 0xE000 && c <= 0xF8FF); }

}  // namespace tavrino::edit
