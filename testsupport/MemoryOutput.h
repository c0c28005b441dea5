#pragma once
// What a test writes through an export stream, caught in memory.
#include "document/MemoryIO.h"

#include <string>

class OoExportStream;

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

}  // namespace testsupport
