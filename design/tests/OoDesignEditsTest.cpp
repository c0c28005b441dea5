// Structure edits of the design: responses, runs, factors, blocks, bound
// constraints, estimation methods, and Assign.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoUserModel.h"

#include <string>
#include <vector>

namespace {

// A design of factorCount factors, responseCount responses and runs runs.
void Size(OoDesign& d, int factorCount, int responseCount, int runs) {
  // The run count is set before the factors and responses are made. The tests rely on each factor
  // and response then holding one value per run: with runs = 4, columns of four values.
  d.SetRunCount(runs);
  d.SetSize(factorCount, responseCount);
}

// Every factor and response value of every run set (so that no run is
// left out of an analysis for a missing value).
void FillValues(OoDesign& d) {
  for (int i = 0; i < d.GetFactorCount(); ++i) d.GetFactor(i)->SetAll(0.0);
  for (int j = 0; j < d.GetResponseCount(); ++j) d.GetResponse(j)->SetAll(1.0);
}

// Reads the labels by position, not by id, so comparing the result checks both the texts and their
// order.
std::vector<std::string> Labels(const OoFactor& f) {
  std::vector<std::string> out;
  for (int i = 0; i < f.levels.Count(); ++i) out.push_back(f.levels.LabelAt(i));
  return out;
}

}  // namespace

// A new response takes the lowest id not in use, counted from 0. It is neither the highest id plus
// one nor the position where the response is inserted.
TEST(OoDesignEdits, InsertResponsesTakeTheSmallestFreeId) {
  struct Case {
    std::vector<int> ids;
    int expected;
  };
  // With ids 0, 1, 3 the gap at 2 is filled; 0, 1, 2 has no gap, so 3 follows; 1, 2 and a lone 5
  // both leave 0 free.
  for (const Case& c : {Case{{0, 1, 3}, 2}, Case{{0, 1, 2}, 3}, Case{{1, 2}, 0}, Case{{5}, 0}}) {
    OoDesign d;
    Size(d, 1, static_cast<int>(c.ids.size()), 4);
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
      // Overwrites the ids given by SetSize, which equal the positions, so that the list gets gaps
      // and the id and the position can be told apart.
      d.GetResponse(static_cast<int>(i))->index = c.ids[i];
      d.GetResponse(static_cast<int>(i))->name = "R" + std::to_string(i);
    }
    // Position 2 lies past the end when there is only one response (the case with id 5). The
    // insert then has to append instead of failing.
    d.InsertResponses(2, 1, false);
    ASSERT_EQ(d.GetResponseCount(), static_cast<int>(c.ids.size()) + 1);
    // The new response sits at the requested position or, when the list is shorter, at its old
    // end: min(2, 1) = 1 for the single-response case.
    EXPECT_EQ(d.GetResponseId(static_cast<int>(std::min<std::size_t>(2, c.ids.size()))), c.expected);
    // The preanalysis records run parallel to the responses, so an insert must add one record as
    // well; otherwise the records no longer match the responses by position.
    EXPECT_EQ(d.preanalyses->size(), c.ids.size() + 1);
    // An inserted response gets one value for each of the 4 runs at once, although the insert
    // names no run count.
    EXPECT_EQ(d.GetResponse(static_cast<int>(std::min<std::size_t>(2, c.ids.size())))->size(), 4u);
  }
}

// The first free name has no number, and the next one continues with 2; there is no "Untitled 1".
TEST(OoDesignEdits, InsertResponsesNameUniquely) {
  OoDesign d;
  Size(d, 1, 0, 3);
  d.InsertResponses(0, 2, false);
  ASSERT_EQ(d.GetResponseCount(), 2);
  EXPECT_EQ(d.GetResponse(0)->name, "Untitled");
  EXPECT_EQ(d.GetResponse(1)->name, "Untitled 2");
  // Without responses before, the ids are 0 .. n-1.
  EXPECT_EQ(d.GetResponseId(0), 0);
  EXPECT_EQ(d.GetResponseId(1), 1);
  // The values of a new response start out missing, one per run, so the count equals the 3 runs.
  EXPECT_EQ(d.GetResponse(1)->CountMissingValues(), 3);

  d.InsertResponses(2, 1, false);
  EXPECT_EQ(d.GetResponse(2)->name, "Untitled 3");
  // Renaming frees "Untitled 2". The next insert takes that name again and not "Untitled 4", so
  // the number comes from the names in use and not from a running counter.
  d.GetResponse(1)->name = "Yield";
  d.InsertResponses(3, 1, false);
  EXPECT_EQ(d.GetResponse(3)->name, "Untitled 2");
}

// Deleting takes a first position and a count. The responses behind the gap move up but keep their
// ids, and their preanalysis records move with them.
TEST(OoDesignEdits, DeleteResponsesDropTheirRecords) {
  OoDesign d;
  Size(d, 1, 4, 2);
  (*d.preanalyses)[3].usedRunCount = 7;
  // Removes positions 1 and 2 of the four. The response with id 3 moves to position 1, still under
  // id 3.
  d.DeleteResponses(1, 2, true);
  ASSERT_EQ(d.GetResponseCount(), 2);
  EXPECT_EQ(d.GetResponseId(0), 0);
  EXPECT_EQ(d.GetResponseId(1), 3);
  ASSERT_EQ(d.preanalyses->size(), 2u);
  // The 7 was stored in the record of the last response. Finding it at position 1 proves that the
  // matching records were removed, not simply the last two.
  EXPECT_EQ((*d.preanalyses)[1].usedRunCount, 7);
}

// Appending runs lengthens the run list, the factors, the block factor and the responses together;
// they all have to agree on the run count.
TEST(OoDesignEdits, InsertRunsAppendsMissingRuns) {
  OoDesign d;
  Size(d, 2, 1, 4);
  // An ignored mark on an existing run must survive the insert, as checked further down.
  d.GetResponse(0)->IgnoreRun(3);
  d.InsertRuns(4, 2, true);
  EXPECT_EQ(d.GetRunCount(), 6);
  ASSERT_EQ(d.GetRuns().size(), 6u);
  // Both orders of a new run continue with its zero-based index: 4 for the first added run, 5 for
  // the second.
  EXPECT_EQ(d.GetRuns()[4].standardOrder, 4);
  EXPECT_EQ(d.GetRuns()[5].runOrder, 5);
  EXPECT_EQ(d.GetRuns()[5].designId, 0);
  EXPECT_EQ(d.GetRuns()[5].GetPointTypes(), (OoDesignPointInfo::PointTypeMap{{0, -1}}));
  EXPECT_EQ(d.GetBlockFactor()->size(), 6u);
  // The new runs get block value 0 while their factor and response values are missing, so they
  // belong to a block before anything is typed in.
  EXPECT_EQ((*d.GetBlockFactor())[5], 0.0);
  EXPECT_TRUE(IsMissing((*d.GetFactor(1))[4]));
  ASSERT_EQ(d.GetResponse(0)->size(), 6u);
  EXPECT_TRUE(IsMissing((*d.GetResponse(0))[5]));
  EXPECT_TRUE(d.GetResponse(0)->IsRunIgnored(3));
  // The last argument of InsertRuns was true, which sets both change flags. The next test passes
  // false and finds changeFlag1 still clear.
  EXPECT_TRUE(d.GetFactor(0)->changeFlag1 && d.GetFactor(0)->changeFlag2);
  EXPECT_TRUE(d.GetBlockFactor()->changeFlag2);
  // No factor here is hard to change, so the new runs stay in group 0 instead of opening another
  // one.
  EXPECT_EQ(d.GetRuns()[4].group, 0);
  EXPECT_EQ(d.GetRuns()[4].secondGroup, 0);
}

// With a hard-to-change factor, runs added in one call share one new group, numbered one past the
// highest group in use.
TEST(OoDesignEdits, InsertRunsOpenANewGroupForHardToChangeFactors) {
  OoDesign d;
  Size(d, 2, 0, 4);
  for (int r = 0; r < 4; ++r) d.GetRuns()[r].group = r / 2;
  // The groups are now 0, 0, 1 and missing. The missing one must be skipped when the highest is
  // sought, so the highest is 1 and the new group is 2.
  d.GetRuns()[3].group = kMissingInt;  // not counted
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.InsertRuns(4, 2, false);
  EXPECT_EQ(d.GetRuns()[4].group, 2);
  EXPECT_EQ(d.GetRuns()[5].group, 2);
  EXPECT_EQ(d.GetRuns()[5].secondGroup, 1);
  EXPECT_FALSE(d.GetFactor(0)->changeFlag1);

  // The switch overrules the change class: factor 0 is still hard to change, yet the added run
  // gets 0 for both its groups.
  d.groupsSwitchedOff = true;
  d.InsertRuns(6, 1, false);
  EXPECT_EQ(d.GetRuns()[6].group, 0);
  EXPECT_EQ(d.GetRuns()[6].secondGroup, 0);
}

// Deleting runs closes the gap in the values, the standard orders and the ignored marks, but
// leaves the run orders as they were.
TEST(OoDesignEdits, DeleteRunsClipsAndRenumbers) {
  OoDesign d;
  Size(d, 1, 1, 5);
  // Each value equals its old run index, so what remains shows which runs were kept: 0, 3, 4 after
  // runs 1 and 2 go.
  for (int r = 0; r < 5; ++r) (*d.GetFactor(0))[r] = r;
  d.GetResponse(0)->IgnoreRun(4);
  d.DeleteRuns(1, 2);
  EXPECT_EQ(d.GetRunCount(), 3);
  ASSERT_EQ(d.GetFactor(0)->size(), 3u);
  EXPECT_EQ((*d.GetFactor(0))[1], 3.0);
  EXPECT_EQ(d.GetRuns()[1].standardOrder, 1);
  EXPECT_EQ(d.GetRuns()[1].runOrder, 3);  // run orders are not renumbered
  // The ignored mark follows its run from index 4 to index 2, that is, down by the two deleted
  // runs.
  EXPECT_TRUE(d.GetResponse(0)->IsRunIgnored(2));
  // Asks for 10 runs from index 2 when only one is left there. The count is cut to 1 and two runs
  // remain.
  d.DeleteRuns(2, 10);
  EXPECT_EQ(d.GetRunCount(), 2);
  EXPECT_EQ(d.GetBlockFactor()->size(), 2u);
  EXPECT_EQ(d.GetResponse(0)->size(), 2u);
}

// Factors are known to models by letter and to constraints and the reference point by position.
// Deleting or inserting a factor must therefore shift all of these together, or they would point
// at the wrong factor.
TEST(OoDesignEdits, InsertAndDeleteFactors) {
  OoDesign d;
  Size(d, 3, 1, 4);
  FillValues(d);
  d.SetUserModel(OoUserModel("A + B + C + AB + BC + AC"));
  d.referencePoint = OoFloatArray{0.1, 0.2, 0.3};
  // Once factor B is gone, the ignored run is expected to be normal again, since all its values
  // are set. The verification run must keep its status.
  d.GetRuns()[1].rowStatus = kRowIgnored;
  d.GetRuns()[2].rowStatus = kRowVerification;
  // Coefficients stand in factor order: this constraint involves B and C, while the next one
  // involves B alone and is thus a bound on it.
  OoConstraint c{0.0, 1.0, 1.0};
  c.SetAtMost(1.5);
  OoConstraint bound{0.0, 1.0};
  bound.SetAtLeast(-0.5);
  d.SetConstraints({c, bound});

  d.DeleteFactors(1, 1);
  ASSERT_EQ(d.GetFactorCount(), 2);
  EXPECT_EQ(d.GetFactor(1)->index, 1);
  // The terms B, AB and BC go with factor B. C then becomes the second factor, so C is written as
  // B and AC as AB.
  EXPECT_EQ(*d.userModel, OoUserModel("A + B + AB"));
  EXPECT_EQ(d.GetRuns()[1].rowStatus, kRowNormal);
  EXPECT_EQ(d.GetRuns()[2].rowStatus, kRowVerification);
  // The bound on the removed factor goes; the two-factor constraint keeps C.
  ASSERT_EQ(d.GetConstraintList().size(), 1u);
  // The coefficient of C moves from place 2 to place 1 along with the factor.
  EXPECT_EQ(d.GetConstraintList()[0].GetCoefficient(1), 1.0);
  // The list of check constraints has to shrink in step with the constraint list.
  EXPECT_EQ(d.GetCheckConstraints().size(), 1u);
  EXPECT_EQ(d.referencePoint, (OoFloatArray{0.1, 0.3}));

  d.InsertFactors(0, 1);
  ASSERT_EQ(d.GetFactorCount(), 3);
  EXPECT_EQ(d.GetFactor(0)->kind, kFactorNumeric);
  EXPECT_EQ(d.GetFactor(0)->size(), 4u);
  // The inserted factor has a place for each of the 4 runs, but none of them holds a valid value
  // yet.
  EXPECT_EQ(d.GetFactor(0)->CountInvalid(), 4);
  EXPECT_EQ(d.GetFactor(2)->index, 2);
  // Inserting in front moves A to B and B to C, so A + B + AB reads B + C + BC. No term is added
  // for the new factor.
  EXPECT_EQ(*d.userModel, OoUserModel("B + C + BC"));
  EXPECT_EQ(d.GetConstraintList()[0].GetCoefficient(2), 1.0);
  EXPECT_EQ(d.GetConstraintList()[0].GetCoefficient(0), 0.0);
  // The new factor gets 0.0 in the reference point, and the other values move back one place.
  EXPECT_EQ(d.referencePoint, (OoFloatArray{0.0, 0.1, 0.3}));
}

// Changing the block count fills in labels for the added blocks only; a name typed by the user and
// its id stay.
TEST(OoDesignEdits, SetBlockCountKeepsTypedNames) {
  OoDesign d;
  Size(d, 1, 0, 4);
  d.SetBlockCount(2);
  EXPECT_EQ(d.GetBlockFactor()->name, "Block");
  d.GetBlockFactor()->SetLevel(1, "Night", 1);
  d.SetBlockCount(3);
  EXPECT_EQ(d.GetBlockCount(), 3);
  EXPECT_EQ(Labels(*d.GetBlockFactor()), (std::vector<std::string>{"Block 1", "Night", "Block 3"}));
  EXPECT_EQ(d.GetBlockFactor()->levels.IdAt(1), 1);
}

// Despite its name the method can change the design: if every block has a label, it adds a block
// and returns its zero-based index.
TEST(OoDesignEdits, FindFreeBlockAddsABlock) {
  OoDesign d;
  Size(d, 1, 0, 4);
  d.SetBlockCount(2);
  EXPECT_EQ(d.FindFreeBlock(), 2);
  EXPECT_EQ(d.GetBlockCount(), 3);
  EXPECT_EQ(d.GetBlockFactor()->levels.LabelAt(2), "Block 3");

  OoDesign typed;
  Size(typed, 1, 0, 4);
  typed.SetBlockCount(2);
  // With both standard names replaced, the result is the same. A block counts as taken because it
  // has a label, whatever the text.
  typed.GetBlockFactor()->SetLevel(0, "Day", 0);
  typed.GetBlockFactor()->SetLevel(1, "Night", 1);
  EXPECT_EQ(typed.FindFreeBlock(), 2);
  EXPECT_EQ(Labels(*typed.GetBlockFactor()), (std::vector<std::string>{"Day", "Night", "Block 3"}));

  // Fewer labels than blocks: the first block without a label.
  OoDesign sparse;
  Size(sparse, 1, 0, 4);
  sparse.SetBlockCount(3);
  // Leaves three blocks with two labels. Index 2 is then returned as free, and the block count
  // stays at 3.
  sparse.GetBlockFactor()->levels.RemoveAt(2);
  EXPECT_EQ(sparse.FindFreeBlock(), 2);
  EXPECT_EQ(sparse.GetBlockCount(), 3);

  // The run index comes first, then the zero-based block, which is stored as a double in the block
  // factor.
  sparse.SetRunBlock(3, 2);
  sparse.SetRunBlock(4, 2);  // past the runs: nothing
  EXPECT_EQ((*sparse.GetBlockFactor())[3], 2.0);
  EXPECT_EQ(sparse.GetBlockFactor()->size(), 4u);
}

// The labels behind the removed block move up unchanged. "Block 2" is now first but is not
// renumbered to "Block 1".
TEST(OoDesignEdits, RemoveBlockKeepsTheOtherNames) {
  OoDesign d;
  Size(d, 1, 0, 2);
  d.SetBlockCount(3);
  d.GetBlockFactor()->SetLevel(2, "Late", 2);
  d.RemoveBlock(0);
  EXPECT_EQ(d.GetBlockCount(), 2);
  EXPECT_EQ(Labels(*d.GetBlockFactor()), (std::vector<std::string>{"Block 2", "Late"}));
}

// Each factor gets two constraints, low limit first. They read sign * (x + constant) >= 0, so 10
// .. 20 gives x - 10 >= 0 and -(x - 20) >= 0.
TEST(OoDesignEdits, UpdateBoundConstraints) {
  OoDesign d;
  Size(d, 2, 0, 0);
  d.GetFactor(0)->SetNumericRange(10.0, 20.0);
  d.GetFactor(1)->SetNumericRange(-5.0, 5.0);
  d.UpdateBoundConstraints();
  // Held by reference and read again after the second update, so that update must show up in the
  // same list object.
  const OoConstraintList& list = d.GetConstraintList();
  ASSERT_EQ(list.size(), 4u);
  const double signs[] = {1.0, -1.0, 1.0, -1.0};
  const double constants[] = {-10.0, -20.0, 5.0, -5.0};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].sign, signs[i]) << i;
    EXPECT_EQ(list[i].constant, constants[i]) << i;
    EXPECT_EQ(list[i].GetCoefficient(static_cast<std::ptrdiff_t>(i / 2)), 1.0) << i;
    // The coefficients end at the bounded factor: one entry for factor 0, two for factor 1, the
    // first of these belonging to factor 0.
    EXPECT_EQ(list[i].size(), i / 2 + 1) << i;
  }

  // A second update replaces the earlier bounds instead of adding to them: still four, now with
  // constants 0 and -8 for factor 1.
  d.GetFactor(1)->SetNumericRange(0.0, 8.0);
  d.UpdateBoundConstraints();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[2].constant, 0.0);
  EXPECT_EQ(list[3].constant, -8.0);

  // A constraint over both factors is no bound.
  OoDesign two;
  Size(two, 2, 0, 0);
  OoConstraint sum{1.0, 1.0};
  sum.SetAtLeast(0.0);
  two.SetConstraints({sum});
  two.UpdateBoundConstraints();
  // The user's own constraint stays, and the two bounds for each of the two factors join it: 1 + 4
  // = 5.
  EXPECT_EQ(two.GetConstraintList().size(), 5u);
}

// Constraints are entered in actual units and checked in coded units, where 10 .. 20 becomes -1 ..
// 1.
TEST(OoDesignEdits, RecodeConstraintsUsesTheDefaultCoding) {
  OoDesign d;
  Size(d, 2, 0, 0);
  d.GetFactor(0)->SetNumericRange(10.0, 20.0);  // actual = 5 * coded + 15
  OoConstraint c{1.0};
  c.SetAtMost(18.0);  // x <= 18  ->  5u + 15 <= 18  ->  -5u + 3 >= 0
  // With no constraints there is nothing to recode, which the method reports as false.
  EXPECT_FALSE(d.RecodeConstraints());
  // Setting the constraints also fills the coded list; no separate call of RecodeConstraints is
  // needed before reading it.
  d.SetConstraints({c});
  const OoConstraintList& coded = d.GetCheckConstraints();
  ASSERT_EQ(coded.size(), 1u);
  EXPECT_DOUBLE_EQ(coded[0].GetCoefficient(0), -5.0);
  EXPECT_DOUBLE_EQ(coded[0].constant, 3.0);
  // The "at most" has been turned round by negating the coefficient and the constant, so the sign
  // is 1.
  EXPECT_EQ(coded[0].sign, 1.0);
  EXPECT_TRUE(d.RecodeConstraints());
}

// In a study of type 4 the method depends on the number of groups and of used runs. Both have to
// be large for method 2; if either is lower, the result is 3.
TEST(OoDesignEdits, FixEstimationMethods) {
  struct Case {
    int groups;
    int usedRuns;
    int expected;
  };
  for (const Case& c : {Case{600, 2500, 2}, Case{400, 2500, 3}, Case{600, 1500, 3}}) {
    OoDesign d;
    Size(d, 2, 2, 0);
    d.studyType = 4;
    (*d.preanalyses)[0].groupCount = c.groups;
    (*d.preanalyses)[0].usedRunCount = c.usedRuns;
    (*d.preanalyses)[0].studyType = 4;
    // Response 1 starts with method 1 and must still have it after the call.
    d.GetResponse(1)->SetEstimationMethod(1);
    d.FixEstimationMethods();
    EXPECT_EQ(d.GetResponse(0)->GetEstimationMethod(), c.expected) << c.groups;
    EXPECT_EQ(d.GetResponse(1)->GetEstimationMethod(), 1);
  }
}

// Clears the held flags of the factors and of the block factor, but the scales of mixture
// components only. The argument decides whether the mixture groups are kept.
TEST(OoDesignEdits, ClearBuildSettings) {
  OoDesign d;
  Size(d, 3, 0, 0);
  d.GetFactor(0)->kind = kFactorMixture;
  d.GetFactor(1)->kind = kFactorMixture;
  d.GetFactor(0)->SetMixtureScales(1.0, 0.7, 0.3);
  // The same scales as for factor 0, but on a factor that is no component, so only the kind can
  // explain the different outcome.
  d.GetFactor(2)->SetMixtureScales(1.0, 0.7, 0.3);
  d.GetFactor(2)->heldConstant = true;
  d.GetBlockFactor()->heldConstant = true;
  d.mixtureGroups.resize(2);
  d.ClearBuildSettings(true);
  EXPECT_EQ(d.GetFactor(0)->lPseudoRange, 0.0);
  EXPECT_EQ(d.GetFactor(2)->lPseudoRange, 0.7);  // not a component
  EXPECT_FALSE(d.GetFactor(2)->heldConstant);
  EXPECT_FALSE(d.GetBlockFactor()->heldConstant);
  EXPECT_EQ(d.mixtureGroups.size(), 2u);
  // Passing false empties the mixture groups too; the call with true above left both of them.
  d.ClearBuildSettings(false);
  EXPECT_TRUE(d.mixtureGroups.empty());
}

// Assign updates existing factors in place and flags only those whose contents differ, so a holder
// of a factor pointer sees the new values and can tell what changed.
TEST(OoDesignEdits, AssignMarksChangedFactorsAndCopiesPreanalysis) {
  OoDesign source;
  Size(source, 3, 1, 4);
  for (int i = 0; i < 3; ++i)
    for (int r = 0; r < 4; ++r) (*source.GetFactor(i))[r] = (r % 2) ? 1.0 : -1.0;
  for (int r = 0; r < 4; ++r) (*source.GetResponse(0))[r] = 10.0 + r;

  OoDesign target;
  target.Assign(source);
  ASSERT_EQ(target.GetFactorCount(), 3);
  // The pointers must differ while the sizes agree: the records are copied, not shared between the
  // two designs.
  EXPECT_NE(target.preanalyses, source.preanalyses);
  EXPECT_EQ(target.preanalyses->size(), source.preanalyses->size());
  EXPECT_NE(target.GetFactor(0), source.GetFactor(0));
  for (int i = 0; i < 3; ++i) {
    // Clears the flags left from the first Assign; otherwise the marks set by the second could not
    // be recognised.
    target.GetFactor(i)->changeFlag1 = target.GetFactor(i)->changeFlag2 = false;
  }
  target.GetResponse(0)->changeFlag1 = target.GetResponse(0)->changeFlag2 = false;

  OoFactor* held = target.GetFactor(0);
  // Taken before the second Assign, to show that such a pointer still leads to the current factor
  // and not to an outdated copy.
  std::shared_ptr<OoFactor> outside = target.GetFactorShared(1);
  (*source.GetFactor(1))[2] = 0.0;
  (*source.GetResponse(0))[3] = 99.0;
  // Only factor 1 and response 0 differ now. Factors 0 and 2 must come through without a flag.
  source.GetFactor(1)->name = "Time";
  target.Assign(source);
  EXPECT_EQ(target.GetFactor(0), held);  // updated in place
  EXPECT_FALSE(target.GetFactor(0)->changeFlag1);
  EXPECT_TRUE(target.GetFactor(1)->changeFlag1 && target.GetFactor(1)->changeFlag2);
  EXPECT_FALSE(target.GetFactor(2)->changeFlag1);
  EXPECT_TRUE(target.GetResponse(0)->changeFlag1 && target.GetResponse(0)->changeFlag2);
  EXPECT_EQ(outside->name, "Time");
  EXPECT_EQ((*outside)[2], 0.0);

  // The records are the target's own: a change to the source's stays there.
  (*source.preanalyses)[0].usedRunCount = 3;
  EXPECT_EQ((*target.preanalyses)[0].usedRunCount, 0);
  target.Assign(source);
  EXPECT_EQ((*target.preanalyses)[0].usedRunCount, 3);
}

// The comparison may be skipped only when both flags are already set; with just one set, a change
// must still raise the other.
TEST(OoDesignEdits, AssignSkipsFactorsAlreadyFlagged) {
  OoDesign source;
  Size(source, 1, 0, 2);
  OoDesign target;
  target.Assign(source);
  target.GetFactor(0)->changeFlag1 = true;
  target.GetFactor(0)->changeFlag2 = false;
  (*source.GetFactor(0))[0] = 1.0;
  target.Assign(source);
  EXPECT_TRUE(target.GetFactor(0)->changeFlag2);
  target.GetFactor(0)->changeFlag1 = target.GetFactor(0)->changeFlag2 = true;
  // The source's flags are cleared to show that Assign does not copy them over the ones set in the
  // target.
  source.GetFactor(0)->changeFlag1 = source.GetFactor(0)->changeFlag2 = false;
  (*source.GetFactor(0))[1] = 1.0;
  target.Assign(source);  // a flagged factor keeps its flags
  EXPECT_TRUE(target.GetFactor(0)->changeFlag1 && target.GetFactor(0)->changeFlag2);
}

// Takes the terms of a factor out of the models but leaves the factor itself, so the remaining
// letters do not shift as they do in DeleteFactors.
TEST(OoDesignEdits, RemoveFactorTermsKeepsTheFactors) {
  OoDesign d;
  Size(d, 3, 2, 3);
  FillValues(d);
  d.SetUserModel(OoUserModel("A + B + C + AB + BC"));
  d.GetResponse(0)->SetModel(OoUserModel("A + B"));
  d.GetResponse(1)->SetModel(OoUserModel("A + C"));
  d.GetRuns()[0].rowStatus = kRowIgnored;
  d.RemoveFactorTerms(1, 1);
  EXPECT_EQ(d.GetFactorCount(), 3);
  // B, AB and BC are dropped, and C is still called C.
  EXPECT_EQ(*d.userModel, OoUserModel("A + C"));
  // A response model that uses the factor is cleared as a whole: "A + B" does not become "A". The
  // model "A + C" of the other response is untouched.
  EXPECT_TRUE(d.GetResponse(0)->GetModel().IsEmpty());
  EXPECT_FALSE(d.GetResponse(0)->hasModel);
  EXPECT_EQ(d.GetResponse(1)->GetModel(), OoUserModel("A + C"));
  EXPECT_EQ(d.GetRuns()[0].rowStatus, kRowNormal);
}
