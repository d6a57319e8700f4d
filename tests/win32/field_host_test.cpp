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
