// Writes the shared scenario table and the seeded random scripts for the
// browser's driver, as JSON: each case is a list of steps to play and of
// checks, with what the model shows at each check. The steps and the checks
// come from the same RunScenario and RunAgainstModel that judge the other
// drivers, played here on a recording driver over the model, so the browser
// test has no copy of the table or of the model.
//
// Texts are given as the page shows them (edit/code_page_text.h) and
// positions in its characters, so that the page's side needs neither the
// code page nor its grouping. The page plays the rows of code page 932, its
// visitors' own by default.
#include <cstdio>
#include <string>
#include <vector>

#include "edit/code_page_text.h"
#include "scenarios.h"

namespace {

using namespace tavrino::testing;
using tavrino::Notation;

std::string Json(std::u16string_view text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 15];
        }
    }
    return out + "\"";
}

std::string Json(const std::string& ascii) { return Json(std::u16string(ascii.begin(), ascii.end())); }

// What the clipboard holds for pasted bytes: control characters as
// themselves, not as the field's pictures of them.
std::u16string Pasted(std::u16string text) {
    for (char16_t& c : text)
        if (c >= 0x2800 && c < 0x2820) c = static_cast<char16_t>(c - 0x2800);
    return text;
}

const char* KindName(K kind) {
    static const char* const kNames[] = {"type", "paste", "backspace", "delete", "cut", "select", "home", "end",
                                         "left", "right", "shift", "extendLeft", "extendRight", "deleteWordBack",
                                         "deleteWordForward", "altType", "compose", "commit", "cancelCompose",
                                         "undo", "redo", "copy", "pasteCopied"};
    return kNames[static_cast<int>(kind)];
}

// A driver that plays on the model and writes down each step and each
// check as the page must play and see it.
class RecordingDriver : public Driver {
public:
    void Play(const Step& step) override {
        const std::string& field = m_model.Field(step.field);
        std::string out = std::string("{\"play\":\"") + KindName(step.kind) + "\",\"field\":" +
                          std::to_string(static_cast<int>(step.field));
        if (step.kind == K::Shift) {
            out += std::string(",\"direction\":\"") + (step.direction == tavrino::ShiftDirection::Left ? "left" : "right") +
                   "\",\"count\":" + std::to_string(step.count);
        } else if (step.kind == K::Select) {
            const auto at = [&](std::size_t offset) { return std::to_string(tavrino::edit::ShownPosition(TestCodePage(), field, offset)); };
            out += ",\"anchor\":" + at(step.anchor) + ",\"position\":" + at(step.position);
        } else if (!step.text.empty()) {
            const std::u16string shown = tavrino::edit::Show(TestCodePage(), step.text);
            out += ",\"text\":" + Json(step.kind == K::Paste ? Pasted(shown) : shown);
        }
        m_entries.push_back(out + "}");
        PlayOn(m_model, step);
    }
    tavrino::FieldTexts Fields() override {
        const tavrino::FieldTexts shown = m_model.Shown();
        std::string out = "{\"fields\":[";
        for (const Notation n : tavrino::kAllNotations)
            out += (n == Notation::Decimal ? "" : ",") + Json(tavrino::edit::Show(TestCodePage(), tavrino::TextOf(shown, n)));
        m_entries.push_back(out + "]}");
        return shown;
    }
    Caret CaretIn(Notation field) override {
        const Caret caret = *m_model.CaretIfKnown(field);
        const std::string& bytes = m_model.Field(field);
        m_entries.push_back("{\"caret\":" + std::to_string(static_cast<int>(field)) +
                            ",\"start\":" + std::to_string(tavrino::edit::ShownPosition(TestCodePage(), bytes, caret.Start())) +
                            ",\"end\":" + std::to_string(tavrino::edit::ShownPosition(TestCodePage(), bytes, caret.End())) + "}");
        return caret;
    }
    // Alt with a letter is the browser's, for its menus and access keys, and
    // types nothing, as on Windows.
    bool Plays(K kind) override { return kind != K::AltType; }

    [[nodiscard]] std::string Entries() const {
        std::string out = "[";
        for (std::size_t i = 0; i < m_entries.size(); ++i) out += (i == 0 ? "" : ",\n  ") + m_entries[i];
        return out + "]";
    }

private:
    FakeView m_model;
    std::vector<std::string> m_entries;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_cases OUT.json\n");
        return 2;
    }
    std::string out = "{\"scenarios\":[\n";
    int skipped = 0;
    bool first = true;
    for (const Scenario& scenario : Scenarios()) {
        RecordingDriver driver;
        const int before = skipped;
        const std::string wrong = RunScenario(driver, scenario, skipped);
        if (!wrong.empty()) {
            std::fprintf(stderr, "export_cases: the model disagrees with its table: %s\n", wrong.c_str());
            return 1;
        }
        if (skipped != before) continue;
        out += std::string(first ? "" : ",\n") + "{\"name\":" + Json(std::string(scenario.name)) +
               ",\"steps\":" + driver.Entries() + "}";
        first = false;
    }
    out += "\n],\"skipped\":" + std::to_string(skipped) + ",\n\"scripts\":[\n";
    first = true;
    for (const auto& script : RandomScripts(932, 200, 25)) {
        RecordingDriver driver;
        const std::string wrong = RunAgainstModel(driver, script);
        if (!wrong.empty()) {
            std::fprintf(stderr, "export_cases: the model disagrees with itself: %s\n", wrong.c_str());
            return 1;
        }
        out += std::string(first ? "" : ",\n") + driver.Entries();
        first = false;
    }
    out += "\n]}\n";
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "export_cases: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
