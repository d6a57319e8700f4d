// Dialog templates as data: the caption, size in dialog units, font, styles
// and the controls in template order. Both backends build their windows from
// these tables. Texts are UTF-8; field contents are not (they are bytes of the
// process code page and never live in a template).
#pragma once

#include <cstddef>

#include "edit/edit_rules.h"
#include "framework/wintypes.h"

enum class ControlClass { Edit, Static, Button };

struct ControlTemplate {
    int id;  // -1 for a control that the code never addresses
    ControlClass controlClass;
    const char* text;
    UINT iconId;  // for SS_ICON statics: the icon resource shown
    short x, y, cx, cy;
    DWORD style;  // WS_CHILD | WS_VISIBLE are implied
    // What assistive technology reads where the caption says too little (a
    // symbol, an icon); not part of the Windows template.
    const char* accessibleName = nullptr;
    // An edit control that reads a number: full-width digits and letters
    // entered there become ASCII. Not part of the Windows template either.
    bool readsNumber = false;
};

// The edit rules' style of an edit control, from its template.
[[nodiscard]] inline tavrino::edit::EditStyle EditStyleOf(const ControlTemplate& control) {
    return {(control.style & ES_NUMBER) != 0, (control.style & ES_UPPERCASE) != 0, control.readsNumber};
}

struct DialogTemplate {
    UINT id;
    bool extended;
    const char* caption;
    short x, y, cx, cy;
    const char* fontFace;
    WORD pointSize;
    WORD weight;
    bool italic;
    BYTE charset;
    DWORD style;
    DWORD exStyle;
    const ControlTemplate* controls;
    std::size_t controlCount;
};

// Supplied by the program's resources: the template of dialog `id`, or null.
const DialogTemplate* AfxFindDialogTemplate(UINT id);
// Supplied by the program's resources too: every template it has, the main
// window's first, null-terminated (what the build writes as resources and
// as the page's markup).
extern const DialogTemplate* const kAfxDialogTemplates[];
