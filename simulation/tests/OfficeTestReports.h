#pragma once
// The clipboard HTML of a report with three tables, written by the report
// stream as the grids' Office copy writes it (a first pass measures it).
#include "foundation/export/OoHTMLStream.h"
#include "testsupport/MemoryOutput.h"

#include <string>
#include <vector>

namespace officetest {

// Table t (1 to 3) has a heading row "T<t>", "Value" and the rows
// "r<t>1" 1 and "r<t>2" 2; a title paragraph "Report" comes first.
inline void WriteThreeTables(OoExportStream& s) {
  s.SetDocumentElement(10);
  s.BeginDocument(OoRect{0, 0, 2, 9});
  s.SetColumnCount(2);
  s.SetLineText(true, "Report", -1, -1);
  s.BeginRow();
  s.EndRow();
  s.SetLineText(false, std::string(), -1, -1);
  for (int t = 1; t <= 3; ++t) {
    s.SetColumnCount(2);
    s.SetRowElement(17);
    s.BeginRow();
    s.WriteTextCell("T" + std::to_string(t), 145, -1);
    s.WriteTextCell("Value", 145, -1);
    s.EndRow();
    for (int r = 1; r <= 2; ++r) {
      s.BeginRow();
      s.WriteTextCell("r" + std::to_string(t) + std::to_string(r), 145, -1);
      s.WriteIntegerCell(r, 153, -1);
      s.EndRow();
    }
    s.EndTable();
  }
  s.EndDocument();
}

inline std::string ThreeTablesClipboardHtml() {
  testsupport::MemoryOutput measure;
  {
    OoHTMLStream stream(&measure.memory, true, false);
    WriteThreeTables(stream);
  }
  const std::int64_t length = static_cast<std::int64_t>(measure.Text().size());
  testsupport::MemoryOutput out;
  {
    OoHTMLStream stream(&out.memory, true, false);
    stream.SetEndHtml(length);
    WriteThreeTables(stream);
  }
  return out.Text();
}

// The cell texts expected of table t, row by row.
inline std::vector<std::vector<std::string>> ExpectedCells(int t) {
  const std::string n = std::to_string(t);
  return {{"T" + n, "Value"}, {"r" + n + "1", "1"}, {"r" + n + "2", "2"}};
}

}  // namespace officetest
