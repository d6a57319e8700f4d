// CWnd: a window seen through the class library. It routes messages through
// the message maps and forwards the few window operations dialogs use to the
// backend window it is attached to while it exists.
#pragma once


#include "framework/afx_string.h"
#include "framework/cmd_target.h"
#include "framework/menu.h"

namespace afx {
class DialogWindow;  // the window system's side (framework/backend.h), not the dialog code's
}

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    [[nodiscard]] afx::DialogWindow* GetBackendWindow() const { return m_pWindow; }

    int GetDlgItemText(int nID, CString& rString) const;
    // Inside the change notification of edit control `nID`: its edit is
    // refused, and the control puts back the caret the user had once the
    // data exchange has put its old text back.
    void RefuseEdit(int nID);
    [[nodiscard]] CMenu* GetSystemMenu(BOOL bRevert);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    [[nodiscard]] BOOL IsIconic() const;
    void GetClientRect(CRect* lpRect) const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The window system's metric `nIndex` (SM_CXICON, ...), for window code.
    [[nodiscard]] static int GetSystemMetrics(int nIndex);

    // Routes one message; false asks for the backend's default processing.
    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    // Inside a handler: leave the current message to the default processing.
    LRESULT Default();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();

    afx::DialogWindow* m_pWindow = nullptr;
    int m_nLockNotify = 0;  // >0 while data exchange writes the controls

private:
    bool m_bDefault = false;
    CMenu m_systemMenu;
};
