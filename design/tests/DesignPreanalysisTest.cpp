// The per-response preanalysis of a design and the values computed from it.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"

#include <climits>
#include <cmath>
#include <vector>

using testsupport::DesignBuilder;

namespace {

std::vector<int> Ints(const OoSortableArray<int>& a) { return std::vector<int>(a.begin(), a.end()); }
std::vector<bool> Bools(const OoSortableArray<bool>& a) { return std::vector<bool>(a.begin(), a.end()); }

}  // namespace

TEST(DesignPreanalysis, UsedIgnoredAndExcludedRuns) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows(std::vector<std::vector<double>>(10, {1.0})).Responses(1).Build();
  OoResponse& y = *d.GetResponse(0);
  for (std::size_t r = 0; r < 10; ++r) y[r] = static_cast<double>(r);
  y[3] = kMissingValue;
  y.IgnoreRun(5);
  d.PrepareAllAnalyses();

  const OoPreanalysis& p = *d.GetPreanalysis(0);
  EXPECT_EQ(p.responseId, 0);
  EXPECT_EQ(Ints(p.usedRuns), (std::vector<int>{0, 1, 2, 4, 6, 7, 8, 9}));
  EXPECT_EQ(p.usedRunCount, 8);
  EXPECT_EQ(Ints(p.ignoredRuns), (std::vector<int>{5}));
  EXPECT_TRUE(p.verificationRuns.empty());
  EXPECT_EQ(p.pointCodes[3], -1);
  EXPECT_EQ(p.pointCodes[5], -1);
  EXPECT_TRUE(p.IsRunUsed(4));
  EXPECT_FALSE(p.IsRunUsed(3));
  EXPECT_FALSE(p.IsRunUsed(10));
  EXPECT_EQ(p.responseMinimum, 0.0);
  EXPECT_EQ(p.responseMaximum, 9.0);
  EXPECT_EQ(p.groupCount, 1);

  const OoPreanalysis& design = *d.GetPreanalysisDesignLevel();
  EXPECT_EQ(design.responseId, -1);
  EXPECT_EQ(design.usedRunCount, 10);
  EXPECT_EQ(design.responseMinimum, 0.0);
  EXPECT_EQ(design.responseMaximum, 1.0);
  EXPECT_EQ(design.groupCount, 0);

  // A verification run that the response ignores is listed as ignored.
  d.GetRuns()[7].rowStatus = kRowVerification;
  y.IgnoreRun(7);
  d.GetRuns()[8].rowStatus = kRowVerification;
  d.GetRuns()[2].runOrder = 6;
  d.GetRuns()[6].runOrder = 2;
  d.PrepareAllAnalyses();
  EXPECT_EQ(Ints(p.ignoredRuns), (std::vector<int>{5, 7}));
  EXPECT_EQ(Ints(p.verificationRuns), (std::vector<int>{8}));
  EXPECT_EQ(Ints(design.verificationRuns), (std::vector<int>{7, 8}));
  EXPECT_EQ(Ints(p.usedRunOrders), (std::vector<int>{0, 1, 6, 4, 2, 9}));
  EXPECT_EQ(d.GetIgnoredRunOrders(p), (OoIndex{5, 7}));
  EXPECT_EQ(d.GetVerificationRunOrders(design), (OoIndex{7, 8}));

  OoFloatArray values;
  d.GetResponseValues(values, 0, p);
  EXPECT_EQ(values, (OoFloatArray{0, 1, 2, 4, 6, 9}));
  OoTransform log10;
  MakeTransform(log10, kTransformBase10Log, false, 0.0, 0.0);
  d.SetResponseTransform(0, log10);
  d.GetResponseValues(values, 0, p);
  EXPECT_EQ(values[0], kMissingValue);  // log of 0 is outside the domain
  EXPECT_NEAR(values[5], std::log10(9.0), 1e-12);
  std::vector<double> raw;
  d.GetUsedResponseValuesRaw(raw, 0);
  EXPECT_EQ(raw, (std::vector<double>{0, 1, 2, 4, 6, 9}));
}

TEST(DesignPreanalysis, MissingSettingsMarkRunsIgnored) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{1, 1}, {1, kMissingValue}, {-1, 1}, {-1, -1}, {1, -1}})
      .Responses(1)
      .Build();
  d.SetBlockCount(1);
  (*d.GetBlockFactor())[3] = kMissingValue;
  d.GetRuns()[4].group = -1;
  d.PrepareAnalysis(-1);
  const OoPreanalysis& p = *d.GetPreanalysisDesignLevel();
  EXPECT_EQ(Ints(p.usedRuns), (std::vector<int>{0, 2}));
  // Excluded runs are in no list but stay marked ignored in the design.
  EXPECT_EQ(Ints(p.ignoredRuns), (std::vector<int>{4}));
  EXPECT_EQ(d.GetRowStatus(1), kRowIgnored);
  EXPECT_EQ(d.GetRowStatus(3), kRowIgnored);
  EXPECT_EQ(d.GetRowStatus(4), kRowIgnored);
  EXPECT_EQ(d.GetRowStatus(0), kRowNormal);

  // Only the considered factors are read.
  OoDesign e;
  DesignBuilder(e).Study(kStudyFactorial).Rows({{1, kMissingValue}, {-1, 1}}).Responses(1).Build();
  OoPreanalysis own;
  const OoSortableArray<bool> onlyA{true, false};
  e.FillPreanalysis(own, -1, &onlyA);
  EXPECT_EQ(own.usedRunCount, 2);
  EXPECT_EQ(e.GetRowStatus(0), kRowNormal);
}

// The masks follow the combinations' order, not the runs'; a record filled
// again without centre points keeps no mask of the fill before.
TEST(DesignPreanalysis, CentrePointMasksInCombinationOrderAndGoneWhenNoneIsLeft) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows({{2, 3, 0}, {1, 1, 1}, {0, 0, 0}}).Responses(1).Build();
  d.GetFactor(0)->MakeCategoric(3, true);
  d.GetFactor(1)->MakeCategoric(4, true);
  d.PrepareAnalysis(-1);
  const OoPreanalysis& p = *d.GetPreanalysisDesignLevel();
  ASSERT_EQ(p.centerPointMasks.size(), 2u);
  // Combination (0, 0) comes first, (2, 3) last.
  EXPECT_EQ(Bools(p.centerPointMasks[0]), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Bools(p.centerPointMasks[1]), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(p.centerPointCount, 2);

  (*d.GetFactor(2))[0] = 1.0;
  (*d.GetFactor(2))[2] = -1.0;
  d.PrepareAnalysis(-1);
  EXPECT_TRUE(p.centerPointMasks.empty());
  EXPECT_EQ(p.centerPointCount, 0);
}

TEST(DesignPreanalysis, CentrePointMasksPerLevelCombination) {
  // Categoric A (3 levels) and B (4 levels), numeric C; centre points in the
  // combinations (0, 0) and (2, 3).
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{0, 0, 0}, {0, 0, 1}, {2, 3, 0}, {2, 3, 0}, {1, 1, -1}, {2, 3, 1}})
      .Responses(1)
      .Build();
  d.GetFactor(0)->MakeCategoric(3, true);
  d.GetFactor(1)->MakeCategoric(4, true);
  d.PrepareAnalysis(-1);
  const OoPreanalysis& p = *d.GetPreanalysisDesignLevel();
  EXPECT_EQ(p.combinationCount, 12);
  EXPECT_TRUE(p.combinationsTracked);
  ASSERT_EQ(p.centerPointMasks.size(), 2u);
  EXPECT_TRUE(p.centerPointMasks[0][0]);
  EXPECT_FALSE(p.centerPointMasks[0][2]);
  EXPECT_TRUE(p.centerPointMasks[1][2]);
  EXPECT_TRUE(p.centerPointMasks[1][3]);
  EXPECT_EQ(p.centerPointCount, 3);

  // 5, 5 and 6 levels: 25 is below 128 and becomes 150; not tracked.
  OoDesign big;
  DesignBuilder(big).Study(kStudyFactorial).Rows({{0, 0, 0, 0}, {4, 4, 5, 0}, {1, 2, 3, 1}}).Responses(1).Build();
  big.GetFactor(0)->MakeCategoric(5, true);
  big.GetFactor(1)->MakeCategoric(5, true);
  big.GetFactor(2)->MakeCategoric(6, true);
  big.PrepareAnalysis(-1);
  const OoPreanalysis& q = *big.GetPreanalysisDesignLevel();
  EXPECT_EQ(q.combinationCount, 150);
  EXPECT_FALSE(q.combinationsTracked);
  ASSERT_EQ(q.centerPointMasks.size(), 1u);
  EXPECT_TRUE(q.centerPointMasks[0][0]);
  EXPECT_TRUE(q.centerPointMasks[0][1]);
  EXPECT_EQ(q.centerPointCount, 2);

  // Only categoric factors considered: no centre points.
  OoPreanalysis own;
  const OoSortableArray<bool> categoricOnly{true, true, true, false};
  big.FillPreanalysis(own, -1, &categoricOnly);
  EXPECT_FALSE(own.combinationsTracked);
  EXPECT_EQ(own.centerPointCount, 0);

  // Outside a factorial analysis no run is a centre point.
  big.studyType = 3;
  big.PrepareAnalysis(-1);
  EXPECT_EQ(q.centerPointCount, 0);
}

TEST(DesignPreanalysis, PointCodes) {
  // Odd values shift right keeping the sign and set the top bit; an even
  // value above 0 gives 2c + 1; 0 and even negatives leave the code.
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{1, -1, 0.5}, {0, 2, 0}, {1, 0, 0}, {-2, 0.5, 0.0001}})
      .Responses(1)
      .Build();
  d.PrepareAnalysis(-1);
  const OoPreanalysis& p = *d.GetPreanalysisDesignLevel();
  EXPECT_EQ(p.pointCodes[0], -2147483647);
  EXPECT_EQ(p.pointCodes[1], 1);
  EXPECT_EQ(p.pointCodes[2], INT_MIN);
  EXPECT_EQ(p.pointCodes[3], 1);

  // 32 values of 0.5 fold to -1, which a used run never keeps.
  OoDesign wide;
  DesignBuilder(wide).Study(kStudyFactorial).Rows({std::vector<double>(32, 0.5)}).Responses(1).Build();
  wide.PrepareAnalysis(-1);
  EXPECT_EQ(wide.GetPreanalysisDesignLevel()->pointCodes[0], 1);
}

TEST(DesignPreanalysis, ComputeMode) {
  const struct {
    int study, randomization, runs, groups, mode;
  } cases[] = {
      {4, 0, 3000, 600, 2}, {4, 0, 3000, 400, 3}, {5, 1, 3000, 600, 3}, {5, 0, 3000, 600, 2}, {4, 0, 2000, 600, 3},
  };
  for (const auto& c : cases) {
    OoPreanalysis p;
    p.studyType = c.study;
    p.randomizationKind = c.randomization;
    p.usedRunCount = c.runs;
    p.groupCount = c.groups;
    EXPECT_EQ(p.GetComputeMode(), c.mode) << c.runs << " runs in " << c.groups << " groups";
  }
}

TEST(DesignPreanalysis, PureError) {
  // Four replicates of one point (1, 2, 3, 4) and two of another (10, 12),
  // listed out of order; a single point adds nothing.
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{1, 1}, {-1, 1}, {1, 1.0002}, {-1, 1}, {1, 1}, {1, 1}, {0, 0}})
      .Responses(1)
      .Build();
  d.PrepareAnalysis(-1);
  const OoPreanalysis& p = *d.GetPreanalysisDesignLevel();
  OoDesign::PureError e;
  EXPECT_TRUE(d.ComputePureError(e, p, OoFloatArray{1, 10, 2, 12, 3, 4, 50}));
  EXPECT_NEAR(e.sumOfSquares, 5.0 + 2.0, 1e-12);
  EXPECT_EQ(e.degreesOfFreedom, 4);
  EXPECT_TRUE(d.ComputePureError(e, p, OoFloatArray{}));
  EXPECT_EQ(e.sumOfSquares, 0.0);
  EXPECT_EQ(e.degreesOfFreedom, 4);

  // Replicates in different blocks are different points.
  d.SetBlockCount(2);
  (*d.GetBlockFactor())[4] = 1;
  (*d.GetBlockFactor())[5] = 1;
  EXPECT_TRUE(d.ComputePureError(e, p, OoFloatArray{1, 10, 2, 12, 3, 4, 50}));
  EXPECT_NEAR(e.sumOfSquares, 0.5 + 0.5 + 2.0, 1e-12);
  EXPECT_EQ(e.degreesOfFreedom, 3);

  OoDesign single;
  DesignBuilder(single).Study(kStudyFactorial).Rows({{1}, {-1}}).Responses(1).Build();
  single.PrepareAnalysis(-1);
  EXPECT_FALSE(single.ComputePureError(e, *single.GetPreanalysisDesignLevel(), OoFloatArray{1, 2}));
}

TEST(DesignPreanalysis, BlockSumOfSquares) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows({{1}, {-1}, {1}, {-1}}).Responses(1).Build();
  d.SetBlockCount(2);
  const double blocks[] = {0, 0, 1, 1};
  for (std::size_t r = 0; r < 4; ++r) (*d.GetBlockFactor())[r] = blocks[r];
  d.PrepareAnalysis(-1);
  const OoPreanalysis& p = *d.GetPreanalysisDesignLevel();
  double ss = -1;
  int df = -1;
  OoStringArray names;
  OoSortableArray<std::int16_t> counts;
  EXPECT_TRUE(d.ComputeBlockSS(p, ss, df, OoFloatArray{1, 3, 5, 7}, names, counts));
  EXPECT_NEAR(ss, 16.0, 1e-12);
  EXPECT_EQ(df, 1);
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(std::vector<std::int16_t>(counts.begin(), counts.end()), (std::vector<std::int16_t>{2, 2}));
  EXPECT_TRUE(d.ComputeBlockSS(p, ss, df, OoFloatArray{}, names, counts));
  EXPECT_EQ(ss, 0.0);
  // A block value that names no block is left out.
  (*d.GetBlockFactor())[3] = 7;
  EXPECT_TRUE(d.ComputeBlockSS(p, ss, df, OoFloatArray{1, 3, 5, 7}, names, counts));
  EXPECT_EQ(std::vector<std::int16_t>(counts.begin(), counts.end()), (std::vector<std::int16_t>{2, 1}));
  // One block: nothing to compute.
  (*d.GetBlockFactor())[2] = 0;
  (*d.GetBlockFactor())[3] = 0;
  d.SetBlockCount(1);
  EXPECT_FALSE(d.ComputeBlockSS(p, ss, df, OoFloatArray{1, 3, 5, 7}, names, counts));
  EXPECT_EQ(df, 0);
}

TEST(DesignPreanalysis, RunsPerLevelAndUsedValues) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{0, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}, {5, 1}})
      .Responses(1)
      .Build();
  d.GetFactor(0)->MakeCategoric(3, true);
  d.GetFactor(1)->heldConstant = true;
  d.PrepareAllAnalyses();
  OoSortableArray<std::int16_t> counts{9};
  d.CountRunsPerLevel(-1, counts);
  // The stored 5 names no level and is not counted.
  EXPECT_EQ(std::vector<std::int16_t>(counts.begin(), counts.end()), (std::vector<std::int16_t>{1, 2, 3}));
  d.studyType = 3;  // not factorial: left alone
  counts = {9};
  d.CountRunsPerLevel(-1, counts);
  EXPECT_EQ(counts.size(), 1u);

  OoFloatArray used;
  d.GetRuns()[1].rowStatus = kRowIgnored;
  d.PrepareAllAnalyses();
  d.GetUsedFactorValues(0, used);
  EXPECT_EQ(used, (OoFloatArray{0, 1, 2, 2, 2, 5}));
  OoMatrix m;
  d.GetFactorMatrix(m, *d.GetPreanalysisDesignLevel(), false);
  EXPECT_EQ(m.GetRowCount(), 2u);
  EXPECT_EQ(m.GetColumnCount(), 6u);

  EXPECT_FALSE(d.IsAnalysisEmpty(-1));
  d.GetFactor(0)->ignored = true;
  EXPECT_TRUE(d.IsAnalysisEmpty(-1));
}

TEST(DesignPreanalysis, MomentMatrix) {
  OoDesign d(3, 2);
  d.SetUserModel(OoUserModel("Intercept A B"));
  OoMatrix m;
  d.GetMomentMatrix(m, false);
  ASSERT_EQ(m.GetColumnCount(), 3u);
  const double plain[3] = {1.0, 1.0 / 3, 1.0 / 3};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(m.Get(i, j), i == j ? plain[i] : 0.0) << i << "," << j;

  // Three blocks: two block columns after the intercept.
  d.SetBlockCount(3);
  d.GetMomentMatrix(m, true);
  ASSERT_EQ(m.GetColumnCount(), 5u);
  ASSERT_EQ(m.GetRowCount(), 5u);
  EXPECT_DOUBLE_EQ(m.Get(0, 0), 1.0);
  for (int k = 1; k <= 2; ++k)
    for (int j = 0; j < 5; ++j) {
      EXPECT_EQ(m.Get(k, j), 0.0);
      EXPECT_EQ(m.Get(j, k), 0.0);
    }
  EXPECT_DOUBLE_EQ(m.Get(3, 3), 1.0 / 3);
  EXPECT_DOUBLE_EQ(m.Get(4, 4), 1.0 / 3);
}

TEST(DesignPreanalysis, FactorialAnalysisFromTraits) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows({{0, 0}, {1, 1}, {-1, -1}}).Responses(2).Build();
  for (std::size_t r = 0; r < 3; ++r) (*d.GetResponse(0))[r] = (*d.GetResponse(1))[r] = 1.0;
  // Without traits: the study type decides at the design level only.
  EXPECT_TRUE(d.IsFactorialAnalysis(-1));
  EXPECT_FALSE(d.IsFactorialAnalysis(0));
  d.GetResponse(0)->traits = d.MakeAnalysisTraits(3, -1);
  d.GetResponse(1)->traits = d.MakeAnalysisTraits(1, -1);
  EXPECT_TRUE(d.IsFactorialAnalysis(0));
  EXPECT_FALSE(d.IsFactorialAnalysis(1));
  d.SetReferencePoint(OoFloatArray{0, 0});
  d.PrepareAllAnalyses();
  EXPECT_EQ(d.GetPreanalysis(0)->centerPointCount, 1);
  EXPECT_EQ(d.GetPreanalysis(1)->centerPointCount, 0);
  EXPECT_EQ(d.GetPreanalysis(7), nullptr);
  d.SetAnalysisTraits(d.MakeAnalysisTraits(1, -1));
  EXPECT_FALSE(d.IsFactorialAnalysis(-1));

  // A response whose traits hold no factor that is not held constant.
  EXPECT_FALSE(d.IsAnalysisEmpty(0));
  OoDesign held;
  DesignBuilder(held).Study(kStudyFactorial).Rows({{0, 0}}).Responses(1).Build();
  held.GetFactor(0)->ignored = true;
  held.GetFactor(1)->heldConstant = true;
  d.GetResponse(0)->traits = held.MakeAnalysisTraits(3, -1);
  EXPECT_TRUE(d.IsAnalysisEmpty(0));
  EXPECT_FALSE(d.IsAnalysisEmpty(1));
  EXPECT_FALSE(d.IsAnalysisEmpty(-1));
  // No factor of the design varies: empty whatever the traits say.
  d.GetFactor(0)->ignored = true;
  d.GetFactor(1)->heldConstant = true;
  EXPECT_TRUE(d.IsAnalysisEmpty(1));
  EXPECT_TRUE(d.IsAnalysisEmpty(-1));
}

TEST(DesignPreanalysis, AnalysisColumnValuesAndGroups) {
  // Six runs of one factor over 10..20 stored coded; run 3 (row 2) ignored,
  // run 5 (row 4) a verification run.
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Numeric(1, 10.0, 20.0)
      .Responses(1)
      .Rows({{-1.0}, {1.0}, {0.0}, {-0.5}, {0.5}, {1.0}})
      .ResponseValues(0, {1, 2, 3, 4, 5, 6})
      .Build();
  d.GetRuns()[2].rowStatus = kRowIgnored;
  d.GetRuns()[4].rowStatus = kRowVerification;
  for (int row = 0; row < 6; ++row) d.SetRunGroup(row, 10 + row);
  d.PrepareAllAnalyses();

  OoDisplaySettingsScope scope;
  SetProcessDisplayCoding(kCodingActual);
  // Actual = 15 + 5 * coded.
  OoFloatArray values;
  d.GetAnalysisColumnValues(0, 0, true, values);
  EXPECT_EQ(values, (OoFloatArray{10.0, 20.0, 12.5, 20.0, 17.5}));
  d.GetAnalysisColumnValues(0, 0, false, values);
  EXPECT_EQ(values, (OoFloatArray{10.0, 20.0, 12.5, 20.0}));
  SetProcessDisplayCoding(kCodingCoded);
  d.GetAnalysisColumnValues(0, 0, true, values);
  EXPECT_EQ(values, (OoFloatArray{-1.0, 1.0, -0.5, 1.0, 0.5}));

  OoFloatArray groups;
  d.GetAnalysisRunGroups(0, true, groups);
  EXPECT_EQ(groups, (OoFloatArray{10, 11, 13, 15, 14}));
  d.GetAnalysisRunGroups(0, false, groups);
  EXPECT_EQ(groups, (OoFloatArray{10, 11, 13, 15}));

  // An unknown response or factor gives nothing.
  d.GetAnalysisColumnValues(0, 7, true, values);
  EXPECT_TRUE(values.empty());
  d.GetAnalysisColumnValues(3, 0, true, values);
  EXPECT_TRUE(values.empty());
}

// A damaged file can give two responses the same id: every lookup by that id,
// and so every preparation of its record, answers with the first of them;
// once the first is renumbered the id names the second.
TEST(DesignPreanalysis, ARepeatedIdPreparesTheRecordOfItsFirstResponse) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows(std::vector<std::vector<double>>(4, {1.0})).Responses(3).Build();
  const std::vector<std::vector<double>> values{{1.0, 2.0, 3.0, 4.0}, {0.0, 0.0, 0.0, 0.0}, {10.0, 20.0, 30.0, 40.0}};
  for (std::size_t k = 0; k < values.size(); ++k)
    for (std::size_t r = 0; r < values[k].size(); ++r) (*d.GetResponse(static_cast<int>(k)))[r] = values[k][r];
  d.GetResponse(0)->index = 5;
  d.GetResponse(2)->index = 5;
  d.GetResponse(2)->IgnoreRun(1);
  d.PrepareAllAnalyses();

  EXPECT_EQ(d.GetResponseIndex(5), 0);
  EXPECT_EQ(d.GetResponseById(5), d.GetResponse(0));
  const OoPreanalysis& first = *d.GetPreanalysis(5);
  EXPECT_EQ(first.responseId, 5);
  EXPECT_EQ(Ints(first.usedRuns), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(first.responseMinimum, 1.0);
  EXPECT_EQ(first.responseMaximum, 4.0);
  // The second response of the id is never prepared under it.
  d.GetResponse(0)->index = 7;
  ASSERT_EQ(d.GetResponseIndex(5), 2);
  EXPECT_EQ(d.GetPreanalysis(7), &first);
  EXPECT_EQ(d.GetPreanalysis(5)->usedRunCount, 0);

  d.PrepareAllAnalyses();
  const OoPreanalysis& second = *d.GetPreanalysis(5);
  EXPECT_EQ(Ints(second.usedRuns), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(second.responseMinimum, 10.0);
  EXPECT_EQ(second.responseMaximum, 40.0);
  EXPECT_EQ(d.GetPreanalysis(7)->responseMinimum, 1.0);
  EXPECT_EQ(d.GetResponseById(1), d.GetResponse(1));
}

// Responses found by id, and their records prepared, after a response is
// inserted, after one is removed and after the design is put back as it was
// (what an undo of the run sheet does).
TEST(DesignPreanalysis, RecordsFollowTheResponsesThroughAnInsertARemovalAndAnUndo) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows(std::vector<std::vector<double>>(3, {1.0})).Responses(3).Build();
  // Response k holds 10 k, 10 k + 1, 10 k + 2.
  auto fill = [&d](int position, double base) {
    for (std::size_t r = 0; r < 3; ++r) (*d.GetResponse(position))[r] = base + static_cast<double>(r);
  };
  for (int k = 0; k < 3; ++k) fill(k, 10.0 * k);
  OoDesign before;
  before.Assign(d);
  auto highestOf = [&d](int id) { return d.GetPreanalysis(id)->responseMaximum; };

  d.InsertResponses(1, 1, false);
  fill(1, 100.0);
  d.PrepareAllAnalyses();
  ASSERT_EQ(d.GetResponseCount(), 4);
  const int inserted = d.GetResponse(1)->index;
  EXPECT_EQ(inserted, 3);
  EXPECT_EQ(d.GetResponseIndex(inserted), 1);
  EXPECT_EQ(d.GetResponseIndex(1), 2);
  EXPECT_EQ(d.GetResponseIndex(2), 3);
  EXPECT_EQ(highestOf(inserted), 102.0);
  EXPECT_EQ(highestOf(1), 12.0);
  EXPECT_EQ(highestOf(2), 22.0);

  ASSERT_TRUE(d.DeleteResponses(0, 1, false));
  d.PrepareAllAnalyses();
  EXPECT_EQ(d.GetResponseIndex(0), -1);
  EXPECT_EQ(d.FindResponseById(0), nullptr);
  EXPECT_EQ(d.GetResponseIndex(inserted), 0);
  EXPECT_EQ(d.GetResponseIndex(2), 2);
  EXPECT_EQ(highestOf(inserted), 102.0);
  EXPECT_EQ(highestOf(2), 22.0);

  d.Assign(before);
  d.PrepareAllAnalyses();
  ASSERT_EQ(d.GetResponseCount(), 3);
  EXPECT_EQ(d.GetResponseIndex(inserted), -1);
  for (int id = 0; id < 3; ++id) {
    EXPECT_EQ(d.GetResponseIndex(id), id);
    EXPECT_EQ(highestOf(id), 10.0 * id + 2.0) << id;
    EXPECT_EQ(d.GetPreanalysis(id)->responseMinimum, 10.0 * id) << id;
  }
}

// A copy keeps its own records: a response inserted into the design and the
// records prepared again after the copy (an undo snapshot) leave the copy's
// records as they were, and an edit of the copy leaves the design's alone.
TEST(DesignPreanalysis, ACopyKeepsItsOwnRecordsThroughTheOriginalsEdits) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Rows(std::vector<std::vector<double>>(3, {1.0})).Responses(3).Build();
  // Response k holds 10 k, 10 k + 1, 10 k + 2.
  for (int k = 0; k < 3; ++k)
    for (std::size_t r = 0; r < 3; ++r) (*d.GetResponse(k))[r] = 10.0 * k + static_cast<double>(r);
  d.PrepareAllAnalyses();
  OoDesign snapshot;
  snapshot.Assign(d);

  d.InsertResponses(0, 1, false);
  for (std::size_t r = 0; r < 3; ++r) (*d.GetResponse(0))[r] = 100.0 + static_cast<double>(r);
  d.PrepareAllAnalyses();
  ASSERT_EQ(d.GetResponseCount(), 4);
  for (int id = 0; id < 3; ++id) {
    ASSERT_NE(snapshot.GetPreanalysis(id), nullptr) << id;
    EXPECT_EQ(snapshot.GetPreanalysis(id)->responseMaximum, 10.0 * id + 2.0) << id;
    EXPECT_EQ(snapshot.GetPreanalysis(id)->responseMinimum, 10.0 * id) << id;
  }

  (*snapshot.GetResponse(2))[1] = 50.0;
  snapshot.PrepareAllAnalyses();
  EXPECT_EQ(snapshot.GetPreanalysis(2)->responseMaximum, 50.0);
  EXPECT_EQ(d.GetPreanalysis(2)->responseMaximum, 22.0);
  EXPECT_EQ(d.GetPreanalysis(d.GetResponse(0)->index)->responseMaximum, 102.0);
}
