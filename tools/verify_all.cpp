// Checks every one of the 2^32 values on all cores: each notation read back
// gives the value, the binary text is 35 characters, and the text notation
// reads back whenever no zero byte is dropped (zero itself reads as Clear).
// Prints the mismatches found and how long it took; exits 1 on any mismatch.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/notation.h"
#include "reference.h"

namespace {

using tavrino::ReadKind;

bool Check(std::uint32_t v) {
    const tavrino::FieldTexts t = tavrino::FormatAll(v);
    const auto isValue = [v](tavrino::ReadOutcome o) { return o.kind == ReadKind::Value && o.value == v; };
    if (!isValue(tavrino::ReadDecimal(t.m_strDecimal))) return false;
    if (!isValue(tavrino::ReadHex(t.m_strHex))) return false;
    if (t.m_strBinary.size() != 35) return false;
    std::string digits = t.m_strBinary;
    digits.erase(26, 1);
    digits.erase(17, 1);
    digits.erase(8, 1);
    if (!isValue(tavrino::ReadBinary(digits))) return false;
    if (v == 0) return tavrino::ReadText(t.m_strText).kind == ReadKind::Clear;
    return !reference::TextReadsBack(v) || isValue(tavrino::ReadText(t.m_strText));
}

}  // namespace

int main() {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    constexpr std::uint64_t kCount = std::uint64_t{1} << 32;
    constexpr std::uint64_t kChunk = std::uint64_t{1} << 20;
    std::atomic<std::uint64_t> next{0}, mismatches{0};
    std::atomic<std::uint32_t> first_bad{0};
    const auto start = std::chrono::steady_clock::now();

    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i)
        pool.emplace_back([&] {
            for (std::uint64_t base; (base = next.fetch_add(kChunk)) < kCount;) {
                for (std::uint64_t v = base; v < base + kChunk; ++v) {
                    if (Check(static_cast<std::uint32_t>(v))) continue;
                    if (mismatches.fetch_add(1) == 0) first_bad = static_cast<std::uint32_t>(v);
                }
            }
        });
    for (auto& t : pool) t.join();

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("checked %llu values on %u threads in %.1f s: %llu mismatches\n",
                static_cast<unsigned long long>(kCount), threads, seconds,
                static_cast<unsigned long long>(mismatches.load()));
    if (mismatches != 0) std::printf("first mismatch: %u\n", first_bad.load());
    return mismatches == 0 ? 0 : 1;
}
