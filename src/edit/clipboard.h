// What a copy of this program's puts on a clipboard beside its text, on
// every build (the desktop's clipboard and primary selection, a drag, the
// Windows clipboard, the browser's): one format, one payload. The payload
// is ASCII, so the browser's clipboard, which keeps strings only, carries
// it as the desktop's do: the bytes in hex capitals, a full stop, and a
// check of the text the copy put beside them (8 hex digits).
//
// A paste uses the bytes only when the payload is well formed, no longer
// than any field holds, and was written beside the very text the clipboard
// holds now; anything else (malformed, another program's data under the
// same name, an old copy beside a newer text) is ignored and the text is
// pasted. Reading never throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrino::edit::clipboard {

// The format's name: a MIME type on Linux and in the browser, a registered
// clipboard format on Windows.
inline constexpr char kFormat[] = "application/x-tavrino-bytes";

// The payload for `bytes` shown as `text` (the text put beside it).
[[nodiscard]] std::string Payload(std::string_view bytes, std::u32string_view text);

// The bytes a payload carries, when it was written beside `text`; none
// otherwise. The payload may end at a zero byte (a system's clipboard block
// may be longer than what was put in it).
[[nodiscard]] std::optional<std::string> BytesOf(std::string_view payload, std::u32string_view text);

}  // namespace tavrino::edit::clipboard
