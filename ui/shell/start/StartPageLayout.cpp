/*
 * Turns measured picture and text sizes into the start page's rectangles, and shortens a file path
 * to a link text of limited width. The layout runs from the top down: the block height gives the
 * total, the total gives the top, and the content below the logo hangs from there. Nothing is
 * drawn or kept between calls.
 */
#include "ui/shell/start/StartPageLayout.h"

#include <algorithm>

namespace {

constexpr int kColumnWidth = 600;
constexpr int kLogoGap = 26;
// The three buttons with their gaps.
constexpr int kButtonBlockHeight = 169;
// Two steps and one button height make up the block height above, 2 x 63 + 43 = 169, so these
// values must change together.
constexpr int kButtonStep = 63;
constexpr int kListLead = 25;

// The byte where the last UTF-8 character of text starts.
std::size_t LastCharacterStart(const std::string& text) {
  std::size_t at = text.size();
  while (at > 0) {
    --at;
    if ((static_cast<unsigned char>(text[at]) & 0xC0u) != 0x80u) break;
  }
  return at;
}

}  // namespace

OoStartPageLayout ComputeStartPageLayout(const OoStartPageInput& input) {
  OoStartPageLayout page;
  int listHeight = kListLead;
  // Cut to whole pixels per link, exactly as the placing loop below does, so both sums agree: a
  // height of 16 counts as 19.
  for (const OoSize& link : input.links) listHeight += static_cast<int>(1.2 * link.height);
  const int block = std::max(listHeight, kButtonBlockHeight);
  page.columnRight = input.width <= kColumnWidth ? kColumnWidth : (input.width - kColumnWidth) / 2 + kColumnWidth;
  const int r = page.columnRight;
  page.total = input.logo.height + kLogoGap + block;
  // A page too tall for the window starts at 0 and runs over the bottom edge, so the logo stays
  // visible.
  page.top = page.total < input.height ? (input.height - page.total) / 2 : 0;
  const int logoLeft = r - kColumnWidth + (kColumnWidth - input.logo.width) / 2;
  page.logo = OoRect{logoLeft, page.top, logoLeft + input.logo.width, page.top + input.logo.height};
  page.contentTop = page.top + input.logo.height + kLogoGap;
  const int u = page.contentTop;
  page.left = (r - 300) - (input.widest + 157) / 2;
  const int a = page.left;
  for (int i = 0; i < 3; ++i)
    page.buttons[i] =
        OoRect{a + 30, u + i * kButtonStep, a + 30 + kStartButtonWidth, u + i * kButtonStep + kStartButtonHeight};
  page.separatorX = a + 184;
  page.separatorTop = u - 6;
  const int bottom = page.top + page.total;
  page.heading = OoRect{a + 207, u - 6, r, bottom};
  int linkTop = u + 19;
  for (const OoSize& link : input.links) {
    const int high = static_cast<int>(1.2 * link.height);
    page.links.push_back(OoRect{a + 207, linkTop, a + 207 + link.width, linkTop + high});
    linkTop += high;
  }
  page.note = OoRect{a + 210, u + 19, r, bottom};
  page.separatorBottom = u + kButtonBlockHeight;
  if (!page.links.empty()) page.separatorBottom = std::max(page.separatorBottom, page.links.back().bottom);
  return page;
}

// If not even the dots fit, the loop empties the text and "..." alone comes back, wider than the
// limit.
std::string FitLinkText(const std::string& path, const std::function<int(const std::string&)>& measure, int limit) {
  const std::size_t slash = path.find_last_of('/');
  std::string text = slash == std::string::npos ? path : path.substr(slash + 1);
  if (measure(text) <= limit) return text;
  while (!text.empty() && measure(text + "...") > limit) text.erase(LastCharacterStart(text));
  return text + "...";
}
