#pragma once
// The degrees-of-freedom table of a design evaluation: model, residual and
// total df of the subplot (or only) level and of the whole-plot level, and
// which of them give one df to the mean. Works on the plain counts that the
// evaluation takes from its setup and the model's regression data.
class OoEvaluationData;
class OoEvaluationResults;

// What the df table is made of.
struct OoEvaluationDfInputs {
  // The runs lie in several groups (whole plots).
  bool splitPlot = false;
  bool hasIntercept = true;
  bool hasMixtureComponents = false;
  // Without an intercept in a split-plot mixture design: a linear-mixture
  // term of the model tested in the whole-plot stratum, and one in another.
  bool wholePlotMixtureTerm = false;
  bool subplotMixtureTerm = false;
  int runs = 0;
  int groups = 1;
  // The estimable columns of the model's regression data, all of them.
  int estimableColumns = 0;
  int blockDf = 0;
  int wholePlotBlockDf = 0;
};

// Fills the df fields and the mean flags of the results (the stratum model
// df are read from results.stratumModelDf, stratum 0 inserted as 0 when
// absent); firstModelColumn is the model matrix's first model column, -1 when
// there is none. Every df ends at 0 or above.
void ComputeEvaluationDf(OoEvaluationResults& results, const OoEvaluationDfInputs& in, int firstModelColumn);

// The same over the evaluation setup: the counts from its results (split-plot
// flag, intercept, runs, groups, block df of both levels and stratum model
// df), the mixture components from its design, the estimable columns and the
// linear-mixture terms of each stratum from its model data. Nothing without
// results.
void ComputeEvaluationDf(OoEvaluationData& setup, int firstModelColumn);
