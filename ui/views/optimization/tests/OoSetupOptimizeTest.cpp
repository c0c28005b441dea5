// The goal set-up over an in-memory transfer target: control values go in
// by key, the control links judge them as a dialog would, and what the
// controls would show is read back by key.
#include "ui/views/optimization/OoSetupOptimize.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "optimization/OoResponseModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/views/optimization/tests/FittedDesign.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kMissing = kMissingValue;

// The controls of a dialog, held as values by key.
class FakeTarget : public OoTransfer {
 public:
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override {
    controls[{key.id, key.tag}] = value;
    return true;
  }
  bool GetValue(const OoPropertyKey& key, OoValue& value) override {
    const auto found = controls.find({key.id, key.tag});
    if (found == controls.end()) return false;
    value = found->second;
    return true;
  }
  OoValue& Control(const OoPropertyKey& key) { return controls[{key.id, key.tag}]; }
  std::map<std::pair<int, int>, OoValue> controls;
};

// The set-up over the small fitted study (FittedDesign.h).
class OoSetupOptimizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildFittedDesign(design, space);
    setup = std::make_unique<OoSetupOptimize>(design.GetOptimization(), &design);
    setup->DefineLinks(links);
    links.SetTarget(&target);
    links.SetValidator(setup.get());
    links.WriteAll();
  }

  // The list position of the criterion whose name (less its mark) is name.
  int Position(const std::string& name) {
    std::vector<std::string> names;
    design.GetOptimization()->GetCriterionNames(names, kFilterInSearch);
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name || names[i] == "* " + name || names[i] == "^ " + name) return static_cast<int>(i);
    std::string all;
    for (const std::string& n : names) all += "[" + n + "]";
    ADD_FAILURE() << "no criterion " << name << " in " << all << " of "
                  << design.GetOptimization()->GetCriteria().size();
    return 0;
  }
  // A control changed by the user.
  void Change(const OoPropertyKey& key, const OoValue& value) {
    target.Control(key) = value;
    links.OnControlChanged(OoPropertyKey(key.id, 0));
  }
  void Select(const std::string& name) { Change(OoPropertyKey(kOptiCriteriaList), OoValue(Position(name))); }
  void ChooseGoal(const std::string& text) { Change(OoPropertyKey(kOptiGoalCombo, "stng"), OoValue(text)); }
  double Shown(int id) { return target.Control(OoPropertyKey(id)).ToDouble(); }
  std::string Text(const OoPropertyKey& key) { return target.Control(key).ToString(); }
  const OoOptiGoal& Goal() { return setup->GetDisplayRecord().goal; }
  // The response with limits 10 .. 20 and the goal chosen.
  void ResponseWithLimits(const std::string& goal) {
    Select("Yield");
    ChooseGoal(goal);
    Change(OoPropertyKey(kOptiLowerLimit), OoValue(10.0));
    Change(OoPropertyKey(kOptiUpperLimit), OoValue(20.0));
    boxes.Clear();
  }

  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  std::unique_ptr<OoModelSpace> space;
  std::unique_ptr<OoSetupOptimize> setup;
  FakeTarget target;
  OoControlLinks links;
};

}  // namespace

// Each criterion offers the goals of its kind.
TEST_F(OoSetupOptimizeTest, TheGoalListsFollowTheCriterionKind) {
  const std::pair<std::string, std::string> cases[] = {
      {"A: Temp", "maximize|minimize|target ->|in range|equal to ->"},
      {"Yield", "none|maximize|minimize|target ->|in range|Cpk"},
  };
  for (const auto& [name, list] : cases) {
    Select(name);
    EXPECT_EQ(Text(OoPropertyKey(kOptiGoalCombo, "list")), list) << name;
  }
}

// The response's data range is 5 .. 25: a target above the upper limit 20
// but inside the data moves that limit to 25 and is accepted with message
// 175; one above the data becomes the upper limit.
TEST_F(OoSetupOptimizeTest, ATargetOutsideTheLimitsMovesTheLimitOrItself) {
  ResponseWithLimits("target ->");
  Change(OoPropertyKey(kOptiTargetEdit), OoValue(22.0));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgTargetBetweenLimits});
  EXPECT_DOUBLE_EQ(Shown(kOptiUpperLimit), 25.0);
  EXPECT_DOUBLE_EQ(Shown(kOptiTargetEdit), 22.0);
  Change(OoPropertyKey(kOptiTargetEdit), OoValue(15.0));
  Change(OoPropertyKey(kOptiUpperLimit), OoValue(20.0));
  boxes.Clear();
  Change(OoPropertyKey(kOptiTargetEdit), OoValue(40.0));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgTargetBetweenLimits});
  EXPECT_DOUBLE_EQ(Shown(kOptiTargetEdit), 20.0);
  EXPECT_DOUBLE_EQ(Shown(kOptiUpperLimit), 20.0);
}

// "in range" with only an upper limit switched to maximize takes the low
// end of the data (5) as its lower limit; clearing the second limit of an
// "in range" goal is refused with 398 and the limit comes back.
TEST_F(OoSetupOptimizeTest, InRangeLimits) {
  ResponseWithLimits("in range");
  Change(OoPropertyKey(kOptiLowerLimit), OoValue(kMissing));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_TRUE(IsMissing(Goal().GetLimits().low));
  Change(OoPropertyKey(kOptiUpperLimit), OoValue(kMissing));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgEitherLimitRequired});
  EXPECT_DOUBLE_EQ(Shown(kOptiUpperLimit), 20.0);
  EXPECT_DOUBLE_EQ(Goal().GetLimits().high, 20.0);
  boxes.Clear();
  ChooseGoal("maximize");
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_DOUBLE_EQ(Shown(kOptiLowerLimit), 5.0);
  EXPECT_DOUBLE_EQ(Goal().GetLimits().high, 20.0);
  // The criterion holds the accepted goal, and the search is out of date.
  const OoOptiCriterion& c = design.GetOptimization()->GetCriterion(Position("Yield"), kFilterInSearch);
  EXPECT_EQ(c.GetGoal().GetKind(), kGoalMaximize);
  EXPECT_FALSE(design.GetOptimization()->IsSearchDone());
}

// Weights live in [0.1, 10]: a typed 12 is refused with 71 and the weight
// before comes back; a stored 12 becomes 1 at the final check, with 71.
TEST_F(OoSetupOptimizeTest, WeightsOutsideTheirRange) {
  ResponseWithLimits("maximize");
  Change(OoPropertyKey(kOptiLowerWeight), OoValue(3.0));
  EXPECT_TRUE(boxes.Ids().empty());
  Change(OoPropertyKey(kOptiLowerWeight), OoValue(12.0));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgOptimizationWeightRange});
  EXPECT_DOUBLE_EQ(Shown(kOptiLowerWeight), 3.0);
  EXPECT_DOUBLE_EQ(Goal().GetWeights().first, 3.0);
  boxes.Clear();
  target.Control(OoPropertyKey(kOptiLowerWeight)) = OoValue(12.0);
  EXPECT_FALSE(links.ReadControls());
  EXPECT_DOUBLE_EQ(Goal().GetWeights().first, 1.0);
  // The final check queues its message; leaving the view shows it.
  ShowQueuedError();
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgOptimizationWeightRange});
}

// Alpha is held to [0.0001, 0.5] and the proportion to [0.0001, 0.9999]
// with message 59; ticking "Use Interval" sets both weights to 1 and the
// interval type to confidence.
TEST_F(OoSetupOptimizeTest, IntervalSettings) {
  ResponseWithLimits("maximize");
  Change(OoPropertyKey(kOptiLowerWeight), OoValue(3.0));
  Change(OoPropertyKey(kOptiUseInterval), OoValue(1));
  EXPECT_EQ(Goal().GetWeights(), (std::pair<double, double>{1.0, 1.0}));
  EXPECT_EQ(Goal().GetIntervalType(), 1);
  EXPECT_DOUBLE_EQ(Shown(kOptiLowerWeight), 1.0);
  boxes.Clear();
  Change(OoPropertyKey(kOptiAlphaEdit), OoValue(0.7));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgRealValueOutOfRange});
  EXPECT_DOUBLE_EQ(Goal().GetAlpha(), 0.5);
  EXPECT_DOUBLE_EQ(Shown(kOptiAlphaEdit), 0.5);
  boxes.Clear();
  Change(OoPropertyKey(kOptiProportionEdit), OoValue(1.0));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgRealValueOutOfRange});
  EXPECT_DOUBLE_EQ(Goal().GetToleranceProportion(), 0.9999);
}

// With the coded maximum 1, an upper limit of 2 coded units for A (whose
// actual range is its coded one) is refused with 81 and the limit stays.
TEST_F(OoSetupOptimizeTest, AFactorLimitBeyondTheCodedMaximum) {
  testsupport::ScopedPreference coded(GetMathPrefs(), OoMathPrefs::kCodedMaximum, OoValue(1.0));
  Select("A: Temp");
  ChooseGoal("maximize");
  boxes.Clear();
  const double before = Shown(kOptiUpperLimit);
  Change(OoPropertyKey(kOptiUpperLimit), OoValue(2.0));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCodedValueOutOfRange});
  EXPECT_DOUBLE_EQ(Shown(kOptiUpperLimit), before);
  EXPECT_DOUBLE_EQ(Goal().GetLimits().high, before);
}

// B is in no model: the list marks it, and the legend explains the mark
// while a factor is selected.
TEST_F(OoSetupOptimizeTest, AFactorInNoModelIsMarked) {
  EXPECT_NE(Text(OoPropertyKey(kOptiCriteriaList, "list")).find("* B: Time"), std::string::npos);
  Select("A: Temp");
  EXPECT_EQ(Text(OoPropertyKey(kOptiLegendNotInModel)), "* Term not in model   ");
  EXPECT_EQ(target.Control(OoPropertyKey(kOptiLegendNotInModel, "show")).ToInt(), 1);
  Select("Yield");
  EXPECT_EQ(target.Control(OoPropertyKey(kOptiLegendNotInModel, "show")).ToInt(), 0);
}

namespace {

// A mixture of A, B and C, each 0 to 100 of the total 100, with the response
// Y fitted as a linear blend.
class MixtureSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::DesignBuilder(design)
        .Study(kStudyMixture)
        .Components({{0, 100}, {0, 100}, {0, 100}})
        .MixtureTotal(100)
        .Rows({{100, 0, 0}, {0, 100, 0}, {0, 0, 100}, {50, 50, 0}, {50, 0, 50}, {0, 50, 50}, {40, 30, 30}})
        .Responses(1)
        .ResponseValues(0, {10, 12, 14, 11, 12, 13, 12})
        .Build();
    const char* names[] = {"Water", "Oil", unnamedSalt ? "" : "Salt"};
    for (int i = 0; i < 3; ++i) design.GetFactor(i)->name = names[i];
    design.GetResponse(0)->name = "Y";
    design.PrepareAllAnalyses();
    OoResponse& r = *design.GetResponse(0);
    space = std::make_unique<OoModelSpace>(&design);
    r.BindModelSpace(space.get());
    OoUserModel model;
    for (const char* term : {"A", "B", "C"}) model.AddTerm(OoModelTerm(term));
    r.SetModel(model);
    r.GetCompModel()->SetModel(model);
    r.GetCompModel()->SetCoefficients(OoFloatArray{10.0, 12.0, 14.0});
    r.ConnectModels(false, true);
    ASSERT_TRUE(r.GetResponseModel()->IsValid());
    design.GetOptimization()->RebuildCriteria(true);
    setup = std::make_unique<OoSetupOptimize>(design.GetOptimization(), &design);
    setup->DefineLinks(links);
    links.SetTarget(&target);
    links.SetValidator(setup.get());
    links.WriteAll();
  }
  int Position(const std::string& prefix) {
    std::vector<std::string> names;
    design.GetOptimization()->GetCriterionNames(names, kFilterInSearch);
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i].find(prefix) != std::string::npos) return static_cast<int>(i);
    ADD_FAILURE() << "no criterion " << prefix;
    return 0;
  }
  void Change(const OoPropertyKey& key, const OoValue& value) {
    target.Control(key) = value;
    links.OnControlChanged(OoPropertyKey(key.id, 0));
  }
  void Select(const std::string& name) { Change(OoPropertyKey(kOptiCriteriaList), OoValue(Position(name))); }
  // The component set "equal to" a value, in its actual units.
  void EqualTo(const std::string& name, double value) {
    Select(name);
    Change(OoPropertyKey(kOptiGoalCombo, "stng"), OoValue(std::string("equal to ->")));
    Change(OoPropertyKey(kOptiTargetEdit), OoValue(value));
  }

  bool unnamedSalt = false;
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  std::unique_ptr<OoModelSpace> space;
  std::unique_ptr<OoSetupOptimize> setup;
  FakeTarget target;
  OoControlLinks links;
};

// The same mixture with its third component left without a name.
class UnnamedComponentSetupTest : public MixtureSetupTest {
 protected:
  void SetUp() override {
    unnamedSalt = true;
    MixtureSetupTest::SetUp();
  }
};

}  // namespace

// A component without a name is named by its letter where its value is out
// of range: a target of 150 for C, whose range is 0 .. 100.
TEST_F(UnnamedComponentSetupTest, TheOutOfRangeMessageNamesAComponentWithoutANameByItsLetter) {
  boxes.Clear();
  EqualTo("C", 150);
  ShowQueuedError();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Value [150] is outside valid range [0 .. 100] for factor C."});
}

// Water 50 and Oil 60 leave Salt no room: 50 + 60 > 100 whatever Salt is,
// so leaving the view fails with 126 whether Y or Salt is selected; Water 20
// and Oil 30 leave Salt its 50.
TEST_F(MixtureSetupTest, TheFinalCheckNeedsRoomForTheTotal) {
  struct Case {
    double water;
    double oil;
    std::string selected;
    bool passes;
  };
  const Case cases[] = {{50, 60, "Y", false}, {50, 60, "C: Salt", false}, {20, 30, "Y", true}};
  for (const Case& c : cases) {
    EqualTo("A: Water", c.water);
    EqualTo("B: Oil", c.oil);
    Select(c.selected);
    boxes.Clear();
    ClearMessageQueue();
    EXPECT_EQ(links.ReadControls(), c.passes) << c.water << " " << c.oil << " " << c.selected;
    ShowQueuedError();
    EXPECT_EQ(boxes.Ids(), c.passes ? std::vector<int>{} : std::vector<int>{kMsgFixedComponentsReachTotal})
        << c.selected;
  }
}

// A categoric factor that varies offers "in range" and "equal to ->".
TEST(OoSetupOptimizeGoals, CategoricFactorsOfferTheirGoals) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Numeric(1)
      .Categoric(2, 3)
      .Responses(1)
      .Runs(6)
      .Blocks(1)
      .Build();
  design.GetOptimization()->RebuildCriteria(true);
  OoSetupOptimize setup(design.GetOptimization(), &design);
  FakeTarget target;
  OoControlLinks links;
  setup.DefineLinks(links);
  links.SetTarget(&target);
  links.SetValidator(&setup);
  links.WriteAll();
  const std::pair<int, std::string> cases[] = {{1, "in range|equal to ->"}, {2, "in range|equal to ->"}};
  for (const auto& [position, list] : cases) {
    target.Control(OoPropertyKey(kOptiCriteriaList)) = OoValue(position);
    links.OnControlChanged(OoPropertyKey(kOptiCriteriaList));
    EXPECT_EQ(target.Control(OoPropertyKey(kOptiGoalCombo, "list")).ToString(), list) << position;
  }
}

// The observed Cpk range runs over the used runs: with the lower and upper
// Cpk limits 10 and 20, Yield's predictions 15 -+ 5 sit on a limit at every run,
// so each run's Cpk min(20 - mu, mu - 10) / (3 sigma) is 0; with every run
// ignored there is none.
TEST_F(OoSetupOptimizeTest, TheCpkRangeOverTheRuns) {
  ResponseWithLimits("Cpk");
  setup->ComputeCpkRange();
  const OoFloatRange range = Goal().GetCpkRange();
  EXPECT_NEAR(range.low, 0.0, 1e-12);
  EXPECT_NEAR(range.high, 0.0, 1e-12);
  for (int run = 0; run < 8; ++run) design.GetResponse(0)->IgnoreRun(run);
  setup->ComputeCpkRange();
  EXPECT_TRUE(IsMissing(Goal().GetCpkRange().low));
  EXPECT_TRUE(IsMissing(Goal().GetCpkRange().high));
}

// A goal whose limits cannot stand is refused as a whole: from "none"
// without a lower limit, choosing "target ->" shows 399 and leaves "none".
TEST_F(OoSetupOptimizeTest, ARefusedGoalChoiceLeavesTheGoalBefore) {
  ResponseWithLimits("none");
  Change(OoPropertyKey(kOptiLowerLimit), OoValue(kMissing));
  boxes.Clear();
  ChooseGoal("target ->");
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgBothLimitsRequired});
  EXPECT_EQ(Goal().GetKind(), kGoalNone);
  EXPECT_TRUE(IsMissing(Goal().GetLimits().low));
}
