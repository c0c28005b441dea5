#pragma once
// OoWorksheetReport: the runs of the run sheet as a data-collection
// worksheet, three runs side by side in bands: a "Run #n" heading over each
// run, the run's block, one row per factor (named by its letter when its name
// is blank) with the run's setting and the factor's units, then one row per
// response with an empty box to fill in and the response's units. Factors held constant (and a block factor held
// so) are shaded with the ignored-cell colour. The design view shows it in
// its "Run Sheet" mode; it prints, copies and exports like any report.
//
// The report reads the run-sheet table (the design view's working copy) at
// every write, so edits not yet applied show. Window thread only.
#include "reports/streams/OoReport.h"

#include <cstdint>
#include <memory>

class OoDesignTable;

class OoWorksheetReport : public OoReport {
 public:
  static constexpr std::uint16_t kRunsPerBand = 3;

  explicit OoWorksheetReport(std::shared_ptr<OoDesignTable> table);
  ~OoWorksheetReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  // The run sheet's general preference of column widths is not shared: the
  // worksheet keeps none.
  int GetColumnWidthPrefIndex() const override { return kNoColumnWidthPref; }

  const std::shared_ptr<OoDesignTable>& GetDesignTable() const { return m_table; }
  std::uint16_t GetRunsPerBand() const { return m_runsPerBand; }

 private:
  // One band: the display rows first .. first + count - 1.
  void WriteBand(OoExportStream& stream, int first, int count);
  void WriteRunHeadings(int first, int count);
  void WriteBlockRow(OoExportStream& stream, int first, int count);
  void WriteFactorRow(OoExportStream& stream, int factor, int first, int count);
  void WriteResponseRow(int response, int first, int count);

  std::shared_ptr<OoDesignTable> m_table;
  std::uint16_t m_runsPerBand = kRunsPerBand;
};
