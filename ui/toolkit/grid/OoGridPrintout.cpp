#include "ui/toolkit/grid/OoGridPrintout.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFontSpec.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/grid/OoGridView.h"

#include <algorithm>
#include <climits>

namespace {

bool IsEmpty(const OoRect& rect) { return rect.Width() <= 0 || rect.Height() <= 0; }

// The next first item of a page after the one shown: the last partly shown
// item (printed again), or the one after it when it was shown whole. Always
// past the current first, so one item wider than the page cannot stall.
int NextFirst(const OoGridAxis& axis) {
  const int next = axis.lastVisible == axis.lastFullyVisible ? axis.lastVisible + 1 : axis.lastVisible;
  return std::max(next, axis.first + 1);
}

// The row the page after one from first to next (exclusive) starts at: the
// start of a section the page would cut when that section fits on a page
// (no longer than the rows the page shows), else next.
int KeepSectionWhole(const std::vector<int>& starts, int first, int next) {
  const auto after = std::upper_bound(starts.begin(), starts.end(), next);
  if (after == starts.begin()) return next;
  const int start = *(after - 1);
  if (start <= first || start >= next) return next;
  // The section runs to the next start, or to the end of the grid.
  const int end = after != starts.end() ? *after : INT_MAX;
  return end - start <= next - first ? start : next;
}

// Starts a page's axis at the item: a page may start past the last scroll
// position of a screen, where the items left fill only part of it, so that
// no item is printed on two pages.
void StartPageAt(OoGridAxis& axis, int item) {
  axis.first = std::clamp(item, 0, std::max(axis.count - 1, 0));
  axis.Update();
}

}  // namespace

OoGridPrintout::OoGridPrintout(OoGridView* view, const std::string& name)
    : OoPrintout(view, name),
      m_layout(*view->layout),
      m_rowHeaderWidth(view->Controller().GetRowHeaderWidth()),
      m_columnHeaderHeight(view->Controller().GetColumnHeaderHeight()) {}

OoGridPrintout::OoGridPrintout(OoPrintableWindow* window, const OoGridLayout& layout, int rowHeaderWidth,
                               int columnHeaderHeight, const std::string& name)
    : OoPrintout(window, name),
      m_layout(layout),
      m_rowHeaderWidth(rowHeaderWidth),
      m_columnHeaderHeight(columnHeaderHeight) {}

bool OoGridPrintout::SetGridLines(bool on) {
  const bool old = m_gridLines;
  m_gridLines = on;
  return old;
}

int OoGridPrintout::GetPageCount(const OoRect& rect) {
  m_pageRect = rect;
  OoGridCell origin;
  return PageOrigin(0, origin);
}

void OoGridPrintout::LayInto(OoGridLayout& layout, const OoRect& rect) const {
  const OoRect cells{rect.left + m_rowHeaderWidth, rect.top + m_columnHeaderHeight, rect.right, rect.bottom};
  layout.SetLayout(cells, rect, 0, 0, true, 0);
}

int OoGridPrintout::PageOrigin(int page, OoGridCell& origin) {
  OoGridLayout layout = m_layout;
  return Walk(page, origin, layout);
}

int OoGridPrintout::Walk(int page, OoGridCell& origin, OoGridLayout& layout) {
  const OoRect selection = GetSelection()->cells;
  const OoGridCell start = selectionOnly ? OoGridCell{selection.left, selection.top} : OoGridCell{0, 0};
  origin = start;
  if (IsEmpty(m_pageRect)) return 1;
  int frozenCount = 0;
  const bool frozen = layout.columns.GetFrozen(frozenCount);
  if (frozen) layout.columns.SetFrozen(false, frozenCount);
  LayInto(layout, m_pageRect);
  StartPageAt(layout.columns, start.column);
  StartPageAt(layout.rows, start.row);
  // Pages go across the columns, then down to the next rows, each page from
  // the first item the page before did not show whole, until the last one.
  const int lastColumn = selectionOnly ? selection.right - 1 : layout.columns.count - 1;
  const int lastRow = selectionOnly ? selection.bottom - 1 : layout.rows.count - 1;
  int reached = 1;
  while (page == 0 || reached < page) {
    const int nextColumn = NextFirst(layout.columns);
    if (nextColumn <= lastColumn && layout.columns.lastFullyVisible < lastColumn) {
      StartPageAt(layout.columns, nextColumn);
    } else {
      if (layout.rows.lastFullyVisible >= lastRow) break;
      const int nextRow = KeepSectionWhole(m_sectionStarts, layout.rows.first, NextFirst(layout.rows));
      if (nextRow > lastRow) break;
      StartPageAt(layout.columns, start.column);
      StartPageAt(layout.rows, nextRow);
    }
    ++reached;
  }
  origin = OoGridCell{layout.columns.first, layout.rows.first};
  if (frozen) layout.columns.SetFrozen(true, frozenCount);
  return reached;
}

void OoGridPrintout::PrintPage(OoDC& dc, int page, const OoRect& rect, bool) {
  OoGridLayout layout = m_layout;
  OoGridCell origin;
  const OoRect saved = m_pageRect;
  if (IsEmpty(m_pageRect)) m_pageRect = rect;
  Walk(page, origin, layout);
  m_pageRect = saved;
  LayInto(layout, rect);
  StartPageAt(layout.columns, origin.column);
  StartPageAt(layout.rows, origin.row);
  m_pageLayout = layout;
  dc.SetFont(GetSheetFont());
  OoRect cells = layout.GetFullyVisibleCells();
  // A section the next page starts with is left to it.
  cells.bottom = std::min(cells.bottom, KeepSectionWhole(m_sectionStarts, layout.rows.first, NextFirst(layout.rows)));
  if (selectionOnly) {
    const OoRect& s = GetSelection()->cells;
    cells = OoRect{std::max(cells.left, s.left), std::max(cells.top, s.top), std::min(cells.right, s.right),
                   std::min(cells.bottom, s.bottom)};
  }
  if (m_columnHeaderHeight != 0) PrintColumnHeadings(dc, cells);
  if (m_rowHeaderWidth != 0) PrintRowHeadings(dc, cells);
  PrintCells(dc, cells);
  if (m_gridLines && !IsEmpty(cells)) {
    OoRect outline = layout.ClipRange(cells);
    if (!IsEmpty(outline)) {
      outline.left = layout.bounds.left;
      outline.top = layout.bounds.top;
      DCImp& imp = dc.BackEnd();
      imp.SetPenColor(StandardColor(1));
      imp.MoveTo(outline.left, outline.top);
      imp.LineTo(outline.right, outline.top);
      imp.LineTo(outline.right, outline.bottom);
      imp.LineTo(outline.left, outline.bottom);
      imp.LineTo(outline.left, outline.top);
    }
  }
  DrawTitle(dc, rect);
}

void OoGridPrintout::ToLogical(OoDC& dc, OoRect& rect) {
  if (!dc.HasBackEnd()) return;
  const OoDeviceContext* device = dc.BackEnd().GetHandle();
  if (device == nullptr) return;
  const OoPoint topLeft = device->DPtoLP(OoPoint{rect.left, rect.top});
  const OoPoint bottomRight = device->DPtoLP(OoPoint{rect.right, rect.bottom});
  rect = OoRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

int OoGridPrintout::FooterWidth(OoDC& dc, const std::string& text, int height) {
  OoFontSpec font("Arial", height, false);
  dc.SetFont(font);
  return dc.BackEnd().GetTextExtent(text).width;
}

void OoGridPrintout::DrawTitle(OoDC& dc, const OoRect& rect) {
  const int bandHeight = rect.Height() / 45;
  const OoRect band{rect.left, rect.bottom, rect.right, rect.bottom + bandHeight};
  int height = bandHeight * 2 / 3;
  // Smaller in 5 percent steps while the text is not at least 2 units
  // narrower than the page, until the height stops shrinking.
  while (FooterWidth(dc, footerText, height) > rect.Width() - 2) {
    const int smaller = height * 19 / 20;
    if (smaller >= height) break;
    height = smaller;
  }
  OoFontSpec font("Arial", height, false);
  dc.SetFont(font);
  dc.BackEnd().SetTextColor(StandardColor(1));
  dc.SetTextAlign(kAlignCenter, kAlignBottom);
  dc.BackEnd().DrawText(footerText, band, false);
}

void OoGridPrintout::PrintColumnHeadings(OoDC&, const OoRect&) {}
void OoGridPrintout::PrintRowHeadings(OoDC&, const OoRect&) {}
void OoGridPrintout::PrintCells(OoDC&, const OoRect&) {}
