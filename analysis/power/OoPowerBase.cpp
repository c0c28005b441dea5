/*
 * Holds the inputs the power calculators share, turns a noncentrality into a power, and rescales a
 * term's information. The scaling first reduces the term to a TermShape of counts and exponents.
 * The number of mixture components and process factors then chooses the route: a plain even-or-odd
 * rule without mixture components, otherwise a table that picks a constant by degree and then by
 * shape. The table functions receive r, which is already 4x, so 0.25 * r is x itself. Their tests
 * run in order, and an earlier match hides the later ones.
 */
#include "analysis/power/OoPowerBase.h"

#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/DistributionFunctions.h"

#include <algorithm>
#include <cmath>
#include <utility>

OoPowerBase::OoPowerBase(std::shared_ptr<OoXRegressData> data, std::vector<double> effectSizes, double alpha,
                         std::int32_t residualDf, const std::vector<OoFactorInfo>& factors)
    : m_data(std::move(data)),
      m_alpha(alpha),
      m_residualDf(residualDf),
      m_factors(&factors),
      m_effectSizes(std::move(effectSizes)) {}

OoPowerBase::~OoPowerBase() = default;

double PowerPercent(int df1, double df2, double lambda, double alpha) {
  // The point that the F statistic exceeds with probability alpha when there is no effect; for
  // alpha 0.05 it is the 95th percentile.
  const double critical = FQuantile(df1, df2, 1.0 - alpha);
  if (IsMissing(critical)) return kMissingValue;
  // p is the chance of staying below the critical value although the effect exists, so the power
  // is its complement. A lambda within 3e-12 of zero on either side, such as a rounding remainder
  // of -1e-15, uses the central distribution; with alpha 0.05 p is then 0.95 and the power 5
  // percent.
  const double p =
      std::fabs(lambda) > 3e-12 ? NoncentralFCdf(critical, df1, df2, lambda) : FDistribution(critical, df1, df2, false);
  if (IsMissing(p)) return kMissingValue;
  return (1.0 - p) * 100.0;
}

namespace {

// The scaling constants that are not whole numbers, as stored.
constexpr double k729Over64 = 11.390625;
constexpr double k256Over9 = 28.444444444444443;
constexpr double k45_5625 = 45.5625;
constexpr double k65536Over729 = 89.89849108367626;
constexpr double k1024Over9 = 113.77777777777777;
constexpr double k182_25 = 182.25;
constexpr double k10046875Over46656 = 215.33939900548697;
constexpr double k4096Over9 = 455.1111111111111;
constexpr double k10046875Over11664 = 861.3575960219479;
constexpr double k10046875Over729 = 13781.721536351166;
constexpr double k16384Over729 = 22.474622770919066;
constexpr double k38_3258 = 38.32578659057617;
constexpr double k153_3031 = 153.3031463623047;
constexpr double k222_9025 = 222.9025112064;
constexpr double k2075_9414 = 2075.94140625;
constexpr double k33215_0625 = 33215.0625;
constexpr double k39245_6055 = 39245.60546875;
constexpr double k627929_6875 = 627929.6875;

// What the scaling looks at in a term.
struct TermShape {
  int nMix = 0;  // mixture components used
  int nNum = 0;  // numeric factors used
  int nCat = 0;  // categoric factors used
  int aMix = 0;  // largest exponent of a used component
  int aNum = 0;  // largest exponent of a used numeric factor
  int mono = 0;  // monomials
  int deg = 0;   // degree
  int nf = 0;    // largest number of distinct factors in one monomial
  int m = 0;     // process factors used
};

// Looks at one monomial at a time, so the result can be smaller than the number of factors the
// whole term uses: AB + AC gives 2 although three factors occur.
int LargestMonomialFactorCount(const OoModelTerm& term) {
  int largest = 0;
  for (const OoTerm& monomial : term.GetMonomials()) {
    const OoTerm::Exponents& exponents = monomial.GetExponents();
    largest = std::max(
        largest, static_cast<int>(std::count_if(exponents.begin(), exponents.end(), [](short e) { return e != 0; })));
  }
  return largest;
}

TermShape ShapeOf(const OoModelTerm& term, const std::vector<OoFactorInfo>& factors) {
  TermShape s;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    // The position in the list serves as the factor number in the term, so the list must follow
    // the numbering the term uses.
    const int f = static_cast<int>(i);
    if (!term.UsesFactor(f)) continue;
    const int kind = factors[i].kind;
    if (IsMixtureType(kind)) {
      ++s.nMix;
      s.aMix = std::max<int>(s.aMix, term.GetMaxExponentOf(f));
    } else if (kind == kFactorNumeric) {
      ++s.nNum;
      s.aNum = std::max<int>(s.aNum, term.GetMaxExponentOf(f));
    } else if (kind == kFactorCategoric) {
      // No exponent is kept for a categoric factor; the tables look at its count alone.
      ++s.nCat;
    }
  }
  s.mono = term.GetMonomialCount();
  s.deg = term.GetDegree();
  s.nf = LargestMonomialFactorCount(term);
  s.m = s.nNum + s.nCat;
  return s;
}

// A term of mixture components only, by degree and shape; r = 4x.
double PureMixtureScale(const TermShape& s, double r) {
  // When the longest monomial has as many distinct components as the degree, the result is plain r
  // for degrees 2 to 6; repeated components raise it. AB has degree 2 and nf 2 and gives 4x, while
  // A^2 has nf 1 and gives 16 * 4x = 64x.
  switch (s.deg) {
    case 2:
      return s.nf == 2 ? r : 16.0 * r;
    case 3:
      if (s.nf == 1) return 729.0 * r;
      if (s.nf == 3) return r;
      // Here nf is 2, so the test asks for exactly two monomials: A^2 B - A B^2 takes 256/9, a
      // lone A^2 B takes 45.5625, which makes 182.25x.
      if (s.nf == 2) return s.mono == s.nf ? k256Over9 * r : k45_5625 * r;
      return r;
    case 4:
      if (s.nf == 4) return r;
      if (s.nf == 3) return s.mono == s.nf ? k4096Over9 * r : k65536Over729 * r;
      if (s.nf == 1) return 65536.0 * r;
      // Three components with nf 2 mean that no single monomial holds them all, so the term is a
      // sum over different pairs or powers.
      if (s.nf == 2) return s.nMix == 3 ? 4096.0 * r : 256.0 * r;
      return r;
    case 5:
      switch (s.nf) {
        case 5:
          return r;
        case 4:
          return k153_3031 * r;
        case 3:
          return s.nMix == 3 ? k10046875Over729 * r : k10046875Over11664 * r;
        case 1:
          return 10046875.0 * r;
        case 2:
          return s.nMix == 4 ? k627929_6875 * r : k39245_6055 * r;
        default:
          return r;
      }
    case 6:
      switch (s.nf) {
        case 6:
          return r;
        case 2:
          if (s.nMix == 5) return 136048896.0 * r;
          return s.nMix == 4 ? 8503056.0 * r : 531441.0 * r;
        case 3:
          if (s.nMix == 4) return 2985984.0 * r;
          return s.nMix == 3 ? 186624.0 * r : 4096.0 * r;
        case 4:
          return s.nMix == 3 ? k33215_0625 * r : k2075_9414 * r;
        case 5:
          return k222_9025 * r;
        case 1:
          return 2176782336.0 * r;
        default:
          return r;
      }
    default:
      return r;
  }
}

double MixtureProcessDegree4(const TermShape& s, double r, double w) {
  switch (s.nMix) {
    case 1:
      if (s.aMix == 1) return 0.25 * r;
      return s.aMix == 2 ? w : r;
    case 2:
      // nf counts process factors too. Two components with nf 2 therefore mean that no monomial
      // joins both components with a process factor; A B z^2 has nf 3 and goes on to the last
      // return, which gives r.
      if (s.nMix == s.nf) {
        if (s.mono == 2) return k256Over9 * r;
        if (s.aMix == 1) return 16.0 * r;
        return s.aMix == 2 ? k729Over64 * r : r;
      }
      return s.nf == 1 ? 4.0 * r : r;
    case 3:
      return k182_25 * r;
    default:
      return r;
  }
}

double MixtureProcessDegree5(const TermShape& s, double r, double w) {
  switch (s.nMix) {
    case 1:
      // The full r remains in two cases: nf 4, and nf 2 in a term with exactly two numeric
      // factors. Any other shape, such as nf 3, gives x.
      if (s.aMix == 1) return (s.nf != 2 && s.nf != 4) || (s.nf == 2 && s.nNum != s.nf) ? 0.25 * r : r;
      if (s.aMix == 2 || s.aMix == 4) return 0.25 * r;
      return s.aMix == 3 ? w : r;
    case 2:
      if (s.mono == 2) return k256Over9 * r;
      if (s.mono == 3) return k1024Over9 * r;
      if (s.aMix == 1) return 4.0 * r;
      if (s.aMix == 2) {
        // Tested before the process factor count, so A^2 B z^2 takes 45.5625 whatever m is, while
        // A^2 B y z with numeric y and z has aNum 1 and m 2 and takes 729/64.
        if (s.aNum == 2) return k45_5625 * r;
        return s.m == 2 ? k729Over64 * r : 256.0 * r;
      }
      return r;
    case 3:
      if (s.nf != 2) return k182_25 * r;
      if (s.aMix == 1) return 729.0 * r;
      return s.aMix == 2 ? k729Over64 * r : r;
    case 4:
      return 16384.0 * r;
    default:
      return r;
  }
}

double MixtureProcessDegree6(const TermShape& s, double r, double w) {
  if (s.nMix == 1) {
    switch (s.aMix) {
      case 1:
        return 0.25 * r;
      case 2:
        // In a single monomial, r is kept when the process part is z^4 or y^2 z^2, whose exponents
        // are even; y^3 z has aNum 3 and gives x.
        return s.aNum == 4 || (s.aNum == 2 && s.nNum == 2 && s.nCat == 0) ? r : 0.25 * r;
      case 4:
        return w;
      default:
        return 0.25 * r;
    }
  }
  // Three or more components have no constant of their own in degree 6 and stay at 4x.
  if (s.nMix != 2) return r;
  if (s.mono == 2) return k256Over9 * r;
  switch (s.aMix) {
    case 1:
      // A B y^2 z^2 has nf 4 and gives 16 * 4x = 64x; A B z^4 has nf 3 and gives 16x.
      return s.nf == 4 || (s.nf == 2 && s.nNum == s.nf && s.nCat == 0) ? 16.0 * r : 4.0 * r;
    case 2:
      if (s.aNum == 1) {
        if (s.m == 2) return 64.0 * r;
        return s.m == 3 ? k729Over64 * r : r;
      }
      if (s.aNum == 2) return s.m == 2 ? k729Over64 * r : 729.0 * r;
      return s.aNum == 3 ? k729Over64 * r : r;
    case 3:
      if (s.mono == 3) return s.aNum == 1 ? k1024Over9 * r : k4096Over9 * r;
      if (s.aNum != 1) return k65536Over729 * r;
      return s.m == 2 ? k16384Over729 * r : k10046875Over46656 * r;
    case 4:
      return k38_3258 * r;
    default:
      return r;
  }
}

// A term of mixture components and process factors, by degree and shape.
double MixtureProcessScale(const TermShape& s, double r) {
  // With exactly two process factors w is x, otherwise 4x. Degrees 4 to 6 use it for a single
  // component whose largest exponent is two below the degree: A^2 y z gives x, A^2 z^2 gives 4x.
  const double w = s.m == 2 ? 0.25 * r : r;
  switch (s.deg) {
    case 2:
      return 0.25 * r;
    case 3:
      if (s.nMix != 1) return 4.0 * r;
      if (s.nMix == s.nf) return 0.25 * r;
      // A^2 z gives x, A z^2 gives 4x.
      return s.aMix == 2 ? 0.25 * r : r;
    case 4:
      return MixtureProcessDegree4(s, r, w);
    case 5:
      return MixtureProcessDegree5(s, r, w);
    case 6:
      return MixtureProcessDegree6(s, r, w);
    default:
      return r;
  }
}

}  // namespace

double ScaleTermInformation(double x, const OoModelTerm& term, const std::vector<OoFactorInfo>& factors) {
  if (IsMissing(x)) return kMissingValue;
  const TermShape s = ShapeOf(term, factors);
  const double r = 4.0 * x;
  if (s.nMix == 0) return term.HasOnlyEvenExponents() ? r : x;
  // The tables start at degree 2, so a linear mixture term leaves here with 4x.
  if (s.deg <= 1) return r;
  if (s.m == 0) return PureMixtureScale(s, r);
  return MixtureProcessScale(s, r);
}
