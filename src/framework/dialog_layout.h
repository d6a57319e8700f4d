// Where a dialog template's controls go: dialog units to pixels as the Win32
// dialog manager maps them (a horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height), and the
// group box whose caption names a field. Every backend lays its windows out
// from these, and so does the build step that writes the page's dialogs.
#pragma once

#include <cstddef>

#include "framework/dialog_template.h"

namespace afx {

class DialogUnits {
public:
    // The units of a font: `alphabet` is the width of the 52 letters A-Z a-z,
    // `height` that of a line.
    static DialogUnits OfFont(int alphabet, int height) { return {(alphabet / 26 + 1) / 2, height}; }
    static constexpr int kPerBaseX = 4;
    static constexpr int kPerBaseY = 8;

    [[nodiscard]] int X(int units) const { return (units * m_baseX + kPerBaseX / 2) / kPerBaseX; }
    [[nodiscard]] int Y(int units) const { return (units * m_baseY + kPerBaseY / 2) / kPerBaseY; }
    [[nodiscard]] CRect Rect(const ControlTemplate& c) const { return {X(c.x), Y(c.y), X(c.x + c.cx), Y(c.y + c.cy)}; }
    [[nodiscard]] CRect ClientRect(const DialogTemplate& d) const { return {0, 0, X(d.cx), Y(d.cy)}; }

private:
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}
    int m_baseX;
    int m_baseY;
};

inline constexpr char kDialogUnitsAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

[[nodiscard]] inline bool IsGroupBox(const ControlTemplate& c) {
    return c.controlClass == ControlClass::Button && (c.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// The index of the innermost group box around control `index`, whose caption
// names it for assistive technology; -1 where none is.
[[nodiscard]] int NamingGroupOf(const DialogTemplate& tmpl, std::size_t index);

}  // namespace afx
