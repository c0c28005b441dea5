/*
 * Turns the comment text into printed pages. The constructor splits it into m_lines, and Wrap cuts
 * these to a page width into m_wrapped and sets m_lineHeight. Paginate has to run before
 * GetPageCount, which reads both results and does not wrap by itself. PrintPage wraps again for
 * the DC it is given, draws its share of the lines and then the footer.
 */
#include "ui/shell/start/OoRootPrintout.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFontSpec.h"
#include "preferences/groups/OoFontPrefs.h"

#include <algorithm>

namespace {

// The byte after the UTF-8 character that starts at at.
std::size_t NextCharacter(const std::string& text, std::size_t at) {
  // Continuation bytes of UTF-8 have the form 10xxxxxx, which the mask 0xC0 and the value 0x80
  // test for; skipping them keeps a cut from splitting a character.
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u) ++at;
  return at;
}

// The start of the character that ends before at.
std::size_t PreviousCharacter(const std::string& text, std::size_t at) {
  while (at > 0) {
    --at;
    if ((static_cast<unsigned char>(text[at]) & 0xC0u) != 0x80u) break;
  }
  return at;
}

}  // namespace

OoRootPrintout::OoRootPrintout(OoPrintableWindow* window, const std::string& comment)
    : OoPrintout(window, kRootPrintoutTitle), m_lines(SplitLines(comment)) {}

// "a\r\nb\n" gives "a" and "b": a line end that closes the text adds no empty line after it. Blank
// lines in between are kept as empty strings.
std::vector<std::string> OoRootPrintout::SplitLines(const std::string& comment) {
  std::vector<std::string> lines;
  if (comment.empty()) return lines;
  std::size_t start = 0;
  while (start <= comment.size()) {
    const std::size_t end = comment.find('\n', start);
    std::string line = comment.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
    if (start == comment.size()) break;
  }
  return lines;
}

// With 10 units a character and a width of 90, "aaaa bbbb cccc" measures 140. The estimate 90 * 14
// / 140 is 9 bytes, which measure 90 and are too wide, so the cut drops to 8 and then moves back
// behind the blank, to 5. The parts are "aaaa ", "bbbb " and "cccc".
std::vector<std::string> OoRootPrintout::WrapLine(const std::string& line, int width,
                                                  const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> parts;
  std::string rest = line;
  while (true) {
    const int measured = measure(rest);
    // An empty line still yields one empty part, so it takes up a line on the page.
    if (rest.empty() || measured + 2 < width) {
      parts.push_back(rest);
      return parts;
    }
    // The first estimate by the share of the width, then shorter until the
    // part fits; one character at least.
    std::size_t cut = static_cast<std::size_t>(static_cast<double>(width) * static_cast<double>(rest.size()) /
                                               static_cast<double>(std::max(measured, 1)));
    cut = std::min(cut, rest.size());
    while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0u) == 0x80u && cut < rest.size()) --cut;
    while (cut > 0 && measure(rest.substr(0, cut)) + 2 >= width) cut = PreviousCharacter(rest, cut);
    // Without this step a width too small for one character would leave the cut at 0, and the loop
    // would never end.
    if (cut == 0) cut = NextCharacter(rest, 0);
    const std::size_t blank = rest.rfind(' ', cut - 1);
    // The blank stays at the end of its part, so the parts joined together give the line back. A
    // blank at position 0 is passed over, as it would make a part of its own.
    if (blank != std::string::npos && blank > 0 && blank + 1 < cut) cut = blank + 1;
    parts.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
    if (rest.empty()) return parts;
  }
}

// 101 lines at 50 a page give (101 + 49) / 50 = 3 pages.
int OoRootPrintout::CountPages(int lines, int linesPerPage) {
  if (lines <= 0 || linesPerPage <= 0) return 0;
  return std::max(1, (lines + linesPerPage - 1) / linesPerPage);
}

void OoRootPrintout::Wrap(OoDC& dc, int width) {
  m_wrapped.clear();
  OoFontSpec font = GetSheetFont();
  m_lineHeight = font.GetCellHeight();
  if (m_lines.empty() || m_lineHeight <= 0 || !dc.HasBackEnd()) return;
  // The font has to be set before measuring, since the extents depend on it.
  dc.SetFont(font);
  DCImp& imp = dc.BackEnd();
  int tallest = 0;
  // Besides answering the width, each call records the greatest height seen, which sets the final
  // line height below.
  const auto measure = [&imp, &tallest](const std::string& text) {
    const OoSize size = imp.GetTextExtent(text);
    tallest = std::max(tallest, size.height);
    return size.width;
  };
  for (const std::string& line : m_lines)
    for (std::string& part : WrapLine(line, width, measure)) m_wrapped.push_back(std::move(part));
  m_lineHeight = std::max(m_lineHeight, tallest + 2);
}

void OoRootPrintout::Paginate(OoDC& dc, const OoRect& rect) { Wrap(dc, rect.Width()); }

int OoRootPrintout::GetPageCount(const OoRect& rect) {
  if (m_lines.empty() || m_lineHeight <= 0) return 0;
  // Uses the same height and division as PrintPage, so that count and pages agree.
  m_linesPerPage = rect.Height() / m_lineHeight;
  return CountPages(static_cast<int>(m_wrapped.size()), m_linesPerPage);
}

void OoRootPrintout::PrintPage(OoDC& dc, int page, const OoRect& pageRect, bool /*preview*/) {
  if (m_lines.empty() || !dc.HasBackEnd()) return;
  Wrap(dc, pageRect.Width());
  if (m_lineHeight <= 0) return;
  DCImp& imp = dc.BackEnd();
  dc.SetFont(GetSheetFont());
  imp.SetTextColor(StandardColor(1));
  dc.SetTextAlign(kAlignLeft, kAlignTop);
  const int perPage = pageRect.Height() / m_lineHeight;
  if (perPage > 0) {
    const int count = static_cast<int>(m_wrapped.size());
    // Pages count from 1: with 50 lines a page, page 2 draws the indexes 50 to 99, or fewer at the
    // end of the text.
    const int first = (page - 1) * perPage;
    const int last = std::min(count, page * perPage);
    int top = pageRect.top;
    for (int i = first; i < last; ++i) {
      imp.DrawText(m_wrapped[static_cast<std::size_t>(i)],
                   OoRect{pageRect.left, top, pageRect.right, top + m_lineHeight}, false);
      top += m_lineHeight;
    }
  }
  DrawFooter(dc, pageRect);
}

void OoRootPrintout::DrawFooter(OoDC& dc, const OoRect& pageRect) {
  DCImp& imp = dc.BackEnd();
  const int band = pageRect.Height() / 45;
  // The band starts at the bottom edge of the page rectangle and lies below it, so it takes no
  // room from the lines.
  const OoRect footer{pageRect.left, pageRect.bottom, pageRect.right, pageRect.bottom + band};
  // A page 4500 units high has a band of 100 and starts with size 66; a text that is too wide is
  // tried at 62, then at 58.
  int height = band * 2 / 3;
  const auto widthAt = [&](int size) {
    dc.SetFont(OoFontSpec("Arial", size, false));
    return imp.GetTextExtent(footerText).width;
  };
  // 19/20 of the size while the text is not 2 units narrower than the page,
  // until the size stops shrinking.
  while (widthAt(height) + 2 > pageRect.Width()) {
    const int smaller = height * 19 / 20;
    if (smaller >= height) break;
    height = smaller;
  }
  dc.SetFont(OoFontSpec("Arial", height, false));
  imp.SetTextColor(StandardColor(1));
  dc.SetTextAlign(kAlignCenter, kAlignBottom);
  imp.DrawText(footerText, footer, false);
}

// Without a device the rectangle stays as it was, in device units.
void OoRootPrintout::ToLogical(OoDC& dc, OoRect& rect) {
  if (!dc.HasBackEnd()) return;
  const OoDeviceContext* device = dc.BackEnd().GetHandle();
  if (device == nullptr) return;
  const OoPoint topLeft = device->DPtoLP(OoPoint{rect.left, rect.top});
  const OoPoint bottomRight = device->DPtoLP(OoPoint{rect.right, rect.bottom});
  rect = OoRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}
