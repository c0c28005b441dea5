#pragma once
// OoResponsePowerReport: the power of each model term's test for every
// response of a planned design, at the power alpha, before anything is
// measured. The power is computed once, when the report is made: least
// squares for every design and, for a design with hard-to-change factors, the
// mixed-model power as well (shown "As Split-Plot:", the least-squares power
// "If Randomized:"). Write only lays the stored rows out.
#include "analysis/regression/OoRegressionTerm.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatArray.h"
#include "reports/streams/OoReport.h"

#include <memory>
#include <string>
#include <vector>

class OoDesign;
class OoREMLData;
class OoResponseTable;
class OoXRegressData;

class OoResponsePowerReport : public OoReport {
 public:
  using TermRows = std::vector<std::shared_ptr<OoRegressionTerm>>;

  // Computes the power of every response; a response whose computation fails
  // keeps the error's text in place of its rows. The mixed-model data are
  // used only for a design with hard-to-change factors.
  OoResponsePowerReport(std::shared_ptr<OoResponseTable> table, OoDesign& design, double alpha,
                        std::shared_ptr<OoXRegressData> leastSquares, std::shared_ptr<OoREMLData> mixedModel,
                        double varianceRatio);
  ~OoResponsePowerReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 25; }
  int GetMinimumColumns() const override { return 8; }

  bool IsSplitPlot() const { return m_splitPlot; }
  const TermRows& GetLeastSquaresRows(std::size_t response) const { return m_leastSquaresRows[response]; }
  const TermRows& GetMixedModelRows(std::size_t response) const { return m_mixedModelRows[response]; }
  const std::string& GetLeastSquaresError(std::size_t response) const { return m_leastSquaresErrors[response]; }
  const std::string& GetMixedModelError(std::size_t response) const { return m_mixedModelErrors[response]; }
  const OoFloatArray& GetSignalToNoise() const { return m_signalToNoise; }
  bool HasUntestableWholePlotTerms() const { return m_wholePlotUntestable; }
  // The rows are of A on behalf of every main effect (a resolution III
  // design): the report says so.
  void SetAStandsForAllMainEffects(bool on) { m_aForAll = on; }

 private:
  void ComputeLeastSquares(std::size_t c, OoXRegressData& data, const std::shared_ptr<OoXRegressData>& shared,
                           double ratio, int residualDf, const std::vector<OoFactorInfo>& factors);
  void ComputeMixedModel(std::size_t c, const std::shared_ptr<OoREMLData>& data, bool proportion,
                         const std::vector<OoFactorInfo>& factors);
  // The power cell of a term row: nothing when it has no power.
  void WritePowerCell(const OoRegressionTerm& row, int index, bool xml);
  void WriteResponse(std::size_t i, bool xml);

  OoColor m_highlight;
  std::shared_ptr<OoResponseTable> m_table;
  std::vector<std::string> m_leastSquaresErrors;
  std::vector<std::string> m_mixedModelErrors;
  std::vector<TermRows> m_leastSquaresRows;
  std::vector<TermRows> m_mixedModelRows;
  OoFloatArray m_delta;
  OoFloatArray m_sigma;
  OoFloatArray m_signalToNoise;
  OoFloatArray m_pBar;
  OoFloatArray m_runVariation;
  OoSortableArray<std::int32_t> m_samplesPerRun;
  bool m_defaults = false;
  double m_alpha = 0.05;
  double m_varianceRatio = 1.0;
  double m_blockVarianceRatio = 0.0;
  bool m_wholePlotUntestable = false;
  int m_termColumns = 0;
  bool m_splitPlot = false;
  bool m_aForAll = false;
};

// A new report owned by the caller; null when it cannot be allocated.
OoResponsePowerReport* CreateResponsePowerReport(std::shared_ptr<OoResponseTable> table, OoDesign& design, double alpha,
                                                 std::shared_ptr<OoXRegressData> leastSquares,
                                                 std::shared_ptr<OoREMLData> mixedModel, double varianceRatio);
