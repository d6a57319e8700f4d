// The double-byte characters of code page 932, pair by pair in byte order:
// generated at build time from the C library's converter (make_cp932_table.cpp), so that nothing converts at
// run time and every backend that draws the text itself reads one table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavrino::cp932 {

struct DoubleByte {
    std::uint16_t bytes;  // lead << 8 | trail
    char32_t character;
    bool encodes;  // the character's code is this pair (not its other code)
};

extern const DoubleByte kDoubleBytes[];
extern const std::size_t kDoubleByteCount;

}  // namespace tavrino::cp932
