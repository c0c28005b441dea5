#pragma once
// The size of a text box in the run-sheet font: the default width of a run
// sheet column. The window layer installs the hook that measures with the
// real font; without one a line is kTextBoxCharacters characters of
// kTextBoxCharWidth pixels and kTextBoxLineHeight pixels high. Either way the
// box is its lines and kTextBoxMargin pixels high.
#include <functional>

struct OoTextBoxSize {
  int width = 0;
  int height = 0;
};

inline constexpr int kTextBoxCharacters = 10;
inline constexpr int kTextBoxCharWidth = 8;
inline constexpr int kTextBoxLineHeight = 16;
inline constexpr int kTextBoxMargin = 8;

// Measures a text box of that many lines.
using TextBoxSizeHook = std::function<OoTextBoxSize(int lineCount)>;

// Installs the hook (an empty one removes it) and answers the previous one.
TextBoxSizeHook SetTextBoxSizeHook(TextBoxSizeHook hook);

// The size of a text box of lineCount lines; 0 lines (or fewer) give the
// margin alone.
OoTextBoxSize GetTextBoxSize(int lineCount);
