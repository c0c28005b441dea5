// The FDS graph of the quick-start 2^3 factorial exported as a user runs
// it: evaluated for A + B, the prediction variance of the mean at (a, b, c)
// in coded units is v = (1 + a^2 + b^2) / 8 (X'X = 8 I), so the standard
// error runs from 1 / sqrt(8) = 0.354 at the centre to sqrt(3 / 8) = 0.612
// at the corners and is 0.5 on the circle a^2 + b^2 = 1, which holds the
// fraction pi / 4 = 0.785 of the square. The trace graph of the same
// factorial is refused (message 345) and leaves no file.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
namespace fs = std::filesystem;

// The rows of a delimited text that hold exactly two numbers.
std::vector<std::pair<double, double>> PairsIn(const std::string& text) {
  std::vector<std::pair<double, double>> pairs;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos || comma == 0 || line.find(',', comma + 1) != std::string::npos) continue;
    char* end = nullptr;
    const double x = std::strtod(line.c_str(), &end);
    if (end != line.c_str() + comma) continue;
    const char* second = line.c_str() + comma + 1;
    const double y = std::strtod(second, &end);
    if (end == second) continue;
    pairs.emplace_back(x, y);
  }
  return pairs;
}

TEST_F(ProgramTest, TheFdsGraphOfTheQuickStartFactorial) {
  CopyQuickStart();
  ASSERT_NO_FATAL_FAILURE(WriteQuickStartWith(
      "graphs.xml",
      "<scriptLine command=\"ExportGraph\" stringArg=\"fds.csv\"><graph>FDS</graph>"
      "<model>A+B</model></scriptLine>\n"
      "<scriptLine command=\"ExportGraph\" stringArg=\"trace.csv\"><graph>Trace</graph></scriptLine>\n"));
  const testsupport::ProgramRun run = Vq10({"-randoff", "graphs.xml"});
  // The trace graph's refusal stops the script.
  EXPECT_NE(run.exitStatus, 0) << run.err;
  const std::string log = ReadFile("quickstart.log");
  EXPECT_TRUE(Contains(log, "Unable to create graph. No mixture components present.")) << log;
  EXPECT_FALSE(fs::exists(PathOf("trace.csv")));

  const std::vector<std::pair<double, double>> curve = PairsIn(ReadFile("fds.csv"));
  ASSERT_GT(curve.size(), 100u) << ReadFile("fds.csv").substr(0, 2000);
  EXPECT_NEAR(curve.front().first, 0.0, 1e-9);
  EXPECT_NEAR(curve.front().second, 1 / std::sqrt(8.0), 0.005);
  EXPECT_NEAR(curve.back().first, 1.0, 1e-9);
  EXPECT_NEAR(curve.back().second, std::sqrt(3.0 / 8.0), 0.005);
  double reached = -1.0;
  for (const auto& [fraction, error] : curve) {
    if (error < 0.5) continue;
    reached = fraction;
    break;
  }
  EXPECT_NEAR(reached, std::acos(-1.0) / 4, 0.01);
}

}  // namespace
