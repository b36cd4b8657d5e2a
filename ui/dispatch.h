#pragma once
// The application object and the event dispatch: every message of our windows and every
// hook of the subclass chain runs guarded, through the application's default error handler,
// so no C++ exception ever crosses a Windows callback (the i686 unwinder cannot pass
// through system frames). ui/window.cpp and ui/subclass.cpp are where Windows calls in.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace quib::ui {

// The title captions the error box.
void setApplicationTitle(std::wstring title);
const std::wstring& applicationTitle();

// Shows the error box for an error: its message and a full stop, the application title as
// caption, a stop icon and OK, owned by the thread's active window.
void reportError(const std::exception& error) noexcept;
// The same for the exception being handled. Call it from a catch block.
void reportCurrentException() noexcept;

// Runs an event handler. Any exception it lets through ends the handler and is shown in
// the error box; returns whether the handler ran to its end.
template <class Handler>
bool guarded(Handler&& handler) noexcept {
    try {
        handler();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

inline void runGuarded(const std::function<void()>& handler) { guarded(handler); }

// True while the error box is up (its modal loop still dispatches repaints).
bool isReportingError();

// Another program can post any message to any window, with pointers of its choosing. Two
// kinds would have this process follow them: WM_DPICHANGED, which only the system sends,
// with lParam pointing to a rectangle (a window procedure cannot tell a posted one from one
// sent within its own thread), and WM_TIMER naming a procedure, which DispatchMessage calls
// before any window procedure sees the message (the programs use none). Taken from the
// queue, neither is handed on: runMessageLoop drops them, and so does every loop of the
// thread while a SystemModalLoop lives.
bool isForgedMessage(const MSG& msg);

// For as long as it lives, the system's modal loops of the thread (a message box, a menu, a
// common dialog, the move and size loop) drop forged messages as they take them from the
// queue, through a hook on the thread's queue; it costs every message taken meanwhile, so
// it lives only around such a loop.
class SystemModalLoop {
public:
    SystemModalLoop();
    ~SystemModalLoop();
    SystemModalLoop(const SystemModalLoop&) = delete;
    SystemModalLoop& operator=(const SystemModalLoop&) = delete;
};

// The system's message box, in a SystemModalLoop.
int messageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);

// The modifier keys as the thread's key state has them.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool exactlyShift() const { return shift && !control && !alt; }
};
Modifiers currentModifiers();

using KeyPreview = std::function<void(WORD virtualKey)>;
using CharPreview = std::function<void(wchar_t character)>;

// Runs the thread's message loop until WM_QUIT and returns its exit code. A key-down for
// form or any of its children goes to keyPreview first (guarded), then on to its window;
// so does the character that a key types (WM_CHAR) to charPreview.
// Messages for dialogWindows and their children pass through IsDialogMessage, which gives
// them Tab navigation. The list is read at each message: a window made later may join it.
// firstIdle runs once (guarded) when the loop first finds its queue empty, after the system
// has seen the program wait for input: the part of a start that need not delay that.
int runMessageLoop(HWND form, const KeyPreview& keyPreview, const std::vector<HWND>& dialogWindows = {},
                   const CharPreview& charPreview = {}, const std::function<void()>& firstIdle = {});

}  // namespace quib::ui
