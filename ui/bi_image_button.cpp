#include "ui/bi_image_button.h"

#include "ui/bitmap.h"
#include "ui/core/bitmap_header.h"
#include "ui/core/digest.h"
#include "ui/high_contrast.h"

namespace quib::ui {

void TBI_ImageButton::Create(HWND parent) {
    createWindow({L"QuibImageButton", Painting::Buffered}, Name, WS_CHILD | WS_VISIBLE | (onClick ? WS_TABSTOP : 0), 0,
                 {Left, Top, Width, Height}, parent);
    tooltip_.set(hwnd, Hint);
}

void TBI_ImageButton::loadPicture(const std::wstring& path) { load(normal_, path); }

void TBI_ImageButton::loadHotPicture(const std::wstring& path) { load(hot_, path); }

void TBI_ImageButton::load(Picture& picture, const std::wstring& path) {
    const std::vector<unsigned char> bytes = readPictureFile(path, MaxBitmapFileBytes);
    const std::uint64_t digest = bytesDigest(bytes.data(), bytes.size());
    if (picture.bitmap && bytes.size() == picture.size && digest == picture.digest) return;
    picture.bitmap = loadBitmapFile(path, bytes);
    picture.size = bytes.size();
    picture.digest = digest;
    scalePicture(picture);
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

void TBI_ImageButton::onDpiChanged() {
    focusInset_ = scaled(2);
    markWidth_ = scaled(2);
    scalePicture(normal_);
    scalePicture(hot_);
}

void TBI_ImageButton::scalePicture(Picture& picture) const {
    picture.scaled.reset();
    if (!hwnd || !picture.bitmap || dpi() == designDpi) return;
    RECT face;
    GetClientRect(hwnd, &face);
    picture.scaled = smoothlyScaled(picture.bitmap.get(), face.right, face.bottom);
}

void TBI_ImageButton::setAccessibleName(const std::wstring& name) {
    if (name == accessibleName_) return;
    accessibleName_ = name;
    if (hwnd) announceNameChange(hwnd);
}

bool TBI_ImageButton::describe(AccessibleDescription& description) const {
    description.role = ROLE_SYSTEM_PUSHBUTTON;
    description.name = !accessibleName_.empty() ? accessibleName_ : !Hint.empty() ? shortHint(Hint) : Name;
    if (onClick) {
        description.defaultAction = L"Press";
        description.state |= STATE_SYSTEM_FOCUSABLE;
    }
    description.shortcut = Shortcut;
    if (pressed()) description.state |= STATE_SYSTEM_PRESSED;
    return true;
}

void TBI_ImageButton::doDefaultAction() {
    if (onClick) onClick();
}

void TBI_ImageButton::setHint(const std::wstring& hint) {
    Hint = hint;
    if (hwnd) tooltip_.set(hwnd, Hint);
}

const TBI_ImageButton::Picture& TBI_ImageButton::shownPicture() const {
    return hover_.hot() && hot_.bitmap ? hot_ : normal_;
}

void TBI_ImageButton::paintFace(HDC dc) const {
    RECT face;
    GetClientRect(hwnd, &face);
    const bool contrast = highContrast();
    if (contrast) {
        FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    } else {
        fillGradient(dc, face, colorRef(LightColor), colorRef(ShadowColor), false);
    }
    const Picture& picture = shownPicture();
    if (const HBITMAP shown = picture.scaled ? picture.scaled.get() : picture.bitmap.get()) {
        BITMAP size{};
        GetObjectW(shown, sizeof size, &size);
        MemoryDC source(dc);
        SelectGuard selected(source.get(), shown);
        if (Transparent) {
            GdiTransparentBlt(dc, 0, 0, face.right, face.bottom, source.get(), 0, 0, size.bmWidth, size.bmHeight,
                              colorRef(TransparentColor));
        } else {
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, 0, 0, face.right, face.bottom, source.get(), 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
        }
    }
    const bool focused = showsFocus();
    if (contrast && (focused || pressed())) {
        RECT ring = face;
        for (int i = 0; i < markWidth_; ++i) {
            FrameRect(dc, &ring, GetSysColorBrush(COLOR_HIGHLIGHT));
            InflateRect(&ring, -1, -1);
        }
    }
    if (focused) {
        RECT ring = face;
        InflateRect(&ring, -focusInset_, -focusInset_);
        DrawFocusRect(dc, &ring);
    }
}

LRESULT TBI_ImageButton::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        const bool clicked = click_.follow(hwnd, message, lParam);
        if (highContrast()) redrawChanged(hwnd);
        if (clicked && onClick) onClick();
        return 0;
    }
    case WM_GETDLGCODE:
        return KeyPress::dialogCode(lParam, EnterPresses);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_KILLFOCUS: {
        const KeyPress::Step step = keys_.follow(message, wParam, lParam, EnterPresses);
        if (message == WM_KILLFOCUS || (step != KeyPress::Step::None && highContrast())) redrawChanged(hwnd);
        if ((step == KeyPress::Step::Release || step == KeyPress::Step::Click) && onClick) onClick();
        if (message == WM_KILLFOCUS) return 0;
        break;
    }
    case WM_SETFOCUS:
        redrawChanged(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        tooltip_.mouseMoved(hwnd, wParam, lParam);
        if (hover_.enter(hwnd) && hot_.bitmap) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_MOUSELEAVE:
        if (hover_.leave() && hot_.bitmap) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::ui
