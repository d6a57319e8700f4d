// The class library's free backend functions in the browser.
#include <map>
#include <memory>

#include "framework/backend.h"
#include "platform/web/web_dialog.h"
#include "platform/web/web_icon.h"

namespace afx::backend {

INT_PTR RunModalDialog(const DialogTemplate& tmpl, DialogSite& site, DialogWindow* owner) {
    web::WebDialog dialog(tmpl, site, static_cast<web::WebDialog*>(owner));
    return dialog.Run();
}

// Icons are shared, as the system's are: one per resource and size, never
// destroyed. The page loads the images.
HICON LoadIcon(UINT id, int cx, int) {
    static std::map<std::pair<UINT, int>, std::unique_ptr<HICON__>> loaded;
    auto& slot = loaded[{id, cx}];
    if (!slot) slot = std::make_unique<HICON__>(HICON__{id, cx});
    return slot.get();
}

// The program carries no string table in the page.
bool LoadString(UINT, std::string& text) {
    text.clear();
    return false;
}

bool AppendMenu(HMENU menu, UINT, UINT_PTR, const char*) { return menu != nullptr; }

bool DrawIcon(HDC, int, int, HICON) { return false; }

// Field bytes are code page 932 in the page (edit/code_page_text.h); there
// is no process-wide setting to make.
void SetAnsiCodePage() {}

int GetSystemMetrics(int index) { return index == SM_CXICON || index == SM_CYICON ? 32 : 0; }

}  // namespace afx::backend
