// The Windows API for the Windows backend and its tests, the one place the
// system headers enter. The class library's vocabulary comes first, so its
// types are the ones the system then declares again; the ANSI names are
// spelt out (SendMessageA, LoadIconA, ...), and the system's A/W macros that
// would rename the class library's own functions are taken back.
#pragma once

#include "framework/wintypes.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <imm.h>

#undef AppendMenu
#undef LoadIcon
#undef LoadString
#undef SendMessage
