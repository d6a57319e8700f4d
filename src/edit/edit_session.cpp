/*
 * Keeps the caret from before an edit; End hands it back only after a refusal.
 */
#include "edit/edit_session.h"

namespace tavrino::edit {

bool EditSession::Begin(Caret caret) {
    if (m_open) return false;
    m_open = true;
    m_refused = false;
    m_caret = caret;
    return true;
}

void EditSession::Refuse() {
    if (m_open) m_refused = true;
}

std::optional<Caret> EditSession::End() {
    // Read before the flags are cleared for the next session.
    const bool refused = m_open && m_refused;
    m_open = false;
    m_refused = false;
    if (!refused) return std::nullopt;
    return m_caret;
}

}  // namespace tavrino::edit
