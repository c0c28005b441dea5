#pragma once
// Central composite arithmetic shared by the CCD builder, its dialogs and the
// recovery of a loaded design's build settings: the alpha values of a CCD, the
// classification of a given alpha into an alpha kind, the factorial cores a
// CCD can stand on and the core whose run count is nearest to a given one.
#include <string>
#include <vector>

// Alpha kinds of a central composite design (also the values stored under the
// dictionary key "CCD_AlphaType").
using CCDAlphaType = int;
inline constexpr CCDAlphaType kAlphaFaceCentred = 120;
inline constexpr CCDAlphaType kAlphaRotatable = 121;
inline constexpr CCDAlphaType kAlphaOrthogonalBlocks = 122;
inline constexpr CCDAlphaType kAlphaUser = 123;
inline constexpr CCDAlphaType kAlphaOrthogonalQuadratic = 124;
inline constexpr CCDAlphaType kAlphaSpherical = 125;
inline constexpr CCDAlphaType kAlphaPractical = 126;

// Factorial core kinds (stored under "CCD_Type"); kind 4 does not occur.
using CCDCoreKind = int;
inline constexpr CCDCoreKind kCoreFull = 1;
inline constexpr CCDCoreKind kCoreFraction = 2;  // 1/2^p, p stored under "CCD_Fraction"
inline constexpr CCDCoreKind kCoreSmall = 3;
inline constexpr CCDCoreKind kCoreMinRunResV = 5;

// The five alpha values of a CCD with r replicates of each axial point, F
// factorial points, Cf centre points in the factorial blocks, A axial points
// and Ca centre points in the axial block, k factors (N = A + F + Ca + Cf):
//   orthogonal quadratic = ((sqrt N - sqrt F)^2 F / (4 r^2))^(1/4)
//   rotatable            = (F / r)^(1/4)
//   orthogonal blocks    = sqrt(k (Ca / A + 1) / (Cf / F + 1)), written only
//                          when A > 0 and F > 0 (otherwise left untouched)
//   spherical            = sqrt(k)
//   practical            = k^(1/4), which is also the result.
double ComputeCCDAlphas(double& practical, double& orthogonalQuadratic, double& rotatable, double& orthogonalBlocks,
                        double& spherical, int r, int F, int Cf, int A, int Ca, int k);

// The alpha kind of a given alpha: 120 when it is 1 (relative sqrt(3e-12)),
// then, each within relative 0.0003, rotatable 121, orthogonal quadratic 124,
// orthogonal blocks 122 (only with A > 0 and F > 0), spherical 125, practical
// 126; 123 (a value of the user's own) when none matches.
CCDAlphaType ClassifyCCDAlpha(double alpha, int r, int F, int Cf, int A, int Ca, int k);

// The cores the catalogue offers for easyCount factors, as two parallel lists
// (both emptied first): (1, 0) the full factorial when easyCount < 10; (2, p)
// every regular fraction 1/2^p of resolution V or higher, half fraction first;
// then, unless splitPlotKind is 1, (5, 0) when the catalogue holds the
// minimum-run resolution V design "MRV_F<k>" and (3, 0) when it holds the small
// composite core "CCD<kk>S01".
void FindCCDCore(int easyCount, std::vector<int>& kinds, std::vector<int>& exponents, int splitPlotKind);

// The first option whose factorial run count (2^k for kind 1, 2^k / 2^p for
// kind 2, the catalogue's run count for kinds 3 and 5, 0 otherwise) is
// strictly nearer to targetRuns than every earlier one, starting from a best
// distance of targetRuns itself; -1 when none beats it.
int FindClosestCCDCore(int k, int targetRuns, const std::vector<int>& exponents, const std::vector<int>& kinds);

// Runs (factorial part only, without axial and centre runs) of a catalogue
// design that can serve as a central composite core: the small composite
// cores "CCD<kk>S01" and "CCD<kk>S02" (3 to 10 factors) and the minimum-run
// resolution V designs "MRV_F<k>" (6 to 50 factors), as the canned design
// catalogue lists them. -1 for a key the catalogue does not hold under these
// families.
int GetCatalogueCoreRuns(const std::string& key);
