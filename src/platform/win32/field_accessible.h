// What an accessibility client (a screen reader, an automation tool) gets
// for a field's edit control: the system's own object for the control,
// which answers everything, but for setting the value. The system's object
// sets it with WM_SETTEXT and answers success whatever the control did, so
// a value the field refuses would be reported as set. Here a set value is
// answered as the field took it: S_OK, or E_INVALIDARG when it was refused.
#pragma once

#include "platform/win32/windows_api.h"

namespace afx::win32 {

// The answer to WM_GETOBJECT for `edit`'s client area (wParam as it came);
// 0, for the control's own answer, when the system's accessibility library
// cannot be loaded.
[[nodiscard]] LRESULT AnswerFieldObject(HWND edit, WPARAM wParam);

}  // namespace afx::win32
