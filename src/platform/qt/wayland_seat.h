// Whether the Wayland display the program is about to use offers a seat.
#pragma once

namespace afx::qt {

// Before the toolkit starts: on a Wayland compositor that offers no seat (no
// keyboard, no pointer), the toolkit's Wayland input-method context crashes
// at the first paint of an empty edit field. With no keyboard there is
// nothing for an input method to do, so it is turned off (QT_IM_MODULE=none)
// there and only there. Elsewhere, or when QT_IM_MODULE is set, nothing
// changes.
void AvoidInputMethodWithoutSeat();

}  // namespace afx::qt
