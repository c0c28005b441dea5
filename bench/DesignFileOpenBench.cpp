// Opening a design file in the running program, as File > Open and the
// design-file fuzz targets do (the file read into the open study, its
// analyses rebuilt): a 16-run two-level study of four factors with one
// simulated response, binary and XML (startup/open16.*; the fuzz targets
// reach 2,000 inputs a second when such an open takes under 0.5 ms), and the
// binary study of 400 numeric factors whose default quadratic model holds
// 80,601 terms (the fuzz seed that ProgramStartupBench opens in a process of
// its own), and the XML file of the 2^12 factorial of bench/FactorialStudy.h
// (4,096 runs of twelve factor values; about 35 ms here, and in the whole
// program 57.7 ms on one core when each value text was read twice, 54.9 ms
// once).
#include <benchmark/benchmark.h>

#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "FactorialStudy.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The seed of 400 numeric factors.
constexpr const char* kStudyOf400Factors = "a12ade9d0b7df6d70d4a4beb500b8fdbaa643a9b";

void OpenAgainAndAgain(benchmark::State& state, const fs::path& path) {
  for (auto _ : state) {
    if (!OpenDocument(path.string())) {
      state.SkipWithError(("could not open " + path.string()).c_str());
      return;
    }
  }
}

void BM_OpenSixteenRunStudyBinary(benchmark::State& state) {
  OpenAgainAndAgain(state, fs::path(VQ10_STARTUP_DATA) / "open16.vq8");
}

void BM_OpenSixteenRunStudyXml(benchmark::State& state) {
  OpenAgainAndAgain(state, fs::path(VQ10_STARTUP_DATA) / "open16.vqpx");
}

void BM_OpenStudyOf400Factors(benchmark::State& state) {
  OpenAgainAndAgain(state, fs::path(VQ10_FUZZ_SEEDS) / "binary_design_file" / kStudyOf400Factors);
}

void BM_OpenFactorial12Xml(benchmark::State& state) {
  const fs::path path = fs::temp_directory_path() / "vq10-bench-factorial12.vqpx";
  OoDesign d;
  bench::FillFactorial(d, 12);
  if (!SaveXmlDocument(d, OoFileName(path.string()))) {
    state.SkipWithError(("could not write " + path.string()).c_str());
    return;
  }
  OpenAgainAndAgain(state, path);
  fs::remove(path);
}

// The snapshot an undo of the run sheet keeps: the 2^12 factorial, its
// analysis records prepared, copied into a design that holds the study
// already (the records are copied, not shared with the source).
void BM_SnapshotOfFactorial12(benchmark::State& state) {
  OoDesign d;
  bench::FillFactorial(d, 12);
  OoDesign snapshot;
  snapshot.Assign(d);
  for (auto _ : state) {
    snapshot.Assign(d);
    benchmark::DoNotOptimize(snapshot.preanalyses.get());
  }
}

}  // namespace

BENCHMARK(BM_OpenSixteenRunStudyBinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSixteenRunStudyXml)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenStudyOf400Factors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFactorial12Xml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotOfFactorial12)->Unit(benchmark::kMicrosecond);
