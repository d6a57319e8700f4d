// Build tool, run on the build machine: writes the program's dialog templates
// into a resource script as raw RT_DIALOG data, from the same tables the Qt
// backend reads, so that each template is written once.
#include <cstdio>

#include "framework/dialog_template.h"
#include "platform/win32/dialog_template_builder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.rc\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Generated from the dialog tables at build time; do not edit.\n");
    for (const DialogTemplate* const* each = kAfxDialogTemplates; *each != nullptr; ++each) {
        const DialogTemplate* tmpl = *each;
        // Type 5 is RT_DIALOG; a braced block holds 16-bit words.
        std::fprintf(out, "%u 5\nBEGIN\n", tmpl->id);
        const auto words = afx::win32::BuildDialogTemplate(*tmpl);
        for (std::size_t i = 0; i < words.size(); ++i)
            std::fprintf(out, "%s0x%04X%s", i % 12 == 0 ? "    " : "", words[i],
                         i + 1 == words.size() ? "\n" : i % 12 == 11 ? ",\n" : ", ");
        std::fprintf(out, "END\n");
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
