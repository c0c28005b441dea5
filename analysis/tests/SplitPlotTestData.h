#pragma once
// The split-plot REML fixture of the mixed-model tests: four whole plots of
// two runs, A set per plot and B within, model A + B + AB, response y. R's
// REML fit of it (MixedModelDiagnosticsTest.cpp) has sigma_wp^2 = 1.68 and
// sigma^2 = 0.2725.
#include "analysis/mixed/KenwardRogerTests.h"
#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"

#include <armadillo>

#include <memory>
#include <vector>

namespace splitplottest {

inline const std::vector<double> kY = {5.7, 7.6, 9.6, 14.1, 6.8, 10, 7.9, 11.7};

// The data before any estimation: X, the terms and the whole-plot random term.
inline std::shared_ptr<OoREMLData> SplitPlot() {
  const arma::vec A = {-1, -1, 1, 1, -1, -1, 1, 1};
  const arma::vec B = {-1, 1, -1, 1, -1, 1, -1, 1};
  OoFloatArray response;
  for (double v : kY) response.push_back(v);
  auto data = std::make_shared<OoREMLData>(&response);
  data->X = OoColumnIndexedMatrix(arma::mat(arma::join_rows(arma::join_rows(arma::ones(8), A), B, A % B)));
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  const char* names[] = {"A", "B", "AB"};
  for (int i = 0; i < 3; ++i)
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm(names[i]), i + 1, 1));
  OoLevelLabels labels(2);
  for (int g = 0; g < 4; ++g) {
    labels[1].push_back(g);
    labels[1].push_back(g);
  }
  BuildRandomTerms(*data, labels);
  return data;
}

// The analysis' order: estimation, fixed effects, V inverse, the fixed-effect
// covariance and, with tests, the Kenward-Roger step that writes the
// information matrix.
inline void Fit(OoREML& reml, OoREMLData& data, bool tests) {
  BuildREMLContext(reml, data);
  EstimateVarianceComponents(reml, data, {}, true);
  reml.ComputeFixedEffects(data, kMissingValue);
  StoreVInverse(data, kMissingValue);
  reml.ComputeFixedEffectsCovariance(data);
  if (tests) {
    AssignStrata(data, 0);
    std::unique_ptr<arma::mat> adjusted;
    CalcMixedModelHypothesisTests(reml, adjusted, &data);
  }
}

// The data fitted without the tests, its residuals computed.
inline std::shared_ptr<OoREMLData> FittedSplitPlot() {
  auto data = SplitPlot();
  OoREML reml;
  Fit(reml, *data, false);
  data->ComputeResiduals();
  return data;
}

}  // namespace splitplottest
