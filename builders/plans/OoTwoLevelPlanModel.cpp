// The design model of a regular two-level factorial or fraction: one term per
// independent effect of a replicate, named by its alias of lowest order, with
// the terms confounded with blocks taken out.
#include "builders/plans/OoTwoLevelPlan.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "numerics/FitStatistics.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

namespace {

// Bytes a model matrix of one replicate may take.
constexpr long long kModelMemoryBytes = 1024000000;
// Alias evaluations above which progress is shown.
constexpr long long kLargeWork = 10000;
constexpr int kYesNoButtons = 2;
constexpr int kAnswerYes = 1;
// The mask of a term that is no product of distinct factors.
constexpr std::uint32_t kNoMask = 0xFFFFFFFFu;

// Of two products of the same number of factors, a comes first in the
// monomial order: at the lowest factor where they differ, a has it.
bool ComesFirst(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t differ = a ^ b;
  return differ != 0 && (a & (differ & (0u - differ))) != 0;
}

OoModelTerm TermOfMask(std::uint32_t mask, int factors) {
  OoTerm monomial;
  monomial.SetExponentsFromBits(mask, std::min(factors, 32));
  return OoModelTerm(monomial);
}

// Factor bits of a term that is one product of distinct factors; kNoMask for
// any other term.
std::uint32_t MaskOfTerm(const OoModelTerm& term) {
  if (term.GetMonomialCount() != 1) return kNoMask;
  const OoTerm& monomial = *term.GetMonomials().begin();
  std::uint32_t mask = 0;
  for (int i = 0; i < monomial.GetExponentCount(); ++i) {
    const short e = monomial.GetExponent(i);
    if (e == 0) continue;
    if (e != 1 || i >= 32) return kNoMask;
    mask |= 1u << i;
  }
  return mask;
}

// Progress of the build, shown only for large designs.
class ModelProgress {
 public:
  explicit ModelProgress(bool large) {
    if (large) {
      m_display.emplace(false);
      m_display->SetText(m_caption);
    }
  }
  bool IsShown() const { return m_display.has_value(); }
  void Set(double value) {
    if (m_display) m_display->SetValue(value);
  }
  void AppendCaption(const std::string& text) {
    m_caption += text;
    if (m_display) m_display->SetText(m_caption);
  }

 private:
  std::string m_caption = "Building Design Model for Factorial";
  std::optional<OoTaskProgressUI> m_display;
};

}  // namespace

std::optional<OoUserModel> OoTwoLevelPlan::BuildDesignModel(const OoDesign& design, int currentTermCount) const {
  const int n = m_baseFactors;
  const int k = m_factors;
  const int p = m_generators;
  const long long effects = (1LL << n) - 1;
  const long long memoryLimit = kModelMemoryBytes / (8LL << n);
  const bool fraction = p >= 1;
  const bool large = (1LL << std::max(p, 0)) * effects > kLargeWork;
  const bool blocked = !m_blockEffectWords.empty();

  // The defining group in factor bits: word w is the product of the defining
  // words whose index bits are set in w.
  std::vector<std::uint32_t> group = {0};
  if (fraction) {
    for (int j = 0; j < p && static_cast<std::size_t>(j) < m_definingWords.size(); ++j) {
      const std::uint32_t word = FactorMask(m_definingWords[static_cast<std::size_t>(j)]);
      const std::size_t size = group.size();
      for (std::size_t w = 0; w < size; ++w) group.push_back(group[w] ^ word);
    }
  }

  ModelProgress progress(large);
  OoUserModel model;
  if (fraction) {
    model.InsertSorted(OoModelTerm::OfKind(kTermIntercept));
    const bool limited = memoryLimit < effects;
    const long long o = limited ? memoryLimit : effects;
    int orderLimit = k;
    if (limited) {
      for (int j = 1; j <= k; ++j) {
        if (BinomialCoefficient(k, j) >= o) {
          orderLimit = j;
          break;
        }
      }
    }
    if (currentTermCount == o + 1) return std::nullopt;
    std::vector<long long> available(static_cast<std::size_t>(orderLimit) + 1, 0);
    std::vector<long long> added(static_cast<std::size_t>(orderLimit) + 1, 0);
    for (int j = 1; j <= orderLimit; ++j) available[static_cast<std::size_t>(j)] = BinomialCoefficient(k, j);

    const double total = static_cast<double>(blocked && large ? 2 * effects : effects);
    for (long long e = 1; e <= effects; ++e) {
      const long long held = model.GetTermCount() - 1;
      if (held > o) break;
      if (large && (e & 255) == 1) progress.Set(static_cast<double>(e - 1) / total);
      const std::uint32_t effect = FactorMask(static_cast<OoFactorWord>(e));
      std::uint32_t chosen = 0;
      int chosenOrder = -1;
      for (std::uint32_t g : group) {
        const std::uint32_t alias = effect ^ g;
        const int order = std::popcount(alias);
        if (order > orderLimit) continue;
        if (chosenOrder < 0 || order < chosenOrder || (order == chosenOrder && ComesFirst(alias, chosen))) {
          chosen = alias;
          chosenOrder = order;
        }
      }
      if (chosenOrder < 0) continue;
      if (limited && chosenOrder == orderLimit && orderLimit > 1) {
        // Keep room for the lower orders.
        long long rest = 0;
        for (int j = 1; j < orderLimit; ++j)
          rest += available[static_cast<std::size_t>(j)] - added[static_cast<std::size_t>(j)];
        if (rest != 0 && held + rest > o) continue;
      }
      // Distinct effects have disjoint alias sets, so the term is new.
      model.terms.push_back(TermOfMask(chosen, k));
      if (limited) ++added[static_cast<std::size_t>(chosenOrder)];
    }
    model.SortTerms();
    progress.Set(static_cast<double>(effects) / total);
  } else {
    const std::unique_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
    const long long cap = std::min<long long>(1LL << n, memoryLimit);
    if (currentTermCount == cap) return std::nullopt;
    traits->SetTermLimit(static_cast<int>(cap));
    ClearModelCaches(true, true);
    const OoUserModel* designModel = traits->GetDesignModel();
    model = designModel != nullptr ? *designModel : InterceptModel();
  }

  if (blocked) {
    progress.AppendCaption("\nAdding Block Terms");
    const int J = model.GetMaxDegree(true);
    std::vector<std::uint32_t> words;
    for (OoFactorWord b : m_blockEffectWords) words.push_back(FactorMask(b));
    if (fraction) {
      const std::size_t blockCount = words.size();
      for (std::uint32_t g : group)
        for (std::size_t b = 0; b < blockCount; ++b) words.push_back(words[b] ^ g);
    }
    std::unordered_set<std::uint32_t> blockTerms;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (std::popcount(words[i]) <= J) blockTerms.insert(words[i]);
      if (progress.IsShown() && (i & 255) == 0) progress.Set(0.5 + static_cast<double>(i) / (2.0 * words.size()));
    }
    progress.Set(0.95);
    progress.Set(0.98);
    const int count = model.GetTermCount();
    for (int i = count - 1; i >= 0; --i) {
      if (blockTerms.count(MaskOfTerm(model.terms[static_cast<std::size_t>(i)])) != 0)
        model.terms.erase(model.terms.begin() + i);
      if (progress.IsShown() && (i & 255) == 0)
        progress.Set(0.98 + 0.02 * static_cast<double>(count - i) / std::max(count, 1));
    }

    // Missing parents: those confounded with blocks cannot be estimated and
    // are dropped; the user decides on the rest.
    std::vector<int> kinds;
    for (int f = 0; f < design.GetFactorCount(true); ++f) kinds.push_back(design.GetFactor(f)->GetType());
    OoUserModel missing;
    if (!model.EnforceHierarchy(missing, kinds, false, true, 0)) {
      std::erase_if(missing.terms,
                    [&](const OoModelTerm& parent) { return blockTerms.count(MaskOfTerm(parent)) != 0; });
      if (!missing.IsEmpty()) {
        QueueMessage(kMsgModelNotHierarchical);
        if (AskQueuedMessage(kYesNoButtons) == kAnswerYes) model.AddMissingTerms(missing.terms);
      }
    }
  }
  progress.Set(1.0);
  return model;
}
