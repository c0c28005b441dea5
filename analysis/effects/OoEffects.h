#pragma once
// OoEffects: the effects of one response: one value per model term of the
// design family, whether the term is in the response's model or not, with the
// error estimates they are judged against (residual and pure error per error
// stratum) and, for each estimated term, the names of its aliases. The
// effects list, table and graphs read it; the analysis of the response makes
// a new one after every change of the model.
//
// Results kept per error stratum use the keys 1 (whole plot), 0 (split plot)
// and 5 (overall); a least-squares result stores the same value under 0 and 5.
//
// The abstract base holds the state, the shared steps of the calculation and
// the read side; OLSEffects (least squares) and MixedModelEffects (runs over
// several groups of hard-to-change settings) derive from it. CreateEffects
// chooses between them.
//
// Terms are measured in three groups, each split into model orders: the
// response's model ("Estimate"), the terms of the design's model outside it
// ("Design") and the terms of the design family's full model in neither
// ("Error"). Orders are added while the fit has fewer columns than the runs
// have distinct points; effects are only defined when no term of the full
// model has more than one model column.
#include "analysis/regression/OoXRegressData.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/OoMatrix.h"
#include "numerics/OoSumSquares.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoAnalysisData;
class OoDesign;
class OoFloatArray;
class OoHouseTermDecomposition;
class OoResponseInfo;
class OoTaskProgress;
class OoUserModel;

// Error stratum keys.
inline constexpr int kStratumSplitPlot = 0;
inline constexpr int kStratumWholePlot = 1;
inline constexpr int kStratumOverall = 5;

// The regression data of an effects fit, made from the response values.
class OoEffectsRegressData : public OoXRegressData {
 public:
  explicit OoEffectsRegressData(const OoFloatArray* y) : OoXRegressData(y) {}
  ~OoEffectsRegressData() override;
};

// The order groups of a model, lowest order first: order 1 (main effects with
// the intercept), with squaredOrderRows the pure quadratic terms (code -1),
// then order 2, 3, ...; an intercept-only model is the one entry of code 0.
// The names ("<prefix> Model Order 2", ...) label the progress display.
struct OoModelOrderRows {
  std::vector<std::pair<int, OoUserModel>> entries;
  std::vector<std::string> names;
};
OoModelOrderRows NameModelOrderRows(const OoUserModel& model, const std::string& prefix, bool squaredOrderRows);

class OoEffects {
 public:
  using StratumPair = std::pair<double, double>;
  // The text of the CancelException a cancelled effects calculation throws.
  static constexpr const char* kEffectsCancelledText = "Calculating Factorial Effects was cancelled.";

  // Stores the pointers; the centre-point count of the response's runs and
  // whether they span more than one group are taken now. Every stratum
  // (0, 1, 5) starts with the standard-error pair (0, 0) and the pure error
  // (missing, missing int); errorSS and rootMSE 0, effectScale missing.
  OoEffects(OoDesign* design, std::shared_ptr<OoResponseInfo> response, OoUserModel* fullModel,
            OoAnalysisData* analysis, bool squaredOrderRows);
  OoEffects(const OoEffects&) = delete;
  OoEffects& operator=(const OoEffects&) = delete;
  virtual ~OoEffects();

  // ---------------------------------------------------------------- the calculation
  // Everything for the response's model: the run settings and column flags,
  // the response totals, then Calculate over the model, the rest of the
  // design's model and the rest of the full model. A response simulated from
  // an equation is left with empty results.
  void Run(const OoUserModel& model);
  virtual void Calculate(const OoFloatArray& responseValues, const OoUserModel& estimateModel,
                         const OoUserModel& designModel, const OoUserModel& errorModel) = 0;
  // The error {SS, df} of the stratum for the terms of the model.
  virtual OoSumSquares GetStratumError(int stratum, const OoUserModel& model) const = 0;
  virtual double GetResidualSS() const = 0;
  virtual bool CanShowEffects(const OoUserModel& model) const = 0;
  virtual bool IsTermInStratum(const OoModelTerm& term, int stratum) const = 0;
  virtual const std::map<OoModelTerm, int>& GetTermStrata() const { return termStrata; }

  // ---------------------------------------------------------------- read side
  // The model terms (intercept included) of the effects fit that have no
  // aliased column and a coefficient, sorted.
  OoUserModel GetEstimableModelTerms() const;
  // Lenth's margin of error and simultaneous margin of error of the effects;
  // both missing with group variation or fewer than three effects.
  std::pair<double, double> ComputeLenthLimits() const;
  // The (ME, SME) that ComputeLenthLimits gave when Run finished; both
  // missing before, after a Run that stopped early, with group variation and
  // without three effects.
  const std::pair<double, double>& GetLenthMargins() const { return lenthMargins; }
  // The intercept and, without group variation, every model term without an
  // aliased column whose F test against the residual has a p-value below alpha.
  OoUserModel SignificantTermsModel(double alpha) const;
  // Residual degrees of freedom the model's columns leave in the stratum.
  int GetModelResidualDf(int stratum, const OoUserModel& model) const;
  // The pure error of the stratum; (0, 0) when absent.
  OoSumSquares GetPureError(int stratum) const;
  double GetPureErrorSS(int stratum) const { return GetPureError(stratum).ss; }
  int GetPureErrorDf(int stratum) const { return GetPureError(stratum).df; }
  void SetPureError(int stratum, const OoSumSquares& pair) { pureError[stratum] = pair; }
  // Residual degrees of freedom of the stratum; 0 when absent.
  int GetResidualDf(int stratum) const;
  // The standard-error pair of the stratum; (0, 0) when absent.
  StratumPair GetStratumPair(int stratum) const;
  const OoSumSquares& GetFitPureError() const { return fitPureError; }
  void SetFitPureError(const OoSumSquares& pair) { fitPureError = pair; }
  // The term table of the last fit, with every per-term result.
  const OoRegressionTermList& GetTable() const { return terms; }
  const std::shared_ptr<OoResponseInfo>& GetResponse() const { return response; }
  OoDesign* GetDesign() const { return design; }
  OoAnalysisData* GetAnalysis() const { return analysis; }
  // No term of the full model has more than one model column.
  bool AreEffectsDefined() const { return effectsDefined; }
  bool IsOrthogonal() const { return orthogonal; }
  bool IsGroupVaried() const { return groupVaried; }
  double GetEffectScale() const { return effectScale; }
  double GetRootMSE() const { return rootMSE; }
  const OoSumSquares& GetTotalSS() const { return totalSS; }
  const std::map<OoModelTerm, std::vector<std::string>>& GetAliasNames() const { return aliasNames; }
  int GetCentrePointCount() const { return centrePointCount; }
  // The response as the effects found it: its name, units, standard
  // deviation and position with the values of its runs.
  const OoFactor& GetDataDescription() const { return dataDescription; }
  int GetRunCount() const { return runCount; }
  // The user accepted a mean-only model of a factorial response (the effects
  // view's question when no term is chosen).
  bool IsMeanOnlyAccepted() const { return meanOnlyAccepted; }
  void SetMeanOnlyAccepted(bool accepted) { meanOnlyAccepted = accepted; }

 protected:
  // The response values of the runs used, their corrected total and pure
  // error (its ss 0 when at most 3e-12 of the total), and the block column
  // count of the response's analysis.
  struct ResponseTotals {
    OoFloatArray values;
    OoSumSquares total;
    OoSumSquares pureError;
    int blockColumns = 0;
  };
  ResponseTotals ReadResponseTotals() const;
  // ReadResponseTotals, keeping the total and the pure error of the fit.
  OoFloatArray ComputeResponseTotals();
  // The effects fit of the three groups, order by order, with the effect
  // standard errors of each group (progress "Calculating Factorial Effects").
  std::shared_ptr<OoEffectsRegressData> BuildEffectsList(const OoFloatArray& values, const OoUserModel& estimate,
                                                         const OoUserModel& designRest, const OoUserModel& errorRest);
  // Adds the order groups to the fit while it has fewer selected columns
  // than distinct points; a group that overfills it is cut by a p-value
  // selection that admits every term degree by degree. Each order's fit
  // grows the one decomposition of the calculation (made at the first fit),
  // which factors only the columns the order added. A cancel seen in the
  // progress between orders or between the selection's term tests throws
  // CancelException (kEffectsCancelledText).
  void ComputeFactorialEffects(const std::shared_ptr<OoEffectsRegressData>& data, const OoModelOrderRows& rows,
                               OoTaskProgress& progress, std::unique_ptr<OoHouseTermDecomposition>& grown);
  // The contrast totals x_T'y of the response over the products T of the
  // factors, indexed by factor bit mask, when the runs used are the 2^k
  // corners of the coded cube of k numeric factors, each once, with no
  // blocks, centre points or hard-to-change groups; empty otherwise.
  std::vector<double> ComputeContrastTotals(const OoFloatArray& values) const;
  // Whether every term of the groups is a product of distinct factors, so
  // that its column is one of the contrasts.
  bool AreContrastTerms(const std::vector<const OoModelOrderRows*>& groups) const;
  // The orders of the group added to the fit as ComputeFactorialEffects adds
  // them, for a design whose columns are all orthogonal contrasts: each term
  // is measured on its own (coefficient x_T'y / n, sum of squares
  // (x_T'y)^2 / n, standard error at rootMSE, VIF 1) and the residual loses
  // its sum of squares, without columns in X and without a factorization.
  void AddContrastEffects(const std::shared_ptr<OoEffectsRegressData>& data, const OoModelOrderRows& rows,
                          const std::vector<double>& totals);
  // The model matrix of the model at the run settings with the flags, the
  // centre-point columns (kModelColumnsGroupsBefore) between the intercept
  // and blocks and the model columns; returns their count.
  int BuildEffectsMatrix(const OoUserModel& model, int flags, OoMatrix& out) const;
  // The model's columns at the run settings appended to the data with their
  // terms (the column flags for the first columns, model columns after).
  void AddModelColumns(const OoUserModel& model, OoXRegressData& data) const;
  // Standard errors at rootMSE, the common effect standard error, the effect
  // scale and the effects of the terms that have none yet.
  void ComputeEffectStdErrors(const std::shared_ptr<OoEffectsRegressData>& data);
  // Links the fitted terms with the terms of degree 3 or less left out of the
  // fit, then RecordAliasNames.
  void CollectAliasNames(const std::shared_ptr<OoEffectsRegressData>& data, const OoUserModel& estimate,
                         const OoUserModel& designRest, const OoUserModel& errorRest);
  // For every term with a coefficient, the names of the terms its first
  // column is linked with.
  void RecordAliasNames(const OoXRegressData& data);
  // The block factor's model column count in the response's analysis.
  int GetBlockColumnCount() const;
  // Centre-point groups of the response's runs (0 without centre points).
  int GetCurvatureGroupCount() const;

  OoDesign* design = nullptr;
  OoAnalysisData* analysis = nullptr;
  int shapeValue = 0;
  std::shared_ptr<OoResponseInfo> response;
  OoModelSpace modelSpace;
  // Factor settings of the runs the response uses.
  std::unique_ptr<OoMatrix> runSettings;
  // The design family's full model (not owned).
  OoUserModel* fullModel = nullptr;
  OoRegressionTermList terms;
  int matrixOption = 0;
  std::map<OoModelTerm, int> termStrata;
  double errorSS = 0.0;
  std::map<int, int> residualDf;
  OoSumSquares totalSS;
  double rootMSE = 0.0;
  double effectScale = kMissingValue;
  bool effectsDefined = true;
  bool orthogonal = false;
  int columnFlags = 0;
  std::map<int, StratumPair> effectStdError;
  int centrePointCount = 0;
  OoFactor dataDescription;
  int runCount = 0;
  int modelColumnCount = 0;
  std::map<OoModelTerm, std::vector<std::string>> aliasNames;
  bool groupVaried = false;
  bool squaredOrderRows = false;
  bool meanOnlyAccepted = false;
  std::map<int, OoSumSquares> pureError;
  OoSumSquares fitPureError{kMissingValue, kMissingInt};
  std::pair<double, double> lenthMargins{kMissingValue, kMissingValue};
};

// The pairs of estimable columns (their indexes in R) that belong to
// different terms, the intercept left out, each pair once.
std::vector<std::pair<arma::uword, arma::uword>> ColumnPairsOfDifferentTerms(const OoXRegressData& data);
// A correlation of two estimates below this counts as none.
inline constexpr double kUncorrelatedEstimates = 1e-9;
// Whether the estimates of different terms are uncorrelated, (X'X)^-1 block-diagonal by term (the intercept left
// out), so that no term's coefficients change with the other terms in the model. The columns of one categoric
// factor are correlated among themselves in any design, which says nothing of that: only pairs of columns of
// different terms count. A term with one column is covered by its VIF as well.
bool AreTermEstimatesUncorrelated(const OoXRegressData& data);

// MixedModelEffects when the response's runs span more than one group of
// hard-to-change settings, else OLSEffects (which takes squaredOrderRows).
// fullModel: the analysis traits' design model.
std::shared_ptr<OoEffects> CreateEffects(OoDesign* design, std::shared_ptr<OoResponseInfo> response,
                                         OoUserModel* fullModel, OoAnalysisData* analysis, bool squaredOrderRows);
