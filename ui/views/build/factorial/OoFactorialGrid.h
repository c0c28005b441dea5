#pragma once
// OoFactorialGrid: the table of regular two-level fractions on the first page
// of a regular two-level factorial (window "OoFactorialGrid", control 101).
// Column c stands for c + 2 factors (2 to 21), row r for 2^(r+2) runs (4 to
// 512). A cell shows the fraction 2^k (the full factorial, on the diagonal)
// or 2^(k-p) with its resolution in Roman numerals, filled by resolution:
// white for the full factorial, green for V and above, yellow for IV, red
// for III, grey where there is no fraction. The cursor cell is black with
// its text in the cell's colour. The resolutions follow the builder's block
// generators. Its controller (OoFactorialGridController) is its own.
#include "foundation/values/OoColor.h"
#include "ui/toolkit/grid/OoGridView.h"

#include <string>

class OoBuildContext;
class OoFactorialGridController;
class OoWnd;
struct OoEntryStyle;

// The Roman numeral of a resolution: "" for 0 (and below), "I" to "XX",
// "XX+" from 21 on.
std::string RomanResolution(int resolution);

// The colour classes of the cells.
enum class FractionClass { kFull, kUnavailable, kHigh, kThree, kFour };
// The class of k factors at resolution R: k < R full; R = 3; R = 4; R < 3
// unavailable; R >= 5 high.
FractionClass FractionClassOf(int factors, int resolution);

// What a cell shows: the base "2" (empty for a cell without text), the
// exponent ("k" on the diagonal, "k-p" below it) and the resolution's
// numeral (fractions only).
struct FactorialCellTexts {
  std::string base;
  std::string exponent;
  std::string numeral;
};

class OoFactorialGrid : public OoGridView {
 public:
  static constexpr int kGridId = 101;

  // The grid over the context's builder; page is told the controller's
  // notifications (may be null).
  OoFactorialGrid(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, OoWnd* page);

  // The fill of a class. On a display of one bit per pixel the resolution
  // colours are white as well.
  static OoColor ClassColor(FractionClass kind, bool monochrome);
  // The resolution the cell shows, for the builder's block generators.
  int ResolutionAt(const OoGridCell& cell) const;
  FractionClass ClassAt(const OoGridCell& cell) const;
  FactorialCellTexts TextsAt(const OoGridCell& cell) const;
  // The side s of a cell (cells are 1.5 s by s, the headers s).
  int GetCellSide() const { return m_side; }

  void DrawCell(OoDC& dc, const OoGridCell& cell) override;
  void DrawCursorCell(OoDC& dc, const OoGridCell& cell) override;
  void DrawColumnHeader(OoDC& dc, int column, const OoRect& rect) override;
  void DrawRowHeader(OoDC& dc, int row, const OoRect& rect) override;
  bool CanStartDrag(int flags, const OoPoint& point) override;

  OoFactorialGridController& GridController();

 private:
  void PaintCell(OoDC& dc, const OoGridCell& cell, bool cursor);
  void DrawHeaderText(OoDC& dc, const std::string& text, const OoRect& rect);
  int BlockCode() const;

  OoBuildContext& m_context;
  int m_side = 20;
  bool m_monochrome = false;
};
