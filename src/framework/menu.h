// CMenu: a menu handle of the backend, for appending items.
#pragma once

#include "framework/wintypes.h"

class CMenu {
public:
    void Attach(HMENU hMenu) { m_hMenu = hMenu; }
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);

private:
    HMENU m_hMenu = nullptr;
};
