// CodePage: how a field's bytes are read as characters, as Windows reads them
// in one ANSI code page. The program takes one code page at start (the
// system's) and hands it to every field, the rules and the showing; nothing
// here is a setting of the process.
//
// Which bytes group into one character is the code page's byte form, the
// same on every build: a single-byte code page reads each byte alone; a
// double-byte one (932, 936, 949, 950) reads a lead byte followed by one of
// its trail bytes as one character; UTF-8 (65001) reads each well-formed
// sequence of up to four bytes as one. Every other byte is a character of its
// own. Which character a sequence is, and which bytes a character gets, come
// from the code page's tables on the builds that draw the text themselves,
// and from the system on Windows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrino::edit {

enum class ByteForm { SingleByte, DoubleByte, Utf8 };

inline constexpr unsigned kUtf8 = 65001;
// The interface's own code page: where the system names none.
inline constexpr unsigned kJapanese = 932;

class CodePage {
public:
    virtual ~CodePage() = default;

    [[nodiscard]] unsigned Number() const { return m_number; }
    [[nodiscard]] ByteForm Form() const { return m_form; }
    [[nodiscard]] bool IsLeadByte(unsigned char b) const { return Has(m_lead, b); }
    [[nodiscard]] bool IsTrailByte(unsigned char b) const { return Has(m_trail, b); }

    // The bytes the character at byte `i` takes (0 at the end).
    [[nodiscard]] std::size_t CharacterSize(std::string_view bytes, std::size_t i) const;
    // The start of the character before byte offset `at`, and the end of the one at it.
    [[nodiscard]] std::size_t CharacterBefore(std::string_view bytes, std::size_t at) const;
    [[nodiscard]] std::size_t CharacterAfter(std::string_view bytes, std::size_t at) const;
    // The first character boundary at or after byte offset `at` (a point
    // inside a character goes past it), clamped to the end.
    [[nodiscard]] std::size_t BoundaryAt(std::string_view bytes, std::size_t at) const;

    // The character that one character's bytes (as CharacterSize groups
    // them) are; 0 when they form none that shows alike on every machine (a
    // control, a private or user-defined code, an unassigned one): such
    // bytes show byte by byte.
    [[nodiscard]] virtual char32_t Decode(std::string_view character) const = 0;
    // A character's bytes: its one code in the code page (never a second
    // code, a look-alike or "?"); none when the code page lacks it.
    [[nodiscard]] virtual std::optional<std::string> Encode(char32_t c) const = 0;
    // The bytes of a character the user enters: the code page's own form of
    // a character it spells otherwise (932's JIS forms), and nothing that
    // means something on one machine only (controls, private use).
    [[nodiscard]] virtual std::optional<std::string> EncodeEntered(char32_t c) const;

protected:
    // The byte form Windows gives code page `number`.
    explicit CodePage(unsigned number);

private:
    using Bytes = unsigned long long[4];
    static bool Has(const Bytes& set, unsigned char b) { return (set[b >> 6] >> (b & 63)) & 1; }

    unsigned m_number;
    ByteForm m_form;
    Bytes m_lead{};
    Bytes m_trail{};
};

// Which characters mean something on one machine only: the C1 controls and
// the private use areas (a code page's user-defined area, the codes Windows
// gives bytes it assigns nothing), which no two fonts show alike. A field
// shows their bytes byte by byte and never enters them.
[[nodiscard]] constexpr bool IsMachineLocal(char32_t c) {
    return (c >= 0x80 && c < 0xA0) || (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000;
}

// Code page 65001: every well-formed UTF-8 sequence is its character.
class Utf8CodePage final : public CodePage {
public:
    Utf8CodePage() : CodePage(kUtf8) {}
    [[nodiscard]] char32_t Decode(std::string_view character) const override;
    [[nodiscard]] std::optional<std::string> Encode(char32_t c) const override;
};

// The bytes of one well-formed UTF-8 sequence at `i` (no overlong form, no
// surrogate, nothing past U+10FFFF), or 0.
[[nodiscard]] std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i);

}  // namespace tavrino::edit
