/*
 * Converts stored placement texts to numbers and back, and settles the show command and rectangles
 * the frame works with. A text that fails to parse yields zeros throughout, so ParsePlacementRect
 * then gives a rectangle for which IsEmpty is true. No function here keeps state or needs another
 * to run first.
 */
#include "ui/shell/frame/FramePlacement.h"

#include <algorithm>
#include <charconv>

std::vector<int> ParsePlacementNumbers(const std::string& text, std::size_t count) {
  std::vector<int> numbers;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    while (p < end && *p == ' ') ++p;
    if (p == end) break;
    int value = 0;
    const auto [next, error] = std::from_chars(p, end, value);
    // One bad item voids the whole list: in "12,5" the parse stops at the comma, which is no
    // blank, and a number too large for int fails in from_chars.
    if (error != std::errc() || (next < end && *next != ' ')) return std::vector<int>(count, 0);
    numbers.push_back(value);
    p = next;
  }
  if (numbers.size() < count) return std::vector<int>(count, 0);
  numbers.resize(count);
  return numbers;
}

OoPlacementRect ParsePlacementRect(const std::string& text) {
  const std::vector<int> n = ParsePlacementNumbers(text, 4);
  // The parser returns exactly four entries whatever the text, so these indexes are in range.
  return {n[0], n[1], n[2], n[3]};
}

std::string FormatPlacementRect(const OoPlacementRect& rect) {
  return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right) + " " +
         std::to_string(rect.bottom);
}

std::string FormatPlacementPoint(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

int StartShowCommand(int storedShowCommand, bool runMinimized) {
  if (runMinimized) return kShowMinimized;
  if (storedShowCommand == kShowMinimized) return kShowNormal;
  return storedShowCommand;
}

OoPlacementRect VirtualScreen(const std::vector<OoPlacementRect>& screens) {
  if (screens.empty()) return {};
  // Starting from a real screen, not from zeros, keeps the origin out of the union when no screen
  // covers it.
  OoPlacementRect all = screens.front();
  for (const OoPlacementRect& s : screens) {
    all.left = std::min(all.left, s.left);
    all.top = std::min(all.top, s.top);
    all.right = std::max(all.right, s.right);
    all.bottom = std::max(all.bottom, s.bottom);
  }
  return all;
}

OoPlacementRect RectToStore(const OoPlacementRect& normal, const OoPlacementRect& virtualScreen) {
  // The comparisons are strict, so rectangles that merely share an edge do not overlap.
  const bool overlaps = normal.left < virtualScreen.right && virtualScreen.left < normal.right &&
                        normal.top < virtualScreen.bottom && virtualScreen.top < normal.bottom;
  return overlaps ? normal : virtualScreen;
}

OoPlacementRect DefaultNormalRect(const OoPlacementRect& workArea) {
  // A work area of 0 0 1920 1040 gives 1536 by 832, placed at 192 104 1728 936.
  const int width = (workArea.right - workArea.left) * 4 / 5;
  const int height = (workArea.bottom - workArea.top) * 4 / 5;
  const int left = workArea.left + (workArea.right - workArea.left - width) / 2;
  const int top = workArea.top + (workArea.bottom - workArea.top - height) / 2;
  return OoPlacementRect{left, top, left + width, top + height};
}
