#pragma once
// What a screen reader sees of a program: the Active Accessibility object of a window's
// client area, read from this process as a reader reads it, and the events the program
// raises, heard out of context as a reader hears them.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "tests/driver/process.h"
#include "tests/driver/wait.h"

namespace quib::test {

struct AccessibleInfo {
    long role = 0;
    std::wstring name;
    std::wstring value;
    std::wstring defaultAction;
    std::wstring shortcut;
    long state = 0;
    RECT location{};
};

// The client object of window (AccessibleObjectFromWindow with OBJID_CLIENT), released when
// this ends. COM is entered for the calling thread while one lives.
class AccessibleObject {
public:
    explicit AccessibleObject(HWND window);
    ~AccessibleObject();
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    AccessibleInfo read() const;
    // accDoDefaultAction; true when the object took it.
    bool doDefaultAction() const;
    // accSelect with SELFLAG_TAKEFOCUS; true when the object took it.
    bool takeFocus() const;

private:
    bool comEntered_ = false;
    IAccessible* object_ = nullptr;
};

// Reads window's client object once.
AccessibleInfo readAccessible(HWND window);

// Every child window of parent, at any depth (EnumChildWindows).
std::vector<HWND> descendants(HWND parent);
// Those of the programs' own window classes (the system's controls left out).
std::vector<HWND> ownControls(HWND parent);
// The system's controls that show no name of their own (edit, combo box, list box).
std::vector<HWND> unnamedSystemControls(HWND parent);
// The label Windows names such a control after: the text of the static control before it
// among its siblings, with no tab stop between them; empty when there is none.
std::wstring labelOf(HWND control);

struct HeardEvent {
    DWORD event;
    HWND window;
    LONG objectId;
    std::wstring value;  // the object's value as the event came (AccessibleObjectFromEvent)
    std::wstring name;
};

// An out-of-context hook on the events of one process, as readers set it. Events are heard
// while this thread pumps its messages: waitForEvent does.
class WinEventListener {
public:
    explicit WinEventListener(const Process& process);
    ~WinEventListener();
    WinEventListener(const WinEventListener&) = delete;
    WinEventListener& operator=(const WinEventListener&) = delete;

    // Pumps messages until an event of this kind from window with the given value has come,
    // and returns it; throws after timeout.
    HeardEvent waitForEvent(DWORD event, HWND window, const std::wstring& value, Millis timeout = kDefaultWait);
    // The same with any value.
    HeardEvent waitForEvent(DWORD event, HWND window, Millis timeout = kDefaultWait);
    // How many events of this kind from window have come, as far as heard yet.
    int count(DWORD event, HWND window);
    // Forgets the events heard so far, those already sent included.
    void clear();

private:
    static void CALLBACK onEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG objectId, LONG childId, DWORD,
                                 DWORD);
    bool comEntered_ = false;
    HWINEVENTHOOK hook_ = nullptr;
    std::vector<HeardEvent> heard_;
};

}  // namespace quib::test
