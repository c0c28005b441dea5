#pragma once
// OoPointPredictionReport: one point of the factor space: the factor
// settings, then per response its predicted mean and median, the observed
// value when the point is a design run, the standard deviation, standard
// error and interval ends, and a propagation-of-error row where the response
// has that model. OoConfirmationReport is the same report for confirmation
// runs: a header with the interval side, confidence and n, prediction
// intervals for the mean of n runs, and the mean of the confirmation data
// recorded at the point.
//
// The report keeps pointers to the design, the analyses, the factor settings
// and the setup, which its creator keeps alive. Every write starts afresh:
// the notes are numbered again, the setup's math defaults reloaded and the
// predictions recomputed.
#include "reports/streams/OoFootnoteList.h"
#include "reports/streams/OoReport.h"

#include <memory>
#include <string>
#include <vector>

class OoAnalysisData;
class OoDesign;
class OoFactorSettings;
class OoResponse;
struct Prediction;
struct PredictionSetup;

using OoAnalysisList = std::vector<std::shared_ptr<OoAnalysisData>>;

class OoPointPredictionReport : public OoReport {
 public:
  // Keys of the notes.
  static constexpr int kNoteOriginalScaleSE = 3;
  static constexpr int kNoteUserStdDev = 0;
  static constexpr int kNoteMedian = 2;
  static constexpr int kNoteMaximumLikelihood = 4;
  static constexpr int kNoteMissingVarianceComponent = 5;
  static constexpr int kNoteCurvature = 6;
  static constexpr int kNoteDataMean = 1;

  OoPointPredictionReport(OoDesign& design, const OoAnalysisList& analyses, OoFactorSettings& settings,
                          PredictionSetup& setup, bool cpk);
  ~OoPointPredictionReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 22; }
  virtual bool IsConfirmation() const { return false; }

  bool IsSplitPlot() const { return m_splitPlot; }
  bool HasTransformedResponse() const { return m_transformed; }

 protected:
  // The note of the confirmation report's data means, defined after the others.
  void AddDataMeanNote();

 private:
  struct RowContext;

  void WriteConfirmationHeader(int columns, bool xml);
  // True when some factor lies outside the design space.
  bool WriteFactorSection(bool mixture, bool allCategoric);
  bool WriteFactorRow(int i, bool mixture, bool allCategoric, double& mixtureTotal);
  void WriteResponseTable(bool xml);
  void WriteResponseHeader(bool xml, int run, bool verification);
  void WriteResponseRow(int i, bool xml, int run, bool verification);
  void WriteNotAnalysedRow(int i, const OoResponse& response, const std::string& name);
  void WriteObserved(const RowContext& row, const Prediction& p, int run, bool verification, bool xml);
  void WritePoeRow(const RowContext& row, const Prediction& p, const PredictionSetup& setup);
  // An interval end: "Transform Error" in italic red for a missing value on
  // a stream other than XML, else the number.
  void WriteValueOrError(double value, int id, int index, bool xml);
  void WriteDataMean(int i, const OoResponse& response, const Prediction* p, bool xml);
  void WriteNoteLines();
  // The selected run number (1-based run order) when that run's factor values
  // are the settings exactly; 0 otherwise.
  int FindSettingsRun() const;
  const OoAnalysisData* GetAnalysisOf(int responseIndex) const;

  OoDesign* m_design;
  const OoAnalysisList* m_analyses;
  OoFactorSettings* m_settings;
  PredictionSetup* m_setup;
  bool m_cpk;
  bool m_dataMeanNote = false;
  bool m_splitPlot = false;
  bool m_transformed = false;
  OoFootnoteList m_notes;
};

class OoConfirmationReport : public OoPointPredictionReport {
 public:
  OoConfirmationReport(OoDesign& design, const OoAnalysisList& analyses, OoFactorSettings& settings,
                       PredictionSetup& setup);

  int GetColumnWidthPrefIndex() const override { return 23; }
  bool IsConfirmation() const override { return true; }
};

// The reports at the settings, owned by the caller; the analyses are the
// document's, one per response in response order.
std::unique_ptr<OoPointPredictionReport> CreatePointPredictionReport(OoDesign& design, const OoAnalysisList& analyses,
                                                                     OoFactorSettings& settings, PredictionSetup& setup,
                                                                     bool cpk);
std::unique_ptr<OoConfirmationReport> CreateConfirmationReport(OoDesign& design, const OoAnalysisList& analyses,
                                                               OoFactorSettings& settings, PredictionSetup& setup);
