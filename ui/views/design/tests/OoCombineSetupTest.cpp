#include "ui/views/design/dialogs/OoCombineSetup.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageIds.h"
#include "numerics/OoGraphSettingsStore.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/views/design/tests/SetupTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

const char* const kNames[] = {"Water", "Oil", "Salt", "Sugar", "Acid"};

// Components of the kinds given, named from kNames, then one numeric factor.
OoDesign& Components(OoDesign& design, const std::vector<int>& kinds) {
  std::vector<int> all = kinds;
  all.push_back(kFactorNumeric);
  DesignBuilder(design).Kinds(all).Runs(4).Build();
  for (std::size_t i = 0; i < kinds.size(); ++i) design.GetFactor(static_cast<int>(i))->name = kNames[i];
  return design;
}

// Selects the labels, then presses OK with the destination at position;
// answers the OK's verdict.
bool Choose(OoCombineSetup& setup, LinkedSetup& linked, const std::string& labels, int position) {
  setup.SetSelectedLabels(labels);
  EXPECT_TRUE(setup.Validate(linked.links, kCombineSources));
  setup.SetDestinationPosition(position);
  return setup.Validate(linked.links, 1);
}

TEST(OoCombineSetupTest, TheListShowsEveryComponentWithTheClickedOneSelected) {
  OoDesign design;
  Components(design, {kFactorMixture, kFactorMixture, kFactorMixture});
  std::vector<int> sources{7};
  int destination = 1;
  OoCombineSetup setup(sources, destination, design);
  LinkedSetup linked(setup);
  EXPECT_EQ(setup.title, "Combine Components");
  EXPECT_EQ(setup.dialogId, kCombineDialog);
  EXPECT_TRUE(sources.empty());
  EXPECT_EQ(setup.GetLabels(), "A:Water|B:Oil|C:Salt");
  EXPECT_EQ(setup.GetSelectedLabels(), "B:Oil");
  EXPECT_EQ(setup.GetDestinationPosition(), 1);
}

TEST(OoCombineSetupTest, ADestinationOutsideTheComponentsBecomesTheFirst) {
  OoDesign design;
  Components(design, {kFactorMixture, kFactorMixture, kFactorMixture});
  std::vector<int> sources;
  int destination = 5;
  OoCombineSetup setup(sources, destination, design);
  EXPECT_EQ(destination, 0);
  EXPECT_EQ(setup.GetSelectedLabels(), "A:Water");
}

TEST(OoCombineSetupTest, TheChoiceIsCheckedInOrder) {
  struct Case {
    const char* what;
    std::vector<int> kinds;
    std::vector<int> held;
    std::string labels;
    int position;
    int message;  // 0: accepted
  };
  const Case cases[] = {
      {"one source", {2, 2, 2}, {}, "A:Water", 0, kMsgCombineNeedsTwoSources},
      {"every component", {2, 2, 2}, {}, "A:Water|B:Oil|C:Salt", 0, kMsgCombineAllComponents},
      {"every free component", {2, 2, 2, 2}, {3}, "A:Water|B:Oil|C:Salt", 0, kMsgCombineAllComponents},
      {"destination not selected", {2, 2, 2}, {}, "A:Water|B:Oil", 2, kMsgCombineDestinationNotSource},
      {"two of three", {2, 2, 2}, {}, "A:Water|C:Salt", 2, 0},
  };
  for (const Case& c : cases) {
    OoDesign design;
    Components(design, c.kinds);
    for (int i : c.held) design.GetFactor(i)->heldConstant = true;
    std::vector<int> sources;
    int destination = 0;
    OoCombineSetup setup(sources, destination, design);
    LinkedSetup linked(setup);
    MessageBoxRecorder boxes;
    EXPECT_EQ(Choose(setup, linked, c.labels, c.position), c.message == 0) << c.what;
    EXPECT_EQ(boxes.Ids(), c.message == 0 ? std::vector<int>{} : std::vector<int>{c.message}) << c.what;
  }
}

TEST(OoCombineSetupTest, TheMixtureGroupOfTheDestinationHoldsEverySource) {
  struct Case {
    const char* what;
    bool equality;
    std::string labels;
    int message;
  };
  // Groups {A, B} and {C, D}; the destination is A.
  const Case cases[] = {
      {"sources in two groups", false, "A:Water|C:Salt", kMsgCombineDifferentMixtures},
      {"sources in two groups, equality group", true, "A:Water|C:Salt", kMsgCombineEqualityWithOrdinary},
      {"the whole group", false, "A:Water|B:Oil", kMsgCombineWholeMajorComponent},
      {"the whole equality group", true, "A:Water|B:Oil", kMsgCombineWholeMajorComponent},
  };
  for (const Case& c : cases) {
    OoDesign design;
    Components(design, {2, 2, 2, 2});
    OoMixtureGroup first;
    first.components.push_back(0);
    first.components.push_back(1);
    first.totalIsFactor = c.equality;
    OoMixtureGroup second;
    second.components.push_back(2);
    second.components.push_back(3);
    design.GetMixtureGroups() = {first, second};
    std::vector<int> sources;
    int destination = 0;
    OoCombineSetup setup(sources, destination, design);
    LinkedSetup linked(setup);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Choose(setup, linked, c.labels, 0)) << c.what;
    EXPECT_EQ(boxes.Ids(), std::vector<int>{c.message}) << c.what;
  }
}

TEST(OoCombineSetupTest, ASecondMixtureDestinationListsOnlyThatMixtureAndAnswersAbsoluteIndices) {
  OoDesign design;
  Components(design, {kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2, kFactorMixture2});
  std::vector<int> sources;
  int destination = 3;
  OoCombineSetup setup(sources, destination, design);
  LinkedSetup linked(setup);
  EXPECT_EQ(setup.GetFirstListed(), 2);
  EXPECT_EQ(setup.GetEndListed(), 5);
  EXPECT_EQ(setup.GetLabels(), "C:Salt|D:Sugar|E:Acid");
  EXPECT_EQ(setup.GetDestinationPosition(), 1);
  MessageBoxRecorder boxes;
  EXPECT_TRUE(Choose(setup, linked, "D:Sugar|E:Acid", 2));
  EXPECT_EQ(sources, (std::vector<int>{3, 4}));
  EXPECT_EQ(destination, 4);
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(OoCombineSetupTest, AFirstMixtureDestinationListsTheFirstMixture) {
  OoDesign design;
  Components(design, {kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2});
  std::vector<int> sources;
  int destination = -3;
  OoCombineSetup setup(sources, destination, design);
  EXPECT_EQ(destination, 0);
  EXPECT_EQ(setup.GetLabels(), "A:Water|B:Oil");
  int beyond = 9;
  OoCombineSetup second(sources, beyond, design);
  EXPECT_EQ(beyond, 2);
  EXPECT_EQ(second.GetLabels(), "C:Salt|D:Sugar");
}

TEST(OoCombineSetupTest, AnUnknownSelectedLabelIsRefused) {
  OoDesign design;
  Components(design, {2, 2, 2});
  std::vector<int> sources;
  int destination = 0;
  OoCombineSetup setup(sources, destination, design);
  LinkedSetup linked(setup);
  setup.SetSelectedLabels("A:Water|Z:None");
  EXPECT_FALSE(setup.Validate(linked.links, kCombineSources));
}

// The factor of X1 in each key of the store.
std::vector<int> X1Factors(const OoGraphSettingsStore& store) {
  std::vector<int> out;
  for (const auto& entry : store.GetRefLines()) out.push_back(entry.first.GetAxis(kDimensionX1).index);
  std::sort(out.begin(), out.end());
  return out;
}

// A, B, C combined into B in A to D: B stays at 0 and D comes to 1, and so do
// D's settings; B's settings (the destination's) go with the sources.
TEST(OoCombineSetupTest, RekeyingKeepsTheGraphSettingsWithTheirFactors) {
  OoDesign design;
  Components(design, {2, 2, 2, 2});
  design.graphSettings = std::make_shared<OoGraphSettingsStore>();
  design.graphSettings->FindRefLines(OoGraphSettingsStore::kContextGraphColumns, 1, kAxisKindFactor, 3,
                                     kAxisKindResponse, 0);
  std::vector<int> sources;
  int destination = 1;
  OoCombineSetup setup(sources, destination, design);
  LinkedSetup linked(setup);
  MessageBoxRecorder boxes;
  ASSERT_TRUE(Choose(setup, linked, "A:Water|B:Oil|C:Salt", 1));
  // Checking changes no key: that waits for the combination.
  EXPECT_EQ(X1Factors(*design.graphSettings), std::vector<int>{3});
  setup.RekeyGraphSettings();
  EXPECT_EQ(X1Factors(*design.graphSettings), std::vector<int>{1});
}

}  // namespace
