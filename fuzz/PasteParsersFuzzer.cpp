// The table paste parsers: the first byte chooses the format (tab-delimited,
// SYLK or comma-separated values) and the stream's separator (tab or list);
// the rest is the text, read into a scratch table as a paste reads it.
#include "document/binary/MemoryIO.h"
#include "foundation/io/OoStream.h"
#include "foundation/tables/OoTable.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::SetUpQuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr int kFormats[3] = {OoValueTable::kFormatTab, OoValueTable::kFormatSylk, OoValueTable::kFormatCsv};
  const int format = kFormats[data[0] % 3];
  const int separator = (data[0] / 3) % 2 == 0 ? OoStream::kSeparatorTab : OoStream::kSeparatorList;
  OoMemoryStream stream(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  stream.SetSeparator(separator);
  OoValueTable table;
  table.ReadDelimited(stream, format);
  return 0;
}
