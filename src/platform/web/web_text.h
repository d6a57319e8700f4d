// Strings between the program and the page, which hands them over as UTF-8
// (page.h).
#pragma once

#include <string>
#include <string_view>

namespace afx::web {

[[nodiscard]] std::u32string FromUtf8(std::string_view text);
[[nodiscard]] std::string ToUtf8(std::u16string_view text);

}  // namespace afx::web
