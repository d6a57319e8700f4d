// Random sequences of field edits and shift presses through the fake view.
// After every step: each field shows its stored text, every field is within
// its limit, the decimal field is empty or accepted, and the four texts
// describe one value, the field last accepted as typed holding the user's own
// spelling of it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "consistency.h"
#include "fake_view.h"

namespace {

using tavrino::Notation;

void Require(bool ok) {
    if (!ok) std::abort();
}

void CheckInvariants(const tavrino::testing::FakeView& view, std::optional<Notation> spelled) {
    const tavrino::FieldTexts& stored = view.State().Texts();
    Require(view.Shown() == stored);
    Require(view.nestedEdits == 0);
    const std::string wrong = tavrino::testing::WhatDisagrees(stored, spelled);
    if (!wrong.empty()) {
        std::fprintf(stderr, "the fields disagree: %s\n", wrong.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    tavrino::testing::FakeView view;
    std::optional<Notation> spelled;  // the field whose text was kept as typed
    CheckInvariants(view, spelled);
    while (input.remaining_bytes() > 0) {
        const int op = input.ConsumeIntegralInRange(0, 5);
        if (op == 5) {
            view.Press(input.ConsumeBool() ? tavrino::ShiftDirection::Left : tavrino::ShiftDirection::Right,
                       input.ConsumeIntegralInRange(1, 2));
            spelled.reset();
        } else {
            const auto n = static_cast<Notation>(input.ConsumeIntegralInRange(0, 3));
            const std::string& field = view.Field(n);
            const std::size_t pos = input.ConsumeIntegralInRange<std::size_t>(0, field.size());
            const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, field.size() - pos);
            const std::string insert = input.ConsumeRandomLengthString(40);
            const tavrino::FieldTexts before = view.State().Texts();
            view.PasteOver(n, pos, count, insert);
            // An accepted edit always changes the stored texts (the edited one
            // is stored as typed, and it differs from what was there); an
            // undone one leaves them as they were.
            const tavrino::FieldTexts& after = view.State().Texts();
            if (after == tavrino::FieldTexts{}) spelled.reset();
            else if (after != before) spelled = n;
        }
        CheckInvariants(view, spelled);
    }
    return 0;
}
