// The converter dialog on the Windows dialog manager: the window, the tab
// order, Enter and Escape, the About box, the system menu and the icons.
// Typing, pasting and shifting are the scenario table's (scenarios_test.cpp).
#include "driver.h"
#include "edit/unicode.h"
#include "framework/dialog_template.h"

using namespace win32_test;

// The cases drive the real converter dialog through RunConverter, which runs a case's body from a
// timer inside the dialog's modal loop and hands back what DoModal returned. Bodies press keys,
// click or send messages, then read the windows and the field bytes directly; those bytes are in
// the ANSI code page, so the first case pins it to 932. The About box has a modal loop of its own
// and blocks the call that opens it, so its checks are queued with Later before that call.
TEST(Win32Dialog, RunsInCodePage932) { EXPECT_EQ(GetACP(), 932u); }

TEST(Win32Dialog, StartsEmptyCentredWithDecimalFocused) {
    RunConverter([](HWND dlg) {
        EXPECT_EQ(FieldsOf(dlg), kEmpty);
        EXPECT_TRUE(GetFocus() == Item(dlg, IDC_DEC_EDIT));
        EXPECT_EQ(Text(dlg), std::string("Tavrino v1.01"));
        const LONG style = GetWindowLongA(dlg, GWL_STYLE);
        EXPECT_TRUE((style & WS_MAXIMIZEBOX) == 0);
        EXPECT_TRUE((style & WS_MINIMIZEBOX) != 0);
        EXPECT_TRUE((style & WS_THICKFRAME) == 0);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoA(MonitorFromWindow(dlg, MONITOR_DEFAULTTOPRIMARY), &info);
        RECT window{};
        GetWindowRect(dlg, &window);
        // The midpoints may differ by one pixel, because halving an odd sum drops a half: a window
        // from 349 to 650 in a work area from 0 to 1000 has its middle at 499, against 500.
        EXPECT_TRUE(std::abs((window.left + window.right) / 2 - (info.rcWork.left + info.rcWork.right) / 2) <= 1);
        EXPECT_TRUE(std::abs((window.top + window.bottom) / 2 - (info.rcWork.top + info.rcWork.bottom) / 2) <= 1);
    });
}

TEST(Win32Dialog, TabOrderFollowsTheTemplate) {
    RunConverter([](HWND dlg) {
        // The decimal field has the focus at the start, so the walk begins with the next stop, and
        // the last entry shows that Tab wraps round to it.
        const int expected[] = {IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT, IDC_SHL2, IDC_SHL1, IDC_SHR1,
                                IDC_SHR2,     IDCANCEL,     IDC_ABOUT_BUTTON, IDC_DEC_EDIT};
        for (const int id : expected) {
            Press(dlg, VK_TAB);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
        }
        // Tab selects a field's text, so the next key replaces it.
        Type(dlg, IDC_DEC_EDIT, "42");
        Press(dlg, VK_TAB);
        Type(dlg, IDC_HEX_EDIT, "f");
        // 42 had made the hex field 2A, and the f must replace that to give F, which is 15.
        // Without the selection the field would hold F2A or 2AF, 3882 or 687.
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), "15");
    });
}

TEST(Win32Dialog, EnterInAFieldEndsThroughOk) {
    for (const int id : {IDC_DEC_EDIT, IDC_HEX_EDIT, IDC_BIN_EDIT, IDC_TEXT_EDIT}) {
        const INT_PTR result = RunConverter([id](HWND dlg) {
            SetFocus(Item(dlg, id));
            Type(dlg, id, "1");
            Press(dlg, VK_RETURN);
        });
        // The fixture cancels a dialog that is still visible, which gives IDCANCEL, so IDOK means
        // that Enter itself ended it.
        EXPECT_EQ(result, INT_PTR(IDOK));
    }
}

TEST(Win32Dialog, EnterOnAFocusedButtonPressesIt) {
    const INT_PTR result = RunConverter([](HWND dlg) {
        Type(dlg, IDC_DEC_EDIT, "1");
        // With TRUE as its last argument this message takes a control's handle. Unlike SetFocus,
        // it also lets the dialog manager move the default button along with the focus.
        SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(dlg, IDC_SHL1)), TRUE);
        Press(dlg, VK_RETURN);
        EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("2"));
        // Still visible, so Enter was not also taken as OK.
        EXPECT_TRUE(IsWindowVisible(dlg));
    });
    EXPECT_EQ(result, INT_PTR(IDCANCEL));  // cancelled by the fixture afterwards
}

TEST(Win32Dialog, EscapeExitAndCloseCancel) {
    const std::function<void(HWND)> ways[] = {
        [](HWND dlg) { Press(dlg, VK_ESCAPE); },
        [](HWND dlg) { Click(dlg, IDCANCEL); },
        [](HWND dlg) { SendMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& way : ways) {
        const INT_PTR result = RunConverter([&way](HWND dlg) {
            way(dlg);
            Pump(dlg);
            // The fixture's own cancel would give IDCANCEL as well, so the result alone proves
            // nothing; the dialog has to be gone before the body returns.
            EXPECT_TRUE(!IsWindowVisible(dlg));
        });
        EXPECT_EQ(result, INT_PTR(IDCANCEL));
    }
}

namespace {

// Checks the About box from inside its own modal loop, then closes it with `close`.
void ExpectAboutBox(HWND converter, bool& seen, std::function<void(HWND)> close) {
    // Call this before the action that opens the box, since that action returns only after the box
    // has closed. `seen` is held by reference and must live until the timer has fired or been
    // cancelled.
    Later([converter, &seen, close] {
        const HWND about = GetActiveWindow();
        // With no box open the active window is the converter or none; `seen` then stays false and
        // the caller's check reports it.
        seen = about != nullptr && about != converter;
        if (!seen) return;
        EXPECT_EQ(Text(about), Ansi("ﾊﾞｰｼﾞｮﾝ情報"));
        EXPECT_TRUE(GetWindow(about, GW_OWNER) == converter);
        EXPECT_TRUE(!IsWindowEnabled(converter));
        close(about);
        Pump(about);
        // This still runs inside the box's own loop, so the window may be merely hidden or already
        // destroyed; both count as closed.
        EXPECT_TRUE(!IsWindow(about) || !IsWindowVisible(about));
    });
}

}  // namespace

TEST(Win32Dialog, AboutBoxOpensOverTheDialogAndCloses) {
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
            // The click is sent, not posted, so the box has opened and closed by now and `seen` is
            // final.
            EXPECT_TRUE(seen);
            EXPECT_TRUE(IsWindowEnabled(dlg));
            EXPECT_EQ(Bytes(dlg, IDC_DEC_EDIT), std::string("7"));
        });
    }
}

TEST(Win32Dialog, AboutBoxStaysInsideTheWorkArea) {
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
        // In a work area of 1920 by 1040 at 0,0, a converter of 400 by 300 goes to -150,-40 and
        // then to 1670,780, which puts its right edge at 2070, 150 pixels outside.
        for (const POINT at : places) {
            SetWindowPos(dlg, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            bool seen = false;
            Later([dlg, &seen, work] {
                const HWND about = GetActiveWindow();
                seen = about != nullptr && about != dlg;
                if (!seen) return;
                RECT r{};
                GetWindowRect(about, &r);
                EXPECT_TRUE(r.left >= work.left && r.top >= work.top);
                EXPECT_TRUE(r.right <= work.right && r.bottom <= work.bottom);
                Click(about, IDOK);
            });
            Click(dlg, IDC_ABOUT_BUTTON);
            EXPECT_TRUE(seen);
        }
    });
}

TEST(Win32Dialog, SystemMenuHasNoAddedItemButTheCommandOpensAbout) {
    RunConverter([](HWND dlg) {
        const HMENU menu = GetSystemMenu(dlg, FALSE);
        EXPECT_TRUE(menu != nullptr);
        // GetMenuState gives -1 for a command the menu does not contain.
        EXPECT_EQ(GetMenuState(menu, IDM_ABOUT, MF_BYCOMMAND), UINT(-1));
        const int count = GetMenuItemCount(menu);
        EXPECT_TRUE(count > 0 && (GetMenuState(menu, count - 1, MF_BYPOSITION) & MF_SEPARATOR) == 0);

        bool seen = false;
        ExpectAboutBox(dlg, seen, [](HWND about) { Click(about, IDOK); });
        SendMessageA(dlg, WM_SYSCOMMAND, IDM_ABOUT, 0);
        EXPECT_TRUE(seen);
        // Reset, or the second command would pass on the first one's result.
        seen = false;
        ExpectAboutBox(dlg, seen, [](HWND about) { Click(about, IDOK); });
        SendMessageA(dlg, WM_SYSCOMMAND, IDM_ABOUT | 0x000F, 0);  // the low four bits are the system's
        EXPECT_TRUE(seen);
    });
}

// Every caption shows as the template holds it, whatever the system's code
// page (the suite runs this again under a Thai locale, whose code page has
// none of the interface's Japanese).
TEST(Win32Dialog, CaptionsAreTheTemplatesWhateverTheCodePage) {
    RunConverter([](HWND dlg) {
        const DialogTemplate& tmpl = *AfxFindDialogTemplate(IDD_CONVERTER);
        const auto wide = [](const char* utf8) {
            std::wstring text;
            for (const char32_t c : tavrino::unicode::FromUtf8(utf8)) tavrino::unicode::Append16(text, c);
            return text;
        };
        const auto shown = [](HWND window) {
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            return std::wstring(text);
        };
        int captions = 0;
        HWND child = GetWindow(dlg, GW_CHILD);
        for (std::size_t i = 0; i < tmpl.controlCount && child != nullptr; ++i, child = GetWindow(child, GW_HWNDNEXT)) {
            const ControlTemplate& c = tmpl.controls[i];
            if (c.controlClass == ControlClass::Edit || c.iconId != 0 || c.text == nullptr) continue;
            EXPECT_TRUE(shown(child) == wide(c.text)) << "control " << i << " in code page " << GetACP();
            ++captions;
        }
        EXPECT_GT(captions, 8);
    });
}
