#include "ui/just_one32.h"

namespace quib::ui {

namespace {

struct WindowSearch {
    const std::wstring* title;
    HWND found;
};

BOOL CALLBACK matchOtherProcessWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) return TRUE;
    std::wstring text(search->title->size() + 2, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    if (text != *search->title) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

TJustOne32::~TJustOne32() {
    if (mutex_) CloseHandle(mutex_);
}

void TJustOne32::Create() {
    SetLastError(ERROR_SUCCESS);
    mutex_ = CreateMutexW(nullptr, FALSE, Name.c_str());
    alreadyExisted_ = GetLastError() == ERROR_ALREADY_EXISTS;
}

bool TJustOne32::activateOther(const std::wstring& title) {
    WindowSearch search{&title, nullptr};
    EnumWindows(matchOtherProcessWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return false;
    if (IsIconic(search.found)) {
        ShowWindow(search.found, SW_RESTORE);
    } else {
        SetForegroundWindow(search.found);
        BringWindowToTop(search.found);
    }
    return true;
}

}  // namespace quib::ui
