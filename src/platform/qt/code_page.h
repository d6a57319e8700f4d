// Field bytes as the QString that Qt shows: edit/code_page_text.h in Qt's
// string type, in the code page the fields use. Showing is one way: the
// field keeps the bytes (edit/field.h).
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "edit/code_page.h"

namespace afx::qt {

// The code page of this process's fields: the one Windows gives the locale
// of the character type (LC_ALL, else LC_CTYPE, else LANG), 932 where that
// names no language. The backend takes it once, at start (SetAnsiCodePage);
// the dialogs hand it to their fields.
[[nodiscard]] const tavrino::edit::CodePage& AnsiCodePage();
// Takes code page `number` from now on, for the fields made after it (those
// made before keep theirs); false, and nothing changes, when this build has
// no such code page. The start
// takes the locale's; a test may take another.
bool UseCodePage(unsigned number);
// The code page the environment's locale names.
[[nodiscard]] unsigned LocaleCodePage();

using tavrino::edit::CodePage;

[[nodiscard]] QString BytesToDisplay(const CodePage& codePage, std::string_view bytes);
// A caption or a label in the code page, as every text of this interface is.
[[nodiscard]] std::optional<std::string> CaptionBytes(const CodePage& codePage, const QString& text);

// Between positions in the shown text of `bytes` and byte offsets: the byte
// offset of `position`, and the first position at or after byte `offset`.
[[nodiscard]] std::size_t ByteOffsetOf(const CodePage& codePage, std::string_view bytes, int position);
[[nodiscard]] int PositionOf(const CodePage& codePage, std::string_view bytes, std::size_t offset);

// The same in the process's code page.
[[nodiscard]] inline QString BytesToDisplay(std::string_view bytes) { return BytesToDisplay(AnsiCodePage(), bytes); }
[[nodiscard]] inline std::optional<std::string> CaptionBytes(const QString& text) { return CaptionBytes(AnsiCodePage(), text); }
[[nodiscard]] inline std::size_t ByteOffsetOf(std::string_view bytes, int position) {
    return ByteOffsetOf(AnsiCodePage(), bytes, position);
}
[[nodiscard]] inline int PositionOf(std::string_view bytes, std::size_t offset) { return PositionOf(AnsiCodePage(), bytes, offset); }
[[nodiscard]] inline std::optional<std::string> EncodeEntered(char32_t c) { return AnsiCodePage().EncodeEntered(c); }

// Whether a shown character is a stand-in for a byte.
[[nodiscard]] bool IsStandIn(QChar c);

// The shown text as a listener should hear it when it holds stand-ins: each
// stand-in read as "バイト" and its value in hex ("A バイト 82"); empty when
// the text holds none.
[[nodiscard]] QString SpokenStandIns(const QString& text);

}  // namespace afx::qt
