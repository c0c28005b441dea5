// The central composite augmentation of a factorial: the runs counted in
// coded units, the default centre points and the alphas against the
// textbook formulas, the refusals of its fields, and the dialog on the
// screen ending in the augmented design.
#include "ui/views/analysis/model/OoModelEditDialog.h"
#include "ui/views/build/augmentation/CCDAugmentationInfo.h"
#include "ui/views/build/augmentation/FactorialAugChoice.h"
#include "ui/views/build/augmentation/SemifoldAugChoice.h"

#include "builders/driver/AugmentationHooks.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "model/functions/OoUserModel.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The 2^3 factorial in standard order (factors 0..10 in actual units), then
// the centre runs and any further runs given in coded units.
void MakeFactorial(OoDesign& design, int centers, const std::vector<std::vector<double>>& more = {}, int k = 3) {
  std::vector<std::vector<double>> rows;
  const int corners = 1 << k;
  for (int r = 0; r < corners; ++r) {
    std::vector<double> row;
    for (int f = 0; f < k; ++f) row.push_back(r & (1 << f) ? 10.0 : 0.0);
    rows.push_back(row);
  }
  for (int c = 0; c < centers; ++c) rows.push_back(std::vector<double>(static_cast<std::size_t>(k), 5.0));
  for (const std::vector<double>& coded : more) {
    std::vector<double> row;
    for (double x : coded) row.push_back(5.0 + 5.0 * x);
    rows.push_back(row);
  }
  testsupport::DesignBuilder(design).Numeric(k, 0.0, 10.0).Rows(rows).Blocks(1).Build();
  design.studyType = kStudyFactorial;
  design.designType = kDesignTwoLevelFactorial;
}

struct AlphaCase {
  const char* name;
  int centers;
  std::vector<std::vector<double>> more;
  int factorial, center, added;
  // practical 3^(1/4); orthogonal quadratic ((sqrt N - sqrt F)^2 F / 4)^(1/4)
  // with N = F + C + 6 + added; rotatable 8^(1/4); orthogonal blocks
  // sqrt(3 (added / 6 + 1) / (C / F + 1)); spherical sqrt 3.
  double practical, quadratic, rotatable, blocks, spherical;
  const char* caption;
};

TEST(CCDAugmentationInfo, CountsDefaultsAndAlphasOfTheRuns) {
  const std::vector<AlphaCase> cases{
      // 6 (sqrt 8 x 1.5 / 3 - 1) = 2.485281: 2 added; N = 20.
      {"with 4 centre runs",
       4,
       {},
       8,
       4,
       2,
       1.316074,
       1.524649,
       1.681793,
       1.632993,
       1.732051,
       "Additional center points:"},
      // 6 (sqrt 8 / 3 - 1) = -0.343146, at least 2; N = 16.
      {"without centre runs", 0, {}, 8, 0, 2, 1.316074, 1.287189, 1.681793, 2.0, 1.732051, "Center points:"},
  };
  for (const AlphaCase& c : cases) {
    OoDesign design;
    MakeFactorial(design, c.centers, c.more);
    CCDAugmentationInfo info(design);
    EXPECT_EQ(info.factorialRuns, c.factorial) << c.name;
    EXPECT_EQ(info.centerRuns, c.center) << c.name;
    EXPECT_EQ(info.addedCenters, c.added) << c.name;
    EXPECT_EQ(info.alphaChoice, kAlphaRotatableChoice) << c.name;
    OoControlLinks links;
    ASSERT_TRUE(info.Validate(links, 0)) << c.name;
    EXPECT_EQ(info.centerCaption, c.caption) << c.name;
    EXPECT_NEAR(info.practical, c.practical, 1e-6) << c.name;
    EXPECT_NEAR(info.quadratic, c.quadratic, 1e-6) << c.name;
    EXPECT_NEAR(info.rotatable, c.rotatable, 1e-6) << c.name;
    EXPECT_NEAR(info.orthogonalBlocks, c.blocks, 1e-6) << c.name;
    EXPECT_NEAR(info.spherical, c.spherical, 1e-6) << c.name;
    EXPECT_EQ(info.additionalRuns, 8) << c.name;
    EXPECT_EQ(info.blocksEnabled, 1) << c.name;
    // The Other value starts at the orthogonal quadratic alpha.
    EXPECT_NEAR(info.otherAlpha, c.quadratic, 1e-6) << c.name;
  }
}

// Runs that are neither factorial nor centre runs: message 136 once, when
// the dialog opens; a design whose runs all lie at +-0.5 has no factorial
// runs, and its default stays 2.
TEST(CCDAugmentationInfo, OtherRunsWarnOnceAndNoFactorialRunsGiveTwo) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  MakeFactorial(design, 4, {{1.5, 0, 0}, {-1.5, 0, 0}, {0, 1.5, 0}, {0, -1.5, 0}});
  CCDAugmentationInfo info(design);
  OoControlLinks links;
  ASSERT_TRUE(info.Validate(links, 0));
  ASSERT_TRUE(info.Validate(links, kAugmentCenterPoints));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgApproximateAlphas}));
  EXPECT_EQ(boxes.Texts().at(0).substr(0, 29), "4 points were found that were");

  OoDesign half;
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) rows.push_back({r & 1 ? 7.5 : 2.5, r & 2 ? 7.5 : 2.5, r & 4 ? 7.5 : 2.5});
  testsupport::DesignBuilder(half).Numeric(3, 0.0, 10.0).Rows(rows).Build();
  CCDAugmentationInfo none(half);
  EXPECT_EQ(none.factorialRuns, 0);
  EXPECT_EQ(none.addedCenters, 2);

  OoDesign six;
  MakeFactorial(six, 0, {}, 6);
  EXPECT_EQ(CCDAugmentationInfo(six).alphaChoice, kAlphaPracticalChoice);
}

TEST(CCDAugmentationInfo, FieldsOutOfRangeAreRefused) {
  OoDesign design;
  MakeFactorial(design, 4);
  CCDAugmentationInfo info(design);
  OoControlLinks links;
  ASSERT_TRUE(info.Validate(links, 0));
  ClearMessageQueue();
  for (int runs : {0, 101}) {
    info.axialRuns = runs;
    EXPECT_FALSE(info.Validate(links, kAugmentAxialRuns)) << runs;
    EXPECT_EQ(info.axialRuns, 1) << runs;
    std::optional<OoMessage> message = TakeNextQueuedMessage();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, "Replicates value is not within limits [1-100].");
    ClearMessageQueue();
  }
  // Two runs per axial point: 6 (sqrt(8 / 2) x 1.5 / 3 - 1) = 0, so 2; 12 + 2 runs.
  info.axialRuns = 2;
  ASSERT_TRUE(info.Validate(links, kAugmentAxialRuns));
  EXPECT_EQ(info.addedCenters, 2);
  EXPECT_EQ(info.additionalRuns, 14);
  info.addedCenters = 101;
  EXPECT_FALSE(info.Validate(links, kAugmentCenterPoints));
  EXPECT_EQ(TakeNextQueuedMessage()->id, kMsgReplicatesOutOfRange);
  ClearMessageQueue();
  info.addedCenters = 2;
  info.otherText = "6.5";
  EXPECT_FALSE(info.Validate(links, kAugmentOtherValue));
  EXPECT_EQ(TakeNextQueuedMessage()->text, "CCD Alpha value must be in the range 0.10 - 6.00");
  ClearMessageQueue();
  // An existing block takes the orthogonal blocks choice away.
  info.otherText = "1.2";
  ASSERT_TRUE(info.Validate(links, kAugmentOtherValue));
  EXPECT_EQ(info.ChosenAlpha(), info.rotatable);
  info.alphaChoice = kAlphaBlocksChoice;
  info.chosenBlock = 0;
  ASSERT_TRUE(info.Validate(links, kAugmentBlockList));
  EXPECT_EQ(info.alphaChoice, kAlphaQuadraticChoice);
  EXPECT_EQ(info.blocksEnabled, 0);
  info.alphaChoice = kAlphaOther;
  EXPECT_EQ(info.ChosenAlpha(), 1.2);
}

// The dialog on the screen: 2 centre points, rotatable 1.682; OK adds 6
// axial and 2 centre runs in a new block, and the quadratic model with the
// block column (11 columns on 16 runs of a rotatable CCD) is of full rank,
// so no message 185.
TEST(CCDAugmentationDialog, OkAugmentsTheFactorial) {
  testsupport::MessageBoxRecorder boxes;
  ScratchFolder folder("ccd-augmentation");
  OoDesign design;
  MakeFactorial(design, 0);
  std::string centers, rotatable;
  bool rotatableChecked = false;
  ShownDialogs dialogs([&](wxDialog* box) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(box, kAugmentCenterPoints)))
      centers = edit->GetValue().utf8_string();
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindControl(box, kAlphaRotatableChoice)))
      rotatableChecked = radio->GetValue();
    if (auto* label = dynamic_cast<wxStaticText*>(FindControl(box, kAugmentRotatableText)))
      rotatable = label->GetLabel().utf8_string();
    PumpUntil([] { return false; }, 100);
    const std::string path = (folder.Path() / "ccd-augmentation.png").string();
    ASSERT_TRUE(SaveWindowPng(*box, path));
    testsupport::KeepPicture(path);
  });
  dialogs.closeWith = 1;
  ASSERT_TRUE(RunCCDAugmentation(design));
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_EQ(centers, "2");
  EXPECT_TRUE(rotatableChecked);
  EXPECT_EQ(rotatable, "1.682");
  EXPECT_EQ(design.GetRunCount(), 16);
  EXPECT_EQ(design.GetBlockCount(), 2);
  EXPECT_TRUE(boxes.Ids().empty());
}

}  // namespace

namespace {

std::string MethodList(const OoSortableArray<int>& methods) {
  std::string out;
  for (std::size_t i = 0; i < methods.size(); ++i)
    out += (i > 0 ? "|" : "") + std::string(AugmentMethodName(methods[i]));
  return out;
}

struct MethodCase {
  const char* name;
  bool categoric, multiLevel, allCategoric, largeModel;
  int kind, factors, categoricFactors;
  const char* list;
};

TEST(FactorialAugChoice, MethodsFollowTheDesign) {
  const std::vector<MethodCase> cases{
      {"full factorial, 3 factors", false, false, false, false, 0, 3, 0,
       "Central Composite|RSM Optimal|Foldover|Semifold|Factorial Optimal"},
      {"two-level categoric only", true, false, true, false, 0, 3, 3, "Foldover|Semifold|Factorial Optimal"},
      {"resolution IV", false, false, false, false, 4, 4, 0, "Semifold|Foldover|Factorial Optimal|RSM Optimal"},
      {"resolution III", false, false, false, false, 3, 5, 0, "Foldover|Semifold|Factorial Optimal|RSM Optimal"},
      {"definitive screening", false, false, false, false, 1, 6, 0, "RSM Optimal|Factorial Optimal"},
      {"31 numeric factors", false, false, false, false, 0, 31, 0, "Central Composite|Foldover|Semifold"},
      {"31 numeric and a 3-level categoric", true, true, false, false, 0, 32, 1, ""},
  };
  for (const MethodCase& c : cases)
    EXPECT_EQ(MethodList(OfferedAugmentMethods(c.categoric, c.multiLevel, c.allCategoric, c.largeModel, c.kind,
                                               c.factors, c.categoricFactors)),
              c.list)
        << c.name;
  FactorialAugChoice choice(false, false, false, false, 3, 5, 0);
  EXPECT_EQ(choice.listText, "Foldover|Semifold|Factorial Optimal|RSM Optimal");
  EXPECT_EQ(choice.method, kAugmentFoldover);
  EXPECT_EQ(choice.lines[2], "The resulting design will remain a Factorial design.");
  choice.selected = 3;
  OoControlLinks links;
  ASSERT_TRUE(choice.Validate(links, kAugmentMethodList));
  EXPECT_EQ(choice.method, kAugmentRsmOptimal);
  EXPECT_EQ(choice.lines[1], "All of the new runs will be within the initial region of experimentation.");
}

// No method for a design: one message, nothing added.
TEST(FactorialAugChoice, NoMethodSaysSo) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(31).Categoric(1, 3).Runs(40).Blocks(1).Build();
  design.studyType = kStudyFactorial;
  OoCandidateCounts counts;
  EXPECT_EQ(ChooseAugmentationDialog(design, counts), 0);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"No augmentation method is available for this design."}));
  EXPECT_EQ(design.GetRunCount(), 40);
}

// Augment on the 2^3: the method list, Central Composite chosen by its
// selection event, then the central composite dialog: 16 runs in 2 blocks.
TEST(FactorialAugChoice, CentralCompositeChosenOnTheScreen) {
  testsupport::MessageBoxRecorder boxes;
  ScratchFolder folder("augmentation-choice");
  OoDesign design;
  MakeFactorial(design, 0);
  OoCandidateCounts counts;
  std::string list;
  std::string rotatable;
  ShownDialogs dialogs([&](wxDialog* box) {
    if (auto* methods = dynamic_cast<wxChoice*>(FindControl(box, kAugmentMethodList))) {
      for (unsigned i = 0; i < methods->GetCount(); ++i)
        list += (i > 0 ? "|" : "") + methods->GetString(i).utf8_string();
      methods->SetSelection(0);
      wxCommandEvent event(wxEVT_CHOICE, methods->GetId());
      event.SetEventObject(methods);
      event.SetInt(0);
      methods->GetEventHandler()->ProcessEvent(event);
      FinishQueuedWork();
      const std::string path = (folder.Path() / "augmentation-choice.png").string();
      ASSERT_TRUE(SaveWindowPng(*box, path));
      testsupport::KeepPicture(path);
      return;
    }
    if (auto* label = dynamic_cast<wxStaticText*>(FindControl(box, kAugmentRotatableText)))
      rotatable = label->GetLabel().utf8_string();
  });
  dialogs.closeWith = 1;
  EXPECT_EQ(ChooseAugmentationDialog(design, counts), 1);
  EXPECT_EQ(dialogs.shown, 2);
  EXPECT_EQ(list, "Central Composite|RSM Optimal|Foldover|Semifold|Factorial Optimal");
  EXPECT_EQ(rotatable, "1.682");
  EXPECT_EQ(design.GetRunCount(), 16);
  EXPECT_EQ(design.GetBlockCount(), 2);
  EXPECT_TRUE(boxes.Ids().empty());
}

}  // namespace

namespace {

// The 8-run 2^(4-1) with D = ABC, coded units.
void MakeHalfFraction(OoDesign& design) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) {
    const double a = r & 1 ? 1.0 : -1.0, b = r & 2 ? 1.0 : -1.0, c = r & 4 ? 1.0 : -1.0;
    rows.push_back({a, b, c, a * b * c});
  }
  testsupport::DesignBuilder(design).Numeric(4).Rows(rows).Blocks(1).Build();
  design.studyType = kStudyFactorial;
  design.designType = kDesignTwoLevelFactorial;
}

void Select(wxDialog* box, int id, int index) {
  auto* list = dynamic_cast<wxChoice*>(FindControl(box, id));
  ASSERT_NE(list, nullptr) << id;
  list->SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, list->GetId());
  event.SetEventObject(list);
  event.SetInt(index);
  list->GetEventHandler()->ProcessEvent(event);
  FinishQueuedWork();
}

// Semifold on A retaining B+: the four runs with B at + come again with A
// reversed. The same factor twice asks 214; nothing chosen gives 213 and
// keeps the dialog.
TEST(SemifoldAugmentation, FoldsTheRetainedHalf) {
  testsupport::MessageBoxRecorder boxes;
  ScratchFolder folder("semifold");
  OoDesign design;
  MakeHalfFraction(design);
  std::string lists;
  ShownDialogs dialogs([&](wxDialog* box) {
    if (auto* list = dynamic_cast<wxChoice*>(FindControl(box, kSemifoldLevelList)))
      for (unsigned i = 0; i < list->GetCount(); ++i) lists += list->GetString(i).utf8_string() + " ";
    // OK with nothing chosen: 213, the dialog stays.
    Press(box, 1);
    ASSERT_TRUE(box->IsShown());
    // The same factor: No on 214 keeps it too.
    boxes.answer = 0;
    Select(box, kSemifoldFoldList, 1);
    Select(box, kSemifoldLevelList, 3);
    Press(box, 1);
    ASSERT_TRUE(box->IsShown());
    boxes.answer = 1;
    Select(box, kSemifoldFoldList, 0);
    PumpUntil([] { return false; }, 100);
    const std::string path = (folder.Path() / "semifold.png").string();
    ASSERT_TRUE(SaveWindowPng(*box, path));
    testsupport::KeepPicture(path);
  });
  dialogs.closeWith = 1;
  ASSERT_TRUE(RunSemifoldAugmentation(design));
  EXPECT_EQ(lists, "A- A+ B- B+ C- C+ D- D+ ");
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgSemifoldNeedsBoth, kMsgSemifoldSameFactor}));
  ASSERT_EQ(design.GetRunCount(), 12);
  const OoFactor& a = *design.GetFactor(0);
  const OoFactor& b = *design.GetFactor(1);
  for (int run = 8; run < 12; ++run) {
    EXPECT_EQ(b.RunValues()[static_cast<std::size_t>(run)], 1.0) << run;
    // The source run of the copy: the same B, C and D, A reversed.
    bool found = false;
    for (int source = 0; source < 8; ++source) {
      bool same = a.RunValues()[static_cast<std::size_t>(source)] == -a.RunValues()[static_cast<std::size_t>(run)];
      for (int f = 1; f < 4; ++f)
        same = same && design.GetFactor(f)->RunValues()[static_cast<std::size_t>(source)] ==
                           design.GetFactor(f)->RunValues()[static_cast<std::size_t>(run)];
      found = found || same;
    }
    EXPECT_TRUE(found) << run;
  }
  boxes.Clear();
  boxes.answer = 1;
  EXPECT_EQ(FinishFoldAugmentation(design), 2);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgFoldoverCompleted}));
}

}  // namespace

namespace {

// The complete foldover of the 4-run 2^(3-1) with C = AB is the full 2^3:
// the new block's runs have their source's id + 1000 and every sign
// reversed, and the block contrast is ABC (+1 on the half C = AB, -1 on its
// fold), so ABC leaves the design model while AB, AC and BC stay.
TEST(FoldoverAugmentation, CompleteFoldoverGivesTheFullFactorial) {
  testsupport::MessageBoxRecorder boxes(0);
  const ModelEditDialog previous =
      SetModelEditDialog([](OoModelEditData&, int page, const std::string& title, int help) {
        EXPECT_EQ(page, 1722);
        EXPECT_EQ(help, 1722);
        EXPECT_EQ(title, "Foldover factors");
        return true;
      });
  OoDesign design;
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 4; ++r) {
    const double a = r & 1 ? 1.0 : -1.0, b = r & 2 ? 1.0 : -1.0;
    rows.push_back({a, b, a * b});
  }
  testsupport::DesignBuilder(design).Numeric(3).Rows(rows).Blocks(1).Build();
  design.studyType = kStudyFactorial;
  design.designType = kDesignTwoLevelFactorial;
  ASSERT_TRUE(RunFoldoverAugmentation(design));
  SetModelEditDialog(previous);
  ASSERT_EQ(design.GetRunCount(), 8);
  EXPECT_EQ(design.GetBlockCount(), 2);
  std::set<int> corners;
  for (int run = 0; run < 8; ++run) {
    int code = 0;
    for (int f = 0; f < 3; ++f) code = 2 * code + (design.GetFactor(f)->RunValues()[static_cast<std::size_t>(run)] > 0);
    corners.insert(code);
  }
  EXPECT_EQ(corners.size(), 8u);
  for (int run = 4; run < 8; ++run) {
    const int source = design.GetDesignId(run) - 1000;
    int sourceRun = -1;
    for (int r = 0; r < 4; ++r)
      if (design.GetDesignId(r) == source) sourceRun = r;
    ASSERT_GE(sourceRun, 0) << run;
    for (int f = 0; f < 3; ++f)
      EXPECT_EQ(design.GetFactor(f)->RunValues()[static_cast<std::size_t>(run)],
                -design.GetFactor(f)->RunValues()[static_cast<std::size_t>(sourceRun)])
          << run;
  }
  // Factorial traits (kind 3) whose design model holds ABC.
  design.SetAnalysisTraits(design.MakeAnalysisTraits(3, -1));
  design.GetAnalysisTraits()->SetDesignModel(OoUserModel("A B C AB AC BC ABC"));
  EXPECT_EQ(FinishFoldAugmentation(design), 1);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgFoldoverCompleted}));
  const OoUserModel& model = design.GetUserModel();
  EXPECT_FALSE(model.Contains(OoModelTerm("ABC")));
  for (const char* term : {"A", "B", "C", "AB", "AC", "BC"}) EXPECT_TRUE(model.Contains(OoModelTerm(term))) << term;
}

}  // namespace

namespace {

// The foldover factors on the screen: the model editor on page 1722 with
// every main effect chosen; OK folds them all.
TEST(FoldoverAugmentation, FactorsChosenInTheModelEditor) {
  testsupport::MessageBoxRecorder boxes;
  ScratchFolder folder("foldover");
  const ModelEditDialog previous = SetModelEditDialog(RunModelEditFrame);
  OoDesign design;
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 4; ++r) {
    const double a = r & 1 ? 1.0 : -1.0, b = r & 2 ? 1.0 : -1.0;
    rows.push_back({a, b, a * b});
  }
  testsupport::DesignBuilder(design).Numeric(3).Rows(rows).Blocks(1).Build();
  design.studyType = kStudyFactorial;
  design.designType = kDesignTwoLevelFactorial;
  design.SetAnalysisTraits(design.MakeAnalysisTraits(3, -1));
  std::string title;
  ShownDialogs dialogs([&](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    PumpUntil([] { return false; }, 100);
    const std::string path = (folder.Path() / "foldover-factors.png").string();
    ASSERT_TRUE(SaveWindowPng(*box, path));
    testsupport::KeepPicture(path);
  });
  dialogs.closeWith = 1;
  const bool folded = RunFoldoverAugmentation(design);
  SetModelEditDialog(previous);
  ASSERT_TRUE(folded);
  EXPECT_EQ(title, "Foldover factors");
  EXPECT_EQ(design.GetRunCount(), 8);
  EXPECT_TRUE(boxes.Ids().empty());
}

}  // namespace

namespace {

// A hard-to-change factor goes straight to the factorial optimal setup.
TEST(FactorialAugChoice, HardToChangeGoesToTheFactorialOptimalSetup) {
  testsupport::MessageBoxRecorder boxes;
  int asked = 0;
  int study = -1;
  const OptimalDesignSetupHook previous = SetOptimalDesignSetupHook([&](OoDesign&, int studyType, OoCandidateCounts&) {
    ++asked;
    study = studyType;
    return 0;
  });
  OoDesign design;
  MakeFactorial(design, 0);
  design.GetFactor(1)->changeClass = kChangeClassHard;
  OoCandidateCounts counts;
  ShownDialogs dialogs([](wxDialog*) {});
  EXPECT_EQ(ChooseAugmentationDialog(design, counts), 0);
  SetOptimalDesignSetupHook(previous);
  EXPECT_EQ(dialogs.shown, 0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(study, kStudyFactorial);
  EXPECT_EQ(design.GetRunCount(), 8);
}

// The 2^(4-1) with D = ABC made a rotatable CCD: the axial and centre runs
// are 0 in every two-factor product, so AB = CD, AC = BD and AD = BC stay
// identical columns and 12 of the 15 quadratic terms remain.
// Cancel adds nothing.
TEST(CCDAugmentationDialog, AliasedModelIsReported) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  MakeHalfFraction(design);
  {
    ShownDialogs cancel([](wxDialog*) {});
    EXPECT_FALSE(RunCCDAugmentation(design));
  }
  EXPECT_EQ(design.GetRunCount(), 8);
  ShownDialogs dialogs([](wxDialog*) {});
  dialogs.closeWith = 1;
  ASSERT_TRUE(RunCCDAugmentation(design));
  EXPECT_EQ(design.GetRunCount(), 18);
  ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgAugmentedModelAliased}));
  EXPECT_NE(boxes.Texts()[0].find("You will have 12 valid design model terms of the 15 requested!"), std::string::npos)
      << boxes.Texts()[0];
}

}  // namespace
