/*
 * Routes window messages to handlers and forwards window operations to the attached backend
 * window, which must exist for those calls. WindowProc sends WM_COMMAND to OnCommand and looks
 * other messages up in the message map. A handler that calls Default sets m_bDefault, and
 * WindowProc then reports the message as unhandled so that the backend processes it.
 */
#include "framework/wnd.h"

#include "framework/backend.h"
#include "framework/win_app.h"

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    rString = m_pWindow->GetItemText(nID);
    return static_cast<int>(rString.size());
}

void CWnd::RefuseEdit(int nID) { m_pWindow->RefuseEdit(nID); }

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    const HMENU menu = m_pWindow->GetSystemMenu(bRevert != FALSE);
    if (menu == nullptr) return nullptr;
    m_systemMenu.Attach(menu);
    // Points into this window, so a later call re-attaches the same CMenu that earlier callers
    // hold.
    return &m_systemMenu;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) { return m_pWindow->SetIcon(hIcon, bBigIcon != FALSE); }

BOOL CWnd::IsIconic() const { return m_pWindow->IsIconic() ? TRUE : FALSE; }

void CWnd::GetClientRect(CRect* lpRect) const { *lpRect = m_pWindow->GetClientRect(); }

int CWnd::GetSystemMetrics(int nIndex) { return afx::backend::GetSystemMetrics(nIndex); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_pWindow->SendMessage(message, wParam, lParam);
}

LRESULT CWnd::Default() {
    m_bDefault = true;
    return 0;
}

void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }

void CWnd::OnPaint() { Default(); }

bool CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const bool outerDefault = m_bDefault;  // handlers may send messages of their own
    // Cleared for each message, or a Default call made for an outer message would make this one
    // look unhandled.
    m_bDefault = false;
    bool handled = false;
    result = 0;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam) != FALSE;
    } else if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0)) {
        result = entry->pfn(this, wParam, lParam);
        handled = true;
    }
    // Default overrules a handler that ran; its result is then left to the default processing.
    handled = handled && !m_bDefault;
    // Puts back the outer handler's choice, which a nested SendMessage would otherwise lose.
    m_bDefault = outerDefault;
    return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // For wParam 0x04000005 the id is 5 and the code 0x0400, EN_UPDATE.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The controls' own notifications while data exchange rewrites them: the
    // edit cycle must not run again inside its own write-back.
    if (lParam != 0 && m_nLockNotify > 0) return TRUE;
    if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, code, id)) {
        entry->pfn(this, wParam, lParam);
        return TRUE;
    }
    // Commands nobody in the window handles go on to the application.
    if (CWinApp* app = AfxGetApp(); app != nullptr && code == 0) {
        // Only code 0, which menu commands and BN_CLICKED share, gets this far; an edit's
        // EN_UPDATE stops at the window.
        if (const AFX_MSGMAP_ENTRY* entry = app->FindMessageEntry(WM_COMMAND, code, id)) {
            entry->pfn(app, wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}
