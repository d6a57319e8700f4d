// The driver of the Windows suite: runs the converter on the real dialog
// manager and delivers input the way Windows does (WM_CHAR for typed keys,
// WM_PASTE, key presses through the dialog manager, button clicks). Fields
// are read as the program keeps them, bytes of the ANSI code page (932), and
// each control must show its field's bytes as the system converts them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "consistency.h"
#include "core/notation.h"
#include "platform/win32/system_code_page.h"
#include "framework/win_app.h"
#include "platform/win32/win32_dialog.h"
#include "platform/win32/windows_api.h"
#include "res/resource.h"
#include "ui/converter_dlg.h"

namespace win32_test {

extern std::string g_exePath;   // the built Tavrino.exe, for its resources
extern std::string g_manifest;  // the manifest the build wrote for it


// Bytes of the ANSI code page for a UTF-8 literal.
inline std::string Ansi(const char* utf8) {
    wchar_t wide[256];
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
    char bytes[512];
    const int m = WideCharToMultiByte(CP_ACP, 0, wide, n, bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes, static_cast<std::size_t>(m > 0 ? m - 1 : 0));
}

inline std::map<UINT_PTR, std::function<void()>>& PendingTimers() {
    static std::map<UINT_PTR, std::function<void()>> pending;
    return pending;
}

inline void CALLBACK RunPending(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    auto it = PendingTimers().find(timer);
    if (it == PendingTimers().end()) return;
    const std::function<void()> run = std::move(it->second);
    PendingTimers().erase(it);
    run();
}

// Runs `fn` from a thread timer, inside whatever modal loop is running then.
inline void Later(std::function<void()> fn) { PendingTimers()[SetTimer(nullptr, 0, 10, RunPending)] = std::move(fn); }

// Drops the timers that have not fired: they may hold references into a run
// that is over (a dialog that never opened, a check that returned early).
inline void CancelPending() {
    for (const auto& entry : PendingTimers()) KillTimer(nullptr, entry.first);
    PendingTimers().clear();
}

inline HWND MainDialog() {
    auto* window = static_cast<afx::win32::Win32Dialog*>(AfxGetApp()->m_pMainWnd->GetBackendWindow());
    return window != nullptr ? window->Handle() : nullptr;
}

// Runs the converter modally as start-up does; `body` runs inside its modal
// loop and the dialog is cancelled afterwards if still open.
inline INT_PTR RunConverter(const std::function<void(HWND)>& body) {
    bool ran = false;
    Later([&body, &ran] {
        const HWND dlg = MainDialog();
        EXPECT_NE(dlg, nullptr);
        if (dlg == nullptr) return;
        ran = true;
        body(dlg);
        CancelPending();
        if (IsWindow(dlg) && IsWindowVisible(dlg)) SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    CConverterDlg converter;
    AfxGetApp()->m_pMainWnd = &converter;
    const INT_PTR result = converter.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    CancelPending();  // pending timers end with their run
    EXPECT_NE(result, -1);
    EXPECT_TRUE(ran) << "the dialog closed before its checks ran";
    return result;
}

inline HWND Item(HWND dlg, int id) { return GetDlgItem(dlg, id); }

inline std::string Text(HWND window) { return afx::win32::Win32Dialog::AnsiText(window); }

inline bool UnderWine();
inline std::string AsShown(const std::string& bytes);

// A field's bytes as the program keeps them; its control must show them as
// the system converts them (GetWindowTextA gives them back).
inline std::string Bytes(HWND dlg, int id) {
    auto* window = static_cast<afx::win32::Win32Dialog*>(AfxGetApp()->m_pMainWnd->GetBackendWindow());
    const std::string bytes = window->GetItemText(id);
    const std::string shown = Text(Item(dlg, id));
    if (shown != AsShown(bytes)) return "<shown otherwise: " + shown + ">";
    return bytes;
}

inline bool UnderWine() {
    static const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

// Every Wine difference a test met, for the summary at the end.
inline std::set<std::string>& WineDifferences() {
    static std::set<std::string> seen;
    return seen;
}

// What an edit control shows for `bytes`. Windows' ANSI edit controls keep
// the bytes; Wine's keep Unicode, so a byte that forms no character of the
// code page comes back as the stand-in it was converted to ("・", 81 45).
// The program keeps the right bytes either way; this is what a control read
// directly gives.
inline std::string AsShown(const std::string& bytes) {
    if (!UnderWine() || bytes.empty()) return bytes;
    std::wstring wide(bytes.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                                      static_cast<int>(wide.size()));
    std::string shown(bytes.size() * 2 + 2, '\0');
    const int m = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, shown.data(), static_cast<int>(shown.size()), nullptr, nullptr);
    shown.resize(static_cast<std::size_t>(m > 0 ? m : 0));
    if (shown != bytes) WineDifferences().insert(::testing::PrintToString(bytes) + " shows as " + ::testing::PrintToString(shown));
    return shown;
}

using tavrino::FieldTexts;

// The fields as the controls show them.
inline FieldTexts FieldsOf(HWND dlg) {
    return {Bytes(dlg, IDC_DEC_EDIT), Bytes(dlg, IDC_HEX_EDIT), Bytes(dlg, IDC_BIN_EDIT), Bytes(dlg, IDC_TEXT_EDIT)};
}

inline const FieldTexts kEmpty{};

// Handles what is queued, as the modal loop would (closing posts its command).
inline void Pump(HWND dlg) {
    for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);) {
        if (!IsDialogMessageA(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// Typed characters arrive as WM_CHAR; a character of several bytes
// committed by the input method arrives as one character (two WM_CHARs
// beyond the Basic Multilingual Plane).
inline void Type(HWND dlg, int id, const std::string& bytes) {
    const tavrino::edit::CodePage& codePage = afx::win32::SystemCodePage::Ansi();
    for (std::size_t i = 0; i < bytes.size(); i += codePage.CharacterSize(bytes, i)) {
        const std::size_t size = codePage.CharacterSize(bytes, i);
        if (size > 1) {
            wchar_t wide[2] = {};
            const int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data() + i, static_cast<int>(size), wide, 2);
            for (int u = 0; u < units; ++u) SendMessageW(Item(dlg, id), WM_CHAR, wide[u], 1);
        } else {
            SendMessageA(Item(dlg, id), WM_CHAR, static_cast<unsigned char>(bytes[i]), 1);
        }
    }
}

// Runs `keys` with `modifier` held, as the control reads it (GetKeyState).
template <typename Keys>
void WithKeyHeld(int modifier, Keys keys) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    const BYTE held = state[modifier];
    state[modifier] = 0x80;
    SetKeyboardState(state);
    keys();
    state[modifier] = held;
    SetKeyboardState(state);
}
template <typename Keys>
void WithShift(Keys keys) { WithKeyHeld(VK_SHIFT, keys); }

inline void Backspace(HWND dlg, int id) { SendMessageA(Item(dlg, id), WM_CHAR, VK_BACK, 1); }

// A key press as the modal loop hands it to the dialog manager.
inline void Press(HWND dlg, UINT vk) {
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        MSG msg{GetFocus(), message, vk, message == WM_KEYUP ? LPARAM(0xC0000001) : LPARAM(1), 0, {0, 0}};
        if (!IsDialogMessageA(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Characters the key produced (Enter and Escape in an edit) follow.
        for (MSG queued; PeekMessageA(&queued, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE);)
            if (!IsDialogMessageA(dlg, &queued)) DispatchMessageA(&queued);
    }
}

inline void Paste(HWND dlg, int id, const std::string& bytes) {
    if (!OpenClipboard(dlg)) return;
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    auto* data = static_cast<char*>(GlobalLock(memory));
    memcpy(data, bytes.c_str(), bytes.size() + 1);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
    SendMessageA(Item(dlg, id), WM_PASTE, 0, 0);
}

inline void SelectAllAndPaste(HWND dlg, int id, const std::string& bytes) {
    SendMessageA(Item(dlg, id), EM_SETSEL, 0, -1);
    Paste(dlg, id, bytes);
}

inline void Click(HWND dlg, int id) { SendMessageA(Item(dlg, id), BM_CLICK, 0, 0); }

// A clipboard that holds Unicode text only.
inline void SetClipboardUnicode(HWND dlg, const std::wstring& text) {
    if (!OpenClipboard(dlg)) return;
    EmptyClipboard();
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(memory), text.c_str(), size);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

inline void PasteUnicode(HWND dlg, int id, const std::wstring& text) {
    SetClipboardUnicode(dlg, text);
    SendMessageA(Item(dlg, id), EM_SETSEL, 0, -1);
    SendMessageA(Item(dlg, id), WM_PASTE, 0, 0);
}

// Chooses the item of the control's own context menu with command `id`,
// from inside the menu's modal loop, by its position.
inline void ChooseFromContextMenu(HWND edit, UINT id) {
    Later([id] {
        const HWND menuWindow = FindWindowA("#32768", nullptr);
        const auto menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
        // Home selects the first item; Down steps over separators (id 0).
        int steps = 0;
        for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
            if (GetMenuItemID(menu, i) == id) {
                PostMessageA(menuWindow, WM_KEYDOWN, VK_HOME, 0);
                for (int k = 0; k < steps; ++k) PostMessageA(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
                PostMessageA(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
                return;
            }
            if (GetMenuItemID(menu, i) != 0) ++steps;
        }
        ADD_FAILURE() << "no context menu with that item";
        EndMenu();
    });
    RECT rect{};
    GetWindowRect(edit, &rect);
    SendMessageA(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(rect.left + 2, rect.top + 2));
}

inline constexpr int kFields[] = {IDC_DEC_EDIT, IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT};

// The four fields describe one value (tests/support/consistency.h).
inline void ExpectConsistent(HWND dlg) {
    const FieldTexts shown = FieldsOf(dlg);
    EXPECT_EQ(tavrino::testing::WhatDisagrees(shown), "") << ::testing::PrintToString(shown);
}

}  // namespace win32_test

namespace tavrino {
// For GoogleTest's messages, found beside the type.
inline void PrintTo(const FieldTexts& texts, std::ostream* os) { *os << testing::Describe(texts); }
}  // namespace tavrino
