// Dialog templates as data: the caption, size in dialog units, font, styles
// and the controls in template order. Both backends build their windows from
// these tables. Texts are UTF-8; field contents are not (they are bytes of the
// process code page and never live in a template).
#pragma once

#include <cstddef>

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
};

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
