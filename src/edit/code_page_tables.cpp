#include "edit/code_page_tables.h"

namespace tavrino::edit {

std::unique_ptr<TableCodePage> TableCodePage::Read(CodePageData data) {
    const std::uint16_t* word = data.words;
    const std::uint16_t* const end = data.words + data.size;
    const auto take = [&](std::size_t count) {
        const std::uint16_t* at = word;
        if (std::size_t(end - word) < count) return static_cast<const std::uint16_t*>(nullptr);
        word += count;
        return at;
    };
    const std::uint16_t* number = take(1);
    if (number == nullptr || *number == kUtf8) return nullptr;
    std::unique_ptr<TableCodePage> page(new TableCodePage(*number));
    const std::uint16_t* single = take(256);
    const std::uint16_t* runCount = take(1);
    if (single == nullptr || runCount == nullptr) return nullptr;
    const std::uint16_t* runs = take(std::size_t(*runCount) * 2);
    if (runs == nullptr || (*runCount != 0) != (page->Form() == ByteForm::DoubleByte)) return nullptr;
    std::size_t pairCount = 0;
    for (std::size_t r = 0; r < *runCount; ++r) pairCount += runs[2 * r + 1];
    const std::uint16_t* steps = take(pairCount);
    const std::uint16_t* secondCount = take(1);
    if (steps == nullptr || secondCount == nullptr) return nullptr;
    const std::uint16_t* second = take(*secondCount);
    if (second == nullptr || word != end) return nullptr;
    const std::uint16_t* const secondEnd = second + *secondCount;

    // Both lists are in byte order: a code is entered unless it is the next
    // second code.
    const auto enter = [&](char16_t c, unsigned code) {
        while (second != secondEnd && *second < code) ++second;
        if (second == secondEnd || *second != code) page->m_encode.emplace(c, static_cast<std::uint16_t>(code));
    };
    for (unsigned b = 0; b < 256; ++b) {
        page->m_single[b] = static_cast<char16_t>(single[b]);
        if (single[b] != 0) enter(static_cast<char16_t>(single[b]), b);
    }
    if (*runCount != 0) page->m_pairs.assign(256 * 256, 0);
    char16_t character = 0;
    for (std::size_t r = 0; r < *runCount; ++r) {
        const unsigned first = runs[2 * r], count = runs[2 * r + 1];
        if (first + count > 256 * 256) return nullptr;
        for (unsigned code = first; code < first + count; ++code) {
            character = static_cast<char16_t>(character + *steps++);
            const bool grouped = page->IsLeadByte(static_cast<unsigned char>(code >> 8)) &&
                                 page->IsTrailByte(static_cast<unsigned char>(code & 0xFF));
            if (!grouped) return nullptr;
            page->m_pairs[code] = character;
            enter(character, code);
        }
    }
    return page;
}

char32_t TableCodePage::Decode(std::string_view character) const {
    if (character.size() == 1) return m_single[static_cast<unsigned char>(character[0])];
    if (character.size() != 2 || m_pairs.empty()) return 0;
    return m_pairs[std::size_t(static_cast<unsigned char>(character[0])) << 8 | static_cast<unsigned char>(character[1])];
}

std::optional<std::string> TableCodePage::Encode(char32_t c) const {
    if (c < 0x80) return std::string(1, static_cast<char>(c));  // ASCII, controls too, in every code page
    const auto it = m_encode.find(c);
    if (it == m_encode.end()) return std::nullopt;
    if (it->second < 0x100) return std::string(1, static_cast<char>(it->second));
    return std::string{static_cast<char>(it->second >> 8), static_cast<char>(it->second & 0xFF)};
}

std::unique_ptr<CodePage> BuiltInCodePage(unsigned number) {
    if (number == kUtf8) return std::make_unique<Utf8CodePage>();
    const std::optional<CodePageData> data = BuiltInTables(number);
    if (!data) return nullptr;
    return TableCodePage::Read(*data);
}

}  // namespace tavrino::edit
