// The shared scenario table and the seeded random scripts on the Windows
// dialog manager. Where Wine's controls show a stand-in for a byte that forms
// no character, a table row states what its text field shows, and the random
// scripts leave out edits of a text field holding one (an edit would read the
// stand-in; see the README). Both are listed at the end of the run.
#include "driver.h"
#include "scenarios.h"

#include "edit/shift_jis.h"

#include <algorithm>
#include <cstdio>

using namespace win32_test;
using namespace tavrino::testing;

namespace {

class Win32Driver : public Driver {
public:
    explicit Win32Driver(HWND dlg) : m_dlg(dlg) {}
    void Play(const Step& step) override {
        if (step.kind == K::Shift) {
            Click(m_dlg, ButtonOf(step.direction, step.count));
            return;
        }
        const int id = CConverterDlg::ControlOf(step.field);
        const HWND edit = Item(m_dlg, id);
        const auto key = [edit](UINT vk) {
            SendMessageA(edit, WM_KEYDOWN, vk, 1);
            SendMessageA(edit, WM_KEYUP, vk, LPARAM(0xC0000001));
        };
        switch (step.kind) {
        case K::Type: Type(m_dlg, id, step.text); break;
        case K::Paste: Paste(m_dlg, id, step.text); break;
        case K::Backspace: Backspace(m_dlg, id); break;
        case K::Delete: key(VK_DELETE); break;
        case K::Cut: SendMessageA(edit, WM_CUT, 0, 0); break;
        case K::Select: SendMessageA(edit, EM_SETSEL, Unit(edit, step.anchor), static_cast<LPARAM>(Unit(edit, step.position))); break;
        case K::Home: key(VK_HOME); break;
        case K::End: key(VK_END); break;
        case K::Left: key(VK_LEFT); break;
        case K::Right: key(VK_RIGHT); break;
        case K::ExtendLeft: WithShift([&] { key(VK_LEFT); }); break;
        case K::ExtendRight: WithShift([&] { key(VK_RIGHT); }); break;
        default: break;  // not played here (Plays)
        }
    }
    // EM_GETSEL gives no direction: the range is what is compared.
    Caret CaretIn(tavrino::Notation field) override {
        const HWND edit = Item(m_dlg, CConverterDlg::ControlOf(field));
        DWORD start = 0, end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {Offset(edit, start), Offset(edit, end)};
    }
    tavrino::FieldTexts Fields() override { return FieldsOf(m_dlg); }
    tavrino::FieldTexts AsShown(const tavrino::FieldTexts& texts) override {
        tavrino::FieldTexts shown = texts;
        shown.m_strText = win32_test::AsShown(texts.m_strText);
        return shown;
    }
    bool CanEdit(tavrino::Notation field, const tavrino::FieldTexts& model) override {
        return field != tavrino::Notation::Text || win32_test::AsShown(model.m_strText) == model.m_strText;
    }
    // Windows has no word deletions in an edit control, types nothing with
    // Alt held, and shows a composition in the input method's own window.
    bool Plays(K kind) override {
        return kind != K::DeleteWordBack && kind != K::DeleteWordForward && kind != K::AltType && kind != K::Compose &&
               kind != K::Commit && kind != K::CancelCompose;
    }

private:
    // Wine's controls count positions in UTF-16 units, one for each
    // character of the code page; Windows' count bytes.
    static std::size_t Offset(HWND edit, DWORD unit) {
        return UnderWine() ? tavrino::sjis::OffsetOfPosition(Text(edit), unit) : unit;
    }
    static WPARAM Unit(HWND edit, std::size_t offset) {
        return UnderWine() ? tavrino::sjis::PositionOfOffset(Text(edit), offset) : offset;
    }

    HWND m_dlg;
};

}  // namespace

TEST(Win32Dialog, ScenarioTable) {
    int skipped = 0;
    for (const Scenario& scenario : Scenarios()) {
        RunConverter([&](HWND dlg) {
            Win32Driver driver(dlg);
            EXPECT_EQ(RunScenario(driver, scenario, skipped), "");
        });
    }
    std::printf("  %d rows left out: steps Windows does not have, or a text field showing a stand-in\n", skipped);
}

TEST(Win32Dialog, RandomScriptsAgreeWithTheModel) {
    int skipped = 0;
    for (const auto& script : RandomScripts(932, 200, 25)) {
        RunConverter([&](HWND dlg) {
            Win32Driver driver(dlg);
            EXPECT_EQ(RunAgainstModel(driver, script, skipped), "");
        });
    }
    // Under Wine, edits of a text field that shows a stand-in are left out.
    std::printf("  %d steps left out: the text field showed a stand-in\n", skipped);
    if (!UnderWine()) {
        EXPECT_EQ(skipped, 0);
    }
}
