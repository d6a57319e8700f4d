// Field: one edit control's text as the program keeps it, whatever the window
// system. It owns the bytes (of the code page it is given), the caret and the selection with
// their direction (in bytes), the style and the limit, the edit session and
// the undo history. A backend is only its host: it turns its toolkit's events
// into the edits below, shows the bytes, places the caret and beeps when an
// edit answers so. No widget's text is ever read back as the field's bytes.
//
// Every edit goes through the rules (edit_rules.h) and, once its bytes
// differ, tells the dialog (OnChange) inside an edit session: the dialog may
// refuse it (Refuse, then Write of the old bytes), and the caret and the
// selection then go back to where the user had them, the history kept. A
// program's write outside a refusal empties the history, as a system edit
// control empties its undo when a program sets its text.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/edit_rules.h"
#include "edit/edit_session.h"

namespace tavrino::edit {

// How far a deletion at the caret reaches when nothing is selected.
enum class Extent {
    Character,  // one character of the code page (all its bytes)
    Word,       // to the start of the word before, or of the word after
    Line,       // to the start, or to the end, of the text
};

enum class Direction { Backward, Forward };

// How far back Undo goes: a history of many edits, redone by Redo; or a
// system edit control's one level, where an undo after an undo redoes.
enum class UndoMode { History, OneLevel };

// The word boundaries that a deletion by word steps to (and a screen reader
// is told of): the start of the word before byte `at`, and the start of the
// word after it (or the end). A word runs to the next one, its trailing
// spaces included.
[[nodiscard]] std::size_t WordBefore(std::string_view bytes, std::size_t at);
[[nodiscard]] std::size_t WordAfter(std::string_view bytes, std::size_t at);

// What an edit did: whether the field's bytes changed (and the dialog kept
// them), whether the rules or the dialog refused it, and whether the host
// beeps, as a control does for a key it refuses.
struct Outcome {
    bool changed = false;
    bool beep = false;
    bool refused = false;
};

class Field {
public:
    static constexpr std::size_t kSystemLimit = 30000;  // an edit control's limit until the program sets one
    static constexpr std::size_t kManyLevels = 100;

    // The bytes are read in `codePage`, the one the host uses; it outlives the field.
    Field(EditStyle style, const CodePage& codePage, UndoMode undo = UndoMode::History);

    // Called inside the session of every edit that changes the bytes.
    void OnChange(std::function<void()> changed) { m_changed = std::move(changed); }

    [[nodiscard]] const std::string& Bytes() const { return m_bytes; }
    [[nodiscard]] const Caret& Selection() const { return m_caret; }
    [[nodiscard]] std::string SelectedBytes() const;
    [[nodiscard]] EditStyle Style() const { return m_style; }
    [[nodiscard]] const CodePage& Code() const { return *m_codePage; }
    [[nodiscard]] std::size_t Limit() const { return m_limit; }
    void SetLimit(std::size_t bytes) { m_limit = bytes; }

    // The program's own text: no notification; the caret goes to the end.
    // Inside a refused edit it is the old text coming back and keeps the
    // history; otherwise the history is emptied. True when the host shows
    // the field now: outside an edit (a refused edit's text and selection
    // show when its edit ends).
    bool Write(std::string_view bytes);
    // Inside the change notification: the dialog refuses the edit.
    void Refuse() { m_session.Refuse(); }
    // Whether an edit is being reported to the dialog.
    [[nodiscard]] bool Editing() const { return m_session.Open(); }

    // The user moved the caret or the selection (clamped to the text).
    void Select(Caret caret);

    // `text` over the selection: typed, or pasted or dropped.
    Outcome Insert(std::u32string_view text, Source source);
    // `text` over `range` (an input method's commit over the selection its
    // composition began on, a drop at a point, the accessibility interface).
    // A refused one leaves the user's own selection as it was.
    Outcome InsertOver(Caret range, std::u32string_view text, Source source);
    // A paste over the selection: the clipboard's `text` and, when it has
    // one, this program's payload beside it (edit/clipboard.h). The bytes of
    // a payload that matches the text go in, even where the text shows
    // stand-ins or a character of two codes, through the same rules as the
    // text; otherwise the text does.
    Outcome Paste(std::u32string_view text, std::string_view payload = {});
    // The same at byte `at` (a drop, a middle-click): taken, the caret goes
    // after it; refused, the selection stays as it was, direction and all.
    Outcome PasteAt(std::size_t at, std::u32string_view text, std::string_view payload = {});
    // The selection dragged to byte `at` of the same field. Nothing happens
    // at a point inside the selection.
    Outcome MoveSelectionTo(std::size_t at);
    // The selection, or the extent from the caret; refused without a beep
    // when there is nothing to delete.
    Outcome Delete(Direction direction, Extent extent);
    // The selection goes.
    Outcome Clear();
    // The selection's bytes go to `put` (a clipboard), then the selection
    // goes; nothing happens without a selection or when `put` fails.
    Outcome Cut(const std::function<bool(std::string_view bytes)>& put);
    // The whole text, as the accessibility interface or another program sets it.
    Outcome ReplaceAll(std::u32string_view text);

    Outcome Undo();
    Outcome Redo();
    // Whether Undo does anything (with one level, also when it would redo).
    [[nodiscard]] bool CanUndo() const { return !m_undo.empty() || (m_mode == UndoMode::OneLevel && !m_redo.empty()); }
    [[nodiscard]] bool CanRedo() const { return !m_redo.empty(); }
    // Forgets the history (a program empties a control's undo buffer).
    void ForgetHistory() {
        m_undo.clear();
        m_redo.clear();
    }

private:
    struct Snapshot {
        std::string bytes;
        Caret caret;
    };
    enum class History { Record, Undoing, Redoing };

    Outcome Apply(const Answer& answer);
    Outcome PasteOver(edit::Selection selection, std::u32string_view text, std::string_view payload);
    // The bytes becoming `bytes` by the user's hand, the caret after byte
    // `caret`; what came of it.
    Outcome Change(std::string bytes, std::size_t caret, History history = History::Record);
    void Remember(std::vector<Snapshot>& stack, Snapshot snapshot);

    EditStyle m_style;
    const CodePage* m_codePage;
    UndoMode m_mode;
    std::size_t m_levels;
    std::size_t m_limit = kSystemLimit;
    std::function<void()> m_changed;
    std::string m_bytes;
    Caret m_caret;
    EditSession m_session;
    bool m_rewritten = false;  // the program replaced the text inside the edit's session
    std::vector<Snapshot> m_undo;
    std::vector<Snapshot> m_redo;
};

// This program's own copy of bytes, as characters the rules take: printable
// ASCII and a zero byte as themselves (so the field's style and rules apply
// to them as to typed ones), every other character of the code page whole,
// one of one or two bytes as 0xF0000 + its bytes, a longer one (UTF-8) as
// the character it is. Only a paste of the program's own clipboard copy uses
// them, through KeptBytes, which gives each its bytes back.
[[nodiscard]] std::u32string AsKeptBytes(const CodePage& codePage, std::string_view bytes);

class KeptBytes final : public CodePage {
public:
    explicit KeptBytes(const CodePage& codePage) : CodePage(codePage.Number()), m_codePage(codePage) {}
    [[nodiscard]] char32_t Decode(std::string_view character) const override { return m_codePage.Decode(character); }
    [[nodiscard]] std::optional<std::string> Encode(char32_t c) const override;
    [[nodiscard]] std::optional<std::string> EncodeEntered(char32_t c) const override { return Encode(c); }

private:
    const CodePage& m_codePage;
};

}  // namespace tavrino::edit
