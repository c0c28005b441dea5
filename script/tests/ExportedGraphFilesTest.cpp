// What a plain reader finds in the graph data that ExportGraph writes for a
// blocked central composite design fitted by its quadratic: every row ends
// its line, every x column of one export is in the graph's coding, and the
// values are the fitted equation's (R's lm and predict, BlockedCcdFixture.h)
// at the coordinates written beside them.
#include "factors/vocabulary/GraphMethods.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/line/OoCubeGraph.h"
#include "graphs/line/PerturbationGraph.h"
#include "graphs/line/ResponseLineGraphKinds.h"
#include "graphs/line/TraceGraph.h"
#include "script/ScriptGraphCommands.h"
#include "script/tests/BlockedCcdFixture.h"
#include "testsupport/readers/ExportChecks.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace script_test {
namespace {

// Actual units to coded: Time 80 .. 90, Temperature 170 .. 180.
double CodedA(double time) { return (time - 85.0) / 5.0; }
double CodedB(double temperature) { return (temperature - 175.0) / 5.0; }

// Every model graph family entered into the graph table as the program
// enters them at start, for one test; the entries before put back after.
class ScopedModelGraphs {
 public:
  ScopedModelGraphs() {
    for (int method = 0; method <= 16; ++method) m_previous.push_back(SetModelGraphBuilder(method, nullptr));
    InstallPerturbationGraph();
    InstallTraceGraph();
    InstallContourGraph();
    InstallResponseLineGraphs();
    InstallCubeGraph();
  }
  ~ScopedModelGraphs() {
    SetPreparedGraphBuilder(kGraphTrace, {}, {});
    SetPreparedGraphBuilder(kGraphPerturbation, {}, {});
    for (int method = 0; method <= 16; ++method)
      SetModelGraphBuilder(method, m_previous[static_cast<std::size_t>(method)]);
  }
  ScopedModelGraphs(const ScopedModelGraphs&) = delete;
  ScopedModelGraphs& operator=(const ScopedModelGraphs&) = delete;

 private:
  std::vector<ModelGraphBuilder> m_previous;
};

class ExportedGraphsTest : public BlockedCcdTest {
 protected:
  ScopedModelGraphs graphs;
  bool Export(const std::string& graph, const std::string& name) {
    const bool made = ExportGraph(0, Args("<fileName>" + PathOf(name) + "</fileName><graph>" + graph + "</graph>"));
    EXPECT_TRUE(boxes.Ids().empty()) << graph << ": " << testing::PrintToString(boxes.Texts());
    return made;
  }
  pugi::xml_document Xml(const std::string& name) {
    pugi::xml_document document;
    const std::string text = ReadText(PathOf(name));
    EXPECT_EQ(testsupport::XmlParseError(text), "") << name;
    EXPECT_TRUE(document.load_string(text.c_str())) << name;
    return document;
  }
};

// Every graph's CSV: no cell holds a label with a number glued to it, the
// file ends with a line end; its XML parses and holds no control byte.
TEST_F(ExportedGraphsTest, EveryRowOfAGraphFileEndsItsLine) {
  for (const char* graph : {"Contour", "OneFactor", "Interaction", "Perturbation", "3D"}) {
    SCOPED_TRACE(graph);
    const std::string csv = std::string(graph) + ".csv";
    ASSERT_TRUE(Export(graph, csv));
    const std::string text = ReadText(PathOf(csv));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(testsupport::ControlBytes(text), std::vector<std::size_t>{});
    std::size_t pointRows = 0;
    for (const auto& row : testsupport::DelimitedRows(text, ',')) {
      for (const std::string& cell : row) EXPECT_FALSE(testsupport::JoinsTextAndNumber(cell)) << cell;
      pointRows += row.size() >= 2;
    }
    const std::string xml = std::string(graph) + ".xml";
    ASSERT_TRUE(Export(graph, xml));
    EXPECT_EQ(testsupport::ControlBytes(ReadText(PathOf(xml))), std::vector<std::size_t>{});
    // Every grid, line and design point of the XML export is a row of the CSV.
    const pugi::xml_document document = Xml(xml);
    std::size_t points = 0;
    for (const char* name : {"gridPoint", "lineSegment", "designPoint", "point", "iBeam"})
      points += document.select_nodes((std::string("//") + name).c_str()).size();
    EXPECT_GT(points, 0u);
    EXPECT_EQ(pointRows, points);
  }
  EXPECT_TRUE(boxes.Ids().empty());
}

// The contour grid: each grid point's value is the fitted equation at the
// point written beside it, within 1e-9 of the grid's value range; each
// contour line's points lie on its level within 1e-3 of that range.
TEST_F(ExportedGraphsTest, TheContourGridAndLinesAreTheFitAtTheirCoordinates) {
  ASSERT_TRUE(Export("Contour", "contour.xml"));
  const pugi::xml_document document = Xml("contour.xml");
  const pugi::xml_node root = document.document_element();
  std::vector<std::array<double, 3>> grid;
  for (const pugi::xml_node point : root.child("contourGrid").children("gridPoint"))
    grid.push_back(
        {point.attribute("x1").as_double(NAN), point.attribute("x2").as_double(NAN), point.text().as_double(NAN)});
  ASSERT_GT(grid.size(), 100u);
  double low = INFINITY, high = -INFINITY;
  for (const auto& p : grid) {
    low = std::min(low, p[2]);
    high = std::max(high, p[2]);
  }
  const double range = high - low;
  ASSERT_GT(range, 1.0);
  // The grid spans the factors' ranges, in actual units as the axes show them.
  EXPECT_NEAR(grid.front()[0], 80.0, 1e-9);
  EXPECT_NEAR(grid.front()[1], 170.0, 1e-9);
  EXPECT_NEAR(grid.back()[0], 90.0, 1e-9);
  EXPECT_NEAR(grid.back()[1], 180.0, 1e-9);
  for (const auto& p : grid)
    EXPECT_NEAR(p[2], BlockedCcdFit(CodedA(p[0]), CodedB(p[1])), 1e-9 * range) << p[0] << ", " << p[1];
  int points = 0;
  for (const pugi::xml_node line : root.children("line")) {
    const double level = line.attribute("label").as_double(NAN);
    for (const pugi::xml_node row : line.children("lineSegment")) {
      const double a = row.attribute("x1").as_double(NAN);
      const double b = row.attribute("x2").as_double(NAN);
      EXPECT_NEAR(BlockedCcdFit(CodedA(a), CodedB(b)), level, 1e-3 * range) << a << ", " << b;
      ++points;
    }
  }
  EXPECT_GT(points, 20);
}

// The three contour graphs on a study without mixture components: each row
// of the grid and of the lines holds the two factor axes as the Contour
// export names them (x1, x2), both in the axes' coding (actual units), and
// nothing else; the grid is there, with the Contour export's 81 x 81 points
// and values (the fit, R's lm and predict, BlockedCcdFixture.h).
TEST_F(ExportedGraphsTest, EveryContourGraphExportsOneCodingNamedByItsAxes) {
  for (const char* graph : {"Contour", "RealContour", "ContourMixProc"}) {
    SCOPED_TRACE(graph);
    const std::string name = std::string(graph) + ".xml";
    ASSERT_TRUE(Export(graph, name));
    const pugi::xml_document document = Xml(name);
    const pugi::xml_node root = document.document_element();
    std::vector<pugi::xml_node> rows;
    for (const pugi::xml_node point : root.child("contourGrid").children("gridPoint")) rows.push_back(point);
    EXPECT_EQ(rows.size(), 81u * 81u);
    double low = INFINITY, high = -INFINITY;
    for (const pugi::xml_node point : rows) {
      low = std::min(low, point.text().as_double(NAN));
      high = std::max(high, point.text().as_double(NAN));
    }
    const double range = high - low;
    for (const pugi::xml_node point : rows) {
      const double a = point.attribute("x1").as_double(NAN);
      const double b = point.attribute("x2").as_double(NAN);
      ASSERT_TRUE(a >= 80.0 - 1e-9 && a <= 90.0 + 1e-9 && b >= 170.0 - 1e-9 && b <= 180.0 + 1e-9) << a << ", " << b;
      EXPECT_NEAR(point.text().as_double(NAN), BlockedCcdFit(CodedA(a), CodedB(b)), 1e-9 * range) << a << ", " << b;
    }
    int points = 0;
    for (const pugi::xml_node line : root.children("line")) {
      const double level = line.attribute("label").as_double(NAN);
      for (const pugi::xml_node row : line.children("lineSegment")) {
        std::vector<std::string> names;
        for (const pugi::xml_attribute attribute : row.attributes()) names.emplace_back(attribute.name());
        EXPECT_EQ(names, (std::vector<std::string>{"x1", "x2"}));
        const double a = row.attribute("x1").as_double(NAN);
        const double b = row.attribute("x2").as_double(NAN);
        ASSERT_TRUE(a >= 80.0 - 1e-6 && a <= 90.0 + 1e-6 && b >= 170.0 - 1e-6 && b <= 180.0 + 1e-6) << a << ", " << b;
        EXPECT_NEAR(BlockedCcdFit(CodedA(a), CodedB(b)), level, 1e-3 * range) << a << ", " << b;
        ++points;
      }
    }
    EXPECT_GT(points, 20);
    // The CSV holds the same rows: the grid's 6,561 and the lines' points.
    const std::string csv = std::string(graph) + ".csv";
    ASSERT_TRUE(Export(graph, csv));
    const std::string text = ReadText(PathOf(csv));
    EXPECT_GE(static_cast<int>(std::count(text.begin(), text.end(), '\n')), 81 * 81 + points);
  }
}

// The lines of a graph's XML export: (x, y) per point, in order.
std::vector<std::vector<std::pair<double, double>>> Lines(const pugi::xml_node& root) {
  std::vector<std::vector<std::pair<double, double>>> lines;
  for (const pugi::xml_node line : root.children("line")) {
    std::vector<std::pair<double, double>> points;
    for (const pugi::xml_node row : line.children("lineSegment"))
      points.emplace_back(row.attribute("x").as_double(NAN), row.attribute("y").as_double(NAN));
    lines.push_back(points);
  }
  return lines;
}

// One Factor of A (B at its centre, 175): the fitted line and the 95 %
// confidence bands at their own x (actual units, as the ticks and the design
// points), against R; nothing read back from the drawing.
TEST_F(ExportedGraphsTest, TheOneFactorLineAndBandsAreTheFitAndItsInterval) {
  ASSERT_TRUE(Export("OneFactor", "onefactor.xml"));
  const pugi::xml_document document = Xml("onefactor.xml");
  const pugi::xml_node root = document.document_element();
  const auto lines = Lines(root);
  ASSERT_GE(lines.size(), 3u);
  int fitted = 0, upper = 0, lower = 0;
  for (const auto& line : lines) {
    ASSERT_FALSE(line.empty());
    const auto kind = [&](double sign) {
      return std::all_of(line.begin(), line.end(), [&](const auto& p) {
        const double a = CodedA(p.first);
        return std::fabs(p.second - (BlockedCcdFit(a, 0.0) + sign * BlockedCcdHalfWidth(a, 0.0))) <= 1e-9;
      });
    };
    if (kind(0.0)) ++fitted;
    if (kind(1.0)) ++upper;
    if (kind(-1.0)) ++lower;
    for (const auto& p : line) {
      EXPECT_GE(p.first, 80.0 - 1e-9);
      EXPECT_LE(p.first, 90.0 + 1e-9);
    }
  }
  EXPECT_EQ(fitted, 1);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 1);
  // The ticks of the x axis in the same units.
  // The design points too.
  int points = 0;
  for (const pugi::xml_node point : root.children("designPoint")) {
    EXPECT_GE(point.attribute("x").as_double(NAN), 80.0 - 1e-9) << point.attribute("x").value();
    ++points;
  }
  EXPECT_GT(points, 0);
  for (const pugi::xml_node axis : root.children("axis")) {
    if (std::string(axis.attribute("label").value()) != "x") continue;
    int ticks = 0;
    for (const pugi::xml_node tick : axis.children("tick")) {
      EXPECT_GE(tick.text().as_double(NAN), 80.0 - 1e-9) << tick.text().get();
      EXPECT_LE(tick.text().as_double(NAN), 90.0 + 1e-9) << tick.text().get();
      ++ticks;
    }
    EXPECT_GT(ticks, 2);
  }
}

// Perturbation at the centre: A's curve is the fit along A with B at 0, B's
// along B; the same after a Simple Sample export, whose axes stay its own.
TEST_F(ExportedGraphsTest, PerturbationCurvesAreTheFitWhateverWasExportedBefore) {
  for (const bool afterSample : {false, true}) {
    SCOPED_TRACE(afterSample ? "after SimpleSample" : "first");
    if (afterSample) {
      ASSERT_TRUE(Export("SimpleSample", "sample.xml"));
    }
    ASSERT_TRUE(Export("Perturbation", "perturbation.xml"));
    const pugi::xml_document document = Xml("perturbation.xml");
    const auto lines = Lines(document.document_element());
    int matched = 0;
    for (const auto& line : lines) {
      if (line.size() < 5) continue;
      const bool alongA = std::all_of(line.begin(), line.end(), [](const auto& p) {
        return std::fabs(p.second - BlockedCcdFit(p.first, 0.0)) <= 1e-9;
      });
      const bool alongB = std::all_of(line.begin(), line.end(), [](const auto& p) {
        return std::fabs(p.second - BlockedCcdFit(0.0, p.first)) <= 1e-9;
      });
      matched += alongA || alongB;
    }
    EXPECT_EQ(matched, 2);
  }
}

}  // namespace
}  // namespace script_test
