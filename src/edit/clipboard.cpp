/*
 * Turns a field's bytes into an ASCII payload and back, tied by a 32-bit hash to the text copied
 * with them. Payload writes the hash, and BytesOf computes it again from the text it is given.
 * Both go through CheckOf, so a change to the hash or the digits must keep the two in step.
 */
#include "edit/clipboard.h"

#include <cstdint>

#include "edit/field.h"

namespace tavrino::edit::clipboard {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr std::size_t kCheckDigits = 8;

// FNV-1a over the text's characters, each as four bytes.
std::uint32_t CheckOf(std::u32string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char32_t c : text)
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (static_cast<std::uint32_t>(c) >> shift) & 0xFF;
            hash *= 16777619u;
        }
    return hash;
}

int DigitOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // small letters too: this program writes capitals only
}

}  // namespace

std::string Payload(std::string_view bytes, std::u32string_view text) {
    std::string out;
    out.reserve(bytes.size() * 2 + 1 + kCheckDigits);
    // Two digits a byte, high half first: the byte 4A becomes "4A", and a one-byte copy is 2 + 1 +
    // 8 = 11 characters long.
    for (const char b : bytes) (out += kHex[static_cast<unsigned char>(b) >> 4]) += kHex[b & 15];
    out += '.';
    const std::uint32_t check = CheckOf(text);
    for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(check >> shift) & 15];
    return out;
}

std::optional<std::string> BytesOf(std::string_view payload, std::u32string_view text) {
    payload = payload.substr(0, payload.find('\0'));
    const std::size_t dot = payload.find('.');
    // The stop's offset is the count of byte digits, so an odd one would leave half a byte. Offset
    // 0 passes and yields an empty string, which differs from none.
    if (dot == std::string_view::npos || dot % 2 != 0 || dot > 2 * Field::kSystemLimit ||
        payload.size() - dot - 1 != kCheckDigits)
        return std::nullopt;
    std::uint32_t check = 0;
    for (const char c : payload.substr(dot + 1)) {
        const int digit = DigitOf(c);
        if (digit < 0) return std::nullopt;
        check = check << 4 | static_cast<std::uint32_t>(digit);
    }
    if (check != CheckOf(text)) return std::nullopt;
    std::string bytes;
    bytes.reserve(dot / 2);
    for (std::size_t i = 0; i < dot; i += 2) {
        const int high = DigitOf(payload[i]), low = DigitOf(payload[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

}  // namespace tavrino::edit::clipboard
