// The class library's own window-system vocabulary against the system's: every
// constant it declares has the value <windows.h> gives the same name, and its
// word helpers compute what the system's macros do. (Its types are checked by
// the compiler: the system headers declare them again after it, in every file
// of the backend, and a different type would not compile.)
#include "framework/wintypes.h"

#include <cstdint>
#include <iterator>

// Each constant of framework/wintypes.h.
#define TAVRINO_CONSTANTS(X)                                                                                    \
    X(TRUE) X(FALSE) X(WM_PAINT) X(WM_ICONERASEBKGND) X(WM_QUERYDRAGICON) X(WM_SETICON) X(WM_INITDIALOG)          \
    X(WM_COMMAND) X(WM_SYSCOMMAND) X(EN_UPDATE) X(BN_CLICKED) X(SC_CLOSE) X(IDOK) X(IDCANCEL) X(ICON_SMALL)       \
    X(ICON_BIG) X(SM_CXICON) X(SM_CYICON) X(MF_STRING) X(MF_SEPARATOR) X(WS_POPUP) X(WS_CHILD) X(WS_VISIBLE)      \
    X(WS_CAPTION) X(WS_BORDER) X(WS_SYSMENU) X(WS_GROUP) X(WS_TABSTOP) X(WS_MINIMIZEBOX) X(WS_EX_APPWINDOW)       \
    X(DS_SETFONT) X(DS_MODALFRAME) X(ES_UPPERCASE) X(ES_AUTOHSCROLL) X(ES_NUMBER) X(BS_PUSHBUTTON)                \
    X(BS_DEFPUSHBUTTON) X(BS_GROUPBOX) X(BS_TYPEMASK) X(SS_LEFT) X(SS_ICON) X(SS_TYPEMASK) X(SS_NOPREFIX)         \
    X(DEFAULT_CHARSET)

namespace {
struct Constant {
    const char* name;
    std::uint64_t value;
};
#define TAVRINO_CONSTANT(name) Constant{#name, static_cast<std::uint64_t>(name)},
// Read here, before the system headers turn these names into their macros.
constexpr Constant kClassLibrary[] = {TAVRINO_CONSTANTS(TAVRINO_CONSTANT)};
}  // namespace

#include "platform/win32/windows_api.h"

#include <gtest/gtest.h>

namespace {
constexpr Constant kSystem[] = {TAVRINO_CONSTANTS(TAVRINO_CONSTANT)};

TEST(Vocabulary, ConstantsHaveTheSystemsValues) {
    static_assert(std::size(kClassLibrary) == std::size(kSystem));
    for (std::size_t i = 0; i < std::size(kSystem); ++i)
        EXPECT_EQ(kClassLibrary[i].value, kSystem[i].value) << kSystem[i].name;
}

TEST(Vocabulary, WordHelpersMatchTheSystemsMacros) {
    // A parenthesised name calls the class library's function, not the macro.
    for (const WPARAM v : {WPARAM{0}, WPARAM{0x1234ABCD}, WPARAM{0xFFFF0001}, WPARAM{0x0000FFFF}}) {
        EXPECT_EQ((LOWORD)(v), LOWORD(v)) << v;
        EXPECT_EQ((HIWORD)(v), HIWORD(v)) << v;
    }
    for (const WORD low : {0, 1, 0x8000, 0xFFFF})
        for (const WORD high : {0, 2, 0x7FFF, 0xFFFF}) EXPECT_EQ((MAKEWPARAM)(low, high), MAKEWPARAM(low, high));
}
}  // namespace
