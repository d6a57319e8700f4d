// Strings between the program and the page: embind hands JavaScript strings
// over as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace afx::web {

[[nodiscard]] std::u32string FromUtf8(std::string_view text);
[[nodiscard]] std::string ToUtf8(std::u16string_view text);

}  // namespace afx::web
