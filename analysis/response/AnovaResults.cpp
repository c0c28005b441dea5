/*
 * Stores the fit summary of one response and derives further statistics from it on request.
 * SetFitStatistics copies the sums of squares first and computes from those copies; the
 * information criteria and predicted R-squared are worked out at each call from the stored fields,
 * so they need the fit stored beforehand. The recalculation check compares stored settings with
 * the current preferences.
 */
#include "analysis/response/AnovaResults.h"

#include "analysis/regression/OoFitTotals.h"
#include "numerics/FitStatistics.h"
#include "preferences/groups/OoMathPrefs.h"

AnovaResults::AnovaResults()
    : categoricalEquationLimit(OoMathPrefs::GetMaxCategoricalEqns()), coxEquation(std::make_unique<OoCoxEquation>()) {}

AnovaResults::~AnovaResults() = default;

double AnovaResults::SetFitStatistics(const OoFitTotals& totals, const OoXRegressData& data) {
  mean = totals.mean;
  correctedTotal = totals.correctedTotal;
  residual = data.residual;
  model = totals.model;
  // Must precede both R-squared calls, which read this row; only the sum of squares is reset, the
  // df stay.
  if (model.ss <= 0.0) model.ss = 0.0;
  rSquared = RSquaredFromSS(residual, model);
  adjustedRSquared = residual.AdjustedRSquared(model);
  logLikelihood = LogLikelihoodNormal(correctedTotal.df + 1, residual, true);
  fitted = 1;
  return logLikelihood;
}

namespace {

// The parameters counted by the information criteria.
int ParameterCount(const AnovaResults& results) {
  // Column index 0 is a valid intercept, hence >= 0: model df 3, block df 1 and intercept column 0
  // give 5.
  return results.model.df + results.blocks.df + (results.modelMatrixShape.interceptColumn >= 0 ? 1 : 0);
}

}  // namespace

double AnovaResults::GetAICc() const {
  const int k = ParameterCount(*this);
  return Aicc(Aic(logLikelihood, k), correctedTotal.df + 1, k);
}

double AnovaResults::GetBIC() const { return Bic(logLikelihood, correctedTotal.df + 1, ParameterCount(*this)); }

// SetFitStatistics does not set press, so it must be filled separately.
double AnovaResults::GetPredRSquared() const { return RSquaredFromTotal(residual, model, press); }

const OoAnovaTableData& AnovaResults::GetActualEquation() const {
  // The reference points into this record and must not outlive it.
  return analysisCoding == 2 ? fittedEquation : actualEquation;
}

const OoAnovaTableData& AnovaResults::GetRealEquation() const {
  return analysisCoding == 1 ? fittedEquation : realEquation;
}

bool AnovaResults::NeedsRecalculation() const {
  const int inForce = categoricSSSource == 1 ? OoMathPrefs::GetCategoricSSType() : OoMathPrefs::GetNumericSSType();
  return inForce != ssType || OoMathPrefs::GetMaxCategoricalEqns() != categoricalEquationLimit;
}

OoRegressionTermList AnovaResults::GetTermList() const {
  return regressionData ? regressionData->terms : OoRegressionTermList();
}
