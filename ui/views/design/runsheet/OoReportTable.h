#pragma once
// OoReportTable: a report as the read-only table a grid shows. Extent,
// cells (written by the report), data items, notes and the column-width
// preference are the report's; no cell holds a value of its own and none can
// be set. The selection is the table's, and so is the anchor cell: the grid
// goes back to where it was scrolled (or a bookmark jumped) when it is sized.
// The report is shared, so a pop-out copy of a view shows the same report
// object.
#include "foundation/tables/OoAnchorCell.h"
#include "foundation/tables/OoTable.h"
#include "reports/streams/OoReport.h"

#include <memory>
#include <string>
#include <vector>

class OoReportTable : public OoTable {
 public:
  explicit OoReportTable(std::shared_ptr<OoReport> report);
  ~OoReportTable() override;

  const std::shared_ptr<OoReport>& GetReport() const { return m_report; }

  OoTableExtent GetExtent() const override;
  void Write(OoExportStream& stream, const OoRect& range) override;
  void WriteForExport(OoExportStream& stream, const OoRect& range) override;
  int HitTest(std::int32_t column, std::int32_t row) override;
  std::string GetNote(std::int32_t column, std::int32_t row, int form) override;
  int GetColumnWidthPrefIndex() const override;
  bool GetTableHeadingRows(const OoRect& range, std::vector<std::int32_t>& rows) override;
  void SetLeadingRows(std::vector<std::int32_t> rows) override;
  // The empty value; nothing is stored.
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;

 private:
  std::shared_ptr<OoReport> m_report;
  OoAnchorCell m_anchor;
};
