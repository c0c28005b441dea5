/*
 * Draws one ramp per reported criterion at the current solution, with one closing cell for the
 * overall desirability, and lets the result be shown, copied, exported and printed. The window,
 * the clipboard picture, the file export and the printed page all pass through DrawRamps to
 * DrawOptiRamps and differ in the device context and rectangle they hand over. The window's own
 * code keeps no results between draws: each pass reads the optimization again, so a notification
 * or a resize needs no more than an invalidation.
 */
#include "ui/views/optimization/OoOptiRampWindow.h"

#include "drawing/dc/CairoDC.h"
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/dc/OoPictureDC.h"
#include "drawing/export/Clipboard.h"
#include "drawing/export/PictureExport.h"
#include "document/files/OoFileName.h"
#include "drawing/holder/GraphUiHook.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponseInfo.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "optimization/OoCpkModel.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "optimization/OoResponseModel.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/views/optimization/OoDesireRamp.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// The point device context's logical square that copies are drawn into.
constexpr int kPictureLogicalSide = 10000;

void FillButtonFace(OoDC& dc, const OoRect& rect) { dc.BackEnd().FillRect(rect, SystemColor(kSysColorButtonFace)); }

// Uses whatever font the caller has selected, and leaves its text colour and alignment set on the
// device context.
void CentredText(OoDC& dc, const std::string& text, const OoRect& rect) {
  DCImp& imp = dc.BackEnd();
  imp.SetTextColor(SystemColor(kSysColorButtonText));
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  imp.DrawText(text, rect, false);
}

// Criterion n of the report at the current solution, as its ramp shows it.
void DrawCriterionRamp(OoDC& dc, OoOptimization& optimization, int n, const OoRect& cell) {
  // Here n counts within the reported criteria, so the filter must match the one DrawOptiRamps
  // counts with, or ramps and values would belong to different criteria.
  const OoOptiCriterion criterion = optimization.GetCriterion(n, kFilterReported);
  // Declared before the ramp, which is given its address, so the record outlives it.
  OoOptiDisplayRecord record;
  criterion.FillDisplayRecord(record);
  OoDesireRamp ramp(&record, kRampNormalMode, false);
  ramp.SetRect(cell);
  const int current = optimization.GetCurrentSolution();
  ramp.value = criterion.ToDisplayUnits(optimization.GetSolutionCriterionValue(current, n));
  // For a Cpk goal the ramp shows two numbers, both evaluated at the solution's point: the
  // response model's prediction replaces the value set above, and the Cpk model gives value2. A
  // model that is absent leaves its number as it was.
  if (record.goal.GetKind() == kGoalCpk && criterion.GetResponse()) {
    const OoFloatArray& point = optimization.GetSolution(current).point;
    OoResponseInfo& response = *criterion.GetResponse();
    if (const std::shared_ptr<OoResponseModel>& prediction = response.GetResponseModel())
      ramp.value = prediction->Evaluate(point);
    if (const std::shared_ptr<OoCpkModel>& cpk = *response.GetCpkModelSlot()) ramp.value2 = cpk->Evaluate(point);
  }
  // A factor goal that isn't numeric needs the factor's level names for its ramp.
  if (criterion.GetKind() == kCriterionFactor && !record.goal.IsNumeric()) {
    if (const OoFactor* factor = optimization.GetFactor(criterion.GetIndex())) factor->GetLevelNames(ramp.levelNames);
  }
  ramp.Draw(dc);
}

}  // namespace

// ---------------------------------------------------------------- layout

OoRampGrid ChooseRampGrid(int cells, int width, int height) {
  OoRampGrid best;
  if (cells < 1 || width <= 0 || height <= 0) return best;
  const double g = static_cast<double>(width) / height;
  double bestScore = 0.0;
  // Tries each column count with just enough rows and compares the grid's shape, taking cells as
  // twice as wide as high, with the area's. The score is the ratio of the larger to the smaller,
  // so 1 is a perfect fit. Five cells in 800 by 600 (ratio 1.33): one column scores 3.33, two
  // columns by three rows 1.0, three by two 2.25, so two by three wins.
  for (int c = 1; c <= cells; ++c) {
    const int r = (cells + c - 1) / c;
    const double a = 2.0 * c / r;
    const double score = g > a ? g / a : a / g;
    // The strict comparison gives a tie to the fewer columns.
    if (c == 1 || score < bestScore) {
      bestScore = score;
      best = OoRampGrid{c, r};
    }
  }
  return best;
}

// Cells fill row by row, each losing a tenth of its size on every side. In 800 by 600 with two
// columns and three rows a slot is 400 by 200, and cell 3 becomes 440, 220 to 760, 380. The grid
// must have at least one column and one row, since both are divisors; pixels left over by the
// divisions stay at the right and bottom.
OoRect RampCellRect(const OoRect& area, const OoRampGrid& grid, int i) {
  const int cw = area.Width() / grid.columns;
  const int ch = area.Height() / grid.rows;
  const int mx = cw / 10;
  const int my = ch / 10;
  const int left = area.left + (i % grid.columns) * cw + mx;
  const int top = area.top + (i / grid.columns) * ch + my;
  return OoRect{left, top, left + cw - 2 * mx, top + ch - 2 * my};
}

void DrawOptiRamps(OoDC& dc, const OoRect& area, OoOptimization& optimization) {
  if (!dc.HasBackEnd()) return;
  // Checked before anything asks for the current solution, which the ramps and the closing text
  // both depend on.
  if (optimization.GetSolutionCount() < 1) {
    OoFontSpec font = GetControlFont();
    font.SetCharHeight(font.GetCharHeight() * 3 / 2);
    dc.SetFont(font);
    FillButtonFace(dc, area);
    CentredText(dc, kNoSolutionsText, area);
    return;
  }
  const int n = optimization.CountCriteria(kFilterReported);
  // The extra cell holds the closing text; with no criteria it is the sole cell.
  const int k = n + 1;
  if (area.Width() <= 0 || area.Height() <= 0) return;
  const OoRampGrid grid = n == 0 ? OoRampGrid{} : ChooseRampGrid(k, area.Width(), area.Height());
  std::string closing = kNoCriteriaText;
  if (n > 0) {
    char text[64];
    // Three decimals, so 0.8346 reads 0.835.
    std::snprintf(text, sizeof text, "Desirability = %5.3lf",
                  optimization.GetSolutionValue(optimization.GetCurrentSolution()));
    closing = text;
  }
  for (int i = 0; i + 1 < k; ++i) DrawCriterionRamp(dc, optimization, i, RampCellRect(area, grid, i));
  const OoRect last = RampCellRect(area, grid, k - 1);
  OoFontSpec font = GetLabelFont();
  // The text height follows the cell: a cell 160 high gives 24.
  font.SetCellHeight(last.Height() * 3 / 20);
  dc.SetFont(font);
  // Paper, files and metafiles keep their own background behind the closing text.
  if (!dc.IsPrinting() && !dc.IsFileOrMetafile()) FillButtonFace(dc, last);
  CentredText(dc, closing, last);
}

// ---------------------------------------------------------------- the window

OoOptiRampWindow::OoOptiRampWindow(wxWindow* parent, OoInterface* solutionWindow,
                                   std::shared_ptr<OoOptimization> optimization, void* options)
    : OoPrintableWindow(parent, "OoOptiRampWindow"),
      m_optimization(std::move(optimization)),
      m_solutionWindow(solutionWindow),
      m_options(options) {
  SetHelpId(kOptiRampHelpId);
}

// Without an optimization nothing is drawn.
void OoOptiRampWindow::DrawRamps(OoDC& dc, const OoRect& rect) {
  if (m_optimization) DrawOptiRamps(dc, rect, *m_optimization);
}

void OoOptiRampWindow::Draw(OoDC& dc) {
  if (!dc.HasBackEnd()) return;
  const OoRect client = GetClientRectOf(GetPeer());
  // The margins between cells aren't painted by the ramps, so the whole client is filled first.
  FillButtonFace(dc, client);
  DrawRamps(dc, client);
}

bool OoOptiRampWindow::OnSize(const OoRect&) {
  // The choice of columns and rows depends on the client's size, so a resize can move every cell
  // and the whole window is repainted.
  InvalidateWindow(*this, nullptr, true);
  return true;
}

int OoOptiRampWindow::OnMouse(const OoMouseEvent& event) {
  if (event.kind != kMouseRightPress) return 1;
  const OoRect client = GetClientRectOf(GetPeer());
  // The right and bottom edges count as outside.
  if (event.point.x < client.left || event.point.x >= client.right || event.point.y < client.top ||
      event.point.y >= client.bottom)
    return 1;
  std::vector<OoMenuItem> items(3);
  items[0].text = "Copy";
  items[0].id = kEditCopy;
  items[1].text = ExportTargetName(kCommandExportWord);
  items[1].id = kCommandExportWord;
  items[2].text = ExportTargetName(kCommandExportPowerpoint);
  items[2].id = kCommandExportPowerpoint;
  const int chosen = ShowGraphPopupMenu(GetPeer(), items, event.screenPoint);
  // Zero means no item was chosen.
  if (chosen != 0) OnViewCommand(chosen);
  return 1;
}

OoPrintout* OoOptiRampWindow::CreatePrintout(OoPrintInfo*) { return new OoOptiRampPrintout(this); }

// The size set in the graph preferences wins over the window's current one.
OoSize OoOptiRampWindow::PictureSize() const {
  const OoGraphPrefs& prefs = GetGraphPrefs();
  if (prefs.GetFlag(OoGraphPrefs::kCustomScreenSize))
    return OoSize{prefs.GetInt(OoGraphPrefs::kScreenWidth), prefs.GetInt(OoGraphPrefs::kScreenHeight)};
  return GetClientSize();
}

void OoOptiRampWindow::OnViewCommand(int commandId) {
  if (commandId != kEditCopy && commandId != kCommandExportWord && commandId != kCommandExportPowerpoint) return;
  const OoSize size = PictureSize();
  OoPictureDC picture(size.width, size.height);
  // The drawing fills a fixed logical square, so ChooseRampGrid sees a ratio of 1 here, whatever
  // the picture's width and height.
  DrawRamps(picture, OoRect{0, 0, kPictureLogicalSide, kPictureLogicalSide});
  const OoMetafilePicture& closed = picture.ClosePicture();
  // A clipboard held elsewhere keeps what it has; an export would paste
  // that stale content, so none starts.
  ClipboardState state;
  OpenClipboardForMainWindow(state);
  if (!state.openedHere) return;
  EmptyClipboardStore();
  PutMetafileOnClipboard(state, closed);
  CloseClipboardChecked(state);
  // The export pastes from the clipboard, so it starts after the picture is stored and the
  // clipboard closed again.
  if (commandId != kEditCopy) StartOfficeExport(commandId);
}

// The path's extension picks the format and the command id is ignored; failures are reported by
// throwing std::runtime_error.
void OoOptiRampWindow::ExportToFile(int, const std::string& path) {
  const std::string extension = OoFileName(path).GetExtension(true);
  const OoSize size = PictureSize();
  if (size.width <= 0 || size.height <= 0) throw std::runtime_error("The ramps have no size to export.");
  if (IsCairoFileExtension(extension)) {
    OoDC dc;
    dc.SetCairo(3, size, OoFileName(path));
    DrawRamps(dc, OoRect{0, 0, size.width, size.height});
    // The cast relies on SetCairo having installed the back end just above.
    auto& cairo = static_cast<CairoDC&>(dc.BackEnd());
    // Finishing comes before the status is read, so that errors from completing the file are seen
    // too.
    cairo.Finish();
    if (!cairo.GetStatus().empty()) throw std::runtime_error(cairo.GetStatus());
    return;
  }
  const int encoder = RasterEncoderOf(extension == "jpeg" ? "jpg" : extension);
  if (encoder < 0) throw std::runtime_error(UnsupportedPictureTypeText(extension));
  OoPictureDC picture(size.width, size.height);
  DrawRamps(picture, OoRect{0, 0, kPictureLogicalSide, kPictureLogicalSide});
  std::string failure;
  if (!SavePictureImage(picture.ClosePicture(), encoder, std::nullopt, path, failure))
    throw std::runtime_error(failure);
}

void OoOptiRampWindow::OnUpdateViewCommand(wxUpdateUIEvent& update) {
  OoCommandUpdate state = ReadCommandUpdate(update);
  // Only Copy is enabled here; the two office exports are offered by the right-click menu.
  state.enabled = state.id == kEditCopy;
  WriteCommandUpdate(state, update);
}

// The key doesn't matter, because the repaint reads everything afresh.
void OoOptiRampWindow::Notify(const OoPropertyKey&) { InvalidateWindow(*this, nullptr, true); }

// ---------------------------------------------------------------- printing

OoOptiRampPrintout::OoOptiRampPrintout(OoOptiRampWindow* ramps) : OoPrintout(ramps, "Ramps"), m_ramps(ramps) {}

void OoOptiRampPrintout::PrintPage(OoDC& dc, int, const OoRect& page, bool) {
  if (m_ramps != nullptr) m_ramps->DrawRamps(dc, page);
  DrawFooter(dc, page);
}

// Converts the rectangle in place from device to logical units; without a back end or device
// handle it stays unchanged.
void OoOptiRampPrintout::ToLogical(OoDC& dc, OoRect& rect) {
  if (!dc.HasBackEnd()) return;
  const OoDeviceContext* device = dc.BackEnd().GetHandle();
  if (device == nullptr) return;
  const OoPoint topLeft = device->DPtoLP(OoPoint{rect.left, rect.top});
  const OoPoint bottomRight = device->DPtoLP(OoPoint{rect.right, rect.bottom});
  rect = OoRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void OoOptiRampPrintout::DrawFooter(OoDC& dc, const OoRect& page) {
  if (!dc.HasBackEnd() || !dc.IsPrinting()) return;
  // The footer sits in a band below the page rectangle, so room must be left there. A page 4500
  // units high gives a band of 100 and a starting text height of 66.
  const int band = (page.bottom - page.top) / 45;
  int height = 2 * band / 3;
  const auto widthAt = [&](int h) {
    dc.SetFont(OoFontSpec("Arial", h, true));
    return dc.BackEnd().GetTextExtent(footerText).width;
  };
  while (widthAt(height) + 2 > page.Width()) {
    const int smaller = height * 19 / 20;
    // Each step takes off about a twentieth, as 66, 62, 58. Integer division reaches 0 and then
    // stops shrinking, and this test ends the loop there.
    if (smaller >= height) break;
    height = smaller;
  }
  dc.SetFont(OoFontSpec("Arial", height, true));
  dc.BackEnd().SetTextColor(StandardColor(1));
  dc.SetTextAlign(kAlignCenter, kAlignBottom);
  dc.BackEnd().DrawText(footerText, OoRect{page.left, page.bottom, page.right, page.bottom + band}, false);
}
