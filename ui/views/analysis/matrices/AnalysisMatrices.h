#pragma once
// The matrices the ANOVA and the evaluation results views show in their
// matrix palettes, with the labels of their rows and columns. Each maker
// reads the analysis or the evaluation when it is called and answers a newly
// made matrix (null when there is nothing to show).
//
// The ANOVA's run-indexed matrices (X, Z, V) list the used runs in ascending
// run order, so the row labelled k is the run with run number k. The
// evaluation's list the runs of its run subset in their run-table order,
// labelled by their standard order.
#include "foundation/values/OoChoiceList.h"
#include "numerics/OoMatrix.h"

#include <armadillo>

#include <memory>
#include <vector>

class OoAnalysisData;
class OoEvaluationData;
class OoPreanalysis;

// ---------------------------------------------------------------- ANOVA
// Positions in the record's used-run list, ordered by ascending run order
// (ties keep run-table order).
std::vector<arma::uword> UsedRunPositionsInRunOrder(const OoPreanalysis& runs);
// The run numbers (run order + 1, ascending) of the record's used runs.
OoChoiceList UsedRunNumberLabels(const OoPreanalysis& runs);
// The record of the runs X covers: the analysis' record refilled over the
// factors the response's model uses.
OoPreanalysis AnovaXRuns(const OoAnalysisData& analysis);
// The names of the model columns of X: every column of every regression
// term but the linear-mixture term, in term order, from the alternative
// results when there are some (for a mixed model the results' regression
// data's terms).
OoChoiceList AnovaXColumnLabels(const OoAnalysisData& analysis);
// The model matrix of the response's model over its used runs in run order:
// one OoMatrix column per model column, one row per run.
std::unique_ptr<OoMatrix> MakeAnovaXMatrix(const OoAnalysisData& analysis);
// The random-effects design matrix of the used runs, rows in run order.
std::unique_ptr<arma::Mat<float>> MakeAnovaZMatrix(const OoAnalysisData& analysis);
// "name k" for column k (from 1) of every random term with columns.
OoChoiceList AnovaZColumnLabels(const OoAnalysisData& analysis);
// V = the inverse of the fit's V inverse, dense, rows and columns in run order.
std::unique_ptr<arma::mat> MakeAnovaVMatrix(const OoAnalysisData& analysis);
// The variance-covariance matrix of the variance components.
std::unique_ptr<arma::mat> MakeRandomVarCovMatrix(const OoAnalysisData& analysis);
// The random terms' names, residual included.
OoChoiceList RandomTermLabels(const OoAnalysisData& analysis);

// ---------------------------------------------------------------- evaluation
// The used runs' standard orders + 1, ascending.
OoChoiceList EvaluationRunLabels(const OoPreanalysis& runs);
// The correlation matrix of the coefficients, copied.
std::unique_ptr<arma::mat> MakeCoefficientCorrelation(const OoEvaluationData& evaluation);
// The correlation matrix of the model columns with its lower half mirrored
// into the upper.
std::unique_ptr<OoMatrix> MakePearsonMatrix(const OoEvaluationData& evaluation);
// The evaluated model's matrix over the run subset's runs.
std::unique_ptr<OoMatrix> MakeEvaluationXMatrix(const OoEvaluationData& evaluation, const OoPreanalysis& runs);
std::unique_ptr<arma::Mat<float>> MakeEvaluationZMatrix(const OoEvaluationData& evaluation);
// V of the evaluation over the run subset's runs, in the subset's order.
std::unique_ptr<arma::mat> MakeEvaluationVMatrix(OoEvaluationData& evaluation, const OoPreanalysis& runs);
// The labels as a choice list, ids from 0.
OoChoiceList LabelsOf(const std::vector<std::string>& texts);
