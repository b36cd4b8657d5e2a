#include "ui/panel3d.h"

#include "ui/high_contrast.h"

namespace quib::ui {

namespace {
constexpr int titleIndent = 8, titleMargin = 2;
}  // namespace

void TPanel3D::Create(HWND parent) {
    setFont(FontName, FontHeight, FontBold);
    forwardNotificationsToParent();
    // A control parent: the form's dialog navigation takes Tab into the controls inside.
    createWindow({L"QuibPanel3D", Painting::Buffered}, Caption,
                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                 {Left, Top, Width, Height}, parent);
}

void TPanel3D::onDpiChanged() {
    titleIndent_ = scaled(titleIndent);
    titleMargin_ = scaled(titleMargin);
}

void TPanel3D::paint(HDC face) {
    RECT client;
    GetClientRect(hwnd, &client);
    const bool contrast = highContrast();
    const Brush background = makeSolidBrush(contrast ? schemeSurface.face : Color);
    FillRect(face, &client, background.get());

    SelectGuard selected(face, font());
    SIZE title{};
    GetTextExtentPoint32W(face, Caption.c_str(), static_cast<int>(Caption.size()), &title);
    // The frame runs through the middle of the title, which is cut out of it.
    RECT frame = client;
    frame.top = title.cy / 2;
    DrawEdge(face, &frame, EDGE_ETCHED, BF_RECT);
    if (!Caption.empty()) {
        RECT titleBox{titleIndent_, 0, titleIndent_ + title.cx + 2 * titleMargin_, title.cy};
        FillRect(face, &titleBox, background.get());
        SetBkMode(face, TRANSPARENT);
        SetTextColor(face, colorRef(contrast ? schemeSurface.text : FontColor));
        TextOutW(face, titleIndent_ + titleMargin_, 0, Caption.c_str(), static_cast<int>(Caption.size()));
    }
}

LRESULT TPanel3D::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) {
        Caption = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return Window::onMessage(message, wParam, lParam);
}

bool TPanel3D::describe(AccessibleDescription& description) const {
    description.role = ROLE_SYSTEM_GROUPING;
    description.name = withoutAccessKeys(Caption);
    return true;
}

}  // namespace quib::ui
