#pragma once
// SelectionReport: the log of an automatic model selection as a report: the
// method and its criteria, the terms forced in, the best models of an
// all-hierarchical search, the step table, and the terms found aliased, added
// or removed by hand and added for hierarchy. It holds copies of the log and
// the settings, so it stays valid after the analysis changes.
#include "analysis/selection/OoStepwiseResults.h"
#include "factors/response/OoStepwiseChoices.h"
#include "foundation/values/OoFormat.h"
#include "numerics/OoSumSquares.h"
#include "reports/streams/OoFootnoteList.h"
#include "reports/streams/OoReport.h"

#include <memory>
#include <string>
#include <vector>

class SelectionReport : public OoReport {
 public:
  // total and block are the analysis' corrected total and block sums of
  // squares; a mixed-model fit passes (missing, 0) and (0, 0).
  SelectionReport(const OoStepwiseResults& log, const OoStepwiseChoices& settings, const OoSumSquares& total,
                  const OoSumSquares& block, bool maximumLikelihood);
  ~SelectionReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 1; }

 private:
  void WriteMethodHeader(bool xml);
  void WriteTermList(bool xml, const std::string& label, int sectionElement, int labelItem,
                     const OoStepwiseResults::TermSet& terms, int rowElement, int termItem);
  void WriteModelsFound();
  void WriteLogTable();
  void WriteFootnotes();

  OoStepwiseResults m_log;
  OoStepwiseChoices m_settings;
  OoSumSquares m_total;
  OoSumSquares m_block;
  OoFormat m_format;
  bool m_maximumLikelihood = false;
  OoFootnoteList m_notes;
};

std::shared_ptr<SelectionReport> CreateSelectionReport(const OoStepwiseResults& log, const OoStepwiseChoices& settings,
                                                       const OoSumSquares& total, const OoSumSquares& block,
                                                       bool maximumLikelihood);

// The plain names of the terms, powers as superscript markup, joined by ", "
// into lines that start with the prefix; a line is finished once it passes the
// width, so it may run past it by one term. Terms without a name are skipped.
std::vector<std::string> WrapTermList(const OoStepwiseResults::TermSet& terms, std::size_t width,
                                      const std::string& prefix);
