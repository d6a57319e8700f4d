// CString: a byte string of the process code page. Lengths and positions
// count bytes; a double-byte character takes two.
#pragma once

#include <string>

#include "framework/wintypes.h"

class CString : public std::string {
public:
    using std::string::string;
    CString() = default;
    CString(std::string s) : std::string(std::move(s)) {}

    [[nodiscard]] BOOL IsEmpty() const { return empty() ? TRUE : FALSE; }
    // Loads string resource `id`; FALSE (and empty) when the program has none.
    BOOL LoadString(UINT id);
};
