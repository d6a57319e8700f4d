// CConverterApp: the application object. It runs the converter dialog once;
// the program ends when the dialog closes.
#pragma once

#include "framework/afxwin.h"

class CConverterApp : public CWinApp {
public:
    CConverterApp();
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
