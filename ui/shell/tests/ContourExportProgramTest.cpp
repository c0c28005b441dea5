// The contour graphs of the blocked two-factor central composite design as a
// user exports them: the study saved as a design file, opened, fitted and
// drawn by a script run of the program. Every table holds the two factor axes
// in their actual units, named x1 and x2, and the values of the fit (R's lm
// and predict, BlockedCcdFixture.h); the labels start with their text.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "script/tests/BlockedCcdFixture.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using program_test::ProgramTest;

// Actual units to coded: Time 80 .. 90, Temperature 170 .. 180.
double CodedA(double time) { return (time - 85.0) / 5.0; }
double CodedB(double temperature) { return (temperature - 175.0) / 5.0; }

// The file name goes in the stringArg attribute and the graph in a child element. Both are pasted
// in unescaped, so neither may hold XML special characters.
std::string ExportLine(const std::string& file, const std::string& graph) {
  return "<scriptLine command=\"ExportGraph\" stringArg=\"" + file + "\"><graph>" + graph + "</graph></scriptLine>\n";
}

// The names keep their order in the file, so comparing the result with {"x1", "x2"} also fails on
// swapped or additional attributes.
std::vector<std::string> AttributeNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (const pugi::xml_attribute attribute : node.attributes()) names.emplace_back(attribute.name());
  return names;
}

// A NaN coordinate fails each comparison, so an attribute that is missing, read with NAN as its
// default, counts as out of range.
bool InActualRanges(double a, double b, double slack) {
  return a >= 80.0 - slack && a <= 90.0 + slack && b >= 170.0 - slack && b <= 180.0 + slack;
}

class ContourExportProgramTest : public ProgramTest {
 protected:
  // The whole script runs before the test body, which then only reads the exported files. A failed
  // ASSERT here keeps the body from running.
  void SetUp() override {
    OoDesign design;
    script_test::BuildBlockedCcd(design);
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("ccd.vqpx").string())));
    // The order matters: the model is set on the opened study and fitted before the graph exports
    // are appended.
    std::string lines =
        "<scriptLine command=\"OpenDesignFile\" stringArg=\"ccd.vqpx\"/>\n"
        "<scriptLine command=\"SetResponseModel\" stringArg=\"A+B+AB+A^2+B^2\"/>\n"
        "<scriptLine command=\"ResponseAnalysisSelectionType\" stringArg=\"Manual\"/>\n"
        "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n";
    // Load relies on this naming, the graph's name plus ".xml".
    for (const char* graph : {"Contour", "RealContour", "ContourMixProc"})
      lines += ExportLine(std::string(graph) + ".xml", graph);
    WriteScript("contours.xml", lines + "<scriptLine command=\"EndSession\"/>\n", "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-randoff", "contours.xml"});
    ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  }

  // ASSERT needs a void function, so a failed load is only recorded and an empty document
  // returned; the caller's size and range checks then stop the test.
  pugi::xml_document Load(const std::string& graph) const {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(PathOf(graph + ".xml").c_str())) << graph;
    return document;
  }
};

TEST_F(ContourExportProgramTest, EveryContourTableHoldsTheFitInTheAxesActualUnits) {
  const pugi::xml_document contour = Load("Contour");
  std::vector<std::string> contourGrid;
  for (const pugi::xml_node point : contour.document_element().child("contourGrid").children("gridPoint"))
    contourGrid.emplace_back(point.text().get());
  // Without this count, two empty grids would compare equal below.
  ASSERT_EQ(contourGrid.size(), 81u * 81u);
  for (const char* graph : {"Contour", "RealContour", "ContourMixProc"}) {
    SCOPED_TRACE(graph);
    const pugi::xml_document document = Load(graph);
    const pugi::xml_node root = document.document_element();
    std::vector<std::string> grid;
    // With no grid points these stay infinite, and high - low is -infinity, which the range check
    // rejects.
    double low = INFINITY, high = -INFINITY;
    for (const pugi::xml_node point : root.child("contourGrid").children("gridPoint")) {
      grid.emplace_back(point.text().get());
      low = std::min(low, point.text().as_double(NAN));
      high = std::max(high, point.text().as_double(NAN));
    }
    // The same grid, value for value, as the Contour export writes.
    EXPECT_EQ(grid, contourGrid);
    // The tolerances scale with the spread of the fit: for a range of 20 they are 2e-8 at grid
    // points and 0.02 along the contour lines.
    const double range = high - low;
    ASSERT_GT(range, 1.0);
    for (const pugi::xml_node point : root.child("contourGrid").children("gridPoint")) {
      const double a = point.attribute("x1").as_double(NAN), b = point.attribute("x2").as_double(NAN);
      ASSERT_EQ(AttributeNames(point), (std::vector<std::string>{"x1", "x2"}));
      ASSERT_TRUE(InActualRanges(a, b, 1e-9)) << a << ", " << b;
      EXPECT_NEAR(point.text().as_double(NAN), script_test::BlockedCcdFit(CodedA(a), CodedB(b)), 1e-9 * range);
    }
    int points = 0;
    for (const pugi::xml_node line : root.children("line")) {
      const double level = line.attribute("label").as_double(NAN);
      for (const pugi::xml_node row : line.children("lineSegment")) {
        const double a = row.attribute("x1").as_double(NAN), b = row.attribute("x2").as_double(NAN);
        ASSERT_EQ(AttributeNames(row), (std::vector<std::string>{"x1", "x2"}));
        ASSERT_TRUE(InActualRanges(a, b, 1e-6)) << a << ", " << b;
        // The fit is recomputed at the exported position and must equal the level in the line's
        // label; a label that is not there gives NaN and fails.
        EXPECT_NEAR(script_test::BlockedCcdFit(CodedA(a), CodedB(b)), level, 1e-3 * range) << a << ", " << b;
        ++points;
      }
    }
    // The count runs over all lines of the graph, so a file with no or hardly any segments can't
    // pass unnoticed.
    EXPECT_GT(points, 20);
    int labels = 0;
    for (const pugi::xpath_node& label : document.select_nodes("//label")) {
      const std::string text = label.node().child_value();
      // Labels without text are neither checked nor counted, so the final check needs at least one
      // label with text.
      if (text.empty()) continue;
      EXPECT_NE(text.front(), '\n') << text;
      ++labels;
    }
    EXPECT_GT(labels, 0);
  }
}

}  // namespace
