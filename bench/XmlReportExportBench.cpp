// The XML export of a report of thousands of case rows, as ExportDiagnostics
// writes the 2^12 factorial's 4,096 runs: a run number, three numbers, five
// statistics with three decimals as text and a standard order in each row.
// Goal: at most a third of the time before the cells' copies were saved
// (RelWithDebInfo, one core: 10.7 ms before, 3.5 ms after, 4,096 rows).
#include "document/binary/MemoryIO.h"
#include "xml/OoXmlStream.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kDocumentElement = 2;
constexpr int kRowElement = 9;
constexpr int kNumberItems[] = {785, 786, 787};
constexpr int kStatisticItems[] = {788, 789, 791, 790, 793};
constexpr int kRunOrderItem = 792;
constexpr int kStandardOrderItem = 784;

void WriteCaseRows(OoXmlStream& xml, int rows) {
  xml.SetDocumentElement(kDocumentElement);
  xml.SetRowElement(kRowElement);
  xml.SetIndexedNames(true);
  xml.BeginDocument(OoRect{});
  for (int i = 0; i < rows; ++i) {
    xml.BeginRow();
    xml.WriteIntegerCell(i + 1, kRunOrderItem, i);
    for (int item : kNumberItems) xml.WriteNumberCell(100.0 + i / 7.0, item, i, std::string(), false);
    for (int item : kStatisticItems) xml.WriteTextCell(i % 2 == 0 ? "0.019" : "-1.234", item, i);
    xml.WriteIntegerCell(rows - i, kStandardOrderItem, i);
    xml.EndRow();
  }
  xml.EndDocument();
}

void BM_XmlCaseRowsExport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    OoMemoryStream memory;
    memory.Open(kStreamWrite);
    OoXmlStream xml(&memory);
    WriteCaseRows(xml, rows);
    benchmark::DoNotOptimize(memory.Detach());
  }
}

}  // namespace

BENCHMARK(BM_XmlCaseRowsExport)->Arg(4096)->Unit(benchmark::kMillisecond);
