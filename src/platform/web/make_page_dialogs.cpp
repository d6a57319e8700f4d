// Build tool, run on the build machine: writes the program's dialogs as the
// page's HTML, one <template> each (the converter marked as the window the
// page opens with), and the style rules that place them, from the same
// tables and layout the program uses (dialog_markup.h). The page's assembly
// (make_index.mjs) puts both into index.html.
#include <cstdio>
#include <string>

#include "framework/dialog_template.h"
#include "platform/web/dialog_markup.h"
#include "res/resource.h"

namespace {

bool Write(const char* path, const std::string& text) {
    std::FILE* out = std::fopen(path, "w");
    if (out == nullptr) {
        std::perror(path);
        return false;
    }
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIALOGS.html DIALOGS.css\n", argv[0]);
        return 2;
    }
    std::string html = afx::web::PageFacts(), css = afx::web::FacesStyle();
    for (const DialogTemplate* const* each = kAfxDialogTemplates; *each != nullptr; ++each) {
        const DialogTemplate* tmpl = *each;
        const UINT id = tmpl->id;
        // The main window opens at once, with the page's own icon in its title.
        const bool first = each == kAfxDialogTemplates;
        html += "<template id=\"dialog-" + std::to_string(id) + "\"" + (first ? " data-first" : "") + ">" +
                afx::web::DialogMarkup(*tmpl, first ? IDI_MAIN : 0) + "</template>\n";
        css += afx::web::DialogStyle(*tmpl);
    }
    return Write(argv[1], html) && Write(argv[2], css) ? 0 : 1;
}
