// The rules that live once in the class library, tested on a window that
// records what the library asks of it, with no toolkit: data exchange writes
// only what differs and sets each limit right after its text, notifications
// are held back while it writes, message maps chain to the base class and on
// to the application, Default() leaves a message to the window system, and a
// failing length check keeps OK from ending the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/backend.h"
#include "framework/dialog.h"
#include "framework/win_app.h"

namespace {

constexpr int kFirst = 1000, kSecond = 1001;

// A dialog window that keeps its controls' texts and a log of every text and
// limit the library sets. A write can be made to notify the dialog at once,
// as a real edit control does.
class RecordingWindow : public afx::DialogWindow {
public:
    explicit RecordingWindow(afx::DialogSite& site) : m_site(site) {}

    std::string GetItemText(int id) const override {
        const auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
    void SetItemText(int id, std::string_view text) override {
        texts[id] = std::string(text);
        log.push_back("text " + std::to_string(id) + " " + std::string(text));
        if (notifyOnWrite) Notify(id);
    }
    void LimitItemText(int id, std::size_t bytes) override {
        log.push_back("limit " + std::to_string(id) + " " + std::to_string(bytes));
    }
    void RefuseEdit(int id) override { log.push_back("refused " + std::to_string(id)); }
    HMENU GetSystemMenu(bool) override { return nullptr; }
    HICON SetIcon(HICON, bool) override { return nullptr; }
    bool IsIconic() const override { return false; }
    CRect GetClientRect() const override { return {0, 0, 10, 10}; }
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        m_site.SiteMessage(message, wParam, lParam, result);
        return result;
    }
    HDC BeginPaint() override { return nullptr; }
    void EndPaint(HDC) override {}
    void EndDialog(INT_PTR result) override { ended = result; }

    // A control's change notification, as the user's typing sends it.
    bool Notify(int id) {
        LRESULT result = 0;
        return m_site.SiteMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), EN_UPDATE), 1, result);
    }
    // A command from a menu or accelerator: no control.
    bool Command(int id) {
        LRESULT result = 0;
        return m_site.SiteMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0, result);
    }
    bool Message(UINT message) {
        LRESULT result = 0;
        return m_site.SiteMessage(message, 0, 0, result);
    }

    std::map<int, std::string> texts;
    std::vector<std::string> log;
    bool notifyOnWrite = false;
    INT_PTR ended = -2;  // not ended

private:
    afx::DialogSite& m_site;
};

// What the test does with the window while the dialog runs.
std::function<void(RecordingWindow&)> g_script;

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(1) {}
    std::string m_first = "1", m_second = "two";
    int edits = 0;

    void Write() { UpdateData(FALSE); }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kFirst, m_first);
        DDV_MaxChars(pDX, m_first, 4);
        DDX_Text(pDX, kSecond, m_second);
        DDV_MaxChars(pDX, m_second, 10);
    }
    void OnEditFirst() {
        ++edits;
        m_first = "99";
        UpdateData(FALSE);  // writes back, notifying again: held back
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_EN_UPDATE(kFirst, OnEditFirst)
    ON_WM_PAINT()
END_MESSAGE_MAP()

constexpr UINT kAppCommand = 0x8001;

class TestApp : public CWinApp {
public:
    int commands = 0;
    void OnAppCommand() { ++commands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(kAppCommand, OnAppCommand)
END_MESSAGE_MAP()

INT_PTR RunWith(CDialog& dialog, std::function<void(RecordingWindow&)> script) {
    g_script = std::move(script);
    return dialog.DoModal();
}

}  // namespace

// The window system below the library, for these tests.
const DialogTemplate* AfxFindDialogTemplate(UINT id) {
    static const DialogTemplate tmpl{1, false, "test", 0, 0, 10, 10, "", 9, 0, false, 0, 0, 0, nullptr, 0};
    return id == 1 ? &tmpl : nullptr;
}

namespace afx::backend {
INT_PTR RunModalDialog(const DialogTemplate&, DialogSite& site, DialogWindow*) {
    RecordingWindow window(site);
    site.SiteInitDialog(window);
    if (g_script) g_script(window);
    site.SiteDestroyed();
    return window.ended;
}
HICON LoadIcon(UINT, int, int) { return nullptr; }
bool LoadString(UINT, std::string& text) {
    text.clear();
    return false;
}
bool AppendMenu(HMENU, UINT, UINT_PTR, const char*) { return false; }
bool DrawIcon(HDC, int, int, HICON) { return false; }
void SetAnsiCodePage() {}
int GetSystemMetrics(int) { return 32; }
}  // namespace afx::backend

TEST(DataExchange, FirstWriteSetsEachTextThenItsLimitInBindingOrder) {
    TestDialog dialog;
    RunWith(dialog, [](RecordingWindow& w) {
        EXPECT_EQ(w.log, (std::vector<std::string>{"text 1000 1", "limit 1000 4", "text 1001 two", "limit 1001 10"}));
    });
}

TEST(DataExchange, WritesOnlyTheTextsThatDiffer) {
    TestDialog dialog;
    RunWith(dialog, [&dialog](RecordingWindow& w) {
        w.log.clear();
        dialog.m_second = "three";
        dialog.Write();
        // The first control already shows "1": its text is left alone (its
        // caret stays), its limit is set all the same.
        EXPECT_EQ(w.log, (std::vector<std::string>{"limit 1000 4", "text 1001 three", "limit 1001 10"}));
    });
}

TEST(DataExchange, ReadingTakesEachControlsText) {
    TestDialog dialog;
    RunWith(dialog, [&dialog](RecordingWindow& w) {
        w.texts[kFirst] = "42";
        w.texts[kSecond] = "x";
        EXPECT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(dialog.m_first, "42");
        EXPECT_EQ(dialog.m_second, "x");
    });
}

TEST(Notifications, AreHeldBackWhileDataExchangeWrites) {
    TestDialog dialog;
    RunWith(dialog, [&dialog](RecordingWindow& w) {
        w.notifyOnWrite = true;
        dialog.m_first = "7";
        dialog.Write();  // the write notifies: nothing runs
        EXPECT_EQ(dialog.edits, 0);
        EXPECT_TRUE(w.Notify(kFirst));  // the user's own edit runs the handler once,
        EXPECT_EQ(dialog.edits, 1);     // and its own write-back does not run it again
        EXPECT_EQ(w.texts[kFirst], "99");
    });
}

TEST(MessageMaps, ChainToTheBaseClassAndOnToTheApplication) {
    TestApp app;
    TestDialog dialog;
    const INT_PTR result = RunWith(dialog, [&app](RecordingWindow& w) {
        EXPECT_TRUE(w.Command(kAppCommand));  // no window handles it: the application does
        EXPECT_EQ(app.commands, 1);
        EXPECT_FALSE(w.Command(0x8002));  // nobody handles it
        EXPECT_TRUE(w.Command(IDCANCEL));  // CDialog's own map
        EXPECT_EQ(w.ended, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST(MessageMaps, ControlNotificationsDoNotReachTheApplication) {
    TestApp app;
    TestDialog dialog;
    RunWith(dialog, [&app](RecordingWindow& w) {
        EXPECT_FALSE(w.Notify(kAppCommand));
        EXPECT_EQ(app.commands, 0);
    });
}

TEST(Default, LeavesTheMessageToTheWindowSystem) {
    TestDialog dialog;
    RunWith(dialog, [](RecordingWindow& w) {
        EXPECT_FALSE(w.Message(WM_PAINT));  // handled by CWnd::OnPaint, which calls Default()
        EXPECT_FALSE(w.Message(WM_SETICON));  // in no map at all
    });
}

TEST(OnOK, EndsTheDialogOnlyWhenEveryLengthCheckPasses) {
    TestDialog dialog;
    const INT_PTR result = RunWith(dialog, [&dialog](RecordingWindow& w) {
        w.texts[kFirst] = "12345";  // over its four bytes
        EXPECT_TRUE(w.Command(IDOK));
        EXPECT_EQ(w.ended, -2);  // still open
        w.texts[kFirst] = "1234";
        EXPECT_TRUE(w.Command(IDOK));
        EXPECT_EQ(w.ended, IDOK);
        EXPECT_EQ(dialog.m_first, "1234");
    });
    EXPECT_EQ(result, IDOK);
}
