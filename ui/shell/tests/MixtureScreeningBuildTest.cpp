// The built program on descriptions of mixture screening designs: BuildDesign
// and ExportDesign, the exported runs read back in whatever order they come.
// The simplex design of six components, the vertex design of six components
// each 0 to 1/2, the switch of a simplex description on that region to the
// vertex design, and a description with too few components.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoValue.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
namespace fs = std::filesystem;

using Point = std::vector<double>;

const std::vector<std::string> kComponents{"A", "B", "C", "D", "E", "F"};

// The component values (facActual, by factor id) of every exported run.
std::vector<Point> ReadRuns(const fs::path& path) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype);
  EXPECT_TRUE(result) << path << ": " << result.description();
  std::vector<Point> runs;
  for (const pugi::xml_node& run : doc.document_element().children("run")) {
    Point values;
    for (const std::string& id : kComponents)
      values.push_back(run.find_child_by_attribute("facActual", "id", id.c_str()).text().as_double(NAN));
    runs.push_back(values);
  }
  return runs;
}

bool Near(const Point& a, const Point& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(std::fabs(a[i] - b[i]) < 1e-6)) return false;
  return true;
}

int CountOf(const std::vector<Point>& runs, const Point& point) {
  return static_cast<int>(std::count_if(runs.begin(), runs.end(), [&](const Point& r) { return Near(r, point); }));
}

Point OneAndRest(int k, double v, double w) {
  Point p(kComponents.size(), w);
  p[static_cast<std::size_t>(k)] = v;
  return p;
}

// Two components at 1/2 and the others 0.
bool IsPairPoint(const Point& p) {
  int halves = 0;
  for (const double v : p) {
    if (std::fabs(v - 0.5) < 1e-6)
      ++halves;
    else if (std::fabs(v) > 1e-6)
      return false;
  }
  return halves == 2;
}

const Point kSixthEach(6, 1.0 / 6.0);

class MixtureScreeningBuildTest : public ProgramTest {
 protected:
  // Components from 0 to high, total 1, and Y, of the design type; a
  // negative count leaves the setting out.
  void WriteDescription(int type, int components, double high, int centre, int vertices) const {
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyMixture)
        .Type(type)
        .Components(std::vector<std::pair<double, double>>(static_cast<std::size_t>(components), {0.0, high}))
        .MixtureTotal(1.0)
        .Responses(1)
        .Build();
    design.GetResponse(0)->SetName("Y");
    design.dictionary->SetDesignKind(kStudyMixture, type, 0);
    if (centre >= 0) design.dictionary->SetValue(DictKey::kCenterPointCount, OoValue(centre), -1);
    if (vertices >= 0) design.dictionary->SetValue(DictKey::kMixScrVerticesDesired, OoValue(vertices), -1);
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("screen.vqpx").string())));
  }
  testsupport::ProgramRun BuildAndExport() const {
    WriteScript("build.xml",
                "<scriptLine command=\"BuildDesign\" stringArg=\"screen.vqpx\"/>\n"
                "<scriptLine command=\"ExportDesign\" stringArg=\"built\"/>\n"
                "<scriptLine command=\"EndSession\"/>\n");
    return Vq10({"-ut", "build.xml"});
  }
};

}  // namespace

TEST_F(MixtureScreeningBuildTest, TheSimplexDesignOfSixComponents) {
  WriteDescription(kDesignSimplexScreening, 6, 1.0, 5, -1);
  const testsupport::ProgramRun run = BuildAndExport();
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<Point> runs = ReadRuns(PathOf("built.vqpx"));
  ASSERT_EQ(runs.size(), 23u);
  // q = 6: the vertices, the check blends (q + 1)/(2q) = 7/12 and 1/(2q) =
  // 1/12, the face centroids 0 and 1/(q - 1) = 1/5, five runs at 1/6.
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(CountOf(runs, OneAndRest(k, 1.0, 0.0)), 1) << k;
    EXPECT_EQ(CountOf(runs, OneAndRest(k, 7.0 / 12.0, 1.0 / 12.0)), 1) << k;
    EXPECT_EQ(CountOf(runs, OneAndRest(k, 0.0, 0.2)), 1) << k;
  }
  EXPECT_EQ(CountOf(runs, kSixthEach), 5);
}

TEST_F(MixtureScreeningBuildTest, TheVertexDesignOfSixComponentsUpToAHalf) {
  WriteDescription(kDesignNonSimplexScreening, 6, 0.5, 2, 12);
  const testsupport::ProgramRun run = BuildAndExport();
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<Point> runs = ReadRuns(PathOf("built.vqpx"));
  ASSERT_EQ(runs.size(), 14u);
  std::set<Point> pairs;
  int pairRuns = 0;
  for (const Point& r : runs)
    if (IsPairPoint(r)) {
      ++pairRuns;
      pairs.insert(r);
    }
  EXPECT_EQ(pairRuns, 12);
  EXPECT_EQ(pairs.size(), 12u);
  // The centroid of the 15 vertices: 1/6 on each component.
  EXPECT_EQ(CountOf(runs, kSixthEach), 2);
}

TEST_F(MixtureScreeningBuildTest, ASimplexDescriptionOfAConstrainedRegionGetsTheVertexDesign) {
  WriteDescription(kDesignSimplexScreening, 6, 0.5, -1, -1);
  const testsupport::ProgramRun run = BuildAndExport();
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<Point> runs = ReadRuns(PathOf("built.vqpx"));
  // The vertex design's defaults: 12 vertices and 5 centre points.
  ASSERT_EQ(runs.size(), 17u);
  int pairRuns = 0;
  for (const Point& r : runs) pairRuns += IsPairPoint(r) ? 1 : 0;
  EXPECT_EQ(pairRuns, 12);
  EXPECT_EQ(CountOf(runs, kSixthEach), 5);
  OoDesign built;
  ASSERT_TRUE(ReadXmlDocumentFile(built, OoFileName(PathOf("built.vqpx").string())));
  EXPECT_EQ(built.designType, kDesignNonSimplexScreening);
}

TEST_F(MixtureScreeningBuildTest, FiveComponentsFailTheBuild) {
  WriteDescription(kDesignSimplexScreening, 5, 1.0, 5, -1);
  const testsupport::ProgramRun run = BuildAndExport();
  const std::string log = ReadFile("script.log");
  EXPECT_NE(run.exitStatus, 0);
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
  EXPECT_TRUE(Contains(run.err + log, "Number of factors must be in the range of 6 to 50.")) << run.err << log;
  EXPECT_FALSE(fs::exists(PathOf("built.vqpx")));
}
