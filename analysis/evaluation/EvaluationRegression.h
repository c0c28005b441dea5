#pragma once
// The regression data of the model a design evaluation looks at, and the
// covariance of its coefficients: ordinary least squares over the model
// matrix, or generalized least squares over the V matrix of the random
// groups when the runs lie in several groups (whole plots). No response is
// needed: every value is in units of the residual variance.
#include <armadillo>

#include <memory>
#include <vector>

class OoDesign;
class OoEvaluationData;
class OoMatrix;
class OoModelSpace;
class OoPreanalysis;
class OoPredictionEvaluator;
class OoUserModel;
class OoXRegressData;
struct OoModelMatrixShape;

// The regression data of model over the model matrix X (one OoMatrix column
// per model column): for a group-varied design an OoREMLData whose random
// groups carry the variance ratios (1 the residual, blockVarianceRatio the
// blocks, varianceRatio the other groups, or for a proportion response the
// groups' share of the runs) with V inverse stored; else an OoXRegressData.
// The Householder decomposition has marked the aliased columns. An
// allocation failure of the V matrix: vqx::v_matrix_bad_alloc.
std::shared_ptr<OoXRegressData> BuildEvaluationRegressionData(OoDesign& design, const OoUserModel& model,
                                                              const OoMatrix& X, int responseIndex, int blockDf,
                                                              double varianceRatio, double blockVarianceRatio,
                                                              bool proportion);

// R^-1 R^-T = (X'X)^-1 in the units of the model matrix's own columns, from
// the data's inverse triangular factor.
std::shared_ptr<arma::mat> MakeInverseCrossProduct(const OoXRegressData& data);

// The covariance of the coefficients in units of the residual variance:
// splitPlot, (X'V^-1X)^-1 over the estimable columns, of which the prediction
// evaluator receives a copy; else (X'X)^-1, the evaluator receiving the
// unscaled inverse factor. aliased holds a bit per model-matrix column. A
// singular X'V^-1X is logged and gives null, the evaluator left as it was.
std::shared_ptr<arma::mat> ComputeEvaluationCovariance(OoXRegressData& data, bool splitPlot,
                                                       const OoModelMatrixShape& layout, std::vector<bool> aliased,
                                                       OoPredictionEvaluator& evaluator);

// The estimable columns of the data's X in the units of the model matrix
// (the normalisation's scales undone), in estimable order.
arma::mat UnscaledEstimableColumns(const OoXRegressData& data);

// The measures of the results of setup from its model data over the runs
// used (layout: the model matrix's columns): point-type texts, determinant,
// scaled D-optimality and trace with and without the block columns, the
// OLS-GLS equivalence and coefficient standard errors, level balance,
// integrated variance (ShowEvalMatrixMeasure), leverage, the correlation of
// the coefficients, VIFs and the pure-error df. A leverage that cannot be
// computed shows message 142. A singular X'V^-1X leaves every measure that
// reads the covariance missing. Nothing without results or model data.
void ComputeEvaluationMeasures(OoEvaluationData& setup, const OoPreanalysis& runs, const OoModelMatrixShape& layout,
                               OoModelSpace& space);

// Alias links between the model data's terms and the error model's terms
// (setup's errorData, none when null) with the alias threshold of
// OoTermAliasLinks; the results' aliasLinkCount becomes the sum of the links
// of every model-data term but the intercept, which is returned. 0 without
// results or model data.
int CountEvaluationAliases(OoEvaluationData& setup);
