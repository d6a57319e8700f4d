// Formatters and readers of the core beside baselines built on std::to_chars,
// and one edit cycle through a fake view.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <vector>

#include "core/notation.h"
#include "fake_view.h"

namespace tavrino {
namespace {

// The seed is fixed, so each benchmark works through the same sequence of 4096 numbers and a
// formatter can be compared with its baseline. The table is built on the first call and shared
// after that. Its size is a power of two, which lets callers wrap their index with `& 4095`;
// change one and the other must follow.
const std::vector<std::uint32_t>& Values() {
    static const std::vector<std::uint32_t> values = [] {
        std::mt19937 rng(42);
        std::vector<std::uint32_t> v(4096);
        for (auto& x : v) x = rng();
        return v;
    }();
    return values;
}

template <std::string (*Format)(std::uint32_t)>
void BM_Format(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Format(Values()[i++ & 4095]));
}

std::string BaselineDecimal(std::uint32_t v) {
    // Ten bytes hold the longest value, 4294967295. to_chars writes no terminator, so the returned
    // end pointer sets the string's length.
    char buf[10];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string BaselineHex(std::uint32_t v) {
    char buf[8];
    char* end = std::to_chars(buf, buf + sizeof buf, v, 16).ptr;
    // to_chars writes hex letters in lower case; raising them gives the same text as FormatHex.
    for (char* p = buf; p != end; ++p)
        if (*p >= 'a') *p = char(*p - 'a' + 'A');
    return std::string(buf, end);
}

std::string BaselineBinary(std::uint32_t v) {
    char digits[32];
    char* end = std::to_chars(digits, digits + 32, v, 2).ptr;
    // to_chars drops leading zeros, so the text starts as all zeros and the digits are laid in
    // from the right.
    std::string text(35, '0');
    const std::size_t n = std::size_t(end - digits);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t bit = n - 1 - k;  // bit index of digits[k]
        // Bit 0 goes to index 34, and each full group of eight moves the target one further left
        // to leave room for a space: bit 8 lands at 34 - 8 - 1 = 25, bit 31 at 34 - 31 - 3 = 0.
        text[34 - bit - bit / 8] = digits[k];
    }
    text[8] = text[17] = text[26] = ' ';
    return text;
}

void BM_FormatAll(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FormatAll(Values()[i++ & 4095]));
}

template <std::string (*Format)(std::uint32_t), ReadOutcome (*Read)(std::string_view)>
void BM_Read(benchmark::State& state) {
    std::vector<std::string> texts;
    // The texts are made before the timed loop, so only reading is measured.
    for (std::uint32_t v : Values()) texts.push_back(Format(v));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Read(texts[i++ & 4095]));
}

template <int Base>
void BM_BaselineRead(benchmark::State& state) {
    std::vector<std::string> texts;
    for (std::uint32_t v : Values()) {
        char buf[32];
        texts.emplace_back(buf, std::to_chars(buf, buf + sizeof buf, v, Base).ptr);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& t = texts[i++ & 4095];
        std::uint32_t v = 0;
        benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v, Base));
        // Both the result and the parsed number are kept observable, or the compiler could drop
        // the work.
        benchmark::DoNotOptimize(v);
    }
}

// Ungrouped digits for ReadBinary, which refuses the 35 characters FormatBinary gives because they
// exceed 32.
std::string BinaryDigits(std::uint32_t v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, 2).ptr);
}

// One keystroke: a decimal digit typed and the three other fields rebuilt.
void BM_ApplyEdit(benchmark::State& state) {
    testing::FakeView view;
    // Eight digits leave room for one more: 123456789 fits both the ten-byte field limit and 32
    // bits.
    view.Type(Notation::Decimal, "12345678");
    for (auto _ : state) {
        view.Type(Notation::Decimal, "9");
        view.Backspace(Notation::Decimal);
    }
    // An iteration makes two edits, so the item rate counts single keystrokes.
    state.SetItemsProcessed(state.iterations() * 2);
}

BENCHMARK(BM_Format<FormatDecimal>)->Name("FormatDecimal");
BENCHMARK(BM_Format<BaselineDecimal>)->Name("Baseline/to_chars decimal");
BENCHMARK(BM_Format<FormatHex>)->Name("FormatHex");
BENCHMARK(BM_Format<BaselineHex>)->Name("Baseline/to_chars hex");
BENCHMARK(BM_Format<FormatBinary>)->Name("FormatBinary");
BENCHMARK(BM_Format<BaselineBinary>)->Name("Baseline/to_chars binary");
BENCHMARK(BM_Format<FormatText>)->Name("FormatText");
BENCHMARK(BM_FormatAll)->Name("FormatAll");
BENCHMARK(BM_Read<FormatDecimal, ReadDecimal>)->Name("ReadDecimal");
BENCHMARK(BM_BaselineRead<10>)->Name("Baseline/from_chars decimal");
BENCHMARK(BM_Read<FormatHex, ReadHex>)->Name("ReadHex");
BENCHMARK(BM_BaselineRead<16>)->Name("Baseline/from_chars hex");
BENCHMARK(BM_Read<BinaryDigits, ReadBinary>)->Name("ReadBinary");
BENCHMARK(BM_BaselineRead<2>)->Name("Baseline/from_chars binary");
BENCHMARK(BM_Read<FormatText, ReadText>)->Name("ReadText");
BENCHMARK(BM_ApplyEdit)->Name("ApplyEdit (one keystroke)");

}  // namespace
}  // namespace tavrino

BENCHMARK_MAIN();
