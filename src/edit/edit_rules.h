// What one insertion does to a single-line edit control of this program: the
// rules every field follows, whatever the window system. Positions and the
// limit count bytes of the code page; the selection always lies on whole
// characters.
//
// An insertion takes the first line of what arrives, turns the JIS forms of
// six characters into the code page's own, capitals letters in an upper-case
// field, and is refused whole when it holds a character the code page cannot
// encode (no look-alike stands in for it). A number-only field refuses a
// typed non-digit; a paste goes through and is judged by whoever reads the
// field. What does not fit beside the kept text is cut at whole characters;
// when nothing of a non-empty insertion fits, nothing changes.
//
// It knows no window: the backends hand it their field's state and apply
// what it answers, with the field's own means, so that undo still works.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrino::edit {

struct EditStyle {
    bool numberOnly = false;
    bool upperCase = false;
};

// How the text arrives: typed (keys, an input method) or pasted (the
// clipboard, a drop, the accessibility interface).
enum class Source { Typed, Pasted };

struct Selection {
    std::size_t start = 0;
    std::size_t end = 0;  // the caret; equal to start when nothing is selected
    bool operator==(const Selection& o) const { return start == o.start && end == o.end; }
    bool operator!=(const Selection& o) const { return !(*this == o); }
};

struct Edited {
    std::string text;
    std::size_t caret = 0;
    // The bytes that replaced the selection: text[selection.start, caret).
    std::string inserted;
};

// A character's bytes in the code page, or nullopt when it has none there.
using CharEncoder = std::optional<std::string> (*)(char32_t);

// The JIS form of a character as the code page spells it (〜 to ～ and five
// more); every other character as it is.
[[nodiscard]] char32_t ToCodePageForm(char32_t c);

// `inserted` (Unicode) replacing `selection` of `text` in a field of `style`
// that holds `limit` bytes: the new text and the caret after the insertion,
// or nullopt when the field refuses it and nothing changes. An empty
// `inserted` deletes the selection (refused when nothing is selected).
[[nodiscard]] std::optional<Edited> Insert(std::string_view text, Selection selection, std::u32string_view inserted,
                                           Source source, EditStyle style, std::size_t limit,
                                           CharEncoder encode);

}  // namespace tavrino::edit
