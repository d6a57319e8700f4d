// The class library's free backend functions in the browser.
#include <map>
#include <memory>

#include "edit/code_page_tables.h"
#include "edit/locale_code_page.h"
#include "framework/backend.h"
#include "platform/web/page.h"
#include "platform/web/web_field.h"
#include "platform/web/web_dialog.h"
#include "platform/web/web_icon.h"

namespace afx::web {
namespace {

std::unique_ptr<tavrino::edit::CodePage>& Current() {
    static std::unique_ptr<tavrino::edit::CodePage> codePage;
    return codePage;
}

}  // namespace

const tavrino::edit::CodePage& AnsiCodePage() {
    if (!Current()) Current() = tavrino::edit::BuiltInCodePage(tavrino::edit::kJapanese);
    return *Current();
}

void TakeAnsiCodePage() {
    static bool taken = false;
    if (taken) return;
    taken = true;
    const unsigned number = tavrino::edit::AnsiCodePageOf(page::Language());
    std::unique_ptr<tavrino::edit::CodePage> codePage = tavrino::edit::BuiltInCodePage(number);
    if (!codePage) {
        const std::vector<std::uint16_t> words = page::CodePageTables(number);
        codePage = tavrino::edit::TableCodePage::Read({words.data(), words.size()});
    }
    if (codePage) Current() = std::move(codePage);
}

}  // namespace afx::web

namespace afx::backend {

INT_PTR RunModalDialog(const DialogTemplate& tmpl, DialogSite& site, DialogWindow* owner) {
    web::TakeAnsiCodePage();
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

// The page's code page is taken when its first window opens, where the
// program may wait for its tables (web_field.h).
void SetAnsiCodePage() {}

int GetSystemMetrics(int index) { return index == SM_CXICON || index == SM_CYICON ? 32 : 0; }

}  // namespace afx::backend
