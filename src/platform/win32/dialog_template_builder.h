// The binary form of a dialog template, as the Windows dialog manager reads it
// from a program's RT_DIALOG resources: DLGTEMPLATEEX for an extended
// template, DLGTEMPLATE otherwise, in WORD-aligned little-endian words.
// Free of any window system, so that the build can write the resources on the
// machine it runs on.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/dialog_template.h"

namespace afx::win32 {

std::vector<std::uint16_t> BuildDialogTemplate(const DialogTemplate& tmpl);

}  // namespace afx::win32
