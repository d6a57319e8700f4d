#include "platform/win32/win32_dialog.h"

#include <algorithm>
#include <optional>

#include "edit/shift_jis.h"

namespace afx::win32 {

namespace {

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
// the selection in UTF-16 units, one for each character of the code page.
EditState ReadEdit(HWND edit, std::string text, WNDPROC control, bool countsCharacters) {
    DWORD start = 0, end = 0;
    CallWindowProcW(control, edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (!countsCharacters) return {std::move(text), {start, end}};
    const tavrino::edit::Selection bytes{tavrino::sjis::OffsetOfPosition(text, start), tavrino::sjis::OffsetOfPosition(text, end)};
    return {std::move(text), bytes};
}

}  // namespace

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
    const HWND control = GetDlgItem(m_hwnd, id);
    const auto field = m_fields.find(id);
    m_writing = true;
    if (field != m_fields.end()) CallWindowProcA(field->second.ansi, control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()));
    else SetWindowTextA(control, terminated.c_str());
    m_writing = false;
    m_written[id] = Written{terminated, ControlText(id)};
    // A refused edit's selection goes back when its message ends.
    if (field != m_fields.end() && !field->second.session.Open()) FollowSelection(field->second, control, WM_SETTEXT, 0, 0);
}

void Win32Dialog::RefuseEdit(int id) {
    const auto field = m_fields.find(id);
    if (field != m_fields.end()) field->second.session.Refuse();
}

std::string Win32Dialog::ControlText(int id) const {
    const HWND control = GetDlgItem(m_hwnd, id);
    if (control == nullptr) return {};
    const auto field = m_fields.find(id);
    return AnsiText(control, field != m_fields.end() ? field->second.ansi : nullptr);
}

std::string Win32Dialog::AnsiText(HWND control, WNDPROC ansi) {
    const auto send = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        return ansi != nullptr ? CallWindowProcA(ansi, control, message, wParam, lParam)
                               : SendMessageA(control, message, wParam, lParam);
    };
    std::string text(static_cast<std::size_t>(send(WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    const LRESULT n = send(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return text;
}

void Win32Dialog::LimitItemText(int id, std::size_t bytes) {
    const HWND edit = GetDlgItem(m_hwnd, id);
    ::SendMessageA(edit, EM_SETLIMITTEXT, bytes, 0);
    if (edit == nullptr) return;
    Field& field = m_fields[id];
    field.limit = bytes;
    if (field.previous == nullptr) {
        for (std::size_t i = 0; i < m_tmpl.controlCount; ++i)
            if (m_tmpl.controls[i].id == id) field.rules = EditStyleOf(m_tmpl.controls[i]);
        field.ansi = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC));
        SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&field));
        // The W form makes the control a Unicode window: it gets typed
        // characters as they are.
        field.previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Dialog::FieldProc)));
    }
}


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
    auto& field = *reinterpret_cast<Field*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
    const bool edits = message == WM_CHAR || message == WM_IME_CHAR || message == WM_IME_COMPOSITION ||
                       message == WM_KEYDOWN || message == WM_PASTE || message == WM_CUT || message == WM_CLEAR ||
                       message == WM_UNDO || message == EM_UNDO || message == EM_REPLACESEL ||
                       message == WM_CONTEXTMENU;
    if (field.session.Open()) return FieldMessage(field, edit, message, wParam, lParam);
    const bool owns = edits && field.session.Begin(field.caret);
    const LRESULT result = FieldMessage(field, edit, message, wParam, lParam);
    // The control may place its caret after the change it reported.
    if (owns) {
        if (const std::optional<tavrino::edit::Caret> restore = field.session.End()) {
            SetSelection(edit, *restore);
            field.caret = *restore;
            return result;
        }
    }
    FollowSelection(field, edit, message, wParam, lParam);
    return result;
}

// The selection with its direction: as EM_SETSEL set it, or as a change of
// one end of the one before (Shift with the arrows, a drag); a new one runs
// forward.
void Win32Dialog::FollowSelection(Field& field, HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD start = 0, end = 0;
    CallWindowProcW(field.previous, edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    tavrino::edit::Caret& caret = field.caret;
    const auto anchor = static_cast<DWORD>(wParam), position = static_cast<DWORD>(lParam);
    if (message == EM_SETSEL && std::min(anchor, position) == start && std::max(anchor, position) == end) {
        caret = {anchor, position};
    } else if (start == end) {
        caret = {start, start};
    } else if (caret.anchor == end) {
        caret = {end, start};
    } else {
        caret = {start, end};
    }
}

void Win32Dialog::SetSelection(HWND edit, const tavrino::edit::Caret& caret) {
    auto& field = *reinterpret_cast<Field*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
    CallWindowProcW(field.previous, edit, EM_SETSEL, caret.anchor, static_cast<LPARAM>(caret.position));
}

LRESULT Win32Dialog::FieldMessage(Field& field, HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = field.previous;
    // Replaces the selection through the rules, as the user's own, undoable edit.
    const auto replace = [&](const std::u32string& text, tavrino::edit::Source source) {
        const EditState state = ReadEdit(edit, AnsiText(edit, field.ansi), previous, EditLimitCountsCharacters());
        const tavrino::edit::Answer answer =
            tavrino::edit::Replace(state.text, state.selection, text, source, field.rules, field.limit, &EncodeAnsi);
        if (answer.beep) MessageBeep(MB_OK);
        if (answer)
            CallWindowProcA(field.ansi, edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(answer.edited->inserted.c_str()));
        return LRESULT{0};
    };
    const auto paste = [&] {
        const std::wstring text = ClipboardText(edit);
        return text.empty() ? LRESULT{0} : replace(Utf32(text), tavrino::edit::Source::Pasted);
    };
    // A character as the user typed it, or as an input method committed it.
    const auto typed = [&](WPARAM unit) {
        const auto c = static_cast<wchar_t>(unit);
        // Half of a character beyond the code page: refused, beeping once.
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c < 0xDC00) MessageBeep(MB_OK);
            return LRESULT{0};
        }
        return replace(std::u32string(1, c), tavrino::edit::Source::Typed);
    };
    switch (message) {
    case WM_PASTE: return paste();
    case WM_KEYDOWN:
        if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) return paste();
        break;
    case WM_CHAR:
        if (wParam == 0x16) return paste();  // Ctrl+V
        if (wParam < 0x20 || wParam == 0x7F) break;  // editing keys and shortcuts are the control's
        return typed(wParam);
    case WM_IME_CHAR: return typed(wParam);
    // A composition shows in the input method's own window at the caret,
    // never inside the field: the control would put it over the selection
    // as text the dialog reads. Its result goes in through the rules.
    case WM_IME_STARTCOMPOSITION:
        if (const HIMC context = ImmGetContext(edit)) {
            COMPOSITIONFORM form{CFS_POINT, {}, {}};
            GetCaretPos(&form.ptCurrentPos);
            ImmSetCompositionWindow(context, &form);
            ImmReleaseContext(edit, context);
        }
        return DefWindowProcW(edit, message, wParam, lParam);
    case WM_IME_ENDCOMPOSITION: return DefWindowProcW(edit, message, wParam, lParam);
    case WM_IME_COMPOSITION:
        if (lParam & GCS_RESULTSTR) {
            std::wstring result;
            if (const HIMC context = ImmGetContext(edit)) {
                const LONG size = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
                result.resize(static_cast<std::size_t>(std::max<LONG>(size, 0)) / sizeof(wchar_t));
                if (!result.empty()) ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), size);
                ImmReleaseContext(edit, context);
            }
            if (!result.empty()) replace(Utf32(result), tavrino::edit::Source::Typed);
            // What else the message says (a new composition) is the input method window's.
            const LPARAM rest = lParam & ~(GCS_RESULTSTR | GCS_RESULTCLAUSE | GCS_RESULTREADSTR | GCS_RESULTREADCLAUSE);
            return rest != 0 ? DefWindowProcW(edit, message, wParam, rest) : 0;
        }
        return DefWindowProcW(edit, message, wParam, lParam);
    default:
        break;
    }
    return CallWindowProcW(previous, edit, message, wParam, lParam);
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
