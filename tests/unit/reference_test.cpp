// Checks the core against a reference built on std::to_chars and
// std::from_chars, which shares no code with it: over the boundaries and many
// random values, and for the readers over random texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "core/notation.h"

namespace tavrino {
namespace {

std::string RefDigits(std::uint32_t v, int base) {
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, base).ptr;
    return std::string(buf, end);
}

std::string RefHex(std::uint32_t v) {
    std::string s = RefDigits(v, 16);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

std::string RefBinary(std::uint32_t v) {
    const std::string digits = std::string(32 - RefDigits(v, 2).size(), '0') + RefDigits(v, 2);
    return digits.substr(0, 8) + ' ' + digits.substr(8, 8) + ' ' + digits.substr(16, 8) + ' ' + digits.substr(24);
}

std::string RefText(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const char byte = char((v >> (8 * (3 - i))) & 0xFF);
        if (byte != 0) s += byte;
    }
    return s;
}

// Value only when the whole non-empty text parses; overflow and stray bytes are Invalid.
ReadOutcome RefPositional(const std::string& text, int base) {
    if (text.empty()) return {ReadKind::Clear, 0};
    std::uint32_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec == std::errc{} && ptr == text.data() + text.size()) return {ReadKind::Value, v};
    return {ReadKind::Invalid, 0};
}

std::vector<std::uint32_t> SampleValues() {
    std::vector<std::uint32_t> values;
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t p = 1u << bit;
        values.insert(values.end(), {p - 1, p, p + 1, ~p});
    }
    values.insert(values.end(), {0u, 0xFFFFFFFFu, 0xFFFFFFFEu, 999999999u, 1000000000u});
    std::mt19937 rng(20261218);
    for (int i = 0; i < 200000; ++i) values.push_back(rng());
    return values;
}

bool TextRoundTrips(std::uint32_t v) {
    // Zero bytes below the top non-zero byte are dropped by the text notation.
    if (v == 0) return false;
    for (std::uint32_t rest = v; rest != 0; rest >>= 8)
        if ((rest & 0xFF) == 0) return false;
    return true;
}

TEST(Reference, FormattersMatch) {
    for (const std::uint32_t v : SampleValues()) {
        ASSERT_EQ(FormatDecimal(v), RefDigits(v, 10)) << v;
        ASSERT_EQ(FormatHex(v), RefHex(v)) << v;
        ASSERT_EQ(FormatBinary(v), RefBinary(v)) << v;
        ASSERT_EQ(FormatText(v), RefText(v)) << v;
    }
}

TEST(Reference, EveryNotationReadsBack) {
    const ReadOutcome kClear{ReadKind::Clear, 0};
    for (const std::uint32_t v : SampleValues()) {
        const ReadOutcome value{ReadKind::Value, v};
        ASSERT_EQ(ReadDecimal(RefDigits(v, 10)), value) << v;
        ASSERT_EQ(ReadHex(RefHex(v)), value) << v;
        ASSERT_EQ(ReadHex(RefDigits(v, 16)), value) << v;  // lower case
        ASSERT_EQ(ReadBinary(RefDigits(v, 2)), value) << v;
        ASSERT_EQ(ReadBinary(RefBinary(v)).kind, ReadKind::Invalid) << v;  // grouped form
        if (TextRoundTrips(v)) {
            ASSERT_EQ(ReadText(RefText(v)), value) << v;
        }
        if (v == 0) {
            ASSERT_EQ(ReadText(RefText(v)), kClear);
        }
    }
}

TEST(Reference, ReadersMatchOnRandomTexts) {
    std::mt19937 rng(7);
    const std::string alphabet = "0011223456789aAfFgG x-+\x80\xFF";
    for (int i = 0; i < 300000; ++i) {
        std::string text(rng() % 14, '0');
        for (char& c : text) c = alphabet[rng() % alphabet.size()];
        ASSERT_EQ(ReadDecimal(text), RefPositional(text, 10)) << text;
        ASSERT_EQ(ReadHex(text), RefPositional(text, 16)) << text;
        if (text.size() <= 32) {
            ASSERT_EQ(ReadBinary(text), RefPositional(text, 2)) << text;
        }
    }
}

}  // namespace
}  // namespace tavrino
