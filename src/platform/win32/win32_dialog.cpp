#include "platform/win32/win32_dialog.h"

#include <algorithm>
#include <optional>

#include "edit/clipboard.h"
#include "edit/unicode.h"
#include "platform/win32/field_accessible.h"
#include "platform/win32/system_code_page.h"

namespace afx::win32 {

namespace {

// Bytes of the code page as the system reads them.
std::wstring Wide(std::string_view bytes) {
    std::wstring text(bytes.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                      static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return text;
}

std::u32string Utf32(const std::wstring& text) { return tavrino::unicode::FromUtf16(text); }


// The control's units before byte `offset` of `bytes`: bytes in a control
// that keeps them, UTF-16 units in one that keeps Unicode (it holds the
// bytes as the system converts them).
std::size_t UnitsOf(const std::string& bytes, std::size_t offset, bool unicode) {
    offset = std::min(offset, bytes.size());
    if (!unicode || offset == 0) return offset;
    return static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(offset), nullptr, 0));
}

// The byte offset of the control's position `units`: the last one that
// many units hold (the system may show two bytes as one character).
std::size_t OffsetOf(const std::string& bytes, std::size_t units, bool unicode) {
    if (!unicode) return std::min(units, bytes.size());
    std::size_t found = 0;
    for (std::size_t offset = 0; offset <= bytes.size(); offset = SystemCodePage::Ansi().CharacterAfter(bytes, offset)) {
        if (UnitsOf(bytes, offset, true) > units) break;
        found = offset;
        if (offset == bytes.size()) break;
    }
    return found;
}

// The clipboard format that carries a copy's bytes beside its text.
UINT BytesFormat() {
    static const UINT format = RegisterClipboardFormatA(tavrino::edit::clipboard::kFormat);
    return format;
}

// The clipboard's data in `format`, as bytes; none when it has none.
std::optional<std::string> ClipboardData(UINT format) {
    const HANDLE data = GetClipboardData(format);
    const auto* bytes = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (bytes == nullptr) return std::nullopt;
    std::string out(bytes, GlobalSize(data));
    GlobalUnlock(data);
    return out;
}

bool SetClipboard(UINT format, const void* data, std::size_t size) {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    void* target = memory != nullptr ? GlobalLock(memory) : nullptr;
    if (target == nullptr) return false;
    std::copy_n(static_cast<const char*>(data), size, static_cast<char*>(target));
    GlobalUnlock(memory);
    if (SetClipboardData(format, memory) != nullptr) return true;
    GlobalFree(memory);
    return false;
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
        self->MakeFields();
        self->ShowCaptions();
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
    // A field's changes are its own edits, reported by the field; what its
    // control says of being shown a text is no edit.
    if (message == WM_COMMAND && (HIWORD(wParam) == EN_UPDATE || HIWORD(wParam) == EN_CHANGE) &&
        FieldOf(LOWORD(wParam)) != nullptr)
        return TRUE;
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

Win32Dialog::Field::Field(Win32Dialog& owner, int control, tavrino::edit::EditStyle style)
    : dialog(owner), id(control), content(style, SystemCodePage::Ansi(), tavrino::edit::UndoMode::OneLevel) {
    content.OnChange([this] {
        LRESULT result = 0;
        dialog.m_site.SiteMessage(WM_COMMAND, MAKEWPARAM(id, EN_UPDATE),
                                  reinterpret_cast<LPARAM>(GetDlgItem(dialog.m_hwnd, id)), result);
    });
}

// The template holds its captions in Unicode, but the dialog manager gives
// an ANSI dialog's controls theirs through the code page, which lacks the
// interface's Japanese outside a Japanese system (each such character "?").
// Those captions are set again as they stand, as Unicode text, which the
// controls draw as it is. The controls come in template order.
void Win32Dialog::ShowCaptions() {
    const auto show = [](HWND window, const char* utf8) {
        if (window == nullptr || utf8 == nullptr) return;
        std::wstring text;
        bool carried = true;
        for (const char32_t c : tavrino::unicode::FromUtf8(utf8)) {
            carried = carried && SystemCodePage::Ansi().Encode(c).has_value();
            tavrino::unicode::Append16(text, c);
        }
        if (!carried) DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    };
    show(m_hwnd, m_tmpl.caption);
    HWND child = GetWindow(m_hwnd, GW_CHILD);
    for (std::size_t i = 0; i < m_tmpl.controlCount && child != nullptr; ++i, child = GetWindow(child, GW_HWNDNEXT)) {
        const ControlTemplate& c = m_tmpl.controls[i];
        if (c.controlClass != ControlClass::Edit && c.iconId == 0) show(child, c.text);
    }
}

// Every edit control of the template becomes the host of a field, with the
// style the template gives it.
void Win32Dialog::MakeFields() {
    for (std::size_t i = 0; i < m_tmpl.controlCount; ++i) {
        const ControlTemplate& c = m_tmpl.controls[i];
        const HWND edit = GetDlgItem(m_hwnd, c.id);
        if (c.controlClass != ControlClass::Edit || edit == nullptr) continue;
        Field& field = m_fields.emplace_back(*this, c.id, EditStyleOf(c));
        field.ansi = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC));
        SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&field));
        // The W form makes the control a Unicode window: it gets typed
        // characters as they are.
        field.previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Dialog::FieldProc)));
    }
}

Win32Dialog::Field* Win32Dialog::FieldOf(int id) {
    for (Field& field : m_fields)
        if (field.id == id) return &field;
    return nullptr;
}

std::string Win32Dialog::GetItemText(int id) const {
    if (const Field* field = FieldOf(id)) return field->content.Bytes();
    const HWND control = GetDlgItem(m_hwnd, id);
    return control != nullptr ? AnsiText(control) : std::string();
}

void Win32Dialog::SetItemText(int id, std::string_view text) {
    Field* const field = FieldOf(id);
    if (field == nullptr) {
        SetWindowTextA(GetDlgItem(m_hwnd, id), std::string(text).c_str());
        return;
    }
    Field& shown = *field;
    // The program's text clears the modified flag, unless it is a refused
    // edit's own text coming back.
    if (!shown.content.Editing()) shown.modified = false;
    if (shown.content.Write(text)) Show(shown, GetDlgItem(m_hwnd, id));
}

void Win32Dialog::RefuseEdit(int id) {
    if (Field* const field = FieldOf(id)) field->content.Refuse();
}

std::string Win32Dialog::AnsiText(HWND control) {
    std::string text(static_cast<std::size_t>(::SendMessageA(control, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    const LRESULT n = ::SendMessageA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return text;
}

// The limit goes to the control, as the class library sends it. A field's
// is its own, lowered while another program asks for less.
void Win32Dialog::LimitItemText(int id, std::size_t bytes) {
    const HWND control = GetDlgItem(m_hwnd, id);
    Field* const field = FieldOf(id);
    if (field == nullptr) {
        ::SendMessageA(control, EM_SETLIMITTEXT, bytes, 0);
        return;
    }
    field->limit = bytes;
    ApplyLimit(*field, control);
}

void Win32Dialog::ApplyLimit(Field& field, HWND edit) {
    const std::size_t limit = std::min(field.limit, field.asked);
    field.content.SetLimit(limit);
    CallWindowProcW(field.previous, edit, EM_SETLIMITTEXT, limit, 0);
}

// The control shows the field: its bytes, through the ANSI procedure, and
// its selection with its direction.
void Win32Dialog::Show(Field& field, HWND edit) {
    const std::string& bytes = field.content.Bytes();
    if (field.shown != bytes) {
        CallWindowProcA(field.ansi, edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes.c_str()));
        field.shown = bytes;
    }
    const bool unicode = EditKeepsUnicode();
    const tavrino::edit::Caret caret = field.content.Selection();
    field.caret = {UnitsOf(bytes, caret.anchor, unicode), UnitsOf(bytes, caret.position, unicode)};
    CallWindowProcW(field.previous, edit, EM_SETSEL, field.caret.anchor, static_cast<LPARAM>(field.caret.position));
}

// Whether this system's edit controls keep Unicode (Wine's do; Windows' ANSI
// ones keep bytes), and so count positions in UTF-16 units: such a control,
// limited to one byte, takes a whole double-byte character.
bool Win32Dialog::EditKeepsUnicode() {
    static const bool counts = [] {
        // A character of several bytes in the code page: あ in the double-byte
        // ones and UTF-8; a single-byte code page has none, and there bytes
        // and units count alike.
        const wchar_t probe = 0x3042;
        char bytes[8] = {};
        BOOL usedDefault = FALSE;
        BOOL* const defaulted = GetACP() == tavrino::edit::kUtf8 ? nullptr : &usedDefault;
        if (WideCharToMultiByte(CP_ACP, 0, &probe, 1, bytes, 4, nullptr, defaulted) < 2 || usedDefault) return false;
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
    const LRESULT result = FieldMessage(field, edit, message, wParam, lParam);
    if (!field.content.Editing()) FollowSelection(field, edit, message, wParam, lParam);
    return result;
}

// The selection with its direction: as EM_SETSEL set it, or as a change of
// one end of the one before (Shift with the arrows, a drag); a new one runs
// forward. The field's selection follows it, in bytes.
void Win32Dialog::FollowSelection(Field& field, HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD start = 0, end = 0;
    CallWindowProcW(field.previous, edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    tavrino::edit::Caret& caret = field.caret;
    const auto anchor = static_cast<DWORD>(wParam), position = static_cast<DWORD>(lParam);
    const tavrino::edit::Caret before = caret;
    if (message == EM_SETSEL && std::min(anchor, position) == start && std::max(anchor, position) == end) {
        caret = {anchor, position};
    } else if (start == end) {
        caret = {start, start};
    } else if (caret.anchor == end) {
        caret = {end, start};
    } else {
        caret = {start, end};
    }
    if (caret.anchor == before.anchor && caret.position == before.position) return;
    const std::string& bytes = field.content.Bytes();
    const bool unicode = EditKeepsUnicode();
    field.content.Select({OffsetOf(bytes, caret.anchor, unicode), OffsetOf(bytes, caret.position, unicode)});
}

LRESULT Win32Dialog::FieldMessage(Field& field, HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    using tavrino::edit::Direction;
    using tavrino::edit::Extent;
    using tavrino::edit::Source;
    tavrino::edit::Field& content = field.content;
    const bool editable = (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) == 0;
    // Each edit answers; the control shows the field afterwards. One that
    // changed the text sets the modified flag.
    bool refused = false;
    const auto perform = [&](tavrino::edit::Outcome outcome) {
        if (outcome.beep) MessageBeep(MB_OK);
        if (outcome.changed) field.modified = true;
        refused = outcome.refused;
        Show(field, edit);
        return static_cast<LRESULT>(outcome.changed);
    };
    const auto erase = [&](Direction direction, Extent extent) {
        return editable ? perform(content.Delete(direction, extent)) : LRESULT{0};
    };
    // The selection's bytes on the clipboard: the text the system shows
    // them as, the bytes themselves for ANSI programs (so the system makes
    // none of its own from the text), and our payload beside them.
    const auto put = [&](std::string_view bytes) {
        if (bytes.empty() || !OpenClipboard(edit)) return false;
        const std::wstring text = Wide(bytes);
        const std::string payload = tavrino::edit::clipboard::Payload(bytes, Utf32(text));
        const std::string ansi(bytes);
        EmptyClipboard();
        SetClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        SetClipboard(CF_TEXT, ansi.c_str(), ansi.size() + 1);
        SetClipboard(BytesFormat(), payload.c_str(), payload.size() + 1);
        CloseClipboard();
        return true;
    };
    const auto copy = [&] { return static_cast<LRESULT>(put(content.SelectedBytes())); };
    // Our payload's bytes; else an ANSI program's text, as bytes, where they
    // read as the clipboard's Unicode text (what the system makes of
    // Unicode text alone reads as it only where it lost nothing) and hold
    // no line break (where a paste ends, as the text's does); else the
    // Unicode text.
    const auto paste = [&] {
        if (!editable || !OpenClipboard(edit)) return LRESULT{0};
        std::wstring text;
        if (const std::optional<std::string> wide = ClipboardData(CF_UNICODETEXT))
            text.assign(reinterpret_cast<const wchar_t*>(wide->data()), wide->size() / sizeof(wchar_t));
        text.resize(std::min(text.size(), text.find(L'\0')));
        const std::u32string chars = Utf32(text);
        std::string payload = ClipboardData(BytesFormat()).value_or(std::string());
        if (!tavrino::edit::clipboard::BytesOf(payload, chars)) {
            std::string ansi = ClipboardData(CF_TEXT).value_or(std::string());
            ansi.resize(std::min(ansi.size(), ansi.find('\0')));
            const bool kept = !ansi.empty() && ansi.find_first_of("\r\n") == std::string::npos && Wide(ansi) == text;
            payload = kept ? tavrino::edit::clipboard::Payload(ansi, chars) : std::string();
        }
        CloseClipboard();
        return perform(content.Paste(chars, payload));
    };
    const auto cut = [&] { return editable ? perform(content.Cut(put)) : LRESULT{0}; };
    const auto undo = [&] { return perform(content.Undo()); };  // one level: an undo after an undo redoes
    // A character as the user typed it, or as an input method committed it.
    const auto typed = [&](WPARAM unit) {
        const auto c = static_cast<wchar_t>(unit);
        // Half of a character beyond the code page: refused, beeping once.
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c < 0xDC00) MessageBeep(MB_OK);
            return LRESULT{0};
        }
        return editable ? perform(content.Insert(std::u32string(1, c), Source::Typed)) : LRESULT{0};
    };
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    switch (message) {
    // The system's own menu for an edit control, its items enabled as the
    // field has them (the control's undo is never the field's), each item
    // the message it names.
    case WM_CONTEXTMENU: {
        const HMODULE user32 = GetModuleHandleA("user32.dll");
        HMENU menu = LoadMenuA(user32, "EDITMENU");
        if (menu == nullptr) menu = LoadMenuA(user32, MAKEINTRESOURCEA(1));
        const HMENU popup = menu != nullptr ? GetSubMenu(menu, 0) : nullptr;
        if (popup == nullptr) break;
        SetFocus(edit);
        const bool selects = content.Selection().Selects();
        const auto enable = [popup](UINT id, bool on) { EnableMenuItem(popup, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
        enable(EM_UNDO, editable && content.CanUndo());
        enable(WM_UNDO, editable && content.CanUndo());
        enable(WM_CUT, editable && selects);
        enable(WM_COPY, selects);
        enable(WM_PASTE, editable && IsClipboardFormatAvailable(CF_UNICODETEXT));
        enable(WM_CLEAR, editable && selects);
        enable(EM_SETSEL, !content.Bytes().empty());
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (lParam == -1) {  // the menu key: at the caret
            GetCaretPos(&at);
            ClientToScreen(edit, &at);
        }
        const UINT command = static_cast<UINT>(
            TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, edit, nullptr));
        DestroyMenu(menu);
        if (command == EM_SETSEL) SendMessageW(edit, EM_SETSEL, 0, -1);
        else if (command != 0) SendMessageW(edit, command, 0, 0);
        return 0;
    }
    case WM_PASTE: return paste();
    case WM_COPY: return copy();
    case WM_CUT: return cut();
    case WM_CLEAR: return editable ? perform(content.Clear()) : 0;
    case WM_UNDO:
    case EM_UNDO: return editable ? undo() : 0;
    case EM_CANUNDO: return content.CanUndo();
    case EM_EMPTYUNDOBUFFER: content.ForgetHistory(); return 0;
    case EM_GETMODIFY: return field.modified;
    case EM_SETMODIFY: field.modified = wParam != 0; return 0;
    // Another program may lower the limit, never raise it past the field's
    // own (0 asks for the most there is); the program's own messages go
    // straight to the control.
    case EM_SETLIMITTEXT:
        field.asked = wParam == 0 ? SIZE_MAX : wParam;
        ApplyLimit(field, edit);
        return 0;
    // Another program's text, or its replacement of the selection, is an
    // edit like a paste; the control's own WM_SETTEXT goes to its procedure.
    // A text set as a whole is the program's, as a system control has it:
    // accepted (the same text too), it empties the history and the
    // modified flag.
    case WM_SETTEXT: {
        perform(content.ReplaceAll(lParam == 0 ? std::u32string() : Utf32(reinterpret_cast<const wchar_t*>(lParam))));
        if (refused) return FALSE;
        content.ForgetHistory();
        field.modified = false;
        return TRUE;
    }
    // An accessibility client sets the value as WM_SETTEXT does, and is told
    // whether the field took it.
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT))
            if (const LRESULT object = AnswerFieldObject(edit, wParam)) return object;
        break;
    case EM_REPLACESEL:
        if (lParam == 0) return 0;
        perform(content.Insert(Utf32(reinterpret_cast<const wchar_t*>(lParam)), Source::Pasted));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_DELETE) {
            if (shift && !control) return cut();
            return erase(Direction::Forward, control ? Extent::Word : Extent::Character);
        }
        if (wParam == VK_INSERT && shift && !control) return paste();
        if (wParam == VK_INSERT && control && !shift) return copy();
        break;
    case WM_CHAR:
        switch (wParam) {
        case 0x08: return erase(Direction::Backward, Extent::Character);  // Backspace
        case 0x7F: return erase(Direction::Backward, Extent::Word);       // Ctrl+Backspace
        case 0x03: return copy();                                         // Ctrl+C
        case 0x16: return paste();                                        // Ctrl+V
        case 0x18: return cut();                                          // Ctrl+X
        case 0x1A: return editable ? undo() : 0;                          // Ctrl+Z
        default: break;
        }
        if (wParam < 0x20) break;  // other keys and shortcuts are the control's; it edits nothing with them
        return typed(wParam);
    case WM_IME_CHAR: return typed(wParam);
    // A composition shows in the input method's own window at the caret,
    // never inside the field: the control would put it over the selection
    // as text. Its result goes in through the rules.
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
            if (!result.empty() && editable) perform(content.Insert(Utf32(result), Source::Typed));
            // What else the message says (a new composition) is the input method window's.
            const LPARAM rest = lParam & ~(GCS_RESULTSTR | GCS_RESULTCLAUSE | GCS_RESULTREADSTR | GCS_RESULTREADCLAUSE);
            return rest != 0 ? DefWindowProcW(edit, message, wParam, rest) : 0;
        }
        return DefWindowProcW(edit, message, wParam, lParam);
    default:
        break;
    }
    return CallWindowProcW(field.previous, edit, message, wParam, lParam);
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
