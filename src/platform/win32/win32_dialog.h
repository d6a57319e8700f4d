// Win32Dialog: a dialog window of the Windows dialog manager, created from the
// program's dialog template resource of the table's id. The dialog manager gives
// tab order, Enter and Escape, the edit styles, limits and notifications; this
// class forwards its messages to the class library.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "edit/field.h"

#include "framework/backend.h"
#include "platform/win32/windows_api.h"

namespace afx::win32 {

class Win32Dialog : public DialogWindow {
public:
    Win32Dialog(const DialogTemplate& tmpl, DialogSite& site) : m_tmpl(tmpl), m_site(site) {}

    INT_PTR Run(HWND owner);
    [[nodiscard]] HWND Handle() const { return m_hwnd; }
    // A control's text as bytes of the code page, as GetWindowTextA reads it.
    [[nodiscard]] static std::string AnsiText(HWND control);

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
    void ShowCaptions();

    // Each edit control is the host of a field (edit/field.h), which keeps
    // its bytes, caret and one level of undo, as the system's control has.
    // Its messages pass through FieldProc first, as a Unicode window, so
    // that typed and set characters arrive as the user's own rather than
    // after the system's conversion, which puts "?" or a look-alike in place
    // of one the code page lacks. Every message that changes the text is an
    // edit of the field: typed characters, Backspace and Delete with or
    // without Ctrl, the clipboard, undo, input-method results,
    // EM_REPLACESEL and WM_SETTEXT from another program. The control only
    // shows the bytes, written through its ANSI procedure; its text is never
    // read back, and its own change notifications are dropped.
    struct Field {
        Field(Win32Dialog& dialog, int id, tavrino::edit::EditStyle style);
        Win32Dialog& dialog;
        int id;
        tavrino::edit::Field content;
        WNDPROC previous = nullptr;  // the control's procedure, for Unicode messages
        WNDPROC ansi = nullptr;      // the same for the code page's bytes, which pass through unconverted
        std::string shown;           // the bytes the control was last given
        tavrino::edit::Caret caret;  // the control's selection with its direction, in its own units
        bool modified = false;       // EM_GETMODIFY: edited since the program last set the text
        std::size_t limit = tavrino::edit::Field::kSystemLimit;  // the program's own limit
        std::size_t asked = SIZE_MAX;                            // another program's, which may only lower it
    };
    void MakeFields();
    // The field of control `id`; none for a control that is no field.
    [[nodiscard]] Field* FieldOf(int id);
    [[nodiscard]] const Field* FieldOf(int id) const { return const_cast<Win32Dialog*>(this)->FieldOf(id); }
    static bool EditKeepsUnicode();
    static LRESULT CALLBACK FieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT FieldMessage(Field& field, HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    static void FollowSelection(Field& field, HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    static void Show(Field& field, HWND edit);
    static void ApplyLimit(Field& field, HWND edit);

    const DialogTemplate& m_tmpl;
    DialogSite& m_site;
    HWND m_hwnd = nullptr;
    PAINTSTRUCT m_paint{};
    std::list<Field> m_fields;  // a few, in template order; each stays where it is made
};

}  // namespace afx::win32
