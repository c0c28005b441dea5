#pragma once
// OoEvaluationReport: the full report of a stored design evaluation: header
// with the mixture coding, alias notes and lists, defining contrasts and word
// lengths. It reads its results at every write and never changes them, apart
// from the order of the leverage rows, which it sorts once when it is made.
#include "analysis/evaluation/OoEvaluationResults.h"
#include "reports/evaluation/OoBasicEvalReport.h"
#include "reports/streams/OoFootnoteList.h"

class OoEvaluationReport : public OoBasicEvalReport {
 public:
  // Counts of aliases from this one on are too many to list.
  static constexpr int kTooManyAliases = 32768;

  // The results are not owned: the caller keeps them alive while the report
  // exists. Their anchor cell becomes the report's.
  explicit OoEvaluationReport(OoEvaluationResults* results);
  ~OoEvaluationReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  void WriteComponentCoding(bool hasProcessFactors) override;
  bool IsAnnotated() const override { return m_annotated; }

  const OoEvaluationResults* GetResults() const { return m_results; }
  bool GetShowAliasList() const { return m_showAliasList; }
  bool GetShowPower() const { return m_showPower; }
  bool GetShowLeverage() const { return m_showLeverage; }
  bool GetShowMatrixMeasures() const { return m_showMatrixMeasures; }
  bool GetShowFdsTable() const { return m_showFdsTable; }
  int GetLeverageSortKey() const { return m_leverageSortKey; }
  int GetFdsRows() const { return m_fdsRows; }

 private:
  // The notes and the list of aliases, then the end of the alias section.
  void WriteAliasNotes(bool xml);
  // The count of aliased terms only (the alias list is switched off).
  void WriteAliasedTermCount();
  void WriteAliasedTermLines();
  // The coding text of the mixture components.
  std::string MixtureCodingText() const;

  // ---- statistics (EvaluationReportStatistics.cpp)
  // How the runs are spent: by whole plot and subplot for split-plot designs.
  void WriteDegreesOfFreedom();
  void WriteSplitPlotDf();
  void WriteSingleLevelDf();
  // Standard errors, VIF and power of the model terms, with the notes.
  void WriteStandardErrors(bool xml);
  void WriteStandardErrorHeader(bool xml, bool showVif);
  void WriteStandardErrorNotes(bool showVif);
  // Leverages and the measures of the information matrix.
  void WriteMatrixMeasures(bool xml);
  void WriteLeverageTable();
  void WriteMeasureRows(bool xml);
  // The fraction-of-design-space curve as a table.
  void WriteFdsTable(bool xml);
  // Explanatory lines in the note colour, then an empty row.
  void WriteNoteLines(const std::vector<std::string>& lines);
  // A bold measure line and, on the XML stream, its value row.
  void WriteMeasureLine(const std::string& text, int item, bool xml, double value, bool writeValue);
  // VIF and Ri-squared are shown.
  bool ShowsVif() const;

  OoEvaluationResults* m_results = nullptr;
  bool m_annotated = false;
  bool m_showAliasList = true;
  bool m_showPower = true;
  bool m_showLeverage = true;
  bool m_showMatrixMeasures = true;
  bool m_showFdsTable = false;
  int m_leverageSortKey = 0;
  int m_fdsRows = 0;
  OoFootnoteList m_notes;
};

// A new report of the results, owned by the caller.
OoEvaluationReport* CreateEvaluationReport(OoEvaluationResults* results);
