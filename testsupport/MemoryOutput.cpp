#include "testsupport/MemoryOutput.h"

#include "foundation/OoRect.h"
#include "reports/OoExportStream.h"

namespace testsupport {

MemoryOutput::MemoryOutput(int separatorKind) {
  memory.Open(kStreamWrite);
  memory.SetSeparator(separatorKind);
}

std::string MemoryOutput::Text() {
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

}  // namespace testsupport
