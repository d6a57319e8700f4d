#include "edit/edit_session.h"

#include <utility>

namespace tavrino::edit {

bool EditSession::Begin(std::string text, Caret caret) {
    if (m_open) return false;
    m_open = true;
    m_refused = false;
    m_text = std::move(text);
    m_caret = caret;
    return true;
}

void EditSession::Refuse() {
    if (m_open) m_refused = true;
}

std::optional<Caret> EditSession::End() {
    const bool refused = Refused();
    m_open = false;
    m_refused = false;
    if (!refused) return std::nullopt;
    return m_caret;
}

}  // namespace tavrino::edit
