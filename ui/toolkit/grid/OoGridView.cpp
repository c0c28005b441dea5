/*
 * Turns controller decisions into pixels and window events into controller calls. Input and size
 * events go to the controller, which answers through the OoGridV methods here; these invalidate or
 * shift rectangles, and the paint that follows runs Draw, Paint and DrawCells. Geometry is read
 * from the layout that belongs to the current controller, so the two have to be exchanged
 * together. Two optional cells, m_cursorOverride and m_cursorHidden, influence how a paint treats
 * the cursor; they are set just before a synchronous repaint and cleared right after it.
 */
#include "ui/toolkit/grid/OoGridView.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoMemoryDC.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/desktop/HelpTopics.h"

#include <wx/settings.h>
#include <wx/window.h>

#ifdef VQ10_HAVE_GTK
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr int kDefaultColumnWidth = 80;
constexpr int kDefaultRowHeight = 20;

wxRect ToWx(const OoRect& rect) { return wxRect(rect.left, rect.top, rect.Width(), rect.Height()); }

// Inverted rectangles count as empty too, not just those of zero size.
bool IsEmpty(const OoRect& rect) { return rect.Width() <= 0 || rect.Height() <= 0; }

}  // namespace

OoGridView::OoGridView(wxWindow* parent, int controlId, int columnCount, int rowCount, const std::string& name)
    : OoPrintableWindow(parent, name) {
  Spec().id = controlId;
  AddStyleBits(kStyleHScroll | kStyleVScroll);
  m_controller = new OoController(this);
  m_ownsController = true;
  // With 200,000,000 rows the total would be 4,000,000,000 pixels, past INT_MAX, so the minimum
  // becomes 2147483647 / 200000000 = 10. The product is computed as long long because it would
  // overflow an int.
  int rowMinimum = std::min(kDefaultRowHeight, 20);
  // Rows that would not fit the pixel range at 20 each get a smaller floor.
  if (rowCount > 0 && static_cast<long long>(rowCount) * kDefaultRowHeight > INT_MAX) rowMinimum = INT_MAX / rowCount;
  m_controller->GetLayout().ResetLayout(OoSize{columnCount, rowCount}, OoSize{kDefaultColumnWidth, kDefaultRowHeight},
                                        OoSize{std::min(kDefaultColumnWidth, 20), rowMinimum}, OoRect{0, 0, 1, 1});
  m_controller->SetHeaderValues(0, 0, true, 0);
}

OoGridView::~OoGridView() {
  // A borrowed controller is left to whoever owns it.
  if (m_ownsController) delete m_controller;
}

void OoGridView::SetController(OoController* controller, bool owned) {
  // Installing the same controller again changes ownership alone. Without this test an owned
  // controller would be deleted and then used.
  if (controller == m_controller) {
    m_ownsController = owned;
    return;
  }
  if (m_ownsController) delete m_controller;
  m_controller = controller;
  m_ownsController = owned;
  // Painting and invalidation find every cell through this pointer, so it has to follow the
  // controller at once. The new controller must therefore not be null.
  layout = &m_controller->GetLayout();
}

void OoGridView::ShowScrollBars(bool on) {
  // Set before the controller is called, because UpdateScrollBars below returns early while the
  // flag is false.
  m_scrollBarsShown = on;
  if (wxWindow* peer = GetPeer()) {
    if (!on) {
      // A range of 0 makes wxWidgets remove the bar.
      peer->SetScrollbar(wxHORIZONTAL, 0, 0, 0, true);
      peer->SetScrollbar(wxVERTICAL, 0, 0, 0, true);
    } else {
      m_controller->UpdateScrollBars();
    }
  }
}

bool OoGridView::EndDrag() {
  // wxWidgets allows ReleaseMouse just for a window that holds the capture, hence the test.
  if (wxWindow* peer = GetPeer(); peer != nullptr && peer->HasCapture()) peer->ReleaseMouse();
  return m_controller->Deactivate();
}

void OoGridView::ActivateCursor() { m_controller->ShowCursorIfFocused(); }

// ---------------------------------------------------------------- drawing slots

void OoGridView::DrawCursorCell(OoDC& dc, const OoGridCell& cell) {
  SetCellHelpTopic(cell);
  DrawCell(dc, cell);
  const OoRect rect = layout->GetCellRect(cell.column, cell.row);
  // Laid over the finished cell so that its contents show through; drawn before DrawCell it would
  // be painted over.
  if (!IsEmpty(rect)) dc.BackEnd().TranslucentRect(rect);
}

void OoGridView::DrawCell(OoDC& dc, const OoGridCell& cell) {
  const OoGridAxis& columns = layout->columns;
  const OoGridAxis& rows = layout->rows;
  if (cell.column < columns.first || cell.column > columns.lastVisible) return;
  if (cell.row < rows.first || cell.row > rows.lastVisible) return;
  const OoRect r = layout->GetCellRect(cell.column, cell.row);
  if (IsEmpty(r)) return;
  DCImp& imp = dc.BackEnd();
  imp.FillRect(r, StandardColor(4));
  imp.SetPenColor(StandardColor(1));
  imp.MoveTo(r.left, r.top);
  // Right and bottom are exclusive, so a cell from x = 0 to 80 has its right border at 79, still
  // inside the cell.
  imp.LineTo(r.right - 1, r.top);
  imp.LineTo(r.right - 1, r.bottom - 1);
  imp.LineTo(r.left, r.bottom - 1);
  imp.LineTo(r.left, r.top);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%d", cell.column, cell.row);
  dc.SetFont(GetSheetFont());
  imp.SetTextColor(StandardColor(1));
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  imp.DrawText(text, r, false);
}

// Clears the two lowest bits and sets the bit worth 8, leaving the others alone: 5 becomes 4, then
// 12.
int OoGridView::AdjustTextFormat(int format) { return (format & ~3) | 8; }

void OoGridView::SetCellHelpTopic(const OoGridCell&) { SetPendingHelpTopic(-1); }

void OoGridView::DrawRowHeader(OoDC& dc, int, const OoRect& rect) { DrawPlainHeader(dc, rect); }

void OoGridView::DrawRowHeaders(OoDC& dc) {
  // This rectangle counts cells, not pixels, and its bottom is exclusive.
  const OoRect cells = layout->GetVisibleCells();
  for (int row = cells.top; row < cells.bottom; ++row)
    DrawRowHeader(dc, row, layout->RangeRect(OoCellRange{OoCellRange::RangeRowHeader, 0, row}));
}

void OoGridView::DrawColumnHeader(OoDC& dc, int, const OoRect& rect) { DrawPlainHeader(dc, rect); }

void OoGridView::DrawColumnHeaders(OoDC& dc) {
  const OoRect cells = layout->GetVisibleCells();
  for (int column = cells.left; column < cells.right; ++column)
    DrawColumnHeader(dc, column, layout->RangeRect(OoCellRange{OoCellRange::RangeColumnHeader, column, 0}));
}

void OoGridView::DrawCorner(OoDC& dc, const OoRect& rect) { DrawPlainHeader(dc, rect); }

void OoGridView::DrawTitleBand(OoDC&, const OoRect&) {}

void OoGridView::DrawFooter(OoDC&, const OoRect&) {}

void OoGridView::DrawOutsideArea(OoDC& dc) {
  // Where the shown cells end, against the bounds.
  const OoRect cells = layout->GetCellAreaRect();
  const OoRect& bounds = layout->bounds;
  const int cellsRight = cells.right;
  const int cellsBottom = cells.bottom;
  // With bounds of 300 x 200 from the origin and cells ending at (240, 160), the right strip is x
  // 240 to 300, y 0 to 160, the lower strip x 0 to 240, y 160 to 200, and the corner takes the
  // remaining 60 x 40.
  const bool right = cellsRight < bounds.right;
  const bool below = cellsBottom < bounds.bottom;
  if (!right && !below) return;
  DCImp& imp = dc.BackEnd();
  const OoColor shadow = SystemColor(kSysColorButtonShadow);
  const OoColor face = SystemColor(kSysColorButtonFace);
  imp.SetPenColor(shadow);
  imp.SetBrushColor(shadow);
  if (right) {
    // The fill comes before the separator line, which lies on the strip's first pixel column and
    // would otherwise be covered.
    imp.FillRect(OoRect{cellsRight, bounds.top, bounds.right, cellsBottom}, face);
    imp.MoveTo(cellsRight, bounds.top);
    imp.LineTo(cellsRight, cellsBottom);
  }
  if (below) {
    imp.FillRect(OoRect{bounds.left, cellsBottom, cellsRight, bounds.bottom}, face);
    imp.MoveTo(bounds.left, cellsBottom);
    imp.LineTo(cellsRight, cellsBottom);
  }
  if (right && below) imp.FillRect(OoRect{cellsRight, cellsBottom, bounds.right, bounds.bottom}, face);
}

void OoGridView::DrawCells(OoDC& dc, const OoRect& block) {
  // The override counts as a shown cursor as well, since DrawCursor and MoveCursor can repaint
  // before the controller's own state has changed.
  const bool cursorShown = m_controller->IsCursorShown() || m_cursorOverride.has_value();
  for (int row = block.top; row < block.bottom; ++row)
    for (int column = block.left; column < block.right; ++column) {
      const OoGridCell cell{column, row};
      // Held back until the ordinary cells are done, so that no neighbour paints over the cursor's
      // drawing.
      if (cursorShown && IsCursorCell(cell)) continue;
      DrawCell(dc, cell);
    }
  if (!cursorShown) return;
  // The override takes precedence over the controller's cell. The cursor may lie outside the block
  // being painted, in which case it is left out.
  const OoGridCell cursor = m_cursorOverride.value_or(m_controller->GetCurrentCell());
  if (cursor.column >= block.left && cursor.column < block.right && cursor.row >= block.top &&
      cursor.row < block.bottom)
    DrawCursorCell(dc, cursor);
}

// Checks in order of precedence: the override wins even when the controller shows no cursor, so
// during a move the result is the destination, not the cell the controller still holds.
std::optional<OoGridCell> OoGridView::CursorCellToDraw() const {
  if (m_cursorOverride.has_value()) return m_cursorOverride;
  if (!m_controller->IsCursorShown()) return std::nullopt;
  const OoGridCell current = m_controller->GetCurrentCell();
  if (m_cursorHidden.has_value() && current == *m_cursorHidden) return std::nullopt;
  return current;
}

bool OoGridView::IsCursorCell(const OoGridCell& cell) const {
  if (m_cursorOverride.has_value()) return cell == *m_cursorOverride;
  if (m_cursorHidden.has_value() && cell == *m_cursorHidden) return false;
  return cell == m_controller->GetCurrentCell();
}

void OoGridView::DrawPlainHeader(OoDC& dc, const OoRect& rect) {
  if (IsEmpty(rect)) return;
  dc.BackEnd().FillRect(rect, SystemColor(kSysColorButtonFace));
  dc.DrawBevelFrame(rect);
}

void OoGridView::DrawCurrentHeader(OoDC& dc, const OoRect& rect) {
  if (IsEmpty(rect)) return;
  const OoColor white = StandardColor(4);
  // Taking white as 255, a highlight channel of 51 gives (765 + 51) / 4 = 204.
  const OoColor highlight = SystemColor(kSysColorHighlight);
  // White with a quarter of the highlight colour.
  const OoColor tinted((white.Red() * 3 + highlight.Red()) / 4, (white.Green() * 3 + highlight.Green()) / 4,
                       (white.Blue() * 3 + highlight.Blue()) / 4);
  dc.BackEnd().GradientRect(rect, tinted, white, false);
  dc.DrawRectOutline(rect);
}

void OoGridView::DrawSelectedHeader(OoDC& dc, const OoRect& rect) {
  if (IsEmpty(rect)) return;
  dc.BackEnd().GradientRect(rect, SystemColor(kSysColorButtonFace), SystemColor(kSysColorButtonShadow), false);
  dc.DrawRaisedFrame(rect);
}

// ---------------------------------------------------------------- painting

void OoGridView::Draw(OoDC& dc) {
  OoRect update = PaintUpdateRect();
  // Without an update rectangle the whole client area is drawn.
  if (IsEmpty(update)) {
    const OoSize size = GetClientSize();
    update = OoRect{0, 0, size.width, size.height};
  }
  if (m_controller->IsCursorShown() || m_cursorOverride.has_value()) {
    Paint(dc, update);
    return;
  }
  // Off screen while the cursor is hidden: no flicker between the steps.
  OoMemoryDC buffer(dc, update);
  Paint(buffer, update);
}

void OoGridView::Paint(OoDC& dc, const OoRect& update) {
  // Just the cells are narrowed to the update rectangle. The bands and headers are drawn in full
  // on each paint, and after the cells, so they cover any cell that reaches under them.
  DrawCells(dc, layout->RectToCells(update));
  DrawOutsideArea(dc);
  const OoRect title = layout->RangeRect(OoCellRange{OoCellRange::RangeTitleBand});
  if (!IsEmpty(title)) DrawTitleBand(dc, title);
  const int rowHeader = m_controller->GetRowHeaderWidth();
  const int columnHeader = m_controller->GetColumnHeaderHeight();
  if (rowHeader > 0) DrawRowHeaders(dc);
  if (columnHeader > 0) DrawColumnHeaders(dc);
  if (rowHeader > 0 && columnHeader > 0) {
    // With bounds.top 0, a title of 30 and a column header of 20, the corner spans y 30 to 50.
    // When the header is not on top it starts at the last fully visible row instead.
    int e = layout->bounds.top + m_controller->GetTitleHeight();
    if (!m_controller->IsHeaderOnTop()) e = layout->rows.PositionOf(layout->rows.lastFullyVisible);
    DrawCorner(dc, OoRect{0, e, rowHeader, e + columnHeader});
  }
  if (const int footer = m_controller->GetFooterHeight(); footer > 0) {
    // The footer starts where the layout's bounds end and takes the client width, which can differ
    // from the width of the bounds.
    const OoSize client = GetClientSize();
    DrawFooter(dc, OoRect{0, layout->bounds.bottom, client.width, layout->bounds.bottom + footer});
  }
}

// ---------------------------------------------------------------- OoGridV

void OoGridView::CurrentCellChanged(const OoGridCell&, const OoGridCell&) {
  // The notification names just the property, not the cells; a listener can read the position
  // through "curX" and "curY".
  Notify(OoPropertyKey(GetControlId(), PropertyTag("curs")));
}

void OoGridView::RepaintCell(const OoGridCell& cell) {
  wxWindow* peer = GetPeer();
  if (peer == nullptr) return;
  const OoRect rect = layout->GetCellRect(cell.column, cell.row);
  if (IsEmpty(rect)) return;
  peer->RefreshRect(ToWx(rect), false);
  // Update paints before it returns. The cursor methods below depend on this, because they clear
  // their temporary cell immediately after the call; a deferred paint would no longer see it.
  peer->Update();
}

bool OoGridView::EraseCursor(const OoGridCell& cell) {
  m_cursorHidden = cell;
  RepaintCell(cell);
  m_cursorHidden.reset();
  return true;
}

void OoGridView::DrawCursor(const OoGridCell& cell) {
  m_cursorOverride = cell;
  RepaintCell(cell);
  m_cursorOverride.reset();
}

bool OoGridView::MoveCursor(const OoGridCell& from, const OoGridCell& to) {
  // With the destination as override, the first repaint draws the old cell as an ordinary one and
  // the second draws the new cell with the cursor. Neither repaint needs the controller to have
  // changed its current cell.
  m_cursorOverride = to;
  RepaintCell(from);
  RepaintCell(to);
  m_cursorOverride.reset();
  return true;
}

void OoGridView::ValidateRect(const OoRect&) {
  // The toolkit keeps no update region to take a rectangle out of; what is
  // pending simply gets painted.
}

void OoGridView::InvalidateRect(const OoRect& rect) {
  if (wxWindow* peer = GetPeer(); peer != nullptr && !IsEmpty(rect)) peer->RefreshRect(ToWx(rect), true);
}

void OoGridView::ApplyScroll(const OoGridScroll* scroll) {
  // One record can carry both axes. Each is handled on its own: shifted, repainted, or left alone
  // for other modes.
  if (scroll != nullptr) {
    const OoAxisScroll& columns = scroll->columns;
    // A column scroll affects the full height of the bounds between its two pixel positions; a row
    // scroll affects the full width likewise.
    const OoRect across{columns.startPixel, layout->bounds.top, columns.endPixel, layout->bounds.bottom};
    if (columns.mode == OoAxisScroll::ModeShift)
      ScrollOrInvalidate(across, columns.delta, 0);
    else if (columns.mode == OoAxisScroll::ModeRepaint)
      InvalidateRect(across);
    const OoAxisScroll& rows = scroll->rows;
    const OoRect down{layout->bounds.left, rows.startPixel, layout->bounds.right, rows.endPixel};
    if (rows.mode == OoAxisScroll::ModeShift)
      ScrollOrInvalidate(down, 0, rows.delta);
    else if (rows.mode == OoAxisScroll::ModeRepaint)
      InvalidateRect(down);
  }
  // Also reached without a scroll record, which is how InvalidateRangeAndUpdate gets its immediate
  // repaint.
  if (wxWindow* peer = GetPeer()) peer->Update();
}

void OoGridView::ScrollOrInvalidate(const OoRect& rect, int dx, int dy) {
  const OoSize size = GetClientSize();
  const OoRect client{0, 0, size.width, size.height};
  if (m_blitScroll) {
    // Keeps the rectangle ScrollClientArea returns, so that LastScrollInvalidation can report it;
    // the branch without pixel shifting reports the whole client area.
    m_lastScrollInvalid = ScrollClientArea(*this, rect, OoPoint{dx, dy}, &client);
    return;
  }
  m_lastScrollInvalid = client;
  if (wxWindow* peer = GetPeer()) peer->Refresh(true);
}

void OoGridView::UpdateScrollBars(const OoPoint& positions, const OoPoint& minimums, const OoPoint& ranges) {
  // Otherwise the controller's next update would bring back bars that ShowScrollBars took away.
  if (!m_scrollBarsShown) return;
  SetScrollRanges(*this, minimums, OoSize{ranges.x, ranges.y});
  SetScrollPositions(*this, positions);
}

// ---------------------------------------------------------------- window

OoSize OoGridView::AdjustSize(const OoSize& limit) { return GetPreferredSize(limit); }

OoSize OoGridView::GetPreferredSize(const OoSize& limit) {
  wxWindow* peer = GetPeer();
  const int barWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, peer);
  const int barHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, peer);
  // GetMetric gives -1 for a metric the platform does not know, so negative values count as 0.
  int width = layout->columns.totalSize + std::max(0, barWidth) + m_controller->GetRowHeaderWidth();
  int height = layout->rows.totalSize + std::max(0, barHeight) + m_controller->GetColumnHeaderHeight() +
               m_controller->GetTitleHeight() + m_controller->GetFooterHeight();
  // Three columns of 80, a bar of 16 and a row header of 40 make 296; a limit of 200 cuts that to
  // 200, while 0 means no limit and keeps 296.
  if (limit.width != 0 && limit.width < width) width = limit.width;
  if (limit.height != 0 && limit.height < height) height = limit.height;
  return OoSize{width, height};
}

void OoGridView::SetBounds(const OoRect& rect, bool repaint) {
  // The requested rectangle is remembered because the window may end up smaller: AdjustSize can
  // cut it to the content. The top left corner stays as asked.
  m_requestedBounds = rect;
  const OoSize size = AdjustSize(OoSize{rect.Width(), rect.Height()});
  OoPrintableWindow::SetBounds(OoRect{rect.left, rect.top, rect.left + size.width, rect.top + size.height}, repaint);
}

void OoGridView::OnAttached() {
#ifdef VQ10_HAVE_GTK
  // Overlay bars take less room than the desktop's bar sizes say; the size
  // rules count real bars.
  if (wxWindow* peer = GetPeer()) {
    GtkWidget* widget = static_cast<GtkWidget*>(peer->GetHandle());
    // The setting exists for scrolled windows alone, so the widget's type is checked before the
    // cast.
    if (widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
      gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
  }
#endif
  m_controller->Activate(true);
}

bool OoGridView::OnKey(const OoKeyEvent& key) { return m_controller->OnKey(key); }

bool OoGridView::OnScroll(const OoScrollEvent& event) { return m_controller->OnScroll(event); }

void OoGridView::OnSetFocus(wxWindow* previous) {
  OoPrintableWindow::OnSetFocus(previous);
  m_controller->OnSetFocus();
}

void OoGridView::OnKillFocus(wxWindow*) { m_controller->OnKillFocus(); }

int OoGridView::OnMouse(const OoMouseEvent& event) {
  if (event.kind == kMouseLeftPress) {
    // Focus is taken before the controller sees the press, so it handles the click in a window
    // that already has the keyboard.
    if (wxWindow* peer = GetPeer(); peer != nullptr && !peer->HasFocus()) peer->SetFocus();
  }
  return m_controller->OnMouse(event) ? 1 : 0;
}

bool OoGridView::OnSize(const OoRect& clientRect) {
  m_controller->OnSize(clientRect);
  // The whole client area is repainted, since the empty area and the footer depend on the window's
  // size and not just on newly exposed pixels.
  if (wxWindow* peer = GetPeer()) peer->Refresh(true);
  return true;
}

bool OoGridView::GetDlgCode(int& code) {
  code = 4;
  return true;
}

bool OoGridView::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.tag == 0 && (key.id == PropertyTag("curX") || key.id == PropertyTag("curY"))) {
    // Starts from the current cell so that one coordinate changes and the other stays: "curX" = 5
    // at column 2, row 3 gives column 5, row 3.
    OoGridCell cell = m_controller->GetCurrentCell();
    (key.id == PropertyTag("curX") ? cell.column : cell.row) = value.ToInt();
    m_controller->SetCurrentCell(cell);
    return true;
  }
  return OoPrintableWindow::SetValue(key, value);
}

bool OoGridView::GetValue(const OoPropertyKey& key, OoValue& value) {
  // Accepts the same keys as SetValue; any other key goes to the base window.
  if (key.tag == 0 && (key.id == PropertyTag("curX") || key.id == PropertyTag("curY"))) {
    const OoGridCell cell = m_controller->GetCurrentCell();
    value = OoValue(key.id == PropertyTag("curX") ? cell.column : cell.row);
    return true;
  }
  return OoPrintableWindow::GetValue(key, value);
}
