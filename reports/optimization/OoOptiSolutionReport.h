#pragma once
// OoOptiSolutionReport: the result of a numerical optimization: the
// criteria, the ranked solutions and the start points of the last search.
// The solutions are written as they were when the report was made: their
// factor and response texts and the factors the criteria use are taken then.
#include "optimization/OoOptimization.h"
#include "reports/optimization/OoOptiReportBase.h"

#include <memory>
#include <string>
#include <vector>

class OoOptiSolutionReport : public OoOptiReportBase {
 public:
  explicit OoOptiSolutionReport(std::shared_ptr<OoOptimization> optimization);
  ~OoOptiSolutionReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 19; }

  // The texts taken at creation: per solution, one per factor, and one per
  // reported response-side criterion (followed by its Cpk for a Cpk goal).
  const std::vector<std::vector<std::string>>& GetFactorTexts() const { return m_factorTexts; }
  const std::vector<std::vector<std::string>>& GetResponseTexts() const { return m_responseTexts; }

 private:
  void WriteConstraints();
  void WriteSolutions(bool xml);
  void WriteSolutionHeader(bool xml);
  void WriteSolutionRows();
  void WriteSolutionElements();
  void WriteStartPoints(bool xml);
  bool IsFactorUsed(int i) const { return m_allUsed || (i < static_cast<int>(m_used.size()) && m_used[i]); }

  std::vector<bool> m_used;
  bool m_allUsed = true;
  // The solutions as they were at creation, with the texts and the values of
  // their response columns (missing where the text is "N/A").
  std::vector<OoOptiSolution> m_solutions;
  std::vector<std::vector<std::string>> m_factorTexts;
  std::vector<std::vector<std::string>> m_responseTexts;
  std::vector<std::vector<double>> m_responseValues;
  int m_currentSolution = -1;
  int m_combinationCount = 1;
  bool m_intervalGoals = false;
  bool m_writing = false;
};

// A new report of the optimization, owned by the caller.
std::unique_ptr<OoOptiSolutionReport> CreateOptiSolutionReport(std::shared_ptr<OoOptimization> optimization);
