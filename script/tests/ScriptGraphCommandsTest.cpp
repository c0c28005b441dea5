/*
 * Runs the script graph export against small fitted designs and checks what lands on disk and
 * which messages are shown. The fixture builds and analyzes a factorial, then empties the message
 * boxes, so a test reads only the messages its own export caused. Graph builders live in tables
 * shared by the whole process, so scoped objects enter them for one test and take them out again.
 * A test that switches to a mixture and wants a fitted graph has to set the model and analyze
 * again before exporting.
 */
#include "script/ScriptGraphCommands.h"

#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageIds.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/evaluation/FDSGraph.h"
#include "graphs/base/GraphExportByName.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/line/TraceGraph.h"
#include "script/OoScriptArgs.h"
#include "script/ScriptAnalysisCommands.h"
#include "numerics/OoGraphSettingsStore.h"
#include "script/tests/ScriptDocumentFixture.h"
#include "testsupport/FileContents.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <locale>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace script_test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The contour graph family entered into the model graph table for one test,
// as the program enters it at start.
class ScopedContourGraphs {
 public:
  // Each call clears one entry and hands back the builder that was there, so m_previous[k] belongs
  // to kMethods[k]. The saving has to come before InstallContourGraph, or the destructor would put
  // the contour builders back instead of the earlier ones.
  ScopedContourGraphs() {
    for (const int method : kMethods) m_previous.push_back(SetModelGraphBuilder(method, nullptr));
    InstallContourGraph();
  }
  ~ScopedContourGraphs() {
    for (std::size_t k = 0; k < std::size(kMethods); ++k) SetModelGraphBuilder(kMethods[k], m_previous[k]);
  }
  // A copy would run the destructor's restore a second time, possibly after another test object
  // had changed the table.
  ScopedContourGraphs(const ScopedContourGraphs&) = delete;
  ScopedContourGraphs& operator=(const ScopedContourGraphs&) = delete;

 private:
  // Only the methods listed here are saved and restored. If InstallContourGraph enters a further
  // method, it must be added, or that entry outlives the test.
  static constexpr int kMethods[] = {4, 5, 6, 7, 8, 9, 13};
  std::vector<ModelGraphBuilder> m_previous;
};

// The 2^3 factorial fitted with A + B + C + AC.
class GraphExportTest : public ScriptDocumentTest {
 protected:
  // The steps build on each other: the model is set on the design just built, and the analysis
  // fits that model. EXPECT is used because the fatal ASSERT macros return from the function,
  // which a constructor does not allow.
  GraphExportTest() {
    BuildFactorial({kFactorialY});
    EXPECT_TRUE(SetResponseModel(1, Args("<model>A+B+C+AC</model>")));
    EXPECT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>Manual</stringData>")));
    EXPECT_TRUE(AnalyzeResponse(1, Args("<responseIndex>1</responseIndex>")));
    boxes.Clear();
  }
  // An empty graph name leaves the element out altogether, so the export falls back to the
  // design's default graph. The path goes into the markup as it is, so a character such as & or <
  // in it would have to be escaped by the caller.
  bool Export(const std::string& graph, const std::string& path) {
    return ExportGraph(0, Args("<fileName>" + path + "</fileName>" +
                               (graph.empty() ? std::string() : "<graph>" + graph + "</graph>")));
  }
  // As a member it is constructed before the fixture constructor's body runs, so the contour
  // builders are already entered during the analysis, and they are taken out before the base
  // fixture is destroyed.
  ScopedContourGraphs contours;
};

TEST_F(GraphExportTest, TheGraphNameComesFromGraphThenStringDataThenTheDesign) {
  EXPECT_EQ(ScriptGraphName(OoScriptArgs(Args("<graph>Contour</graph><stringData>3D</stringData>")), Design()),
            "Contour");
  EXPECT_EQ(ScriptGraphName(OoScriptArgs(Args("<stringData>3D</stringData>")), Design()), "3D");
  EXPECT_EQ(ScriptGraphName(OoScriptArgs(Args("")), Design()), "interaction");
  BuildMixture(-1, {1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(ScriptGraphName(OoScriptArgs(Args("")), Design()), "twocompmix");
  // "overlay" takes the graphical optimization's path whatever the area.
  EXPECT_EQ(GetGraphViewKind("overlay", "Model"), kGraphViewGraphicalOptimization);
  // The area decides before the name does: Contour becomes the optimization view here, while with
  // an empty area the same name is a model graph.
  EXPECT_EQ(GetGraphViewKind("Contour", "GraphicalOptimization"), kGraphViewGraphicalOptimization);
  EXPECT_EQ(GetGraphViewKind("Contour", ""), kGraphViewModel);
}

TEST_F(GraphExportTest, WithoutTheLineGraphsEnteredTheDefaultGraphIsRefusedWithoutAFile) {
  const std::string path = PathOf("graph.png");
  EXPECT_FALSE(Export("", path));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unable to create graph. Unknown graph method."});
  EXPECT_FALSE(std::filesystem::exists(path));
  // On a mixture the two-component graph, which is not built either.
  BuildMixture(-1, {10, 12, 14, 11, 13, 12, 12.5});
  boxes.Clear();
  EXPECT_FALSE(Export("", PathOf("mixture.csv")));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unable to create graph. Unknown graph method."});
  EXPECT_FALSE(std::filesystem::exists(PathOf("mixture.csv")));
}

// The width and height a PNG file's header gives (big-endian at 16 and 20).
std::pair<unsigned, unsigned> PngSize(const std::string& bytes) {
  // The height ends at byte 23, so 24 bytes are the least that can be read. Anything shorter or
  // without the signature gives {0, 0}, which fails the comparison instead of reading past the
  // end. The letters PNG start at byte 1.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto at = [&](std::size_t k) {
    unsigned value = 0;
    // For 1000 the four bytes are 0, 0, 3, 232, and 3 * 256 + 232 = 1000. Without the cast, 232
    // would be negative where char is signed and would spoil the higher bits.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[k + i]);
    return value;
  };
  return {at(16), at(20)};
}

TEST_F(GraphExportTest, ThreeDGraphsArePicturesOfTheSurface) {
  ASSERT_TRUE(Export("3D", PathOf("surface.png")));
  EXPECT_EQ(PngSize(testsupport::ReadFileBytes(PathOf("surface.png"))), (std::pair<unsigned, unsigned>{1000, 1000}));
  ASSERT_TRUE(Export("3D", PathOf("surface.svg")));
  pugi::xml_document svg;
  EXPECT_TRUE(svg.load_file(PathOf("surface.svg").c_str()));
  EXPECT_STREQ(svg.document_element().name(), "svg");
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(GraphExportTest, AnUnknownNameLeavesAnExistingTargetAsItWas) {
  for (const char* name : {"kept.png", "kept.csv"}) {
    boxes.Clear();
    const std::string path = PathOf(name);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the export runs.
    std::ofstream(path) << "kept bytes\n";
    EXPECT_FALSE(Export("Kontour", path));
    // The table export adds that no graph was made (343).
    ASSERT_FALSE(boxes.Ids().empty());
    EXPECT_EQ(boxes.Ids()[0], kMsgUnrecognizedGraphName);
    EXPECT_EQ(boxes.Texts()[0], "Unrecognized graph name: 'Kontour'");
    EXPECT_EQ(ReadText(path), "kept bytes\n") << name;
  }
  // Nothing is left beside them.
  EXPECT_EQ(testsupport::FileNamesIn(PathOf("")), (std::vector<std::string>{"kept.csv", "kept.png"}));
}

TEST_F(GraphExportTest, ATargetInAMissingFolderFailsWithMessage168) {
  for (const char* name : {"no-such-folder/graph.png", "no-such-folder/graph.csv"}) {
    boxes.Clear();
    const std::string path = PathOf(name);
    EXPECT_FALSE(Export("Contour", path));
    // The whole list is compared, so the table export may add no second message here, unlike with
    // an unknown name.
    ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite}) << name;
    // rfind with position 0 tests for a prefix; the reason that follows the path is left open.
    EXPECT_EQ(boxes.Texts()[0].rfind("Can't write to " + path + ". ", 0), 0u) << boxes.Texts()[0];
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

TEST_F(GraphExportTest, TheContourDataTakesTheStreamOfTheExtension) {
  ASSERT_TRUE(Export("Contour", PathOf("contour.csv")));
  ASSERT_TRUE(Export("Contour", PathOf("contour.txt")));
  ASSERT_TRUE(Export("Contour", PathOf("contour.xml")));
  const std::string csv = ReadText(PathOf("contour.csv"));
  const std::string tab = ReadText(PathOf("contour.txt"));
  EXPECT_TRUE(Contains(csv, ",")) << csv;
  EXPECT_FALSE(Contains(csv, "\t")) << csv;
  EXPECT_TRUE(Contains(tab, "\t")) << tab;
  EXPECT_TRUE(Contains(ReadText(PathOf("contour.xml")), "<lineSegment "));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(GraphExportTest, CsvUnderADecimalCommaIsSeparatedBySemicolons) {
  // Declared outside the try block because the export below needs it. Constructing a named locale
  // throws runtime_error when the system lacks it, and the test is then skipped.
  std::locale german;
  try {
    german = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh makes it)";
  }
  {
    // The scope covers the export alone, so the file is read back after it has ended.
    OoGlobalLocaleScope scope(german);
    ASSERT_TRUE(Export("Contour", PathOf("contour.csv")));
  }
  // Each tick is a row of its own, its number with the decimal comma.
  const std::string csv = ReadText(PathOf("contour.csv"));
  EXPECT_TRUE(Contains(csv, "\n-0,5\r\n") || Contains(csv, "\n-0,5\n")) << csv;
  EXPECT_FALSE(Contains(csv, "\t")) << csv;
}

TEST_F(GraphExportTest, TwoAngleBracketsAppendTheDataToTheFile) {
  const std::string path = PathOf("kept.txt");
  std::ofstream(path) << "kept line\n";
  ASSERT_TRUE(ExportGraph(0, Args("<fileName>&gt;&gt;" + path + "</fileName><graph>Contour</graph>")));
  const std::string appended = ReadText(path);
  EXPECT_EQ(appended.rfind("kept line\n", 0), 0u);
  // The margin of 10 characters makes sure that data was added and not merely a line end.
  EXPECT_GT(appended.size(), std::string("kept line\n").size() + 10);
  // The same path without the brackets replaces the file, so the first line must be gone.
  ASSERT_TRUE(Export("Contour", path));
  EXPECT_FALSE(Contains(ReadText(path), "kept line"));
}

TEST_F(GraphExportTest, ThePictureOfAPngTargetIs1000By1000) {
  ASSERT_TRUE(Export("Contour", PathOf("contour.png")));
  const std::string png = ReadText(PathOf("contour.png"));
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The IHDR chunk: width and height big-endian at bytes 16 and 20.
  const auto be32 = [&png](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 1000);
  EXPECT_EQ(be32(20), 1000);
}

TEST_F(GraphExportTest, AResponseWithoutAnAnalysisShowsTheLookupsMessage) {
  // Only one response was built, so index 5 has no analysis. The call is written out because
  // Export passes no response index.
  EXPECT_FALSE(ExportGraph(0, Args("<fileName>" + PathOf("graph.csv") +
                                   "</fileName><graph>Contour</graph>"
                                   "<responseIndex>5</responseIndex>")));
  ASSERT_FALSE(boxes.Ids().empty());
  EXPECT_EQ(boxes.Ids()[0], kMsgCannotAnalyzeResponse);
  EXPECT_FALSE(std::filesystem::exists(PathOf("graph.csv")));
}

// The trace graph entered into the model graph table for one test.
class ScopedTraceGraph {
 public:
  ScopedTraceGraph() { InstallTraceGraph(); }
  // Enters empty builders instead of saved ones, so a trace graph entered before this object does
  // not come back.
  ~ScopedTraceGraph() { SetPreparedGraphBuilder(kGraphTrace, {}, {}); }
  ScopedTraceGraph(const ScopedTraceGraph&) = delete;
  ScopedTraceGraph& operator=(const ScopedTraceGraph&) = delete;
};

// The 2^3 factorial has no mixture components: message 345, and no file.
TEST_F(GraphExportTest, TheTraceGraphOfAFactorialIsRefusedWithoutAFile) {
  ScopedTraceGraph trace;
  const std::string path = PathOf("trace.csv");
  EXPECT_FALSE(Export("Trace", path));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgUnableToCreateGraph});
  EXPECT_EQ(boxes.Texts()[0], "Unable to create graph. No mixture components present.");
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The simplex-centroid blends with the linear mixture model: the graph made
// by name goes through the factor settings' levels (0, 0, 1), the vertex of
// C, where C holds the whole total and no trace direction can be formed:
// message 345 with the trace's own text, and no file.
TEST_F(GraphExportTest, TheTraceGraphThroughAVertexIsRefusedWithoutAFile) {
  ScopedTraceGraph trace;
  // This replaces the fixture's factorial, so its model and analysis no longer serve and both are
  // made again.
  BuildMixture(-1, {10, 20, 30, 15, 20, 25, 20});
  EXPECT_TRUE(SetResponseModel(1, Args("<model>A+B+C</model>")));
  EXPECT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>Manual</stringData>")));
  EXPECT_TRUE(AnalyzeResponse(1, Args("<responseIndex>1</responseIndex>")));
  boxes.Clear();
  const std::string path = PathOf("trace.csv");
  EXPECT_FALSE(Export("Trace", path));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgUnableToCreateGraph});
  EXPECT_EQ(boxes.Texts()[0], "Unable to create graph. Change the Reference Point or switch to a Contour graph.");
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The FDS graph entered as the export's FDS builder for one test.
class ScopedFdsGraph {
 public:
  // The initializer saves the old builder before the body installs the new one; the other way
  // round, the destructor would restore the FDS graph itself.
  ScopedFdsGraph() : m_previous(SetFdsGraphBuilder(nullptr)) { InstallFDSGraph(); }
  ~ScopedFdsGraph() { SetFdsGraphBuilder(m_previous); }
  ScopedFdsGraph(const ScopedFdsGraph&) = delete;
  ScopedFdsGraph& operator=(const ScopedFdsGraph&) = delete;

 private:
  ModelGraphBuilder m_previous;
};

// The design's FDS settings reach the graph: with the difference of two
// predictions chosen the export is the paired graph, with its own titles.
TEST_F(GraphExportTest, TheFdsGraphTakesTheDesignsFdsSettings) {
  ScopedFdsGraph fds;
  // Exports to the given file and returns its title and two axis labels in that order. A label
  // that is missing gives an empty string, since pugixml's null node has an empty child value, so
  // the comparison fails without a crash.
  const auto titles = [&](const std::string& file) {
    EXPECT_TRUE(ExportGraph(0, Args("<fileName>" + PathOf(file) + "</fileName><graph>FDS</graph><model>A+B</model>")));
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_file(PathOf(file).c_str()));
    std::vector<std::string> texts;
    for (const char* type : {"title", "xAxis", "yAxis"}) {
      // The text as written: no line end before it.
      texts.push_back(xml.document_element().find_child_by_attribute("label", "type", type).child_value());
    }
    return texts;
  };
  EXPECT_EQ(titles("fds.xml"), (std::vector<std::string>{"FDS Graph", "Fraction of Design Space", "Std Error Mean"}));
  ASSERT_NE(Design().graphSettings, nullptr);
  // The change is made on a local record and reaches the design's store only through
  // SetFdsSettings, which must therefore come before the second export.
  OoGraphSettingsRecord settings = Design().graphSettings->GetFdsSettings();
  settings.SetErrorType(OoGraphSettingsRecord::kDiff);
  Design().graphSettings->SetFdsSettings(settings);
  EXPECT_EQ(titles("fpds.xml"),
            (std::vector<std::string>{"FPDS Graph", "Fraction of Paired Design Space", "Std Error Diff"}));
  EXPECT_TRUE(boxes.Texts().empty());
}

}  // namespace
}  // namespace script_test
