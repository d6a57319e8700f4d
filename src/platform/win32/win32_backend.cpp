// The class library's free backend functions on the Windows API.
#include "framework/backend.h"
#include "platform/win32/system_code_page.h"
#include "platform/win32/win32_dialog.h"

// Last: it defines macros (_M1, _M2) that the C++20 library headers use as names.
#include <mbctype.h>

namespace afx::backend {

INT_PTR RunModalDialog(const DialogTemplate& tmpl, DialogSite& site, DialogWindow* owner) {
    win32::Win32Dialog dialog(tmpl, site);
    // Every dialog window on this desktop is a Win32Dialog.
    const auto* ownerDialog = static_cast<win32::Win32Dialog*>(owner);
    return dialog.Run(ownerDialog != nullptr ? ownerDialog->Handle() : nullptr);
}

HICON LoadIcon(UINT id, int, int) { return ::LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)); }

bool LoadString(UINT id, std::string& text) {
    char buffer[1024];
    const int n = ::LoadStringA(GetModuleHandleA(nullptr), id, buffer, sizeof buffer);
    text.assign(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
    return n > 0;
}

bool AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
    return menu != nullptr && ::AppendMenuA(menu, flags, id, text) != FALSE;
}

bool DrawIcon(HDC dc, int x, int y, HICON icon) { return ::DrawIcon(dc, x, y, icon) != FALSE; }

// The C library's multibyte functions and the fields read the same code page.
void SetAnsiCodePage() {
    _setmbcp(_MB_CP_ANSI);
    static_cast<void>(win32::SystemCodePage::Ansi());
}

int GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

}  // namespace afx::backend
