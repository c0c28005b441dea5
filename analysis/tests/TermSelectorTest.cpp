// The least-squares information-criterion selector: forward on AICc, ties,
// a candidate whose fit fails, and backward on BIC.
#include "analysis/selection/TermSelector.h"
#include "analysis/tests/SelectionTestData.h"

#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VarianceComponentEstimation.h"

#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoStepwiseChoices.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using selectiontest::Factorial22;
using selectiontest::IncludedNames;
using selectiontest::kReplicatedY;
using selectiontest::LogRecorder;

// -2 ln L of a least-squares fit with the maximum-likelihood variance RSS / n.
double Minus2LogLikelihood(double rss, int n) { return n * (std::log(2.0 * std::numbers::pi * rss / n) + 1.0); }
double AICc(double rss, int n, int k) {
  return Minus2LogLikelihood(rss, n) + 2.0 * k + 2.0 * k * (k + 1) / (n - k - 1);
}
double BIC(double rss, int n, int k) { return Minus2LogLikelihood(rss, n) + k * std::log(static_cast<double>(n)); }

class TermSelectorTest : public ::testing::Test {
 protected:
  TermSelectorTest() : m_space(std::vector<OoFactorInfo>(2)) {}
  OoModelSpace m_space;
};

// Replicated 2^2 from the intercept (RSS 35.5, k 1): adding A leaves RSS 11
// (k 2), B or AB 31; AICc prefers A. From intercept + A, B would leave 6.5
// on k 3, whose AICc is above the bar: nothing more enters.
TEST_F(TermSelectorTest, ForwardOnAICcEntersA) {
  auto data = Factorial22(kReplicatedY, 2);
  auto selector =
      MakeInfoCriteriaTermSelectorOLS(data, &m_space, OoStepwiseChoices::kForward, OoStepwiseChoices::kAICc);
  selector->Initialize();
  LogRecorder log;
  const std::vector<OoSelectionStep> steps = selector->Select(log.Callback(), 6, false, nullptr);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "A");
  EXPECT_EQ(steps[0].criterionCode, OoStepwiseChoices::kAICc);
  EXPECT_NEAR(steps[0].criterionValue, AICc(11.0, 8, 2), 1e-9);
  EXPECT_NEAR(steps[0].GetValue(), steps[0].criterionValue, 0.0);
  EXPECT_EQ(steps[0].residual.ss, 1.0);
  EXPECT_TRUE(steps[0].added);
  EXPECT_EQ(IncludedNames(*data), (std::vector<std::string>{"Intercept", "A"}));

  const std::vector<OoSelectionStep> none = selector->Select(log.Callback(), 6, false, nullptr);
  EXPECT_TRUE(none.empty());
  EXPECT_GT(AICc(6.5, 8, 3), AICc(11.0, 8, 2));  // why nothing entered
  EXPECT_FALSE(selector->ContinueStepwise());
}

// y = (0, 0, 0, 2, 1, 1, 1, 3): A, B and AB each have SS 2 (RSS 6 after any
// one of them, 8 for the intercept alone). On BIC each beats the intercept
// equally: the first, A, wins.
TEST_F(TermSelectorTest, FirstOfEqualValuesWins) {
  auto data = Factorial22(OoFloatArray{0, 0, 0, 2, 1, 1, 1, 3}, 2);
  auto selector =
      MakeInfoCriteriaTermSelectorOLS(data, &m_space, OoStepwiseChoices::kStepwise, OoStepwiseChoices::kBIC);
  selector->Initialize();
  EXPECT_FALSE(selector->IsBackward());
  LogRecorder log;
  const std::vector<OoSelectionStep> steps = selector->Select(log.Callback(), 6, false, nullptr);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "A");
  EXPECT_NEAR(steps[0].criterionValue, BIC(6.0, 8, 2), 1e-9);
  ASSERT_LT(BIC(6.0, 8, 2), BIC(8.0, 8, 1));
}

// A candidate whose fit throws is logged, keeps a missing value and the
// others are still compared.
class FailingOnB : public InfoCriteriaTermSelectorOLS {
 public:
  using InfoCriteriaTermSelectorOLS::InfoCriteriaTermSelectorOLS;
  void FitCandidate(OoSelectionStep& step, const OoUserModel& model, const std::shared_ptr<OoTaskProgress>& progress,
                    const SelectionLogCallback& log) override {
    if (step.term == OoModelTerm("B")) throw std::runtime_error("no fit");
    InfoCriteriaTermSelectorOLS::FitCandidate(step, model, progress, log);
  }
};

TEST_F(TermSelectorTest, FailedFitIsLoggedAndTheOthersCompared) {
  auto data = Factorial22(kReplicatedY, 2);
  data->terms[1]->included = true;  // A in the model: B and AB compete (RSS 6.5 each)
  auto decomposition = std::make_shared<OoHouseTermDecomposition>(data->X, data->response);
  FailingOnB selector(decomposition, data, &m_space, OoStepwiseChoices::kForward, OoStepwiseChoices::kBIC);
  selector.Initialize();
  LogRecorder log;
  const std::vector<OoSelectionStep> steps = selector.Select(log.Callback(), 6, false, nullptr);
  EXPECT_TRUE(log.Has("Unable to estimate BIC for term B.", true, false));
  // BIC(6.5, 8, 3) = 27.28 < BIC(11, 8, 2) = 29.41: AB enters in B's place.
  ASSERT_LT(BIC(6.5, 8, 3), BIC(11.0, 8, 2));
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "AB");
}

// Backward on BIC: y = 10 + 2A + B over the replicated 2^2, the first run
// 1 above and 1 below in its two replicates: SS A 32, B 8, AB 0, pure error
// 2. The full model (RSS 2, k 4) loses its BIC penalty for AB without any
// loss of fit (RSS 2, k 3); without B the RSS would be 10.
TEST_F(TermSelectorTest, BackwardOnBICRemovesTheUselessTerm) {
  auto data = Factorial22(OoFloatArray{8, 11, 9, 13, 6, 11, 9, 13}, 2);
  auto selector =
      MakeInfoCriteriaTermSelectorOLS(data, &m_space, OoStepwiseChoices::kBackward, OoStepwiseChoices::kBIC);
  selector->Initialize();
  ASSERT_TRUE(selector->IsBackward());
  LogRecorder log;
  const std::vector<OoSelectionStep> steps = selector->Select(log.Callback(), 0, false, nullptr);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "AB");
  EXPECT_FALSE(steps[0].added);
  EXPECT_NEAR(steps[0].criterionValue, BIC(2.0, 8, 3), 1e-9);
  EXPECT_EQ(IncludedNames(*data), (std::vector<std::string>{"Intercept", "A", "B"}));
  EXPECT_TRUE(log.Has("*** Selecting AB to be excluded from the final model (BIC = " +
                          (boost::format("%1%") % steps[0].criterionValue).str() + ").",
                      false, false));
}

// Split plot: four whole plots of two runs, A per plot, B within (the data
// of the REML tests), intercept forced, A, B and AB as candidates.
std::shared_ptr<OoREMLData> SplitPlot(const arma::mat& x, const std::vector<const char*>& names) {
  OoFloatArray response{5.7, 7.6, 9.6, 14.1, 6.8, 10, 7.9, 11.7};
  auto data = std::make_shared<OoREMLData>(&response);
  data->X = OoColumnIndexedMatrix(x);
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  data->terms.back()->forced = true;
  for (std::size_t i = 0; i < names.size(); ++i)
    data->terms.push_back(
        std::make_shared<OoRegressionTerm>(OoModelTerm(names[i]), static_cast<std::int64_t>(i + 1), 1));
  OoLevelLabels labels(2);
  for (int g = 0; g < 4; ++g) labels[1].insert(labels[1].end(), {g, g});
  BuildRandomTerms(*data, labels);
  data->useML = true;
  return data;
}

const arma::vec kA = {-1, -1, 1, 1, -1, -1, 1, 1};
const arma::vec kB = {-1, 1, -1, 1, -1, 1, -1, 1};

// The ML selector's value of a candidate is the AICc of the ML fit of the
// current columns with the candidate's: the value of A entering equals that
// of an ML fit of intercept + A made directly.
TEST_F(TermSelectorTest, MaximumLikelihoodCandidateIsTheFitOfItsColumns) {
  auto data = SplitPlot(arma::join_rows(arma::ones(8), kA, kB, kA % kB), {"A", "B", "AB"});
  auto selector = MakeInfoCriteriaTermSelectorML(data, &m_space, OoStepwiseChoices::kForward, OoStepwiseChoices::kAICc);
  selector->Initialize();
  LogRecorder log;
  selector->Select(log.Callback(), 6, false, nullptr);

  auto direct = SplitPlot(arma::join_rows(arma::ones(8), kA), {"A"});
  OoREML reml;
  BuildREMLContext(reml, *direct);
  EstimateVarianceComponents(reml, *direct, {}, false);
  const double expected = direct->GetAICc();
  ASSERT_FALSE(IsMissing(expected));
  EXPECT_TRUE(log.Has("   A: AICc = " + (boost::format("%1%") % expected).str(), true, false));
}

// A Kenward-Roger backward call whose refits all fail removes the first
// eligible term: the missing value exceeds alpha out.
class KRFailing : public KRTermSelector {
 public:
  using KRTermSelector::KRTermSelector;
  void FitCandidate(OoSelectionStep&, const OoUserModel&, const std::shared_ptr<OoTaskProgress>&,
                    const SelectionLogCallback&) override {
    throw std::runtime_error("KR failed: singular");
  }
};

TEST_F(TermSelectorTest, KenwardRogerBackwardRemovesAFailedTermFirst) {
  auto data = SplitPlot(arma::join_rows(arma::ones(8), kA, kB, kA % kB), {"A", "B", "AB"});
  auto decomposition = std::make_shared<OoHouseTermDecomposition>(data->X, data->response);
  KRFailing selector(decomposition, data, &m_space, kMissingValue, 0.1);
  selector.Initialize();
  ASSERT_TRUE(selector.IsBackward());
  LogRecorder log;
  const std::vector<OoSelectionStep> steps = selector.Select(log.Callback(), 0, false, nullptr);
  EXPECT_TRUE(log.Has("Searching for a term with p-value < 0.1", true, false));
  EXPECT_TRUE(log.Has("Unable to estimate p-value for term A.", true, false));
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].name, "A");
  EXPECT_TRUE(IsMissing(steps[0].GetValue()));
  EXPECT_EQ(IncludedNames(*data), (std::vector<std::string>{"Intercept", "B", "AB"}));
}

}  // namespace
