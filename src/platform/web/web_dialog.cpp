#include "platform/web/web_dialog.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "edit/code_page_text.h"
#include "platform/web/web_icon.h"
#include "platform/web/web_text.h"

namespace afx::web {
namespace {

using emscripten::val;

// Waits, without holding up the page, for the next event it queued.
EM_ASYNC_JS(void, WaitForEvent, (), { await Tavrino.wait(); });

val Page() { return val::global("Tavrino"); }
val Document() { return val::global("document"); }

val Element(const char* tag, const char* className) {
    val element = Document().call<val>("createElement", std::string(tag));
    if (className != nullptr) element.set("className", std::string(className));
    return element;
}

std::string Px(int pixels) { return std::to_string(pixels) + "px"; }

// The template's face first, then the Japanese sans faces of each platform.
std::string FontFamilies(const DialogTemplate& tmpl) {
    return "\"" + std::string(tmpl.fontFace) +
           "\", \"MS PGothic\", \"IPAPGothic\", \"IPA Pゴシック\", \"Hiragino Kaku Gothic ProN\", \"Hiragino Sans\", "
           "\"Meiryo\", \"Yu Gothic UI\", \"Noto Sans CJK JP\", \"Noto Sans JP\", \"VL PGothic\", \"TakaoPGothic\", "
           "sans-serif";
}

// The font as CSS: points at the page's 96 pixels per inch.
std::string Font(const DialogTemplate& tmpl) {
    std::string font = tmpl.italic ? "italic " : "";
    if (tmpl.weight != 0) font += std::to_string(std::clamp(int(tmpl.weight), 1, 1000)) + " ";
    return font + std::to_string(tmpl.pointSize * 96 / 72) + "px " + FontFamilies(tmpl);
}

std::string IconSource(HICON icon, int size) {
    return "icons/" + std::to_string(icon->id) + "/" + std::to_string(size) + ".png";
}

void ShowIcon(val& image, HICON icon) {
    image.set("src", IconSource(icon, icon->size));
    image.set("srcset", IconSource(icon, icon->size * 2) + " 2x");
}

int g_nextToken = 1;

}  // namespace

// Dialog units to pixels as the Win32 dialog manager maps them: a horizontal
// unit is a quarter of the font's average character width, a vertical unit
// an eighth of its height, both as the page measures the font.
class DialogUnits {
public:
    explicit DialogUnits(const std::string& font) {
        const val measured = Page().call<val>("measureFont", font);
        const int letters = measured["letters"].as<int>();
        m_baseX = (letters / 26 + 1) / 2;
        m_baseY = measured["height"].as<int>();
    }
    [[nodiscard]] int X(int units) const { return (units * m_baseX + 2) / 4; }
    [[nodiscard]] int Y(int units) const { return (units * m_baseY + 4) / 8; }
    void Place(val& element, const ControlTemplate& c) const {
        val style = element["style"];
        style.set("left", Px(X(c.x)));
        style.set("top", Px(Y(c.y)));
        // A label is at least its box: where the reader's font is larger
        // than the one measured, its text still shows whole.
        style.set(c.controlClass == ControlClass::Static ? "minWidth" : "width", Px(X(c.x + c.cx) - X(c.x)));
        style.set("height", Px(Y(c.y + c.cy) - Y(c.y)));
    }

private:
    int m_baseX;
    int m_baseY;
};

WebDialog::WebDialog(const DialogTemplate& tmpl, DialogSite& site, WebDialog* owner)
    : m_site(site),
      m_owner(owner),
      m_token(g_nextToken++),
      m_window(Element("section", "window")),
      m_client(Element("div", "client")),
      m_titleIcon(Element("img", "title-icon")),
      m_firstTabStop(val::null()) {
    const std::string captionId = "caption-" + std::to_string(m_token);
    m_window.call<void>("setAttribute", std::string("role"), std::string("dialog"));
    m_window.call<void>("setAttribute", std::string("aria-labelledby"), captionId);
    val titleBar = Element("div", "title-bar");
    m_titleIcon.set("alt", std::string());
    m_titleIcon.set("hidden", true);
    titleBar.call<void>("appendChild", m_titleIcon);
    val caption = Element("span", "caption");
    caption.set("id", captionId);
    caption.set("textContent", std::string(tmpl.caption));
    titleBar.call<void>("appendChild", caption);
    if (tmpl.style & WS_SYSMENU) {
        val close = Element("button", "close-box");
        close.set("type", std::string("button"));
        close.set("tabIndex", -1);
        close.call<void>("setAttribute", std::string("aria-label"), std::string("閉じる"));
        close.set("title", std::string("閉じる"));
        titleBar.call<void>("appendChild", close);
        Page().call<void>("wireCloseBox", close, m_token);
    }
    m_window.call<void>("appendChild", titleBar);
    m_window.call<void>("appendChild", m_client);

    const std::string font = Font(tmpl);
    m_client["style"].set("font", font);
    const DialogUnits units(font);
    m_width = units.X(tmpl.cx);
    m_height = units.Y(tmpl.cy);
    m_client["style"].set("width", Px(m_width));
    m_client["style"].set("height", Px(m_height));
    BuildControls(tmpl, units);
    Page().call<void>("wireWindow", m_window, m_token);
    if (m_owner == nullptr) Document().set("title", std::string(tmpl.caption));
}

WebDialog::~WebDialog() {
    Page().call<void>("closeWindow", m_window, m_owner != nullptr ? m_owner->m_window : val::null());
    m_site.SiteDestroyed();
}

namespace {

// Whether a static text is a web address, host and path ("example.org/app").
bool IsWebAddress(std::string_view text) {
    const std::size_t slash = std::min(text.find('/'), text.size());
    const std::string_view host = text.substr(0, slash);
    const std::size_t dot = host.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || host.size() - dot < 3) return false;
    return std::all_of(text.begin(), text.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || std::strchr(".-/_~", ch);
    });
}

}  // namespace

val WebDialog::CreateControl(const ControlTemplate& c) {
    switch (c.controlClass) {
    case ControlClass::Edit: {
        val input = Element("input", (c.style & WS_BORDER) ? "edit bordered" : "edit");
        input.set("type", std::string("text"));
        for (const char* off : {"autocomplete", "autocapitalize", "autocorrect"})
            input.call<void>("setAttribute", std::string(off), std::string("off"));
        input.set("spellcheck", false);
        // A phone's digit keyboard where only digits go in (decimal, binary).
        const tavrino::edit::EditStyle style = EditStyleOf(c);
        if (style.readsNumber && !style.upperCase)
            input.call<void>("setAttribute", std::string("inputmode"), std::string("numeric"));
        const std::string descriptionId = "description-" + std::to_string(m_token) + "-" + std::to_string(c.id);
        val description = Element("span", "spoken");
        description.set("id", descriptionId);
        description.set("hidden", true);  // read as the field's description only, not again as page text
        m_client.call<void>("appendChild", description);
        input.call<void>("setAttribute", std::string("aria-describedby"), descriptionId);
        m_fields[c.id] = std::make_unique<WebField>(input, description, EditStyleOf(c),
                                                    [this, id = c.id] { Notify(id, EN_UPDATE); });
        Page().call<void>("wireField", input, m_token, c.id);
        return input;
    }
    case ControlClass::Static: {
        if ((c.style & SS_TYPEMASK) == SS_ICON) {
            val image = Element("img", (c.style & WS_BORDER) ? "icon bordered" : "icon");
            const HICON icon = backend::LoadIcon(c.iconId, 32, 32);
            ShowIcon(image, icon);
            image.set("alt", std::string(c.accessibleName != nullptr ? c.accessibleName : ""));
            return image;
        }
        val label = Element("div", (c.style & WS_BORDER) ? "static bordered" : "static");
        if (IsWebAddress(c.text)) {
            // A web address (host and path) is a link on a page.
            val link = Element("a", "link");
            link.set("href", "https://" + std::string(c.text));
            link.set("rel", std::string("noopener"));
            link.set("target", std::string("_blank"));
            link.set("textContent", std::string(c.text));
            label.call<void>("appendChild", link);
            return label;
        }
        label.set("textContent", std::string(c.text));
        return label;
    }
    case ControlClass::Button:
        if ((c.style & BS_TYPEMASK) == BS_GROUPBOX) {
            val group = Element("div", "group");
            group.call<void>("setAttribute", std::string("role"), std::string("group"));
            val legend = Element("span", "legend");
            legend.set("textContent", std::string(c.text));
            // Every group is named by its caption.
            const std::string legendId = "legend-" + std::to_string(m_token) + "-" + std::to_string(c.x) + "-" + std::to_string(c.y);
            legend.set("id", legendId);
            group.call<void>("setAttribute", std::string("aria-labelledby"), legendId);
            group.call<void>("appendChild", legend);
            return group;
        }
        val button = Element("button", (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? "button default" : "button");
        button.set("type", std::string("button"));
        button.set("textContent", std::string(c.text));
        Page().call<void>("wireButton", button, m_token, c.id);
        return button;
    }
    return Element("div", nullptr);
}

void WebDialog::BuildControls(const DialogTemplate& tmpl, const DialogUnits& units) {
    struct Placed {
        const ControlTemplate* control;
        val element;
    };
    std::vector<Placed> placed;  // in template order, which is the tab order too
    for (std::size_t i = 0; i < tmpl.controlCount; ++i) {
        const ControlTemplate& c = tmpl.controls[i];
        val element = CreateControl(c);
        units.Place(element, c);
        if (c.id != -1) m_controls.insert_or_assign(c.id, element);
        if (c.accessibleName != nullptr && c.controlClass == ControlClass::Button)
            element.call<void>("setAttribute", std::string("aria-label"), std::string(c.accessibleName));
        const bool focusable = c.controlClass == ControlClass::Edit ||
                               (c.controlClass == ControlClass::Button && (c.style & BS_TYPEMASK) != BS_GROUPBOX);
        if (focusable && !(c.style & WS_TABSTOP)) element.set("tabIndex", -1);
        if (focusable && (c.style & WS_TABSTOP) && m_firstTabStop.isNull()) m_firstTabStop = element;
        m_client.call<void>("appendChild", element);
        placed.push_back({&c, element});
    }
    // Each field is named by the caption of the innermost group box around it.
    for (Placed& field : placed) {
        if (field.control->controlClass != ControlClass::Edit) continue;
        const ControlTemplate& f = *field.control;
        const Placed* group = nullptr;
        for (const Placed& g : placed) {
            const ControlTemplate& c = *g.control;
            if (c.controlClass != ControlClass::Button || (c.style & BS_TYPEMASK) != BS_GROUPBOX) continue;
            const bool around = c.x <= f.x && c.y <= f.y && c.x + c.cx >= f.x + f.cx && c.y + c.cy >= f.y + f.cy;
            if (around && (group == nullptr || (group->control->cx * group->control->cy > c.cx * c.cy))) group = &g;
        }
        if (group == nullptr) continue;
        field.element.call<void>("setAttribute", std::string("aria-labelledby"), group->element["firstChild"]["id"]);
    }
}

INT_PTR WebDialog::Run() {
    Page().call<void>("openWindow", m_window, m_owner != nullptr ? m_owner->m_window : val::null());
    if (m_site.SiteInitDialog(*this) && !m_firstTabStop.isNull()) m_firstTabStop.call<void>("focus");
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

CRect WebDialog::GetClientRect() const { return CRect{0, 0, m_width, m_height}; }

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
