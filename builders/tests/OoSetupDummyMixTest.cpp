/*
 * Checks the mixture builder that lays out rows with no component values, from its texts and page
 * ids to a finished build and its stored settings. MixBuild describes a study by a low and high
 * pair for each component, and the tests then work through its builder, context and design. Where
 * a page check or a build follows, the row count is set first, because the description does not
 * carry one. A build runs through BuildDesign on the context, and its outcome is read from the
 * design.
 */
#include "builders/setup/OoSetupDummyMix.h"

#include "builders/driver/BuildDriver.h"
#include "builders/tests/EmptyRowBuild.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

using Ranges = std::vector<std::pair<double, double>>;

struct MixBuild : buildertest::EmptyRowBuild<OoSetupDummyMix> {
  // The number of pairs gives the number of components, and with a total of 1 the bounds are
  // proportions. The lambda holds the list by reference and tests pass temporaries, so the
  // description has to be used up before this constructor returns.
  explicit MixBuild(const Ranges& ranges)
      : EmptyRowBuild(kStudyMixture, kDesignHistoricalData,
                      [&ranges](auto& d) { d.Components(ranges).MixtureTotal(1.0); }) {}
};

// The point satisfies every constraint of the list.
bool Feasible(const OoConstraintList& list, const OoFloatArray& point) {
  // The point's own size goes along as the count, so a point needs one value per component.
  for (const OoConstraint& c : list)
    if (!c.IsSatisfied(point, point.size())) return false;
  // An empty list also ends up here, so a true result means something only when the list has
  // entries; the build test counts them first.
  return true;
}

}  // namespace

TEST(OoSetupDummyMix, AnswersItsIdentity) {
  MixBuild b(Ranges(3, {0.0, 1.0}));
  const OoSetupDummyMix& h = b.Builder();
  EXPECT_EQ(h.GetDisplayName(), "Historical Data");
  EXPECT_EQ(h.GetStudyType(), kStudyMixture);
  EXPECT_EQ(h.GetDesignType(), kDesignHistoricalData);
  EXPECT_EQ(h.GetMinFactorCount(), 2);
  EXPECT_EQ(h.GetMaxFactorCount(), 50);
  EXPECT_EQ(h.GetMaxCategoricFactorCount(), 10);
  EXPECT_EQ(h.GetRowRangeText(), "Rows (2-100000):");
  // rfind with position 0 can match at the start alone, so this compares the opening words and
  // leaves the rest of the text free.
  EXPECT_EQ(h.GetDesignDescription().rfind("Design for importing data that already exists. Specify the minimum and "
                                           "maximum values for each component. Set Rows",
                                           0),
            0u);
  // The maximum of 10 above does not mean that categoric factors are allowed; whether they are is
  // a separate answer.
  EXPECT_FALSE(h.AcceptsCategoricFactors());
  EXPECT_FALSE(h.RandomizesRuns());
  EXPECT_EQ(h.GetPageIds(0), (std::pair<int, int>{6, 5292}));
  EXPECT_EQ(h.GetPageIds(1), (std::pair<int, int>{16, -1}));
  EXPECT_EQ(h.GetPageIds(2), (std::pair<int, int>{19, -1}));
}

// Three components left at -1 to 1 ask question 188; No goes on, Yes stays.
TEST(OoSetupDummyMix, DefaultLimitsAskWhetherToEditThem) {
  for (const int answer : {0, 1}) {
    MessageBoxRecorder shown(answer);
    MixBuild b(Ranges(3, {-1.0, 1.0}));
    // 12 lies within the 2 to 100000 rows, which leaves the default ranges as the one thing to ask
    // about.
    b.Builder().SetRowCount(12);
    EXPECT_EQ(b.Builder().HasNextPage(0), answer == 0) << answer;
    EXPECT_EQ(shown.Ids(), std::vector<int>{kMsgDefaultFactorRanges});
  }
  // A new recorder starts with an empty log. Ranges of 0 to 1 differ from the default of -1 to 1,
  // so the page lets go without a question.
  MessageBoxRecorder shown;
  MixBuild b(Ranges(3, {0.0, 1.0}));
  b.Builder().SetRowCount(12);
  EXPECT_TRUE(b.Builder().HasNextPage(0));
  EXPECT_TRUE(shown.Ids().empty());
}

// 12 rows, three components: 12 runs in the order made, every component
// missing, all in block 0; the linear mixture model (A, B, C); the
// constraints hold each component's bounds.
TEST(OoSetupDummyMix, ABuildLaysOutEmptyRows) {
  MessageBoxRecorder shown;
  const Ranges ranges{{0.1, 0.6}, {0.2, 0.7}, {0.0, 0.5}};
  MixBuild b(ranges);
  b.Builder().SetRowCount(12);
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 12);
  ASSERT_EQ(b.design.GetFactorCount(), 3);
  EXPECT_EQ(b.design.designType, kDesignHistoricalData);
  EXPECT_EQ(b.design.GetBlockCount(), 1);
  for (int row = 0; row < 12; ++row) {
    for (int f = 0; f < 3; ++f) EXPECT_TRUE(IsMissing(b.design.GetFactor(f)->RunValues()[row])) << row << " " << f;
    // Blocks count from 0, and a design without blocking still reports one block.
    EXPECT_EQ(b.Builder().GetRunBlock(row), 0) << row;
    EXPECT_EQ(b.design.GetRunOrder(row), row) << row;
  }
  const OoUserModel* model = &b.design.GetUserModel();
  // The components add up to 1, so an intercept would repeat what the linear terms already hold;
  // hence three terms and not four.
  EXPECT_EQ(model->GetTermCount(), 3);

  // (0.3, 0.4, 0.3) lies inside every bound; moving one component 0.05 past
  // its low or high bound (the others keeping theirs) breaks a constraint.
  const OoConstraintList& constraints = b.design.GetConstraintList();
  // Two bounds for each of three components make six, which leaves no entry for the mixture total.
  EXPECT_EQ(constraints.size(), 6u);
  const OoFloatArray inside{0.3, 0.4, 0.3};
  EXPECT_TRUE(Feasible(constraints, inside));
  for (std::size_t f = 0; f < 3; ++f) {
    // Each probe starts from a fresh copy, so one component at a time is out of range. For the
    // first, 0.1 - 0.05 gives 0.05; the third has a low of 0 and goes to -0.05.
    OoFloatArray below = inside;
    below[f] = ranges[f].first - 0.05;
    EXPECT_FALSE(Feasible(constraints, below)) << f;
    OoFloatArray above = inside;
    above[f] = ranges[f].second + 0.05;
    EXPECT_FALSE(Feasible(constraints, above)) << f;
  }
  OoValue rows;
  // The build itself files the row count in the design's dictionary; SaveSettings is not called in
  // this test.
  ASSERT_TRUE(b.design.dictionary->GetValue(DictKey::kDummyRows, rows, -1));
  EXPECT_EQ(rows.ToInt(), 12);
  EXPECT_TRUE(shown.Ids().empty());
}

// The reference point lies in the constrained region and on the simplex.
TEST(OoSetupDummyMix, TheReferencePointIsInTheRegion) {
  MessageBoxRecorder shown;
  const Ranges ranges{{0.1, 0.6}, {0.2, 0.7}, {0.0, 0.5}};
  MixBuild b(ranges);
  b.Builder().SetRowCount(5);
  ASSERT_TRUE(BuildDesign(*b.context));
  OoFloatArray reference;
  b.design.GetReferencePoint(reference, true);
  ASSERT_EQ(reference.size(), 3u);
  double sum = 0.0;
  for (std::size_t f = 0; f < 3; ++f) {
    // The lows add up to 0.3 and the highs to 1.8, so points with a sum of 1 exist between them.
    // The 1e-9 allows for rounding when a coordinate sits on a bound.
    EXPECT_GE(reference[f], ranges[f].first - 1e-9) << f;
    EXPECT_LE(reference[f], ranges[f].second + 1e-9) << f;
    sum += reference[f];
  }
  // Keeping within the bounds does not by itself give a sum of 1, so the total needs its own
  // check.
  EXPECT_NEAR(sum, 1.0, 1e-9);
}

TEST(OoSetupDummyMix, TheSettingsTravelWithTheDesign) {
  MixBuild b(Ranges(4, {0.0, 1.0}));
  b.Builder().SetRowCount(9);
  OoDesignDictionary dictionary;
  dictionary.SetDesignKind(kStudyMixture, kDesignHistoricalData, 0);
  b.Builder().SaveSettings(dictionary);
  // Starts with three components and no row count set, so the 9 and the 4 below can come only from
  // the dictionary.
  MixBuild other(Ranges(3, {0.0, 1.0}));
  other.Builder().LoadSettings(dictionary);
  EXPECT_EQ(other.Builder().GetRowCount(), 9);
  EXPECT_EQ(other.context->GetFactorCount(), 4);
}
