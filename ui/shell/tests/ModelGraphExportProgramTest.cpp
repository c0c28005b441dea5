// The quick-start example with its graphs exported: without a graph name the
// script draws the interaction graph, "OneFactor" the effect of A alone and
// "Cube" the predictions at the cube's corners.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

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
  // The interaction graph's curves as delimited text: two lines of many
  // points each.
  const std::vector<double> numbers = NumbersIn(ReadFile("lines.csv"));
  EXPECT_GT(numbers.size(), 200u) << ReadFile("lines.csv").substr(0, 2000);
  const std::string png = ReadFile("one.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Eight corners labelled with the fit's predictions (the other corner
  // labels name the factors' ranges), eight design points.
  pugi::xml_document cube;
  ASSERT_TRUE(cube.load_file(PathOf("cube.xml").c_str()));
  std::vector<double> corners;
  for (const pugi::xpath_node& node : cube.select_nodes("//label[@type='cubeCorner']")) {
    const std::string text = node.node().child_value();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() &&
        text.find_first_not_of(" \t\r\n", static_cast<std::size_t>(end - text.c_str())) == std::string::npos)
      corners.push_back(value);
  }
  // 64.25 + 11.5A - 2.5B + 0.75C + 5AC at the corners, A slowest.
  EXPECT_EQ(corners, (std::vector<double>{59.5, 51, 54.5, 46, 72.5, 84, 67.5, 79}));
  EXPECT_EQ(cube.select_nodes("//designPoint").size(), 8u);
}

}  // namespace
