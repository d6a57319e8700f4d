// The shared scenario table on the fake view with the state: the model the
// real dialogs are held to.
#include <gtest/gtest.h>

#include "consistency.h"
#include "scenarios.h"

namespace tavrino::testing {
namespace {

class ModelDriver : public Driver {
public:
    explicit ModelDriver(unsigned codePage) : view_(TestCodePage(codePage)) {}
    bool Reads(unsigned) override { return true; }
    void Play(const Step& step) override { PlayOn(view_, step); }
    FieldTexts Fields() override { return view_.Shown(); }
    [[nodiscard]] const FakeView& View() const { return view_; }
    Caret CaretIn(Notation field) override { return view_.CaretIfKnown(field).value_or(Caret{~0u, ~0u}); }

private:
    FakeView view_;
};

// Each row, and afterwards the fields show what the state stored, with no
// edit run inside another.
TEST(Scenarios, Table) {
    for (const Scenario& scenario : Scenarios()) {
        SCOPED_TRACE(scenario.name);
        ModelDriver driver(scenario.codePage);
        int skipped = 0;
        EXPECT_EQ(RunScenario(driver, scenario, skipped), "");
        EXPECT_EQ(skipped, 0);
        EXPECT_EQ(driver.View().Shown(), driver.View().State().Texts());
        EXPECT_EQ(driver.View().nestedEdits, 0);
    }
}

// The random scripts reach the states worth comparing: values in every
// field, the limits, emptied fields, selections and carets inside a text.
TEST(Scenarios, RandomScriptsReachTheInterestingStates) {
    int values = 0, empties = 0, full = 0, selections = 0, inside = 0;
    for (const auto& script : RandomScripts(932, 200, 25)) {
        FakeView view;
        for (const Step& step : script) {
            PlayOn(view, step);
            const FieldTexts shown = view.Shown();
            values += shown.m_strDecimal.empty() ? 0 : 1;
            empties += shown.m_strDecimal.empty() ? 1 : 0;
            full += shown.m_strText.size() == 4 ? 1 : 0;
            if (const std::optional<Caret> caret = view.CaretIfKnown(step.field); caret && step.kind != K::Shift) {
                selections += caret->Start() != caret->End() ? 1 : 0;
                inside += caret->position > 0 && caret->position < view.Field(step.field).size() ? 1 : 0;
            }
        }
    }
    EXPECT_GT(values, 1000);
    EXPECT_GT(empties, 100);
    EXPECT_GT(full, 100);
    EXPECT_GT(selections, 300);  // edits over a selection, not only at a caret
    EXPECT_GT(inside, 300);      // carets inside a text, not only at its ends
}

// The consistency check every suite uses fails, and says why, on what
// describes more than one value.
TEST(Consistency, SaysWhatDisagrees) {
    const FieldTexts twelve = Fields4("12", "C", "00000000 00000000 00000000 00001100", "\x0C");
    EXPECT_EQ(WhatDisagrees(twelve), "");
    EXPECT_EQ(WhatDisagrees(Fields4("", "", "", "")), "");
    EXPECT_EQ(WhatDisagrees(Fields4("12", "0C", "00000000 00000000 00000000 00001100", "\x0C")), "");  // spelled
    EXPECT_NE(WhatDisagrees(Fields4("12", "0C", "1100", "\x0C"), Notation::Binary).find("hex field"), std::string::npos);
    EXPECT_NE(WhatDisagrees(Fields4("12", "D", "00000000 00000000 00000000 00001100", "\x0C")).find("hex field \"D\""),
              std::string::npos);
    EXPECT_NE(WhatDisagrees(Fields4("", "", "", "A")).find("beside an empty decimal"), std::string::npos);
    EXPECT_NE(WhatDisagrees(Fields4("12", "C", "00000000 00000000 00000000 00001100", "ABCDE")).find("over its limit"),
              std::string::npos);
}

}  // namespace
}  // namespace tavrino::testing
