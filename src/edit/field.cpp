#include "edit/field.h"

#include <algorithm>

#include "edit/clipboard.h"
#include "edit/unicode.h"

namespace tavrino::edit {
namespace {

constexpr char32_t kKeptBytes = 0xF0000;  // supplementary private use: no code page has it


}  // namespace

// Word steps by spaces: a space is one byte that is never part of a
// character of several bytes, so every step lands on a character boundary.
std::size_t WordBefore(std::string_view bytes, std::size_t at) {
    at = std::min(at, bytes.size());
    while (at > 0 && bytes[at - 1] == ' ') --at;
    while (at > 0 && bytes[at - 1] != ' ') --at;
    return at;
}

std::size_t WordAfter(std::string_view bytes, std::size_t at) {
    while (at < bytes.size() && bytes[at] != ' ') ++at;
    while (at < bytes.size() && bytes[at] == ' ') ++at;
    return at;
}

std::u32string AsKeptBytes(const CodePage& codePage, std::string_view bytes) {
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t size = codePage.CharacterSize(bytes, i);
        char32_t code = static_cast<unsigned char>(bytes[i]);
        if (size == 2) code = code << 8 | static_cast<unsigned char>(bytes[i + 1]);
        if (size > 2) out += unicode::FromUtf8(bytes.substr(i, size))[0];  // UTF-8: one character, one code
        else out += code == 0 || (code >= 0x20 && code < 0x7F) ? code : kKeptBytes + code;
        i += size;
    }
    return out;
}

std::optional<std::string> KeptBytes::Encode(char32_t c) const {
    if (c < 0x7F) return std::string(1, static_cast<char>(c));
    if (c < kKeptBytes || c > kKeptBytes + 0xFFFF) {
        // Only a character of UTF-8 longer than two bytes is kept as itself
        // (one the code page does not show as a character included).
        std::string bytes;
        if (m_codePage.Form() == ByteForm::Utf8) unicode::Append8(bytes, c);
        if (bytes.size() <= 2) return std::nullopt;
        return bytes;
    }
    const char32_t code = c - kKeptBytes;
    if (code < 0x100) return std::string(1, static_cast<char>(code));
    return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

Field::Field(EditStyle style, const CodePage& codePage, UndoMode undo)
    : m_style(style), m_codePage(&codePage), m_mode(undo), m_levels(undo == UndoMode::OneLevel ? 1 : kManyLevels) {}

std::string Field::SelectedBytes() const { return m_bytes.substr(m_caret.Start(), m_caret.End() - m_caret.Start()); }

bool Field::Write(std::string_view bytes) {
    m_bytes = bytes;
    m_caret = {m_bytes.size(), m_bytes.size()};
    if (m_session.Open() && m_session.Refused()) return false;  // the old text back: its history stays
    if (m_session.Open()) m_rewritten = true;
    ForgetHistory();
    return !m_session.Open();
}

void Field::Select(Caret caret) { m_caret = {m_codePage->BoundaryAt(m_bytes, caret.anchor), m_codePage->BoundaryAt(m_bytes, caret.position)}; }

Outcome Field::Apply(const Answer& answer) {
    if (!answer) return {false, answer.beep, true};
    return Change(answer.edited->text, answer.edited->caret);
}

Outcome Field::Insert(std::u32string_view text, Source source) {
    return Apply(Replace(m_bytes, {m_caret.Start(), m_caret.End()}, text, source, m_style, m_limit, *m_codePage));
}

Outcome Field::InsertOver(Caret range, std::u32string_view text, Source source) {
    const std::size_t start = m_codePage->BoundaryAt(m_bytes, range.Start());
    const std::size_t end = m_codePage->BoundaryAt(m_bytes, range.End());
    return Apply(Replace(m_bytes, {start, end}, text, source, m_style, m_limit, *m_codePage));
}

Outcome Field::Paste(std::u32string_view text, std::string_view payload) {
    return PasteOver({m_caret.Start(), m_caret.End()}, text, payload);
}

Outcome Field::PasteAt(std::size_t at, std::u32string_view text, std::string_view payload) {
    at = m_codePage->BoundaryAt(m_bytes, at);
    return PasteOver({at, at}, text, payload);
}

Outcome Field::PasteOver(edit::Selection selection, std::u32string_view text, std::string_view payload) {
    const std::optional<std::string> bytes = payload.empty() ? std::nullopt : clipboard::BytesOf(payload, text);
    if (bytes && !bytes->empty()) {
        // The text as it is where it reads as the same bytes (so a number
        // field still takes its full-width digits); the bytes kept otherwise.
        const Answer plain = Replace({}, {}, text, Source::Pasted, {}, bytes->size(), *m_codePage);
        if (!plain || plain.edited->text != *bytes)
            return Apply(Replace(m_bytes, selection, AsKeptBytes(*m_codePage, *bytes), Source::Pasted, m_style, m_limit,
                                 KeptBytes(*m_codePage)));
    }
    if (text.empty()) return {};
    return Apply(Replace(m_bytes, selection, text, Source::Pasted, m_style, m_limit, *m_codePage));
}

Outcome Field::Delete(Direction direction, Extent extent) {
    std::size_t from = m_caret.Start(), to = m_caret.End();
    if (from == to) {
        const bool back = direction == Direction::Backward;
        switch (extent) {
        case Extent::Character:
            (back ? from : to) = back ? (from > 0 ? m_codePage->CharacterBefore(m_bytes, from) : 0)
                                      : m_codePage->CharacterAfter(m_bytes, to);
            break;
        case Extent::Word: (back ? from : to) = back ? WordBefore(m_bytes, from) : WordAfter(m_bytes, to); break;
        case Extent::Line: (back ? from : to) = back ? 0 : m_bytes.size(); break;
        }
    }
    if (from == to) return {};
    std::string next = m_bytes;
    next.erase(from, to - from);
    return Change(std::move(next), from);
}

Outcome Field::MoveSelectionTo(std::size_t at) {
    at = m_codePage->BoundaryAt(m_bytes, at);
    const std::size_t start = m_caret.Start(), end = m_caret.End();
    if (at >= start && at <= end) return {};
    std::string moved = SelectedBytes();
    std::string next = m_bytes;
    next.erase(start, end - start);
    if (at > end) at -= end - start;
    next.insert(std::min(at, next.size()), moved);
    return Change(std::move(next), at + moved.size());
}

Outcome Field::Clear() {
    if (!m_caret.Selects()) return {};
    return Delete(Direction::Forward, Extent::Character);
}

Outcome Field::Cut(const std::function<bool(std::string_view bytes)>& put) {
    if (!m_caret.Selects() || !put(SelectedBytes())) return {};
    return Clear();
}

Outcome Field::ReplaceAll(std::u32string_view text) {
    return InsertOver({0, m_bytes.size()}, text, Source::Pasted);
}

Outcome Field::Undo() {
    if (m_undo.empty()) return m_mode == UndoMode::OneLevel ? Redo() : Outcome{};
    const Snapshot to = m_undo.back();
    return Change(to.bytes, to.caret.position, History::Undoing);
}

Outcome Field::Redo() {
    if (m_redo.empty()) return {};
    const Snapshot to = m_redo.back();
    return Change(to.bytes, to.caret.position, History::Redoing);
}

void Field::Remember(std::vector<Snapshot>& stack, Snapshot snapshot) {
    stack.push_back(std::move(snapshot));
    if (stack.size() > m_levels) stack.erase(stack.begin());
}

Outcome Field::Change(std::string bytes, std::size_t caret, History history) {
    if (bytes == m_bytes) {
        // Nothing to tell the dialog; the caret goes where the edit put it.
        caret = m_codePage->BoundaryAt(m_bytes, caret);
        m_caret = {caret, caret};
        return {};
    }
    if (!m_session.Begin(m_caret)) return {};  // an edit inside an edit: the outer one owns the field
    Snapshot before{m_bytes, m_caret};
    m_rewritten = false;
    m_bytes = std::move(bytes);
    // Bytes regrouped by the edit (a lead byte now before a trail byte) take
    // the caret past the character it fell inside.
    caret = m_codePage->BoundaryAt(m_bytes, caret);
    m_caret = {caret, caret};
    if (m_changed) m_changed();
    if (const std::optional<Caret> restore = m_session.End()) {
        m_caret = *restore;  // refused: the old text is back, and so is the user's selection
        return {false, false, true};
    }
    const Outcome changed{true, false, false};
    if (m_rewritten) return changed;  // the program's text stands, with no history
    switch (history) {
    case History::Record:
        m_redo.clear();
        Remember(m_undo, std::move(before));
        break;
    case History::Undoing:
        m_undo.pop_back();
        Remember(m_redo, std::move(before));
        break;
    case History::Redoing:
        m_redo.pop_back();
        Remember(m_undo, std::move(before));
        break;
    }
    return changed;
}

}  // namespace tavrino::edit
