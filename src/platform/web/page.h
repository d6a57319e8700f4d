// The page's side of the web backend (shell.js) as the program calls it,
// through a few plain functions rather than a binding library: windows by the
// number the page gives each, controls by their index in the template,
// strings as UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <string>
#include <string_view>

#include "framework/wintypes.h"

namespace afx::web::page {

// The page's window of template `id` (the one it opened before the program
// ran, or a new one): its number.
[[nodiscard]] int Open(UINT id);
// Shows the window, over `owner` (0 for none), which is inert meanwhile.
void Show(int window, int owner);
void Close(int window, int owner);
// The program has filled the window and applies its events from now on.
void Ready(int window);

[[nodiscard]] bool HoldsFocus(int window);
void Focus(int window, std::size_t control);
[[nodiscard]] std::string Text(int window, std::size_t control);
[[nodiscard]] int ClientWidth(int window);
[[nodiscard]] int ClientHeight(int window);
void SetTitle(std::string_view title);
void ShowTitleIcon(int window, std::string_view source, std::string_view sources);
void SetPageIcon(std::string_view source);

// A field's element: its text (shown afresh where `renew`, when its bytes
// changed under the same text), the bytes in hex and where each shown
// position starts in them (for a copy), what its stand-ins are (spoken).
void ShowField(int window, std::size_t control, std::string_view text, std::string_view hex,
               std::string_view offsets, std::string_view spoken, bool renew);
void SelectField(int window, std::size_t control, unsigned start, unsigned end, bool backward);
void Beep();
void Refused();

// The browser's language (navigator.language), as a language tag.
[[nodiscard]] std::string Language();
// The words of code page `number`'s tables (edit/code_page_tables.h), from
// the site's file cpNUMBER.bin, fetched without holding up the page; empty
// when it cannot be had.
[[nodiscard]] std::vector<std::uint16_t> CodePageTables(unsigned number);

// One event the page queued for the program.
struct Event {
    enum Kind { None, Edit, Click, Command, Close } kind = None;
    int window = 0;
    int id = 0;  // the control's id, for all but Close
    // An edit: the input type, its text and a copy's bytes (in hex), and the
    // selection it applies to, in UTF-16 units of the text shown; the first
    // edit after Tab before the program ran goes over all of the field
    // (`whole`), whose text the page did not know.
    std::string type, data, kept;
    unsigned start = 0, end = 0;
    bool backward = false, whole = false;
};
// Waits, without holding up the page, until it has an event, and takes it.
[[nodiscard]] Event NextEvent();

}  // namespace afx::web::page
