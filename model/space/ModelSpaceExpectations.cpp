// OoModelSpace::ComputeExpectations: the moment matrix of a model over the
// design region. Moments over unconstrained numeric factors, whole simplexes
// and categoric factors come in closed form; those over the numeric factors
// and components tied by constraints (or every non-categoric factor, when the
// caller asks for it) are integrated exactly over the polytope the factors'
// ranges, the mixture totals and the constraints cut out; those of discrete
// factors, of inverse terms and of regions too large to cut into simplices
// are averaged over random feasible points.
#include "model/space/OoExpectations.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/space/OoModelSpace.h"
#include "model/space/OoPolytopeQuadrature.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "preferences/groups/OoMathPrefs.h"

#include <map>
#include <stdexcept>

namespace {

// Points whose term values are held at once while the moments are integrated.
constexpr arma::uword kPointsPerBlock = 2048;

// The term of every model column and the column's index within its term.
struct ModelColumns {
  std::vector<int> term;
  std::vector<int> index;
};

ModelColumns ListModelColumns(const OoModelSpace& space, const OoUserModel& model, int c) {
  ModelColumns columns;
  columns.term.reserve(static_cast<std::size_t>(c));
  columns.index.reserve(static_cast<std::size_t>(c));
  for (int t = 0; t < model.GetTermCount(); ++t) {
    const int k = space.GetTermColumnCount(model.GetTerm(t));
    for (int j = 0; j < k; ++j) {
      columns.term.push_back(t);
      columns.index.push_back(j);
    }
  }
  return columns;
}

// Level moment matrices of the categoric factors (empty for the others).
std::vector<OoMatrix> MakeLevelMomentMatrices(const OoModelSpace& space, int n) {
  std::vector<OoMatrix> levelMoments(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const OoFactorInfo& f = space.GetFactor(i);
    if (f.IsCategoric()) MakeLevelMomentMatrix(f.GetLevelCount() - 1, levelMoments[static_cast<std::size_t>(i)]);
  }
  return levelMoments;
}

// Factors whose moments are sampled: every non-categoric factor in a region
// mode, else the factors the constraints tie (a marked component marks the
// whole of its mixture).
OoSortableArray<bool> FlagSampledFactors(const OoModelSpace& space, OoDesign& design, const OoUserModel& model, int n,
                                         int regionMode) {
  OoSortableArray<bool> flags(static_cast<std::size_t>(n), false);
  if (regionMode != 0) {
    for (int i = 0; i < n; ++i) flags[static_cast<std::size_t>(i)] = !space.GetFactor(i).IsCategoric();
  } else if (design.MarkConstrainedFactors(flags, model) > 0) {
    flags.resize(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
      if (!flags[static_cast<std::size_t>(i)] || !space.GetFactor(i).IsMixture()) continue;
      for (int j = 0; j < n; ++j)
        if (space.GetFactor(j).kind == space.GetFactor(i).kind) flags[static_cast<std::size_t>(j)] = true;
    }
  }
  flags.resize(static_cast<std::size_t>(n), false);
  return flags;
}

// The rows a x <= b over the flagged factors (in their order): their ranges,
// the coded total 1 of each mixture group, and every constraint; false when a
// constraint reaches a factor that is not flagged.
bool RegionRows(const OoModelSpace& space, const OoConstraintList& constraints, const std::vector<int>& flagged,
                const std::vector<double>& lows, const std::vector<double>& highs, int n, arma::mat& A, arma::vec& b) {
  std::vector<std::pair<arma::rowvec, double>> rows;
  const arma::uword k = flagged.size();
  for (arma::uword j = 0; j < k; ++j) {
    arma::rowvec up(k, arma::fill::zeros);
    up(j) = 1.0;
    rows.emplace_back(up, highs[static_cast<std::size_t>(flagged[j])]);
    rows.emplace_back(-up, -lows[static_cast<std::size_t>(flagged[j])]);
  }
  for (const EFactorType kind : {kFactorMixture, kFactorMixture2}) {
    arma::rowvec group(k, arma::fill::zeros);
    for (arma::uword j = 0; j < k; ++j)
      if (space.GetFactor(flagged[j]).kind == kind) group(j) = 1.0;
    if (!group.is_zero()) {
      rows.emplace_back(group, 1.0);
      rows.emplace_back(-group, -1.0);
    }
  }
  std::vector<int> position(static_cast<std::size_t>(n), -1);
  for (arma::uword j = 0; j < k; ++j) position[static_cast<std::size_t>(flagged[j])] = static_cast<int>(j);
  for (const OoConstraint& c : constraints) {
    arma::rowvec a(k, arma::fill::zeros);
    for (int f = 0; f < static_cast<int>(c.size()); ++f) {
      const double coefficient = c.GetCoefficient(f);
      if (coefficient == 0.0 || IsMissing(coefficient)) continue;
      if (f >= n || position[static_cast<std::size_t>(f)] < 0) return false;
      a(static_cast<arma::uword>(position[static_cast<std::size_t>(f)])) = coefficient;
    }
    // (a x + constant) * sign >= 0, an equality both ways.
    if (c.sign >= 0.0) rows.emplace_back(-a, c.constant);
    if (c.sign <= 0.0) rows.emplace_back(a, -c.constant);
  }
  A.set_size(rows.size(), k);
  b.set_size(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    A.row(i) = rows[i].first;
    b(i) = rows[i].second;
  }
  return true;
}

// The flagged factors, or none when one of them takes only levels.
std::vector<int> ContinuousFlaggedFactors(const OoModelSpace& space, const OoSortableArray<bool>& flags, int n) {
  std::vector<int> flagged;
  for (int i = 0; i < n; ++i) {
    if (!flags[static_cast<std::size_t>(i)]) continue;
    const OoFactorInfo& f = space.GetFactor(i);
    if (f.IsDiscrete() || f.IsCategoric()) return {};
    flagged.push_back(i);
  }
  return flagged;
}

// The sampled terms' moments integrated exactly over the polytope of the
// flagged factors (in a region mode each point converted as the random points
// are: factor by factor and affine, so the integral stays exact): false,
// nothing changed, where a flagged factor takes only levels, a term has an
// inverse factor or the region is too large to cut up.
bool IntegrateTermMoments(const OoModelSpace& space, OoDesign& design, const OoUserModel& model, OoExpectations& E,
                          const OoSortableArray<bool>& flags, int n, int regionMode) {
  const std::vector<int> flagged = ContinuousFlaggedFactors(space, flags, n);
  if (flagged.empty()) return false;
  OoFloatArray centre;
  design.GetReferencePoint(centre, true);
  if (centre.size() != static_cast<std::size_t>(n)) centre.assign(static_cast<std::size_t>(n), 0.0);
  const OoRandomPointSampler sampler(space, design.GetCheckConstraints(), centre);
  arma::mat A;
  arma::vec b;
  if (!RegionRows(space, design.GetCheckConstraints(), flagged, sampler.GetLows(), sampler.GetHighs(), n, A, b))
    return false;
  const std::vector<std::pair<int, int>> pairs = E.ListPairsToSample();
  int degree = 0;
  for (const auto& [i, j] : pairs) {
    // An inverse term is no polynomial: no rule integrates it exactly.
    if (E.GetSampledTerm(i, j).HasInverseFactor()) return false;
    if (static_cast<std::size_t>(std::max(i, j)) >= E.sampledParts.size()) return false;
    degree = std::max<int>(degree, E.GetSampledTerm(i, j).GetDegree());
  }
  OoPolytopeQuadrature rule;
  if (!rule.Build(A, b, degree)) return false;
  OoUnitsSpec units;
  DefaultUnitsForModel(units, model, regionMode, &design);
  SetProgressMessage("Integrating constrained terms in Expectations Matrix");
  // Each term's sampled part at a block of points at a time; the moments are
  // the weighted cross products of those columns.
  const arma::uword terms = E.sampledParts.size();
  const arma::uword count = rule.Points().n_cols;
  arma::mat moments(terms, terms, arma::fill::zeros);
  arma::mat parts;
  OoFloatArray point = centre;
  OoFloatArray converted;
  for (arma::uword first = 0; first < count; first += kPointsPerBlock) {
    const arma::uword last = std::min(count, first + kPointsPerBlock);
    parts.set_size(last - first, terms);
    for (arma::uword p = first; p < last; ++p) {
      for (std::size_t j = 0; j < flagged.size(); ++j)
        point[static_cast<std::size_t>(flagged[j])] = rule.Points()(j, p);
      const OoFloatArray* x = &point;
      if (regionMode == 1 || regionMode == 2) x = &space.ConvertPoint(converted, point, units, nullptr);
      for (arma::uword t = 0; t < terms; ++t) parts(p - first, t) = E.sampledParts[t].Evaluate(*x);
    }
    moments += parts.t() * (parts.each_col() % rule.Weights().subvec(first, last - 1));
  }
  for (const auto& [i, j] : pairs) E.AddValue(i, j, moments(static_cast<arma::uword>(i), static_cast<arma::uword>(j)));
  return true;
}

// The sampled terms' values averaged over random feasible points.
void SampleTermMoments(const OoModelSpace& space, OoDesign& design, const OoUserModel& model, OoExpectations& E, int n,
                       int regionMode, int sampleCount) {
  OoFloatArray centre;
  design.GetReferencePoint(centre, true);
  if (centre.size() != static_cast<std::size_t>(n)) centre.assign(static_cast<std::size_t>(n), 0.0);
  OoRandomPointSampler sampler(space, design.GetCheckConstraints(), centre);
  sampler.CheckUnitComponents();
  OoUnitsSpec units;
  DefaultUnitsForModel(units, model, regionMode, &design);
  const std::vector<std::pair<int, int>> pairs = E.ListPairsToSample();
  SetProgressMessage("Approximating constrained terms in Expectations Matrix");
  int s = sampleCount;
  if (s < 1) s = GetMathPrefs().GetInt(OoMathPrefs::kExpectationsSamples);
  if (s < 1) s = 1;
  const long long attempts = 1000LL * s;
  int counted = 0;
  OoFloatArray point;
  OoFloatArray converted;
  for (long long a = 0; a < attempts && counted < s; ++a) {
    sampler.SampleInto(point);
    if (!design.IsPointFeasible(point)) continue;
    ++counted;
    const OoFloatArray* x = &point;
    if (regionMode == 1 || regionMode == 2) x = &space.ConvertPoint(converted, point, units, nullptr);
    for (const auto& [i, j] : pairs) {
      const OoModelTerm& term = E.GetSampledTerm(i, j);
      E.AddValue(i, j, term.Evaluate(*x));
    }
    SetProgressFraction(static_cast<double>(counted) / s);
  }
  if (counted > 0) E.DivideValues(counted);
}

// The moment of two model columns from the expectations of their terms: the
// product term's region mean times the sampled value, and for categoric
// factors in both terms the entry of their level moments (Kronecker products
// of several factors' matrices made once).
class ColumnMoments {
 public:
  ColumnMoments(const OoModelSpace& space, const OoExpectations& E, const ModelColumns& columns, int n)
      : m_space(space), m_E(E), m_columns(columns), m_n(n), m_levelMoments(MakeLevelMomentMatrices(space, n)) {}

  double Value(int o, int j) {
    const int t = m_columns.term[static_cast<std::size_t>(o)];
    const int u = m_columns.term[static_cast<std::size_t>(j)];
    double v = 1.0;
    bool zero = false;
    if (m_E.HasValue(t, u)) {
      v = m_E.GetValue(t, u);
      zero = v == 0.0;
    }
    const OoModelTerm& analytic = m_E.GetAnalyticTerm(t, u);
    std::vector<int> collected;
    for (int f = 0; f < m_n && !zero; ++f) {
      if (!m_space.GetFactor(f).IsCategoric() || m_space.GetFactor(f).GetDegreesOfFreedom(false) == 0) continue;
      const int e = analytic.GetMaxExponentOf(f);
      if (e == 1)
        zero = true;
      else if (e > 1)
        collected.push_back(f);
    }
    if (zero) return 0.0;
    v *= analytic.GetCoefficient() * analytic.GetRegionMean(m_space);
    if (v == 0.0 || collected.empty()) return v;
    const OoMatrix& moments = LevelMomentsOf(collected);
    const std::uint64_t a = static_cast<std::uint64_t>(m_columns.index[static_cast<std::size_t>(o)]);
    const std::uint64_t b = static_cast<std::uint64_t>(m_columns.index[static_cast<std::size_t>(j)]);
    return v * ((a < moments.GetColumnCount() && b < moments.GetRowCount()) ? moments.Get(a, b) : 0.0);
  }

 private:
  const OoMatrix& LevelMomentsOf(const std::vector<int>& collected) {
    if (collected.size() == 1) return m_levelMoments[static_cast<std::size_t>(collected[0])];
    auto it = m_kronecker.find(collected);
    if (it == m_kronecker.end()) {
      // The lowest-index factor varies fastest in the term's columns, so the
      // highest-index factor's matrix is the outermost.
      OoMatrix product = m_levelMoments[static_cast<std::size_t>(collected.back())];
      for (std::size_t k = collected.size() - 1; k-- > 0;)
        product = product.Kronecker(m_levelMoments[static_cast<std::size_t>(collected[k])]);
      it = m_kronecker.emplace(collected, std::move(product)).first;
    }
    return it->second;
  }

  const OoModelSpace& m_space;
  const OoExpectations& m_E;
  const ModelColumns& m_columns;
  int m_n;
  std::vector<OoMatrix> m_levelMoments;
  std::map<std::vector<int>, OoMatrix> m_kronecker;
};

// The block rows and columns, with the blocks' level moments when asked.
void AddBlockMoments(OoExpectations& E, int blockCount, bool blockMoments, bool intercept) {
  OoModelSpace::InsertBlockRowsAndColumns(E, blockCount, intercept);
  if (!blockMoments) return;
  OoMatrix blocks;
  MakeLevelMomentMatrix(blockCount - 1, blocks);
  const std::uint64_t first = intercept ? 1 : 0;
  for (std::uint64_t a = 0; a < blocks.GetColumnCount(); ++a)
    for (std::uint64_t b = 0; b < blocks.GetRowCount(); ++b) E.Set(first + a, first + b, blocks.Get(a, b));
}

}  // namespace

void OoModelSpace::ComputeExpectations(const OoUserModel& model, OoExpectations& E, int blockCount, bool blockMoments,
                                       int regionMode, int sampleCount) const {
  if (m_design == nullptr) throw std::runtime_error("Null design.");
  const OoConstraintList& constraints = m_design->GetConstraintList();
  // The block rows and the sampled factors depend on the block count, the
  // block moments and the region mode too, so the cache must match them.
  const int blocksAsked = blockCount > 1 ? blockCount : 1;
  if (!E.IsStale(model, constraints, *this) && E.filledBlockCount == blocksAsked &&
      (blocksAsked == 1 || E.filledBlockMoments == blockMoments) && E.filledRegionMode == regionMode)
    return;
  if (model.IsEmpty()) throw std::runtime_error("Empty model.");

  const int n = GetFactorCount(true);
  const bool F = !model.IsEmpty() && model.GetTerm(0).GetMonomialCount() == 1 &&
                 model.GetTerm(0).GetMonomials().begin()->IsConstant();
  const int c = CountModelColumns(model, 4);
  const ModelColumns columns = ListModelColumns(*this, model, c);
  ColumnMoments moments(*this, E, columns, n);

  const OoSortableArray<bool> flags = FlagSampledFactors(*this, *m_design, model, n, regionMode);
  ComputeExpectationsMatrix(E, model, constraints, *this, flags);
  E.momentsSampled = false;
  if ((regionMode != 0 || E.needsSampling) && !IntegrateTermMoments(*this, *m_design, model, E, flags, n, regionMode)) {
    SampleTermMoments(*this, *m_design, model, E, n, regionMode, sampleCount);
    E.momentsSampled = true;
  }

  SetProgressMessage("Calculating Design Evaluation");
  for (int o = 0; o < c; ++o) {
    SetProgressFraction(static_cast<double>(o) / c);
    for (int j = o; j < c; ++j) {
      const double v = (F && o == 0 && j == 0) ? 1.0 : moments.Value(o, j);
      E.Set(static_cast<std::uint64_t>(o), static_cast<std::uint64_t>(j), v);
      E.Set(static_cast<std::uint64_t>(j), static_cast<std::uint64_t>(o), v);
    }
  }

  if (blockCount > 1) AddBlockMoments(E, blockCount, blockMoments, F);
  E.kind = OoMatrix::kSymmetric;
  E.filledBlockCount = blocksAsked;
  E.filledBlockMoments = blockMoments;
  E.filledRegionMode = regionMode;
}
