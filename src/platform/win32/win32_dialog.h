// Win32Dialog: a dialog window of the Windows dialog manager, created from the
// program's dialog template resource of the table's id. The dialog manager gives
// tab order, Enter and Escape, the edit styles, limits and notifications; this
// class forwards its messages to the class library.
#pragma once

#include <map>
#include <string>

#include "edit/edit_rules.h"
#include "edit/edit_session.h"

#include "framework/backend.h"
#include "platform/win32/windows_api.h"

namespace afx::win32 {

class Win32Dialog : public DialogWindow {
public:
    Win32Dialog(const DialogTemplate& tmpl, DialogSite& site) : m_tmpl(tmpl), m_site(site) {}

    INT_PTR Run(HWND owner);
    [[nodiscard]] HWND Handle() const { return m_hwnd; }
    // A control's text as bytes of the code page: through `ansi`, its ANSI
    // procedure, where given, else as GetWindowTextA reads it.
    [[nodiscard]] static std::string AnsiText(HWND control, WNDPROC ansi = nullptr);

    [[nodiscard]] std::string GetItemText(int id) const override;
    void SetItemText(int id, std::string_view text) override;
    void LimitItemText(int id, std::size_t bytes) override;
    void RefuseEdit(int id) override;
    [[nodiscard]] HMENU GetSystemMenu(bool revert) override;
    HICON SetIcon(HICON icon, bool big) override;
    [[nodiscard]] bool IsIconic() const override;
    [[nodiscard]] CRect GetClientRect() const override;
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    HDC BeginPaint() override;
    void EndPaint(HDC dc) override;
    void EndDialog(INT_PTR result) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CentreOverOwner();

    [[nodiscard]] std::string ControlText(int id) const;

    // Some edit controls keep Unicode inside and cannot hold a byte that forms
    // no character of the code page (Wine's do this). What was last written is
    // kept with what the control gave back for it, so that reading a field the
    // user has not touched since returns exactly the bytes written.
    struct Written {
        std::string bytes;
        std::string shown;
    };

    // Each field's messages pass through FieldProc first, as a Unicode
    // window, so that typed characters arrive as the user's own characters
    // rather than after the system's conversion to the code page, which puts
    // "?" or a look-alike in place of one it lacks. Typed characters, input
    // method results (WM_IME_COMPOSITION, WM_IME_CHAR) and pastes by every
    // key and menu (WM_PASTE, Ctrl+V, Shift+Insert) go through the edit
    // rules and in with undoable EM_REPLACESEL. Every message that may edit
    // runs in an edit session, which the dialog refuses explicitly; a
    // refused edit puts the selection back, direction included (WM_SETTEXT
    // would leave the caret at the start). The control reports a selection
    // lowest-first, so its direction is followed here, message by message.
    // The program's own reads and writes of the text go to the control's
    // ANSI procedure, so that bytes that form no character are kept.
    struct Field {
        WNDPROC previous = nullptr;  // the control's procedure, for Unicode messages
        WNDPROC ansi = nullptr;      // the same for the code page's bytes, which pass through unconverted
        std::size_t limit = 0;       // in bytes
        tavrino::edit::EditStyle rules;
        tavrino::edit::EditSession session;  // positions in the control's own units
        tavrino::edit::Caret caret;          // the selection with its direction, as last seen
    };
    static bool EditLimitCountsCharacters();
    static LRESULT CALLBACK FieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT FieldMessage(Field& field, HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    static void FollowSelection(Field& field, HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    static void SetSelection(HWND edit, const tavrino::edit::Caret& caret);

    const DialogTemplate& m_tmpl;
    DialogSite& m_site;
    HWND m_hwnd = nullptr;
    PAINTSTRUCT m_paint{};
    std::map<int, Written> m_written;
    std::map<int, Field> m_fields;
    bool m_writing = false;  // SetItemText is replacing a field's text
};

}  // namespace afx::win32
