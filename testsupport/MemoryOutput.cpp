/*
 * Catches export output in a memory stream and turns it into text that tests can compare.
 * WriteWith joins the parts: it opens a MemoryOutput, lets an exportable write through the chosen
 * stream type, then takes the text. SplitReportLines and HasLine then work on that text.
 */
#include "testsupport/MemoryOutput.h"

#include "foundation/values/OoRect.h"
#include "reports/streams/OoDelimitedStream.h"
#include "foundation/export/OoExportStream.h"
#include "foundation/export/OoExportable.h"
#include "xml/OoXmlStream.h"

#include <algorithm>
#include <sstream>

namespace testsupport {

MemoryOutput::MemoryOutput(int separatorKind) {
  memory.Open(kStreamWrite);
  memory.SetSeparator(separatorKind);
}

std::string MemoryOutput::Text() {
  // Detaching takes the block away from the stream, so the text is meant to be taken once, after
  // all writing is done.
  auto block = memory.Detach();
  std::string text;
  if (block)
    for (unsigned char c : *block) {
      if (c == 0) break;
      text += static_cast<char>(c);
    }
  return text;
}

void WriteExampleReport(OoExportStream& s) {
  s.SetDocumentElement(10);
  s.BeginDocument(OoRect{0, 0, 2, 3});
  s.SetColumnCount(2);
  s.SetLineText(true, "Title", -1, -1);
  s.SetAlignment(1);
  s.BeginRow();
  s.EndRow();
  s.SetLineText(false, std::string(), -1, -1);
  s.SetRowElement(17);
  s.BeginRow();
  s.WriteTextCell("A", 145, -1);
  s.WriteNumberCell(1.5, 153, -1, std::string(), false);
  s.EndRow();
  s.BeginRow();
  s.WriteTextCell("B", 145, -1);
  s.WriteIntegerCell(2, 153, -1);
  s.EndRow();
  s.EndTable();
  s.EndDocument();
}

namespace {

template <class Stream>
std::string WriteWith(OoExportable& exportable) {
  MemoryOutput out;
  {
    // The inner scope destroys the export stream before Text() detaches the memory, so whatever it
    // still writes on destruction is included and it never outlives its target.
    Stream stream(&out.memory);
    exportable.Write(stream, OoRect{0, 0, 2147483647, 2147483647});
  }
  return out.Text();
}

}  // namespace

std::string WriteTabText(OoExportable& exportable) { return WriteWith<OoDelimitedStream>(exportable); }

std::string WriteXmlText(OoExportable& exportable) { return WriteWith<OoXmlStream>(exportable); }

std::vector<std::string> SplitReportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The carriage return goes first because it would hide the tabs before it: "A\t1\t\t\r"
    // becomes "A\t1". Leading and inner tabs stay, and a blank line is kept as an empty string.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (!line.empty() && line.back() == '\t') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace testsupport
