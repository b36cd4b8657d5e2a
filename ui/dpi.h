#pragma once
// The display's scale as the system reports it, and the frame of a window at a scale. The
// calls of per-monitor scaling (Windows 10 version 1607 and later) are looked up when
// first used, so the programs still start on older systems, which have one scale for all
// monitors.
#include <windows.h>

namespace quib::ui {

// The dots per inch of the system: the primary monitor's when the user logged on.
int systemDpi();
// The dots per inch of the monitor the window shows on.
int windowDpi(HWND window);
// The outer size of a window of these styles around a client area, at dpi.
SIZE frameAround(SIZE client, DWORD style, DWORD extendedStyle, int dpi);
// A system metric (SM_CXSMICON, ...) at dpi; before Windows 10 version 1607, at the system's scale.
int systemMetric(int index, int dpi);

}  // namespace quib::ui
