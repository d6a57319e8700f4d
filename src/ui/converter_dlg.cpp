/*
 * Joins the converter window's controls to the conversion state. The message map routes field
 * updates and button clicks to handlers; m_state, built with this dialog as its view, reads one
 * field through ReadField and returns all four texts through WriteBack. WriteBack stores them in
 * m_fields, and UpdateData(FALSE) runs DoDataExchange to put them into the controls.
 */
#include "ui/converter_dlg.h"

#include "res/resource.h"
#include "ui/about_dlg.h"

int CConverterDlg::ControlOf(tavrino::Notation notation) {
    switch (notation) {
    case tavrino::Notation::Decimal: return IDC_DEC_EDIT;
    case tavrino::Notation::Hex: return IDC_HEX_EDIT;
    case tavrino::Notation::Binary: return IDC_BIN_EDIT;
    case tavrino::Notation::Text: return IDC_TEXT_EDIT;
    }
    return IDC_DEC_EDIT;
}

CConverterDlg::CConverterDlg(CWnd* pParent)
    : CDialog(IDD_CONVERTER, pParent), m_state(*this), m_hIcon(AfxGetApp()->LoadIcon(IDI_MAIN)) {}

BEGIN_MESSAGE_MAP(CConverterDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_EN_UPDATE(IDC_DEC_EDIT, OnDecimalUpdate)
    ON_EN_UPDATE(IDC_HEX_EDIT, OnHexUpdate)
    ON_EN_UPDATE(IDC_BIN_EDIT, OnBinaryUpdate)
    ON_EN_UPDATE(IDC_TEXT_EDIT, OnTextUpdate)
    ON_BN_CLICKED(IDC_ABOUT_BUTTON, OnAboutButton)
    ON_BN_CLICKED(IDC_SHL1, OnShiftLeft1)
    ON_BN_CLICKED(IDC_SHL2, OnShiftLeft2)
    ON_BN_CLICKED(IDC_SHR1, OnShiftRight1)
    ON_BN_CLICKED(IDC_SHR2, OnShiftRight2)
END_MESSAGE_MAP()

void CConverterDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (const tavrino::Notation n : tavrino::kAllNotations) {
        std::string& text = tavrino::TextOf(m_fields, n);
        DDX_Text(pDX, ControlOf(n), text);
        // Has to follow the DDX_Text of the same field, since the check applies to the control
        // exchanged last.
        DDV_MaxChars(pDX, text, static_cast<int>(tavrino::FieldLimit(n)));
    }
}

BOOL CConverterDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUT_MENU);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUT, strAboutMenu.c_str());
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // TRUE leaves the initial focus to the dialog manager, which picks the first tab stop, the
    // decimal field.
    return TRUE;
}

void CConverterDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // Windows may set the low four bits of nID, so they are masked off first: 0x0012 still
    // compares as 0x0010.
    if ((nID & 0xFFF0) == IDM_ABOUT) {
        OnAboutButton();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CConverterDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // The added 1 rounds an odd gap up: width 37 with a 32-pixel icon gives x = 3, not 2.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CConverterDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CConverterDlg::OnAboutButton() {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

std::string CConverterDlg::ReadField(tavrino::Notation notation) {
    CString text;
    GetDlgItemText(ControlOf(notation), text);
    return std::string(std::move(text));
}

void CConverterDlg::WriteBack(const tavrino::FieldTexts& texts) {
    // Must come before UpdateData, which copies m_fields out to the controls.
    m_fields = texts;
    UpdateData(FALSE);
}
