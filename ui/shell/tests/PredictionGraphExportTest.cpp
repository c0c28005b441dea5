// The point prediction, confirmation and graph exports as a user runs them:
// a saved design file of the face-centred central composite design in A and
// B, a script that fits the full quadratic and writes the reports and the
// contour graph, and the XML comparison of the prediction file.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

// Y = 52 + 10 A^2 + 10 B^2 at the eight outer runs, 52, 53 and 51 at the
// three centre points. The quadratic fits the outer runs exactly and the
// centres' mean is 52, so the fit is b0 = 52, A^2 = B^2 = 10, the other
// terms 0, with residual SS 2 on 11 - 6 = 5 df: MSE 0.4.
void WriteCompositeDesign(const std::string& path) {
  const std::vector<std::vector<double>> rows = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0},
                                                 {0, -1},  {0, 1},  {0, 0},  {0, 0}, {0, 0}};
  std::vector<double> y;
  for (std::size_t r = 0; r < 8; ++r) y.push_back(52 + 10 * rows[r][0] * rows[r][0] + 10 * rows[r][1] * rows[r][1]);
  y.insert(y.end(), {52, 53, 51});
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Blocks(1)
      .Build();
  design.GetResponse(0)->SetName("Y");
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path)));
}

std::string Line(const std::string& command, const std::string& argument, const std::string& children = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (!argument.empty()) line += " stringArg=\"" + argument + "\"";
  return line + (children.empty() ? "/>\n" : ">" + children + "</scriptLine>\n");
}

const char kPoint[] = "<codedPoint><codedValue>0.4</codedValue><codedValue>0.2</codedValue></codedPoint>";

// The attribute of the first response row (the element holding predValue
// as a number) of the file.
double ResponseAttribute(const std::string& xml, const std::string& attribute) {
  pugi::xml_document document;
  if (!document.load_string(xml.c_str())) return NAN;
  for (const pugi::xpath_node& node : document.select_nodes("//*[@predValue]")) {
    const std::string value = node.node().attribute("predValue").value();
    char* end = nullptr;
    std::strtod(value.c_str(), &end);
    if (end == value.c_str()) continue;
    return node.node().attribute(attribute.c_str()).as_double(NAN);
  }
  return NAN;
}

// The level whose circle A^2 + B^2 = (L - 52) / 10 lies nearest to (A, B),
// and the distance to it.
std::pair<double, double> NearestLevel(double a, double b) {
  double best = -1.0;
  double distance = 1e300;
  for (const double level : {55.0, 60.0, 65.0, 70.0}) {
    const double d = std::fabs(std::hypot(a, b) - std::sqrt((level - 52.0) / 10.0));
    if (d < distance) {
      distance = d;
      best = level;
    }
  }
  return {best, distance};
}

// The blue paths of the picture: every vertex, mapped from the plot's
// pixels (A over 200..904 left to right, B over 804..100 bottom to top) to
// (A, B), lies on the circle of its level; the labels' boxes (closed, at
// most five points) are passed over.
void ExpectSvgContoursOnTheirCircles(const std::string& text) {
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_string(text.c_str()));
  std::map<double, int> vertices;
  for (const pugi::xpath_node& node : svg.select_nodes("//path")) {
    const pugi::xml_node path = node.node();
    if (std::string(path.attribute("style").value()).find("stroke:rgb(0%,0%,100%)") == std::string::npos) continue;
    double m[6] = {1, 0, 0, 1, 0, 0};
    const std::string transform = path.attribute("transform").value();
    if (!transform.empty()) {
      ASSERT_EQ(
          std::sscanf(transform.c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", &m[0], &m[1], &m[2], &m[3], &m[4], &m[5]),
          6);
    }
    std::istringstream d(path.attribute("d").value());
    std::vector<std::pair<double, double>> points;
    bool closed = false;
    for (std::string token; d >> token;) {
      if (token == "Z") {
        closed = true;
      } else if (token == "M" || token == "L") {
        double x = 0.0;
        double y = 0.0;
        d >> x >> y;
        points.emplace_back(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]);
      } else {
        FAIL() << "unexpected path command " << token;
      }
    }
    if (closed && points.size() <= 5) continue;
    for (const auto& [px, py] : points) {
      const double a = (px - 200.0) / 704.0 * 2.0 - 1.0;
      const double b = (804.0 - py) / 704.0 * 2.0 - 1.0;
      const auto [level, distance] = NearestLevel(a, b);
      EXPECT_LE(distance, 0.01) << "A " << a << " B " << b;
      ++vertices[level];
    }
  }
  for (const double level : {55.0, 60.0, 65.0, 70.0}) EXPECT_GT(vertices[level], 0) << level;
}

// The rows of the graph's data holding two numbers, (A, B) of a contour
// point: each lies on the circle of a level, and every level has points.
// The design points are listed too: the eleven runs, at -1, 0 and 1.
void ExpectCsvContoursOnTheirCircles(const std::string& text) {
  std::map<double, int> points;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (cells.size() != 2) continue;
    char* end = nullptr;
    const double a = std::strtod(cells[0].c_str(), &end);
    if (end == cells[0].c_str() || *end != '\0') continue;
    const double b = std::strtod(cells[1].c_str(), &end);
    if (end == cells[1].c_str() || *end != '\0') continue;
    const auto isLevel = [](double x) { return x == -1.0 || x == 0.0 || x == 1.0; };
    if (isLevel(a) && isLevel(b)) continue;
    const auto [level, distance] = NearestLevel(a, b);
    EXPECT_LE(distance, 0.01) << line;
    ++points[level];
  }
  for (const double level : {55.0, 60.0, 65.0, 70.0}) EXPECT_GT(points[level], 0) << level << "\n" << text;
}

class PredictionGraphExportTest : public ProgramTest {
 protected:
  void RunExports() {
    WriteCompositeDesign(PathOf("ccd.vqpx").string());
    WriteScript("run.xml", Line("OpenDesignFile", "ccd.vqpx") + Line("SetPreference", "[color]ContourColor=16711680") +
                               Line("SetPreference", "[surfaceGraphs]ContourBackground=PLAIN") +
                               Line("SetResponseModel", "A+B+AB+A^2+B^2") +
                               Line("ResponseAnalysisSelectionType", "Manual") +
                               "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n" +
                               Line("ExportPointPrediction", "prediction.xml", kPoint) +
                               Line("ExportConfirmation", "confirmation.xml",
                                    std::string(kPoint) + "<confirmationRuns>3</confirmationRuns>") +
                               Line("ExportConfirmation", "single.xml", kPoint) +
                               Line("ExportGraph", "contour.pdf", "<graph>Contour</graph>") +
                               Line("ExportGraph", "contour.png", "<graph>Contour</graph>") +
                               Line("ExportGraph", "contour.svg", "<graph>Contour</graph>") +
                               Line("ExportGraph", "contour.csv", "<graph>Contour</graph>") + Line("EndSession", ""));
    const testsupport::ProgramRun run = Vq10({"-ut", "run.xml"});
    ASSERT_EQ(run.exitStatus, 0) << run.err << "\n" << ReadFile("script.log");
    EXPECT_FALSE(Contains(ReadFile("script.log"), "Command failed!")) << ReadFile("script.log");
  }
};

}  // namespace

// R: fit <- lm(y ~ A + B + A:B + I(A^2) + I(B^2)) over the runs above;
// predict(fit, data.frame(A = 0.4, B = 0.2), interval = "confidence") gives
// 54, 53.1964, 54.8036 (SE 0.31262, t(0.975, 5) = 2.570582); with interval
// = "prediction" 52.1865, 55.8135 (SE sqrt(0.4 + 0.31262^2) = 0.70549); the
// mean of 3 confirmation runs: 54 -+ 2.570582 sqrt(0.4 / 3 + 0.31262^2) =
// 52.7643, 55.2357.
TEST_F(PredictionGraphExportTest, ThePredictionsTheGraphsAndTheirComparison) {
  RunExports();
  const std::string prediction = ReadFile("prediction.xml");
  EXPECT_NEAR(ResponseAttribute(prediction, "predValue"), 54.0, 1e-9) << prediction;
  EXPECT_NEAR(ResponseAttribute(prediction, "ciLow"), 53.1964, 1e-4);
  EXPECT_NEAR(ResponseAttribute(prediction, "ciHigh"), 54.8036, 1e-4);
  const std::string single = ReadFile("single.xml");
  EXPECT_NEAR(ResponseAttribute(single, "confirmReps"), 1.0, 0.0) << single;
  EXPECT_NEAR(ResponseAttribute(single, "piLow"), 52.1865, 1e-4);
  EXPECT_NEAR(ResponseAttribute(single, "piHigh"), 55.8135, 1e-4);
  const std::string confirmation = ReadFile("confirmation.xml");
  EXPECT_NEAR(ResponseAttribute(confirmation, "predValue"), 54.0, 1e-9) << confirmation;
  EXPECT_NEAR(ResponseAttribute(confirmation, "confirmReps"), 3.0, 0.0);
  EXPECT_NEAR(ResponseAttribute(confirmation, "piLow"), 52.7643, 1e-4);
  EXPECT_NEAR(ResponseAttribute(confirmation, "piHigh"), 55.2357, 1e-4);

  // The PNG's IHDR: width and height big-endian at bytes 16 and 20.
  const std::string png = ReadFile("contour.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto be32 = [&png](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 1000);
  EXPECT_EQ(be32(20), 1000);

  const std::string pdf = ReadFile("contour.pdf");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 1u);

  ExpectSvgContoursOnTheirCircles(ReadFile("contour.svg"));
  ExpectCsvContoursOnTheirCircles(ReadFile("contour.csv"));

  // The prediction file against a copy of itself: silent, exit 0.
  WriteFile("copy.xml", prediction);
  const std::string diff =
      Line("XMLDiff", "", "<fileName>copy.xml</fileName><inputFileName>prediction.xml</inputFileName>");
  WriteScript("same.xml", diff + Line("EndSession", ""));
  const testsupport::ProgramRun same = Vq10({"-ut", "same.xml"});
  EXPECT_EQ(same.exitStatus, 0) << same.err;
  EXPECT_FALSE(Contains(same.out, "Failure")) << same.out;

  // One predicted mean of the copy 1 % higher: one failure line for it.
  const std::string key = "predValue=\"54\"";
  ASSERT_TRUE(Contains(prediction, key)) << prediction;
  std::string raised = prediction;
  raised.replace(raised.find(key), key.size(), "predValue=\"54.54\"");
  WriteFile("copy.xml", raised);
  const testsupport::ProgramRun differs = Vq10({"-ut", "same.xml"});
  EXPECT_EQ(differs.exitStatus, 1) << differs.err;
  std::vector<std::string> failures;
  std::istringstream out(differs.out);
  for (std::string line; std::getline(out, line);)
    if (Contains(line, ":Failure: ")) failures.push_back(line);
  ASSERT_EQ(failures.size(), 1u) << differs.out;
  EXPECT_TRUE(Contains(failures[0], "Expected: \"54.54\" Found: \"54\"")) << failures[0];
}
