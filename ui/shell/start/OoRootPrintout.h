#pragma once
// OoRootPrintout: the printout of the design's comments ("Design Comments"):
// the text split into lines at line ends, each line wrapped to the page's
// width in the sheet font, as many lines a page as the line height allows,
// and the main view's footer in a band under every page.
//
// The pages are counted from the wrapped lines at the line height they are
// printed with (rounded up), so no wrapped line is left off the last page.
#include "ui/toolkit/desktop/OoPrintout.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kRootPrintoutTitle = "Design Comments";

class OoRootPrintout : public OoPrintout {
 public:
  OoRootPrintout(OoPrintableWindow* window, const std::string& comment);

  // Wraps the lines on the rectangle's width in the sheet font.
  void Paginate(OoDC& dc, const OoRect& rect) override;
  // 0 without lines or line height; else the wrapped lines' pages.
  int GetPageCount(const OoRect& rect) override;
  void PrintPage(OoDC& dc, int page, const OoRect& pageRect, bool preview) override;
  // Device to logical units of the printer's mapping.
  void ToLogical(OoDC& dc, OoRect& rect) override;

  const std::vector<std::string>& GetLines() const { return m_lines; }
  const std::vector<std::string>& GetWrappedLines() const { return m_wrapped; }
  int GetLineHeight() const { return m_lineHeight; }

  // The comment's lines: split at "\r\n" (a lone "\n" ends a line too).
  static std::vector<std::string> SplitLines(const std::string& comment);
  // One line cut into parts narrower than width - 2 (measure answers a
  // text's width): at the last blank of a part when it has one past its
  // start, else inside a word; every part takes at least one character.
  static std::vector<std::string> WrapLine(const std::string& line, int width,
                                           const std::function<int(const std::string&)>& measure);
  // Pages for the lines, rounded up; at least 1; 0 without lines or with
  // no line on a page.
  static int CountPages(int lines, int linesPerPage);

 private:
  // Wraps every line on the width in the DC's sheet font; the line height is
  // the font's cell height, or the tallest part + 2 when taller.
  void Wrap(OoDC& dc, int width);
  void DrawFooter(OoDC& dc, const OoRect& pageRect);

  std::vector<std::string> m_lines;
  std::vector<std::string> m_wrapped;
  int m_lineHeight = 0;
  int m_linesPerPage = 0;
};
