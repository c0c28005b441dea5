/*
 * Prepares the moment matrix of a model and tracks which products of two model terms already have
 * a known moment. ComputeExpectationsMatrix stores the inputs, zeroes the matrix and fills
 * parallel lists of values, sampled terms and analytic terms, which share the packed index of
 * PairIndex. ListPairsToSample then picks the unknown pairs that involve sampled factors; their
 * sums can be gathered with AddValue and averaged by a single DivideValues. IsStale compares the
 * stored inputs with a new request.
 */
#include "model/space/OoExpectations.h"

#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The term restricted to the factors whose flag equals keepFlagged (the other
// exponents set to 0), monomial by monomial. The monomials' own coefficients
// go to the unflagged part only, so that the two parts multiply back to the
// term's monomials; the term's own coefficient is not used, as in the model
// matrix.
OoModelTerm RestrictTerm(const OoModelTerm& term, const OoSortableArray<bool>& flags, bool keepFlagged) {
  OoModelTerm out;
  for (const OoTerm& m : term.GetMonomials()) {
    OoTerm p = m;
    for (int i = 0; i < p.GetExponentCount(); ++i) {
      // A factor beyond the end of the flag list counts as unflagged, so a short or empty list
      // puts the whole term in the unflagged part.
      const bool flagged = static_cast<std::size_t>(i) < flags.size() && flags[static_cast<std::size_t>(i)];
      if (flagged != keepFlagged) p.SetExponent(i, 0);
    }
    // For 2*A*B with only A flagged, the flagged part is A and the other part 2*B; keeping the 2
    // in both would give 4*A*B.
    if (keepFlagged) p.SetCoefficient(1.0);
    out.AddMonomial(p);
  }
  // Without monomials the loop copies nothing, so the stored kind is all that the result can carry
  // over.
  if (term.GetMonomialCount() == 0) out.SetStoredKind(term.GetStoredKind());
  return out;
}

}  // namespace

// Ordering the indices first makes (1, 3) and (3, 1) share a slot: 3*4/2 + 1 = 7.
std::size_t OoExpectations::PairIndex(int a, int b) {
  const std::size_t c = static_cast<std::size_t>(std::max(a, b));
  const std::size_t d = static_cast<std::size_t>(std::min(a, b));
  return c * (c + 1) / 2 + d;
}

bool OoExpectations::IsStale(const OoUserModel& modelIn, const OoConstraintList& constraintsIn,
                             const OoModelSpace& space) const {
  if (GetRowCount() == 0) return true;
  if (model != modelIn) return true;
  if (!(constraints == constraintsIn)) return true;
  const int n = space.GetFactorCount(true);
  if (static_cast<std::size_t>(n) != factors.size()) return true;
  for (int i = 0; i < n; ++i) {
    const OoFactorInfo& stored = factors[static_cast<std::size_t>(i)];
    const OoFactorInfo& current = space.GetFactor(i);
    if (stored.kind != current.kind) return true;
    // The setup treats zero degrees of freedom as a held factor, which decides which moments are
    // zeroed, so holding or releasing a factor must force a new setup.
    if (stored.GetDegreesOfFreedom(false) != current.GetDegreesOfFreedom(false)) return true;
    if (stored.GetCodedLow() != current.GetCodedLow()) return true;
    if (stored.GetCodedHigh() != current.GetCodedHigh()) return true;
  }
  return false;
}

bool OoExpectations::HasValue(int a, int b) const { return !IsMissing(values.at(PairIndex(a, b))); }

double OoExpectations::GetValue(int a, int b) const { return values.at(PairIndex(a, b)); }

void OoExpectations::SetValue(int a, int b, double v) { values.at(PairIndex(a, b)) = v; }

void OoExpectations::AddValue(int a, int b, double v) {
  double& x = values.at(PairIndex(a, b));
  if (IsMissing(x)) x = 0.0;
  x += v;
}

// Turns sums into means over n, so it must run once, after the last AddValue. Moments that are
// zero by symmetry stay zero.
void OoExpectations::DivideValues(int n) {
  if (n == 0) return;
  for (double& x : values)
    if (!IsMissing(x)) x /= n;
}

const OoModelTerm& OoExpectations::GetSampledTerm(int a, int b) const { return sampledTerms.at(PairIndex(a, b)); }

const OoModelTerm& OoExpectations::GetAnalyticTerm(int a, int b) const { return analyticTerms.at(PairIndex(a, b)); }

std::vector<std::pair<int, int>> OoExpectations::ListPairsToSample() const {
  std::vector<std::pair<int, int>> out;
  const int n = model.GetTermCount();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) {
      const std::size_t k = PairIndex(i, j);
      // A missing value whose sampled part has degree 0 is left out, since no sampled factor
      // affects it. The index check covers values only and relies on sampledTerms having the same
      // length.
      if (k < values.size() && IsMissing(values[k]) && sampledTerms[k].GetDegree() > 0) out.emplace_back(i, j);
    }
  return out;
}

void ComputeExpectationsMatrix(OoExpectations& e, const OoUserModel& model, const OoConstraintList& constraints,
                               const OoModelSpace& space, const OoSortableArray<bool>& sampledFactors) {
  e.needsSampling = std::any_of(sampledFactors.begin(), sampledFactors.end(), [](bool b) { return b; });
  e.model = model;
  e.constraints = constraints;
  const int factorCount = space.GetFactorCount(true);
  e.factors.clear();
  e.factors.reserve(static_cast<std::size_t>(factorCount));
  // Copies, not references, so that IsStale can notice later changes to the space's factors.
  for (int i = 0; i < factorCount; ++i) e.factors.push_back(space.GetFactor(i));

  // Columns are counted separately from terms, so matrix indices are not the pair indices used
  // below.
  const std::uint64_t B = static_cast<std::uint64_t>(std::max(space.CountModelColumns(model, 4), 0));
  e.Clear();
  e.Resize(B, B);
  std::fill(e.begin(), e.end(), 0.0);
  e.kind = OoMatrix::kSymmetric;

  const int n = model.GetTermCount();
  std::vector<OoModelTerm> sampledParts;
  std::vector<OoModelTerm> analyticParts;
  for (const OoModelTerm& t : model.terms) {
    sampledParts.push_back(RestrictTerm(t, sampledFactors, true));
    analyticParts.push_back(RestrictTerm(t, sampledFactors, false));
  }

  e.sampledParts = sampledParts;
  e.pairCount = 0;
  e.sampledTerms.clear();
  e.analyticTerms.clear();
  e.values.clear();
  for (int i = 0; i < n; ++i) {
    // The order of this loop is the packing order: pair (i, j) is appended at position
    // PairIndex(i, j), so each pass must push exactly one entry to every list.
    for (int j = 0; j <= i; ++j) {
      OoModelTerm analytic = analyticParts[static_cast<std::size_t>(i)];
      analytic.Multiply(analyticParts[static_cast<std::size_t>(j)]);
      OoModelTerm sampled = sampledParts[static_cast<std::size_t>(i)];
      sampled.Multiply(sampledParts[static_cast<std::size_t>(j)]);
      double value = kMissingValue;
      for (int f = 0; f < factorCount; ++f) {
        const OoFactorInfo& factor = e.factors[static_cast<std::size_t>(f)];
        // Exponent 1 means that only one of the two terms holds the categoric factor: A times B
        // gives 1 for A and a zero moment, while A times A*B gives 2 and stays unknown. Emptying
        // the sampled term leaves nothing to sample.
        if (factor.IsCategoric() && sampled.GetMaxExponentOf(f) == 1) {
          sampled = OoModelTerm();
          value = 0.0;
          break;
        }
      }
      e.analyticTerms.push_back(analytic);
      e.sampledTerms.push_back(sampled);
      for (int f = 0; f < factorCount; ++f) {
        const OoFactorInfo& factor = e.factors[static_cast<std::size_t>(f)];
        // A held factor takes no part in the columns, so its exponent says
        // nothing about the moment.
        if (factor.IsMixture() || factor.GetDegreesOfFreedom(false) == 0) continue;
        // An odd power averages to zero over a symmetric range: x times x squared gives exponent 3
        // and value 0, while x times x gives 2 and leaves the value as it was.
        if (analytic.GetMaxExponentOf(f) % 2 == 1) {
          value = 0.0;
          break;
        }
      }
      e.values.push_back(value);
      ++e.pairCount;
    }
  }
}
