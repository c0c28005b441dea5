/*
 * Computes the standard axial distances of a central composite design, names the one a given alpha
 * matches, and lists the factorial cores available for a factor count. FindCCDCore fills kinds and
 * exponents in step, one pair per core, and FindClosestCCDCore returns an index into such a pair
 * of lists. The two take the lists in opposite order, and as both are vectors of int the compiler
 * does not notice a swap.
 */
#include "design/steps/CCDCores.h"

#include "design/catalogues/CannedDesignTable.h"
#include "design/steps/FractionResolution.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kFaceCentredTolerance = 1.7320508075688774e-06;  // sqrt(3e-12)
constexpr double kAlphaTolerance = 0.0003;

bool SameAlpha(double a, double b, double tolerance) { return IsNearlyEqual(a, b, tolerance, true, kNearlyEqualFloor); }

// Pads k to two digits, so 5 gives CCD05S01, whereas the key below is unpadded: MRV_F5.
std::string SmallCoreKey(int k) {
  char text[32];
  std::snprintf(text, sizeof text, "CCD%02dS01", k);
  return text;
}

std::string MinRunResVKey(int k) { return "MRV_F" + std::to_string(k); }

}  // namespace

// r and F must be positive. orthogonalBlocks is written only when A and F are, so the caller must
// preset it. With k = 3, F = 8, Cf = 4, A = 6 and Ca = 2 it is sqrt(3 * 1.333 / 1.5), about 1.633.
double ComputeCCDAlphas(double& practical, double& orthogonalQuadratic, double& rotatable, double& orthogonalBlocks,
                        double& spherical, int r, int F, int Cf, int A, int Ca, int k) {
  const double n = static_cast<double>(A) + F + Ca + Cf;
  const double f = F;
  const double gap = std::sqrt(n) - std::sqrt(f);
  orthogonalQuadratic = std::pow(gap * gap * f / (4.0 * r * r), 0.25);
  rotatable = std::pow(f / r, 0.25);
  if (A > 0 && F > 0)
    orthogonalBlocks = std::sqrt(k * (static_cast<double>(Ca) / A + 1.0) / (static_cast<double>(Cf) / F + 1.0));
  spherical = std::sqrt(static_cast<double>(k));
  practical = std::sqrt(spherical);
  return practical;
}

CCDAlphaType ClassifyCCDAlpha(double alpha, int r, int F, int Cf, int A, int Ca, int k) {
  double practical = 0, quadratic = 0, rotatable = 0, spherical = 0;
  double blocks = std::nan("");  // never matches unless computed
  ComputeCCDAlphas(practical, quadratic, rotatable, blocks, spherical, r, F, Cf, A, Ca, k);
  // Several distances can coincide, and the order of the tests decides the name: with k = 4, F =
  // 16 and r = 1, rotatable and spherical are both 2, and 2 is reported as rotatable.
  if (SameAlpha(alpha, 1.0, kFaceCentredTolerance)) return kAlphaFaceCentred;
  if (SameAlpha(alpha, rotatable, kAlphaTolerance)) return kAlphaRotatable;
  if (SameAlpha(alpha, quadratic, kAlphaTolerance)) return kAlphaOrthogonalQuadratic;
  if (A > 0 && F > 0 && SameAlpha(alpha, blocks, kAlphaTolerance)) return kAlphaOrthogonalBlocks;
  if (SameAlpha(alpha, spherical, kAlphaTolerance)) return kAlphaSpherical;
  if (SameAlpha(alpha, practical, kAlphaTolerance)) return kAlphaPractical;
  return kAlphaUser;
}

void FindCCDCore(int easyCount, std::vector<int>& kinds, std::vector<int>& exponents, int splitPlotKind) {
  kinds.clear();
  exponents.clear();
  const int e = easyCount;
  if (e < 10) {
    kinds.push_back(kCoreFull);
    exponents.push_back(0);
  }
  // Regular fractions of resolution V or more, from the half fraction down.
  std::vector<bool> marked(13, false);
  // n is the base-2 logarithm of the fraction's runs, at most 9 (512 runs). The loop stops at the
  // first resolution below V, so smaller fractions are not tried. For 5 factors only n = 4 is
  // tried, which would give exponent 1.
  for (int n = e <= 10 ? e - 1 : 9; n > 3; --n) {
    if (GetFractionResolution(e, n, 0) < 5) break;
    const int p = e - n;
    if (p >= 0 && p <= 12) marked[static_cast<std::size_t>(p)] = true;
  }
  for (int p = 0; p <= 12; ++p) {
    if (!marked[static_cast<std::size_t>(p)]) continue;
    kinds.push_back(kCoreFraction);
    exponents.push_back(p);
  }
  if (splitPlotKind != 1) {
    if (GetCatalogueCoreRuns(MinRunResVKey(e)) >= 0) {
      kinds.push_back(kCoreMinRunResV);
      exponents.push_back(0);
    }
    if (GetCatalogueCoreRuns(SmallCoreKey(e)) >= 0) {
      kinds.push_back(kCoreSmall);
      exponents.push_back(0);
    }
  }
}

int FindClosestCCDCore(int k, int targetRuns, const std::vector<int>& exponents, const std::vector<int>& kinds) {
  const std::size_t count = std::min(exponents.size(), kinds.size());
  const double full = std::ldexp(1.0, k);
  // Starting from the distance of a core of 0 runs means a core must beat that to be chosen. With
  // k = 5 and cores of 32 and 16 runs, a target of 10 picks 16 (distance 6), but a target of 8
  // gives -1, as 16 is no nearer than 0.
  double best = std::fabs(static_cast<double>(targetRuns));
  int found = -1;
  for (std::size_t i = 0; i < count; ++i) {
    double runs = 0.0;
    switch (kinds[i]) {
      case kCoreFull:
        runs = full;
        break;
      case kCoreFraction:
        runs = std::ldexp(full, -exponents[i]);
        break;
      case kCoreSmall:
        // A key without a core gives -1, raised here to 0 runs, which can never win.
        runs = std::max(0, GetCatalogueCoreRuns(SmallCoreKey(k)));
        break;
      case kCoreMinRunResV:
        runs = std::max(0, GetCatalogueCoreRuns(MinRunResVKey(k)));
        break;
      default:
        break;
    }
    const double distance = std::fabs(runs - targetRuns);
    // The strict comparison leaves a tie with the earlier core in the list.
    if (distance < best) {
      best = distance;
      found = static_cast<int>(i);
    }
  }
  return found;
}

int GetCatalogueCoreRuns(const std::string& key) {
  const OoCannedDesignEntry* entry = FindCannedDesignEntry(key);
  if (entry == nullptr) return -1;
  const bool smallCore = entry->family == kCannedCentralComposite && entry->subtype == kCannedCoreSmall;
  const bool minRunResV = entry->family == kCannedMinimumRun && entry->subtype == kCannedMinimumRunResV;
  // An entry of another family or subtype also gives -1, so a caller's test for >= 0 accepts only
  // these two kinds of core.
  return smallCore || minRunResV ? entry->runs : -1;
}
