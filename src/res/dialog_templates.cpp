// The program's two dialog templates, control by control in template order.
#include <cstddef>
#include <initializer_list>

#include "framework/dialog_template.h"
#include "res/resource.h"
#include "res/version.h"

namespace {

// Shared by the four fields. ES_AUTOHSCROLL lets a text run past the visible width of its box;
// without it an edit control takes only what fits.
constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr char kFont[] = "ＭＳ Ｐゴシック";

// Table order is also tab order: the WS_TABSTOP entries run decimal, hex, binary, text, the shift
// buttons, exit, About. Moving a row changes how Tab walks the window. Labels and group boxes have
// no tab stop.
constexpr ControlTemplate kConverterControls[] = {
    {IDC_DEC_EDIT, ControlClass::Edit, "", 0, 6, 13, 51, 14, kEdit | ES_NUMBER, nullptr, true},
    {IDC_HEX_EDIT, ControlClass::Edit, "", 0, 67, 13, 40, 14, kEdit | ES_UPPERCASE, nullptr, true},
    {IDC_BIN_EDIT, ControlClass::Edit, "", 0, 6, 44, 157, 14, kEdit, nullptr, true},
    {IDC_TEXT_EDIT, ControlClass::Edit, "", 0, 119, 13, 44, 14, kEdit},
    {-1, ControlClass::Static, "左へshift", 0, 7, 76, 28, 8, WS_GROUP | SS_LEFT},
    {-1, ControlClass::Static, "右へshift", 0, 51, 76, 28, 8, WS_GROUP | SS_LEFT},
    {IDC_SHL2, ControlClass::Button, "<<", 0, 6, 86, 12, 14, kButton, "左へ2ビットshift"},
    {IDC_SHL1, ControlClass::Button, "<", 0, 22, 86, 12, 14, kButton, "左へ1ビットshift"},
    {IDC_SHR1, ControlClass::Button, ">", 0, 51, 86, 12, 14, kButton, "右へ1ビットshift"},
    {IDC_SHR2, ControlClass::Button, ">>", 0, 67, 86, 12, 14, kButton, "右へ2ビットshift"},
    {-1, ControlClass::Button, "BitShift", 0, 3, 65, 82, 40, BS_GROUPBOX},
    {IDCANCEL, ControlClass::Button, "終了", 0, 103, 90, 50, 14, kButton},
    {IDC_ABOUT_BUTTON, ControlClass::Button, "ﾊﾞｰｼﾞｮﾝ情報", 0, 103, 72, 50, 14, kButton},
    {-1, ControlClass::Button, "10進数", 0, 3, 3, 57, 28, BS_GROUPBOX},
    {-1, ControlClass::Button, "16進数", 0, 63, 3, 48, 28, BS_GROUPBOX},
    {-1, ControlClass::Button, "テキスト(SJIS)", 0, 115, 3, 52, 28, BS_GROUPBOX},
    {-1, ControlClass::Button, "2進数", 0, 3, 33, 164, 30, BS_GROUPBOX},
};

// kAbout shortens this table from its end, so a control added below the two address lines would be
// cut in their place.
constexpr ControlTemplate kAboutControls[] = {
    {-1, ControlClass::Static, "", IDI_MAIN, 12, 21, 20, 20, SS_ICON | WS_BORDER, "Tavrino のアイコン"},
    {-1, ControlClass::Static, "Tavrino version " TAVRINO_VERSION_CAPTION, 0, 38, 10, 79, 8, WS_GROUP | SS_LEFT | SS_NOPREFIX},
    {-1, ControlClass::Static, TAVRINO_COPYRIGHT, 0, 38, 19, 82, 8, WS_GROUP | SS_LEFT},
    {IDOK, ControlClass::Button, "OK", 0, 125, 35, 50, 14, WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
    // The program's address, last: a build that names none leaves both lines out.
    {-1, ControlClass::Static, "最新版はここにあります。", 0, 38, 34, 75, 8, WS_GROUP | SS_LEFT},
    {-1, ControlClass::Static, TAVRINO_HOMEPAGE, 0, 39, 44, 66, 8, WS_GROUP | SS_LEFT},
};
// sizeof a string literal counts the closing zero, so an empty address has size 1 and drops two
// lines, while the present 15 characters give 16 and drop none. The macro must stay a literal: a
// pointer's size would tell nothing.
constexpr std::size_t kAboutAddressLines = sizeof TAVRINO_HOMEPAGE > 1 ? 0 : 2;

constexpr DialogTemplate kConverter = {
    IDD_CONVERTER, true, "Tavrino v" TAVRINO_VERSION_CAPTION, 0, 0, 171, 111, kFont, 9, 0, false, DEFAULT_CHARSET,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW, kConverterControls, sizeof kConverterControls / sizeof kConverterControls[0]};

// The table has six controls, so the box gets six with an address and four without.
constexpr DialogTemplate kAbout = {
    IDD_ABOUT, false, "ﾊﾞｰｼﾞｮﾝ情報", 0, 0, 195, 65, kFont, 9, 0, false, DEFAULT_CHARSET,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0, kAboutControls, sizeof kAboutControls / sizeof kAboutControls[0] - kAboutAddressLines};

}  // namespace

// The closing nullptr ends the search below, so a new template goes before it.
const DialogTemplate* const kAfxDialogTemplates[] = {&kConverter, &kAbout, nullptr};

// Returns a pointer to static data that the caller must not free, or nullptr for an id that no
// template has.
const DialogTemplate* AfxFindDialogTemplate(UINT id) {
    for (const DialogTemplate* const* t = kAfxDialogTemplates; *t != nullptr; ++t)
        if ((*t)->id == id) return *t;
    return nullptr;
}
