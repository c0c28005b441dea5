#pragma once
// The tooltip texts dialogs and property pages show for their controls: one
// registry from control or command id to text, filled once at start
// (FillTooltipTexts). Window thread only.
#include <string>

// The widest a tooltip is drawn, in pixels, once the registry is filled.
inline constexpr int kTooltipMaxWidth = 600;

// Fills the registry (again: the same entries) and sets TooltipMaxWidth.
void FillTooltipTexts();
// The width limit: 0 until the registry is filled, then kTooltipMaxWidth.
int TooltipMaxWidth();
// Stores the text as the tooltip of a control or command id (a dialog that
// words a tooltip as it is set up, before the tooltips are attached).
void SetTooltipText(int id, const std::string& text);
// The text of an id; empty for an id without one.
std::string GetTooltipText(int id);
// Copies the text into one program-wide string and answers its characters,
// valid until the next call (a tooltip asks for its text that way).
const char* KeepTooltipText(const std::string& text);
