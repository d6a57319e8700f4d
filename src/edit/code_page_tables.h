// The code pages whose characters a build reads from tables: written at
// build time from the C library's converter (make_code_page_tables.cpp), so
// that nothing converts at run time, and checked against Windows' own under
// Wine. A code page's tables are one run of 16-bit words, the same in the
// program and in the file the page fetches:
//
//   the code page's number;
//   256 words: each single byte's character (0: none);
//   the number of runs of consecutive pairs (lead << 8 | trail) that decode,
//   then each run as its first pair and its length;
//   each pair's character, in byte order, as its step from the one before
//   (modulo 2^16, the first from 0): runs of the same step (kana, letters,
//   ranges of symbols) keep the download small;
//   the number of second codes (a byte or pair that shows as a character
//   whose one code is another), then each, in byte order.
//
// Every character is in the Basic Multilingual Plane.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "edit/code_page.h"

namespace tavrino::edit {

struct CodePageData {
    const std::uint16_t* words;
    std::size_t size;
};

// The tables this build carries in itself, for `number`; none when it
// carries none for it.
[[nodiscard]] std::optional<CodePageData> BuiltInTables(unsigned number);

class TableCodePage final : public CodePage {
public:
    // The code page the words describe; none when they are malformed or
    // describe a code page of another byte form.
    [[nodiscard]] static std::unique_ptr<TableCodePage> Read(CodePageData data);

    [[nodiscard]] char32_t Decode(std::string_view character) const override;
    [[nodiscard]] std::optional<std::string> Encode(char32_t c) const override;

private:
    explicit TableCodePage(unsigned number) : CodePage(number) {}
    // The pairs and the codes of characters, made when first asked for: a
    // field shows ASCII and single bytes until then (the program's start).
    void Unpack() const;

    std::vector<std::uint16_t> m_words;  // the words read, checked
    const std::uint16_t* m_single = nullptr;  // each single byte's character, in m_words
    mutable bool m_unpacked = false;
    mutable std::vector<char16_t> m_pairs;  // by lead << 8 | trail, for a double-byte code page
    mutable std::unordered_map<char32_t, std::uint16_t> m_encode;  // a byte, or a pair
};

// The code page `number` as this build has it: its tables when it carries
// them, UTF-8, or none.
[[nodiscard]] std::unique_ptr<CodePage> BuiltInCodePage(unsigned number);

}  // namespace tavrino::edit
