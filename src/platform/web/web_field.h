// WebField: the page's <input> as the host of a field (edit/field.h). The
// field keeps the bytes, the caret and the history; the element shows them
// (edit/code_page_text.h) and never changes by itself: the page cancels each
// of its edits (beforeinput) and hands it to the program's loop, where it
// becomes an edit of the field. An input method's composition is the one
// change the browser makes on its own (it cannot be cancelled); it stays out
// of the field, and its commit replaces the selection the composition
// started over. Selections arrive in UTF-16 units of the shown text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "edit/field.h"
#include "platform/web/page.h"

namespace afx::web {

// The code page of the page's fields: the one Windows gives the browser's
// language, 932 where it names none. Taken once, when the first window
// opens (TakeAnsiCodePage; a code page whose tables the program does not
// carry is fetched then); 932 until then.
[[nodiscard]] const tavrino::edit::CodePage& AnsiCodePage();
void TakeAnsiCodePage();

class WebField {
public:
    // The element is control `control` of page window `window`; `changed`
    // is called at every change the program did not make.
    WebField(int window, std::size_t control, tavrino::edit::EditStyle style, std::function<void()> changed);

    [[nodiscard]] const std::string& Bytes() const { return m_field.Bytes(); }
    // Replaces the text as the program does: no notification, no undo history.
    void SetBytes(std::string_view bytes);
    void SetByteLimit(std::size_t bytes) { m_field.SetLimit(bytes); }
    // Inside the change notification: the dialog refuses the edit.
    void Refuse() { m_field.Refuse(); }

    // One edit the page cancelled.
    void Edit(const page::Event& edit);

private:
    void Show();

    int m_window;
    std::size_t m_control;
    tavrino::edit::Field m_field;
    std::string m_shownBytes;  // the bytes the element was last made to show
};

}  // namespace afx::web
