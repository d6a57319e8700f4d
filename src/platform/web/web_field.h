// WebField: the page's <input> as the host of a field (edit/field.h). The
// field keeps the bytes, the caret and the history; the element shows them
// (edit/code_page_text.h) and never changes by itself: the page cancels each
// of its edits (beforeinput) and hands it to the program's loop, where it
// becomes an edit of the field. An input method's composition is the one
// change the browser makes on its own (it cannot be cancelled); it stays out
// of the field, and its commit replaces the selection the composition
// started over. Selections arrive in UTF-16 units of the shown text.
#pragma once

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <string_view>

#include "edit/field.h"

namespace afx::web {

class WebField {
public:
    // `input` is the element, `description` the element that says what the
    // stand-ins in it are; `changed` is called at every change the program
    // did not make.
    WebField(emscripten::val input, emscripten::val description, tavrino::edit::EditStyle style,
             std::function<void()> changed);

    [[nodiscard]] const std::string& Bytes() const { return m_field.Bytes(); }
    // Replaces the text as the program does: no notification, no undo history.
    void SetBytes(std::string_view bytes);
    void SetByteLimit(std::size_t bytes) { m_field.SetLimit(bytes); }
    // Inside the change notification: the dialog refuses the edit.
    void Refuse() { m_field.Refuse(); }

    // One edit the page cancelled: {type (the input type), data, start, end,
    // backward, kept (a copy's bytes, in hex)}, positions in the shown text.
    void Edit(const emscripten::val& edit);

private:
    void Show();

    emscripten::val m_input;
    emscripten::val m_description;
    tavrino::edit::Field m_field;
    std::string m_shownBytes;  // the bytes the element was last made to show
};

}  // namespace afx::web
