// EditSession: one edit of one field, from the moment a user's action may
// change it until the action ends. It holds the field's caret and selection
// from before the edit, with their direction. The dialog says explicitly
// when it refuses the edit (the converter reads the new text as invalid, and
// its write-back puts the old text back); when the action ends, the session
// answers whether the caret and the selection go back to where the user had
// them.
//
// It compares no texts and knows no window: positions are whatever the
// backend counts in (bytes, characters, UTF-16 units), handed back as given.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>

namespace tavrino::edit {

// A caret and its selection: the anchor stays where the selection began, the
// position is where the caret is. Equal when nothing is selected.
struct Caret {
    std::size_t anchor = 0;
    std::size_t position = 0;
    [[nodiscard]] std::size_t Start() const { return std::min(anchor, position); }
    [[nodiscard]] std::size_t End() const { return std::max(anchor, position); }
    [[nodiscard]] bool Selects() const { return anchor != position; }
};

class EditSession {
public:
    // Opens a session on the field as it is now. False, and nothing changes,
    // when one is open already: the outer action owns the edit.
    bool Begin(Caret caret);
    [[nodiscard]] bool Open() const { return m_open; }

    // The dialog refused the edit in progress. Ignored when no session is open.
    void Refuse();
    [[nodiscard]] bool Refused() const { return m_open && m_refused; }

    // Closes the session: the caret and selection to put back when the edit
    // was refused, otherwise none (the edit's own caret stands).
    [[nodiscard]] std::optional<Caret> End();

private:
    bool m_open = false;
    bool m_refused = false;
    Caret m_caret;
};

}  // namespace tavrino::edit
