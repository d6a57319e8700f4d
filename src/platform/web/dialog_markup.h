// A dialog window as the page's HTML and style, written from its template:
// the build writes every template into index.html this way, so the page
// shows the converter and takes keys before the program's module has run,
// and the web backend takes those elements over (web_dialog.h).
//
// Each control carries its template index as a class (c-N) and, where the
// program names it, its id (data-control); the style sheet places it in
// dialog units of the font the page measures on the window's client area
// (--alphabet, the width of A-Z a-z, and --line, set by the page's script).
#pragma once

#include <string>
#include <string_view>

#include "framework/dialog_template.h"

namespace afx::web {

// The window: a section with a title bar over a client area of its controls.
// The title shows icon `titleIcon` from the start where one is given (the
// page's own, for the window it opens with), else once the program sets one.
[[nodiscard]] std::string DialogMarkup(const DialogTemplate& tmpl, UINT titleIcon = 0);
// The rules that give the window its font and place its controls.
[[nodiscard]] std::string DialogStyle(const DialogTemplate& tmpl);
// The rule that names the faces after a template's own, for the dialogs and
// the page's window chrome (--japanese-faces).
[[nodiscard]] std::string FacesStyle();
// The program's facts that the page's script reads before the program runs,
// as data attributes of an element of their own (#facts): our clipboard
// format, the commands Enter and Escape give, the letters the dialog units
// are measured on, and a few stand-ins (to find their faces early).
[[nodiscard]] std::string PageFacts();
// Whether a static text is a web address, host and path ("example.org/app"),
// shown as a link.
[[nodiscard]] bool IsWebAddress(std::string_view text);

}  // namespace afx::web
