// An independent reading of the four notations for the fuzz targets, built on
// std::from_chars and plain arithmetic; it shares no code with the core.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/notation.h"

namespace reference {

// `clear` when the text empties the fields; otherwise `value`, empty when the
// text is invalid.
struct Outcome {
    bool clear;
    std::optional<std::uint32_t> value;
};

inline Outcome Positional(std::string_view text, int base) {
    if (text.empty()) return {true, std::nullopt};
    std::uint32_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec == std::errc{} && ptr == text.data() + text.size()) return {false, v};
    return {false, std::nullopt};
}

inline Outcome Read(tavrino::Notation notation, std::string_view text) {
    switch (notation) {
    case tavrino::Notation::Decimal: return Positional(text, 10);
    case tavrino::Notation::Hex: return Positional(text, 16);
    case tavrino::Notation::Binary:
        if (text.size() == 34) return {true, std::nullopt};
        if (text.size() > 32) return {false, std::nullopt};
        return Positional(text, 2);
    case tavrino::Notation::Text: {
        if (text.empty()) return {true, std::nullopt};
        std::uint64_t v = 0;
        for (const char c : text) {
            v = v * 256 + static_cast<unsigned char>(c);
            if (v > 0xFFFFFFFFu) return {false, std::nullopt};
        }
        return {false, static_cast<std::uint32_t>(v)};
    }
    }
    return {false, std::nullopt};
}

inline bool Same(const tavrino::ReadOutcome& got, const Outcome& want) {
    if (want.clear) return got.kind == tavrino::ReadKind::Clear;
    if (!want.value) return got.kind == tavrino::ReadKind::Invalid;
    return got.kind == tavrino::ReadKind::Value && got.value == *want.value;
}

}  // namespace reference
