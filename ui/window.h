#pragma once
// Window: the one base of every window and control of the programs. It registers its
// window class once, creates the window with the object attached, owns the handle and
// destroys it with the object, owns the font, and hands the object every message of the
// window through one window procedure. That procedure runs each message inside the guarded
// dispatch (ui/dispatch.h), so no handler can forget it and no exception crosses a Windows
// callback.
//
// Every window is designed in pixels at 96 dots per inch. The base keeps each window's
// scale (its monitor's dots per inch) and draws the designed numbers at it: a control's
// place and its font at creation, and again, with the place and font of every control in
// it, when a top-level window is told its scale has changed (WM_DPICHANGED). A class
// scales whatever else it draws with in onDpiChanged(), so its paint does no scaling.
//
// A class that paints itself says so in its WindowClass and overrides paint(); the base
// then answers WM_PAINT (through an off-screen buffer, so nothing flickers), WM_PRINTCLIENT
// and WM_ERASEBKGND. A window reflects the WM_COMMAND notifications and WM_CTLCOLOR*
// questions of its child controls to the child that sent them (onReflected), so each
// control handles its own notifications and colours wherever it sits.
#include <windows.h>

#include <string>

#include "ui/accessible.h"
#include "ui/core/scale.h"
#include "ui/gdi.h"

namespace quib::ui {

enum class Painting {
    BySystem,  // the class background and the default processing
    Buffered,  // paint() draws the client area into a buffer copied in one step
    Direct,    // paint() draws straight onto the window: it buffers itself, or needs none
};

struct WindowClass {
    const wchar_t* name;
    Painting painting = Painting::BySystem;
    // No CS_DBLCLKS by default: the second press of a double click arrives as a plain
    // button-down.
    UINT style = CS_HREDRAW | CS_VREDRAW;
    HBRUSH background = nullptr;  // erases a window that paints BySystem
    HICON icon = nullptr;
};

class Window {
public:
    HWND hwnd = nullptr;

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // The object of one of this thread's windows or wrapped controls; null for any other window.
    static Window* of(HWND window);
    // The dots per inch of a window: as the base keeps it for ours, as the system reports
    // it for any other.
    static int dpiOf(HWND window);

    // The dots per inch the window is drawn at, known from its creation on.
    int dpi() const { return dpi_; }
    // A designed length or coordinate at the window's scale.
    int scaled(int designed) const { return ui::scaled(designed, dpi_); }

    // What the control is to a screen reader, asked at each of the reader's questions. A
    // control class of our own says it here; false (the base's answer) leaves the window
    // to the system's default object.
    virtual bool describe(AccessibleDescription& description) const;

    // The keyboard is in use in the top-level window that holds window (Tab, an arrow key):
    // its focus rectangles show from now on.
    static void keyboardUsedIn(HWND window);

protected:
    Window() = default;

    // A window of one of our own classes, registered on first use. The place is designed:
    // a control's is its outer rectangle in its parent, at its parent's scale; a top-level
    // window's is its place on the desktop and the size of its client area, with the frame
    // around it, at the system's scale and then at that of the monitor it came on.
    void createWindow(const WindowClass& windowClass, const std::wstring& text, DWORD style, DWORD extendedStyle,
                      const Place& place, HWND parent);
    // One of the system's controls (L"EDIT", L"BUTTON", ...); its messages come to onMessage
    // too, through our own subclassing, and its default processing is the system's.
    void createSystemControl(const wchar_t* systemClass, const std::wstring& text, DWORD style, DWORD extendedStyle,
                             const Place& place, HWND parent, int id = 0);

    // Every message of the window. The base paints through paint() as the class says,
    // reflects its children's notifications to them, and passes the rest on to the default
    // processing; a class handles what it needs and leaves the rest to this.
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Draws the whole client area, for classes that paint themselves.
    virtual void paint(HDC dc);
    // A reader asked for the default action that describe names: what a click does.
    virtual void doDefaultAction();
    // A WM_COMMAND notification or a WM_CTLCOLOR* question of this control, reflected by
    // its parent. True when answered, with the answer in result; false lets the parent go
    // on as if the control were not there (so a control that only listens returns false).
    virtual bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The window's processing without us: the default window procedure, or the system
    // control's own.
    LRESULT defaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);
    // Offers a notification to the child that sent it; true when the child handled it.
    bool reflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A container passes the notifications that no child handled on to its own parent, so
    // the form hears its controls wherever they sit.
    void forwardNotificationsToParent() { forwardsNotifications_ = true; }

    // Like a dialog, the window gives the keyboard focus back to the control that had it
    // when it is activated again (first to `first`), so typing goes on where it was after
    // an error box, another window or another program, not on the window itself.
    void keepFocusOnActivation(HWND first) { firstFocus_ = first; }

    // The window's font: the designed character height at the window's scale, made as soon
    // as the scale is known and again whenever it changes; a system control is told to use it.
    void setFont(const std::wstring& face, int pixelHeight, bool bold);
    HFONT font() const { return font_.get(); }

    // The window's scale is known (just after its creation) or has changed; the base has
    // made its font and, for a control, put it at its designed place at the new scale.
    virtual void onDpiChanged();

    // A top-level window: moved to the middle of the screen.
    void centreOnScreen();

    // Whether the control has the focus and shows it. As Windows keeps the UI state, a
    // top-level window hides its focus rectangles until the keyboard is used in it, unless
    // the user asked for keyboard cues always (SPI_GETKEYBOARDCUES).
    bool showsFocus() const;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK systemControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                              DWORD_PTR self);
    void attach(HWND window);
    void detach();
    void takeScale(const Place& place, HWND parent, DWORD style);
    void makeFont();
    void changeDpi(int dpi, const RECT& place);
    void rescaleControl(int dpi);
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT paintMessage(UINT message, WPARAM wParam);
    void moveFocusOnActivation(WPARAM wParam);
    bool isTopLevel() const;
    void followUiState(WPARAM change);
    void followSystemColours(UINT message);

    Painting painting_ = Painting::BySystem;
    bool systemControl_ = false;
    bool forwardsNotifications_ = false;
    bool focusCuesHidden_ = false;  // a top-level window's UI state
    bool hasFocus_ = false;
    HWND firstFocus_ = nullptr;
    HWND lastFocus_ = nullptr;
    int dpi_ = 0;     // 0 until the window is made
    Place designed_;  // a control's place as designed
    std::wstring fontFace_;
    int fontHeight_ = 0;  // designed; 0 for no font of our own
    bool fontBold_ = false;
    Font font_;
};

// While one lives, a control whose value changes only marks itself for the next paint,
// instead of redrawing at once: for a window that applies many values in one go, so that
// each control paints once, with all of them.
class DeferredRedraws {
public:
    DeferredRedraws() { ++depth_; }
    DeferredRedraws(const DeferredRedraws&) = delete;
    DeferredRedraws& operator=(const DeferredRedraws&) = delete;
    ~DeferredRedraws() { --depth_; }
    static bool active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

// Redraws a control that changed: at once, or at the next paint while redraws are deferred.
void redrawChanged(HWND control);

// The window's text.
std::wstring windowText(HWND window);

}  // namespace quib::ui
