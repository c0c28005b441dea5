// Reading pasted text into a table and pasting it into a larger table with undo.
#include "document/binary/MemoryIO.h"
#include "foundation/tables/OoTable.h"
#include "foundation/runtime/UnitTestMode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// rows lines of 20 tab-separated numbers.
std::string TabText(int rows) {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 20; ++c) {
      // Row 1, column 2 gives 22.25.
      text += std::to_string(r * 20 + c) + ".25";
      // The last cell of a row ends in a line break instead of a tab, so no empty 21st cell
      // follows.
      text += c == 19 ? "\r\n" : "\t";
    }
  }
  return text;
}

}  // namespace

static void BM_ReadTabText(benchmark::State& state) {
  SetUnitTestMode(true);
  const std::string text = TabText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new stream and table in each pass let every read start at the beginning of the text with
    // an empty table.
    OoMemoryStream stream(text);
    stream.SetSeparator(OoStream::kSeparatorTab);
    OoValueTable table;
    benchmark::DoNotOptimize(table.ReadDelimited(stream, OoValueTable::kFormatTab));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadTabText)->Arg(100)->Arg(2000);

static void BM_PasteWithUndo(benchmark::State& state) {
  SetUnitTestMode(true);
  const auto rows = static_cast<std::int32_t>(state.range(0));
  // Columns come first, then rows, as in CellAt.
  OoValueTable source(20, rows);
  for (std::int32_t c = 0; c < 20; ++c)
    for (std::int32_t r = 0; r < rows; ++r) source.CellAt(c, r) = static_cast<double>(r * 20 + c);
  OoValueTable target(20, rows);
  for (auto _ : state) {
    // Selects the same 20 columns and all rows before every paste; the target itself carries over
    // from pass to pass.
    target.SetRange({0, 0, 20, rows});
    benchmark::DoNotOptimize(target.PasteAtSelection(source));
  }
}
BENCHMARK(BM_PasteWithUndo)->Arg(100)->Arg(2000);
