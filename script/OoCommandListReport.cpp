#include "script/OoCommandListReport.h"

#include "foundation/values/MissingValues.h"
#include "script/OoScriptCommands.h"

namespace {

// The row element and the data item of the command's name.
constexpr int kCommandElement = 351;
constexpr int kCommandNameItem = 2050;
// The index of a cell written without one: the missing int.
constexpr int kNoIndex = kMissingInt;

}  // namespace

void OoCommandListReport::Write(OoExportStream& stream, const OoRect& range) {
  ClearRowMarks();
  stream.SetDocumentElementName("commandListReport", true);
  BeginReport(stream, range);
  SetColumnCount(1);
  stream.SetRowElement(kCommandElement);
  for (const ScriptCommandEntry& entry : GetScriptCommandTable()) {
    if (!IsRowVisible()) continue;
    BeginRow();
    WriteText(entry.name, kCommandNameItem, kNoIndex);
    EndRow();
  }
  EndReport();
}
