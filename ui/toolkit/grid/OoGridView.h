#pragma once
// OoGridView: the grid window. A printable window that owns (or borrows) a
// controller and implements the OoGridV calls the controller makes: it routes
// keys, mouse, scroll, size and focus events to the controller, paints the
// cells, headers, title band and the empty area around the cells, shifts
// pixels when it scrolls, keeps its scroll bars and sizes itself to its
// content. The base draws placeholder cells "column:row"; the exportable,
// editable and tree grids draw their own contents.
//
// The cursor frame is never drawn outside a paint: the cursor cell is
// invalidated and repainted at once, and the controller's cursor state
// decides what the paint draws there. Painting with the cursor hidden goes
// off screen first.
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridV.h"

#include <optional>
#include <string>

class OoDC;

class OoGridView : public OoPrintableWindow, public OoGridV {
 public:
  OoGridView(wxWindow* parent, int controlId, int columnCount, int rowCount, const std::string& name = {});
  ~OoGridView() override;

  // Deletes an owned previous controller; the grid takes the new one's
  // layout.
  void SetController(OoController* controller, bool owned);
  OoController& Controller() { return *m_controller; }
  void ShowScrollBars(bool on);
  void SetBlitScrolling(bool on) { m_blitScroll = on; }
  bool IsBlitScrolling() const { return m_blitScroll; }
  // Releases a capture this window holds; the controller's Deactivate.
  bool EndDrag();
  void ActivateCursor();
  const OoRect& GetRequestedBounds() const { return m_requestedBounds; }
  // What the last ScrollOrInvalidate invalidated.
  const OoRect& LastScrollInvalidation() const { return m_lastScrollInvalid; }

  // Drawing slots of the grids.
  virtual void DrawCursorCell(OoDC& dc, const OoGridCell& cell);
  virtual void DrawCell(OoDC& dc, const OoGridCell& cell);
  virtual int AdjustTextFormat(int format);
  virtual void SetCellHelpTopic(const OoGridCell& cell);
  virtual void DrawRowHeader(OoDC& dc, int row, const OoRect& rect);
  virtual void DrawRowHeaders(OoDC& dc);
  virtual void DrawColumnHeader(OoDC& dc, int column, const OoRect& rect);
  virtual void DrawColumnHeaders(OoDC& dc);
  virtual bool HasVerticalHeadings() { return false; }
  virtual void DrawCorner(OoDC& dc, const OoRect& rect);
  virtual void DrawTitleBand(OoDC& dc, const OoRect& rect);
  virtual void DrawOutsideArea(OoDC& dc);
  // The band below the cells (the controller's footer height); nothing here.
  virtual void DrawFooter(OoDC& dc, const OoRect& rect);
  // Cells of the block (exclusive right and bottom).
  virtual void DrawCells(OoDC& dc, const OoRect& block);

  static void DrawPlainHeader(OoDC& dc, const OoRect& rect);
  static void DrawCurrentHeader(OoDC& dc, const OoRect& rect);
  static void DrawSelectedHeader(OoDC& dc, const OoRect& rect);

  // OoGridV.
  void CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) override;
  bool EraseCursor(const OoGridCell& cell) override;
  void DrawCursor(const OoGridCell& cell) override;
  void ValidateRect(const OoRect& rect) override;
  void InvalidateRect(const OoRect& rect) override;
  void ApplyScroll(const OoGridScroll* scroll) override;
  void ScrollOrInvalidate(const OoRect& rect, int dx, int dy) override;
  bool MoveCursor(const OoGridCell& from, const OoGridCell& to) override;
  void UpdateScrollBars(const OoPoint& positions, const OoPoint& minimums, const OoPoint& ranges) override;

  // Window operations.
  void SetBounds(const OoRect& rect, bool repaint) override;
  void OnAttached() override;
  bool OnKey(const OoKeyEvent& key) override;
  bool OnScroll(const OoScrollEvent& event) override;
  void OnSetFocus(wxWindow* previous) override;
  void OnKillFocus(wxWindow* next) override;
  int OnMouse(const OoMouseEvent& event) override;
  bool OnSize(const OoRect& clientRect) override;
  std::string GetClassName() override { return "ZRGRIDVIEW"; }
  bool GetDlgCode(int& code) override;
  void Draw(OoDC& dc) override;
  // GetPreferredSize.
  OoSize AdjustSize(const OoSize& limit) override;
  // The size that shows every cell, the headers, the footer and both scroll
  // bars, cut to the limit where it is not 0.
  virtual OoSize GetPreferredSize(const OoSize& limit);

  // "curX" and "curY": the current cell's column and row, set without
  // redrawing.
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;

 protected:
  // The cell a paint draws as the cursor now: the one a cursor move or show
  // paints, else the current cell while the cursor is shown; none otherwise.
  std::optional<OoGridCell> CursorCellToDraw() const;

 private:
  void Paint(OoDC& dc, const OoRect& update);
  // Invalidates the cell's rectangle and repaints it at once.
  void RepaintCell(const OoGridCell& cell);
  bool IsCursorCell(const OoGridCell& cell) const;

  OoController* m_controller = nullptr;
  bool m_ownsController = false;
  bool m_blitScroll = true;
  bool m_scrollBarsShown = true;
  OoRect m_requestedBounds;
  OoRect m_lastScrollInvalid;
  // The cell a MoveCursor repaints as the cursor before the controller has
  // made it current.
  std::optional<OoGridCell> m_cursorOverride;
  std::optional<OoGridCell> m_cursorHidden;
};
