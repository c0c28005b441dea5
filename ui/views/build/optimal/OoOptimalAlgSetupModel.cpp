// The base model of a candidate-based build: "Edit model..." of the optimal
// setup and the model texts it shows.
#include "ui/views/build/optimal/OoOptimalAlgSetup.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/functions/OoUserModel.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/candidates/OoCandidateCounts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Applies only when the set is an optimal search; a user-defined build is held to the column
// limits alone.
constexpr int kMostSearchTerms = 1024;
// Counted in matrix columns, not terms, so one term can use up several of them.
constexpr int kMostMasterColumns = 100000;
constexpr int kModifiedOrder = 99;
// The lowest corrected value of an inverted factor has to lie above this; the comparison is
// strict, so a value equal to the floor still gets a constant.
constexpr double kPositiveFloor = 3e-12;
// The value the low end of a corrected range lands on.
constexpr double kInverseOffset = 0.02;
constexpr const char* kReductionText =
    "Reducing size of the Master Term List...\n\nthe Master Term List is too large\nTo quit, hit Cancel.";
constexpr const char* kTooManyColumnsAdvice = "Reduce the number of Factors and/or Factorial Levels.";

// The model editor's templates.
constexpr int kCombinedFreeGroupsPage = 5293;
constexpr int kCombinedMarkedGroupsPage = 1744;
constexpr int kCombinedPage = 5282;
constexpr int kMixtureFreeGroupsPage = 1729;
constexpr int kMixtureMarkedGroupsPage = 1743;
constexpr int kMixturePage = 1721;
constexpr int kCategoricPage = 5373;
constexpr int kProcessPage = 1720;

int CountColumns(const OoModelSpace& space, const OoUserModel& model) {
  return space.CountModelColumns(model, kAllChangeClasses);
}

// Counts the term as a model of its own, so a trim can subtract its share instead of recounting
// the whole list after each removal.
int CountTermColumns(const OoModelSpace& space, const OoModelTerm& term) {
  OoUserModel one;
  one.AddTerm(term);
  return CountColumns(space, one);
}

// Group orders kept within the editor's choices; the traits get the groups.
// True when some group's total is not a factor.
bool PrepareMixtureGroups(AlgCandidateData& data, const OoCandidateCounts& counts, OoAnalysisTraits& traits) {
  bool free = false;
  for (std::size_t g = 0; g < data.mixtureGroups.size(); ++g) {
    OoMixtureGroup& group = data.mixtureGroups[g];
    if (group.totalIsFactor) continue;
    free = true;
    // Order 0 is raised to 1. Orders from -3 to 3 and the code 99 pass unchanged; anything else
    // falls back to the order in the counts, or to 2 if that is out of range too. With a first
    // group of order 5, mixtureOrder1 = 3 gives 3, while mixtureOrder1 = 4 gives 2. The groups are
    // changed in the set itself, so the new orders remain even if the editor is cancelled later.
    if (group.modelOrder == 0) {
      group.modelOrder = 1;
    } else if (std::abs(group.modelOrder) > 3 && group.modelOrder != kModifiedOrder) {
      const int fallback = g == 0 ? counts.mixtureOrder1 : counts.mixtureOrder2;
      group.modelOrder = std::abs(fallback) > 3 ? 2 : fallback;
    }
  }
  // Done after the loop so that the traits receive the corrected orders.
  if (!data.mixtureGroups.empty()) traits.SetComponentGroups(data.mixtureGroups);
  if (free) traits.SetHasFreeGroups(true);
  return free;
}

// Removes terms of the highest degree above floor, scanning from the end,
// until keep answers true; the degree goes down when the scan reaches a term
// of the floor degree or finds none of the degree left. step is told of every
// term scanned and stops the trim by answering false; removing is told of
// every term before it goes.
template <typename Keep, typename Step, typename Removing>
bool TrimByDegree(OoUserModel& model, int floor, Keep keep, Step step, Removing removing) {
  // With highest degree 4 and floor 1, the passes take degree 4, then 3, then 2, and stop as soon
  // as keep is satisfied. Terms at or below the floor are not removed, so a true result means the
  // trim was not stopped, not that the limit was met; callers that need the limit must check it
  // again.
  int degree = model.GetMaxDegree(true);
  while (!keep() && degree > floor) {
    // Going backwards keeps the index valid after an erase, because only terms already scanned
    // move down.
    for (int i = model.GetTermCount() - 1; i >= 0 && !keep(); --i) {
      if (!step()) return false;
      const int d = model.GetTerm(i).GetDegree();
      // Ends this pass only; the outer loop goes on with the next lower degree.
      if (d <= floor) break;
      if (d != degree) continue;
      // Must come before the erase, since the callback reads the term by reference.
      removing(model.GetTerm(i));
      model.EraseTerm(i);
    }
    --degree;
  }
  return true;
}

// The master term list cut to at most 100000 columns under the progress
// display; false when cancelled.
bool ReduceMaster(OoUserModel& master, const OoModelSpace& space, int floor) {
  long long columns = CountColumns(space, master);
  if (columns <= kMostMasterColumns) return true;
  const double terms = std::max(master.GetTermCount(), 1);
  // Counts scans, not removals. Each degree starts a new scan, so the total can exceed the number
  // of terms, which is why the fraction is capped at 1.
  int scanned = 0;
  bool finished = true;
  RunWithProgress(kReductionText, true, false, [&] {
    finished = TrimByDegree(
        master, floor, [&] { return columns <= kMostMasterColumns; },
        [&] {
          if (IsCancelRequested()) return false;
          SetProgressFraction(std::min(1.0, ++scanned / terms));
          return true;
        },
        [&](const OoModelTerm& term) { columns -= CountTermColumns(space, term); });
  });
  // Resets the request so it does not carry over to the next progress run; the returned value also
  // catches a cancel made after the last scanned term.
  const bool cancelled = SetCancelRequested(false);
  return finished && !cancelled;
}

int EditorPage(const AlgCandidateData& data) {
  int mixture = 0;
  int process = 0;
  int categoric = 0;
  for (const OoFactorInfo& f : data.GetFactors()) {
    if (f.IsMixture())
      ++mixture;
    else
      ++process;
    // Categoric factors are counted among the process factors as well, which lets the last line
    // compare the two: three categoric factors out of three choose the categoric page, two out of
    // three the process page.
    if (f.IsCategoric()) ++categoric;
  }
  const bool groups = !data.mixtureGroups.empty();
  const bool free = std::any_of(data.mixtureGroups.begin(), data.mixtureGroups.end(),
                                [](const OoMixtureGroup& g) { return !g.totalIsFactor; });
  if (mixture > 0 && process > 0)
    return !groups ? kCombinedPage : (free ? kCombinedFreeGroupsPage : kCombinedMarkedGroupsPage);
  if (mixture > 0) return !groups ? kMixturePage : (free ? kMixtureFreeGroupsPage : kMixtureMarkedGroupsPage);
  return categoric > 0 && categoric == process ? kCategoricPage : kProcessPage;
}

// The checks of an edited model; the message is shown for a refusal.
bool AcceptEditedModel(const OoUserModel& model, const OoModelSpace& space, bool optimalSearch) {
  // The checks run from the term count to the wider and then the narrower column limit, and the
  // first failure decides the message. Nothing has been stored at this point, so a refusal leaves
  // the set's model as it was.
  if (optimalSearch && model.GetTermCount() > kMostSearchTerms) {
    QueueMessage(kMsgModelTooLarge, model.GetTermCount(), kMostSearchTerms);
    ShowQueuedError();
    return false;
  }
  const int columns = CountColumns(space, model);
  if (columns >= kMostMasterColumns) {
    QueueMessage(kMsgTooManyRows, static_cast<unsigned>(columns), kMostMasterColumns + 1,
                 std::string(kTooManyColumnsAdvice));
    ShowQueuedError();
    return false;
  }
  if (columns > OptimalColumnLimit()) {
    QueueMessage(kMsgRunsExceedLimits, columns, OptimalColumnLimit());
    ShowQueuedError();
    return false;
  }
  return true;
}

// Inverse terms need every factor they divide by to stay positive: a
// constant is added to the factor's values where its range reaches 0.
void KeepInverseFactorsPositive(const OoUserModel& model, AlgCandidateData& data) {
  OoDesign* design = data.GetDesign();
  for (int t = 0; t < model.GetTermCount(); ++t) {
    const OoModelTerm& term = model.GetTerm(t);
    if (!term.HasInverseFactor()) continue;
    const std::string text = model.GetTermText(t);
    for (int f = 0; f < static_cast<int>(data.GetFactors().size()); ++f) {
      if (!term.UsesFactor(f)) continue;
      const std::string letter = FactorLetterToString(FactorLetterFromIndex(f));
      // Using the factor is not enough: its letter must appear in the term's text with a negative
      // power, so a factor that only multiplies is left alone.
      if (text.find(letter + "^-") == std::string::npos) continue;
      OoFactorInfo& factor = const_cast<OoFactorInfo&>(data.GetFactors()[static_cast<std::size_t>(f)]);
      const double smallest = std::min(factor.low, factor.high);
      // A correction from an earlier edit counts here, so accepting the same model again does not
      // ask twice.
      if (smallest + factor.inverseCorrection > kPositiveFloor) continue;
      // Replaces any earlier correction rather than adding to it. A range from -5 to 10 gets 0.02
      // + 5 = 5.02, shown as 5.0200, and then starts at 0.02.
      const double constant = kInverseOffset - smallest;
      char shown[32];
      std::snprintf(shown, sizeof shown, "%.4f", constant);
      QueueMessage(kMsgPositiveConstantAdded, letter, std::string(shown));
      AskQueuedMessage(-1);
      factor.inverseCorrection = constant;
      // The design holds its own factors, so the constant goes there as well as into the set.
      if (design != nullptr && f < design->GetFactorCount(true)) design->GetFactor(f)->inverseCorrection = constant;
    }
  }
}

// The accepted model into the set, the design and the counts.
void TakeAcceptedModel(AlgCandidateData& data, const OoUserModel& model, OoAnalysisTraits& traits) {
  // The model and the slack component are stored first, so that the model points are computed from
  // the accepted choice.
  if (data.GetModel() != nullptr) *data.GetModel() = model;
  OoDesign* design = data.GetDesign();
  if (design != nullptr) design->slackComponent = traits.GetSlackComponent();
  data.ComputeModelPoints(true);
  if (!data.mixtureGroups.empty() && traits.HasComponentGroups() && design != nullptr) {
    // The design gets its own copy, because the traits passed in belong to the edit data.
    design->SetAnalysisTraits(std::shared_ptr<OoAnalysisTraits>(traits.Clone()));
    design->SetMixtureGroups(traits.GetComponentGroups());
    data.mixtureGroups = traits.GetComponentGroups();
    // The build settings take the groups' orders: the pages make the groups
    // again from them, and the built design's file records them.
    if (OoCandidateCounts* counts = data.GetCounts()) {
      counts->mixtureOrder1 = data.mixtureGroups[0].modelOrder;
      if (data.mixtureGroups.size() > 1) counts->mixtureOrder2 = data.mixtureGroups[1].modelOrder;
    }
  }
}

}  // namespace

bool OoOptimalAlgSetup::EditModel() {
  AlgCandidateData& data = m_data;
  OoAnalysisTraits* traits = data.GetAnalysisTraits();
  OoDesign* design = data.GetDesign();
  if (traits == nullptr || design == nullptr || data.GetModel() == nullptr) return false;
  const bool search = data.IsOptimalSearch();
  const bool freeGroups = PrepareMixtureGroups(data, m_counts, *traits);

  OoUserModel master;
  if (const OoUserModel* designModel = traits->GetDesignModel()) master = *designModel;
  if (traits->GetCachedModel() == nullptr) traits->SetDesignModel(master);
  OoUserModel current = *data.GetModel();
  // A model too large for a search is dropped whole; the empty model is then replaced below by the
  // master cut to order 2.
  if (search && current.GetTermCount() > kMostSearchTerms) current.Clear();
  if (design->HasMixtureComponents() && data.mixtureGroups.empty())
    design->MakeModelTerms(traits->GetSlackComponent(), master, current);
  if (current.IsEmpty()) {
    current = master;
    current.TruncateToOrder(2, false);
  } else if (current.IntersectsCombinedModel()) {
    // Combined-model terms missing from the master are added to it, so that the editor's list
    // offers what the current model already uses.
    for (int t = 0; t < current.GetTermCount(); ++t)
      if (IsInCombinedModel(current.GetTerm(t)) && !master.Contains(current.GetTerm(t)))
        master.InsertSorted(current.GetTerm(t));
  }

  const OoModelSpace space(design);
  // A current model wider than the master is cut to the master's order, then loses whatever terms
  // the master lacks.
  if (CountColumns(space, current) > CountColumns(space, master)) {
    current.TruncateToOrder(master.GetOrderCode(*traits), false);
    current.RemoveTerms(current.TermsNotIn(master));
  }

  // The lowest degree the reduction must spare: 1, plus one for process factors beside mixture or
  // categoric ones, plus one for free groups, so at most 3.
  int floor = 1;
  const bool processAndOther = std::any_of(data.GetFactors().begin(), data.GetFactors().end(),
                                           [](const OoFactorInfo& f) { return !f.IsMixture(); }) &&
                               std::any_of(data.GetFactors().begin(), data.GetFactors().end(),
                                           [](const OoFactorInfo& f) { return f.IsMixture() || f.IsCategoric(); });
  if (processAndOther) ++floor;
  if (freeGroups) ++floor;
  if (CountColumns(space, master) > kMostMasterColumns) {
    if (!ReduceMaster(master, space, floor)) return false;
    traits->SetDesignModel(master);
  }
  // The steps above may have rebuilt the model, so the term limit is applied again, this time by
  // dropping high degrees and keeping the linear terms.
  if (search && current.GetTermCount() > kMostSearchTerms)
    TrimByDegree(
        current, 1, [&] { return current.GetTermCount() <= kMostSearchTerms; }, [] { return true; },
        [](const OoModelTerm&) {});

  OoModelEditData edit(current, master, nullptr, kEditOptimalBaseModel, space, traits, false);
  if (!RunModelEditDialog(edit, EditorPage(data), kBaseModelTitle, kBaseModelHelp)) return false;
  const OoUserModel chosen = edit.selected;
  if (!AcceptEditedModel(chosen, space, search)) return false;

  TakeAcceptedModel(data, chosen, *edit.GetTraits());
  // Terms chosen in the editor but absent from the master join it before it is stored, so the next
  // edit starts from a list that contains them.
  for (int t = 0; t < chosen.GetTermCount(); ++t)
    if (!master.Contains(chosen.GetTerm(t))) master.InsertSorted(chosen.GetTerm(t));
  KeepInverseFactorsPositive(chosen, data);
  traits->SetDesignModel(master);
  return true;
}

void OoOptimalAlgSetup::UpdateModelTexts() {
  const OoAnalysisTraits* traits = m_data.GetAnalysisTraits();
  if (traits != nullptr && m_data.GetModel() != nullptr) modelText = m_data.GetModel()->GetDescription(*traits);
  // Cleared before the early return, so a design without mixture components shows no leftover
  // text.
  mixtureText.clear();
  const OoDesign* design = m_data.GetDesign();
  if (design == nullptr || !design->HasMixtureComponents()) return;
  const auto letter = [](int f) { return FactorLetterToString(FactorLetterFromIndex(f)); };
  if (traits == nullptr || !traits->HasComponentGroups()) {
    // A negative slack index means that no component is slack, which gives the Scheffe form.
    const int slack = traits != nullptr ? traits->GetSlackComponent() : design->slackComponent;
    mixtureText = slack < 0 ? "Scheffe" : "Slack " + letter(slack);
    return;
  }
  mixtureText = "Combined Mixtures";
  bool first = true;
  for (const OoMixtureGroup& group : traits->GetComponentGroups()) {
    // Only free groups with a major component are named; the phrase is added once, before the
    // first letter, and is left out when no group qualifies.
    if (group.totalIsFactor || group.majorComponent < 0) continue;
    if (first) mixtureText += " with Invariant Terms";
    first = false;
    mixtureText += " " + letter(group.majorComponent);
  }
}
