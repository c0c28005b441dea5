/*
 * Shows a matrix as a grid in one of two modes: numbers, or coloured boxes above a legend strip
 * that follows the current cell. The table holds the mode, the selection and the mapping from grid
 * positions to matrix elements, while the controller holds the sizes, so a change to the table has
 * to be followed by a sync, a relayout or a matching controller edit. On the graph column grid,
 * preferences stored by element kind decide at attach what is shown, and a choice marked as
 * default is written back to them. Commands come in through Notify.
 */
#include "ui/views/analysis/matrices/MatrixGrid.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/StringUtils.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphColumnMatrixPrefs.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/WindowNotificationKeys.h"
#include "ui/views/analysis/matrices/MatrixCellColor.h"
#include "ui/views/analysis/matrices/MatrixGridMenu.h"
#include "ui/views/graphs/TEditableString.h"

#include <armadillo>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kLegendBarWidth = 40;
constexpr int kLegendBarHeight = 15;
constexpr int kLegendInset = 5;
constexpr OoColor kRed{255, 0, 0};
constexpr OoColor kBlue{0, 0, 255};
constexpr OoColor kWhite{255, 255, 255};
// The sample texts the layout measures, never the values.
constexpr const char* kRowHeaderSample = "STANDARD ORDER";
constexpr const char* kColumnHeaderSample = "XXXXXXXXXXXXXXXXX";
constexpr const char* kNumberSample = "-0.000000";

// Made on the first call and shared by the grids of all matrix types. It starts empty, and
// SelectRowsAndColumns does nothing until SetMatrixElementChooser has filled it.
MatrixElementChooser& ElementChooser() {
  static MatrixElementChooser chooser;
  return chooser;
}

int TextWidth(const std::string& text) { return MeasureText(GetSheetFont(), text).width; }
int TextHeight(const std::string& text) { return MeasureText(GetSheetFont(), text).height; }

std::string JoinLabels(const OoChoiceList& labels) {
  std::string text;
  for (int i = 0; i < labels.Count(); ++i) text += (i > 0 ? "|" : "") + labels.LabelAt(i);
  return text;
}

}  // namespace

OoMatrixLegendBar MatrixLegendBarIn(const OoRect& strip) {
  OoMatrixLegendBar bar;
  // A strip with left 0 and top 100 gives a bar from 5 to 45 across and from 105 to 120 down.
  bar.left = strip.left + kLegendInset;
  bar.top = strip.top + kLegendInset;
  bar.right = bar.left + kLegendBarWidth;
  bar.bottom = bar.top + kLegendBarHeight;
  return bar;
}

int MatrixLegendMarkerX(const OoMatrixLegendBar& bar, double value) {
  const int centre = bar.Centre();
  const double magnitude = std::fabs(value);
  // The value must be a number from -1 to 1: DrawFooter clamps it and keeps missing values and NaN
  // out, since casting a NaN to int is undefined. Magnitudes under 3e-12 count as zero.
  if (magnitude < 3e-12) return centre;
  // For a bar from 5 to 45 with its centre at 25, a value of 0.5 gives 25 + 18 * 0.5 = 34 and 1
  // gives 43. The 2 taken off leaves room for the marker, which is 2 wide and so ends at the bar's
  // right edge.
  if (value > 0) return centre + static_cast<int>((bar.right - centre - 2) * magnitude);
  return centre - static_cast<int>((centre - bar.left - 2) * magnitude);
}

std::string MatrixLegendText(double value) {
  // Tested before formatting, so a missing marker value is not printed as a number. A value of
  // 0.456 reads "Correlation: 0.46".
  if (IsMissing(value) || std::isnan(value)) return "Correlation: Undefined";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return std::string("Correlation: ") + text;
}

void SetMatrixElementChooser(MatrixElementChooser chooser) { ElementChooser() = std::move(chooser); }

int GraphColumnMatrixPrefFor(int elementKind) {
  using P = OoGraphColumnMatrixPrefs;
  switch (elementKind) {
    case 0:
      return P::kFactors;
    case 1:
      return P::kResponses;
    case 20:
      return P::kStdOrder;
    case 21:
      return P::kRun;
    case 22:
      return P::kBlock;
    case 23:
      return P::kGroup;
    case 24:
      return P::kDesignID;
    case 25:
      return P::kSpaceType;
    case 26:
      return P::kBuildType;
    // The two users of -1 treat it differently: StoreDefaultKinds skips such a kind, while
    // ApplyElementPreferences counts its elements as hidden.
    default:
      return -1;
  }
}

// ---------------------------------------------------------------- construction and layout

template <class M>
MatrixGrid<M>::MatrixGrid(wxWindow* parent, std::shared_ptr<MatrixTable<M>> table, int controlId, bool showValues,
                          bool axisCorner)
    : OoGridEdit(parent, controlId, table, "MatrixGrid"),
      m_matrixTable(std::move(table)),
      m_axisCorner(axisCorner),
      m_rowHeadersToBottom(!axisCorner) {
  // Turned by 90 degrees a text is as long as it is wide.
  Controller().SetHeaderValues(TextWidth(kRowHeaderSample), TextWidth(kColumnHeaderSample), true, 0);
  // The footer is the legend strip, which belongs to the coloured mode. A height of 0 switches it
  // off, and RepaintFooter relies on that.
  Controller().SetFooterHeight(showValues ? 0 : kMatrixLegendHeight);
  SetPrintOption(1);
  if (controlId == kMatrixGridZ) m_matrixTable->SetNumberFormat("0");
  m_matrixTable->SetShowValues(showValues);
  commitOnMove = false;
}

// Measures headers, cells and footer afresh from the sheet font and the table, so it has to run
// again after a change of labels, selection, mode or font. It changes sizes inside the grid but
// not the window's bounds.
template <class M>
void MatrixGrid<M>::FitLayout() {
  const int w = TextWidth("00");
  const int h = w;
  const OoSize header = m_matrixTable->GetHeaderExtent(TextWidth);
  OoController& controller = Controller();
  controller.SetHeaderValues(header.width + w, header.height + h, true, 0);
  const int rowHeight = TextHeight("G") + 2;
  const bool values = m_matrixTable->ShowsValues();
  // In the coloured mode the column width equals the row height, which makes the cells square.
  controller.SetDefaultColumnWidth(values ? TextWidth(kNumberSample) : rowHeight);
  controller.SetDefaultRowHeight(rowHeight);
  controller.SetFooterHeight(values ? 0 : kMatrixLegendHeight);
  const OoSize client = GetClientSize();
  // The controller is resized only once the window has a real client area; the sizes set above
  // stay in place until then.
  if (client.width > 0 && client.height > 0) controller.OnSize(OoRect{0, 0, client.width, client.height});
  InvalidateRect(OoRect{0, 0, std::max(client.width, 1), std::max(client.height, 1)});
}

template <class M>
void MatrixGrid<M>::OnAttached() {
  OoGridEdit::OnAttached();
  Controller().Activate(true);
  // Hidden elements have to leave the table before SyncToTable and FitLayout, so that the extent,
  // the header sizes and the preferred size below count just the elements that remain.
  if (GetControlId() == kGraphColumnMatrixGridId) ApplyElementPreferences();
  SyncToTable(false, false);
  FitLayout();
  cellCursor->ApplyFont();
  SetEditable(true);
  ShowScrollBars(true);
  const OoSize work = GetDesktopWorkAreaSize();
  const OoSize size = GetPreferredSize(OoSize{work.width - 30, work.height - 30});
  SetBounds(OoRect{0, 0, size.width, size.height}, true);
}

template <class M>
OoSize MatrixGrid<M>::GetPreferredSize(const OoSize& limit) {
  // The base is asked without a limit, and the limit is applied last. It therefore wins over the
  // legend's minimum width, and a 0 in either direction means no limit there.
  OoSize size = OoGridEdit::GetPreferredSize(OoSize{});
  // The legend needs 55 plus the width of its text. The text for an undefined value is measured
  // because it is longer than one with a two-decimal number, so the width need not change as the
  // current cell moves.
  if (!m_matrixTable->ShowsValues())
    size.width = std::max(
        size.width, kLegendInset + kLegendBarWidth + 5 + TextWidth(MatrixLegendText(kMissingValue)) + kLegendInset);
  if (limit.width != 0) size.width = std::min(size.width, limit.width);
  if (limit.height != 0) size.height = std::min(size.height, limit.height);
  return size;
}

// ---------------------------------------------------------------- the editor

template <class M>
void MatrixGrid<M>::PrepareCellEditor(const OoGridCell& cell) {
  if (!cellCursor) return;
  if (m_matrixTable->ShowsValues()) {
    cellCursor->SwitchToStaticText();
    return;
  }
  cellCursor->SwitchToColorBox();
  OoValue value;
  m_matrixTable->GetCell(cell.column, cell.row, value);
  const bool missing = IsMissing(value.ToDouble());
  // A missing value and 0 both come out in the neutral colour, so the X is what tells them apart.
  cellCursor->SetColorTitle(missing ? "X" : "");
  cellCursor->SetColor(MatrixCellColor(kRed, kBlue, value));
}

// The editor type is chosen before the value is loaded, so the value goes into the editor that
// fits the current mode.
template <class M>
void MatrixGrid<M>::LoadCellEditor(const OoGridCell& cell) {
  PrepareCellEditor(cell);
  LoadCellValue(cell);
}

template <class M>
void MatrixGrid<M>::BeginCellEdit(const OoGridCell&) {
  if (!cellCursor) return;
  if (m_matrixTable->ShowsValues())
    cellCursor->SwitchToStaticText();
  else
    cellCursor->SwitchToColorBox();
}

template <class M>
int MatrixGrid<M>::CanEditCell(const OoGridCell&) {
  return 1;
}

template <class M>
bool MatrixGrid<M>::MoveCursor(const OoGridCell& from, const OoGridCell& to) {
  if (m_matrixTable->ShowsValues()) return OoGridEdit::MoveCursor(from, to);
  return MoveCellCursor(from, to);
}

template <class M>
bool MatrixGrid<M>::IsEditCommandEnabled(int commandId) {
  // Both copy commands are answered without asking the base, in either mode.
  if (commandId == kEditCopy || commandId == kCommandCopyWithHeadings) return true;
  return OoGridEdit::IsEditCommandEnabled(commandId);
}

template <class M>
void MatrixGrid<M>::AutoFitColumn(int column, bool growOnly, bool redraw) {
  if (m_matrixTable->ShowsValues()) {
    OoGridEdit::AutoFitColumn(column, growOnly, redraw);
    return;
  }
  if (column < 0) return;
  // Coloured cells have no text to fit, so the width is fixed and growOnly has no effect: a wide
  // column can become narrower.
  SetColumnWidth(column, TextWidth("G") + 2, redraw);
}

// ---------------------------------------------------------------- drawing

template <class M>
void MatrixGrid<M>::DrawCorner(OoDC& dc, const OoRect& rect) {
  OoGridEdit::DrawCorner(dc, rect);
  if (!m_axisCorner || rect.Width() <= 0 || rect.Height() <= 0) return;
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(StandardColor(1));
  imp.SetTextColor(StandardColor(1));
  dc.SetFont(GetSheetFont());
  const OoSize size = imp.GetTextExtent("X");
  // The letters go into the two corners the diagonal leaves free. A line rising to the right has X
  // at the lower right and Y at the upper left; a falling line has X at the upper right and Y at
  // the lower left.
  const bool headersDown = m_rowHeadersToBottom;
  if (!headersDown) {
    imp.MoveTo(rect.left, rect.bottom - 1);
    imp.LineTo(rect.right - 1, rect.top);
  } else {
    imp.MoveTo(rect.left, rect.top);
    imp.LineTo(rect.right - 1, rect.bottom - 1);
  }
  dc.SetTextAlign(kAlignLeft, kAlignTop);
  const int xLeft = rect.right - 3 - size.width;
  const OoRect lowerRight{xLeft, rect.bottom - size.height - 1, rect.right - 3, rect.bottom - 1};
  const OoRect upperRight{xLeft, rect.top + 1, rect.right - 3, rect.top + 1 + size.height};
  const OoRect upperLeft{rect.left + 3, rect.top + 1, rect.left + 3 + size.width, rect.top + 1 + size.height};
  const OoRect lowerLeft{rect.left + 3, rect.bottom - size.height - 1, rect.left + 3 + size.width, rect.bottom - 1};
  imp.DrawText("X", headersDown ? upperRight : lowerRight, false);
  imp.DrawText("Y", headersDown ? lowerLeft : upperLeft, false);
}

template <class M>
void MatrixGrid<M>::DrawRowHeaders(OoDC& dc) {
  OoGridEdit::DrawRowHeaders(dc);
  if (!m_rowHeadersToBottom || layout == nullptr) return;
  const int width = Controller().GetRowHeaderWidth();
  const OoRect cells = layout->GetCellAreaRect();
  // With the cell area starting at 40 and rows totalling 200, the rows end at 240; if the layout's
  // bottom is 300, the header column is continued as a plain header from 240 to 300. Rows that
  // reach the bottom leave nothing to fill.
  const int top = std::max(cells.top, static_cast<int>(layout->rows.totalSize) + cells.top);
  if (top < layout->bounds.bottom && width > 0)
    DrawPlainHeader(dc, OoRect{layout->bounds.left, std::min(top, cells.bottom), width, layout->bounds.bottom});
}

template <class M>
double MatrixGrid<M>::GetLegendValue() {
  const OoGridCell cell = Controller().GetCurrentCell();
  const OoTableExtent extent = m_matrixTable->GetExtent();
  // The current cell may be unset, or may lie outside the table after elements were removed. The
  // missing value then gives the "Undefined" text and no marker.
  if (cell.column < 0 || cell.row < 0 || cell.column >= extent.columns || cell.row >= extent.rows) return kMissingValue;
  OoValue value;
  m_matrixTable->GetCell(cell.column, cell.row, value);
  return value.ToDouble();
}

template <class M>
void MatrixGrid<M>::DrawFooter(OoDC& dc, const OoRect& strip) {
  if (m_matrixTable->ShowsValues() || strip.Width() <= 0 || strip.Height() <= 0) return;
  DCImp& imp = dc.BackEnd();
  imp.FillRect(strip, UiElementColor(1));
  const OoMatrixLegendBar bar = MatrixLegendBarIn(strip);
  // In a strip too small for the bar just the background is painted.
  if (bar.right > strip.right || bar.bottom > strip.bottom) return;
  const int centre = bar.Centre();
  // Two gradients meet in white at the centre, which stands for 0. Blue and red are the same end
  // colours that PrepareCellEditor passes for the cells.
  imp.GradientRect(OoRect{bar.left, bar.top, centre, bar.bottom}, kBlue, kWhite, true);
  imp.GradientRect(OoRect{centre, bar.top, bar.right, bar.bottom}, kWhite, kRed, true);
  imp.SetPenColor(StandardColor(1));
  dc.DrawRectOutline(OoRect{bar.left, bar.top, bar.right, bar.bottom});
  dc.SetFont(GetSheetFont());
  imp.SetTextColor(StandardColor(1));
  const OoSize minus = imp.GetTextExtent("-1");
  const OoSize one = imp.GetTextExtent("1");
  dc.SetTextAlign(kAlignLeft, kAlignTop);
  imp.DrawText("-1", OoRect{bar.left + 2, bar.bottom + 2, bar.left + 2 + minus.width, bar.bottom + 2 + minus.height},
               false);
  imp.DrawText("1", OoRect{bar.right - 2 - one.width, bar.bottom + 2, bar.right - 2, bar.bottom + 2 + one.height},
               false);
  const double v = GetLegendValue();
  const std::string text = MatrixLegendText(v);
  if (!IsMissing(v) && !std::isnan(v)) {
    // The marker is clamped but the text is not: a value of 3 puts the marker at the right end and
    // still reads 3.00.
    const int x = MatrixLegendMarkerX(bar, std::clamp(v, -1.0, 1.0));
    imp.FillRect(OoRect{x, bar.top - 2, x + 2, bar.bottom + 2}, StandardColor(1));
  }
  const OoSize size = imp.GetTextExtent(text);
  const int textTop = bar.top + (kLegendBarHeight - size.height) / 2;
  imp.DrawText(text, OoRect{bar.right + 5, textTop, bar.right + 5 + size.width, textTop + size.height}, false);
}

template <class M>
void MatrixGrid<M>::RepaintFooter() {
  const int footer = Controller().GetFooterHeight();
  if (footer <= 0 || layout == nullptr) return;
  const OoSize client = GetClientSize();
  // The legend lies directly below the layout's bounds, so the cells themselves need no repaint.
  InvalidateRect(OoRect{0, layout->bounds.bottom, client.width, layout->bounds.bottom + footer});
}

template <class M>
void MatrixGrid<M>::CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) {
  OoGridEdit::CurrentCellChanged(newCell, oldCell);
  // The legend reads the current cell when it is painted, so a move of the cursor leaves it out of
  // date until this repaint.
  RepaintFooter();
}

// ---------------------------------------------------------------- commands

template <class M>
void MatrixGrid<M>::ToggleValues() {
  OoController& controller = Controller();
  const bool shown = controller.IsCursorShown();
  // The cursor's editor depends on the mode, so it is taken down before the switch and brought
  // back afterwards, if it was shown at all. Column widths also depend on the mode, but they are
  // left to the relayout that MatrixDialog sends next.
  if (shown) controller.HideCursor();
  m_matrixTable->SetShowValues(!m_matrixTable->ShowsValues());
  SetEditable(true);
  controller.SetFooterHeight(m_matrixTable->ShowsValues() ? 0 : kMatrixLegendHeight);
  if (shown) controller.ShowCursor();
}

template <class M>
bool MatrixGrid<M>::AskThreshold() {
  const double threshold = m_matrixTable->GetThreshold();
  std::string text = IsMissing(threshold) ? std::string() : OoFormat::General().Format(threshold);
  // A cancelled prompt leaves the stored threshold as it was.
  if (!EditTextWithPrompt(GetPeer(), text, std::string(), "Highlight Threshold", "|value| >")) return false;
  double value = 0;
  // Empty or unreadable text clears the threshold: "0.5" stores 0.5, an empty entry stores the
  // missing value. Both cases answer true, as the prompt was accepted.
  m_matrixTable->SetThreshold(!text.empty() && TryReadDouble(text, value) ? value : kMissingValue);
  return true;
}

// Searches the grid-to-matrix mapping backwards and answers -1 for an element that is not shown. A
// result holds only until the next erase, which shifts the positions behind it.
template <class M>
int MatrixGrid<M>::GridRowOf(std::int64_t element) const {
  const OoTableExtent extent = m_matrixTable->GetExtent();
  for (int row = 0; row < extent.rows; ++row)
    if (m_matrixTable->MatrixRowOf(row) == element) return row;
  return -1;
}

template <class M>
int MatrixGrid<M>::GridColumnOf(std::int64_t element) const {
  const OoTableExtent extent = m_matrixTable->GetExtent();
  for (int column = 0; column < extent.columns; ++column)
    if (m_matrixTable->MatrixColumnOf(column) == element) return column;
  return -1;
}

template <class M>
void MatrixGrid<M>::SelectRowsAndColumns() {
  const MatrixElementChooser& chooser = ElementChooser();
  if (!chooser) return;
  OoMatrixElementRequest request;
  request.shownRows = m_matrixTable->GetShownRows();
  request.shownColumns = m_matrixTable->GetShownColumns();
  request.rowLabels = JoinLabels(m_matrixTable->GetRowLabels());
  request.columnLabels = JoinLabels(m_matrixTable->GetColumnLabels());
  request.availableRows.assign(request.shownRows.size(), true);
  request.availableColumns.assign(request.shownColumns.size(), true);
  for (const int hidden : m_hiddenElements) {
    // One hidden index applies to rows and columns alike. The two axes may differ in length, so
    // the index is checked against each of them.
    if (hidden >= 0 && hidden < static_cast<int>(request.availableRows.size()))
      request.availableRows[static_cast<std::size_t>(hidden)] = false;
    if (hidden >= 0 && hidden < static_cast<int>(request.availableColumns.size()))
      request.availableColumns[static_cast<std::size_t>(hidden)] = false;
  }
  // A chooser that answers no value changes nothing.
  if (const std::optional<OoMatrixElementChoice> choice = chooser(request)) ApplyElementChoice(*choice);
}

template <class M>
void MatrixGrid<M>::ApplyElementChoice(const OoMatrixElementChoice& choice) {
  // A selection is applied as a pair; if just one axis was chosen, the table stays as it is.
  if (choice.rowsChosen && choice.columnsChosen) {
    m_matrixTable->SetSelection(choice.rows, choice.columns);
    SyncToTable(false, false);
  }
  if (GetControlId() != kGraphColumnMatrixGridId || !choice.makeDefault) return;
  // The preferences hold one flag per kind and none per axis, so a default can be stored only when
  // rows and columns were chosen alike.
  if (!(choice.rowsChosen && choice.columnsChosen && choice.rows == choice.columns)) return;
  StoreDefaultKinds(m_matrixTable->GetShownColumns());
}

template <class M>
void MatrixGrid<M>::StoreDefaultKinds(const OoElementMask& shownColumns) {
  m_hiddenElements.clear();
  for (std::size_t i = 0; i < shownColumns.size(); ++i)
    if (!shownColumns[i]) m_hiddenElements.push_back(static_cast<int>(i));
  const std::vector<int>& kinds = m_matrixTable->GetElementKinds();
  // A kind is shown when any element of it is.
  std::vector<std::pair<int, bool>> shownKinds;
  // With kinds {0, 0, 1} and shown columns {false, true, false}, kind 0 is stored as shown and
  // kind 1 as hidden. The next attach would then show both elements of kind 0, since preferences
  // do not tell elements of one kind apart.
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const bool shown = i < shownColumns.size() && shownColumns[i];
    auto found = std::find_if(shownKinds.begin(), shownKinds.end(), [&](const auto& k) { return k.first == kinds[i]; });
    if (found == shownKinds.end())
      shownKinds.emplace_back(kinds[i], shown);
    else
      found->second = found->second || shown;
  }
  OoGraphColumnMatrixPrefs& prefs = GetGraphColumnMatrixPrefs();
  for (const auto& [kind, shown] : shownKinds) {
    const int index = GraphColumnMatrixPrefFor(kind);
    if (index >= 0) prefs.SetShown(static_cast<OoGraphColumnMatrixPrefs::Index>(index), shown);
  }
  SaveRememberedOptions(prefs);
}

template <class M>
void MatrixGrid<M>::ApplyElementPreferences() {
  const std::vector<int>& kinds = m_matrixTable->GetElementKinds();
  const OoGraphColumnMatrixPrefs& prefs = GetGraphColumnMatrixPrefs();
  m_hiddenElements.clear();
  bool anyShown = false;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const int index = GraphColumnMatrixPrefFor(kinds[i]);
    // An element whose kind has no preference counts as hidden. A table without kinds leaves
    // anyShown false and so ends in the branch that shows everything.
    const bool shown = index >= 0 && prefs.GetFlag(static_cast<std::size_t>(index));
    if (shown)
      anyShown = true;
    else
      m_hiddenElements.push_back(static_cast<int>(i));
  }
  if (!anyShown) {
    // Nothing would be left: everything is shown.
    m_hiddenElements.clear();
    m_matrixTable->ClearSelections();
    return;
  }
  for (const int element : m_hiddenElements) {
    // The position is looked up again for each element because erasing moves the later ones: with
    // elements 1 and 3 hidden out of 5, element 3 sits at column 2 once element 1 is gone. Only
    // the table changes here; OnAttached syncs the grid afterwards.
    if (const int column = GridColumnOf(element); column >= 0) m_matrixTable->EraseColumns(column, 1);
    if (const int row = GridRowOf(element); row >= 0) m_matrixTable->EraseRows(row, 1);
  }
}

template <class M>
bool MatrixGrid<M>::CanRemoveElement(bool column) const {
  if (GetControlId() != kGraphColumnMatrixGridId) return false;
  const OoTableExtent extent = m_matrixTable->GetExtent();
  // An axis down to a single element refuses the removal, so this check keeps one row or column on
  // the clicked axis.
  return column ? extent.columns > 1 : extent.rows > 1;
}

template <class M>
void MatrixGrid<M>::RemoveElement(bool column, int gridIndex) {
  const OoTableExtent extent = m_matrixTable->GetExtent();
  if (gridIndex < 0 || gridIndex >= (column ? extent.columns : extent.rows)) return;
  const OoChoiceList& labels = column ? m_matrixTable->GetColumnLabels() : m_matrixTable->GetRowLabels();
  const std::int64_t element =
      column ? m_matrixTable->MatrixColumnOf(gridIndex) : m_matrixTable->MatrixRowOf(gridIndex);
  const bool labelled = element >= 0 && element < labels.Count();
  // The id is read before anything is erased, because afterwards gridIndex points at a different
  // element.
  const int id = labelled ? labels.IdAt(static_cast<int>(element)) : 0;
  OoController& controller = Controller();
  const bool shown = controller.IsCursorShown();
  if (shown) controller.HideCursor();
  // Table and controller are changed in pairs so that their column counts stay equal; removeRow
  // does the same for rows.
  auto removeColumn = [&](int at) {
    m_matrixTable->EraseColumns(at, 1);
    controller.DeleteColumns(at, 1);
  };
  auto removeRow = [&](int at) {
    m_matrixTable->EraseRows(at, 1);
    controller.DeleteRows(at, 1);
  };
  if (column)
    removeColumn(gridIndex);
  else
    removeRow(gridIndex);
  if (!m_matrixTable->RowsDiffer() && labelled) {
    // The same element on the other axis goes too.
    const OoChoiceList& other = column ? m_matrixTable->GetRowLabels() : m_matrixTable->GetColumnLabels();
    const OoTableExtent now = m_matrixTable->GetExtent();
    const int count = column ? now.rows : now.columns;
    for (int at = 0; at < count; ++at) {
      const std::int64_t e = column ? m_matrixTable->MatrixRowOf(at) : m_matrixTable->MatrixColumnOf(at);
      // The partner is matched by label id, not by position: removing the column with id 7 removes
      // the row with id 7, wherever it stands.
      if (e < 0 || e >= other.Count() || other.IdAt(static_cast<int>(e)) != id) continue;
      if (column)
        removeRow(at);
      else
        removeColumn(at);
      // Leaving the loop is needed as well as quick, because count is out of date once an element
      // has been removed.
      break;
    }
  }
  if (shown) controller.ShowCursor();
  Notify(OoPropertyKey(kNotifyRelayout, 0));
  Notify(OoPropertyKey(kNotifyChanged, 0));
}

template <class M>
int MatrixGrid<M>::TrackHeaderMenu(OoPopupMenu& menu, const OoPoint& screenPoint) {
  return menu.Track(screenPoint, GetPeer());
}

template <class M>
bool MatrixGrid<M>::OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) {
  if (event.kind != kMouseRightPress) return OoGridEdit::OnOtherMouse(event, hit, extra);
  const bool columnHeading = hit.kind == OoCellRange::RangeColumnHeader || hit.kind == OoCellRange::RangeColumns;
  const bool rowHeading = hit.kind == OoCellRange::RangeRowHeader || hit.kind == OoCellRange::RangeRows;
  // A right press away from the headings is reported as handled, so it does not reach the base
  // class.
  if (!columnHeading && !rowHeading) return true;
  if (!CanRemoveElement(columnHeading)) return true;
  OoPopupMenu menu({"Remove Element"}, {kCommandRemoveMatrixElement});
  const OoRect window = GetWindowRect();
  // The mouse point is relative to the window, while the menu is tracked in screen coordinates.
  const OoPoint screen{window.left + event.point.x, window.top + event.point.y};
  if (TrackHeaderMenu(menu, screen) == kCommandRemoveMatrixElement)
    RemoveElement(columnHeading, columnHeading ? hit.column : hit.row);
  return true;
}

// ---------------------------------------------------------------- notifications

template <class M>
void MatrixGrid<M>::Notify(const OoPropertyKey& key) {
  if (key.tag != 0) {
    OoGridEdit::Notify(key);
    return;
  }
  switch (key.id) {
    case kNotifyRelayout:
      // The new sizes are set before the base sees the relayout, so it is passed on with the
      // layout already up to date.
      FitLayout();
      ShowScrollBars(true);
      OoGridEdit::Notify(key);
      return;
    case kNotifyPreferencesChanged:
      FitLayout();
      // The empty bounds are temporary under MatrixDialog, which sets the page's client size right
      // after passing this notification on.
      SetBounds(OoRect{}, true);
      if (cellCursor) cellCursor->ApplyFont();
      return;
    case kCommandSelectMatrixElements:
      SelectRowsAndColumns();
      return;
    case kCommandMatrixThreshold:
      // An accepted prompt switches a coloured grid to numbers; a grid that already shows numbers
      // keeps its mode. As with the other commands here, the relayout is left to the sender.
      if (AskThreshold() && !m_matrixTable->ShowsValues()) ToggleValues();
      return;
    case kCommandToggleMatrixColors:
      ToggleValues();
      return;
    default:
      OoGridEdit::Notify(key);
  }
}

// The template bodies are in this file, so the matrix types that MatrixDialog uses have to be
// instantiated here.
template class MatrixGrid<arma::Mat<float>>;
template class MatrixGrid<arma::Mat<double>>;
template class MatrixGrid<OoMatrix>;
