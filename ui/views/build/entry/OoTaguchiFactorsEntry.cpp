/*
 * Keeps two dependent choices in agreement: the array, held in the context as the index subtype,
 * and the number of factors. Choosing an array sets the factor count from the builder's list of
 * counts, while FillHeader works the other way and moves the index when the count no longer
 * matches.
 */
#include "ui/views/build/entry/OoTaguchiFactorsEntry.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/OoBuildContext.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/views/build/entry/OoInfoDialog.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kTaguchiHeader = 5287;

}  // namespace

OoTaguchiFactorsEntry::OoTaguchiFactorsEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style,
                                             int templateId)
    : OoBaseFactorsEntry(parent, context, style, templateId, false) {
  Spec().text = "OoTaguchiFactorsEntry";
  m_countLabel = "Design Designation:";
}

void OoTaguchiFactorsEntry::OnAttached() {
  MakeFactorGrid();
  OoBaseFactorsEntry::OnAttached();
}

int OoTaguchiFactorsEntry::ChooseHeaderTemplate() const { return kTaguchiHeader; }

void OoTaguchiFactorsEntry::BindHeader() {
  OoControlLinks& links = m_header->GetLinks();
  links.Add({OoPropertyKey(kCountLabel), OoLink(&m_countLabel)});
  links.Add({OoPropertyKey(kDesignation, "list"), OoLink(&m_choiceItems)});
  links.Add({OoPropertyKey(kDesignation), OoLink(&GetContext().subtype)});
  // Both orientation controls are linked to one variable, so they cannot hold different choices.
  links.Add({OoPropertyKey(kHorizontal), OoLink(&m_orientation)});
  links.Add({OoPropertyKey(kVertical), OoLink(&m_orientation)});
}

void OoTaguchiFactorsEntry::FillHeader() {
  OoBuildContext& context = GetContext();
  DesignBuilderInterface* builder = context.GetCurrentBuilder();
  if (m_header != nullptr && builder != nullptr) {
    // The count is clamped first, because the search below compares the arrays with the context's
    // count.
    context.SetFactorCount(builder->ClampFactorCount());
    std::vector<int> counts;
    builder->GetFactorCountChoices(counts);
    const int count = context.GetFactorCount();
    const int index = context.subtype;
    const bool fits =
        index >= 0 && index < static_cast<int>(counts.size()) && counts[static_cast<std::size_t>(index)] == count;
    // With counts {3, 7, 7} and a current count of 7, index 2 is kept although index 1 fits too,
    // while index 0 moves to 1. If no array has the count, the index stays as it was.
    if (!fits) {
      const auto first = std::find(counts.begin(), counts.end(), count);
      if (first != counts.end()) context.subtype = static_cast<int>(first - counts.begin());
    }
    OoStringArray texts;
    builder->GetChoiceTexts(texts);
    m_choiceItems = texts.JoinBar();
    if (context.subtype >= 0 && context.subtype < static_cast<int>(texts.size()))
      m_designation = texts[static_cast<std::size_t>(context.subtype)];
    WriteHeader();
  }
  RebuildGridLayout();
}

bool OoTaguchiFactorsEntry::Validate(OoControlLinks& links, int what) {
  if (what == kDesignation) {
    OoBuildContext& context = GetContext();
    if (DesignBuilderInterface* builder = context.GetCurrentBuilder()) {
      std::vector<int> counts;
      builder->GetFactorCountChoices(counts);
      // The index is already the new one here, and the count has to follow before FillHeader runs.
      // With counts {3, 7}, a count of 3 and index 1 picked, a count left at 3 would make
      // FillHeader go back to index 0.
      if (context.subtype >= 0 && context.subtype < static_cast<int>(counts.size()))
        context.SetFactorCount(counts[static_cast<std::size_t>(context.subtype)]);
      if (OoInterface* controls = BuilderControls()) ValidateEntries(context, *controls, kDesignation);
    }
    FillHeader();
    RewriteBuilderDialog();
  }
  return OoBaseFactorsEntry::Validate(links, what);
}

void OoTaguchiFactorsEntry::SetInitialFocus() {
  if (OoInterface* controls = BuilderControls()) ValidateEntries(GetContext(), *controls, kDesignation);
  if (m_header != nullptr)
    if (OoWnd* designation = m_header->FindControl(kDesignation)) {
      designation->SetFocus();
      return;
    }
  OoBaseFactorsEntry::SetInitialFocus();
}
