// Whole runs of the built program, as a user who runs scripts pays for them:
// a script holding only EndSession (start-up and shut-down alone), an
// analysis of a 50-run design (open it, fit the 15-term quadratic of four
// factors, write the ANOVA and the diagnostics) and the quick-start example
// (build a 2^3 factorial, simulate, save, reopen, fit, three exports and a
// numerical optimization), and the open alone of a binary study of 400
// numeric factors (a fuzz seed whose default quadratic model holds 80,601
// terms). Each run is a child process; the scripts are copied once into a
// temporary folder they write in.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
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

// Runs `vq10 -ut -randoff <script>` to its end; throws unless it ends with 0.
void RunProgram(const fs::path& script) {
  std::vector<std::string> words{VQ10_PROGRAM, "-ut", "-randoff", script.string()};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + words[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(script.string() + ": the program did not end with status 0");
}

void RunScript(benchmark::State& state, const std::string& name) {
  const fs::path script = Scripts() / name;
  try {
    for (auto _ : state) RunProgram(script);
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
BENCHMARK(BM_ProgramOpen400Factors)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
