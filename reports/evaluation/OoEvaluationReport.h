#pragma once
// OoEvaluationReport: the full report of a stored design evaluation: header
// with the mixture coding, alias notes and lists, defining contrasts and word
// lengths. It reads its results at every write and never changes them, apart
// from the order of the leverage rows, which it sorts once when it is made.
#include "analysis/evaluation/OoEvaluationResults.h"
#include "reports/evaluation/OoBasicEvalReport.h"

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

  OoEvaluationResults* m_results = nullptr;
  bool m_annotated = false;
  bool m_showAliasList = true;
  bool m_showPower = true;
  bool m_showLeverage = true;
  bool m_showMatrixMeasures = true;
  bool m_showFdsTable = false;
  int m_leverageSortKey = 0;
  int m_fdsRows = 0;
};

// A new report of the results, owned by the caller.
OoEvaluationReport* CreateEvaluationReport(OoEvaluationResults* results);
