// The double-byte characters of code page 932, pair by pair in byte order:
// generated at build time from the C library's converter (make_cp932_table.cpp), so that nothing converts at
// run time and every backend that draws the text itself reads one table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavrino::cp932 {

// Every character of the code page is in the Basic Multilingual Plane.
struct DoubleByte {
    std::uint16_t bytes;  // lead << 8 | trail
    char16_t character;
};

extern const DoubleByte kDoubleBytes[];
extern const std::size_t kDoubleByteCount;

// The pairs that are a character's second code, in byte order: shown as the
// character, never what entering it gives.
extern const std::uint16_t kSecondCodes[];
extern const std::size_t kSecondCodeCount;

}  // namespace tavrino::cp932
