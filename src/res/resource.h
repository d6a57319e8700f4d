// Resource and control ids.
#pragma once

#define IDD_ABOUT 100
#define IDS_ABOUT_MENU 101
#define IDD_CONVERTER 102
#define IDI_MAIN 128

#define IDC_DEC_EDIT 1000
#define IDC_HEX_EDIT 1001
#define IDC_BIN_EDIT 1002
#define IDC_SHL1 1003
#define IDC_SHR1 1004
#define IDC_SHR2 1005
#define IDC_SHL2 1006
#define IDC_TEXT_EDIT 1007
#define IDC_ABOUT_BUTTON 1008

// The low four bits stay zero because Windows uses them itself in WM_SYSCOMMAND; system commands
// start at 0xF000.
#define IDM_ABOUT 0x0010
