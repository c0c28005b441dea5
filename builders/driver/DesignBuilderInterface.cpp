/*
 * Supplies the default behaviour that every design family inherits: the limits, flags, pages and
 * fraction values it may leave alone, plus a few shared helpers. The state is a handful of plain
 * fields that the accessors return and a borrowed context pointer, which may be null; methods that
 * use it test it first. Derived answers such as the factor count list, the clamped count and the
 * range text go through the virtual getters, so a family that overrides a limit changes them too.
 * CheckCenterPoints is the largest step: it reads the context, may put messages to the user, and
 * its false answer has to stop the build.
 */
#include "builders/driver/DesignBuilderInterface.h"

#include "builders/driver/OoBuildContext.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "design/tables/CenterPointNote.h"
#include "design/tables/OoFactorTable.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// Largest number of runs a design may have.
constexpr long kMaxDesignRuns = 100000;

}  // namespace

// Only identity and context are taken here; the limits stay 0 from their in-class values, so a
// family has to set them or override their getters. Until mCatalogName is assigned, the
// placeholder text is what the catalogue and display names show. The context is not owned and must
// outlive its use by the builder.
DesignBuilderInterface::DesignBuilderInterface(OoBuildContext* context, std::int32_t studyType, std::int32_t designType,
                                               bool constructionFlag)
    : mCatalogName("forgot to init mCatalogName"),
      mDesignType(designType),
      mStudyType(studyType),
      mConstructionFlag(constructionFlag),
      mContext(context) {}

DesignBuilderInterface::~DesignBuilderInterface() = default;

void DesignBuilderInterface::Notify(int, int) {}

bool DesignBuilderInterface::ValidateEntries(OoInterface&, int) { return true; }

void DesignBuilderInterface::UpdateIfValid(OoInterface&, int) {}

std::optional<int> DesignBuilderInterface::TypedCount(OoInterface& page, int controlId, int low, int high) {
  OoValue value;
  // ConvertsToInt is tested before ToInt so that an empty or half-typed field gives nothing rather
  // than a number. Both limits are inclusive: with 1 to 10, an entry of 10 is returned and 11 is
  // not.
  if (!page.GetValue(OoPropertyKey(controlId), value) || !value.ConvertsToInt()) return std::nullopt;
  const int entered = value.ToInt();
  if (entered < low || entered > high) return std::nullopt;
  return entered;
}

DesignBuilderInterface::PageIds DesignBuilderInterface::PagesAfterFactors(int after, bool blocked) {
  constexpr int kPages[] = {kBuildPageBlockNames, kBuildPageResponses, kBuildPageResponsePower};
  // Without blocks the index moves one on, past the block names. Blocked, 0, 1 and 2 give block
  // names, responses and response power, and 3 ends; unblocked, 0 and 1 give responses and
  // response power, and 2 ends.
  const int at = blocked ? after : after + 1;
  // The negative test is needed on its own: unblocked, an after of -1 would otherwise become index
  // 0 and show the block names page.
  if (after < 0 || at >= static_cast<int>(std::size(kPages))) return {kBuildPageNone, -1};
  return {kPages[at], -1};
}

DesignBuilderInterface::PageIds DesignBuilderInterface::EvaluatedPageIds(int page, PageIds first) {
  switch (page) {
    case 0:
      return first;
    case 1:
      return {kBuildPageEvaluation, -1};
    case 2:
      return {kBuildPageResponses, -1};
    case 3:
      return {kBuildPageResponsePower, -1};
    default:
      return {kBuildPageNone, -1};
  }
}

std::string DesignBuilderInterface::GetDesignDescription() const {
  return "Need to create help text for this design description.  (see function "
         "GetDesignDescription() for this builder)";
}

std::string DesignBuilderInterface::GetExtraName() const { return std::string(); }

std::int32_t DesignBuilderInterface::GetStudyType() const { return mStudyType; }
std::int32_t DesignBuilderInterface::GetSplitPlotKind() const { return mSplitPlotKind; }
std::int32_t DesignBuilderInterface::GetDesignType() const { return mDesignType; }
// Reads the field and not GetDesignType(), so a family that overrides only GetDesignType keeps its
// stored type in the catalogue.
std::int32_t DesignBuilderInterface::GetCatalogDesignType() const { return mDesignType; }

std::int32_t DesignBuilderInterface::GetMinFactorCount() const { return mMinFactorCount; }
std::int32_t DesignBuilderInterface::GetMaxFactorCount() const { return mMaxFactorCount; }
std::int32_t DesignBuilderInterface::GetMaxCategoricFactorCount() const { return mMaxCategoricFactorCount; }

void DesignBuilderInterface::GetFactorCountChoices(std::vector<int>& out) const {
  out.clear();
  const int low = GetMinFactorCount();
  const int high = GetMaxFactorCount();
  for (int n = low; n <= high; ++n) out.push_back(n);
}

void DesignBuilderInterface::GetFactorCountTexts(OoStringArray& out) const {
  std::vector<int> choices;
  // Taking the virtual list keeps texts and counts in step, position by position, even for a
  // family whose choices have gaps.
  GetFactorCountChoices(choices);
  out.clear();
  for (int n : choices) out.push_back(std::to_string(n));
}

void DesignBuilderInterface::GetChoiceTexts(OoStringArray&) const {}

int DesignBuilderInterface::ClampFactorCount() const {
  int n = mContext != nullptr ? mContext->GetFactorCount() : 0;
  if (n < GetMinFactorCount()) n = GetMinFactorCount();
  // The maximum is applied last and so wins should it lie below the minimum. With limits 2 to 10,
  // a count of 0 (also the start value without a context) becomes 2 and 12 becomes 10.
  if (n > GetMaxFactorCount()) n = GetMaxFactorCount();
  return n;
}

std::string DesignBuilderInterface::GetFactorRangeText() const {
  return FormatString("(%d to %d)", GetMinFactorCount(), GetMaxFactorCount());
}

// Any nonzero kind answers true, including kBuilderSupersaturated; code that needs a true split
// plot compares with kBuilderSplitPlot, as CheckCenterPoints does.
bool DesignBuilderInterface::IsSplitPlot() const { return GetSplitPlotKind() != 0; }
bool DesignBuilderInterface::IsFactorialStudy() const { return GetStudyType() == kStudyFactorial; }
bool DesignBuilderInterface::AcceptsCategoricFactors() const { return true; }
bool DesignBuilderInterface::AllFactorsCategoric() const { return false; }
bool DesignBuilderInterface::CrossesCategoricFactors() const { return true; }
bool DesignBuilderInterface::KeepsBuiltDesign() const { return false; }
bool DesignBuilderInterface::RandomizesRuns() const { return true; }

int DesignBuilderInterface::GetCountA(bool) const { return 1; }
int DesignBuilderInterface::GetCountB() const { return 0; }
int DesignBuilderInterface::GetGroupCount() const { return 0; }
int DesignBuilderInterface::MapRun(int, int group) const { return group; }

std::string DesignBuilderInterface::GetCatalogName() const { return mCatalogName; }
bool DesignBuilderInterface::GetConstructionFlag() const { return mConstructionFlag; }
bool DesignBuilderInterface::IsFoundByDesignType() const { return true; }
// Built from the two fields, so overriding GetCatalogName alone does not change the display name.
std::string DesignBuilderInterface::GetDisplayName() const { return mNamePrefix + mCatalogName; }
bool DesignBuilderInterface::HasNextPage(int) { return true; }
std::int32_t DesignBuilderInterface::GetSwitchDesignType(int) const { return 0; }

int DesignBuilderInterface::GetFractionFactorCount() const {
  return mContext != nullptr ? mContext->GetFactorCount() : 0;
}
int DesignBuilderInterface::GetFractionValueB() const { return 1; }
int DesignBuilderInterface::GetFractionValueC() const { return 1; }
int DesignBuilderInterface::GetBlockCount() const { return 1; }
int DesignBuilderInterface::GetPlannedRunCount() const { return 1; }
int DesignBuilderInterface::GetWholePlotCount() const { return 0; }
int DesignBuilderInterface::GetHardToChangeCount() const { return 0; }

// In this group a null pointer means that the family publishes no such list, so callers have to
// test it before reading.
const DesignBuilderInterface::FractionList* DesignBuilderInterface::GetFractionList1() const { return nullptr; }
OoStringArray* DesignBuilderInterface::GetFractionList2() { return nullptr; }
const DesignBuilderInterface::FractionList* DesignBuilderInterface::GetFractionList3() const { return nullptr; }
OoStringArray* DesignBuilderInterface::GetFractionList4() { return nullptr; }
OoStringArray* DesignBuilderInterface::GetFractionList5() { return nullptr; }
const DesignBuilderInterface::FractionList* DesignBuilderInterface::GetFractionList6() const { return nullptr; }
const DesignBuilderInterface::FractionList* DesignBuilderInterface::GetFractionList7() const { return nullptr; }

void DesignBuilderInterface::SetMixtureGroups(const std::vector<OoMixtureGroup>& groups) {
  // Replaces the whole list held by the context; without a context the groups are dropped
  // silently.
  if (mContext != nullptr) mContext->CtxGetMixtureGroups() = groups;
}

double DesignBuilderInterface::GetAxialDistance() const { return 1.0; }
bool DesignBuilderInterface::UsesAxialRanges() const { return false; }
bool DesignBuilderInterface::OnChoiceChanged(OoInterface&, int) { return false; }
bool DesignBuilderInterface::IsCatalogHeader() const { return mIsCatalogHeader; }
bool DesignBuilderInterface::SetCandidateData(AlgCandidateData*) { return true; }

bool DesignBuilderInterface::CheckCenterPoints(long requested) {
  if (requested <= 0) return true;
  if (mContext == nullptr) return true;
  const int n = mContext->GetTotalFactorCount();
  // The run limit and the note concern only families that do not have their result crossed with
  // the categoric factors by the driver. The others go straight to the discrete-level question.
  if (!CrossesCategoricFactors()) {
    int categoric = 0;
    if (GetStudyType() == kStudyFactorial) {
      for (int i = 0; i < n; ++i)
        if (mContext->CtxGetFactorType(i) == kFactorCategoric) ++categoric;
    } else {
      categoric = mContext->CtxGetCategoricCount();
    }
    // The estimate is twice the requested points for each categoric combination: 5 points and 12
    // combinations give 120 runs. Exactly 100000 still passes, so 5000 points with 10 combinations
    // are accepted and 5001 are refused.
    const long long combinations = mContext->CtxGetCategoricCombinations();
    // Computed wide: level counts up to 999 per factor overflow a long quickly.
    const long double runs = 2.0L * static_cast<long double>(requested) * static_cast<long double>(combinations);
    if (runs > static_cast<long double>(kMaxDesignRuns)) {
      // Converting a floating value beyond the range of long is undefined, so the number shown in
      // the message is capped at the largest long first.
      const long shown = runs > static_cast<long double>(std::numeric_limits<long>::max())
                             ? std::numeric_limits<long>::max()
                             : static_cast<long>(runs);
      QueueMessage(kMsgTooManyCenterPoints, shown, static_cast<int>(kMaxDesignRuns));
      ShowQueuedError();
      return false;
    }
    // Narrowing combinations is harmless at this point: at least one point was requested and the
    // estimate passed, so there are at most 50000 combinations.
    if (!BuildCenterPointNote(requested, categoric, n, static_cast<long>(combinations), AcceptsCategoricFactors(),
                              GetSplitPlotKind() == kBuilderSplitPlot))
      return false;
  }
  for (int i = 0; i < n; ++i) {
    // The question is put once, at the first discrete factor, and its answer settles the check for
    // all of them; a nonzero answer goes on.
    if (mContext->CtxIsDiscreteFactor(i)) {
      QueueMessage(kMsgCenterPointsOffDiscreteLevels);
      return AskQueuedMessage(2) != 0;
    }
  }
  return true;
}
