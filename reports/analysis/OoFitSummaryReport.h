#pragma once
// OoFitSummaryReport: the fit summary of one response as a report. For every
// model order the fit summary fitted (and for the mean) it shows what the
// terms of that order add, how well each model fits and which orders are
// suggested: a summary table, the sequential sums of squares, the lack-of-fit
// tests and the model summary statistics. Designs that cross a mixture with
// process factors, or hold several mixtures, get one combined table of every
// combination of orders instead (FitSummaryCombinedTable.cpp).
//
// Everything but the row-to-row F tests comes from the results, which must
// outlive the report; the report reads them afresh at every write and never
// changes them, so it may be written any number of times.
#include "foundation/values/OoFormat.h"
#include "numerics/OoFTest.h"
#include "numerics/OoSumSquares.h"
#include "reports/streams/OoReport.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class OoDesign;
class OoFitSummaryResults;
class OoFitSummaryRow;

class OoFitSummaryReport : public OoReport {
 public:
  explicit OoFitSummaryReport(const OoFitSummaryResults* results);
  ~OoFitSummaryReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 17; }

  // Some combination of a mixture-process or mixture-mixture design is aliased.
  bool IsCombinedModelAliased() const { return m_combinedModelAliased; }

  // ---------------------------------------------------------------- row writers
  // Opens a row of a sum of squares: the source (underlined when suggested),
  // the sum of squares, df and mean square (0 and the df without df).
  void BeginSumSquaresRow(const std::string& source, const OoSumSquares& ss, int baseId, int index, bool suggested);
  // That row, then "Suggested" after two empty cells when suggested. Items
  // baseId - 1 to baseId + 2.
  void WriteSumSquaresRow(const std::string& source, const OoSumSquares& ss, int baseId, int index, bool suggested);
  // The same cells, then the F test of ss against the denominator (items
  // baseId + 3 and baseId + 4), "Suggested" and "Aliased" (baseId + 5).
  void WriteFTestRow(const std::string& source, const OoSumSquares& ss, const OoSumSquares& denominator, int baseId,
                     int index, bool aliased, bool suggested);
  // The row's name and " Not Calculated as Model is Too Large.".
  void WriteNotCalculatedRow(const OoFitSummaryRow& row);
  // The combined table of a design of parts parts; std::runtime_error
  // "Couldn't find combined model map." for a mixture-mixture design without parts.
  void WriteCombinedTable(int parts);

 private:
  void WriteResponseRow();
  // The warnings and notes above the tables; the last one when done.
  void WriteNotices();
  void WriteRankWarning(bool afterBlockWarning);
  void WriteAliasedModels();
  void WriteComponentListing();
  void WriteSummaryTable(bool specialQuartic);
  void WriteSummaryMeanRow();
  void WriteSummaryDesignModelRow();
  void WriteSequentialTable(bool specialQuartic);
  void WriteLackOfFitTable();
  void WriteModelSummaryTable();
  void WriteCombinedDesignModel();
  void WriteCombinedLegend(const std::vector<std::string>& columns);
  // A heading cell of a table: its text (null: an empty cell) and data item.
  struct HeadingCell {
    const char* text;
    int id;
  };
  // A bold, right-aligned heading row of the cells, when the row is visible.
  void WriteHeadingRow(std::initializer_list<HeadingCell> cells);
  // A p-value cell: the value with FormatPValue as its text (prefix before it).
  void WritePValue(const OoFTest& test, int id, int index, const std::string& prefix = std::string());
  void WriteSummaryNotes();

  // The shown-row limit; rows 0 to it are listed.
  int ShownRows() const;
  bool IsSuggested(int row) const;
  bool HasSpecialQuartic() const;
  const OoFitSummaryRow& Row(int i) const;
  OoDesign* Design() const;
  bool IsMixtureStudy() const;

  const OoFitSummaryResults* m_results;
  bool m_combinedModelAliased = false;
  OoFormat m_automatic;
  OoFormat m_fourDecimals;
};

// A report over the results; the caller owns it.
std::unique_ptr<OoFitSummaryReport> CreateFitSummaryReport(const OoFitSummaryResults* results);
