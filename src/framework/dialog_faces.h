// The faces a dialog's text falls back to after its template's own face,
// which a system that lacks it does not map by name: the Japanese sans faces
// of Windows, macOS and the Linux desktops, in that order. The Qt dialog and
// the page (its dialogs and its own window chrome) read this one list.
#pragma once

namespace afx {

inline constexpr const char* kJapaneseFaces[] = {
    "MS PGothic", "IPAPGothic",       "IPA Pゴシック", "Hiragino Kaku Gothic ProN", "Hiragino Sans", "Meiryo",
    "Yu Gothic UI", "Noto Sans CJK JP", "Noto Sans JP", "VL PGothic", "TakaoPGothic", "IPAGothic",
};

}  // namespace afx
