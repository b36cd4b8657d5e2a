#include "ui/accessible.h"

#include <atomic>

#include "ui/core/colour_name.h"
#include "ui/system_library.h"
#include "ui/text.h"
#include "ui/window.h"

namespace quib::ui {

namespace {

constexpr DWORD eventObjectLiveRegionChanged = 0x8019;
// The live-region setting of UI Automation, which readers map onto our objects.
constexpr GUID liveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long politeLiveSetting = 1;

// oleacc and oleaut32, loaded on the first reader's question, from the system folder only.
struct Libraries {
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&AccessibleObjectFromWindow) accessibleObjectFromWindow = nullptr;
    decltype(&SysAllocString) sysAllocString = nullptr;

    bool loaded() const { return lresultFromObject && accessibleObjectFromWindow && sysAllocString; }
};

template <class Function>
void find(HMODULE library, const char* name, Function& function) {
    if (library) function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

const Libraries& libraries() {
    static const Libraries loaded = [] {
        Libraries found;
        const HMODULE oleacc = loadSystemLibrary(L"oleacc.dll");
        const HMODULE oleaut = loadSystemLibrary(L"oleaut32.dll");
        find(oleacc, "LresultFromObject", found.lresultFromObject);
        find(oleacc, "AccessibleObjectFromWindow", found.accessibleObjectFromWindow);
        find(oleaut, "SysAllocString", found.sysAllocString);
        return found;
    }();
    return loaded;
}

// The object travels to the reader through COM, which the thread enters once, when a reader
// first asks; its calls then come in through the thread's message loop.
bool enterComApartment() {
    thread_local const bool entered = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    return entered;
}

void markPoliteLiveRegion(HWND window) {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services))))
        return;
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = politeLiveSetting;
    // Not every system has the setting (Wine answers E_NOTIMPL): the events still go out.
    services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, liveSettingProperty, polite);
    services->Release();
}

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

bool onAnyScreen(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    const RECT desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                       GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT shown;
    return IntersectRect(&shown, &rect, &desktop) != FALSE;
}

// The client object of one of our controls. It keeps only the window handle and asks the
// control at each question; once the control is gone it says so.
class AccessibleObject final : public IAccessible {
public:
    explicit AccessibleObject(HWND window) : window_(window) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: readers call the interface directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!IsWindow(window_)) return RPC_E_DISCONNECTED;
        const auto objectOf = libraries().accessibleObjectFromWindow;
        if (!objectOf) return E_FAIL;
        return objectOf(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
        if (!child) return E_POINTER;
        *child = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return text(child, name, &AccessibleDescription::name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return text(child, value, &AccessibleDescription::value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return none(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return number(child, role, [](const AccessibleDescription& d, HWND) { return d.role; });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return number(child, state, [](const AccessibleDescription& d, HWND window) {
            long all = d.state;
            if (!IsWindowEnabled(window) || !IsWindowEnabled(GetAncestor(window, GA_ROOT)))
                all |= STATE_SYSTEM_UNAVAILABLE;
            if (GetFocus() == window) all |= STATE_SYSTEM_FOCUSED;
            if (!IsWindowVisible(window)) all |= STATE_SYSTEM_INVISIBLE;
            if (!onAnyScreen(window)) all |= STATE_SYSTEM_OFFSCREEN;
            return all;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return none(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return text(child, shortcut, &AccessibleDescription::shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        focus->vt = VT_EMPTY;
        if (GetFocus() != window_) return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return text(child, action, &AccessibleDescription::defaultAction);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        AccessibleDescription description;
        if (const HRESULT asked = describe(child, description); asked != S_OK) return asked;
        if (!(flags & SELFLAG_TAKEFOCUS) || !(description.state & STATE_SYSTEM_FOCUSABLE)) return DISP_E_MEMBERNOTFOUND;
        SetFocus(window_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        AccessibleDescription description;
        if (const HRESULT asked = describe(child, description); asked != S_OK) return asked;
        RECT rect;
        GetWindowRect(window_, &rect);
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
        if (!end) return E_POINTER;
        end->vt = VT_EMPTY;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
        if (!found) return E_POINTER;
        found->vt = VT_EMPTY;
        RECT rect;
        if (!IsWindow(window_) || !GetWindowRect(window_, &rect) || !PtInRect(&rect, POINT{x, y})) return S_FALSE;
        found->vt = VT_I4;
        found->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        AccessibleDescription description;
        if (const HRESULT asked = describe(child, description); asked != S_OK) return asked;
        if (description.defaultAction.empty()) return DISP_E_MEMBERNOTFOUND;
        PostMessageW(window_, accessibleActionMessage, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~AccessibleObject() = default;

    HRESULT describe(const VARIANT& child, AccessibleDescription& description) const {
        if (!isSelf(child)) return E_INVALIDARG;
        const Window* control = Window::of(window_);
        if (!control || !control->describe(description)) return RPC_E_DISCONNECTED;
        return S_OK;
    }

    using TextField = std::wstring AccessibleDescription::*;
    HRESULT text(const VARIANT& child, BSTR* out, TextField field) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        AccessibleDescription description;
        if (const HRESULT asked = describe(child, description); asked != S_OK) return asked;
        const std::wstring& value = description.*field;
        if (value.empty()) return S_FALSE;
        const auto allocate = libraries().sysAllocString;
        if (!allocate) return E_FAIL;
        *out = allocate(value.c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT none(const VARIANT& child, BSTR* out) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        return isSelf(child) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
    }

    template <class Read>
    HRESULT number(const VARIANT& child, VARIANT* out, Read read) const {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        AccessibleDescription description;
        if (const HRESULT asked = describe(child, description); asked != S_OK) return asked;
        out->vt = VT_I4;
        out->lVal = read(description, window_);
        return S_OK;
    }

    const HWND window_;
    std::atomic<ULONG> references_{1};
};

}  // namespace

LRESULT accessibleObjectResult(HWND window, WPARAM wParam, const AccessibleDescription& description) {
    const Libraries& found = libraries();
    if (!found.loaded() || !enterComApartment()) return 0;
    if (description.politeLiveRegion) {
        static thread_local HWND marked = nullptr;
        if (marked != window) {
            markPoliteLiveRegion(window);
            marked = window;
        }
    }
    auto* object = new AccessibleObject(window);
    const LRESULT result = found.lresultFromObject(IID_IAccessible, wParam, object);
    object->Release();  // the result holds its own reference
    return result;
}

void announceNameChange(HWND window) { NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF); }

// A reader speaks the name and value changes of the object that has the focus, and the
// live-region changes of an object wherever its focus is (as Microsoft advises for a status
// text that must be heard where it is). The live region is told only while the object has
// not the focus: a reader that follows both would otherwise hear the one change twice.
void announceValueChange(HWND window) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    if (GetFocus() != window) NotifyWinEvent(eventObjectLiveRegionChanged, window, OBJID_CLIENT, CHILDID_SELF);
}

void announceSameValue(HWND window) {
    const DWORD event = GetFocus() == window ? EVENT_OBJECT_VALUECHANGE : eventObjectLiveRegionChanged;
    NotifyWinEvent(event, window, OBJID_CLIENT, CHILDID_SELF);
}

std::wstring colourForReaders(TColor colour) {
    const COLORREF shown = colorRef(colour);
    return widen(colourName(GetRValue(shown), GetGValue(shown), GetBValue(shown)));
}

std::wstring withoutAccessKeys(const std::wstring& caption) {
    std::wstring plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

}  // namespace quib::ui
