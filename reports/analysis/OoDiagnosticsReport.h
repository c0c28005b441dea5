#pragma once
// OoDiagnosticsReport: the case statistics of the fitted model of one
// response (actual, predicted, residual, leverage, studentized residuals,
// Cook's distance, DFFITS, run and standard order) with the values beyond
// their limits marked by numbered notes, the verification runs and the
// Box-Cox summary. The report reads the analysis' case diagnostics, which the
// creator keeps alive while the report exists.
#include "factors/response/OoTransform.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoFormat.h"
#include "numerics/OoSumSquares.h"
#include "reports/streams/OoReport.h"

#include <cstdint>
#include <memory>
#include <string>

class OoAnalysisData;
class OoDesign;
class OoFootnoteList;
struct OoCaseDiagnostics;

class OoDiagnosticsReport : public OoReport {
 public:
  struct Settings {
    int responseIndex = -1;
    std::string responseName;
    OoTransform transform;
    OoSumSquares residual;
    OoSumSquares model;
    OoSumSquares block;
    bool blocks = false;
    bool centrePointNote = false;
    bool slackNote = false;
    bool reml = false;
    // The limits of the internally studentized residual.
    double lowLimit = -3.0;
    double highLimit = 3.0;
  };

  OoDiagnosticsReport(OoCaseDiagnostics* diagnostics, OoDesign* design, Settings settings);
  ~OoDiagnosticsReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 11; }

  // Sets or clears the highlight of the design run shown in a report row;
  // false for a row outside the case rows.
  bool SetRowHighlight(std::int32_t row, bool on);
  // The report row of the first case (known after a write).
  std::int32_t GetFirstCaseRow() const { return m_firstCaseRow; }

 private:
  bool HasInternallyStudentized() const;
  bool HasInvalidLeverage() const;
  bool HasRandomCooks() const;
  void WriteHeader();
  void WriteLeverageWarning();
  void WriteCaseStatistics(bool warned);
  void WriteVerificationRuns(bool randomColumn);
  void WriteBoxCox();

  OoCaseDiagnostics* m_diagnostics;
  OoDesign* m_design;
  Settings m_settings;
  OoFormat m_format;
  bool m_mixture = false;
  std::int32_t m_firstCaseRow = 6;
};

// The report of the analysis' fit (of the curvature-adjusted fit with the
// curvature choice, when it exists), its cases sorted by the diagnostics sort
// preferences; null for a response simulated from an equation or an analysis
// without results or diagnostics. Both ends of limits set replace the
// studentized limits -3 and 3.
std::unique_ptr<OoDiagnosticsReport> CreateDiagnosticsReport(const std::shared_ptr<OoAnalysisData>& analysis,
                                                             OoDesign* design, const OoFloatRange& limits,
                                                             bool curvatureChoice);
// Writes the report over the whole cell range; false when there is none.
bool ExportDiagnosticsReport(OoExportStream& stream, const std::shared_ptr<OoAnalysisData>& analysis, OoDesign* design,
                             const OoFloatRange& limits, bool curvatureChoice);
