#pragma once
// MixedModelEffects: the effects of a response whose runs span more than one
// group of hard-to-change settings. Every term is assigned to the error
// stratum that tests it in a REML fit (1 whole plot, 0 split plot); each
// stratum gets its own effect standard error, residual degrees of freedom and
// pure error, and a stratum's error sum of squares comes from the
// Kenward-Roger F tests of a fit.
#include "analysis/effects/OoEffects.h"

class OoREMLData;

class MixedModelEffects : public OoEffects {
 public:
  // Pure quadratic terms always form an order group of their own.
  MixedModelEffects(OoDesign* design, std::shared_ptr<OoResponseInfo> response, OoUserModel* fullModel,
                    OoAnalysisData* analysis)
      : OoEffects(design, std::move(response), fullModel, analysis, true) {}

  // The effects fit, then as the job "Calculating Mixed Model Effects": the
  // partial sums of squares, the REML fit of the estimable terms with the
  // strata of the terms, the per-stratum residual degrees of freedom and pure
  // error. CancelException when the user cancels the job.
  void Calculate(const OoFloatArray& responseValues, const OoUserModel& estimateModel, const OoUserModel& designModel,
                 const OoUserModel& errorModel) override;
  // The stratum's error (SS, df) from the F test of the first estimable term
  // of the stratum in a REML fit of the model; when the model has none, the
  // error pooled with the first such term of the effects fit; (0, 0) when
  // there is no such term. A term whose F is 0 or missing is passed over.
  OoSumSquares GetStratumError(int stratum, const OoUserModel& model) const override;
  // Always missing: readers take the stratum errors.
  double GetResidualSS() const override;
  // Effects defined, or no term; otherwise no term has columns in both strata.
  bool CanShowEffects(const OoUserModel& model) const override;
  // The term's stored stratum is the asked one; a term of the overall stratum
  // (5) counts for the split plot (0) as well. False for a term not stored.
  bool IsTermInStratum(const OoModelTerm& term, int stratum) const override;

  // A REML fit of the model to the values over the runs' random structure;
  // the variance components estimated when estimate or test is set, the
  // Kenward-Roger tests made with test. spansOut (may be null): some term has
  // columns in different strata.
  std::shared_ptr<OoREMLData> FitMixedModel(const OoFloatArray& values, const OoUserModel& model, bool estimate,
                                            bool test, bool* spansOut) const;
  // The fit of the estimated terms q, then of the other estimable terms at the
  // same variance components; the first ordinary term of each stratum fixes
  // that stratum's effect standard error. Returns the terms, ordered by the
  // full model.
  OoRegressionTermList FitEstimatedModel(const OoFloatArray& values, OoUserModel q, OoUserModel other);
  // Split-plot pure error from the F test of the first estimable split-plot
  // term less the other split-plot terms; the whole plot takes the rest.
  void ComputeStratumPureError();

  bool SpansStrata() const { return spansStrata; }

 private:
  bool spansStrata = false;
};
