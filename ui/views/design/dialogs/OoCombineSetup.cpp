/*
 * Prepares and checks the choice of components to merge into one of themselves. The constructor
 * narrows the list to one mixture and preselects the given component; the links carry labels and
 * position between controls and members; Validate turns labels into design indices and, for OK,
 * applies the rules. List position k stands for component m_first + k throughout. The source step
 * of Validate must have filled m_sources before the final check or RekeyGraphSettings reads it.
 */
#include "ui/views/design/dialogs/OoCombineSetup.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "numerics/OoGraphSettingsStore.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <algorithm>

namespace {

// Graph settings keys: factors, a removal, an insertion.
constexpr int kFactorItems = 0;
constexpr int kItemRemoved = 2;
constexpr int kItemInserted = 0;

bool Fail(int message) {
  QueueMessage(message);
  ShowQueuedError();
  return false;
}

const OoMixtureGroup* FindGroupOf(const std::vector<OoMixtureGroup>& groups, int component) {
  for (const OoMixtureGroup& group : groups)
    if (std::find(group.components.begin(), group.components.end(), component) != group.components.end()) return &group;
  return nullptr;
}

}  // namespace

OoCombineSetup::OoCombineSetup(std::vector<int>& sources, int& destination, OoDesign& design)
    : OoSmartObject("Combine Components", kCombineDialog),
      m_sources(sources),
      m_destination(destination),
      m_design(design),
      m_groups(design.GetMixtureGroups()) {
  m_sources.clear();
  const int count = design.GetComponentCount(true);
  const int firstMixture = design.CountFactorsOfType(kFactorMixture, false, true);
  // When the design has components on both sides of firstMixture, the list shows the side the
  // destination falls in. With 5 components and firstMixture 3, destination 1 lists 0 to 2 and
  // destination 4 lists 3 and 4.
  if (firstMixture == 0 || firstMixture == count) {
    if (m_destination < 0 || m_destination >= count) m_destination = 0;
    m_first = 0;
    m_end = count;
  } else {
    if (m_destination >= count) m_destination = firstMixture;
    if (m_destination < 0) m_destination = 0;
    m_first = m_destination < firstMixture ? 0 : firstMixture;
    m_end = m_destination < firstMixture ? firstMixture : count;
  }
  for (int i = m_first; i < m_end; ++i) {
    const OoFactor* factor = design.GetFactor(i);
    m_labelList.push_back(FactorLetterLabel(i, factor->name));
    m_held.push_back(factor->IsHeldConstant());
  }
  for (std::size_t k = 0; k < m_labelList.size(); ++k) m_labels += (k > 0 ? "|" : "") + m_labelList[k];
  m_position = m_destination - m_first;
  if (m_position >= 0 && m_position < static_cast<int>(m_labelList.size()))
    m_selected = m_labelList[static_cast<std::size_t>(m_position)];
}

void OoCombineSetup::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kCombineSources, "list"), OoLink(&m_labels)});
  links.Add({OoPropertyKey(kCombineSources, "muls"), OoLink(&m_selected)});
  links.Add({OoPropertyKey(kCombineDestination, "list"), OoLink(&m_labels)});
  links.Add({OoPropertyKey(kCombineDestination), OoLink(&m_position)});
}

bool OoCombineSetup::Validate(OoControlLinks&, int what) {
  if (what == kCombineSources) {
    m_sources.clear();
    for (const std::string& label : SplitItemList(m_selected)) {
      const auto found = std::find(m_labelList.begin(), m_labelList.end(), label);
      if (found == m_labelList.end()) return false;
      m_sources.push_back(m_first + static_cast<int>(found - m_labelList.begin()));
    }
    return true;
  }
  if (what == 1) return CheckChoice();
  return true;
}

bool OoCombineSetup::IsSource(int component) const {
  return std::find(m_sources.begin(), m_sources.end(), component) != m_sources.end();
}

bool OoCombineSetup::CheckChoice() {
  // Written before the checks, so the caller's destination follows the position even when the
  // choice is refused.
  m_destination = m_first + m_position;
  if (m_sources.size() < 2) return Fail(kMsgCombineNeedsTwoSources);
  // Something must stay free to vary: at least one listed component that is neither a source nor
  // held constant.
  bool freeLeft = false;
  for (int i = m_first; i < m_end; ++i)
    if (!IsSource(i) && !m_held[static_cast<std::size_t>(i - m_first)]) freeLeft = true;
  if (!freeLeft) return Fail(kMsgCombineAllComponents);
  if (!IsSource(m_destination)) return Fail(kMsgCombineDestinationNotSource);
  // A destination outside all groups skips both rules. In a group of 0, 1 and 2 the sources 0 and
  // 1 pass, 0 and 3 fail the first rule, and all three members together fail the second.
  if (const OoMixtureGroup* group = FindGroupOf(m_groups, m_destination)) {
    const auto inGroup = [group](int source) {
      return std::find(group->components.begin(), group->components.end(), source) != group->components.end();
    };
    if (!std::all_of(m_sources.begin(), m_sources.end(), inGroup))
      return Fail(group->totalIsFactor ? kMsgCombineEqualityWithOrdinary : kMsgCombineDifferentMixtures);
    if (std::all_of(group->components.begin(), group->components.end(), [this](int c) { return IsSource(c); }))
      return Fail(kMsgCombineWholeMajorComponent);
  }
  return true;
}

void OoCombineSetup::RekeyGraphSettings() const {
  if (m_design.graphSettings == nullptr || m_sources.empty()) return;
  std::vector<int> ascending = m_sources;
  std::sort(ascending.begin(), ascending.end());
  // The removals already made have moved later factors down, hence the subtraction of k. Sources
  // 1, 3 and 4 are removed at 1, 2 and 2.
  for (std::size_t k = 0; k < ascending.size(); ++k)
    m_design.graphSettings->RenumberKeys(kFactorItems, kItemRemoved, ascending[k] - static_cast<int>(k));
  // With destination 3 in that example one source, 1, lies before it, so the combined component
  // goes in at 2.
  const int before =
      static_cast<int>(std::count_if(ascending.begin(), ascending.end(), [this](int s) { return s < m_destination; }));
  m_design.graphSettings->RenumberKeys(kFactorItems, kItemInserted, m_destination - before);
}
