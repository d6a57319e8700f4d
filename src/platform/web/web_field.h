// WebField: an edit control on the page's <input>. The field's bytes live
// here; the element shows them (edit/code_page_text.h) and never changes by
// itself: the page cancels each of its edits (beforeinput) and hands it to
// the program's loop, where it becomes a replacement of the selection
// through the edit rules, inside an edit session the dialog may refuse. An
// input method's composition is the one change the browser makes on its own
// (it cannot be cancelled); it stays out of the field's text, and its commit
// replaces the selection the composition started over, through the rules.
//
// Selections arrive in UTF-16 units of the shown text and become bytes as
// the shown text reads (edit/code_page_text.h).
// The field keeps its own undo and redo, emptied by the program's writes,
// as the system's edit control empties its undo on a program's text.
#pragma once

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/edit_rules.h"
#include "edit/edit_session.h"

namespace afx::web {

class WebField {
public:
    // `input` is the element, `description` the element that says what the
    // stand-ins in it are; `changed` is called at every change the program
    // did not make.
    WebField(emscripten::val input, emscripten::val description, tavrino::edit::EditStyle style,
             std::function<void()> changed);

    [[nodiscard]] const std::string& Bytes() const { return m_bytes; }
    // Replaces the text as the program does: no notification, no undo history.
    void SetBytes(std::string_view bytes);
    void SetByteLimit(std::size_t bytes) { m_limit = bytes; }
    // Inside the change notification: the dialog refuses the edit.
    void Refuse() { m_session.Refuse(); }

    // One edit the page cancelled: {type (the input type), data, start, end,
    // backward}, positions in the shown text.
    void Edit(const emscripten::val& edit);

private:
    using Caret = tavrino::edit::Caret;
    struct Snapshot {
        std::string bytes;
        std::size_t caret;  // a byte offset
    };

    // `text` over bytes [from, to) as the user's own edit; false when the
    // rules or the dialog refuse it.
    bool Replace(std::size_t from, std::size_t to, std::u32string_view text, tavrino::edit::Source source);
    // The field's bytes becoming `bytes` by the user's hand, caret after byte `caret`.
    bool Change(std::string bytes, std::size_t caret);
    void Show(std::size_t caret);
    void Select(const Caret& caret);

    emscripten::val m_input;
    emscripten::val m_description;
    tavrino::edit::EditStyle m_style;
    std::function<void()> m_changed;
    std::string m_bytes;
    std::size_t m_limit = 30000;  // the system's default for an edit control
    tavrino::edit::EditSession m_session;
    std::vector<Snapshot> m_undo;
    std::vector<Snapshot> m_redo;
};

}  // namespace afx::web
