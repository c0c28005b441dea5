#pragma once
// OoSplitDOptimality: the D criterion of designs run in whole plots. The
// runs of a whole plot share their hard-to-change settings and a random
// whole-plot effect, so the covariance of the runs is V = I + eta Z Z' in
// units of the residual variance (Z the incidence of runs in whole plots,
// eta the variance ratio), and the value is log|det| of the information
// matrix X'V^-1X.
//
// With compound symmetry a whole plot w of k runs contributes
// X_w'X_w - t(k) s_w s_w' to the information, s_w the sum of its model rows and
// t(k) = eta / (1 + k eta); every change value updates the kept information
// with these terms instead of building V^-1 again, and is the change of
// log|det| (no change = 0). The change operations restore the information
// before they return; the notifications do nothing, so the next use after a
// change of the work matrix recomputes from scratch.
//
// Nothing is caught or thrown here: a singular information matrix gives minus
// infinity, which no comparison takes as an improvement.
#include "optimal/criteria/OoOptimalityCriterion.h"

class OoSplitDOptimality : public OoOptimalityCriterion {
 public:
  explicit OoSplitDOptimality(double varianceRatio);
  OoSplitDOptimality(const OoSplitDOptimality&) = default;

  double Evaluate(const OoWorkMatrix& wm, bool refresh) override;
  // Not supported: kLargestCriterionValue (so is the coordinate swap).
  double TwoRowExchangeValue(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya, const arma::vec& yb) override;
  // A hard-to-change factor changes the row's whole plot; any other factor
  // the row alone.
  double CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) override;
  // wholePlot 1: whole plot row takes the settings of candidate whole plot
  // candidate; otherwise run row is replaced by the candidate.
  double ExchangeValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row, int candidate,
                       int wholePlot) override;
  // Runs a and b exchange their whole plots; 0 within one whole plot.
  double GroupSwapValue(const OoWorkMatrix& wm, int a, int b) override;
  double RemovalValue(const OoWorkMatrix& wm, int row) override;
  // The candidate joins whole plot wholePlot (a valid group index).
  double AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                       std::int64_t wholePlot) override;
  double NoChangeValue() const override { return 0.0; }
  int GetKind() const override { return kCriterionD; }
  std::unique_ptr<OoOptimalityCriterion> Clone() const override;
  bool Refresh(const OoWorkMatrix& wm, bool force) override;

  void OnRowAdded(const OoWorkMatrix&, const arma::vec&) override {}
  void OnRowRemoved(const OoWorkMatrix&, const arma::vec&, int) override {}
  void OnRowChanged(const OoWorkMatrix&, const arma::vec&, const arma::vec&, int) override {}

  // Run row replaced by the model row y within its whole plot.
  double RunReplacementValue(const OoWorkMatrix& wm, int row, const arma::vec& y);
  // Whole plot group takes new settings of its hard-to-change factors.
  double WholePlotChangeValue(const OoWorkMatrix& wm, int group, const OoFloatArray& settings);

  double GetVarianceRatio() const { return m_varianceRatio; }
  const arma::mat& GetInformation() const { return m_information; }

 private:
  // eta / (1 + k eta).
  double T(double k) const { return m_varianceRatio / (1.0 + k * m_varianceRatio); }
  // log|det| of the changed information minus the value; the saved
  // information is put back.
  double TrialChange();

  arma::mat m_information;
  double m_value = 1.0;
  arma::mat m_saved;
  double m_varianceRatio;
};

// log|det(m)| from the LU factorisation (sign dropped); 0 for an empty matrix,
// minus infinity for a singular one.
double LogAbsDeterminant(const arma::mat& m);
