// The converter dialog on the real Windows dialog manager, driven the way
// Windows delivers input: WM_CHAR for typed keys, WM_PASTE, key presses
// through the dialog manager, button clicks. Field texts are checked as bytes
// of the ANSI code page (932).
#include <windows.h>

#include <psapi.h>

#include <functional>
#include <map>
#include <string>

#include "core/notation.h"
#include "framework/win_app.h"
#include "harness.h"
#include "platform/win32/win32_dialog.h"
#include "res/resource.h"
#include "ui/converter_dlg.h"

namespace {

// Filled in by main before any case runs; the version, template and manifest cases open this file.
std::string g_exePath;   // the built Tavrino.exe, for its resources
// The file's exact bytes, so that the manifest case can compare them one for one with the
// resource.
std::string g_manifest;  // the manifest the build wrote for it

// Bytes of the ANSI code page for a UTF-8 literal.
std::string Ansi(const char* utf8) {
    // The conversion goes through UTF-16: UTF-8 in, process code page out. The source length of -1
    // makes n count the terminator, so m counts it too and m - 1 drops it. For あ, n is 2 and m is
    // 3, which leaves the two bytes 82 A0. A literal too long for the 256 units fails to convert
    // and gives an empty string.
    wchar_t wide[256];
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
    char bytes[512];
    const int m = WideCharToMultiByte(CP_ACP, 0, wide, n, bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes, static_cast<std::size_t>(m > 0 ? m - 1 : 0));
}

// Work waiting for a thread timer, keyed by the id SetTimer returned. A timer callback receives
// nothing but that id, so the work has to be reachable from here.
std::map<UINT_PTR, std::function<void()>>& PendingTimers() {
    static std::map<UINT_PTR, std::function<void()>> pending;
    return pending;
}

// Called by whichever message loop dispatches the timer message. A timer repeats until killed, so
// it is killed first to make the work run once.
void CALLBACK RunPending(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    auto it = PendingTimers().find(timer);
    // An id without an entry belongs to work that was cancelled after its timer message had
    // already been queued; it is ignored.
    if (it == PendingTimers().end()) return;
    // The work is moved out and its entry erased before it runs, because it may call Later or
    // CancelPending, or open another modal loop, and all of these change the map.
    const std::function<void()> run = std::move(it->second);
    PendingTimers().erase(it);
    run();
}

// Runs `fn` from a thread timer, inside whatever modal loop is running then.
void Later(std::function<void()> fn) { PendingTimers()[SetTimer(nullptr, 0, 10, RunPending)] = std::move(fn); }

// Drops the timers that have not fired: they may hold references into a run
// that is over (a dialog that never opened, a check that returned early).
void CancelPending() {
    // KillTimer does not withdraw a timer message that is already queued. Emptying the map as well
    // makes RunPending ignore such a late one.
    for (const auto& entry : PendingTimers()) KillTimer(nullptr, entry.first);
    PendingTimers().clear();
}

HWND MainDialog() {
    // Needs m_pMainWnd to be set, as RunConverter does for the length of its modal run.
    auto* window = static_cast<afx::win32::Win32Dialog*>(AfxGetApp()->m_pMainWnd->GetBackendWindow());
    return window != nullptr ? window->Handle() : nullptr;
}

// Runs the converter modally as start-up does; `body` runs inside its modal
// loop and the dialog is cancelled afterwards if still open.
INT_PTR RunConverter(const std::function<void(HWND)>& body) {
    bool ran = false;
    // Queued before DoModal because that call does not return until the dialog ends, so a timer is
    // the way into its loop. Capturing by reference holds up since this frame outlives the modal
    // run, and the CancelPending after it drops a callback that never fired.
    Later([&body, &ran] {
        const HWND dlg = MainDialog();
        CHECK(dlg != nullptr);
        if (dlg == nullptr) return;
        ran = true;
        body(dlg);
        // Work the body queued may refer to the body's own locals, which are gone now that it has
        // returned. It must be dropped before the modal loop dispatches another timer.
        CancelPending();
        // A body that closed the dialog itself finds no cancel sent here, so DoModal returns the
        // result the body brought about, such as IDOK after Enter.
        if (IsWindow(dlg) && IsWindowVisible(dlg)) SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    CConverterDlg converter;
    // Must come before DoModal, since MainDialog and Bytes find the window through this pointer.
    AfxGetApp()->m_pMainWnd = &converter;
    const INT_PTR result = converter.DoModal();
    // The converter is a local of this function, so the application must not keep pointing at it.
    AfxGetApp()->m_pMainWnd = nullptr;
    CancelPending();  // pending timers end with their run
    CHECK(result != -1);
    CHECK(ran);  // a dialog that never ran its checks proves nothing
    return result;
}

HWND Item(HWND dlg, int id) { return GetDlgItem(dlg, id); }

// Reads at most 255 bytes and cuts a longer text. It serves window captions, and fields of a
// window that is not the converter.
std::string Text(HWND window) {
    char buffer[256];
    const int n = GetWindowTextA(window, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

// A field's bytes as the converter reads them.
std::string Bytes(HWND dlg, int id) {
    // For the converter's own window the text comes from the program's GetItemText, so a check
    // sees what the conversion code sees; for another window it falls back to the control's window
    // text.
    auto* window = static_cast<afx::win32::Win32Dialog*>(AfxGetApp()->m_pMainWnd->GetBackendWindow());
    return window != nullptr && window->Handle() == dlg ? window->GetItemText(id) : Text(Item(dlg, id));
}

// A snapshot of all four fields. Comparing them as one value makes a failed check print the whole
// row, not just the field that differs.
struct Shown {
    std::string decimal, hex, binary, text;
    bool operator==(const Shown& o) const {
        return decimal == o.decimal && hex == o.hex && binary == o.binary && text == o.text;
    }
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{" << harness::Show(s.decimal) << ", " << harness::Show(s.hex) << ", " << harness::Show(s.binary)
              << ", " << harness::Show(s.text) << "}";
}

Shown FieldsOf(HWND dlg) {
    // The order has to follow the members of Shown, because the aggregate is filled by position.
    return {Bytes(dlg, IDC_DEC_EDIT), Bytes(dlg, IDC_HEX_EDIT), Bytes(dlg, IDC_BIN_EDIT), Bytes(dlg, IDC_TEXT_EDIT)};
}

// The state before any input and after a field is emptied. It is not the same as the value zero,
// which shows "0" in the number fields.
const Shown kEmpty{"", "", "", ""};

// Handles what is queued, as the modal loop would (closing posts its command).
void Pump(HWND dlg) {
    // PeekMessage returns at once on an empty queue, so the loop ends there instead of waiting for
    // input as the modal loop does. Messages the dialog manager has consumed must not be
    // dispatched a second time.
    for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);) {
        if (!IsDialogMessageA(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// Typed characters arrive as WM_CHAR; a double-byte character committed by
// the input method arrives as one character.
void Type(HWND dlg, int id, const std::string& bytes) {
    // The bytes are in the ANSI code page. A lead byte with another byte after it is joined into
    // one UTF-16 character, so 82 A0 arrives as a single U+3042; a lead byte at the very end goes
    // alone. Messages are sent straight to the field, so it need not have the focus, and each is
    // handled before the next is sent.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (IsDBCSLeadByte(c) && i + 1 < bytes.size()) {
            const auto trail = static_cast<unsigned char>(bytes[++i]);
            const char pair[2] = {static_cast<char>(c), static_cast<char>(trail)};
            wchar_t wide = 0;
            MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pair, 2, &wide, 1);
            SendMessageW(Item(dlg, id), WM_CHAR, wide, 1);
        } else {
            SendMessageA(Item(dlg, id), WM_CHAR, c, 1);
        }
    }
}

// Edit controls delete on the backspace character, not on the key press, hence WM_CHAR. One call
// removes a whole character, so both bytes of い go together.
void Backspace(HWND dlg, int id) { SendMessageA(Item(dlg, id), WM_CHAR, VK_BACK, 1); }

// A key press as the modal loop hands it to the dialog manager.
void Press(HWND dlg, UINT vk) {
    // GetFocus is asked again for the key release, so when Tab moves the focus on the press, the
    // release goes to the newly focused control.
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        // In the release's LPARAM the two top bits say that the key was down before and is now
        // going up; the low word is a repeat count of 1, as in the press.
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

void Paste(HWND dlg, int id, const std::string& bytes) {
    // Opening with the dialog as owner matters: after EmptyClipboard with no owner window,
    // SetClipboardData fails. If another process holds the clipboard, nothing is pasted and the
    // field stays as it is.
    if (!OpenClipboard(dlg)) return;
    EmptyClipboard();
    // The clipboard needs movable memory and a terminated text, hence the extra byte.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    auto* data = static_cast<char*>(GlobalLock(memory));
    memcpy(data, bytes.c_str(), bytes.size() + 1);
    GlobalUnlock(memory);
    // From here the system owns the memory, so it is not freed.
    SetClipboardData(CF_TEXT, memory);
    // The clipboard must be closed before WM_PASTE, because the edit control opens it itself to
    // read the text.
    CloseClipboard();
    SendMessageA(Item(dlg, id), WM_PASTE, 0, 0);
}

void SelectAllAndPaste(HWND dlg, int id, const std::string& bytes) {
    // Start 0 and end -1 select the whole text, so the paste replaces it. With an empty string
    // this is how the cases clear a field.
    SendMessageA(Item(dlg, id), EM_SETSEL, 0, -1);
    Paste(dlg, id, bytes);
}

void Click(HWND dlg, int id) { SendMessageA(Item(dlg, id), BM_CLICK, 0, 0); }

void PasteUnicode(HWND dlg, int id, const std::wstring& text) {
    if (!OpenClipboard(dlg)) return;
    EmptyClipboard();
    // In bytes, not characters, and with the terminator counted.
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(memory), text.c_str(), size);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    // Unlike Paste, this one selects everything itself and so replaces the field's text.
    SendMessageA(Item(dlg, id), EM_SETSEL, 0, -1);
    SendMessageA(Item(dlg, id), WM_PASTE, 0, 0);
}

// The random keystroke case indexes this with 0 to 3, so a change in length has to be matched
// there.
const int kFields[] = {IDC_DEC_EDIT, IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT};

// The four fields describe one value: the decimal field's. Every other field
// shows that value formatted or the user's own spelling of it, within limits.
void ExpectConsistent(HWND dlg) {
    // The decimal text is read into a value, and that value is formatted in every notation. A
    // field passes if it equals the formatted text or reads back as the same value: with "0012" in
    // decimal, the decimal field differs from the formatted "12" but still reads as 12.
    const Shown shown = FieldsOf(dlg);
    const tavrino::FieldTexts texts{shown.decimal, shown.hex, shown.binary, shown.text};
    for (const tavrino::Notation n : tavrino::kAllNotations) CHECK(tavrino::TextOf(texts, n).size() <= tavrino::FieldLimit(n));
    // No decimal text means no value, so the other three must be empty as well.
    if (shown.decimal.empty()) {
        CHECK_EQ(shown, kEmpty);
        return;
    }
    const tavrino::ReadOutcome value = tavrino::ReadDecimal(shown.decimal);
    CHECK(value.kind == tavrino::ReadKind::Value);
    const tavrino::FieldTexts formatted = tavrino::FormatAll(value.value);
    for (const tavrino::Notation n : tavrino::kAllNotations) {
        const std::string& text = tavrino::TextOf(texts, n);
        const tavrino::ReadOutcome own = tavrino::ReadNotation(n, text);
        const bool same = text == tavrino::TextOf(formatted, n) ||
                          (own.kind == tavrino::ReadKind::Value && own.value == value.value);
        // A hex, binary or text field that gets here already differs from its formatted text, so
        // the comparison fails; it is written as one so that the report shows both rows. The
        // decimal field's own spelling stands on both sides.
        if (!same) CHECK_EQ(shown, (Shown{shown.decimal, formatted.m_strHex, formatted.m_strBinary, formatted.m_strText}));
    }
}


}  // namespace

// The byte strings in the cases below, such as 82 A0 for あ, and the results of Ansi hold in this
// code page alone, so a failure here explains many others.
TEST_CASE(RunsInCodePage932) { CHECK_EQ(GetACP(), 932u); }

TEST_CASE(StartsEmptyCentredWithDecimalFocused) {
    RunConverter([](HWND dlg) {
        CHECK_EQ(FieldsOf(dlg), kEmpty);
        CHECK(GetFocus() == Item(dlg, IDC_DEC_EDIT));
        CHECK_EQ(Text(dlg), std::string("Tavrino v1.01"));
        // The dialog can be minimized but neither maximized nor resized.
        const LONG style = GetWindowLongA(dlg, GWL_STYLE);
        CHECK((style & WS_MAXIMIZEBOX) == 0);
        CHECK((style & WS_MINIMIZEBOX) != 0);
        CHECK((style & WS_THICKFRAME) == 0);
        MONITORINFO info{};
        // GetMonitorInfo fails unless the size is set first.
        info.cbSize = sizeof info;
        GetMonitorInfoA(MonitorFromWindow(dlg, MONITOR_DEFAULTTOPRIMARY), &info);
        RECT window{};
        GetWindowRect(dlg, &window);
        // The centres may differ by one pixel, because halving an odd width or height rounds.
        CHECK(std::abs((window.left + window.right) / 2 - (info.rcWork.left + info.rcWork.right) / 2) <= 1);
        CHECK(std::abs((window.top + window.bottom) / 2 - (info.rcWork.top + info.rcWork.bottom) / 2) <= 1);
    });
}

TEST_CASE(TypingInEachNotation) {
    struct Row {
        int field;
        std::string keys;
        Shown expected;
    };
    // The field typed into keeps the user's spelling while the others are formatted: "0012" stays,
    // next to hex "C" and 32 grouped binary digits. The text field is the value's bytes with the
    // highest first, so 82 A0 is 0x82A0, or 33440. Zero has an empty text.
    const Row rows[] = {
        {IDC_DEC_EDIT, "0012", {"0012", "C", "00000000 00000000 00000000 00001100", "\x0C"}},
        {IDC_HEX_EDIT, "5", {"5", "5", "00000000 00000000 00000000 00000101", "\x05"}},
        {IDC_BIN_EDIT, "101", {"5", "5", "101", "\x05"}},
        {IDC_BIN_EDIT, "0", {"0", "0", "0", ""}},
        {IDC_TEXT_EDIT, "A", {"65", "41", "00000000 00000000 00000000 01000001", "A"}},
        {IDC_TEXT_EDIT, "\x82\xA0", {"33440", "82A0", "00000000 00000000 10000010 10100000", "\x82\xA0"}},
    };
    for (const Row& row : rows) {
        RunConverter([&row](HWND dlg) {
            Type(dlg, row.field, row.keys);
            CHECK_EQ(FieldsOf(dlg), row.expected);
        });
    }
}

TEST_CASE(InvalidKeystrokeAndPasteAreUndone) {
    RunConverter([](HWND dlg) {
        // The largest 32-bit value is 4294967295. A further 6 would make 4294967296, one too many,
        // so all four fields must stay as they were.
        Type(dlg, IDC_DEC_EDIT, "429496729");
        const Shown before = FieldsOf(dlg);
        Type(dlg, IDC_DEC_EDIT, "6");
        CHECK_EQ(FieldsOf(dlg), before);
        // A prefix, a letter past F and a sign: each paste replaces the whole selection, and each
        // must be undone as a whole.
        for (const char* paste : {"0x1F", "1G", "-1"}) {
            SelectAllAndPaste(dlg, IDC_HEX_EDIT, paste);
            CHECK_EQ(FieldsOf(dlg), before);
        }
    });
    // Starting from empty fields, "12a" must leave nothing behind; its valid beginning "12" is not
    // kept.
    RunConverter([](HWND dlg) {
        Paste(dlg, IDC_DEC_EDIT, "12a");
        CHECK_EQ(FieldsOf(dlg), kEmpty);
    });
}

TEST_CASE(DecimalRefusesTypedNonDigitsAndHexTurnsCapital) {
    RunConverter([](HWND dlg) {
        // The letter and the minus sign are refused one by one while the digits around them stay,
        // which gives "12".
        Type(dlg, IDC_DEC_EDIT, "1a-2");
        CHECK_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("12"));
        // Leading zeros survive a paste as they do typing. 42 is 0x2A, the code of "*".
        SelectAllAndPaste(dlg, IDC_DEC_EDIT, "0042");
        CHECK_EQ(FieldsOf(dlg), (Shown{"0042", "2A", "00000000 00000000 00000000 00101010", "*"}));
        SelectAllAndPaste(dlg, IDC_HEX_EDIT, "");
        Type(dlg, IDC_HEX_EDIT, "ff");
        CHECK_EQ(FieldsOf(dlg), (Shown{"255", "FF", "00000000 00000000 00000000 11111111", "\xFF"}));
    });
}

TEST_CASE(EmptyingAFieldClearsAll) {
    for (const int id : {IDC_DEC_EDIT, IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT}) {
        RunConverter([id](HWND dlg) {
            Type(dlg, id, "1");
            // Shows that the key had an effect, so the empty row after Backspace is not just the
            // starting state. "1" is valid in every field; in the text field it is the character's
            // code, 49.
            CHECK(!Bytes(dlg, IDC_DEC_EDIT).empty());
            Backspace(dlg, id);
            CHECK_EQ(FieldsOf(dlg), kEmpty);
        });
    }
}

TEST_CASE(BinaryOneCharacterDeletionClears) {
    RunConverter([](HWND dlg) {
        Type(dlg, IDC_DEC_EDIT, "5");
        // With 5 entered, the binary field shows four groups of eight digits, and positions 10 to
        // 11 hold one zero of the second group. Deleting it leaves a group of seven, and the
        // expected outcome is that all fields clear, not that the rest is read as a shorter
        // number.
        SendMessageA(Item(dlg, IDC_BIN_EDIT), EM_SETSEL, 10, 11);
        // WM_CLEAR deletes the selection without touching the clipboard.
        SendMessageA(Item(dlg, IDC_BIN_EDIT), WM_CLEAR, 0, 0);
        CHECK_EQ(FieldsOf(dlg), kEmpty);
    });
}

TEST_CASE(LimitsHoldInEveryField) {
    RunConverter([](HWND dlg) {
        // Ten digits fit, so the eleventh is refused.
        Type(dlg, IDC_DEC_EDIT, "12345678901");
        CHECK_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("1234567890"));
        // 1234567890 is 0x499602D2, which already fills the eight places of the hex field.
        Type(dlg, IDC_HEX_EDIT, "1");
        CHECK_EQ(Bytes(dlg, IDC_HEX_EDIT), std::string("499602D2"));
        SelectAllAndPaste(dlg, IDC_TEXT_EDIT, "");
        // Three characters of two bytes each; the four-byte limit lets two of them in, and
        // 0x82A082A0 is 2191557280.
        Type(dlg, IDC_TEXT_EDIT, "\x82\xA0\x82\xA0\x82\xA0");
        CHECK_EQ(Bytes(dlg, IDC_TEXT_EDIT), std::string("\x82\xA0\x82\xA0"));
        CHECK_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("2191557280"));
    });
}

// A double-byte character reaches an ANSI window as two WM_CHAR messages
// (lead byte, then trail byte) or as one WM_IME_CHAR from the input method; a
// paste may come from a clipboard that holds Unicode only. Each keeps the
// text field's four-byte limit, as Windows' own ANSI edit controls do.
TEST_CASE(TextFieldKeepsItsByteLimitForDoubleByteCharacters) {
    using Enter = void (*)(HWND, const std::string&);
    const Enter ways[] = {
        [](HWND dlg, const std::string& ch) {
            // The cast keeps a byte such as 0x82 from being sign-extended into a huge WPARAM where
            // char is signed.
            for (const char byte : ch) SendMessageA(Item(dlg, IDC_TEXT_EDIT), WM_CHAR, static_cast<unsigned char>(byte), 1);
        },
        [](HWND dlg, const std::string& ch) {
            const auto b = [&ch](std::size_t i) { return static_cast<WPARAM>(static_cast<unsigned char>(ch[i])); };
            // WM_IME_CHAR carries a double-byte character with the lead byte in the high half: 82
            // A0 becomes 0x82A0.
            SendMessageA(Item(dlg, IDC_TEXT_EDIT), WM_IME_CHAR, ch.size() == 2 ? (b(0) << 8) | b(1) : b(0), 1);
        },
    };
    for (const Enter enter : ways) {
        RunConverter([enter](HWND dlg) {
            enter(dlg, Ansi("あ"));
            enter(dlg, Ansi("い"));
            // The bytes 82 A0 82 A2 read as 0x82A082A2, or 2191557282. The field is now full.
            CHECK_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("2191557282"));
            DWORD before = 0, after = 0;
            // Only the start of the selection is asked for, which is the caret's position as long
            // as nothing is selected.
            SendMessageA(Item(dlg, IDC_TEXT_EDIT), EM_GETSEL, reinterpret_cast<WPARAM>(&before), 0);
            for (const char* more : {"A", "う"}) {
                enter(dlg, Ansi(more));  // refused, the caret stays
                SendMessageA(Item(dlg, IDC_TEXT_EDIT), EM_GETSEL, reinterpret_cast<WPARAM>(&after), 0);
                CHECK_EQ(after, before);
                CHECK_EQ(Bytes(dlg, IDC_TEXT_EDIT), Ansi("あい"));
                CHECK_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("2191557282"));
            }
            // Room for one byte takes a single-byte character but not a double-byte one.
            Backspace(dlg, IDC_TEXT_EDIT);
            enter(dlg, Ansi("A"));
            CHECK_EQ(Bytes(dlg, IDC_TEXT_EDIT), Ansi("あA"));
            // One Backspace takes the "A" and the next both bytes of あ, so the field is empty
            // again.
            Backspace(dlg, IDC_TEXT_EDIT);
            Backspace(dlg, IDC_TEXT_EDIT);
            enter(dlg, Ansi("AB"));  // two single bytes, one message each
            enter(dlg, Ansi("う"));
            CHECK_EQ(Bytes(dlg, IDC_TEXT_EDIT), Ansi("ABう"));
        });
    }
    struct Row {
        std::wstring unicode;  // pasted from a Unicode-only clipboard
        const char* expected;  // UTF-8, shown back in the field
        const char* decimal;
    };
    // A text is cut between characters, never inside one. "A" with two kana needs five bytes, so い
    // is dropped and 0x4182A0 is 4293280. After "ABC" one byte is free, yet あ needs two, so
    // nothing of it is taken. A line break ends the text: "AB" is 0x4142, or 16706.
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
            CHECK_EQ(Bytes(dlg, IDC_TEXT_EDIT), Ansi(row.expected));
            CHECK_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string(row.decimal));
            // The same text from an ANSI clipboard.
            SelectAllAndPaste(dlg, IDC_TEXT_EDIT, "");
            // Puts another value in place, so that an ANSI paste that did nothing could not pass
            // on what the Unicode paste left behind.
            Type(dlg, IDC_DEC_EDIT, "1");
            char bytes[64];
            // The source length of -1 makes n count the terminator, which the string built below
            // leaves out.
            const int n = WideCharToMultiByte(CP_ACP, 0, row.unicode.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
            SelectAllAndPaste(dlg, IDC_TEXT_EDIT, std::string(bytes, static_cast<std::size_t>(n > 0 ? n - 1 : 0)));
            CHECK_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string(row.decimal));
        });
    }
}

TEST_CASE(ShiftButtons) {
    struct Row {
        const char* decimal;
        int button;
        Shown expected;
    };
    // Shifting an empty dialog leaves it empty. "0012" loses its zeros because the result is
    // formatted anew: 12 doubled is 24. 1073741824 is 2 to the 30th, so a left shift by two pushes
    // its only bit out of the 32 and gives 0, now with all 32 binary digits. Right shifts bring in
    // zeros: 0xFFFFFFFF becomes 0x7FFFFFFF, not itself.
    const Row rows[] = {
        {"", IDC_SHL1, kEmpty},
        {"0012", IDC_SHL1, {"24", "18", "00000000 00000000 00000000 00011000", "\x18"}},
        {"255", IDC_SHL2, {"1020", "3FC", "00000000 00000000 00000011 11111100", "\x03\xFC"}},
        {"1073741824", IDC_SHL2, {"0", "0", "00000000 00000000 00000000 00000000", ""}},
        {"4294967295", IDC_SHR1, {"2147483647", "7FFFFFFF", "01111111 11111111 11111111 11111111", "\x7F\xFF\xFF\xFF"}},
        {"4294967295", IDC_SHR2, {"1073741823", "3FFFFFFF", "00111111 11111111 11111111 11111111", "\x3F\xFF\xFF\xFF"}},
    };
    for (const Row& row : rows) {
        RunConverter([&row](HWND dlg) {
            Type(dlg, IDC_DEC_EDIT, row.decimal);
            Click(dlg, row.button);
            CHECK_EQ(FieldsOf(dlg), row.expected);
        });
    }
}

TEST_CASE(TabOrderFollowsTheTemplate) {
    RunConverter([](HWND dlg) {
        // Ten presses go once round the dialog, from the decimal field back to it. Each step
        // starts where the one before ended, so one wrong stop makes later checks fail too.
        const int expected[] = {IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT, IDC_SHL2, IDC_SHL1, IDC_SHR1,
                                IDC_SHR2,     IDCANCEL,     IDC_ABOUT_BUTTON, IDC_DEC_EDIT};
        for (const int id : expected) {
            Press(dlg, VK_TAB);
            CHECK_EQ(GetDlgCtrlID(GetFocus()), id);
        }
    });
}

TEST_CASE(EnterInAFieldEndsThroughOk) {
    for (const int id : {IDC_DEC_EDIT, IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT}) {
        const INT_PTR result = RunConverter([id](HWND dlg) {
            // Press sends its key to the focused window, whereas Type addresses the field
            // directly, so the focus has to be set for Enter to start from this field.
            SetFocus(Item(dlg, id));
            Type(dlg, id, "1");
            Press(dlg, VK_RETURN);
        });
        CHECK_EQ(result, INT_PTR(IDOK));
    }
}

TEST_CASE(EnterOnAFocusedButtonPressesIt) {
    const INT_PTR result = RunConverter([](HWND dlg) {
        Type(dlg, IDC_DEC_EDIT, "1");
        // With TRUE as the last argument, the message takes a window handle. Unlike a bare
        // SetFocus, it also lets the dialog manager move the default button, which is what Enter
        // presses.
        SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(dlg, IDC_SHL1)), TRUE);
        Press(dlg, VK_RETURN);
        CHECK_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("2"));
        // Still open: Enter went to the shift button, turning 1 into 2, and not to OK.
        CHECK(IsWindowVisible(dlg));
    });
    CHECK_EQ(result, INT_PTR(IDCANCEL));  // cancelled by the fixture afterwards
}

TEST_CASE(EscapeExitAndCloseCancel) {
    const std::function<void(HWND)> ways[] = {
        [](HWND dlg) { Press(dlg, VK_ESCAPE); },
        [](HWND dlg) { Click(dlg, IDCANCEL); },
        [](HWND dlg) { SendMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& way : ways) {
        const INT_PTR result = RunConverter([&way](HWND dlg) {
            way(dlg);
            Pump(dlg);
            // This has to be checked inside the run, because RunConverter would itself cancel a
            // dialog left open and return the same IDCANCEL.
            CHECK(!IsWindowVisible(dlg));
        });
        CHECK_EQ(result, INT_PTR(IDCANCEL));
    }
}

namespace {

// Checks the About box from inside its own modal loop, then closes it with `close`.
void ExpectAboutBox(HWND converter, bool& seen, std::function<void(HWND)> close) {
    // Call this before the action that opens the box, since that action does not return until the
    // box is closed. The work then runs in the box's own loop. The reference to `seen` stays valid
    // because the caller waits in that same action.
    Later([converter, &seen, close] {
        const HWND about = GetActiveWindow();
        // If the box did not open, the active window is still the converter or none at all; `seen`
        // stays false and the caller's check reports it.
        seen = about != nullptr && about != converter;
        if (!seen) return;
        CHECK_EQ(Text(about), Ansi("ﾊﾞｰｼﾞｮﾝ情報"));
        CHECK(GetWindow(about, GW_OWNER) == converter);
        // The owner is disabled while the box is up, which is what makes it modal.
        CHECK(!IsWindowEnabled(converter));
        close(about);
        // Closing may only post a command, so the queue is worked off before checking that the box
        // is gone.
        Pump(about);
        CHECK(!IsWindow(about) || !IsWindowVisible(about));
    });
}

}  // namespace

TEST_CASE(AboutBoxOpensOverTheDialogAndCloses) {
    const std::function<void(HWND)> closers[] = {
        [](HWND about) { Press(about, VK_ESCAPE); },
        [](HWND about) { Press(about, VK_RETURN); },
        [](HWND about) { Click(about, IDOK); },
        [](HWND about) { SendMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& close : closers) {
        RunConverter([&close](HWND dlg) {
            Type(dlg, IDC_DEC_EDIT, "7");
            bool seen = false;
            ExpectAboutBox(dlg, seen, close);
            Click(dlg, IDC_ABOUT_BUTTON);
            // Click comes back only once the box has closed, so the queued checks have run by now
            // if they were going to.
            CHECK(seen);
            // The owner must accept input again after the box, whichever way it was closed.
            CHECK(IsWindowEnabled(dlg));
            CHECK_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("7"));
        });
    }
}

TEST_CASE(AboutBoxStaysInsideTheWorkArea) {
    RunConverter([](HWND dlg) {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoA(MonitorFromWindow(dlg, MONITOR_DEFAULTTOPRIMARY), &info);
        const RECT work = info.rcWork;
        RECT converter{};
        GetWindowRect(dlg, &converter);
        const int w = converter.right - converter.left, h = converter.bottom - converter.top;
        // Partly off each edge: the About box is centred over it, then kept inside.
        const POINT places[] = {{work.left - 150, work.top - 40}, {work.right - w + 150, work.bottom - h + 40}};
        for (const POINT at : places) {
            // Moves without resizing. The first place hangs 150 pixels out on the left and 40 at
            // the top of the work area, the second as far out on the right and at the bottom.
            SetWindowPos(dlg, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            bool seen = false;
            Later([dlg, &seen, work] {
                const HWND about = GetActiveWindow();
                seen = about != nullptr && about != dlg;
                if (!seen) return;
                RECT r{};
                GetWindowRect(about, &r);
                CHECK(r.left >= work.left && r.top >= work.top);
                CHECK(r.right <= work.right && r.bottom <= work.bottom);
                // Ends the box's loop so that the click that opened it can return.
                Click(about, IDOK);
            });
            Click(dlg, IDC_ABOUT_BUTTON);
            CHECK(seen);
        }
    });
}

TEST_CASE(SystemMenuHasNoAddedItemButTheCommandOpensAbout) {
    RunConverter([](HWND dlg) {
        // FALSE asks for the window's current menu; TRUE would reset it to the standard one and
        // hide any change.
        const HMENU menu = GetSystemMenu(dlg, FALSE);
        CHECK(menu != nullptr);
        // GetMenuState answers -1 for an item that does not exist.
        CHECK_EQ(GetMenuState(menu, IDM_ABOUT, MF_BYCOMMAND), UINT(-1));
        const int count = GetMenuItemCount(menu);
        // The last entry is not a separator either, so no divider was left where an added item
        // would follow.
        CHECK(count > 0 && (GetMenuState(menu, count - 1, MF_BYPOSITION) & MF_SEPARATOR) == 0);

        bool seen = false;
        ExpectAboutBox(dlg, seen, [](HWND about) { Click(about, IDOK); });
        // The command is sent directly, which shows that it works without a menu item.
        SendMessageA(dlg, WM_SYSCOMMAND, IDM_ABOUT, 0);
        CHECK(seen);
        seen = false;
        ExpectAboutBox(dlg, seen, [](HWND about) { Click(about, IDOK); });
        SendMessageA(dlg, WM_SYSCOMMAND, IDM_ABOUT | 0x000F, 0);  // the low four bits are the system's
        CHECK(seen);
    });
}

TEST_CASE(IconsAndDragIconAreTheApplicationIconAtTheSystemDpi) {
    RunConverter([](HWND dlg) {
        const auto big = reinterpret_cast<HICON>(SendMessageA(dlg, WM_GETICON, ICON_BIG, 0));
        const auto small = reinterpret_cast<HICON>(SendMessageA(dlg, WM_GETICON, ICON_SMALL, 0));
        CHECK(big != nullptr);
        CHECK(big == small);
        CHECK(reinterpret_cast<HICON>(SendMessageA(dlg, WM_QUERYDRAGICON, 0, 0)) == big);
        // GetIconInfo hands out new copies of both bitmaps, and the caller has to delete them, as
        // is done at the end.
        ICONINFO info{};
        CHECK(GetIconInfo(big, &info) != FALSE);
        BITMAP bitmap{};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        CHECK_EQ(bitmap.bmWidth, LONG(GetSystemMetrics(SM_CXICON)));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    });
}

namespace {

// A minimized converter window whose paint device is a bitmap the test reads.
class IconicWindow : public afx::DialogWindow {
public:
    IconicWindow(int width, int height) : m_width(width), m_height(height) {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO bmi{};
        // A picture of 200 by 200 pixels with 32 bits each. The negative height puts the top row
        // first, so the pixel at x, y is m_pixels[y * 200 + x].
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -200, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_bitmap = CreateDIBSection(m_dc, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels), nullptr, 0);
        SelectObject(m_dc, m_bitmap);
        SetViewportOrgEx(m_dc, 50, 50, nullptr);  // room for negative positions
    }
    ~IconicWindow() override {
        // The DC goes first: a bitmap cannot be deleted while it is still selected into one.
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    // The painted area's top-left corner in client coordinates.
    [[nodiscard]] POINT PaintedOrigin() const {
        // Finds the smallest x and y among the pixels that are not zero, relying on the bitmap
        // starting out as zeros. Taking off 50 undoes the shifted origin, so pixel 35 means client
        // position -15. If nothing was painted the result stays at 1000, which no real pixel can
        // give.
        POINT origin{1000, 1000};
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (m_pixels[y * 200 + x] != 0) {
                    origin.x = std::min<LONG>(origin.x, x - 50);
                    origin.y = std::min<LONG>(origin.y, y - 50);
                }
        return origin;
    }
    // Set once WM_ICONERASEBKGND has arrived carrying this window's own DC; a message with another
    // DC does not count.
    bool erased = false;

    std::string GetItemText(int) const override { return {}; }
    void SetItemText(int, std::string_view) override {}
    void LimitItemText(int, std::size_t) override {}
    HMENU GetSystemMenu(bool) override { return nullptr; }
    HICON SetIcon(HICON, bool) override { return nullptr; }
    bool IsIconic() const override { return true; }
    RECT GetClientRect() const override { return {0, 0, m_width, m_height}; }
    LRESULT SendMessageA(UINT message, WPARAM wParam, LPARAM) override {
        erased = erased || (message == WM_ICONERASEBKGND && reinterpret_cast<HDC>(wParam) == m_dc);
        return 0;
    }
    // The same DC is handed out each time and EndPaint leaves it alone, so the picture can still
    // be read after painting.
    HDC BeginPaint() override { return m_dc; }
    void EndPaint(HDC) override {}
    void EndDialog(INT_PTR) override {}

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    // Points into the memory of m_bitmap and is valid only as long as that bitmap exists.
    DWORD* m_pixels = nullptr;
};

class PaintProbe : public CConverterDlg {
public:
    LRESULT Paint(afx::DialogWindow& window) {
        // Puts the fake window in place of a real one and passes a single WM_PAINT through the
        // dialog's own message handling. The pointer is cleared afterwards because the window
        // belongs to the caller.
        m_pWindow = &window;
        LRESULT result = 0;
        WindowProc(WM_PAINT, 0, 0, result);
        m_pWindow = nullptr;
        return result;
    }
};

}  // namespace

TEST_CASE(MinimizedWindowPaintsTheIconCentred) {
    const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    struct Row {
        int width, height;
    };
    // A minimized window's client area may be empty: (0 - 32 + 1) / 2 is -15.
    // Where the icon's own picture starts inside its square.
    IconicWindow reference(0, 0);
    // Drawn at 0, 0, the icon shows how far its first visible pixel lies from the corner of its
    // square. Subtracting this inset below leaves just the position the dialog chose.
    DrawIcon(reference.BeginPaint(), 0, 0, AfxGetApp()->LoadIcon(IDI_MAIN));
    const POINT inset = reference.PaintedOrigin();
    // With a 32-pixel icon, 36 gives (36 - 32 + 1) / 2 = 2, while 100 by 41 gives 34 and 5. The
    // empty area covers a negative offset, where integer division rounds towards zero.
    for (const Row row : {Row{0, 0}, Row{36, 36}, Row{100, 41}}) {
        IconicWindow window(row.width, row.height);
        PaintProbe probe;
        probe.Paint(window);
        CHECK(window.erased);
        const POINT origin = window.PaintedOrigin();
        CHECK_EQ(origin.x - inset.x, LONG((row.width - cx + 1) / 2));
        CHECK_EQ(origin.y - inset.y, LONG((row.height - cy + 1) / 2));
    }
    RunConverter([](HWND dlg) {
        ShowWindow(dlg, SW_MINIMIZE);
        CHECK(IsIconic(dlg));
        // Makes a pending paint happen now, while the real window is still minimized.
        UpdateWindow(dlg);
        ShowWindow(dlg, SW_RESTORE);
        CHECK(!IsIconic(dlg));
    });
}

namespace {

// Walks a version resource: each node is wLength, wValueLength, wType, key,
// value, children, every part DWORD-aligned.
struct VersionNode {
    std::wstring key;
    // Points into the resource data, so the buffer must outlive the node.
    const BYTE* value;
    // Counted in UTF-16 units for a text value and in bytes for a binary one.
    WORD valueLength;
    std::vector<VersionNode> children;
};

VersionNode ParseVersion(const BYTE* p) {
    // Rounds an offset from the node's start up to a multiple of four: 5 to 8 all become 8.
    // Measuring from the node works because each child itself begins on such a boundary.
    auto align = [](const BYTE* base, const BYTE* q) { return base + ((q - base + 3) & ~3); };
    const WORD length = *reinterpret_cast<const WORD*>(p);
    VersionNode node{L"", nullptr, *reinterpret_cast<const WORD*>(p + 2), {}};
    // The key follows the three header words, which take six bytes.
    const auto* key = reinterpret_cast<const wchar_t*>(p + 6);
    node.key = key;
    const BYTE* q = align(p, reinterpret_cast<const BYTE*>(key + node.key.size() + 1));
    node.value = q;
    const WORD type = *reinterpret_cast<const WORD*>(p + 4);
    // Type 1 is text, whose length counts two-byte units and must be doubled to step over it.
    q = align(p, q + (type == 1 ? node.valueLength * 2 : node.valueLength));
    // Children fill the rest of the node up to its wLength. A child's own length leaves out the
    // padding after it, so the step to the next one is rounded up.
    while (q < p + length) {
        node.children.push_back(ParseVersion(q));
        q = align(p, q + *reinterpret_cast<const WORD*>(q));
    }
    return node;
}

}  // namespace

TEST_CASE(VersionResourceOfTheBuiltProgram) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(g_exePath.c_str(), &handle);
    CHECK(size > 0);
    if (size == 0) return;
    std::vector<BYTE> data(size);
    CHECK(GetFileVersionInfoA(g_exePath.c_str(), 0, size, data.data()) != FALSE);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // The root block is the fixed part of the resource. The pointer received leads into `data` and
    // is not freed.
    CHECK(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) != FALSE);
    if (fixed == nullptr) return;
    CHECK_EQ(fixed->dwFileVersionMS, DWORD(0x00010000));
    CHECK_EQ(fixed->dwFileVersionLS, DWORD(0x00010000));
    CHECK_EQ(fixed->dwProductVersionMS, DWORD(0x00010000));
    CHECK_EQ(fixed->dwProductVersionLS, DWORD(0x00010000));
    CHECK_EQ(fixed->dwFileFlagsMask, DWORD(0x3F));
    CHECK_EQ(fixed->dwFileFlags, DWORD(0));
    CHECK_EQ(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
    CHECK_EQ(fixed->dwFileType, DWORD(VFT_APP));
    CHECK_EQ(fixed->dwFileSubtype, DWORD(0));
    CHECK_EQ(fixed->dwFileDateMS | fixed->dwFileDateLS, DWORD(0));

    const VersionNode root = ParseVersion(data.data());
    const VersionNode* strings = nullptr;
    const VersionNode* vars = nullptr;
    for (const VersionNode& child : root.children) {
        if (child.key == L"StringFileInfo") strings = &child;
        if (child.key == L"VarFileInfo") vars = &child;
    }
    CHECK(strings != nullptr && strings->children.size() == 1);
    CHECK(vars != nullptr && vars->children.size() == 1);
    if (strings == nullptr || strings->children.size() != 1 || vars == nullptr || vars->children.empty()) return;
    const VersionNode& table = strings->children[0];
    // The key is the language and the code page in hexadecimal, the same pair as in the
    // Translation entry: 0411 is Japanese and 04b0 is 1200, Unicode.
    CHECK(table.key == L"041104b0");
    // The order counts too, since entries are compared by position. A null value stands for any
    // text that is not empty.
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"Comments", L""},           {L"CompanyName", L""},
        {L"FileDescription", L"Tavrino"}, {L"FileVersion", L"1, 0, 1, 0"},
        {L"InternalName", L"Converter"}, {L"LegalCopyright", nullptr},
        {L"OriginalFilename", L"Tavrino.EXE"}, {L"ProductName", L"Tavrino"},
        {L"ProductVersion", L"1, 0, 1, 0"},
    };
    CHECK_EQ(table.children.size(), std::size(expected));
    // The shorter length bounds the loop, so a differing count is reported above without reading
    // past either list.
    for (std::size_t i = 0; i < std::min(table.children.size(), std::size(expected)); ++i) {
        const VersionNode& entry = table.children[i];
        CHECK(entry.key == expected[i].first);
        const std::wstring value(reinterpret_cast<const wchar_t*>(entry.value));
        if (expected[i].second != nullptr) CHECK(value == expected[i].second);
        else CHECK(!value.empty());
    }
    const auto* translation = reinterpret_cast<const WORD*>(vars->children[0].value);
    CHECK(vars->children[0].key == L"Translation");
    CHECK_EQ(translation[0], WORD(0x0411));
    CHECK_EQ(translation[1], WORD(0x04B0));
}

namespace {

// Reads a dialog template resource as the dialog manager does, independently
// of the code that wrote it.
class TemplateReader {
public:
    // A cursor over 16-bit words. Each read moves it on, so the calls must follow the template's
    // layout exactly; one skipped field puts all later ones out of step.
    explicit TemplateReader(const void* data) : m_p(static_cast<const WORD*>(data)) {}
    WORD Word() { return *m_p++; }
    DWORD Dword() {
        // The low word comes first. It is read in a statement of its own because the order of two
        // reads within one expression would not be fixed.
        const DWORD low = Word();
        return low | (DWORD(Word()) << 16);
    }
    short Short() { return static_cast<short>(Word()); }
    std::wstring Text() {
        std::wstring text;
        for (WORD w; (w = Word()) != 0;) text += static_cast<wchar_t>(w);
        return text;
    }
    // A text, or 0xFFFF and an ordinal (returned as "#N").
    std::wstring TextOrOrdinal() {
        // Looks ahead without moving. An absent menu or class is a single zero word, which Text
        // reads as an empty string.
        if (*m_p != 0xFFFF) return Text();
        Word();
        return L"#" + std::to_wstring(Word());
    }
    void AlignDword(const void* base) {
        // The cursor moves in steps of two bytes, so it can be off by two at most and one word of
        // padding is enough.
        if ((reinterpret_cast<const BYTE*>(m_p) - static_cast<const BYTE*>(base)) % 4 != 0) ++m_p;
    }

private:
    const WORD* m_p;
};

std::wstring Wide(const char* utf8) {
    wchar_t wide[256];
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
    return std::wstring(wide, static_cast<std::size_t>(n > 0 ? n - 1 : 0));
}

// Compares the RT_DIALOG resource `id` of `module`, language Japanese, with
// the dialog's table.
void ExpectTemplateResource(HMODULE module, UINT id) {
    const DialogTemplate* table = AfxFindDialogTemplate(id);
    CHECK(table != nullptr);
    const HRSRC found = FindResourceExA(module, RT_DIALOG, MAKEINTRESOURCEA(id), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    CHECK(found != nullptr);
    if (table == nullptr || found == nullptr) return;
    const void* data = LockResource(LoadResource(module, found));
    TemplateReader r(data);
    // The two template formats differ in their header, in the order of style and extended style,
    // in the font fields and in the width of a control's id, so this flag steers the reading
    // throughout.
    const bool extended = table->extended;
    DWORD style = 0, exStyle = 0;
    if (extended) {
        // The extended format announces itself with version 1 and the signature 0xFFFF; the help
        // id follows.
        CHECK_EQ(r.Word(), WORD(1));
        CHECK_EQ(r.Word(), WORD(0xFFFF));
        CHECK_EQ(r.Dword(), DWORD(0));
        exStyle = r.Dword();
        style = r.Dword();
    } else {
        // A plain template must not begin with that same pair, or it would be taken for an
        // extended one.
        CHECK(*static_cast<const WORD*>(data) != 1 || static_cast<const WORD*>(data)[1] != 0xFFFF);
        style = r.Dword();
        exStyle = r.Dword();
    }
    CHECK_EQ(style, table->style);
    CHECK_EQ(exStyle, table->exStyle);
    const WORD count = r.Word();
    CHECK_EQ(std::size_t(count), table->controlCount);
    CHECK_EQ(r.Short(), table->x);
    CHECK_EQ(r.Short(), table->y);
    CHECK_EQ(r.Short(), table->cx);
    CHECK_EQ(r.Short(), table->cy);
    CHECK(r.TextOrOrdinal().empty());  // no menu
    CHECK(r.TextOrOrdinal().empty());  // the dialog class
    CHECK(r.Text() == Wide(table->caption));
    // The font fields are present only with this style, and the reads that follow depend on them.
    CHECK((style & DS_SETFONT) != 0);
    CHECK_EQ(r.Word(), table->pointSize);
    if (extended) {
        CHECK_EQ(r.Word(), table->weight);
        // Italic and character set take one byte each. Read as one word, italic is the low byte
        // and the character set the high one.
        const WORD italicAndCharset = r.Word();
        CHECK_EQ(italicAndCharset & 0xFF, table->italic ? 1 : 0);
        CHECK_EQ(italicAndCharset >> 8, int(table->charset));
    }
    CHECK(r.Text() == Wide(table->fontFace));
    // The predefined class ordinals of buttons, edit fields and static controls.
    const std::map<ControlClass, std::wstring> atoms = {
        {ControlClass::Button, L"#128"}, {ControlClass::Edit, L"#129"}, {ControlClass::Static, L"#130"}};
    for (std::size_t i = 0; i < std::min<std::size_t>(count, table->controlCount); ++i) {
        const ControlTemplate& c = table->controls[i];
        // Every control entry starts on a four-byte boundary, counted from the start of the
        // template.
        r.AlignDword(data);
        DWORD controlStyle = 0;
        if (extended) {
            CHECK_EQ(r.Dword(), DWORD(0));  // help id
            CHECK_EQ(r.Dword(), DWORD(0));  // extended style
            controlStyle = r.Dword();
        } else {
            controlStyle = r.Dword();
            CHECK_EQ(r.Dword(), DWORD(0));
        }
        // The tables leave out the two styles that all controls share, so they are added for the
        // comparison.
        CHECK_EQ(controlStyle, DWORD(WS_CHILD | WS_VISIBLE | c.style));
        CHECK_EQ(r.Short(), c.x);
        CHECK_EQ(r.Short(), c.y);
        CHECK_EQ(r.Short(), c.cx);
        CHECK_EQ(r.Short(), c.cy);
        // The id is 32 bits wide in the extended format and 16 in the plain one. Reading the wrong
        // width would shift everything after it.
        if (extended) CHECK_EQ(static_cast<int>(r.Dword()), c.id);
        else CHECK_EQ(r.Word(), static_cast<WORD>(c.id));
        CHECK(r.TextOrOrdinal() == atoms.at(c.controlClass));
        const std::wstring text = r.TextOrOrdinal();
        // A control with an icon stores the icon's number in place of its text, which the reader
        // returns as "#" and that number.
        CHECK(text == (c.iconId != 0 ? L"#" + std::to_wstring(c.iconId) : Wide(c.text)));
        CHECK_EQ(r.Word(), WORD(0));  // no creation data
    }
}

}  // namespace

TEST_CASE(DialogTemplatesAreResourcesOfTheTables) {
    // Loaded as data, the program's resources can be read without running any of its code.
    const HMODULE program = LoadLibraryExA(g_exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    CHECK(program != nullptr);
    for (const HMODULE module : {program, GetModuleHandleA(nullptr)}) {
        // A null module would mean the test program itself to the resource functions, so a failed
        // load has to be skipped rather than checked.
        if (module == nullptr) continue;
        ExpectTemplateResource(module, IDD_ABOUT);
        ExpectTemplateResource(module, IDD_CONVERTER);
    }
    if (program != nullptr) FreeLibrary(program);
}

// The manifest resource is the one the build wrote: system DPI aware,
// asInvoker, and no request for version 6 of the common controls.
TEST_CASE(ManifestResourceOfTheBuiltProgram) {
    const HMODULE program = LoadLibraryExA(g_exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    CHECK(program != nullptr);
    if (program == nullptr) return;
    const HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(1), RT_MANIFEST);
    CHECK(found != nullptr);
    if (found != nullptr) {
        // The length comes from the resource, because its data does not end in a terminator.
        const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, found))),
                                   SizeofResource(program, found));
        CHECK_EQ(manifest, g_manifest);
        CHECK(manifest.find("<dpiAware>true</dpiAware>") != std::string::npos);
        CHECK(manifest.find("level=\"asInvoker\"") != std::string::npos);
        CHECK(manifest.find("Common-Controls") == std::string::npos);
    }
    FreeLibrary(program);
}

// Every control sits where its template puts it, in dialog units of the
// dialog's font at the system's DPI; the big icon is the size the DPI asks for.
TEST_CASE(LayoutInDialogUnitsAtTheSystemDpi) {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    std::printf("  %d DPI\n", dpi);
    // An icon is 32 pixels at 96 DPI and grows in proportion: at 144 DPI it is 48.
    CHECK_EQ(GetSystemMetrics(SM_CXICON), MulDiv(32, dpi, 96));
    RunConverter([](HWND dlg) {
        const DialogTemplate* table = AfxFindDialogTemplate(IDD_CONVERTER);
        RECT size{0, 0, table->cx, table->cy};
        // Turns dialog units into pixels using this dialog's font. The rectangle starts at 0, 0,
        // so its right and bottom are the expected client size.
        MapDialogRect(dlg, &size);
        RECT client{};
        GetClientRect(dlg, &client);
        CHECK_EQ(client.right, size.right);
        CHECK_EQ(client.bottom, size.bottom);
        HWND child = GetWindow(dlg, GW_CHILD);
        // The dialog manager creates the controls in template order and the window list keeps it,
        // so the table and the children can be walked side by side.
        for (std::size_t i = 0; i < table->controlCount && child != nullptr; ++i, child = GetWindow(child, GW_HWNDNEXT)) {
            const ControlTemplate& c = table->controls[i];
            // The dialog manager maps the position and the size each on its own.
            RECT mapped{c.x, c.y, c.cx, c.cy};
            MapDialogRect(dlg, &mapped);
            // The right edge is the mapped x plus the mapped width. Mapping x + cx in one go could
            // round to a different pixel.
            const RECT expected{mapped.left, mapped.top, mapped.left + mapped.right, mapped.top + mapped.bottom};
            RECT actual{};
            GetWindowRect(child, &actual);
            // Converts both corners from screen to client coordinates, the system the expected
            // values are in.
            MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&actual), 2);
            CHECK_EQ(actual.left, expected.left);
            CHECK_EQ(actual.top, expected.top);
            CHECK_EQ(actual.right, expected.right);
            CHECK_EQ(actual.bottom, expected.bottom);
        }
        // After the walk no child may be left over that the table does not list.
        CHECK(child == nullptr);
    });
}

TEST_CASE(VeryLongPastesLineBreaksAndGarbage) {
    std::string garbage;
    // A fixed start makes the garbage the same in every run, so a failure can be repeated.
    unsigned seed = 932;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Takes the generator's upper bits, as the low ones repeat quickly. The result runs from 1
        // to 255; a zero byte would end the clipboard text early.
        garbage += static_cast<char>(1 + (seed >> 16) % 255);
    }
    const std::string pastes[] = {std::string(100000, '7'), std::string(100000, '1'), std::string(100000, 'f'),
                                  "12\r\n34", "A\n", "\r\n", garbage, garbage.substr(100, 7)};
    for (const std::string& paste : pastes) {
        for (const int id : kFields) {
            RunConverter([&](HWND dlg) {
                // This is 0x41424344, so the hex field holds all its eight digits and the text
                // field its four bytes, "ABCD", before the paste.
                Type(dlg, IDC_DEC_EDIT, "1094861636");
                SelectAllAndPaste(dlg, id, paste);
                ExpectConsistent(dlg);
                // The second paste goes in without selecting everything, so it meets whatever the
                // first one left in the field.
                Paste(dlg, id, paste);
                ExpectConsistent(dlg);
            });
        }
    }
}

TEST_CASE(UnicodeOutsideTheCodePageAndFullWidthDigits) {
    // An emoji made of two UTF-16 units, the euro sign and a Hangul syllable, none of which code
    // page 932 can hold. Only agreement between the fields is checked, not a particular result.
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
        // Pasted full-width digits are not taken as a decimal number, yet the text field keeps
        // them as the four bytes 82 50 82 51.
        SelectAllAndPaste(dlg, IDC_DEC_EDIT, Ansi("１２"));
        CHECK_EQ(FieldsOf(dlg), kEmpty);
        SelectAllAndPaste(dlg, IDC_TEXT_EDIT, Ansi("１２"));
        CHECK_EQ(Bytes(dlg, IDC_TEXT_EDIT), std::string("\x82\x50\x82\x51"));
        CHECK_EQ(Bytes(dlg, IDC_HEX_EDIT), std::string("82508251"));
        SelectAllAndPaste(dlg, IDC_HEX_EDIT, "deadbeef");
        CHECK_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("3735928559"));
        ExpectConsistent(dlg);
    });
}

TEST_CASE(TenThousandKeystrokes) {
    RunConverter([](HWND dlg) {
        // Digits, hex letters, a few characters the number fields refuse, and backspace. The
        // terminator is left out by sizeof keys - 1.
        const char keys[] = "0123456789abcdefABCDEF xz%\b";
        const int buttons[] = {IDC_SHL1, IDC_SHL2, IDC_SHR1, IDC_SHR2};
        unsigned seed = 10000;
        auto next = [&seed](unsigned n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % n;
        };
        // About one strike in ten presses a shift button; the others send a random key to a random
        // field.
        auto strike = [&] {
            if (next(10) == 0) Click(dlg, buttons[next(4)]);
            else SendMessageA(Item(dlg, kFields[next(4)]), WM_CHAR, static_cast<unsigned char>(keys[next(sizeof keys - 1)]), 1);
        };
        auto committed = [] {
            PROCESS_MEMORY_COUNTERS_EX counters{};
            counters.cb = sizeof counters;
            GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
            // PagefileUsage is the memory the process has committed, so it shows growth even when
            // the pages are not resident.
            return static_cast<long long>(counters.PagefileUsage);
        };
        // A warm-up, so that memory taken once on first use is not counted as growth.
        for (int i = 0; i < 2000; ++i) strike();
        const long long before = committed();
        CHECK(before > 0);
        for (int i = 1; i <= 10000; ++i) {
            strike();
            // Checking on every 500th strike gives 20 checks.
            if (i % 500 == 0) ExpectConsistent(dlg);
        }
        const long long grown = committed() - before;
        std::printf("  committed memory grew by %lld KiB over 10000 keystrokes\n", grown / 1024);
        // The limit is 2 MiB, roughly 200 bytes for each keystroke, so a steady loss on every key
        // would show.
        CHECK(grown < 2 * 1024 * 1024);
    });
}

int main(int argc, char** argv) {
    // Tavrino.exe, the manifest the build wrote, and optionally a filter on case names.
    if (argc > 1) g_exePath = argv[1];
    if (argc > 2) {
        // Binary mode keeps the line ends as they were written; a translated copy would not match
        // the resource.
        if (std::FILE* f = std::fopen(argv[2], "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) g_manifest.append(buffer, n);
            std::fclose(f);
        }
    }
    return harness::RunAll(argc > 3 ? argv[3] : "");
}
