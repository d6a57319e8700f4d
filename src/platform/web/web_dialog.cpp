#include "platform/web/web_dialog.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "edit/code_page_text.h"
#include "framework/dialog_layout.h"
#include "platform/web/web_icon.h"
#include "platform/web/web_text.h"

namespace afx::web {
namespace {

using emscripten::val;

// Waits, without holding up the page, for the next event it queued.
EM_ASYNC_JS(void, WaitForEvent, (), { await Tavrino.wait(); });

val Page() { return val::global("Tavrino"); }
val Document() { return val::global("document"); }

std::string IconSource(HICON icon, int size) {
    return "icons/" + std::to_string(icon->id) + "/" + std::to_string(size) + ".png";
}

void ShowIcon(val& image, HICON icon) {
    image.set("src", IconSource(icon, icon->size));
    image.set("srcset", IconSource(icon, icon->size * 2) + " 2x");
}

}  // namespace

WebDialog::WebDialog(const DialogTemplate& tmpl, DialogSite& site, WebDialog* owner)
    : m_site(site),
      m_owner(owner),
      m_window(Page().call<val>("open", int(tmpl.id))),
      m_token(m_window["dataset"]["window"].as<int>()),
      m_client(m_window.call<val>("querySelector", std::string(".client"))),
      m_titleIcon(m_window.call<val>("querySelector", std::string(".title-icon"))),
      m_firstTabStop(val::null()) {
    TakeControls(tmpl);
    if (m_owner == nullptr) Document().set("title", std::string(tmpl.caption));
}

WebDialog::~WebDialog() {
    Page().call<void>("closeWindow", m_window, m_owner != nullptr ? m_owner->m_window : val::null());
    m_site.SiteDestroyed();
}

// The page's elements of the template's controls (dialog_markup.h), in
// template order, which is the tab order too.
void WebDialog::TakeControls(const DialogTemplate& tmpl) {
    for (std::size_t i = 0; i < tmpl.controlCount; ++i) {
        const ControlTemplate& c = tmpl.controls[i];
        const val element = m_client.call<val>("querySelector", ".c-" + std::to_string(i));
        if (c.id != -1) m_controls.insert_or_assign(c.id, element);
        if (m_firstTabStop.isNull() && (c.style & WS_TABSTOP) && !IsGroupBox(c) && c.controlClass != ControlClass::Static)
            m_firstTabStop = element;
        if (c.controlClass != ControlClass::Edit) continue;
        m_fields[c.id] = std::make_unique<WebField>(element, element["previousElementSibling"], EditStyleOf(c),
                                                    [this, id = c.id] { Notify(id, EN_UPDATE); });
    }
}

INT_PTR WebDialog::Run() {
    Page().call<void>("openWindow", m_window, m_owner != nullptr ? m_owner->m_window : val::null());
    // Where the user is already at work in the window (the page opened it
    // before the program ran), the focus stays.
    const bool focused = m_window.call<bool>("contains", Document()["activeElement"]);
    if (m_site.SiteInitDialog(*this) && !focused && !m_firstTabStop.isNull()) m_firstTabStop.call<void>("focus");
    Page().call<void>("ready", m_window);
    while (!m_ending) {
        WaitForEvent();
        const val event = Page().call<val>("take");
        // The windows under a modal one are inert; what they queued before is dropped.
        if (event["window"].as<int>() == m_token) Handle(event);
    }
    return m_result;
}

void WebDialog::Handle(const val& event) {
    const std::string kind = event["kind"].as<std::string>();
    const int id = event["id"].isUndefined() ? 0 : event["id"].as<int>();
    if (kind == "edit") {
        const auto field = m_fields.find(id);
        if (field != m_fields.end()) field->second->Edit(event);
    } else if (kind == "click") {
        Notify(id, BN_CLICKED);
    } else if (kind == "command") {
        Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    } else if (kind == "close") {
        Dispatch(WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

std::string WebDialog::GetItemText(int id) const {
    if (const auto field = m_fields.find(id); field != m_fields.end()) return field->second->Bytes();
    // Captions as code-page bytes too, as every text of this interface is.
    const auto control = m_controls.find(id);
    if (control == m_controls.end()) return {};
    const std::u32string caption = FromUtf8(control->second["textContent"].as<std::string>());
    std::u16string shown;
    for (const char32_t c : caption) shown += c < 0x10000 ? char16_t(c) : u'\uFFFD';
    return tavrino::cp932::EncodeText(shown).value_or(std::string());
}

void WebDialog::SetItemText(int id, std::string_view text) {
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
        const HICON small = backend::LoadIcon(shown->id, 16, 16);
        ShowIcon(m_titleIcon, small);
        m_titleIcon.set("hidden", false);
        if (m_owner == nullptr) Page().call<void>("setPageIcon", IconSource(small, 32));
    }
    return previous;
}

bool WebDialog::IsIconic() const { return false; }

CRect WebDialog::GetClientRect() const {
    return CRect{0, 0, m_client["clientWidth"].as<int>(), m_client["clientHeight"].as<int>()};
}

LRESULT WebDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    Dispatch(message, wParam, lParam, &result);
    return result;
}

// The page paints the window; there is nothing to paint on.
HDC WebDialog::BeginPaint() { return nullptr; }
void WebDialog::EndPaint(HDC) {}

void WebDialog::EndDialog(INT_PTR result) {
    m_ending = true;
    m_result = result;
}

void WebDialog::Notify(int id, UINT code) {
    Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), static_cast<LPARAM>(id));
}

bool WebDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT ignored = 0;
    if (m_site.SiteMessage(message, wParam, lParam, result != nullptr ? *result : ignored)) return true;
    // The default processing: the close box is the system menu's Close, which is Cancel.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) Dispatch(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    return false;
}

}  // namespace afx::web
