/*
 * Shows a shared report as a table by passing extent, writing, hit tests, notes and headings on to
 * it. Without a report those calls do nothing or give a neutral answer, such as an empty extent or
 * -1. Cell access bypasses the report: reads give an empty value and writes are refused.
 */
#include "ui/views/design/runsheet/OoReportTable.h"

#include <utility>

OoReportTable::OoReportTable(std::shared_ptr<OoReport> report) : m_report(std::move(report)) {
  // The base class gets the address of a member, valid only while this table lives.
  AttachAnchorCell(&m_anchor);
}

OoReportTable::~OoReportTable() = default;

OoTableExtent OoReportTable::GetExtent() const { return m_report ? m_report->GetExtent() : OoTableExtent{}; }

void OoReportTable::Write(OoExportStream& stream, const OoRect& range) {
  if (m_report) m_report->Write(stream, range);
}

void OoReportTable::WriteForExport(OoExportStream& stream, const OoRect& range) {
  if (m_report) m_report->WriteForExport(stream, range);
}

int OoReportTable::HitTest(std::int32_t column, std::int32_t row) {
  return m_report ? m_report->HitTest(column, row) : -1;
}

std::string OoReportTable::GetNote(std::int32_t column, std::int32_t row, int form) {
  return m_report ? m_report->GetNote(column, row, form) : std::string();
}

int OoReportTable::GetColumnWidthPrefIndex() const {
  return m_report ? m_report->GetColumnWidthPrefIndex() : kNoColumnWidthPref;
}

bool OoReportTable::GetTableHeadingRows(const OoRect& range, std::vector<std::int32_t>& rows) {
  // Cleared first, so the caller's old rows are gone even when there is no report.
  rows.clear();
  return m_report && m_report->GetTableHeadingRows(range, rows);
}

void OoReportTable::SetLeadingRows(std::vector<std::int32_t> rows) {
  if (m_report) m_report->SetLeadingRows(std::move(rows));
}

void OoReportTable::GetCell(std::int32_t, std::int32_t, OoValue& out) const { out = OoValue(); }

bool OoReportTable::SetCell(std::int32_t, std::int32_t, const OoValue&) { return false; }
