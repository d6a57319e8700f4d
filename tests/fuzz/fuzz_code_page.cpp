// The Qt text field's mapping: bytes shown and read back are the same bytes,
// and any text either encodes (and then survives a second round trip) or is
// refused. The first input byte picks which of the two is tried.
#include <cstdlib>

#include "platform/qt/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        const QString shown = afx::qt::BytesToDisplay(rest);
        if (afx::qt::DisplayToBytes(shown) != std::string(rest)) std::abort();
        for (const QChar c : shown)
            if (!c.isPrint() && !c.isSurrogate()) std::abort();
    } else {
        const QString typed = QString::fromUtf16(reinterpret_cast<const char16_t*>(rest.data()),
                                                 static_cast<qsizetype>(rest.size() / 2));
        if (const auto bytes = afx::qt::DisplayToBytes(typed)) {
            if (afx::qt::DisplayToBytes(afx::qt::BytesToDisplay(*bytes)) != *bytes) std::abort();
        }
    }
    return 0;
}
