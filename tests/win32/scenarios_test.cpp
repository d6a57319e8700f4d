// The shared scenario table and the seeded random scripts on the Windows
// dialog manager. Where Wine's controls show a stand-in for a byte that forms
// no character, a table row states what its text field shows, and the random
// scripts leave out edits of a text field holding one (an edit would read the
// stand-in; see the README). Both are listed at the end of the run.
#include "driver.h"
#include "scenarios.h"

#include "platform/win32/system_code_page.h"

#include <algorithm>
#include <cstdio>

using namespace win32_test;
using namespace tavrino::testing;

namespace {

class Win32Driver : public Driver {
public:
    // The rows of the system's code page, the one this process runs in.
    bool Reads(unsigned number) override { return number == GetACP(); }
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
        case K::DeleteWordBack: SendMessageA(edit, WM_CHAR, 0x7F, 1); break;  // Ctrl+Backspace
        case K::DeleteWordForward: WithKeyHeld(VK_CONTROL, [&] { key(VK_DELETE); }); break;
        case K::Undo:
        case K::Redo: SendMessageA(edit, WM_CHAR, 0x1A, 1); break;  // Ctrl+Z: one level, an undo undoes the undo
        case K::Copy: SendMessageA(edit, WM_CHAR, 0x03, 1); break;
        case K::PasteCopied: SendMessageA(edit, WM_CHAR, 0x16, 1); break;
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
    // Wine's control shows a lead byte and the byte after it as one
    // character, even where they form none: no selection goes between them.
    bool CanSelect(const std::string& bytes, std::size_t anchor, std::size_t position) override {
        const auto representable = [&](std::size_t offset) {
            return OffsetIn(bytes, Units(bytes.substr(0, std::min(offset, bytes.size())))) == offset;
        };
        return !UnderWine() || (representable(anchor) && representable(position));
    }
    // Windows types nothing with Alt held, and shows a composition in the
    // input method's own window.
    bool Plays(K kind) override {
        return kind != K::AltType && kind != K::Compose && kind != K::Commit && kind != K::CancelCompose;
    }

private:
    // Wine's controls count positions in UTF-16 units of the text they were
    // given; Windows' count bytes.
    std::size_t Offset(HWND edit, DWORD unit) const {
        return UnderWine() ? OffsetIn(Bytes(m_dlg, GetDlgCtrlID(edit)), unit) : unit;
    }
    static std::size_t OffsetIn(const std::string& bytes, std::size_t unit) {
        std::size_t found = 0;  // the last offset that many units hold
        for (std::size_t offset = 0; offset <= bytes.size(); offset = afx::win32::SystemCodePage::Ansi().CharacterAfter(bytes, offset)) {
            if (Units(bytes.substr(0, offset)) > unit) break;
            found = offset;
            if (offset == bytes.size()) break;
        }
        return found;
    }
    WPARAM Unit(HWND edit, std::size_t offset) const {
        const std::string bytes = Bytes(m_dlg, GetDlgCtrlID(edit));
        return UnderWine() ? Units(bytes.substr(0, std::min(offset, bytes.size()))) : offset;
    }
    static std::size_t Units(const std::string& bytes) {
        return bytes.empty() ? 0 : static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0));
    }

    HWND m_dlg;
};

}  // namespace

// The rows of the system's code page (the suite runs again under other
// locales for theirs).
TEST(Win32Dialog, ScenarioTable) {
    int skipped = 0, ran = 0;
    for (const Scenario& scenario : Scenarios()) {
        if (scenario.codePage != GetACP()) continue;
        ++ran;
        RunConverter([&](HWND dlg) {
            Win32Driver driver(dlg);
            EXPECT_EQ(RunScenario(driver, scenario, skipped), "");
        });
    }
    EXPECT_GT(ran - skipped, 2) << "code page " << GetACP();
    std::printf("  code page %u: %d rows, %d left out: steps Windows does not have\n", GetACP(), ran, skipped);
}

TEST(Win32Dialog, RandomScriptsAgreeWithTheModel) {
    for (const auto& script : RandomScripts(932, 200, 25)) {
        RunConverter([&](HWND dlg) {
            Win32Driver driver(dlg);
            EXPECT_EQ(RunAgainstModel(driver, script), "");
        });
    }
}
