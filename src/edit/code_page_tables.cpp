/*
 * Builds a code page from a flat list of 16-bit words and looks characters up in it both ways.
 * Read checks the whole list before keeping a copy, and later steps lean on those checks. Single
 * bytes decode straight from the words; the first pair to decode or non-ASCII character to encode
 * makes Unpack fill the lookup tables, which later calls reuse.
 */
#include "edit/code_page_tables.h"

namespace tavrino::edit {

namespace {

// The parts of a code page's words (edit/code_page_tables.h).
struct Parts {
    const std::uint16_t* single;
    const std::uint16_t* runs;
    std::size_t runCount;
    const std::uint16_t* steps;
    const std::uint16_t* second;
    std::size_t secondCount;
};

// The parts of `words` after their number; none when they do not add up.
std::optional<Parts> Split(const std::uint16_t* word, const std::uint16_t* end) {
    // Hands out the next `count` words and moves past them, or gives null without moving when
    // fewer are left.
    const auto take = [&](std::size_t count) {
        const std::uint16_t* at = word;
        if (std::size_t(end - word) < count) return static_cast<const std::uint16_t*>(nullptr);
        word += count;
        return at;
    };
    Parts parts{};
    parts.single = take(256);
    const std::uint16_t* runCount = take(1);
    if (parts.single == nullptr || runCount == nullptr) return std::nullopt;
    parts.runCount = *runCount;
    parts.runs = take(parts.runCount * 2);
    if (parts.runs == nullptr) return std::nullopt;
    std::size_t pairCount = 0;
    // A run is a first code and a count, with one step for each code: runs of 3 and 5 codes need 8
    // steps.
    for (std::size_t r = 0; r < parts.runCount; ++r) pairCount += parts.runs[2 * r + 1];
    parts.steps = take(pairCount);
    const std::uint16_t* secondCount = take(1);
    if (parts.steps == nullptr || secondCount == nullptr) return std::nullopt;
    parts.secondCount = *secondCount;
    parts.second = take(parts.secondCount);
    if (parts.second == nullptr || word != end) return std::nullopt;
    return parts;
}

}  // namespace

std::unique_ptr<TableCodePage> TableCodePage::Read(CodePageData data) {
    if (data.size == 0 || data.words[0] == kUtf8) return nullptr;
    std::unique_ptr<TableCodePage> page(new TableCodePage(data.words[0]));
    const std::optional<Parts> parts = Split(data.words + 1, data.words + data.size);
    // A double-byte page must have runs and a single-byte one none. Decode relies on this, since
    // m_pairs is filled only when there are runs.
    if (!parts || (parts->runCount != 0) != (page->Form() == ByteForm::DoubleByte)) return nullptr;
    // Every pair one the byte form groups.
    for (std::size_t r = 0; r < parts->runCount; ++r) {
        const unsigned first = parts->runs[2 * r], count = parts->runs[2 * r + 1];
        if (first + count > 256 * 256) return nullptr;
        for (unsigned code = first; code < first + count; ++code)
            if (!page->IsLeadByte(static_cast<unsigned char>(code >> 8)) ||
                !page->IsTrailByte(static_cast<unsigned char>(code & 0xFF)))
                return nullptr;
    }
    page->m_words.assign(data.words, data.words + data.size);
    // Points into the page's own copy, past the number, so m_words must not be reallocated
    // afterwards.
    page->m_single = page->m_words.data() + 1;
    return page;
}

void TableCodePage::Unpack() const {
    m_unpacked = true;
    // Dereferenced without a test because Read has already split these same words.
    const Parts parts = *Split(m_words.data() + 1, m_words.data() + m_words.size());
    const std::uint16_t* second = parts.second;
    const std::uint16_t* const secondEnd = second + parts.secondCount;
    // Both lists are in byte order: a code is entered unless it is the next
    // second code.
    const auto enter = [&](char16_t c, unsigned code) {
        while (second != secondEnd && *second < code) ++second;
        if (second == secondEnd || *second != code) m_encode.emplace(c, static_cast<std::uint16_t>(code));
    };
    // The cursor in `enter` only moves forward, so single bytes go in before the pairs, whose
    // codes are all larger.
    for (unsigned b = 0x80; b < 256; ++b)
        if (m_single[b] != 0) enter(static_cast<char16_t>(m_single[b]), b);
    if (parts.runCount != 0) m_pairs.assign(256 * 256, 0);
    const std::uint16_t* step = parts.steps;
    char16_t character = 0;
    for (std::size_t r = 0; r < parts.runCount; ++r) {
        const unsigned first = parts.runs[2 * r], count = parts.runs[2 * r + 1];
        for (unsigned code = first; code < first + count; ++code) {
            // Steps add up modulo 65536 and carry on from run to run: from 3000, a step of 1 gives
            // 3001 and a step of FFFF gives 2FFF.
            character = static_cast<char16_t>(character + *step++);
            m_pairs[code] = character;
            enter(character, code);
        }
    }
}

char32_t TableCodePage::Decode(std::string_view character) const {
    if (character.size() == 1) return m_single[static_cast<unsigned char>(character[0])];
    if (character.size() != 2 || Form() != ByteForm::DoubleByte) return 0;
    if (!m_unpacked) Unpack();
    return m_pairs[std::size_t(static_cast<unsigned char>(character[0])) << 8 | static_cast<unsigned char>(character[1])];
}

std::optional<std::string> TableCodePage::Encode(char32_t c) const {
    if (c < 0x80) return std::string(1, static_cast<char>(c));  // ASCII, controls too, in every code page
    if (!m_unpacked) Unpack();
    const auto it = m_encode.find(c);
    if (it == m_encode.end()) return std::nullopt;
    // A pair's lead byte is at least 81, so its code never falls below 0x100; 8140 is split into
    // 81 and 40.
    if (it->second < 0x100) return std::string(1, static_cast<char>(it->second));
    return std::string{static_cast<char>(it->second >> 8), static_cast<char>(it->second & 0xFF)};
}

// Null both when there are no tables for the number and when Read refuses them.
std::unique_ptr<CodePage> BuiltInCodePage(unsigned number) {
    if (number == kUtf8) return std::make_unique<Utf8CodePage>();
    const std::optional<CodePageData> data = BuiltInTables(number);
    if (!data) return nullptr;
    return TableCodePage::Read(*data);
}

}  // namespace tavrino::edit
