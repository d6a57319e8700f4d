/*
 * Ties the backend's BeginPaint and EndPaint to one object's lifetime.
 */
#include "framework/paint_dc.h"

#include "framework/backend.h"

// The device comes from m_pWindow, so that member must stay declared before m_hDC.
CPaintDC::CPaintDC(CWnd* pWnd) : m_pWindow(pWnd->GetBackendWindow()), m_hDC(m_pWindow->BeginPaint()) {}

CPaintDC::~CPaintDC() { m_pWindow->EndPaint(m_hDC); }

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) {
    return afx::backend::DrawIcon(m_hDC, x, y, hIcon) ? TRUE : FALSE;
}
