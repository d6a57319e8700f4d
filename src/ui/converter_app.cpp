/*
 * Runs the converter dialog modally from InitInstance on the global application object, then
 * returns FALSE so no message loop starts.
 */
#include "ui/converter_app.h"

#include "ui/converter_dlg.h"

CConverterApp theApp;

BEGIN_MESSAGE_MAP(CConverterApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CConverterApp::CConverterApp() : CWinApp(nullptr) {}

BOOL CConverterApp::InitInstance() {
    Enable3dControls();
    CConverterDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
