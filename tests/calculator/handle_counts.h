#pragma once
// How many GDI objects and windows a program holds. GetGuiResources reports nothing
// under Wine; Wine keeps each process's GDI handles in a table that the process's
// environment block points to, as Windows does, and that table can be read.
#include "tests/driver/process.h"

namespace quib::test {

// GDI objects (bitmaps, brushes, fonts, device contexts, ...) the program holds now.
int gdiObjectCount(const Process& process);
// The program's windows, top-level and child, hidden ones included.
int windowCount(const Process& process);

}  // namespace quib::test
