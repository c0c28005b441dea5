/*
 * Turns the fitted model of one response into equations in actual units and, for mixtures, in Real
 * units. Build counts the categoric factors in use and hands over to a single-equation path or to
 * one with an equation per level combination. Both refit the fitted terms on the run points and,
 * for mixtures, compare the prediction at the reference point with the fitted model's. On
 * disagreement the fitted coefficients are converted algebraically, and terms foreign to the
 * design model are folded back into it through an alias matrix. Tables, warnings and the agreement
 * flag go to the shared AnovaResults; an invalidated result means no equation.
 */
#include "analysis/equations/OoEquationBuilder.h"

#include "analysis/response/AnovaResults.h"
#include "analysis/regression/ExtendedLeastSquares.h"
#include "analysis/regression/Leverage.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoXRegressData.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponseInfo.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoCombinationIterator.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelParts.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/terms/OoFactorKinds.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// The coefficients flagged by the relative test of ZeroNegligibleCoefficients.
std::vector<bool> NegligibleCoefficients(const IRealArray& coefficients) {
  // Works in two passes, first the scale and then the flags. Missing entries neither set the scale
  // nor get flagged, and the result has one flag per entry, so callers can apply it to a parallel
  // list of the same length.
  const std::size_t n = coefficients.Size();
  std::vector<bool> negligible(n, false);
  double low = kMissingValue;
  double high = kMissingValue;
  for (std::size_t i = 0; i < n; ++i) {
    const double c = coefficients.ValueAt(i);
    if (IsMissing(c)) continue;
    if (IsMissing(low) || c < low) low = c;
    if (IsMissing(high) || c > high) high = c;
  }
  // A list that is empty, wholly missing or without a positive value comes back unflagged. This
  // also keeps the division below from a zero divisor.
  if (IsMissing(low) || IsMissing(high) || !(high > 0.0)) return negligible;
  for (std::size_t i = 0; i < n; ++i) {
    const double c = coefficients.ValueAt(i);
    negligible[i] = !IsMissing(c) && std::fabs(c) / high < kNearlyEqualTolerance;
  }
  return negligible;
}

// A coefficient that counts as 0 (the relative test against 0 with the standard floor).
bool IsZero(double c) { return IsNearlyEqual(c, 0.0, kNearlyEqualTolerance, true, kNearlyEqualFloor); }

// The polynomial scale x_i + offset as a term.
OoModelTerm LinearPolynomial(int i, double scale, double offset) {
  // The constant is monomial 0 and the linear part monomial 1 of one term. Substituting it for a
  // factor therefore creates a lower-order term next to each term that used the factor, as soon as
  // the offset is not 0.
  OoTerm constant;
  constant.SetCoefficient(offset);
  OoTerm linear;
  linear.SetExponent(i, 1);
  linear.SetCoefficient(scale);
  OoModelTerm p(constant);
  p.AddMonomial(linear);
  return p;
}

// (1 / s, -o / s) of the map fitted = (actual - o) / s, actual = s fitted + o.
std::pair<double, double> InverseMap(const OoFactorInfo& factor, int from, int to) {
  // For example s = 2 and o = 10 give (0.5, -5): the actual value 14 maps back to 0.5 * 14 - 5 =
  // 2. The scale from the coding must not be 0, since it is divided by here.
  double s = 1.0;
  double o = 0.0;
  factor.GetCodingScaleOffset(from, to, s, o);
  return {1.0 / s, -o / s};
}

// The total of component j's mixture group, or the design's mixture total
// when j is in no group.
double ComponentTotal(const OoDesign& design, int j) {
  const int group = design.GetMixtureGroupOf(j);
  return group >= 0 ? design.GetMixtureGroup(group).total : design.GetMixtureTotal();
}

// The unscaled coefficients of the fit: every column of every model term
// (intercept included) without an aliased column.
OoFloatArray FitCoefficients(const AnovaResults& results) {
  OoFloatArray coefficients;
  for (const auto& term : results.GetTermList()) {
    // Aliased terms are left out altogether, so this list is shorter than the model's columns when
    // something is aliased. FitEquation differs: it keeps a 0 in the place of an aliased column.
    if (!term->IsModelTerm(true) || term->IsAliased(-1)) continue;
    for (int i = 0; i < term->GetColumnCount(true); ++i) coefficients.push_back(term->GetCoefficient(i, true));
  }
  return coefficients;
}

// The space whose column counts the equations follow: the computational
// model's, or the design's when the model has none.
OoModelSpace EquationSpace(const OoCompModel& model, OoDesign& design) {
  return model.GetModelSpace().HasFactors() ? model.GetModelSpace() : OoModelSpace(&design);
}

// The coefficient of the term in model, 0 when the model lacks it.
double CoefficientOf(const OoUserModel& model, const OoModelTerm& term) {
  const int i = model.IndexOf(term);
  return i < 0 ? 0.0 : model.GetTerm(i).GetCoefficient();
}

// The fitted model carried through the substitution: the main model, one
// parallel model per extra contrast column, and the same for the second form.
class SubstitutionForms {
 public:
  // Both forms start as copies of the fitted terms with the same coefficients; they come apart
  // only through the different polynomials given to Substitute. The fitted model and the space are
  // kept by reference and must outlive this object.
  SubstitutionForms(const OoUserModel& fitted, const IRealArray& coefficients, const OoModelSpace& space, bool second);

  void Substitute(const OoModelTerm& p, const OoModelTerm& q, int i, int factorCount);
  // Removes a created intercept of 0 when the fitted model has none.
  void RemoveCreatedZeroIntercept();
  // Removes the created terms of coefficient 0 (in every model), except the
  // cubic mixture candidates, which go only in matching pairs.
  void RemoveCreatedZeroTerms(const OoAnalysisTraits* traits, int usedComponents, int slack);
  // One coefficient per model column of the expanded terms; terms of several
  // columns that contribute nothing are dropped.
  void CollectCoefficients(const OoUserModel& parents, OoFloatArray& actual, OoFloatArray& second);

  const OoUserModel& Actual() const { return m_main[0]; }
  const OoUserModel& Second() const { return m_main[1]; }

 private:
  bool IsCreatedZero(const OoModelTerm& term) const;
  void RemoveEverywhere(const OoModelTerm& term);

  const OoUserModel& m_fitted;
  const OoModelSpace& m_space;
  const bool m_second;
  // [0] actual, [1] second form.
  OoUserModel m_main[2];
  // Entry k - 1 holds the coefficients of column k of the terms with more than one column; column
  // 0 lives in m_main. Removals must reach these models too, or a later lookup by term finds
  // coefficients of a term that is gone.
  std::vector<OoUserModel> m_parallel[2];
};

SubstitutionForms::SubstitutionForms(const OoUserModel& fitted, const IRealArray& coefficients,
                                     const OoModelSpace& space, bool second)
    : m_fitted(fitted), m_space(space), m_second(second) {
  // The widest term sets the number of parallel models: a categoric term of 3 columns needs 2
  // besides the main model. One is created even when all terms have a single column.
  int widest = 1;
  for (const OoModelTerm& term : fitted.terms) widest = std::max(widest, space.GetTermColumnCount(term));
  for (int f = 0; f < 2; ++f) m_parallel[f].assign(static_cast<std::size_t>(std::max(1, widest - 1)), OoUserModel());

  std::size_t column = 0;
  for (const OoModelTerm& source : fitted.terms) {
    const int d = space.GetTermColumnCount(source);
    auto coefficient = [&](int k) {
      // Coefficients lie in one flat list, term after term, and column is the first slot of the
      // current term. A list that is too short reads as 0 instead of running past its end.
      const std::size_t slot = column + static_cast<std::size_t>(k);
      return slot < coefficients.Size() ? coefficients.ValueAt(slot) : 0.0;
    };
    OoModelTerm term = source;
    // A term without columns gets coefficient 0 and takes no slot, so the terms after it still
    // read their own coefficients.
    term.SetCoefficient(d > 0 ? coefficient(0) : 0.0);
    for (int f = 0; f < 2; ++f) m_main[f].terms.push_back(term);
    for (int k = 1; k < d; ++k) {
      term.SetCoefficient(coefficient(k));
      for (int f = 0; f < 2; ++f) m_parallel[f][static_cast<std::size_t>(k - 1)].terms.push_back(term);
    }
    column += static_cast<std::size_t>(std::max(d, 0));
  }
}

void SubstitutionForms::Substitute(const OoModelTerm& p, const OoModelTerm& q, int i, int factorCount) {
  // Parallel models get the same polynomial as the main one, so a created term inherits every
  // column of its parent. With AB having columns (2, 3) and A replaced by 0.5 A - 5, AB becomes
  // (1, 1.5) and B receives (-10, -15), the second numbers coming from the parallel model.
  for (int f = 0; f < (m_second ? 2 : 1); ++f) {
    const OoModelTerm& replacement = f == 0 ? p : q;
    m_main[f].SubstituteFactor(replacement, i, m_main[f], factorCount);
    for (OoUserModel& model : m_parallel[f]) model.SubstituteFactor(replacement, i, model, factorCount);
  }
}

void SubstitutionForms::RemoveCreatedZeroIntercept() {
  const OoUserModel& actual = m_main[0];
  // Without more terms than the fit has, nothing was created and there is nothing to remove. The
  // intercept is looked for at position 0 only, so the models must keep it first.
  if (actual.GetTermCount() <= m_fitted.GetTermCount() || !actual.GetTerm(0).IsIntercept()) return;
  if (m_fitted.Contains(actual.GetTerm(0)) || !IsZero(actual.GetTerm(0).GetCoefficient())) return;
  // The copy is needed because the argument refers to an element of the very model that RemoveTerm
  // changes first; the later models would otherwise be searched for a term that no longer exists.
  RemoveEverywhere(OoModelTerm(actual.GetTerm(0)));
}

bool SubstitutionForms::IsCreatedZero(const OoModelTerm& term) const {
  // Terms of the fit are never reported, even with coefficient 0, so the equation keeps all the
  // terms the user fitted. The coefficients are judged in the actual form, and a removal then
  // applies to both forms.
  if (m_fitted.Contains(term) || !IsZero(term.GetCoefficient())) return false;
  // A term of several columns is zero only when every column is.
  for (const OoUserModel& model : m_parallel[0])
    if (model.Contains(term) && !IsZero(CoefficientOf(model, term))) return false;
  return true;
}

void SubstitutionForms::RemoveEverywhere(const OoModelTerm& term) {
  for (int f = 0; f < 2; ++f) {
    m_main[f].RemoveTerm(term);
    for (OoUserModel& model : m_parallel[f]) model.RemoveTerm(term);
  }
}

void SubstitutionForms::RemoveCreatedZeroTerms(const OoAnalysisTraits* traits, int usedComponents, int slack) {
  if (m_main[0].GetTermCount() <= m_fitted.GetTermCount()) return;
  const OoFactorKinds kinds(m_space);
  // Tests the term alone by wrapping it in a one-term model and extracting its part 0. A candidate
  // is a cubic with greatest exponent 2, such as x0^2 x1, one half of a cubic mixture term.
  // Without traits nothing is a candidate, and zero terms are removed directly.
  auto isCandidate = [&](const OoModelTerm& term) {
    if (traits == nullptr || term.GetDegree() <= 1) return false;
    OoUserModel one;
    one.terms.push_back(term);
    const OoUserModel part = ExtractModelPart(kinds, 0, one, slack);
    return !part.IsEmpty() && part.GetOrderCode(*traits) == kOrderCubic && part.GetTerm(0).GetMaxExponent() == 2;
  };

  std::vector<OoModelTerm> candidates;
  // Walking from the last term to the first keeps the positions still to be visited valid while
  // terms are removed. The term is copied in the loop because its removal would destroy the
  // element.
  for (int k = m_main[0].GetTermCount() - 1; k >= 0; --k) {
    const OoModelTerm term = m_main[0].GetTerm(k);
    if (!IsCreatedZero(term)) continue;
    if (isCandidate(term))
      candidates.push_back(term);
    else
      RemoveEverywhere(term);
  }

  // Candidates match when they use the same factors and agree on the
  // exponents of every factor past the used components.
  const int factorCount = m_space.GetFactorCount(true);
  // x0^2 x1 and x0 x1^2 match, since exponents may differ for indices below usedComponents. With a
  // further factor z beyond them, x0^2 x1 z and x0 x1^2 z^2 do not match, because z has another
  // exponent.
  auto match = [&](const OoModelTerm& a, const OoModelTerm& b) {
    for (int i = 0; i < factorCount; ++i) {
      if (a.UsesFactor(i) != b.UsesFactor(i)) return false;
      if (i >= usedComponents && a.GetMaxExponentOf(i) != b.GetMaxExponentOf(i)) return false;
    }
    return true;
  };
  // Each candidate is used in at most one pair. One without a partner stays in the models with its
  // 0 coefficient, so that the two halves of a cubic term are never separated.
  std::vector<bool> paired(candidates.size(), false);
  for (std::size_t a = 0; a < candidates.size(); ++a) {
    if (paired[a]) continue;
    for (std::size_t b = a + 1; b < candidates.size(); ++b) {
      if (paired[b] || !match(candidates[a], candidates[b])) continue;
      paired[a] = paired[b] = true;
      RemoveEverywhere(candidates[a]);
      RemoveEverywhere(candidates[b]);
      break;
    }
  }
}

void SubstitutionForms::CollectCoefficients(const OoUserModel& parents, OoFloatArray& actual, OoFloatArray& second) {
  // The second form's terms are kept when the substitution has added terms to the model; otherwise
  // a created term of several columns stays only if it belongs to the fit or to the hierarchy
  // parents.
  const bool expanded = m_fitted.GetTermCount() < m_main[0].GetTermCount();
  int k = 0;
  while (k < m_main[0].GetTermCount()) {
    const OoModelTerm& term = m_main[0].GetTerm(k);
    const int d = m_space.GetTermColumnCount(term);
    if (d >= 2 && !m_fitted.Contains(term) && !parents.Contains(term) && !(m_second && expanded)) {
      // Without coefficients the term would shift every later column.
      RemoveEverywhere(OoModelTerm(term));
      // k is not advanced, because the removal has moved the next term into this position.
      continue;
    }
    for (int column = 0; column < d; ++column) {
      for (int f = 0; f < 2; ++f) {
        // Coefficients are fetched by term and not by position, so a model that lacks the term
        // gives 0. Both lists grow by one entry per column of the same term, which keeps them
        // aligned with each other and with the model's columns.
        const OoUserModel& source = column == 0 ? m_main[f] : m_parallel[f][static_cast<std::size_t>(column - 1)];
        (f == 0 ? actual : second).push_back(CoefficientOf(source, term));
      }
    }
    ++k;
  }
}

}  // namespace

void ZeroNegligibleCoefficients(OoFloatArray& coefficients) {
  // The flags are computed before the first write, so zeroing an entry cannot change the scale
  // against which the others are judged.
  const std::vector<bool> negligible = NegligibleCoefficients(coefficients);
  for (std::size_t i = 0; i < coefficients.size(); ++i)
    if (negligible[i]) coefficients[i] = 0.0;
}

// ---------------------------------------------------------------- construction and accessors

OoEquationBuilder::OoEquationBuilder(OoDesign& design, unsigned responseIndex, std::shared_ptr<AnovaResults> results,
                                     bool groupColumns)
    : m_design(&design), m_results(std::move(results)), m_groupColumns(groupColumns), m_responseIndex(responseIndex) {
  // The record is copied into the builder, so later refits use the runs as they stood at
  // construction. Without a record m_preanalysis keeps its default state.
  const OoPreanalysis* record = design.GetPreanalysis(design.GetResponseId(static_cast<int>(responseIndex)));
  if (record != nullptr) m_preanalysis = *record;
}

const OoResponseInfo& OoEquationBuilder::GetResponse() const {
  return *m_design->GetResponse(static_cast<int>(m_responseIndex));
}

const OoCompModel& OoEquationBuilder::GetResponseCompModel() const { return *GetResponse().GetCompModel(); }

const OoUserModel& OoEquationBuilder::GetResponseModel() const { return GetResponseCompModel().GetModel(); }

const OoAnalysisTraits* OoEquationBuilder::GetAnalysisTraits() const {
  // Traits of the response take precedence over those of the design. The result can still be null,
  // and the callers test for it.
  const OoAnalysisTraits* traits = GetResponse().GetAnalysisTraits();
  return traits != nullptr ? traits : m_design->GetAnalysisTraits();
}

bool OoEquationBuilder::UsesComponentOffsets() const {
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  const OoUserModel* model = traits != nullptr ? traits->GetDesignModel() : nullptr;
  return model != nullptr && model->HasInverseTerms();
}

// ---------------------------------------------------------------- refits

namespace {

// Regression data of terms over the model matrix x, scaled and decomposed.
// The process-wide column-count table is left as it was.
std::shared_ptr<OoXRegressData> FitRegressionData(const OoUserModel& terms, const OoMatrix& x,
                                                  const OoModelSpace& space, const OoFloatArray* y, int flags,
                                                  int groupCount, int blockCount) {
  // The scope object restores the column counts on every way out, including an exception from the
  // decomposition, since building the terms works on that shared table.
  const TermColumnCountScope keep{TermColumnCounts()};
  auto data = std::make_shared<OoXRegressData>(y);
  OoModelSpace work(space);
  data->BuildTerms(terms, x, work, flags, groupCount, blockCount);
  // The columns are scaled before the decomposition, so coefficients and alias solutions refer to
  // scaled columns until they are converted back. SolveTermAliases does this by dividing by the
  // column scale. A null y is allowed and is used there, where only the matrix matters.
  data->NormalizeColumns();
  auto decomposition = CreateHouseDecomposition(data, false);
  ApplyHouseDecomposition(*decomposition, data);
  return data;
}

}  // namespace

bool OoEquationBuilder::FitEquation(const OoUserModel& terms, const OoMatrix& x, const OoModelSpace& space,
                                    const OoFloatArray& y, int flags, OoFloatArray& coefficients, arma::mat& rInverse,
                                    const OoMatrix* points) const {
  // The flags must be the ones the matrix x was built with, because the regression terms are laid
  // over its columns in the same order. Group and block columns get entries in the coefficient
  // list as well, and the callers remove them afterwards.
  const auto data = FitRegressionData(terms, x, space, &y, flags, m_preanalysis.groupCount,
                                      m_results->modelMatrixShape.blockColumnCount);
  coefficients.clear();
  for (const auto& term : data->terms)
    for (int i = 0; i < term->GetColumnCount(true); ++i)
      coefficients.push_back(term->IsAliased(i) ? 0.0 : term->GetCoefficient(i, true));
  if (points != nullptr) {
    // With run points given, the solution in extended precision replaces the coefficients one by
    // one. A missing refined value leaves the ordinary one in place, so the list never loses an
    // entry.
    const std::vector<double> refined = SolveFitInExtendedPrecision(*data, x, *points, space);
    for (std::size_t k = 0; k < refined.size() && k < coefficients.size(); ++k)
      if (!IsMissing(refined[k])) coefficients[k] = refined[k];
  }
  rInverse = data->UnscaledRInverse();
  const OoFloatArray leverage = BuildLeverageData(data->rInverse, data->X.ToMatrix(), false);
  // The return value speaks only of the leverages: false when at least one is missing.
  // Coefficients and rInverse are filled in either case, and callers turn a false result into a
  // warning, not a failure.
  return std::none_of(leverage.begin(), leverage.end(), [](double h) { return IsMissing(h); });
}

OoMatrix OoEquationBuilder::SolveTermAliases(const OoUserModel& designModel, int designColumns,
                                             const OoUserModel& extended, const OoMatrix& points,
                                             int columnMode) const {
  const OoModelSpace space(m_design);
  OoModelMatrixShape shape;
  OoMatrix all;
  space.BuildModelMatrix(shape, points, extended, kModelColumnsTerms, all, nullptr, nullptr, columnMode);
  const std::uint64_t columns = all.GetColumnCount();
  // The matrix is split at designColumns, so extended must begin with the terms of designModel in
  // the same order and continue with the extra terms. A count larger than the matrix gives an
  // empty result.
  const std::uint64_t first = static_cast<std::uint64_t>(std::max(designColumns, 0));
  if (first > columns) return OoMatrix();
  OoMatrix design = all;
  design.RemoveColumns(first, columns - first);
  OoMatrix extra = all;
  extra.RemoveColumns(0, first);

  const auto data = FitRegressionData(designModel, design, space, nullptr, kModelColumnsTerms, 0, 0);
  // Per design column its estimable position and scale; -1 for an aliased one.
  std::vector<std::pair<std::int64_t, double>> estimable;
  // The solved matrix has rows for the estimable columns only. With design columns 0, 1, 2 and
  // column 1 aliased, the positions are 0, -1, 1, so column 2 is read from row 1.
  std::int64_t position = 0;
  for (const auto& term : data->terms)
    for (int i = 0; i < term->GetColumnCount(true); ++i)
      estimable.emplace_back(term->IsAliased(i) ? -1 : position++, term->GetColumnScale(i));
  OoMatrix a;
  try {
    // Expresses each extra column as a combination of the estimable design columns. If the solver
    // throws a runtime error the result is an empty matrix, which callers meet as zero counts.
    a = OoMatrix::LeastSquares(data->X.ToMatrix(), extra);
  } catch (const std::runtime_error&) {
    return OoMatrix();
  }
  OoMatrix result(extra.GetColumnCount(), estimable.size());
  for (std::uint64_t k = 0; k < extra.GetColumnCount(); ++k)
    for (std::uint64_t l = 0; l < estimable.size(); ++l)
      if (estimable[l].first >= 0)
        result.Set(k, l, a.Get(k, static_cast<std::uint64_t>(estimable[l].first)) / estimable[l].second);
  return result;
}

OoUserModel OoEquationBuilder::SubstituteCategoricLevels(const OoCompModel& model, const OoFloatArray& levelPoint) {
  // Splits each term into its categoric factors, evaluated at levelPoint, and the remaining
  // factors, which stay symbolic. The value of the first part times the coefficients becomes the
  // coefficient of the rest, so the result holds no categoric factor.
  const OoModelSpace& space = model.GetModelSpace();
  const int factorCount = space.GetFactorCount(true);
  OoSortableArray<bool> categoric(static_cast<std::size_t>(factorCount), false);
  OoSortableArray<bool> numeric(static_cast<std::size_t>(factorCount), false);
  for (int i = 0; i < factorCount; ++i) {
    const bool c = space.GetFactorKind(i, true) == kFactorCategoric;
    categoric[static_cast<std::size_t>(i)] = c;
    numeric[static_cast<std::size_t>(i)] = !c;
  }
  const OoFloatArray& coefficients = model.GetCoefficients();
  // The index i runs over columns, not terms. A term without categoric factors takes one
  // coefficient, a categoric one as many as its evaluated row has entries; a wrong step would
  // shift the coefficients of all later terms.
  auto coefficient = [&](std::size_t i) { return i < coefficients.size() ? coefficients[i] : 0.0; };

  OoUserModel out;
  std::size_t i = 0;
  for (const OoModelTerm& term : model.GetModel().terms) {
    bool usesCategoric = false;
    for (int f = 0; f < factorCount; ++f)
      if (categoric[static_cast<std::size_t>(f)] && term.UsesFactor(f)) usesCategoric = true;
    if (!usesCategoric) {
      OoModelTerm copy = term;
      copy.SetCoefficient(coefficient(i++));
      out.AddTerm(copy, true);
      continue;
    }
    OoModelTerm part = term;
    part.ClearFactors(numeric);
    OoUserModel partModel;
    if (part.GetMonomialCount() > 0) partModel.terms.push_back(part);
    OoFloatArray v;
    space.ModelRow(partModel, levelPoint, v);
    double sum = 0.0;
    // For a term AB with column coefficients (2, 3), a level whose columns are (1, 0) gives A the
    // coefficient 2, and one whose columns are (-1, -1) gives it -5. A purely categoric term
    // leaves a rest without factors, which is a constant.
    for (std::size_t k = 0; k < v.size(); ++k) sum += coefficient(i + k) * v[k];
    i += v.size();
    OoModelTerm rest = term;
    rest.ClearFactors(categoric);
    rest.SetCoefficient(sum);
    out.AddTerm(rest, true);
  }
  out.SortTerms();
  return out;
}

// ---------------------------------------------------------------- substitution

void OoEquationBuilder::ConvertBySubstitution(OoCompModel& actual, OoCompModel& second, const OoFactorBits& used) {
  // Both outputs are cleared before the fitted model is read, so neither may be the response's own
  // computational model.
  actual.Invalidate();
  second.Invalidate();
  m_results->actualLeverageWarning = 0;
  m_results->realLeverageWarning = 0;

  const OoCompModel& fitted = GetResponseCompModel();
  const OoUnitsSpec& units = fitted.GetModelUnits();
  const OoDesign& design = *m_design;
  const int factorCount = design.GetFactorCount(true);
  const bool components = design.HasMixtureComponents();

  // P_i (actual) and Q_i (second form) of every used factor that is replaced.
  std::vector<int> replaced;
  std::vector<OoModelTerm> p(static_cast<std::size_t>(factorCount));
  std::vector<OoModelTerm> q(static_cast<std::size_t>(factorCount));
  int usedComponents = 0;
  for (int i = 0; i < factorCount && static_cast<std::size_t>(i) < used.size(); ++i) {
    if (!used[static_cast<std::size_t>(i)]) continue;
    const OoFactorInfo& factor = *design.GetFactor(i);
    if (factor.IsCategoric()) continue;
    const bool component = factor.IsMixture();
    const int coding = component ? units.mixtureCoding : units.numericCoding;
    // Each fitted factor is written as a linear polynomial of its actual value. The second form
    // starts with the same polynomial and differs only for mixture components, which are written
    // in Real units.
    const auto [a, b] = InverseMap(factor, coding, kCodingActual);
    p[static_cast<std::size_t>(i)] = LinearPolynomial(i, a, b);
    q[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i)];
    if (component && components) {
      const auto [c, d] = InverseMap(factor, coding, kCodingReal);
      q[static_cast<std::size_t>(i)] = LinearPolynomial(i, c, d);
      ++usedComponents;
    }
    replaced.push_back(i);
  }
  const bool secondForm = usedComponents > 0;

  OoFloatArray actualList;
  OoFloatArray secondList;
  // In this coding the fitted model is copied as it stands and the second form receives no model
  // here. secondList stays empty, which is why the loop over negligible entries tests its size.
  if (m_results->analysisCoding == 2) {
    actual.Assign(fitted);
    actualList = fitted.GetCoefficients();
  } else {
    const OoModelSpace space = EquationSpace(fitted, *m_design);
    SubstitutionForms forms(fitted.GetModel(), fitted.GetCoefficients(), space, secondForm);
    // Each polynomial contains only its own factor, so one substitution brings in no factor that
    // another would have to replace, and the order of the factors does not matter.
    for (int i : replaced)
      forms.Substitute(p[static_cast<std::size_t>(i)], q[static_cast<std::size_t>(i)], i, factorCount);
    forms.RemoveCreatedZeroIntercept();
    const OoAnalysisTraits* traits = GetAnalysisTraits();
    forms.RemoveCreatedZeroTerms(traits, usedComponents, traits != nullptr ? traits->GetSlackComponent() : -1);

    OoUserModel parents;
    std::vector<OoFactorInfo> factors;
    design.GetFactorInfos(factors, false);
    int freeGroups = 0;
    for (const OoMixtureGroup& group : design.GetMixtureGroups())
      if (!group.totalIsFactor && group.majorComponent < 0) ++freeGroups;
    // Fills parents with the terms that hierarchy demands. CollectCoefficients uses them to decide
    // whether a created term of several columns may stay, so they must be known before it runs.
    fitted.GetModel().EnforceHierarchy(parents, factors, traits != nullptr && traits->GetSlackComponent() >= 0,
                                       traits != nullptr && traits->IsFactorial(), freeGroups);
    // Collecting can still drop terms. The models are therefore handed out after it, or their
    // columns would no longer match the two coefficient lists.
    forms.CollectCoefficients(parents, actualList, secondList);
    if (!actual.GetModelSpace().HasFactors()) actual.SetModelSpace(space);
    if (secondForm && !second.GetModelSpace().HasFactors()) second.SetModelSpace(space);
    actual.SetModel(forms.Actual());
    if (secondForm) second.SetModel(forms.Second());
  }

  // The actual list decides, and the second form gets 0 at the same positions. Both equations thus
  // show the same terms as vanished.
  const std::vector<bool> negligible = NegligibleCoefficients(actualList);
  for (std::size_t i = 0; i < negligible.size(); ++i) {
    if (!negligible[i]) continue;
    actualList[i] = 0.0;
    if (i < secondList.size()) secondList[i] = 0.0;
  }
  if (!actual.GetModel().IsEmpty()) actual.SetCoefficients(actualList);
  if (secondForm && !second.GetModel().IsEmpty()) second.SetCoefficients(secondList);
}

// ---------------------------------------------------------------- table conversion

namespace {

// The terms of a table with the coefficients of its first equation.
OoUserModel TableTerms(const OoAnovaTableData& table) {
  OoUserModel terms = table.GetModel();
  const std::vector<double> row = table.GetRow(0);
  // Only as many coefficients are written as the first row holds; terms beyond it keep what the
  // table's model gave them.
  for (int k = 0; k < terms.GetTermCount() && static_cast<std::size_t>(k) < row.size(); ++k)
    terms.GetTerm(k).SetCoefficient(row[static_cast<std::size_t>(k)]);
  return terms;
}

// The table holds the computational model's space with terms as its one equation.
void SetTableTerms(OoAnovaTableData& table, const OoCompModel& model, const OoUserModel& terms) {
  table.SetModel(model);
  table.SetUserModel(terms);
  OoFloatArray coefficients;
  terms.GetCoefficients(coefficients);
  table.SetRow(coefficients, 0);
}

// out holds the terms with their coefficients as its equation.
void TakeTerms(OoCompModel& out, const OoUserModel& terms) {
  OoFloatArray coefficients;
  terms.GetCoefficients(coefficients);
  out.SetModel(terms);
  out.SetCoefficients(coefficients);
}

bool IsCubicHalf(const OoModelTerm& term) {
  // Accepts x_u^2 x_v. A pure cube fails through its exponent 3, x_u x_v x_w through its greatest
  // exponent 1, and an already merged pair through its second monomial.
  return term.GetMonomialCount() == 1 && term.GetDegree() == 3 && term.GetMaxExponent() == 2;
}

bool IsSquareOf(const OoModelTerm& term, int u) {
  return term.GetDegree() == 2 && term.GetMaxExponent() == 2 && term.UsesFactor(u);
}

// The folding of an expanded cubic Scheffe model (components only) into
// Scheffe form: actual coefficients in ta, Real coefficients in tr, over the
// same terms.
class CubicFolding {
 public:
  CubicFolding(const OoDesign& design, const OoUserModel& fitted, OoUserModel& ta, OoUserModel& tr)
      : m_design(design), m_fitted(fitted), m_ta(ta), m_tr(tr) {}

  void FoldInterceptAndSquares();
  void MergeCubicPairs();

 private:
  double A(int k) const { return m_ta.GetTerm(k).GetCoefficient(); }
  double R(int k) const { return m_tr.GetTerm(k).GetCoefficient(); }
  // Both models are addressed with one index k, so they must list the same terms in the same
  // order; ConvertByTable compares them before it creates the folding.
  void AddA(int k, double v) { m_ta.GetTerm(k).SetCoefficient(A(k) + v); }
  void AddR(int k, double v) { m_tr.GetTerm(k).SetCoefficient(R(k) + v); }

  const OoDesign& m_design;
  const OoUserModel& m_fitted;
  OoUserModel& m_ta;
  OoUserModel& m_tr;
};

// Uses x_u^2 = T x_u - sum of x_u x_v over the other components, and 1 = sum of x_j / T. With T =
// 2, intercept 6, 1 for x0 and 3 for x0^2, x0 ends at 1 + 6 / 2 + 2 * 3 = 10 and x0 x1 loses 3. At
// x0 = 2, x1 = 0 both versions give 20.
void CubicFolding::FoldInterceptAndSquares() {
  const int n = m_ta.GetTermCount();
  std::vector<bool> marked(static_cast<std::size_t>(n), false);
  const bool intercept = n > 0 && m_ta.GetTerm(0).IsIntercept();
  if (intercept) marked[0] = true;
  for (int k = intercept ? 1 : 0; k < n; ++k) {
    const OoModelTerm& term = m_ta.GetTerm(k);
    // Stops at the first term above degree 2, so the terms must be sorted by degree. The squares
    // must also follow the linear terms, because the search for them starts at k + 1.
    if (term.GetDegree() > 2) break;
    if (term.IsMainEffect()) {
      const int u = term.GetLastFactor();
      const double total = ComponentTotal(m_design, u);
      if (intercept) {
        AddA(k, A(0) / total);
        AddR(k, R(0));
      }
      for (int l = k + 1; l < n; ++l) {
        if (!IsSquareOf(m_ta.GetTerm(l), u)) continue;
        AddA(k, total * A(l));
        AddR(k, R(l));
        marked[static_cast<std::size_t>(l)] = true;
        break;
      }
    } else if (term.GetDegree() == 2 && term.GetMaxExponent() == 1) {
      // A product x_u x_v takes the negative coefficient of both squares, x_u^2 and x_v^2. The
      // search covers the whole list because the squares may stand before or after the product.
      for (int l = 0; l < n; ++l) {
        const OoModelTerm& other = m_ta.GetTerm(l);
        if (other.GetDegree() != 2 || other.GetMaxExponent() != 2 || !term.UsesAllFactorsOf(other)) continue;
        AddA(k, -A(l));
        AddR(k, -R(l));
        marked[static_cast<std::size_t>(l)] = true;
      }
    }
  }
  // Erasure waits until here because the intercept and the squares are read several times above:
  // the intercept by each linear term, a square by its linear term and by each product containing
  // its factor. Going backwards keeps the remaining positions valid.
  for (int k = n - 1; k >= 0; --k) {
    if (!marked[static_cast<std::size_t>(k)]) continue;
    m_ta.EraseTerm(k);
    m_tr.EraseTerm(k);
  }
}

void CubicFolding::MergeCubicPairs() {
  int k = 0;
  while (k + 1 < m_ta.GetTermCount()) {
    bool merged = false;
    if (IsCubicHalf(m_ta.GetTerm(k))) {
      for (int l = k + 1; l < m_ta.GetTermCount() && !merged; ++l) {
        OoModelTerm combined;
        // A pair is merged only if the result is a term of the fitted model, so no cubic term
        // appears that was not fitted. Halves that find no partner stay as they are.
        if (!IsCubicHalf(m_ta.GetTerm(l)) || !OoModelTerm::MergeCubicPair(combined, m_ta.GetTerm(k), m_ta.GetTerm(l)) ||
            !m_fitted.Contains(combined))
          continue;
        OoModelTerm combinedReal;
        // The two Real halves may fail to merge although the actual ones do. The Real model then
        // takes the actual term's shape, with the coefficient of the half that equals the first
        // monomial.
        if (!OoModelTerm::MergeCubicPair(combinedReal, m_tr.GetTerm(k), m_tr.GetTerm(l))) {
          // The same term scaled by the Real coefficient of its x_u^2 x_v half.
          combinedReal = combined;
          const OoModelTerm first = combined.GetFirstMonomialTerm();
          combinedReal.SetCoefficient(m_tr.GetTerm(m_tr.GetTerm(k) == first ? k : l).GetCoefficient());
        }
        for (OoUserModel* terms : {&m_ta, &m_tr}) {
          // l is greater than k, so erasing l first leaves k valid. k is not advanced after a
          // merge: another term now stands there. The loop ends because each merge shortens the
          // list by one.
          terms->EraseTerm(l);
          terms->EraseTerm(k);
        }
        m_ta.InsertSorted(combined);
        m_tr.InsertSorted(combinedReal);
        merged = true;
      }
    }
    if (!merged) ++k;
  }
}

// Folds an intercept that the expansion created into the linear blending
// terms: on the simplex 1 = sum x_j / T_j in actual units (sum x_j in Real
// units), so the actual blend of component j gains F / T_j and the Real one G.
void FoldCreatedIntercept(const OoDesign& design, const OoUserModel& fitted, int componentCount, OoUserModel& ta,
                          OoUserModel& tr) {
  // Both constants are read before the erasures. With an actual intercept of 5 and a total of 100,
  // each linear blending coefficient gains 0.05; since the amounts sum to 100, the prediction
  // gains the same 5 back.
  const double f = ta.GetTerm(0).GetCoefficient();
  const double g = tr.GetTerm(0).GetCoefficient();
  ta.EraseTerm(0);
  tr.EraseTerm(0);
  for (const OoModelTerm& term : fitted.terms) {
    if (!term.IsMainEffect()) continue;
    const int j = term.GetLastFactor();
    if (j >= componentCount || !design.GetFactor(j)->IsMixture()) continue;
    // One index serves both models, which holds because the caller folds only when ta and tr have
    // compared equal. It is looked up after the intercept has gone, so it already allows for the
    // shift.
    const int k = ta.IndexOf(term);
    if (k < 0) continue;
    ta.GetTerm(k).SetCoefficient(ta.GetTerm(k).GetCoefficient() + f / ComponentTotal(design, j));
    tr.GetTerm(k).SetCoefficient(tr.GetTerm(k).GetCoefficient() + g);
  }
}

}  // namespace

// Expands the fitted model by transforming the factors inside the result tables, then folds what
// the expansion created back into Scheffe form. out gets the actual equation without components
// and the Real one with them.
void OoEquationBuilder::ConvertByTable(OoCompModel& out, bool perLevel) {
  out.Invalidate();
  AnovaResults& results = *m_results;
  const OoCompModel& fitted = GetResponseCompModel();
  const OoUserModel& fittedTerms = fitted.GetModel();
  const OoUnitsSpec& units = fitted.GetModelUnits();
  const OoDesign& design = *m_design;
  const bool components = design.HasMixtureComponents();
  bool process = design.HasProcessFactors();
  const bool simulated = GetResponse().IsSimulated();

  // The fit is already in actual units, so it is copied. For data that are not simulated the
  // coefficients come from the regression results, which leave out aliased terms.
  if (units.numericCoding == kCodingActual && !components) {
    results.actualEquation.SetModel(fitted);
    out.Assign(fitted);
    if (simulated) return;
    const OoFloatArray coefficients = FitCoefficients(results);
    results.actualEquation.SetRow(coefficients, 0);
    out.SetCoefficients(coefficients);
    return;
  }
  if (units.mixtureCoding == kCodingReal && (!process || units.numericCoding == kCodingActual) && simulated) {
    results.realEquation.SetModel(fitted);
    out.Assign(fitted);
    return;
  }

  // Factors not replaced keep the identity.
  const int factorCount = design.GetFactorCount(true);
  OoFloatArray a(static_cast<std::size_t>(factorCount), 1.0);
  OoFloatArray b(static_cast<std::size_t>(factorCount), 0.0);
  OoFloatArray c(static_cast<std::size_t>(factorCount), 1.0);
  OoFloatArray d(static_cast<std::size_t>(factorCount), 0.0);
  for (int i = 0; i < factorCount; ++i) {
    const OoFactorInfo& factor = *design.GetFactor(i);
    if (!fittedTerms.UsesFactor(i) || factor.IsCategoric()) continue;
    const std::size_t slot = static_cast<std::size_t>(i);
    const bool component = factor.IsMixture();
    const auto [ai, bi] = InverseMap(factor, component ? units.mixtureCoding : units.numericCoding, kCodingActual);
    // c and d start with the actual map, so in the Real equation the process factors remain in
    // actual units. Only components get their own map below.
    a[slot] = c[slot] = ai;
    b[slot] = d[slot] = bi;
    if (component && components) {
      const auto [ci, di] = InverseMap(factor, units.mixtureCoding, kCodingReal);
      c[slot] = ci;
      d[slot] = di;
    }
    if (!component) process = true;
  }
  // process may have become true in the loop through a used numeric factor that is no component.
  // TransformFactors needs the final value, so it is computed only now.
  const bool mixtureProcess = components && process;
  results.actualEquation.SetModel(fitted);
  results.actualEquation.TransformFactors(a, b, mixtureProcess);
  if (components) {
    results.realEquation.SetModel(fitted);
    results.realEquation.TransformFactors(c, d, mixtureProcess);
  }
  OoUserModel ta = TableTerms(results.actualEquation);
  OoUserModel tr = TableTerms(results.realEquation);

  if (!components) {
    TakeTerms(out, ta);
    return;
  }
  // Sets the unfolded Real equation as the result for the early return below; when folding takes
  // place, out is written again at the end.
  TakeTerms(out, tr);
  if (results.processOrder != -1 || !(perLevel || simulated)) return;

  const OoAnalysisTraits* traits = GetAnalysisTraits();
  const bool cubic = traits != nullptr && fittedTerms.GetOrderCode(*traits) == kOrderCubic;
  // Cubic models without process factors go to the full folding of squares and halves. For the
  // others an intercept is folded only if the expansion created it, which shows in more terms than
  // the fit has and an intercept in first place.
  if (!cubic || mixtureProcess) {
    const bool expanded = fittedTerms.GetTermCount() < ta.GetTermCount();
    if (expanded && !mixtureProcess && ta.GetTermCount() > 0 && ta.GetTerm(0).IsIntercept() && ta == tr)
      FoldCreatedIntercept(design, fittedTerms, traits != nullptr ? traits->CountMixtureComponents(true) : factorCount,
                           ta, tr);
  } else if (ta == tr) {
    CubicFolding folding(design, fittedTerms, ta, tr);
    folding.FoldInterceptAndSquares();
    folding.MergeCubicPairs();
  }
  SetTableTerms(results.actualEquation, fitted, ta);
  SetTableTerms(results.realEquation, fitted, tr);
  TakeTerms(out, tr);
}

// ---------------------------------------------------------------- building

namespace {

// Every mixture total (each group's, or the design's without groups) is 1.
bool AllMixtureTotalsOne(const OoDesign& design) {
  auto one = [](double t) { return IsNearlyEqual(t, 1.0, kNearlyEqualTolerance, true, kNearlyEqualFloor); };
  // With mixture groups only the group totals count and the design's own total is not consulted.
  // When the result is true, proportions and amounts have equal coefficients and several
  // conversions can be skipped.
  if (!design.HasMixtureGroups()) return one(design.GetMixtureTotal());
  for (const OoMixtureGroup& group : design.GetMixtureGroups())
    if (!one(group.total)) return false;
  return true;
}

// The design's reference point with the components in componentCoding,
// numeric factors in actual units and categoric levels unchanged.
OoFloatArray ReferencePointIn(const OoDesign& design, int componentCoding) {
  OoFloatArray point;
  // The point arrives with every factor in its default coding, which is why the conversion starts
  // from GetDefaultCoding and not from the units of the model.
  design.GetReferencePoint(point, true);
  for (int i = 0; i < design.GetFactorCount(true) && static_cast<std::size_t>(i) < point.size(); ++i) {
    const OoFactorInfo& factor = *design.GetFactor(i);
    if (factor.IsCategoric()) continue;
    const std::size_t slot = static_cast<std::size_t>(i);
    point[slot] = factor.ConvertUnits(point[slot], factor.GetDefaultCoding(),
                                      factor.IsMixture() ? componentCoding : kCodingActual);
  }
  return point;
}

// The factor settings of the record's used runs, one row per run (in
// run-table order) and one column per factor.
OoMatrix RunPoints(const OoDesign& design, const OoPreanalysis& record) {
  OoMatrix byFactor;
  design.GetFactorMatrix(byFactor, record, false);
  return byFactor.Transposed();
}

// The entries of the group columns, then of the block columns, leave the list.
void RemoveGroupAndBlockEntries(OoFloatArray& coefficients, const OoModelMatrixShape& shape) {
  // A negative start, an empty range or a start past the end removes nothing, and a range that
  // runs over the end is cut there.
  auto erase = [&](int first, int count) {
    if (first < 0 || count <= 0 || static_cast<std::size_t>(first) >= coefficients.size()) return;
    const std::size_t end = std::min(coefficients.size(), static_cast<std::size_t>(first + count));
    coefficients.erase(coefficients.begin() + first, coefficients.begin() + static_cast<std::ptrdiff_t>(end));
  };
  // Groups go first, so block columns in front of them keep their position. With 8 entries, blocks
  // at 1 to 2 and groups at 6 to 7, entries 0, 3, 4 and 5 remain.
  erase(shape.firstGroupColumn, shape.groupColumnCount);
  erase(shape.firstBlockColumn, shape.blockColumnCount);
}

// The relative agreement of two predictions used by the consistency checks.
bool SamePrediction(double a, double b) { return IsNearlyEqual(a, b, 3e-4, true, kNearlyEqualFloor); }

// For each component's exponent in the term's first monomial, the
// coefficient is multiplied by T^(sign exponent), T the component's total,
// when T is not 1: sign -1 turns coefficients of proportions into
// coefficients of actual amounts, +1 the other way.
double ScaleByTotals(const OoDesign& design, const OoModelTerm& term, double coefficient, int sign) {
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    if (!design.GetFactor(i)->IsMixture()) continue;
    // Only monomial 0 is examined, and it stands for the whole term. With T = 50, a coefficient
    // 100 of x0 x1 in proportions becomes 100 / 50 / 50 = 0.04 for amounts with sign -1, and sign
    // +1 turns 0.04 back into 100.
    const short e = term.GetMonomialExponent(0, i);
    const double total = ComponentTotal(design, i);
    if (e == 0 || IsNearlyEqual(total, 1.0, kNearlyEqualTolerance, true, kNearlyEqualFloor)) continue;
    coefficient *= std::pow(total, sign * e);
  }
  return coefficient;
}

}  // namespace

void OoEquationBuilder::Build(OoCompModel& result, const OoFloatArray& values, const OoFactor* blockFactor) {
  AnovaResults& results = *m_results;
  const OoResponseInfo& response = GetResponse();
  const OoUserModel& model = GetResponseModel();
  results.actualLeverageWarning = 0;
  results.categoricFactorCount = 0;
  results.combinationCount = 1;
  if (model.GetMaxDegree(true) > 0) {
    for (int i = 0; i < m_design->GetFactorCount(true); ++i) {
      const OoFactorInfo& factor = *m_design->GetFactor(i);
      if (!model.UsesFactor(i) || !factor.IsCategoric()) continue;
      ++results.categoricFactorCount;
      // Multiplies the level counts of the categoric factors in use: 3 and 4 levels give 12
      // combinations. A model of degree 0 skips the loop and keeps one combination.
      results.combinationCount *= factor.GetDegreesOfFreedom(true) + 1;
    }
  }
  results.categoricalEquationLimit = OoMathPrefs::GetMaxCategoricalEqns();
  results.equationsAgree = 1;

  const bool simulated = response.IsSimulated();
  const bool hierarchical = results.hierarchical != 0 || response.hierarchicalActual;
  // Full equations per level need a hierarchical model without an aliased term, at most 12
  // categoric factors and no more combinations than the preference allows. The combination count
  // must therefore be complete before this line.
  const bool perLevel = !simulated && results.categoricFactorCount <= 12 &&
                        results.combinationCount <= results.categoricalEquationLimit && hierarchical &&
                        results.aliasedTerm == 0;
  // A real response whose model is not hierarchical, or has an aliased term, gets no equation at
  // all. Simulated responses skip this test.
  if (!simulated && (!hierarchical || results.aliasedTerm != 0)) {
    result.Invalidate();
    return;
  }
  if (results.categoricFactorCount == 0) {
    BuildSingleSet(result, perLevel, values, blockFactor);
    return;
  }
  bool someNotCategoric = false;
  for (int i = 0; i < m_design->GetFactorCount(true); ++i)
    if (!m_design->GetFactor(i)->IsCategoric()) someNotCategoric = true;
  // Reached with at least one categoric factor. If the design has categoric factors only, there is
  // nothing left to write as an equation unless the combinations can be listed one by one.
  if (someNotCategoric || perLevel)
    BuildCategoricSets(result, perLevel, values, blockFactor);
  else
    result.Invalidate();
}

namespace {

// The refit of one term list on the preanalysis runs in one column mode.
struct Refit {
  // Input and output: the caller puts in the fitted terms, and RefitIn may drop those without
  // columns before it stores the new coefficients in them.
  OoUserModel terms;
  OoFloatArray coefficients;
  arma::mat rInverse;
  OoModelMatrixShape shape;
  bool leverageKnown = false;
};

// What both equation paths work on: the builder, its results, the design,
// the fitted and the result models, and the design's run points.
class EquationPath {
 public:
  EquationPath(OoEquationBuilder& builder, OoCompModel& result, bool perLevel, const OoFloatArray& values,
               const OoFactor* blockFactor)
      : m_builder(builder),
        m_results(*builder.GetResults()),
        m_design(builder.GetDesign()),
        m_fitted(builder.GetResponseCompModel()),
        m_result(result),
        m_perLevel(perLevel),
        m_values(values),
        m_blockFactor(blockFactor),
        m_space(&builder.GetDesign()) {
    // The points are read once and shared by the refits and the alias solves, so these work on the
    // same runs in the same order.
    m_points = RunPoints(m_design, builder.GetPreanalysis());
  }

 protected:
  OoEquationBuilder& m_builder;
  AnovaResults& m_results;
  OoDesign& m_design;
  const OoCompModel& m_fitted;
  // This object is invalidated while m_fitted is still needed for comparison, so the two
  // references must name different models.
  OoCompModel& m_result;
  const bool m_perLevel;
  const OoFloatArray& m_values;
  const OoFactor* m_blockFactor;
  OoModelSpace m_space;
  OoMatrix m_points;
};

// The steps of the single-set path that share the fitted model, the design
// and the refits.
class SingleSet : EquationPath {
 public:
  using EquationPath::EquationPath;

  // The direct copies; false when none applies.
  bool TryDirectCopies();
  void RunGeneralPath();

 private:
  int MatrixFlags() const;
  // False when the coefficients do not match the terms.
  bool RefitIn(int columnMode, Refit& out);
  bool IsConsistent(const OoCompModel& model) const {
    OoFloatArray reference;
    m_design.GetReferencePoint(reference, true);
    // Compares two predictions at a single point, the design's reference point, and so tests for
    // agreement there and not over the whole region.
    return SamePrediction(m_fitted.Evaluate(reference), model.Evaluate(reference));
  }
  OoUnitsSpec EquationUnits(int componentCoding) const {
    return OoUnitsSpec(kCodingActual, componentCoding, kCodingCoded, m_builder.UsesComponentOffsets());
  }
  // The repair of an equation whose terms fall outside the design model;
  // true when the repaired equation is consistent.
  bool RepairTermsOutsideDesignModel(bool mixtureProcess);
  void Fail() {
    m_result.Invalidate();
    m_results.equationsAgree = 0;
  }
};

// Covers the cases in which the fit already has the units of the equation, so no refit is needed.
// A false return can leave the Real table partly filled; the general path runs afterwards.
bool SingleSet::TryDirectCopies() {
  const OoUnitsSpec& units = m_fitted.GetModelUnits();
  const bool components = m_design.HasMixtureComponents();
  const bool simulated = m_builder.GetResponse().IsSimulated();
  if (units.numericCoding == kCodingActual && !components) {
    m_results.actualEquation.SetModel(m_fitted);
    m_results.actualEquation.SetReferencePoint(ReferencePointIn(m_design, kCodingActual));
    m_result.Assign(m_fitted);
    if (simulated) return true;
    const OoFloatArray coefficients = FitCoefficients(m_results);
    m_results.actualEquation.SetRow(coefficients, 0);
    m_result.SetCoefficients(coefficients);
    return true;
  }
  if (units.mixtureCoding == kCodingReal && (!m_design.HasProcessFactors() || units.numericCoding == kCodingActual) &&
      simulated) {
    m_results.realEquation.SetModel(m_fitted);
    m_result.Assign(m_fitted);
    return true;
  }
  if (components && units.mixtureCoding == kCodingReal && !m_design.HasProcessFactors() &&
      m_results.hasCoxEquation != 0) {
    m_results.realLeverageWarning = 0;
    m_results.realEquation.SetModel(m_fitted);
    m_results.realEquation.SetReferencePoint(ReferencePointIn(m_design, kCodingReal));
    // Only with totals of 1 do Real and actual coefficients coincide, so that one row can serve
    // both tables. Otherwise the general path has to produce them separately.
    if (!AllMixtureTotalsOne(m_design)) return false;
    const std::vector<double> row = m_results.realEquation.GetRow(0);
    OoFloatArray coefficients(row.data(), row.size());
    ZeroNegligibleCoefficients(coefficients);
    m_results.realEquation.SetRow(coefficients, 0);
    m_results.actualEquation = OoAnovaTableData(m_results.realEquation);
    m_result.Assign(m_fitted);
    m_result.SetCoefficients(coefficients);
    return true;
  }
  return false;
}

int SingleSet::MatrixFlags() const {
  int flags = kModelColumnsTerms;
  if (m_results.modelMatrixShape.blockColumnCount >= 1) flags |= kModelColumnsBlocks;
  const OoAnalysisTraits* traits = m_builder.GetAnalysisTraits();
  // Group columns are added only for factorial traits, with groups in the record and the builder
  // set to use them. The matrix and the fit must receive the same flags.
  if (traits != nullptr && traits->IsFactorial() && m_builder.GetPreanalysis().groupCount > 0 &&
      m_builder.UsesGroupColumns())
    flags |= kModelColumnsGroupsAfter;
  return flags;
}

bool SingleSet::RefitIn(int columnMode, Refit& out) {
  OoMatrix x;
  const int flags = MatrixFlags();
  // The mode fixes the units of the component columns: the general path asks for 2 for the actual
  // and 1 for the Real equation. The points are the same for both.
  m_space.BuildModelMatrix(out.shape, m_points, out.terms, flags, x, &m_builder.GetPreanalysis(), m_blockFactor,
                           columnMode);
  out.leverageKnown =
      m_builder.FitEquation(out.terms, x, m_space, m_values, flags, out.coefficients, out.rInverse, &m_points);
  // Group and block effects belong to the fit but not to the equation. They must go before the
  // count below, which compares terms with coefficients.
  RemoveGroupAndBlockEntries(out.coefficients, out.shape);
  if (out.terms.GetTermCount() > static_cast<int>(out.coefficients.size())) {
    for (int k = out.terms.GetTermCount() - 1; k >= 0; --k)
      if (m_space.GetTermColumnCount(out.terms.GetTerm(k)) == 0) out.terms.EraseTerm(k);
  }
  // This path has no categoric factors in use, so one coefficient per term is required. On false
  // the terms keep their former coefficients and the caller reports failure, though leverageKnown
  // is already set.
  if (out.terms.GetTermCount() != static_cast<int>(out.coefficients.size())) return false;
  out.terms.SetCoefficients(out.coefficients);
  return true;
}

void SingleSet::RunGeneralPath() {
  const OoUserModel& fittedTerms = m_fitted.GetModel();
  int usedComponents = 0;
  int usedProcess = 0;
  for (int i = 0; i < m_design.GetFactorCount(true); ++i) {
    if (!fittedTerms.UsesFactor(i)) continue;
    if (m_design.GetFactor(i)->IsMixture())
      ++usedComponents;
    else
      ++usedProcess;
  }
  const bool mixtureModel = usedComponents > 0;
  const bool mixtureProcess = mixtureModel && usedProcess > 0;
  const bool secondForm = mixtureModel && m_results.analysisCoding != 1;

  Refit first;
  first.terms = fittedTerms;
  const bool firstFits = RefitIn(2, first);
  m_results.actualLeverageWarning = first.leverageKnown ? 0 : 1;
  if (!firstFits) {
    Fail();
    return;
  }
  // The second refit starts as a copy of the first. With totals of 1 the Real columns equal the
  // actual ones and the copy is final; otherwise the terms are refitted with the components in
  // Real units.
  Refit second = first;
  if (secondForm) {
    if (AllMixtureTotalsOne(m_design)) {
      m_results.realLeverageWarning = m_results.actualLeverageWarning;
    } else {
      second = Refit();
      second.terms = fittedTerms;
      const bool fits = RefitIn(1, second);
      m_results.realLeverageWarning = second.leverageKnown ? 0 : 1;
      if (!fits) {
        Fail();
        return;
      }
    }
    m_builder.KeepRInverse(second.rInverse);
  }

  m_result.Invalidate();
  m_result.SetModelSpace(m_space);
  m_result.SetInputUnits(OoUnitsSpec(kCodingCoded, m_design.GetMixtureDefaultCoding(), kCodingCoded, false));
  m_result.outputTransform = m_builder.GetResponse().GetTransform();
  OoFloatArray scaled;
  if (!mixtureModel) {
    m_result.SetModelUnits(EquationUnits(kCodingActual));
    m_result.SetModel(first.terms);
    m_result.SetCoefficients(first.coefficients);
    scaled = first.coefficients;
  } else {
    m_result.SetModelUnits(EquationUnits(secondForm ? kCodingReal : kCodingActual));
    m_result.SetModel(second.terms);
    if (secondForm)
      m_result.SetCoefficients(second.coefficients);
    else
      m_result.SetCoefficients(first.coefficients);
    // Only mixture equations are checked here. If the refit does not predict what the fitted model
    // does, its coefficients are replaced by the algebraic conversion, and that result must pass
    // the check in the repair or the path fails.
    m_results.equationsAgree = IsConsistent(m_result) ? 1 : 0;
    if (m_results.equationsAgree == 0) {
      m_builder.ConvertByTable(m_result, m_perLevel);
      m_result.DropZeroTerms();
      if (!RepairTermsOutsideDesignModel(mixtureProcess)) {
        Fail();
        return;
      }
    }
    OoFloatArray coefficients = m_result.GetCoefficients();
    ZeroNegligibleCoefficients(coefficients);
    const OoUserModel terms = m_result.GetModel();
    // scaled holds the coefficients for the actual table and coefficients those of the result.
    // They differ only for a Real equation with totals other than 1: with T = 50, a linear
    // coefficient 100 is shown as 2.
    scaled = coefficients;
    // Only an equation with the components in Real units holds coefficients
    // of proportions.
    if (secondForm && !AllMixtureTotalsOne(m_design))
      for (int k = 0; k < terms.GetTermCount() && static_cast<std::size_t>(k) < scaled.size(); ++k)
        scaled[static_cast<std::size_t>(k)] =
            ScaleByTotals(m_design, terms.GetTerm(k), scaled[static_cast<std::size_t>(k)], -1);
    m_result.SetModel(terms);
    m_result.SetCoefficients(coefficients);
  }

  m_results.actualEquation.SetModel(m_fitted);
  // The table first takes the fitted model and then the result's terms, because a conversion may
  // have changed the list. The row is written last and must match these terms.
  m_results.actualEquation.SetUserModel(m_result.GetModel());
  m_results.actualEquation.SetRow(scaled, 0);
  m_results.actualEquation.SetReferencePoint(ReferencePointIn(m_design, kCodingActual));
  if (secondForm) {
    m_results.realEquation.SetModel(m_result);
    m_results.realEquation.SetReferencePoint(ReferencePointIn(m_design, kCodingReal));
  }
}

bool SingleSet::RepairTermsOutsideDesignModel(bool mixtureProcess) {
  const OoAnalysisTraits* traits = m_builder.GetAnalysisTraits();
  const OoUserModel* traitsModel = traits != nullptr ? traits->GetDesignModel() : nullptr;
  if (traitsModel == nullptr) return false;
  OoUserModel equation = m_result.GetModel();
  equation.SetCoefficients(m_result.GetCoefficients());
  const int d = equation.GetMaxDegree(true);
  OoUserModel designModel = *traitsModel;
  // The design model is cut to the degree of the equation, so that no term of higher degree can
  // receive a share of the extras.
  designModel.RemoveAboveDegree(d);
  if (!mixtureProcess && traits->GetMaxModelOrder() > 3 && d == 4 && m_results.processOrder == -1)
    for (int k = designModel.GetTermCount() - 1; k >= 0; --k)
      if (designModel.GetTerm(k).GetDegree() == 3 && designModel.GetTerm(k).GetMaxExponent() == 1)
        designModel.EraseTerm(k);

  const int designColumns = m_space.CountModelColumns(designModel, kAllChangeClasses);
  // One column per term is required because the loop below uses the same index l for a column of
  // the alias matrix and for a term of the design model.
  if (designColumns == 0 || designColumns != designModel.GetTermCount()) return false;
  m_results.equationsAgree = 1;
  const OoUserModel& fittedTerms = m_fitted.GetModel();
  // The design terms come first and the extras after them, the order in which SolveTermAliases
  // splits the matrix. Row k of extras is then column k of the result.
  OoUserModel extended = designModel;
  std::vector<OoModelTerm> extras;
  for (const OoModelTerm& term : equation.terms) {
    if (fittedTerms.Contains(term) || designModel.Contains(term)) continue;
    extras.push_back(term);
    extended.terms.push_back(term);
  }

  if (extras.empty()) {
    if (equation.GetTermCount() != static_cast<int>(m_result.GetCoefficients().size())) return false;
    return IsConsistent(m_result);
  }

  OoMatrix a;
  try {
    const int mode = m_result.GetModelUnits().mixtureCoding == kCodingReal ? 1 : 2;
    a = m_builder.SolveTermAliases(designModel, designColumns, extended, m_points, mode);
  } catch (const std::exception&) {
    return false;
  }
  std::vector<bool> received(extras.size(), false);
  for (std::size_t k = 0; k < extras.size() && k < a.GetColumnCount(); ++k) {
    const double b = extras[k].GetCoefficient();
    for (std::uint64_t l = 0; l < a.GetRowCount() && l < static_cast<std::uint64_t>(designColumns); ++l) {
      const double alias = a.Get(k, l);
      // Weights of at most 3e-4 in size count as 0. Otherwise the extra term's effect passes to
      // the design term: a coefficient 4 with weight 0.5 contributes 2.
      if (std::fabs(alias) <= 3e-4) continue;
      OoModelTerm contribution = designModel.GetTerm(static_cast<int>(l));
      contribution.SetCoefficient(b * alias);
      equation.InsertSorted(contribution);
      for (std::size_t e = 0; e < extras.size(); ++e)
        if (extras[e] == contribution) received[e] = true;
    }
  }
  for (std::size_t k = extras.size(); k-- > 0;)
    if (!received[k]) equation.RemoveTerm(extras[k]);

  OoFloatArray coefficients;
  equation.GetCoefficients(coefficients);
  m_result.SetModel(equation);
  m_result.SetCoefficients(coefficients);
  // The redistribution is accepted only if the new equation again predicts what the fit does at
  // the reference point; the caller invalidates the result if not.
  return IsConsistent(m_result);
}

}  // namespace

void OoEquationBuilder::BuildSingleSet(OoCompModel& result, bool perLevel, const OoFloatArray& values,
                                       const OoFactor* blockFactor) {
  SingleSet set(*this, result, perLevel, values, blockFactor);
  if (!set.TryDirectCopies()) set.RunGeneralPath();
}

namespace {

// One term of an equation with its column coefficients.
struct ColumnTerm {
  OoModelTerm term;
  std::vector<double> coefficients;
};

std::vector<ColumnTerm> SplitByTerm(const OoUserModel& terms, const IRealArray& coefficients,
                                    const OoModelSpace& space) {
  std::vector<ColumnTerm> out;
  std::size_t c = 0;
  for (const OoModelTerm& term : terms.terms) {
    ColumnTerm entry{term, {}};
    const int d = space.GetTermColumnCount(term);
    // Cuts the flat list into pieces, one per term: widths 1, 2, 1 over (5, 2, 3, 7) give (5), (2,
    // 3), (7). Entries the list lacks become 0, so each piece has the full width of its term.
    for (int k = 0; k < d; ++k, ++c)
      entry.coefficients.push_back(c < coefficients.Size() ? coefficients.ValueAt(c) : 0.0);
    out.push_back(std::move(entry));
  }
  return out;
}

void JoinTerms(const std::vector<ColumnTerm>& entries, OoUserModel& terms, OoFloatArray& coefficients) {
  terms.Clear();
  coefficients.clear();
  for (const ColumnTerm& entry : entries) {
    terms.terms.push_back(entry.term);
    for (double v : entry.coefficients) coefficients.push_back(v);
  }
  // The values now live in the separate list, so the terms' own coefficients are reset and old
  // values cannot be taken for current ones.
  for (OoModelTerm& term : terms.terms) term.ResetCoefficient();
}

// The steps of the per-combination path.
class CategoricSets : EquationPath {
 public:
  using EquationPath::EquationPath;

  void Run();

 private:
  bool IsConsistent(const OoCompModel& model) const {
    OoFloatArray reference;
    m_design.GetReferencePoint(reference, true);
    return SamePrediction(m_fitted.Evaluate(reference), model.Evaluate(reference));
  }
  // Coefficients of proportions and of actual amounts, column by column.
  OoFloatArray ScaleColumns(const OoUserModel& terms, const OoFloatArray& coefficients, int sign) const {
    std::vector<ColumnTerm> entries = SplitByTerm(terms, coefficients, m_space);
    // Scales whole terms: the columns of one term share the exponents of its components and hence
    // one factor. The number and order of the coefficients do not change.
    for (ColumnTerm& entry : entries)
      for (double& v : entry.coefficients) v = ScaleByTotals(m_design, entry.term, v, sign);
    OoUserModel unused;
    OoFloatArray out;
    JoinTerms(entries, unused, out);
    return out;
  }
  // The repair of the second form's terms outside the design model; false
  // when the equation cannot be repaired.
  bool RepairSecondForm(OoCompModel& b);
  void FillTables(const OoCompModel& c, const OoCompModel& b, bool secondTable);
};

// The counterpart of the single-set repair for terms with several columns. It works on a split
// copy of the equation, so b is untouched until the new list is complete, even when a later step
// gives up.
bool CategoricSets::RepairSecondForm(OoCompModel& b) {
  const OoAnalysisTraits* traits = m_builder.GetAnalysisTraits();
  const OoUserModel* traitsModel = traits != nullptr ? traits->GetDesignModel() : nullptr;
  if (traitsModel == nullptr) return false;
  OoUserModel terms = b.GetModel();
  terms.ResetCoefficients();
  const int d = terms.GetMaxDegree(true);
  OoUserModel designModel = *traitsModel;
  designModel.RemoveAboveDegree(d);
  if (!m_design.HasMixtureGroups() && !m_design.HasProcessFactors() && traits->GetMaxModelOrder() > 3 && d == 4 &&
      m_results.processOrder == -1)
    for (int k = designModel.GetTermCount() - 1; k >= 0; --k)
      if (designModel.GetTerm(k).GetDegree() == 3 && designModel.GetTerm(k).GetMaxExponent() == 1)
        designModel.EraseTerm(k);

  std::vector<ColumnTerm> entries = SplitByTerm(terms, b.GetCoefficients(), m_space);
  const OoUserModel& fittedTerms = m_fitted.GetModel();
  OoUserModel extended = designModel;
  std::vector<std::size_t> extras;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (fittedTerms.Contains(entries[k].term) || designModel.Contains(entries[k].term)) continue;
    extras.push_back(k);
    extended.terms.push_back(entries[k].term);
  }
  if (extras.empty()) return IsConsistent(b);

  const int designColumns = m_space.CountModelColumns(designModel, kAllChangeClasses);
  OoMatrix a;
  try {
    a = m_builder.SolveTermAliases(designModel, designColumns, extended, m_points, 2);
  } catch (const std::exception&) {
    return false;
  }
  std::vector<bool> received(entries.size(), false);
  // row counts the columns of the extras, not the extras themselves. An extra with 2 columns
  // followed by one with 1 uses rows 0, 1 and 2, in the order in which they were appended to
  // extended.
  std::uint64_t row = 0;
  for (std::size_t k : extras) {
    // A copy, because the loop can append to entries, which may move its elements while their
    // coefficients are still being read.
    const std::vector<double> source = entries[k].coefficients;
    for (double coefficient : source) {
      std::uint64_t column = 0;
      for (const OoModelTerm& designTerm : designModel.terms) {
        const int width = m_space.GetTermColumnCount(designTerm);
        for (int j = 0; j < width; ++j, ++column) {
          if (row >= a.GetColumnCount() || column >= a.GetRowCount()) continue;
          const double alias = a.Get(row, column);
          if (std::fabs(alias) <= 3e-4) continue;
          // An effect that would fall on a term outside the fitted model cannot be shown in its
          // equation, so the repair gives up.
          if (!fittedTerms.Contains(designTerm)) return false;
          auto it =
              std::find_if(entries.begin(), entries.end(), [&](const ColumnTerm& e) { return e.term == designTerm; });
          if (it == entries.end()) {
            entries.push_back({designTerm, std::vector<double>(static_cast<std::size_t>(width), 0.0)});
            // received must grow with entries, since both are addressed by the same index. New
            // entries go to the end, so the positions stored in extras stay valid.
            received.push_back(false);
            it = entries.end() - 1;
          }
          it->coefficients[static_cast<std::size_t>(j)] += coefficient * alias;
          received[static_cast<std::size_t>(it - entries.begin())] = true;
        }
      }
      ++row;
    }
  }
  // Going from the highest position down keeps the lower stored positions valid while entries are
  // erased. The same element leaves both lists.
  for (std::size_t n = extras.size(); n-- > 0;) {
    const std::size_t k = extras[n];
    if (received[k]) continue;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(k));
    received.erase(received.begin() + static_cast<std::ptrdiff_t>(k));
  }
  OoUserModel repaired;
  OoFloatArray coefficients;
  JoinTerms(entries, repaired, coefficients);
  // The list is accepted only if the space counts as many columns for the repaired terms as there
  // are coefficients; a difference would assign values to the wrong columns.
  if (m_space.CountModelColumns(repaired, kAllChangeClasses) != static_cast<int>(coefficients.size())) return false;
  repaired.SortTerms();
  // Sorting moves whole terms: rebuild the list in the new order.
  std::vector<ColumnTerm> sorted;
  for (const OoModelTerm& term : repaired.terms)
    for (const ColumnTerm& e : entries)
      if (e.term == term) sorted.push_back(e);
  JoinTerms(sorted, repaired, coefficients);
  b.SetModel(repaired);
  b.SetCoefficients(coefficients);
  return IsConsistent(b);
}

void CategoricSets::FillTables(const OoCompModel& c, const OoCompModel& b, bool secondTable) {
  OoZRArray<int> levelCounts;
  std::vector<int> categoric;
  for (int i = 0; i < m_design.GetFactorCount(true); ++i) {
    const OoFactorInfo& factor = *m_design.GetFactor(i);
    if (!factor.IsCategoric() || !m_fitted.GetModel().UsesFactor(i)) continue;
    categoric.push_back(i);
    // One less than the number of levels is stored as degrees of freedom, so 1 is added. categoric
    // and levelCounts grow together: digit m of the counter belongs to factor categoric[m].
    levelCounts.push_back(factor.GetDegreesOfFreedom(true) + 1);
  }
  OoCombinationIterator counter(levelCounts);
  m_results.actualEquation.SetModel(m_fitted);
  if (secondTable) m_results.realEquation.SetModel(m_fitted);

  OoTaskProgressUI progress(false);
  progress.SetText("Calculating Actual Categorical Equations");
  // The equations of the first combinations only, up to the walk limit: the
  // report shows the equations while there are at most MaxCategoricalEqns
  // (itself at most that limit) and none beyond.
  const int count = static_cast<int>(
      std::min<std::int64_t>(m_results.combinationCount, static_cast<std::int64_t>(kCombinationWalkLimit)));
  // Numeric factors stay at 0 here. This has no effect, because SubstituteCategoricLevels
  // evaluates only the categoric part of a term at this point.
  OoFloatArray levels(static_cast<std::size_t>(m_design.GetFactorCount(true)), 0.0);
  for (int k = 0; k < count; ++k) {
    progress.SetValue(static_cast<double>(k + 1) / count);
    counter.SetFromIndex(k, true);
    for (std::size_t m = 0; m < categoric.size(); ++m)
      levels[static_cast<std::size_t>(categoric[m])] = counter[static_cast<int>(m)];
    auto fill = [&](OoAnovaTableData& table, const OoCompModel& model) {
      const OoUserModel equation = OoEquationBuilder::SubstituteCategoricLevels(model, levels);
      // The term list comes from combination 0 and later combinations add only a row. Each one
      // must therefore give the same terms in the same order, or its row would not fit the list.
      if (k == 0) table.SetUserModel(equation);
      OoFloatArray coefficients;
      equation.GetCoefficients(coefficients);
      table.SetRow(coefficients, k);
    };
    fill(m_results.actualEquation, c);
    if (secondTable) fill(m_results.realEquation, b);
  }
  // Only now, with all rows filled, do the categoric terms leave the tables.
  m_results.actualEquation.RemoveCategoricTerms();
  if (secondTable) m_results.realEquation.RemoveCategoricTerms();
}

void CategoricSets::Run() {
  m_results.equationsAgree = 1;
  m_results.actualLeverageWarning = 0;
  m_results.realLeverageWarning = 0;
  const bool components = m_design.HasMixtureComponents();
  const int fitMode = m_results.analysisCoding;
  const OoUserModel u = m_fitted.GetModel();
  const bool offsets = m_builder.UsesComponentOffsets();
  const OoTransform& transform = m_builder.GetResponse().GetTransform();
  const OoUnitsSpec input(kCodingCoded, m_design.GetMixtureDefaultCoding(), kCodingCoded, false);

  OoCompModel c(m_space);
  OoCompModel b(m_space);
  c.SetInputUnits(input);
  b.SetInputUnits(input);
  if (components && fitMode == 1) b.Assign(m_fitted);
  c.SetModel(u);
  c.outputTransform = transform;

  int flags = kModelColumnsTerms;
  if (m_results.modelMatrixShape.blockColumnCount >= 1) flags |= kModelColumnsBlocks;
  const OoAnalysisTraits* traits = m_builder.GetAnalysisTraits();
  if (traits != nullptr && traits->IsFactorial() && m_builder.GetPreanalysis().groupCount > 0 &&
      m_builder.UsesGroupColumns())
    flags |= kModelColumnsGroupsAfter;
  OoMatrix x;
  OoModelMatrixShape shape;
  // The refit uses mode 2, components in actual units. Its coefficients serve c directly; b
  // receives them either unchanged or scaled to proportions.
  m_space.BuildModelMatrix(shape, m_points, u, flags, x, &m_builder.GetPreanalysis(), m_blockFactor, 2);
  OoFloatArray refit;
  arma::mat rInverse;
  const bool leverageKnown = m_builder.FitEquation(u, x, m_space, m_values, flags, refit, rInverse, &m_points);
  m_results.actualLeverageWarning = leverageKnown ? 0 : 1;
  RemoveGroupAndBlockEntries(refit, shape);
  c.SetCoefficients(refit);

  if (components) {
    OoFloatArray second = refit;
    if (fitMode != 1) {
      m_results.realLeverageWarning = m_results.actualLeverageWarning;
      // No second refit is made: multiplying by the totals turns amounts into proportions. With T
      // = 50, a coefficient 2 of a linear component term becomes 100.
      if (!AllMixtureTotalsOne(m_design)) second = ScaleColumns(u, second, +1);
    }
    if (fitMode == 1) {
      b.SetModelUnits(OoUnitsSpec(kCodingActual, kCodingActual, kCodingCoded, offsets));
      b.SetCoefficients(refit);
    } else {
      b.SetModel(u);
      b.outputTransform = transform;
      b.SetModelUnits(OoUnitsSpec(kCodingActual, kCodingReal, kCodingCoded, offsets));
      b.SetCoefficients(second);
    }
    // If the refit disagrees with the fitted model, both equations are replaced by the substituted
    // ones, and b must then pass the repair. Without that there is no equation, and no tables are
    // filled.
    if (!IsConsistent(b)) {
      OoFactorBits used;
      m_fitted.GetUsedFactors(used, true);
      m_builder.ConvertBySubstitution(c, b, used);
      m_results.equationsAgree = 1;
      if (!RepairSecondForm(b)) {
        m_result.Invalidate();
        m_results.equationsAgree = 0;
        return;
      }
    }
    // c takes over the terms and values of b, including any repair, and is scaled back to amounts
    // where b holds proportions. The two tables thus describe one equation in two units.
    c.Assign(b);
    if (fitMode != 1 && !AllMixtureTotalsOne(m_design))
      c.SetCoefficients(ScaleColumns(c.GetModel(), c.GetCoefficients(), -1));
  }
  // The units are set after the checks, because Assign has just given c the units of b.
  c.SetModelUnits(OoUnitsSpec(kCodingActual, kCodingActual, kCodingCoded, false));
  if (components)
    b.SetModelUnits(OoUnitsSpec(kCodingActual, fitMode == 2 ? kCodingActual : kCodingReal, kCodingCoded, false));

  const bool secondTable = components && fitMode != 1;
  FillTables(c, b, secondTable);

  // The result is the second form when a second table is filled, otherwise the actual one.
  OoCompModel& chosen = secondTable ? b : c;
  int numericTerms = 0;
  for (const OoModelTerm& term : chosen.GetModel().terms) {
    bool categoric = false;
    for (int i = 0; i < m_design.GetFactorCount(true); ++i)
      if (term.UsesFactor(i) && m_design.GetFactor(i)->IsCategoric()) categoric = true;
    if (!categoric) ++numericTerms;
  }
  // If the table ends with fewer coefficients than the chosen model has terms without categoric
  // factors, the table's terms and the row of the first combination replace the model.
  if (m_perLevel && m_results.actualEquation.GetCoefficientCount() < numericTerms) {
    chosen.Invalidate();
    chosen.SetModel(m_results.actualEquation.GetModel());
    const std::vector<double> row = m_results.actualEquation.GetRow(0);
    chosen.SetCoefficients(OoFloatArray(row.data(), row.size()));
  }
  m_result.Assign(chosen);
}

}  // namespace

void OoEquationBuilder::BuildCategoricSets(OoCompModel& result, bool perLevel, const OoFloatArray& values,
                                           const OoFactor* blockFactor) {
  // The path object lives only for this call; it works through references to the builder, the
  // values and the result, which must exist until Run returns.
  CategoricSets(*this, result, perLevel, values, blockFactor).Run();
}
