/*
 * Checks how many vertices a constrained mixture region has, whether it counts as a simplex, and
 * how edited two-sided constraints become factor limits and one-sided constraints. The region
 * cases start from one three-component context, narrow it with constraints or limits, and compare
 * a vertex count that can be worked out by hand. The editing cases install a recording editor,
 * call EditConstraints, then read the factor table, the active constraints and the messages. The
 * editor must be in place before that call, and it puts the previous one back when it leaves
 * scope.
 */
#include "builders/driver/MixtureRegionChecks.h"

#include "builders/driver/ConstraintEditorHook.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "design/tables/OoFactorTable.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <vector>

using buildertest::MakeContext;
using testsupport::MessageBoxRecorder;

namespace {

// A coefficient of 1 on one factor makes this a plain bound: factor >= limit with atLeast, factor
// <= limit without it.
OoConstraint Bound(int factor, double limit, bool atLeast) {
  OoConstraint c;
  c.SetCoefficient(static_cast<std::size_t>(factor), 1.0);
  if (atLeast)
    c.SetAtLeast(limit);
  else
    c.SetAtMost(limit);
  return c;
}

// A mixture study of three components from 0 to 1 with total 1.
std::unique_ptr<OoBuildContext> MixtureContext() {
  auto context = MakeContext(kStudyMixture);
  context->SetCountByKind(kFactorMixture, 3);
  context->mixtureComponentTotal = 3;
  OoFactorTable& table = *context->GetFactorTable();
  table.SetLayoutForKind(kFactorTableRange, kFactorMixture, false);
  table.SetGroupTotal(0, 1.0);
  for (int i = 0; i < 3; ++i) {
    table.GetEntry(i).SetLow(0.0, false);
    table.GetEntry(i).SetHigh(1.0, false);
  }
  return context;
}

// Installs an editor for the test's lifetime; it records its arguments and
// applies the test's edit.
struct Editor {
  int calls = 0;
  // The arguments start at -1 because 0 is a real offset, so an editor that never ran cannot pass
  // for one called with 0.
  int factorCount = -1;
  int offset = -1;
  int groupSize = -1;
  bool answer = true;
  // May stay empty: the editor then leaves the list alone and just returns answer.
  std::function<void(DoubleConstraintList&)> edit;
  ConstraintEditor previous;
  // The installed lambda holds a pointer to this object, so the object has to stay where it is
  // until the destructor puts the previous editor back.
  Editor() {
    previous = SetConstraintEditor([this](DoubleConstraintList& list, OoFactorTable&, int n, int first, int size) {
      ++calls;
      factorCount = n;
      offset = first;
      groupSize = size;
      if (edit) edit(list);
      return answer;
    });
  }
  ~Editor() { SetConstraintEditor(previous); }
};

// Reads low <= factor <= high, the form in which the editor hands back a constraint.
DoubleConstraint TwoSided(int factor, double low, double high) {
  DoubleConstraint c;
  c.SetCoefficient(static_cast<std::size_t>(factor), 1.0);
  c.low = low;
  c.high = high;
  return c;
}

TEST(MixtureRegionChecks, VertexCountsOfThreeComponents) {
  struct Case {
    std::vector<OoConstraint> constraints;
    bool simplex;
    int vertices;
  };
  // Unconstrained, the corners are the three pure components. Lower bounds of 0.1 shrink the
  // triangle to corners such as (0.8, 0.1, 0.1), still three. A <= 0.5 cuts off the corner A = 1
  // and leaves (0.5, 0.5, 0), (0.5, 0, 0.5), (0, 1, 0) and (0, 0, 1), so four and no simplex.
  const std::vector<Case> cases = {
      {{}, true, 3},
      {{Bound(0, 0.1, true), Bound(1, 0.1, true), Bound(2, 0.1, true)}, true, 3},
      {{Bound(0, 0.5, false)}, false, 4},
  };
  for (const Case& c : cases) {
    auto context = MixtureContext();
    context->SetActiveConstraints(OoConstraintList(c.constraints));
    int count = -1;
    EXPECT_EQ(IsGroupRegionSimplex(*context, count), c.simplex);
    EXPECT_EQ(count, c.vertices);
    count = -1;
    EXPECT_EQ(IsMixtureRegionSimplex(*context, count), c.simplex);
    // With no constraints, just the answer of IsMixtureRegionSimplex is compared, not its count.
    if (!c.constraints.empty()) {
      EXPECT_EQ(count, c.vertices);
    }
  }
}

TEST(MixtureRegionChecks, VertexCountOfAnInconsistentRegionIsZero) {
  auto context = MixtureContext();
  // A + B >= 1.5 cannot hold when the three sum to 1.
  OoConstraint c{1, 1};
  c.SetAtLeast(1.5);
  context->SetActiveConstraints(OoConstraintList{c});
  int count = -1;
  // An empty region answers false like a cut one does; the count of 0 is what tells them apart.
  EXPECT_FALSE(IsGroupRegionSimplex(*context, count));
  EXPECT_EQ(count, 0);
}

TEST(MixtureRegionChecks, FixedComponentLeavesTheCount) {
  auto context = MixtureContext();
  OoFactorTable& table = *context->GetFactorTable();
  // C fixed at 0.2: A and B share 0.8, cut by A <= 0.5 into a segment.
  table.GetEntry(2).SetLow(0.2, false);
  table.GetEntry(2).SetHigh(0.2, false);
  table.GetEntry(2).fixed = true;
  // The segment ends at (0, 0.8, 0.2) and (0.5, 0.3, 0.2), hence two vertices.
  EXPECT_EQ(CountRegionVertices(table, {0, 1, 2}, 1.0, {Bound(0, 0.5, false)}, nullptr), 2);
}

TEST(MixtureRegionChecks, MixtureGroupsAreTestedOneByOne) {
  auto context = MixtureContext();
  OoMixtureGroup group;
  group.components = {0, 1, 2};
  group.coefficients = {1, 1, 1};
  group.total = 1;
  // The same region as without groups, now described by an explicit group, must give the same
  // answers.
  context->CtxGetMixtureGroups().push_back(group);
  int count = -1;
  EXPECT_TRUE(IsMixtureRegionSimplex(*context, count));
  EXPECT_EQ(count, 3);
  context->SetActiveConstraints(OoConstraintList{Bound(0, 0.5, false)});
  EXPECT_FALSE(IsMixtureRegionSimplex(*context, count));
  EXPECT_EQ(count, 4);
}

TEST(MixtureRegionChecks, CountNonZeroCoefficients) {
  EXPECT_EQ(CountNonZeroCoefficients(OoConstraint{1, 0, 0, -2}), 2);
  EXPECT_EQ(CountNonZeroCoefficients(OoConstraint{}), 0);
  // No tolerance is applied: even 1e-20 counts as a coefficient.
  EXPECT_EQ(CountNonZeroCoefficients(OoConstraint{0.5, 1e-20}), 2);
}

TEST(MixtureRegionChecks, EditedSingleComponentBoundsBecomeLimits) {
  auto context = MixtureContext();
  OoFactorTable& table = *context->GetFactorTable();
  table.GetEntry(1).SetLow(0.2, false);
  // Set beforehand so that the check below shows that storing edited constraints clears it.
  context->SetRangesSearched(0, true);
  Editor editor;
  editor.edit = [](DoubleConstraintList& list) {
    list.push_back(TwoSided(0, 0.1, 0.5));
    list.push_back(TwoSided(1, 0.1, 0.5));
  };
  MessageBoxRecorder shown;
  EXPECT_TRUE(EditConstraints(*context, 1));
  EXPECT_EQ(editor.calls, 1);
  EXPECT_EQ(editor.factorCount, 3);
  EXPECT_EQ(editor.offset, 0);
  EXPECT_EQ(editor.groupSize, 3);
  EXPECT_EQ(table.GetEntry(0).low, 0.1);
  EXPECT_EQ(table.GetEntry(0).high, 0.5);
  EXPECT_EQ(table.GetEntry(1).low, 0.2);  // already above 0
  EXPECT_EQ(table.GetEntry(1).high, 0.5);
  // Both two-sided constraints are stored as a low and a high side, 2 x 2 = 4.
  EXPECT_EQ(context->GetActiveConstraints().size(), 4u);
  EXPECT_FALSE(context->AreRangesSearched(0));
  EXPECT_EQ(QueuedMessageCount(), 0u);
}

TEST(MixtureRegionChecks, LimitsFromEditedBoundsRetestTheSimplex) {
  auto context = MixtureContext();
  OoFactorTable& table = *context->GetFactorTable();
  EXPECT_TRUE(table.IsGroupSimplex(0));  // 0 to 1 each: the whole simplex
  Editor editor;
  editor.edit = [](DoubleConstraintList& list) { list.push_back(TwoSided(0, 0.0, 0.5)); };
  MessageBoxRecorder shown;
  EXPECT_TRUE(EditConstraints(*context, 1));
  EXPECT_EQ(table.GetEntry(0).high, 0.5);
  // Asked before IsGroupSimplex, so the mark is seen as the edit left it after the earlier true
  // answer.
  EXPECT_FALSE(table.IsSimplexCurrent(0));
  EXPECT_FALSE(table.IsGroupSimplex(0));  // widths 0.5, 1, 1
}

TEST(MixtureRegionChecks, HighLimitAboveTheTotalIsReportedOnce) {
  auto context = MixtureContext();
  Editor editor;
  editor.edit = [](DoubleConstraintList& list) {
    list.push_back(TwoSided(0, 0.0, 1.2));
    list.push_back(TwoSided(1, 0.0, 1.3));
  };
  MessageBoxRecorder shown;
  EXPECT_TRUE(EditConstraints(*context, 3));
  // Both 1.2 and 1.3 exceed the total of 1, but one message is queued, and it names the first
  // component, A.
  ASSERT_EQ(QueuedMessageCount(), 1u);
  auto message = TakeNextQueuedMessage();
  EXPECT_EQ(message->id, 95);
  EXPECT_EQ(message->text,
            "Maximum value for component A greater than Mixture Total.\n\nPlease change this value or the Total.");
}

TEST(MixtureRegionChecks, ShowOnlyModesAndCancelStoreNothing) {
  struct Case {
    int mode;
    bool answer;
  };
  for (const Case c : {Case{2, true}, Case{1, false}}) {
    auto context = MixtureContext();
    Editor editor;
    editor.answer = c.answer;
    editor.edit = [](DoubleConstraintList& list) { list.push_back(TwoSided(0, 0.1, 0.5)); };
    // The result is the editor's answer, so true in mode 2 does not mean that something was
    // stored.
    EXPECT_EQ(EditConstraints(*context, c.mode), c.answer);
    EXPECT_TRUE(context->GetActiveConstraints().empty());
    EXPECT_EQ(context->GetFactorTable()->GetEntry(0).low, 0.0);
  }
  // Without an installed editor nothing opens.
  auto context = MixtureContext();
  EXPECT_FALSE(EditConstraints(*context, 1));
}

TEST(MixtureRegionChecks, CategoricFactorBetweenNumericFactorsBlocksTheEditor) {
  auto context = MakeContext(kStudyResponseSurface);
  context->SetCountByKind(kFactorNumeric, 3);
  OoFactorTable& table = *context->GetFactorTable();
  table.SetLayoutNumericCategoric(kFactorTableKinds, false);
  // Leaves the numeric factors at entries 0 and 2, no longer one consecutive run.
  table.GetEntry(1).kind = kFactorCategoric;
  Editor editor;
  editor.edit = [](DoubleConstraintList& list) { list.push_back(TwoSided(0, 0.1, 0.5)); };
  MessageBoxRecorder shown;
  EXPECT_FALSE(EditConstraints(*context, 1));
  // The refusal is shown at once, not queued, and comes before the editor would be called.
  EXPECT_EQ(shown.Ids(), std::vector<int>{296});
  EXPECT_EQ(editor.calls, 0);
  EXPECT_TRUE(context->GetActiveConstraints().empty());
}

}  // namespace
