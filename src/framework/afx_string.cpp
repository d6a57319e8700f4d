/*
 * Loads resource strings through the backend; an empty one counts as missing.
 */
#include "framework/afx_string.h"

#include "framework/backend.h"

BOOL CString::LoadString(UINT id) {
    std::string text;
    const bool found = afx::backend::LoadString(id, text);
    assign(text);
    return found && !empty() ? TRUE : FALSE;
}
