// The system's ANSI code page (GetACP) as the fields read it: the byte form
// Windows gives it (edit/code_page.h), and its characters as the system's
// own conversions have them, so that the program carries no tables.
#pragma once

#include "edit/code_page.h"

namespace afx::win32 {

class SystemCodePage final : public tavrino::edit::CodePage {
public:
    // The system's ANSI code page, taken once, when the program starts.
    [[nodiscard]] static const SystemCodePage& Ansi();

    explicit SystemCodePage(unsigned number) : CodePage(number) {}
    [[nodiscard]] char32_t Decode(std::string_view character) const override;
    [[nodiscard]] std::optional<std::string> Encode(char32_t c) const override;
};

}  // namespace afx::win32
