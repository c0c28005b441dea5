// The hierarchy check of a model: which lower-order parents of its terms the
// model lacks.
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoCombinationIterator.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <array>
#include <cstddef>

void OoModelTerm::ForEachSubMonomial(int factorCount, const std::function<void(const OoTerm&)>& callback) const {
  const int n = std::max(factorCount, 0);
  for (const OoTerm& mu : m_monomials) {
    OoZRArray<int> radices(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) radices[static_cast<std::size_t>(j)] = mu.GetExponent(j) + 1;
    OoCombinationIterator counter(radices);
    // The all-zero vector is the starting state; it is offered only when it is
    // the only combination, i.e. for a constant monomial.
    counter.Next();
    OoTerm s;
    do {
      for (int j = 0; j < n; ++j) s.SetExponent(j, static_cast<short>(counter[j]));
      callback(s);
    } while (counter.Next());
  }
}

namespace {

// What the check knows of the factor list.
struct HierarchyContext {
  std::vector<int> kinds;
  int n = 0;
  int m = 0;  // mixture components (kinds 2 and 3)
  bool hasMixture = false;
  bool combined = false;
  bool slack = false;
  bool factorial = false;
  int groupCount = 0;

  bool IsComponent(int j) const { return IsMixtureType(kinds[static_cast<std::size_t>(j)]); }
};

// Whether the candidate s is a parent that a term using the factor kinds in
// used (counts of kinds 0 to 3) and of degree termDegree requires.
bool IsRequiredParent(const HierarchyContext& ctx, const OoTerm& s, const std::array<int, 4>& used, int termDegree) {
  bool process = false;  // P(s)
  bool mixture = false;  // X(s)
  int mixtureSum = 0;    // S(s)
  int mixtureMax = 0;    // M(s)
  int largest = 0;       // E(s)
  int degree = 0;        // deg(s)
  std::array<bool, 4> kindSeen{};
  for (int j = 0; j < ctx.n; ++j) {
    const int e = s.GetExponent(j);
    if (e == 0) continue;
    const int kind = ctx.kinds[static_cast<std::size_t>(j)];
    if (kind >= 0 && kind <= 3) kindSeen[static_cast<std::size_t>(kind)] = true;
    if (ctx.IsComponent(j)) {
      mixture = true;
      mixtureSum += e;
      mixtureMax = std::max(mixtureMax, e);
    } else {
      process = true;
    }
    largest = std::max(largest, e);
    degree += e;
  }

  // Group coverage: a parent keeps something of every mixture the term uses.
  if (!ctx.factorial && !ctx.slack) {
    for (int k = 2; k <= 3; ++k)
      if (used[static_cast<std::size_t>(k)] > 0 && !kindSeen[static_cast<std::size_t>(k)]) return false;
  }
  // Group blending: the components of a parent blend more than the groups.
  if (mixture && mixtureSum <= ctx.groupCount) return false;
  if (degree > termDegree) return false;
  // Combined designs: a pure process parent only with a slack model.
  if (ctx.combined && !mixture && !(process && ctx.slack)) return false;
  // Powers: of a process factor only, never of a component.
  if (ctx.hasMixture && !ctx.slack && largest >= 2 && !(process && mixtureMax <= 1)) return false;
  return true;
}

// Records a required parent: missing when the model lacks it, appended to
// output once.
void RecordParent(const OoUserModel& model, const OoModelTerm& parent, OoUserModel& output, bool& missing) {
  if (model.Contains(parent)) return;
  missing = true;
  if (!output.Contains(parent)) output.terms.push_back(parent);
}

// The parent of a two-monomial term crossed with process factors: its
// monomials cut at the first process factor (AB(A-B)D gives AB(A-B)). False
// when the term names no process factor.
bool CrossedPairParent(const HierarchyContext& ctx, const OoModelTerm& t, OoModelTerm& parent) {
  std::vector<int> used;
  for (int j = 0; j < ctx.n; ++j)
    if (t.UsesFactor(j)) used.push_back(j);
  if (used.empty()) return false;

  parent = OoModelTerm();
  bool processSeen = false;
  for (const OoTerm& mu : t.GetMonomials()) {
    OoTerm nu;
    // The shape of the pair only: the term's own coefficient (a fitted value,
    // say) is not carried into its parent.
    nu.SetCoefficient(mu.GetCoefficient());
    bool cut = false;
    for (int j : used) {
      if (j < ctx.m) {
        nu.SetExponent(j, mu.GetExponent(j));
      } else {
        processSeen = true;
        cut = true;
        break;
      }
    }
    if (cut || processSeen) parent.AddMonomial(nu);
  }
  if (!processSeen) return false;
  // The intercept is never demanded.
  return std::any_of(parent.GetMonomials().begin(), parent.GetMonomials().end(),
                     [](const OoTerm& mono) { return !mono.IsConstant(); });
}

}  // namespace

bool OoUserModel::EnforceHierarchy(OoUserModel& output, const std::vector<std::shared_ptr<OoFactorInfo>>& factors,
                                   bool slack, bool factorial, int groupCount) const {
  std::vector<int> kinds;
  kinds.reserve(factors.size());
  for (const auto& f : factors) kinds.push_back(f ? f->GetType() : kFactorNumeric);
  return EnforceHierarchy(output, kinds, slack, factorial, groupCount);
}

bool OoUserModel::EnforceHierarchy(OoUserModel& output, const std::vector<OoFactorInfo>& factors, bool slack,
                                   bool factorial, int groupCount) const {
  std::vector<int> kinds;
  kinds.reserve(factors.size());
  for (const OoFactorInfo& f : factors) kinds.push_back(f.GetType());
  return EnforceHierarchy(output, kinds, slack, factorial, groupCount);
}

bool OoUserModel::EnforceHierarchy(OoUserModel& output, const std::vector<int>& kinds, bool slack, bool factorial,
                                   int groupCount) const {
  HierarchyContext ctx;
  ctx.kinds = kinds;
  ctx.n = static_cast<int>(kinds.size());
  ctx.m = static_cast<int>(std::count_if(kinds.begin(), kinds.end(), IsMixtureType));
  ctx.hasMixture = ctx.m > 0;
  ctx.combined = ctx.hasMixture && ctx.m < ctx.n;
  ctx.slack = slack;
  ctx.factorial = factorial;
  ctx.groupCount = groupCount;
  bool missing = false;

  const int count = GetTermCount();
  const int step = count / 100 + 1;
  OoTaskProgressUI progress(0.0, static_cast<double>(count) / step, false);
  progress.SetText("Checking Hierarchy");

  for (int i = 0; i < count; ++i) {
    if (i % step == 0) progress.Step();
    const OoModelTerm& t = terms[static_cast<std::size_t>(i)];

    std::array<int, 4> used{};
    for (int j = 0; j < ctx.n; ++j) {
      const int kind = kinds[static_cast<std::size_t>(j)];
      if (kind >= 0 && kind <= 3 && t.UsesFactor(j)) ++used[static_cast<std::size_t>(kind)];
    }
    const int degree = t.GetDegree();

    // The constant is offered only for the intercept itself (or a term whose
    // factors all lie outside the list); it is never a parent to demand.
    t.ForEachSubMonomial(ctx.n, [&](const OoTerm& s) {
      if (!s.IsConstant() && IsRequiredParent(ctx, s, used, degree))
        RecordParent(*this, OoModelTerm(s), output, missing);
    });

    if (ctx.combined && t.GetMonomialCount() == 2) {
      OoModelTerm parent;
      if (CrossedPairParent(ctx, t, parent)) RecordParent(*this, parent, output, missing);
    }
  }

  output.SortTerms();
  output.ResetCoefficients();
  return !missing;
}
