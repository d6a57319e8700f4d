// Checks the core against the reference (tests/support/reference.h), which
// shares no code with it: over the boundaries and many random values, and
// for the readers over random texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/notation.h"
#include "reference.h"

namespace tavrino {
namespace {

std::vector<std::uint32_t> SampleValues() {
    std::vector<std::uint32_t> values;
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t p = 1u << bit;
        // Each power of two with its neighbours and its complement: for bit 8 that is 255, 256,
        // 257 and 0xFFFFFEFF.
        values.insert(values.end(), {p - 1, p, p + 1, ~p});
    }
    values.insert(values.end(), {0u, 0xFFFFFFFFu, 0xFFFFFFFEu, 999999999u, 1000000000u});
    // The seed is fixed and the C++ standard defines this generator's sequence, so a failing value
    // comes up again on the next run.
    std::mt19937 rng(20261218);
    for (int i = 0; i < 200000; ++i) values.push_back(rng());
    return values;
}

TEST(Reference, FormattersMatch) {
    for (const std::uint32_t v : SampleValues()) {
        ASSERT_EQ(FormatDecimal(v), reference::Digits(v, 10)) << v;
        ASSERT_EQ(FormatHex(v), reference::Hex(v)) << v;
        ASSERT_EQ(FormatBinary(v), reference::Binary(v)) << v;
        ASSERT_EQ(FormatText(v), reference::Text(v)) << v;
    }
}

TEST(Reference, EveryNotationReadsBack) {
    const ReadOutcome kClear{ReadKind::Clear, 0};
    for (const std::uint32_t v : SampleValues()) {
        const ReadOutcome value{ReadKind::Value, v};
        ASSERT_EQ(ReadDecimal(reference::Digits(v, 10)), value) << v;
        ASSERT_EQ(ReadHex(reference::Hex(v)), value) << v;
        ASSERT_EQ(ReadHex(reference::Digits(v, 16)), value) << v;  // lower case
        ASSERT_EQ(ReadBinary(reference::Digits(v, 2)), value) << v;
        ASSERT_EQ(ReadBinary(reference::Binary(v)).kind, ReadKind::Invalid) << v;  // grouped form
        // The text form drops zero bytes, so not every value survives the round trip: 256 gives
        // the single byte 0x01, which reads as 1.
        if (reference::TextReadsBack(v)) {
            ASSERT_EQ(ReadText(reference::Text(v)), value) << v;
        }
        if (v == 0) {
            ASSERT_EQ(ReadText(reference::Text(v)), kClear);
        }
    }
}

TEST(Reference, ReadersMatchOnRandomTexts) {
    std::mt19937 rng(7);
    // 0, 1 and 2 stand twice, which makes texts of binary digits alone likelier.
    const std::string alphabet = "0011223456789aAfFgG x-+\x80\xFF";
    for (int i = 0; i < 300000; ++i) {
        // Lengths run from 0 to 13: empty texts, ten-digit decimals past the 32-bit range and
        // texts over four bytes can come up, but the binary length rules at 32 digits and more are
        // left to the fixed table.
        std::string text(rng() % 14, '0');
        for (char& c : text) c = alphabet[rng() % alphabet.size()];
        for (const Notation n : kAllNotations) ASSERT_EQ(ReadNotation(n, text), reference::Read(n, text)) << text;
    }
}

}  // namespace
}  // namespace tavrino
