/*
 * Finds the group box that names a control by comparing rectangles in dialog units.
 */
#include "framework/dialog_layout.h"

namespace afx {

int NamingGroupOf(const DialogTemplate& tmpl, std::size_t index) {
    const ControlTemplate& f = tmpl.controls[index];
    int group = -1;
    for (std::size_t i = 0; i < tmpl.controlCount; ++i) {
        const ControlTemplate& c = tmpl.controls[i];
        if (i == index || !IsGroupBox(c)) continue;
        // Touching edges count as around.
        const bool around = c.x <= f.x && c.y <= f.y && c.x + c.cx >= f.x + f.cx && c.y + c.cy >= f.y + f.cy;
        if (!around) continue;
        const ControlTemplate* inner = group < 0 ? nullptr : &tmpl.controls[group];
        // The smaller area wins: 60 by 30 (1800) replaces 100 by 50 (5000). On equal areas the
        // earlier box stays.
        if (inner == nullptr || inner->cx * inner->cy > c.cx * c.cy) group = static_cast<int>(i);
    }
    return group;
}

}  // namespace afx
