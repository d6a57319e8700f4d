#include "platform/web/dialog_markup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "edit/clipboard.h"
#include "edit/code_page_text.h"
#include "edit/unicode.h"
#include "framework/dialog_faces.h"
#include "framework/dialog_layout.h"

namespace afx::web {
namespace {

// Working byte by byte leaves UTF-8 intact, as no byte of a multi-byte character equals an ASCII
// one. The quote is replaced so that the result also fits a double-quoted attribute.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

std::string Attribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + Escaped(value) + "\"";
}

std::string Id(const DialogTemplate& tmpl) { return std::to_string(tmpl.id); }

// Uses the index because a group box may have the id -1; the template id separates dialogs in one
// page. Control 4 of template 102 gives legend-102-4.
std::string LegendId(const DialogTemplate& tmpl, std::size_t index) {
    return "legend-" + Id(tmpl) + "-" + std::to_string(index);
}

bool Focusable(const ControlTemplate& c) {
    return c.controlClass == ControlClass::Edit || (c.controlClass == ControlClass::Button && !IsGroupBox(c));
}

// The room a control's text has: its width in dialog units, less what its
// frame takes in pixels (a button's borders, a group caption's place and
// padding before it). The page widens the dialog unit until every text fits
// the face the browser gives it (shell.js, measure).
std::string Room(const ControlTemplate& c, int framePixels) {
    return Attribute("data-room", std::to_string(c.cx)) + Attribute("data-frame", std::to_string(framePixels));
}

std::string Control(const DialogTemplate& tmpl, std::size_t index) {
    const ControlTemplate& c = tmpl.controls[index];
    const std::string bordered = (c.style & WS_BORDER) ? " bordered" : "";
    const std::string place = " c-" + std::to_string(index);
    std::string common = c.id != -1 ? Attribute("data-control", std::to_string(c.id)) : "";
    if (Focusable(c) && !(c.style & WS_TABSTOP)) common += Attribute("tabindex", "-1");
    if (c.accessibleName != nullptr && c.controlClass == ControlClass::Button)
        common += Attribute("aria-label", c.accessibleName);

    switch (c.controlClass) {
    case ControlClass::Edit: {
        // The field's stand-in bytes are spelt out in its description, read
        // as that only (hidden), not again as page text.
        const std::string description = "description-" + Id(tmpl) + "-" + std::to_string(c.id);
        std::string input = "<span class=\"spoken\"" + Attribute("id", description) + " hidden></span>";
        input += "<input class=\"edit" + bordered + place + "\" type=\"text\" autocomplete=\"off\""
                 " autocorrect=\"off\" spellcheck=\"false\"";
        if (!EditStyleOf(c).upperCase) input += Attribute("autocapitalize", "off");
        // A phone's digit keyboard where only digits go in (decimal, binary);
        // letters elsewhere, capitals first where the field capitals them.
        const tavrino::edit::EditStyle style = EditStyleOf(c);
        input += Attribute("inputmode", style.readsNumber && !style.upperCase ? "numeric" : "text");
        if (style.upperCase) input += Attribute("autocapitalize", "characters");
        input += Attribute("aria-describedby", description);
        // Each field is named by the caption of the innermost group box around it.
        if (const int group = NamingGroupOf(tmpl, index); group >= 0)
            input += Attribute("aria-labelledby", LegendId(tmpl, static_cast<std::size_t>(group)));
        return input + common + ">";
    }
    case ControlClass::Static:
        if ((c.style & SS_TYPEMASK) == SS_ICON) {
            const std::string icon = "icons/" + std::to_string(c.iconId) + "/";
            return "<img class=\"icon" + bordered + place + "\"" + Attribute("src", icon + "32.png") +
                   Attribute("srcset", icon + "64.png 2x") + Attribute("alt", c.accessibleName ? c.accessibleName : "") +
                   common + ">";
        }
        if (IsWebAddress(c.text)) {
            // A web address (host and path) is a link on a page.
            return "<div class=\"static" + bordered + place + "\"" + common + Room(c, 0) + "><a class=\"link\"" +
                   Attribute("href", "https://" + std::string(c.text)) + " rel=\"noopener\" target=\"_blank\">" +
                   Escaped(c.text) + "</a></div>";
        }
        return "<div class=\"static" + bordered + place + "\"" + common + Room(c, 0) + ">" + Escaped(c.text) + "</div>";
    case ControlClass::Button:
        if (IsGroupBox(c)) {
            // Every group is named by its caption.
            const std::string legend = LegendId(tmpl, index);
            return "<div class=\"group" + place + "\" role=\"group\"" + Attribute("aria-labelledby", legend) + common +
                   "><span class=\"legend\"" + Attribute("id", legend) + Room(c, 4 + 2) + ">" + Escaped(c.text) +
                   "</span></div>";
        }
        return "<button class=\"button" + std::string((c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? " default" : "") +
               place + "\" type=\"button\"" + common + Room(c, 2) + ">" + Escaped(c.text) + "</button>";
    }
    return {};
}

// The stand-ins' own face (FacesStyle), which draws those characters only.
constexpr char kStandInsFace[] = "Tavrino stand-ins";

// The stand-ins' face, the template's face, then the Japanese faces.
std::string Font(const DialogTemplate& tmpl) {
    std::string font = tmpl.italic ? "italic " : "";
    if (tmpl.weight != 0) font += std::to_string(std::clamp(int(tmpl.weight), 1, 1000)) + " ";
    // Points at the page's 96 pixels per inch.
    return font + std::to_string(tmpl.pointSize * 96 / 72) + "px \"" + kStandInsFace + "\", \"" + tmpl.fontFace +
           "\", var(--japanese-faces)";
}

// The measure of the page's own face (IPA P Gothic, metric-compatible with
// the template's face, at the template's 12 pixels), as the page takes it
// (shell.js, measure) in Chromium: the width of the dialog units' alphabet
// and the height of a line. A window shows with it before the page has
// measured the browser's face, and keeps it where that agrees.
constexpr char kPageFaceUnit[] = "--alphabet: 369px; --line: 12px; ";

// DialogUnits' mapping in the page's terms: the bases from the font the
// page measured, and a unit count in whole pixels, rounded as the dialog
// manager rounds (halves up).
constexpr char kBases[] =
    "--base-x: round(down, (round(down, var(--alphabet) / 26, 1px) + 1px) / 2, 1px); --base-y: var(--line);";

// The result works only where --base-x is set, as the client area's rule does through kBases. An
// alphabet 365px wide gives 14px per letter, rounded down, then (14 + 1) / 2, rounded down to a
// base of 7px.
std::string X(int units) {
    return "round(var(--base-x) * " + std::to_string(units) + " / " + std::to_string(DialogUnits::kPerBaseX) + ", 1px)";
}
std::string Y(int units) {
    return "round(var(--base-y) * " + std::to_string(units) + " / " + std::to_string(DialogUnits::kPerBaseY) + ", 1px)";
}
// Subtracts two rounded edges instead of rounding the size itself, so controls that share an edge
// meet on the same pixel. Edges at 3.5px and 7px round to 4 and 7: the width is 3px, not 4.
std::string Span(const std::string& from, const std::string& to) { return "calc(" + to + " - " + from + ")"; }

}  // namespace

// The host ends at the first slash or at the end of the text. Its last dot may not come first and
// needs two characters after it: ab.cd leaves 5 - 2 = 3 and passes, ab.c leaves 2 and fails.
bool IsWebAddress(std::string_view text) {
    const std::size_t slash = std::min(text.find('/'), text.size());
    const std::string_view host = text.substr(0, slash);
    const std::size_t dot = host.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || host.size() - dot < 3) return false;
    return std::all_of(text.begin(), text.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || std::strchr(".-/_~", ch);
    });
}

std::string DialogMarkup(const DialogTemplate& tmpl, UINT titleIcon) {
    const std::string caption = "caption-" + Id(tmpl);
    std::string html = "<section class=\"window\" role=\"dialog\"" + Attribute("aria-labelledby", caption) +
                       Attribute("data-template", Id(tmpl)) + "><div class=\"title-bar\">";
    if (titleIcon != 0) {
        const std::string icon = "icons/" + std::to_string(titleIcon) + "/";
        html += "<img class=\"title-icon\" alt=\"\"" + Attribute("src", icon + "16.png") + Attribute("srcset", icon + "32.png 2x") + ">";
    } else {
        // Written even without an icon, so that one set later has an element to appear in.
        html += "<img class=\"title-icon\" alt=\"\" hidden>";
    }
    html += "<span class=\"caption\"" + Attribute("id", caption) + ">" + Escaped(tmpl.caption) + "</span>";
    if (tmpl.style & WS_SYSMENU)
        html += "<button class=\"close-box\" type=\"button\" tabindex=\"-1\" aria-label=\"閉じる\" title=\"閉じる\"></button>";
    html += "</div><div class=\"client d-" + Id(tmpl) + "\">";
    // No control gets a positive tabindex, so the template's order is also the Tab order.
    for (std::size_t i = 0; i < tmpl.controlCount; ++i) html += Control(tmpl, i);
    return html + "</div></section>";
}

std::string DialogStyle(const DialogTemplate& tmpl) {
    const std::string client = ".d-" + Id(tmpl);
    std::string css = client + " { font: " + Font(tmpl) + "; " + kPageFaceUnit + kBases + " width: " + X(tmpl.cx) +
                      "; height: " + Y(tmpl.cy) + "; }\n";
    for (std::size_t i = 0; i < tmpl.controlCount; ++i) {
        const ControlTemplate& c = tmpl.controls[i];
        const std::string left = X(c.x), top = Y(c.y);
        // A label is at least its box: where the reader's font is larger than
        // the one measured, its text still shows whole.
        const char* width = c.controlClass == ControlClass::Static && (c.style & SS_TYPEMASK) != SS_ICON ? "min-width" : "width";
        css += client + " > .c-" + std::to_string(i) + " { left: " + left + "; top: " + top + "; " + width + ": " +
               Span(left, X(c.x + c.cx)) + "; height: " + Span(top, Y(c.y + c.cy)) + "; }\n";
    }
    return css;
}

std::string PageFacts() {
    return "<template id=\"facts\"" + Attribute("data-bytes-format", tavrino::edit::clipboard::kFormat) +
           Attribute("data-ok", std::to_string(IDOK)) + Attribute("data-cancel", std::to_string(IDCANCEL)) +
           Attribute("data-alphabet", kDialogUnitsAlphabet) + Attribute("data-per-base-x", std::to_string(DialogUnits::kPerBaseX)) +
           "></template>\n";
}

// The stand-ins (braille patterns) are drawn by a face named for them, one
// that has them on each system (DejaVu Sans, which the package depends on,
// Segoe UI Symbol, Apple Braille), so that the browser finds it at once
// rather than walking every face of the list before it falls back.
std::string FacesStyle() {
    std::string faces;
    for (const char* face : kJapaneseFaces) faces += std::string("\"") + face + "\", ";
    char range[32];
    std::snprintf(range, sizeof range, "U+%04X-%04X", unsigned(tavrino::edit::kStandIns), unsigned(tavrino::edit::kStandIns + 0xFF));
    return std::string("@font-face { font-family: \"") + kStandInsFace +
           "\"; src: local(\"DejaVu Sans\"), local(\"DejaVuSans\"), local(\"Segoe UI Symbol\"), local(\"SegoeUISymbol\"), "
           "local(\"Apple Braille\"), local(\"AppleBraille\"); unicode-range: " + range + "; }\n"
           ":root { --japanese-faces: " + faces + "sans-serif; }\n";
}

}  // namespace afx::web
