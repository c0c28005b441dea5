/*
 * Augments an existing design with runs from an optimal search, driven by a modal set-up page.
 * RunOptimalSetupDialog records the design's state, prepares the counts, makes a candidate set
 * over the design and shows the page. The page and the search work on that one set, and the
 * entered settings are read back through the caller's counts. Each refused, cancelled or failed
 * path after the page ends in DesignState::Restore, while a successful build keeps the changed
 * model and factors. The order matters: state is copied before levels are opened, and levels are
 * opened before the candidates are made.
 */
#include "ui/views/build/optimal/OptimalSetupDialog.h"

#include "builders/driver/OoDesignBuilder.h"
#include "builders/driver/RunOptimalBuild.h"
#include "design/object/OoDesign.h"
#include "design/tables/CenterPointNote.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "ui/views/build/optimal/OoOptimalAlgSetup.h"

#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr long kMaxRuns = 100000;
constexpr int kOkCancelHelp = 3;
constexpr int kYesNo = 2;
constexpr int kFirstMixtureGroup = 0;

// What an augmentation that does not happen gives back to the design.
class DesignState {
 public:
  // Copies the state as it is now, so this must be built before anything touches the design. The
  // display codings come from free functions rather than the design, hence their separate members.
  // Nothing is restored on destruction; Restore has to be called.
  explicit DesignState(OoDesign& design)
      : m_design(design),
        m_model(design.GetUserModel()),
        m_slack(design.slackComponent),
        m_process(GetProcessDisplayCoding()),
        m_mixture(GetMixtureDisplayCoding()) {
    for (int f = 0; f < design.GetFactorCount(true); ++f)
      if (design.GetFactor(f)->IsCategoric()) m_categoric.emplace(f, *design.GetFactor(f));
  }
  // Every named level of a categoric factor becomes a level the search can
  // use.
  void OpenNamedLevels() {
    for (const auto& [index, kept] : m_categoric) {
      OoFactor& factor = *m_design.GetFactor(index);
      const int names = factor.levels.Count();
      if (factor.GetLevelCount() >= names) continue;
      factor.SetLevelCount(names);
      factor.RebuildContrasts();
    }
  }
  void Restore() {
    m_design.SetUserModel(m_model);
    m_design.slackComponent = m_slack;
    for (const auto& [index, kept] : m_categoric) m_design.SetFactorInfo(index, kept);
    SetProcessDisplayCoding(m_process);
    SetMixtureDisplayCoding(m_mixture);
  }
  const OoUserModel& Model() const { return m_model; }

 private:
  OoDesign& m_design;
  OoUserModel m_model;
  int m_slack;
  int m_process;
  int m_mixture;
  std::map<int, OoFactor> m_categoric;
};

void PrepareCounts(const OoDesign& design, int studyType, OoCandidateCounts& counts) {
  counts.SetRequiredModelPoints(0);
  counts.SetModelPoints(0, false);
  counts.optimalSearch = 1;
  counts.mixtureOrder1 = 2;
  counts.mixtureOrder2 = 2;
  counts.processOrder = 2;
  // The orders of 2 above are defaults that the dictionary may replace. The zeros below come after
  // the load so that no stored lack-of-fit, replicate or centre point count survives it.
  if (design.dictionary) counts.LoadFromDictionary(*design.dictionary, studyType, design.designType);
  counts.lackOfFitPoints = 0;
  counts.replicates = 0;
  counts.centerPoints = 0;
  counts.SetCenterGroups(0);
  counts.SetCenterGroupSize(0);
}

std::unique_ptr<AlgCandidateData> MakeCandidateSet(OoDesign& design, int studyType, OoCandidateCounts& counts) {
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, false);
  // all_of is true for an empty list, so the emptiness test keeps a design without factors on the
  // general candidate set.
  const bool allCategoric = !factors.empty() && std::all_of(factors.begin(), factors.end(),
                                                            [](const OoFactorInfo& f) { return f.IsCategoric(); });
  if (allCategoric) return std::make_unique<CategoricalCandidateData>(factors, &counts, studyType, &design, true);
  return std::make_unique<AlgCandidateData>(factors, &counts, studyType, &design, true);
}

// Centre points repeated for every combination of categoric levels: the note
// first, or no centre points when the runs would pass the limit. False when
// the user declines.
bool ConfirmCenterPoints(OoDesign& design, AlgCandidateData& data, OoCandidateCounts& counts) {
  if (counts.centerPoints <= 0) return true;
  // The combinations are counted as a product, never walked; a count past
  // what a long holds stops at its largest value, far beyond the limit.
  constexpr long kLargest = std::numeric_limits<long>::max();
  int categoric = 0;
  long combinations = 1;
  // Levels of 3 and 4 give 12 combinations; with 5 centre points that is 60 new runs, and 80 in
  // total on a design of 20. A discrete categoric factor counts towards the number in the note but
  // does not multiply the combinations.
  for (const OoFactorInfo& f : data.GetFactors()) {
    if (f.kind != kFactorCategoric) continue;
    ++categoric;
    if (f.IsDiscrete()) continue;
    // At least 1, because the next line divides by it.
    const long levels = std::max(f.GetLevelCount(), 1);
    // Dividing before multiplying detects the overflow without causing it; the two sums below use
    // the same approach.
    combinations = combinations > kLargest / levels ? kLargest : combinations * levels;
  }
  if (categoric == 0) return true;
  const long centres = combinations > kLargest / counts.centerPoints ? kLargest : combinations * counts.centerPoints;
  const long runs = design.GetRunCount();
  const long total = centres > kLargest - runs ? kLargest : runs + centres;
  // Exactly kMaxRuns runs are still accepted.
  if (total < kMaxRuns + 1) {
    const OoAnalysisTraits* traits = design.GetAnalysisTraits();
    return BuildCenterPointNote(counts.centerPoints, categoric, static_cast<int>(data.GetFactors().size()),
                                combinations, traits != nullptr && !traits->IsFactorial(),
                                design.HasHardToChangeFactors());
  }
  QueueMessage(kMsgTooManyCenterPoints, total, kMaxRuns);
  ShowQueuedError();
  // Too many centre points do not stop the augmentation: it goes on without them.
  counts.centerPoints = 0;
  return true;
}

}  // namespace

void SetCandidateGroupTotals(OoDesign& design, AlgCandidateData& data) {
  OoCandidateCounts* counts = data.GetCounts();
  const std::vector<OoMixtureGroup>& groups = design.GetMixtureGroups();
  if (groups.empty()) {
    if (!data.spaces.empty())
      data.spaces[kFirstMixtureGroup].groupValue = design.HasMixtureComponents() ? design.GetMixtureTotal() : 0.0;
    return;
  }
  // Groups and candidate spaces are matched by index, and a group beyond the last space gives no
  // total. Only the first two groups pass on an order, overwriting what PrepareCounts set, so this
  // has to run after it.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].totalIsFactor) continue;
    if (g < data.spaces.size()) data.spaces[g].groupValue = groups[g].total;
    if (counts == nullptr) continue;
    if (g == 0) counts->mixtureOrder1 = groups[g].modelOrder;
    if (g == 1) counts->mixtureOrder2 = groups[g].modelOrder;
  }
}

bool RunOptimalAugmentation(OoDesign& design, AlgCandidateData& data, int studyType) {
  OoDesignBuilder builder;
  return RunOptimalBuild(builder, design, data, studyType);
}

int RunOptimalSetupDialog(OoDesign& design, int studyType, OoCandidateCounts& counts) {
  DesignState kept(design);
  kept.OpenNamedLevels();
  PrepareCounts(design, studyType, counts);
  std::unique_ptr<AlgCandidateData> data = MakeCandidateSet(design, studyType, counts);
  data->SetModel(&design.GetUserModel());
  OoConstraintList constraints;
  // Constraints flagged as major component are left out of the set.
  for (const OoConstraint& c : design.GetConstraintList())
    if (!c.mIsMajorComponent) constraints.push_back(c);
  data->SetConstraints(constraints);
  SetCandidateGroupTotals(design, *data);
  // A factorial design augmented under another study type takes the candidate set's own design
  // model, cut to order 2, in place of its factorial one. Restore brings the old model back if
  // nothing is built.
  if (const OoAnalysisTraits* designTraits = design.GetAnalysisTraits();
      designTraits != nullptr && designTraits->IsFactorial() && studyType != kStudyFactorial)
    if (OoAnalysisTraits* own = data->GetAnalysisTraits()) {
      OoUserModel model;
      own->GetDesignModel(model);
      model.TruncateToOrder(2, false);
      design.SetUserModel(model);
    }

  const bool hard = design.HasHardToChangeFactors();
  // A set that is not an optimal search gets the user-defined page even with hard-to-change
  // factors; the split-plot help is still chosen for it below.
  const int templateId =
      !data->IsOptimalSearch() ? kUserDefinedSetupTemplate : (hard ? kSplitPlotSetupTemplate : kOptimalSetupTemplate);
  OoOptimalAlgSetup setup(*data, templateId);
  if (hard) setup.helpId = kSplitPlotSetupHelp;
  const int answer = setup.DoModal(kOkCancelHelp);

  const auto unchanged = [&kept] {
    kept.Restore();
    return 0;
  };
  if (answer != 1) return unchanged();
  // Centre points alone do not count as something to build, so asking only for them leaves the
  // design unchanged.
  if (counts.modelPoints + counts.requiredModelPoints <= 0 && counts.lackOfFitPoints <= 0 && counts.replicates <= 0)
    return unchanged();
  // Only replicates are left here. They are refused when the chosen block index lies past the
  // design's existing blocks, as with index 2 in a design of two blocks.
  if (counts.modelPoints + counts.requiredModelPoints + counts.lackOfFitPoints == 0 &&
      data->blockIndex >= design.GetBlockCount()) {
    QueueMessage(kMsgReplicatesRefused);
    ShowQueuedError();
    return unchanged();
  }
  if (!ConfirmCenterPoints(design, *data, counts)) return unchanged();

  bool built = false;
  try {
    built = RunOptimalAugmentation(design, *data, studyType);
  } catch (const CancelException&) {
    // Stopped by the user: the design is as it was, and nothing is said.
    built = false;
  } catch (const std::exception& e) {
    QueueMessage(kMsgAugmentationFailed, std::string(e.what()));
    ShowQueuedError();
    built = false;
  }
  if (!built) return unchanged();
  // Compared with the model copied at the start, so a model replaced above or during the set-up
  // also raises the question. The runs are already in the design, and the answer only picks
  // between returning 2 and 1.
  if (design.GetUserModel() != kept.Model()) {
    QueueMessage(kMsgAugmentedModelChanged);
    if (AskQueuedMessage(kYesNo) == 1) return 2;
  }
  return 1;
}
