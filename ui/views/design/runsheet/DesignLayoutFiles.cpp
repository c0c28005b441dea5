// The run sheet's file commands: the design table and the PWB text written
// into a stream, and a design table read from a delimited text file.
#include "foundation/text/MessageCatalogue.h"
#include "foundation/io/OoStream.h"
#include "foundation/tables/OoTable.h"
#include "reports/streams/OoDelimitedStream.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <stdexcept>

namespace {

// The header lines of the design table in a delimited file.
constexpr int kHeaderRows = 3;

[[noreturn]] void ThrowInvalidHandle() { throw std::runtime_error("Invalid file handle."); }

bool IsFileCommand(int commandId) {
  return commandId == kCommandExportDesign || commandId == kCommandExportPwbDesign || commandId == kCommandImportDesign;
}

// The export mode of the table for one write, put back however the write ends.
class ExportModeKeeper {
 public:
  explicit ExportModeKeeper(OoTable& table) : m_table(table), m_previous(table.SetExportMode(true)) {}
  ~ExportModeKeeper() { m_table.SetExportMode(m_previous); }
  ExportModeKeeper(const ExportModeKeeper&) = delete;
  ExportModeKeeper& operator=(const ExportModeKeeper&) = delete;

 private:
  OoTable& m_table;
  bool m_previous;
};

}  // namespace

void OoDesignLayout::ExportCommand(int commandId, OoExportStream* stream) { OnCommand(commandId, stream); }

void OoDesignLayout::OnCommand(int commandId, OoExportStream* stream) {
  if (!IsFileCommand(commandId)) return;
  if (stream == nullptr) ThrowInvalidHandle();
  const OoTableExtent extent = m_designTable->GetExtent();
  const OoRect whole{0, 0, extent.columns, extent.rows};
  switch (commandId) {
    case kCommandExportDesign: {
      const ExportModeKeeper headings(*m_designTable);
      m_designTable->Write(*stream, whole);
      break;
    }
    case kCommandExportPwbDesign:
      m_designTable->WriteForExport(*stream, whole);
      break;
    default:
      // An export stream has nothing to read.
      ThrowInvalidHandle();
  }
}

void OoDesignLayout::OnFileCommand(int commandId, OoStream* stream) {
  if (!IsFileCommand(commandId)) return;
  if (stream == nullptr) ThrowInvalidHandle();
  if (commandId == kCommandImportDesign) {
    ImportDesign(*stream);
    return;
  }
  OoDelimitedStream delimited(stream);
  OnCommand(commandId, &delimited);
}

bool OoDesignLayout::ImportDesign(OoStream& stream) {
  const std::string& separator = stream.GetSeparator();
  const int format = separator == "\t" ? OoValueTable::kFormatTab : OoValueTable::kFormatCsv;
  OoValueTable read;
  // A file without a cell pastes nothing (an empty read gives no table).
  if (!read.ReadDelimited(stream, format)) return false;

  const OoRect previous = m_designTable->GetClampedRange();
  const int runs = m_designTable->GetDesign().GetRunCount();
  if (read.GetExtent().rows >= runs + kHeaderRows) read.DeleteRows(0, kHeaderRows);

  const bool shown = GetPeer() != nullptr;
  if (shown) Controller().HideCursor();
  const OoTableExtent size = read.GetExtent();
  m_designTable->SetRange(OoRect{0, 0, size.columns, size.rows});
  const bool pasted = m_designTable->PasteTable(read, 0, 0);
  if (!pasted) ShowQueuedError();
  m_designTable->SetRange(previous);
  if (shown) {
    SyncToTable(true, false);
    FreezeLeadColumns();
    ReloadEditor();
    RedrawAll();
    Controller().ShowCursor();
  }
  return pasted;
}
