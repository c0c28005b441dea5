// The quick-start example with its graphs exported: without a graph name the
// script draws the interaction graph of the fitted model's first two-factor
// term, "OneFactor" draws the effect of A alone and "Cube" the predictions at
// the cube's corners.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using program_test::ProgramTest;
namespace fs = std::filesystem;

// Every number of a delimited text, in order.
std::vector<double> NumbersIn(const std::string& text) {
  std::vector<double> numbers;
  const char* at = text.c_str();
  while (*at != '\0') {
    char* end = nullptr;
    const double value = std::strtod(at, &end);
    if (end != at && (*at == '-' || *at == '.' || (*at >= '0' && *at <= '9'))) {
      numbers.push_back(value);
      at = end;
    } else {
      ++at;
    }
  }
  return numbers;
}

bool HasNumber(const std::vector<double>& numbers, double wanted) {
  for (double v : numbers)
    if (std::fabs(v - wanted) < 1e-6) return true;
  return false;
}

TEST_F(ProgramTest, TheQuickStartFitExportsItsInteractionAndOneFactorGraphs) {
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VQ10_EXAMPLES) / "quickstart"))
    fs::copy_file(entry.path(), PathOf(entry.path().filename().string()));
  std::string script = ReadFile("quickstart.xml");
  const std::string end = "<scriptLine command=\"EndSession\"/>";
  const std::size_t at = script.find(end);
  ASSERT_NE(at, std::string::npos);
  script.insert(at,
                "<scriptLine command=\"ExportGraph\" stringArg=\"lines.csv\"/>\n"
                "<scriptLine command=\"ExportGraph\" stringArg=\"one.png\"><graph>OneFactor</graph></scriptLine>\n"
                "<scriptLine command=\"ExportGraph\" stringArg=\"cube.xml\"><graph>Cube</graph></scriptLine>\n");
  WriteFile("graphs.xml", script);
  const testsupport::ProgramRun run = Vq10({"-randoff", "graphs.xml"});
  EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("quickstart.log");
  // Fitted 64.25 + 11.5A - 2.5B + 0.75C + 5AC at B = 0: C- gives 63.5 + 6.5A
  // (57 .. 70), C+ gives 65 + 16.5A (48.5 .. 81.5).
  const std::vector<double> numbers = NumbersIn(ReadFile("lines.csv"));
  for (double end : {57.0, 70.0, 48.5, 81.5})
    EXPECT_TRUE(HasNumber(numbers, end)) << end << "\n" << ReadFile("lines.csv");
  const std::string png = ReadFile("one.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Eight corners labelled with the fit's predictions, eight design points.
  const std::string cube = ReadFile("cube.xml");
  int corners = 0;
  for (std::size_t at = cube.find("type=\"cubeCorner\""); at != std::string::npos;
       at = cube.find("type=\"cubeCorner\"", at + 1))
    ++corners;
  EXPECT_EQ(corners, 8) << cube.substr(0, 2000);
  int points = 0;
  for (std::size_t at = cube.find("<designPoint"); at != std::string::npos; at = cube.find("<designPoint", at + 1))
    ++points;
  EXPECT_EQ(points, 8);
}

}  // namespace
