#include "edit/edit_rules.h"

#include <algorithm>
#include <vector>

namespace tavrino::edit {
namespace {

// Full-width digits and Latin letters as ASCII; what an input method in its
// Japanese mode commits for a digit or a letter key.
char32_t ToAscii(char32_t c) {
    const bool digit = c >= 0xFF10 && c <= 0xFF19;
    const bool capital = c >= 0xFF21 && c <= 0xFF3A;
    const bool small = c >= 0xFF41 && c <= 0xFF5A;
    return digit || capital || small ? c - 0xFF00 + 0x20 : c;
}

// What arrives up to its first line break or zero character.
std::u32string_view FirstLine(std::u32string_view text) {
    return text.substr(0, std::min(text.size(), text.find_first_of(std::u32string_view(U"\r\n\0", 3))));
}

}  // namespace

Answer Replace(std::string_view field, Selection selection, std::u32string_view text, Source source, EditStyle style,
               std::size_t limit, const CodePage& codePage) {
    const std::size_t start = std::min({selection.start, selection.end, field.size()});
    const std::size_t end = std::min(std::max(selection.start, selection.end), field.size());
    const bool deleting = text.empty();
    if (deleting && start == end) return {};
    const Answer refused{std::nullopt, source == Source::Typed};

    std::vector<std::string> characters;
    for (char32_t c : FirstLine(text)) {
        if (style.readsNumber) c = ToAscii(c);
        if (style.upperCase && c >= U'a' && c <= U'z') c = c - U'a' + U'A';
        if (style.numberOnly && source == Source::Typed && (c < U'0' || c > U'9')) return refused;
        std::optional<std::string> bytes = codePage.EncodeEntered(c);
        if (!bytes) return refused;
        characters.push_back(std::move(*bytes));
    }

    // The room beside the kept text is spent character by character; a
    // character of several bytes is never split, and nothing after one that does
    // not fit goes in.
    const std::size_t kept = field.size() - (end - start);
    std::size_t room = kept < limit ? limit - kept : 0;
    Edited edited;
    for (const std::string& bytes : characters) {
        if (bytes.size() > room) {
            // Part of a number is another number: a field that reads one takes it whole or not at all.
            if (style.readsNumber) return refused;
            break;
        }
        room -= bytes.size();
        edited.inserted += bytes;
    }
    if (!deleting && edited.inserted.empty()) return refused;  // nothing fits: nothing changes

    edited.text.reserve(kept + edited.inserted.size());
    edited.text.append(field.substr(0, start)).append(edited.inserted).append(field.substr(end));
    edited.caret = start + edited.inserted.size();
    return {std::move(edited), false};
}

}  // namespace tavrino::edit
