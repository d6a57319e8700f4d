// WebDialog: a dialog window of the page, from a template. The page holds
// each template's window as HTML written at build time (dialog_markup.h):
// a section with a title bar (the icon, the caption, the close box) over a
// client area where its style sheet places each control in dialog units of
// the font it measures. The dialog takes the page's window over (the one it
// opened before the program ran, or a new one); the page turns clicks, keys
// and edits into events for the program's loop (shell.js), and each is
// handled here as the messages the class library routes.
#pragma once

#include <map>
#include <memory>

#include "framework/backend.h"
#include "platform/web/web_field.h"

namespace afx::web {

class WebDialog : public DialogWindow {
public:
    WebDialog(const DialogTemplate& tmpl, DialogSite& site, WebDialog* owner);
    ~WebDialog() override;

    // Shows the dialog and runs it until it ends; its result.
    INT_PTR Run();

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
    void TakeControls(const DialogTemplate& tmpl);
    // One event the page queued for this window.
    void Handle(const page::Event& event);
    [[nodiscard]] int Owner() const;  // the owner's page window, or 0
    void Notify(int id, UINT code);
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);

    DialogSite& m_site;
    WebDialog* m_owner;
    int m_window;  // the page's number for it, in its events too
    int m_firstTabStop = -1;  // the template index
    std::map<int, std::size_t> m_controls;  // template indexes by id
    std::map<int, std::unique_ptr<WebField>> m_fields;
    HICON m_icons[2] = {nullptr, nullptr};
    bool m_ending = false;
    INT_PTR m_result = 0;
};

}  // namespace afx::web
