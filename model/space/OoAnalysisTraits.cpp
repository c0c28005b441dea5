/*
 * Chooses the model terms an analysis may fit to a set of design factors, and offers the model
 * orders a user can name for them. A factory makes a factorial or a polynomial traits object and
 * gives it factors, a stored design model and empty groups. A design model request tries the
 * stored model first, then a process-wide cache that is built or repaired in place, and last
 * merges in the user-added terms. A polynomial object with a slack component works from its own
 * slack model instead. Objects of one family share their cache, so building, setting or refusing a
 * model through one changes what the others see.
 */
#include "model/space/OoAnalysisTraits.h"

#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/ModelParts.h"
#include "model/terms/TermCounts.h"
#include "numerics/FitStatistics.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kFactorialTermLimit = 100000;
// This ceiling wins over the factorial term limit above: with that limit CanFitFactorialOrder
// starts from 100001 and cuts it to 2048.
constexpr int kFactorialTermCeiling = 2048;

// Folds every negative index into -1, so the slack tests elsewhere can compare with -1 alone.
int NormalizedSlack(int index) { return index < 0 ? -1 : index; }

// The user-added term set as a model, in the term order.
OoUserModel UserAddedModel() {
  OoUserModel model;
  model.terms.assign(UserAddedTerms().begin(), UserAddedTerms().end());
  return model;
}

// Adds to model every user-added term it lacks, then sorts it.
void MergeUserAddedTerms(OoUserModel& model) { model.Merge(UserAddedModel()); }

// True for a term made of one monomial in which a single factor has exponent 2 and the rest 0. A
// squared factor passes. The product of two squares fails on the count, a factor times a square
// fails on the exponent 1, and a constant fails because it has no square. The monomial count is
// tested first because the next line dereferences begin().
bool IsPureSquare(const OoModelTerm& term) {
  if (term.GetMonomialCount() != 1) return false;
  const OoTerm& monomial = *term.GetMonomials().begin();
  int squares = 0;
  for (int i = 0; i < monomial.GetExponentCount(); ++i) {
    const short e = monomial.GetExponent(i);
    if (e == 0) continue;
    if (e != 2) return false;
    ++squares;
  }
  return squares == 1;
}

// An empty list also gives true, so callers test for groups before they read the answer as "no
// free group".
bool AllGroupsFlagged(const std::vector<OoMixtureGroup>& groups) {
  return std::all_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return g.totalIsFactor; });
}

// Splits text at every " x " and " X ".
std::vector<std::string> SplitOrderName(const std::string& name) {
  // The result has at least one part: a name without a separator comes back whole, and an empty
  // name gives one empty string. "Linear x Quadratic" gives "Linear" and "Quadratic". Writing the
  // bound as i + 3 <= size avoids the unsigned wrap that size - 3 would give on short names.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 3 <= name.size();) {
    if (name[i] == ' ' && (name[i + 1] == 'x' || name[i + 1] == 'X') && name[i + 2] == ' ') {
      parts.push_back(name.substr(start, i - start));
      i += 3;
      start = i;
    } else {
      ++i;
    }
  }
  parts.push_back(name.substr(start));
  return parts;
}

// The id of the label matching name (letter case ignored); false when none.
bool LookUpOrder(const OoChoiceList& list, const std::string& name, int& code) {
  // On failure code keeps its old value, so callers must test the result before using it.
  const int id = list.IdForLabel(name, false);
  if (id == kNoChoiceId) return false;
  code = id;
  return true;
}

}  // namespace

// ====================================================================== process-wide models

OoUserModel& FactorialModelCache() {
  // A function-local static is built on first use and lasts for the whole run. Callers get a
  // reference to that one object, so a write through it is seen everywhere.
  static OoUserModel model;
  return model;
}

OoUserModel& PolynomialModelCache() {
  static OoUserModel model;
  return model;
}

OoUserModel& ReferenceDesignModel() {
  static OoUserModel model;
  return model;
}

// The factorial and polynomial caches are emptied whatever the flags say; the flags govern just
// the other three stores.
void ClearModelCaches(bool clearReference, bool clearUserAdded, bool clearGenerated) {
  FactorialModelCache().Clear();
  PolynomialModelCache().Clear();
  if (clearUserAdded) UserAddedTerms().clear();
  if (clearReference) ReferenceDesignModel().Clear();
  if (clearGenerated) GetModelCache().Clear();
}

// Takes full copies, so later changes to the caches do not reach the saved state. The
// generated-model cache is not part of it, which is why RestoreModelCaches empties that one
// instead of restoring it.
OoModelCacheState SaveModelCaches() {
  return OoModelCacheState{FactorialModelCache(), PolynomialModelCache(), ReferenceDesignModel(), UserAddedTerms()};
}

// The state is taken by value and moved from, so a caller who wants to restore the same state
// again must pass a copy.
void RestoreModelCaches(OoModelCacheState state) {
  FactorialModelCache() = std::move(state.factorial);
  PolynomialModelCache() = std::move(state.polynomial);
  ReferenceDesignModel() = std::move(state.reference);
  UserAddedTerms() = std::move(state.userAdded);
  GetModelCache().Clear();
}

// ====================================================================== base

OoAnalysisTraits::OoAnalysisTraits() : m_storedDesignModel(std::make_shared<OoUserModel>()) {}

OoAnalysisTraits::~OoAnalysisTraits() = default;

bool OoAnalysisTraits::AcceptsModel(const OoUserModel&) const { return true; }

void OoAnalysisTraits::ClearSlackModel() {}

// Returns a pointer to the stored model or to the shared cache, not a copy. AcceptsModel can have
// a side effect here: when the polynomial family refuses the stored model it also empties the
// polynomial cache, so the code below then builds a new default. A filled factorial cache is kept
// as it is, while a filled polynomial one goes through CompleteModel and may be replaced.
OoUserModel* OoAnalysisTraits::DesignModelFromCache(bool needTwoTerms) const {
  if (m_useStoredDesignModel && m_storedDesignModel && (!needTwoTerms || m_storedDesignModel->GetTermCount() >= 2) &&
      AcceptsModel(*m_storedDesignModel))
    return m_storedDesignModel.get();
  OoUserModel* m = m_cache;
  if (m == nullptr) return nullptr;
  if (m->IsEmpty())
    BuildDefaultDesignModel(*m);
  else if (!IsFactorial())
    CompleteModel(*m);
  // Runs on each request that reaches the cache. Since the merge adds just the terms that are
  // absent, repeated calls leave the model as it was.
  MergeUserAddedTerms(*m);
  return m;
}

// A stored model with a single term is good enough here, whereas GetDesignModelFor asks for at
// least two.
OoUserModel* OoAnalysisTraits::GetDesignModel() const { return DesignModelFromCache(false); }

OoUserModel* OoAnalysisTraits::GetDesignModelFor(const OoUserModel&) const { return DesignModelFromCache(true); }

void OoAnalysisTraits::SetDesignModel(const OoUserModel&) {}

OoUserModel* OoAnalysisTraits::GetCachedModel() const { return &ReferenceDesignModel(); }

// The base discards the groups it is given; the polynomial family overrides this to keep them.
void OoAnalysisTraits::SetComponentGroups(const std::vector<OoMixtureGroup>&) { m_groups.clear(); }

// A null pointer becomes an empty model, so the code that dereferences the stored model needs no
// null test. A non-null model stays shared with the caller.
void OoAnalysisTraits::SetStoredDesignModel(std::shared_ptr<OoUserModel> model) {
  m_storedDesignModel = model ? std::move(model) : std::make_shared<OoUserModel>();
}

// Makes traits of another kind for the same factors. The leading :: picks the free factory
// function over this method. The factory starts with no groups, so the groups and the flag derived
// from them have to be set after it returns.
std::unique_ptr<OoAnalysisTraits> OoAnalysisTraits::MakeAnalysisTraits(int kind, int slack) const {
  std::unique_ptr<OoAnalysisTraits> traits =
      ::MakeAnalysisTraits(m_factors, m_storedDesignModel, kind, slack, m_definitiveScreening);
  if (!m_groups.empty()) {
    traits->SetComponentGroups(m_groups);
    traits->SetHasFreeGroups(!AllGroupsFlagged(m_groups));
  }
  return traits;
}

// ---------------------------------------------------------------------- queries

int OoAnalysisTraits::GetFactorCount(bool all) const {
  int count = 0;
  for (const auto& f : m_factors)
    if (all || !f->IsHeldConstant()) ++count;
  return count;
}

// Adds to whatever out already holds. Held factors are entered too, with their flag, so positions
// in out follow the factor indices when it starts empty.
void OoAnalysisTraits::GetFactorKinds(OoFactorKinds& out) const {
  for (const auto& f : m_factors) out.AddFactor(*f, f->IsHeldConstant());
}

OoFactorKinds OoAnalysisTraits::GetFactorKinds() const {
  OoFactorKinds kinds;
  GetFactorKinds(kinds);
  return kinds;
}

int OoAnalysisTraits::CountMixtureComponents(bool includeHeld) const {
  int count = 0;
  for (const auto& f : m_factors)
    if (IsMixtureType(f->GetType(true)) && (includeHeld || !f->IsHeldConstant())) ++count;
  return count;
}

int OoAnalysisTraits::CountCategoricFactors(bool includeHeld) const {
  int count = 0;
  for (const auto& f : m_factors)
    if (f->GetType(true) == kFactorCategoric && (includeHeld || !f->IsHeldConstant())) ++count;
  return count;
}

int OoAnalysisTraits::CountNumericFactors(bool includeHeld) const {
  int count = 0;
  for (const auto& f : m_factors)
    if (f->GetType(true) == kFactorNumeric && (includeHeld || !f->IsHeldConstant())) ++count;
  return count;
}

int OoAnalysisTraits::CountProcessFactors(bool includeHeld) const {
  int count = 0;
  for (const auto& f : m_factors)
    if (!IsMixtureType(f->GetType(true)) && (includeHeld || !f->IsHeldConstant())) ++count;
  return count;
}

// Ignores held factors and mixture components. One active process factor that is not categoric
// makes it false, and so does having no categoric factor. A mixture with one categoric factor
// gives true.
bool OoAnalysisTraits::HasCategoricProcessOnly() const {
  bool categoric = false;
  for (const auto& f : m_factors) {
    if (f->IsHeldConstant()) continue;
    const int kind = f->GetType(true);
    if (kind == kFactorCategoric)
      categoric = true;
    else if (!IsMixtureType(kind))
      return false;
  }
  return categoric;
}

bool OoAnalysisTraits::HasHardToChangeFactors() const {
  return std::any_of(m_factors.begin(), m_factors.end(),
                     [](const auto& f) { return f->changeClass == kChangeClassHard; });
}

void OoAnalysisTraits::GetDesignModel(OoUserModel& out) const {
  // A filled cache passed in as the output is left untouched. An empty one is filled in place by
  // GetDesignModelFor, which may then return that same object, hence the address test before the
  // copy below.
  if (&out == m_cache && !out.IsEmpty()) return;
  const OoUserModel* model = GetDesignModelFor(out);
  if (model == nullptr)
    out.Clear();
  else if (model != &out)
    out = *model;
}

// Sums the terms of all orders up to k, starting at 1 for the intercept, and requires the sum to
// stay below the limit. With 12 process factors and an empty cache, order 5 gives 1586 terms and
// fits under 2048, but order 6 adds 924 and fails.
bool OoAnalysisTraits::CanFitFactorialOrder(int k) const {
  // Widened before adding 1, so that a term limit at the top of the int range cannot overflow.
  long long limit = static_cast<long long>(m_termLimit) + 1;
  if (limit >= kFactorialTermCeiling) limit = kFactorialTermCeiling;
  const OoUserModel& cache = FactorialModelCache();
  // A filled cache tightens the limit to its own term count. As the comparison is strict, an order
  // with as many terms as the cache does not pass; GetMaxModelOrder makes up for this with the
  // cache's degree.
  if (!cache.IsEmpty()) limit = std::min<long long>(limit, cache.GetTermCount());
  const int n = CountProcessFactors(false);
  long long h = 1;
  for (int i = 1; i <= k; ++i) {
    const long long c = BinomialCoefficient(n, i);
    if (c >= limit || h + c >= limit) return false;
    h += c;
  }
  return true;
}

// Counts the terms of order k without building the model. b selects the route: 1 for process
// factors, 0 for mixture components, and another value gives -1. On the process route e factors
// are counted by the factorial formula and d by the polynomial one, and the two counts are
// multiplied.
int OoAnalysisTraits::StandardTermCount(int k, int b, int c, int d, int e) const {
  if (k == 0) return 1;
  if (b == 1) {
    if (IsFactorial() || HasCategoricProcessOnly()) return FactorialTermCount(k, d + e);
    if (e <= 0) return PolynomialTermCount(k, d);
    const long long product =
        static_cast<long long>(FactorialTermCount(k, e)) * static_cast<long long>(PolynomialTermCount(k, d));
    // The product is formed in 64 bits and clamped, so a huge model reports the largest int
    // instead of wrapping.
    return static_cast<int>(std::clamp<long long>(product, -1, 2147483647LL));
  }
  if (b != 0) return -1;
  // A mixture in c components has as many terms as a full polynomial in c - 1 free variables: 3
  // components at order 2 give 6 either way. With groups, one variable is lost per group and one
  // more if a group total is a factor, so 6 components in two groups leave 4 or 3.
  int i = c - 1;
  if (!m_groups.empty()) {
    const int groups = static_cast<int>(m_groups.size());
    const bool someFlagged =
        std::any_of(m_groups.begin(), m_groups.end(), [](const OoMixtureGroup& g) { return g.totalIsFactor; });
    i = someFlagged ? c - groups - 1 : c - groups;
  }
  switch (k) {
    case kOrderSpecialQuartic:
      return FamilyTermCount(kOrderSpecialQuartic, kFactorMixture, i + 1, 0, 0);
    case kOrderSpecialCubic:
      return FamilyTermCount(kOrderSpecialCubic, kFactorMixture, i + 1, 0, 0);
    case kOrderTwoFactorOrPartialQuadratic:
      // Linear, squared and pairwise terms: 3 components give 3 + 3 + 3 = 9.
      return c > 0 ? 2 * c + c * (c - 1) / 2 : -1;
    case kOrderLinearSquared:
      return 2 * c;
    default:
      return PolynomialTermCount(k, i);
  }
}

void OoAnalysisTraits::BuildCombinedModelCache(const std::vector<const OoUserModel*>& responseModels) {
  // The old user-added terms go first, since this set is refilled at the end from what the new
  // default model lacks.
  UserAddedTerms().clear();
  if (m_cache == nullptr) return;
  OoUserModel& cache = *m_cache;
  BuildDefaultDesignModel(cache);
  // The stored design model's terms the cache lacks, then each response
  // model's: the cache, a generated model of hundreds of terms, is hashed
  // once for all of them.
  std::vector<const OoUserModel*> models;
  models.reserve(responseModels.size() + 1);
  models.push_back(m_storedDesignModel.get());
  models.insert(models.end(), responseModels.begin(), responseModels.end());
  std::vector<OoUserModel> missing = cache.TermsNotInEach(models);
  // front() belongs to the stored design model, which is pushed before the response models, so the
  // list is not empty even without responses.
  OoUserModel extra = std::move(missing.front());
  for (std::size_t i = 1; i < missing.size(); ++i)
    if (!missing[i].IsEmpty()) extra.AddTermsFrom(std::move(missing[i].terms));
  // Intercepts are left out so that a cache built without one does not gain it from a response
  // model, either now or through the user-added set later.
  extra.terms.erase(
      std::remove_if(extra.terms.begin(), extra.terms.end(), [](const OoModelTerm& t) { return t.IsIntercept(); }),
      extra.terms.end());
  // The terms were appended model by model, so they need sorting again before the merge.
  extra.SortTerms();
  cache.Merge(extra);
  UserAddedTerms().insert(extra.terms.begin(), extra.terms.end());
}

// ====================================================================== factory

std::unique_ptr<OoAnalysisTraits> MakeAnalysisTraits(const OoFactorInfoList& factors,
                                                     std::shared_ptr<OoUserModel> storedDesignModel, int kind,
                                                     int slack, bool definitiveScreening) {
  // The factorial branch ignores kind and slack, and the polynomial branch ignores
  // definitiveScreening. Both start without groups; a caller that has groups sets them on the
  // result.
  std::unique_ptr<OoAnalysisTraits> traits;
  if (kind == kModelKindFactorial) {
    traits = std::make_unique<OoFactorialAnalysisTraits>();
    traits->SetDefinitiveScreening(definitiveScreening);
  } else {
    traits = std::make_unique<OoPolynomialAnalysisTraits>(kind, slack);
  }
  traits->SetFactors(factors);
  traits->SetStoredDesignModel(std::move(storedDesignModel));
  traits->SetComponentGroups({});
  traits->SetHasFreeGroups(false);
  return traits;
}

// Treats one mixture group as a mixture of its own. The members are new factor objects running
// from 0 to the group total, or to 1 when the total is missing or not positive, so the original
// factors are not altered.
std::unique_ptr<OoAnalysisTraits> GroupMixtureTraits(const OoAnalysisTraits& traits, const OoMixtureGroup& group,
                                                     int j) {
  const OoFactorInfoList& factors = traits.GetFactors();
  const int kind = j == 0 ? 2 : 3;
  const double high = !IsMissing(group.total) && group.total > 0.0 ? group.total : 1.0;
  OoFactorInfoList members;
  int slack = -1;
  for (int c : group.components) {
    // Indices out of range and held components are skipped, so positions in members differ from
    // those in factors.
    if (c < 0 || c >= static_cast<int>(factors.size())) continue;
    if (factors[static_cast<std::size_t>(c)]->IsHeldConstant()) continue;
    // The slack index is the position among the kept members. With components 4, 5 and 7, factor 4
    // held and 7 the major component, slack becomes 1. If the major component is itself skipped,
    // slack stays -1.
    if (c == group.majorComponent) slack = static_cast<int>(members.size());
    auto member = std::make_shared<OoFactorInfo>();
    member->SetRange(0.0, high, kind);
    member->ignored = false;
    member->heldConstant = false;
    members.push_back(std::move(member));
  }
  return MakeAnalysisTraits(members, nullptr, kModelKindScheffe, slack, false);
}

// ====================================================================== factorial family

OoFactorialAnalysisTraits::OoFactorialAnalysisTraits() {
  m_cache = &FactorialModelCache();
  m_termLimit = kFactorialTermLimit;
}

std::unique_ptr<OoAnalysisTraits> OoFactorialAnalysisTraits::Clone() const {
  return std::make_unique<OoFactorialAnalysisTraits>(*this);
}

// Enters every factor as kind 0 whatever its real type, so factorial models depend on the number
// of factors and on which are held. Held factors keep their place so that term indices still
// match.
OoFactorKinds OoFactorialAnalysisTraits::GetFactorialKinds() const {
  OoFactorKinds kinds;
  for (const auto& f : m_factors) kinds.AddKind(0, f->IsHeldConstant());
  return kinds;
}

void OoFactorialAnalysisTraits::BuildDesignModel(OoUserModel& out) const {
  out.Clear();
  if (m_designModelOrder == kOrderEmpty || m_designModelOrder == kOrderModified)
    out = InterceptModel();
  else
    out = BuildUniformOrderModel(GetFactorialKinds(), m_designModelOrder, -1, true);
}

// Searches downward for the largest order that fits. Whatever the limit, up to two-factor terms
// are allowed: 70 factors would need 2486 terms for order 2, yet the result is 2, not 1.
int OoFactorialAnalysisTraits::GetMaxModelOrder() const {
  int e = 0;
  for (int k = CountProcessFactors(false); k >= 1; --k) {
    if (CanFitFactorialOrder(k)) {
      e = k;
      break;
    }
  }
  int result = std::max(e, std::min(GetFactorCount(false), 2));
  const OoUserModel& cache = FactorialModelCache();
  // Restores the order the cache already has. A cache with the full 8-term model of 3 factors lets
  // just order 2 (7 terms) fit, and its degree brings the result back to 3.
  if (!cache.IsEmpty()) result = std::max(result, cache.GetMaxDegree(true));
  return result;
}

// Leaves out unchanged when the name is unknown. "DesignModel" must match exactly, while order
// names match in any letter case.
bool OoFactorialAnalysisTraits::ParseOrderName(OoUserModel& out, const std::string& name) const {
  if (name == "DesignModel") {
    out = *m_storedDesignModel;
    return true;
  }
  OoChoiceList list;
  GetFactorialOrderNames(list, *this, false);
  int code = 0;
  if (!LookUpOrder(list, name, code)) return false;
  out = BuildUniformOrderModel(GetFactorialKinds(), code, -1, true);
  return true;
}

void OoFactorialAnalysisTraits::SetDesignModel(const OoUserModel& model) { FactorialModelCache() = model; }

OoUserModel* OoFactorialAnalysisTraits::GetCachedModel() const { return &FactorialModelCache(); }

void OoFactorialAnalysisTraits::SetComponentGroups(const std::vector<OoMixtureGroup>&) { m_groups.clear(); }

void OoFactorialAnalysisTraits::BuildDefaultDesignModel(OoUserModel& model) const {
  // The order is worked out before anything is written, because GetMaxModelOrder reads the cache
  // and model may be that cache.
  OoUserModel result = BuildUniformOrderModel(GetFactorialKinds(), GetMaxModelOrder(), -1, true);
  if (m_definitiveScreening) {
    // A two-level factorial model has no squares, so definitive screening adds one for each active
    // numeric factor.
    for (int i = 0; i < static_cast<int>(m_factors.size()); ++i) {
      const OoFactorInfo& f = *m_factors[static_cast<std::size_t>(i)];
      if (f.GetType(true) != kFactorNumeric || f.IsHeldConstant()) continue;
      OoTerm square;
      square.SetExponent(i, 2);
      result.InsertSorted(OoModelTerm(square));
    }
  }
  if (result.IsEmpty() && GetFactorCount(false) == 0) result = InterceptModel();
  // model is often the cache itself; copying is needed just when it is a different object.
  if (OoUserModel& cache = FactorialModelCache(); &cache != &model) cache = result;
  model = std::move(result);
}

// ====================================================================== polynomial family

OoPolynomialAnalysisTraits::OoPolynomialAnalysisTraits(int kind, int slack)
    : m_slackComponent(NormalizedSlack(slack)), m_modelKind(kind) {
  m_cache = &PolynomialModelCache();
}

std::unique_ptr<OoAnalysisTraits> OoPolynomialAnalysisTraits::Clone() const {
  return std::make_unique<OoPolynomialAnalysisTraits>(*this);
}

// Builds the model for the chosen order, then strips held factors and, for groups without a slack
// component, applies the group rules. For an empty or modified order the model stays empty at
// first unless there are active components and no free groups.
void OoPolynomialAnalysisTraits::BuildDesignModel(OoUserModel& out) const {
  out.Clear();
  const OoFactorKinds kinds = GetFactorKinds();
  const int code = m_designModelOrder;
  const bool components = CountMixtureComponents(false) > 0;
  if (code == 1 && kinds.HasMixture()) {
    out = BuildMixtureProcessModel(kinds, 1, 0, m_slackComponent, true, 0);
  } else if (code == kOrderEmpty || code == kOrderModified) {
    if (components && !m_hasFreeGroups) out = GenerateOrderModel(kinds, 2, 1, m_slackComponent, false, false);
  } else {
    out = BuildUniformOrderModel(kinds, code, m_slackComponent, true);
  }
  for (int i = 0; i < kinds.GetCount(); ++i)
    if (kinds.IsHeld(i)) out.RemoveTermsWithFactor(i);

  if (m_slackComponent == -1 && !m_groups.empty()) {
    bool someSlack = false;
    for (const OoMixtureGroup& g : m_groups) {
      // A group without a major component loses no factor.
      if (g.majorComponent < 0) continue;
      out.RemoveTermsWithFactor(g.majorComponent);
      someSlack = true;
    }
    // When a group's total is not a factor, dropping major components calls for an explicit
    // intercept. If no group had one to drop, the model built so far is replaced by a first-order
    // group model.
    if (!AllGroupsFlagged(m_groups)) {
      if (someSlack)
        out.AddTerm(OoModelTerm::OfKind(kTermIntercept));
      else
        out = BuildMixtureGroupModel(kinds, m_groups, 1, true, false);
    }
  }
}

int OoPolynomialAnalysisTraits::GetMaxModelOrder() const {
  if (m_groups.empty() && CountProcessFactors(false) == 0) return 4;
  return kOrderHighest;
}

// Tells whether a model suits the current slack and group setup. Despite being const it has a side
// effect: a refusal empties the shared polynomial cache, even when the refused model is a
// different object. If the argument is the cache, it is empty on return.
bool OoPolynomialAnalysisTraits::AcceptsModel(const OoUserModel& model) const {
  bool accepted = true;
  if (!m_groups.empty()) {
    for (const OoMixtureGroup& g : m_groups) {
      if (g.majorComponent < 0) continue;
      // With free groups present, a group whose total is not a factor may keep its major component
      // in the model.
      if (!g.totalIsFactor && m_hasFreeGroups) continue;
      if (model.UsesFactor(g.majorComponent)) {
        accepted = false;
        break;
      }
    }
  } else if (m_slackComponent == -1) {
    // Without slack or groups, each component must occur in some term. The loop takes indices 0 to
    // c - 1, so it relies on the components standing first in the factor list.
    const int c = CountMixtureComponents(true);
    for (int i = 0; i < c && accepted; ++i) accepted = model.UsesFactor(i);
  } else {
    accepted = !model.UsesFactor(m_slackComponent);
  }
  if (!accepted) PolynomialModelCache().Clear();
  return accepted;
}

// Reads names such as "Linear x Quadratic", with the parts in the order mixture, group, process.
// Nothing is written to out unless all parts are recognised.
bool OoPolynomialAnalysisTraits::ParseOrderName(OoUserModel& out, const std::string& name) const {
  if (name == "DesignModel") {
    out = *m_storedDesignModel;
    return true;
  }
  const std::vector<std::string> parts = SplitOrderName(name);
  const bool mixturePart = CountMixtureComponents(false) > 0;
  const bool groupPart = !m_groups.empty();
  const bool processPart = CountProcessFactors(false) > 0;
  // The name must have one part for each portion the design has, so a mixture with groups and
  // process factors needs three.
  const std::size_t expected = (mixturePart ? 1u : 0u) + (groupPart ? 1u : 0u) + (processPart ? 1u : 0u);
  if (parts.size() != expected || expected == 0) return false;

  // Mixture and group parts read the mixture orders (without Modified and
  // Design Model, which name no order); the process part the factorial or the
  // polynomial orders.
  OoChoiceList mixtureOrders = MixtureOrderChoices(true);
  mixtureOrders.RemoveId(kOrderModified);
  mixtureOrders.RemoveId(kOrderDesignModel);
  OoChoiceList processOrders;
  if (HasCategoricProcessOnly())
    GetFactorialOrderNames(processOrders, *this, false);
  else
    GetPolynomialOrderNames(processOrders, *this, false);

  std::vector<int> codes(parts.size(), 0);
  // p moves on just for portions that are present, which keeps parts and codes in step.
  std::size_t p = 0;
  if (mixturePart) {
    if (!LookUpOrder(mixtureOrders, parts[p], codes[p])) return false;
    ++p;
  }
  if (groupPart) {
    if (!LookUpOrder(mixtureOrders, parts[p], codes[p])) return false;
    ++p;
  }
  if (processPart && !LookUpOrder(processOrders, parts[p], codes[p])) return false;

  const OoFactorKinds kinds = GetFactorKinds();
  if (parts.size() == 1) {
    OoUserModel model = BuildUniformOrderModel(kinds, codes[0], m_slackComponent, false);
    // Negative codes are cut to their order once more after the model is built.
    if (codes[0] < 0) model.TruncateToOrder(codes[0], false);
    out = model;
  } else if (parts.size() == 2 && mixturePart && !groupPart) {
    out = BuildMixtureProcessModel(kinds, codes[0], codes[1], -1, false, 0);
  } else {
    // The orders go into a copy because parsing must not change the traits' own groups. The first
    // code goes to the first group and the second to the second; further groups keep the order
    // they had.
    std::vector<OoMixtureGroup> groups = m_groups;
    if (!groups.empty()) groups[0].modelOrder = codes[0];
    if (groups.size() > 1) groups[1].modelOrder = codes[1];
    if (parts.size() == 3)
      out = BuildGroupedCombinedModel(kinds, groups, codes[0], codes[2], false, 0);
    else
      out = BuildMixtureGroupModel(kinds, groups, codes[0], false, false);
  }
  return true;
}

// With a slack component the answer is this object's own model, so the stored design model and the
// user-added terms play no part. The pointer is valid as long as the object lives.
OoUserModel* OoPolynomialAnalysisTraits::GetDesignModel() const {
  if (m_slackComponent != -1) {
    CompleteModel(m_slackModel);
    return &m_slackModel;
  }
  return OoAnalysisTraits::GetDesignModel();
}

void OoPolynomialAnalysisTraits::SetDesignModel(const OoUserModel& model) {
  PolynomialModelCache() = model;
  m_cache = &PolynomialModelCache();
  if (m_slackComponent != -1) m_slackModel = model;
  // The reference is set just when it is empty, so the first model stays the reference until it is
  // cleared.
  if (ReferenceDesignModel().IsEmpty()) ReferenceDesignModel() = model;
}

void OoPolynomialAnalysisTraits::SetComponentGroups(const std::vector<OoMixtureGroup>& groups) { m_groups = groups; }

// The factors must be set before this call: without active factors the default build returns at
// once and leaves the slack model as it was. A slack model that already has two or more terms
// passes its degree on to the new one.
void OoPolynomialAnalysisTraits::SetSlackComponent(int index) {
  m_slackComponent = NormalizedSlack(index);
  if (m_slackComponent != -1) {
    m_modelKind = kModelKindSlack;
    BuildDefaultDesignModel(m_slackModel);
  } else {
    m_slackModel.Clear();
    m_modelKind = kModelKindScheffe;
  }
}

// Picks the mixture component with the greatest coded high. A later one must exceed the best by at
// least 1e-8, so near ties go to the earlier: highs of 0.6, 0.8 and 0.8 give index 1. The result
// is -1 when no high reaches that step above zero.
int OoPolynomialAnalysisTraits::GetDefaultSlackComponent() const {
  if (CountMixtureComponents(false) == 0) return -1;
  constexpr double kStep = 1e-8;
  int best = -1;
  double bestHigh = 0.0;
  for (int i = 0; i < static_cast<int>(m_factors.size()); ++i) {
    const OoFactorInfo& f = *m_factors[static_cast<std::size_t>(i)];
    if (!IsMixtureType(f.GetType(true))) continue;
    const double high = f.GetCodedHigh();
    if (high >= bestHigh + kStep) {
      best = i;
      bestHigh = high;
    }
  }
  return best;
}

// Builds the largest default model thought practical for the number of factors, with lower orders
// for more factors because term counts grow steeply. Without active factors model is left
// untouched. The result also goes to the polynomial cache, and to the reference if that is empty.
void OoPolynomialAnalysisTraits::BuildDefaultDesignModel(OoUserModel& model) const {
  const int active = GetFactorCount(false);
  if (active == 0) return;
  // Read before model is overwritten, so that a rebuilt model does not exceed the degree it had. A
  // model of fewer than two terms sets no such bound.
  const int degree = model.GetTermCount() >= 2 ? model.GetMaxDegree(true) : 0;
  const int components = CountMixtureComponents(false);
  const int process = active - components;
  const OoFactorKinds kinds = GetFactorKinds();

  OoUserModel result;
  int a = 0;
  if (!m_groups.empty()) {
    if (process == 0) {
      // Each group's total fixes one of its components, so the free count decides: 12 components
      // in two groups leave 10, which gives order 3.
      const int l = components - static_cast<int>(m_groups.size());
      if (l > 30)
        a = 1;
      else if (l >= 15)
        a = 2;
      else if (l >= 10)
        a = 3;
      else
        a = m_hasFreeGroups ? 3 : 4;
    } else {
      a = active < 10 ? 3 : 2;
    }
    result = process > 0 ? BuildGroupedCombinedModel(kinds, m_groups, a, a, true, 0)
                         : BuildMixtureGroupModel(kinds, m_groups, a, true, false);
  } else if (m_slackComponent == -1) {
    if (process == 0) {
      // For a plain mixture: up to 9 components give 4, 10 gives -4, 11 to 13 give 3, 14 gives -3,
      // 15 to 30 give 2 and more give 1.
      if (components > 30)
        a = 1;
      else if (components >= 15)
        a = 2;
      else if (components == 14)
        a = -3;
      else if (components >= 11)
        a = 3;
      else if (components == 10)
        a = -4;
      else
        a = 4;
    } else if (components > 0) {
      // Mixture with process factors: fewer than 10 active factors give 3, 10 to 30 give 2, more
      // give 1.
      a = active > 30 ? 1 : (active >= 10 ? 2 : 3);
    } else if (active > 30) {
      // Process factors alone: more than 30 give 2, 9 to 30 give 3, 7 or 8 give 4, 6 gives 5 and
      // fewer give 6.
      a = 2;
    } else if (active >= 9) {
      a = 3;
    } else if (active >= 7) {
      a = 4;
    } else if (active == 6) {
      a = 5;
    } else {
      a = 6;
    }
    result = BuildUniformOrderModel(kinds, a, -1, true);
  } else {
    result = BuildDefaultModel(kinds, m_slackComponent);
  }
  if (degree > 0) result.TruncateToOrder(degree, false);
  if (m_modelKind == kModelKindCox) {
    // Removes squares of single components from a Cox model; products that contain a square stay.
    result.terms.erase(std::remove_if(result.terms.begin(), result.terms.end(), IsPureSquare), result.terms.end());
    result.SortTerms();
  }
  // The model is often the cache itself (the design model is built in
  // place): a cache is given the model only when it is another object.
  if (OoUserModel& reference = ReferenceDesignModel(); reference.IsEmpty()) reference = result;
  if (OoUserModel& cache = PolynomialModelCache(); &cache != &model) cache = result;
  model = std::move(result);
}

// Keeps a usable model and rebuilds one that has fewer than two terms or is refused. If the
// refused model is the shared cache, AcceptsModel has already emptied it, so the rebuild has no
// earlier degree to respect.
void OoPolynomialAnalysisTraits::CompleteModel(OoUserModel& model) const {
  if (GetFactorCount(false) == 0) return;
  if (model.GetTermCount() < 2 || !AcceptsModel(model)) BuildDefaultDesignModel(model);
}

// ====================================================================== order choice lists

void GetModelOrderNames(OoChoiceList& list, const OoAnalysisTraits& traits, int flags) {
  // The flags are bits: 1 keeps Modified and Design Model in all three lists, while 2, 4 and 8
  // matter just for mixtures.
  if (traits.IsFactorial())
    GetFactorialOrderNames(list, traits, (flags & 1) != 0);
  else if (traits.CountMixtureComponents(false) > 0)
    MixtureOrderNames(list, traits, flags);
  else
    GetPolynomialOrderNames(list, traits, (flags & 1) != 0);
}

void GetFactorialOrderNames(OoChoiceList& list, const OoAnalysisTraits& traits, bool withSpecial) {
  // The list stops at the smaller of the two bounds, so no order exceeds the number of active
  // process factors.
  list = FactorialOrderChoices(std::min(traits.CountProcessFactors(false), traits.GetMaxModelOrder()));
  if (!withSpecial) {
    list.RemoveId(kOrderModified);
    list.RemoveId(kOrderDesignModel);
  }
}

void GetPolynomialOrderNames(OoChoiceList& list, const OoAnalysisTraits& traits, bool withSpecial) {
  list = PolynomialOrderChoices();
  if (traits.CountProcessFactors(false) == 1) list.RemoveId(-2);
  if (!withSpecial) {
    list.RemoveId(kOrderModified);
    list.RemoveId(kOrderDesignModel);
  }
}

// Without slack, bit 2 keeps order 0, bit 4 keeps order -1 and bit 8 is passed on unless the model
// is Cox. Flags of 5 thus keep -1 and the special entries but drop 0. With slack the polynomial
// orders are listed and just bit 1 counts.
void MixtureOrderNames(OoChoiceList& list, const OoAnalysisTraits& traits, int flags) {
  if (traits.GetSlackComponent() == -1) {
    list = MixtureOrderChoices((flags & 8) != 0 && traits.GetModelKind() != kModelKindCox);
    // Each group takes away one free component, so two ungrouped components and four components in
    // two groups both give 2 and lose orders -4 and -3.
    const int free = traits.CountMixtureComponents(false) - static_cast<int>(traits.GetComponentGroups().size());
    if (free == 2) {
      list.RemoveId(-4);
      list.RemoveId(-3);
    }
    if ((flags & 4) == 0) list.RemoveId(-1);
    if ((flags & 2) == 0) list.RemoveId(0);
  } else {
    list = PolynomialOrderChoices();
  }
  if ((flags & 1) == 0) {
    list.RemoveId(kOrderModified);
    list.RemoveId(kOrderDesignModel);
  }
}

OoChoiceList HigherOrderChoices(const OoAnalysisTraits& traits, int highestId) {
  OoChoiceList list;
  const int components = traits.CountMixtureComponents(false);
  const int factors = traits.GetFactorCount(false);
  const bool groups = traits.HasComponentGroups();
  // The list stays empty without active components, and for a mixture that has neither groups nor
  // process factors.
  if (components == 0 || (!groups && factors == components)) return list;
  list.Add(kOrderModified, "Modified");
  list.Add(2, "Quadratic");
  list.Add(3, "Cubic");
  list.Add(4, "Quartic");
  list.Add(5, "Fifth");
  list.Add(6, "Sixth");
  if (factors - components > 0 || groups) list.RemoveId(2);
  // Runs backwards so that a removal does not shift entries still to be tested. A highestId of 4
  // drops Fifth and Sixth.
  for (int i = list.Count() - 1; i >= 0; --i)
    if (list.IdAt(i) > highestId) list.RemoveAt(i);
  return list;
}

std::string AnalysisStudyTypeName(const OoAnalysisTraits& traits) {
  const int components = traits.CountMixtureComponents(false);
  const int process = traits.CountProcessFactors(false);
  const std::vector<OoMixtureGroup>& groups = traits.GetComponentGroups();
  // Groups whose totals are all factors do not count as free, so such a design is named like an
  // ungrouped one.
  const bool freeGroups = !groups.empty() && !AllGroupsFlagged(groups);
  if (components == 0 && process >= 1) return traits.IsFactorial() ? "Factorial" : "Response Surface";
  // A design without any active factor also gets here and is named as a mixture.
  if (process == 0) {
    if (freeGroups) return "Combined Mixtures";
    return traits.GetSlackComponent() == -1 ? "Mixture" : "Slack Mixture";
  }
  return freeGroups ? "Combined Mixtures and Process" : "Combined";
}
