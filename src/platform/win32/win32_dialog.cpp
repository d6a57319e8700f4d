#include "platform/win32/win32_dialog.h"

#include <algorithm>

namespace afx::win32 {

// The dialog runs from the program's own RT_DIALOG resource of the template's id.
INT_PTR Win32Dialog::Run(HWND owner) {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(m_tmpl.id), RT_DIALOG);
    const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const auto* resource = loaded != nullptr ? static_cast<LPCDLGTEMPLATEA>(LockResource(loaded)) : nullptr;
    if (resource == nullptr) return -1;
    return DialogBoxIndirectParamA(module, resource, owner, &Win32Dialog::DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Win32Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<Win32Dialog*>(lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        self->m_hwnd = hwnd;
        self->CentreOverOwner();
        return self->m_site.SiteInitDialog(*self);
    }
    auto* self = reinterpret_cast<Win32Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (self == nullptr) return FALSE;
    if (message == WM_NCDESTROY) {
        self->m_site.SiteDestroyed();
        self->m_hwnd = nullptr;
        return FALSE;
    }
    return self->OnMessage(message, wParam, lParam);
}

INT_PTR Win32Dialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!m_site.SiteMessage(message, wParam, lParam, result)) return FALSE;  // the dialog manager's default
    // These few messages return their value directly from a dialog procedure.
    if (message == WM_QUERYDRAGICON || message == WM_CTLCOLORDLG || message == WM_CTLCOLOREDIT ||
        message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN)
        return static_cast<INT_PTR>(result);
    SetWindowLongPtrA(m_hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

// A template without a position style opens centred: over its owner, or on
// the screen's work area when it has none; either way inside the work area of
// the owner's monitor, so that an owner partly off-screen does not take its
// dialog with it.
void Win32Dialog::CentreOverOwner() {
    const HWND owner = GetWindow(m_hwnd, GW_OWNER);
    const bool overOwner = owner != nullptr && IsWindowVisible(owner) && !::IsIconic(owner);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(overOwner ? owner : m_hwnd, overOwner ? MONITOR_DEFAULTTONEAREST : MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const RECT& work = monitor.rcWork;
    RECT area = work;
    if (overOwner) GetWindowRect(owner, &area);
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(m_hwnd, nullptr, std::max<int>(work.left, std::min<int>(x, work.right - width)),
                 std::max<int>(work.top, std::min<int>(y, work.bottom - height)), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string Win32Dialog::GetItemText(int id) const {
    std::string text = ControlText(id);
    const auto it = m_written.find(id);
    return it != m_written.end() && it->second.shown == text ? it->second.bytes : text;
}

void Win32Dialog::SetItemText(int id, std::string_view text) {
    const std::string terminated(text);
    SetDlgItemTextA(m_hwnd, id, terminated.c_str());
    m_written[id] = Written{terminated, ControlText(id)};
}

std::string Win32Dialog::ControlText(int id) const {
    const HWND control = GetDlgItem(m_hwnd, id);
    if (control == nullptr) return {};
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    const int n = GetWindowTextA(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return text;
}

void Win32Dialog::LimitItemText(int id, std::size_t bytes) {
    SendDlgItemMessageA(m_hwnd, id, EM_SETLIMITTEXT, bytes, 0);
}

HMENU Win32Dialog::GetSystemMenu(bool revert) { return ::GetSystemMenu(m_hwnd, revert ? TRUE : FALSE); }

HICON Win32Dialog::SetIcon(HICON icon, bool big) {
    return reinterpret_cast<HICON>(
        ::SendMessageA(m_hwnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

bool Win32Dialog::IsIconic() const { return ::IsIconic(m_hwnd) != FALSE; }

RECT Win32Dialog::GetClientRect() const {
    RECT rect{};
    ::GetClientRect(m_hwnd, &rect);
    return rect;
}

LRESULT Win32Dialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hwnd, message, wParam, lParam);
}

HDC Win32Dialog::BeginPaint() { return ::BeginPaint(m_hwnd, &m_paint); }

void Win32Dialog::EndPaint(HDC) { ::EndPaint(m_hwnd, &m_paint); }

void Win32Dialog::EndDialog(INT_PTR result) { ::EndDialog(m_hwnd, result); }

}  // namespace afx::win32
