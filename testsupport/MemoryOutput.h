#pragma once
// What a test writes through an export stream, caught in memory.
#include "document/binary/MemoryIO.h"

#include <string>
#include <vector>

class OoExportStream;
class OoExportable;

namespace testsupport {

// A memory device opened for writing in text mode; Text() closes it and
// answers what was written (up to the first NUL).
class MemoryOutput {
 public:
  explicit MemoryOutput(int separatorKind = OoStream::kSeparatorTab);
  std::string Text();

  OoMemoryStream memory;
};

// The calls a report makes for a title line and two rows of a name and a
// number: document element 10, row element 17, data items 145 and 153.
void WriteExampleReport(OoExportStream& stream);

// The whole of an exportable written to a tab-delimited stream, and to the
// XML stream.
std::string WriteTabText(OoExportable& exportable);
std::string WriteXmlText(OoExportable& exportable);

// The lines of a written text, each without its line end and trailing tabs.
std::vector<std::string> SplitReportLines(const std::string& text);
// Whether one of the lines equals line.
bool HasLine(const std::vector<std::string>& lines, const std::string& line);

}  // namespace testsupport
