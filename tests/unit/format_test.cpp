/*
 * Holds the four formatters and FormatAll to one table of 32-bit values. Each row carries a value
 * with its hex, decimal, binary and text forms; the test body runs once for each row, asks every
 * single formatter for its form, then compares the four together with what FormatAll returns. No
 * state passes from row to row.
 */
#include <gtest/gtest.h>

#include "core/notation.h"

namespace tavrino {
namespace {

struct FormatCase {
    std::uint32_t value;
    const char* hex;
    const char* decimal;
    const char* binary;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase; without it a failing row is shown as the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << "value " << c.value; }

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, EveryNotation) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatHex(c.value), c.hex);
    EXPECT_EQ(FormatDecimal(c.value), c.decimal);
    EXPECT_EQ(FormatBinary(c.value), c.binary);
    EXPECT_EQ(FormatText(c.value), c.text);

    // FieldTexts takes decimal before hex, the reverse of the row. Both are plain C strings, so a
    // swap here would still compile and show only at values such as 10, "10" against "A".
    const FieldTexts all = FormatAll(c.value);
    EXPECT_EQ(all, (FieldTexts{c.decimal, c.hex, c.binary, c.text}));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatTable,
    ::testing::Values(
        FormatCase{0, "0", "0", "00000000 00000000 00000000 00000000", ""},
        FormatCase{1, "1", "1", "00000000 00000000 00000000 00000001", "\x01"},
        FormatCase{10, "A", "10", "00000000 00000000 00000000 00001010", "\x0A"},
        FormatCase{65, "41", "65", "00000000 00000000 00000000 01000001", "A"},
        FormatCase{255, "FF", "255", "00000000 00000000 00000000 11111111", "\xFF"},
        // A lone non-zero byte gives a one-byte text wherever it sits.
        FormatCase{256, "100", "256", "00000000 00000000 00000001 00000000", "\x01"},
        FormatCase{16706, "4142", "16706", "00000000 00000000 01000001 01000010", "AB"},
        // Zero bytes between others leave no trace.
        FormatCase{1090535936, "41004200", "1090535936", "01000001 00000000 01000010 00000000", "AB"},
        // Shift-JIS pairs are emitted high byte first.
        FormatCase{33440, "82A0", "33440", "00000000 00000000 10000010 10100000", "\x82\xA0"},
        FormatCase{2191557280u, "82A082A0", "2191557280", "10000010 10100000 10000010 10100000",
                   "\x82\xA0\x82\xA0"},
        FormatCase{2147483648u, "80000000", "2147483648", "10000000 00000000 00000000 00000000", "\x80"},
        FormatCase{4294967295u, "FFFFFFFF", "4294967295", "11111111 11111111 11111111 11111111",
                   "\xFF\xFF\xFF\xFF"},
        FormatCase{0xDEADBEEF, "DEADBEEF", "3735928559", "11011110 10101101 10111110 11101111",
                   "\xDE\xAD\xBE\xEF"}));

}  // namespace
}  // namespace tavrino
