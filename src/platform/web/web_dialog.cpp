/*
 * Runs a modal dialog in the browser page by turning the page's queued events into window messages
 * for a DialogSite. The constructor opens the page window and indexes the template's controls; Run
 * then shows it and handles events until EndDialog sets the flag that its loop tests. Clicks,
 * commands and closing reach the site through Dispatch, while an edit goes to the WebField of its
 * id, whose change callback comes back as an EN_UPDATE command. The destructor closes the page
 * window before it tells the site.
 */
#include "platform/web/web_dialog.h"

#include <string>

#include "edit/code_page_text.h"
#include "platform/web/web_field.h"
#include "edit/unicode.h"
#include "framework/dialog_layout.h"
#include "platform/web/page.h"
#include "platform/web/web_icon.h"

namespace afx::web {
namespace {

std::string IconSource(HICON icon, int size) {
    return "icons/" + std::to_string(icon->id) + "/" + std::to_string(size) + ".png";
}

}  // namespace

WebDialog::WebDialog(const DialogTemplate& tmpl, DialogSite& site, WebDialog* owner)
    : m_site(site), m_owner(owner), m_window(page::Open(tmpl.id)) {
    TakeControls(tmpl);
    if (m_owner == nullptr) page::SetTitle(tmpl.caption);
}

WebDialog::~WebDialog() {
    page::Close(m_window, Owner());
    m_site.SiteDestroyed();
}

// The page's elements of the template's controls (dialog_markup.h), in
// template order, which is the tab order too.
void WebDialog::TakeControls(const DialogTemplate& tmpl) {
    for (std::size_t i = 0; i < tmpl.controlCount; ++i) {
        const ControlTemplate& c = tmpl.controls[i];
        // Controls with id -1 cannot be looked up; of two controls with the same id, the later
        // index stays.
        if (c.id != -1) m_controls.insert_or_assign(c.id, i);
        if (m_firstTabStop < 0 && (c.style & WS_TABSTOP) && !IsGroupBox(c) && c.controlClass != ControlClass::Static)
            m_firstTabStop = static_cast<int>(i);
        if (c.controlClass != ControlClass::Edit) continue;
        // The id is captured by value, since the callback runs long after this loop.
        m_fields[c.id] = std::make_unique<WebField>(m_window, i, EditStyleOf(c), [this, id = c.id] { Notify(id, EN_UPDATE); });
    }
}

INT_PTR WebDialog::Run() {
    page::Show(m_window, Owner());
    // Where the user is already at work in the window (the page opened it
    // before the program ran), the focus stays.
    const bool focused = page::HoldsFocus(m_window);
    // SiteInitDialog stands first in the condition so that it runs wherever the focus is. If it
    // ends the dialog, the loop below is never entered.
    if (m_site.SiteInitDialog(*this) && !focused && m_firstTabStop >= 0) page::Focus(m_window, std::size_t(m_firstTabStop));
    page::Ready(m_window);
    while (!m_ending) {
        const page::Event event = page::NextEvent();
        // The windows under a modal one are inert; what they queued before is dropped.
        if (event.window == m_window) Handle(event);
    }
    return m_result;
}

void WebDialog::Handle(const page::Event& event) {
    switch (event.kind) {
    case page::Event::Edit:
        if (const auto field = m_fields.find(event.id); field != m_fields.end()) field->second->Edit(event);
        break;
    case page::Event::Click: Notify(event.id, BN_CLICKED); break;
    // Here lParam is 0, which tells a command from a control's click: Notify puts the id there.
    case page::Event::Command: Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(event.id), 0), 0); break;
    case page::Event::Close: Dispatch(WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case page::Event::None: break;
    }
}

std::string WebDialog::GetItemText(int id) const {
    if (const auto field = m_fields.find(id); field != m_fields.end()) return field->second->Bytes();
    // Captions as code-page bytes too, as every text of this interface is.
    const auto control = m_controls.find(id);
    if (control == m_controls.end()) return {};
    using namespace tavrino::unicode;
    // Text that the code page cannot encode comes back empty, as an unknown id does.
    return tavrino::edit::EncodeText(AnsiCodePage(), ToUtf16(FromUtf8(page::Text(m_window, control->second)))).value_or(std::string());
}

void WebDialog::SetItemText(int id, std::string_view text) {
    // Edit fields alone take text; for another id the call does nothing.
    if (const auto field = m_fields.find(id); field != m_fields.end()) field->second->SetBytes(text);
}

void WebDialog::LimitItemText(int id, std::size_t bytes) {
    if (const auto field = m_fields.find(id); field != m_fields.end()) field->second->SetByteLimit(bytes);
}

void WebDialog::RefuseEdit(int id) {
    if (const auto field = m_fields.find(id); field != m_fields.end()) field->second->Refuse();
}

// The page has no window menu.
HMENU WebDialog::GetSystemMenu(bool) { return nullptr; }

HICON WebDialog::SetIcon(HICON icon, bool big) {
    HICON& slot = m_icons[big ? 1 : 0];
    const HICON previous = slot;
    slot = icon;
    // The title bar shows the small icon, at the title's size.
    const HICON shown = m_icons[0] != nullptr ? m_icons[0] : m_icons[1];
    if (shown != nullptr) {
        // The shown icon may be the big one, so its id is loaded again at 16. Id 5 gives
        // icons/5/16.png, with icons/5/32.png for double density.
        const HICON small = backend::LoadIcon(shown->id, 16, 16);
        page::ShowTitleIcon(m_window, IconSource(small, small->size), IconSource(small, small->size * 2) + " 2x");
        if (m_owner == nullptr) page::SetPageIcon(IconSource(small, 32));
    }
    return previous;
}

bool WebDialog::IsIconic() const { return false; }

CRect WebDialog::GetClientRect() const { return CRect{0, 0, page::ClientWidth(m_window), page::ClientHeight(m_window)}; }

int WebDialog::Owner() const { return m_owner != nullptr ? m_owner->m_window : 0; }

LRESULT WebDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    Dispatch(message, wParam, lParam, &result);
    return result;
}

// The page paints the window; there is nothing to paint on.
HDC WebDialog::BeginPaint() { return nullptr; }
void WebDialog::EndPaint(HDC) {}

void WebDialog::EndDialog(INT_PTR result) {
    // Nothing closes here: the handler that called this finishes first, then Run leaves its loop.
    m_ending = true;
    m_result = result;
}

void WebDialog::Notify(int id, UINT code) {
    Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), static_cast<LPARAM>(id));
}

bool WebDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT ignored = 0;
    if (m_site.SiteMessage(message, wParam, lParam, result != nullptr ? *result : ignored)) return true;
    // A message the site leaves unhandled may stand for a command, which is sent in its place. The
    // answer is still false, and that command's result is dropped.
    if (const WPARAM command = DefaultCommand(message, wParam)) Dispatch(WM_COMMAND, command, 0);
    return false;
}

}  // namespace afx::web
