// Win32Dialog: a dialog window of the Windows dialog manager, created from the
// program's dialog template resource of the table's id. The dialog manager gives
// tab order, Enter and Escape, the edit styles, limits and notifications; this
// class forwards its messages to the class library.
#pragma once

#include <map>
#include <string>

#include "edit/edit_rules.h"

#include "framework/backend.h"
#include "platform/win32/windows_api.h"

namespace afx::win32 {

class Win32Dialog : public DialogWindow {
public:
    Win32Dialog(const DialogTemplate& tmpl, DialogSite& site) : m_tmpl(tmpl), m_site(site) {}

    INT_PTR Run(HWND owner);
    [[nodiscard]] HWND Handle() const { return m_hwnd; }

    [[nodiscard]] std::string GetItemText(int id) const override;
    void SetItemText(int id, std::string_view text) override;
    void LimitItemText(int id, std::size_t bytes) override;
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

    // Each field's messages pass through FieldProc first. It pastes (Ctrl+V,
    // Shift+Insert, the menu's Paste, WM_PASTE) through the edit rules, so
    // that a character outside the code page is refused and a paste with
    // nothing that fits changes nothing, and it remembers the text and the
    // selection before each edit, so that the write-back that undoes a
    // refused edit puts the caret back where the user had it (WM_SETTEXT
    // would leave it at the start).
    //
    // Edit controls that count their limit in characters (Wine's keep
    // Unicode inside and do) would take three or four double-byte
    // characters where a field holds four bytes: there typed characters in
    // a field that takes more than digits go through the rules too.
    struct Field {
        Win32Dialog* dialog = nullptr;
        int id = 0;
        WNDPROC previous = nullptr;
        std::size_t bytes = 0;
        unsigned char lead = 0;  // a lead byte waiting for its trail byte
        bool editing = false;    // a message that may edit is being handled
        std::string before;      // the text and selection it found
        DWORD selStart = 0, selEnd = 0;
        bool restore = false;    // the write-back put that text back
    };
    static bool EditLimitCountsCharacters();
    static LRESULT CALLBACK FieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT FieldMessage(Field& field, HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

    const DialogTemplate& m_tmpl;
    DialogSite& m_site;
    HWND m_hwnd = nullptr;
    PAINTSTRUCT m_paint{};
    std::map<int, Written> m_written;
    std::map<int, Field> m_fields;
    bool m_writing = false;  // SetItemText is replacing a field's text
};

}  // namespace afx::win32
