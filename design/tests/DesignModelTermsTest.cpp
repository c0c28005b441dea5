// The master term list of a design and mixture models against the slack
// component.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/MessageBoxRecorder.h"

#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// n runs of k numeric factors at +-1 (a full factorial cycled), one block.
void MakeNumericDesign(OoDesign& d, int k, int n) {
  d.SetRunCount(n);
  d.SetSize(k, 1);
  d.SetBlockCount(1);
  for (int r = 0; r < n; ++r) {
    d.GetRuns()[r].runOrder = r;
    (*d.GetBlockFactor())[r] = 0.0;
    // Bit i of the run number sets factor i, so A changes sign every run, B every second run and C
    // every fourth. Run 5 is binary 101 and gives A = 1, B = -1, C = 1. With k = 3 and n = 8 each
    // sign combination occurs exactly once.
    for (int i = 0; i < k; ++i) (*d.GetFactor(i))[r] = (r >> i) & 1 ? 1.0 : -1.0;
  }
}

// A three-component mixture (components 0..2, L-pseudo 0..1) with 7 runs.
void MakeMixtureDesign(OoDesign& d) {
  d.SetRunCount(7);
  d.SetSize(3, 1);
  d.SetBlockCount(1);
  d.studyType = 2;
  for (int i = 0; i < 3; ++i) d.GetFactor(i)->SetRange(0.0, 1.0, kFactorMixture);
  d.mixtureTotal = 1.0;
  // Called after the ranges and kinds are in place, because the total reaches the other components
  // of the mixture as well and the pseudo ranges are computed from their lows. With all lows 0 and
  // a total of 1, coded and actual values are the same numbers.
  d.SetComponentTotal(0, 1.0);
  // Three pure blends, three half-and-half blends and the centroid. Each row adds up to 1, and
  // seven runs are one more than the six terms of the quadratic mixture model used below.
  const double points[7][3] = {
      {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}};
  for (int r = 0; r < 7; ++r) {
    d.GetRuns()[r].runOrder = r;
    (*d.GetBlockFactor())[r] = 0.0;
    for (int i = 0; i < 3; ++i) (*d.GetFactor(i))[r] = points[r][i];
  }
}

}  // namespace

TEST(DesignModelTerms, HistoricalDesignUnsetSlackBecomesNone) {
  ClearModelCaches(true, true);
  MessageBoxRecorder shown;
  OoDesign d;
  MakeNumericDesign(d, 2, 4);
  // Type 21 marks the design as historical.
  d.designType = 21;
  d.slackComponent = kNoSlackComponent;
  d.BuildMasterTermList();
  // The unset marker is replaced by -1, the value the calls below pass for "no slack component".
  EXPECT_EQ(d.slackComponent, -1);
  ASSERT_NE(d.GetAnalysisTraits(), nullptr);
  EXPECT_TRUE(shown.Ids().empty());
}

TEST(DesignModelTerms, MixtureGroupOrdersAboveThreeBecomeQuadratic) {
  ClearModelCaches(true, true);
  MessageBoxRecorder shown;
  OoDesign d;
  MakeNumericDesign(d, 3, 8);
  OoMixtureGroup a, b, c, flagged;
  a.modelOrder = 5;
  b.modelOrder = 99;
  c.modelOrder = -4;
  flagged.modelOrder = 6;
  flagged.totalIsFactor = true;
  // Assigned to the field directly, since SetMixtureGroups would leave out the flagged group and
  // no longer show that its order is untouched.
  d.mixtureGroups = {a, b, c, flagged};
  d.BuildMasterTermList();
  EXPECT_EQ(d.mixtureGroups[0].modelOrder, 2);
  // 99 stays although it is above 3, while -4 becomes 2, so the rule is more than an upper limit.
  EXPECT_EQ(d.mixtureGroups[1].modelOrder, 99);
  EXPECT_EQ(d.mixtureGroups[2].modelOrder, 2);
  EXPECT_EQ(d.mixtureGroups[3].modelOrder, 6);  // not active
}

TEST(DesignModelTerms, UserModelTermsJoinTheMasterList) {
  ClearModelCaches(true, true);
  MessageBoxRecorder shown;
  OoDesign d;
  MakeNumericDesign(d, 3, 8);
  d.studyType = 3;  // response surface: the quadratic default has no ABC
  d.SetUserModel(OoUserModel("Intercept A B C ABC"));
  d.BuildMasterTermList();
  ASSERT_NE(d.GetAnalysisTraits(), nullptr);
  EXPECT_FALSE(d.GetAnalysisTraits()->IsFactorial());
  const OoUserModel& master = *d.GetAnalysisTraits()->GetDesignModel();
  for (const OoModelTerm& t : d.GetUserModel().terms) EXPECT_TRUE(master.Contains(t)) << t.GetPolynomialText();
  // A historical design does not add them.
  ClearModelCaches(true, true);
  OoDesign h;
  MakeNumericDesign(h, 3, 8);
  h.studyType = 3;
  h.designType = 21;
  // A seventh-degree term lies beyond every default model.
  const OoUserModel high("A^7");
  // Makes sure the text was read as one term before GetTerm(0) is used on it below.
  ASSERT_EQ(high.GetTermCount(), 1);
  h.SetUserModel(OoUserModel("Intercept A B C A^7"));
  h.BuildMasterTermList();
  EXPECT_FALSE(h.GetAnalysisTraits()->GetDesignModel()->Contains(high.GetTerm(0)));
  // The same design not historical takes it in.
  ClearModelCaches(true, true);
  // Only the design type changes between the two builds. The user model still holds A^7, so the
  // type alone decides whether the term gets in.
  h.designType = 0;
  h.BuildMasterTermList();
  EXPECT_TRUE(h.GetAnalysisTraits()->GetDesignModel()->Contains(high.GetTerm(0)));
}

TEST(DesignModelTerms, OversizedMasterListIsTrimmedWithMessage131) {
  ClearModelCaches(true, true);
  MessageBoxRecorder shown;
  // Four categoric factors of 40 levels: a three-factor interaction alone has
  // 39^3 = 59319 model columns.
  OoDesign d;
  d.SetRunCount(40);
  d.SetSize(4, 1);
  d.SetBlockCount(1);
  d.studyType = 4;
  for (int i = 0; i < 4; ++i) {
    d.GetFactor(i)->MakeCategoric(40, true);
    // Each factor takes every one of its 40 levels once, shifted by one run from factor to factor.
    // No factor is single-valued, which would bring up message 196 as well.
    for (int r = 0; r < 40; ++r) (*d.GetFactor(i))[r] = (r + i) % 40;
  }
  for (int r = 0; r < 40; ++r) {
    d.GetRuns()[r].runOrder = r;
    (*d.GetBlockFactor())[r] = 0.0;
  }
  // The traits and their term list are set before the build, so that it starts from a list
  // containing ABC.
  d.SetAnalysisTraits(d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.GetAnalysisTraits()->SetDesignModel(OoUserModel("Intercept A B C D AB AC AD BC BD CD ABC"));
  d.BuildMasterTermList();
  ASSERT_EQ(shown.Ids(), std::vector<int>{131});
  EXPECT_NE(shown.Texts()[0].find("Master Term List"), std::string::npos);
  const OoUserModel& master = *d.GetAnalysisTraits()->GetDesignModel();
  EXPECT_FALSE(master.Contains(OoUserModel("ABC").GetTerm(0)));
  // A two-factor interaction has 39^2 = 1521 columns, so trimming drops the huge ABC but must not
  // go on to remove the last of the smaller terms.
  EXPECT_TRUE(master.Contains(OoUserModel("CD").GetTerm(0)));
}

TEST(DesignModelTerms, CandidateModelAgainstTheSlackComponent) {
  ClearModelCaches(true, true);
  OoDesign d;
  MakeMixtureDesign(d);
  OoUserModel user;
  struct Case {
    int slack;
    const char* candidate;
    bool kept;
  };
  // A candidate must leave out the slack component and use every other one. With slack A, "A B C
  // AB" fails for using A, and "Intercept" fails because B and C are absent. With -1 all three
  // components are needed.
  for (const Case& c : {Case{0, "A B C AB", false}, Case{0, "Intercept", false}, Case{0, "Intercept B C BC", true},
                        Case{-1, "A B AB", false}, Case{-1, "A B C AB", true}}) {
    // Built anew for each case, because a rejected candidate is emptied in place.
    OoUserModel candidate(c.candidate);
    EXPECT_EQ(d.MakeModelTerms(c.slack, candidate, user), c.kept) << c.candidate;
    EXPECT_EQ(candidate.IsEmpty(), !c.kept) << c.candidate;
  }
  // A held component need not appear.
  d.GetFactor(2)->heldConstant = true;
  OoUserModel candidate("A B AB");
  // With C held, A and B are all the free components, so the model rejected in the fourth case
  // above is now kept.
  EXPECT_TRUE(d.MakeModelTerms(-1, candidate, user));
}

TEST(DesignModelTerms, LargestSlackIndexMeansNone) {
  ClearModelCaches(true, true);
  OoDesign d;
  MakeMixtureDesign(d);
  OoUserModel user;
  // As without a slack component: a candidate leaving out C is cleared, one
  // using every component stays.
  OoUserModel partial("A B AB");
  // The value is the largest int and lies far beyond the three components, so it must not be taken
  // as a factor index or incremented.
  EXPECT_FALSE(d.MakeModelTerms(2147483647, partial, user));
  EXPECT_TRUE(partial.IsEmpty());
  OoUserModel whole("A B C AB");
  EXPECT_TRUE(d.MakeModelTerms(2147483647, whole, user));
  EXPECT_EQ(whole, OoUserModel("A B C AB"));
}

TEST(DesignModelTerms, UserModelRebuiltAroundTheSlackComponent) {
  ClearModelCaches(true, true);
  OoDesign d;
  MakeMixtureDesign(d);
  d.SetAnalysisTraits(d.MakeAnalysisTraits(kModelKindScheffe, -1));
  const OoUserModel quadratic("A B C AB AC BC");
  // Every component used and no slack: unchanged.
  OoUserModel user = quadratic;
  OoUserModel candidate("A B C AB AC BC");
  // The candidate survives this call and is passed on to the next one, where it uses the slack
  // component.
  EXPECT_TRUE(d.MakeModelTerms(-1, candidate, user));
  EXPECT_EQ(user, quadratic);
  // Slack component 2: rebuilt at its order without component 2.
  EXPECT_FALSE(d.MakeModelTerms(2, candidate, user));
  EXPECT_FALSE(user.UsesFactor(2));
  EXPECT_TRUE(user.UsesFactor(0));
  EXPECT_TRUE(user.UsesFactor(1));
  // The rebuilt model must not fall back to a linear one. Its exact terms are left open.
  EXPECT_GE(user.GetMaxDegree(true), 2);
}

TEST(DesignModelTerms, MixtureDesignResponsesTakeTheNewModelSpace) {
  ClearModelCaches(true, true);
  MessageBoxRecorder shown;
  OoDesign d;
  MakeMixtureDesign(d);
  const OoUserModel quadratic("A B C AB AC BC");
  d.SetUserModel(quadratic);
  d.BuildMasterTermList();
  EXPECT_TRUE(shown.Ids().empty());
  EXPECT_EQ(d.GetUserModel(), quadratic);
  const OoUserModel& master = *d.GetAnalysisTraits()->GetDesignModel();
  for (const OoModelTerm& t : quadratic.terms) EXPECT_TRUE(master.Contains(t));
  // Compares addresses: the response's model space must refer to this very design, not to an equal
  // one.
  EXPECT_EQ(d.GetResponse(0)->GetCompModel()->GetModelSpace().GetDesign(), &d);
}

TEST(DesignModelTerms, SingleValuedFactorIsOfferedToBeIgnored) {
  ClearModelCaches(true, true);
  MessageBoxRecorder shown;
  OoDesign d;
  MakeNumericDesign(d, 3, 8);
  d.studyType = 3;
  // B gets the same value in every run, so its effect can't be told apart from the intercept.
  for (int r = 0; r < 8; ++r) (*d.GetFactor(1))[r] = 0.25;
  d.SetUserModel(OoUserModel("Intercept A B C AB"));
  d.BuildMasterTermList();
  EXPECT_EQ(shown.Ids(), std::vector<int>{196});
  // The offer counts as accepted here: B becomes held, and both B and AB leave the user model and
  // the master list.
  EXPECT_TRUE(d.GetFactor(1)->IsHeldConstant());
  EXPECT_FALSE(d.GetUserModel().UsesFactor(1));
  EXPECT_FALSE(d.GetAnalysisTraits()->GetDesignModel()->UsesFactor(1));
}
