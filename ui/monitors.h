#pragma once
// The monitors present and the desktop they make up, for placing windows where the user
// can reach them (reachable_place.h).
#include <windows.h>

#include <vector>

#include "ui/core/reachable_place.h"

namespace quib::ui {

// Each monitor's rectangle and work area.
std::vector<Monitor> presentMonitors();

// The right edge of the whole desktop, all monitors: a window whose left edge lies there
// shows on none of them.
int desktopRightEdge();

// Where a window placed at `wanted` can be reached on the monitors present.
RECT reachableRect(const RECT& wanted);

}  // namespace quib::ui
