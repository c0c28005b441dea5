/*
 * Decides whether the user may leave a page of the design-build window. ValidatePage picks a check
 * by page kind; factor pages go through ValidateFactorPage, which tests the split-plot change
 * classes first and then hands over by study type, or by the current page in a combined study. All
 * checks read the tables, counts and candidate data held by the build context, and a table or
 * candidate set that is not there passes. Some also change the context: the mixture check can set
 * the candidate set's groups, the component coding or the current builder.
 */
#include "builders/driver/PageValidation.h"

#include "builders/driver/ActualRanges.h"
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/MixtureRegionChecks.h"
#include "builders/driver/OoBuildContext.h"
#include "design/tables/OoBlockNamesTable.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/AlgCandidateData.h"

#include <string>

namespace {

// Combined designs: the page being edited.
constexpr int kMixturePage = 2;
constexpr int kProcessPage = 3;
constexpr int kCategoricPage = 4;
constexpr int kCountsPage = 5;

constexpr double kMinSignalToNoise = 0.001;
constexpr double kMaxSignalToNoise = 10.0;
constexpr double kSmallestNoise = 3e-12;

// Both ends count: with limits 2 and 6, counts 2 and 6 pass while 1 and 7 fail.
bool InRange(int n, int low, int high) { return n >= low && n <= high; }

// The value of a cell as a number; missing when it is none.
double CellNumber(const OoTable& table, int column, int row) {
  // A negative column reads as missing, so a column lookup that answers a negative index makes the
  // caller skip the row instead of reading a cell outside the table.
  if (column < 0) return kMissingValue;
  OoValue value;
  table.GetCell(column, row, value);
  if (!value.ConvertsToDouble()) return kMissingValue;
  return value.ToDouble();
}

// Makes the optimal family of the study current, when one is registered.
void SwitchToOptimal(OoBuildContext& context) {
  // Takes the first registered optimal builder of the same study. The split-plot kind must match
  // the current builder's too, but without a current builder any kind will do.
  const DesignBuilderInterface* current = context.GetCurrentBuilder();
  for (const auto& builder : context.GetBuilders())
    if (builder->GetStudyType() == context.studyType && builder->GetDesignType() == kDesignOptimal &&
        (current == nullptr || builder->GetSplitPlotKind() == current->GetSplitPlotKind())) {
      context.SetCurrentBuilder(builder.get());
      break;
    }
  // Set even when the loop found no builder; the current builder then stays as it was.
  context.designType = kDesignOptimal;
}

}  // namespace

bool ValidatePage(OoBuildContext& context, int pageKind) {
  switch (pageKind) {
    case kBuildPageCompositeFactors:
    case kBuildPageNumericFactors:
    case kBuildPageCategoricFactors:
    case kBuildPageProcessFactors:
    case kBuildPageScreeningFactors:
    case kBuildPageMixtureComponents:
    case kBuildPageFactorialFactors:
    case kBuildPageTaguchiFactors:
    case kBuildPageCombinedCounts:
      return ValidateFactorPage(context);
    case kBuildPageAlgorithm:
      return CheckCandidatePoints(context);
    case kBuildPageBlockNames:
      return CheckBlockNames(context);
    case kBuildPageResponses:
      return CheckResponseEntries(context);
    default:
      return true;
  }
}

bool ValidateFactorPage(OoBuildContext& context) {
  OoFactorTable* table = context.GetFactorTable();
  if (table == nullptr) return true;
  const bool combined = context.studyType == kStudyCombined;
  const int page = context.GetCurrentCombinedPage();

  // Split-plot designs need easy and hard factors.
  if (context.splitPlotKind == 1) {
    // Outside combined studies the classes are checked each time. In a combined study the process
    // and categoric pages check them; the mixture page does so only while component group 1 is
    // current and there are neither numeric nor categoric factors, because otherwise those other
    // pages make the check.
    const bool check = !combined || page == kProcessPage || page == kCategoricPage ||
                       (page == kMixturePage && context.currentComponentGroup == 1 &&
                        context.GetCountByKind(kFactorNumeric) == 0 && context.GetCountByKind(kFactorCategoric) == 0);
    if (check && !table->CheckChangeClasses(context.GetFamilyFactorKinds())) return false;
  }

  // The page of the study.
  switch (context.studyType) {
    case kStudyResponseSurface:
      return ValidateProcessPage(context);
    case kStudyFactorial:
      return ValidateCategoricPage(context);
    case kStudyMixture:
      return ValidateMixturePage(context);
    case kStudyCombined:
      switch (page) {
        case kMixturePage:
          return ValidateMixturePage(context);
        case kProcessPage:
          return ValidateProcessPage(context);
        case kCategoricPage:
          return ValidateCategoricPage(context);
        case kCountsPage:
          return CheckCombinedCounts(context);
        default:
          return true;
      }
    default:
      return true;
  }
}

bool ValidateCategoricPage(OoBuildContext& context) {
  OoFactorTable* table = context.GetFactorTable();
  return table == nullptr || table->Validate();
}

bool ValidateProcessPage(OoBuildContext& context) {
  // A true answer means the ranges changed, so the page is refused before the table is validated
  // and the user sees the new ranges. The next attempt, with the ranges settled, gets through to
  // the table.
  if (FindActualRanges(context, kFactorNumeric)) return false;
  return ValidateCategoricPage(context);
}

bool ValidateMixturePage(OoBuildContext& context) {
  OoFactorTable* table = context.GetFactorTable();
  if (table == nullptr) return true;
  // The table.
  if (!table->Validate()) return false;

  // The candidate set works on the context's mixture groups.
  if (context.CtxHasMixtureGroups() && context.CtxGetCandidateData() != nullptr)
    context.CtxGetCandidateData()->SetMixtureGroups(context.CtxGetMixtureGroups());

  // The simplex families need a simplex.
  if (context.designType == kDesignSimplexLattice || context.designType == kDesignSimplexCentroid) {
    bool simplex = false;
    try {
      int vertices = 0;
      simplex = IsMixtureRegionSimplex(context, vertices);
    } catch (const CancelException&) {
      // Cancelling the simplex test counts as "not a simplex", so the user still gets the question
      // below and stays on the page.
      simplex = false;
    }
    if (!simplex) {
      QueueMessage(kMsgMixtureNotSimplex);
      if (AskQueuedMessage(2) != 0) SwitchToOptimal(context);
      return false;
    }
  }

  // The actual ranges of the current component group.
  const int group = context.currentComponentGroup == 1 ? 1 : 0;
  // The kind is formed by adding the group to kFactorMixture, so the kind of the second component
  // group must directly follow it in the enumeration.
  if (FindActualRanges(context, group + kFactorMixture)) return false;

  // The coding.
  table->ChooseMixtureCoding(group);
  // Reached only with unchanged ranges, so the coding is chosen from settled limits.
  return true;
}

bool CheckCombinedCounts(OoBuildContext& context) {
  const DesignBuilderInterface& family = context.FindBuilder();
  // The check below moves the context's current factor kind; the saved one is put back before
  // either message can return.
  const int savedKind = context.GetCurrentFactorKind();
  struct Failure {
    bool failed = false;
    int low = 0;
    int high = 0;
  } failure;
  auto check = [&](int kind, bool categoric) {
    // The kind is made current before the family is asked for its limits. Only the first kind out
    // of range is kept, so the message names that kind's limits.
    context.SetCurrentFactorKind(kind);
    if (failure.failed) return;
    const int low = family.GetMinFactorCount();
    const int high = categoric ? family.GetMaxCategoricFactorCount() : family.GetMaxFactorCount();
    if (!InRange(context.GetCountByKind(kind), low, high)) failure = {true, low, high};
  };
  check(kFactorMixture, false);
  check(kFactorMixture2, false);
  check(kFactorNumeric, false);
  check(kFactorCategoric, true);
  context.SetCurrentFactorKind(savedKind);
  if (failure.failed) return QueueMessage(kMsgFactorCountOutOfRange, failure.low, failure.high);

  // Counts kinds in use, not factors: three components in one mixture group and two numeric
  // factors make 2 and pass, while five components in a single group make 1 and are refused.
  int kinds = 0;
  for (int kind : {kFactorNumeric, kFactorCategoric, kFactorMixture, kFactorMixture2})
    if (context.GetCountByKind(kind) > 0) ++kinds;
  if (kinds < 2) return QueueMessage(kMsgCombinedNeedsTwoSets);
  return true;
}

bool CheckCandidatePoints(OoBuildContext& context) {
  AlgCandidateData* data = context.CtxGetCandidateData();
  if (data == nullptr) return true;
  bool computed = false;
  try {
    // The answer selects the test: after true it is enough that some points exist, after false the
    // points are counted against the model's columns.
    computed = data->Compute();
  } catch (const CancelException&) {
    return false;
  }
  if (computed) {
    // Coordinate exchange searches without a candidate list: nothing to check.
    if (!data->pointExchangeInUse) return true;
    if (data->GetPointCount() != 0) return true;
    // An empty point list still passes when any space reports a nonzero count for some kind.
    for (const OoCandidateKinds& space : data->spaces)
      for (int count : space.countPerKind)
        if (count != 0) return true;
    QueueMessage(kMsgCandidatesInadequate);
    ShowQueuedError();
    return false;
  }

  const OoCandidateCounts* counts = data->GetCounts();
  if (!data->HasModel() || counts == nullptr || counts->pointExchangeRuns != 1) return true;
  // Stays 0 without a design, and then any number of points passes the comparison below.
  int columns = 0;
  if (data->GetDesign() != nullptr) {
    const OoModelSpace space(data->GetDesign());
    columns = space.CountModelColumns(*data->GetModel(), kAllChangeClasses);
  }
  // Estimating a model takes at least as many points as it has columns: for 10 columns, 10 points
  // pass and 9 do not.
  if (static_cast<long long>(data->GetPointCount()) >= columns) return true;
  // Points the user supplied are questioned but may be kept by a nonzero answer; a generated set
  // that is too small is refused outright.
  const bool userList = !data->IsGeneratedSet() || dynamic_cast<const UserDefinedCandidateData*>(data) != nullptr;
  if (userList) {
    QueueMessage(kMsgSelectedPointsInadequate);
    return AskQueuedMessage(2) != 0;
  }
  QueueMessage(kMsgCandidatesInadequate);
  ShowQueuedError();
  return false;
}

bool CheckBlockNames(OoBuildContext& context) {
  const auto& table = context.GetBlockNamesTable();
  if (!table) return true;
  const int count = context.blockCount;
  // Compares each pair once, so four blocks take 6 comparisons, and stops at the first match. The
  // context's block count, not the table's extent, sets the rows read.
  for (int i = 0; i < count; ++i) {
    OoValue first;
    table->GetCell(0, i, first);
    for (int j = i + 1; j < count; ++j) {
      OoValue second;
      table->GetCell(0, j, second);
      if (first == second) return QueueMessage(kMsgDuplicateName, "Block " + first.Text());
    }
  }
  return true;
}

bool CheckResponseEntries(OoBuildContext& context) {
  const auto& table = context.GetResponseTable();
  if (!table) return true;
  const int count = context.CtxGetResponseCount();
  for (int i = 0; i < count; ++i) {
    OoValue first;
    table->GetCell(0, i, first);
    for (int j = i + 1; j < count; ++j) {
      OoValue second;
      table->GetCell(0, j, second);
      if (first == second) return QueueMessage(kMsgDuplicateName, "Response " + first.Text());
    }
  }

  // The signal and noise test runs only when the table has more than four columns; with fewer,
  // distinct names are enough.
  if (table->GetExtent().columns > 4) {
    const int signalColumn = table->ColumnOfAttribute(OoResponseTable::kDelta);
    const int noiseColumn = table->ColumnOfAttribute(OoResponseTable::kSigma);
    for (int row = 0; row < count; ++row) {
      if (table->IsProportionRow(row)) continue;
      const double signal = CellNumber(*table, signalColumn, row);
      const double noise = CellNumber(*table, noiseColumn, row);
      // Skips rows not filled in, and a zero or negative noise, which keeps the division below
      // from a zero divisor.
      if (IsMissing(signal) || IsMissing(noise) || noise < kSmallestNoise) continue;
      const double ratio = signal / noise;
      // The limits themselves pass. Signal 2 with noise 0.5 gives 4 and passes; signal 6 with
      // noise 0.5 gives 12 and is refused, as is a signal of 0.
      if (ratio < kMinSignalToNoise || ratio > kMaxSignalToNoise) {
        // The name list may be shorter than the response count; the message then carries an empty
        // name.
        const std::string name = row < static_cast<int>(table->GetNames().size()) ? table->GetNames()[row] : "";
        return QueueMessage(kMsgSignalToNoiseOutOfRange, ratio, name, kMinSignalToNoise, kMaxSignalToNoise);
      }
    }
  }
  return true;
}
