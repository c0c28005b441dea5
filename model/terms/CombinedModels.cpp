/*
 * Builds a design's model by generating the terms of its categoric, numeric and mixture parts
 * separately and crossing the parts, keeping the products within a degree or order limit. Each
 * builder makes a key from its arguments, looks for a cached copy unless told not to, and
 * otherwise generates, crosses and stores. The uniform-order and mixture-process builders can
 * first lower the orders of their parts, truncating them in place, when the crossing would grow
 * too large. Keys hold the orders as requested, so a lowered model is found again under the
 * original request. One mutex-guarded cache serves all builders.
 */
#include "model/terms/CombinedModels.h"

#include "foundation/io/LogFile.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// A term's degree when it is one monomial, whose product with another
// monomial term has the sum of the two degrees (exponents add position by
// position, in 16 bits as the sum does); none for any other term.
std::optional<short> MonomialDegree(const OoModelTerm& term) {
  if (term.GetMonomialCount() != 1) return std::nullopt;
  return term.GetDegree();
}

// An empty side counts as absent, not as zero: the other side comes back as it is, neither
// filtered by the limit nor sorted.
OoUserModel Cross(const OoUserModel& a, const OoUserModel& b, bool byOrder, int limit) {
  if (a.terms.empty()) return b;
  if (b.terms.empty()) return a;

  OoTaskProgressUI progress(0.0, static_cast<double>(a.terms.size()), false);
  progress.SetText("Building Combined Model");

  // Most products of a crossing by order are of too high a degree: those of
  // two monomial terms are passed over on their degrees, before the product
  // is made.
  std::vector<std::optional<short>> degreesOfB;
  degreesOfB.reserve(b.terms.size());
  for (const OoModelTerm& tb : b.terms) degreesOfB.push_back(MonomialDegree(tb));

  OoUserModel result;
  const std::size_t most = static_cast<std::size_t>(kMaxCombinedTerms);
  // The reservation stops at the cap, because two large parts can have far more products than will
  // ever be kept.
  result.terms.reserve(std::min(a.terms.size() * b.terms.size(), most));
  for (const OoModelTerm& ta : a.terms) {
    progress.Step();
    const std::optional<short> degreeOfA = MonomialDegree(ta);
    for (std::size_t j = 0; j < b.terms.size(); ++j) {
      const OoModelTerm& tb = b.terms[j];
      if (degreeOfA && degreesOfB[j]) {
        const short degree = static_cast<short>(*degreeOfA + *degreesOfB[j]);
        // This test must agree with the one on the finished product below, or terms would be lost
        // or the shortcut wasted. With a degree limit of 6, degrees 4 and 3 give 7 and the pair is
        // skipped without building the product.
        if (byOrder ? OoModelTerm::IsDegreeOutOfOrder(degree, limit) : degree > limit) continue;
      }
      OoModelTerm p(ta);
      p.Multiply(tb);
      const bool keep = byOrder ? p.IsInOrder(limit) : p.GetDegree() <= limit;
      if (!keep) continue;
      result.terms.push_back(std::move(p));
      // At the cap both loops end at once. The products kept are the first ones in the order of a,
      // then b, so those of later terms of a are missing; the sort still runs.
      if (result.terms.size() >= most) goto done;
    }
  }
done:
  result.SortTerms();
  return result;
}

int CountKind(const OoFactorKinds& kinds, int kind) {
  const std::vector<int>& all = kinds.GetKinds();
  return static_cast<int>(std::count(all.begin(), all.end(), kind));
}

bool HasNumeric(const OoFactorKinds& kinds) { return CountKind(kinds, 1) > 0; }

// The count check keeps a design without factors from passing as all categoric, since 0 == 0 would
// hold.
bool AllCategoric(const OoFactorKinds& kinds) {
  return kinds.GetCount() > 0 && CountKind(kinds, 0) == kinds.GetCount();
}

// Removes the terms of every held factor, from the last factor to the first.
void RemoveHeldFactors(const OoFactorKinds& kinds, OoUserModel& model) {
  for (int i = kinds.GetCount() - 1; i >= 0; --i)
    if (kinds.IsHeld(i)) model.RemoveTermsWithFactor(i);
}

OoUserModel CategoricPart(const OoFactorKinds& kinds, int order) { return GenerateOrderModel(kinds, 0, order); }

OoUserModel ProcessPart(const OoFactorKinds& kinds, int order, bool nested = false) {
  return GenerateOrderModel(kinds, 1, order, -1, nested, false);
}

OoUserModel MixturePart(const OoFactorKinds& kinds, int order, int slack, bool nested, bool squares) {
  OoUserModel m = GenerateOrderModel(kinds, 2, order, slack, nested, squares);
  // The generator works on all the components; the terms of held ones are taken out only
  // afterwards.
  RemoveHeldFactors(kinds, m);
  return m;
}

// What a cached model holds: its terms times the factors of its key.
long long ExponentCount(const ModelCacheKey& key, const OoUserModel& model) {
  // A design without factors counts one per term, so its models still weigh on the cache's budget.
  return static_cast<long long>(model.GetTermCount()) * std::max(key.kinds.GetCount(), 1);
}

bool FromCache(const ModelCacheKey& key, OoUserModel& out) { return GetModelCache().Lookup(key, out); }

// The nested flag is stored in reserved, and the two group builders pass their uniform flag in
// that place. The builder tag keeps equal arguments of different builders apart.
ModelCacheKey MakeKey(EModelBuilder builder, const OoFactorKinds& kinds, int a, int b, int s, bool nested, bool pqm,
                      const std::vector<OoMixtureGroup>& groups = {}, int budget = 0) {
  ModelCacheKey key;
  key.builder = builder;
  key.kinds = kinds;
  key.mixtureOrder = a;
  key.processOrder = b;
  key.slack = s;
  key.reserved = nested;
  key.pqm = pqm;
  key.groups = groups;
  key.budget = budget;
  return key;
}

// For two non-empty parts this is an upper bound on the terms of their crossing, which filters
// products and adds none. The 64-bit factors keep the multiplication from overflowing an int.
std::int64_t Product(const OoUserModel& x, const OoUserModel& y) {
  return static_cast<std::int64_t>(x.terms.size()) * static_cast<std::int64_t>(y.terms.size());
}

void Truncate(OoUserModel& model, int order) { model.TruncateToOrder(order, false); }

// One step down for an order that the rules of a builder left stuck: the
// reduced codes go to the full order below them (-4 to 3, -3 to 2, -2 and -1
// to 1), a full order above the floor drops by one. False at the bottom.
bool LowerOrder(int& order, int floor) {
  switch (order) {
    case kOrderSpecialQuartic:
      order = 3;
      return true;
    case kOrderSpecialCubic:
      order = 2;
      return true;
    case kOrderTwoFactorOrPartialQuadratic:
    case kOrderLinearSquared:
      order = 1;
      return true;
    default:
      if (order > floor) {
        --order;
        return true;
      }
      return false;
  }
}

// The end of a lowering that stopped making progress: the process order goes
// down while it can, then the mixture order (not below linear for a Scheffe
// mixture). False when the parts still exceed the limit at the bottom.
bool LowerToTheBottom(OoUserModel& process, int& processOrder, OoUserModel& mixture, int& mixtureOrder, int slack,
                      std::int64_t limit) {
  while (Product(process, mixture) > limit && LowerOrder(processOrder, 0)) Truncate(process, processOrder);
  const int floor = slack == -1 ? 1 : 0;
  while (Product(process, mixture) > limit && LowerOrder(mixtureOrder, floor)) Truncate(mixture, mixtureOrder);
  return Product(process, mixture) <= limit;
}

// Guard against a cycle of the lowering rules; far above any real sequence.
constexpr int kMaxLoweringSteps = 64;

// The uniform-order lowering of process order x (model j) and mixture order h
// (model m) until |j| |m| <= 100,000.
bool LowerUniformParts(OoUserModel& j, int& x, OoUserModel& m, int& h, int s) {
  // Without a slack component, (x, h) = (3, 3) goes through (3, -3), (2, 2) and (1, 1), stopping
  // as soon as the product fits. With one it goes to (2, 2) and (-2, -2), where no rule applies
  // and LowerToTheBottom takes over. Orders and models change together, so the caller's x and h
  // describe the truncated parts on return.
  for (int step = 0; Product(j, m) > kMaxCombinedTerms; ++step) {
    const int oldX = x;
    const int oldH = h;
    if (step < kMaxLoweringSteps) {
      if (x > h && h >= 1) {
        --x;
        Truncate(j, x);
      } else if (x < h) {
        // A process side at -2 goes straight to linear below a mixture order under 3: (-2, 2)
        // becomes (1, 2) and then (1, 1). At mixture order 3 or more the mixture drops first.
        if (x == -2 && h < 3) {
          x = 1;
          Truncate(j, x);
        } else {
          --h;
          Truncate(m, h);
        }
      } else if (s == -1) {
        if (x == h) {
          if (h == 3 || h == 4) {
            h = -h;
            Truncate(m, h);
          } else {
            --x;
            --h;
            Truncate(j, x);
            Truncate(m, h);
          }
        } else if (h == -3 || h == -4) {  // x above h, h below 1
          const int top = -h - 1;         // -3 -> 2, -4 -> 3
          h = top;
          Truncate(m, h);
          if (x > top) {
            --x;
            Truncate(j, x);
          }
        }
      } else if (x == h && h != -2) {
        if (h == 2) {
          x = h = -2;
        } else {
          --x;
          --h;
        }
        Truncate(j, x);
        Truncate(m, h);
      }
    }
    // Unchanged orders mean either that no rule applied or that the step limit was passed, which
    // skips the rules altogether. Both cases leave the loop here, so it cannot run forever.
    if (x == oldX && h == oldH) return LowerToTheBottom(j, x, m, h, s, kMaxCombinedTerms);
  }
  return true;
}

// The budget lowering of the mixture-process builder: mixture order a (model
// m), process order b (model j), until |m| |j| <= budget.
bool LowerMixtureProcessParts(OoUserModel& j, int& b, OoUserModel& m, int& a, int s, std::int64_t budget) {
  // The mixture drops while its order is above |b|, otherwise the process does. Without a slack
  // component, (a, b) = (3, 2) goes through (2, 2), (2, -2), (2, 1) and (1, 1). With one, a
  // mixture order of 3 above |b| has no step of its own and is left to LowerToTheBottom.
  for (int step = 0; Product(m, j) > budget; ++step) {
    const int oldA = a;
    const int oldB = b;
    if (step < kMaxLoweringSteps) {
      if (std::abs(b) < a) {
        if (a < 1)
          a = 1;
        else if (s == -1)
          --a;
        else if (a == 2)
          a = -2;
        Truncate(m, a);
      } else if (a < 1) {
        // A reduced mixture code is negative and so never above |b|; it goes to linear before the
        // process order is touched.
        a = 1;
        Truncate(m, a);
      } else {
        if (b < 1)
          b = 1;
        else if (b == 2)
          b = -2;
        else
          --b;
        Truncate(j, b);
      }
    }
    if (a == oldA && b == oldB) return LowerToTheBottom(j, b, m, a, s, budget);
  }
  return true;
}

void LogTooLarge(const char* builder, int mixtureOrder, int processOrder, std::int64_t limit) {
  WriteLog(std::string(builder) + ": no model of mixture order " + std::to_string(mixtureOrder) +
               " and process order " + std::to_string(processOrder) + " stays within " + std::to_string(limit) +
               " products; no model built",
           1);
}

// This is true for an empty list as well, so a design without groups takes the same route as one
// whose groups are all flagged.
bool AllGroupsFlagged(const std::vector<OoMixtureGroup>& groups) {
  return std::all_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return g.totalIsFactor; });
}

bool AnyGroupFlagged(const std::vector<OoMixtureGroup>& groups) {
  return std::any_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return g.totalIsFactor; });
}

// Removes the terms that use the slack component of each group (of each
// flagged group with onlyFlagged).
void RemoveGroupSlacks(const std::vector<OoMixtureGroup>& groups, bool onlyFlagged, OoUserModel& model) {
  for (const OoMixtureGroup& g : groups)
    if ((!onlyFlagged || g.totalIsFactor) && g.majorComponent >= 0) model.RemoveTermsWithFactor(g.majorComponent);
}

// The components of a group that are not held constant, in the group's order.
std::vector<int> ActiveComponents(const OoFactorKinds& kinds, const OoMixtureGroup& group) {
  std::vector<int> out;
  // An index outside the factor list is kept as active; the range tests come first so that IsHeld
  // is asked only about factors that exist.
  for (int c : group.components)
    if (c < 0 || c >= kinds.GetCount() || !kinds.IsHeld(c)) out.push_back(c);
  return out;
}

}  // namespace

// The limit here is on the total degree of a product, while BuildCombinedModelByOrder leaves the
// decision to the term's own order test.
OoUserModel BuildCombinedModel(const OoUserModel& a, const OoUserModel& b, int maxDegree) {
  return Cross(a, b, false, maxDegree);
}

OoUserModel BuildCombinedModelByOrder(const OoUserModel& a, const OoUserModel& b, int order) {
  return Cross(a, b, true, order);
}

// ---------------------------------------------------------------- cache

bool ModelCacheKey::operator==(const ModelCacheKey& other) const {
  // Any argument that can change a built model has to be compared here, or one request would be
  // answered with the model of another. Group totals are compared within a tolerance, so totals
  // that differ only by rounding share an entry.
  if (builder != other.builder || mixtureOrder != other.mixtureOrder || processOrder != other.processOrder ||
      slack != other.slack || reserved != other.reserved || budget != other.budget)
    return false;
  if (kinds.GetCount() != other.kinds.GetCount() || pqm != other.pqm) return false;
  if (kinds.GetKinds() != other.kinds.GetKinds() || kinds.GetHeldFlags() != other.kinds.GetHeldFlags()) return false;
  if (groups.size() != other.groups.size()) return false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const OoMixtureGroup& g = groups[i];
    const OoMixtureGroup& h = other.groups[i];
    if (g.components != h.components || !IsNearlyEqual(g.total, h.total, kSqrtNearlyEqualTolerance, true) ||
        g.majorComponent != h.majorComponent || g.totalIsFactor != h.totalIsFactor || g.modelOrder != h.modelOrder)
      return false;
  }
  return true;
}

// The caller must already hold m_mutex. The first match wins, so of two entries with equal keys
// the older one answers.
int ModelCache::FindLocked(const ModelCacheKey& key) const {
  for (std::size_t i = 0; i < m_keys.size(); ++i)
    if (m_keys[i] == key) return static_cast<int>(i);
  return -1;
}

// The index holds only until the next Store or Clear, since evictions shift the positions. Lookup
// avoids this by finding and copying under a single lock.
int ModelCache::Find(const ModelCacheKey& key) const {
  const std::lock_guard lock(m_mutex);
  return FindLocked(key);
}

OoUserModel ModelCache::GetEntry(int index) const {
  const std::lock_guard lock(m_mutex);
  // at throws std::out_of_range for an index past the end, and also for -1, which the cast turns
  // into a huge value.
  return m_values.at(static_cast<std::size_t>(index)).model;
}

bool ModelCache::Lookup(const ModelCacheKey& key, OoUserModel& out) const {
  const std::lock_guard lock(m_mutex);
  const int index = FindLocked(key);
  if (index < 0) return false;
  out = m_values[static_cast<std::size_t>(index)].model;
  return true;
}

int ModelCache::GetCount() const {
  const std::lock_guard lock(m_mutex);
  return static_cast<int>(m_keys.size());
}

void ModelCache::Store(const ModelCacheKey& key, const OoUserModel& model) {
  const std::lock_guard lock(m_mutex);
  // The test runs before the insertion: with 21 entries the oldest goes and the new one makes 21
  // again, which is the most the cache holds. Age is the order of storing, and a Lookup does not
  // renew it. Keys and values are paired by position, so both must be erased together.
  if (m_keys.size() > 20) {
    m_keys.erase(m_keys.begin());
    m_values.erase(m_values.begin());
  }
  m_keys.push_back(key);
  m_values.emplace_back(model, 99);
  long long exponents = 0;
  for (std::size_t i = 0; i < m_keys.size(); ++i) exponents += ExponentCount(m_keys[i], m_values[i].model);
  // The second limit is on size: the oldest entries go until the exponents fit the budget. The
  // newest entry stays even when it exceeds the budget alone.
  while (m_keys.size() > 1 && exponents > m_exponentBudget) {
    exponents -= ExponentCount(m_keys.front(), m_values.front().model);
    m_keys.erase(m_keys.begin());
    m_values.erase(m_values.begin());
  }
}

void ModelCache::Clear() {
  const std::lock_guard lock(m_mutex);
  m_keys.clear();
  m_values.clear();
}

ModelCache& GetModelCache() {
  // The cache is constructed on the first call, which the language makes thread-safe, and lives
  // until the program ends.
  static ModelCache cache;
  return cache;
}

// ---------------------------------------------------------------- builders

OoUserModel BuildUniformOrderModel(const OoFactorKinds& kinds, int a, int s, bool nested) {
  const bool hasMixture = kinds.HasMixture();
  bool pqm = OoMathPrefs::GetAllowPQMTerms() != 0;
  // Beside a mixture, these terms need the preference, at least four factors of kind 2 or of kind
  // 3, and an order other than 1. The flag is settled before the key is made, so changing the
  // preference cannot bring back a model built under the old setting.
  if (hasMixture) pqm = pqm && (CountKind(kinds, 2) >= 4 || CountKind(kinds, 3) >= 4) && a != 1;

  const ModelCacheKey key = MakeKey(EModelBuilder::kUniformOrder, kinds, a, a, s, nested, pqm);
  OoUserModel result;
  if (FromCache(key, result)) return result;

  OoUserModel c;
  if (kinds.HasCategoric()) {
    c = CategoricPart(kinds, a);
    if (AllCategoric(kinds)) {
      GetModelCache().Store(key, c);
      return c;
    }
  }

  // The process side takes the full order of a reduced code, so -3 gives 3. An order of 5 becomes
  // 3 beside a mixture and stays 5 without one.
  int x = std::min(std::abs(a), hasMixture ? 3 : 6);
  OoUserModel p;
  if (kinds.HasCategoric() || HasNumeric(kinds)) {
    p = ProcessPart(kinds, x);
    RemoveHeldFactors(kinds, p);
  }
  OoUserModel j = c.IsEmpty() ? std::move(p) : BuildCombinedModelByOrder(c, p, x);

  if (!hasMixture) {
    result = std::move(j);
  } else {
    // Unlike x, h keeps a reduced code: -4 gives h = -4 with x = 3. A mixture reaches order 4 only
    // when there is no process part to cross it with.
    int h = std::min(a, j.IsEmpty() ? 4 : 3);
    OoUserModel m = MixturePart(kinds, h, s, nested, pqm);
    if (j.IsEmpty()) {
      result = m;
    } else {
      if (Product(j, m) > kMaxCombinedTerms) {
        if (!LowerUniformParts(j, x, m, h, s)) {
          LogTooLarge("BuildUniformOrderModel", a, a, kMaxCombinedTerms);
          // The empty model is not stored, so the same request is worked out and logged again next
          // time.
          return OoUserModel();
        }
      }
      // These are the orders after any lowering. Orders 3 and 3 sum to 6 and take the plain degree
      // limit; -4 and 3 sum to 7 and take the order test.
      result = std::abs(h) + std::abs(x) < 7 ? BuildCombinedModel(j, m, 6) : BuildCombinedModelByOrder(j, m, 6);
    }
  }

  if (!result.IsEmpty()) GetModelCache().Store(key, result);
  return result;
}

OoUserModel BuildMixtureProcessModel(const OoFactorKinds& kinds, int a, int b, int s, bool nested, int budget) {
  // The key is made before a and b can be lowered below. The budget belongs to it because the same
  // orders can end in different models under different budgets.
  const ModelCacheKey key = MakeKey(EModelBuilder::kMixtureProcess, kinds, a, b, s, nested, false, {}, budget);
  OoUserModel result;
  if (FromCache(key, result)) return result;

  OoUserModel c;
  if (kinds.HasCategoric()) {
    c = CategoricPart(kinds, b);
    if (AllCategoric(kinds)) {
      GetModelCache().Store(key, c);
      return c;
    }
  }

  const int x = kinds.GetCount() == 0 ? b : std::min(b, 6);
  OoUserModel j = c;
  // Of the reduced codes only -2 gets a process part; the others leave j as the categoric part
  // alone.
  if (b >= 0 || b == -2) {
    OoUserModel p = ProcessPart(kinds, b);
    if (!p.IsEmpty()) j = c.IsEmpty() ? p : BuildCombinedModelByOrder(c, p, x);
  }

  result = j;
  // Mixture orders 0 and -1 return the process side by itself.
  if (a != 0 && a != -1 && kinds.HasMixture()) {
    OoUserModel m = MixturePart(kinds, a, s, nested, false);
    // Process order 4 with mixture order 3 sums to 7 and is crossed by order; 3 with 3 goes on to
    // the degree limit.
    if (std::abs(x) + std::abs(a) >= 7) {
      result = BuildCombinedModelByOrder(j, m, 6);
    } else {
      // A budget of 0 means no limit, and the parts are crossed at the orders requested.
      if (budget > 0 && Product(m, j) > budget) {
        if (!LowerMixtureProcessParts(j, b, m, a, s, budget)) {
          // The key still holds the requested orders, while a and b may have been lowered by now.
          LogTooLarge("BuildMixtureProcessModel", key.mixtureOrder, key.processOrder, budget);
          return OoUserModel();
        }
      }
      result = BuildCombinedModel(j, m, 6);
    }
  }

  if (!result.IsEmpty()) GetModelCache().Store(key, result);
  return result;
}

OoUserModel BuildMixtureGroupModel(const OoFactorKinds& kinds, const std::vector<OoMixtureGroup>& groups, int a,
                                   bool uniform, bool useCache) {
  const ModelCacheKey key = MakeKey(EModelBuilder::kMixtureGroup, kinds, a, 0, -1, uniform, false, groups);
  OoUserModel result;
  if (useCache && FromCache(key, result)) return result;

  if (AllGroupsFlagged(groups)) {
    if (a == 0) return InterceptModel();
    // The cap leaves room for process factors to be crossed in: order 4 becomes 3 when there are
    // some. Reduced codes are negative and pass through min unchanged.
    const int cap = (kinds.HasCategoric() || HasNumeric(kinds)) ? 3 : 4;
    result = GenerateOrderModel(kinds, 2, std::min(a, cap), -1, uniform, false);
    RemoveGroupSlacks(groups, false, result);
    if (!result.IsEmpty()) GetModelCache().Store(key, result);
    return result;
  }

  bool first = true;
  for (const OoMixtureGroup& g : groups) {
    if (g.totalIsFactor) continue;
    const std::vector<int> components = ActiveComponents(kinds, g);
    // With uniform set, each group gets order a; otherwise it gets its own order, with the
    // modified code built as a cubic.
    const int o = uniform ? a : (g.modelOrder == kOrderModified ? kOrderCubic : g.modelOrder);
    OoUserModel model;
    if (o == 0) {
      model = InterceptModel();
    } else {
      // Held components do not count towards the four: a group of five with two held has three
      // active ones and gets no squares.
      const bool squares = components.size() >= 4 && o != 1 && (uniform || o == -1);
      model = GenerateModelTerms(2, o, components, g.majorComponent, uniform, squares);
    }
    result = first ? model : BuildCombinedModel(result, model, 6);
    first = false;
  }
  if (AnyGroupFlagged(groups)) RemoveGroupSlacks(groups, true, result);
  if (useCache && !result.IsEmpty()) GetModelCache().Store(key, result);
  return result;
}

OoUserModel BuildGroupedCombinedModel(const OoFactorKinds& kinds, const std::vector<OoMixtureGroup>& groups, int a,
                                      int b, bool uniform, int budget) {
  const ModelCacheKey key = MakeKey(EModelBuilder::kGroupedCombined, kinds, a, b, -1, uniform, false, groups, budget);
  OoUserModel result;
  if (FromCache(key, result)) return result;
  if (a == 0 && b == 0) return InterceptModel();

  if (AllGroupsFlagged(groups)) {
    // The inner call caches the model with its slack terms under its own key. The reduced model
    // below is stored under the grouped key, and the differing builder tags keep the two apart.
    result = BuildMixtureProcessModel(kinds, a, b, -1, uniform, budget);
    RemoveGroupSlacks(groups, false, result);
    if (!result.IsEmpty()) GetModelCache().Store(key, result);
    return result;
  }

  int number = 0;
  for (const OoMixtureGroup& g : groups) {
    if (g.totalIsFactor) continue;
    const int o = uniform ? a : g.modelOrder;
    // The first unflagged group is generated as kind 2, the next as kind 3, and so on; flagged
    // groups use up no number.
    OoUserModel model = GenerateModelTerms(2 + number, o, ActiveComponents(kinds, g), g.majorComponent, uniform, false);
    result = number == 0 ? model : BuildCombinedModel(result, model, 6);
    ++number;
  }
  if (AnyGroupFlagged(groups)) RemoveGroupSlacks(groups, true, result);

  OoUserModel p;
  if (HasNumeric(kinds)) {
    p = ProcessPart(kinds, b, uniform);
    if (kinds.HasCategoric()) p = BuildCombinedModelByOrder(p, CategoricPart(kinds, b), b);
  } else {
    p = CategoricPart(kinds, b);
  }
  // The limit adds the process order to one mixture order per crossed group: two groups with a = 2
  // and b = 1 give 5. An empty process part leaves the mixture model as it is.
  if (!p.IsEmpty()) result = BuildCombinedModelByOrder(result, p, b + number * a);

  if (!result.IsEmpty()) GetModelCache().Store(key, result);
  return result;
}
