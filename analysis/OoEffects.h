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
// The abstract base holds the state and the read side; the least-squares and
// mixed-model calculations derive from it.
#include "analysis/OoXRegressData.h"
#include "foundation/MissingValues.h"
#include "model/OoModelSpace.h"
#include "model/OoModelTerm.h"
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
class OoResponseInfo;
class OoUserModel;

// Error stratum keys.
inline constexpr int kStratumSplitPlot = 0;
inline constexpr int kStratumWholePlot = 1;
inline constexpr int kStratumOverall = 5;

class OoEffects {
 public:
  using StratumPair = std::pair<double, double>;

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
  virtual void Calculate(const OoFloatArray& responseValues, const OoUserModel& estimateModel,
                         const OoUserModel& designModel, const OoUserModel& errorModel) = 0;
  // The error {SS, df} of the stratum for the terms of the model.
  virtual OoSumSquares GetStratumError(int stratum, const OoUserModel& model) const = 0;
  virtual double GetResidualSS() const = 0;
  virtual bool CanShowEffects(const OoUserModel& model) const = 0;
  virtual bool IsTermInStratum(const OoModelTerm& term, int stratum) const = 0;
  virtual const std::map<OoModelTerm, int>& GetTermStrata() const { return termStrata; }

  // ---------------------------------------------------------------- read side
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
  int GetRunCount() const { return runCount; }
  // The user accepted a mean-only model of a factorial response (the effects
  // view's question when no term is chosen).
  bool IsMeanOnlyAccepted() const { return meanOnlyAccepted; }
  void SetMeanOnlyAccepted(bool accepted) { meanOnlyAccepted = accepted; }

 protected:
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
  int runCount = 0;
  int modelColumnCount = 0;
  std::map<OoModelTerm, std::vector<std::string>> aliasNames;
  bool groupVaried = false;
  bool squaredOrderRows = false;
  bool meanOnlyAccepted = false;
  std::map<int, OoSumSquares> pureError;
  OoSumSquares fitPureError{kMissingValue, kMissingInt};
};
