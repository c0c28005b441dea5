// Power of a planned design: the structural scaling of a term's information,
// the F-test power, and the least-squares and generalized least-squares
// calculators.
#include "analysis/power/OoPowerGLS.h"
#include "analysis/power/OoPowerOLS.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/OoRandomTerm.h"

#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<OoFactorInfo> Factors(const std::vector<int>& kinds) {
  std::vector<OoFactorInfo> factors(kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) factors[i].kind = kinds[i];
  return factors;
}

struct TermSpec {
  std::string text;  // "Intercept" or a factor-letter term
  std::int64_t first;
  int count;
};

std::shared_ptr<OoXRegressData> MakeData(const arma::mat& x, const std::vector<TermSpec>& terms) {
  auto data = std::make_shared<OoXRegressData>();
  data->X = OoColumnIndexedMatrix(x);
  for (const TermSpec& t : terms) {
    OoModelTerm term = t.text == "Intercept" ? OoModelTerm::OfKind(kTermIntercept) : OoModelTerm(t.text);
    data->terms.push_back(std::make_shared<OoRegressionTerm>(std::move(term), t.first, t.count));
  }
  return data;
}

// The 2^2 factorial replicated twice: intercept, A, B; X'X = 8 I.
arma::mat ReplicatedFactorial() {
  arma::mat x(8, 3);
  for (arma::uword r = 0; r < 8; ++r) {
    x(r, 0) = 1.0;
    x(r, 1) = r % 2 == 0 ? -1.0 : 1.0;
    x(r, 2) = (r / 2) % 2 == 0 ? -1.0 : 1.0;
  }
  return x;
}
const std::vector<TermSpec> kMainEffects{{"Intercept", 0, 1}, {"A", 1, 1}, {"B", 2, 1}};

// The noncentral F tail and the critical value are approximations (Poisson
// sums to 0.99999 of the weight, a root search to 1e-6): percent to 2e-3.
constexpr double kPowerTolerance = 2e-3;

TEST(ScaleTermInformation, ByKindsDegreeAndShape) {
  const auto process = Factors({kFactorNumeric, kFactorNumeric});
  const auto mixture = Factors({kFactorMixture, kFactorMixture, kFactorMixture});
  const auto combined = Factors({kFactorMixture, kFactorMixture, kFactorNumeric});
  const double x = 3.0;
  const double r = 4.0 * x;
  const struct {
    const char* term;
    const std::vector<OoFactorInfo>* factors;
    double expected;
  } cases[] = {
      {"A", &process, x},
      {"AB", &process, x},
      {"A^2B", &process, x},
      {"A^2", &process, r},
      {"A^2B^2", &process, r},
      {"A", &mixture, r},
      {"AB", &mixture, r},
      {"A^2", &mixture, 16.0 * r},
      {"A^3", &mixture, 729.0 * r},
      {"ABC", &mixture, r},
      {"A^2B", &mixture, 45.5625 * r},
      {"AB(A-B)", &mixture, 28.444444444444443 * r},
      {"AC", &combined, 0.25 * r},
      {"ABC", &combined, 4.0 * r},
      {"AC^2", &combined, r},
      {"A^2C", &combined, 0.25 * r},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ScaleTermInformation(x, OoModelTerm(c.term), *c.factors), c.expected) << c.term;
  EXPECT_TRUE(IsMissing(ScaleTermInformation(kMissingValue, OoModelTerm("A"), process)));
  EXPECT_DOUBLE_EQ(ScaleTermInformation(x, OoModelTerm("A"), Factors({kFactorCategoric})), x);
}

TEST(PowerPercent, CentralWithoutNoncentrality) {
  // R: 100 * (1 - pf(qf(0.95, 1, 5), 1, 5, ncp = 8)); R's noncentral F is
  // good to 1e-9, 1e-7 in percent.
  EXPECT_NEAR(PowerPercent(1, 5, 8.0, 0.05), 62.280267448113506, 1e-6);
  EXPECT_NEAR(PowerPercent(1, 5, 0.0, 0.05), 5.0, 1e-10);
  EXPECT_NEAR(PowerPercent(1, 5, 2e-12, 0.05), 5.0, 1e-10);
  EXPECT_TRUE(IsMissing(PowerPercent(1, 0.0, 8.0, 0.05)));
}

TEST(OoPowerOLS, ReplicatedFactorialMainEffects) {
  auto data = MakeData(ReplicatedFactorial(), kMainEffects);
  const auto factors = Factors({kFactorNumeric, kFactorNumeric});
  std::unique_ptr<OoPowerBase> power;
  // Effect sizes delta / sigma = 1 and 2; residual df 8 - 3 = 5.
  CreatePowerOLS(power, data, {1.0, 2.0}, 0.05, 5, factors);
  power->Calculate();

  const auto& ols = dynamic_cast<const OoPowerOLS&>(*power);
  EXPECT_NEAR(ols.GetTermInformation()[1], 8.0, 1e-10);
  EXPECT_NEAR(ols.GetTermInformation()[2], 8.0, 1e-10);
  EXPECT_TRUE(IsMissing(ols.GetTermInformation()[0]));
  EXPECT_TRUE(data->terms[0]->powers.empty());  // the intercept gets none
  for (int t = 1; t <= 2; ++t) {
    const std::vector<double>& powers = data->terms[t]->powers;
    ASSERT_EQ(powers.size(), 2u);
    // lambda = s^2 8 / 4. R: 100 * (1 - pf(qf(0.95, 1, 5), 1, 5, ncp = 2)), ncp = 8.
    EXPECT_NEAR(powers[0], 21.141408774910253, kPowerTolerance);
    EXPECT_NEAR(powers[1], 62.280267448113506, kPowerTolerance);
  }
}

// Vertices of the three-component simplex, each twice; Scheffe linear blends.
// X'X = 2 I, so v'Sv = (1 + 1/4 + 1/4) / 2 = 3/4 and the information is 4/3,
// scaled by 4 for a blend: lambda = 2^2 (16/3) / 4.
TEST(OoPowerOLS, LinearBlendsAsContrasts) {
  const arma::mat x = arma::join_cols(arma::eye(3, 3), arma::eye(3, 3));
  auto data = MakeData(x, {{"A", 0, 1}, {"B", 1, 1}, {"C", 2, 1}});
  for (const auto& term : data->terms) term->linearMixture = true;
  const auto factors = Factors({kFactorMixture, kFactorMixture, kFactorMixture});
  std::unique_ptr<OoPowerBase> power;
  CreatePowerOLS(power, data, {2.0}, 0.05, 3, factors);
  power->Calculate();
  const auto& ols = dynamic_cast<const OoPowerOLS&>(*power);
  for (int t = 0; t < 3; ++t) {
    EXPECT_NEAR(ols.GetTermInformation()[t], 4.0 / 3.0, 1e-10);
    ASSERT_EQ(data->terms[t]->powers.size(), 1u);
    // R: 100 * (1 - pf(qf(0.95, 1, 3), 1, 3, ncp = 16/3))
    EXPECT_NEAR(data->terms[t]->powers[0], 36.108271284283525, kPowerTolerance);
  }
}

// A three-level categoric factor with 3, 2 and 1 runs: the information is
// the smallest comparison of the partial sums of squares, 17/6
// (OoPartialSSRegressionTest), with 2 numerator df.
TEST(OoPowerOLS, CategoricFactorUsesThePartialSumsOfSquares) {
  const arma::mat x{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 0, 1}, {1, 0, 1}, {1, -1, -1}};
  auto data = MakeData(x, {{"Intercept", 0, 1}, {"A", 1, 2}});
  data->terms[1]->powerMatrix.reset(new arma::mat(arma::vec{1, 1, 1, -1, -1, 0}));
  const auto factors = Factors({kFactorCategoric});
  std::unique_ptr<OoPowerBase> power;
  CreatePowerOLS(power, data, {2.0}, 0.05, 3, factors);
  power->Calculate();
  const auto& ols = dynamic_cast<const OoPowerOLS&>(*power);
  EXPECT_NEAR(ols.GetTermInformation()[1], 17.0 / 6.0, 1e-10);
  EXPECT_EQ(ols.GetInverseCrossProduct().GetColumnCount(), 0u);
  ASSERT_EQ(data->terms[1]->powers.size(), 1u);
  // R: 100 * (1 - pf(qf(0.95, 2, 3), 2, 3, ncp = 17/6))
  EXPECT_NEAR(data->terms[1]->powers[0], 14.517331755401807, kPowerTolerance);
}

// With a categoric factor present a numeric term takes its information from
// the partial sums of squares too: B's column on the rest of the model, which
// is 1 / [(X'X)^-1]_BB. R, X = cbind(1, A1, A2, B):
// 1 / solve(crossprod(X))[4, 4] = 4; for A the smallest of its columns and its
// comparison on (1, B): sum(resid(lm(A2 ~ B))^2) = 74/29.
TEST(OoPowerOLS, NumericTermsBesideACategoricFactor) {
  const arma::mat x{{1, 1, 0, -1}, {1, 1, 0, 1}, {1, 1, 0, 0}, {1, 0, 1, -1}, {1, 0, 1, 1}, {1, -1, -1, 1}};
  auto data = MakeData(x, {{"Intercept", 0, 1}, {"A", 1, 2}, {"B", 3, 1}});
  data->terms[1]->powerMatrix.reset(new arma::mat(arma::vec{1, 1, 1, -1, -1, 0}));
  const auto factors = Factors({kFactorCategoric, kFactorNumeric});
  std::unique_ptr<OoPowerBase> power;
  CreatePowerOLS(power, data, {2.0}, 0.05, 2, factors);
  power->Calculate();
  const auto& ols = dynamic_cast<const OoPowerOLS&>(*power);
  EXPECT_NEAR(ols.GetTermInformation()[1], 74.0 / 29.0, 1e-10);
  EXPECT_NEAR(ols.GetTermInformation()[2], 4.0, 1e-10);
  ASSERT_EQ(data->terms[2]->powers.size(), 1u);
  // R: 100 * (1 - pf(qf(0.95, 1, 2), 1, 2, ncp = 4))
  EXPECT_NEAR(data->terms[2]->powers[0], 21.830707562549435, kPowerTolerance);
}

TEST(OoPowerOLS, InputsAreCheckedInOrderBeforeAnyWork) {
  const auto factors = Factors({kFactorNumeric, kFactorNumeric});
  const struct {
    int residualDf;
    double alpha;
    std::vector<double> sizes;
    const char* message;
  } cases[] = {
      {0, kMissingValue, {}, "Not defined when the residual degrees of freedom are 0."},
      {5, kMissingValue, {}, "Alpha is undefined."},
      {5, 0.05, {}, "Effect size is undefined."},
  };
  for (const auto& c : cases) {
    auto data = MakeData(ReplicatedFactorial(), kMainEffects);
    std::unique_ptr<OoPowerBase> power;
    CreatePowerOLS(power, data, c.sizes, c.alpha, c.residualDf, factors);
    try {
      power->Calculate();
      ADD_FAILURE() << "no exception for " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    for (const auto& term : data->terms) EXPECT_TRUE(term->powers.empty());
  }
}

// Four whole plots of two runs: A varies between whole plots (-1, 1, -1, 1),
// B within each (-1, 1); variance ratio 1. A block of V^-1 is I - J/3, so a
// whole-plot column gives 2 - 4/3 per whole plot and A's information is 8/3;
// B's is 8 (J B = 0). Intercept and A test on the whole-plot residual 4 - 2,
// B on the subplot residual 8 - 4 - 1.
struct SplitPlot {
  std::shared_ptr<OoXRegressData> data;
  arma::Mat<std::int16_t> Z;
  OoRandomTermList groups;

  explicit SplitPlot(arma::uword runsPerGroup = 2, arma::uword groupCount = 4) {
    const arma::uword n = runsPerGroup * groupCount;
    arma::mat x(n, 3);
    Z.zeros(n, groupCount);
    for (arma::uword r = 0; r < n; ++r) {
      const arma::uword g = r / runsPerGroup;
      x(r, 0) = 1.0;
      x(r, 1) = g % 2 == 0 ? -1.0 : 1.0;
      x(r, 2) = r % 2 == 0 ? -1.0 : 1.0;
      Z(r, g) = 1;
    }
    data = MakeData(x, kMainEffects);
    data->terms[0]->stratum = 1;
    data->terms[1]->stratum = 1;
    auto group = std::make_shared<OoRandomTerm>(0, groupCount, 1, "Group");
    group->BuildStructure(Z);
    group->varianceComponent = 1.0;
    groups.push_back(group);
  }
};

TEST(OoPowerGLS, WholePlotAndSubplotTerms) {
  SplitPlot design;
  const auto factors = Factors({kFactorNumeric, kFactorNumeric});
  std::unique_ptr<OoPowerBase> power;
  CreatePowerGLS(power, design.data, design.Z, design.groups, {0.0, 2.0}, 0.05, factors);
  power->Calculate();
  EXPECT_TRUE(design.data->terms[0]->powers.empty());
  const std::vector<double>& a = design.data->terms[1]->powers;
  const std::vector<double>& b = design.data->terms[2]->powers;
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  // No noncentrality: the central tail, 100 alpha.
  EXPECT_NEAR(a[0], 5.0, 1e-9);
  EXPECT_NEAR(b[0], 5.0, 1e-9);
  // R: 100 * (1 - pf(qf(0.95, 1, 2), 1, 2, ncp = 8/3))
  EXPECT_NEAR(a[1], 16.580934111320044, 1e-6);
  // R: 100 * (1 - pf(qf(0.95, 1, 3), 1, 3, ncp = 8))
  EXPECT_NEAR(b[1], 49.002729632231834, 1e-6);
}

TEST(OoPowerGLS, OwnDenominatorDfAndDenominatorOfZero) {
  SplitPlot design;
  design.data->terms[1]->denominatorDf = 5.0;
  design.data->terms[2]->denominatorDf = 0.0;
  const auto factors = Factors({kFactorNumeric, kFactorNumeric});
  std::unique_ptr<OoPowerBase> power;
  CreatePowerGLS(power, design.data, design.Z, design.groups, {2.0}, 0.05, factors);
  power->Calculate();
  ASSERT_EQ(design.data->terms[1]->powers.size(), 1u);
  // R: 100 * (1 - pf(qf(0.95, 1, 5), 1, 5, ncp = 8/3))
  EXPECT_NEAR(design.data->terms[1]->powers[0], 26.507799611391402, 1e-6);
  EXPECT_TRUE(design.data->terms[2]->powers.empty());
}

// B's categoric comparisons, here half its own column: its adjusted
// noncentrality is 8 / 4 = 2 and the weakest column decides; one numerator df
// (the term's own column count).
TEST(OoPowerGLS, AppendedComparisonsCanBeTheWeakest) {
  SplitPlot design;
  design.data->terms[2]->powerMatrix.reset(new arma::mat(0.5 * design.data->X.ToArmaMatrix().col(2)));
  const auto factors = Factors({kFactorNumeric, kFactorNumeric});
  std::unique_ptr<OoPowerBase> power;
  CreatePowerGLS(power, design.data, design.Z, design.groups, {2.0}, 0.05, factors);
  power->Calculate();
  ASSERT_EQ(design.data->terms[2]->powers.size(), 1u);
  // R: 100 * (1 - pf(qf(0.95, 1, 3), 1, 3, ncp = 2))
  EXPECT_NEAR(design.data->terms[2]->powers[0], 17.209290693275914, 1e-6);
}

// A fitted V^-1 in the data is used in place of the one built from the
// groups: with the identity, A's information is that of least squares, 8.
TEST(OoPowerGLS, FittedInverseCovarianceOfTheData) {
  SplitPlot design;
  auto reml = std::make_shared<OoREMLData>();
  reml->X = design.data->X;
  reml->terms = design.data->terms;
  reml->vInverse = std::make_shared<block_mat>(block_mat::FromDense(arma::eye(8, 8)));
  const auto factors = Factors({kFactorNumeric, kFactorNumeric});
  std::unique_ptr<OoPowerBase> power;
  CreatePowerGLS(power, reml, design.Z, design.groups, {2.0}, 0.05, factors);
  power->Calculate();
  ASSERT_EQ(reml->terms[1]->powers.size(), 1u);
  // R: 100 * (1 - pf(qf(0.95, 1, 2), 1, 2, ncp = 8))
  EXPECT_NEAR(reml->terms[1]->powers[0], 35.679596943423121, 1e-6);
}

TEST(OoPowerGLS, InputsAreCheckedInOrderBeforeAnyWork) {
  const auto factors = Factors({kFactorNumeric, kFactorNumeric});
  const struct {
    arma::uword runsPerGroup;
    double alpha;
    std::vector<double> sizes;
    const char* message;
  } cases[] = {
      // One run per whole plot leaves no subplot residual.
      {1, kMissingValue, {}, "Alpha is undefined."},
      {1, 0.05, {}, "Effect size is undefined."},
      {1, 0.05, {2.0}, "Not defined when the residual degrees of freedom are 0."},
  };
  for (const auto& c : cases) {
    SplitPlot design(c.runsPerGroup, 8);
    std::unique_ptr<OoPowerBase> power;
    CreatePowerGLS(power, design.data, design.Z, design.groups, c.sizes, c.alpha, factors);
    try {
      power->Calculate();
      ADD_FAILURE() << "no exception for " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    for (const auto& term : design.data->terms) EXPECT_TRUE(term->powers.empty());
  }
}

// The power runs on the calling thread with a Cancel pressed as it starts.
class CancelledAtTheStart {
 public:
  CancelledAtTheStart() {
    SetJobsRunInline(true);
    SetInlineJobRunner([](const std::function<void()>& job) {
      SetCancelRequested(true);
      job();
    });
  }
  ~CancelledAtTheStart() {
    SetInlineJobRunner(nullptr);
    SetCancelRequested(false);
    SetJobsRunInline(false);
  }
  CancelledAtTheStart(const CancelledAtTheStart&) = delete;
  CancelledAtTheStart& operator=(const CancelledAtTheStart&) = delete;
};

// A Cancel during the calculation (the noncentralities of a categoric
// factor's partial sums of squares, or the mixed-model power) ends it with a
// CancelException, no power written.
TEST(OoPowerOLS, ACancelEndsTheCalculationWithNoPowers) {
  const arma::mat x{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 0, 1}, {1, 0, 1}, {1, -1, -1}};
  auto data = MakeData(x, {{"Intercept", 0, 1}, {"A", 1, 2}});
  data->terms[1]->powerMatrix.reset(new arma::mat(arma::vec{1, 1, 1, -1, -1, 0}));
  const auto factors = Factors({kFactorCategoric});
  std::unique_ptr<OoPowerBase> power;
  CreatePowerOLS(power, data, {2.0}, 0.05, 3, factors);
  const CancelledAtTheStart cancel;
  EXPECT_THROW(power->Calculate(), CancelException);
  EXPECT_TRUE(data->terms[1]->powers.empty());
}

TEST(OoPowerGLS, ACancelEndsTheCalculationWithNoPowers) {
  SplitPlot design;
  const auto factors = Factors({kFactorNumeric, kFactorNumeric});
  std::unique_ptr<OoPowerBase> power;
  CreatePowerGLS(power, design.data, design.Z, design.groups, {2.0}, 0.05, factors);
  const CancelledAtTheStart cancel;
  EXPECT_THROW(power->Calculate(), CancelException);
  EXPECT_TRUE(design.data->terms[1]->powers.empty());
  EXPECT_TRUE(design.data->terms[2]->powers.empty());
}

}  // namespace
