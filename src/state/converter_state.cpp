#include "state/converter_state.h"

#include <algorithm>
#include <cstdint>

namespace tavrino {

void ConverterState::ApplyEdit(Notation notation) {
    std::string text = view_.ReadField(notation);
    const ReadOutcome outcome = ReadNotation(notation, text);
    if (outcome.kind == ReadKind::Invalid) view_.EditRefused(notation);
    Settle(outcome, notation, std::move(text));  // kept as the user spelled it
}

void ConverterState::ApplyShift(ShiftDirection direction, int count) {
    ReadOutcome outcome = ReadDecimal(view_.ReadField(Notation::Decimal));
    // The decimal field only ever shows an accepted value; should a view hand
    // over anything else, nothing is shifted and the fields are restored
    // rather than a garbage value being spread to all four.
    if (outcome.kind == ReadKind::Value) {
        // 32 places or more leave nothing; the clamp also keeps the shift defined.
        const int places = std::clamp(count, 0, 32);
        const std::uint64_t value = outcome.value;
        const std::uint64_t shifted = direction == ShiftDirection::Left ? value << places : value >> places;
        outcome.value = static_cast<std::uint32_t>(shifted);  // bits past bit 31 are lost
    }
    Settle(outcome, std::nullopt, {});
}

void ConverterState::Settle(const ReadOutcome& outcome, std::optional<Notation> spelledIn, std::string spelling) {
    switch (outcome.kind) {
    case ReadKind::Clear:
        texts_ = FieldTexts{};
        break;
    case ReadKind::Invalid:
        // Nothing stored: the write-back puts the old text back into the field.
        break;
    case ReadKind::Value:
        texts_ = FormatAll(outcome.value);
        if (spelledIn) TextOf(texts_, *spelledIn) = std::move(spelling);
        break;
    }
    view_.WriteBack(texts_);
}

}  // namespace tavrino
