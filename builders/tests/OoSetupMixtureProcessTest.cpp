// The mixture-process builders: identity, the page machine over the parts,
// the mixture groups, the factor-count answers per part, the stored
// settings, and builds through the build driver (optimal, historical).
#include "builders/setup/OoSetupMixtureProcess.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/tests/EmptyRowBuild.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using buildertest::EmptyRowBuild;
using testsupport::MessageBoxRecorder;

namespace {

// A combined build of the family over a described design.
template <class Family>
EmptyRowBuild<Family> Combined(int designType, const std::function<void(testsupport::DesignBuilder&)>& describe) {
  return EmptyRowBuild<Family>(kStudyCombined, designType, describe);
}

// Three components 0..1 (total 1) and one process factor D -1..1.
void ThreeComponentsAndD(testsupport::DesignBuilder& d) { d.Mixture(3, 0.0, 1.0).MixtureTotal(1.0).Numeric(1); }

// Rank of a row-major matrix by Gaussian elimination with partial pivoting.
int Rank(std::vector<std::vector<double>> m) {
  int rank = 0;
  const std::size_t cols = m.empty() ? 0 : m[0].size();
  for (std::size_t c = 0; c < cols && rank < static_cast<int>(m.size()); ++c) {
    std::size_t best = static_cast<std::size_t>(rank);
    for (std::size_t r = best; r < m.size(); ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[best][c])) best = r;
    if (std::fabs(m[best][c]) < 1e-9) continue;
    std::swap(m[best], m[static_cast<std::size_t>(rank)]);
    const std::vector<double>& pivot = m[static_cast<std::size_t>(rank)];
    for (std::size_t r = 0; r < m.size(); ++r) {
      if (r == static_cast<std::size_t>(rank)) continue;
      const double f = m[r][c] / pivot[c];
      for (std::size_t k = c; k < cols; ++k) m[r][k] -= f * pivot[k];
    }
    ++rank;
  }
  return rank;
}

}  // namespace

// The four catalogue rows of the combined study make their builders.
TEST(OoSetupMixtureProcess, CatalogueRowsMakeTheBuilders) {
  struct Case {
    int design, splitPlot;
    std::string name;
    bool historical;
  };
  const Case cases[] = {
      {kDesignOptimal, 0, "Optimal (custom)", false},
      {kDesignOptimal, 1, "Split-Plot Optimal (custom)", false},
      {kDesignUserDefined, 0, "User-Defined", false},
      {kDesignHistoricalData, 0, "Historical Data", true},
  };
  auto b = Combined<MP_OptBuilder>(kDesignOptimal, ThreeComponentsAndD);
  for (const Case& c : cases) {
    auto* builder =
        dynamic_cast<OoSetupMixtureProcess*>(BuilderRegistry::Find(*b.context, kStudyCombined, c.design, c.splitPlot));
    ASSERT_NE(builder, nullptr) << c.name;
    EXPECT_EQ(builder->GetStudyType(), kStudyCombined);
    EXPECT_EQ(builder->GetDesignType(), c.design);
    EXPECT_EQ(builder->GetSplitPlotKind(), c.splitPlot);
    EXPECT_EQ(builder->GetDisplayName(), c.name);
    EXPECT_EQ(builder->IsHistorical(), c.historical);
    EXPECT_EQ(builder->GetPage(), -1);
    EXPECT_EQ(builder->GetPartKind(), 2);
    EXPECT_EQ(builder->GetMaxCategoricFactorCount(), 10);
    EXPECT_TRUE(builder->AcceptsCategoricFactors());
    EXPECT_FALSE(builder->KeepsBuiltDesign());
    EXPECT_TRUE(builder->RandomizesRuns());
    EXPECT_EQ(builder->GetSettings().analysisKind, -1);
    EXPECT_EQ(builder->GetSettings().lackOfFitPoints, -1);
    EXPECT_EQ(builder->GetSettings().modelPoints, 0);
  }
  auto h = Combined<MP_DummyBuilder>(kDesignHistoricalData, ThreeComponentsAndD);
  EXPECT_EQ(h.Builder().GetRowsLabel(), "Rows (2-100000):");
  EXPECT_EQ(h.Builder().GetRows(), kMissingInt);
}

// Part 1 edited: 2 to 20, "(2 to 20)"; part 2: 0, 2 .. 10, "(0, 2 to 10)".
TEST(OoSetupMixtureProcess, FactorCountsAnswerPerPart) {
  auto b = Combined<MP_OptBuilder>(kDesignOptimal, ThreeComponentsAndD);
  MP_OptBuilder& f = b.Builder();
  b.context->SetCurrentFactorKind(kFactorMixture);
  EXPECT_EQ(f.GetFactorRangeText(), "(2 to 20)");
  std::vector<int> choices;
  f.GetFactorCountChoices(choices);
  std::vector<int> expected;
  for (int n = 2; n <= 20; ++n) expected.push_back(n);
  EXPECT_EQ(choices, expected);

  b.context->SetCurrentFactorKind(kFactorMixture2);
  EXPECT_EQ(f.GetFactorRangeText(), "(0, 2 to 10)");
  f.GetFactorCountChoices(choices);
  EXPECT_EQ(choices, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  b.context->SetCurrentFactorKind(kFactorNumeric);
  EXPECT_EQ(f.GetFactorRangeText(), "(0 to 10)");
}

// Mixture part 1 and a process factor: window page 2 is the process page
// (part 2 skipped), no mixture group is made and the mixture total stays;
// page 0 sets the context's parts.
TEST(OoSetupMixtureProcess, AnEmptySecondPartIsSkipped) {
  auto b = Combined<MP_OptBuilder>(kDesignOptimal, ThreeComponentsAndD);
  MP_OptBuilder& f = b.Builder();
  OoBuildContext& ctx = *b.context;
  ASSERT_EQ(ctx.GetCountByKind(kFactorMixture), 3);
  ASSERT_EQ(ctx.GetCountByKind(kFactorMixture2), 0);
  f.OnPageChange(0, ctx);
  EXPECT_EQ(f.GetPage(), 0);
  EXPECT_EQ(f.GetPartKind(), 5);
  EXPECT_EQ(ctx.GetCurrentCombinedPage(), 5);
  EXPECT_EQ(ctx.GetCurrentFactorKind(), kFactorMixture);
  f.OnPageChange(1, ctx);
  EXPECT_EQ(f.GetPage(), 1);
  EXPECT_EQ(ctx.GetCurrentFactorKind(), kFactorMixture);
  EXPECT_EQ(ctx.currentComponentGroup, 0);
  f.OnPageChange(2, ctx);
  EXPECT_EQ(f.GetPage(), 3);
  EXPECT_EQ(f.GetPartKind(), 3);
  EXPECT_EQ(ctx.GetCurrentFactorKind(), kFactorNumeric);
  EXPECT_FALSE(ctx.CtxHasMixtureGroups());
  EXPECT_EQ(b.design.GetMixtureTotal(), 1.0);
  f.OnPageChange(3, ctx);
  EXPECT_EQ(f.GetPage(), 4);
  EXPECT_EQ(f.GetSettings().lackOfFitPoints, 5);
  EXPECT_EQ(f.GetSettings().replicates, 5);
  EXPECT_EQ(f.GetSettings().centerPoints, 0);
  EXPECT_EQ(f.GetSettings().optimalSearch, 1);
  EXPECT_EQ(f.GetPageIds(3).first, 14);
}

// Two mixture parts (3 and 2 components, totals 1 and 0.5) and no process
// factor: leaving page 2 lands on page 4, for historical data on page 5; the
// groups are the consecutive components with weights 1, the design's total
// 1.5 (see below for historical data). An order of 5 becomes 2 in the group
// and the settings, 0 becomes 1.
TEST(OoSetupMixtureProcess, TwoPartsMakeTheMixtureGroups) {
  const auto describe = [](testsupport::DesignBuilder& d) {
    d.Kinds({kFactorMixture, kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2});
  };
  for (const bool historical : {false, true}) {
    auto b = Combined<MP_OptBuilder>(kDesignOptimal, describe);
    OoBuildContext& ctx = *b.context;
    ctx.SetCountByKind(kFactorMixture, 3);
    ctx.SetCountByKind(kFactorMixture2, 2);
    ctx.SetCountByKind(kFactorNumeric, 0);
    ctx.SetCountByKind(kFactorCategoric, 0);
    // The first part keeps the design's total 1; the second gets 0.5.
    ctx.GetFactorTable()->SetGroupTotal(1, 0.5);
    OoSetupMixtureProcess& f =
        historical
            ? static_cast<OoSetupMixtureProcess&>(*BuilderRegistry::Find(ctx, kStudyCombined, kDesignHistoricalData, 0))
            : static_cast<OoSetupMixtureProcess&>(b.Builder());
    f.GetSettings().mixtureOrder1 = 5;
    f.GetSettings().mixtureOrder2 = 0;
    for (int page = 0; page <= 2; ++page) f.OnPageChange(page, ctx);
    EXPECT_EQ(f.GetPage(), 2);
    EXPECT_EQ(ctx.GetCurrentFactorKind(), kFactorMixture2);
    EXPECT_EQ(ctx.currentComponentGroup, 1);
    f.OnPageChange(3, ctx);
    EXPECT_EQ(f.GetPage(), historical ? 5 : 4) << historical;

    const std::vector<OoMixtureGroup>& groups = ctx.CtxGetMixtureGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(std::vector<int>(groups[0].components.begin(), groups[0].components.end()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(std::vector<int>(groups[1].components.begin(), groups[1].components.end()), (std::vector<int>{3, 4}));
    EXPECT_EQ(std::vector<double>(groups[1].coefficients.begin(), groups[1].coefficients.end()),
              (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(groups[0].modelOrder, 2);
    EXPECT_EQ(groups[1].modelOrder, 1);
    EXPECT_EQ(f.GetSettings().mixtureOrder1, 2);
    EXPECT_EQ(f.GetSettings().mixtureOrder2, 1);
    EXPECT_EQ(groups[0].total, 1.0);
    EXPECT_EQ(groups[1].total, 0.5);
    // The design's total is the groups' sum, 1 + 0.5. On the historical
    // data's candidate page the factor table is written into the design
    // again, group by group, which leaves the last group's total.
    EXPECT_EQ(b.design.GetMixtureTotal(), historical ? 0.5 : 1.5);
  }
}

// A mean order in a group on the way to page 5: message 143, order 1, no
// candidate step.
TEST(OoSetupMixtureProcess, AMeanOrderGroupStopsAtPageFive) {
  auto b = Combined<MP_OptBuilder>(kDesignOptimal, ThreeComponentsAndD);
  MP_OptBuilder& f = b.Builder();
  OoBuildContext& ctx = *b.context;
  for (int page = 0; page <= 3; ++page) f.OnPageChange(page, ctx);
  ASSERT_EQ(f.GetPage(), 4);
  OoMixtureGroup mean;
  mean.components.push_back(0);
  mean.modelOrder = 0;
  ctx.CtxGetMixtureGroups().push_back(mean);
  MessageBoxRecorder boxes;
  f.OnPageChange(4, ctx);
  EXPECT_EQ(f.GetPage(), 5);
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCombinedMeanOrder});
  EXPECT_EQ(ctx.CtxGetMixtureGroups()[0].modelOrder, 1);
  EXPECT_TRUE(f.GetConstraints().empty());
}

// 25 factors over the parts: message 180 naming 24 and 25, the page stays;
// 24 pass.
TEST(OoSetupMixtureProcess, MoreThanTwentyFourFactorsStayOnPageZero) {
  auto b = Combined<MP_OptBuilder>(kDesignOptimal, ThreeComponentsAndD);
  OoBuildContext& ctx = *b.context;
  ctx.SetCountByKind(kFactorMixture, 20);
  ctx.SetCountByKind(kFactorMixture2, 2);
  ctx.SetCountByKind(kFactorNumeric, 2);
  ctx.SetCountByKind(kFactorCategoric, 1);
  MessageBoxRecorder boxes;
  EXPECT_FALSE(b.Builder().HasNextPage(0));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgTooManyCombinedFactors});
  EXPECT_NE(boxes.Texts()[0].find("less than 24 total"), std::string::npos) << boxes.Texts()[0];
  EXPECT_NE(boxes.Texts()[0].find("There are 25 total"), std::string::npos) << boxes.Texts()[0];
  ctx.SetCountByKind(kFactorCategoric, 0);
  boxes.Clear();
  EXPECT_TRUE(b.Builder().HasNextPage(0));
  EXPECT_TRUE(boxes.Ids().empty());
}

// Historical data, 40 rows, through the build driver: 40 runs, every factor
// missing, one block; loading the saved settings and saving again gives the
// same keys and values.
TEST(OoSetupMixtureProcess, HistoricalDataOfFortyRows) {
  auto b = Combined<MP_DummyBuilder>(kDesignHistoricalData, ThreeComponentsAndD);
  MP_DummyBuilder& f = b.Builder();
  f.SetRows(40);
  f.UpdateDerived();
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 40);
  EXPECT_EQ(b.design.designType, kDesignHistoricalData);
  EXPECT_EQ(b.design.GetBlockCount(), 1);
  for (int run = 0; run < 40; ++run) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsMissing(b.design.GetFactor(i)->RunValues()[run])) << run << " " << i;
    EXPECT_EQ(b.design.GetBlockFactor()->RunValues()[run], 0.0);
  }

  OoDesignDictionary saved;
  saved.SetDesignKind(kStudyCombined, kDesignHistoricalData, 0);
  f.SaveSettings(saved);
  OoValue rows;
  ASSERT_TRUE(saved.GetValue(DictKey::kDummyRows, rows, -1));
  EXPECT_EQ(rows.ToInt(), 40);
  auto again = Combined<MP_DummyBuilder>(kDesignHistoricalData, ThreeComponentsAndD);
  again.Builder().LoadSettings(saved);
  EXPECT_EQ(again.Builder().GetRows(), 40);
  OoDesignDictionary resaved;
  resaved.SetDesignKind(kStudyCombined, kDesignHistoricalData, 0);
  again.Builder().SaveSettings(resaved);
  for (int key : {DictKey::kDummyRows, DictKey::kProcessModelOrder, DictKey::kNumFacCount, DictKey::kCatFacCount,
                  DictKey::kBlockCount}) {
    OoValue x, y;
    EXPECT_EQ(saved.GetValue(key, x, -1), resaved.GetValue(key, y, -1)) << key;
    EXPECT_EQ(x.ToString(), y.ToString()) << key;
  }
  for (int index : {0, 1}) {
    OoValue x, y;
    EXPECT_TRUE(saved.GetValue(DictKey::kMixFacCount, x, index));
    EXPECT_TRUE(resaved.GetValue(DictKey::kMixFacCount, y, index));
    EXPECT_EQ(x.ToString(), y.ToString()) << index;
  }
}

// Rows 0 at build time: message 157, no runs, the build fails.
TEST(OoSetupMixtureProcess, HistoricalDataWithoutRowsFails) {
  auto b = Combined<MP_DummyBuilder>(kDesignHistoricalData, ThreeComponentsAndD);
  b.Builder().SetRows(0);
  b.Builder().UpdateDerived();
  MessageBoxRecorder boxes;
  EXPECT_FALSE(BuildDesign(*b.context));
  EXPECT_EQ(b.design.GetRunCount(), 0) << b.design.GetBlockCount() << " " << b.context->CtxGetModel().GetTermCount();
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgNoDesignRows});
}

// The optimal settings saved, loaded into a fresh builder and saved again.
TEST(OoSetupMixtureProcess, OptimalSettingsRoundTrip) {
  auto b = Combined<MP_OptBuilder>(kDesignOptimal, ThreeComponentsAndD);
  OoCandidateCounts& s = b.Builder().GetSettings();
  s.mixtureOrder1 = 2;
  s.processOrder = 1;
  s.modelPoints = 12;
  s.lackOfFitPoints = 5;
  s.replicates = 4;
  s.optimalityCriterion = 0;
  OoDesignDictionary saved;
  saved.SetDesignKind(kStudyCombined, kDesignOptimal, 0);
  b.Builder().SaveSettings(saved);
  auto again = Combined<MP_OptBuilder>(kDesignOptimal, ThreeComponentsAndD);
  again.Builder().LoadSettings(saved);
  const OoCandidateCounts& t = again.Builder().GetSettings();
  EXPECT_EQ(t.processOrder, 1);
  EXPECT_EQ(t.modelPoints, 12);
  EXPECT_TRUE(t.modelPointsLoaded);
  EXPECT_EQ(t.lackOfFitPoints, 5);
  EXPECT_EQ(t.replicates, 4);
  EXPECT_EQ(t.optimalityCriterion, 0);
  for (int key : {DictKey::kOptModelCount, DictKey::kReplicateCount, DictKey::kOptLOFCount, DictKey::kOptimalType,
                  DictKey::kProcessModelOrder}) {
    OoValue x;
    EXPECT_TRUE(saved.GetValue(key, x, -1)) << key;
  }
}

// Three components 0..1 (total 1), D -1..1, quadratic blends times a linear
// D, 12 model points, 5 lack-of-fit points, 5 replicates: 22 runs on the
// simplex, D within -1..1, the 12-term model of full rank at the runs and at
// least 5 runs repeating an earlier one.
TEST(OoSetupMixtureProcess, AnOptimalBuildThroughTheDriver) {
  auto b = Combined<MP_OptBuilder>(kDesignOptimal, ThreeComponentsAndD);
  MP_OptBuilder& f = b.Builder();
  OoCandidateCounts& s = f.GetSettings();
  s.mixtureOrder1 = 2;
  s.processOrder = 1;
  s.SetModelPoints(12, true);
  s.lackOfFitPoints = 5;
  s.replicates = 5;
  s.centerPoints = 0;
  f.UpdateDerived();
  ASSERT_EQ(b.context->CtxGetModel().GetTermCount(), 12);
  ASSERT_TRUE(BuildDesign(*b.context));
  const OoDesign& d = b.design;
  ASSERT_EQ(d.GetRunCount(), 22);
  std::vector<std::vector<double>> x;
  int repeats = 0;
  for (int run = 0; run < 22; ++run) {
    std::vector<double> v;
    for (int i = 0; i < 4; ++i) v.push_back(d.GetFactor(i)->RunValues()[run]);
    EXPECT_NEAR(v[0] + v[1] + v[2], 1.0, 1e-9) << run;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(v[i], -1e-9);
      EXPECT_LE(v[i], 1.0 + 1e-9);
    }
    EXPECT_GE(v[3], -1.0 - 1e-9);
    EXPECT_LE(v[3], 1.0 + 1e-9);
    for (const auto& earlier : x) {
      bool same = true;
      for (int i = 0; i < 4; ++i) same = same && std::fabs(earlier[static_cast<std::size_t>(i)] - v[i]) < 1e-9;
      if (same) {
        ++repeats;
        break;
      }
    }
    x.push_back(v);
  }
  // The model's columns written out: A B C AB AC BC, each times 1 and D.
  std::vector<std::vector<double>> m;
  for (const auto& v : x) {
    const double blends[] = {v[0], v[1], v[2], v[0] * v[1], v[0] * v[2], v[1] * v[2]};
    std::vector<double> row;
    for (double t : blends) row.push_back(t);
    for (double t : blends) row.push_back(t * v[3]);
    m.push_back(row);
  }
  EXPECT_EQ(Rank(m), 12);
  EXPECT_GE(repeats, 5);
}

namespace {

// Six selected points of A B C D: the vertices at D = -1 and the binary
// midpoints at D = +1.
const std::vector<std::vector<double>> kSixPoints = {
    {1.0, 0.0, 0.0, -1.0}, {0.0, 1.0, 0.0, -1.0}, {0.0, 0.0, 1.0, -1.0},
    {0.5, 0.5, 0.0, 1.0},  {0.5, 0.0, 0.5, 1.0},  {0.0, 0.5, 0.5, 1.0},
};

// The user-defined builder's candidate data made, then its points replaced
// by the six and its blocks set.
AlgCandidateData& SelectSixPoints(EmptyRowBuild<MP_UserDefinedBuilder>& b, int blocks) {
  b.Builder().UpdateDerived();
  AlgCandidateData& data = *b.context->CtxGetCandidateData();
  data.GetPoints().Clear();
  for (const auto& p : kSixPoints) {
    OoFloatArray point;
    for (double x : p) point.push_back(x);
    data.GetPoints().AddPoint(point, 0);
  }
  data.blockCount = blocks;
  return data;
}

}  // namespace

// Six selected points and 2 blocks, model A B C: 6 runs holding the points'
// coordinates in their order, each run in block 0 or 1, both blocks used.
TEST(OoSetupMixtureProcess, UserDefinedRunsAreTheSelectedPoints) {
  auto b = Combined<MP_UserDefinedBuilder>(kDesignUserDefined, ThreeComponentsAndD);
  b.context->CtxGetModel() = OoUserModel("A B C");
  SelectSixPoints(b, 2);
  MessageBoxRecorder boxes;
  ASSERT_TRUE(BuildDesign(*b.context)) << testing::PrintToString(boxes.Texts());
  const OoDesign& d = b.design;
  ASSERT_EQ(d.GetRunCount(), 6);
  EXPECT_EQ(d.designType, kDesignUserDefined);
  EXPECT_EQ(d.GetBlockCount(), 2);
  // The driver randomizes the run order: each point is one run.
  std::vector<int> seen(6, 0);
  std::vector<int> perBlock(2, 0);
  for (int run = 0; run < 6; ++run) {
    std::vector<double> v;
    for (int i = 0; i < 4; ++i) v.push_back(d.GetFactor(i)->RunValues()[run]);
    for (std::size_t p = 0; p < kSixPoints.size(); ++p) {
      bool same = true;
      for (std::size_t i = 0; i < 4; ++i) same = same && std::fabs(kSixPoints[p][i] - v[i]) < 1e-9;
      if (same) ++seen[p];
    }
    const double block = d.GetBlockFactor()->RunValues()[run];
    ASSERT_TRUE(block == 0.0 || block == 1.0) << block;
    ++perBlock[static_cast<std::size_t>(block)];
  }
  EXPECT_EQ(seen, std::vector<int>(6, 1));
  EXPECT_GT(perBlock[0], 0);
  EXPECT_GT(perBlock[1], 0);
}

// Two mixture parts and D; the candidate data holds only the groups' own
// constraints (all derived): the design holds each component's bounds (low
// and high) and each group's two sum constraints once.
TEST(OoSetupMixtureProcess, DerivedConstraintsAreNotHeldTwice) {
  const auto describe = [](testsupport::DesignBuilder& d) {
    d.Kinds({kFactorMixture, kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2, kFactorNumeric})
        .MixtureTotal(1.0);
  };
  auto b = Combined<MP_OptBuilder>(kDesignOptimal, describe);
  OoBuildContext& ctx = *b.context;
  ctx.SetCountByKind(kFactorMixture, 3);
  ctx.SetCountByKind(kFactorMixture2, 2);
  ctx.SetCountByKind(kFactorNumeric, 1);
  MP_OptBuilder& f = b.Builder();
  f.GetSettings().mixtureOrder1 = 1;
  f.GetSettings().mixtureOrder2 = 1;
  f.GetSettings().processOrder = 1;
  f.GetSettings().SetModelPoints(12, true);
  f.GetSettings().lackOfFitPoints = 2;
  f.GetSettings().replicates = 2;
  f.GetSettings().centerPoints = 0;
  for (int page = 0; page <= 3; ++page) f.OnPageChange(page, ctx);
  ASSERT_EQ(ctx.CtxGetMixtureGroups().size(), 2u);
  EXPECT_EQ(ctx.CtxGetMixtureGroups()[0].total, 1.0);
  EXPECT_EQ(ctx.CtxGetMixtureGroups()[1].total, 1.0);
  f.UpdateDerived();
  AlgCandidateData* data = ctx.CtxGetCandidateData();
  ASSERT_NE(data, nullptr);
  ASSERT_FALSE(data->mixtureGroups.empty());
  std::vector<OoConstraint> derived;
  AddMixtureGroupConstraints(derived, data->mixtureGroups);
  data->SetConstraints(derived);
  MessageBoxRecorder boxes;
  // What is checked is the constraint list, not the search's quality: two
  // random starts build the design.
  const testsupport::ScopedPreference trials(GetMathPrefs(), OoMathPrefs::kOptimalRandBoot, OoValue(2));
  ASSERT_TRUE(BuildDesign(ctx)) << testing::PrintToString(boxes.Texts());
  EXPECT_EQ(b.design.GetRunCount(), 16);
  // Per component: the number of one-factor constraints on it.
  std::vector<int> bounds(5, 0);
  int sums = 0;
  for (const OoConstraint& c : b.design.GetConstraintList()) {
    int single = -1;
    int nonZero = 0;
    for (int i = 0; i < 6; ++i)
      if (c.GetCoefficient(i) != 0.0) {
        ++nonZero;
        single = i;
      }
    if (nonZero == 1 && single < 5) ++bounds[static_cast<std::size_t>(single)];
    if (nonZero > 1) ++sums;
  }
  EXPECT_EQ(bounds, std::vector<int>(5, 2));
  // Each group's sum, at least and at most its total: once.
  EXPECT_EQ(sums, 4);
}

// Too few runs for the 12-term model (no model points, 2 lack-of-fit points,
// 2 replicates): the search fails, message 164 names "Optimal", no runs are
// left and the build counts as failed.
TEST(OoSetupMixtureProcess, AFailedSearchLeavesNoRuns) {
  auto b = Combined<MP_OptBuilder>(kDesignOptimal, ThreeComponentsAndD);
  OoCandidateCounts& s = b.Builder().GetSettings();
  s.mixtureOrder1 = 2;
  s.processOrder = 1;
  s.lackOfFitPoints = 2;
  s.replicates = 2;
  s.centerPoints = 0;
  b.Builder().UpdateDerived();
  ASSERT_EQ(b.context->CtxGetModel().GetTermCount(), 12);
  MessageBoxRecorder boxes;
  EXPECT_FALSE(BuildDesign(*b.context));
  EXPECT_EQ(b.design.GetRunCount(), 0);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCandidatePointsFailed});
  EXPECT_NE(boxes.Texts()[0].find("for Optimal design"), std::string::npos) << boxes.Texts()[0];
}

// Rows typed into control 1113: 1 shows message 35, 200000 message 118,
// each clamped into 2..100000; 40 is kept without a message. Leaving page 0
// without rows shows message 157.
TEST(OoSetupMixtureProcess, HistoricalRowsAsTyped) {
  struct Case {
    int typed, kept;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {1, 2, {kMsgValueNotWithinLimits}},
      {200000, 100000, {kMsgTooManyRows}},
      {40, 40, {}},
  };
  for (const Case& c : cases) {
    auto b = Combined<MP_DummyBuilder>(kDesignHistoricalData, ThreeComponentsAndD);
    MessageBoxRecorder boxes;
    EXPECT_TRUE(b.TypeRows(MP_DummyBuilder::kControlRows, OoValue(c.typed)));
    EXPECT_EQ(b.Builder().GetRows(), c.kept) << c.typed;
    EXPECT_EQ(boxes.Ids(), c.ids) << c.typed;
  }
  auto b = Combined<MP_DummyBuilder>(kDesignHistoricalData, ThreeComponentsAndD);
  MessageBoxRecorder boxes;
  EXPECT_FALSE(b.Builder().HasNextPage(0));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgNoDesignRows});
}

// The page ids follow the builder's own page: page 0 the counts (10, 5313),
// the components (6, 5203), the process page (4, 0 with one numeric
// factor), the algorithm page (14), then the responses (16) with one block.
TEST(OoSetupMixtureProcess, PageIdsFollowTheBuildersPage) {
  auto b = Combined<MP_OptBuilder>(kDesignOptimal, ThreeComponentsAndD);
  MP_OptBuilder& f = b.Builder();
  OoBuildContext& ctx = *b.context;
  using Ids = DesignBuilderInterface::PageIds;
  f.OnPageChange(0, ctx);
  EXPECT_EQ(f.GetPageIds(0), Ids(10, 5313));
  f.OnPageChange(1, ctx);
  EXPECT_EQ(f.GetPageIds(1), Ids(6, 5203));
  f.OnPageChange(2, ctx);
  EXPECT_EQ(f.GetPageIds(2), Ids(4, 0));
  f.OnPageChange(3, ctx);
  EXPECT_EQ(f.GetPageIds(3), Ids(14, -1));
  f.OnPageChange(4, ctx);
  EXPECT_EQ(f.GetPage(), 5);
  EXPECT_EQ(f.GetPageIds(4), Ids(16, -1));
}

namespace {

// Every value of the two dictionaries (each key at indexes -1, 0 and 1) as
// text; "" where absent.
std::vector<std::string> AllValues(const OoDesignDictionary& d) {
  std::vector<std::string> out;
  for (const OoDictionaryKey& key : d.GetKeys())
    for (int index : {-1, 0, 1}) {
      OoValue value;
      out.push_back(d.GetValue(key.id, value, index) ? key.name + "=" + value.ToString() : "");
    }
  return out;
}

// Saves the builder's settings of a fresh build after set, loads them into
// another fresh build and saves again.
template <class Family>
void ExpectRoundTrip(int designType, const std::function<void(Family&)>& set) {
  auto first = Combined<Family>(designType, ThreeComponentsAndD);
  set(first.Builder());
  OoDesignDictionary saved;
  saved.SetDesignKind(kStudyCombined, designType, 0);
  first.Builder().SaveSettings(saved);
  auto second = Combined<Family>(designType, ThreeComponentsAndD);
  second.Builder().LoadSettings(saved);
  OoDesignDictionary resaved;
  resaved.SetDesignKind(kStudyCombined, designType, 0);
  second.Builder().SaveSettings(resaved);
  const std::vector<std::string> values = AllValues(saved);
  // At least the process order, the two factor counts and both component counts.
  EXPECT_GE(std::count_if(values.begin(), values.end(), [](const std::string& v) { return !v.empty(); }), 5);
  EXPECT_EQ(values, AllValues(resaved)) << designType;
}

}  // namespace

// Loading the saved settings of each builder and saving them again gives the
// same keys and values.
TEST(OoSetupMixtureProcess, SettingsRoundTripForEachBuilder) {
  ExpectRoundTrip<MP_OptBuilder>(kDesignOptimal, [](MP_OptBuilder& f) {
    f.GetSettings().mixtureOrder1 = 3;
    f.GetSettings().processOrder = 2;
    f.GetSettings().modelPoints = 14;
    f.GetSettings().lackOfFitPoints = 4;
    f.GetSettings().replicates = 3;
    f.GetSettings().optimalityCriterion = 0;
  });
  ExpectRoundTrip<MP_UserDefinedBuilder>(kDesignUserDefined, [](MP_UserDefinedBuilder& f) {
    f.GetSettings().mixtureOrder1 = 1;
    f.GetSettings().processOrder = 2;
  });
  ExpectRoundTrip<MP_DummyBuilder>(kDesignHistoricalData, [](MP_DummyBuilder& f) { f.SetRows(40); });
}

// Historical data with mixture part 1 and D: window page 3 skips the
// algorithm page and lands on the candidate page, which makes the candidate
// data; back from there the process page (3) is shown again.
TEST(OoSetupMixtureProcess, HistoricalDataSkipsTheAlgorithmPage) {
  auto b = Combined<MP_DummyBuilder>(kDesignHistoricalData, ThreeComponentsAndD);
  MP_DummyBuilder& f = b.Builder();
  OoBuildContext& ctx = *b.context;
  for (int page = 0; page <= 2; ++page) f.OnPageChange(page, ctx);
  ASSERT_EQ(f.GetPage(), 3);
  EXPECT_EQ(ctx.CtxGetCandidateData(), nullptr);
  f.OnPageChange(3, ctx);
  EXPECT_EQ(f.GetPage(), 5);
  EXPECT_NE(ctx.CtxGetCandidateData(), nullptr);
  EXPECT_EQ(ctx.GetCurrentFactorKind(), kFactorCategoric);
  f.OnPageChange(3, ctx);
  EXPECT_EQ(f.GetPage(), 3);
  f.OnPageChange(0, ctx);
  EXPECT_EQ(ctx.CtxGetCandidateData(), nullptr);
}
