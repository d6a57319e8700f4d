/*
 * Runs the readers through four tables, one for each notation, that share a single test body. The
 * body hands a row's bytes to ReadNotation and compares the outcome: a value, Clear or Invalid.
 * The notation in the row, not the suite it stands in, picks the reader. The printing helpers
 * serve only to describe a row in the test output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/notation.h"

namespace tavrino {
namespace {

ReadOutcome Value(std::uint32_t v) { return {ReadKind::Value, v}; }
// Clear is not the same as reading a zero: an empty decimal text gives Clear, "0" gives Value(0).
constexpr ReadOutcome kClear{ReadKind::Clear, 0};
constexpr ReadOutcome kInvalid{ReadKind::Invalid, 0};

std::ostream& operator<<(std::ostream& os, const ReadOutcome& o) {
    switch (o.kind) {
    case ReadKind::Clear: return os << "Clear";
    case ReadKind::Invalid: return os << "Invalid";
    case ReadKind::Value: return os << "Value " << o.value;
    }
    return os;
}

struct ReadCase {
    Notation notation;
    // A std::string rather than a C string because some rows hold zero bytes: std::string("1\0",
    // 2) keeps both bytes, where a bare literal would end after the 1.
    std::string text;
    ReadOutcome expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    // Indexed by the number of the enumerator, so the names must follow the order of Notation,
    // counted from 0.
    static const char* const kNames[] = {"Decimal", "Hex", "Binary", "Text"};
    *os << kNames[static_cast<int>(c.notation)] << " \"";
    // Long rows are cut: 500 zeros print as 36 and then "...(500 bytes)", while a grouped binary
    // text of 35 characters still prints whole.
    const std::size_t shown = std::min<std::size_t>(c.text.size(), 36);
    // Unsigned, because 0x82 in a signed char would widen to a negative int and print as ffffff82
    // rather than 82.
    for (unsigned char ch : c.text.substr(0, shown)) {
        if (ch >= 0x20 && ch < 0x7F) *os << ch;
        else *os << "\\x" << std::hex << int(ch) << std::dec;
    }
    if (shown < c.text.size()) *os << "...(" << c.text.size() << " bytes)";
    *os << "\" -> " << c.expected;
}

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, Outcome) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(ReadNotation(c.notation, c.text), c.expected);
}

const std::string kOnes32(32, '1');

// The limit is on the value, not the length: 4294967295 behind 40 zeros reads, while 4294967296,
// which is 2 to the 32nd, does not.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ReadTable,
    ::testing::Values(ReadCase{Notation::Decimal, "", kClear}, ReadCase{Notation::Decimal, "0", Value(0)},
                      ReadCase{Notation::Decimal, "0012", Value(12)},
                      ReadCase{Notation::Decimal, "4294967295", Value(4294967295u)},
                      // out of range
                      ReadCase{Notation::Decimal, "4294967296", kInvalid},
                      ReadCase{Notation::Decimal, "9999999999", kInvalid},
                      ReadCase{Notation::Decimal, "99999999999999999999999999", kInvalid},
                      // invalid bytes
                      ReadCase{Notation::Decimal, "-1", kInvalid}, ReadCase{Notation::Decimal, " 1", kInvalid},
                      ReadCase{Notation::Decimal, "1%", kInvalid}, ReadCase{Notation::Decimal, "1a", kInvalid},
                      ReadCase{Notation::Decimal, "\xEF\xBC\x91", kInvalid},
                      ReadCase{Notation::Decimal, std::string("1\0", 2), kInvalid},
                      // leading zeros beyond the field limit still read
                      ReadCase{Notation::Decimal, std::string(40, '0') + "4294967295", Value(4294967295u)}));

// In ASCII '@' and '`' come just before 'A' and 'a', and 'G' and 'g' just after 'F' and 'f', so a
// range check that is off by one shows here. 0xC1 is 'A' with its top bit set, which a reader that
// drops that bit would accept.
INSTANTIATE_TEST_SUITE_P(
    Hex, ReadTable,
    ::testing::Values(ReadCase{Notation::Hex, "", kClear}, ReadCase{Notation::Hex, "ff", Value(255)},
                      ReadCase{Notation::Hex, "FF", Value(255)}, ReadCase{Notation::Hex, "aBcD", Value(0xABCD)},
                      ReadCase{Notation::Hex, "DEADBEEF", Value(3735928559u)},
                      ReadCase{Notation::Hex, "0100", Value(256)},
                      ReadCase{Notation::Hex, "000000000FFFFFFFF", Value(0xFFFFFFFFu)},
                      // out of range
                      ReadCase{Notation::Hex, "100000000", kInvalid},
                      // invalid bytes
                      ReadCase{Notation::Hex, "1G", kInvalid}, ReadCase{Notation::Hex, "0x1F", kInvalid},
                      ReadCase{Notation::Hex, "1Fh", kInvalid}, ReadCase{Notation::Hex, "1 F", kInvalid},
                      ReadCase{Notation::Hex, "\xC1", kInvalid}, ReadCase{Notation::Hex, "@", kInvalid},
                      ReadCase{Notation::Hex, "`", kInvalid}, ReadCase{Notation::Hex, "g", kInvalid}));

// Length counts here, unlike in decimal and hex: 33 zeros are Invalid although their value is 0.
// At exactly 34 bytes the length settles the outcome before the characters do, so 34 times 'x'
// gives Clear and not Invalid.
INSTANTIATE_TEST_SUITE_P(
    Binary, ReadTable,
    ::testing::Values(ReadCase{Notation::Binary, "", kClear}, ReadCase{Notation::Binary, "101", Value(5)},
                      ReadCase{Notation::Binary, "0", Value(0)},
                      ReadCase{Notation::Binary, kOnes32, Value(4294967295u)},
                      ReadCase{Notation::Binary, "0000000000000101", Value(5)},
                      // 34 bytes clear, whatever they are
                      ReadCase{Notation::Binary, std::string(34, '1'), kClear},
                      ReadCase{Notation::Binary, std::string(34, 'x'), kClear},
                      ReadCase{Notation::Binary, "00000000 00000000 0000000000000101", kClear},
                      // over 32 digits, even when all are zeros
                      ReadCase{Notation::Binary, std::string(33, '1'), kInvalid},
                      ReadCase{Notation::Binary, std::string(33, '0'), kInvalid},
                      ReadCase{Notation::Binary, std::string(35, '0'), kInvalid},
                      ReadCase{Notation::Binary, std::string(500, '0'), kInvalid},
                      // the grouped form is never read back
                      ReadCase{Notation::Binary, "00000000 00000000 00000000 00000101", kInvalid},
                      ReadCase{Notation::Binary, "10 1", kInvalid}, ReadCase{Notation::Binary, "102", kInvalid}));

// The bytes are digits in base 256, the first one highest: "AB" is 65 * 256 + 66 = 16706. Leading
// zero bytes add nothing, so five of them and an A read as 65, but an A with four zero bytes after
// it would be 65 * 2^32, out of range.
INSTANTIATE_TEST_SUITE_P(
    Text, ReadTable,
    ::testing::Values(ReadCase{Notation::Text, "", kClear}, ReadCase{Notation::Text, "A", Value(65)},
                      ReadCase{Notation::Text, "AB", Value(16706)},
                      ReadCase{Notation::Text, "ABCD", Value(1094861636)},
                      ReadCase{Notation::Text, "ABCDE", kInvalid}, ReadCase{Notation::Text, "%", Value(37)},
                      ReadCase{Notation::Text, "\x82\xA0", Value(33440)},
                      ReadCase{Notation::Text, "\x01\x80", Value(384)},
                      ReadCase{Notation::Text, "\xFF\xFF\xFF\xFF", Value(4294967295u)},
                      ReadCase{Notation::Text, "\n", Value(10)},
                      // zero bytes count as digits of the number
                      ReadCase{Notation::Text, std::string("A\0", 2), Value(0x4100)},
                      ReadCase{Notation::Text, std::string("\0\0\0\0\0A", 6), Value(65)},
                      ReadCase{Notation::Text, std::string("\0", 1), Value(0)},
                      ReadCase{Notation::Text, std::string("A\0\0\0\0", 5), kInvalid}));

}  // namespace
}  // namespace tavrino
