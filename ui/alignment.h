#pragma once
// Where a control puts its text: the edit box and the label take it.

namespace quib::ui {

enum class Alignment { Left, Right };

}  // namespace quib::ui
