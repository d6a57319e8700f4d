// CWinApp: the one application object. Its InitInstance runs the program;
// returning FALSE ends it at once, without a message loop.
#pragma once

#include "framework/cmd_target.h"
#include "framework/wnd.h"

constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget {
public:
    // The name is for the window system's title bars; dialogs bring their own.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    [[nodiscard]] HICON LoadIcon(UINT nIDResource) const;
    // Kept for the dialog code's sake: controls already have the system's look.
    BOOL Enable3dControls() { return TRUE; }

    CWnd* m_pMainWnd = nullptr;

protected:
    // The program ships no help file, so there is nothing to open.
    void OnHelp() {}
};

[[nodiscard]] CWinApp* AfxGetApp();
// The program's main routine, called by the backend's entry point.
int AfxWinMain();
