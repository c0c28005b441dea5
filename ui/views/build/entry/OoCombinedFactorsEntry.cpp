/*
 * Enters the counts of a combined design, with one drop list for each of four factor kinds: two
 * mixture groups, numeric and categoric. A list's slot number ties together its control id, its
 * kind in kKinds and its entries in the member arrays. FillHeader asks the builder about one kind
 * after another, StoreCount turns a chosen position back into a count, and the base page's
 * ValidateCount does the rest of a change.
 */
#include "ui/views/build/entry/OoCombinedFactorsEntry.h"

#include "builders/driver/OoBuildContext.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/DesignTypes.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/views/build/entry/OoInfoDialog.h"

#include <algorithm>

namespace {

constexpr int kCombinedHeader = 5321;
// The header's kinds in order.
constexpr std::array<int, 4> kKinds{kFactorMixture, kFactorMixture2, kFactorNumeric, kFactorCategoric};

}  // namespace

OoCombinedFactorsEntry::OoCombinedFactorsEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style,
                                               int templateId)
    : OoBaseFactorsEntry(parent, context, style, templateId, false) {
  Spec().text = "OoCombinedFactorsEntry";
}

int OoCombinedFactorsEntry::ChooseHeaderTemplate() const { return kCombinedHeader; }

// The base binding is not called, so this header has no links for the orientation buttons. Ids are
// first id plus slot: slot 2 is control 3232, the numeric count.
void OoCombinedFactorsEntry::BindHeader() {
  OoControlLinks& links = m_header->GetLinks();
  for (std::size_t slot = 0; slot < kKinds.size(); ++slot) {
    const int combo = kFirstGroupCombo + static_cast<int>(slot);
    links.Add({OoPropertyKey(combo, "list"), OoLink(&m_items[slot])});
    links.Add({OoPropertyKey(combo), OoLink(&m_indexes[slot])});
    links.Add({OoPropertyKey(kFirstRange + static_cast<int>(slot)), OoLink(&m_ranges[slot])});
  }
}

void OoCombinedFactorsEntry::FillHeader() {
  OoBuildContext& context = GetContext();
  DesignBuilderInterface* builder = context.GetCurrentBuilder();
  if (m_header == nullptr || builder == nullptr) return;
  // The builder answers for the context's current kind, so the loop switches it slot by slot. The
  // edited kind is saved here and must be put back afterwards, because the base page's decisions
  // depend on it.
  const int editedKind = context.GetCurrentFactorKind();
  for (std::size_t slot = 0; slot < kKinds.size(); ++slot) {
    const int kind = kKinds[slot];
    context.SetCurrentFactorKind(kind);
    int count = builder->ClampFactorCount();
    // The first mixture group has at least two components: a clamped count of 0 or 1 is stored as
    // 2.
    if (kind == kFactorMixture) count = std::max(count, 2);
    context.SetCountByKind(kind, count);
    builder->GetFactorCountChoices(m_choices[slot]);
    OoStringArray texts;
    builder->GetFactorCountTexts(texts);
    m_items[slot] = texts.JoinBar();
    const auto at = std::find(m_choices[slot].begin(), m_choices[slot].end(), count);
    m_indexes[slot] = at == m_choices[slot].end() ? -1 : static_cast<int>(at - m_choices[slot].begin());
    m_ranges[slot] = builder->GetFactorRangeText();
  }
  context.SetCurrentFactorKind(editedKind);
  WriteHeader();
}

bool OoCombinedFactorsEntry::StoreCount(int controlId) {
  const int slot = controlId - kFirstGroupCombo;
  if (slot < 0 || slot >= static_cast<int>(kKinds.size())) return false;
  const std::vector<int>& choices = m_choices[static_cast<std::size_t>(slot)];
  const int index = m_indexes[static_cast<std::size_t>(slot)];
  // The count is stored under the slot's own kind, whatever kind is being edited. An index of -1
  // changes nothing.
  if (index >= 0 && index < static_cast<int>(choices.size()))
    GetContext().SetCountByKind(kKinds[static_cast<std::size_t>(slot)], choices[static_cast<std::size_t>(index)]);
  return true;
}

bool OoCombinedFactorsEntry::Validate(OoControlLinks& links, int what) {
  if (what >= kFirstGroupCombo && what <= kCategoricKindCombo) {
    const bool accepted = ValidateCount(what);
    // ValidateCount rewrote the dialog before it refilled the header, and refilling can clamp the
    // counts of other kinds, so the dialog is written once more.
    RewriteBuilderDialog();
    // Goes past OoBaseFactorsEntry::Validate, which treats these ids as counts too and would run
    // ValidateCount a second time.
    return OoBaseEntry::Validate(links, what) && accepted;
  }
  return OoBaseFactorsEntry::Validate(links, what);
}

void OoCombinedFactorsEntry::OnDesignKindChanged(int oldStudyType, int oldDesignType) {
  OoBuildContext& context = GetContext();
  if (context.studyType != oldStudyType) {
    // Reset before the header is built, since FillHeader starts from the counts in the context.
    // The mixture counts are carried over.
    context.SetCountByKind(kFactorNumeric, 0);
    context.SetCountByKind(kFactorCategoric, 0);
    BuildHeader();
  }
  if (context.studyType != oldStudyType || context.designType != oldDesignType) FillHeader();
}
