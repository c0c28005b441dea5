/*
 * Paints a table of two-level fractions and works out each cell's text and colour from its
 * position alone. Column and row become factor and run counts by adding 2, the resolution comes
 * from the fraction table for the builder's current block code, and from it follow the colour
 * class and the numeral. No resolution is cached, so a repaint is enough to show a changed
 * builder. The constructor installs the controller before it sizes the layout through it.
 */
#include "ui/views/build/factorial/OoFactorialGrid.h"

#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "design/steps/FractionResolution.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/TextMeasurement.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/OoFontSpec.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/views/build/entry/OoEntryStyle.h"
#include "ui/views/build/factorial/OoFactorialGridController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHeaderTextColor = 4;
constexpr int kLargestNumeral = 20;

OoFontSpec DoubleHeight(const OoFontSpec& font) {
  OoFontSpec big = font;
  // A height of 0 or below counts as 1, so the doubled font never asks for height 0.
  big.SetCharHeight(2 * std::max(1, font.GetCharHeight()));
  return big;
}

// s: the larger of " 000 " in the sheet font and 1.5 times the height of a
// double-height "2".
int CellSide() {
  const OoFontSpec& sheet = GetSheetFont();
  const int wide = MeasureTextInFont(" 000 ", sheet).width;
  const int tall = MeasureTextInFont("2", DoubleHeight(sheet)).height;
  // With a "2" 33 units tall, 1.5 times that is 49.5 and rounds to 50; the text width wins only if
  // it is larger.
  return std::max(wide, static_cast<int>(std::lround(1.5 * tall)));
}

}  // namespace

// Tens become X's and the units come from the table: 14 gives "X" and "IV", 20 gives "XX" and an
// empty unit. The two early returns keep the index and the string length from going negative and
// cap the length.
std::string RomanResolution(int resolution) {
  if (resolution <= 0) return {};
  if (resolution > kLargestNumeral) return "XX+";
  static const char* const kOnes[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  std::string text(static_cast<std::size_t>(resolution / 10), 'X');
  return text + kOnes[resolution % 10];
}

// The test for the full factorial must come first. Two factors at resolution 3 are full, while
// three factors at resolution 3 fall through to kThree. A resolution of 0 passes the first three
// tests and ends as kUnavailable.
FractionClass FractionClassOf(int factors, int resolution) {
  if (factors < resolution) return FractionClass::kFull;
  if (resolution == 3) return FractionClass::kThree;
  if (resolution == 4) return FractionClass::kFour;
  if (resolution < 3) return FractionClass::kUnavailable;
  return FractionClass::kHigh;
}

OoFactorialGrid::OoFactorialGrid(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& /*style*/, OoWnd* page)
    : OoGridView(parent, kGridId, kFractionTableColumns, kFractionTableRows, "OoFactorialGrid"), m_context(context) {
  // Read once here, so the colours keep this choice for the life of the grid.
  m_monochrome = GetScreenColorDepth() == 1;
  auto* controller = new OoFactorialGridController(this, page);
  SetController(controller, true);
  m_side = CellSide();
  // A side of 50 gives cells 75 wide and 50 high.
  const int width = static_cast<int>(std::lround(1.5 * m_side));
  controller->GetLayout().ResetLayout(OoSize{kFractionTableColumns, kFractionTableRows}, OoSize{width, m_side},
                                      OoSize{width, m_side}, OoRect{0, 0, 1, 1});
  controller->SetHeaderValues(m_side, m_side, true, 0);
}

// The unchecked cast relies on the constructor having installed this controller type; installing
// another type would make it undefined behaviour.
OoFactorialGridController& OoFactorialGrid::GridController() {
  return static_cast<OoFactorialGridController&>(Controller());
}

OoColor OoFactorialGrid::ClassColor(FractionClass kind, bool monochrome) {
  switch (kind) {
    case FractionClass::kFull:
      return OoColor(255, 255, 255);
    case FractionClass::kUnavailable:
      return OoColor(128, 128, 128);
    case FractionClass::kHigh:
      return monochrome ? OoColor(255, 255, 255) : OoColor(0, 192, 0);
    case FractionClass::kThree:
      return monochrome ? OoColor(255, 255, 255) : OoColor(255, 0, 0);
    case FractionClass::kFour:
      return monochrome ? OoColor(255, 255, 255) : OoColor(255, 255, 0);
  }
  // Reached only by a value outside the enumeration, since the switch handles each enumerator.
  return OoColor(255, 255, 255);
}

// Asks the context for its current builder on each call, so a replaced builder is picked up;
// without a builder the code is 0.
int OoFactorialGrid::BlockCode() const {
  const DesignBuilderInterface* builder = m_context.GetCurrentBuilder();
  return builder != nullptr ? builder->GetFractionValueC() : 0;
}

// The table key takes the zero-based column and row, not the factor and run counts.
int OoFactorialGrid::ResolutionAt(const OoGridCell& cell) const {
  return GetFractionResolutionAt(OoFractionKey{cell.column, cell.row}, BlockCode());
}

FractionClass OoFactorialGrid::ClassAt(const OoGridCell& cell) const {
  return FractionClassOf(cell.column + 2, ResolutionAt(cell));
}

void OoFactorialGrid::DrawCell(OoDC& dc, const OoGridCell& cell) { PaintCell(dc, cell, false); }

void OoFactorialGrid::DrawCursorCell(OoDC& dc, const OoGridCell& cell) {
  // The help topic is set as part of painting, so it follows the cursor whenever the cursor cell
  // is drawn.
  SetCellHelpTopic(cell);
  PaintCell(dc, cell, true);
}

void OoFactorialGrid::PaintCell(OoDC& dc, const OoGridCell& cell, bool cursor) {
  const OoRect r = layout->GetCellRect(cell.column, cell.row);
  if (r.Width() <= 0 || r.Height() <= 0) return;
  const int k = cell.column + 2;
  // k is the number of factors and p how many of them are generated. Column 3, row 2 gives k = 5
  // and p = 1, a half fraction in 16 runs.
  const int p = k - (cell.row + 2);
  const OoColor fill = ClassColor(FractionClassOf(k, ResolutionAt(cell)), m_monochrome);
  const OoColor black(0, 0, 0);
  DCImp& imp = dc.BackEnd();
  imp.FillRect(r, cursor ? black : fill);
  imp.SetPenColor(black);
  // Only the right and bottom edges are drawn; the left and top lines come from the neighbouring
  // cells, which keeps the lines single.
  imp.MoveTo(r.right - 1, r.top);
  imp.LineTo(r.right - 1, r.bottom - 1);
  imp.LineTo(r.left - 1, r.bottom - 1);

  const FactorialCellTexts texts = TextsAt(cell);
  // A cell without text keeps its fill and lines.
  if (texts.base.empty()) return;
  imp.SetTextColor(cursor ? fill : black);
  const OoFontSpec& sheet = GetSheetFont();
  const int middleY = (r.top + r.bottom) / 2;
  // x is the seam of the text: the large "2" ends there, and the exponent above the middle and the
  // numeral below it start there. In a cell 75 wide from 0 the seam is at 37 for a full factorial
  // and at 25 for a fraction, whose longer exponent needs more room.
  const int x = p == 0 ? (r.left + r.right) / 2 : r.left + r.Width() / 3;
  dc.SetFont(DoubleHeight(sheet));
  dc.SetTextAlign(kAlignRight, kAlignMiddle);
  imp.TextOut(texts.base, OoPoint{x, middleY});
  dc.SetFont(sheet);
  dc.SetTextAlign(kAlignLeft, kAlignBottom);
  imp.TextOut(texts.exponent, OoPoint{x, middleY});
  if (!texts.numeral.empty()) {
    dc.SetTextAlign(kAlignLeft, kAlignTop);
    imp.TextOut(texts.numeral, OoPoint{x, middleY});
  }
}

// Text depends on counts: n base factors can carry at most 2^n - 1 factors, so row 0 shows "3-1"
// for three factors and nothing for four. Cells with fewer factors than base factors stay empty
// too. The test n < 30 keeps the shift within int.
FactorialCellTexts OoFactorialGrid::TextsAt(const OoGridCell& cell) const {
  const int k = cell.column + 2;
  const int n = cell.row + 2;
  const int p = k - n;
  FactorialCellTexts texts;
  if (p == 0) {
    texts.base = "2";
    texts.exponent = std::to_string(k);
  } else if (p > 0 && n < 30 && k < (1 << n)) {
    texts.base = "2";
    texts.exponent = std::to_string(k) + "-" + std::to_string(p);
    texts.numeral = RomanResolution(ResolutionAt(cell));
  }
  return texts;
}

void OoFactorialGrid::DrawHeaderText(OoDC& dc, const std::string& text, const OoRect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  DrawPlainHeader(dc, rect);
  dc.SetFont(GetSheetFont());
  dc.BackEnd().SetTextColor(UiElementColor(kHeaderTextColor));
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  dc.BackEnd().DrawText(text, rect, false);
}

void OoFactorialGrid::DrawColumnHeader(OoDC& dc, int column, const OoRect& rect) {
  DrawHeaderText(dc, std::to_string(column + 2), rect);
}

void OoFactorialGrid::DrawRowHeader(OoDC& dc, int row, const OoRect& rect) {
  // Row 0 gives 4 and row 7 gives 512.
  DrawHeaderText(dc, std::to_string(1 << (row + 2)), rect);
}

bool OoFactorialGrid::CanStartDrag(int /*flags*/, const OoPoint& /*point*/) { return false; }
