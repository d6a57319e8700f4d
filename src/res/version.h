// The program's name and version, shared by the resource script, the About
// box and the Linux desktop entry.
#pragma once

#define TAVRINO_VERSION_BINARY 1, 0, 1, 0
#define TAVRINO_VERSION_TEXT "1, 0, 1, 0"
#define TAVRINO_COPYRIGHT "(C) 2026 Tavrino project"
#define TAVRINO_HOMEPAGE "tavrino.example"
