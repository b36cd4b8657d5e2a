#include "calculator/help_file.h"

#include <htmlhelp.h>
#include <objbase.h>

#include <memory>

#include "common/errors.h"
#include "ui/system_library.h"
#include "ui/text.h"

namespace quib::calculator {

// The system's storage for compiled help files (itss.dll), which the viewer reads them
// through; only its opening of a file is used here. Declared outside the unnamed namespace,
// as the system's interfaces are: GCC takes a class there that nothing here derives from for
// one that no object has, and drops the calls through it.
struct IITStorage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR* name, DWORD mode, DWORD reserved,
                                                       IStorage** storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes* bytes, DWORD mode, DWORD reserved,
                                                                   IStorage** storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes* bytes) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR* name, IStorage* priority, DWORD mode, SNB exclude,
                                                     DWORD reserved, IStorage** storage) = 0;
};
constexpr CLSID CLSID_ITStorage = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
constexpr IID IID_IITStorage = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

namespace {

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using Owned = std::unique_ptr<Interface, Releaser>;

bool streamReadsWhole(IStorage& storage, const STATSTG& element) {
    IStream* opened = nullptr;
    if (FAILED(storage.OpenStream(element.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &opened)))
        return false;
    const Owned<IStream> stream(opened);
    char buffer[4096];
    ULONGLONG total = 0;
    ULONG count = 0;
    while (stream->Read(buffer, sizeof buffer, &count) == S_OK && count > 0) total += count;
    return total == element.cbSize.QuadPart;
}

// Every stream of the storage, in its sub-storages too, reads to its stated size.
bool storageReadsWhole(IStorage& storage) {
    IEnumSTATSTG* listed = nullptr;
    if (FAILED(storage.EnumElements(0, nullptr, 0, &listed))) return false;
    const Owned<IEnumSTATSTG> elements(listed);
    bool whole = true;
    STATSTG element{};
    ULONG fetched = 0;
    while (whole && elements->Next(1, &element, &fetched) == S_OK && fetched == 1) {
        if (element.type == STGTY_STREAM) {
            whole = streamReadsWhole(storage, element);
        } else if (element.type == STGTY_STORAGE) {
            IStorage* opened = nullptr;
            whole = SUCCEEDED(
                storage.OpenStorage(element.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &opened));
            if (whole) whole = storageReadsWhole(*Owned<IStorage>(opened));
        }
        CoTaskMemFree(element.pwcsName);
    }
    return whole;
}

// A help file that is cut short or damaged still gives the viewer a window, an empty one:
// its content does not read. What the format cannot tell (it has no checksum) stays unseen.
bool helpFileReadsWhole(const std::wstring& file) {
    thread_local const bool comEntered = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    IITStorage* system = nullptr;
    if (!comEntered || FAILED(CoCreateInstance(CLSID_ITStorage, nullptr, CLSCTX_INPROC_SERVER, IID_IITStorage,
                                               reinterpret_cast<void**>(&system))))
        return false;
    const Owned<IITStorage> storageSystem(system);
    IStorage* opened = nullptr;
    if (FAILED(storageSystem->StgOpenStorage(file.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                             &opened)))
        return false;
    return storageReadsWhole(*Owned<IStorage>(opened));
}

}  // namespace

HelpFile::~HelpFile() {
    if (htmlHelp_) htmlHelp_(nullptr, nullptr, HH_CLOSE_ALL, 0);
    if (viewer_) FreeLibrary(viewer_);
}

void HelpFile::showContents(HWND caller) {
    if (!viewer_) {
        // The system's viewer only, never a file of that name beside the program.
        viewer_ = ui::loadSystemLibrary(L"hhctrl.ocx");
        if (viewer_)
            htmlHelp_ =
                reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void (*)()>(GetProcAddress(viewer_, "HtmlHelpW")));
    }
    // The viewer reports nothing itself: no window for a file it cannot open at all, an
    // empty one for a file whose content does not read.
    if (!htmlHelp_ || !helpFileReadsWhole(FileName) || !htmlHelp_(caller, FileName.c_str(), HH_DISPLAY_TOC, 0))
        throw AppError(ErrorKind::HelpFile, ui::narrow(FileName));
}

}  // namespace quib::calculator
