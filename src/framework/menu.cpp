/*
 * Appends items to the attached backend menu and reports success as a BOOL.
 */
#include "framework/menu.h"

#include "framework/backend.h"

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
    return afx::backend::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem) ? TRUE : FALSE;
}
