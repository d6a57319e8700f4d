// The fields' byte limits, with double-byte characters arriving as they do
// for an ANSI window.
#include "driver.h"

#include "platform/win32/system_code_page.h"

using namespace win32_test;

TEST(Win32Dialog, LimitsHoldInEveryField) {
    RunConverter([](HWND dlg) {
        Type(dlg, IDC_DEC_EDIT, "12345678901");
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("1234567890"));
        Type(dlg, IDC_HEX_EDIT, "1");
        EXPECT_EQ(Bytes(dlg, IDC_HEX_EDIT), std::string("499602D2"));
        SelectAllAndPaste(dlg, IDC_TEXT_EDIT, "");
        Type(dlg, IDC_TEXT_EDIT, "\x82\xA0\x82\xA0\x82\xA0");
        EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), std::string("\x82\xA0\x82\xA0"));
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("2191557280"));
    });
}

// A double-byte character sent to the field as an ANSI window's message
// comes as two WM_CHAR messages (lead byte, then trail byte) or as one
// WM_IME_CHAR from the input method; a
// paste may come from a clipboard that holds Unicode only. Each keeps the
// text field's four-byte limit, as Windows' own ANSI edit controls do.
TEST(Win32Dialog, TextFieldKeepsItsByteLimitForDoubleByteCharacters) {
    using Enter = void (*)(HWND, const std::string&);
    const Enter ways[] = {
        [](HWND dlg, const std::string& ch) {
            for (const char byte : ch) SendMessageA(Item(dlg, IDC_TEXT_EDIT), WM_CHAR, static_cast<unsigned char>(byte), 1);
        },
        [](HWND dlg, const std::string& text) {
            const auto b = [&text](std::size_t i) { return static_cast<WPARAM>(static_cast<unsigned char>(text[i])); };
            for (std::size_t i = 0; i < text.size(); i += afx::win32::SystemCodePage::Ansi().CharacterSize(text, i)) {
                const bool pair = afx::win32::SystemCodePage::Ansi().CharacterSize(text, i) == 2;
                SendMessageA(Item(dlg, IDC_TEXT_EDIT), WM_IME_CHAR, pair ? (b(i) << 8) | b(i + 1) : b(i), 1);
            }
        },
    };
    for (const Enter enter : ways) {
        RunConverter([enter](HWND dlg) {
            enter(dlg, Ansi("あ"));
            enter(dlg, Ansi("い"));
            EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("2191557282"));
            DWORD before = 0, after = 0;
            SendMessageA(Item(dlg, IDC_TEXT_EDIT), EM_GETSEL, reinterpret_cast<WPARAM>(&before), 0);
            for (const char* more : {"A", "う"}) {
                enter(dlg, Ansi(more));  // refused, the caret stays
                SendMessageA(Item(dlg, IDC_TEXT_EDIT), EM_GETSEL, reinterpret_cast<WPARAM>(&after), 0);
                EXPECT_EQ(after, before);
                EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), Ansi("あい"));
                EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("2191557282"));
            }
            // Room for one byte takes a single-byte character but not a double-byte one.
            Backspace(dlg, IDC_TEXT_EDIT);
            enter(dlg, Ansi("A"));
            EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), Ansi("あA"));
            Backspace(dlg, IDC_TEXT_EDIT);
            Backspace(dlg, IDC_TEXT_EDIT);
            enter(dlg, Ansi("AB"));  // two single bytes, one message each
            enter(dlg, Ansi("う"));
            EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), Ansi("ABう"));
        });
    }
    struct Row {
        std::wstring unicode;  // pasted from a Unicode-only clipboard
        const char* expected;  // UTF-8, shown back in the field
        const char* decimal;
    };
    const Row rows[] = {
        {L"\u3042\u3044\u3046", "あい", "2191557282"},
        {L"A\u3042\u3044", "Aあ", "4293280"},
        {L"AB\u3042", "ABあ", "1094877856"},
        {L"ABC\u3042", "ABC", "4276803"},
        {L"AB\r\nCD", "AB", "16706"},
    };
    for (const Row& row : rows) {
        RunConverter([&row](HWND dlg) {
            PasteUnicode(dlg, IDC_TEXT_EDIT, row.unicode);
            EXPECT_EQ(Bytes(dlg, IDC_TEXT_EDIT), Ansi(row.expected));
            EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string(row.decimal));
            // The same text from an ANSI clipboard.
            SelectAllAndPaste(dlg, IDC_TEXT_EDIT, "");
            Type(dlg, IDC_DEC_EDIT, "1");
            char bytes[64];
            const int n = WideCharToMultiByte(CP_ACP, 0, row.unicode.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
            SelectAllAndPaste(dlg, IDC_TEXT_EDIT, std::string(bytes, static_cast<std::size_t>(n > 0 ? n - 1 : 0)));
            EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string(row.decimal));
        });
    }
}
