/*
 * Puts a header bound straight to the current builder on the page and keeps the factor table's
 * change classes in step with that builder. Attaching binds the controls and takes over the
 * clamped factor count; from then on each accepted change ends by marking the factors anew.
 */
#include "ui/views/build/entry/OoSplitPlotFactorialEntry.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/OoBuildContext.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorTypes.h"
#include "ui/views/build/entry/OoInfoDialog.h"

namespace {

constexpr int kSplitPlotHeader = 5384;

}  // namespace

OoSplitPlotFactorialEntry::OoSplitPlotFactorialEntry(wxWindow* parent, OoBuildContext& context,
                                                     const OoEntryStyle& style, int templateId)
    : OoBaseFactorsEntry(parent, context, style, templateId, false) {
  Spec().text = "OoSplitPlotFactorialEntry";
}

int OoSplitPlotFactorialEntry::ChooseHeaderTemplate() const { return kSplitPlotHeader; }

void OoSplitPlotFactorialEntry::OnAttached() {
  OoBaseFactorsEntry::OnAttached();
  OoBuildContext& context = GetContext();
  // BindHeader is empty for this page, so the header gets its links here.
  if (m_header != nullptr) BindBuilderControls(context, *m_header);
  if (DesignBuilderInterface* builder = context.GetCurrentBuilder())
    context.SetFactorCount(builder->ClampFactorCount());
  Layout();
}

void OoSplitPlotFactorialEntry::MarkHardToChange() {
  OoBuildContext& context = GetContext();
  OoFactorTable* table = context.GetFactorTable();
  const DesignBuilderInterface* builder = context.GetCurrentBuilder();
  if (table == nullptr || builder == nullptr) return;
  const int hard = builder->GetHardToChangeCount();
  // Factors count from 0: with 5 factors and a hard count of 2, factors 0 and 1 become hard and 2
  // to 4 easy.
  for (int factor = 0; factor < table->GetFactorCount(); ++factor)
    table->GetEntry(table->EntryOfFactor(factor)).changeClass = factor < hard ? kChangeClassHard : kChangeClassEasy;
}

bool OoSplitPlotFactorialEntry::Validate(OoControlLinks& links, int what) {
  const bool accepted = OoBaseEntry::Validate(links, what);
  // Marking waits for the base check, so a refused change re-marks no factor.
  if (accepted) MarkHardToChange();
  return accepted;
}
