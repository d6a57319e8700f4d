#include "edit/shift_jis.h"

namespace tavrino::sjis {

bool StartsDoubleByte(std::string_view bytes, std::size_t i) {
    // A lead byte that ends the text has no partner and counts alone.
    return i + 1 < bytes.size() && IsLeadByte(static_cast<unsigned char>(bytes[i])) &&
           IsTrailByte(static_cast<unsigned char>(bytes[i + 1]));
}

std::size_t CharacterSize(std::string_view bytes, std::size_t i) {
    if (i >= bytes.size()) return 0;
    return StartsDoubleByte(bytes, i) ? 2 : 1;
}

// A byte's grouping depends on what comes before it, so the walk starts at
// the beginning of the field; fields hold at most 35 bytes.
std::size_t CharacterBefore(std::string_view bytes, std::size_t at) {
    std::size_t i = 0, last = 0;
    while (i < at && i < bytes.size()) {
        // For 83 83 41 and `at` 3, the steps start at 0 and 2, so 2 is returned.
        last = i;
        i += CharacterSize(bytes, i);
    }
    return last;
}

std::size_t CharacterAfter(std::string_view bytes, std::size_t at) {
    std::size_t i = 0;
    while (i <= at && i < bytes.size()) {
        const std::size_t next = i + CharacterSize(bytes, i);
        if (next > at) return next;
        i = next;
    }
    return bytes.size();
}

std::size_t BoundaryAt(std::string_view bytes, std::size_t at) {
    std::size_t i = 0;
    while (i < at && i < bytes.size()) i += CharacterSize(bytes, i);
    return i;
}

}  // namespace tavrino::sjis
