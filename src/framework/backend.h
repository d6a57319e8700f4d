// The window system below the class library. Each backend (Qt, Win32, the
// browser) implements DialogWindow for a live dialog and the free functions of
// namespace afx::backend; the class library above never sees a toolkit type.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/dialog_template.h"
#include "framework/wintypes.h"

namespace afx {

// A dialog window as the class library drives it. Texts are bytes of the
// process code page.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;
    [[nodiscard]] virtual std::string GetItemText(int id) const = 0;
    virtual void SetItemText(int id, std::string_view text) = 0;
    virtual void LimitItemText(int id, std::size_t bytes) = 0;
    // The dialog refuses the edit that control `id` is reporting: once its
    // old text is back, its caret and selection go back to where they were.
    virtual void RefuseEdit(int id) = 0;
    [[nodiscard]] virtual HMENU GetSystemMenu(bool revert) = 0;  // null where there is none
    virtual HICON SetIcon(HICON icon, bool big) = 0;
    [[nodiscard]] virtual bool IsIconic() const = 0;
    [[nodiscard]] virtual CRect GetClientRect() const = 0;
    virtual LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual HDC BeginPaint() = 0;
    virtual void EndPaint(HDC dc) = 0;
    virtual void EndDialog(INT_PTR result) = 0;
};

// What a dialog window reports to the class library.
class DialogSite {
public:
    virtual ~DialogSite() = default;
    // The window exists with all its controls; returns whether the backend
    // should give the focus to the first tab stop.
    virtual BOOL SiteInitDialog(DialogWindow& window) = 0;
    // Returns false for the backend's default processing of the message.
    virtual bool SiteMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    virtual void SiteDestroyed() = 0;
};

// The dialog manager's default for a message the dialog left to it, for a
// backend without one: the system menu's Close (the close box) is Cancel.
// The command it comes to, which the backend sends the dialog; 0 for none.
[[nodiscard]] constexpr WPARAM DefaultCommand(UINT message, WPARAM wParam) {
    return message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE ? MAKEWPARAM(IDCANCEL, 0) : 0;
}

namespace backend {

// Runs the dialog of `tmpl` modally over `owner` (may be null); returns the
// value passed to EndDialog, or -1 if the window could not be created.
INT_PTR RunModalDialog(const DialogTemplate& tmpl, DialogSite& site, DialogWindow* owner);
HICON LoadIcon(UINT id, int cx, int cy);
bool LoadString(UINT id, std::string& text);
bool AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text);
bool DrawIcon(HDC dc, int x, int y, HICON icon);
// Makes the system's ANSI code page the process's multibyte code page.
void SetAnsiCodePage();
// The window system's metric `index` (SM_CXICON, ...).
int GetSystemMetrics(int index);

}  // namespace backend
}  // namespace afx
