#pragma once
// The main frame's window placement as the application preferences keep it
// (BrowserFrame, BrowserShowCommand, BrowserMinimized, BrowserMaximized):
// texts of decimal integers separated by single blanks. Pure functions, so
// the rules hold without a window.
#include <string>
#include <vector>

// Show commands as stored: 1 normal, 2 minimized, 3 maximized.
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;

// The smallest main window that still shows the navigation tree beside a view.
inline constexpr int kMinimumFrameWidth = 640;
inline constexpr int kMinimumFrameHeight = 480;

struct OoPlacementRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const OoPlacementRect&) const = default;
};

struct OoFramePlacement {
  int showCommand = kShowMaximized;
  OoPlacementRect normal;
  int minimizedX = 0, minimizedY = 0;
  int maximizedX = 0, maximizedY = 0;
};

// The integers of a stored text; a text that is not a list of integers, or
// has fewer than count of them, gives count zeros.
std::vector<int> ParsePlacementNumbers(const std::string& text, std::size_t count);
OoPlacementRect ParsePlacementRect(const std::string& text);
std::string FormatPlacementRect(const OoPlacementRect& rect);
std::string FormatPlacementPoint(int x, int y);

// The show command the frame opens with: minimized when the program was
// started minimized; a stored minimized state opens normal.
int StartShowCommand(int storedShowCommand, bool runMinimized);

// The virtual screen: the union of the screens' rectangles.
OoPlacementRect VirtualScreen(const std::vector<OoPlacementRect>& screens);
// The rectangle to store as BrowserFrame on closing: the frame's normal
// rectangle, or the virtual screen's when the two do not overlap.
OoPlacementRect RectToStore(const OoPlacementRect& normal, const OoPlacementRect& virtualScreen);
// The normal rectangle of a first start (none stored): four fifths of the
// work area's width and height, centred in it.
OoPlacementRect DefaultNormalRect(const OoPlacementRect& workArea);
