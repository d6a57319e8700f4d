// What one replacement of the selection does to a single-line edit control
// of this program: the rules every field follows, whatever the window system.
// Positions and the limit count bytes of the code page; the selection always
// lies on whole characters.
//
// What arrives ends at its first line break or zero character (a field's text
// never holds a zero byte; the system's clipboard text ends there too). Then
// a field that
// reads a number takes full-width digits and letters as ASCII, an upper-case
// field capitals letters, and the whole text is refused when it holds a
// character the code page cannot encode (no look-alike stands in for it;
// the code page spells a few characters its own way, edit/code_page.h). A
// number-only field refuses a typed non-digit; a paste goes through and is
// judged by whoever reads the field. What does not fit beside the kept text
// is cut before the first character that does not fit; when nothing of a
// non-empty text fits, nothing changes. A field that reads a number is never
// cut: the part of a number that fits is another number, so what does not
// fit whole is refused.
//
// It knows no window: the backends hand it their field's state and apply
// what it answers, with the field's own means, so that undo still works.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "edit/code_page.h"

namespace tavrino::edit {

struct EditStyle {
    bool numberOnly = false;  // typed non-digits are refused
    bool upperCase = false;   // letters become capitals
    bool readsNumber = false;  // full-width digits and letters become ASCII
};

// How the text arrives: typed (keys, an input method's commit) or pasted
// (the clipboard, a drop, the accessibility interface).
enum class Source { Typed, Pasted };

// A range of bytes, start <= end; empty at the caret.
struct Selection {
    std::size_t start = 0;
    std::size_t end = 0;
};

struct Edited {
    std::string text;
    std::size_t caret = 0;
    // The bytes that replaced the selection: text[selection.start, caret).
    std::string inserted;
};

// What the rules answer: the edit, or a refusal that leaves the field as it
// was. A refused key is signalled with the system's beep, as an edit control
// signals a key it will not take; a refused paste, drop or deletion is
// silent, and so is the converter's undo of an edit it reads as invalid.
struct Answer {
    std::optional<Edited> edited;
    bool beep = false;
    explicit operator bool() const { return edited.has_value(); }
};

// `text` (Unicode) replacing `selection` of `field` in a field of `style`
// that holds `limit` bytes, each character entered in `codePage`. An empty
// `text` deletes the selection (refused when nothing is selected).
[[nodiscard]] Answer Replace(std::string_view field, Selection selection, std::u32string_view text, Source source,
                             EditStyle style, std::size_t limit, const CodePage& codePage);

}  // namespace tavrino::edit
