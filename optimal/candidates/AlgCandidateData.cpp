/*
 * Manages the choices behind the candidate points of a design search: algorithm, criterion, the
 * kinds of points each factor space contributes, and the resulting totals. The constructor derives
 * flags and spaces from the factors, and RefreshChoices then settles the rest in a fixed order.
 * Much of the outcome is written into the counts record, which the caller supplies and which must
 * not be null, so several methods communicate through it. A new model or new constraints may
 * switch the algorithm; a model also resets the chosen kinds. The two derived classes adjust the
 * flags for all-categoric and user-defined candidate sets.
 */
#include "optimal/candidates/AlgCandidateData.h"

#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/OoCandidateSpace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// SetConstraints treats a factor with a coefficient no larger than this as absent from the
// constraint.
constexpr double kZeroCoefficient = 3e-12;

// Button set of a Yes/No question.
constexpr int kYesNoButtons = 2;

void ShowQueued() { ShowQueuedMessageOver(nullptr, -1, std::string(), {}); }

bool IsHardToChange(const OoFactorInfo& f) {
  return f.changeClass == kChangeClassHard || f.changeClass == kChangeClassVeryHard;
}

// Large totals stop at the limit instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int ClampToInt(std::int64_t n) {
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

// The keys are the criterion ids that RefreshChoices puts in its list, so both have to change
// together.
std::map<int, std::string> CriterionDescriptions() {
  return {
      {0,
       "D-optimality produces a design that best estimates the effects of the factors, which is particularly "
       "suited for screening studies. The algorithm picks points that minimize the volume of the confidence "
       "ellipsoid for the coefficients (i.e. it minimizes the determinant of the X'X inverse matrix)."},
      {1,
       "Distance-base design, not recommended by us, scatters points throughout your experimental region. The "
       "algorithm starts from a vertex and then adds points that maximize the minimum Euclidean distance from "
       "points already in the design."},
      {2,
       "Modified distance, not recommended by us, modifies selection of the model points by distance to ensure "
       "each point selected increases the rank of the design matrix, until the rank is equal to the number of "
       "model coefficients. This ensures the design will be able to estimate all the coefficients in the "
       "polynomial."},
      {3,
       "A-optimal design minimizes the average variance of the polynomial coefficients. The algorithm picks "
       "points that minimize the trace of the X'X inverse matrix."},
      {4,
       "I-optimal designs (also called IV or Integrated Variance) provide lower average prediction variance "
       "across your region of experimentation. I-optimality is desirable for response surface methods (RSM) "
       "where prediction is important. The algorithm picks points that minimize the integral of the prediction "
       "variance across the design space."},
  };
}

// Keyed by the value GetAlgorithm returns.
std::map<int, std::string> AlgorithmDescriptions() {
  return {
      {0,
       "'Best' will try both Point Exchange and Coordinate Exchange searches of the design space. This could "
       "result in some unusual combinations of factors. If you require certain candidates or combinations of "
       "factors, switch to Point Exchange."},
      {1,
       "Coordinate Exchange searches the entire design space for the best design points. This could result in "
       "some unusual combinations of factors. If you require certain candidates or combinations of factors, "
       "switch to Point Exchange."},
      {2,
       "Point Exchange searches a set of candidates for the best design points. The candidates can be generated "
       "by the program, or read in from a file."},
  };
}

}  // namespace

// ====================================================================== OoCandidateKinds

void OoCandidateKinds::SetKind(int kind, bool on) {
  // Kinds outside the array are ignored. A switched-on kind stores its own code above the base,
  // not a plain 1.
  if (kind < 0 || kind >= kCandidateKindCount) return;
  switchPerKind[static_cast<std::size_t>(kind)] = on ? kCandidateSwitchBase + kind : 0;
}

void OoCandidateKinds::SetAllKinds(bool on) {
  for (int k = 0; k < kCandidateKindCount; ++k) SetKind(k, on);
}

// ====================================================================== construction

AlgCandidateData::AlgCandidateData(const std::vector<OoFactorInfo>& factorList, OoCandidateCounts* countRecord,
                                   int study, OoDesign* designPtr, bool augmenting)
    : AlgCandidateData(factorList, countRecord, study, designPtr, augmenting, false) {}

// The order of the steps matters. The spaces copy hasCategoric, so the categoric flags come first,
// and the algorithm has to be read from the counts before RefreshChoices overwrites its flags
// there. The design may be null, but the counts record is used without a check.
AlgCandidateData::AlgCandidateData(const std::vector<OoFactorInfo>& factorList, OoCandidateCounts* countRecord,
                                   int study, OoDesign* designPtr, bool augmenting, bool userDefinedSet)
    : studyType(study),
      augment(augmenting),
      counts(countRecord),
      points(std::make_unique<OoPointSet>()),
      factors(factorList),
      design(designPtr) {
  changeClass2 = design != nullptr && design->HasHardToChangeFactors(kChangeClassVeryHard);
  changeClass1 = design != nullptr && design->HasHardToChangeFactors(kChangeClassHard);
  SetCategoricFlags();
  CopyHeldConstantFlags();
  ChooseAlgorithmFromCounts();
  MakeTraitsForAnalysis();
  const std::array<int, 4> perType = MakeSpacesPerFactorType();

  // Too many factors for point exchange (a user-defined set has no
  // coordinate exchange to switch to).
  const int numericCount = perType[kFactorNumeric];
  // Thirteen numeric factors, or fifteen factors in all, bring up a question; from twenty numeric
  // factors on the switch is forced.
  if (!userDefinedSet && counts->optimalSearch == 1 && (numericCount > 12 || factors.size() > 14))
    SwitchToCoordinateExchange(numericCount > 19, -1);

  SetBlockChoicesAndMixtureGroups();
  // Has to precede RefreshChoices, which offers only criterion 0 for a split plot.
  if (IsSplitPlot()) {
    replicatesAllowed = 0;
    counts->optimalityCriterion = 0;
    centerPointsAllowed = 0;
  }

  criterionDescriptions = CriterionDescriptions();
  algorithmDescriptions = AlgorithmDescriptions();
  // Widening the first term makes the whole sum 64-bit.
  totalRuns = static_cast<std::int64_t>(counts->lackOfFitPoints) + counts->replicates + counts->centerPoints +
              counts->modelPoints + counts->requiredModelPoints;
  // This may replace the criterion, so the texts are looked up only afterwards.
  RefreshChoices();
  // Set again because a switch earlier in this constructor looked up its text before the
  // descriptions were filled in.
  algorithmText = algorithmDescriptions[GetAlgorithm()];
  criterionText = criterionDescriptions[counts->optimalityCriterion];
}

void AlgCandidateData::SetCategoricFlags() {
  const int categoricCount = CountFactorsOfKind(kFactorCategoric);
  if (categoricCount > 0) {
    hasCategoric = 1;
    allCategoric = categoricCount == static_cast<int>(factors.size()) ? 1 : 0;
  } else {
    hasCategoric = 0;
    allCategoric = 0;
  }
  categoricBalancePossible = (hasCategoric != 0 && !IsSplitPlot()) ? 1 : 0;
  // A balance request left in the counts is withdrawn when balancing is impossible.
  if (categoricBalancePossible == 0) {
    counts->forceCategoricBalance = 0;
    counts->balanceTolerance = 0.0;
  }
}

// Held-constant flags go to the design's factors; blocks; pseudo coding.
void AlgCandidateData::CopyHeldConstantFlags() {
  if (design != nullptr) {
    // The two factor lists may differ in length, so the copy stops at the shorter one. It writes
    // into the caller's design.
    const int designFactors = design->GetFactorCount(true);
    for (std::size_t i = 0; i < factors.size() && static_cast<int>(i) < designFactors; ++i)
      design->GetFactor(static_cast<int>(i))->heldConstant = factors[i].heldConstant;
    // At least one block is assumed, as the block index below is this count less one.
    blockCount = std::max(design->GetBlockCount(), 1);
  }
  // Stays true without mixture factors; otherwise the last mixture factor decides.
  mixtureLowerPseudo = true;
  for (const OoFactorInfo& f : factors)
    if (f.IsMixture()) mixtureLowerPseudo = f.lPseudo;
}

// Reads the flags as left in the counts. If neither is set, point exchange is chosen.
void AlgCandidateData::ChooseAlgorithmFromCounts() {
  if (counts->coordinateExchangeRuns != 0 && counts->pointExchangeRuns != 0)
    chosenAlgorithm = kAlgorithmBest;
  else if (counts->coordinateExchangeRuns != 0)
    chosenAlgorithm = kAlgorithmCoordinate;
  else
    chosenAlgorithm = kAlgorithmPoint;
}

void AlgCandidateData::MakeTraitsForAnalysis() {
  analysisKind = std::max(counts->analysisKind, -1);
  if (design != nullptr) {
    traits = design->MakeAnalysisTraits(OoDesign::AnalysisFamilyOfStudy(studyType), analysisKind);
    if (!augment && traits) traits->SetDesignModelOrder(1);
  }
}

// One space per factor type; categoric factors are crossed into the other
// spaces unless they are the only type. Returns the factor count per type.
std::array<int, 4> AlgCandidateData::MakeSpacesPerFactorType() {
  // A factor whose kind is outside 0 to 3 is counted under no type and so gets no space.
  std::array<int, 4> perType{};
  for (const OoFactorInfo& f : factors)
    if (f.kind >= 0 && f.kind <= 3) ++perType[static_cast<std::size_t>(f.kind)];
  // Three numeric factors and one categoric give a single numeric space with a factor count of 3.
  // The categoric factor enters only later, through the level product in ComputeCandidateTotals.
  const int typesPresent = static_cast<int>(std::count_if(perType.begin(), perType.end(), [](int n) { return n > 0; }));
  for (int type = 0; type < 4; ++type) {
    const int n = perType[static_cast<std::size_t>(type)];
    if (n == 0) continue;
    if (typesPresent != 1 && type == kFactorCategoric) continue;
    OoCandidateKinds space;
    space.spaceType = type;
    space.factorCount = n;
    space.hasCategoric = hasCategoric;
    const bool mixture = IsMixtureType(type);
    space.kind5Label = mixture ? "Axial check blends" : "Axial check points";
    space.kind6Label = mixture ? "Interior check blends" : "Interior points";
    space.totalLabel = "Total points:";
    space.dirty = true;
    // A starting value only: RefreshSpaceFlags sets it anew before the constructor ends.
    space.editable = (((type != kFactorCategoric && n < 15) || counts->optimalSearch != 1) && n > 0) ? 1 : 0;
    spaces.push_back(space);
  }
  spaceCount = static_cast<int>(spaces.size());
  return perType;
}

void AlgCandidateData::SetBlockChoicesAndMixtureGroups() {
  if (augment && design != nullptr) {
    std::vector<std::string> names;
    const OoFactor* block = design->GetBlockFactor();
    const int n = design->GetBlockCount();
    for (int i = 0; i < n; ++i) names.push_back(block->levels.LabelAt(i));
    // Taken before "new block" is appended, so the index points at that entry: with two existing
    // blocks it is 2.
    blockIndex = static_cast<int>(names.size());
    names.emplace_back("new block");
    blockChoices.clear();
    for (std::size_t i = 0; i < names.size(); ++i) blockChoices += (i ? "|" : "") + names[i];
    SetMixtureGroups(design->GetMixtureGroups());
  } else {
    blockChoices.clear();
    for (int i = 1; i <= 1000; ++i) blockChoices += (i > 1 ? "|" : "") + std::to_string(i);
    // The choices begin at 1 but the index at 0, so one block selects entry 0.
    blockIndex = blockCount - 1;
    mixtureGroups.clear();
  }
}

AlgCandidateData::~AlgCandidateData() = default;

int AlgCandidateData::CountFactorsOfKind(int kind) const {
  return static_cast<int>(
      std::count_if(factors.begin(), factors.end(), [kind](const OoFactorInfo& f) { return f.kind == kind; }));
}

// Multiplies the level counts of the factors varied over their levels: 3 and 4 levels give 12.
// Returns -1 if the product exceeds 32 bits, and 1 if there is no such factor or one of them has
// no levels.
std::int64_t AlgCandidateData::CategoricLevelProduct() const {
  std::int64_t product = 1;
  bool any = false;
  for (const OoFactorInfo& f : factors) {
    // Goes by CandidateSpaceKind, not by the kind field that CountFactorsOfKind compares.
    if (CandidateSpaceKind(f) != kFactorCategoric) continue;
    any = true;
    product *= std::max(f.GetLevelCount(), 0);
    // Testing after each step keeps the product inside 64 bits, as the next factor is at most a
    // 32-bit int.
    if (product > static_cast<std::int64_t>(UINT32_MAX)) return -1;
  }
  if (!any || product == 0) return 1;
  return product;
}

// ====================================================================== slots

bool AlgCandidateData::IsOptimalSearch() const { return counts->optimalSearch == 1; }

// Moves the search to coordinate exchange. A forced switch only informs and also takes point
// exchange off the list; an unforced one asks first and may be declined. If point exchange is not
// running there is nothing to ask, and the switch happens silently. A message id of -1 selects the
// standard text.
void AlgCandidateData::SwitchToCoordinateExchange(bool force, int messageId) {
  if (counts->pointExchangeRuns == 1) {
    if (force) {
      QueueMessage(messageId == -1 ? kMsgCandidateSetTooLarge : messageId);
      ShowQueued();
    } else {
      // The question is put once per object; later unforced calls return here without switching.
      if (largeSetAsked) return;
      largeSetAsked = true;
      QueueMessage(messageId == -1 ? kMsgAskSwitchLargeSet : messageId);
      if (AskQueuedMessage(kYesNoButtons) == 0) return;
    }
  }
  if (force) pointExchangeAvailable = 0;
  chosenAlgorithm = kAlgorithmCoordinate;
  // Carries the choice into the counts, the choice lists and the candidate totals.
  RefreshChoices();
  algorithmText = algorithmDescriptions[GetAlgorithm()];
}

std::int64_t AlgCandidateData::SumPointCounts() {
  totalRuns = static_cast<std::int64_t>(counts->lackOfFitPoints) + counts->replicates + counts->centerPoints +
              counts->modelPoints + counts->requiredModelPoints;
  return totalRuns;
}

// ====================================================================== search choices

int AlgCandidateData::GetAlgorithm() const {
  // The person's choice counts only while both algorithms are available. If neither is, the answer
  // is coordinate exchange.
  if (coordinateExchangeAvailable != 0 && pointExchangeAvailable != 0) return chosenAlgorithm;
  if (pointExchangeAvailable != 0) return kAlgorithmPoint;
  return kAlgorithmCoordinate;
}

// Brings everything that depends on the algorithm and criterion back in step. The search flags
// come first, because the space flags and totals at the end are worked out from them.
void AlgCandidateData::RefreshChoices() {
  // Effective algorithm and the counts' search flags.
  int a = kAlgorithmCoordinate;
  bool coordinate = true;
  if (coordinateExchangeAvailable != 0 && pointExchangeAvailable != 0) {
    a = chosenAlgorithm;
    coordinate = a == kAlgorithmBest || a == kAlgorithmCoordinate;
  } else if (pointExchangeAvailable != 0) {
    a = kAlgorithmPoint;
    coordinate = false;
  }
  // The best-of-both choice sets both flags. Larger run numbers stored here earlier are reduced to
  // 1.
  counts->coordinateExchangeRuns = coordinate ? 1 : 0;
  counts->pointExchangeRuns = (a == kAlgorithmBest || a == kAlgorithmPoint) ? 1 : 0;

  // Algorithm choices.
  std::vector<std::string> names;
  // The combined choice is offered only if both algorithms can run.
  if (coordinateExchangeAvailable != 0 && pointExchangeAvailable != 0) names.push_back(ExchangeAlgorithmName(0));
  if (coordinateExchangeAvailable != 0) names.push_back(ExchangeAlgorithmName(1));
  if (pointExchangeAvailable != 0) names.push_back(ExchangeAlgorithmName(2));
  algorithmChoices.clear();
  for (std::size_t i = 0; i < names.size(); ++i) algorithmChoices += (i ? "|" : "") + names[i];

  // Criterion list.
  criterionList = OoChoiceList();
  if (IsSplitPlot()) {
    criterionList.Add("D", 0);
  } else {
    criterionList.Add("I", 4);
    criterionList.Add("D", 0);
    criterionList.Add("A", 3);
    // The two distance criteria are not offered when all factors are categoric.
    if (allCategoric == 0) {
      criterionList.Add("Modified distance", 2);
      criterionList.Add("Distance", 1);
    }
  }
  criterionChoices.clear();
  for (int i = 0; i < criterionList.Count(); ++i) criterionChoices += (i ? "|" : "") + criterionList.LabelAt(i);

  // The chosen criterion, falling back to the first entry.
  criterionIndex = std::max(criterionList.IndexOfId(counts->optimalityCriterion), 0);
  // The replacement is stored as well, so the record and the list agree. With only categoric
  // factors, a stored Distance, id 1, turns into I, id 4.
  counts->optimalityCriterion = criterionList.IdAt(criterionIndex);

  // Point exchange in use, space flags, totals.
  pointExchangeInUse = counts->pointExchangeRuns == 1;
  // Needs pointExchangeInUse, set just above.
  RefreshSpaceFlags();
  ComputeCandidateTotals();
}

void AlgCandidateData::RefreshSpaceFlags() {
  kindsEditable = 0;
  const bool categoricDesign = CountFactorsOfKind(kFactorCategoric) > 0;
  for (OoCandidateKinds& space : spaces) {
    // A pure coordinate exchange uses no candidate list, so there are no kinds to edit and no
    // counts to show.
    if (!pointExchangeInUse && IsOptimalSearch()) {
      space.editable = 0;
      space.countsShown = 0;
      space.hasCategoric = 0;
      continue;
    }
    // Points read from a file keep their counts visible below, though their kinds cannot be
    // edited.
    const bool editable =
        !(readFromFile || studyType == kStudyFactorial || space.factorCount < 1 || space.spaceType == kFactorCategoric);
    space.editable = editable ? 1 : 0;
    kindsEditable = space.editable;
    space.countsShown = (editable || readFromFile) ? 1 : 0;
    space.hasCategoric = categoricDesign ? 1 : 0;
  }
}

// ====================================================================== kinds

void AlgCandidateData::DefaultKinds(OoCandidateKinds& space, int spaceType, int factorCount, int order, bool restrict) {
  // Starts with every kind on and takes kinds away. The lower the model order, the more go: a
  // quadratic model loses kPointTripBlend and kPointThirdEdge, a special cubic only the latter,
  // and higher orders none.
  space.SetAllKinds(true);
  const bool mixture = IsMixtureType(spaceType);
  if (restrict) {
    switch (order) {
      case kOrderMean:
      case kOrderLinear:
        for (int k : {kPointCentEdge, kPointPlaneCent, kPointInterior, kPointTripBlend, kPointThirdEdge})
          space.SetKind(k, false);
        break;
      case kOrderTwoFactorOrPartialQuadratic:
        if (!mixture)
          for (int k : {kPointPlaneCent, kPointInterior, kPointTripBlend, kPointThirdEdge}) space.SetKind(k, false);
        else
          for (int k : {kPointTripBlend, kPointThirdEdge}) space.SetKind(k, false);
        break;
      case kOrderLinearSquared:
      case kOrderQuadratic:
        for (int k : {kPointTripBlend, kPointThirdEdge}) space.SetKind(k, false);
        break;
      case kOrderSpecialCubic:
        space.SetKind(kPointThirdEdge, false);
        break;
      default:
        break;
    }
  }
  // Applies even when restrict is false: two or fewer numeric factors, or three or fewer
  // components, go without this kind.
  if ((spaceType == kFactorNumeric && factorCount <= 2) || (mixture && factorCount <= 3))
    space.SetKind(kPointPlaneCent, false);
}

void AlgCandidateData::ChooseDefaultKinds(bool keepEdited) {
  for (OoCandidateKinds& space : spaces) {
    // A space the person edited is skipped only on request; otherwise the edit is lost.
    if (keepEdited && space.userEdited) continue;
    const auto type = static_cast<std::size_t>(space.spaceType);
    // A list stored in the counts takes precedence over the defaults, and an empty one means that
    // nothing was stored.
    if (type < counts->kindsPerType.size() && !counts->kindsPerType[type].empty()) {
      space.SetAllKinds(false);
      for (int code : counts->kindsPerType[type])
        if (code >= 0 && code < kCandidateKindCount) space.SetKind(code, true);
    } else {
      // In an optimal search, criteria other than 0 keep all kinds whatever the model order, so I,
      // id 4, starts from the full set. Criterion 0 is restricted, except in a split plot with
      // several mixtures or with components and process factors together.
      const bool restrict =
          !(IsOptimalSearch() && (counts->optimalityCriterion != 0 || (MultiMixtureOrCombined() && IsSplitPlot())));
      DefaultKinds(space, space.spaceType, space.factorCount, GetModelOrder(space.spaceType), restrict);
    }
    // Makes NeedsCandidates ask for new points while point exchange is in use.
    space.dirty = true;
    space.userEdited = false;
  }
  ComputeCandidateTotals();
}

void AlgCandidateData::StoreChosenKinds() {
  // ChooseDefaultKinds reads these lists back, so the choice survives a later reset. A space with
  // every kind off stores an empty list, which is then read as no choice and brings back the
  // defaults.
  if (counts->kindsPerType.size() < 4) counts->kindsPerType.resize(4);
  for (const OoCandidateKinds& space : spaces) {
    if (space.spaceType < 0 || space.spaceType > 3) continue;
    std::vector<int>& list = counts->kindsPerType[static_cast<std::size_t>(space.spaceType)];
    list.clear();
    for (int k = 0; k < kCandidateKindCount; ++k)
      if (space.IsKindOn(k)) list.push_back(k);
  }
}

// ====================================================================== setup

void AlgCandidateData::SetModel(OoUserModel* newModel) {
  model = newModel;
  // A numeric order above 4 only prompts a question, as the switch is not forced.
  if (IsOptimalSearch() && GetModelOrder(kFactorNumeric) > 4) SwitchToCoordinateExchange(false, -1);
  // Called for its effect on the orders in the counts. The test above skips the call when the
  // search is not optimal.
  GetModelOrder(kFactorNumeric);
  // Comes last, since the default kinds depend on both the model order and the algorithm.
  ChooseDefaultKinds(false);
}

// Stores the constraints and looks for one that ties hard-to-change and easy factors together,
// which rules out point exchange. If A is hard and B easy, A + B <= 10 forces the switch, while
// separate limits on A and on B do not.
void AlgCandidateData::SetConstraints(const std::vector<OoConstraint>& list) {
  constraints = OoConstraintList(list);
  // New constraints make new candidates and a new centre.
  for (OoCandidateKinds& space : spaces) space.dirty = true;
  centroid.clear();
  for (const OoConstraint& c : constraints) {
    bool hard = false;
    bool easy = false;
    for (std::size_t i = 0; i < factors.size(); ++i) {
      if (std::fabs(c.GetCoefficient(static_cast<std::ptrdiff_t>(i))) <= kZeroCoefficient) continue;
      if (IsHardToChange(factors[i]))
        hard = true;
      else if (factors[i].changeClass == kChangeClassEasy)
        easy = true;
    }
    if (hard && easy) {
      SwitchToCoordinateExchange(true, kMsgMixedChangeClassesSwitch);
      // One mixed constraint is enough, and stopping here avoids repeating the message.
      break;
    }
  }
}

void AlgCandidateData::SetMixtureGroups(const std::vector<OoMixtureGroup>& groups) {
  mixtureGroups.clear();
  // Groups whose total is itself a factor are left out here, yet the traits below receive the full
  // list.
  for (const OoMixtureGroup& g : groups)
    if (!g.totalIsFactor) mixtureGroups.push_back(g);
  if (traits) {
    traits->SetComponentGroups(groups);
    traits->SetHasFreeGroups(!mixtureGroups.empty());
  }
}

// True for two or more mixture groups, or for components together with numeric or categoric
// factors.
bool AlgCandidateData::MultiMixtureOrCombined() const {
  if (mixtureGroups.size() > 1) return true;
  const bool components = CountFactorsOfKind(kFactorMixture) + CountFactorsOfKind(kFactorMixture2) > 0;
  const bool process = CountFactorsOfKind(kFactorNumeric) + CountFactorsOfKind(kFactorCategoric) > 0;
  return components && process;
}

int AlgCandidateData::CountMixtureSpaces() const {
  return static_cast<int>(std::count_if(spaces.begin(), spaces.end(),
                                        [](const OoCandidateKinds& s) { return IsMixtureType(s.spaceType); }));
}

int AlgCandidateData::GroupOrderOrModels(int group, bool& reduced) const {
  const auto g = static_cast<std::size_t>(group);
  // An order of 0 means none was chosen for the group, and a group beyond the list is also left to
  // the model. With a chosen order, reduced keeps its earlier value. The last line requires both a
  // model and traits, which GetModelOrder checks.
  if (g < mixtureGroups.size() && mixtureGroups[g].modelOrder != 0) return mixtureGroups[g].modelOrder;
  return model->GetGroupOrderCode(*traits, group, reduced);
}

// Returns the model order for one space type and stores the orders in the counts on the way, so it
// is not a plain getter. Without a model or traits it returns 1 and stores nothing.
int AlgCandidateData::GetModelOrder(int spaceType) {
  if (model == nullptr || !traits) return 1;
  const bool components = CountFactorsOfKind(kFactorMixture) + CountFactorsOfKind(kFactorMixture2) > 0;
  const bool process = CountFactorsOfKind(kFactorNumeric) + CountFactorsOfKind(kFactorCategoric) > 0;
  // Components and process factors in one design have separate orders, so the space type selects
  // which to return. In other designs a single order serves every type.
  if (components && process) {
    bool reduced = false;
    bool extra = false;
    counts->processOrder = model->ClassifyOrderDetailed(*traits, 1, reduced, extra);
    if (!mixtureGroups.empty() && traits->HasComponentGroups()) {
      // A group's own order is the one the person chose for it (the model
      // editor keeps it there); the model's terms decide only without one.
      counts->mixtureOrder1 = GroupOrderOrModels(0, reduced);
      counts->mixtureOrder2 = GroupOrderOrModels(1, reduced);
    } else {
      const int order = model->ClassifyOrderDetailed(*traits, 0, reduced, extra);
      counts->mixtureOrder1 = order;
      counts->mixtureOrder2 = order;
    }
    if (spaceType == kFactorMixture2) return counts->mixtureOrder2;
    if (spaceType == kFactorMixture) return counts->mixtureOrder1;
    return counts->processOrder;
  }
  const int order = model->GetOrderCode(*traits);
  if (studyType == kStudyMixture) counts->mixtureOrder1 = order;
  if (process) counts->processOrder = order;
  return order;
}

// ====================================================================== candidates

bool AlgCandidateData::NeedsCandidates() const {
  // Points read from a file are not regenerated, even when a space is marked dirty.
  if (!pointExchangeInUse || readFromFile) return false;
  if (candidateTotal == 0 || points->IsEmpty()) return true;
  return std::any_of(spaces.begin(), spaces.end(), [](const OoCandidateKinds& s) { return s.dirty; });
}

// Works out how many candidates the chosen kinds give, updates the flags that depend on it, and
// returns the text about removed points. Nothing is recounted for points read from a file or for a
// pure coordinate exchange; the earlier total is then kept.
std::string AlgCandidateData::ComputeCandidateTotals() {
  if (!readFromFile && (counts->pointExchangeRuns == 1 || !IsOptimalSearch())) {
    // Level combinations of the categoric factors (0 when they do not fit 32 bits).
    std::int64_t b = 1;
    const auto varied = [](const OoFactorInfo& f) { return CandidateSpaceKind(f) == kFactorCategoric; };
    const bool levelsVaried = std::any_of(factors.begin(), factors.end(), varied);
    const bool allVaried = std::all_of(factors.begin(), factors.end(), varied);
    if (hasCategoric != 0 || allCategoric != 0 || levelsVaried) {
      const std::int64_t product = CategoricLevelProduct();
      // A product too large for 32 bits becomes 0, which leads to a total of 0 instead of a
      // clamped number that looks real.
      b = product < 0 ? 0 : product;
    }
    // Chosen sums and their product.
    std::int64_t p = 0;
    std::int64_t d = 0;
    for (OoCandidateKinds& space : spaces) {
      std::int64_t sum = 0;
      for (int k = 0; k < kCandidateKindCount; ++k)
        if (space.IsKindOn(k)) sum += space.countPerKind[static_cast<std::size_t>(k)];
      space.chosenSum = ClampToInt(sum);
      space.categoricCombinations = ClampToInt(b);
      if (sum > 0) {
        // Zero stands for no sum yet, so spaces without chosen points do not wipe out the product.
        // The cap keeps repeated multiplication within 64 bits.
        p = p == 0 ? sum : std::min<std::int64_t>(p * sum, kMaxSearchCandidates * 1000);
        if (space.spaceType != kFactorCategoric)
          d = d == 0 ? sum : std::min<std::int64_t>(d * sum, kMaxSearchCandidates * 1000);
      }
    }
    if (allCategoric != 0) {
      // Every level combination is a candidate.
      candidateTotal = ClampToInt(b);
      if (!spaces.empty()) spaces.front().total = candidateTotal;
      // Done after the total is stored, so blocks do not multiply the candidates. They only raise
      // the number of runs that can still differ: 12 combinations in 2 blocks allow lack-of-fit
      // points while there are fewer than 24 model points.
      if (!augment) b *= blockCount;
      if (counts->modelPoints + counts->requiredModelPoints < b) {
        lackOfFitAllowed = 1;
      } else {
        lackOfFitAllowed = 0;
        counts->lackOfFitPoints = 0;
      }
    } else {
      // The spaces' points crossed with the level combinations.
      if (d > 0) p = std::min(d, p);
      // Every factor of the spaces varied over its levels (discrete numeric
      // factors): the level combinations alone are the candidates.
      if (p == 0 && allVaried) p = 1;
      // With 27 chosen points and categoric factors of 3 and 2 levels, b is 6 and p is 27, giving
      // 162 candidates.
      candidateTotal = ClampToInt(b * p);
      for (OoCandidateKinds& space : spaces) space.total = candidateTotal;
    }
  }
  // What is shown, and whether there are candidates.
  if (!readFromFile) {
    // Without point exchange the spaces show 0, but candidateTotal itself is not cleared.
    const int shown = counts->pointExchangeRuns == 1 ? candidateTotal : 0;
    for (OoCandidateKinds& space : spaces) space.total = shown;
    candidatesPresent = shown > 0 ? 1 : 0;
  } else {
    candidatesPresent = candidateTotal > 0 ? 1 : 0;
  }
  // The text.
  if (removedCount <= 0) return std::string();
  char text[64];
  // With four points removed this reads "(4 removed)"; with none the caller gets an empty string.
  std::snprintf(text, sizeof text, "(%d removed)", removedCount);
  return text;
}

bool AlgCandidateData::ResetReadPoints(bool ask) {
  if (ask) {
    QueueMessage(kMsgResetReadPoints);
    if (AskQueuedMessage(kYesNoButtons) == 0) return true;
  }
  candidatesPresent = 0;
  // Has to be cleared before the calls at the end, which treat points read from a file
  // differently.
  readFromFile = false;
  points->Clear();
  centroid.clear();
  for (OoCandidateKinds& space : spaces) {
    space.total = 0;
    space.SetKind(0, true);
    space.totalLabel = "Total points:";
    // The per-kind counts belonged to the points just discarded and would otherwise enter the new
    // totals.
    space.countPerKind.fill(0);
  }
  removedCount = 0;
  ChooseDefaultKinds(false);
  RefreshSpaceFlags();
  ComputeCandidateTotals();
  return true;
}

void AlgCandidateData::AddCandidatePoint(const OoFloatArray& point, const OoPointTypeMap& types) {
  points->Append(point, types);
}

int AlgCandidateData::GetVertexCount() const {
  int n = 0;
  // Index 0 is the vertex kind. The counts are summed over the spaces, not multiplied, and whether
  // the kind is switched on does not matter.
  for (const OoCandidateKinds& space : spaces) n += space.countPerKind[0];
  return n;
}

// ====================================================================== CategoricalCandidateData

CategoricalCandidateData::CategoricalCandidateData(const std::vector<OoFactorInfo>& factorList,
                                                   OoCandidateCounts* countRecord, int study, OoDesign* designPtr,
                                                   bool augmenting)
    : AlgCandidateData(factorList, countRecord, study, designPtr, augmenting) {
  // These replace what the base constructor derived. With hasCategoric at 0, allCategoric is what
  // makes ComputeCandidateTotals use the level product.
  allCategoric = 1;
  centerPointGroupsAllowed = 0;
  centerPointsAllowed = 0;
  kindsEditable = 0;
  hasCategoric = 0;
  categoricBalancePossible = IsSplitPlot() ? 0 : 1;
}

std::int64_t CategoricalCandidateData::SumPointCounts() {
  // Center points are left out, as a design with only categoric factors does not allow them.
  totalRuns = static_cast<std::int64_t>(counts->lackOfFitPoints) + counts->replicates + counts->modelPoints +
              counts->requiredModelPoints;
  return totalRuns;
}

OoFloatArray CategoricalCandidateData::GetLevelPoint() const { return OoFloatArray(points->GetDimension(), 0.0); }

// ====================================================================== UserDefinedCandidateData

UserDefinedCandidateData::UserDefinedCandidateData(const std::vector<OoFactorInfo>& factorList,
                                                   OoCandidateCounts* countRecord, int study, OoDesign* designPtr)
    : AlgCandidateData(factorList, countRecord, study, designPtr, false, true) {
  // The last argument above keeps the base class from switching to coordinate exchange, which is
  // unavailable here. Availability has to be set before RefreshChoices, which derives the search
  // flags and the choice list from it.
  coordinateExchangeAvailable = 0;
  pointExchangeAvailable = 1;
  categoricBalancePossible = 0;
  lackOfFitAllowed = 0;
  replicatesAllowed = 0;
  // With this at 0 the set no longer counts as an optimal search, so the default kinds are
  // restricted by model order whatever the criterion.
  counts->optimalSearch = 0;
  counts->coordinateExchangeRuns = 0;
  counts->pointExchangeRuns = 1;
  RefreshChoices();
  algorithmText = algorithmDescriptions[GetAlgorithm()];
}

std::int64_t UserDefinedCandidateData::SumPointCounts() {
  // Every candidate becomes a run here, so the result is only as current as the last
  // ComputeCandidateTotals.
  totalRuns = static_cast<std::int64_t>(counts->centerPoints) + candidateTotal;
  return totalRuns;
}
