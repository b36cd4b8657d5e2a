#include "ui/gdiplus_library.h"

#include "ui/system_library.h"

#include <type_traits>

namespace quib::ui {

namespace {

// Started once, and shut down when the program ends.
class GdiplusSession {
public:
    GdiplusSession() {
        const HMODULE library = loadSystemLibrary(L"gdiplus.dll");
        if (!library) return;
        bool complete = true;
        const auto resolve = [library, &complete](const char* name, auto& function) {
            using Function = std::remove_reference_t<decltype(function)>;
            function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
            complete = complete && function != nullptr;
        };
        resolve("GdiplusStartup", startup_);
        resolve("GdiplusShutdown", shutdown_);
        GdiplusLibrary& f = functions_;
        resolve("GdipLoadImageFromStream", f.loadImageFromStream);
        resolve("GdipDisposeImage", f.disposeImage);
        resolve("GdipGetImageWidth", f.getImageWidth);
        resolve("GdipGetImageHeight", f.getImageHeight);
        resolve("GdipImageGetFrameDimensionsCount", f.getFrameDimensionsCount);
        resolve("GdipImageGetFrameDimensionsList", f.getFrameDimensionsList);
        resolve("GdipImageGetFrameCount", f.getFrameCount);
        resolve("GdipImageSelectActiveFrame", f.selectActiveFrame);
        resolve("GdipGetPropertyItemSize", f.getPropertyItemSize);
        resolve("GdipGetPropertyItem", f.getPropertyItem);
        resolve("GdipCreateFromHDC", f.createFromHDC);
        resolve("GdipDeleteGraphics", f.deleteGraphics);
        resolve("GdipSetInterpolationMode", f.setInterpolationMode);
        resolve("GdipDrawImageRectI", f.drawImageRectI);
        if (!complete) return;
        const Gdiplus::GdiplusStartupInput input;
        started_ = startup_(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    ~GdiplusSession() {
        if (started_) shutdown_(token_);
    }

    const GdiplusLibrary* functions() const { return started_ ? &functions_ : nullptr; }

private:
    GdiplusLibrary functions_{};
    decltype(&Gdiplus::GdiplusStartup) startup_ = nullptr;
    decltype(&Gdiplus::GdiplusShutdown) shutdown_ = nullptr;
    ULONG_PTR token_ = 0;
    bool started_ = false;
};

}  // namespace

const GdiplusLibrary* gdiplus() {
    static const GdiplusSession session;
    return session.functions();
}

}  // namespace quib::ui
