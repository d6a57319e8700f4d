// Where a template's controls go: dialog units in pixels of a font, rounded
// halves up as the dialog manager rounds them, and the group box whose
// caption names a field (the innermost around it).
#include <gtest/gtest.h>

#include "framework/dialog_layout.h"

namespace {

TEST(DialogUnits, BasesFromTheFontRoundedAsTheDialogManagerRounds) {
    struct Case {
        int alphabet, height;  // the font
        int units;
        int x, y;  // pixels
    };
    // 312 px of letters is 12 a pair, so a base of 6; 338 is 13, a base of 7;
    // a unit of base 6 is 1.5 px, shown as 2, and 6 units of base 7 are 10.5, shown as 11.
    for (const Case& c : {Case{312, 15, 67, 101, 126}, Case{312, 15, 1, 2, 2}, Case{338, 16, 6, 11, 12},
                          Case{338, 16, 157, 275, 314}, Case{0, 0, 10, 0, 0}}) {
        const auto units = afx::DialogUnits::OfFont(c.alphabet, c.height);
        EXPECT_EQ(units.X(c.units), c.x) << c.alphabet << " " << c.units;
        EXPECT_EQ(units.Y(c.units), c.y) << c.height << " " << c.units;
    }
    // A control's box spans from its origin's pixel to its far edge's, so
    // neighbours meet without a gap or an overlap.
    const auto units = afx::DialogUnits::OfFont(338, 16);
    const ControlTemplate left{1, ControlClass::Edit, "", 0, 6, 13, 51, 14, 0};
    const ControlTemplate right{2, ControlClass::Edit, "", 0, 57, 13, 40, 14, 0};
    EXPECT_EQ(units.Rect(left).right, units.Rect(right).left);
    EXPECT_EQ(units.Rect(left).Width(), units.X(57) - units.X(6));
}

TEST(DialogLayout, AFieldIsNamedByTheInnermostGroupBoxAroundIt) {
    const ControlTemplate controls[] = {
        {-1, ControlClass::Button, "outer", 0, 0, 0, 100, 100, BS_GROUPBOX},
        {10, ControlClass::Edit, "", 0, 10, 10, 20, 10, 0},   // in the inner group
        {-1, ControlClass::Button, "inner", 0, 5, 5, 40, 40, BS_GROUPBOX},
        {11, ControlClass::Edit, "", 0, 60, 60, 20, 10, 0},   // in the outer one only
        {12, ControlClass::Edit, "", 0, 90, 90, 20, 20, 0},   // reaching out of both
        {-1, ControlClass::Button, "button", 0, 0, 0, 120, 120, BS_PUSHBUTTON},  // no group box
    };
    const DialogTemplate tmpl{1, false, "", 0, 0, 120, 120, "", 9, 0, false, 0, 0, 0, controls, std::size(controls)};
    EXPECT_EQ(afx::NamingGroupOf(tmpl, 1), 2);
    EXPECT_EQ(afx::NamingGroupOf(tmpl, 3), 0);
    EXPECT_EQ(afx::NamingGroupOf(tmpl, 4), -1);
}

}  // namespace
