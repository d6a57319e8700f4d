// CDialog: a modal dialog built from a template, with data exchange between
// bound members and the dialog's controls.
//
// Writing the controls (UpdateData(FALSE)) visits the bindings in their order,
// replaces a control's text only where it differs (so the field being typed
// in keeps its caret), sets its length limit right after, and holds back the
// controls' notifications while it runs.
#pragma once

#include <string>

#include "framework/wnd.h"

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate)
        : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate) {}

    void Fail() { m_bFailed = true; }

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    int m_idLastControl = 0;
    bool m_bFailed = false;
};

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
// Length limit in bytes: set on the last bound control, or checked on reading.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()

private:
    // What the window system reports to the dialog while it runs (dialog.cpp).
    class Site;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
};
