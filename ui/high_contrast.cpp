/*
 * Keeps one stored answer for the whole program, asked for on first use and replaced by
 * refreshHighContrast().
 */
#include "ui/high_contrast.h"

namespace quib::ui {

namespace {

enum class Answer { NotAsked, Off, On };
Answer answer = Answer::NotAsked;

}  // namespace

bool highContrast() {
    if (answer == Answer::NotAsked) refreshHighContrast();
    return answer == Answer::On;
}

// A first answer counts as no change: NotAsked to On returns false, Off to On true.
bool refreshHighContrast() {
    const Answer before = answer;
    answer = systemHighContrast() ? Answer::On : Answer::Off;
    return before != Answer::NotAsked && answer != before;
}

SchemeColours schemeButton(bool marked) {
    return marked ? SchemeColours{clHighlight, clHighlightText} : SchemeColours{clBtnFace, clBtnText};
}

}  // namespace quib::ui
