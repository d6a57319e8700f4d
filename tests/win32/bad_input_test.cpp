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

TEST(Win32Dialog, UnicodeOutsideTheCodePageAndFullWidthDigits) {
    for (const std::wstring& text : {std::wstring(L"\U0001F600"), std::wstring(L"\u20AC"), std::wstring(L"\uD55C")}) {
        for (const int id : kFields) {
            RunConverter([&](HWND dlg) {
                Type(dlg, IDC_DEC_EDIT, "65");
                PasteUnicode(dlg, id, text);
                ExpectConsistent(dlg);
            });
        }
    }
    RunConverter([](HWND dlg) {
        SelectAllAndPaste(dlg, IDC_DEC_EDIT, Ansi("１２"));
        EXPECT_EQ(FieldsOf(dlg), kEmpty);
        SelectAllAndPaste(dlg, IDC_TEXT_EDIT, Ansi("１２"));
        EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), AsShown(std::string("\x82\x50\x82\x51")));
        EXPECT_EQ(Bytes(dlg, IDC_HEX_EDIT), std::string("82508251"));
        SelectAllAndPaste(dlg, IDC_HEX_EDIT, "deadbeef");
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("3735928559"));
        ExpectConsistent(dlg);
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
