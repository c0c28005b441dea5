#pragma once
// Case-deletion diagnostics of a mixed-model fit: every run in turn is
// deleted, the variance components and fixed effects are refitted without it
// and compared with the full fit. A run is deleted by a rank-one downdate of
// the cross products C = M'M (M = [Z | X | y]) of the OoREML, so no matrix is
// rebuilt; C is restored after every run, also when the run fails.
#include "foundation/values/OoFloatArray.h"

#include <armadillo>

#include <functional>

struct OoREML;
class OoREMLData;

// The per-run statistics of the case deletion, one entry per run, the
// missing value where not computed; what the case diagnostics of a mixed
// model copy.
struct OoMixedDiagnosticArrays {
  // Cook's distance of the fixed effects.
  OoFloatArray cooksDistance;
  // Cook's distance of the variance components ("Cook's D Random"); empty
  // when the fit has no information matrix.
  OoFloatArray randomCooksDistance;
  OoFloatArray dffits;
  OoFloatArray externallyStudentized;
  // |tr(Phi^-1 Cov_(i)) - p|.
  OoFloatArray covarianceTrace;
  // |Cov_(i)| / |Phi|.
  OoFloatArray covarianceRatio;
  // The prediction of the run by the fit without it.
  OoFloatArray deletedPrediction;
  // Residual variance of every run (the diagonal of V less that of X Cv X');
  // empty when not computed.
  arma::vec residualVariances;
  // The computation was cancelled; the runs after the cancel stay missing.
  bool cancelled = false;
};

// The case-deletion statistics of the fit the REML context was built from
// (BuildREMLContext over data, after the estimation, the fixed effects and,
// for "Cook's D Random", the Kenward-Roger tests). Runs as the cancellable job
// "Calculating Mixed Model Diagnostics"; stopRequested (empty: the
// process-wide cancel flag) is polled before every run. A refit that fails
// leaves its run missing; any other failure ends the job and reaches the
// caller. Afterwards n, C and Z'Z of reml are as before (the factor blocks
// belong to the last refit).
void CalcMixedModelDiagnostics(OoREML& reml, OoMixedDiagnosticArrays& out, OoREMLData& data,
                               const std::function<bool()>& stopRequested = {});
