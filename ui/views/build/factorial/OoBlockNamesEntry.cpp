/*
 * Brings the build context's block count and block factor up to date, then shows the context's
 * block-names table in an editable grid. The constructor does the first part, so the values are in
 * place before OnAttached makes the grid on the table. Layout and focus work with or without a
 * grid.
 */
#include "ui/views/build/factorial/OoBlockNamesEntry.h"

#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "design/tables/OoBlockNamesTable.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/DesignTypes.h"
#include "ui/toolkit/grid/OoGridEdit.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t kGridStyles = 0x300000u;
constexpr std::uint8_t kPrintOption = 1;

}  // namespace

OoBlockNamesEntry::OoBlockNamesEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style,
                                     int templateId)
    : OoBaseEntry(parent, context, style, templateId), m_final(context.designType == kDesignSimpleSample) {
  // Without a current builder the context keeps the count it has. Otherwise the builder's count is
  // limited to the range from 0 to what the table can hold.
  if (const DesignBuilderInterface* builder = context.GetCurrentBuilder())
    context.blockCount = std::clamp(builder->GetBlockCount(), 0, OoBlockNamesTable::kMaxBlocks);
  // The factor is assigned by value, so later changes to the context's block factor do not reach
  // the design, and whatever the context held before is overwritten.
  if (const OoDesign* design = context.CtxGetDesign())
    if (const OoFactor* block = design->GetBlockFactor()) context.GetBlockFactor() = *block;
}

void OoBlockNamesEntry::OnAttached() {
  OoBaseEntry::OnAttached();
  if (m_grid == nullptr && GetContext().GetBlockNamesTable() != nullptr) {
    auto* grid = new OoGridEdit(GetPeer(), kGridId, GetContext().GetBlockNamesTable(), "OoBlockNamesEntry");
    grid->AddStyleBits(kGridStyles);
    grid->PutPrintOption(kPrintOption);
    OoWindowSpec spec = grid->GetSpec();
    spec.id = kGridId;
    spec.rect = OoRect{0, 0, 200, 100};
    // A failed window leaves m_grid null, so a later attach tries again, and meanwhile the focus
    // goes to the page.
    if (grid->CreateWnd(&spec) == 0) {
      delete grid;
    } else {
      m_grid = grid;
      SetPageGrid(grid);
      SetCommandTarget(grid);
    }
  }
  Layout();
}

void OoBlockNamesEntry::Layout() {
  OoBaseEntry::Layout();
  if (m_grid == nullptr || m_grid->GetPeer() == nullptr) return;
  const OoRect& content = GetContentRect();
  // Keeps the grid at least one unit high when the content area has no height.
  m_grid->SetBounds(OoRect{content.left, content.top, content.right, std::max(content.top + 1, content.bottom)}, true);
}

void OoBlockNamesEntry::SetInitialFocus() {
  if (m_grid != nullptr && m_grid->GetPeer() != nullptr) {
    m_grid->Activate();
    return;
  }
  SetFocus();
}
