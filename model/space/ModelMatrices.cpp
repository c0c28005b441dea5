// The operations of OoModelSpace that turn a model into numbers: the model
// matrix over many points, the model row of one point, the columns of one term
// with given contrasts, the block rows of a moment matrix, and the means of
// terms over the design region.
#include "model/space/OoModelSpace.h"

#include "factors/response/OoPreanalysis.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoCombinationIterator.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// WriteTermColumns takes a single factor's value below this size as zero. The test is on each
// factor, not on the running product: 1e-6 squared is 1e-12 and counts as zero, while two factors
// of 1e-6 each both pass and multiply to 1e-12.
constexpr double kSmallValue = 3e-12;

// The coefficient is not looked at here, and a term of several monomials is no intercept even when
// one of them is constant.
bool IsInterceptTerm(const OoModelTerm& term) {
  return term.GetMonomialCount() == 1 && term.GetMonomials().begin()->IsConstant();
}

// A factor that enters the term columns through its contrast columns: a
// categoric factor that is not discrete and not a two-level factor (whose
// stored -1 / +1 enter the products directly).
bool IsContrastFactor(const OoFactorInfo& f) { return f.IsCategoric() && !f.twoLevel; }

// The level a categoric value names, or -1 when it names no level of the
// factor's contrast matrix (the "Average over" value -2.0 and the missing
// value included).
int ContrastLevel(const OoFactorInfo& f, double x) {
  if (x == -2.0 || IsMissing(x) || !std::isfinite(x)) return -1;
  const int level = f.LevelOfRunValue(x);
  // In the factor's own contrast matrix a level is a column and a contrast is a row, so the level
  // is checked against the column count. The contrast matrices passed to TermRowAt lie the other
  // way round.
  if (level < 0 || static_cast<std::uint64_t>(level) >= f.contrasts->GetColumnCount()) return -1;
  return level;
}

// Contrast column k of the factor at level, 0 for no level.
double ContrastValue(const OoFactorInfo& f, int level, int k) {
  if (level < 0 || static_cast<std::uint64_t>(k) >= f.contrasts->GetRowCount()) return 0.0;
  return f.contrasts->Get(static_cast<std::uint64_t>(level), static_cast<std::uint64_t>(k));
}

// x^e, with the common small powers done by multiplication.
inline double Power(double x, int e) {
  // Exponent 0 gives 1 whatever x holds. Negative exponents go to std::pow, so an inverse term at
  // x = 0 gives an infinity.
  switch (e) {
    case 0:
      return 1.0;
    case 1:
      return x;
    case 2:
      return x * x;
    case 3:
      return x * x * x;
    default:
      return std::pow(x, e);
  }
}

// The points' factor values, one row per factor, in the units of the model
// (converted copies where needed), and the contrast columns of the contrast
// factors at the points' levels, made once per factor.
class PointFactorRows {
 public:
  // The rows point straight into the storage of points or into m_converted, so points must outlive
  // this object and keep its size. m_converted gets its full length before any pointer is taken,
  // so filling a later factor's copy does not move an earlier one.
  PointFactorRows(const OoMatrix& points, std::vector<const OoFactorInfo*> factors, const OoUserModel& model,
                  int unitsMode)
      : m_pointCount(points.GetRowCount()),
        m_factors(std::move(factors)),
        m_rows(m_factors.size()),
        m_converted(m_factors.size()) {
    const std::size_t P = m_pointCount;
    const int n = FactorCount();
    bool anyNonCategoric = false;
    for (const OoFactorInfo* f : m_factors)
      if (!f->IsCategoric()) anyNonCategoric = true;
    for (int i = 0; i < n; ++i) {
      const OoFactorInfo& f = *m_factors[static_cast<std::size_t>(i)];
      m_rows[static_cast<std::size_t>(i)] = points.Column(static_cast<std::uint64_t>(i)).Data();
      // A contrast factor must keep its stored values, because ContrastsOf looks levels up from
      // them. A two-level categoric factor is not exempt: it is converted like a numeric one as
      // soon as the model space has a non-categoric factor.
      if (unitsMode == 0 || !anyNonCategoric || f.IsHeldConstant() || IsContrastFactor(f) || !model.UsesFactor(i))
        continue;
      // Mode 2 takes every converted factor to actual units; the other non-zero modes take mixture
      // components to kCodingReal instead.
      const int to = (unitsMode == 2 || !f.IsMixture()) ? kCodingActual : kCodingReal;
      double scale = 1.0;
      double offset = 0.0;
      f.GetCodingScaleOffset(f.GetDefaultCoding(), to, scale, offset);
      std::vector<double>& c = m_converted[static_cast<std::size_t>(i)];
      c.resize(P);
      const double* src = m_rows[static_cast<std::size_t>(i)];
      // The conversion is affine: with scale 5 and offset 15, the values -1 and +1 become 10 and
      // 20.
      for (std::size_t p = 0; p < P; ++p) c[p] = scale * src[p] + offset;
      m_rows[static_cast<std::size_t>(i)] = c.data();
    }
  }

  std::size_t PointCount() const { return m_pointCount; }
  int FactorCount() const { return static_cast<int>(m_factors.size()); }
  const OoFactorInfo& Factor(int i) const { return *m_factors[static_cast<std::size_t>(i)]; }
  const double* Row(int i) const { return m_rows[static_cast<std::size_t>(i)]; }

  // The columns are built on the first request for a factor and reused by later terms. The
  // returned reference stays valid while other factors are added, because std::map does not move
  // its elements.
  const std::vector<std::vector<double>>& ContrastsOf(int i) {
    auto it = m_contrasts.find(i);
    if (it != m_contrasts.end()) return it->second;
    const std::size_t P = m_pointCount;
    const OoFactorInfo& f = Factor(i);
    const int H = f.GetDegreesOfFreedom(false);
    std::vector<std::vector<double>> columns(static_cast<std::size_t>(std::max(H, 0)), std::vector<double>(P));
    const double* x = Row(i);
    for (std::size_t p = 0; p < P; ++p) {
      const int level = ContrastLevel(f, x[p]);
      for (int k = 0; k < H; ++k) columns[static_cast<std::size_t>(k)][p] = ContrastValue(f, level, k);
    }
    return m_contrasts.emplace(i, std::move(columns)).first->second;
  }

 private:
  std::size_t m_pointCount;
  std::vector<const OoFactorInfo*> m_factors;
  std::vector<const double*> m_rows;
  std::vector<std::vector<double>> m_converted;
  std::map<int, std::vector<std::vector<double>>> m_contrasts;
};

// Fills the K rows of B (row q at B + q * P) with the products of the
// monomial's factor columns: a contrast factor multiplies in its contrast
// columns, any other factor its power. Returns the number of columns the
// factors made, 0 when none took part or a contrast factor has no columns.
int MultiplyMonomialFactors(const OoTerm& mono, PointFactorRows& rows, double* B, std::size_t K,
                            std::vector<double>& power) {
  // K must be the product of the contrast counts of the monomial's contrast factors. Row q is read
  // as a mixed-radix number whose first digit, the contrast of the lowest-index factor, varies
  // fastest; WriteTermColumns produces the same order for a single point.
  const std::size_t P = rows.PointCount();
  int I = 0;  // columns so far; 0 before the first factor
  const int count = std::min(mono.GetExponentCount(), rows.FactorCount());
  for (int i = 0; i < count; ++i) {
    const int e = mono.GetExponent(i);
    if (e == 0) continue;
    const OoFactorInfo& f = rows.Factor(i);
    if (f.IsHeldConstant()) continue;
    if (IsContrastFactor(f)) {
      // The size of a positive exponent does not matter for a contrast factor: its columns are
      // multiplied in once.
      if (e < 0) continue;
      const int H = f.GetDegreesOfFreedom(false);
      // Earlier factors may already have written to B, so a caller that gets 0 must not use its
      // contents: BuildModelColumns clears a direct column and skips a block.
      if (H == 0) return 0;
      const auto& columns = rows.ContrastsOf(i);
      if (I == 0) {
        // The first factor overwrites B instead of multiplying, and it fills all K rows at once so
        // that later factors only need to multiply in place.
        for (std::size_t q = 0; q < K; ++q) std::copy_n(columns[q % static_cast<std::size_t>(H)].data(), P, B + q * P);
        I = H;
      } else {
        for (std::size_t q = 0; q < K; ++q) {
          const std::size_t m2 = (q / static_cast<std::size_t>(I)) % static_cast<std::size_t>(H);
          double* b = B + q * P;
          const double* c = columns[m2].data();
          for (std::size_t p = 0; p < P; ++p) b[p] *= c[p];
        }
        I *= H;
      }
    } else {
      const double* x = rows.Row(i);
      if (I == 0) {
        for (std::size_t p = 0; p < P; ++p) B[p] = Power(x[p], e);
        for (std::size_t q = 1; q < K; ++q) std::copy_n(B, P, B + q * P);
        // One column so far: a contrast factor that follows divides q by 1 and so becomes the
        // fastest digit itself.
        I = 1;
      } else if (e == 1) {
        for (std::size_t q = 0; q < K; ++q) {
          double* b = B + q * P;
          for (std::size_t p = 0; p < P; ++p) b[p] *= x[p];
        }
      } else {
        // The powers are worked out once and shared by the K rows; power is the caller's scratch
        // space and must hold P values.
        for (std::size_t p = 0; p < P; ++p) power[p] = Power(x[p], e);
        for (std::size_t q = 0; q < K; ++q) {
          double* b = B + q * P;
          for (std::size_t p = 0; p < P; ++p) b[p] *= power[p];
        }
      }
    }
  }
  return I;
}

// Adds coefficient times the K rows of B to the out columns from r on.
void AddBlockToColumns(OoMatrix& out, std::uint64_t r, const double* B, std::size_t K, std::size_t P,
                       double coefficient) {
  // A coefficient of nearly 1 is taken as exactly 1, which saves the multiplication.
  const bool unit = IsNearlyEqual(coefficient, 1.0);
  for (std::size_t q = 0; q < K; ++q) {
    double* o = out.Column(r + q).Data();
    const double* b = B + q * P;
    if (unit)
      for (std::size_t p = 0; p < P; ++p) o[p] += b[p];
    else
      for (std::size_t p = 0; p < P; ++p) o[p] += coefficient * b[p];
  }
}

}  // namespace

// ---------------------------------------------------------------- model matrix

void OoModelSpace::BuildModelMatrix(OoModelMatrixShape& out, const OoMatrix& points, const OoUserModel& model,
                                    int flags, OoMatrix& matrix, const OoPreanalysis* runs, const OoFactor* blockFactor,
                                    int unitsMode) const {
  // The columns come in a fixed order: intercept, blocks, groups before, terms, groups after. The
  // column of ones is added here, also for an empty model, and BuildModelColumns leaves a leading
  // intercept out, so it appears once and stands ahead of the blocks.
  const std::uint64_t pointCount = points.GetRowCount();
  matrix.Clear();
  matrix.Resize(0, pointCount);
  OoMatrix part;
  if ((flags & kModelColumnsTerms) && (model.IsEmpty() || IsInterceptTerm(model.GetTerm(0)))) {
    OoFloatArray ones(pointCount, 1.0);
    matrix.AppendColumn(ones);
  }
  const int blockDf = blockFactor != nullptr ? blockFactor->GetDegreesOfFreedom(false) : 0;
  const bool sorted = (flags & kModelColumnsSorted) != 0;
  // Block columns have one entry per used run and term columns one per point. The rows match only
  // when points lists the used runs in the same order, which is run order when sorted is set.
  if ((flags & kModelColumnsBlocks) && blockFactor != nullptr && blockDf > 0 && runs != nullptr) {
    BuildBlockColumns(*runs, part, *blockFactor, sorted);
    matrix.AppendColumns(part);
  }
  if ((flags & kModelColumnsGroupsBefore) && runs != nullptr) {
    BuildGroupColumns(*runs, part, sorted);
    matrix.AppendColumns(part);
  }
  // Stays -1 when no term columns were asked for. Otherwise it is the number of term columns,
  // without a leading intercept.
  int modelRows = -1;
  if (flags & kModelColumnsTerms) {
    BuildModelColumns(points, model, part, unitsMode);
    modelRows = static_cast<int>(part.GetColumnCount());
    matrix.AppendColumns(part);
  }
  if ((flags & kModelColumnsGroupsAfter) && runs != nullptr) {
    BuildGroupColumns(*runs, part, sorted);
    matrix.AppendColumns(part);
  }
  // The record holds no group membership, so it gives no group columns.
  const int groupCount = 0;
  GetModelMatrixShape(out, model, flags, blockDf, groupCount, modelRows);
}

void OoModelSpace::BuildModelColumns(const OoMatrix& points, const OoUserModel& model, OoMatrix& out,
                                     int unitsMode) const {
  const std::size_t P = points.GetRowCount();
  const bool leadingIntercept = !model.IsEmpty() && IsInterceptTerm(model.GetTerm(0));
  // The count includes a leading intercept, whose column is made by BuildModelMatrix, so one is
  // taken off.
  const int m = CountModelColumns(model, 4) - (leadingIntercept ? 1 : 0);
  out.Clear();
  // AddBlockToColumns adds into these columns, so they have to start at zero.
  out.Resize(static_cast<std::uint64_t>(std::max(m, 0)), P);
  if (m <= 0) return;

  // Points may carry fewer columns than the space has factors; the factors beyond them are then
  // left out of the products.
  const int n = std::min<int>(GetFactorCount(true), static_cast<int>(points.GetColumnCount()));
  std::vector<const OoFactorInfo*> factors(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) factors[static_cast<std::size_t>(i)] = &GetFactor(i);
  PointFactorRows rows(points, std::move(factors), model, unitsMode);

  std::vector<double> block;
  std::vector<double> power(P);
  int r = 0;
  for (int t = leadingIntercept ? 1 : 0; t < model.GetTermCount(); ++t) {
    const OoModelTerm& term = model.GetTerm(t);
    // r moves on by this count for each term, so the counts of all terms must add up to the m
    // columns allocated above.
    const int k = GetTermColumnCount(term);
    if (k == 0) continue;
    // An intercept that is not the first term keeps its place among the columns and gets its ones
    // here.
    if (IsInterceptTerm(term)) {
      std::fill_n(out.Column(static_cast<std::uint64_t>(r)).Data(), P, 1.0);
      ++r;
      continue;
    }
    const std::size_t K = static_cast<std::size_t>(k);
    // A one-column, one-monomial term is built straight in its out column.
    const bool direct = K == 1 && term.GetMonomialCount() == 1;
    for (const OoTerm& mono : term.GetMonomials()) {
      double* B = nullptr;  // row q of B is B[q * P .. q * P + P)
      if (direct) {
        B = out.Column(static_cast<std::uint64_t>(r)).Data();
      } else {
        // Each monomial of a wider or longer term is built alone in block and then added to the
        // output, because the multiplication works in place and would also scale the monomials
        // already summed.
        block.assign(K * P, 0.0);
        B = block.data();
      }
      const int I = MultiplyMonomialFactors(mono, rows, B, K, power);
      const double coefficient = mono.GetCoefficient();
      if (direct) {
        if (I == 0)
          std::fill_n(B, P, 0.0);
        else if (!IsNearlyEqual(coefficient, 1.0))
          for (std::size_t p = 0; p < P; ++p) B[p] *= coefficient;
        continue;
      }
      if (I == 0) continue;
      AddBlockToColumns(out, static_cast<std::uint64_t>(r), B, K, P, coefficient);
    }
    r += k;
  }
}

// Gives each used run the contrast values of its block, one output row per run. A run whose block
// is missing or out of range gets zeros in every column.
void OoModelSpace::BuildBlockColumns(const OoPreanalysis& runs, OoMatrix& out, const OoFactor& blockFactor,
                                     bool sorted) const {
  const int q = blockFactor.GetDegreesOfFreedom(false);
  const int n = runs.GetUsedRunCount();
  const std::shared_ptr<OoMatrix> C = blockFactor.GetContrastMatrix(true);  // one column per contrast
  const std::uint64_t blocks = C->GetRowCount();
  if (q == 1 && blocks >= 2 && C->GetColumnCount() >= 1 &&
      IsNearlyEqual(C->Get(0, 0), -1.0, kSqrtNearlyEqualTolerance) &&
      IsNearlyEqual(C->Get(0, 1), 1.0, kSqrtNearlyEqualTolerance)) {
    // With a single contrast of -1, +1 the signs are turned, so the first block reads +1 and the
    // second -1.
    for (std::uint64_t l = 0; l < blocks; ++l) C->Set(0, l, -C->Get(0, l));
  }
  out.Clear();
  out.Resize(static_cast<std::uint64_t>(std::max(q, 0)), static_cast<std::uint64_t>(std::max(n, 0)));
  if (q <= 0 || n <= 0) return;
  const OoIndex order = sorted ? runs.GetUsedRunsInRunOrder() : OoIndex();
  for (int j = 0; j < n; ++j) {
    const int run = sorted ? order[static_cast<std::size_t>(j)] : runs.GetUsedRun(j);
    // A run beyond the end of the block factor counts as missing, which becomes level -1 below.
    const double value = (run >= 0 && static_cast<std::size_t>(run) < blockFactor.size())
                             ? blockFactor[static_cast<std::size_t>(run)]
                             : kMissingValue;
    const int level = (IsMissing(value) || !std::isfinite(value)) ? -1 : static_cast<int>(value);
    for (int k = 0; k < q; ++k) {
      double v = 0.0;
      if (level >= 0 && static_cast<std::uint64_t>(level) < blocks &&
          static_cast<std::uint64_t>(k) < C->GetColumnCount())
        v = C->Get(static_cast<std::uint64_t>(k), static_cast<std::uint64_t>(level));
      out.Set(static_cast<std::uint64_t>(k), static_cast<std::uint64_t>(j), v);
    }
  }
}

void OoModelSpace::BuildGroupColumns(const OoPreanalysis& runs, OoMatrix& out, bool /*sorted*/) const {
  // The preanalysis record carries a group count but no per-group run sets,
  // so no run can be placed in a group: no indicator columns.
  out.Clear();
  // No columns, but still one row per used run, so the result has the same height as the block
  // columns.
  out.Resize(0, static_cast<std::uint64_t>(std::max(runs.GetUsedRunCount(), 0)));
}

// ---------------------------------------------------------------- single points

// What one term's columns need from the factors, worked out once for any
// number of points of n coordinates: the factors it uses with their contrast
// radices (the lowest index first, so that the first varies fastest).
struct OoModelSpace::RowPlan::Term {
  // The info pointers refer to factors held by the model space, so a plan must not outlive the
  // space or a change to its factors. The term is a copy and does not depend on the model staying
  // alive.
  struct UsedFactor {
    const OoFactorInfo* info;
    int index;
    int radix;
  };
  OoModelTerm term;
  std::vector<UsedFactor> used;
  bool anyDegreeOfFreedom = false;
  // Numeric factors of one column each give the term one column.
  bool oneColumn = true;
  bool intercept = false;
};

namespace {

using PlannedTerm = OoModelSpace::RowPlan::Term;

PlannedTerm PlanTermColumns(const OoModelSpace& space, const OoModelTerm& term, int n) {
  PlannedTerm plan;
  plan.term = term;
  plan.intercept = IsInterceptTerm(term);
  plan.used.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const OoFactorInfo& f = space.GetFactor(i);
    if (f.IsHeldConstant() || !term.UsesFactor(i)) continue;
    int df = f.GetDegreesOfFreedom(false);
    if (df > 0) plan.anyDegreeOfFreedom = true;
    // A categoric factor without degrees of freedom stays in the product with radix 1 and adds no
    // combinations. The flag above is set first, from the true count, so such a factor alone does
    // not make the term count as having columns.
    if (f.IsCategoric() && df == 0) df = 1;
    if (df > 0) {
      plan.used.push_back({&f, i, df});
      // A categoric factor rules out the short path even with a single contrast, because that path
      // passes no levels or counters and monomialValue needs both for a categoric factor.
      if (df > 1 || f.IsCategoric()) plan.oneColumn = false;
    }
  }
  return plan;
}

// Writes the term's values from position on and leaves position after the last one, so successive
// calls fill a row term by term. The caller must have made out long enough.
void WriteTermColumns(const PlannedTerm& plan, const IRealArray& point, IRealArray& out, int& position) {
  const auto& used = plan.used;
  // A term whose factors have no degree of freedom has no columns (a
  // single-level categoric factor alone would otherwise write one value more
  // than the model row holds).
  if (used.empty() || !plan.anyDegreeOfFreedom) {
    if (plan.intercept) *out.ElementPtr(static_cast<std::size_t>(position++)) = 1.0;
    return;
  }
  // The value of one monomial at one combination of contrast columns (level
  // and contrast column of each used categoric factor, -1 for no level).
  auto monomialValue = [&](const OoTerm& mono, const int* levels, const int* counters) {
    double product = mono.GetCoefficient();
    for (std::size_t u = 0; u < used.size() && product != 0.0; ++u) {
      const OoFactorInfo& f = *used[u].info;
      const int i = used[u].index;
      const double x = point.ValueAt(static_cast<std::size_t>(i));
      double v = 0.0;
      if (f.IsCategoric()) {
        const int level = levels[u];
        v = level < 0 ? 0.0 : ContrastValue(f, level, counters[u]);
      } else {
        const int e = mono.GetExponent(i);
        v = e == 0 ? 1.0 : Power(x, e);
      }
      // A zero also ends the loop, so the remaining factors are not evaluated.
      if (std::fabs(v) < kSmallValue)
        product = 0.0;
      else
        product *= v;
    }
    return product;
  };
  if (plan.oneColumn) {
    double value = 0.0;
    for (const OoTerm& mono : plan.term.GetMonomials()) value += monomialValue(mono, nullptr, nullptr);
    *out.ElementPtr(static_cast<std::size_t>(position++)) = value;
    return;
  }

  // The combinations of the used factors' contrast columns, the first used
  // factor (the lowest index) fastest.
  constexpr std::size_t kInline = 16;
  // Up to 16 used factors need no heap allocation, which matters because this runs once per term
  // and point.
  int levelStore[kInline];
  int counterStore[kInline];
  std::vector<int> levelHeap;
  std::vector<int> counterHeap;
  int* levels = levelStore;
  int* counters = counterStore;
  if (used.size() > kInline) {
    levelHeap.assign(used.size(), -1);
    counterHeap.assign(used.size(), 0);
    levels = levelHeap.data();
    counters = counterHeap.data();
  }
  // Levels depend on the point only, so they are looked up once here and reused for all
  // combinations.
  for (std::size_t u = 0; u < used.size(); ++u) {
    counters[u] = 0;
    levels[u] = used[u].info->IsCategoric()
                    ? ContrastLevel(*used[u].info, point.ValueAt(static_cast<std::size_t>(used[u].index)))
                    : -1;
  }
  // Counts like an odometer: the first counter that can still advance goes up by one and those
  // below it return to 0. Radices 2 and 3 give (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). Every
  // radix is at least 1, so the loop ends after their product of steps.
  for (;;) {
    double value = 0.0;
    for (const OoTerm& mono : plan.term.GetMonomials()) value += monomialValue(mono, levels, counters);
    *out.ElementPtr(static_cast<std::size_t>(position++)) = value;
    std::size_t u = 0;
    while (u < used.size() && counters[u] >= used[u].radix - 1) ++u;
    if (u == used.size()) break;
    ++counters[u];
    for (std::size_t below = 0; below < u; ++below) counters[below] = 0;
  }
}

}  // namespace

OoModelSpace::RowPlan::RowPlan(const OoModelSpace& space, const OoUserModel& model, int n) : m_factorCount(n) {
  if (model.IsEmpty()) throw std::runtime_error("Model is empty.");
  // Row sizes its output by this count while WriteTermColumns writes by the radices of the plan,
  // so the two ways of counting must agree. The intercept is included here, unlike in
  // BuildModelColumns.
  m_columns = static_cast<std::size_t>(space.CountModelColumns(model, 4));
  m_terms.reserve(model.terms.size());
  for (const OoModelTerm& term : model.terms) m_terms.push_back(PlanTermColumns(space, term, n));
}

// Destroying m_terms needs the full definition of Term, which is given in this source file.
OoModelSpace::RowPlan::~RowPlan() = default;

void OoModelSpace::RowPlan::Row(const IRealArray& point, OoFloatArray& out) const {
  // The output is cleared before the point is read, so out must not be the same array as point.
  out.assign(m_columns, 0.0);
  int p = 0;
  for (const Term& term : m_terms) WriteTermColumns(term, point, out, p);
}

// Plans the model anew on each call; for many points ModelRows shares the plan.
void OoModelSpace::ModelRow(const OoUserModel& model, const IRealArray& point, OoFloatArray& out) const {
  const int n = std::min<int>(GetFactorCount(true), static_cast<int>(point.Size()));
  RowPlan(*this, model, n).Row(point, out);
}

void OoModelSpace::ModelRows(const OoUserModel& model, std::span<const IRealArray* const> points,
                             std::vector<OoFloatArray>& out) const {
  // Checked here as well as in RowPlan, so an empty model throws even when there are no points.
  if (model.IsEmpty()) throw std::runtime_error("Model is empty.");
  out.assign(points.size(), OoFloatArray());
  std::unique_ptr<RowPlan> plan;
  for (std::size_t r = 0; r < points.size(); ++r) {
    const IRealArray& point = *points[r];
    const int n = std::min<int>(GetFactorCount(true), static_cast<int>(point.Size()));
    // A plan fits one coordinate count only. In a space of five factors, points of 5, 5, 3 and 5
    // coordinates lead to three plans, so points of equal length are best kept together.
    if (plan == nullptr || plan->GetFactorCount() != n) plan = std::make_unique<RowPlan>(*this, model, n);
    plan->Row(point, out[r]);
  }
}

// Writes from position on and advances it by the number of columns written, so a caller can chain
// terms into one array.
void OoModelSpace::TermColumnsAt(const OoModelTerm& term, const IRealArray& point, IRealArray& out,
                                 int& position) const {
  const int n = std::min<int>(GetFactorCount(true), static_cast<int>(point.Size()));
  WriteTermColumns(PlanTermColumns(*this, term, n), point, out, position);
}

// Uses the contrast matrices the caller supplies, indexed by factor, in place of the factors' own.
// The points are converted one at a time unless unitsMode is 0.
void OoModelSpace::BuildTermMatrix(const OoModelTerm& term, arma::mat& out, const std::vector<OoMatrix>& contrasts,
                                   const OoMatrix& points, int unitsMode, bool offset, OoTaskProgress* progress) const {
  const std::uint64_t pointCount = points.GetRowCount();
  const std::uint64_t factorCount = points.GetColumnCount();
  OoUnitsSpec target;
  if (unitsMode == 2)
    target = OoUnitsSpec(kCodingActual, kCodingActual, kCodingCoded, offset);
  else
    target = OoUnitsSpec(kCodingActual, kCodingReal, kCodingCoded, offset);
  OoFloatArray point(factorCount);
  OoFloatArray converted;
  arma::rowvec row;
  out.reset();
  for (std::uint64_t i = 0; i < pointCount; ++i) {
    if (progress != nullptr) progress->Refresh();
    for (std::uint64_t f = 0; f < factorCount; ++f) point[f] = points.Get(f, i);
    const OoFloatArray* x = &point;
    if (unitsMode != 0) x = &ConvertPoint(converted, point, target, nullptr);
    TermRowAt(term, *x, row, contrasts);
    // The width is known only once the first row exists. It follows from the term, the factors and
    // the contrasts, not from the point's values, so later rows fit. Without points the matrix
    // stays empty.
    if (i == 0) out.set_size(pointCount, row.n_elem);
    out.row(i) = row;
  }
}

void OoModelSpace::TermRowAt(const OoModelTerm& term, const IRealArray& point, arma::rowvec& out,
                             const std::vector<OoMatrix>& contrasts) const {
  const int n = std::min<int>(GetFactorCount(true), static_cast<int>(point.Size()));
  OoZRArray<int> radices(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    if (!term.UsesFactor(i)) continue;
    const OoFactorInfo& f = GetFactor(i);
    if (f.kind == kFactorCategoric) {
      const int df = f.GetDegreesOfFreedom(true);
      // A categoric factor with at most one degree of freedom, or with no supplied matrix, takes
      // part in one combination only.
      radices[static_cast<std::size_t>(i)] =
          (df <= 1 || static_cast<std::size_t>(i) >= contrasts.size())
              ? 1
              : static_cast<int>(contrasts[static_cast<std::size_t>(i)].GetColumnCount());
    } else {
      radices[static_cast<std::size_t>(i)] = f.GetDegreesOfFreedom(false);
    }
  }
  OoCombinationIterator combination(radices);
  const std::uint32_t count = combination.Count();
  // The loop below runs at least once, so there is room for one value even when the iterator
  // counts no combinations.
  out.zeros(count == 0 ? 1 : count);
  std::size_t position = 0;
  do {
    double value = 0.0;
    for (const OoTerm& mono : term.GetMonomials()) {
      double product = mono.GetCoefficient();
      for (int i = 0; i < n; ++i) {
        if (!term.UsesFactor(i)) continue;
        const OoFactorInfo& f = GetFactor(i);
        const double x = point.ValueAt(static_cast<std::size_t>(i));
        if (f.IsCategoric()) {
          const int counter = combination[i];
          const OoMatrix* c =
              static_cast<std::size_t>(i) < contrasts.size() ? &contrasts[static_cast<std::size_t>(i)] : nullptr;
          if (c == nullptr || static_cast<std::uint64_t>(counter) >= c->GetColumnCount()) {
            // 1: no contrast column of that number.
          } else {
            // Missing, non-finite and negative values are read as level 0 here, while
            // ContrastLevel answers -1 for them. A level past the last row makes the product 0.
            int level = (IsMissing(x) || !std::isfinite(x)) ? 0 : static_cast<int>(x);
            if (level < 0) level = 0;
            product *= static_cast<std::uint64_t>(level) < c->GetRowCount()
                           ? c->Get(static_cast<std::uint64_t>(counter), static_cast<std::uint64_t>(level))
                           : 0.0;
          }
        } else {
          product *= Power(x, mono.GetExponent(i));
        }
      }
      value += product;
    }
    if (position < out.n_elem) out[position++] = value;
  } while (combination.Next());
}

// ---------------------------------------------------------------- moment matrices

void OoModelSpace::InsertBlockRowsAndColumns(OoMatrix& matrix, int blockCount, bool intercept) {
  // Adds blockCount - 1 zero rows and columns, after the intercept if there is one. Three blocks
  // and an intercept turn a 4 x 4 matrix into 6 x 6 with zeros at positions 1 and 2.
  if (blockCount <= 1) return;
  std::uint64_t p = intercept ? 1 : 0;
  for (int k = 0; k < blockCount - 1; ++k, ++p) {
    const OoFloatArray row(matrix.GetColumnCount(), 0.0);
    matrix.InsertRow(row, std::min<std::uint64_t>(p, matrix.GetRowCount()));
    // Read after the row went in, since the new column must cover that row too.
    const OoFloatArray column(matrix.GetRowCount(), 0.0);
    matrix.InsertColumn(column, std::min<std::uint64_t>(p, matrix.GetColumnCount()));
  }
}

// Holds the averages over q + 1 equally weighted levels of products of contrasts that code level i
// as 1 in column i and the last level as -1 throughout. For q = 2 the levels are (1,0), (0,1),
// (-1,-1), giving 2/3 on the diagonal and 1/3 elsewhere.
void MakeLevelMomentMatrix(int q, OoMatrix& out) {
  const std::uint64_t n = static_cast<std::uint64_t>(std::max(q, 0));
  out.Resize(n, n);
  const double off = 1.0 / (q + 1);
  for (std::uint64_t j = 0; j < n; ++j)
    for (std::uint64_t i = 0; i < n; ++i) out.Set(j, i, i == j ? 2.0 * off : off);
}

// Multiplies the means of independent parts: each numeric factor uniform on -1 to 1, and each
// mixture group uniform on its whole simplex. Constraints play no role here.
double OoTerm::GetRegionMean(const OoModelSpace& space) const {
  double r = 1.0;
  long long exponentSum[2] = {0, 0};
  long long componentCount[2] = {0, 0};
  double factorialProduct[2] = {1.0, 1.0};
  const int n = space.GetFactorCount(true);
  for (int i = 0; i < n; ++i) {
    if (space.GetDegreesOfFreedom(i) == 0) continue;
    const int e = GetExponent(i);
    const int kind = space.GetFactorKind(i, true);
    if (kind == kFactorNumeric) {
      // Odd powers cancel over the symmetric range and even ones average to 1 / (e + 1), so x
      // squared gives 1/3.
      if (e > 0 && e % 2 == 1) return 0.0;
      if (e > 0) r /= (e + 1);
    } else if (IsMixtureType(kind)) {
      // Relies on the two mixture kinds having consecutive values, so that g is 0 or 1.
      const int g = kind - kFactorMixture;
      exponentSum[g] += e;
      // Components with exponent 0 count too, since the size of the simplex enters the mean.
      componentCount[g] += 1;
      for (int k = 2; k <= e; ++k) factorialProduct[g] *= k;
    } else if (kind == kFactorCategoric) {
      // A contrast averages to zero over the levels. Other exponents leave r alone;
      // ColumnMoments::Value brings in the level moments for exponents above 1.
      if (e == 1) return 0.0;
    }
  }
  for (int g = 0; g < 2; ++g) {
    if (exponentSum[g] <= 0) continue;
    // c (c + 1) ... (c + n - 1), in floating point: no integer overflow.
    double rising = 1.0;
    for (long long k = 0; k < exponentSum[g]; ++k) rising *= static_cast<double>(componentCount[g] + k);
    // For three components, x1 * x2 gives 1 / (3 * 4) = 1/12 and x1 squared gives 2 / 12 = 1/6.
    r *= factorialProduct[g] / rising;
  }
  return r * GetCoefficient();
}

double OoModelTerm::GetRegionMean(const OoModelSpace& space) const {
  // A term of degree 0 has mean 1 without its monomials being read; for other terms the mean of
  // the sum is the sum of the monomials' means.
  if (GetDegree() == 0) return 1.0;
  double sum = 0.0;
  for (const OoTerm& m : GetMonomials()) sum += m.GetRegionMean(space);
  return sum;
}
