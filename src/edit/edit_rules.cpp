#include "edit/edit_rules.h"

#include <algorithm>
#include <vector>

namespace tavrino::edit {

char32_t ToCodePageForm(char32_t c) {
    switch (c) {
    case 0x301C: return 0xFF5E;  // WAVE DASH -> FULLWIDTH TILDE, 81 60
    case 0x2212: return 0xFF0D;  // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS, 81 7C
    case 0x2016: return 0x2225;  // DOUBLE VERTICAL LINE -> PARALLEL TO, 81 61
    case 0x00A2: return 0xFFE0;  // CENT SIGN -> FULLWIDTH CENT SIGN, 81 91
    case 0x00A3: return 0xFFE1;  // POUND SIGN -> FULLWIDTH POUND SIGN, 81 92
    case 0x00AC: return 0xFFE2;  // NOT SIGN -> FULLWIDTH NOT SIGN, 81 CA
    default: return c;
    }
}

std::optional<Edited> Insert(std::string_view text, Selection selection, std::u32string_view inserted, Source source,
                             EditStyle style, std::size_t limit, CharEncoder encode) {
    const std::size_t start = std::min({selection.start, selection.end, text.size()});
    const std::size_t end = std::min(std::max(selection.start, selection.end), text.size());
    const bool deleting = inserted.empty();
    if (deleting && start == end) return std::nullopt;

    // A single-line field takes the first line of what is pasted or dropped.
    inserted = inserted.substr(0, std::min(inserted.size(), inserted.find_first_of(U"\r\n")));
    std::vector<std::string> characters;
    characters.reserve(inserted.size());
    for (char32_t c : inserted) {
        c = ToCodePageForm(c);
        if (style.upperCase && c >= U'a' && c <= U'z') c = c - U'a' + U'A';
        if (style.numberOnly && source == Source::Typed && (c < U'0' || c > U'9')) return std::nullopt;
        std::optional<std::string> bytes = encode(c);
        if (!bytes || bytes->empty()) return std::nullopt;
        characters.push_back(std::move(*bytes));
    }

    // The room beside the kept text is spent character by character; a
    // double-byte character is never split.
    const std::size_t kept = text.size() - (end - start);
    std::size_t room = kept < limit ? limit - kept : 0;
    Edited edited;
    for (const std::string& bytes : characters) {
        if (bytes.size() > room) break;
        room -= bytes.size();
        edited.inserted += bytes;
    }
    if (!deleting && edited.inserted.empty()) return std::nullopt;  // nothing fits: nothing changes

    edited.text.reserve(kept + edited.inserted.size());
    edited.text.append(text.substr(0, start)).append(edited.inserted).append(text.substr(end));
    edited.caret = start + edited.inserted.size();
    return edited;
}

}  // namespace tavrino::edit
