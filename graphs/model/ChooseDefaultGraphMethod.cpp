/*
 * Picks the axes and the first graph for a model. RankDefaultFactors feeds the model's terms in
 * order to a TermRanker, which fills a shared list until a term settles it or the terms run out.
 * ChooseDefaultGraphMethod then puts the list on the axis slots by rank and reads the graph method
 * from the kinds and the length of that list.
 */
#include "graphs/model/ChooseDefaultGraphMethod.h"

#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/vocabulary/GraphMethods.h"
#include "model/functions/OoUserModel.h"

namespace {

// Walks the factors of one term, in index order, into the ranked list.
class TermRanker {
 public:
  // Keeps references to the settings and the list, so both must outlive the ranker.
  TermRanker(const OoFactorSettings& settings, std::vector<OoRankedFactor>& list, int components)
      : m_settings(settings), m_list(list), m_components(components) {}

  // True when the list is final.
  bool Visit(const OoModelTerm& term) {
    int first = -1;
    int second = -1;
    for (int i = 0; i < static_cast<int>(m_settings.GetFactorCount()); ++i) {
      if (!term.UsesFactor(i)) continue;
      const std::uint32_t kind = KindOf(i);
      // Once a component leads the list, only components count.
      if (!m_list.empty() && IsMixtureType(m_list.front().kind) && !IsMixtureType(kind)) continue;
      if (first < 0) {
        first = i;
        // With process terms A, B and AB, A enters here, B changes nothing because the list is no
        // longer empty, and AB replaces it with A and B.
        if (m_list.empty()) m_list.push_back({kind, first});
      } else if (second < 0) {
        const std::uint32_t firstKind = KindOf(first);
        // Components of different mixtures do not form a pair.
        if (IsMixtureType(firstKind) && firstKind != kind) continue;
        second = i;
        if (IsMixtureType(kind)) {
          // A blend displaces a pair led by a process factor, but not an earlier blend.
          if (m_list.size() < 2 || !IsMixtureType(m_list.front().kind)) SetPair(first, second);
          if (m_components == 2) return true;
        } else {
          if (m_list.size() < 2) SetPair(first, second);
          // With components in the design a later blend may still take over, so the search goes
          // on.
          if (m_components == 0) return true;
        }
      } else if (IsMixtureType(KindOf(first)) && kind == KindOf(first)) {
        m_list = {{KindOf(first), first}, {KindOf(second), second}, {kind, i}};
        return true;
      }
    }
    return false;
  }

 private:
  std::uint32_t KindOf(int i) const { return m_settings.kinds[static_cast<std::size_t>(i)]; }
  void SetPair(int a, int b) { m_list = {{KindOf(a), a}, {KindOf(b), b}}; }

  const OoFactorSettings& m_settings;
  std::vector<OoRankedFactor>& m_list;
  const int m_components;
};

}  // namespace

std::vector<OoRankedFactor> RankDefaultFactors(const OoUserModel& model, const OoFactorSettings& settings) {
  std::vector<OoRankedFactor> list;
  TermRanker ranker(settings, list, settings.CountFactorsOfKind(kFactorMixture, false));
  for (int t = 0; t < model.GetTermCount(); ++t)
    if (ranker.Visit(model.GetTerm(t))) break;
  return list;
}

int ChooseDefaultGraphMethod(const OoUserModel& model, OoFactorSettings& settings) {
  settings.ClearAxes(0);
  if (settings.GetFactorCount() == 0) return kGraphSimpleSample;
  const std::vector<OoRankedFactor> list = RankDefaultFactors(model, settings);
  for (std::size_t k = 0; k < list.size(); ++k) settings.SetAxisFactor(list[k].factor, static_cast<int>(k));

  // No term used a factor, as with an intercept alone, so the number of components decides.
  if (list.empty()) {
    const int components = settings.CountFactorsOfKind(kFactorMixture, false);
    return components > 2 ? kGraphContour : components == 2 ? kGraphTwoFactorMix : kGraphOneFactor;
  }
  if (IsMixtureType(list.front().kind))
    return settings.CountFactorsOfKind(list.front().kind, false) == 2 ? kGraphTwoFactorMix : kGraphContour;
  if (list.size() == 1) return kGraphOneFactor;
  // At least two entries are certain here, so list[1] exists.
  if (list[0].kind == kFactorCategoric || list[1].kind == kFactorCategoric) return kGraphInteraction;
  return kGraphContour;
}
