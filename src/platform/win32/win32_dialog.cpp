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
    const HWND edit = GetDlgItem(m_hwnd, id);
    ::SendMessageA(edit, EM_SETLIMITTEXT, bytes, 0);
    if (edit == nullptr || !EditLimitCountsCharacters()) return;
    ByteLimit& limit = m_limits[id];
    limit.bytes = bytes;
    if (limit.previous == nullptr) {
        SetWindowLongPtrA(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&limit));
        limit.previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Dialog::FieldProc)));
    }
}

namespace {

// Bytes of the ANSI code page that `text` takes.
std::size_t AnsiBytes(const wchar_t* text, int length) {
    if (length <= 0) return 0;
    return static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr));
}

// Room left in a field of `limit` bytes for what replaces its selection.
// Such controls keep Unicode inside, so the selection counts UTF-16 units.
std::size_t RoomLeft(HWND edit, std::size_t limit) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
    end = std::min<DWORD>(std::max(start, end), static_cast<DWORD>(text.size()));
    const std::size_t kept = AnsiBytes(text.c_str(), static_cast<int>(start)) +
                             AnsiBytes(text.c_str() + end, static_cast<int>(text.size() - end));
    return kept < limit ? limit - kept : 0;
}

// The clipboard's text as a single-line edit control pastes it: its first
// line, cut at whole characters to `room` bytes.
std::wstring PasteText(HWND edit, std::size_t room) {
    std::wstring text;
    if (!OpenClipboard(edit)) return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    text.resize(std::min(text.size(), text.find_first_of(L"\r\n")));
    std::size_t used = 0, kept = 0;
    while (kept < text.size()) {
        const bool pair = kept + 1 < text.size() && IS_HIGH_SURROGATE(text[kept]) && IS_LOW_SURROGATE(text[kept + 1]);
        const std::size_t units = pair ? 2 : 1;
        const std::size_t bytes = AnsiBytes(text.c_str() + kept, static_cast<int>(units));
        if (used + bytes > room) break;
        used += bytes;
        kept += units;
    }
    text.resize(kept);
    return text;
}

}  // namespace

// Whether this system's ANSI edit controls count their limit in characters:
// a control limited to one byte is offered one double-byte character.
bool Win32Dialog::EditLimitCountsCharacters() {
    static const bool counts = [] {
        const wchar_t probe = 0x3042;  // a character that takes two bytes in the double-byte code pages
        char bytes[3] = {};
        if (WideCharToMultiByte(CP_ACP, 0, &probe, 1, bytes, 2, nullptr, nullptr) != 2) return false;
        const HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 0, 0, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
        if (edit == nullptr) return false;
        ::SendMessageA(edit, EM_SETLIMITTEXT, 1, 0);
        ::SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(bytes));
        const bool characters = GetWindowTextLengthA(edit) > 1;
        DestroyWindow(edit);
        return characters;
    }();
    return counts;
}

LRESULT CALLBACK Win32Dialog::FieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* limit = reinterpret_cast<ByteLimit*>(GetWindowLongPtrA(edit, GWLP_USERDATA));
    const WNDPROC previous = limit->previous;
    // A double-byte character that fits goes in as the two bytes it is: this
    // system's conversion of a character message to Unicode and back would
    // not keep it whole.
    const auto insert = [edit, previous](unsigned char lead, unsigned char trail /* 0: none */) {
        const char bytes[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
        CallWindowProcA(previous, edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(bytes));
        return LRESULT{0};
    };
    switch (message) {
    case WM_CHAR: {
        // A double-byte character reaches an ANSI window as two WM_CHAR
        // messages, the lead byte first: judged once the trail byte is here.
        const auto byte = static_cast<unsigned char>(wParam);
        if (limit->lead == 0 && IsDBCSLeadByte(byte)) {
            limit->lead = byte;
            return 0;
        }
        const unsigned char lead = limit->lead;
        limit->lead = 0;
        if (byte < 0x20 && lead == 0) break;  // editing keys and shortcuts
        if (RoomLeft(edit, limit->bytes) < (lead != 0 ? 2u : 1u)) return 0;
        if (lead != 0) return insert(lead, byte);
        break;
    }
    case WM_IME_CHAR: {
        // The input method's character: a double-byte one as lead << 8 | trail.
        const auto lead = static_cast<unsigned char>(wParam >> 8);
        const auto trail = static_cast<unsigned char>(wParam);
        if (RoomLeft(edit, limit->bytes) < (lead != 0 ? 2u : 1u)) return 0;
        return lead != 0 ? insert(lead, trail) : insert(trail, 0);
    }
    case WM_PASTE: {
        const std::wstring text = PasteText(edit, RoomLeft(edit, limit->bytes));
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        return 0;
    }
    default:
        break;
    }
    return CallWindowProcA(previous, edit, message, wParam, lParam);
}

HMENU Win32Dialog::GetSystemMenu(bool revert) { return ::GetSystemMenu(m_hwnd, revert ? TRUE : FALSE); }

HICON Win32Dialog::SetIcon(HICON icon, bool big) {
    return reinterpret_cast<HICON>(
        ::SendMessageA(m_hwnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

bool Win32Dialog::IsIconic() const { return ::IsIconic(m_hwnd) != FALSE; }

CRect Win32Dialog::GetClientRect() const {
    RECT rect{};
    ::GetClientRect(m_hwnd, &rect);
    return CRect{rect.left, rect.top, rect.right, rect.bottom};
}

LRESULT Win32Dialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hwnd, message, wParam, lParam);
}

HDC Win32Dialog::BeginPaint() { return ::BeginPaint(m_hwnd, &m_paint); }

void Win32Dialog::EndPaint(HDC) { ::EndPaint(m_hwnd, &m_paint); }

void Win32Dialog::EndDialog(INT_PTR result) { ::EndDialog(m_hwnd, result); }

}  // namespace afx::win32
