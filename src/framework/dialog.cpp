/*
 * Runs a dialog template as a modal window and moves text between its controls and the bound
 * members. DoModal gives the backend a Site, which attaches the window, passes messages to
 * WindowProc and clears the pointer at the end, so EndDialog and the exchange functions need a
 * running dialog. UpdateData hands one CDataExchange to the virtual DoDataExchange, and its DDX
 * and DDV calls take their direction from it and report failure in it.
 */
#include "framework/dialog.h"

#include "framework/backend.h"
#include "framework/win_app.h"

namespace {

// Holds back the dialog's control notifications for the lifetime of the guard.
class NotifyLock {
public:
    // A count rather than a flag: when one UpdateData runs inside another, the inner guard's end
    // leaves the outer lock in force.
    explicit NotifyLock(int& counter) : m_counter(counter) { ++m_counter; }
    ~NotifyLock() { --m_counter; }
    NotifyLock(const NotifyLock&) = delete;
    NotifyLock& operator=(const NotifyLock&) = delete;

private:
    int& m_counter;
};

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
    // DDV_MaxChars finds its control through this id when writing, so it must follow the DDX_Text
    // of the same control.
    pDX->m_idLastControl = nIDC;
    afx::DialogWindow* window = pDX->m_pDlgWnd->GetBackendWindow();
    if (pDX->m_bSaveAndValidate) {
        value = window->GetItemText(nIDC);
    } else if (window->GetItemText(nIDC) != value) {
        window->SetItemText(nIDC, value);
    }
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars) {
    if (pDX->m_bSaveAndValidate) {
        // With nChars 4, four bytes pass and five fail. Failing doesn't stop the exchange: later
        // bindings are still read, and members keep the text just read.
        if (value.size() > static_cast<std::size_t>(nChars)) pDX->Fail();
    } else {
        pDX->m_pDlgWnd->GetBackendWindow()->LimitItemText(pDX->m_idLastControl, static_cast<std::size_t>(nChars));
    }
}

// The dialog as the window system sees it while it runs: it attaches the
// window, routes its messages and detaches it.
class CDialog::Site : public afx::DialogSite {
public:
    explicit Site(CDialog& dialog) : m_dialog(dialog) {}
    BOOL SiteInitDialog(afx::DialogWindow& window) override {
        // Attached before OnInitDialog, whose UpdateData(FALSE) already writes through this
        // pointer.
        m_dialog.m_pWindow = &window;
        return m_dialog.OnInitDialog();
    }
    bool SiteMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return m_dialog.WindowProc(message, wParam, lParam, result);
    }
    void SiteDestroyed() override { m_dialog.m_pWindow = nullptr; }

private:
    CDialog& m_dialog;
};

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CDialog::DoModal() {
    const DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    // The same -1 comes back before a window or Site exists.
    if (tmpl == nullptr) return -1;
    // With no parent given, the application's main window owns the dialog.
    CWnd* owner = m_pParentWnd;
    // A dialog that is itself the main window must not become its own owner; it then runs without
    // one.
    if (owner == nullptr && AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd != this)
        owner = AfxGetApp()->m_pMainWnd;
    // Lives on this stack frame, which lasts as long as the modal run.
    Site site(*this);
    return afx::backend::RunModalDialog(*tmpl, site, owner != nullptr ? owner->GetBackendWindow() : nullptr);
}

void CDialog::EndDialog(int nResult) { m_pWindow->EndDialog(nResult); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    NotifyLock lock(m_nLockNotify);
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed check leaves the dialog open with the user's text still in the controls.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

