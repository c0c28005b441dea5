/*
 * Builds the captions, export names, draw rectangles and footer texts used when the right pane is
 * exported or printed. All of it works on values passed in, except the footer's time, which reads
 * the clock. For a printed page, ComputeDrawRect comes first, since FooterBandHeight takes its
 * band from that rectangle's height.
 */
#include "ui/shell/frame/MainViewPageLayout.h"

#include "document/study/OoNodeTree.h"
#include "ui/toolkit/windows/DesktopUtilities.h"

#include <cstdint>

namespace {

constexpr int kFirstOptimizationKind = 13;
constexpr int kLastOptimizationKind = 21;

std::string RemoveFirst(std::string text, const std::string& part) {
  const std::size_t at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool IsForbiddenInName(char c) {
  switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return false;
  }
}

// The share of a side that lies beyond its minimum margin, of the paper
// less both minimum margins.
double Share(int margin, int minimum, int paperLessMinimums) {
  return static_cast<double>(margin - minimum) / static_cast<double>(paperLessMinimums);
}

}  // namespace

std::string MakeNodeCaption(const OoNode& node, int viewMode) {
  // The hidden test comes first, so a hidden node with a parent takes this form even when its kind
  // is the design or an optimization.
  if (node.hidden && node.parent != nullptr) return node.title + " of " + RemoveFirst(node.parent->title, "(Analyzed)");
  if (node.kind == kNodeDesign) return GetDesignViewName(node.kind, viewMode) + " of " + node.title;
  if (node.kind >= kFirstOptimizationKind && node.kind <= kLastOptimizationKind) return "Optimization " + node.title;
  return node.title;
}

std::string MakeDefaultExportName(const std::string& caption, const std::string& documentTitle) {
  std::string cleaned;
  for (char c : caption)
    if (!IsForbiddenInName(c)) cleaned += c;
  const std::size_t dot = documentTitle.rfind('.');
  const std::string stem = dot == std::string::npos ? documentTitle : documentTitle.substr(0, dot);
  // Trimming follows the removal, so blanks uncovered by a dropped character go as well: "* Model"
  // ends as "Model".
  return stem + "_" + TrimBlanks(cleaned);
}

OoRect ComputeDrawRect(const OoSize& device, const OoPageGeometry& page) {
  const OoRect whole{0, 0, device.width, device.height};
  if (page.paper.width == 0) return whole;
  const OoRect& user = page.margins;
  const OoRect& least = page.minimumMargins;
  const bool beyond =
      user.left > least.left || user.top > least.top || user.right > least.right || user.bottom > least.bottom;
  if (!beyond) return whole;
  const int paperWidth = page.paper.width - least.left - least.right;
  const int paperHeight = page.paper.height - least.top - least.bottom;
  // Keeps Share from dividing by zero, or by a negative size, when the minimum margins use up the
  // paper.
  if (paperWidth <= 0 || paperHeight <= 0) return whole;
  const double w = device.width;
  const double h = device.height;
  // With 8000 units of paper between the minimums, a left margin 1000 beyond its minimum is a
  // share of 0.125, so 4800 device units start at 600; the same excess on the right ends them at
  // 4200.
  return OoRect{static_cast<int>(Share(user.left, least.left, paperWidth) * w),
                static_cast<int>(Share(user.top, least.top, paperHeight) * h),
                static_cast<int>((1.0 - Share(user.right, least.right, paperWidth)) * w),
                static_cast<int>((1.0 - Share(user.bottom, least.bottom, paperHeight)) * h)};
}

// Integer division: a height of 6000 gives 133, and one under 45 gives no band.
int FooterBandHeight(const OoRect& drawRect) { return (drawRect.bottom - drawRect.top) / 45; }

std::string FormatPageFooter(bool rangeChosen, int page, int lastPage, int printoutLast, const std::string& caption,
                             const std::string& title, const std::string& dateTime) {
  const std::string named = caption + " of " + title;
  // A chosen range skips this short form even if it covers a single page.
  if (!rangeChosen && lastPage == 1) return "page " + std::to_string(page) + " for " + named + "   " + dateTime;
  const int total = rangeChosen ? printoutLast : lastPage;
  // Only the total is narrowed, not the page number; 40000 would print as -25536.
  const auto shortTotal = static_cast<std::int16_t>(total);
  return "page " + std::to_string(page) + " of " + std::to_string(shortTotal) + "  for " + named + "  " + dateTime;
}

std::string FormatFooterDateTime() {
  return FormatCurrentDateTime("%I:%M %p") + "  " + FormatCurrentDateTime("%b %d, %Y");
}
