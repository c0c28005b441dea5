// Run statuses and labels, the validity of run settings, run lookup by point,
// run points and the queries over the whole run set.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"

#include <string>
#include <vector>

using testsupport::DesignBuilder;

// The display status combines the stored row status with one response. The codes and label forms
// are 0 missing "(n)", 1 normal "n", 2 ignored "{n}", 3 highlighted "n*" and 4 verification "[n]",
// where n is the run order plus 1. Response -1 means the design alone.
TEST(DesignRuns, DisplayStatusAndLabel) {
  OoDesign d;
  DesignBuilder(d).Rows({{0}, {0}, {0}, {0}, {0}}).Responses(1).Build();
  OoResponse& y = *d.GetResponse(0);
  for (int r = 0; r < 5; ++r) y[static_cast<std::size_t>(r)] = r;
  // Run 0: stored ignored and the response missing: missing wins.
  d.GetRuns()[0].rowStatus = kRowIgnored;
  y[0] = kMissingValue;
  // Run 1: highlighted, but the response ignores it.
  d.SetRunHighlighted(1, true);
  y.IgnoreRun(1);
  d.GetRuns()[2].rowStatus = kRowVerification;
  d.GetRuns()[3].rowStatus = kRowHighlighted;
  d.GetRuns()[4].runOrder = 4;
  d.GetRuns()[0].runOrder = 6;
  d.GetRuns()[1].runOrder = 2;
  d.GetRuns()[2].runOrder = 0;
  d.GetRuns()[3].runOrder = 8;

  struct Case {
    int run, id, status;
    const char* label;
  } cases[] = {
      {0, 0, 0, "(7)"},  {1, 0, 2, "{3}"}, {2, 0, 4, "[1]"},  {3, 0, 3, "9*"},  {4, 0, 1, "5"},
      {0, -1, 2, "{7}"}, {1, -1, 3, "3*"}, {2, -1, 4, "[1]"}, {4, 7, 0, "(5)"},
  };
  // Run 0 shows the order of the tests: for response 0 it is missing, "(7)", but for the design
  // alone its stored ignored status shows, "{7}". Response 7 does not exist and counts as missing,
  // so run 4 gives "(5)".
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.run) + "/" + std::to_string(c.id));
    EXPECT_EQ(d.GetRunDisplayStatus(c.run, c.id), c.status);
    EXPECT_EQ(d.GetRunLabel(c.run, c.id), c.label);
  }
  // An index outside 0 to 4 gives a fixed text without a number.
  EXPECT_EQ(d.GetRunLabel(-1, 0), "Run #");
  EXPECT_EQ(d.GetRunLabel(5, 0), "Run #");
  EXPECT_FALSE(d.IsRunHighlighted(1, 0));
  EXPECT_TRUE(d.IsRunHighlighted(1, -1));
  EXPECT_TRUE(d.IsRunIgnored(1, 0));
  EXPECT_FALSE(d.IsRunIgnored(1, -1));
  // Verification runs are kept out of the usable ones, while highlighting is only a mark and
  // leaves a run usable.
  EXPECT_FALSE(d.IsRunUsable(2));
  EXPECT_TRUE(d.IsRunUsable(3));
  EXPECT_TRUE(d.IsResponseMissing(0, 0));
  EXPECT_FALSE(d.IsResponseMissing(0, -1));
  // Switching highlighting off makes even a verification run normal.
  d.SetRunHighlighted(2, false);
  EXPECT_EQ(d.GetRowStatus(2), kRowNormal);
}

TEST(DesignRuns, MixtureTotalTest) {
  OoDesign d;
  DesignBuilder(d)
      .Mixture(3)
      .MixtureTotal(1.0)
      .Rows({{0.5, 0.3, 0.200001}, {0.5, 0.3, 0.20001}, {0.5, kMissingValue, 0.2}, {0.9, kMissingValue, 0.2}})
      .Responses(1)
      .Build();
  // The sum 1.000001 is close enough to the total of 1, but 1.00001 in the next run is not, so the
  // tolerance lies between these two.
  EXPECT_TRUE(d.IsRunPointValid(0, false));
  EXPECT_FALSE(d.IsRunPointValid(1, false));
  // A missing component passes only with allowMissing and a partial sum
  // within the total.
  EXPECT_FALSE(d.IsRunPointValid(2, false));
  // The known parts sum to 0.7, which leaves room for the missing one. In run 3 they already reach
  // 1.1, which no missing part could bring back to 1.
  EXPECT_TRUE(d.IsRunPointValid(2, true));
  EXPECT_FALSE(d.IsRunPointValid(3, true));
  // Without mixture components any total passes.
  OoDesign p;
  DesignBuilder(p).Rows({{0.5, 0.3, 0.9}}).Responses(1).Build();
  EXPECT_TRUE(p.IsRunPointValid(0, false));
}

TEST(DesignRuns, FactorRangeTest) {
  OoDesign d;
  DesignBuilder(d).Rows({{0, 0}}).Responses(1).Build();
  d.GetFactor(0)->MakeCategoric(3, true);
  const struct {
    double value;
    bool valid;
  } categoric[] = {{0, true}, {1, true}, {2, true}, {-1, false}, {3, false}, {3.5, false}};
  // A categoric setting is a level index, so three levels allow 0, 1 and 2 and nothing outside
  // them.
  for (const auto& c : categoric) {
    (*d.GetFactor(0))[0] = c.value;
    EXPECT_EQ(d.IsRunPointValid(0, false), c.valid) << c.value;
  }
  (*d.GetFactor(0))[0] = 1;
  // Numeric factors within CodedMaximum (5 by default).
  (*d.GetFactor(1))[0] = -5.0;
  EXPECT_TRUE(d.IsRunPointValid(0, false));
  (*d.GetFactor(1))[0] = 5.01;
  EXPECT_FALSE(d.IsRunPointValid(0, false));
  // A discrete numeric factor stored in coded units takes the numeric test.
  d.GetFactor(0)->subtype = kSubtypeDiscrete;
  (*d.GetFactor(0))[0] = -0.5;
  (*d.GetFactor(1))[0] = kMissingValue;
  // The setting -0.5 would be no level of a categoric factor. Here only the missing second factor
  // makes the run fail, as the next line shows by allowing it.
  EXPECT_FALSE(d.IsRunPointValid(0, false));
  EXPECT_TRUE(d.IsRunPointValid(0, true));
}

TEST(DesignRuns, FindRunWithPointAndDesignIds) {
  OoDesign d;
  DesignBuilder(d).Rows({{1, 1}, {-1, 1}, {0.4, -0.6}, {0, 0}}).Responses(1).Build();
  for (int r = 0; r < 4; ++r) d.GetRun(r).designId = 10 + r;
  // The result is a design id, and the second argument says how many leading runs to search, -1
  // meaning all. A match gives the id of that run; otherwise the point gets the next free id. With
  // no runs searched that is 1, although run 0 holds this very point.
  EXPECT_EQ(d.FindRunWithPoint(OoFloatArray{1, 1}, 0), 1);
  // Relative 1e-4 from run 2 is the same point.
  EXPECT_EQ(d.FindRunWithPoint(OoFloatArray{0.4 * (1 + 2e-4), -0.6}, -1), 12);
  // A relative difference of 0.001 is too much for a match, so the point gets 14, the id after 10
  // to 13.
  EXPECT_EQ(d.FindRunWithPoint(OoFloatArray{0.4 * 1.001, -0.6}, -1), 14);
  EXPECT_EQ(d.FindRunWithPoint(OoFloatArray{-1, 1}, 2), 11);
  // The 12 is a new id following 10 and 11; that run 2 also has id 12 is a coincidence of the
  // numbers chosen.
  EXPECT_EQ(d.FindRunWithPoint(OoFloatArray{0.4, -0.6}, 2), 12);  // not among the first two runs
  // Without a reference point nothing is the centre; with one the centre earns 0.
  EXPECT_EQ(d.FindRunWithPoint(OoFloatArray{0, 0}, -1), 13);
  d.SetReferencePoint(OoFloatArray{0, 0});
  // The reference point is tested first: without it, searching no runs would have given 1.
  EXPECT_EQ(d.FindRunWithPoint(OoFloatArray{0, 0}, 0), 0);
  EXPECT_TRUE(d.IsRunAtPoint(2, OoFloatArray{0.4, -0.6}));
  // This comparison is far stricter than the one in FindRunWithPoint: a relative difference of
  // 1e-10 already fails, so the two cannot stand in for each other.
  EXPECT_FALSE(d.IsRunAtPoint(2, OoFloatArray{0.4 * (1 + 1e-10), -0.6}));

  const int ids[] = {1, 1, 2, 3};
  for (int r = 0; r < 4; ++r) d.GetRun(r).designId = ids[r];
  EXPECT_EQ(d.CountDistinctDesignIds(), 3);
  d.GetRuns()[3].designId = kMissingShort;
  // The ids are now 1, 1, 2 and missing; the missing id counts as one more distinct value.
  EXPECT_EQ(d.CountDistinctDesignIds(), 3);
  OoDesign empty;
  // An empty design gives 1, not 0.
  EXPECT_EQ(empty.CountDistinctDesignIds(), 1);
}

TEST(DesignRuns, RunPointsAndResponseValues) {
  OoDesign d;
  DesignBuilder(d).Rows({{1, 2}, {3, 4}, {5, 6}}).Responses(1).Build();
  OoResponse& y = *d.GetResponse(0);
  y[0] = 10;
  y[2] = 30;
  OoFloatArray point;
  d.GetRunPoint(point, 1);
  EXPECT_EQ(point, (OoFloatArray{3, 4}));
  // A run that does not exist gives a point of full length, with one missing value per factor.
  EXPECT_EQ(d.GetRunPointArray(7), (OoFloatArray{kMissingValue, kMissingValue}));
  OoFloatArrayArray points;
  // Here the bad index 9 gives an empty point instead, and it keeps its place so that the results
  // still line up with the index.
  d.GetRunPoints(points, OoIndex{2, 9, 0});
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], (OoFloatArray{5, 6}));
  EXPECT_TRUE(points[1].empty());
  EXPECT_EQ(points[2], (OoFloatArray{1, 2}));

  OoFloatArray values;
  OoIndex copy{7};
  // The values replace what the array held, while the run indexes are appended to the copy after
  // the 7. Run 1 never got a response value and reads as missing.
  d.GetResponseValuesForRuns(values, 0, OoIndex{2, 1, 0}, &copy);
  EXPECT_EQ(values, (OoFloatArray{30, kMissingValue, 10}));
  EXPECT_EQ(copy, (OoIndex{7, 2, 1, 0}));
  // Without a valid response there is still one missing value per run, and a null pointer means no
  // index copy is wanted.
  d.GetResponseValuesForRuns(values, -1, OoIndex{2, 1}, nullptr);
  EXPECT_EQ(values, (OoFloatArray{kMissingValue, kMissingValue}));
}

TEST(DesignRuns, CollectRunsByStatus) {
  OoDesign d;
  DesignBuilder(d).Rows({{1, 1}, {0, 0}, {1, 1}, {1, 1}, {1, 1}}).Responses(1).Build();
  OoResponse& y = *d.GetResponse(0);
  const double values[] = {5, 6, kMissingValue, 8, 9};
  for (std::size_t r = 0; r < 5; ++r) y[r] = values[r];
  d.GetRuns()[3].rowStatus = kRowIgnored;
  d.GetRuns()[4].rowStatus = kRowHighlighted;
  for (int r = 0; r < 5; ++r) d.GetRun(r).runOrder = 4 - r;
  d.PrepareAllAnalyses();

  std::vector<double> got;
  OoIndex orders{99}, standard;
  // Status 0 picks run 2, whose response is missing, and status 2 picks run 3, which is ignored.
  // Both are at the point (1, 1), while run 1 is not. Run orders are 4 minus the row, giving 2 and
  // 1, and they are appended after the 99.
  d.CollectRunsByStatus(OoFloatArray{1, 1}, 0, {{0, true}, {2, true}}, got, orders, standard);
  EXPECT_EQ(got, (std::vector<double>{kMissingValue, 8}));
  EXPECT_EQ(orders, (OoIndex{99, 2, 1}));
  EXPECT_EQ(standard, (OoIndex{2, 3}));

  // Normal and highlighted only: the used runs of the record.
  got.clear();
  orders.clear();
  standard.clear();
  // A status mapped to false is treated like one left out, so run 2 with its missing response
  // stays away.
  d.CollectRunsByStatus(OoFloatArray{1, 1}, 0, {{1, true}, {3, true}, {0, false}}, got, orders, standard);
  EXPECT_EQ(got, (std::vector<double>{5, 9}));
  EXPECT_EQ(orders, (OoIndex{4, 0}));
  // The design level appends no values.
  got.clear();
  d.CollectRunsByStatus(OoFloatArray{1, 1}, -1, {{1, true}}, got, orders, standard);
  EXPECT_TRUE(got.empty());
  // The index was not cleared before this call: it held two entries, and three were appended.
  // Callers must clear the outputs themselves if they want a fresh result.
  EXPECT_EQ(orders.size(), 5u);
}

TEST(DesignRuns, RunOrdersAndGroups) {
  OoDesign d;
  DesignBuilder(d).Rows({{0}, {0}, {0}, {0}}).Responses(1).Build();
  // Complete means that the orders 0 to n - 1 each occur once. Changing run 2 to 1 makes a
  // duplicate, and changing it to 7 goes past the last order, 3; both leave order 2 unfilled.
  EXPECT_TRUE(d.AreRunOrdersComplete());
  d.GetRuns()[2].runOrder = 1;
  EXPECT_FALSE(d.AreRunOrdersComplete());
  d.GetRuns()[2].runOrder = 7;
  EXPECT_FALSE(d.AreRunOrdersComplete());
  d.GetRuns()[2].runOrder = 2;

  // Groups read in run order: 0, 0, 1, 1 is fine; 0, 1, 0 goes back.
  const int groups[] = {0, 1, 0, 1};
  for (std::size_t r = 0; r < 4; ++r) d.GetRuns()[r].group = groups[r];
  EXPECT_TRUE(d.AreGroupsInRunOrder());  // no hard-to-change factor
  d.GetFactor(0)->changeClass = kChangeClassHard;
  EXPECT_FALSE(d.AreGroupsInRunOrder());
  const int orders[] = {0, 2, 1, 3};
  for (std::size_t r = 0; r < 4; ++r) d.GetRuns()[r].runOrder = orders[r];
  // Read along the run order, the rows are now 0, 2, 1, 3 and their groups 0, 0, 1, 1.
  EXPECT_TRUE(d.AreGroupsInRunOrder());
  d.GetRuns()[3].runOrder = 9;  // run order 3 held by no run
  EXPECT_FALSE(d.AreGroupsInRunOrder());
  d.groupsSwitchedOff = true;
  // With groups switched off there is nothing to keep together, so even the gap in the run orders
  // does not matter.
  EXPECT_TRUE(d.AreGroupsInRunOrder());
  d.groupsSwitchedOff = false;

  d.GetRuns()[3].group = 2;
  d.GetRuns()[1].group = 2;
  EXPECT_EQ(d.GetMaxGroup(), 2);
  // The groups are 0, 2, 0, 2: the count is of distinct numbers in use, so it is 2 although the
  // highest number is 2 and numbering starts at 0.
  EXPECT_EQ(d.CountAllGroups(), 2);
  EXPECT_EQ(d.GetSmallestGroupSize(), 2);
  d.GetRuns()[0].group = 5;
  // The groups are now 5, 2, 0, 2, and groups 5 and 0 have one run each.
  EXPECT_EQ(d.GetSmallestGroupSize(), 1);
  d.groupsSwitchedOff = true;
  // Switched off, all runs count as one group numbered 0, whose size is the run count, 4, whatever
  // the stored numbers say.
  EXPECT_EQ(d.GetMaxGroup(), 0);
  EXPECT_EQ(d.CountAllGroups(), 1);
  EXPECT_EQ(d.GetSmallestGroupSize(), 4);
  OoDesign empty;
  EXPECT_EQ(empty.GetSmallestGroupSize(), 0);
  EXPECT_EQ(empty.GetMaxGroup(), 0);
  EXPECT_EQ(empty.GetGroupCount(-1, true), 1);
}

TEST(DesignRuns, GroupsWithoutData) {
  OoDesign d;
  DesignBuilder(d).Rows({{0}, {0}, {0}, {0}, {0}, {0}}).Responses(2).Build();
  const int groups[] = {0, 0, 1, 1, 2, 2};
  for (std::size_t r = 0; r < 6; ++r) d.GetRuns()[r].group = groups[r];
  (*d.GetResponse(1))[5] = 3.0;
  const std::map<int, bool> expected{{0, true}, {1, true}, {2, false}};
  // Group 2 has a single value, in run 5 of the second response, and that is enough to count as
  // having data. The map also lists groups with data, so callers must read the flag and not just
  // look for the key.
  EXPECT_EQ(d.GetGroupsWithoutData(), expected);
  OoDesign none;
  DesignBuilder(none).Rows({{0}, {0}}).Responses(0).Build();
  none.GetRuns()[1].group = 1;
  // Without responses no group can have data.
  EXPECT_EQ(none.GetGroupsWithoutData(), (std::map<int, bool>{{0, true}, {1, true}}));
}

TEST(DesignRuns, ModelUsableForDesign) {
  OoDesign d;
  DesignBuilder(d).Rows({{0, 0, 0}}).Responses(1).Build();
  EXPECT_TRUE(d.IsModelUsableForDesign(OoUserModel("A + B + AC")));
  d.GetFactor(1)->heldConstant = true;
  // A model is refused as soon as one of its terms uses a factor held constant; without B the next
  // model passes. D fails for another reason: the design has only three factors, A to C.
  EXPECT_FALSE(d.IsModelUsableForDesign(OoUserModel("A + B")));
  EXPECT_TRUE(d.IsModelUsableForDesign(OoUserModel("A + C")));
  EXPECT_FALSE(d.IsModelUsableForDesign(OoUserModel("A + D")));
}

namespace {

// x0 + 2 x1, valid or not as asked.
class LinearFn : public OoFn {
 public:
  explicit LinearFn(bool valid) : valid_(valid) {}
  std::string GetName() const override { return "Linear"; }
  // Reads the first two coordinates without checking, so the point needs at least two.
  double Evaluate(const OoFloatArray& point) const override { return point[0] + 2.0 * point[1]; }
  bool IsValid() const override { return valid_; }
  OoFn* Clone() const override { return new LinearFn(*this); }

 private:
  bool valid_;
};

}  // namespace

TEST(DesignRuns, ComputedModelRangeOverRuns) {
  OoDesign d;
  DesignBuilder(d).Rows({{1, 1}, {-1, 0.5}, {5, 5}, {kMissingValue, 9}, {0, -1}}).Responses(1).Build();
  d.GetRuns()[2].rowStatus = kRowIgnored;  // 15 is left out
  d.GetRuns()[4].rowStatus = kRowVerification;
  // The runs give 3, 0 and, from the verification run 4, -2, which sets the low end: verification
  // runs count here although IsRunUsable rejects them. Run 3 has a missing setting and contributes
  // nothing.
  const OoFloatRange range = d.GetCompModelRangeOverRuns(LinearFn(true));
  EXPECT_EQ(range.low, -2.0);
  EXPECT_EQ(range.high, 3.0);
  const OoFloatRange none = d.GetCompModelRangeOverRuns(LinearFn(false));
  // An invalid function leaves both ends missing instead of giving a range of zero width.
  EXPECT_TRUE(IsMissing(none.low) && IsMissing(none.high));
}

TEST(DesignRuns, GraphToleranceLevel) {
  OoDesign d;
  const double preference = OoMathPrefs::GetToleranceLevel();
  EXPECT_EQ(d.GetGraphToleranceLevel(), preference);
  d.graphSettings = std::make_shared<OoGraphSettingsStore>();
  // Having a settings store is not enough: until a population is set in it, the preference still
  // applies.
  EXPECT_EQ(d.GetGraphToleranceLevel(), preference);
  // The record is a copy, so the new population takes effect only once it is handed back with
  // SetFdsSettings.
  OoGraphSettingsRecord record = d.graphSettings->GetFdsSettings();
  record.SetPopulation(0.8);
  d.graphSettings->SetFdsSettings(record);
  EXPECT_EQ(d.GetGraphToleranceLevel(), 0.8);
}

TEST(DesignRuns, SortRunsIsStableAndLeavesTheIndexAloneWithoutRuns) {
  OoDesign d;
  DesignBuilder(d).Numeric(1).Runs(5).Build();
  // Run orders 2, 0, 2, 1, 0: by run order the positions 1, 4 (run order 0),
  // 3 (1), 0, 2 (2), equal ones in stored order.
  const int runOrders[] = {2, 0, 2, 1, 0};
  for (int r = 0; r < 5; ++r) d.GetRun(r).runOrder = runOrders[r];
  OoIndex order;
  d.SortRuns(order, LessByRunOrder);
  EXPECT_EQ(std::vector<int>(order.begin(), order.end()), (std::vector<int>{1, 4, 3, 0, 2}));

  OoDesign empty;
  OoIndex kept{7, 8};
  // The index is left as it was, not emptied, so a caller that reuses one must not take its
  // contents for the order of an empty design.
  empty.SortRuns(kept, LessByRunOrder);
  EXPECT_EQ(std::vector<int>(kept.begin(), kept.end()), (std::vector<int>{7, 8}));
}
