// What a user can throw at the dialog: long pastes, line breaks, garbage,
// characters outside the code page, long runs of keystrokes.
#include "driver.h"

#include <psapi.h>

#include <cstdio>
#include <random>

using namespace win32_test;

TEST(Win32Dialog, VeryLongPastesLineBreaksAndGarbage) {
    std::mt19937 rng(932);
    std::string garbage;
    for (int i = 0; i < 300; ++i) garbage += static_cast<char>(1 + rng() % 255);
    const std::string pastes[] = {std::string(100000, '7'), std::string(100000, '1'), std::string(100000, 'f'),
                                  "12\r\n34", "A\n", "\r\n", garbage, garbage.substr(100, 7)};
    for (const std::string& paste : pastes) {
        for (const int id : kFields) {
            RunConverter([&](HWND dlg) {
                Type(dlg, IDC_DEC_EDIT, "1094861636");
                SelectAllAndPaste(dlg, id, paste);
                ExpectConsistent(dlg);
                Paste(dlg, id, paste);
                ExpectConsistent(dlg);
            });
        }
    }
}

namespace {

using Door = void (*)(HWND dlg, HWND edit, const std::wstring& text);

// The ways a text gets into a field: four pastes and typing.
const std::pair<const char*, Door> kDoors[] = {
    {"WM_PASTE", [](HWND dlg, HWND edit, const std::wstring& text) {
         SetClipboardUnicode(dlg, text);
         SendMessageA(edit, WM_PASTE, 0, 0);
     }},
    {"Ctrl+V", [](HWND dlg, HWND edit, const std::wstring& text) {
         SetClipboardUnicode(dlg, text);
         SendMessageA(edit, WM_CHAR, 0x16, 1);  // what the key press gives
     }},
    {"Shift+Insert", [](HWND dlg, HWND edit, const std::wstring& text) {
         SetClipboardUnicode(dlg, text);
         WithShift([edit] { SendMessageA(edit, WM_KEYDOWN, VK_INSERT, 1); });
     }},
    {"the context menu's Paste", [](HWND dlg, HWND edit, const std::wstring& text) {
         SetClipboardUnicode(dlg, text);
         ChooseFromContextMenu(edit, WM_PASTE);
     }},
    {"typed", [](HWND, HWND edit, const std::wstring& text) {
         for (const wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
     }},
};

}  // namespace

// Every door refuses a character the code page lacks (never "?" or a
// look-alike), cuts what does not fit, and changes nothing when nothing fits.
TEST(Win32Dialog, EveryDoorMeetsTheRules) {
    struct Row {
        std::wstring entered;
        const char* text;  // the text field afterwards, from "A"
    };
    const Row rows[] = {
        {L"\u20AC", "A"},          // €
        {L"\u00E9", "A"},          // é
        {L"\u00B2", "A"},          // ²
        {L"\U0001F600", "A"},      // beyond the Basic Multilingual Plane
        {L"BCDEF", "ABCD"},        // cut to the room
        {L"\u301C", "A\x81\x60"},  // the JIS wave dash is the code page's ～
    };
    for (const auto& [name, door] : kDoors) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(name) + ", " + ::testing::PrintToString(row.entered));
            RunConverter([&](HWND dlg) {
                Type(dlg, IDC_TEXT_EDIT, "A");
                door(dlg, Item(dlg, IDC_TEXT_EDIT), row.entered);
                Pump(dlg);
                EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), std::string(row.text));
                ExpectConsistent(dlg);
                // A full field: nothing fits, nothing changes.
                SelectAllAndPaste(dlg, IDC_TEXT_EDIT, "WXYZ");
                door(dlg, Item(dlg, IDC_TEXT_EDIT), L"E");
                Pump(dlg);
                EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), std::string("WXYZ"));
            });
        }
    }
}

// A number pasted that does not fit its field whole is refused by every
// paste, never cut into another number; the text field keeps cutting.
TEST(Win32Dialog, EveryPasteRefusesANumberThatDoesNotFit) {
    struct Row {
        int id;
        const wchar_t* pasted;
    };
    const Row rows[] = {{IDC_DEC_EDIT, L"123456789012"}, {IDC_HEX_EDIT, L"123456789ABCDEF0"}};
    for (const auto& [name, door] : kDoors) {
        if (std::string_view(name) == "typed") continue;  // keys stop at the limit one by one
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(name) + ", field " + std::to_string(row.id));
            RunConverter([&](HWND dlg) {
                Type(dlg, IDC_DEC_EDIT, "12");
                SendMessageA(Item(dlg, row.id), EM_SETSEL, 0, -1);
                door(dlg, Item(dlg, row.id), row.pasted);
                Pump(dlg);
                EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("12"));
                ExpectConsistent(dlg);
            });
        }
    }
}

// Superscripts and full-width forms in the number fields: a digit's look-alike
// is refused, the full-width digit is the digit.
TEST(Win32Dialog, TypedLookAlikesAreRefused) {
    RunConverter([](HWND dlg) {
        Type(dlg, IDC_DEC_EDIT, "1");
        SendMessageW(Item(dlg, IDC_DEC_EDIT), WM_CHAR, 0x00B2, 1);  // ²
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("1"));
        SendMessageW(Item(dlg, IDC_DEC_EDIT), WM_CHAR, 0xFF14, 1);  // ４
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("14"));
        SelectAllAndPaste(dlg, IDC_HEX_EDIT, "7B");
        SendMessageW(Item(dlg, IDC_HEX_EDIT), WM_CHAR, 0x00B9, 1);  // ¹
        EXPECT_EQ(Bytes(dlg, IDC_HEX_EDIT), std::string("7B"));
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("123"));
    });
}

TEST(Win32Dialog, TenThousandKeystrokes) {
    RunConverter([](HWND dlg) {
        const char keys[] = "0123456789abcdefABCDEF xz%\b";
        const int buttons[] = {IDC_SHL1, IDC_SHL2, IDC_SHR1, IDC_SHR2};
        std::mt19937 rng(10000);
        auto next = [&rng](unsigned n) { return rng() % n; };
        auto strike = [&] {
            if (next(10) == 0) Click(dlg, buttons[next(4)]);
            else SendMessageA(Item(dlg, kFields[next(4)]), WM_CHAR, static_cast<unsigned char>(keys[next(sizeof keys - 1)]), 1);
        };
        auto committed = [] {
            PROCESS_MEMORY_COUNTERS_EX counters{};
            counters.cb = sizeof counters;
            GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
            return static_cast<long long>(counters.PagefileUsage);
        };
        for (int i = 0; i < 2000; ++i) strike();
        const long long before = committed();
        EXPECT_TRUE(before > 0);
        for (int i = 1; i <= 10000; ++i) {
            strike();
            if (i % 500 == 0) ExpectConsistent(dlg);
        }
        const long long grown = committed() - before;
        std::printf("  committed memory grew by %lld KiB over 10000 keystrokes\n", grown / 1024);
        EXPECT_TRUE(grown < 2 * 1024 * 1024);
    });
}

// Undo is the edit control's own (Ctrl+Z sends WM_UNDO); whatever it brings
// back, the four fields show one value afterwards.
TEST(Win32Dialog, UndoKeepsOneValue) {
    RunConverter([](HWND dlg) {
        std::mt19937 rng(932);
        const char keys[] = "0123456789abcdefABCDEF xz%";
        int undone = 0;
        for (int i = 0; i < 4000; ++i) {
            const HWND field = Item(dlg, kFields[rng() % 4]);
            switch (rng() % 6) {
            case 0: SendMessageA(field, EM_SETSEL, 0, -1); break;
            case 1: SendMessageA(field, WM_CHAR, VK_BACK, 1); break;
            case 2: {
                undone += SendMessageA(field, EM_CANUNDO, 0, 0) != 0 ? 1 : 0;
                SendMessageA(field, WM_CHAR, 0x1A, 1);  // Ctrl+Z
                ExpectConsistent(dlg);
                break;
            }
            default: SendMessageA(field, WM_CHAR, static_cast<unsigned char>(keys[rng() % (sizeof keys - 1)]), 1);
            }
        }
        EXPECT_TRUE(undone > 50) << undone;
    });
}

// An input method's result reaches the field as WM_IME_COMPOSITION with the
// result string; it goes through the rules like a typed character, over the
// selection, and a refused one leaves the selection where it was.
TEST(Win32Dialog, InputMethodResultsMeetTheRules) {
    const auto compose = [](HWND edit, const std::wstring& text) {
        const HIMC context = ImmGetContext(edit);
        ASSERT_NE(context, nullptr);
        ImmSetOpenStatus(context, TRUE);
        ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(text.c_str()),
                                 static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr, 0);
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        ImmReleaseContext(edit, context);
    };
    RunConverter([&](HWND dlg) {
        const HWND text = Item(dlg, IDC_TEXT_EDIT);
        SetFocus(text);
        Pump(dlg);  // the focus arrives, and with it the dialog manager's selection
        const auto atEnd = [text] { SendMessageA(text, EM_SETSEL, 0x7FFF, 0x7FFF); };
        Type(dlg, IDC_TEXT_EDIT, "A");
        atEnd();
        compose(text, L"\u3042");  // あ
        Pump(dlg);
        EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), Ansi("Aあ"));
        atEnd();
        compose(text, L"\u20AC");  // €: refused
        Pump(dlg);
        EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), Ansi("Aあ"));
        atEnd();
        Type(dlg, IDC_TEXT_EDIT, "B");
        // "A" selected from the right, then い: two bytes where one is free.
        SendMessageA(text, EM_SETSEL, 1, 0);
        compose(text, L"\u3044");
        Pump(dlg);
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("1099079746"));
        WithShift([text] {
            SendMessageA(text, WM_KEYDOWN, VK_RIGHT, 1);
            SendMessageA(text, WM_KEYUP, VK_RIGHT, LPARAM(0xC0000001));
        });
        DWORD start = 0, end = 0;
        SendMessageA(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 1u);  // the selection kept its direction: Shift+Right moved its caret off "A"
        EXPECT_EQ(end, 1u);
        const HWND dec = Item(dlg, IDC_DEC_EDIT);
        SetFocus(dec);
        Pump(dlg);
        SendMessageA(dec, EM_SETSEL, 0, -1);
        compose(dec, L"\uFF17");  // ７, full width
        Pump(dlg);
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("7"));
    });
}

// Where the control shows a stand-in for a byte that forms no character (Wine
// keeps Unicode), the program still reads the byte it wrote, through a
// refused edit of another field; once the user types over the stand-in, the
// field holds what was typed.
TEST(Win32Dialog, StandInsKeepTheirBytesUntilTypedOver) {
    RunConverter([](HWND dlg) {
        auto* window = static_cast<afx::win32::Win32Dialog*>(AfxGetApp()->m_pMainWnd->GetBackendWindow());
        Type(dlg, IDC_DEC_EDIT, "130");
        EXPECT_EQ(window->GetItemText(IDC_TEXT_EDIT), std::string("\x82"));
        Type(dlg, IDC_HEX_EDIT, "G");  // 82G: refused by the converter
        EXPECT_EQ(Bytes(dlg, IDC_HEX_EDIT), std::string("82"));
        EXPECT_EQ(window->GetItemText(IDC_TEXT_EDIT), std::string("\x82"));
        SendMessageA(Item(dlg, IDC_TEXT_EDIT), EM_SETSEL, 0, -1);
        SendMessageW(Item(dlg, IDC_TEXT_EDIT), WM_CHAR, 0x30FB, 1);  // a real ・
        EXPECT_EQ(window->GetItemText(IDC_TEXT_EDIT), std::string("\x81\x45"));
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("33093"));
    });
}
