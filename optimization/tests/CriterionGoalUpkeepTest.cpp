// The goals of the response criteria through edits of the run sheet's
// values: what the user set stays, limits still at the data's extremes move
// with them, and the structural changes start a goal again.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/OoValue.h"
#include "optimization/OoOptimization.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <functional>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

// 8 runs of a 2^3 factorial, one response whose values by run are 10 to 17,
// every analysis prepared and the criteria built.
void GoalDesign(OoDesign& d) {
  std::vector<std::vector<double>> rows;
  std::vector<double> values;
  for (int r = 0; r < 8; ++r) {
    rows.push_back({r & 1 ? 1.0 : -1.0, (r >> 1) & 1 ? 1.0 : -1.0, (r >> 2) & 1 ? 1.0 : -1.0});
    values.push_back(10.0 + r);
  }
  DesignBuilder(d).Study(kStudyResponseSurface).Rows(rows).Responses(1).ResponseValues(0, values).Blocks(1).Build();
  d.PrepareAllAnalyses();
  d.GetOptimization()->RebuildCriteria(true);
}

OoOptiCriterion& ResponseCriterion(OoDesign& d, int kind = kCriterionResponse) {
  for (OoOptiCriterion& c : d.GetOptimization()->GetCriteria())
    if (c.GetKind() == kind && c.GetIndex() == d.GetResponseId(0)) return c;
  throw std::runtime_error("no criterion");
}

int ResponseColumn(const OoDesignTable& t) {
  for (int column = 0; column < t.GetExtent().columns; ++column)
    if (t.GetColumnKind(column) == kColumnResponse) return column;
  return -1;
}

// An edit of the run sheet as the document takes it in: the table's copy
// edited, the design given the copy, the change flags acted on.
void EditValues(OoDesign& d, const std::function<void(OoDesignTable&, int column)>& edit) {
  OoDesignTable t;
  t.AssignFromDesign(d);
  edit(t, ResponseColumn(t));
  d.Assign(t.GetDesign());
  bool changed = false, redo = false, third = false;
  std::vector<bool> responses;
  d.ConsumeChangeFlags(changed, redo, responses, third);
  ASSERT_FALSE(redo);
  ASSERT_EQ(responses, std::vector<bool>{true});
}

void Type(OoDesignTable& t, int column, int run, double value) { ASSERT_TRUE(t.SetCell(column, run, OoValue(value))); }

// The goal a person sets on the response: maximize (or the kind given),
// the given limits, the weights 1 and 3, importance 4 of 5, overlay limits
// 11 to 16, target 13.5 for a target goal.
OoOptiGoal MaximizeGoal(const OoOptiCriterion& c, double low, double high, int kind = kGoalMaximize) {
  OoOptiGoal g = c.GetDisplayGoal();
  g.SetKind(kind);
  if (kind == kGoalTarget) g.SetTargetValue(13.5);
  g.SetLimits(low, high);
  g.SetWeights(1.0, 3.0);
  g.SetImportance(3);
  g.SetOverlayLimits(11.0, 16.0);
  return g;
}

struct Edit {
  const char* name;
  std::function<void(OoDesignTable&, int)> apply;
  OoFloatRange range;  // the data's extremes after the edit
};

}  // namespace

// Each kind of value edit against three goals: limits typed inside the
// data, the limits offered (the data's extremes), and one of each. The
// goal's kind, weights, importance and overlay limits stay; a typed limit
// stays; an offered one becomes the new extreme at its end.
TEST(CriterionGoalUpkeep, ValueEditsKeepTheGoalAndMoveOnlyTheOfferedLimits) {
  testsupport::MainFrameRecorder frame;
  const std::vector<Edit> edits = {
      {"a larger highest value typed", [](OoDesignTable& t, int c) { Type(t, c, 7, 20.0); }, {10.0, 20.0}},
      {"a smaller lowest value typed", [](OoDesignTable& t, int c) { Type(t, c, 0, 8.0); }, {8.0, 17.0}},
      {"the highest value typed lower", [](OoDesignTable& t, int c) { Type(t, c, 7, 15.5); }, {10.0, 16.0}},
      {"two values pasted",
       [](OoDesignTable& t, int c) {
         OoValueTable pasted(1, 2);
         pasted.SetCell(0, 0, OoValue(9.0));
         pasted.SetCell(0, 1, OoValue(19.0));
         // Runs 6 and 7 selected take 9 and 19.
         t.SetRange(OoRect{c, 6, c + 1, 8});
         ASSERT_TRUE(t.PasteTable(pasted, c, 6));
       },
       {9.0, 19.0}},
      {"a fill over the last three runs",
       [](OoDesignTable& t, int c) {
         ASSERT_TRUE(t.FillRect(OoValue(18.5), OoRect{c, 5, c + 1, 8}));
       },
       {10.0, 18.5}},
  };
  struct Goal {
    const char* name;
    int kind;
    OoFloatRange limits;
    bool lowTyped, highTyped;
  };
  const std::vector<Goal> goals = {
      {"typed limits", kGoalMaximize, {12.0, 15.0}, true, true},
      {"offered limits", kGoalMaximize, {10.0, 17.0}, false, false},
      {"typed low, offered high", kGoalMaximize, {11.0, 17.0}, true, false},
      {"a target between typed limits", kGoalTarget, {12.0, 15.0}, true, true},
      {"a target between offered limits", kGoalTarget, {10.0, 17.0}, false, false},
  };
  for (const Edit& edit : edits) {
    for (const Goal& goal : goals) {
      SCOPED_TRACE(std::string(edit.name) + ", " + goal.name);
      OoDesign d;
      GoalDesign(d);
      OoOptiCriterion& c = ResponseCriterion(d);
      ASSERT_EQ(c.GetGoal().DataRange(), OoFloatRange(10.0, 17.0));
      c.SetGoal(MaximizeGoal(c, goal.limits.low, goal.limits.high, goal.kind));
      const OoOptiGoal before = c.GetDisplayGoal();

      ASSERT_NO_FATAL_FAILURE(EditValues(d, edit.apply));
      OoOptiCriterion& after = ResponseCriterion(d);
      const OoFloatRange expected(goal.lowTyped ? goal.limits.low : edit.range.low,
                                  goal.highTyped ? goal.limits.high : edit.range.high);
      for (const OoOptiGoal* g : {&after.GetGoal(), &after.GetDisplayGoal()}) {
        EXPECT_EQ(g->GetKind(), goal.kind);
        if (goal.kind == kGoalTarget) {
          EXPECT_EQ(g->GetTargetValue(), 13.5);
        }
        EXPECT_EQ(g->GetLimits(), expected);
        EXPECT_EQ(g->DataRange(), edit.range);
        EXPECT_EQ(g->GetWeights(), std::make_pair(1.0, 3.0));
        EXPECT_EQ(g->GetImportance(), 3);
        EXPECT_EQ(g->GetOverlayLimits(), OoFloatRange(11.0, 16.0));
      }

      // The refit that follows sees the same range and changes nothing.
      const OoOptiGoal edited = after.GetDisplayGoal();
      d.GetOptimization()->UpdateAllResponseModels();
      EXPECT_TRUE(ResponseCriterion(d).GetDisplayGoal().Equals(edited));

      // The measured values back (as Undo puts them): the goal as it was.
      ASSERT_NO_FATAL_FAILURE(EditValues(d, [](OoDesignTable& t, int column) {
        for (int run = 0; run < 8; ++run) Type(t, column, run, 10.0 + run);
      }));
      EXPECT_TRUE(ResponseCriterion(d).GetDisplayGoal().Equals(before));
      EXPECT_EQ(ResponseCriterion(d).GetLimits(), goal.limits);
    }
  }
}

// A typo that takes the data far past the typed limits, then corrected:
// the goal the user set comes through both.
TEST(CriterionGoalUpkeep, ATypoPastTheLimitsAndItsCorrectionKeepTheGoal) {
  testsupport::MainFrameRecorder frame;
  OoDesign d;
  GoalDesign(d);
  OoOptiCriterion& c = ResponseCriterion(d);
  c.SetGoal(MaximizeGoal(c, 12.0, 15.0));
  const OoOptiGoal before = c.GetDisplayGoal();
  // 17 typed as 1700, then as 1.7: neither data range holds the limits' top
  // or bottom alone.
  ASSERT_NO_FATAL_FAILURE(EditValues(d, [](OoDesignTable& t, int column) { Type(t, column, 7, 1700.0); }));
  EXPECT_EQ(ResponseCriterion(d).GetDisplayGoal().GetKind(), kGoalMaximize);
  EXPECT_EQ(ResponseCriterion(d).GetLimits(), OoFloatRange(12.0, 15.0));
  ASSERT_NO_FATAL_FAILURE(EditValues(d, [](OoDesignTable& t, int column) { Type(t, column, 7, 17.0); }));
  EXPECT_TRUE(ResponseCriterion(d).GetDisplayGoal().Equals(before));
}

// A response not fitted yet takes its data range alone (as the optimization
// views do before they open): the offered limit moves, the typed one stays.
TEST(CriterionGoalUpkeep, TheRangeOfAResponseWithoutAFitMovesOnlyTheOfferedLimits) {
  testsupport::MainFrameRecorder frame;
  OoDesign d;
  GoalDesign(d);
  OoOptiCriterion& c = ResponseCriterion(d);
  c.SetGoal(MaximizeGoal(c, 12.0, 17.0));
  (*d.GetResponse(0))[7] = 21.0;
  d.GetOptimization()->UpdateResponseRange(d.GetResponseId(0));
  for (const OoOptiGoal* g : {&c.GetGoal(), &c.GetDisplayGoal()}) {
    EXPECT_EQ(g->GetKind(), kGoalMaximize);
    EXPECT_EQ(g->DataRange(), OoFloatRange(10.0, 21.0));
    EXPECT_EQ(g->GetLimits(), OoFloatRange(12.0, 21.0));
  }
}

// The propagation-of-error and standard-error criteria take the ranges of
// their models: a changed range keeps a typed goal and moves the offered
// limits.
TEST(CriterionGoalUpkeep, ModelRangesKeepTheTypedGoalsOfTheErrorCriteria) {
  auto response = std::make_shared<OoResponse>();
  for (int kind : {kCriterionPoe, kCriterionStdError}) {
    SCOPED_TRACE(kind);
    OoOptiCriterion c;
    const auto set = [&](const OoFloatRange& range) {
      if (kind == kCriterionPoe)
        c.SetPoeModel(response, range);
      else
        c.SetStdErrorModel(response, range);
    };
    set(OoFloatRange(1.0, 3.0));
    OoOptiGoal g = c.GetGoal();
    g.SetKind(kGoalMinimize);
    g.SetLimits(1.5, 3.0);
    g.SetImportance(4);
    c.SetGoal(g);
    set(OoFloatRange(0.5, 4.0));
    EXPECT_EQ(c.GetGoal().GetKind(), kGoalMinimize);
    EXPECT_EQ(c.GetGoal().GetLimits(), OoFloatRange(1.5, 4.0));
    EXPECT_EQ(c.GetGoal().GetImportance(), 4);
    set(OoFloatRange(1.0, 3.0));
    EXPECT_EQ(c.GetGoal().GetLimits(), OoFloatRange(1.5, 3.0));
  }
}

// What still starts a goal again: a response added has no goal, and a log
// transformation makes typed limits the data range (the value edit before
// it kept them).
TEST(CriterionGoalUpkeep, AddedResponsesAndTransformationsStartTheGoalAgain) {
  testsupport::MainFrameRecorder frame;
  OoDesign d;
  GoalDesign(d);
  OoOptiCriterion& c = ResponseCriterion(d);
  c.SetGoal(MaximizeGoal(c, 12.0, 15.0));
  ASSERT_NO_FATAL_FAILURE(EditValues(d, [](OoDesignTable& t, int column) { Type(t, column, 7, 20.0); }));
  ASSERT_EQ(ResponseCriterion(d).GetLimits(), OoFloatRange(12.0, 15.0));

  d.InsertResponses(1, 1, true);
  ASSERT_EQ(d.GetResponseCount(), 2);
  const int added = d.GetResponseId(1);
  for (const OoOptiCriterion& k : d.GetOptimization()->GetCriteria()) {
    if (k.GetIndex() == added && k.GetKind() == kCriterionResponse) {
      EXPECT_EQ(k.GetGoal().GetKind(), kGoalNone);
    }
  }

  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  d.SetResponseTransform(d.GetResponseId(0), log);
  EXPECT_EQ(ResponseCriterion(d).GetDisplayGoal().GetLimits(), OoFloatRange(10.0, 20.0));
}
