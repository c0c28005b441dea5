// The optimal build end to end: the level check, a new design's runs from the
// search, and augmentation into an existing or a new block.
#include <gtest/gtest.h>

#include "builders/driver/OoDesignBuilder.h"
#include "builders/driver/RunOptimalBuild.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/runtime/UnitTestMode.h"
#include "foundation/runtime/VisualTestMode.h"
#include "model/terms/ModelGeneration.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <armadillo>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <stdexcept>
#include <vector>

using testsupport::DesignBuilder;

namespace {

std::vector<OoFactorInfo> FactorsOf(const OoDesign& d) {
  std::vector<OoFactorInfo> out;
  d.GetFactorInfos(out, false);
  return out;
}

// log det X'X of the full quadratic in the design's two factors over its runs.
double LogDetQuadratic(const OoDesign& d) {
  const int n = d.GetRunCount();
  arma::mat X(static_cast<arma::uword>(n), 6);
  for (int r = 0; r < n; ++r) {
    const double a = (*d.GetFactor(0))[static_cast<std::size_t>(r)];
    const double b = (*d.GetFactor(1))[static_cast<std::size_t>(r)];
    X.row(static_cast<arma::uword>(r)) = arma::rowvec{1.0, a, b, a * b, a * a, b * b};
  }
  return std::log(arma::det(X.t() * X));
}

// Point exchange only under D.
OoCandidateCounts PointExchangeD() {
  OoCandidateCounts counts;
  counts.optimalityCriterion = kCriterionD;
  counts.coordinateExchangeRuns = 0;
  counts.pointExchangeRuns = 1;
  return counts;
}

class RunOptimalBuildTest : public ::testing::Test {
 protected:
  RunOptimalBuildTest() {
    SetUnitTestMode(true);
    ClearMessageQueue();
  }
  ~RunOptimalBuildTest() override {
    ClearMessageQueue();
    SetUnitTestMode(false);
  }
};

}  // namespace

// A discrete factor of three levels cannot carry a cubic term: refused before
// any search, with nothing added to the design.
TEST_F(RunOptimalBuildTest, TooFewLevelsForTheModel) {
  OoDesign d;
  DesignBuilder(d).Numeric(1).Build();
  d.GetFactor(0)->MakeDiscrete(-1.0, 1.0, OoFloatArray{-1.0, 0.0, 1.0});
  d.GetFactor(0)->kind = kFactorNumeric;
  d.GetFactor(0)->NormalizeDiscreteKind();
  OoUserModel cubic = BuildStandardModel(1, 3, 1);
  OoCandidateCounts counts = PointExchangeD();
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  set.SetModel(&cubic);
  counts.requiredModelPoints = 4;
  OoDesignBuilder builder;
  try {
    RunOptimalBuild(builder, d, set, 3);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Factor A has too few levels to estimate the model. Increase to at least 4 levels or reduce the "
                 "model.");
  }
  EXPECT_EQ(d.GetRunCount(), 0);
  EXPECT_EQ(d.GetBlockCount(), 1);
}

// Two numeric factors, the full quadratic under D from the 17 default
// candidates: the best 6-run design has det X'X = 256 (see the search test).
TEST_F(RunOptimalBuildTest, NewDesignTakesTheSearchedRuns) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoUserModel quadratic = BuildStandardModel(1, 2, 2);
  OoCandidateCounts counts = PointExchangeD();
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  set.SetModel(&quadratic);
  set.ComputeModelPoints(true);
  ASSERT_EQ(counts.requiredModelPoints, 6);
  OoDesignBuilder builder;
  ASSERT_TRUE(RunOptimalBuild(builder, d, set, 3));
  ASSERT_EQ(d.GetRunCount(), 6);
  EXPECT_NEAR(LogDetQuadratic(d), std::log(256.0), 1e-9);
  EXPECT_EQ(d.designType, kDesignOptimal);
  for (int r = 0; r < 6; ++r) EXPECT_EQ(d.GetRuns()[static_cast<std::size_t>(r)].buildPointType, kBuildPointModel);
}

// Four runs of a 2^2 factorial augmented by four runs of the linear model:
// into the existing block the block count stays 1, into a new block it
// becomes 2; a search that cannot run leaves the design as it was.
TEST_F(RunOptimalBuildTest, AugmentationBlocks) {
  OoUserModel linear = BuildStandardModel(1, 1, 2);
  struct Case {
    int blockIndex;
    bool searchable;
    int blocksAfter;
    int runsAfter;
  };
  for (const Case& c : {Case{0, true, 1, 8}, Case{1, true, 2, 8}, Case{1, false, 1, 4}}) {
    OoDesign d;
    DesignBuilder(d).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Blocks(1).Build();
    d.SetUserModel(linear);
    OoCandidateCounts counts = PointExchangeD();
    if (!c.searchable) counts.pointExchangeRuns = 0;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, true);
    set.SetModel(&linear);
    set.blockIndex = c.blockIndex;
    counts.pointExchangeRuns = c.searchable ? 1 : 0;
    counts.requiredModelPoints = 0;
    counts.modelPoints = 4;
    OoDesignBuilder builder;
    if (c.searchable) {
      EXPECT_TRUE(RunOptimalBuild(builder, d, set, 3));
    } else {
      EXPECT_THROW(RunOptimalBuild(builder, d, set, 3), std::runtime_error);
    }
    EXPECT_EQ(d.GetBlockCount(), c.blocksAfter) << c.blockIndex << c.searchable;
    EXPECT_EQ(d.GetRunCount(), c.runsAfter) << c.blockIndex << c.searchable;
    if (c.searchable && c.blockIndex == 1) {
      for (int r = 4; r < 8; ++r) EXPECT_EQ((*d.GetBlockFactor())[static_cast<std::size_t>(r)], 1.0) << r;
    }
  }
}

// Five runs under the full quadratic (6 columns, one block, so no block
// column): the corners of the square and the centre give rank 5 (A^2 and B^2
// are equal on every run), so message 185 says 5 of 6. The design keeps its
// own (empty) mixture groups. Four runs with (0, 1) and (1, 0) added have rank
// 6: nothing is said.
TEST_F(RunOptimalBuildTest, AliasedAugmentedModelIsAnnounced) {
  SetUnitTestMode(false);
  testsupport::MessageBoxRecorder messages;
  OoUserModel quadratic = BuildStandardModel(1, 2, 2);
  OoCandidateCounts counts = PointExchangeD();
  for (const bool aliased : {true, false}) {
    messages.Clear();
    OoDesign d;
    if (aliased)
      DesignBuilder(d).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}}).Blocks(1).Build();
    else
      DesignBuilder(d).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 1}, {1, 0}}).Blocks(1).Build();
    d.SetUserModel(quadratic);
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, true);
    set.SetModel(&quadratic);
    WarnWhenAugmentedModelAliased(d, set);
    if (!aliased) {
      EXPECT_TRUE(messages.Ids().empty());
      continue;
    }
    ASSERT_EQ(messages.Ids(), std::vector<int>{kMsgAugmentedModelAliased});
    EXPECT_NE(messages.Texts()[0].find("You will have 5 valid design model terms of the 6 requested!"),
              std::string::npos)
        << messages.Texts()[0];
    EXPECT_FALSE(d.HasMixtureGroups());
  }
  ResetMessageModes();
}

// A hard-to-change factor A and an easy factor B, linear model, 4 whole plots
// for 8 runs by coordinate exchange: every run is written with its plot, and
// A is the same within a plot.
TEST_F(RunOptimalBuildTest, SplitPlotRunsKeepTheHardFactorWithinAPlot) {
  OoUserModel linear = BuildStandardModel(1, 1, 2);
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  ASSERT_TRUE(d.HasHardToChangeFactors());
  d.SetUserModel(linear);
  OoCandidateCounts counts;
  counts.optimalityCriterion = kCriterionD;
  counts.coordinateExchangeRuns = 1;
  counts.pointExchangeRuns = 0;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  set.SetModel(&linear);
  counts.requiredModelPoints = 8;
  counts.modelPoints = 0;
  counts.requiredGroups = 4;
  counts.extraGroups = 0;
  OoDesignBuilder builder;
  ASSERT_TRUE(RunOptimalBuild(builder, d, set, 3));
  ASSERT_EQ(d.GetRunCount(), 8);
  std::map<int, std::set<double>> levelsOfPlot;
  for (int r = 0; r < 8; ++r)
    levelsOfPlot[d.GetRuns()[static_cast<std::size_t>(r)].group].insert((*d.GetFactor(0))[static_cast<std::size_t>(r)]);
  EXPECT_EQ(levelsOfPlot.size(), 4u);
  for (const auto& [plot, levels] : levelsOfPlot) EXPECT_EQ(levels.size(), 1u) << plot;
}

// A mixture study passes the candidate set's model-order code to the design
// as its analysis kind (kept as the traits' slack component); a response
// surface study leaves it alone.
TEST_F(RunOptimalBuildTest, MixtureStudyTakesTheAnalysisKind) {
  for (const int study : {kStudyMixture, kStudyResponseSurface}) {
    OoDesign d;
    if (study == kStudyMixture)
      DesignBuilder(d).Study(study).Mixture(3).MixtureTotal(1.0).Build();
    else
      DesignBuilder(d).Study(study).Numeric(3).Build();
    OoUserModel linear = BuildStandardModel(study == kStudyMixture ? 2 : 1, 1, 3);
    OoCandidateCounts counts = PointExchangeD();
    counts.analysisKind = 2;
    AlgCandidateData set(FactorsOf(d), &counts, study, &d, false);
    set.SetModel(&linear);
    ASSERT_EQ(set.analysisKind, 2);
    counts.requiredModelPoints = study == kStudyMixture ? 3 : 4;
    counts.modelPoints = 2;
    const int before = d.slackComponent;
    OoDesignBuilder builder;
    ASSERT_TRUE(RunOptimalBuild(builder, d, set, study)) << study;
    EXPECT_EQ(d.slackComponent, study == kStudyMixture ? 2 : before) << study;
  }
}

namespace {

// A display whose Cancel is pressed while it says "Adding candidate points".
class CancelWhileAddingCandidates : public OoProgressCLI {
 public:
  bool IsCancelRequested() const override { return cancelEnabled_ && GetMessage() == kAddingCandidatesText; }
};

// A display whose Cancel is pressed once the exchange search reports.
class CancelInTheSearch : public OoProgressCLI {
 public:
  bool IsCancelRequested() const override {
    return cancelEnabled_ && GetMessage().rfind("Searching for optimal design", 0) == 0;
  }
};

// Runs the optimal build of three runs under progresses of the given kind,
// the displays shown at once; whether it ended with the cancelled-build
// exception.
template <class Progress>
bool BuildsUntilCancelled(OoDesign& d, AlgCandidateData& set) {
  const ProgressReporterFactory previous = SetProgressReporterFactory([] { return std::make_unique<Progress>(); });
  const bool visual = IsVisualTestMode();
  SetVisualTestMode(true);
  OoDesignBuilder builder;
  bool cancelled = false;
  try {
    RunOptimalBuild(builder, d, set, 3);
  } catch (const CancelException& e) {
    cancelled = true;
    EXPECT_STREQ(e.what(), kCancelledBuildText);
  }
  SetVisualTestMode(visual);
  SetProgressReporterFactory(previous);
  return cancelled;
}

}  // namespace

// Cancel pressed in the exchange search of a build, into a new block of a
// design with runs: the build stops with CancelException, and the design
// keeps its runs, its block count and its reference point (no best design
// so far is written).
TEST_F(RunOptimalBuildTest, ACancelDuringTheSearchLeavesTheDesignAsItWas) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Runs(4).Build();
  for (int run = 0; run < 4; ++run) {
    d.GetFactor(0)->RunValues()[static_cast<std::size_t>(run)] = run % 2 == 0 ? -1.0 : 1.0;
    d.GetFactor(1)->RunValues()[static_cast<std::size_t>(run)] = run < 2 ? -1.0 : 1.0;
  }
  OoUserModel quadratic = BuildStandardModel(1, 2, 2);
  OoCandidateCounts counts = PointExchangeD();
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  set.SetModel(&quadratic);
  set.ComputeModelPoints(true);
  set.blockIndex = 1;  // a new block for the runs
  OoFloatArray reference;
  d.GetReferencePoint(reference, true);
  EXPECT_TRUE(BuildsUntilCancelled<CancelInTheSearch>(d, set));
  EXPECT_EQ(d.GetRunCount(), 4);
  EXPECT_EQ(d.GetBlockCount(), 1);
  EXPECT_EQ(d.GetFactor(1)->RunValues()[3], 1.0);
  OoFloatArray after;
  d.GetReferencePoint(after, true);
  EXPECT_EQ(after, reference);
  EXPECT_FALSE(IsCancelRequested());
}

// Cancel pressed while the candidates are added to the search: the build
// stops with CancelException and the design is as it was (no runs, no
// block, its reference point).
TEST_F(RunOptimalBuildTest, ACancelWhileAddingTheCandidatesLeavesTheDesignAsItWas) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Build();
  OoUserModel quadratic = BuildStandardModel(1, 2, 2);
  OoCandidateCounts counts = PointExchangeD();
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  set.SetModel(&quadratic);
  set.ComputeModelPoints(true);
  set.blockIndex = 1;  // a new block for the runs
  OoFloatArray reference;
  d.GetReferencePoint(reference, true);
  EXPECT_TRUE(BuildsUntilCancelled<CancelWhileAddingCandidates>(d, set));
  EXPECT_EQ(d.GetRunCount(), 0);
  EXPECT_EQ(d.GetBlockCount(), 1);
  OoFloatArray after;
  d.GetReferencePoint(after, true);
  EXPECT_EQ(after, reference);
}
