// The quick-start example with its graphs exported: without a graph name the
// script draws the interaction graph over the model's default axes, "OneFactor" the effect of A alone and
// "Cube" the predictions at the cube's corners.
#include "testsupport/readers/PictureFiles.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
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

// The runs of at least 100 consecutive lines that hold exactly two numbers.
std::vector<std::vector<std::pair<double, double>>> CurvesIn(const std::string& text) {
  std::vector<std::vector<std::pair<double, double>>> curves;
  std::vector<std::pair<double, double>> run;
  const auto close = [&] {
    if (run.size() >= 100) curves.push_back(run);
    run.clear();
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::vector<double> numbers = NumbersIn(text.substr(start, end - start));
    if (numbers.size() == 2)
      run.emplace_back(numbers[0], numbers[1]);
    else
      close();
    start = end + 1;
  }
  close();
  return curves;
}

TEST_F(ProgramTest, TheQuickStartFitExportsItsInteractionAndOneFactorGraphs) {
  CopyQuickStart();
  ASSERT_NO_FATAL_FAILURE(WriteQuickStartWith(
      "graphs.xml",
      "<scriptLine command=\"ExportGraph\" stringArg=\"lines.csv\"/>\n"
      "<scriptLine command=\"ExportGraph\" stringArg=\"one.png\"><graph>OneFactor</graph></scriptLine>\n"
      "<scriptLine command=\"ExportGraph\" stringArg=\"cube.xml\"><graph>Cube</graph></scriptLine>\n"));
  const testsupport::ProgramRun run = Vq10({"-randoff", "graphs.xml"});
  EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("quickstart.log");
  // The interaction graph over the model's default axes: A on x, the lines
  // C- and C+, B held at 0. With the orthogonal fit of A + B + C + AC to
  // 64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC the coefficients
  // carry over: C- gives 64.25 - 0.75 + (11.5 - 5)A = 63.5 + 6.5A (57 .. 70),
  // C+ gives 65 + 16.5A (48.5 .. 81.5). Each curve is a run of rows of two
  // numbers (x, y); the bars and labels between them are not.
  const std::vector<std::vector<std::pair<double, double>>> curves = CurvesIn(ReadFile("lines.csv"));
  ASSERT_EQ(curves.size(), 2u) << ReadFile("lines.csv").substr(0, 2000);
  const struct { double intercept, slope; } lines[] = {{63.5, 6.5}, {65.0, 16.5}};
  for (std::size_t c = 0; c < 2; ++c) {
    const auto& curve = curves[c];
    ASSERT_EQ(curve.size(), 200u) << c;
    EXPECT_NEAR(curve.front().first, -1.0, 1e-12);
    EXPECT_NEAR(curve.back().first, 1.0, 1e-12);
    for (const auto& [x, y] : curve) EXPECT_NEAR(y, lines[c].intercept + lines[c].slope * x, 1e-6) << c << " " << x;
  }
  EXPECT_NEAR(curves[0].front().second, 57.0, 1e-6);
  EXPECT_NEAR(curves[0].back().second, 70.0, 1e-6);
  EXPECT_NEAR(curves[1].front().second, 48.5, 1e-6);
  EXPECT_NEAR(curves[1].back().second, 81.5, 1e-6);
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
  // 64.25 + 11.5A - 2.5B + 0.75C + 5AC at the corners. Each export starts
  // from the analysis's own graph settings, whatever the exports before it
  // set up: the cube stands on the model's default axes A and C with B the
  // third; A slowest, the third axis fastest.
  EXPECT_EQ(corners, (std::vector<double>{59.5, 54.5, 51, 46, 72.5, 67.5, 84, 79}));
  EXPECT_EQ(cube.select_nodes("//designPoint").size(), 8u);
}

// The one-factor graph written by the script as GIF and TIFF, read back by
// giflib's and libtiff's readers: 1000 x 1000 pixels each. TransparentBackground
// is on by default: the TIFF keeps the clear ground as the PNG export does,
// the GIF lies on the graph's white. Where the TIFF is opaque both hold the
// same drawing: the axes and text in black, every opaque pixel the GIF's.
TEST_F(ProgramTest, TheQuickStartFitExportsItsGraphAsGifAndTiff) {
  CopyQuickStart();
  ASSERT_NO_FATAL_FAILURE(WriteQuickStartWith(
      "pictures.xml",
      "<scriptLine command=\"ExportGraph\" stringArg=\"one.gif\"><graph>OneFactor</graph></scriptLine>\n"
      "<scriptLine command=\"ExportGraph\" stringArg=\"one.tif\"><graph>OneFactor</graph></scriptLine>\n"));
  const testsupport::ProgramRun run = Vq10({"-randoff", "pictures.xml"});
  EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("quickstart.log");
  const testsupport::ReadPicture gif = testsupport::ReadGifFile(PathOf("one.gif").string());
  const testsupport::ReadPicture tiff = testsupport::ReadTiffFile(PathOf("one.tif").string());
  ASSERT_TRUE(gif.read);
  ASSERT_TRUE(tiff.read);
  EXPECT_EQ(std::make_pair(gif.width, gif.height), std::make_pair(1000, 1000));
  EXPECT_EQ(std::make_pair(tiff.width, tiff.height), std::make_pair(1000, 1000));
  constexpr std::uint32_t kWhite = 0xFFFFFFFF;
  constexpr std::uint32_t kBlack = 0x000000FF;
  EXPECT_EQ(gif.At(0, 0), kWhite);
  EXPECT_EQ(tiff.At(0, 0), 0u);
  std::size_t opaque = 0, same = 0, black = 0;
  for (std::size_t i = 0; i < tiff.rgba.size(); ++i) {
    if ((tiff.rgba[i] & 0xFF) != 0xFF) continue;
    ++opaque;
    if (tiff.rgba[i] == gif.rgba[i]) ++same;
    if (tiff.rgba[i] == kBlack) ++black;
  }
  EXPECT_GT(black, 1000u);
  EXPECT_EQ(same, opaque);
}

}  // namespace
