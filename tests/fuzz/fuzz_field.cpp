// One field driven by random edits, as a user and other programs make them:
// typed and pasted text (with and without our payload, a valid or a broken
// one), pastes and drops at a point, deletions by character, word and line,
// cut, clear, replace-all, moves of the selection, selections, undo and redo,
// and a dialog that refuses edits at random. After each edit: the limit
// holds, the caret and the selection lie on character boundaries, a refused
// edit left the bytes and the selection as they were, undo then redo comes
// back to the same bytes, the style holds (capitals in an upper-case field,
// digits only in a number field, which its dialog keeps so), no zero byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "edit/clipboard.h"
#include "edit/code_page_text.h"
#include "edit/field.h"
#include "edit/unicode.h"
#include "edit/code_page_tables.h"

namespace {

using namespace tavrino::edit;

// A code page of each byte form, and of the double-byte ones each lead and
// trail layout.
const CodePage& PickCodePage(FuzzedDataProvider& input) {
    static const std::unique_ptr<CodePage> kPages[] = {BuiltInCodePage(932),  BuiltInCodePage(936), BuiltInCodePage(949),
                                                       BuiltInCodePage(950),  BuiltInCodePage(1252), BuiltInCodePage(874),
                                                       BuiltInCodePage(65001)};
    return *kPages[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kPages) - 1)];
}

void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool OnBoundary(const CodePage& codePage, const std::string& bytes, std::size_t at) {
    for (std::size_t i = 0; i < bytes.size(); i = codePage.CharacterAfter(bytes, i))
        if (i == at) return true;
    return at == bytes.size();
}

// Characters a user or a program may give: digits, letters small and
// capital, full-width ones, kana and kanji, line breaks, a zero, a control
// character, one the code page lacks, a private-use one and our own codes.
char32_t PickCharacter(FuzzedDataProvider& input) {
    static constexpr char32_t kSome[] = {U'0', U'7', U'9', U'a', U'f', U'A', U'F', U'z', U' ', U'-', U'\uFF11', U'\uFF41',
                                         U'\u3042', U'\u7E8A', U'\u6F22', U'\uFF5E', U'\u301C', U'\n', U'\r', U'\0',
                                         U'\x01', U'\u20AC', U'\uE000', U'\U000F0080', U'\U000FED40'};
    if (input.ConsumeBool()) return kSome[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kSome) - 1)];
    return input.ConsumeIntegralInRange<char32_t>(0, 0x10FFFF);
}

std::u32string PickText(FuzzedDataProvider& input) {
    std::u32string text;
    for (int n = input.ConsumeIntegralInRange(0, 6); n > 0; --n) text += PickCharacter(input);
    return text;
}

// A clipboard's text and payload: none, ours for some bytes shown as the
// text, or one that is broken or not for this text.
std::pair<std::u32string, std::string> PickClipboard(const CodePage& codePage, FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: return {PickText(input), {}};
    case 1: {
        const std::string bytes = input.ConsumeRandomLengthString(8);
        const std::u32string text = tavrino::unicode::FromUtf16(Show(codePage, bytes));
        return {text, clipboard::Payload(bytes, text)};
    }
    default: return {PickText(input), input.ConsumeRandomLengthString(24)};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int kind = input.ConsumeIntegralInRange(0, 2);  // decimal, hex, text
    const EditStyle style{kind == 0, kind == 1, kind != 2};
    const CodePage& codePage = PickCodePage(input);
    Field field(style, codePage, input.ConsumeBool() ? UndoMode::History : UndoMode::OneLevel);
    field.SetLimit(input.ConsumeIntegralInRange<std::size_t>(1, 12));
    // The dialog: refuses what its field may not hold, and some edits at random.
    std::string kept;
    bool refuseSome = true;
    field.OnChange([&] {
        const std::string& now = field.Bytes();
        const bool digits = now.find_first_not_of("0123456789") == std::string::npos;
        if ((style.numberOnly && !digits) || (refuseSome && input.ConsumeIntegralInRange(0, 7) == 0)) {
            field.Refuse();
            field.Write(kept);
        } else {
            kept = now;
        }
    });
    while (input.remaining_bytes() > 0) {
        const std::string before = field.Bytes();
        const Caret selection = field.Selection();
        const std::size_t end = before.size();
        const auto point = [&] { return input.ConsumeIntegralInRange<std::size_t>(0, end + 1); };
        Outcome outcome;
        bool recorded = true;  // the edit goes into the history when it changes the bytes
        switch (input.ConsumeIntegralInRange(0, 12)) {
        case 0: outcome = field.Insert(PickText(input), Source::Typed); break;
        case 1: {
            const auto [text, payload] = PickClipboard(codePage, input);
            outcome = field.Paste(text, payload);
            break;
        }
        case 2: {
            const auto [text, payload] = PickClipboard(codePage, input);
            outcome = field.PasteAt(point(), text, payload);
            break;
        }
        case 3:
            outcome = field.Delete(input.ConsumeBool() ? Direction::Backward : Direction::Forward,
                                   static_cast<Extent>(input.ConsumeIntegralInRange(0, 2)));
            break;
        case 4: outcome = field.Clear(); break;
        case 5: outcome = field.Cut([&](std::string_view bytes) { return !bytes.empty() && input.ConsumeBool(); }); break;
        case 6: outcome = field.ReplaceAll(PickText(input)); break;
        case 7: outcome = field.MoveSelectionTo(point()); break;
        case 8: outcome = field.InsertOver({point(), point()}, PickText(input), Source::Typed); break;
        case 9: {
            // A user's selection lands on character boundaries.
            const auto boundary = [&] {
                return codePage.BoundaryAt(before, std::min(point(), end));
            };
            field.Select({boundary(), boundary()});
            continue;
        }
        case 10: outcome = field.Undo(); recorded = false; break;
        case 11: outcome = field.Redo(); recorded = false; break;
        default: field.Write(input.ConsumeBool() ? kept : std::string()); kept = field.Bytes(); continue;
        }
        const std::string& after = field.Bytes();
        const Caret now = field.Selection();
        Require(after.size() <= std::max(field.Limit(), before.size()), "the limit");
        Require(OnBoundary(codePage, after, now.anchor) && OnBoundary(codePage, after, now.position), "the caret on a character boundary");
        Require(after.find('\0') == std::string::npos, "no zero byte");
        // Capitals, where grouping cannot shift (a lone lead byte takes an
        // inserted byte as its trail, regrouping what follows, and a
        // deletion may leave a trail byte on its own): an ASCII text of
        // capitals stays so under a new edit (undo may go back to another).
        const auto capitals = [](const std::string& bytes) {
            return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b > 0 && (b < 'a' || b > 'z'); });
        };
        const auto ascii = [](const std::string& bytes) {
            return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b > 0; });
        };
        if (style.upperCase && recorded && capitals(before) && ascii(after)) Require(capitals(after), "capitals");
        if (style.numberOnly) Require(after.find_first_not_of("0123456789") == std::string::npos, "digits only");
        if (outcome.refused) {
            Require(after == before, "a refused edit keeps the bytes");
            Require(now.anchor == selection.anchor && now.position == selection.position, "a refused edit keeps the selection");
        }
        Require(outcome.changed == (after != before), "changed says whether the bytes changed");
        if (outcome.changed && recorded) {
            // Undo, then redo, comes back to the same bytes (the dialog takes both).
            const std::string edited = after;
            refuseSome = false;
            Require(field.Undo().changed && field.Bytes() == before, "undo goes back");
            Require(field.Redo().changed && field.Bytes() == edited, "redo comes back");
            refuseSome = true;
        }
    }
    return 0;
}
