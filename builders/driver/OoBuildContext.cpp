/*
 * Sets up the state of one design build from a descriptor and, if asked, from an existing design,
 * then answers the builders' questions about counts, constraints and factors. The constructor runs
 * in a fixed order: descriptor counts, builders, factor table, design data, with later steps using
 * what earlier ones left. The study type and the current builder decide which of the four count
 * slots a count method reads. The count setters end in PushKindCounts, so the factor table follows
 * them. Constraints sit in three lists chosen by study type or factor kind, each with a bit for
 * whether its ranges were searched.
 */
#include "builders/driver/OoBuildContext.h"

#include "builders/driver/BuilderRegistry.h"
#include "design/tables/OoBlockNamesTable.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "optimal/candidates/AlgCandidateData.h"

#include <cmath>
#include <map>

namespace {

// A coefficient of smaller magnitude counts as zero.
constexpr double kZeroCoefficient = 3e-12;

// A missing coefficient counts as zero, so it neither adds to CountNonZero nor decides the list in
// SplitCombinedConstraints.
bool IsNonZeroCoefficient(double c) { return !IsMissing(c) && std::fabs(c) > kZeroCoefficient; }

int CountNonZero(const OoConstraint& constraint) {
  int n = 0;
  for (double c : constraint)
    if (IsNonZeroCoefficient(c)) ++n;
  return n;
}

// The constraint with exactly one coefficient per design factor.
OoConstraint WithCoefficientCount(const OoConstraint& constraint, std::size_t count) {
  OoConstraint copy = constraint;
  // A longer constraint loses its extra coefficients and a shorter one is filled up with zeros.
  copy.resize(count, 0.0);
  return copy;
}

}  // namespace

// The defaults come from the member initialisers of the struct, so a new field needs its default
// only there. Used on a whole context, this resets just the inherited fields; the factor counts,
// tables and constraints stay.
void InitBuildDefaults(OoBuildDefaults& defaults) { defaults = OoBuildDefaults(); }

// ============================================================== construction

OoBuildContext::OoBuildContext(OoDesign* design, const OoDesignTypeDescriptor& descriptor, bool loadStoredSettings)
    : mDesign(design) {
  // Both conditions are needed: a descriptor marked as filled from a design but given a null
  // design is handled as a build without one, which keeps the later uses of design valid.
  const bool fromDesign = descriptor.filledFromDesign != 0 && design != nullptr;
  mBlockFactor.MakeCategoric(1, true);

  mBlockNamesTable = std::make_shared<OoBlockNamesTable>(fromDesign, design, blockCount);
  mResponseTable = std::make_shared<OoResponseTable>(fromDesign, design, responseCount);
  mRangesSearched.reset();

  // Must come before the kind counts below are gathered, since it fills mFactorCounts. No factor
  // table and no current builder exist yet, so PushKindCounts returns at once during this call.
  if (descriptor.hasChoice != 0) LoadFromDescriptor(descriptor);

  mCurrentCombinedPage = 0;
  // The family look-up below and the one in LoadFromDesign search mBuilders, so the builders have
  // to exist first.
  RegisterBuilders(fromDesign || loadStoredSettings);

  // Factor counts by kind for the factor table.
  std::map<int, int> kindCounts{{kFactorMixture, mFactorCounts[kFirstGroupSlot]},
                                {kFactorMixture2, mFactorCounts[kSecondGroupSlot]},
                                {kFactorNumeric, mFactorCounts[kNumericSlot]},
                                {kFactorCategoric, mFactorCounts[kCategoricSlot]}};
  bool numericAndCategoric = false;
  if (descriptor.studyType == kStudyFactorial) {
    // Looked up by the descriptor's own values, because the design's builder becomes the current
    // one only later, in LoadFromDesign. When no family matches, numericAndCategoric becomes true.
    const DesignBuilderInterface* family =
        BuilderRegistry::Find(mBuilders, descriptor.studyType, descriptor.designType, descriptor.splitPlotKind);
    numericAndCategoric = family == nullptr || !family->AllFactorsCategoric();
  }
  if (fromDesign) {
    // The design's counts replace the descriptor's only in this local map, which goes to the
    // factor table; mFactorCounts is not written here.
    for (auto& [kind, count] : kindCounts) count = design->CountFactorsOfType(kind, false, true);
    // Two-level categoric factors of a factorial design go with the numeric ones.
    if (numericAndCategoric && design->designType != kDesignDefinitiveScreening) {
      // Each move keeps the sum of the two kinds. With 3 numeric and 2 categoric factors, one of
      // them two-level, the table gets 4 numeric and 1 categoric.
      for (int i = 0; i < design->GetFactorCount(true); ++i) {
        const OoFactor* factor = design->GetFactor(i);
        if (factor->kind == kFactorCategoric && factor->twoLevel) {
          --kindCounts[kFactorCategoric];
          ++kindCounts[kFactorNumeric];
        }
      }
    }
  }

  // Loading from the design also sets the build's design type to the design's.
  mFactorTable = std::make_shared<OoFactorTable>(fromDesign, design, &designType, kindCounts, numericAndCategoric);
  mBlockFactor.RunValues().clear();
  // Clears results and candidate data after the builders and tables were created, so anything set
  // through the context during those steps does not carry over into the new build.
  mCandidateData.reset();
  mCandidateSettings = nullptr;
  mBuildEvaluation.reset();
  mCoordinateExchange = false;
  mDesignBuilt = false;
  mEvaluationValid = false;

  if (fromDesign) {
    // Has to follow the creation of the factor table, which sets designType: LoadFromDesign uses
    // that value to find the study and the builder.
    LoadFromDesign();
  } else {
    // A build that does not load from a design starts with one block, whatever block count the
    // descriptor gave.
    mBlockFactor.MakeCategoric(1, true);
    blockCount = 1;
  }
}

void OoBuildContext::LoadFromDescriptor(const OoDesignTypeDescriptor& descriptor) {
  // Set before the switch because SetFactorCount, called in some cases, chooses the slots to write
  // by studyType.
  studyType = descriptor.studyType;
  splitPlotKind = descriptor.splitPlotKind;
  switch (studyType) {
    case kStudyMixture: {
      const int components = descriptor.componentCounts[0];
      SetFactorCount(components);
      SetCountByKind(kFactorMixture, components);
      break;
    }
    case kStudyResponseSurface:
      mFactorCounts[kNumericSlot] = descriptor.numericCount;
      mFactorCounts[kCategoricSlot] = descriptor.categoricCount;
      break;
    case kStudyFactorial:
      mFactorCounts[kNumericSlot] = descriptor.numericCount + descriptor.categoricCount;
      mFactorCounts[kCategoricSlot] = descriptor.categoricCount;
      if ((descriptor.designType == kDesignOptimal || descriptor.designType == kDesignFullFactorial) &&
          descriptor.numericCount >= 1)
        mFactorCounts[kNumericSlot] -= descriptor.numericCount;
      break;
    case kStudyCombined:
      mCurrentFactorKind = kFactorMixture;
      mFactorCounts[kFirstGroupSlot] = descriptor.componentCounts[0];
      mFactorCounts[kSecondGroupSlot] = descriptor.componentCounts[1];
      mFactorCounts[kNumericSlot] = descriptor.numericCount;
      mFactorCounts[kCategoricSlot] = descriptor.categoricCount;
      // The total spans both groups: 3 components in the first and 2 in the second give 5.
      mixtureComponentTotal = descriptor.componentCounts[0] + descriptor.componentCounts[1];
      break;
    default:
      SetFactorCount(descriptor.factorCount);
      break;
  }
  responseCount = descriptor.responseCount;
  processModelOrder = descriptor.processModelOrder;
  mixtureModelOrders = descriptor.mixtureModelOrders;
  runCount = descriptor.runCount;
  blockCount = descriptor.blockCount;
}

// Needs a design, registered builders and a designType already taken from the design. The study
// type is set before any constraint is stored, since it decides which list is the active one.
void OoBuildContext::LoadFromDesign() {
  OoDesign& design = *mDesign;
  mDesignModel = design.GetUserModel();
  studyType = BuilderRegistry::FamilyStudy(design.studyType, designType);
  splitPlotKind = design.randomizationKind == kSplitPlotRuns ? 1 : 0;
  mCurrentBuilder = BuilderRegistry::Find(mBuilders, studyType, designType, splitPlotKind);
  mBlockFactor = *design.GetBlockFactor();

  if (studyType == kStudyCombined) {
    SplitCombinedConstraints(design.GetConstraintList());
    // For a combined design the mixture groups are taken over only when the first group's list
    // received at least one constraint.
    if (!mConstraintLists[0].empty()) mMixtureGroups = design.GetMixtureGroups();
    mCurrentCombinedPage = 0;
    return;
  }
  // In a mixture a constraint with a single non-zero coefficient is only a bound on one component,
  // so at least two are asked for: x1 + x2 <= 0.8 stays, x1 <= 0.6 is dropped. For other studies
  // one is enough, which removes only constraints whose coefficients all count as zero.
  const int needed = studyType == kStudyMixture ? 2 : 1;
  OoConstraintList kept;
  for (const OoConstraint& constraint : design.GetConstraintList())
    if (CountNonZero(constraint) >= needed) kept.push_back(constraint);
  if (studyType == kStudyMixture) mMixtureGroups = design.GetMixtureGroups();
  SetActiveConstraints(kept);
}

// Sorts a combined design's constraints into the lists of the first group, the second group and
// the process factors. It adds to the lists without emptying them, so it relies on being called
// while they are still empty, as in the constructor.
void OoBuildContext::SplitCombinedConstraints(const OoConstraintList& constraints) {
  const OoDesign& design = *mDesign;
  const int factorCount = design.GetFactorCount(true);
  // The split by index assumes that the first group's components stand before the second group's
  // in the design. With 3 components in the first group, factors 0 to 2 belong to it and a
  // component at index 3 or later to the second.
  const int firstGroup = mFactorCounts[kFirstGroupSlot];
  // Walked from the last constraint to the first and put in front, so that
  // each list keeps the design's order.
  for (auto it = constraints.rbegin(); it != constraints.rend(); ++it) {
    const OoConstraint& constraint = *it;
    const bool single = CountNonZero(constraint) == 1;
    int list = -1;
    for (int f = 0; f < factorCount; ++f) {
      const bool component = design.GetFactor(f)->IsMixture();
      if (component && single) break;  // a component bound: left out
      if (!IsNonZeroCoefficient(constraint.GetCoefficient(f))) continue;
      // The first factor with a non-zero coefficient decides alone. A constraint over component 0
      // and a later process factor therefore goes to list 0.
      list = !component ? 2 : (f < firstGroup ? 0 : 1);
      break;
    }
    // A constraint whose coefficients all count as zero also ends here, as the loop never chose a
    // list for it.
    if (list < 0) continue;
    OoConstraintList& target = mConstraintLists[static_cast<std::size_t>(list)];
    target.insert(target.begin(), WithCoefficientCount(constraint, static_cast<std::size_t>(factorCount)));
  }
}

// The builders are destroyed here rather than with the other members: they reach this context
// through a pointer, and the constraint lists and factor table, declared after mBuilders, would
// otherwise be gone first. mCurrentBuilder points into mBuilders without owning, so it is cleared
// before them.
OoBuildContext::~OoBuildContext() {
  mMixtureGroups.clear();
  mCandidateData.reset();
  mCurrentBuilder = nullptr;
  mBuilders.clear();
}

// ============================================================== counts

bool OoBuildContext::CurrentBuilderAllCategoric() const {
  // Without a current builder the answer is no, so factorial counts go to the numeric slot.
  return mCurrentBuilder != nullptr && mCurrentBuilder->AllFactorsCategoric();
}

bool OoBuildContext::CurrentBuilderAcceptsCategoric() const {
  // Without a current builder the answer is yes, so SetFactorCount keeps the categoric count.
  return mCurrentBuilder == nullptr || mCurrentBuilder->AcceptsCategoricFactors();
}

// Gives one slot, never a sum, unlike GetTotalFactorCount. In a combined study the slot depends on
// the page being shown and, on pages 0, 2 and 5, on the current factor kind as well.
int OoBuildContext::GetFactorCount() const {
  switch (studyType) {
    case kStudyMixture:
      return mFactorCounts[kFirstGroupSlot];
    case kStudyFactorial:
      return CurrentBuilderAllCategoric() ? mFactorCounts[kCategoricSlot] : mFactorCounts[kNumericSlot];
    case kStudyCombined:
      switch (mCurrentCombinedPage) {
        case 0:
        case 5:
          return GetCountByKind(mCurrentFactorKind);
        case 2:
          return mCurrentFactorKind == kFactorMixture2 ? mFactorCounts[kSecondGroupSlot]
                                                       : mFactorCounts[kFirstGroupSlot];
        case 4:
          return mFactorCounts[kCategoricSlot];
        default:
          return mFactorCounts[kNumericSlot];
      }
    default:
      return mFactorCounts[kNumericSlot];
  }
}

// For a factorial study with 3 in the numeric slot and 2 in the categoric one, the result is 2 for
// an all-categoric family, 5 for one that accepts categoric factors and 3 for the rest.
int OoBuildContext::GetTotalFactorCount() const {
  if (mCurrentBuilder != nullptr && mCurrentBuilder->GetMaxFactorCount() == 0) return 0;
  switch (studyType) {
    case kStudyMixture:
      return mFactorCounts[kFirstGroupSlot];
    case kStudyFactorial:
      if (mCurrentBuilder != nullptr) {
        if (mCurrentBuilder->AllFactorsCategoric()) return mFactorCounts[kCategoricSlot];
        if (mCurrentBuilder->AcceptsCategoricFactors())
          return mFactorCounts[kNumericSlot] + mFactorCounts[kCategoricSlot];
      }
      // Also reached when no builder is chosen; the categoric count is then left out.
      return mFactorCounts[kNumericSlot];
    case kStudyResponseSurface:
      return mFactorCounts[kNumericSlot] + mFactorCounts[kCategoricSlot];
    case kStudyCombined:
      return mFactorCounts[0] + mFactorCounts[1] + mFactorCounts[2] + mFactorCounts[3];
    default:
      return mFactorCounts[kNumericSlot];
  }
}

// Mixture components count as numeric here: a combined study with groups of 3 and 2, one numeric
// and two categoric factors gives 6.
int OoBuildContext::GetNumericFactorCount() const {
  switch (studyType) {
    case kStudyMixture:
      return mFactorCounts[kFirstGroupSlot];
    case kStudyFactorial:
      return CurrentBuilderAllCategoric() ? 0 : mFactorCounts[kNumericSlot];
    case kStudyCombined:
      return mFactorCounts[kFirstGroupSlot] + mFactorCounts[kSecondGroupSlot] + mFactorCounts[kNumericSlot];
    default:
      return mFactorCounts[kNumericSlot];
  }
}

int OoBuildContext::GetCountByKind(int kind) const {
  switch (kind) {
    case kFactorCategoric:
      return mFactorCounts[kCategoricSlot];
    case kFactorMixture:
      return mFactorCounts[kFirstGroupSlot];
    case kFactorMixture2:
      return mFactorCounts[kSecondGroupSlot];
    default:
      return mFactorCounts[kNumericSlot];
  }
}

// Takes a group index, not a factor kind, so the two look-ups must not be swapped: 0 means the
// first component group here but the categoric factors in GetCountByKind.
int OoBuildContext::GetCountByKind2(int index) const {
  switch (index) {
    case 0:
      return mFactorCounts[kFirstGroupSlot];
    case 1:
      return mFactorCounts[kSecondGroupSlot];
    case -2:
      return mFactorCounts[kCategoricSlot];
    default:
      return mFactorCounts[kNumericSlot];
  }
}

// What is written depends on studyType, which must be set first. A combined study falls to the
// default case, where n is ignored; its counts are set kind by kind through SetCountByKind.
void OoBuildContext::SetFactorCount(int n) {
  switch (studyType) {
    case kStudyMixture:
      mixtureComponentTotal = n;
      mFactorCounts[kFirstGroupSlot] = n;
      mFactorCounts[kNumericSlot] = 0;
      mFactorCounts[kCategoricSlot] = 0;
      break;
    case kStudyResponseSurface:
      mFactorCounts[kNumericSlot] = n;
      mixtureComponentTotal = 0;
      mFactorCounts[kFirstGroupSlot] = 0;
      mFactorCounts[kSecondGroupSlot] = 0;
      break;
    case kStudyFactorial:
      // Zeroed first so that an all-categoric family ends with no numeric factors: n = 4 gives 0
      // numeric and 4 categoric. Another family gets 4 numeric and keeps its categoric count only
      // if it accepts such factors.
      mFactorCounts[kNumericSlot] = 0;
      mixtureComponentTotal = 0;
      mFactorCounts[kFirstGroupSlot] = 0;
      mFactorCounts[kSecondGroupSlot] = 0;
      if (CurrentBuilderAllCategoric()) {
        mFactorCounts[kCategoricSlot] = n;
      } else {
        mFactorCounts[kNumericSlot] = n;
        if (!CurrentBuilderAcceptsCategoric()) mFactorCounts[kCategoricSlot] = 0;
      }
      break;
    default:
      break;
  }
  PushKindCounts();
}

// Changes one slot and leaves mixtureComponentTotal alone, so a caller that changes a component
// count has to update that total itself.
void OoBuildContext::SetCountByKind(int kind, int n) {
  switch (kind) {
    case kFactorCategoric:
      mFactorCounts[kCategoricSlot] = n;
      break;
    case kFactorMixture:
      mFactorCounts[kFirstGroupSlot] = n;
      break;
    case kFactorMixture2:
      mFactorCounts[kSecondGroupSlot] = n;
      break;
    default:
      mFactorCounts[kNumericSlot] = n;
      break;
  }
  PushKindCounts();
}

void OoBuildContext::PushKindCounts() {
  // While the constructor is still running there may be no table yet; the counts then reach it as
  // a constructor argument.
  if (!mFactorTable) return;
  mFactorTable->SetKindCounts({{kFactorMixture, mFactorCounts[kFirstGroupSlot]},
                               {kFactorMixture2, mFactorCounts[kSecondGroupSlot]},
                               {kFactorNumeric, mFactorCounts[kNumericSlot]},
                               {kFactorCategoric, mFactorCounts[kCategoricSlot]}});
}

// Goes by the study type of the current builder, not by the context's studyType field. The set is
// empty without a builder.
std::set<int> OoBuildContext::GetFamilyFactorKinds() const {
  if (mCurrentBuilder == nullptr) return {};
  switch (mCurrentBuilder->GetStudyType()) {
    case kStudyMixture:
      return {kFactorMixture};
    case kStudyResponseSurface:
      // When the family crosses the categoric factors with its design, they are not reported as a
      // kind of the family.
      if (mCurrentBuilder->CrossesCategoricFactors()) return {kFactorNumeric};
      return {kFactorCategoric, kFactorNumeric};
    case kStudyFactorial:
      if (mCurrentBuilder->AllFactorsCategoric()) return {kFactorCategoric};
      return {kFactorCategoric, kFactorNumeric};
    case kStudyCombined:
      return {kFactorCategoric, kFactorNumeric, kFactorMixture, kFactorMixture2};
    default:
      return {};
  }
}

// ============================================================== constraints

int OoBuildContext::ConstraintListOfKind(int kind) {
  // Categoric factors have no list of their own and share list 0 with the first component group,
  // so clearing or replacing the constraints of the categoric kind changes that group's list too.
  switch (kind) {
    case kFactorCategoric:
    case kFactorMixture:
      return 0;
    case kFactorMixture2:
      return 1;
    default:
      return 2;
  }
}

int OoBuildContext::GetActiveConstraintIndex() const {
  if (studyType == kStudyMixture) return 0;
  // Follows mCurrentFactorKind, not currentComponentGroup, so changing the kind being edited also
  // changes which list the active-constraint methods work on.
  if (studyType == kStudyCombined) return ConstraintListOfKind(mCurrentFactorKind);
  return 2;
}

OoConstraintList& OoBuildContext::GetConstraintsForKind(int kind) {
  return mConstraintLists[static_cast<std::size_t>(ConstraintListOfKind(kind))];
}

// Hands out the stored list itself. Changes made through the reference do not clear the
// ranges-searched bit, which SetActiveConstraints does.
OoConstraintList& OoBuildContext::GetActiveConstraints() {
  return mConstraintLists[static_cast<std::size_t>(GetActiveConstraintIndex())];
}

void OoBuildContext::SetActiveConstraints(const OoConstraintList& list) {
  const int index = GetActiveConstraintIndex();
  mConstraintLists[static_cast<std::size_t>(index)] = list;
  mRangesSearched.reset(static_cast<std::size_t>(index));
}

void OoBuildContext::SetConstraintsForKind(int kind, const OoConstraintList& list) {
  const int index = ConstraintListOfKind(kind);
  mConstraintLists[static_cast<std::size_t>(index)] = list;
  mRangesSearched.reset(static_cast<std::size_t>(index));
}

// Leaves the ranges-searched bit as it was; ResetRangeSearch is the call that clears it.
int OoBuildContext::ClearConstraintsForKind(int kind) {
  OoConstraintList& list = GetConstraintsForKind(kind);
  const int count = static_cast<int>(list.size());
  list.clear();
  return count;
}

int OoBuildContext::ClearActiveConstraints() {
  OoConstraintList& list = GetActiveConstraints();
  const int count = static_cast<int>(list.size());
  list.clear();
  return count;
}

std::vector<OoConstraintList> OoBuildContext::CopyConstraintLists() const {
  return std::vector<OoConstraintList>(mConstraintLists.begin(), mConstraintLists.end());
}

// The search state is held twice, per kind in the factor table and per list in this context, and
// both are cleared together so that they do not disagree.
void OoBuildContext::ResetRangeSearch(int kind) {
  if (mFactorTable) mFactorTable->SetActualRangesFound(kind, false);
  mRangesSearched.reset(static_cast<std::size_t>(ConstraintListOfKind(kind)));
}

// ============================================================== builders

DesignBuilderInterface& OoBuildContext::AddBuilder(std::unique_ptr<DesignBuilderInterface> builder) {
  // The builder must not be null, as it is dereferenced for the result. The returned reference
  // stays valid when the list grows, because the list holds pointers and the builder itself does
  // not move.
  mBuilders.push_back(std::move(builder));
  return *mBuilders.back();
}

// ============================================================== accessors

void OoBuildContext::CtxSetCandidateData(AlgCandidateData* data) {
  // The comparison matters: resetting the owner to the pointer it already holds would delete the
  // data and keep a dangling pointer. Passing null deletes the current set.
  if (data != mCandidateData.get()) mCandidateData.reset(data);
}

void OoBuildContext::CtxDeleteCandidateData() { mCandidateData.reset(); }

int OoBuildContext::CtxGetMixtureOrder(int group) const {
  return group == 1 ? mixtureModelOrders[1] : mixtureModelOrders[0];
}

int OoBuildContext::CtxCountComponentGroups() const {
  // Counts groups, not components: slots of 3 and 0 give 1, slots of 3 and 2 give 2.
  return (mFactorCounts[kFirstGroupSlot] > 0 ? 1 : 0) + (mFactorCounts[kSecondGroupSlot] > 0 ? 1 : 0);
}

OoFactor* OoBuildContext::CtxGetDesignFactor(int i) const {
  return mDesign != nullptr ? mDesign->GetFactor(i) : nullptr;
}

bool OoBuildContext::CtxFactorTableLookup() const {
  // Any group other than 1 is read as the first one, and without a factor table the answer is
  // false.
  return mFactorTable && mFactorTable->GetSimplexResult(currentComponentGroup == 1 ? 1 : 0);
}

double OoBuildContext::CtxGetFactorTableValue(int group) const {
  // The group is used as an index without a check, so it must be one the table has a total for.
  return mFactorTable ? mFactorTable->GetGroupTotals()[static_cast<std::size_t>(group)] : 0.0;
}

// A design factor index is first turned into the index of its table entry, as the two need not be
// equal. This and the following accessors without a null check need the factor table, so they must
// not be called while the builders are being registered, which happens before the table is
// created.
int OoBuildContext::CtxGetFactorLevelCount(int i) const {
  return mFactorTable->GetEntry(mFactorTable->EntryOfFactor(i)).levelCount;
}

int OoBuildContext::CtxGetFactorChangeClass(int i) const {
  return mFactorTable->GetEntry(mFactorTable->EntryOfFactor(i)).changeClass;
}

int OoBuildContext::CtxGetFactorType(int i) const {
  return mFactorTable->GetEntryKind(mFactorTable->EntryOfFactor(i), false);
}

bool OoBuildContext::CtxIsDiscreteFactor(int i) const {
  const int entry = mFactorTable->EntryOfFactor(i);
  // The discrete flag is asked for only when the entry is numeric.
  return mFactorTable->GetEntry(entry).IsNumeric() && mFactorTable->IsDiscrete(entry);
}

long long OoBuildContext::CtxGetCategoricCombinations() const {
  // Without a table there is one combination rather than none, so multiplying a run count by the
  // result leaves it unchanged.
  return mFactorTable ? mFactorTable->GetCategoricCombinationCount() : 1;
}

void OoBuildContext::CtxGetFactorLows(OoFloatArray& out, int kind) const { out = mFactorTable->GetLows(kind); }

void OoBuildContext::CtxGetFactorHighs(OoFloatArray& out, int kind) const { out = mFactorTable->GetHighs(kind); }

// Selected by group, while the lows and highs above are selected by factor kind.
void OoBuildContext::CtxGetFactorFlags(OoSortableArray<bool>& out, int group) const {
  out = mFactorTable->GetFixedFlags(group);
}

bool OoBuildContext::CtxSetFactorLevelCount(int i, int n) {
  return mFactorTable->SetLevelCount(mFactorTable->EntryOfFactor(i), n);
}
