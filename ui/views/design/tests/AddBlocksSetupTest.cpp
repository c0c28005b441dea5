/*
 * Tests the setup behind the Blocks dialog, mostly on small designs built by hand. A setup is
 * constructed from the smallest and largest block total, the number of runs, the number of
 * distinct points, a model and a design. Tests that act as the user then pass a control id to
 * Validate and read the result back through the getters. The model editor is a process-wide hook,
 * so a test that needs one installs TestModelEditor for its own scope, and message boxes are
 * caught by a recorder that also supplies the answer.
 */
#include "ui/views/design/dialogs/AddBlocksSetup.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageIds.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoModelEditData.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/views/design/tests/SetupTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

// Installs a model editor for the length of a test: it records what it was
// shown and answers the given model with OK.
class TestModelEditor {
 public:
  explicit TestModelEditor(std::string answer) {
    // Installing the new hook hands back the one it replaces, which is kept so that the destructor
    // can restore it. The lambda holds this object's address, so the hook must not outlive the
    // object.
    m_previous =
        SetModelEditDialog([this, answer](OoModelEditData& data, int page, const std::string& title, int help) {
          pages.push_back(page);
          titles.push_back(title);
          helpIds.push_back(help);
          // The chosen model travels back in the data argument, while returning true stands for
          // OK.
          data.selected = OoUserModel(answer);
          return true;
        });
  }
  ~TestModelEditor() { SetModelEditDialog(std::move(m_previous)); }
  // A copy would put the previous editor back a second time, and the installed lambda would still
  // record into the original object.
  TestModelEditor(const TestModelEditor&) = delete;
  TestModelEditor& operator=(const TestModelEditor&) = delete;

  // The three lists grow together, one entry per showing, so the same index in each describes the
  // same call.
  std::vector<int> pages;
  std::vector<std::string> titles;
  std::vector<int> helpIds;

 private:
  ModelEditDialog m_previous;
};

using Linked = LinkedSetup;

// Fills the caller's own design, which must outlive the setups made from it; the tests ignore the
// returned reference.
OoDesign& ThreeFactors(OoDesign& design, int runs) { return DesignBuilder(design).Numeric(3).Runs(runs).Build(); }

TEST(AddBlocksSetupTest, RunsPerBlockTextShowsTheLeftoverRunsOnlyWhenThereAreAny) {
  EXPECT_EQ(FormatRunsPerBlock(10, 3), "3  (1 leftover)");  // 10 = 3 * 3 + 1
  EXPECT_EQ(FormatRunsPerBlock(12, 3), "4");                // 12 = 4 * 3
  EXPECT_EQ(FormatRunsPerBlock(10, 5), "2");
  EXPECT_EQ(FormatRunsPerBlock(7, 4), "1  (3 leftover)");
}

TEST(AddBlocksSetupTest, TheChoicesRunFromTheSmallestToTheLargestTotal) {
  OoDesign design;
  ThreeFactors(design, 10);
  AddBlocksSetup setup(3, 5, 10, 10, design.GetUserModel(), design);
  Linked linked(setup);
  EXPECT_EQ(setup.title, "Blocks");
  EXPECT_EQ(setup.dialogId, kBlocksDialog);
  EXPECT_EQ(setup.helpId, kBlocksDialog);
  EXPECT_EQ(setup.GetChoices(), "3|4|5");
  EXPECT_EQ(setup.GetTotalBlocks(), 3);
  EXPECT_EQ(setup.GetRunsPerBlockText(), "3  (1 leftover)");
  // Position 2 is the third choice: 5 blocks of 10 / 5 = 2 runs.
  setup.SetChoicePosition(2);
  // Validate is given the id of the control that changed, here the list of totals, and the new
  // total and its derived values are read after it.
  EXPECT_TRUE(setup.Validate(linked.links, kBlocksTotalChoice));
  EXPECT_EQ(setup.GetTotalBlocks(), 5);
  EXPECT_EQ(setup.GetRunsPerBlock(), 2);
  EXPECT_EQ(setup.GetLeftoverRuns(), 0);
  EXPECT_EQ(setup.GetRunsPerBlockText(), "2");
  EXPECT_EQ(setup.GetDistribution(), kBlocksDistributeDOptimal);
}

TEST(AddBlocksSetupTest, TheNoteWarnsOfPureErrorOnlyWhenSomeRunsRepeat) {
  OoDesign design;
  ThreeFactors(design, 10);
  const std::string first = "You will lose a degree of freedom for each block added.";
  const std::string second = "\n\nYou may also lose some or all of the degrees of freedom for pure error.";
  // Ten runs on ten distinct points leave no repeats, so there is no pure error to lose.
  AddBlocksSetup distinct(2, 4, 10, 10, design.GetUserModel(), design);
  EXPECT_EQ(distinct.GetNote(), first);
  // With 8 distinct points among 10 runs, two runs are repeats, and the second paragraph is added.
  AddBlocksSetup repeated(2, 4, 10, 8, design.GetUserModel(), design);
  EXPECT_EQ(repeated.GetNote(), first + second);
}

TEST(AddBlocksSetupTest, EditModelIsEnabledOnlyWhileAnEditorIsInstalled) {
  OoDesign design;
  ThreeFactors(design, 10);
  {
    // This scope finishes before an editor is installed; the check relies on no earlier test
    // having left one behind.
    AddBlocksSetup setup(3, 5, 10, 8, design.GetUserModel(), design);
    Linked linked(setup);
    EXPECT_EQ(setup.GetEditModelEnabled(), 0);
    // Without an editor the button does nothing and the change is refused.
    MessageBoxRecorder boxes;
    EXPECT_FALSE(setup.Validate(linked.links, kBlocksEditModel));
    EXPECT_TRUE(boxes.Ids().empty());
  }
  TestModelEditor editor("A+B");
  // A fresh setup is built after the installation, so the expectation does not depend on whether
  // the flag is settled at construction or on each call.
  AddBlocksSetup setup(3, 5, 10, 8, design.GetUserModel(), design);
  Linked linked(setup);
  EXPECT_EQ(setup.GetEditModelEnabled(), 1);
}

// 1 + A + B + C + AB + AC + BC over three numeric factors has 7 columns (the
// intercept and six terms); with 3 blocks it needs 3 + 7 - 1 = 9 distinct
// points, one more than the 8 there are.
TEST(AddBlocksSetupTest, AModelTooLargeForTheBlocksIsTakenOnlyWhenTheUserAccepts) {
  OoDesign design;
  ThreeFactors(design, 10);
  // The starting model differs from the editor's answer, so the checks below can tell a kept model
  // from a replaced one.
  design.SetUserModel(OoUserModel("A+B+C"));
  TestModelEditor editor("1+A+B+C+AB+AC+BC");
  // Answer 0 declines the aliased model and 1 accepts it. Each pass has its own setup, so the
  // first outcome cannot colour the second.
  for (int answer : {0, 1}) {
    AddBlocksSetup setup(3, 5, 10, 8, design.GetUserModel(), design);
    Linked linked(setup);
    MessageBoxRecorder boxes(answer);
    const bool taken = setup.Validate(linked.links, kBlocksEditModel);
    // This has to be an assertion that stops the test, because the next lines read the first
    // recorded box.
    ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgDesignModelAliased});
    // A result of 0 from rfind with position 0 means the text starts with this sentence; whatever
    // follows it is left unchecked. The numbers are the 8 distinct points and the 9 needed.
    EXPECT_EQ(boxes.Texts()[0].rfind("Too many blocks chosen. Model is aliased! You will have 8 valid design model "
                                     "terms of the 9 requested!",
                                     0),
              0u)
        << boxes.Texts()[0];
    EXPECT_EQ(boxes.boxes[0].buttonKind, 2);
    EXPECT_EQ(taken, answer == 1);
    EXPECT_EQ(setup.GetWorkingModel() == OoUserModel("1+A+B+C+AB+AC+BC"), answer == 1);
    EXPECT_EQ(setup.GetWorkingModel() == OoUserModel("A+B+C"), answer == 0);
  }
  // The editor lives outside the loop, so it has one entry per pass: it is shown before the
  // question, whichever answer follows.
  EXPECT_EQ(editor.pages, (std::vector<int>{1720, 1720}));
  EXPECT_EQ(editor.titles[0], "Base model for design");
  EXPECT_EQ(editor.helpIds[0], 5365);
  // The caller's design keeps its model.
  EXPECT_EQ(design.GetUserModel(), OoUserModel("A+B+C"));
}

TEST(AddBlocksSetupTest, AModelTheDistinctPointsCarryIsTakenWithoutAQuestion) {
  OoDesign design;
  ThreeFactors(design, 10);
  TestModelEditor editor("1+A+B+C+AB");
  // 3 blocks + 5 columns (the intercept and four terms) - 1 = 7 needed of 8
  // distinct points.
  AddBlocksSetup setup(3, 5, 10, 8, design.GetUserModel(), design);
  Linked linked(setup);
  MessageBoxRecorder boxes;
  EXPECT_TRUE(setup.Validate(linked.links, kBlocksEditModel));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(setup.GetWorkingModel(), OoUserModel("1+A+B+C+AB"));
}

TEST(AddBlocksSetupTest, HardToChangeFactorsTakeTheShortDialogWithDOptimalDistribution) {
  OoDesign design;
  ThreeFactors(design, 10);
  // The factor is made hard to change before the setup is constructed, since the dialog id is
  // checked without any further step.
  design.GetFactor(0)->changeClass = 1;
  AddBlocksSetup setup(2, 3, 10, 10, design.GetUserModel(), design);
  Linked linked(setup);
  EXPECT_EQ(setup.dialogId, kBlocksDialogHardToChange);
  EXPECT_EQ(setup.GetDistribution(), kBlocksDistributeDOptimal);
}

TEST(AddBlocksSetupTest, TheModelEditorPageSuitsTheFactors) {
  struct Case {
    std::vector<int> kinds;
    int page;
  };
  // Without mixture components, one numeric factor is enough for page 1720, and 5373 appears when
  // all factors are categoric. Adding a numeric factor to three components moves the page from
  // 1721 to 5282.
  const Case cases[] = {
      {{kFactorNumeric, kFactorNumeric}, 1720},
      {{kFactorCategoric, kFactorNumeric}, 1720},
      {{kFactorCategoric, kFactorCategoric}, 5373},
      {{kFactorMixture, kFactorMixture, kFactorMixture}, 1721},
      {{kFactorMixture, kFactorMixture, kFactorMixture, kFactorNumeric}, 5282},
  };
  for (const Case& c : cases) {
    OoDesign design;
    DesignBuilder(design).Kinds(c.kinds, {3, 3}).Runs(6).Build();
    AddBlocksSetup setup(2, 3, 6, 6, design.GetUserModel(), design);
    EXPECT_EQ(setup.GetModelEditPage(), c.page) << c.kinds.size() << " factors";
  }
}

TEST(AddBlocksSetupTest, TheWorkingDesignCarriesTheMixtureGroupsAndTheModel) {
  OoDesign design;
  DesignBuilder(design).Mixture(4).Runs(6).Build();
  OoMixtureGroup ordinary;
  ordinary.components = {0, 1};
  OoMixtureGroup equality;
  equality.components = {2, 3};
  equality.totalIsFactor = true;
  // The groups are assigned after Build and before the setup is constructed, because the working
  // design is expected to carry both.
  design.GetMixtureGroups() = {ordinary, equality};
  // The model comes in as its own argument, and the working design must report that one.
  AddBlocksSetup withOrdinary(2, 3, 6, 6, OoUserModel("A+B+C+D"), design);
  EXPECT_EQ(withOrdinary.GetWorkingDesign().GetMixtureGroups().size(), 2u);
  EXPECT_EQ(withOrdinary.GetWorkingDesign().GetUserModel(), OoUserModel("A+B+C+D"));
  EXPECT_EQ(withOrdinary.GetModelEditPage(), 1729);
  // Now both groups have their total as a factor. One ordinary group was enough for page 1729;
  // with none left the page becomes 1743.
  design.GetMixtureGroups()[0].totalIsFactor = true;
  AddBlocksSetup equalityOnly(2, 3, 6, 6, OoUserModel("A+B+C+D"), design);
  EXPECT_EQ(equalityOnly.GetModelEditPage(), 1743);
}

}  // namespace
