#pragma once
// OoEvaluationData: what the evaluation of a design looks at (the design, the
// model, the terms tested for aliasing with it, the power inputs) and the
// results of the last evaluation. The document holds one; the evaluation
// replaces the results on every run.
#include "analysis/power/OoResponsePowerSpec.h"
#include "analysis/regression/OoXRegressData.h"
#include "foundation/values/OoStringArray.h"
#include "numerics/block_mat.h"

#include <armadillo>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class OoAnalysisTraits;
class OoDesign;
class OoEvaluationResults;
class OoModelGraphData;
class OoUserModel;

// The columns of doubles that 1,024,000,000 bytes hold for that many runs
// (integer division); every column for no runs.
int EvaluationColumnBudget(int runCount);

class OoEvaluationData {
 public:
  // What EvaluateDesign runs under its progress display.
  using EvaluationBody = std::function<void(OoEvaluationData&)>;

  // A setup for the design with new traits of the given traits' model kind
  // and slack component (the given traits stay with the caller), a copy of
  // the design's model, its alias candidates and the power inputs of the
  // math preferences.
  OoEvaluationData(OoDesign* design, const OoAnalysisTraits& traits);
  OoEvaluationData(const OoEvaluationData&) = delete;
  OoEvaluationData& operator=(const OoEvaluationData&) = delete;
  ~OoEvaluationData();

  void ClearResults() { results.reset(); }
  // Evaluates the design for the model into new results: the df table, the
  // alias links with the error model, power, the measures, the condition
  // number, the defining relation of an orthogonal two-level fraction and the
  // fraction of design space. False for a design without runs (the old
  // results kept), a model too large for the limits (no results, message 130
  // or 127) and memory running out (messages 383 and 385; the new results
  // stay, incomplete). An empty model gives results with model df -1.
  bool EvaluateDesign();
  // The same with another body in place of ComputeEvaluation.
  bool EvaluateDesign(const EvaluationBody& compute);
  // The body of EvaluateDesign over the new results; releases them when the
  // model is too large.
  void ComputeEvaluation();
  // Drops the results and takes the design's model again.
  void ResetModel();
  // Takes ownership of the traits.
  void SetTraits(std::unique_ptr<OoAnalysisTraits> newTraits);
  void SetResponseIndex(int index) { responseIndex = index; }
  // The power inputs, also for the results when there are some.
  void SetPowerSpec(const OoResponsePowerSpec& spec);
  OoResponsePowerSpec& GetPowerSpec() { return powerInputs; }
  const OoResponsePowerSpec& GetPowerSpec() const { return powerInputs; }
  bool HasResults() const { return results != nullptr; }
  const std::shared_ptr<OoEvaluationResults>& GetResults() const { return results; }
  // The model-matrix kind: 2 when the response's runs lie in several groups,
  // else 3.
  int GetMatrixFlags() const;
  int GetMaxGroup() const;
  // Column names of the model data's terms (linear-mixture terms left out):
  // aliased columns only with includeAliased; empty without model data.
  OoStringArray GetColumnNames(bool includeAliased) const;
  // V of the model data's random terms with the variance ratios the views
  // show: 1 for the residual and a random block, the groups' share of the
  // runs for a proportion response, else the results' variance ratio. Empty
  // without mixed-model data.
  block_mat BuildEvaluationVMatrix();
  // Incidence matrix of the random levels (the factors' restriction levels,
  // the block level when the blocks have df) over the response's runs; empty
  // when the runs lie in one group.
  arma::Mat<std::int16_t> GetRandomStructureMatrix() const;
  // Group labels of the same levels and runs.
  std::vector<std::string> GetRandomGroupLabels() const;
  // The evaluation graph data, made on first use (graphs/).
  std::shared_ptr<OoModelGraphData> GetModelGraphData(OoDesign& design);

  // The design's mixture pseudo coding: L_Pseudo when the first factor
  // carries the lower-pseudo flag, else U_Pseudo (0 without factors).
  std::int32_t pseudoCoding = 0;
  std::shared_ptr<OoEvaluationResults> results;
  std::unique_ptr<OoAnalysisTraits> traits;
  OoDesign* design = nullptr;
  // Response whose runs are evaluated; -1 all runs.
  std::int32_t responseIndex = -1;
  // Units of mixture components: 0 pseudo, 1 real, 2 actual.
  std::int32_t mixtureUnits = 0;
  // The error model was cut to the size limits.
  bool modelReduced = false;
  // Set when the evaluated model changes; the results view then makes its
  // matrix palettes anew and clears it.
  bool refreshResultsViews = false;
  // Set when the user changed what is evaluated (the model, its inputs, the
  // variance ratio) so that the results were released; the owner clears it.
  bool changed = false;
  void MarkChanged() { changed = true; }
  std::unique_ptr<OoUserModel> model;
  // Design-model terms outside the model, tested for aliasing.
  std::unique_ptr<OoUserModel> aliasCandidates;
  // Terms fitted after the model to find aliases.
  std::unique_ptr<OoUserModel> errorModel;
  std::shared_ptr<OoXRegressData> modelData;
  std::shared_ptr<OoXRegressData> errorData;
  std::shared_ptr<OoModelGraphData> graphData;
  OoResponsePowerSpec powerInputs;

 private:
  void BuildAliasCandidates();
  // The random levels of the design: restriction levels of its factors, the
  // block level when the blocks have df.
  std::vector<bool> RandomLevelFlags() const;
};
