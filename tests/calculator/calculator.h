#pragma once
// The real QuibCalculator.exe, started in a fresh program folder, and the ways a user
// reaches it: keys, buttons, the tray icon and its menu.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/calculator/thread_hooks.h"
#include "tests/driver/driver.h"

namespace quib::test {

constexpr wchar_t kFormClass[] = L"TForm1";
constexpr wchar_t kFormTitle[] = L"Quib Calculator V1.0";
constexpr int kDesignedLeft = 529;
constexpr int kDesignedTop = 132;
constexpr int kDesignedWidth = 120;
constexpr int kAppliedWidth = 103;

// The popup menu's items, separators not counted.
enum class MenuItem { Execute, Setup, Help, About, Exit };

// What a repaint waits for.
enum class Paints { WindowAndControls, Window };

// A settings file's text with some of its lines replaced, by line number.
std::string settingsWith(const std::string& text, const std::vector<std::pair<int, std::string>>& lines);
// A 24-bit bitmap file; pixel(x, y) gives each pixel, from the top-left corner.
std::string bitmapFile(int width, int height, const std::function<COLORREF(int x, int y)>& pixel);
// The caption of the button that pressButtons presses for a key of its notation.
std::wstring buttonCaption(char key);
// Whether the program has loaded the library, by its file name.
bool hasLoaded(const Process& process, const wchar_t* library);

class Calculator {
public:
    // Starts the calculator of `folder` and waits until its start is done: its window, its
    // tray icon and its controls are there and its message loop runs. Its current directory
    // is the folder, or `currentDirectory` when given.
    explicit Calculator(const ProgramFolder& folder, const std::wstring& currentDirectory = {},
                        Rights rights = Rights::Administrator);
    // The same for an installed calculator, by its program file.
    Calculator(const std::wstring& program, const std::wstring& currentDirectory,
               Rights rights = Rights::Administrator);

    Process process;
    HWND form = nullptr;     // TForm1
    HWND display = nullptr;  // AlignEdit1
    HWND trayIcon = nullptr;

    // A gradient button by its caption.
    HWND button(const std::wstring& caption) const;
    HWND euroFlag() const;
    HWND nationalFlag() const;
    std::wstring displayText() const { return windowText(display); }
    RECT rect() const { return windowRect(form); }

    // Keys in a short notation, each through its key of the key table:
    // digits (main keyboard), "." "+" "-" "*" "/" (keypad), "=" Enter, "%" End, "^" Home,
    // "P" Page Up, "N" Page Down, "S" Insert, "R" Shift+Insert, "C" Delete,
    // "A" Shift+Delete, "E" F2, "D" F3.
    void typeKeys(const std::string& keys) const;
    // The same notation through the buttons: a mouse press on the gradient button, a
    // click on a flag ("E" Euro, "D" national); "~" is "+/-", "*" is "x", "^" is "x²".
    void pressButtons(const std::string& keys) const;

    // The tray icon's left click: Execute, which brings the window on screen.
    void execute() const;
    // Makes the window the foreground window, so that it takes the keys.
    void activate() const;
    // Repaints the window, which applies the settings file again, and returns once it has
    // painted, with the controls whose values changed, or only the window itself (they
    // paint after it: for a caller that repaints many times and awaits all at the end).
    void repaint(Paints awaited = Paints::WindowAndControls) const;
    // Returns once the window, and its controls where asked, have no paint pending.
    void awaitPaints(Paints awaited = Paints::WindowAndControls) const;
    // The tooltip that shows while the mouse rests on `control`; the window must be on screen.
    std::wstring tooltipOf(HWND control) const;
    // Opens the tray icon's menu and chooses an item.
    void chooseFromMenu(MenuItem item) const;

private:
    Calculator(const std::vector<HWND>& iconsBefore, const std::wstring& program, const std::wstring& currentDirectory,
               Rights rights);
};

// A hook of thread_hooks.dll (thread_hooks.h), set on the thread of a program's window for
// as long as this lives; the system loads the library, which lies beside the test program,
// into the program.
class ThreadHook {
public:
    ThreadHook(HWND window, const char* hook);
    ThreadHook(const Calculator& calculator, const char* hook) : ThreadHook(calculator.form, hook) {}
    ~ThreadHook();
    ThreadHook(const ThreadHook&) = delete;
    ThreadHook& operator=(const ThreadHook&) = delete;

private:
    HMODULE library_ = nullptr;
    HHOOK hook_ = nullptr;
};

}  // namespace quib::test
