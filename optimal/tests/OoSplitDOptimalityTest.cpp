// Split-plot D criterion: a hand-worked value and every change value against
// log|det(X'V^-1X)| computed from scratch with V = I + eta Z Z' inverted
// directly.
#include "optimal/criteria/OoSplitDOptimality.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

OoFactorInfo Numeric(bool hardToChange) {
  OoFactorInfo f;
  if (hardToChange) f.changeClass = kChangeClassHard;
  return f;
}

// A hard to change, B easy.
const OoModelSpace kSplitSpace({Numeric(true), Numeric(false)});
// p = 4.
const OoUserModel kInteraction("Intercept A B AB");

// log|det(X V^-1 X')| of model rows X (one per column) in whole plots
// plotOfRow, V = I + eta Z Z' built and inverted directly.
double LogDet(const arma::mat& X, const std::vector<arma::uword>& plotOfRow, double eta) {
  const arma::uword n = X.n_cols;
  arma::mat V = arma::eye(n, n);
  for (arma::uword i = 0; i < n; ++i)
    for (arma::uword j = 0; j < n; ++j)
      if (plotOfRow[i] == plotOfRow[j]) V(i, j) += eta;
  double value = 0.0;
  double sign = 0.0;
  arma::log_det(value, sign, X * arma::inv(V) * X.t());
  return value;
}

struct SplitDesign {
  std::shared_ptr<OoWorkMatrix> wm;
  std::vector<arma::uword> plots;
};

// Three whole plots at A = -1, 0.5, 1 with 3, 3 and 2 runs, and an empty
// fourth whole plot.
SplitDesign MakeSplitDesign() {
  SplitDesign d{MakeWorkMatrix(kInteraction, kSplitSpace, 1), {}};
  d.wm->SetGroups(4, 10);  // maximum sizes 3, 3, 2, 2
  const double a[3] = {-1.0, 0.5, 1.0};
  const std::vector<std::vector<double>> b = {{-1.0, 0.2, 1.0}, {-0.6, 0.9, 1.0}, {-1.0, 0.4}};
  for (int g = 0; g < 3; ++g)
    for (double bv : b[static_cast<std::size_t>(g)]) {
      d.wm->AddRow(OoFloatArray{a[g], bv}, -1, g);
      d.plots.push_back(static_cast<arma::uword>(g));
    }
  return d;
}

}  // namespace

TEST(OoSplitDOptimality, TwoWholePlotsByHand) {
  // Plots {-1, +1} and {-1, +1} of B, eta = 1, model (1, B): each plot adds
  // X_w'X_w - s s' / 3 = diag(2, 2) - diag(4, 0) / 3 = diag(2/3, 2), so the
  // information is diag(4/3, 4) and the value ln(16/3) = 1.673976434.
  auto wm = MakeWorkMatrix(OoUserModel("Intercept B"), kSplitSpace, 1);
  wm->SetGroups(2, 4);
  for (double bv : {-1.0, 1.0, -1.0, 1.0}) wm->AddRow(OoFloatArray{0, bv});
  ASSERT_EQ(wm->GetGroupOfRow(2), 1u);
  OoSplitDOptimality c(1.0);
  EXPECT_NEAR(c.Evaluate(*wm, false), std::log(16.0 / 3.0), 1e-12);
  EXPECT_NEAR(c.Evaluate(*wm, false), 1.673976434, 1e-9);
  EXPECT_EQ(c.GetName(), "D-optimal");
  EXPECT_EQ(c.GetKind(), 0);
  EXPECT_EQ(c.NoChangeValue(), 0.0);
  EXPECT_EQ(c.GroupSwapValue(*wm, 0, 1), 0.0);  // same whole plot
  EXPECT_EQ(c.TwoRowExchangeValue(*wm, 0, 2, wm->GetModelRow(1), wm->GetModelRow(3)), kLargestCriterionValue);
  EXPECT_EQ(c.CoordinateSwapValue(*wm, 0, 2, 1), kLargestCriterionValue);
  // No rows: the information is the p x p zero matrix, log|det| minus
  // infinity.
  auto empty = MakeWorkMatrix(OoUserModel("Intercept B"), kSplitSpace, 1);
  OoSplitDOptimality e(1.0);
  EXPECT_EQ(e.Evaluate(*empty, false), -std::numeric_limits<double>::infinity());
}

TEST(OoSplitDOptimality, ChangeValuesAreLogDeterminantDifferences) {
  const double eta = 0.7;
  SplitDesign d = MakeSplitDesign();
  OoWorkMatrix& wm = *d.wm;
  OoSplitDOptimality c(eta);
  const arma::mat X = wm.GetModelMatrix();
  const double base = LogDet(X, d.plots, eta);
  EXPECT_NEAR(c.Evaluate(wm, false), base, 1e-9);

  OoCandidateWorkMatrix cands(kInteraction, kSplitSpace, 1);
  cands.AddCandidate(OoFloatArray{0.5, -0.3}, 0);
  cands.AddCandidate(OoFloatArray{-0.2, 0.8}, 0);
  for (int j = 0; j < 2; ++j) {
    const arma::vec y = cands.GetModelRow(j);
    // Joining each whole plot, the empty one included.
    for (arma::uword w = 0; w < 4; ++w) {
      std::vector<arma::uword> plots = d.plots;
      plots.push_back(w);
      EXPECT_NEAR(c.AdditionValue(wm, cands, j, static_cast<std::int64_t>(w)),
                  LogDet(arma::join_rows(X, y), plots, eta) - base, 1e-9)
          << j << " " << w;
    }
    // Replacing each run within its whole plot.
    for (arma::uword i = 0; i < X.n_cols; ++i) {
      arma::mat changed = X;
      changed.col(i) = y;
      EXPECT_NEAR(c.ExchangeValue(wm, cands, static_cast<int>(i), j, 0), LogDet(changed, d.plots, eta) - base, 1e-9);
    }
  }
  // The empty whole plot: the information gains y y' / (1 + eta).
  const arma::vec y = cands.GetModelRow(0);
  double joined = 0.0;
  double sign = 0.0;
  arma::log_det(joined, sign, c.GetInformation() + y * y.t() / (1.0 + eta));
  EXPECT_NEAR(c.AdditionValue(wm, cands, 0, 3), joined - base, 1e-9);

  for (arma::uword i = 0; i < X.n_cols; ++i) {
    arma::mat without = X;
    without.shed_col(i);
    std::vector<arma::uword> plots = d.plots;
    plots.erase(plots.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_NEAR(c.RemovalValue(wm, static_cast<int>(i)), LogDet(without, plots, eta) - base, 1e-9) << i;
  }

  // B of run 4 set to -0.1: the run alone changes.
  OoFloatArray point = wm.GetPoint(4);
  point[1] = -0.1;
  arma::mat changed = X;
  changed.col(4) = wm.ModelRowOf(point);
  EXPECT_NEAR(c.CoordinateChangeValue(wm, -0.1, 4, 1), LogDet(changed, d.plots, eta) - base, 1e-9);
  // A of run 4 set to -0.25: all of whole plot 1 (runs 3-5) changes.
  changed = X;
  for (arma::uword i = 3; i < 6; ++i) {
    OoFloatArray p = wm.GetPoint(static_cast<int>(i));
    p[0] = -0.25;
    changed.col(i) = wm.ModelRowOf(p);
  }
  EXPECT_NEAR(c.CoordinateChangeValue(wm, -0.25, 4, 0), LogDet(changed, d.plots, eta) - base, 1e-9);

  // Runs 1 (plot 0) and 6 (plot 2) trade whole plots; runs 0 and 2 share one.
  std::vector<arma::uword> swapped = d.plots;
  std::swap(swapped[1], swapped[6]);
  EXPECT_NEAR(c.GroupSwapValue(wm, 1, 6), LogDet(X, swapped, eta) - base, 1e-9);
  EXPECT_EQ(c.GroupSwapValue(wm, 0, 2), 0.0);

  // Whole-plot exchange: whole plot 0 takes the settings of the candidate
  // whole plots made from the design's own.
  OoCandidateWorkMatrix plotsOfDesign(wm);
  changed = X;
  for (arma::uword i = 0; i < 3; ++i) {
    OoFloatArray p = wm.GetPoint(static_cast<int>(i));
    p[0] = plotsOfDesign.GetGroupValues(2)[0];
    changed.col(i) = wm.ModelRowOf(p);
  }
  EXPECT_NEAR(c.ExchangeValue(wm, plotsOfDesign, 0, 2, 1), LogDet(changed, d.plots, eta) - base, 1e-9);
  EXPECT_NEAR(c.ExchangeValue(wm, plotsOfDesign, 0, 0, 1), 0.0, 1e-12);

  // Every trial restored the information.
  EXPECT_NEAR(c.Evaluate(wm, false), base, 1e-9);
  EXPECT_NEAR(c.Evaluate(wm, true), base, 1e-9);
}
