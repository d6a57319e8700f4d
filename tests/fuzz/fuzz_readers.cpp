// Every reader, and ReadNotation, against the independent reference, on any
// bytes of any length.
#include <cstdlib>

#include "reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using tavrino::Notation;
    const std::pair<Notation, tavrino::ReadOutcome (*)(std::string_view)> readers[] = {
        {Notation::Decimal, tavrino::ReadDecimal},
        {Notation::Hex, tavrino::ReadHex},
        {Notation::Binary, tavrino::ReadBinary},
        {Notation::Text, tavrino::ReadText},
    };
    for (const auto& [notation, read] : readers) {
        const tavrino::ReadOutcome got = read(text);
        if (!(got == reference::Read(notation, text))) std::abort();
        if (!(tavrino::ReadNotation(notation, text) == got)) std::abort();
        // A decimal or hex value accepted is read back from its formatted text
        // (the grouped binary form and the text form are not read back).
        if (got.kind == tavrino::ReadKind::Value && (notation == Notation::Decimal || notation == Notation::Hex) &&
            !(tavrino::ReadNotation(notation, tavrino::TextOf(tavrino::FormatAll(got.value), notation)) ==
              tavrino::ReadOutcome{tavrino::ReadKind::Value, got.value}))
            std::abort();
    }
    return 0;
}
