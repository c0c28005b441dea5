// The candidate set of a candidate-based build: its spaces, search choices,
// criterion list, default kinds, switch to coordinate exchange and totals;
// the run-count record's defaults and small operations.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/runtime/UnitTestMode.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

namespace {

// Records the message boxes shown and answers each with `answer`, shown
// even where unit-test mode was left on; the message modes go back to the
// catalogue's afterwards.
class MessageRecorder : public MessageBoxRecorder {
 public:
  explicit MessageRecorder(int answer) : MessageBoxRecorder(answer) { SetUnitTestMode(false); }
  // Runs when the enclosing scope ends, so a test declares the recorder ahead of the candidate
  // set: several questions are put by the set's constructor and would otherwise go unrecorded.
  ~MessageRecorder() { ResetMessageModes(); }
};

// The list is filled at the moment of the call. A test that alters a factor, such as its change
// class, has to do so before calling this, or the candidate set is built from the earlier state.
std::vector<OoFactorInfo> FactorsOf(const OoDesign& d) {
  std::vector<OoFactorInfo> out;
  d.GetFactorInfos(out, false);
  return out;
}

// Codes come out in ascending order because the loop walks them upwards. The expected lists are
// compared element by element, so they must be ascending too.
std::vector<int> KindsOn(const OoCandidateKinds& s) {
  std::vector<int> out;
  for (int k = 0; k < kCandidateKindCount; ++k)
    if (s.IsKindOn(k)) out.push_back(k);
  return out;
}

}  // namespace

// Later tests lean on these defaults: both exchange flags at 1 make a set start with algorithm 0,
// "Best", and criterion 4 makes it start with "I". Changing a default here changes what those
// tests mean.
TEST(OoCandidateCounts, DefaultsInFieldOrder) {
  const OoCandidateCounts c;
  EXPECT_EQ(c.lackOfFitPoints, 0);
  EXPECT_EQ(c.replicates, 0);
  EXPECT_EQ(c.centerPoints, 0);
  EXPECT_EQ(c.mixtureOrder1, 1);
  EXPECT_EQ(c.mixtureOrder2, 1);
  EXPECT_EQ(c.processOrder, 1);
  EXPECT_EQ(c.analysisKind, -1);
  EXPECT_EQ(c.coordinateExchangeRuns, 1);
  EXPECT_EQ(c.pointExchangeRuns, 1);
  EXPECT_EQ(c.forceCategoricBalance, 0);
  EXPECT_DOUBLE_EQ(c.balanceTolerance, 0.3);
  EXPECT_EQ(c.optimalSearch, 1);
  EXPECT_EQ(c.optimalityCriterion, 4);
  EXPECT_EQ(c.exchangerUsed, 0);
  EXPECT_EQ(c.criterionUsed, 4);
  EXPECT_DOUBLE_EQ(c.varianceRatio, 1.0);  // the math preference's default
  EXPECT_TRUE(c.kindsPerType.empty());
  EXPECT_FALSE(c.modelPointsLoaded);
  EXPECT_FALSE(c.groupsLoaded);
  // A braced list in a range-for has a single element type, so a counter added here must have the
  // same integer type as the others or the loop does not compile.
  for (std::int64_t v :
       {c.requiredModelPoints, c.modelPoints, c.blockPoints, c.groupsTotal, c.recommendedModelPoints, c.requiredGroups,
        c.extraGroups, c.centerGroups, c.centerGroupSize, c.recommendedExtraGroups, c.subplotParameters})
    EXPECT_EQ(v, 0);
}

TEST(OoCandidateCounts, GroupAndModelPointOperations) {
  OoCandidateCounts c;
  struct Case {
    std::int64_t required;
    bool several;
    std::int64_t expected;
  };
  // The method reads requiredGroups from the record, so the field is set before each call. The
  // flag matters at 0 required groups, where the result goes from 2 to 3; at 9 both settings give
  // 3.
  for (const Case& k : {Case{9, false, 3}, Case{9, true, 3}, Case{17, false, 5}, Case{0, false, 2}, Case{0, true, 3}}) {
    c.requiredGroups = k.required;
    EXPECT_EQ(c.RecommendedExtraGroups(k.several), k.expected) << k.required;
  }
  // The loaded total of 10 includes the 4 required groups. Removing them leaves 10 - 4 = 6 and
  // drops the loaded mark, so the required part is not meant to be taken off twice.
  c.requiredGroups = 4;
  c.SetExtraGroups(10, true);
  EXPECT_TRUE(c.groupsLoaded);
  c.RemoveRequiredGroups();
  EXPECT_EQ(c.extraGroups, 6);
  EXPECT_FALSE(c.groupsLoaded);
  // Fewer groups than are required: 3 - 4 would be -1, but the count stops at 0.
  c.SetExtraGroups(3, false);
  c.RemoveRequiredGroups();
  EXPECT_EQ(c.extraGroups, 0);

  c.SetModelPoints(15, true);
  EXPECT_TRUE(c.modelPointsLoaded);
  c.SetRequiredModelPoints(10);
  // requiredGroups was last assigned 4 in this test, so finding it at 0 shows that the clearing
  // reaches the groups as well as the two model point counts.
  c.ClearModelCounts();
  EXPECT_EQ(c.modelPoints, 0);
  EXPECT_EQ(c.requiredModelPoints, 0);
  EXPECT_EQ(c.requiredGroups, 0);
}

TEST(AlgCandidateData, SpacesOfTheFactorKinds) {
  // Kind codes: 0 is categoric, 1 numeric, 2 and 3 two separate mixture groups. The spaces come
  // out in ascending type whatever the factor order, so {2, 2, 2, 1} gives {1, 2}. Type 0 appears
  // only where no other kind exists to cross the categoric factors into.
  struct Case {
    std::vector<int> kinds;
    std::vector<int> spaceTypes;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0}},           // all categoric: the categoric space alone
      {{1, 0, 1}, {1}},           // categoric crossed into the numeric space
      {{2, 2, 2, 1}, {1, 2}},     // mixture and process
      {{2, 2, 3, 3, 0}, {2, 3}},  // two mixture groups, categoric crossed in
  };
  for (const Case& c : cases) {
    OoDesign d;
    DesignBuilder(d).Kinds(c.kinds).MixtureTotal(1.0).Responses(1).Build();
    // A fresh record for each case, because the set keeps a pointer to it and writes its corrected
    // choices back.
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    std::vector<int> types;
    for (const OoCandidateKinds& s : set.spaces) types.push_back(s.spaceType);
    EXPECT_EQ(types, c.spaceTypes);
    EXPECT_EQ(set.spaceCount, static_cast<int>(c.spaceTypes.size()));
  }
  OoDesign d;
  DesignBuilder(d).Kinds({2, 2, 2}).MixtureTotal(1.0).Responses(1).Build();
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 2, &d, false);
  ASSERT_EQ(set.spaces.size(), 1u);
  EXPECT_EQ(set.spaces[0].kind5Label, "Axial check blends");
  EXPECT_EQ(set.spaces[0].kind6Label, "Interior check blends");
  EXPECT_EQ(set.spaces[0].totalLabel, "Total points:");
  EXPECT_EQ(set.spaces[0].factorCount, 3);
  // The choices are one string with "|" between the entries. Only the two ends are compared, and
  // index 0 stands for the first entry, 1 block.
  EXPECT_EQ(set.blockChoices.substr(0, 6), "1|2|3|");
  EXPECT_EQ(set.blockChoices.substr(set.blockChoices.size() - 4), "1000");
  EXPECT_EQ(set.blockIndex, 0);

  // The wording of kinds 5 and 6 follows the space type: a numeric space speaks of points where a
  // mixture space speaks of blends.
  OoDesign numeric;
  DesignBuilder(numeric).Kinds({1, 1}).Responses(1).Build();
  AlgCandidateData process(FactorsOf(numeric), &counts, 3, &numeric, false);
  ASSERT_EQ(process.spaces.size(), 1u);
  EXPECT_EQ(process.spaces[0].kind5Label, "Axial check points");
  EXPECT_EQ(process.spaces[0].kind6Label, "Interior points");
}

TEST(AlgCandidateData, AlgorithmFromTheCountsFlags) {
  // The position in both arrays is the algorithm code: 0 for Best, 1 for Coordinate Exchange, 2
  // for Point Exchange. The order must stay that of algorithmChoices.
  const char* const kNames[] = {"Best", "Coordinate Exchange", "Point Exchange"};
  const char* const kTexts[] = {
      "'Best' will try both Point Exchange and Coordinate Exchange searches of the design space. This could result in "
      "some unusual combinations of factors. If you require certain candidates or combinations of factors, switch to "
      "Point Exchange.",
      "Coordinate Exchange searches the entire design space for the best design points. This could result in some "
      "unusual combinations of factors. If you require certain candidates or combinations of factors, switch to Point "
      "Exchange.",
      "Point Exchange searches a set of candidates for the best design points. The candidates can be generated by the "
      "program, or read in from a file.",
  };
  struct Case {
    int coordinate, point;
    int algorithm;
  };
  // Both flags on means Best, and coordinate exchange alone means 1. With both flags off there is
  // no search to run, and the set falls back to point exchange.
  for (const Case& c : {Case{1, 1, 0}, Case{1, 0, 1}, Case{0, 0, 2}, Case{0, 1, 2}}) {
    OoDesign d;
    DesignBuilder(d).Kinds({1, 1}).Responses(1).Build();
    OoCandidateCounts counts;
    counts.coordinateExchangeRuns = c.coordinate;
    counts.pointExchangeRuns = c.point;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    EXPECT_EQ(set.chosenAlgorithm, c.algorithm);
    EXPECT_EQ(set.GetAlgorithm(), c.algorithm);
    EXPECT_EQ(ExchangeAlgorithmName(set.GetAlgorithm()), kNames[c.algorithm]);
    EXPECT_EQ(set.algorithmText, kTexts[c.algorithm]);
    EXPECT_EQ(set.algorithmChoices, "Best|Coordinate Exchange|Point Exchange");
    // The constructor writes the resolved choice back to the record. For the case {0, 0} the
    // algorithm is 2, so pointExchangeRuns goes from 0 to 1 while coordinateExchangeRuns stays 0.
    EXPECT_EQ(counts.pointExchangeRuns, c.algorithm != 1 ? 1 : 0);
    EXPECT_EQ(counts.coordinateExchangeRuns, c.algorithm != 2 ? 1 : 0);
  }
}

TEST(AlgCandidateData, CriterionList) {
  {
    OoDesign d;
    DesignBuilder(d).Kinds({1, 1}).Responses(1).Build();
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    EXPECT_EQ(set.criterionChoices, "I|D|A|Modified distance|Distance");
    // This is a position in the offered list, not the criterion code: "I" has code 4 in the record
    // but stands first in the list.
    EXPECT_EQ(set.criterionIndex, 0);
    EXPECT_EQ(set.criterionText.substr(0, 14), "I-optimal desi");
  }
  {
    OoDesign d;
    // The second list holds one level count for each categoric factor, here 3 levels and then 2.
    // With no numeric or mixture factor the two distance criteria drop out of the list.
    DesignBuilder(d).Kinds({0, 0}, {3, 2}).Responses(1).Build();
    OoCandidateCounts counts;
    counts.optimalityCriterion = 1;  // distance: not offered, falls back to I
    AlgCandidateData set(FactorsOf(d), &counts, 4, &d, false);
    EXPECT_EQ(set.criterionChoices, "I|D|A");
    EXPECT_EQ(counts.optimalityCriterion, 4);
  }
  {
    OoDesign d;
    DesignBuilder(d).Kinds({1, 1}).Responses(1).Build();
    // One hard-to-change factor is enough to cut the list to D. The record's criterion moves from
    // its default 4 to 0 to match, and replicates and center points are no longer allowed.
    d.GetFactor(0)->changeClass = kChangeClassHard;
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    EXPECT_EQ(set.criterionChoices, "D");
    EXPECT_EQ(counts.optimalityCriterion, 0);
    EXPECT_EQ(set.replicatesAllowed, 0);
    EXPECT_EQ(set.centerPointsAllowed, 0);
  }
}

TEST(AlgCandidateData, ManyFactorsSwitchToCoordinateExchange) {
  {
    MessageRecorder messages(1);
    OoDesign d;
    DesignBuilder(d).Kinds(std::vector<int>(13, 1)).Responses(1).Build();
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    EXPECT_EQ(messages.Ids(), std::vector<int>{336});
    EXPECT_EQ(set.GetAlgorithm(), 1);
    // Answering yes to 336 changes the chosen algorithm but leaves point exchange on offer, unlike
    // the 20-factor case below, where it is withdrawn.
    EXPECT_EQ(set.pointExchangeAvailable, 1);
    // This mark keeps the question from coming back: the next call to SwitchToCoordinateExchange
    // with false shows no second box.
    EXPECT_TRUE(set.largeSetAsked);
    set.SwitchToCoordinateExchange(false, -1);  // asked once only
    EXPECT_EQ(messages.boxes.size(), 1u);
  }
  {
    MessageRecorder messages(0);  // No keeps point exchange
    OoDesign d;
    DesignBuilder(d).Kinds(std::vector<int>(13, 1)).Responses(1).Build();
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    // The algorithm stays at the default Best, which runs both exchanges, so the point exchange
    // flag is still 1.
    EXPECT_EQ(set.GetAlgorithm(), 0);
    EXPECT_EQ(counts.pointExchangeRuns, 1);
  }
  {
    MessageRecorder messages(1);
    OoDesign d;
    DesignBuilder(d).Kinds(std::vector<int>(20, 1)).Responses(1).Build();
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    EXPECT_EQ(messages.Ids(), std::vector<int>{273});
    EXPECT_EQ(set.pointExchangeAvailable, 0);
    EXPECT_EQ(set.algorithmChoices, "Coordinate Exchange");
    EXPECT_EQ(counts.pointExchangeRuns, 0);
    EXPECT_FALSE(set.pointExchangeInUse);
    // Candidates serve point exchange only. Once that is withdrawn there is nothing to generate
    // them for.
    EXPECT_FALSE(set.NeedsCandidates());
  }
  {
    // 15 factors, only 10 of them numeric: asked as well.
    MessageRecorder messages(1);
    OoDesign d;
    std::vector<int> kinds(10, 1);
    kinds.insert(kinds.end(), 5, 0);
    DesignBuilder(d).Kinds(kinds, std::vector<int>(5, 2)).Responses(1).Build();
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    EXPECT_EQ(messages.Ids(), std::vector<int>{336});
    EXPECT_EQ(set.GetAlgorithm(), 1);
  }
  {
    // A user-defined set over as many factors asks nothing.
    MessageRecorder messages(1);
    OoDesign d;
    DesignBuilder(d).Kinds(std::vector<int>(20, 1)).Responses(1).Build();
    OoCandidateCounts counts;
    UserDefinedCandidateData set(FactorsOf(d), &counts, 3, &d);
    EXPECT_TRUE(messages.Ids().empty());
    // Not being an optimal search, the set picks from its candidates by point exchange alone. The
    // record began with both flags at 1, and the constructor turned the coordinate one off.
    EXPECT_FALSE(set.IsOptimalSearch());
    EXPECT_EQ(set.algorithmChoices, "Point Exchange");
    EXPECT_EQ(counts.pointExchangeRuns, 1);
    EXPECT_EQ(counts.coordinateExchangeRuns, 0);
  }
}

TEST(AlgCandidateData, ConstraintOnHardAndEasyFactorsSwitches) {
  MessageRecorder messages(1);
  OoDesign d;
  DesignBuilder(d).Kinds({1, 1, 1}).Responses(1).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  // The numbers are coefficients in factor order. Factor 0 is the hard one and has coefficient 0
  // here, so the constraint ties together easy factors only and point exchange survives.
  OoConstraint easyOnly{0.0, 1.0, 1.0};
  set.SetConstraints({easyOnly});
  EXPECT_TRUE(messages.Ids().empty());
  EXPECT_EQ(set.pointExchangeAvailable, 1);
  // Nonzero on hard factor 0 and on easy factor 1. Such a mix withdraws point exchange altogether.
  OoConstraint mixed{1.0, 1.0, 0.0};
  set.SetConstraints({easyOnly, mixed});
  EXPECT_EQ(messages.Ids(), std::vector<int>{386});
  EXPECT_EQ(set.pointExchangeAvailable, 0);
  EXPECT_EQ(set.GetAlgorithm(), 1);
  EXPECT_EQ(set.algorithmChoices, "Coordinate Exchange");
  // SetConstraints replaces the list: after passing one and then two constraints the set holds 2,
  // not 3.
  EXPECT_EQ(set.GetConstraints().size(), 2u);
  EXPECT_TRUE(set.HasConstraints());
}

TEST(AlgCandidateData, DefaultKinds) {
  // n is the number of factors in the space. Mixture components add up to a fixed total, so 3
  // components span a plane just as 2 numeric factors do; that is why the plane centroid, kind 4,
  // goes off at 2 numeric factors but at 3 components.
  struct Case {
    int type, n, order;
    bool restrict;
    std::vector<int> on;
  };
  // With restrict on, the model order decides how many kinds are added to 0, 5 and 7. For three
  // numeric factors order -2 adds kind 1, orders 2 and -1 add 1, 4 and 6, order -3 adds 3 to
  // those, and order 3 adds 2 as well. With restrict off only the plane centroid rule removes a
  // kind.
  const Case cases[] = {
      {1, 3, 1, true, {0, 5, 7}},
      {1, 3, 0, true, {0, 5, 7}},
      {1, 3, -2, true, {0, 1, 5, 7}},
      {2, 4, -2, true, {0, 1, 4, 5, 6, 7}},
      {1, 3, 2, true, {0, 1, 4, 5, 6, 7}},
      {1, 3, -1, true, {0, 1, 4, 5, 6, 7}},
      {1, 3, -3, true, {0, 1, 3, 4, 5, 6, 7}},
      {1, 3, 3, true, {0, 1, 2, 3, 4, 5, 6, 7}},
      {1, 2, 3, false, {0, 1, 2, 3, 5, 6, 7}},  // PlaneCent off for 2 numeric factors
      {2, 3, 3, false, {0, 1, 2, 3, 5, 6, 7}},  // and for 3 components
      {2, 4, 3, false, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    OoCandidateKinds s;
    AlgCandidateData::DefaultKinds(s, c.type, c.n, c.order, c.restrict);
    EXPECT_EQ(KindsOn(s), c.on) << c.type << " " << c.n << " " << c.order;
    EXPECT_EQ(s.switchPerKind[0], 125);
  }
}

TEST(AlgCandidateData, ChosenKindsFromTheCriterionAndTheStoredLists) {
  OoDesign d;
  DesignBuilder(d).Kinds({1, 1}).Responses(1).Build();
  {
    OoCandidateCounts counts;
    counts.optimalityCriterion = 0;  // D: restricted, no model: linear
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    // The kinds are read after SetModel because this call is what chooses them; a null model is
    // accepted and counts as linear.
    set.SetModel(nullptr);
    EXPECT_EQ(KindsOn(set.spaces[0]), (std::vector<int>{0, 5, 7}));
    EXPECT_TRUE(set.spaces[0].dirty);
  }
  {
    OoCandidateCounts counts;  // I: every kind, PlaneCent off for 2 factors
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    set.SetModel(nullptr);
    EXPECT_EQ(KindsOn(set.spaces[0]), (std::vector<int>{0, 1, 2, 3, 5, 6, 7}));
    set.StoreChosenKinds();
    // The lists are indexed by space type, 0 to 3, not by position in spaces. The only space here
    // is at position 0 but has type 1, so its kinds land in entry 1.
    ASSERT_EQ(counts.kindsPerType.size(), 4u);
    EXPECT_EQ(counts.kindsPerType[1], (std::vector<int>{0, 1, 2, 3, 5, 6, 7}));
  }
  {
    OoCandidateCounts counts;
    counts.kindsPerType = {{}, {0, 7, 9, -1}, {}, {}};  // codes outside 0..7 ignored
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    set.SetModel(nullptr);
    EXPECT_EQ(KindsOn(set.spaces[0]), (std::vector<int>{0, 7}));
    set.spaces[0].userEdited = true;
    set.spaces[0].SetKind(3, true);
    // True respects spaces marked as edited by the user, so the added kind 3 survives. False
    // ignores the mark and goes back to the stored list.
    set.ChooseDefaultKinds(true);
    EXPECT_EQ(KindsOn(set.spaces[0]), (std::vector<int>{0, 3, 7}));
    set.ChooseDefaultKinds(false);
    EXPECT_EQ(KindsOn(set.spaces[0]), (std::vector<int>{0, 7}));
  }
}

TEST(AlgCandidateData, AUserDefinedBuildAlwaysRestricts) {
  OoDesign d;
  DesignBuilder(d).Kinds({1, 1, 1}).Responses(1).Build();
  OoCandidateCounts counts;  // I, which leaves an optimal build unrestricted
  UserDefinedCandidateData set(FactorsOf(d), &counts, 3, &d);
  set.SetModel(nullptr);  // no model: linear
  EXPECT_EQ(KindsOn(set.spaces[0]), (std::vector<int>{0, 5, 7}));
}

TEST(AlgCandidateData, PointExchangeReturnsAfterAModelChange) {
  // Shared by both blocks, so it also answers the box raised for the 20-factor set. The recorded
  // ids are compared in the first block, before that set is built.
  MessageRecorder messages(1);
  {
    OoDesign d;
    DesignBuilder(d).Kinds({1, 1, 1}).Responses(1).Build();
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    set.SetModel(nullptr);
    // With true the switch withdraws point exchange from the choices and shows the message whose
    // id is passed.
    set.SwitchToCoordinateExchange(true, 356);
    EXPECT_EQ(messages.Ids(), std::vector<int>{356});
    EXPECT_EQ(set.algorithmChoices, "Coordinate Exchange");
    // A model change lifts the withdrawal and rebuilds both the algorithm and the criterion lists.
    set.OnModelChanged();
    EXPECT_EQ(set.pointExchangeAvailable, 1);
    EXPECT_EQ(set.algorithmChoices, "Best|Coordinate Exchange|Point Exchange");
    EXPECT_EQ(set.criterionChoices, "I|D|A|Modified distance|Distance");
  }
  {
    // More than 19 factors: point exchange stays away.
    OoDesign d;
    DesignBuilder(d).Kinds(std::vector<int>(20, 1)).Responses(1).Build();
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    // The limit here comes from the number of factors, which a new model does not alter.
    set.OnModelChanged();
    EXPECT_EQ(set.pointExchangeAvailable, 0);
    EXPECT_EQ(set.algorithmChoices, "Coordinate Exchange");
  }
}

TEST(AlgCandidateData, CentroidOfTheCandidatePointsAndTheLevelPoint) {
  OoDesign d;
  DesignBuilder(d).Kinds({1, 1}).Responses(1).Build();
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  // With points, the centre is the point of type Center among them.
  set.AddCandidatePoint(OoFloatArray{1.0, 1.0}, {{1, 0}});
  // The map pairs a space type with a point kind: numeric space 1, kind 7 for the centre. The mean
  // of the two points would be (0.625, 0.25), so getting (0.25, -0.5) shows that the point is
  // found by its kind and not averaged.
  set.AddCandidatePoint(OoFloatArray{0.25, -0.5}, {{1, 7}});
  EXPECT_EQ(set.GetCentroid(), (OoFloatArray{0.25, -0.5}));
  // Computed once.
  set.GetPoints().Clear();
  // A new search would find no points now, so the value is the one kept from the first call.
  // GetCentroid should therefore first be called when the points are already in place.
  EXPECT_EQ(set.GetCentroid(), (OoFloatArray{0.25, -0.5}));

  OoDesign levels;
  DesignBuilder(levels).Kinds({0, 0}, {2, 3}).Responses(1).Build();
  CategoricalCandidateData categoric(FactorsOf(levels), &counts, 4, &levels, false);
  categoric.AddCandidatePoint(OoFloatArray{1.0, 2.0}, {{0, 11}});
  // The level point is not taken from the candidates: the only one is (1, 2), yet the result is
  // zero for each factor.
  EXPECT_EQ(categoric.GetLevelPoint(), (OoFloatArray{0.0, 0.0}));
}

TEST(AlgCandidateData, BlockCount) {
  OoDesign d;
  DesignBuilder(d).Kinds({1, 1}).Responses(1).Build();
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  // The count goes to the design as well as to the set, which is how the augmenting set below
  // starts with 3 blocks.
  set.SetBlockCount(3);
  EXPECT_EQ(set.blockCount, 3);
  EXPECT_EQ(d.GetBlockCount(), 3);
  // Augmentation keeps the design's blocks.
  AlgCandidateData augmenting(FactorsOf(d), &counts, 3, &d, true);
  augmenting.SetBlockCount(5);
  EXPECT_EQ(augmenting.blockCount, 3);
  EXPECT_EQ(d.GetBlockCount(), 3);
}

TEST(AlgCandidateData, CandidateTotals) {
  {
    // Categoric factors of 2, 3 and 4 levels crossed into a numeric space
    // whose chosen sum is 10.
    OoDesign d;
    DesignBuilder(d).Kinds({1, 0, 0, 0}, {2, 3, 4}).Responses(1).Build();
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    ASSERT_EQ(set.spaces.size(), 1u);
    set.spaces[0].SetAllKinds(false);
    set.spaces[0].SetKind(0, true);
    set.spaces[0].SetKind(7, true);
    // Indexed by kind. Only kinds 0 and 7 are on, so the chosen sum is 8 + 2 = 10 and the 12
    // points of kind 1 do not count.
    set.spaces[0].countPerKind = {8, 12, 0, 0, 0, 0, 0, 2};
    EXPECT_EQ(set.ComputeCandidateTotals(), "");
    EXPECT_EQ(set.spaces[0].chosenSum, 10);
    // 2 * 3 * 4 = 24 level combinations, each crossed with the 10 numeric points, give 240
    // candidates.
    EXPECT_EQ(set.spaces[0].categoricCombinations, 24);
    EXPECT_EQ(set.candidateTotal, 240);
    EXPECT_EQ(set.spaces[0].total, 240);
    EXPECT_EQ(set.candidatesPresent, 1);
    // The returned text depends on this field: empty at 0, a note in brackets otherwise.
    set.removedCount = 3;
    EXPECT_EQ(set.ComputeCandidateTotals(), "(3 removed)");
  }
  {
    // All categoric, levels 2 and 3, 2 blocks, required model points 4.
    OoDesign d;
    DesignBuilder(d).Kinds({0, 0}, {2, 3}).Responses(1).Build();
    d.SetBlockCount(2);
    OoCandidateCounts counts;
    // The 2 * 3 = 6 combinations in 2 blocks make 12 distinct places. Lack-of-fit points are
    // allowed while the required and additional model points together stay below that.
    counts.requiredModelPoints = 4;
    counts.lackOfFitPoints = 5;
    CategoricalCandidateData set(FactorsOf(d), &counts, 4, &d, false);
    EXPECT_EQ(set.blockCount, 2);
    set.ComputeCandidateTotals();
    EXPECT_EQ(set.candidateTotal, 6);
    EXPECT_EQ(set.lackOfFitAllowed, 1);  // 4 < 12
    // The set reads the record through its pointer, so the change takes effect at the next
    // computation: 4 + 8 = 12 fills all the places, and the 5 lack-of-fit points asked for are
    // reset to 0.
    counts.modelPoints = 8;
    set.ComputeCandidateTotals();
    EXPECT_EQ(set.lackOfFitAllowed, 0);  // 12 is not below 12
    EXPECT_EQ(counts.lackOfFitPoints, 0);
    // 4 required and 8 additional model points; the lack-of-fit points no longer add anything.
    EXPECT_EQ(set.SumPointCounts(), 12);
    EXPECT_TRUE(set.IsCategoricalOnly());
  }
  {
    // Two spaces: a space whose chosen sum is 0 is left out of the product.
    OoDesign d;
    DesignBuilder(d).Kinds({2, 2, 2, 1, 1}).MixtureTotal(1.0).Responses(1).Build();
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 5, &d, false);
    ASSERT_EQ(set.spaces.size(), 2u);
    for (auto& s : set.spaces) {
      s.SetAllKinds(false);
      s.SetKind(0, true);
    }
    // Position 0 is the numeric space and position 1 the mixture space. A plain product would be 4
    // * 0 = 0, which would hide the 4 numeric candidates.
    set.spaces[0].countPerKind[0] = 4;
    set.spaces[1].countPerKind[0] = 0;
    set.ComputeCandidateTotals();
    EXPECT_EQ(set.candidateTotal, 4);
    set.spaces[1].countPerKind[0] = 3;
    set.ComputeCandidateTotals();
    EXPECT_EQ(set.candidateTotal, 12);
    // The vertices are added over the spaces, 4 + 3 = 7, whereas the candidates are multiplied, 4
    // * 3 = 12.
    EXPECT_EQ(set.GetVertexCount(), 7);
  }
}

TEST(AlgCandidateData, NeedsCandidatesAndReadPoints) {
  OoDesign d;
  DesignBuilder(d).Kinds({1, 1}).Responses(1).Build();
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  EXPECT_TRUE(set.pointExchangeInUse);
  EXPECT_TRUE(set.NeedsCandidates());
  EXPECT_TRUE(set.IsGeneratedSet());
  // Points read from a file stand in for generated ones, so the set neither needs candidates nor
  // counts as generated, although point exchange is still in use.
  set.readFromFile = true;
  EXPECT_FALSE(set.NeedsCandidates());
  EXPECT_FALSE(set.IsGeneratedSet());
  set.AddCandidatePoint(OoFloatArray{1.0, 1.0}, {{1, 0}});
  EXPECT_EQ(set.GetPointCount(), 1u);
  {
    MessageRecorder messages(0);  // No: keep the points read
    // True asks before discarding. The call returns true even when the answer keeps the points, so
    // the caller has to look at readFromFile to learn what happened.
    EXPECT_TRUE(set.ResetReadPoints(true));
    EXPECT_EQ(messages.Ids(), std::vector<int>{284});
    EXPECT_TRUE(set.readFromFile);
    EXPECT_EQ(set.GetPointCount(), 1u);
  }
  // False discards the points without asking and returns the set to generated candidates, with the
  // vertices, kind 0, turned on again.
  EXPECT_TRUE(set.ResetReadPoints(false));
  EXPECT_FALSE(set.readFromFile);
  EXPECT_EQ(set.GetPointCount(), 0u);
  EXPECT_TRUE(set.spaces[0].IsKindOn(0));
  EXPECT_EQ(set.spaces[0].totalLabel, "Total points:");
}

TEST(AlgCandidateData, MixtureGroupsAndAugmentation) {
  OoDesign d;
  DesignBuilder(d).Kinds({2, 2, 3, 3, 1}).MixtureTotal(1.0).Responses(1).Build();
  d.SetBlockCount(2);
  OoMixtureGroup g1;
  g1.components = {0, 1};
  g1.coefficients = {1.0, 1.0};
  g1.total = 1.0;
  OoMixtureGroup g2 = g1;
  g2.components = {2, 3};
  OoMixtureGroup flagged = g1;
  // A group whose total is itself a factor is left out by SetMixtureGroups, so 2 of the 3 groups
  // passed remain.
  flagged.totalIsFactor = true;
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 5, &d, false);
  EXPECT_TRUE(set.mixtureGroups.empty());
  set.SetMixtureGroups({g1, g2, flagged});
  EXPECT_EQ(set.mixtureGroups.size(), 2u);
  EXPECT_TRUE(set.MultiMixtureOrCombined());
  // Mixture kinds 2 and 3 each form a space; the numeric space is not counted.
  EXPECT_EQ(set.CountMixtureSpaces(), 2);

  // An augmenting set takes its mixture groups from the design in its constructor, so they have to
  // be stored there first.
  d.SetMixtureGroups({g1});
  AlgCandidateData augmenting(FactorsOf(d), &counts, 5, &d, true);
  EXPECT_EQ(augmenting.blockIndex, 2);
  EXPECT_EQ(augmenting.blockChoices.substr(augmenting.blockChoices.size() - 10), "|new block");
  EXPECT_EQ(augmenting.mixtureGroups.size(), 1u);
}
