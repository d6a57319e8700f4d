/*
 * Serializes a dialog template into the 16-bit words that the Windows dialog manager reads.
 * BuildDialogTemplate writes the header, the optional font and then each control through
 * WriteControl, all into one TemplateWriter. The order of the writes is the format itself, and the
 * extended and plain forms differ in field order and widths.
 */
#include "platform/win32/dialog_template_builder.h"

#include "edit/unicode.h"

namespace afx::win32 {
namespace {

// The class numbers that Windows predefines for its own controls.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;

class TemplateWriter {
public:
    void Word(WORD w) { m_words.push_back(w); }
    void Dword(DWORD d) {
        // Low word first: 0x00010002 is written as 0002, 0001.
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Short(short s) { Word(static_cast<WORD>(s)); }
    // The UTF-8 text as UTF-16 with its terminator. The tables hold
    // well-formed UTF-8 only.
    void Text(const char* utf8) {
        using namespace tavrino::unicode;
        for (const char16_t unit : ToUtf16(FromUtf8(utf8))) Word(static_cast<WORD>(unit));
        Word(0);
    }
    void Ordinal(WORD value) {
        // 0xFFFF says that a number follows where a string could stand.
        Word(0xFFFF);
        Word(value);
    }
    void AlignDword() {
        // Counted from the template's start: after 5 words, one zero word is added.
        if (m_words.size() % 2 != 0) Word(0);
    }
    std::vector<std::uint16_t> Take() { return std::move(m_words); }

private:
    std::vector<std::uint16_t> m_words;
};

WORD ClassAtom(ControlClass c) {
    switch (c) {
    case ControlClass::Edit: return kEditAtom;
    case ControlClass::Static: return kStaticAtom;
    case ControlClass::Button: return kButtonAtom;
    }
    return kStaticAtom;
}

void WriteControl(TemplateWriter& w, const ControlTemplate& c, bool extended) {
    w.AlignDword();
    const DWORD style = WS_CHILD | WS_VISIBLE | c.style;
    if (extended) {
        w.Dword(0);  // help id
        w.Dword(0);  // extended style
        w.Dword(style);
    } else {
        w.Dword(style);
        w.Dword(0);
    }
    w.Short(c.x);
    w.Short(c.y);
    w.Short(c.cx);
    w.Short(c.cy);
    // The id is 32 bits wide in the extended form, so -1 is FFFFFFFF there and FFFF in the plain
    // one.
    if (extended) w.Dword(static_cast<DWORD>(c.id));
    else w.Word(static_cast<WORD>(c.id));
    w.Ordinal(ClassAtom(c.controlClass));
    // An icon's resource number takes the place of the text.
    if (c.iconId != 0) w.Ordinal(static_cast<WORD>(c.iconId));
    else w.Text(c.text);
    w.Word(0);  // no creation data
}

}  // namespace

std::vector<std::uint16_t> BuildDialogTemplate(const DialogTemplate& tmpl) {
    TemplateWriter w;
    const bool ex = tmpl.extended;
    if (ex) {
        w.Word(1);       // version
        w.Word(0xFFFF);  // extended signature
        w.Dword(0);      // help id
        w.Dword(tmpl.exStyle);
        w.Dword(tmpl.style);
    } else {
        w.Dword(tmpl.style);
        w.Dword(tmpl.exStyle);
    }
    w.Word(static_cast<WORD>(tmpl.controlCount));
    w.Short(tmpl.x);
    w.Short(tmpl.y);
    w.Short(tmpl.cx);
    w.Short(tmpl.cy);
    w.Word(0);  // no menu
    w.Word(0);  // the dialog class
    w.Text(tmpl.caption);
    // The reader expects these words only when the style has DS_SETFONT; otherwise the controls
    // follow directly.
    if (tmpl.style & DS_SETFONT) {
        w.Word(tmpl.pointSize);
        if (ex) {
            w.Word(tmpl.weight);
            // Italic is the low byte and the character set the high one: italic with set 128 gives
            // 0x8001.
            w.Word(static_cast<WORD>((tmpl.italic ? 1 : 0) | (tmpl.charset << 8)));
        }
        w.Text(tmpl.fontFace);
    }
    for (std::size_t i = 0; i < tmpl.controlCount; ++i) WriteControl(w, tmpl.controls[i], ex);
    return w.Take();
}

}  // namespace afx::win32
