#include "ui/subclass.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ui/dispatch.h"

namespace quib::ui {

namespace {

constexpr wchar_t chainProperty[] = L"QuibSubclassChain";

struct Hook {
    SubclassProc proc;
    UINT_PTR id;
    DWORD_PTR data;
    bool removed = false;
};

// One message on its way through the hooks: the hooks it started with, newest first, and
// how far it has come. A hook removed meanwhile is skipped; one added meanwhile waits for
// the next message.
struct Frame {
    std::vector<std::shared_ptr<Hook>> hooks;
    size_t next = 0;
    Frame* outer = nullptr;
};

struct Chain {
    WNDPROC original = nullptr;
    std::vector<std::shared_ptr<Hook>> hooks;  // newest first
    Frame* frame = nullptr;                    // the innermost message in progress
    bool destroyed = false;
};

LRESULT CALLBACK chainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

Chain* chainOf(HWND window) { return static_cast<Chain*>(GetPropW(window, chainProperty)); }

bool ownsWindow(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

// Once no hook is left and no message is in progress, the window gets its own procedure
// back. If another procedure has since been put over ours, ours stays and passes through.
void releaseIfUnused(HWND window, Chain* chain) {
    if (!chain->hooks.empty() || chain->frame) return;
    if (!chain->destroyed) {
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) != chainProc) return;
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->original));
    }
    RemovePropW(window, chainProperty);
    delete chain;
}

LRESULT CALLBACK chainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Chain* chain = chainOf(window);
    if (!chain) return DefWindowProcW(window, message, wParam, lParam);
    Frame frame{chain->hooks, 0, chain->frame};
    chain->frame = &frame;
    // The hooks run guarded, as our window procedure does: no exception leaves for Windows.
    LRESULT result = 0;
    guarded([&] { result = callNextSubclass(window, message, wParam, lParam); });
    chain->frame = frame.outer;
    if (message == WM_NCDESTROY) {
        chain->destroyed = true;
        for (auto& hook : chain->hooks) hook->removed = true;
        chain->hooks.clear();
    }
    releaseIfUnused(window, chain);
    return result;
}

}  // namespace

bool addSubclass(HWND window, SubclassProc proc, UINT_PTR id, DWORD_PTR data) {
    if (!proc || !IsWindow(window) || !ownsWindow(window)) return false;
    Chain* chain = chainOf(window);
    if (!chain) {
        auto fresh = std::make_unique<Chain>();
        if (!SetPropW(window, chainProperty, fresh.get())) return false;
        fresh->original =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chainProc)));
        if (!fresh->original) {
            RemovePropW(window, chainProperty);
            return false;
        }
        chain = fresh.release();
    }
    for (auto& hook : chain->hooks) {
        if (hook->proc == proc && hook->id == id) {
            hook->data = data;
            return true;
        }
    }
    chain->hooks.insert(chain->hooks.begin(), std::make_shared<Hook>(Hook{proc, id, data}));
    return true;
}

bool removeSubclass(HWND window, SubclassProc proc, UINT_PTR id) {
    Chain* chain = IsWindow(window) && ownsWindow(window) ? chainOf(window) : nullptr;
    if (!chain) return false;
    const auto found = std::find_if(chain->hooks.begin(), chain->hooks.end(),
                                    [&](const auto& hook) { return hook->proc == proc && hook->id == id; });
    if (found == chain->hooks.end()) return false;
    (*found)->removed = true;
    chain->hooks.erase(found);
    releaseIfUnused(window, chain);
    return true;
}

LRESULT callNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Chain* chain = chainOf(window);
    if (!chain) return DefWindowProcW(window, message, wParam, lParam);
    if (Frame* frame = chain->frame) {
        while (frame->next < frame->hooks.size()) {
            const std::shared_ptr<Hook> hook = frame->hooks[frame->next++];
            if (!hook->removed) return hook->proc(window, message, wParam, lParam, hook->id, hook->data);
        }
    }
    return CallWindowProcW(chain->original, window, message, wParam, lParam);
}

}  // namespace quib::ui
