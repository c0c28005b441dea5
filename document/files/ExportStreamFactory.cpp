/*
 * Picks an export stream in two steps: the device's file name yields a lower-case extension, and
 * the extension selects the stream class, with XML as the fallback.
 */
#include "document/files/ExportStreamFactory.h"

#include "document/binary/FileIO.h"
#include "document/binary/OoDiskStream.h"
#include "document/files/OoFileName.h"
#include "foundation/io/OoStream.h"
#include "reports/streams/OoDelimitedStream.h"
#include "foundation/export/OoHTMLStream.h"
#include "xml/OoXmlStream.h"

namespace {

std::string DeviceExtension(OoStream& device) {
  if (const auto* disk = dynamic_cast<const OoDiskStream*>(&device)) return disk->GetFileName().GetExtension(true);
  // A null device or one of another type fails this cast and falls through to the empty text,
  // which selects XML.
  if (const auto* file = dynamic_cast<const FileIO*>(device.GetDevice()))
    return OoFileName(file->GetFileName()).GetExtension(true);
  return std::string();
}

}  // namespace

std::unique_ptr<OoExportStream> CreateExportStream(OoStream& device, bool writeEmptyAttributes) {
  return CreateExportStream(device, DeviceExtension(device), writeEmptyAttributes);
}

std::unique_ptr<OoExportStream> CreateExportStream(OoStream& device, const std::string& extension,
                                                   bool writeEmptyAttributes) {
  // The comparisons are case-sensitive: "CSV" passed in directly matches no branch and gives XML.
  if (extension == "tsv" || extension == "txt") {
    device.SetSeparator(OoStream::kSeparatorTab);
    return std::make_unique<OoDelimitedStream>(&device);
  }
  if (extension == "csv") {
    device.SetSeparator(OoStream::kSeparatorList);
    return std::make_unique<OoDelimitedStream>(&device);
  }
  if (extension == "html") return std::make_unique<OoHTMLStream>(&device, false, true);
  auto xml = std::make_unique<OoXmlStream>(&device);
  xml->SetWriteEmptyAttributes(writeEmptyAttributes);
  return xml;
}

bool IsTableExportExtension(const std::string& fileName) {
  // Lower-casing makes "plot.CSV" count as "csv"; "plot" has no dot, yields an empty extension and
  // gives false, although CreateExportStream would write XML for it.
  const std::string extension = OoFileName(fileName).GetExtension(true);
  return extension == "tsv" || extension == "txt" || extension == "csv" || extension == "html" || extension == "xml";
}
