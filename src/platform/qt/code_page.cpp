#include "platform/qt/code_page.h"


#include <array>
#include <unordered_map>

#include "edit/cp932_table.h"
#include "edit/shift_jis.h"

namespace afx::qt {
namespace {

constexpr char32_t kControlPictures = 0x2400;  // U+2400..U+241F for bytes 00..1F
constexpr char32_t kDeletePicture = 0x2421;    // for byte 7F
constexpr char32_t kBraille = 0x2800;          // U+2880..U+28FF for bytes 80..FF

using tavrino::sjis::IsLeadByte;
using tavrino::sjis::IsTrailByte;

bool IsKatakana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

// The double-byte characters of the code page a field shows as themselves
// (edit/cp932_table.h); every other pair is shown byte by byte.
class DoubleByteTable {
public:
    static const DoubleByteTable& Get() {
        static const DoubleByteTable table;
        return table;
    }
    [[nodiscard]] char32_t Decode(unsigned char lead, unsigned char trail) const {
        return m_decode[std::size_t(lead) * 256 + trail];
    }
    [[nodiscard]] std::optional<std::uint16_t> Encode(char32_t c) const {
        const auto it = m_encode.find(c);
        if (it == m_encode.end()) return std::nullopt;
        return it->second;
    }

private:
    DoubleByteTable() : m_decode{} {
        m_encode.reserve(tavrino::cp932::kDoubleByteCount);
        for (std::size_t i = 0; i < tavrino::cp932::kDoubleByteCount; ++i) {
            const tavrino::cp932::DoubleByte& pair = tavrino::cp932::kDoubleBytes[i];
            m_decode[pair.bytes] = pair.character;
            m_encode.emplace(pair.character, pair.bytes);
        }
    }

    std::array<char32_t, 256 * 256> m_decode;
    std::unordered_map<char32_t, std::uint16_t> m_encode;
};

char32_t StandIn(unsigned char b) {
    if (b < 0x20) return kControlPictures + b;
    if (b == 0x7F) return kDeletePicture;
    return kBraille + b;
}

// The byte a stand-in stands for; none for any other character.
std::optional<unsigned char> StandInByte(char32_t c) {
    if (c >= kControlPictures && c < kControlPictures + 0x20) return static_cast<unsigned char>(c - kControlPictures);
    if (c == kDeletePicture) return 0x7F;
    if (c >= kBraille + 0x80 && c <= kBraille + 0xFF) return static_cast<unsigned char>(c - kBraille);
    return std::nullopt;
}

void Append(QString& text, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(static_cast<char16_t>(c));
    }
}

}  // namespace

QString BytesToDisplay(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 && b < 0x7F) {
            text += QChar(b);
        } else if (IsKatakana(b)) {
            text += QChar(static_cast<char16_t>(0xFF61 + (b - 0xA1)));
        } else if (IsLeadByte(b) && i + 1 < bytes.size()) {
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            const char32_t c = IsTrailByte(trail) ? DoubleByteTable::Get().Decode(b, trail) : 0;
            if (c != 0) {
                Append(text, c);
                ++i;
            } else {
                Append(text, StandIn(b));
            }
        } else {
            Append(text, StandIn(b));
        }
    }
    return text;
}

std::optional<std::string> DisplayToBytes(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (const auto byte = StandInByte(c)) {
            bytes += static_cast<char>(*byte);
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            bytes += static_cast<char>(0xA1 + (c - 0xFF61));
        } else if (const auto pair = DoubleByteTable::Get().Encode(c)) {
            bytes += static_cast<char>(*pair >> 8);
            bytes += static_cast<char>(*pair & 0xFF);
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

std::optional<std::string> EncodeEntered(char32_t c) {
    if (StandInByte(c)) return std::nullopt;
    return DisplayToBytes(QString::fromUcs4(&c, 1));
}

std::size_t ByteOffsetOf(const QString& shown, int position) {
    return DisplayToBytes(shown.left(position)).value_or(std::string()).size();
}

int PositionOf(const QString& shown, std::size_t offset) {
    int position = 0;
    while (position < shown.size() && ByteOffsetOf(shown, position) < offset) ++position;
    return position;
}

QString SpokenStandIns(const QString& text) {
    QString spoken;
    bool any = false;
    for (const char32_t c : text.toUcs4()) {
        const std::optional<unsigned char> byte = StandInByte(c);
        if (!byte) {
            Append(spoken, c);
            continue;
        }
        any = true;
        if (!spoken.isEmpty() && !spoken.endsWith(u' ')) spoken += u' ';
        spoken += QStringLiteral("バイト %1 ").arg(int(*byte), 2, 16, QChar(u'0')).toUpper();
    }
    return any ? spoken.trimmed() : QString();
}

}  // namespace afx::qt
