#include "ui/clipboard.h"

#include <algorithm>
#include <cstring>

namespace quib::ui {

namespace {

// The clipboard, open while it lives.
class OpenClipboard {
public:
    explicit OpenClipboard(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
    ~OpenClipboard() {
        if (open_) CloseClipboard();
    }
    bool isOpen() const { return open_; }

private:
    bool open_;
};

}  // namespace

bool copyToClipboard(HWND owner, const std::wstring& text) {
    const OpenClipboard clipboard(owner);
    if (!clipboard.isOpen() || !EmptyClipboard()) return false;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // The clipboard owns the memory once it has taken it.
    if (SetClipboardData(CF_UNICODETEXT, memory)) return true;
    GlobalFree(memory);
    return false;
}

std::wstring clipboardText(HWND owner, std::size_t limit) {
    const OpenClipboard clipboard(owner);
    if (!clipboard.isOpen()) return {};
    const HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    if (!memory) return {};
    const auto* text = static_cast<const wchar_t*>(GlobalLock(memory));
    if (!text) return {};
    // Bounded by the block's size too: the text's end need not be where a program put it.
    const std::size_t size = GlobalSize(memory) / sizeof(wchar_t);
    std::wstring result(text, wcsnlen(text, std::min(size, limit + 1)));
    GlobalUnlock(memory);
    return result;
}

}  // namespace quib::ui
