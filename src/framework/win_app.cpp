#include "framework/win_app.h"

#include "framework/backend.h"

namespace {
CWinApp* g_app = nullptr;
}

// The application object comes first: from here on every text of the
// program is a byte string of the system's ANSI code page.
CWinApp::CWinApp(const char*) {
    afx::backend::SetAnsiCodePage();
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return afx::backend::LoadIcon(nIDResource, afx::backend::GetSystemMetrics(SM_CXICON),
                                  afx::backend::GetSystemMetrics(SM_CYICON));
}

CWinApp* AfxGetApp() { return g_app; }

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    // Every window of the program is modal and runs inside InitInstance, so
    // there is no message loop to enter afterwards, whatever it returns.
    app->InitInstance();
    return app->ExitInstance();
}
