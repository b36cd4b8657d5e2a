#include "ui/monitors.h"

namespace quib::ui {

namespace {

ScreenRect screenRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    // The work area within the monitor: Wine 8 keeps part of a virtual desktop's work area
    // of before a change of the desktop's size.
    RECT work;
    if (!IntersectRect(&work, &info.rcWork, &info.rcMonitor)) work = info.rcMonitor;
    reinterpret_cast<std::vector<Monitor>*>(list)->push_back({screenRect(info.rcMonitor), screenRect(work)});
    return TRUE;
}

}  // namespace

std::vector<Monitor> presentMonitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

int desktopRightEdge() { return GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN); }

RECT reachableRect(const RECT& wanted) {
    const ScreenRect place = reachablePlace(presentMonitors(), screenRect(wanted));
    return {place.left, place.top, place.right, place.bottom};
}

}  // namespace quib::ui
