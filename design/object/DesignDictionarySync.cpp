// Keeping the design's build-parameter dictionary in step with the design.
#include "design/object/DesignDictionarySync.h"

#include "design/steps/CCDCores.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/SpacePointTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "preferences/store/OoTestPrefs.h"
#include "design/object/OoBuildInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kPointFiveBlend = kPointBlendBase + 5;

// Every entry of the run's point-type map equals type (an empty map does too).
bool AllPointTypes(const std::map<int, int>& types, int type) {
  // A run whose map mixes several types matches none of them.
  return std::all_of(types.begin(), types.end(), [type](const auto& entry) { return entry.second == type; });
}

// The largest p from k down to 0 with 2^p not above limit; 0 when none.
int LargestPowerOfTwo(int k, long long limit) {
  // The exponent starts at 62 at most, because 2^63 does not fit a signed 64-bit value. With k 5
  // and limit 12 the answer is 3, as 16 is above 12 and 8 is not. A limit below 1 fails even 2^0
  // and falls through to the 0 below.
  for (int p = std::min(k, 62); p >= 0; --p)
    if ((1LL << p) <= limit) return p;
  return 0;
}

// C(n, m) in floating point; 0 outside 0 <= m <= n.
double BinomialCoefficient(int n, int m) {
  if (m < 0 || n < 0 || m > n) return 0.0;
  // The smaller of m and n - m gives the same coefficient in fewer steps. C(5, 3) is worked out as
  // C(5, 2): 1 x 4 / 1 = 4, then 4 x 5 / 2 = 10. Multiplying before dividing keeps each
  // intermediate a whole number.
  m = std::min(m, n - m);
  double result = 1.0;
  for (int i = 1; i <= m; ++i) result = result * (n - m + i) / i;
  return result;
}

// What one call of the synchronisation measures of the design.
class DictionaryMeasure {
 public:
  // Takes the counts and point types once, so the runs must not change while the object is in use.
  // It keeps references to the design and its dictionary, which must outlive it.
  explicit DictionaryMeasure(OoDesign& design) : d(design), dict(*design.dictionary) {
    N = design.GetRunCount();
    k = design.GetFactorCount(true);
    b = design.GetBlockCount();
    types.resize(static_cast<std::size_t>(N));
    for (int run = 0; run < N; ++run) design.GetSpacePointTypes(types[static_cast<std::size_t>(run)], run);
    for (int run = 0; run < N; ++run)
      if (d.IsCentrePoint(d.GetRunPointArray(run))) ++n;
    // The run counts below set aside one centre run per block, or one in all for a design without
    // blocks; further centre runs are expected among the repeats in r. Without centre points
    // nothing is set aside.
    c = n == 0 ? 0 : std::max(b, 1);
  }

  // Counts the repeated runs on the design-level analysis; call after the
  // analyses were prepared.
  void CountRepeatedRuns() {
    // Until this has run r is 0, and a Fill would take repeated runs for distinct ones. Without a
    // design-level record the default-constructed result supplies the count.
    OoDesign::PureError pureError;
    if (const OoPreanalysis* record = d.GetPreanalysisDesignLevel())
      d.ComputePureError(pureError, *record, OoFloatArray());
    r = pureError.degreesOfFreedom;
  }

  void Fill(const OoDictionaryKey& key);

 private:
  // Each stores the key when it is one of its group and says whether it was.
  bool FillCountKey(int id);
  bool FillFactorialKey(int id);
  bool FillCentralCompositeKey(int id);
  bool FillMixtureKey(int id);
  bool FillOptimalKey(int id);

  // Keys with a single value use index -1; entries of a list pass their position, counted from 0.
  void Store(int id, const OoValue& value, int index = -1) { dict.SetValue(id, value, index); }
  // Sees what the dictionary holds at this moment, including keys stored earlier in the same pass.
  int ReadInt(int id, int fallback) const {
    OoValue value;
    return dict.GetValue(id, value, -1) ? value.ToInt() : fallback;
  }
  bool IsType(int run, int type) const { return AllPointTypes(types[static_cast<std::size_t>(run)], type); }
  // The first run in run order, or -1 when the design has none of that type.
  int FirstRunOfType(int type) const {
    for (int run = 0; run < N; ++run)
      if (IsType(run, type)) return run;
    return -1;
  }
  // 1 plus the later runs at the same settings as the run.
  int CopiesOf(int run) const {
    // Looks forward only, so the count is complete just for the first run at its settings; the
    // callers pass the first run of a point type.
    const OoFloatArray point = d.GetRunPointArray(run);
    int copies = 1;
    for (int later = run + 1; later < N; ++later)
      if (d.IsRunAtPoint(later, point)) ++copies;
    return copies;
  }
  bool InLastBlock(int run) const {
    if (b < 1) return false;
    // With one block every run is in the last one, and the block factor need not be read.
    if (b == 1) return true;
    // Block values are level numbers counted from 0 and stored as doubles, hence the rounding:
    // with 3 blocks a value of 2 is the last block. A run whose block is missing belongs to no
    // block here.
    const double block = (*d.GetBlockFactor())[static_cast<std::size_t>(run)];
    return !IsMissing(block) && std::lround(block) + 1 == b;
  }
  int CentreRunsInLastBlock() const {
    int count = 0;
    for (int run = 0; run < N; ++run)
      if (d.IsCentrePoint(d.GetRunPointArray(run)) && InLastBlock(run)) ++count;
    return count;
  }
  const OoAnalysisTraits& Traits();
  const OoUserModel& DesignModel();
  void FindCore();
  void FindAlpha();
  int SimplexAugment();
  int TaguchiSubType() const;
  int ReplicateCount();
  int EasyFactorCount() const {
    int count = 0;
    for (const auto& factor : d.factors)
      if (factor->changeClass == kChangeClassEasy) ++count;
    return count;
  }

  OoDesign& d;
  OoDesignDictionary& dict;
  std::vector<std::map<int, int>> types;
  // N runs, k factors, n centre runs, b blocks, c centre runs set aside from the run counts, r
  // pure-error degrees of freedom, which is how repeated runs are measured.
  int N = 0, k = 0, n = 0, b = 0, c = 0, r = 0;

  // Owns the traits made when the design has none; the pointer below refers either to these or to
  // the design's own.
  std::unique_ptr<OoAnalysisTraits> ownTraits;
  const OoAnalysisTraits* traits = nullptr;
  // FindCore and FindAlpha each fill their pair once, so the two dictionary keys that read a pair
  // cannot disagree.
  std::optional<std::pair<int, int>> core;      // type code, fraction code
  std::optional<std::pair<int, double>> alpha;  // alpha type code, axial distance
};

// Looked up on first use and then kept, so traits given to the design after that are not noticed
// by this object.
const OoAnalysisTraits& DictionaryMeasure::Traits() {
  if (traits == nullptr) {
    traits = d.GetAnalysisTraits();
    if (traits == nullptr) {
      // A design without traits is judged by the traits of its family.
      ownTraits =
          d.MakeAnalysisTraits(d.IsFactorialFamily() ? kModelKindFactorial : kModelKindPolynomial, d.slackComponent);
      traits = ownTraits.get();
    }
  }
  return *traits;
}

const OoUserModel& DictionaryMeasure::DesignModel() { return d.GetUserModel(); }

// Measures the number of distinct factorial points and looks for the closest core offered for this
// many factors. A core of 8 points run twice counts as 8, not 16, since replicates have a key of
// their own.
void DictionaryMeasure::FindCore() {
  if (core) return;
  // The factorial core the design stands on: its distinct factorial points.
  int distinctFactorial = 0;
  for (int run = 0; run < N; ++run) {
    if (!IsType(run, kPointFactorial)) continue;
    const OoFloatArray point = d.GetRunPointArray(run);
    bool seen = false;
    // Compares with earlier factorial runs only, so the first run at each setting is the one that
    // counts.
    for (int earlier = 0; earlier < run && !seen; ++earlier)
      seen = IsType(earlier, kPointFactorial) && d.IsRunAtPoint(earlier, point);
    if (!seen) ++distinctFactorial;
  }
  std::vector<int> kinds, exponents;
  FindCCDCore(k, kinds, exponents, d.randomizationKind);
  const int numeric = d.CountFactorsOfType(kFactorNumeric, false, true);
  // A negative position means that no core was found. The type is then chosen by the number of
  // numeric factors, full below 10 and minimum-run resolution V from 10 on, with fraction code 0.
  const int position = FindClosestCCDCore(numeric, distinctFactorial, exponents, kinds);
  if (position >= 0)
    core.emplace(kinds[static_cast<std::size_t>(position)], exponents[static_cast<std::size_t>(position)]);
  else
    core.emplace(numeric < 10 ? kCoreFull : kCoreMinRunResV, 0);
}

// Gathers in one pass what ClassifyCCDAlpha needs to recognise the alpha type. The last block is
// taken to be the axial one, so the centre runs are split into those inside it and the rest.
void DictionaryMeasure::FindAlpha() {
  if (alpha) return;
  int centreInAxialBlock = 0, axialRuns = 0, factorialRuns = 0, axialReps = 0;
  double distance = 0.0;
  for (int run = 0; run < N; ++run) {
    if (IsType(run, kPointCenter) && InLastBlock(run)) ++centreInAxialBlock;
    if (IsType(run, kPointAxial)) {
      // The first axial run gives both distance and repeat count; later ones are just counted. Its
      // largest absolute coordinate is the distance, so a point at 0, -1.682, 0 gives 1.682.
      if (axialRuns == 0) {
        const OoFloatArray point = d.GetRunPointArray(run);
        for (double x : point)
          if (!IsMissing(x)) distance = std::max(distance, std::fabs(x));
        axialReps = CopiesOf(run);
      }
      ++axialRuns;
    }
    if (IsType(run, kPointFactorial)) ++factorialRuns;
  }
  alpha.emplace(
      ClassifyCCDAlpha(distance, axialReps, factorialRuns, n - centreInAxialBlock, axialRuns, centreInAxialBlock, k),
      distance);
}

int DictionaryMeasure::TaguchiSubType() const {
  // The table below lists 8 factors twice, at positions 6 and 7, so the factor count cannot
  // decide. Two or more two-level factors choose 7, fewer choose 6.
  if (k == 8) {
    int twoLevel = 0;
    for (const auto& factor : d.factors)
      if (factor->GetLevelCount() == 2) ++twoLevel;
    return twoLevel >= 2 ? 7 : 6;
  }
  // The position in this list is the subtype that gets stored, so the order of the entries
  // matters: 4 factors give 2 and 13 factors give 9. A count that is not listed gives 0.
  static constexpr int kFactorsOfArray[] = {3, 7, 4, 11, 15, 5, 8, 8, 6, 13, 22, 31, 10, 23, 16, 12, 26, 63, 21};
  int found = 0;
  for (int i = 0; i < static_cast<int>(std::size(kFactorsOfArray)); ++i)
    if (kFactorsOfArray[i] == k) found = i;
  return found;
}

int DictionaryMeasure::ReplicateCount() {
  switch (d.designType) {
    case kDesignFullFactorial: {
      // Counts whole copies of the full set of level combinations: 2 x 3 x 2 levels with 26 runs
      // give 2. The product is a double because many factors would overflow an int. A factor
      // without levels makes it 0, and the test below then avoids the division.
      double combinations = 1.0;
      for (const auto& factor : d.factors) combinations *= factor->GetLevelCount();
      return combinations >= 1.0 ? static_cast<int>(std::floor(N / combinations)) : 0;
    }
    case kDesignTwoLevelFactorial: {
      // The number of full factors comes from the dictionary when it is there, otherwise all
      // factors count. With 20 runs, 4 of them centre runs, and 3 full factors the result is 16 /
      // 8 = 2. The cap of 1000 keeps the power within the range of a double.
      int f = ReadInt(DictKey::kFacFullFactors, 0);
      if (f <= 0) f = k;
      return static_cast<int>(std::trunc((N - n) / std::ldexp(1.0, std::min(f, 1000))));
    }
    case kDesignSimplexLattice:
    case kDesignSimplexCentroid:
      return r;
    default:
      // The same rule as for the lack-of-fit count: one more than the factors, at most 5, so 3
      // factors give 4 and 10 give 5.
      return std::min(k + 1, 5);
  }
}

int DictionaryMeasure::SimplexAugment() {
  // A simplex centroid design in k components has 2^k - 1 distinct blends. With 3 components that
  // is 7, so 10 runs of which 2 are repeats leave 8 distinct ones, and the design counts as
  // augmented.
  if (d.designType == kDesignSimplexCentroid) return r + std::ldexp(1.0, std::min(k, 1000)) - 1 < N ? 1 : 0;
  if (d.designType != kDesignSimplexLattice) return 0;
  OoChoiceList orders;
  MixtureOrderNames(orders, Traits(), 15);
  const bool noSlack = d.slackComponent == -1;
  // The position in the list is used below, not the id, so the entries that do not apply to this
  // many components must be removed before IndexOfId is asked.
  if (k >= 14) {
    orders.RemoveId(noSlack ? -4 : 6);
    orders.RemoveId(noSlack ? -3 : 5);
  }
  if (k > 13) {
    orders.RemoveId(4);
    orders.RemoveId(3);
  }
  if (k > 30) orders.RemoveId(2);
  int j = orders.IndexOfId(DesignModel().ClassifyOrder(Traits(), 0));
  // With a slack component the positions move down to line up with those of the other case: 2
  // becomes 1, 3 also becomes 1 and 4 becomes 2.
  if (!noSlack) j = j - 1 < 2 ? j - 1 : j - 2;
  const int t = j == 3 ? 2 : j;
  // A simplex lattice of degree t + 1 in k components has C(t + k, t + 1) points. With t 1 and k 3
  // that is C(4, 2) = 6, so more than 6 runs beyond the repeats mean added points.
  return BinomialCoefficient(t + k, t + 1) < N - r ? 1 : 0;
}

// The groups are asked in turn and the first that knows the id ends the search. Knowing a key does
// not always mean storing it: the model orders can stay missing when there is no model to
// classify.
void DictionaryMeasure::Fill(const OoDictionaryKey& key) {
  const int id = key.id;
  if (FillCountKey(id) || FillFactorialKey(id) || FillCentralCompositeKey(id) || FillMixtureKey(id)) return;
  FillOptimalKey(id);
}

bool DictionaryMeasure::FillCountKey(int id) {
  using namespace DictKey;
  switch (id) {
    case kCatFacCount:
      Store(id, OoValue(d.CountFactorsOfType(kFactorCategoric, false, true)));
      return true;
    case kNumFacCount:
      Store(id, OoValue(d.CountFactorsOfType(kFactorNumeric, false, true)));
      return true;
    case kMixFacCount:
      // Both groups are recorded; a design without a second group has none
      // there (a builder reading the key back takes 0, not its own default).
      Store(id, OoValue(d.CountFactorsOfType(kFactorMixture, false, true)), 0);
      Store(id, OoValue(d.CountFactorsOfType(kFactorMixture2, false, true)), 1);
      return true;
    case kCenterPointCount:
      // A two-level factorial records centre points per block, other designs their total. With 8
      // centre runs in 2 blocks the first stores 4 and the others 8; std::max guards the division
      // when there are no blocks.
      Store(id, OoValue(d.designType == kDesignTwoLevelFactorial ? n / std::max(b, 1) : n));
      return true;
    case kBlockCount:
      Store(id, OoValue(b));
      return true;
    case kReplicateCount:
      Store(id, OoValue(ReplicateCount()));
      return true;
    // 1 when there are as many replicates as blocks. The replicate count is read from the
    // dictionary, not measured here, and 0 is stored when it cannot be read.
    case kGFDBlockReplicates: {
      OoValue replicates;
      const bool equal = dict.GetValue(kReplicateCount, replicates, -1) && replicates.ToInt() == b;
      Store(id, OoValue(equal ? 1 : 0));
      return true;
    }
    case kTaguchiSubType:
      Store(id, OoValue(TaguchiSubType()));
      return true;
    case kDummyRows:
      Store(id, OoValue(N));
      return true;
    case kNumGroups:
    case kNumSubgroups: {
      // Counts distinct numbers, so gaps in the numbering do no harm: runs in groups 1, 1, 2 and 5
      // give 3.
      std::set<int> numbers;
      for (const OoDesignPointInfo& run : d.GetRuns()) numbers.insert(id == kNumGroups ? run.group : run.secondGroup);
      Store(id, OoValue(static_cast<int>(numbers.size())));
      return true;
    }
    case kRunCount:
      // The distinct runs apart from centre points: 8 factorial and 4 centre runs in one block,
      // with r 3, give 12 - 3 - 1 = 8.
      Store(id, OoValue(N - r - c));
      return true;
    case kVarianceRatio:
      Store(id, OoValue(1.0));
      return true;
    default:
      return false;
  }
}

// Fractional factorial, minimum-run and split-plot keys.
bool DictionaryMeasure::FillFactorialKey(int id) {
  using namespace DictKey;
  switch (id) {
    case kFacFullFactors:
      // The largest two-level full factorial that fits into the distinct non-centre runs: 5
      // factors in 16 such runs give 4.
      Store(id, OoValue(LargestPowerOfTwo(k, static_cast<long long>(N) - r - c)));
      return true;
    // Base factors and generators are not worked out from the runs: the counts become 0 and each
    // list key gets one empty text at position 0.
    case kFacBaseFactors:
    case kFacFactorGens:
    case kFacBlockGens:
    case kFacGroupGens:
      Store(id, OoValue(0));
      return true;
    case kFacBaseFactor:
    case kFacFactorGen:
    case kFacBlockGen:
    case kFacGroupGen:
      Store(id, OoValue(std::string()), 0);
      return true;
    case kUseExtraMinResIVRuns:
      // A minimum-run resolution IV design needs two runs per factor, so anything beyond that is
      // extra: 6 factors with 14 non-centre runs give 1, with 12 they give 0.
      Store(id, OoValue(2 * k < N - n ? 1 : 0));
      return true;
    case kWPFactors:
      // Factors that are not easy to change are counted as whole-plot factors.
      Store(id, OoValue(d.HasHardToChangeFactors() ? std::max(0, k - EasyFactorCount()) : 0));
      return true;
    case kWPFullFactors: {
      int value = 0;
      if (d.HasHardToChangeFactors()) {
        const int e = EasyFactorCount();
        const int w = k - e;
        const int q = LargestPowerOfTwo(k, static_cast<long long>(N) - r - c);
        // When q covers all w whole-plot factors, each of them is a full factor. Otherwise one of
        // the q is left for the subplots as long as there are easy factors: q 4 and w 5 give 3
        // with easy factors and 4 without.
        value = q >= w ? w : (e > 0 ? q - 1 : q);
      }
      Store(id, OoValue(value));
      return true;
    }
    default:
      return false;
  }
}

bool DictionaryMeasure::FillCentralCompositeKey(int id) {
  using namespace DictKey;
  switch (id) {
    case kCCDType:
      FindCore();
      Store(id, OoValue(core->first));
      return true;
    case kCCDFraction:
      FindCore();
      Store(id, OoValue(core->second));
      return true;
    case kCCDAlphaType:
      FindAlpha();
      Store(id, OoValue(alpha->first));
      return true;
    case kCCDAlphaUser:
      FindAlpha();
      // The measured distance is stored just for a user-set alpha; for the other types the type
      // code takes its place.
      Store(id, alpha->first == kAlphaUser ? OoValue(alpha->second) : OoValue(alpha->first));
      return true;
    case kCCDCtrPerAxialBlk:
      // A single block holds factorial and axial runs together, so all its centre runs go under
      // this key and the factorial blocks get 0 below.
      Store(id, OoValue(b == 1 ? n : CentreRunsInLastBlock()));
      return true;
    case kCCDCtrPerFacBlk:
      // The blocks before the last share the remaining centre runs evenly: 10 centre runs in 3
      // blocks, 2 of them in the last, give 8 / 2 = 4. Testing for fewer than 2 blocks also keeps
      // the divisor above 0.
      Store(id, OoValue(b < 2 ? 0 : (n - CentreRunsInLastBlock()) / (b - 1)));
      return true;
    case kCCDFacReps:
    case kCCDAxialReps: {
      // The first run of the type speaks for all of them; a design without such a run is recorded
      // with one replicate.
      const int run = FirstRunOfType(id == kCCDFacReps ? kPointFactorial : kPointAxial);
      Store(id, OoValue(run < 0 ? 1 : CopiesOf(run)));
      return true;
    }
    case kCCDEntry:
      Store(id, OoValue(0));
      return true;
    default:
      return false;
  }
}

bool DictionaryMeasure::FillMixtureKey(int id) {
  using namespace DictKey;
  switch (id) {
    case kMixScrIsSimplex:
      Store(id, OoValue(d.designType == kDesignSimplexScreening ? 1 : 0));
      return true;
    case kMixScrIncAxialCB:
    case kMixScrIncCentroids: {
      const int type = id == kMixScrIncAxialCB ? kPointAxialCB : kPointFiveBlend;
      // One run of the type is enough to count the option as chosen.
      Store(id, OoValue(FirstRunOfType(type) >= 0 ? 1 : 0));
      return true;
    }
    case kMixScrVerticesDesired: {
      int vertices = 0;
      for (int run = 0; run < N; ++run)
        if (IsType(run, kPointVertex)) ++vertices;
      // Counts runs and not distinct vertices, so a vertex run twice adds 2.
      Store(id, OoValue(vertices));
      return true;
    }
    case kSimplexAugment:
      Store(id, OoValue(SimplexAugment()));
      return true;
    case kMixModelOrder: {
      const std::vector<OoMixtureGroup>& groups = Traits().GetComponentGroups();
      // With component groups each group's own order is stored at the group's position. Without
      // them the design model is classified as a whole, and an empty model stores nothing, which
      // leaves the key missing.
      if (groups.empty()) {
        if (!DesignModel().IsEmpty()) Store(id, OoValue(DesignModel().ClassifyOrder(Traits(), 0)), 0);
      } else {
        for (std::size_t i = 0; i < groups.size(); ++i) Store(id, OoValue(groups[i].modelOrder), static_cast<int>(i));
      }
      return true;
    }
    default:
      return false;
  }
}

// Optimal build settings and the process model order.
bool DictionaryMeasure::FillOptimalKey(int id) {
  using namespace DictKey;
  switch (id) {
    // These settings belong to the search that built a design and are not measured from its runs,
    // so they get 0.
    case kOptimalType:
    case kBuildModelPoint:
    case kFailedBuildAttempts:
    case kForceCatBalance:
    case kBuildTime:
    case kNumCenterGroups:
      Store(id, OoValue(0));
      return true;
    case kUseCandidateType:
      Store(id, OoValue(std::string()), 0);
      return true;
    case kOptCoordExch:
    case kOptPointExch:
      Store(id, OoValue(1));
      return true;
    case kOptLOFCount:
      Store(id, OoValue(std::min(k + 1, 5)));
      return true;
    case kOptModelCount: {
      const OoModelSpace space(&d);
      // TrimOptimalCounts later reads this number as the runs the model itself needs.
      Store(id, OoValue(space.CountModelColumns(DesignModel(), kAllChangeClasses)));
      return true;
    }
    case kBuildCandMethod: {
      const bool coordinate = ReadInt(kOptCoordExch, 0) != 0;
      const bool point = ReadInt(kOptPointExch, 0) != 0;
      // 0 stands for both exchanges, 2 for point exchange alone and 1 for the remaining cases.
      // Both flags are read from the dictionary and count as off when they cannot be read.
      Store(id, OoValue(coordinate && point ? 0 : (point ? 2 : 1)));
      return true;
    }
    case kProcessModelOrder:
      // Without process factors, or without a model to measure (a
      // description), the key stays missing: a build takes its family's order.
      if (d.HasProcessFactors() && !DesignModel().IsEmpty())
        Store(id, OoValue(DesignModel().ClassifyOrder(Traits(), 1)));
      return true;
    default:
      return false;
  }
}

// An optimal design's centre-point, lack-of-fit and replicate counts, with
// its model points, cannot ask for more runs than it has: the excess is taken
// from them in that order.
void TrimOptimalCounts(OoDesign& design) {
  OoDesignDictionary& dict = *design.dictionary;
  auto read = [&dict](int id) {
    OoValue value;
    return dict.GetValue(id, value, -1) ? value.ToInt() : 0;
  };
  const int m = read(DictKey::kOptModelCount);
  const int z = read(DictKey::kCenterPointCount);
  const int p = read(DictKey::kReplicateCount);
  const int l = read(DictKey::kOptLOFCount);
  // Added up in 64 bits, so large stored counts cannot overflow. With 20 runs, 12 model points, 2
  // centre points, 5 lack-of-fit points and 5 replicates the excess is 4: the centre points drop
  // to 0 and the lack-of-fit points to 3. Model points are never reduced, even when they alone
  // exceed the runs.
  long long excess = static_cast<long long>(l) + p + z + m - design.GetRunCount();
  for (const auto& [id, count] : {std::pair{DictKey::kCenterPointCount, z}, std::pair{DictKey::kOptLOFCount, l},
                                  std::pair{DictKey::kReplicateCount, p}}) {
    if (excess <= 0) break;
    // A key that the dictionary does not have is passed over, and the excess moves on to the next
    // count.
    if (count <= 0 || !dict.HasKey(id)) continue;
    const int taken = static_cast<int>(std::min<long long>(count, excess));
    dict.SetValue(id, OoValue(count - taken), -1);
    excess -= taken;
  }
}

}  // namespace

bool OoDesign::IsDictionaryComplete() const { return dictionary->CountMissingKeys() == 0; }

// Fills the missing keys with values measured from the design and leaves keys that already have
// one alone, except that an optimal design's counts may be trimmed. The steps depend on each
// other: the kind is set before the missing keys are asked for, and the analyses are prepared
// before repeated runs are counted, which the fill relies on.
bool SyncDesignDictionary(OoDesign& design, EDictionaryPreparation preparation) {
  OoDesignDictionary& dict = *design.dictionary;
  dict.SetDesignKind(design.studyType, design.designType, design.randomizationKind);
  // An optimal design's counts are held to its runs whether or not a key
  // was missing, so that a study syncs to the same settings every time.
  if (dict.CountMissingKeys() == 0) {
    // Without runs the whole sum would be excess and every trimmed count would fall to 0, so a
    // design with no runs is left as it is.
    if (design.designType == kDesignOptimal && design.GetRunCount() >= 1) TrimOptimalCounts(design);
    return true;
  }

  // Values below -1 are raised to -1, which SimplexAugment reads as no slack component. This comes
  // before any traits are made from the number.
  design.slackComponent = std::max(design.slackComponent, -1);
  DictionaryMeasure measure(design);
  // Held by value, so that storing keys in the loop below does not change the list being walked.
  const OoZRArray<OoDictionaryKey> missing = dict.GetMissingKeys();
  std::string names;
  for (const OoDictionaryKey& key : missing) {
    if (!names.empty()) names += "\n";
    names += key.GetName(-1);
  }
  if (preparation == EDictionaryPreparation::kDesignLevelOnly)
    design.PrepareAnalysis(-1);
  else
    design.PrepareAllAnalyses();
  // Needs the design-level record, so it must follow the preparation above and come before the
  // first Fill.
  measure.CountRepeatedRuns();

  for (const OoDictionaryKey& key : missing) measure.Fill(key);

  // The names gathered above serve just this message, which appears when the test preference is
  // on.
  if (!missing.empty() && GetTestPrefs().GetFlag(OoTestPrefs::kShowMissingDictKeys)) {
    QueueMessage(kMsgDictionaryRebuilt, names);
    AskQueuedMessage(0);
  }

  // The filled counts are measured or defaulted one by one, so together they can exceed the runs.
  if (design.designType == kDesignOptimal && design.GetRunCount() >= 1) TrimOptimalCounts(design);
  return true;
}

// ============================================================ build settings of an XML design file

namespace {

void StoreIfKey(OoDesignDictionary& dict, int id, const OoValue& value) {
  if (dict.HasKey(id)) dict.SetValue(id, value, -1);
}

// A list's length under countId and its items under itemId; nothing for an
// empty list.
template <class List>
void StoreList(OoDesignDictionary& dict, int countId, int itemId, const List& list) {
  if (list.empty()) return;
  dict.SetValue(countId, OoValue(static_cast<int>(list.size())), -1);
  for (std::size_t i = 0; i < list.size(); ++i) dict.SetValue(itemId, OoValue(list[i]), static_cast<int>(i));
}

// The settings every family keeps when its dictionary has the key.
void StoreCommonSettings(OoDesignDictionary& dict, const OoBuildInfo& settings) {
  using namespace DictKey;
  StoreIfKey(dict, kCenterPointCount, OoValue(settings.noOfCenterPoints));
  StoreIfKey(dict, kReplicateCount, OoValue(settings.noOfReplicates));
  StoreIfKey(dict, kBuildTime, OoValue(settings.buildTime));
  StoreIfKey(dict, kVarianceRatio, OoValue(settings.varianceRatio));
  // A count of 0 or 1 is not stored, so the block count key keeps whatever state it had.
  if (settings.blockCount > 1) StoreIfKey(dict, kBlockCount, OoValue(settings.blockCount));
}

// The full-factor count (from the run count when the file's is out of range),
// the generator lists and the replicates.
void StoreTwoLevelSettings(const OoDesign& design, OoDesignDictionary& dict, const OoBuildInfo& settings) {
  using namespace DictKey;
  const int k = design.GetFactorCount(true);
  // At least 1, because it is the divisor below.
  const int replicates = std::max(settings.noOfReplicates, 1);
  int fullFactors = settings.noOfFullFactors;
  if (fullFactors < 1 || fullFactors > k) {
    // With 20 runs, 4 centre points and 1 replicate, 16 runs remain, which gives 4 full factors
    // when the design has that many. When no more than one run per replicate is left, all factors
    // are taken as full.
    const int perReplicate = (design.GetRunCount() - settings.noOfCenterPoints) / replicates;
    fullFactors = perReplicate > 1 ? LargestPowerOfTwo(k, perReplicate) : k;
  }
  dict.SetValue(kFacFullFactors, OoValue(fullFactors), -1);
  StoreList(dict, kFacBaseFactors, kFacBaseFactor, settings.baseFactors);
  StoreList(dict, kFacFactorGens, kFacFactorGen, settings.factorGenerators);
  StoreList(dict, kFacBlockGens, kFacBlockGen, settings.blockGenerators);
  StoreList(dict, kFacGroupGens, kFacGroupGen, settings.groupGenerators);
  // Replaces the count that StoreCommonSettings has just stored, so a file value of 0 ends up as 1
  // here.
  StoreIfKey(dict, kReplicateCount, OoValue(replicates));
}

void StoreCentralCompositeSettings(const OoDesign& design, OoDesignDictionary& dict, const OoBuildInfo& settings) {
  using namespace DictKey;
  auto store = [&dict](int id, const OoValue& value) { dict.SetValue(id, value, -1); };
  store(kCCDAlphaType, OoValue(settings.alphaType));
  // The distance is kept just for a user-set alpha, where the type does not determine it.
  if (settings.alphaType == kAlphaUser) store(kCCDAlphaUser, OoValue(settings.alpha));
  store(kCCDType, OoValue(settings.ccdType));
  store(kCCDFraction, OoValue(settings.ccdFraction));
  store(kCCDFacReps, OoValue(std::max(settings.noOfFactorialReps, 1)));
  store(kCCDAxialReps, OoValue(std::max(settings.noOfAxialReplicates, 1)));
  const int blocks = design.GetBlockCount();
  if (blocks > 1) {
    // The same split that FillCentralCompositeKey measures from the runs: 8 centre points in 3
    // blocks with 2 in the axial block leave 6 / 2 = 3 for each factorial block. A single block
    // puts them all under the axial key.
    store(kCCDCtrPerFacBlk, OoValue((settings.noOfCenterPoints - settings.noOfCtrPerAxialBlk) / (blocks - 1)));
    store(kCCDCtrPerAxialBlk, OoValue(settings.noOfCtrPerAxialBlk));
  } else {
    store(kCCDCtrPerFacBlk, OoValue(0));
    store(kCCDCtrPerAxialBlk, OoValue(settings.noOfCenterPoints));
  }
}

// The search settings only an optimal build has.
void StoreOptimalSearchSettings(OoDesignDictionary& dict, const OoBuildInfo& settings) {
  using namespace DictKey;
  auto store = [&dict](int id, const OoValue& value) { dict.SetValue(id, value, -1); };
  store(kOptCoordExch, OoValue(settings.coordinateExchange ? 1 : 0));
  store(kOptPointExch, OoValue(settings.pointExchange ? 1 : 0));
  store(kBuildCandMethod, OoValue(settings.candMethodUsed));
  store(kBuildModelPoint, OoValue(settings.modelPointTypeUsed));
  store(kFailedBuildAttempts, OoValue(settings.failedAttempts));
  store(kOptLOFCount, OoValue(settings.noOfLackOfFit));
  store(kOptModelCount, OoValue(settings.noOfModelPoints));
  store(kOptimalType, OoValue(settings.optimality));
}

// What optimal and user-defined designs share: model orders, the balance and
// group settings, and the candidate point types of each space.
void StoreOptimalAndUserDefinedSettings(const OoDesign& design, OoDesignDictionary& dict, const OoBuildInfo& settings) {
  using namespace DictKey;
  auto store = [&dict](int id, const OoValue& value, int index = -1) { dict.SetValue(id, value, index); };
  // A mixture study skips the process order, the balance and the groups; a combined study passes
  // through here and through the mixture orders below.
  if (design.studyType != kStudyMixture) {
    if (design.HasProcessFactors() && settings.processOrderRead)
      store(kProcessModelOrder, OoValue(settings.processOrder));
    if (design.designType != kDesignUserDefined) {
      store(kForceCatBalance, OoValue(settings.forceCategoricBalance ? 1 : 0));
      if (design.randomizationKind == kSplitPlotRuns) {
        // A group count of 0 is not stored, while the centre group count is stored even when it is
        // 0.
        if (settings.noOfGroups > 0) store(kNumGroups, OoValue(settings.noOfGroups));
        store(kNumCenterGroups, OoValue(settings.noOfCenterGroups));
      }
    }
  }
  if (design.studyType == kStudyMixture) {
    if (settings.mixOrderRead) store(kMixModelOrder, OoValue(settings.mixOrder));
  } else if (design.studyType == kStudyCombined) {
    // Positions 0 and 1 hold the orders of the two mixture groups; an empty order is not stored
    // and leaves its position as it was.
    if (settings.mixOrderRead && settings.mixOrder != kOrderEmpty) store(kMixModelOrder, OoValue(settings.mixOrder), 0);
    if (settings.mix2Order != kOrderEmpty) store(kMixModelOrder, OoValue(settings.mix2Order), 1);
  }
  if (design.studyType == kStudyFactorial) return;
  for (const auto& [space, pointTypes] : settings.candidatePointTypes) {
    if (pointTypes.empty()) continue;
    std::string text;
    // Every code is followed by a comma, the last one too: types 1 and 4 give "1,4,".
    for (int type : pointTypes) text += std::to_string(type) + ",";
    store(kUseCandidateType, OoValue(text), space);
  }
}

}  // namespace

// The counterpart of the measuring above: values come from the settings read and not from the
// runs. The common settings go first, so that a family can then overwrite them, as the two-level
// factorial does with its replicates. Keys not set here stay as they are, and SyncDesignDictionary
// can still measure the missing ones.
bool OoDesign::ApplyBuildInfo(const OoBuildInfo& settings) {
  OoDesignDictionary& dict = *dictionary;
  dict.SetDesignKind(studyType, designType, randomizationKind);
  auto store = [&dict](int id, const OoValue& value) { dict.SetValue(id, value, -1); };
  using namespace DictKey;
  StoreCommonSettings(dict, settings);
  switch (designType) {
    case kDesignOneFactor:
      if (settings.processOrderRead) store(kProcessModelOrder, OoValue(settings.processOrder));
      break;
    case kDesignTwoLevelFactorial:
      StoreTwoLevelSettings(*this, dict, settings);
      break;
    case kDesignCentralComposite:
      StoreCentralCompositeSettings(*this, dict, settings);
      break;
    case kDesignOptimal:
    // The distance-based designs store the same search settings as an optimal design.
    case kDesignDistanceBased:
    case kDesignModifiedDistance:
      StoreOptimalSearchSettings(dict, settings);
      StoreOptimalAndUserDefinedSettings(*this, dict, settings);
      break;
    case kDesignUserDefined:
      StoreOptimalAndUserDefinedSettings(*this, dict, settings);
      break;
    case kDesignSimplexLattice:
    case kDesignSimplexCentroid:
      store(kMixModelOrder, OoValue(settings.mixOrder));
      store(kSimplexAugment, OoValue(settings.augmentDesign ? 1 : 0));
      break;
    case kDesignSimplexScreening:
      store(kMixScrIncAxialCB, OoValue(settings.includeAxialCB ? 1 : 0));
      store(kMixScrIncCentroids, OoValue(settings.includeCentroids ? 1 : 0));
      break;
    case kDesignNonSimplexScreening:
      store(kMixScrVerticesDesired, OoValue(settings.noOfVerticesDesired));
      break;
    case kDesignHistoricalData:
    case kDesignSimpleSample:
      store(kDummyRows, OoValue(settings.rows));
      break;
    case kDesignMinRunResIV:
      store(kUseExtraMinResIVRuns, OoValue(settings.extraMinResIVRuns ? 1 : 0));
      break;
    default:
      // Other families keep just the common settings stored before the switch.
      break;
  }
  return true;
}
