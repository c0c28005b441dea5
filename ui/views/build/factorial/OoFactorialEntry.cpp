/*
 * Shows the grid of two-level fractions and keeps its cursor, the build context and the current
 * builder in step. Columns stand for the number of factors and rows for the number of base
 * factors, both starting at 2. On attaching, the cursor is set from the context and builder;
 * afterwards a cell change arrives through Notify and sends the counts the other way. The page
 * also draws the two headings beside the grid and repaints it when the builder's fraction value
 * changes.
 */
#include "ui/views/build/factorial/OoFactorialEntry.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "drawing/dc/OoDC.h"
#include "foundation/values/OoFontSpec.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/views/build/entry/OoEntryStyle.h"
#include "ui/views/build/entry/OoInfoDialog.h"
#include "ui/views/build/factorial/OoFactorialGrid.h"
#include "ui/views/build/factorial/OoFactorialGridController.h"

#include <algorithm>

namespace {

constexpr int kRotated = 900;

}  // namespace

// A template id of 0 or less selects this page's own template.
OoFactorialEntry::OoFactorialEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId)
    : OoBaseEntry(parent, context, style, templateId > 0 ? templateId : kTemplate) {}

void OoFactorialEntry::OnAttached() {
  OoBaseEntry::OnAttached();
  OoBuildContext& context = GetContext();
  if (m_grid == nullptr) {
    auto* grid = new OoFactorialGrid(GetPeer(), context, GetStyle(), this);
    OoWindowSpec spec = grid->GetSpec();
    spec.id = OoFactorialGrid::kGridId;
    spec.rect = OoRect{0, 0, 200, 100};
    if (grid->CreateWnd(&spec) == 0) {
      delete grid;
    } else {
      m_grid = grid;
      SetPageGrid(grid);
    }
  }
  DesignBuilderInterface* builder = context.GetCurrentBuilder();
  const int factors = context.GetFactorCount();
  context.SetFactorCount(factors);
  if (builder != nullptr) builder->Notify(kKeyRunCount, context.runCount);
  // Without a builder the row falls back to 2, the first one.
  const int base = builder != nullptr ? builder->GetFractionFactorCount() : 2;
  if (m_grid != nullptr) {
    // The grid follows the replicates in the tab order (the dialog's tab
    // helper sits after them), then the blocks.
    if (OoInfoDialog* dialog = GetDialog()) dialog->PlaceGridAfterThen(kBlocks, m_grid);
    // Five factors with four base factors go to column 3, row 2. Two and two is cell 0, 0, for
    // which no move is made.
    if (factors != 2 || base != 2) m_grid->Controller().MoveCursorTo(OoGridCell{factors - 2, base - 2});
  }
  if (OoInfoDialog* dialog = GetDialog()) BindBuilderControls(context, *dialog);
  Layout();
}

void OoFactorialEntry::Layout() {
  OoBaseEntry::Layout();
  if (m_grid == nullptr || m_grid->GetPeer() == nullptr) return;
  const OoRect& content = GetContentRect();
  const int h = GetStyle().baseCharHeight;
  // Leaves two character heights free at the left and top for the headings that Draw puts there:
  // at a height of 10 the grid starts 20 units in. The right and bottom edges stay at least one
  // unit beyond that start.
  const OoRect place{content.left + 2 * h, content.top + 2 * h, std::max(content.left + 2 * h + 1, content.right),
                     std::max(content.top + 2 * h + 1, content.bottom)};
  m_grid->SetBounds(place, true);
}

void OoFactorialEntry::Draw(OoDC& dc) {
  OoBaseEntry::Draw(dc);
  const OoRect& content = GetContentRect();
  // A height of at least 1 keeps the font size and the heading strip from becoming zero.
  const int h = std::max(1, GetStyle().baseCharHeight);
  OoFontSpec font("Arial", h, false);
  DCImp& imp = dc.BackEnd();
  imp.SetTextColor(OoColor(0, 0, 0));
  dc.SetFont(font);
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  imp.DrawText("Number of Factors", OoRect{content.left, content.top, content.right, content.top + 2 * h}, false);
  if (m_grid == nullptr || m_grid->GetPeer() == nullptr) return;
  const OoRect grid = WindowRectInParent(*m_grid);
  dc.SetTextRotation(kRotated);
  imp.SelectFont(true);
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  dc.TextOut("Runs", OoPoint{content.left + h, grid.top + grid.Height() / 2});
  // The rotation is put back to 0 and the font selected again, so that later drawing on the same
  // dc does not inherit the turned text.
  dc.SetTextRotation(0);
  imp.SelectFont(true);
}

void OoFactorialEntry::TakeCellCounts() {
  OoBuildContext& context = GetContext();
  DesignBuilderInterface* builder = context.GetCurrentBuilder();
  if (m_grid == nullptr || builder == nullptr) return;
  const OoGridCell cell = m_grid->Controller().GetCurrentCell();
  // The reverse of the cursor placement in OnAttached: column 3, row 2 gives five factors and four
  // base factors. The context gets its factor count before the builder is told of the base
  // factors.
  context.SetFactorCount(cell.column + 2);
  builder->Notify(kKeyBaseFactors, cell.row + 2);
  if (OoInfoDialog* dialog = GetDialog()) {
    // The entries are validated against the new counts first and the controls bound afterwards.
    ValidateEntries(context, *dialog, 0);
    BindBuilderControls(context, *dialog);
  }
  InvalidateWindow(*m_grid, nullptr, false);
}

void OoFactorialEntry::Notify(const OoPropertyKey& key) {
  // Only the grid's cell change is handled here; other keys go on to the base page.
  if (key.tag == 0 && key.id == kCellChanged) {
    TakeCellCounts();
    return;
  }
  OoBaseEntry::Notify(key);
}

bool OoFactorialEntry::Validate(OoControlLinks& links, int what) {
  const DesignBuilderInterface* builder = GetContext().GetCurrentBuilder();
  // The value is read on both sides of the base check, so the grid is repainted only if the check
  // changed it, even when the entry was refused. Without a builder both readings are 0 and nothing
  // is repainted.
  const int before = builder != nullptr ? builder->GetFractionValueC() : 0;
  const bool accepted = OoBaseEntry::Validate(links, what);
  const int after = builder != nullptr ? builder->GetFractionValueC() : 0;
  if (after != before && m_grid != nullptr && m_grid->GetPeer() != nullptr) InvalidateWindow(*m_grid, nullptr, false);
  return accepted;
}
