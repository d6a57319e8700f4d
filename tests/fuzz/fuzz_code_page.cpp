// The Qt text field's mapping: any bytes show as printable characters, every
// shown position is one byte offset and back, and any entered text either
// encodes to bytes that show as that text again or is refused. The first
// input byte picks which of the two is tried, and the code page.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/qt/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    static constexpr unsigned kCodePages[] = {932, 936, 949, 950, 1252, 1251, 874, 1258, 65001};
    afx::qt::UseCodePage(kCodePages[(data[0] >> 1) % std::size(kCodePages)]);
    if (data[0] & 1) {
        const QString shown = afx::qt::BytesToDisplay(rest);
        // A code page's format marks (1252's soft hyphen, 1256's joiners)
        // show as the fonts have them; UTF-8 holds every code point, those
        // Unicode has not yet assigned too.
        const bool utf8 = afx::qt::AnsiCodePage().Number() == tavrino::edit::kUtf8;
        const auto shownAsItIs = [utf8](QChar c) {
            return c.category() == QChar::Other_Format || (utf8 && c.category() == QChar::Other_NotAssigned);
        };
        for (const QChar c : shown)
            if (!c.isPrint() && !c.isSurrogate() && !shownAsItIs(c)) std::abort();
        if (afx::qt::ByteOffsetOf(rest, int(shown.size())) != rest.size()) std::abort();
        // (A position inside a character of two UTF-16 units is none of its own.)
        for (int position = 0; position <= shown.size(); ++position)
            if (!(position > 0 && shown[position - 1].isHighSurrogate()) &&
                afx::qt::PositionOf(rest, afx::qt::ByteOffsetOf(rest, position)) != position)
                std::abort();
    } else {
        const QString typed(reinterpret_cast<const QChar*>(rest.data()), static_cast<qsizetype>(rest.size() / 2));
        const auto bytes = afx::qt::CaptionBytes(typed);
        const bool printable = std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; });
        if (bytes && printable) {
            if (afx::qt::BytesToDisplay(*bytes) != typed) std::abort();
        }
    }
    return 0;
}
