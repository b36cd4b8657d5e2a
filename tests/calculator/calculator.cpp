#include "tests/calculator/calculator.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace quib::test {

namespace {

void typeKey(char key) {
    if (key >= '0' && key <= '9') return pressKey(static_cast<WORD>(key));
    // clang-format off
    switch (key) {
    // Num Lock on: the keypad's decimal key. Wine takes the state of Num Lock from the X
    // server at times, so the key is sent by its code rather than through Num Lock.
    case '.': return pressKey(VK_DECIMAL);
    case '+': return pressKeypadKey(KeypadKey::Add);
    case '-': return pressKeypadKey(KeypadKey::Subtract);
    case '*': return pressKeypadKey(KeypadKey::Multiply);
    case '/': return pressKeypadKey(KeypadKey::Divide);
    case '=': return pressKey(VK_RETURN);
    case '%': return pressKey(VK_END);
    case '^': return pressKey(VK_HOME);
    case 'P': return pressKey(VK_PRIOR);
    case 'N': return pressKey(VK_NEXT);
    case 'S': return pressKey(VK_INSERT);
    case 'R': return pressKey(VK_INSERT, Modifier::Shift);
    case 'C': return pressKey(VK_DELETE);
    case 'A': return pressKey(VK_DELETE, Modifier::Shift);
    case 'E': return pressKey(VK_F2);
    case 'D': return pressKey(VK_F3);
    }
    // clang-format on
    throw std::invalid_argument(std::string("no key for '") + key + "'");
}

std::wstring captionOf(char key) {
    // clang-format off
    switch (key) {
    case '~': return L"+/-";
    case '*': return L"x";
    case '^': return L"x\u00B2";
    case 'S': return L"ST";
    case 'R': return L"RC";
    case 'A': return L"AC";
    }
    // clang-format on
    return std::wstring(1, static_cast<wchar_t>(key));
}

// Returns once the window's thread has taken what was sent to it before.
void roundTrip(HWND window) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result))
        throw DriverError("the calculator does not answer");
}

void appendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::wstring buttonCaption(char key) { return captionOf(key); }

std::string settingsWith(const std::string& text, const std::vector<std::pair<int, std::string>>& lines) {
    std::vector<std::string> split;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        split.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    for (const auto& [number, line] : lines) split.at(static_cast<size_t>(number - 1)) = line;
    std::string joined;
    for (const std::string& line : split) joined += line + "\r\n";
    return joined;
}

std::string bitmapFile(int width, int height, const std::function<COLORREF(int x, int y)>& pixel) {
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const int headerSize = 14 + 40;
    std::string bytes = "BM";
    appendLittleEndian(bytes, static_cast<std::uint32_t>(headerSize + rowSize * height), 4);
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, headerSize, 4);
    appendLittleEndian(bytes, 40, 4);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);  // rows from the bottom
    appendLittleEndian(bytes, 1, 2);
    appendLittleEndian(bytes, 24, 2);
    for (int i = 0; i < 6; ++i) appendLittleEndian(bytes, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = pixel(x, y);
            bytes += static_cast<char>(GetBValue(colour));
            bytes += static_cast<char>(GetGValue(colour));
            bytes += static_cast<char>(GetRValue(colour));
        }
        bytes.append(static_cast<size_t>(rowSize - width * 3), '\0');
    }
    return bytes;
}

bool hasLoaded(const Process& process, const wchar_t* library) {
    constexpr DWORD room = 512 * sizeof(HMODULE);
    std::vector<HMODULE> modules(room / sizeof(HMODULE));
    DWORD needed = 0;
    if (!EnumProcessModules(process.handle(), modules.data(), room, &needed))
        throw DriverError("the program's libraries cannot be listed");
    modules.resize(std::min(needed, room) / sizeof(HMODULE));
    for (const HMODULE module : modules) {
        wchar_t name[MAX_PATH] = {};
        if (GetModuleBaseNameW(process.handle(), module, name, MAX_PATH) && lstrcmpiW(name, library) == 0) return true;
    }
    return false;
}

Calculator::Calculator(const ProgramFolder& folder, const std::wstring& currentDirectory, Rights rights)
    : Calculator(folder.path(L"QuibCalculator.exe"), currentDirectory.empty() ? folder.path() : currentDirectory,
                 rights) {}

// The icons are noted before the start: the calculator may add its own at once.
Calculator::Calculator(const std::wstring& program, const std::wstring& currentDirectory, Rights rights)
    : Calculator(trayIcons(), program, currentDirectory, rights) {}

// The window and the icon are there before the start is done. It is done once the message
// loop has waited for input (WaitForInputIdle) and then taken a message: the round trip.
Calculator::Calculator(const std::vector<HWND>& iconsBefore, const std::wstring& program,
                       const std::wstring& currentDirectory, Rights rights)
    : process(program, currentDirectory, rights) {
    form = waitForTopLevel(process, WindowMatch(kFormClass, kFormTitle));
    trayIcon = waitForNewTrayIcon(iconsBefore);
    process.waitForInputIdle();
    roundTrip(form);
    display = waitForChild(form, WindowMatch(L"Edit"));
}

HWND Calculator::button(const std::wstring& caption) const {
    HWND found = findChild(form, WindowMatch(L"QuibGradientButton", caption));
    if (!found) throw DriverError("the calculator has no button " + narrow(caption));
    return found;
}

HWND Calculator::euroFlag() const { return waitForChild(form, WindowMatch(L"QuibImageButton", L"Euro")); }

HWND Calculator::nationalFlag() const { return waitForChild(form, WindowMatch(L"QuibImageButton", L"National")); }

void Calculator::typeKeys(const std::string& keys) const {
    for (char key : keys) typeKey(key);
}

void Calculator::pressButtons(const std::string& keys) const {
    for (char key : keys) {
        if (key == 'E' || key == 'D') {
            postClick(key == 'E' ? euroFlag() : nationalFlag());
        } else {
            postMouseDown(button(captionOf(key)), MouseButton::Left);
            postMouseUp(button(captionOf(key)), MouseButton::Left);
        }
    }
}

void Calculator::execute() const {
    clickTrayIcon(trayIcon, MouseButton::Left, process);
    waitFor([&] { return windowRect(form).left < GetSystemMetrics(SM_CXSCREEN); }, "the calculator on screen");
}

void Calculator::activate() const { bringToForeground(form); }

namespace {

BOOL CALLBACK findUnpainted(HWND child, LPARAM found) {
    if (GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

// Whether the window or one of its controls waits for a paint.
bool paintPending(HWND window, Paints paints) {
    bool found = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    if (!found && paints == Paints::WindowAndControls)
        EnumChildWindows(window, findUnpainted, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

// Invalidated only: the window paints from its own queue, as when a window in front of
// it goes away. An immediate repaint would be sent, and an error box shown while it is
// handled would hold this thread until the box is closed.
void Calculator::repaint(Paints awaited) const {
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE);
    awaitPaints(awaited);
}

void Calculator::awaitPaints(Paints awaited) const {
    // The window takes a sent message before it paints, and whatever it takes then may let
    // the next round trip in first: the round trips go on until the window has validated,
    // which it does as its paint begins, and so have the controls whose values its paint
    // changed, which paint after it. One more returns once the last paint is done (or has
    // put up an error box).
    const auto giveUp = std::chrono::steady_clock::now() + kDefaultWait;
    do {
        roundTrip(form);
        if (std::chrono::steady_clock::now() > giveUp) throw DriverError("the calculator does not paint");
    } while (paintPending(form, awaited));
    roundTrip(form);
}

std::wstring Calculator::tooltipOf(HWND control) const {
    // From elsewhere first, so that the tooltip of another control has gone.
    moveMouseTo({0, GetSystemMetrics(SM_CYSCREEN) - 1});
    waitFor([&] { return !findTopLevel(process, WindowMatch(L"tooltips_class32", L"", true)); }, "no tooltip");
    moveMouseTo(centreOf(windowRect(control)));
    return windowText(waitForTopLevel(process, WindowMatch(L"tooltips_class32", L"", true)));
}

void Calculator::chooseFromMenu(MenuItem item) const {
    clickTrayIcon(trayIcon, MouseButton::Right, process);
    chooseMenuItem(waitForPopupMenu(process), static_cast<int>(item));
}

ThreadHook::ThreadHook(HWND window, const char* hook) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    path = path.substr(0, path.find_last_of(L'\\') + 1) + kThreadHooksLibrary;
    library_ = LoadLibraryW(path.c_str());
    if (!library_) throw DriverError("cannot load " + narrow(path));
    const auto procedure = reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(GetProcAddress(library_, hook)));
    if (procedure)
        hook_ = SetWindowsHookExW(WH_GETMESSAGE, procedure, library_, GetWindowThreadProcessId(window, nullptr));
    if (!hook_) {
        FreeLibrary(library_);
        throw DriverError(std::string("cannot set the hook ") + hook + " on the program's thread");
    }
}

ThreadHook::~ThreadHook() {
    UnhookWindowsHookEx(hook_);
    FreeLibrary(library_);
}

}  // namespace quib::test
