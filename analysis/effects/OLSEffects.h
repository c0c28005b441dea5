#pragma once
// OLSEffects: the effects of a response analysed by least squares. One error
// stratum: results are stored under both 0 and 5.
#include "analysis/effects/OoEffects.h"

class OLSEffects : public OoEffects {
 public:
  OLSEffects(OoDesign* design, std::shared_ptr<OoResponseInfo> response, OoUserModel* fullModel,
             OoAnalysisData* analysis, bool squaredOrderRows)
      : OoEffects(design, std::move(response), fullModel, analysis, squaredOrderRows) {}

  // The effects fit, its alias names, the terms' partial sums of squares
  // and VIFs, the residual of the fit and whether the terms are orthogonal.
  void Calculate(const OoFloatArray& responseValues, const OoUserModel& estimateModel, const OoUserModel& designModel,
                 const OoUserModel& errorModel) override;
  // The residual of a fresh least-squares fit of the model (the stratum is
  // not used).
  OoSumSquares GetStratumError(int stratum, const OoUserModel& model) const override;
  double GetResidualSS() const override { return errorSS; }
  bool CanShowEffects(const OoUserModel& /*model*/) const override { return true; }
  bool IsTermInStratum(const OoModelTerm& /*term*/, int /*stratum*/) const override { return true; }
};
