#pragma once
// Contrast measured on the screen, as a user sees it: a caption against what it stands on.
#include <windows.h>

#include <string>

namespace quib::test {

// What the test programs answer when the programs ask whether high contrast is on.
extern bool highContrastOn;

// The contrast of two colours as WCAG 2 defines it: 1 for the same, 21 for black and white.
double contrastRatio(COLORREF a, COLORREF b);

// What the screen shows in an area: the colour that covers most of it, the background, and
// of the others the one that stands out most from it and covers enough to be a mark of text.
struct Shown {
    COLORREF background = 0;
    COLORREF text = 0;
    int textPixels = 0;
    double ratio = 1;            // of text to background
    double backgroundShare = 0;  // of the area
};
Shown shownIn(const RECT& screenArea);

// Expects the caption of window (its client area less inset on every side) to stand out from
// what it stands on at least 4.5 to 1.
void expectReadable(HWND window, int inset, const std::string& what);

// Dispatches this thread's messages until its windows have no paint left.
void paintAll();

// The current directory, where a program finds its files, for as long as this lives.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::wstring& folder);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::wstring before_;
};

}  // namespace quib::test
