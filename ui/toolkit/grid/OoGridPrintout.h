#pragma once
// OoGridPrintout: a grid printed page by page from a copy of the view's
// layout taken when printing starts. Pages go across first, then down; a
// column (row) cut at a page's edge is printed at the start of the next
// page, and no item is printed on two pages. A section of a report (rows
// from one section start to the next) that would be cut at a page's foot
// and fits on a page starts the next page instead. With selectionOnly only
// the selected block is walked. The
// footer goes into a band below the page rectangle, its font shrunk in 5
// percent steps until it fits. The cells themselves are drawn by the
// exportable printout (PrintColumnHeadings, PrintRowHeadings, PrintCells).
#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/grid/OoCellRange.h"
#include "ui/toolkit/grid/OoGridLayout.h"

#include <string>
#include <utility>
#include <vector>

class OoGridView;

class OoGridPrintout : public OoPrintout {
 public:
  OoGridPrintout(OoGridView* view, const std::string& name);
  // A printout of a layout and header sizes given directly.
  OoGridPrintout(OoPrintableWindow* window, const OoGridLayout& layout, int rowHeaderWidth, int columnHeaderHeight,
                 const std::string& name);

  int GetPageCount(const OoRect& rect) override;
  void PrintPage(OoDC& dc, int page, const OoRect& rect, bool preview) override;
  void ToLogical(OoDC& dc, OoRect& rect) override;
  void DrawTitle(OoDC& dc, const OoRect& rect) override;

  // The top-left cell of page n (from 1) and the page reached; page 0 walks
  // to the end and so answers the page count.
  virtual int PageOrigin(int page, OoGridCell& origin);
  virtual void PrintColumnHeadings(OoDC& dc, const OoRect& cells);
  virtual void PrintRowHeadings(OoDC& dc, const OoRect& cells);
  virtual void PrintCells(OoDC& dc, const OoRect& cells);
  virtual void Unused() {}

  // The first rows of the sections the grid's report is made of, ascending.
  void SetSectionStarts(std::vector<int> rows) { m_sectionStarts = std::move(rows); }
  // Answers the previous value.
  bool SetGridLines(bool on);
  bool GetGridLines() const { return m_gridLines; }
  const OoGridLayout& GetLayout() const { return m_layout; }
  // The layout of the page PrintPage is printing, laid into the page with
  // the headers' room left free; the page parts draw through it.
  const OoGridLayout& GetPageLayout() const { return m_pageLayout; }
  const OoRect& GetPageRect() const { return m_pageRect; }

 protected:
  // The width of the footer text at a character height; the printed font's
  // measure.
  virtual int FooterWidth(OoDC& dc, const std::string& text, int height);
  // The layout laid into the rectangle with the headers' room left free.
  void LayInto(OoGridLayout& layout, const OoRect& rect) const;
  // The walk of PageOrigin, leaving the layout at that page.
  int Walk(int page, OoGridCell& origin, OoGridLayout& layout);

  OoGridLayout m_layout;
  OoGridLayout m_pageLayout;
  int m_rowHeaderWidth = 0;
  int m_columnHeaderHeight = 0;
  OoRect m_pageRect;
  bool m_gridLines = true;
  std::vector<int> m_sectionStarts;
};
