/*
 * Converts between a field's bytes and the text Qt shows by handing the work to tavrino::edit, and
 * holds the process's current code page. UseCodePage sets the pointer kept in Current();
 * AnsiCodePage reads it, filling it on first use. The conversions take their page as an argument
 * and leave that pointer alone.
 */
#include "platform/qt/code_page.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "edit/code_page_tables.h"
#include "edit/code_page_text.h"
#include "edit/locale_code_page.h"

namespace afx::qt {
namespace {

// Every code page taken stays: fields made under one keep reading it.
const CodePage*& Current() {
    static const CodePage* codePage = nullptr;
    return codePage;
}

// UTF-16 as it is: Qt's own conversion takes a leading U+FEFF (in UTF-8,
// the bytes EF BB BF) for a byte-order mark and drops it.
QString Units(const std::u16string& text) {
    // The constructor copies the units, so a temporary `text` may go away afterwards.
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

unsigned LocaleCodePage() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset; the first filled one decides alone.
        if (value != nullptr && *value != '\0') return tavrino::edit::AnsiCodePageOf(value);
    }
    return tavrino::edit::AnsiCodePageOf("");
}

const CodePage& AnsiCodePage() {
    // The dereference below relies on the fallback page being in the build.
    if (!Current() && !UseCodePage(LocaleCodePage())) UseCodePage(tavrino::edit::kJapanese);
    return *Current();
}

bool UseCodePage(unsigned number) {
    static std::map<unsigned, std::unique_ptr<CodePage>> taken;
    // A page that can't be built leaves its slot null, so a later call with that number tries
    // again.
    std::unique_ptr<CodePage>& codePage = taken[number];
    if (!codePage) codePage = tavrino::edit::BuiltInCodePage(number);
    if (!codePage) return false;
    Current() = codePage.get();
    return true;
}

QString BytesToDisplay(const CodePage& codePage, std::string_view bytes) {
    return Units(tavrino::edit::Show(codePage, bytes));
}

std::optional<std::string> CaptionBytes(const CodePage& codePage, const QString& text) {
    return tavrino::edit::EncodeText(codePage, text.toStdU16String());
}

std::size_t ByteOffsetOf(const CodePage& codePage, std::string_view bytes, int position) {
    // Clamped first, since -1 cast to size_t would be a huge position.
    return tavrino::edit::OffsetOfShown(codePage, bytes, static_cast<std::size_t>(std::max(position, 0)));
}

int PositionOf(const CodePage& codePage, std::string_view bytes, std::size_t offset) {
    return static_cast<int>(tavrino::edit::ShownPosition(codePage, bytes, offset));
}

bool IsStandIn(QChar c) { return tavrino::edit::IsStandIn(c.unicode()); }

QString SpokenStandIns(const QString& text) {
    return Units(tavrino::edit::SpokenStandIns(text.toStdU16String()));
}

}  // namespace afx::qt
