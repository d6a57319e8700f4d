// CConverterDlg: the program's main window. It shows the four fields and the
// shift buttons, hands field changes and shift clicks to the converter state,
// and looks after the window's icon. The conversion rules live in the state.
#pragma once

#include "framework/afxwin.h"
#include "state/converter_state.h"

class CConverterDlg : public CDialog, private tavrino::ConverterView {
public:
    explicit CConverterDlg(CWnd* pParent = nullptr);

    // The field control that shows `notation`.
    static int ControlOf(tavrino::Notation notation);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnDecimalUpdate() { m_state.ApplyEdit(tavrino::Notation::Decimal); }
    void OnHexUpdate() { m_state.ApplyEdit(tavrino::Notation::Hex); }
    void OnBinaryUpdate() { m_state.ApplyEdit(tavrino::Notation::Binary); }
    void OnTextUpdate() { m_state.ApplyEdit(tavrino::Notation::Text); }
    void OnShiftLeft1() { m_state.ApplyShift(tavrino::ShiftDirection::Left, 1); }
    void OnShiftLeft2() { m_state.ApplyShift(tavrino::ShiftDirection::Left, 2); }
    void OnShiftRight1() { m_state.ApplyShift(tavrino::ShiftDirection::Right, 1); }
    void OnShiftRight2() { m_state.ApplyShift(tavrino::ShiftDirection::Right, 2); }
    void OnAboutButton();

    DECLARE_MESSAGE_MAP()

private:
    std::string ReadField(tavrino::Notation notation) override;
    void EditRefused(tavrino::Notation notation) override { RefuseEdit(ControlOf(notation)); }
    void WriteBack(const tavrino::FieldTexts& texts) override;

    // The texts the fields show, bound to them by data exchange. They repeat
    // the state's stored texts on purpose: data exchange binds members of the
    // dialog, and the state, which knows no dialog, keeps its own; WriteBack
    // copies one into the other just before the controls are written.
    tavrino::FieldTexts m_fields;
    tavrino::ConverterState m_state;
    HICON m_hIcon;
};
