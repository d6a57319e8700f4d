// The shared scenario table and the seeded random scripts on the Windows
// dialog manager. Where Wine's controls show a stand-in for a byte that forms
// no character, a table row states what its text field shows, and the random
// scripts leave out edits of a text field holding one (an edit would read the
// stand-in; see the README). Both are listed at the end of the run.
#include "driver.h"
#include "scenarios.h"

#include <cstdio>

using namespace win32_test;
using namespace tavrino::testing;

namespace {

class Win32Driver : public Driver {
public:
    explicit Win32Driver(HWND dlg) : m_dlg(dlg) {}
    void Play(const Step& step) override {
        if (step.kind == Step::Kind::Shift) {
            Click(m_dlg, ButtonOf(step.direction, step.count));
            return;
        }
        const int id = ControlOf(step.field);
        const auto end = static_cast<WPARAM>(GetWindowTextLengthW(Item(m_dlg, id)));
        switch (step.kind) {
        case Step::Kind::Type:
            SendMessageA(Item(m_dlg, id), EM_SETSEL, end, static_cast<LPARAM>(end));
            Type(m_dlg, id, step.text);
            break;
        case Step::Kind::Paste: SelectAllAndPaste(m_dlg, id, step.text); break;
        case Step::Kind::Backspace:
            SendMessageA(Item(m_dlg, id), EM_SETSEL, end, static_cast<LPARAM>(end));
            Backspace(m_dlg, id);
            break;
        case Step::Kind::Shift: break;
        }
    }
    tavrino::FieldTexts Fields() override {
        const Shown s = FieldsOf(m_dlg);
        return Fields4(s.decimal.c_str(), s.hex.c_str(), s.binary.c_str(), s.text);
    }
    tavrino::FieldTexts AsShown(const tavrino::FieldTexts& texts) override {
        tavrino::FieldTexts shown = texts;
        shown.m_strText = win32_test::AsShown(texts.m_strText);
        return shown;
    }
    bool CanEdit(tavrino::Notation field, const tavrino::FieldTexts& model) override {
        return field != tavrino::Notation::Text || win32_test::AsShown(model.m_strText) == model.m_strText;
    }

private:
    HWND m_dlg;
};

}  // namespace

TEST(Win32Dialog, ScenarioTable) {
    for (const Scenario& scenario : Scenarios()) {
        RunConverter([&](HWND dlg) {
            Win32Driver driver(dlg);
            EXPECT_EQ(RunScenario(driver, scenario), "");
        });
    }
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
