#include "platform/web/web_field.h"

#include <algorithm>

#include "edit/code_page_text.h"
#include "platform/web/web_text.h"

namespace afx::web {

using emscripten::val;
using tavrino::edit::Source;

WebField::WebField(val input, val description, tavrino::edit::EditStyle style, std::function<void()> changed)
    : m_input(std::move(input)), m_description(std::move(description)), m_style(style), m_changed(std::move(changed)) {}

void WebField::SetBytes(std::string_view bytes) {
    m_bytes = bytes;
    Show(m_bytes.size());
    // A program's write leaves no undo history, as on Windows; a refused
    // edit's old text is put back inside its session and keeps it.
    if (!m_session.Open()) {
        m_undo.clear();
        m_redo.clear();
    }
}

void WebField::Show(std::size_t caret) {
    const std::u16string shown = tavrino::cp932::Show(m_bytes);
    const std::string value = ToUtf8(shown);
    if (m_input["value"].as<std::string>() != value) m_input.set("value", value);
    const auto position = static_cast<unsigned>(tavrino::cp932::ShownPosition(shown, caret));
    if (m_input["selectionStart"].as<unsigned>() != position || m_input["selectionEnd"].as<unsigned>() != position)
        m_input.call<void>("setSelectionRange", position, position);
    m_description.set("textContent", ToUtf8(tavrino::cp932::SpokenStandIns(shown)));
}

void WebField::Select(const Caret& caret) {
    m_input.call<void>("setSelectionRange", static_cast<unsigned>(caret.Start()), static_cast<unsigned>(caret.End()),
                       std::string(caret.position < caret.anchor ? "backward" : "forward"));
}

void WebField::Edit(const val& edit) {
    const std::string type = edit["type"].as<std::string>();
    const std::u32string data = FromUtf8(edit["data"].as<std::string>());
    const std::u16string shown = tavrino::cp932::Show(m_bytes);
    const std::size_t start = std::min<std::size_t>(edit["start"].as<unsigned>(), shown.size());
    const std::size_t end = std::clamp<std::size_t>(edit["end"].as<unsigned>(), start, shown.size());
    const Caret before = edit["backward"].as<bool>() ? Caret{end, start} : Caret{start, end};
    // Positions count what is shown; the rules count bytes.
    const auto offset = [&](std::size_t position) { return tavrino::cp932::OffsetOfShown(shown, position); };
    const std::size_t from = offset(start);
    const std::size_t to = offset(end);
    if (!m_session.Begin(before)) return;
    const Snapshot previous{m_bytes, offset(before.position)};
    const auto erase = [&](std::size_t first, std::size_t last) {
        std::string next = m_bytes;
        next.erase(first, last - first);
        return first != last && Change(std::move(next), first);
    };
    // Ctrl+Backspace and Ctrl+Delete: back to the start of the word before
    // the caret, or on to the start of the next one.
    const auto wordBefore = [&] {
        std::size_t at = start;
        while (at > 0 && shown[at - 1] == u' ') --at;
        while (at > 0 && shown[at - 1] != u' ') --at;
        return at;
    };
    const auto wordAfter = [&] {
        std::size_t at = start;
        while (at < shown.size() && shown[at] != u' ') ++at;
        while (at < shown.size() && shown[at] == u' ') ++at;
        return at;
    };

    bool changed = false;
    enum class History { None, Undo, Redo } history = History::None;
    if (type == "insertFromComposition") {
        // The browser's preedit goes; the selection it was over comes back.
        Show(previous.caret);
        Select(before);
        if (!data.empty()) changed = Replace(from, to, data, Source::Typed);
    } else if (type == "insertText" || type == "insertReplacementText") {
        changed = Replace(from, to, data, Source::Typed);
    } else if (type == "insertFromPaste" || type == "insertFromDrop" || type == "insertFromYank" ||
               type == "insertFromPasteAsQuotation") {
        if (!data.empty()) changed = Replace(from, to, data, Source::Pasted);
    } else if (type == "historyUndo" && !m_undo.empty()) {
        history = History::Undo;
        changed = Change(m_undo.back().bytes, m_undo.back().caret);
    } else if (type == "historyRedo" && !m_redo.empty()) {
        history = History::Redo;
        changed = Change(m_redo.back().bytes, m_redo.back().caret);
    } else if (from != to) {
        // Every deletion takes the selection first.
        if (type.rfind("delete", 0) == 0) changed = erase(from, to);
    } else if (type == "deleteContentBackward") {
        if (start > 0) changed = erase(offset(start - 1), from);
    } else if (type == "deleteContentForward") {
        changed = erase(from, offset(start + 1));
    } else if (type == "deleteWordBackward") {
        changed = erase(offset(wordBefore()), from);
    } else if (type == "deleteWordForward") {
        changed = erase(from, offset(wordAfter()));
    } else if (type == "deleteSoftLineBackward" || type == "deleteHardLineBackward") {
        changed = erase(0, from);
    } else if (type == "deleteSoftLineForward" || type == "deleteHardLineForward") {
        changed = erase(from, m_bytes.size());
    }

    if (const std::optional<Caret> restore = m_session.End()) {
        Select(*restore);
    } else if (changed) {
        if (history == History::None) m_redo.clear();
        if (history == History::Undo) m_undo.pop_back();
        if (history == History::Redo) m_redo.pop_back();
        (history == History::Undo ? m_redo : m_undo).push_back(previous);
    }
}

bool WebField::Replace(std::size_t from, std::size_t to, std::u32string_view text, Source source) {
    const tavrino::edit::Answer answer =
        tavrino::edit::Replace(m_bytes, {from, to}, text, source, m_style, m_limit, &tavrino::cp932::EncodeEntered);
    if (answer.beep) val::global("Tavrino").call<void>("beep");
    return answer && Change(answer.edited->text, answer.edited->caret);
}

// Shown grouped as the code page reads the new bytes, the caret after the
// same byte (past a character the edit joined around it).
bool WebField::Change(std::string bytes, std::size_t caret) {
    if (bytes == m_bytes) {
        Show(caret);
        return false;
    }
    m_bytes = std::move(bytes);
    Show(caret);
    if (m_changed) m_changed();
    return true;
}

}  // namespace afx::web
