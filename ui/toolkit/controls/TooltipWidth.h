#pragma once
// Tooltips no wider than a width: the desktop wraps tooltip texts at a width
// of its own, so a window whose tooltip must be wider or narrower shows its
// text as a label of its own that wraps at the width given (a shorter text
// keeps its own width). Property pages limit their tooltips to
// TooltipMaxWidth this way.
class wxWindow;

// Nothing for a window without a tooltip text or a width of 0 or less.
void LimitTooltipWidth(wxWindow* window, int width);
// The width the window's tooltip label asks for; 0 when it has none.
int TooltipLabelWidth(wxWindow* window);
