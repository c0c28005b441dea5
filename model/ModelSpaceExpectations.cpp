// OoModelSpace::ComputeExpectations: the moment matrix of a model over the
// design region. Moments over unconstrained numeric factors, whole simplexes
// and categoric factors come in closed form; those over the factors tied by
// constraints (or every non-categoric factor, when the caller asks for it)
// are averaged over random feasible points.
#include "model/OoExpectations.h"
#include "design/object/OoDesign.h"
#include "factors/OoFactor.h"
#include "foundation/MissingValues.h"
#include "foundation/RunWithProgress.h"
#include "model/OoModelSpace.h"
#include "numerics/OoRandomPointSampler.h"
#include "preferences/OoMathPrefs.h"

#include <map>
#include <stdexcept>

void OoModelSpace::ComputeExpectations(const OoUserModel& model, OoExpectations& E, int blockCount,
                                       bool blockMoments, int regionMode, int sampleCount) const {
  if (m_design == nullptr) throw std::runtime_error("Null design.");
  const OoConstraintList& constraints = m_design->GetConstraintList();
  // The block rows and the sampled factors depend on the block count, the
  // block moments and the region mode too, so the cache must match them.
  const int blocksAsked = blockCount > 1 ? blockCount : 1;
  // Block counts 0 and 1 both mean no block rows, so they share one cached result. The block
  // moments flag is compared only when block rows exist, since it changes nothing otherwise.
  if (!E.IsStale(model, constraints, *this) && E.filledBlockCount == blocksAsked &&
      (blocksAsked == 1 || E.filledBlockMoments == blockMoments) && E.filledRegionMode == regionMode)
    return;
  if (model.IsEmpty()) throw std::runtime_error("Empty model.");

  const int n = GetFactorCount(true);
  // F is true when the first term is a single constant monomial, the intercept. It fixes the
  // corner moment at 1 and shifts the block cells by one place.
  const bool F = !model.IsEmpty() && model.GetTerm(0).GetMonomialCount() == 1 &&
                 model.GetTerm(0).GetMonomials().begin()->IsConstant();
  const int c = CountModelColumns(model, 4);

  // Term of every column and the column's index within its term.
  std::vector<int> columnTerm;
  // Terms of 1, 1 and 2 columns give columnTerm 0, 1, 2, 2 and columnIndex 0, 0, 0, 1. The matrix
  // loop indexes both up to c, so the term column counts must add up to c.
  std::vector<int> columnIndex;
  columnTerm.reserve(static_cast<std::size_t>(c));
  columnIndex.reserve(static_cast<std::size_t>(c));
  for (int t = 0; t < model.GetTermCount(); ++t) {
    const int k = GetTermColumnCount(model.GetTerm(t));
    for (int j = 0; j < k; ++j) {
      columnTerm.push_back(t);
      columnIndex.push_back(j);
    }
  }

  // Level moment matrices of the categoric factors.
  std::vector<OoMatrix> levelMoments(static_cast<std::size_t>(n));
  // A factor of L levels has L - 1 contrasts, hence the size. Entries of the other factors stay
  // empty and are not read, because only categoric factors are collected below.
  for (int i = 0; i < n; ++i) {
    const OoFactorInfo& f = GetFactor(i);
    if (f.IsCategoric()) MakeLevelMomentMatrix(f.GetLevelCount() - 1, levelMoments[static_cast<std::size_t>(i)]);
  }

  // Factors whose moments are sampled.
  OoSortableArray<bool> flags(static_cast<std::size_t>(n), false);
  if (regionMode != 0) {
    for (int i = 0; i < n; ++i) flags[static_cast<std::size_t>(i)] = !GetFactor(i).IsCategoric();
  } else if (m_design->MarkConstrainedFactors(flags, model) > 0) {
    flags.resize(static_cast<std::size_t>(n), false);
    // A marked component marks the whole of its mixture.
    for (int i = 0; i < n; ++i) {
      // The kind tells the mixture groups apart: with kinds 1, 2, 2, 3, a flag on the second
      // factor spreads to the third but not to the fourth.
      if (!flags[static_cast<std::size_t>(i)] || !GetFactor(i).IsMixture()) continue;
      for (int j = 0; j < n; ++j)
        if (GetFactor(j).kind == GetFactor(i).kind) flags[static_cast<std::size_t>(j)] = true;
    }
  }
  // Guarantees one entry per factor when the branch above was not taken either.
  flags.resize(static_cast<std::size_t>(n), false);

  // Must run before sampling: E then says which term pairs need sampled values, and gives the
  // sampled and the analytic part of each pair's product.
  ComputeExpectationsMatrix(E, model, constraints, *this, flags);

  if (regionMode != 0 || E.needsSampling) {
    OoFloatArray centre;
    m_design->GetReferencePoint(centre, true);
    // A reference point of the wrong length is replaced by the origin, so the sampler gets one
    // coordinate per factor.
    if (centre.size() != static_cast<std::size_t>(n)) centre.assign(static_cast<std::size_t>(n), 0.0);
    OoRandomPointSampler sampler(*this, m_design->GetCheckConstraints(), centre);
    sampler.CheckUnitComponents();
    OoUnitsSpec units;
    DefaultUnitsForModel(units, model, regionMode, m_design);
    const std::vector<std::pair<int, int>> pairs = E.ListPairsToSample();
    SetProgressMessage("Approximating constrained terms in Expectations Matrix");
    int s = sampleCount;
    // A caller's count below 1 means the preference decides; the result is raised to at least 1
    // because it divides the progress fraction.
    if (s < 1) s = GetMathPrefs().GetInt(OoMathPrefs::kExpectationsSamples);
    if (s < 1) s = 1;
    // Caps the rejection loop when feasible points are rare: 500 wanted samples allow 500000
    // draws. The long long factor keeps the product from overflowing int.
    const long long attempts = 1000LL * s;
    int counted = 0;
    OoFloatArray point;
    OoFloatArray converted;
    for (long long a = 0; a < attempts && counted < s; ++a) {
      sampler.SampleInto(point);
      // Feasibility is tested on the point as drawn, before any unit conversion; a rejected draw
      // uses up an attempt but not a sample.
      if (!m_design->IsPointFeasible(point)) continue;
      ++counted;
      const OoFloatArray* x = &point;
      if (regionMode == 1 || regionMode == 2) x = &ConvertPoint(converted, point, units, nullptr);
      // One accepted point feeds every pair, so all sampled moments are averages over the same set
      // of points.
      for (const auto& [i, j] : pairs) {
        const OoModelTerm& term = E.GetSampledTerm(i, j);
        E.AddValue(i, j, term.Evaluate(*x));
      }
      SetProgressFraction(static_cast<double>(counted) / s);
    }
    // Divides by the points accepted, not by s, since the attempt cap can end the loop early.
    if (counted > 0) E.DivideValues(counted);
  }

  SetProgressMessage("Calculating Design Evaluation");
  // Products of level matrices, keyed by the ascending list of factors involved, so that column
  // pairs sharing the same categoric factors build the product once.
  std::map<std::vector<int>, OoMatrix> kronecker;
  for (int o = 0; o < c; ++o) {
    SetProgressFraction(static_cast<double>(o) / c);
    // Only the upper triangle is computed; each value is mirrored below.
    for (int j = o; j < c; ++j) {
      double v = 0.0;
      if (F && o == 0 && j == 0) {
        v = 1.0;
      } else {
        const int t = columnTerm[static_cast<std::size_t>(o)];
        const int u = columnTerm[static_cast<std::size_t>(j)];
        bool zero = false;
        // v starts as the sampled average of the pair, or as 1 when nothing was sampled, and is
        // then multiplied by the closed-form part. A zero average skips that work.
        if (E.HasValue(t, u)) {
          v = E.GetValue(t, u);
          zero = v == 0.0;
        } else {
          v = 1.0;
        }
        const OoModelTerm& analytic = E.GetAnalyticTerm(t, u);
        std::vector<int> collected;
        for (int f = 0; f < n && !zero; ++f) {
          if (!GetFactor(f).IsCategoric() || GetFactor(f).GetDegreesOfFreedom(false) == 0) continue;
          // Exponent 1 means that only one of the two terms holds the factor, and its contrasts
          // average to zero over the levels. With A categoric and B numeric, A times B gives 0,
          // while A times AB has exponent 2 for A and needs A's level matrix.
          const int e = analytic.GetMaxExponentOf(f);
          if (e == 1) zero = true;
          else if (e > 1) collected.push_back(f);
        }
        if (zero) {
          v = 0.0;
        } else {
          v *= analytic.GetCoefficient() * analytic.GetRegionMean(*this);
          if (v != 0.0 && !collected.empty()) {
            const OoMatrix* moments = nullptr;
            if (collected.size() == 1) {
              moments = &levelMoments[static_cast<std::size_t>(collected[0])];
            } else {
              auto it = kronecker.find(collected);
              if (it == kronecker.end()) {
                // The lowest-index factor varies fastest in the term's columns,
                // so the highest-index factor's matrix is the outermost.
                OoMatrix product = levelMoments[static_cast<std::size_t>(collected.back())];
                // The test decrements k, so the loop runs from the second-last factor down to the
                // first without an unsigned index going below zero. Factors 0, 2, 3 give M3 x M2 x
                // M0. If the first factor has 2 contrasts and the next has 3, column 4 is contrast
                // 0 of the first and contrast 2 of the second.
                for (std::size_t k = collected.size() - 1; k-- > 0;)
                  product = product.Kronecker(levelMoments[static_cast<std::size_t>(collected[k])]);
                it = kronecker.emplace(collected, std::move(product)).first;
              }
              moments = &it->second;
            }
            const std::uint64_t a = static_cast<std::uint64_t>(columnIndex[static_cast<std::size_t>(o)]);
            const std::uint64_t b = static_cast<std::uint64_t>(columnIndex[static_cast<std::size_t>(j)]);
            // The position within each term picks the cell; a position outside the moment matrix
            // counts as zero.
            v *= (a < moments->GetColumnCount() && b < moments->GetRowCount()) ? moments->Get(a, b) : 0.0;
          }
        }
      }
      E.Set(static_cast<std::uint64_t>(o), static_cast<std::uint64_t>(j), v);
      E.Set(static_cast<std::uint64_t>(j), static_cast<std::uint64_t>(o), v);
    }
  }

  if (blockCount > 1) {
    // Comes after the model's own moments, because the loop above addresses columns without block
    // rows.
    InsertBlockRowsAndColumns(E, blockCount, F);
    if (blockMoments) {
      OoMatrix blocks;
      MakeLevelMomentMatrix(blockCount - 1, blocks);
      // Block cells follow the intercept when there is one: 3 blocks need 2 columns, at 1 and 2
      // with an intercept, or at 0 and 1 without.
      const std::uint64_t first = F ? 1 : 0;
      for (std::uint64_t a = 0; a < blocks.GetColumnCount(); ++a)
        for (std::uint64_t b = 0; b < blocks.GetRowCount(); ++b) E.Set(first + a, first + b, blocks.Get(a, b));
    }
  }
  E.kind = OoMatrix::kSymmetric;
  // Records what the cache test at the top compares, with the block count in the same normalised
  // form.
  E.filledBlockCount = blocksAsked;
  E.filledBlockMoments = blockMoments;
  E.filledRegionMode = regionMode;
}
