#pragma once
// What the prediction evaluator reads of a mixed-model (REML) fit. The fit's
// record (OoREMLData) belongs to the mixed-model analysis above this folder,
// which installs these readers (InstallMixedModelReaders in
// analysis/mixed/MixedModelBinding.h) before it binds a fit to an evaluator:
// the evaluator holds the record without reading it itself.
#include <armadillo>

#include <utility>

class OoREMLData;

struct MixedModelReaders {
  // The sum of the fit's estimated variance components and its residual
  // degrees of freedom (the runs less the estimable fixed columns, not below 0).
  std::pair<double, double> (*varianceAndResidualDf)(const OoREMLData& data) = nullptr;
  // The Kenward-Roger degrees of freedom of the prediction row'beta of the
  // fit, covariance being the fixed-effect covariance over the row's columns;
  // 0 when they cannot be computed.
  double (*degreesOfFreedom)(const arma::vec& row, const arma::mat& covariance, const OoREMLData& data) = nullptr;
};

// Installs the readers; a later call replaces them. Safe from any thread.
void SetMixedModelReaders(const MixedModelReaders& readers);

// The installed readers; both null before any were installed.
MixedModelReaders GetMixedModelReaders();
