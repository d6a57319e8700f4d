/*
 * Joins an input element of the page to a field that holds its text as code-page bytes. Edit maps
 * the event's shown positions to byte offsets, sets the selection, carries out the edit named by
 * the event type and ends in Show. Show goes the other way, turning bytes and caret into shown
 * text and positions for the page. SetBytes is the program's way in and skips the event handling.
 */
#include "platform/web/web_field.h"

#include <algorithm>

#include "edit/code_page_text.h"
#include "edit/unicode.h"

namespace afx::web {

using tavrino::edit::Caret;
using tavrino::edit::Direction;
using tavrino::edit::Extent;
using tavrino::edit::Source;

// The code page is the one current at this moment, so TakeAnsiCodePage has to run before a field
// is built, as RunModalDialog sees to.
WebField::WebField(int window, std::size_t control, tavrino::edit::EditStyle style, std::function<void()> changed)
    : m_window(window), m_control(control), m_field(style, AnsiCodePage()) {
    m_field.OnChange(std::move(changed));
}

void WebField::SetBytes(std::string_view bytes) {
    if (m_field.Write(bytes)) Show();
}

// The element shows the field: its text, its selection with its direction,
// and for a copy the bytes and where each shown position starts in them.
void WebField::Show() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string& bytes = m_field.Bytes();
    const std::u16string shown = tavrino::edit::Show(m_field.Code(), bytes);
    std::string hex, offsets;
    // The cast keeps the index in range where char is signed: byte 82 would otherwise shift to -8.
    for (const char b : bytes) (hex += kHex[static_cast<unsigned char>(b) >> 4]) += kHex[b & 15];
    // The end position is included, so there is one offset more than there are UTF-16 units. In
    // code page 932 the bytes 82 A0 41 show as two units and give 0,2,3.
    for (std::size_t position = 0; position <= shown.size(); ++position)
        offsets += (position ? "," : "") + std::to_string(tavrino::edit::OffsetOfShown(m_field.Code(), bytes, position));
    // The element after a composition, or bytes that show as the same text
    // (ED 40 and FA 5C are both 纊), are shown afresh too.
    page::ShowField(m_window, m_control, tavrino::unicode::ToUtf8(shown), hex, offsets,
                    tavrino::unicode::ToUtf8(tavrino::edit::SpokenStandIns(shown)),
                    m_shownBytes != bytes);
    m_shownBytes = bytes;
    const Caret caret = m_field.Selection();
    const auto anchor = static_cast<unsigned>(tavrino::edit::ShownPosition(m_field.Code(), bytes, caret.anchor));
    const auto position = static_cast<unsigned>(tavrino::edit::ShownPosition(m_field.Code(), bytes, caret.position));
    // The page takes ordered ends and a flag: anchor 5 with position 2 becomes 2, 5 and backward.
    page::SelectField(m_window, m_control, std::min(anchor, position), std::max(anchor, position), position < anchor);
}

void WebField::Edit(const page::Event& edit) {
    const std::string& type = edit.type;
    const std::u32string data = tavrino::unicode::FromUtf8(edit.data);
    const std::string& bytes = m_field.Bytes();
    Caret range;
    if (edit.whole) {
        // Typed before the program ran, after Tab had selected all the field had then.
        range = Caret{0, bytes.size()};
        m_field.Select(range);
    } else {
        const std::size_t shownSize = tavrino::edit::ShownPosition(m_field.Code(), bytes, bytes.size());
        // Positions past the shown text are pulled back to its end, and an end before the start
        // becomes the start. With 5 units shown, 7 to 9 becomes 5 to 5. The start must be limited
        // first, as clamp needs its lower bound no higher than its upper.
        const std::size_t start = std::min<std::size_t>(edit.start, shownSize);
        const std::size_t end = std::clamp<std::size_t>(edit.end, start, shownSize);
        // Positions count what is shown; the field counts bytes.
        const std::size_t from = tavrino::edit::OffsetOfShown(m_field.Code(), bytes, start);
        const std::size_t to = tavrino::edit::OffsetOfShown(m_field.Code(), bytes, end);
        range = Caret{from, to};
        // The range stays in ascending order; only the selection keeps the direction.
        m_field.Select(edit.backward ? Caret{to, from} : range);
    }

    tavrino::edit::Outcome outcome;
    const auto erase = [&](Direction direction, Extent extent) { outcome = m_field.Delete(direction, extent); };
    if (type == "insertFromComposition" || type == "insertText" || type == "insertReplacementText") {
        // Empty data leaves the text alone, even over a selection.
        if (!data.empty()) outcome = m_field.InsertOver(range, data, Source::Typed);
    } else if (type == "insertFromPaste" || type == "insertFromDrop" || type == "insertFromYank" ||
               type == "insertFromPasteAsQuotation") {
        outcome = m_field.Paste(data, edit.kept);  // a payload that does not match is ignored
    } else if (type == "historyUndo") {
        outcome = m_field.Undo();
    } else if (type == "historyRedo") {
        outcome = m_field.Redo();
    } else if (type == "deleteContentBackward") {
        erase(Direction::Backward, Extent::Character);
    } else if (type == "deleteByCut" || type == "deleteByDrag" || type == "deleteContent") {
        outcome = m_field.Clear();
    } else if (type == "deleteContentForward") {
        erase(Direction::Forward, Extent::Character);
    } else if (type == "deleteWordBackward") {
        erase(Direction::Backward, Extent::Word);
    } else if (type == "deleteWordForward") {
        erase(Direction::Forward, Extent::Word);
    } else if (type == "deleteSoftLineBackward" || type == "deleteHardLineBackward") {
        erase(Direction::Backward, Extent::Line);
    } else if (type == "deleteSoftLineForward" || type == "deleteHardLineForward") {
        erase(Direction::Forward, Extent::Line);
    }
    if (outcome.beep) page::Beep();
    if (outcome.refused) page::Refused();
    // Runs after a refused edit or an unlisted type too, so that the element again agrees with the
    // field.
    Show();
}

}  // namespace afx::web
