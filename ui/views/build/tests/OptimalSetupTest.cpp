// The optimal design setup: which controls and choices a build shows, the
// checks of its counts against hand-worked limits, the base model's limits
// through a fake model editor, the augmentation of a design through the
// modal setup on the screen, and the algorithmic page in the build window.
#include "ui/views/build/optimal/OoAlgorithmicEntry.h"
#include "ui/views/build/optimal/OoOptimalAlgSetup.h"
#include "ui/views/build/optimal/OptimalSetupDialog.h"
#include "ui/views/build/optimal/OoSimpleSampleEntry.h"

#include "builders/driver/AugmentationHooks.h"
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/runtime/VisualTestMode.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoUserModel.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/OoModelTerm.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/controls/OoTabHelper.h"
#include "ui/toolkit/controls/TooltipTexts.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/entry/EntryPageFactory.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/build/entry/OoInfoDialog.h"
#include "ui/views/build/entry/OoResponseEdit.h"
#include "ui/views/build/tests/BuildWindowClicks.h"
#include "ui/views/build/factorial/FactorialPages.h"
#include "ui/views/build/factorial/OoBlockNamesEntry.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace optimal_setup;

namespace {

std::vector<OoFactorInfo> FactorsOf(const OoDesign& design) {
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, false);
  return factors;
}

int ResponseSurfaceFamily() { return OoDesign::AnalysisFamilyOfStudy(kStudyResponseSurface); }

// The face-centred central composite of three factors: 8 corners, 6 axial
// runs at +-1 and 2 centre runs, with the full quadratic model (10 terms).
void MakeFaceCentred(OoDesign& design) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0});
  for (int f = 0; f < 3; ++f)
    for (double x : {-1.0, 1.0}) {
      std::vector<double> row(3, 0.0);
      row[static_cast<std::size_t>(f)] = x;
      rows.push_back(row);
    }
  rows.push_back({0.0, 0.0, 0.0});
  rows.push_back({0.0, 0.0, 0.0});
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Type(kDesignCentralComposite)
      .Rows(rows)
      .Responses(1)
      .Blocks(1)
      .Build();
  design.SetUserModel(BuildStandardModel(ResponseSurfaceFamily(), 2, 3));
}

std::string Joined(wxChoice* list) {
  std::string out;
  if (list == nullptr) return "(no list)";
  for (unsigned i = 0; i < list->GetCount(); ++i) out += (i > 0 ? "|" : "") + list->GetString(i).utf8_string();
  return out;
}

std::string TextOf(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  if (window == nullptr) return "(no control)";
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return edit->GetValue().utf8_string();
  return window->GetLabel().utf8_string();
}

void PressControl(wxWindow* root, int id) {
  wxWindow* button = FindControl(root, id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  FinishQueuedWork();
}

std::string KeptPath(const std::string& name) {
  static ScratchFolder folder("optimal-setup");
  return (folder.Path() / (name + ".png")).string();
}

// A model editor that hands back the model given (and runs an extra step
// on the edit data first), closed with OK.
class FakeModelEditor {
 public:
  explicit FakeModelEditor(OoUserModel chosen, std::function<void(OoModelEditData&)> more = {})
      : m_chosen(std::move(chosen)) {
    m_previous = SetModelEditDialog([this, more](OoModelEditData& data, int page, const std::string& title, int help) {
      ++runs;
      this->page = page;
      this->title = title;
      this->help = help;
      data.selected = m_chosen;
      if (more) more(data);
      return true;
    });
  }
  ~FakeModelEditor() { SetModelEditDialog(m_previous); }
  FakeModelEditor(const FakeModelEditor&) = delete;
  FakeModelEditor& operator=(const FakeModelEditor&) = delete;

  int runs = 0;
  int page = 0;
  int help = 0;
  std::string title;

 private:
  OoUserModel m_chosen;
  ModelEditDialog m_previous;
};

class OptimalSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAllPreferences();
    ClearMessageQueue();
  }
  void TearDown() override { ClearMessageQueue(); }
  std::string NextQueued() {
    std::optional<OoMessage> message = TakeNextQueuedMessage();
    return message.has_value() ? std::to_string(message->id) + ": " + message->text : "(none)";
  }
};

// ---------------------------------------------------------------- what a build shows

struct ShownCase {
  const char* name;
  std::function<void(OoDesign&)> make;
  bool allCategoric;
  const char* criteria;
  const char* searches;
  int centerAvailable, groupsPresent;
};

TEST_F(OptimalSetupTest, ControlsAndChoicesFollowTheFactors) {
  testsupport::MessageBoxRecorder boxes;
  const std::vector<ShownCase> cases{
      {"three numeric factors", [](OoDesign& d) { testsupport::DesignBuilder(d).Numeric(3).Build(); }, false,
       "I|D|A|Modified distance|Distance", "Best|Coordinate Exchange|Point Exchange", 1, 0},
      // Categoric only: no distances (no metric between levels), no centre.
      {"three categoric factors", [](OoDesign& d) { testsupport::DesignBuilder(d).Categoric(3, 3).Build(); }, true,
       "I|D|A", "Best|Coordinate Exchange|Point Exchange", 0, 0},
      // A hard-to-change factor: the split-plot D criterion alone, groups.
      {"a hard-to-change factor",
       [](OoDesign& d) {
         testsupport::DesignBuilder(d).Numeric(3).Build();
         d.GetFactor(0)->changeClass = kChangeClassHard;
       },
       false, "D", "Best|Coordinate Exchange|Point Exchange", 1, 1},
      // Twenty numeric factors are too many for point exchange: no "Best".
      {"twenty numeric factors", [](OoDesign& d) { testsupport::DesignBuilder(d).Numeric(20).Build(); }, false,
       "I|D|A|Modified distance|Distance", "Coordinate Exchange", 1, 0},
  };
  for (const ShownCase& c : cases) {
    OoDesign design;
    c.make(design);
    OoCandidateCounts counts;
    std::unique_ptr<AlgCandidateData> data =
        c.allCategoric ? std::make_unique<CategoricalCandidateData>(FactorsOf(design), &counts, 3, &design, false)
                       : std::make_unique<AlgCandidateData>(FactorsOf(design), &counts, 3, &design, false);
    OoOptimalAlgSetup setup(*data, kOptimalSetupTemplate);
    EXPECT_EQ(data->criterionChoices, c.criteria) << c.name;
    EXPECT_EQ(setup.searchChoices, c.searches) << c.name;
    EXPECT_EQ(setup.centerAvailable, c.centerAvailable) << c.name;
    EXPECT_EQ(setup.groupsPresent, c.groupsPresent) << c.name;
    EXPECT_EQ(setup.optimalSearch, 1) << c.name;
    EXPECT_EQ(setup.runsLabel, "Total runs:") << c.name;
    EXPECT_EQ(setup.GetSheet().GetPageTitle(0), "Candidate Points") << c.name;
    EXPECT_EQ(setup.GetSecondary(), nullptr) << c.name;
  }
}

// ---------------------------------------------------------------- the counts' checks

// Three numeric factors with the full quadratic: 10 model columns (R:
// ncol(model.matrix(~(A+B+C)^2 + I(A^2) + I(B^2) + I(C^2))) = 10), one block.
class CountChecksTest : public OptimalSetupTest {
 protected:
  void SetUp() override {
    OptimalSetupTest::SetUp();
    testsupport::DesignBuilder(design).Study(kStudyResponseSurface).Numeric(3).Build();
    model = BuildStandardModel(ResponseSurfaceFamily(), 2, 3);
    counts.lackOfFitPoints = 5;
    counts.replicates = 5;
    data = std::make_unique<AlgCandidateData>(FactorsOf(design), &counts, kStudyResponseSurface, &design, false);
    data->SetModel(&model);
    setup = std::make_unique<OoOptimalAlgSetup>(*data, kOptimalSetupTemplate);
  }
  OoDesign design;
  OoUserModel model;
  OoCandidateCounts counts;
  std::unique_ptr<AlgCandidateData> data;
  std::unique_ptr<OoOptimalAlgSetup> setup;
  OoControlLinks links;
};

TEST_F(CountChecksTest, OpeningCountsTheRequiredPointsAndTheRuns) {
  ASSERT_TRUE(setup->Validate(links, 0));
  EXPECT_EQ(setup->requiredPoints, 10);
  // 5 lack-of-fit + 5 replicates + 0 model points + 10 required + 0 centre.
  EXPECT_EQ(setup->totalRuns, 20);
}

// The required points' tooltip: the plain text in one block; in two blocks
// 10 + 1 = 11 points, 10 for the model and 1 for the blocks.
TEST_F(CountChecksTest, TheRequiredPointsExplainThemselves) {
  ASSERT_TRUE(setup->Validate(links, 0));
  EXPECT_EQ(GetTooltipText(kRequiredPoints), "The minimum number of model points required to build the design.");
  data->blockIndex = 1;
  ASSERT_TRUE(setup->Validate(links, kBlockList));
  EXPECT_EQ(setup->requiredPoints, 11);
  EXPECT_EQ(design.GetBlockCount(), 2);
  EXPECT_EQ(GetTooltipText(kRequiredPoints),
            "10 points are required to support the model. 1 points are required to support the blocks.");
  EXPECT_EQ(GetTooltipText(kRequiredPointsLabel), GetTooltipText(kRequiredPoints));
}

// The search and the criterion chosen by their lists' entries.
TEST_F(CountChecksTest, TheChosenSearchAndCriterionReachTheCounts) {
  ASSERT_TRUE(setup->Validate(links, 0));
  struct Case {
    int entry, coordinate, point;
  };
  // "Best|Coordinate Exchange|Point Exchange".
  for (const Case& c : {Case{1, 1, 0}, Case{2, 0, 1}, Case{0, 1, 1}}) {
    setup->searchIndex = c.entry;
    ASSERT_TRUE(setup->Validate(links, kSearchList)) << c.entry;
    EXPECT_EQ(counts.coordinateExchangeRuns, c.coordinate) << c.entry;
    EXPECT_EQ(counts.pointExchangeRuns, c.point) << c.entry;
    EXPECT_EQ(setup->searchIndex, c.entry) << c.entry;
    EXPECT_EQ(data->algorithmText, data->algorithmDescriptions[c.entry]) << c.entry;
  }
  // "I|D|A|Modified distance|Distance": ids 4, 0, 3, 2, 1.
  const int ids[] = {4, 0, 3, 2, 1};
  for (int entry = 0; entry < 5; ++entry) {
    data->criterionIndex = entry;
    ASSERT_TRUE(setup->Validate(links, kCriterionList)) << entry;
    EXPECT_EQ(counts.optimalityCriterion, ids[entry]) << entry;
    EXPECT_EQ(data->criterionText, data->criterionDescriptions[ids[entry]]) << entry;
  }
}

// OK reads every control at once: a count typed without leaving its edit
// is taken, one out of range keeps the page open with its message.
TEST_F(CountChecksTest, OkTakesAndChecksWhatWasTyped) {
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(setup->Validate(links, 0));
  setup->modelPoints = 7;
  ASSERT_TRUE(setup->Validate(links, 1));
  EXPECT_EQ(counts.modelPoints, 7);
  // 5 + 5 + 7 + 10.
  EXPECT_EQ(setup->totalRuns, 27);
  counts.lackOfFitPoints = 1001;
  EXPECT_FALSE(setup->Validate(links, 1));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Value [1001] is outside valid range [0 .. 1000]."}));
}

TEST_F(CountChecksTest, LackOfFitAndReplicates) {
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(setup->Validate(links, 0));
  counts.lackOfFitPoints = kMissingInt;
  EXPECT_FALSE(setup->Validate(links, kLackOfFit));
  EXPECT_EQ(NextQueued().substr(0, 39), "291: Removing the lack of fit points ma");
  ClearMessageQueue();
  counts.lackOfFitPoints = 1001;
  EXPECT_FALSE(setup->Validate(links, kLackOfFit));
  EXPECT_EQ(NextQueued(), "58: Value [1001] is outside valid range [0 .. 1000].");
  ClearMessageQueue();
  EXPECT_TRUE(boxes.Ids().empty());
  // None is allowed after the warning: the model points still request runs.
  counts.lackOfFitPoints = 0;
  EXPECT_TRUE(setup->Validate(links, kLackOfFit));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgRemovingLackOfFit}));
  EXPECT_EQ(counts.lackOfFitPoints, 0);
  EXPECT_EQ(setup->totalRuns, 15);
  boxes.Clear();
  // Forced balance warns once per page, whatever the number of changes.
  counts.forceCategoricBalance = 1;
  counts.replicates = 3;
  EXPECT_TRUE(setup->Validate(links, kReplicates));
  counts.replicates = 4;
  EXPECT_TRUE(setup->Validate(links, kReplicates));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgReplicatesLostForBalance}));
  counts.replicates = -1;
  EXPECT_FALSE(setup->Validate(links, kReplicates));
  EXPECT_EQ(NextQueued(), "58: Value [-1] is outside valid range [0 .. 1000].");
}

TEST_F(CountChecksTest, CentrePointsAreClampedAfterMessage33) {
  testsupport::MessageBoxRecorder boxes;
  struct Case {
    int typed, kept;
  };
  for (const Case& c : {Case{-1, 0}, Case{1500, 1000}, Case{kMissingInt, 0}, Case{7, 7}}) {
    boxes.Clear();
    counts.centerPoints = c.typed;
    EXPECT_TRUE(setup->Validate(links, kCenterPoints)) << c.typed;
    EXPECT_EQ(counts.centerPoints, c.kept) << c.typed;
    if (c.typed == c.kept)
      EXPECT_TRUE(boxes.Texts().empty()) << c.typed;
    else
      EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Center points value is not within limits [0-1000]."}))
          << c.typed;
  }
}

// Replicates 0, model points 5, required 10, lack-of-fit 5: 100000 - 20 =
// 99980 runs left, (99980) / 2 = 49990 groups of 2.
TEST_F(CountChecksTest, CentrePointGroupsStayWithinTheRunLimit) {
  testsupport::MessageBoxRecorder boxes;
  counts.replicates = 0;
  counts.modelPoints = 5;
  counts.requiredModelPoints = 10;
  counts.lackOfFitPoints = 5;
  counts.centerGroupSize = 2;
  setup->centerGroups = 60000;
  EXPECT_TRUE(setup->Validate(links, kCenterGroups));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                               "Exceeded maximum number of runs (100000). The maximum number of center point groups "
                               "you can specify with the current settings is 49990."}));
  EXPECT_EQ(counts.centerGroups, 49990);
  EXPECT_EQ(counts.centerPoints, 99980);
  EXPECT_EQ(setup->totalRuns, 100000);
  boxes.Clear();
  setup->groupSize = 1;
  EXPECT_TRUE(setup->Validate(links, kGroupSize));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Cannot have groups of size less than 2"}));
  EXPECT_EQ(counts.centerGroupSize, 2);
  // 99980 runs left over 49990 groups: at most 2 in each.
  boxes.Clear();
  setup->groupSize = 3;
  EXPECT_TRUE(setup->Validate(links, kGroupSize));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                               "Exceeded maximum number of runs (100000). The largest center point group size you "
                               "can specify with the current settings is 2."}));
  EXPECT_EQ(counts.centerGroupSize, 2);
}

// 5 + 5 + 10 + 200000 = 200020 runs; the model points become
// 100000 - 0 - 5 - 10 - 5 = 99980.
TEST_F(CountChecksTest, TooManyRunsLowerTheModelPoints) {
  testsupport::MessageBoxRecorder boxes;
  counts.requiredModelPoints = 10;
  setup->modelPoints = 200000;
  EXPECT_TRUE(setup->Validate(links, kModelPoints));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Cannot create a design with 200020 rows. The maximum number of "
                                                     "rows is 100000.\n\nReduce the number of model points, factors "
                                                     "or factor levels."}));
  EXPECT_EQ(counts.modelPoints, 99980);
  EXPECT_EQ(setup->modelPoints, 99980);
  EXPECT_EQ(setup->totalRuns, 100000);
}

// Only replicates, aimed at the new block of an augmentation: message 75,
// and the replicates go.
TEST_F(OptimalSetupTest, ReplicatesAloneCannotFillANewBlock) {
  OoDesign design;
  MakeFaceCentred(design);
  OoCandidateCounts counts;
  AlgCandidateData data(FactorsOf(design), &counts, kStudyResponseSurface, &design, true);
  data.SetModel(&design.GetUserModel());
  OoOptimalAlgSetup setup(data, kOptimalSetupTemplate);
  EXPECT_EQ(setup.runsLabel, "New runs:");
  EXPECT_EQ(data.blockChoices.substr(data.blockChoices.size() - 10), "|new block");
  counts.requiredModelPoints = 0;
  counts.modelPoints = 0;
  counts.lackOfFitPoints = 0;
  counts.replicates = 2;
  OoControlLinks links;
  EXPECT_FALSE(setup.Validate(links, kReplicates));
  EXPECT_EQ(TakeNextQueuedMessage()->id, kMsgReplicatesRefused);
  EXPECT_EQ(counts.replicates, 0);
  EXPECT_EQ(design.GetRunCount(), 16);
}

// Without mixture groups the first candidate group takes the design's
// mixture total, 0 for a design without components.
TEST_F(OptimalSetupTest, TheFirstCandidateGroupTakesTheMixtureTotal) {
  testsupport::MessageBoxRecorder boxes;
  struct Case {
    const char* name;
    bool mixture;
    double total;
  };
  for (const Case& c : {Case{"components of 100", true, 100.0}, Case{"process factors", false, 0.0}}) {
    OoDesign design;
    if (c.mixture)
      testsupport::DesignBuilder(design).Study(kStudyMixture).Mixture(3, 0.0, 100.0).MixtureTotal(100.0).Build();
    else
      testsupport::DesignBuilder(design).Study(kStudyResponseSurface).Numeric(2).Build();
    OoCandidateCounts counts;
    AlgCandidateData data(FactorsOf(design), &counts, c.mixture ? kStudyMixture : kStudyResponseSurface, &design, true);
    ASSERT_FALSE(data.spaces.empty()) << c.name;
    data.spaces.front().groupValue = -1.0;
    SetCandidateGroupTotals(design, data);
    EXPECT_DOUBLE_EQ(data.spaces.front().groupValue, c.total) << c.name;
  }
}

// ---------------------------------------------------------------- the base model

TEST_F(OptimalSetupTest, EditedModelsBeyondTheLimitsAreRefused) {
  testsupport::MessageBoxRecorder boxes;
  struct Case {
    const char* name;
    int factors;
    int order;
    bool userDefined;
    const char* text;
  };
  const Case cases[] = {
      // The full cubic of 17 factors: choose(20, 3) = 1140 terms.
      {"cubic of 17", 17, 3, false,
       "The size of the model [1140] chosen for this calculation is greater than the maximum value of "
       "1024.\n\nPlease choose a smaller model."},
      // The quartic of 21 factors: choose(25, 4) = 12650 columns; trunc(sqrt(1.28e8)) = 11313.
      {"quartic of 21", 21, 4, true,
       "The number of runs requested (12650) will exceed computational limits.\n\nPlease choose a smaller model, "
       "or fewer than 11313 total runs."},
  };
  for (const Case& c : cases) {
    boxes.Clear();
    OoDesign design;
    testsupport::DesignBuilder(design).Study(kStudyResponseSurface).Numeric(c.factors).Build();
    OoUserModel model = BuildStandardModel(ResponseSurfaceFamily(), 1, c.factors);
    const OoUserModel before = model;
    OoCandidateCounts counts;
    std::unique_ptr<AlgCandidateData> data =
        c.userDefined
            ? std::make_unique<UserDefinedCandidateData>(FactorsOf(design), &counts, kStudyResponseSurface, &design)
            : std::make_unique<AlgCandidateData>(FactorsOf(design), &counts, kStudyResponseSurface, &design, false);
    data->SetModel(&model);
    OoOptimalAlgSetup setup(*data, c.userDefined ? kUserDefinedSetupTemplate : kOptimalSetupTemplate);
    boxes.Clear();
    const OoUserModel big = BuildStandardModel(ResponseSurfaceFamily(), c.order, c.factors);
    FakeModelEditor editor(big);
    EXPECT_FALSE(setup.EditModel()) << c.name;
    EXPECT_EQ(editor.runs, 1) << c.name;
    EXPECT_EQ(editor.title, "Base model for design") << c.name;
    EXPECT_EQ(editor.help, 5365) << c.name;
    EXPECT_EQ(editor.page, 1720) << c.name;
    ASSERT_FALSE(boxes.Texts().empty()) << c.name;
    EXPECT_EQ(boxes.Texts().back(), c.text) << c.name;
    EXPECT_TRUE(model == before) << c.name;
  }
}

// A master term list of the full quintic in 25 factors has choose(30, 5) =
// 142506 columns: its quintic terms go from the end, one column each, until
// 100000 are left; the editor is then opened over it.
TEST_F(OptimalSetupTest, AnOversizedMasterListIsCutToTheLimit) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  testsupport::DesignBuilder(design).Study(kStudyResponseSurface).Numeric(25).Build();
  OoUserModel model = BuildStandardModel(ResponseSurfaceFamily(), 1, 25);
  OoCandidateCounts counts;
  AlgCandidateData data(FactorsOf(design), &counts, kStudyResponseSurface, &design, false);
  data.SetModel(&model);
  const OoUserModel quintic = BuildStandardModel(ResponseSurfaceFamily(), 5, 25);
  ASSERT_EQ(quintic.GetTermCount(), 142506);
  data.GetAnalysisTraits()->SetDesignModel(quintic);
  OoOptimalAlgSetup setup(data, kOptimalSetupTemplate);
  int masterTerms = 0;
  int masterDegree = 0;
  const ModelEditDialog previous = SetModelEditDialog([&](OoModelEditData& edit, int, const std::string&, int) {
    masterTerms = edit.GetTraits()->GetDesignModel()->GetTermCount();
    masterDegree = edit.GetTraits()->GetDesignModel()->GetMaxDegree(true);
    return false;
  });
  EXPECT_FALSE(setup.EditModel());
  EXPECT_EQ(masterTerms, 100000);
  EXPECT_EQ(masterDegree, 5);
  EXPECT_EQ(model.GetTermCount(), 26);

  // Cancelled from the progress display: no editor, the list as it was.
  data.GetAnalysisTraits()->SetDesignModel(quintic);
  masterTerms = 0;
  const bool wasRunning = SetJobRunning(true);
  SetCancelRequested(true);
  EXPECT_FALSE(setup.EditModel());
  SetJobRunning(wasRunning);
  SetModelEditDialog(previous);
  EXPECT_FALSE(IsCancelRequested());
  EXPECT_EQ(masterTerms, 0);
  EXPECT_EQ(data.GetAnalysisTraits()->GetDesignModel()->GetTermCount(), 142506);
  EXPECT_EQ(model.GetTermCount(), 26);
}

// An inverse term over a factor whose range starts at 0 gets the constant
// 0.02 - 0 = 0.02 (message 115); "Edit model..." shows the new model.
TEST_F(OptimalSetupTest, InverseTermsGetAPositiveConstant) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  testsupport::DesignBuilder(design).Study(kStudyResponseSurface).Numeric(2, 0.0, 10.0).Build();
  OoUserModel model = BuildStandardModel(ResponseSurfaceFamily(), 1, 2);
  OoCandidateCounts counts;
  AlgCandidateData data(FactorsOf(design), &counts, kStudyResponseSurface, &design, false);
  data.SetModel(&model);
  OoOptimalAlgSetup setup(data, kOptimalSetupTemplate);
  boxes.Clear();
  OoUserModel inverse = model;
  inverse.AddTerm(OoModelTerm(OoTerm::FromExponents({-1, 0})));
  FakeModelEditor editor(inverse);
  OoControlLinks links;
  ASSERT_TRUE(setup.Validate(links, kEditModel));
  // The set then leaves point exchange, which cannot search an inverse term.
  ASSERT_FALSE(boxes.Texts().empty());
  EXPECT_EQ(boxes.Texts().front(), "For factor A, a positive constant of 0.0200 will be added to the values");
  EXPECT_DOUBLE_EQ(design.GetFactor(0)->inverseCorrection, 0.02);
  EXPECT_DOUBLE_EQ(design.GetFactor(1)->inverseCorrection, 0.0);
  EXPECT_EQ(model.GetTermCount(), inverse.GetTermCount());
}

// A mixture whose slack component becomes C: "Slack C".
TEST_F(OptimalSetupTest, TheSlackComponentIsNamed) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  testsupport::DesignBuilder(design).Study(kStudyMixture).Mixture(3).Build();
  OoUserModel model = BuildStandardModel(OoDesign::AnalysisFamilyOfStudy(kStudyMixture), 1, 3);
  OoCandidateCounts counts;
  AlgCandidateData data(FactorsOf(design), &counts, kStudyMixture, &design, false);
  data.SetModel(&model);
  OoOptimalAlgSetup setup(data, kOptimalSetupTemplate);
  FakeModelEditor editor(model, [](OoModelEditData& edit) { edit.GetTraits()->SetSlackComponent(2); });
  OoControlLinks links;
  ASSERT_TRUE(setup.Validate(links, kEditModel));
  EXPECT_EQ(editor.page, 1721);
  EXPECT_EQ(setup.mixtureText, "Slack C");
  EXPECT_EQ(design.slackComponent, 2);
}

// ---------------------------------------------------------------- the augmentation on the screen

class AugmentationTest : public OptimalSetupTest {
 protected:
  void SetUp() override {
    OptimalSetupTest::SetUp();
    m_previous = SetOptimalDesignSetupHook(RunOptimalSetupDialog);
  }
  void TearDown() override {
    SetOptimalDesignSetupHook(m_previous);
    OptimalSetupTest::TearDown();
  }
  OptimalDesignSetupHook m_previous;
};

// The face-centred design already estimates the quadratic: only the new
// block's column is required (1), and the model points start at it (1), so
// 2 new runs; 3 model points typed make 1 + 3 = 4, and OK appends 4 runs.
TEST_F(AugmentationTest, TheSetupOnTheScreenAddsTheRunsItShows) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  MakeFaceCentred(design);
  OoCandidateCounts counts;
  std::string runsLabel, blocks, before, after, required;
  bool optionsShown = false;
  bool centersShown = false;
  ShownDialogs dialogs([&](wxDialog* box) {
    runsLabel = TextOf(box, kRunsLabel);
    blocks = Joined(dynamic_cast<wxChoice*>(FindControl(box, kNewRunsBlock)));
    required = TextOf(box, kRequiredPoints);
    before = TextOf(box, kTotalRuns);
    optionsShown = FindControl(box, kOptions)->IsShown();
    centersShown = FindControl(box, kCenterPoints)->IsShown();
    TypeInto(box, kModelPoints, "3");
    after = TextOf(box, kTotalRuns);
    PumpUntil([] { return false; }, 100);
    const std::string path = KeptPath("augmentation-setup");
    ASSERT_TRUE(SaveWindowPng(*box, path));
    testsupport::KeepPicture(path);
  });
  dialogs.closeWith = 1;
  const int answer = RunOptimalDesignSetup(design, kStudyResponseSurface, counts);
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_EQ(runsLabel, "New runs:");
  EXPECT_EQ(blocks, "Block 1|new block");
  EXPECT_EQ(required, "1");
  EXPECT_EQ(before, "2");
  EXPECT_EQ(after, "4");
  EXPECT_TRUE(optionsShown);
  EXPECT_TRUE(centersShown);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(design.GetRunCount(), 16 + 4);
  EXPECT_EQ(design.GetBlockCount(), 2);
}

// Cancel after a new model and slack: the design keeps its own.
TEST_F(AugmentationTest, CancelKeepsTheDesignAsItWas) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  MakeFaceCentred(design);
  const OoUserModel model = design.GetUserModel();
  const int slack = design.slackComponent;
  const int process = GetProcessDisplayCoding();
  FakeModelEditor editor(BuildStandardModel(ResponseSurfaceFamily(), 1, 3));
  std::string shownModel;
  ShownDialogs dialogs([&](wxDialog* box) {
    PressControl(box, kEditModel);
    shownModel = TextOf(box, kModelText);
  });
  OoCandidateCounts counts;
  EXPECT_EQ(RunOptimalDesignSetup(design, kStudyResponseSurface, counts), 0);
  EXPECT_EQ(editor.runs, 1);
  EXPECT_EQ(shownModel, "Linear");
  EXPECT_TRUE(design.GetUserModel() == model);
  EXPECT_EQ(design.slackComponent, slack);
  EXPECT_EQ(GetProcessDisplayCoding(), process);
  EXPECT_EQ(design.GetRunCount(), 16);
}

// The quadratic of 10 factors augmented by 66 model points from 32
// two-level runs: Cancel pressed as soon as the search shows (the display
// shown at once: over the kept candidate forms the search may end within a
// second) ends the augmentation within a second, nothing said, and the
// design as it was (its runs and model).
TEST_F(AugmentationTest, ACancelInTheSearchLeavesTheDesignAsItWas) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  constexpr int kFactors = 10;
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 32; ++r) {
    std::vector<double> row;
    for (int f = 0; f < kFactors; ++f) row.push_back(((r * (f + 3) + f) / 2) % 2 == 0 ? -1.0 : 1.0);
    rows.push_back(row);
  }
  testsupport::DesignBuilder(design).Study(kStudyResponseSurface).Rows(rows).Responses(1).Blocks(1).Build();
  design.SetUserModel(BuildStandardModel(ResponseSurfaceFamily(), 2, kFactors));
  const OoUserModel model = design.GetUserModel();
  ShownDialogs dialogs([](wxDialog* box) { TypeInto(box, kModelPoints, "66"); });
  dialogs.closeWith = 1;
  OoCandidateCounts counts;
  int answer = -1;
  long long restMs = -1;
  bool pressed = false;
  {
    const ProgressCancelPress cancel(std::chrono::milliseconds(0), "Searching");
    SetVisualTestMode(true);
    answer = RunOptimalDesignSetup(design, kStudyResponseSurface, counts);
    SetVisualTestMode(false);
    pressed = cancel.Pressed();
    if (pressed) restMs = cancel.MillisecondsSincePress();
  }
  ASSERT_TRUE(pressed) << "no Cancel was offered in the search " << answer << " " << design.GetRunCount() << " "
                       << (boxes.boxes.empty() ? std::string() : boxes.Texts().front());
  EXPECT_LT(restMs, 1000);
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
  EXPECT_EQ(design.GetRunCount(), 32);
  EXPECT_TRUE(design.GetUserModel() == model);
  EXPECT_FALSE(IsCancelRequested());
}

// A factor of three levels cannot carry the cubic: the search refuses, the
// failure is shown as message 158 and the design stays.
TEST_F(AugmentationTest, AFailedSearchIsReportedAndUndone) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows({{-1.0}, {0.0}, {1.0}, {-1.0}, {1.0}})
      .Blocks(1)
      .Build();
  design.GetFactor(0)->MakeDiscrete(-1.0, 1.0, OoFloatArray{-1.0, 0.0, 1.0});
  design.GetFactor(0)->kind = kFactorNumeric;
  design.GetFactor(0)->NormalizeDiscreteKind();
  design.SetUserModel(BuildStandardModel(ResponseSurfaceFamily(), 3, 1));
  const OoUserModel model = design.GetUserModel();
  ShownDialogs dialogs([](wxDialog*) {});
  dialogs.closeWith = 1;
  OoCandidateCounts counts;
  EXPECT_EQ(RunOptimalDesignSetup(design, kStudyResponseSurface, counts), 0);
  ASSERT_FALSE(boxes.Ids().empty());
  EXPECT_EQ(boxes.Ids().back(), kMsgAugmentationFailed);
  EXPECT_EQ(boxes.Texts().back().substr(0, 22), "Augmentation Failed\n\nF");
  EXPECT_EQ(design.GetRunCount(), 5);
  EXPECT_EQ(design.GetBlockCount(), 1);
  EXPECT_TRUE(design.GetUserModel() == model);
}

// A numeric factor crossed with categoric factors of 2 and 3 levels.
void MakeCrossed(OoDesign& design, int levelsB, int levelsC, int runs) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < runs; ++r)
    rows.push_back(
        {r % 2 == 0 ? -1.0 : 1.0, static_cast<double>((r / 2) % levelsB), static_cast<double>((r / 2 + r) % levelsC)});
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Kinds({kFactorNumeric, kFactorCategoric, kFactorCategoric}, {levelsB, levelsC})
      .Rows(rows)
      .Responses(1)
      .Blocks(1)
      .Build();
  design.SetUserModel(OoUserModel("A B C"));
}

// One centre point goes to every combination of the categoric levels:
// 2 x 3 = 6 centre runs.
TEST_F(AugmentationTest, ACentrePointIsCrossedWithTheCategoricLevels) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  MakeCrossed(design, 2, 3, 12);
  ShownDialogs dialogs([](wxDialog* box) { TypeInto(box, kCenterPoints, "1"); });
  dialogs.closeWith = 1;
  OoCandidateCounts counts;
  EXPECT_EQ(RunOptimalDesignSetup(design, kStudyResponseSurface, counts), 1);
  int centres = 0;
  for (int r = 12; r < design.GetRunCount(); ++r)
    if (design.GetRuns()[static_cast<std::size_t>(r)].buildPointType == kBuildPointCenter) {
      ++centres;
      EXPECT_DOUBLE_EQ(design.GetFactor(0)->RunValues()[static_cast<std::size_t>(r)], 0.0) << r;
    }
  EXPECT_EQ(centres, 6);
}

// 1000 centre points over 10 x 10 level combinations: 20 + 100000 runs, more
// than the 100000 a design may hold; message 218, no centre points, and the
// augmentation goes on.
TEST_F(AugmentationTest, CentrePointsBeyondTheRunLimitAreDropped) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  MakeCrossed(design, 10, 10, 20);
  ShownDialogs dialogs([](wxDialog* box) { TypeInto(box, kCenterPoints, "1000"); });
  dialogs.closeWith = 1;
  OoCandidateCounts counts;
  EXPECT_EQ(RunOptimalDesignSetup(design, kStudyResponseSurface, counts), 1);
  const std::vector<int> ids = boxes.Ids();
  ASSERT_NE(std::find(ids.begin(), ids.end(), kMsgTooManyCenterPoints), ids.end());
  const std::string text =
      boxes.Texts()[static_cast<std::size_t>(std::find(ids.begin(), ids.end(), kMsgTooManyCenterPoints) - ids.begin())];
  EXPECT_NE(text.find("The total number of runs would be 100020."), std::string::npos) << text;
  EXPECT_EQ(counts.centerPoints, 0);
  EXPECT_GT(design.GetRunCount(), 20);
  for (int r = 20; r < design.GetRunCount(); ++r)
    EXPECT_NE(design.GetRuns()[static_cast<std::size_t>(r)].buildPointType, kBuildPointCenter) << r;
}

// One centre point over 19 categoric factors of 10 levels: 10^19 level
// combinations, more than a 64-bit count holds, and so far more than the
// 100000 runs a design may hold; message 218 with the largest count, no
// centre points.
TEST_F(AugmentationTest, CentrePointsOverMoreCombinationsThanACountHoldsAreDropped) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  constexpr int kCategoric = 19;
  std::vector<int> kinds(1, kFactorNumeric);
  kinds.insert(kinds.end(), kCategoric, kFactorCategoric);
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 20; ++r) {
    std::vector<double> row(1, r % 2 == 0 ? -1.0 : 1.0);
    for (int f = 0; f < kCategoric; ++f) row.push_back(static_cast<double>((r + f) % 10));
    rows.push_back(row);
  }
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Kinds(kinds, std::vector<int>(kCategoric, 10))
      .Rows(rows)
      .Responses(1)
      .Blocks(1)
      .Build();
  design.SetUserModel(OoUserModel("A B"));
  ShownDialogs dialogs([](wxDialog* box) { TypeInto(box, kCenterPoints, "1"); });
  dialogs.closeWith = 1;
  OoCandidateCounts counts;
  RunOptimalDesignSetup(design, kStudyResponseSurface, counts);
  const std::vector<int> ids = boxes.Ids();
  ASSERT_NE(std::find(ids.begin(), ids.end(), kMsgTooManyCenterPoints), ids.end());
  const std::string text =
      boxes.Texts()[static_cast<std::size_t>(std::find(ids.begin(), ids.end(), kMsgTooManyCenterPoints) - ids.begin())];
  // The count stops at the largest a long holds, 2^63 - 1.
  EXPECT_NE(text.find("The total number of runs would be 9223372036854775807."), std::string::npos) << text;
  EXPECT_EQ(counts.centerPoints, 0);
  for (int r = 20; r < design.GetRunCount(); ++r)
    EXPECT_NE(design.GetRuns()[static_cast<std::size_t>(r)].buildPointType, kBuildPointCenter) << r;
}

// Categoric factors only: the all-categoric set shows no centre points and
// no distance criteria; a hard-to-change factor gives the split-plot setup
// with D alone and the group fields.
TEST_F(AugmentationTest, TheSetupFollowsTheFactors) {
  testsupport::MessageBoxRecorder boxes;
  struct Case {
    const char* name;
    std::function<void(OoDesign&)> make;
    const char* criteria;
    bool centers, groups;
  };
  const Case cases[] = {
      {"categoric",
       [](OoDesign& d) {
         testsupport::DesignBuilder(d).Study(kStudyResponseSurface).Categoric(2, 3).Runs(9).Blocks(1).Build();
         for (int r = 0; r < 9; ++r) {
           d.GetFactor(0)->RunValues()[static_cast<std::size_t>(r)] = r % 3;
           d.GetFactor(1)->RunValues()[static_cast<std::size_t>(r)] = r / 3;
         }
         d.SetUserModel(OoUserModel("A B"));
       },
       "I|D|A", false, false},
      {"hard to change",
       [](OoDesign& d) {
         MakeFaceCentred(d);
         d.GetFactor(0)->changeClass = kChangeClassHard;
       },
       "D", true, true},
  };
  for (const Case& c : cases) {
    OoDesign design;
    c.make(design);
    std::string criteria;
    bool centers = true;
    bool groups = false;
    ShownDialogs dialogs([&](wxDialog* box) {
      criteria = Joined(dynamic_cast<wxChoice*>(FindControl(box, kCriterionList)));
      centers = FindControl(box, kCenterPoints)->IsShown();
      groups = FindControl(box, kCenterGroups) != nullptr && FindControl(box, kExtraGroups)->IsShown();
    });
    OoCandidateCounts counts;
    EXPECT_EQ(RunOptimalDesignSetup(design, kStudyResponseSurface, counts), 0) << c.name;
    EXPECT_EQ(dialogs.shown, 1) << c.name;
    EXPECT_EQ(criteria, c.criteria) << c.name;
    EXPECT_EQ(centers, c.centers) << c.name;
    EXPECT_EQ(groups, c.groups) << c.name;
  }
}

// ---------------------------------------------------------------- the page in the build window

class AlgorithmicPageTest : public OptimalSetupTest {
 protected:
  void SetUp() override {
    OptimalSetupTest::SetUp();
    frame = new wxFrame(nullptr, wxID_ANY, "optimal build", wxPoint(20, 20), wxSize(820, 640));
    panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(820, 640));
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    OptimalSetupTest::TearDown();
  }
  // The build window of the settings on its factor page, then Continue:
  // the algorithmic page the builder asks for next.
  OoAlgorithmicEntry* OpenAlgorithmicPage(const OoDesignTypeDescriptor& settings) {
    window = CreateDesignBuildWindow(panel, &design, settings, false);
    OoWindowSpec spec = window->GetSpec();
    spec.id = 101;
    spec.rect = OoRect{0, 0, 800, 600};
    if (window->CreateWnd(&spec) != 1) return nullptr;
    PumpUntil([this] { return window->GetPage() != nullptr; }, 1500);
    if (window->GetPage() == nullptr) return nullptr;
    PostWindowMessage(window->GetPage()->GetPeer(), MsgControlChanged, OoBaseEntry::kContinueId, 0);
    PumpUntil([this] { return dynamic_cast<OoAlgorithmicEntry*>(window->GetPage()) != nullptr; }, 3000);
    FinishQueuedWork();
    return dynamic_cast<OoAlgorithmicEntry*>(window->GetPage());
  }
  // New Design, then "Simple Sample" clicked in the Factorial family.
  OoSimpleSampleEntry* OpenSimpleSamplePage() {
    window = CreateDesignBuildWindow(panel, &design, OoDesignTypeDescriptor{}, false);
    OoWindowSpec spec = window->GetSpec();
    spec.id = 101;
    spec.rect = OoRect{0, 0, 800, 600};
    if (window->CreateWnd(&spec) != 1) return nullptr;
    PumpUntil([] { return false; }, 200);
    build_clicks::ChooseByClicks(*window, kStudyFactorial, "Simple Sample");
    PumpUntil([this] { return dynamic_cast<OoSimpleSampleEntry*>(window->GetPage()) != nullptr; }, 3000);
    return dynamic_cast<OoSimpleSampleEntry*>(window->GetPage());
  }
  // The row count typed into "Rows:" (text, then the box left).
  static void TypeRows(wxWindow* dialog, const char* text) {
    auto* rows = dynamic_cast<wxTextCtrl*>(FindControl(dialog, 1247));
    ASSERT_NE(rows, nullptr);
    rows->ChangeValue(text);
    wxFocusEvent leave(wxEVT_KILL_FOCUS, rows->GetId());
    leave.SetEventObject(rows);
    rows->GetEventHandler()->ProcessEvent(leave);
    FinishQueuedWork();
  }
  OoDesign design;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  OoDesignBuildWindow* window = nullptr;
};

// A new response-surface optimal design of three factors: lack-of-fit 5,
// replicates 5, no model or centre points; 10 required (the quadratic's
// columns), 20 runs.
TEST_F(AlgorithmicPageTest, AnOptimalBuildShowsItsCounts) {
  testsupport::MessageBoxRecorder boxes;
  OoDesignTypeDescriptor settings;
  settings.hasChoice = 1;
  settings.studyType = kStudyResponseSurface;
  settings.designType = kDesignOptimal;
  settings.numericCount = 3;
  settings.processModelOrder = 2;
  OoAlgorithmicEntry* page = OpenAlgorithmicPage(settings);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetSetupDialog(), nullptr);
  EXPECT_EQ(page->GetSetupTemplate(), kOptimalSetupTemplate);
  wxWindow* dialog = page->GetSetupDialog()->GetWindow();
  EXPECT_EQ(TextOf(dialog, kLackOfFit), "5");
  EXPECT_EQ(TextOf(dialog, kReplicates), "5");
  EXPECT_EQ(TextOf(dialog, kModelPoints), "0");
  EXPECT_EQ(TextOf(dialog, kCenterPoints), "0");
  EXPECT_EQ(TextOf(dialog, kRequiredPoints), "10");
  EXPECT_EQ(TextOf(dialog, kTotalRuns), "20");
  // The setup sits at the top of the page, the page right of the catalogue.
  EXPECT_EQ(WindowRectInParent(*OoWnd::FromPeer(dialog)).top, 0);
  EXPECT_EQ(page->GetHelpTopic(), 31002);
}

// The split-plot optimal builder: template 5454 at the top, D alone, the
// group fields shown.
TEST_F(AlgorithmicPageTest, ASplitPlotBuildShowsTheGroupSetup) {
  testsupport::MessageBoxRecorder boxes;
  OoDesignTypeDescriptor settings;
  settings.hasChoice = 1;
  settings.studyType = kStudyResponseSurface;
  settings.designType = kDesignOptimal;
  settings.splitPlotKind = 1;
  settings.numericCount = 3;
  settings.processModelOrder = 2;
  OoAlgorithmicEntry* page = OpenAlgorithmicPage(settings);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetSetupDialog(), nullptr);
  EXPECT_EQ(page->GetSetupTemplate(), kSplitPlotSetupTemplate);
  wxWindow* dialog = page->GetSetupDialog()->GetWindow();
  EXPECT_EQ(WindowRectInParent(*OoWnd::FromPeer(dialog)).top, 0);
  EXPECT_EQ(Joined(dynamic_cast<wxChoice*>(FindControl(dialog, kCriterionList))), "D");
  EXPECT_EQ(FindControl(dialog, kLackOfFit), nullptr);
  EXPECT_TRUE(FindControl(dialog, kExtraGroups)->IsShown());
  EXPECT_EQ(page->GetHelpTopic(), 33202);
  PumpUntil([] { return false; }, 100);
  const std::string path = KeptPath("split-plot-page");
  ASSERT_TRUE(SaveWindowPng(*frame, path));
  testsupport::KeepPicture(path);
}

// A user-defined build: template 5419 with the candidate sheet inside it.
TEST_F(AlgorithmicPageTest, AUserDefinedBuildHoldsTheCandidateSheet) {
  testsupport::MessageBoxRecorder boxes;
  OoDesignTypeDescriptor settings;
  settings.hasChoice = 1;
  settings.studyType = kStudyResponseSurface;
  settings.designType = kDesignUserDefined;
  settings.numericCount = 3;
  OoAlgorithmicEntry* page = OpenAlgorithmicPage(settings);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetSetupDialog(), nullptr);
  EXPECT_EQ(page->GetSetupTemplate(), kUserDefinedSetupTemplate);
  wxWindow* dialog = page->GetSetupDialog()->GetWindow();
  wxWindow* sheet = page->GetSetup()->GetSheet().GetEmbedded();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetParent(), dialog);
  EXPECT_NE(FindControl(dialog, kReadList), nullptr);
  EXPECT_EQ(FindControl(dialog, kSearchList), nullptr);
  EXPECT_EQ(page->GetHelpTopic(), 31402);
  frame->Refresh();
  PumpUntil([] { return false; }, 150);
  const std::string path = KeptPath("user-defined-page");
  ASSERT_TRUE(SaveWindowPng(*frame, path));
  testsupport::KeepPicture(path);
}

// A simple sample stepped by clicks in New Design: "Simple Sample" in the
// Factorial family opens its single page, the rows and blocks at the top,
// the Responses box and the grid of names and units below, the grid after
// the box in tab order. Two responses, the first named "Weight" in "g",
// and 12 rows in one block: the click on Continue builds 12 runs that carry
// those responses (the second keeps its given name "R2").
TEST_F(AlgorithmicPageTest, ASimpleSampleTakesItsResponsesToTheDesign) {
  testsupport::MessageBoxRecorder boxes;
  OoSimpleSampleEntry* page = OpenSimpleSamplePage();
  ASSERT_NE(page, nullptr);
  boxes.Clear();

  EXPECT_FALSE(page->IsFinalPage());
  EXPECT_EQ(build_clicks::ContinueButton(*window)->GetLabel().utf8_string(), "Continue >>");
  EXPECT_EQ(page->GetHelpId(), 44101);
  EXPECT_EQ(page->GetPanelTemplate(), OoResponseEntry::kPlainPanel);
  ASSERT_NE(page->GetDialog(), nullptr);
  ASSERT_NE(page->GetPanel(), nullptr);
  OoResponseEdit* grid = page->GetResponseGrid();
  ASSERT_NE(grid, nullptr);
  wxWindow* rowsDialog = page->GetDialog()->GetWindow();
  wxWindow* responses = page->GetPanel()->GetWindow();
  EXPECT_EQ(TextOf(rowsDialog, 1246), "(2 to 100000)");
  EXPECT_EQ(TextOf(responses, OoResponseEntry::kRangeText), "(1 to 999)");
  // Top to bottom: rows and blocks, the Responses box, the grid, the buttons.
  const OoRect rowsRect = WindowRectInParent(*OoWnd::FromPeer(rowsDialog));
  const OoRect panelRect = WindowRectInParent(*OoWnd::FromPeer(responses));
  const OoRect gridRect = WindowRectInParent(*grid);
  const OoRect buttonRect = WindowRectInParent(*page->FindChild(OoBaseEntry::kContinueId));
  EXPECT_EQ(rowsRect.top, 0);
  EXPECT_EQ(panelRect.top, rowsRect.bottom);
  EXPECT_EQ(gridRect.top, panelRect.bottom);
  EXPECT_LE(gridRect.bottom, buttonRect.top);
  EXPECT_EQ(grid->Controller().GetLayout().columns.count, 2);

  // Two responses typed into the box (text, then the box left).
  auto* count = dynamic_cast<wxComboBox*>(FindControl(responses, OoResponseEntry::kCountCombo));
  ASSERT_NE(count, nullptr);
  count->SetValue("2");
  wxFocusEvent left(wxEVT_KILL_FOCUS, count->GetId());
  left.SetEventObject(count);
  count->GetEventHandler()->ProcessEvent(left);
  FinishQueuedWork();
  EXPECT_EQ(grid->Controller().GetLayout().rows.count, 2);

  // The grid follows the Responses box in tab order: the panel's tab helper
  // hands the focus on to the grid, and Shift+Tab from the grid goes back.
  auto* helper = dynamic_cast<OoTabHelper*>(page->GetPanel()->FindControl(OoResponseEntry::kTabHelper));
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->GetForwardWindow(), grid->GetPeer());
  EXPECT_EQ(grid->Controller().prevWindow, helper);

  build_clicks::TypeIntoCell(*grid, 0, 0, "Weight");
  build_clicks::TypeIntoCell(*grid, 1, 0, "g");
  TypeRows(rowsDialog, "12");
  // One block of the twelve rows: the box shows the count the builder holds.
  auto* blocks = dynamic_cast<wxChoice*>(FindControl(rowsDialog, 108));
  ASSERT_NE(blocks, nullptr);
  EXPECT_EQ(blocks->GetStringSelection().utf8_string(), "1");
  EXPECT_EQ(blocks->GetCount(), 12u);
  frame->Refresh();
  PumpUntil([] { return false; }, 150);
  const std::string path = KeptPath("simple-sample-page");
  ASSERT_TRUE(SaveWindowPng(*frame, path));
  testsupport::KeepPicture(path);

  build_clicks::PressContinue(*window);
  ASSERT_TRUE(PumpUntil([this] { return design.GetRunCount() == 12; }, 3000));
  ASSERT_EQ(design.GetResponseCount(), 2);
  EXPECT_EQ(design.GetResponse(0)->name, "Weight");
  EXPECT_EQ(design.GetResponse(0)->units, "g");
  EXPECT_EQ(design.GetResponse(1)->name, "R2");
  EXPECT_TRUE(boxes.Ids().empty()) << boxes.Texts().front();
}

// The page is not the last: 12 rows in 2 blocks go on to the block names,
// whose Finish builds the 12 runs in 2 blocks.
TEST_F(AlgorithmicPageTest, ASimpleSampleInBlocksGoesOnToTheirNames) {
  testsupport::MessageBoxRecorder boxes;
  // The block names page, as the window program installs it.
  InstallFactorialPages();
  struct Removed {
    ~Removed() { RemoveFactorialPages(); }
  } removed;
  OoSimpleSampleEntry* page = OpenSimpleSamplePage();
  ASSERT_NE(page, nullptr);
  boxes.Clear();
  wxWindow* rowsDialog = page->GetDialog()->GetWindow();
  TypeRows(rowsDialog, "12");
  auto* blocks = dynamic_cast<wxChoice*>(FindControl(rowsDialog, 108));
  ASSERT_NE(blocks, nullptr);
  blocks->SetSelection(1);
  wxCommandEvent chosen(wxEVT_CHOICE, blocks->GetId());
  chosen.SetEventObject(blocks);
  chosen.SetInt(1);
  blocks->GetEventHandler()->ProcessEvent(chosen);
  FinishQueuedWork();
  build_clicks::PressContinue(*window);
  ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoBlockNamesEntry*>(window->GetPage()) != nullptr; }, 3000))
      << (boxes.Texts().empty() ? std::string() : boxes.Texts().front());
  EXPECT_EQ(design.GetRunCount(), 0);
  EXPECT_EQ(build_clicks::ContinueButton(*window)->GetLabel().utf8_string(), "Finish");
  build_clicks::PressContinue(*window);
  ASSERT_TRUE(PumpUntil([this] { return design.GetRunCount() == 12; }, 3000));
  EXPECT_EQ(design.GetBlockCount(), 2);
  EXPECT_TRUE(boxes.Ids().empty()) << boxes.Texts().front();
}

// A response-surface optimal design of three factors (quadratic, point
// exchange): "Edit candidate points..." shows the candidate page with the
// cube's counts: 8 vertices, 12 edge centres, 8 axial check points (one
// between each vertex and the centre), 1 centroid, among 101 points; Centers
// of edges switched off and Calculate points leave 101 - 12 = 89.
TEST_F(AlgorithmicPageTest, EditCandidatePointsShowsAndCalculatesTheCandidates) {
  testsupport::MessageBoxRecorder boxes;
  OoDesignTypeDescriptor settings;
  settings.hasChoice = 1;
  settings.studyType = kStudyResponseSurface;
  settings.designType = kDesignOptimal;
  settings.numericCount = 3;
  settings.processModelOrder = 2;
  OoAlgorithmicEntry* page = OpenAlgorithmicPage(settings);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetSetupDialog(), nullptr);
  wxWindow* setup = page->GetSetupDialog()->GetWindow();
  auto* searches = dynamic_cast<wxChoice*>(FindControl(setup, kSearchList));
  ASSERT_NE(searches, nullptr);
  const int point = searches->FindString("Point Exchange");
  ASSERT_GE(point, 0);
  searches->SetSelection(point);
  wxCommandEvent chosen(wxEVT_CHOICE, searches->GetId());
  chosen.SetEventObject(searches);
  chosen.SetInt(point);
  searches->GetEventHandler()->ProcessEvent(chosen);
  FinishQueuedWork();
  std::vector<std::string> before;
  std::vector<std::string> after;
  bool shown = false;
  ShownDialogs dialogs([&](wxDialog* box) {
    shown = true;
    for (int id : {141, 142, 146, 148, 157}) before.push_back(TextOf(box, id));
    wxWindow* edges = FindControl(box, 126);
    ASSERT_NE(edges, nullptr);
    auto* check = dynamic_cast<wxCheckBox*>(edges);
    ASSERT_NE(check, nullptr);
    check->SetValue(false);
    wxCommandEvent toggled(wxEVT_CHECKBOX, check->GetId());
    toggled.SetEventObject(check);
    toggled.SetInt(0);
    check->GetEventHandler()->ProcessEvent(toggled);
    FinishQueuedWork();
    PressControl(box, kCalculateList);
    for (int id : {141, 142, 146, 148, 157}) after.push_back(TextOf(box, id));
    box->EndModal(wxID_OK);
  });
  PressControl(setup, kEditCandidates);
  PumpUntil([] { return false; }, 50);
  ASSERT_TRUE(shown);
  EXPECT_EQ(before, (std::vector<std::string>{"8", "12", "8", "1", "101"}));
  EXPECT_EQ(after, (std::vector<std::string>{"8", "0", "8", "1", "89"}));
  EXPECT_TRUE(boxes.Ids().empty()) << boxes.Texts().front();
}

}  // namespace
