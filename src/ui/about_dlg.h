// CAboutDlg: the modal box with the program's name, version and notices.
#pragma once

#include "framework/afxwin.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
