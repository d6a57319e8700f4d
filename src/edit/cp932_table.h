// The double-byte characters of code page 932, in byte order:
// generated at build time from the C library's converter (make_cp932_table.cpp), so that nothing converts at
// run time and every backend that draws the text itself reads one table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavrino::cp932 {

// The pairs, in byte order, as runs of consecutive ones (lead << 8 | trail)...
struct PairRun {
    std::uint16_t first;
    std::uint16_t count;
};
extern const PairRun kPairRuns[];
extern const std::size_t kPairRunCount;

// ...and their characters, all in the Basic Multilingual Plane, each as its
// step from the one before (modulo 2^16, the first from 0): runs of the same
// step (kana, letters, ranges of symbols) keep the download small.
extern const std::uint16_t kCharacterSteps[];
extern const std::size_t kDoubleByteCount;

// The pairs that are a character's second code, in byte order: shown as the
// character, never what entering it gives.
extern const std::uint16_t kSecondCodes[];
extern const std::size_t kSecondCodeCount;

}  // namespace tavrino::cp932
