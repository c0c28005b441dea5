/*
 * Keeps the factor table in line with the chosen builder while the user edits factors. The
 * constructor may mark a hard-to-change factor before a grid exists; OnAttached then makes the
 * grid. From there control changes pass through Validate, which lets the base page act first and
 * then brings the builder's axial distance and range entry into the table that the grid shows.
 */
#include "ui/views/build/entry/OoFactorsEntry.h"

#include "builders/driver/OoBuildContext.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/text/StringUtils.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/views/build/entry/OoFactorEdit.h"
#include "ui/views/build/entry/OoInfoDialog.h"

OoFactorsEntry::OoFactorsEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId,
                               bool categoricPage)
    : OoBaseFactorsEntry(parent, context, style, templateId, categoricPage) {
  Spec().text = "OoFactorsEntry";
  const DesignBuilderInterface* builder = context.GetCurrentBuilder();
  OoFactorTable* table = context.GetFactorTable();
  if (builder == nullptr || table == nullptr || builder->GetSplitPlotKind() != kBuilderSplitPlot ||
      context.studyType == kStudyCombined)
    return;
  // A hard factor set earlier is kept. Otherwise a split-plot mixture build marks its first
  // mixture component, a build whose factors are all categoric its first categoric one, and the
  // rest their first numeric one.
  if (table->HasHardFactor(context.GetFamilyFactorKinds())) return;
  const int mainKind = builder->AllFactorsCategoric()
                           ? kFactorCategoric
                           : (context.studyType == kStudyMixture ? kFactorMixture : kFactorNumeric);
  table->SetChangeClassOfNth(0, kChangeClassHard, mainKind);
}

void OoFactorsEntry::OnAttached() {
  MakeFactorGrid();
  OoBaseFactorsEntry::OnAttached();
}

bool OoFactorsEntry::IsCentralComposite() const {
  const DesignBuilderInterface* builder = GetContext().GetCurrentBuilder();
  return builder != nullptr && builder->GetDesignType() == kDesignCentralComposite;
}

void OoFactorsEntry::TakeRangeMode() {
  OoFactorTable* table = GetContext().GetFactorTable();
  const DesignBuilderInterface* builder = GetContext().GetCurrentBuilder();
  if (table == nullptr) return;
  // The builder is dereferenced only when IsCentralComposite has found it not null. Other builds
  // keep the table's alpha and just return to entry mode 0.
  if (IsCentralComposite())
    table->SetAxialEntry(builder->UsesAxialRanges() ? 1 : 0, builder->GetAxialDistance());
  else
    table->SetAxialEntry(0, table->GetAlpha());
}

bool OoFactorsEntry::Validate(OoControlLinks& links, int what) {
  DesignBuilderInterface* builder = GetContext().GetCurrentBuilder();
  OoFactorTable* table = GetContext().GetFactorTable();
  const bool central = IsCentralComposite() && table != nullptr;
  // Read before the base call, which may change the builder; the default case below compares
  // against it.
  const double alphaBefore = builder != nullptr ? builder->GetAxialDistance() : 0.0;
  if (central && (what == kOptionsButton || what == kEntryAsLevels || what == kEntryAsAlphas)) HideGridCursor();
  // The builder reads the pair's choice from the first button, which keeps
  // its last value while the other one is checked.
  if ((what == kEntryAsLevels || what == kEntryAsAlphas) && GetDialog() != nullptr)
    GetDialog()->SetValue(OoPropertyKey(kEntryAsLevels), OoValue(what));
  const bool accepted = OoBaseFactorsEntry::Validate(links, what);
  if (what == 0) {
    TakeRangeMode();
    RepaintGrid();
    return accepted;
  }
  if (!central) return accepted;
  switch (what) {
    case kEntryAsLevels:
    case kEntryAsAlphas:
      TakeRangeMode();
      if (OoFactorEdit* grid = GetFactorGrid(); grid != nullptr && grid->GetPeer() != nullptr)
        grid->Controller().ShowCursor();
      RepaintGrid();
      break;
    default: {
      // The options, the type and the factor count may change the alpha.
      const double alpha = builder->GetAxialDistance();
      // A rotatable design going from two to three factors moves alpha from 1.414 to 1.682, so the
      // table takes the new value and keeps its entry mode; an unchanged alpha causes no repaint
      // here.
      if (!IsNearlyEqual(alpha, alphaBefore)) {
        table->SetAxialEntry(table->GetAxialEntry(), alpha);
        RepaintGrid();
      }
      break;
    }
  }
  return accepted;
}
