#include "platform/win32/win32_dialog.h"

#include <algorithm>
#include <optional>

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
    // The user changed a field: what it shows is the user's now, even where
    // it looks like the stand-in that was written ("・" typed over "・").
    if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE && !m_writing) m_written.erase(LOWORD(wParam));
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
    m_writing = true;
    SetDlgItemTextA(m_hwnd, id, terminated.c_str());
    m_writing = false;
    m_written[id] = Written{terminated, ControlText(id)};
    // Undoing a refused edit: the caret and the selection as they were.
    const auto field = m_fields.find(id);
    if (field != m_fields.end() && field->second.editing && field->second.before == terminated) {
        ::SendMessageA(GetDlgItem(m_hwnd, id), EM_SETSEL, field->second.selStart, field->second.selEnd);
        field->second.restore = true;
    }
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
    if (edit == nullptr) return;
    Field& field = m_fields[id];
    field.bytes = bytes;
    if (field.previous == nullptr) {
        field.dialog = this;
        field.id = id;
        SetWindowLongPtrA(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&field));
        field.previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Dialog::FieldProc)));
    }
}

namespace {

// Bytes of the ANSI code page that `text` takes.
std::size_t AnsiBytes(const wchar_t* text, int length) {
    if (length <= 0) return 0;
    return static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr));
}

// A character's bytes in the ANSI code page; none where the code page has no
// such character and the conversion would put a look-alike or "?" in its place.
std::optional<std::string> EncodeAnsi(char32_t c) {
    wchar_t wide[2];
    int units = 1;
    if (c >= 0x10000) {
        wide[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        wide[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        units = 2;
    } else {
        wide[0] = static_cast<wchar_t>(c);
    }
    char bytes[8] = {};
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, units, bytes, sizeof bytes, nullptr, &usedDefault);
    wchar_t back[2] = {};
    if (n <= 0 || usedDefault || MultiByteToWideChar(CP_ACP, 0, bytes, n, back, 2) != units || back[0] != wide[0] ||
        (units == 2 && back[1] != wide[1]))
        return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(n));
}

std::u32string Utf32(const std::wstring& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1])) {
            out += 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
        } else {
            out += c;
        }
    }
    return out;
}

// The clipboard's text; empty when it holds none.
std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

struct EditState {
    std::string text;                    // bytes of the ANSI code page
    tavrino::edit::Selection selection;  // in bytes
};

// The field's text and selection in bytes. Controls that keep Unicode count
// the selection in UTF-16 units.
EditState ReadEdit(HWND edit, bool countsCharacters) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(static_cast<std::size_t>(std::max(0, GetWindowTextA(edit, text.data(), static_cast<int>(text.size())))));
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (countsCharacters) {
        std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        wide.resize(static_cast<std::size_t>(std::max(0, GetWindowTextW(edit, wide.data(), static_cast<int>(wide.size())))));
        start = static_cast<DWORD>(AnsiBytes(wide.c_str(), static_cast<int>(std::min<std::size_t>(start, wide.size()))));
        end = static_cast<DWORD>(AnsiBytes(wide.c_str(), static_cast<int>(std::min<std::size_t>(end, wide.size()))));
    }
    return {std::move(text), {start, end}};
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
    auto& field = *reinterpret_cast<Field*>(GetWindowLongPtrA(edit, GWLP_USERDATA));
    const bool edits = message == WM_CHAR || message == WM_IME_CHAR || message == WM_KEYDOWN || message == WM_PASTE ||
                       message == WM_CUT || message == WM_CLEAR || message == WM_UNDO || message == EM_UNDO ||
                       message == EM_REPLACESEL;
    if (!edits || field.editing) return FieldMessage(field, edit, message, wParam, lParam);
    field.editing = true;
    field.restore = false;
    field.before = field.dialog->GetItemText(field.id);  // as the program last wrote it
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&field.selStart), reinterpret_cast<LPARAM>(&field.selEnd));
    const LRESULT result = FieldMessage(field, edit, message, wParam, lParam);
    // The control may place its caret after the change it reported.
    if (field.restore) SendMessageA(edit, EM_SETSEL, field.selStart, field.selEnd);
    field.editing = false;
    return result;
}

LRESULT Win32Dialog::FieldMessage(Field& field, HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = field.previous;
    const auto style = static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE));
    const tavrino::edit::EditStyle rules{(style & ES_NUMBER) != 0, (style & ES_UPPERCASE) != 0};
    const bool countsCharacters = EditLimitCountsCharacters();
    // Inserts through the rules, as the user's own, undoable edit.
    const auto insert = [&](const std::wstring& text, tavrino::edit::Source source) {
        const EditState state = ReadEdit(edit, countsCharacters);
        const auto edited =
            tavrino::edit::Insert(state.text, state.selection, Utf32(text), source, rules, field.bytes, &EncodeAnsi);
        if (edited) CallWindowProcA(previous, edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(edited->inserted.c_str()));
        return LRESULT{0};
    };
    const auto paste = [&] {
        const std::wstring text = ClipboardText(edit);
        return text.empty() ? LRESULT{0} : insert(text, tavrino::edit::Source::Pasted);
    };
    // Typed characters need the rules only where the control counts its
    // limit in characters and takes more than digits.
    const bool typedByRules = countsCharacters && !rules.numberOnly;
    const auto typed = [&](const char* bytes, int length) {
        wchar_t wide[2] = {};
        const int units = MultiByteToWideChar(CP_ACP, 0, bytes, length, wide, 2);
        return insert(std::wstring(wide, static_cast<std::size_t>(std::max(units, 0))), tavrino::edit::Source::Typed);
    };
    switch (message) {
    case WM_PASTE: return paste();
    case WM_KEYDOWN:
        if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) return paste();
        break;
    case WM_CHAR: {
        if (wParam == 0x16) return paste();  // Ctrl+V
        if (!typedByRules) break;
        // A double-byte character reaches an ANSI window as two WM_CHAR
        // messages, the lead byte first: judged once the trail byte is here.
        const auto byte = static_cast<unsigned char>(wParam);
        if (field.lead == 0 && IsDBCSLeadByte(byte)) {
            field.lead = byte;
            return 0;
        }
        const unsigned char lead = field.lead;
        field.lead = 0;
        if (byte < 0x20 && lead == 0) break;  // editing keys and shortcuts
        const char bytes[2] = {static_cast<char>(lead != 0 ? lead : byte), static_cast<char>(byte)};
        return typed(bytes, lead != 0 ? 2 : 1);
    }
    case WM_IME_CHAR: {
        if (!typedByRules) break;
        // The input method's character: a double-byte one as lead << 8 | trail.
        const auto lead = static_cast<unsigned char>(wParam >> 8);
        const char bytes[2] = {static_cast<char>(lead != 0 ? lead : wParam & 0xFF), static_cast<char>(wParam & 0xFF)};
        return typed(bytes, lead != 0 ? 2 : 1);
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
