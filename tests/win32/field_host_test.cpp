// The edit controls as hosts of their fields: what other programs send them,
// the beep, and the context menu's Undo.
#include "driver.h"

using namespace win32_test;

namespace {

// Counts this program's MessageBeep calls by pointing its import at a counter.
class BeepCounter {
public:
    BeepCounter() { m_original = Swap(reinterpret_cast<void*>(&Counted)); }
    ~BeepCounter() { Swap(m_original); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;
    [[nodiscard]] int Count() const { return s_count; }

private:
    static BOOL WINAPI Counted(UINT) {
        ++s_count;
        return TRUE;
    }
    // Replaces the import address of MessageBeep; the one it held.
    static void* Swap(void* with) {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name != 0; ++entry) {
            if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), "user32.dll") != 0) continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
                const auto* name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (lstrcmpA(reinterpret_cast<const char*>(name->Name), "MessageBeep") != 0) continue;
                DWORD protection = 0;
                VirtualProtect(&slots->u1.Function, sizeof(void*), PAGE_READWRITE, &protection);
                void* previous = reinterpret_cast<void*>(slots->u1.Function);
                slots->u1.Function = reinterpret_cast<DWORD_PTR>(with);
                VirtualProtect(&slots->u1.Function, sizeof(void*), protection, &protection);
                return previous;
            }
        }
        ADD_FAILURE() << "no import of MessageBeep to count";
        return nullptr;
    }

    static inline int s_count = 0;
    void* m_original = nullptr;
};

}  // namespace

// Automation tools and UI Automation's value pattern set a field's text with
// WM_SETTEXT and EM_REPLACESEL: the field's rules hold for them as for typing.
TEST(Win32Dialog, TextSetByAnotherProgramMeetsTheRules) {
    RunConverter([](HWND dlg) {
        const HWND decimal = Item(dlg, IDC_DEC_EDIT), text = Item(dlg, IDC_TEXT_EDIT);
        SendMessageW(text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\u20AC"));  // €: not in the code page
        EXPECT_EQ(FieldsOf(dlg), kEmpty);
        SendMessageW(decimal, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\uFF14\uFF12"));  // full-width 42
        EXPECT_EQ(FieldsOf(dlg), (FieldTexts{"42", "2A", "00000000 00000000 00000000 00101010", "*"}));
        SendMessageA(Item(dlg, IDC_HEX_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("41"));
        EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), "A");
        SendMessageA(text, EM_SETSEL, 1, 1);
        SendMessageW(text, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\u00E9"));  // é: no look-alike
        EXPECT_EQ(Bytes(dlg, IDC_HEX_EDIT), "41");
        SendMessageA(text, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("B"));
        EXPECT_EQ(FieldsOf(dlg), (FieldTexts{"16706", "4142", "00000000 00000000 01000001 01000010", "AB"}));
        // A character of two codes set from outside gets the code Windows gives it.
        SendMessageW(text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\u7E8A"));  // 纊
        EXPECT_EQ(Bytes(dlg, IDC_HEX_EDIT), "FA5C");
    });
}

TEST(Win32Dialog, RefusedKeysBeepRefusedPastesDoNot) {
    const BeepCounter beeps;
    RunConverter([&beeps](HWND dlg) {
        Type(dlg, IDC_DEC_EDIT, "1x");  // a typed non-digit
        EXPECT_EQ(beeps.Count(), 1);
        SendMessageW(Item(dlg, IDC_TEXT_EDIT), WM_CHAR, 0x20AC, 1);  // € typed
        EXPECT_EQ(beeps.Count(), 2);
        SendMessageA(Item(dlg, IDC_DEC_EDIT), EM_SETSEL, 1, 1);
        PasteUnicode(dlg, IDC_DEC_EDIT, L"x");
        PasteUnicode(dlg, IDC_TEXT_EDIT, L"\u20AC");
        SendMessageA(Item(dlg, IDC_HEX_EDIT), EM_SETSEL, 0, 0);
        Backspace(dlg, IDC_HEX_EDIT);  // nothing to delete
        EXPECT_EQ(beeps.Count(), 2);
        EXPECT_EQ(FieldsOf(dlg), (FieldTexts{"1", "1", "00000000 00000000 00000000 00000001", "\x01"}));
    });
}

// The system's edit menu offers Undo after an edit the converter refused,
// and its Undo undoes the last accepted one.
TEST(Win32Dialog, ContextMenuUndoStaysAfterARefusal) {
    RunConverter([](HWND dlg) {
        const HWND decimal = Item(dlg, IDC_DEC_EDIT);
        Type(dlg, IDC_DEC_EDIT, "4294967296");  // the tenth digit is refused
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), "429496729");
        UINT undo = MF_GRAYED;
        bool shown = false;
        // Inside the menu's own loop: read its Undo item, then choose it.
        Later([&] {
            const HWND window = FindWindowA("#32768", nullptr);
            const auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
            shown = menu != nullptr;
            if (shown) undo = GetMenuState(menu, EM_UNDO, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED);
            const bool enabled = shown && undo == 0;
            const UINT vk = enabled ? 'U' : VK_ESCAPE;  // 元に戻す(&U)
            PostMessageA(window, WM_KEYDOWN, vk, 0);
            PostMessageA(window, WM_KEYUP, vk, LPARAM(0xC0000001));
        });
        RECT box{};
        GetWindowRect(decimal, &box);
        SendMessageA(decimal, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(decimal), MAKELPARAM(box.left + 4, box.top + 4));
        EXPECT_TRUE(shown) << "the edit menu did not open";
        EXPECT_EQ(undo, 0u) << "Undo is greyed out";
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), "42949672");
    });
}

namespace {

// The clipboard's ANSI text, or "(empty)" when it has none.
std::string ClipboardAnsi(HWND dlg) {
    std::string text = "(empty)";
    if (!OpenClipboard(dlg)) return "(busy)";
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void EmptyTheClipboard(HWND dlg) {
    if (!OpenClipboard(dlg)) return;
    EmptyClipboard();
    CloseClipboard();
}

}  // namespace

// The doors besides typing and pasting, as a user meets them in the decimal
// field holding 123: the context menu's Select All and Delete, Shift+Delete
// (a cut), and a character beyond the Basic Multilingual Plane, which
// arrives as two WM_CHARs and is refused with one beep.
TEST(Win32Dialog, MenuCommandsShiftDeleteAndSurrogatesMeetTheRules) {
    struct Row {
        const char* name;
        DWORD start, end;  // the selection first
        void (*act)(HWND edit);
        const char* decimal;  // afterwards
        const char* clipboard;
        DWORD selStart, selEnd;
        int beeps;
    };
    const Row rows[] = {
        {"Select All", 1, 1, [](HWND edit) { ChooseFromContextMenu(edit, EM_SETSEL); }, "123", "(empty)", 0, 3, 0},
        {"Delete of a selection", 0, 1, [](HWND edit) { ChooseFromContextMenu(edit, WM_CLEAR); }, "23", "(empty)", 0, 0, 0},
        {"Shift+Delete cuts the selection", 1, 2,
         [](HWND edit) { WithShift([edit] { SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 1); }); }, "13", "2", 1, 1, 0},
        {"Shift+Delete without a selection", 1, 1,
         [](HWND edit) { WithShift([edit] { SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 1); }); }, "123", "(empty)", 1, 1, 0},
        {"a character beyond the plane, as two WM_CHARs", 3, 3,
         [](HWND edit) {
             SendMessageW(edit, WM_CHAR, 0xD83D, 1);
             SendMessageW(edit, WM_CHAR, 0xDE00, 1);
         },
         "123", "(empty)", 3, 3, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BeepCounter beeps;
        const int before = beeps.Count();
        RunConverter([&](HWND dlg) {
            const HWND edit = Item(dlg, IDC_DEC_EDIT);
            Type(dlg, IDC_DEC_EDIT, "123");
            EmptyTheClipboard(dlg);
            SendMessageA(edit, EM_SETSEL, row.start, row.end);
            row.act(edit);
            Pump(dlg);
            EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string(row.decimal));
            ExpectConsistent(dlg);
            EXPECT_EQ(ClipboardAnsi(dlg), std::string(row.clipboard));
            DWORD start = 0, end = 0;
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, row.selStart);
            EXPECT_EQ(end, row.selEnd);
        });
        EXPECT_EQ(beeps.Count() - before, row.beeps);
    }
}

// An input method's composition window opens at the field's caret, and a
// commit the rules refuse leaves the field and its selection as they were,
// with the beep of a refused key.
TEST(Win32Dialog, CompositionWindowAtTheCaretAndARefusedCommit) {
    const BeepCounter beeps;
    RunConverter([&beeps](HWND dlg) {
        const HWND text = Item(dlg, IDC_TEXT_EDIT);
        SetFocus(text);
        Pump(dlg);
        Type(dlg, IDC_TEXT_EDIT, "AB");
        SendMessageA(text, EM_SETSEL, 1, 1);
        const HIMC context = ImmGetContext(text);
        ASSERT_NE(context, nullptr);
        SendMessageW(text, WM_IME_STARTCOMPOSITION, 0, 0);
        COMPOSITIONFORM form{};
        EXPECT_TRUE(ImmGetCompositionWindow(context, &form));
        POINT caret{};
        GetCaretPos(&caret);
        EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_POINT));
        EXPECT_EQ(form.ptCurrentPos.x, caret.x);
        EXPECT_EQ(form.ptCurrentPos.y, caret.y);
        EXPECT_GT(caret.x, 2);  // after "A", not at the field's start
        // い over a selection of "A": two bytes where the limit leaves one.
        Type(dlg, IDC_TEXT_EDIT, "CD");  // ACDB
        SendMessageA(text, EM_SETSEL, 2, 1);
        const int before = beeps.Count();
        std::wstring result = L"\u3044\u3044";
        ImmSetOpenStatus(context, TRUE);
        ImmSetCompositionStringW(context, SCS_SETSTR, result.data(), static_cast<DWORD>(result.size() * sizeof(wchar_t)), nullptr, 0);
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        Pump(dlg);
        EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), std::string("ACDB"));
        DWORD start = 0, end = 0;
        SendMessageA(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 1u);
        EXPECT_EQ(end, 2u);
        EXPECT_EQ(beeps.Count() - before, 1);
        ImmReleaseContext(text, context);
    });
}
