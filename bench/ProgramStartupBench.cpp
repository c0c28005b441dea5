// Whole runs of the built program, as a user who runs scripts pays for them:
// a script holding only EndSession (start-up and shut-down alone), an
// analysis of a 50-run design (open it, fit the 15-term quadratic of four
// factors, write the ANOVA and the diagnostics) and the quick-start example
// (build a 2^3 factorial, simulate, save, reopen, fit, three exports and a
// numerical optimization), and the open alone of a binary study of 400
// numeric factors (a fuzz seed whose default quadratic model holds 80,601
// terms). Each run is a child process; the scripts are copied once into a
// temporary folder they write in.
//
// The analyses side by side with R: the analysis steps of a script run are
// the whole process less a run that only opens the file (for the 50 runs, an
// EndSession-only run), medians of 5. When Rscript is on the PATH the same
// data are fitted by R in one process (lm, anova and for the factorials
// summary, influence.measures, hatvalues and cooks.distance), warmed up
// first, the median of 5 timed calls printed beside vq10's; without it vq10
// alone. R is a yardstick here, never a dependency. And a contour graph's
// PNG export, the whole process less the analysis without it.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "FactorialStudy.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The seed of 400 numeric factors that open400.xml opens.
constexpr const char* kStudyOf400Factors = "a12ade9d0b7df6d70d4a4beb500b8fdbaa643a9b";

// The scripts' folder, made on first use and removed when the benchmark
// program ends.
class ScriptFolder {
 public:
  ScriptFolder() : m_path(fs::temp_directory_path() / ("vq10-startup-" + std::to_string(::getpid()))) {
    fs::create_directories(m_path);
    fs::copy(fs::path(VQ10_EXAMPLES) / "quickstart", m_path,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(fs::path(VQ10_STARTUP_DATA), m_path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(VQ10_FUZZ_SEEDS) / "binary_design_file" / kStudyOf400Factors, m_path / "open400.vq8",
                  fs::copy_options::overwrite_existing);
  }
  ~ScriptFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  ScriptFolder(const ScriptFolder&) = delete;
  ScriptFolder& operator=(const ScriptFolder&) = delete;

  fs::path operator/(const std::string& name) const { return m_path / name; }

 private:
  fs::path m_path;
};

const ScriptFolder& Scripts() {
  static const ScriptFolder folder;
  return folder;
}

// Runs the command to its end; throws unless it ends with 0. Returns the
// child's peak resident memory in MiB.
double RunCommand(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + words[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(words.back() + ": " + words[0] + " did not end with status 0");
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs `vq10 -ut -randoff <script>` to its end; throws unless it ends with 0.
double RunProgram(const fs::path& script) { return RunCommand({VQ10_PROGRAM, "-ut", "-randoff", script.string()}); }

void RunScript(benchmark::State& state, const std::string& name) {
  const fs::path script = Scripts() / name;
  try {
    for (auto _ : state) RunProgram(script);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

constexpr int kTimedRuns = 5;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The whole process of a script run and its peak memory, medians of 5 runs
// after one not counted.
struct ProcessTimes {
  double seconds = 0.0;
  double peakMiB = 0.0;
};

ProcessTimes TimeProgram(const fs::path& script) {
  RunProgram(script);
  std::vector<double> seconds;
  std::vector<double> peaks;
  for (int i = 0; i < kTimedRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    peaks.push_back(RunProgram(script));
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return {Median(seconds), Median(peaks)};
}

bool HasRscript() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((fs::path(folder) / "Rscript").c_str(), X_OK) == 0) return true;
  return false;
}

// The R side: reads the runs (a CSV file, the response y last), fits the
// formula, calls the fit once to warm up, then times `repeats` calls five
// times and writes the median seconds of one call.
constexpr const char* kRTimer = R"(args <- commandArgs(TRUE)
d <- read.csv(args[1])
full <- args[2] == "full"
f <- as.formula(args[3])
repeats <- as.integer(args[4])
fit <- function() {
  m <- lm(f, d)
  a <- anova(m)
  if (full) {
    s <- summary(m)
    i <- influence.measures(m)
    h <- hatvalues(m)
    k <- cooks.distance(m)
  }
  invisible(m)
}
fit()
t <- sapply(1:5, function(i) system.time(for (r in 1:repeats) fit())[["elapsed"]] / repeats)
writeLines(format(median(t), digits = 6), args[5])
)";

// R's in-process seconds for the runs in csv; a missing value when R is absent.
double TimeR(const fs::path& csv, bool full, const std::string& formula, int repeats) {
  if (!HasRscript()) return -1.0;
  const fs::path script = Scripts() / "rtimer.R";
  const fs::path result = csv.string() + ".seconds";
  std::ofstream(script) << kRTimer;
  RunCommand({"Rscript", "--vanilla", script.string(), csv.string(), full ? "full" : "lm", formula,
              std::to_string(repeats), result.string()});
  double seconds = -1.0;
  std::ifstream(result) >> seconds;
  return seconds;
}

// The design's runs as a CSV file: its factors A, B, ... and y.
void WriteRunsCsv(OoDesign& d, const fs::path& csv) {
  std::ofstream out(csv);
  out.precision(17);
  const int factors = d.GetFactorCount();
  for (int i = 0; i < factors; ++i) out << static_cast<char>('A' + i) << ',';
  out << "y\n";
  const std::size_t runs = d.GetFactor(0)->size();
  for (std::size_t r = 0; r < runs; ++r) {
    for (int i = 0; i < factors; ++i) out << (*d.GetFactor(i))[r] << ',';
    out << (*d.GetResponse(0))[r] << '\n';
  }
}

// A script of the given lines between its header and EndSession.
void WriteScript(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  out << "<?xml version=\"1.0\"?>\n<VQXXMLScript>\n<script stopOnError=\"true\">\n";
  for (const std::string& line : lines) out << line << '\n';
  out << "<scriptLine command=\"EndSession\"/>\n</script>\n</VQXXMLScript>\n";
}

// One case side by side: vq10's analysis steps, its whole process and peak,
// R's in-process time and the ratio of the two analyses.
struct SideBySide {
  double analysis = 0.0;
  double whole = 0.0;
  double peakMiB = 0.0;
  double r = -1.0;
};

void Report(benchmark::State& state, const SideBySide& times) {
  state.counters["vq10_analysis_s"] = times.analysis;
  state.counters["vq10_whole_s"] = times.whole;
  state.counters["vq10_peak_MiB"] = times.peakMiB;
  if (times.r < 0.0) return;
  state.counters["R_s"] = times.r;
  state.counters["analysis_per_R"] = times.analysis / times.r;
  state.counters["whole_per_R"] = times.whole / times.r;
}

// The 2^factors factorial as a factorial study: the design file written from
// bench/FactorialStudy.h, fitted by main effects and two-factor interactions,
// its ANOVA and diagnostics exported; measured once a factor count.
const SideBySide& MeasureFactorial(int factors) {
  static std::map<int, SideBySide> measured;
  if (auto found = measured.find(factors); found != measured.end()) return found->second;
  const std::string name = "factorial" + std::to_string(factors);
  OoDesign d;
  bench::FillFactorial(d, factors);
  if (!SaveXmlDocument(d, OoFileName((Scripts() / (name + ".vqpx")).string())))
    throw std::runtime_error("cannot write " + name + ".vqpx");
  WriteRunsCsv(d, Scripts() / (name + ".csv"));
  std::string model = bench::TwoFactorInteractionModel(factors);
  model.erase(0, std::string("Intercept ").size());
  const std::string open = "<scriptLine command=\"OpenDesignFile\" stringArg=\"" + name + ".vqpx\"/>";
  WriteScript(Scripts() / (name + "-open.xml"), {open});
  WriteScript(Scripts() / (name + ".xml"),
              {open, "<scriptLine command=\"SetResponseModel\" stringArg=\"" + model + "\"/>",
               "<scriptLine command=\"ResponseAnalysisSelectionType\" stringArg=\"Manual\"/>",
               "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>",
               "<scriptLine command=\"ExportAnova\" stringArg=\"" + name + "-anova.xml\"/>",
               "<scriptLine command=\"ExportDiagnostics\" stringArg=\"" + name + "-diagnostics.xml\"/>"});
  const ProcessTimes whole = TimeProgram(Scripts() / (name + ".xml"));
  const ProcessTimes opened = TimeProgram(Scripts() / (name + "-open.xml"));
  SideBySide times{whole.seconds - opened.seconds, whole.seconds, whole.peakMiB, -1.0};
  times.r = TimeR(Scripts() / (name + ".csv"), true, "y ~ .^2", 1);
  return measured[factors] = times;
}

// The 2^12 (4,096 x 79) and 2^10 (1,024 x 56) factorials.
void BM_ProgramFactorialVersusR(benchmark::State& state) {
  try {
    SideBySide times;
    for (auto _ : state) times = MeasureFactorial(static_cast<int>(state.range(0)));
    Report(state, times);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// Growth of the analysis steps from 1,024 to 4,096 runs (n p^2 grows 8x).
void BM_ProgramFactorialGrowth(benchmark::State& state) {
  try {
    double ratio = 0.0;
    for (auto _ : state) ratio = MeasureFactorial(12).analysis / MeasureFactorial(10).analysis;
    state.counters["t4096_per_t1024"] = ratio;
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// The 50-run four-factor quadratic of analysis50.xml against R's warm lm and
// anova, the analysis steps less an EndSession-only run.
void BM_ProgramQuadraticVersusR(benchmark::State& state) {
  try {
    SideBySide times;
    for (auto _ : state) {
      OoDesign d;
      if (!ReadXmlDocumentFile(d, OoFileName((Scripts() / "analysis50.vqpx").string())))
        throw std::runtime_error("cannot read analysis50.vqpx");
      WriteRunsCsv(d, Scripts() / "analysis50.csv");
      const ProcessTimes whole = TimeProgram(Scripts() / "analysis50.xml");
      const ProcessTimes bare = TimeProgram(Scripts() / "endsession.xml");
      times = {whole.seconds - bare.seconds, whole.seconds, whole.peakMiB, -1.0};
      times.r =
          TimeR(Scripts() / "analysis50.csv", false, "y ~ (A + B + C + D)^2 + I(A^2) + I(B^2) + I(C^2) + I(D^2)", 200);
    }
    Report(state, times);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// A contour graph of a fitted two-factor quadratic (the 50 runs' A and B)
// exported as a 1000 x 1000 PNG: the whole process less the same analysis
// without the export.
void BM_ProgramContourPngExport(benchmark::State& state) {
  try {
    const std::vector<std::string> analysis{
        "<scriptLine command=\"OpenDesignFile\" stringArg=\"analysis50.vqpx\"/>",
        "<scriptLine command=\"SetResponseModel\" stringArg=\"A+B+AB+A^2+B^2\"/>",
        "<scriptLine command=\"ResponseAnalysisSelectionType\" stringArg=\"Manual\"/>",
        "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>"};
    std::vector<std::string> exported = analysis;
    exported.push_back(
        "<scriptLine command=\"ExportGraph\" stringArg=\"contour.png\"><graph>Contour</graph></scriptLine>");
    WriteScript(Scripts() / "contour-analysis.xml", analysis);
    WriteScript(Scripts() / "contour-export.xml", exported);
    double export_s = 0.0;
    double whole = 0.0;
    for (auto _ : state) {
      const ProcessTimes withExport = TimeProgram(Scripts() / "contour-export.xml");
      const ProcessTimes without = TimeProgram(Scripts() / "contour-analysis.xml");
      whole = withExport.seconds;
      export_s = withExport.seconds - without.seconds;
    }
    state.counters["vq10_export_s"] = export_s;
    state.counters["vq10_whole_s"] = whole;
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

void BM_ProgramEndSessionOnly(benchmark::State& state) { RunScript(state, "endsession.xml"); }
void BM_ProgramAnalysis50Runs(benchmark::State& state) { RunScript(state, "analysis50.xml"); }
void BM_ProgramQuickStart(benchmark::State& state) { RunScript(state, "quickstart.xml"); }
void BM_ProgramOpen400Factors(benchmark::State& state) { RunScript(state, "open400.xml"); }

}  // namespace

BENCHMARK(BM_ProgramEndSessionOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProgramAnalysis50Runs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProgramQuickStart)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProgramFactorialVersusR)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProgramFactorialGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProgramQuadraticVersusR)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProgramContourPngExport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProgramOpen400Factors)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
