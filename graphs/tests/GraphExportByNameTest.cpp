// Graphs named by words and exported without a window: names, aliases and
// view kinds, the messages of unknown and unmade graphs, the picture files
// of a two-categoric-factor graph and its data.
#include "graphs/base/GraphExportByName.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "drawing/dc/CairoDC.h"
#include "factors/filters/OoFn.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/text/MessageIds.h"
#include "graphs/line/CatCat2DGraph.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/base/VirtualGraphHolder.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/readers/PictureFiles.h"
#include "testsupport/ScopedPreference.h"
#include "xml/OoXmlStream.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

namespace fs = std::filesystem;

// Spaced, joined and differently cased spellings of one graph reach the same method: "Two Comp
// Mix", "TWOCOMPMIX" and "2 component mix" all give 12.
TEST(GraphNames, NamesAndAliases) {
  struct Case {
    const char* name;
    int method;
  };
  // Overlay and Contour share method 4, so the number alone cannot tell them apart. An unknown
  // name and an empty one both give -1.
  for (const Case c : {Case{"Two Comp Mix", 12}, Case{"TWOCOMPMIX", 12}, Case{"2 component mix", 12},
                       Case{"TwoFactorMix", 12}, Case{"twofactormix", 12}, Case{"Pred V Actual", 15},
                       Case{"Predicted Versus Actual", 15}, Case{"Overlay", 4}, Case{"3D", 7}, Case{"3d", 7},
                       Case{"Contour", 4}, Case{"All Factors", 3}, Case{"FDS", 14}, Case{"Kontour", -1}, Case{"", -1}})
    EXPECT_EQ(ParseGraphMethodName(c.name), c.method) << c.name;
}

// The view word is read together with the graph's name, and the name can decide alone: Overlay
// with "Model" gives 8, the kind Contour reaches only through "Graphical Optimization" here, and
// FDS gives 4 for both views tried.
TEST(GraphNames, ViewKinds) {
  struct Case {
    const char* graph;
    const char* view;
    int kind;
  };
  // For Contour, a word that is not recognised and an empty one fall back to 6 instead of failing,
  // so a misspelt view goes unreported by this call.
  for (const Case c : {Case{"Overlay", "Model", 8}, Case{"Contour", "evaluation", 4}, Case{"Contour", "EVALUATION", 4},
                       Case{"Contour", "Graphical Optimization", 8}, Case{"Contour", "Nonsense", 6},
                       Case{"Contour", "", 6}, Case{"FDS", "Model", 4}, Case{"fds", "Diagnostics", 4}})
    EXPECT_EQ(GetGraphViewKind(c.graph, c.view), c.kind) << c.graph << " / " << c.view;
}

TEST(VirtualGraphHolder, ItsWindowServicesDoNothing) {
  VirtualGraphHolder holder;
  // The rectangle starts with four different values, so any write by GetClientRect would show. The
  // call answers true yet leaves the caller's rectangle as it was.
  OoRect client{1, 2, 3, 4};
  EXPECT_TRUE(holder.GetClientRect(client));
  EXPECT_EQ(client, (OoRect{1, 2, 3, 4}));
  EXPECT_TRUE(holder.Invalidate());
  EXPECT_TRUE(holder.InvalidateRect(OoRect{0, 0, 5, 5}, true));
  // There is no window to draw on, so code that runs under this holder has to cope with a null DC.
  EXPECT_EQ(holder.CreateClientDC(), nullptr);
}

// 10 a + b over the level indexes.
class CellFn : public OoFn {
 public:
  std::string GetName() const override { return "cells"; }
  // The weight of 10 gives each of the 3 x 2 cells its own value: level indexes 2 and 1 make 21.
  double Evaluate(const OoFloatArray& p) const override { return 10.0 * p[0] + p[1]; }
  OoFn* Clone() const override { return new CellFn(*this); }
};

// A two-categoric graph that counts the live ones.
class CountedGraph : public CatCat2DGraph {
 public:
  CountedGraph(OoGraphHolder* holder, const OoFn* model, std::shared_ptr<OoModelGraphData> data)
      : CatCat2DGraph(holder, model, std::move(data)) {
    // Counted once the base class is built, so a base constructor that throws leaves the count
    // even. A test that finds 0 after an export knows that the export has destroyed the graph it
    // was given.
    ++live;
  }
  ~CountedGraph() override { --live; }
  // One count for the whole process: a graph leaked by one test also fails the later tests that
  // expect 0.
  static inline int live = 0;
};

// Each step shifts the earlier bytes up by eight bits: 00 00 03 E8 becomes 3, then 3 * 256 + 232 =
// 1000. The cast to unsigned char keeps bytes from 80 up from being sign-extended over the higher
// ones, and at() throws when the text is too short.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return v;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Two categoric factors (3 and 2 levels) with an analysis of the response;
// the contour entry of the model graph table makes the two-categoric graph.
class GraphExportByNameTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test programs running at the same time out of each
  // other's files. kCustomScreenSize starts at 0, which the tests of the 1000 x 1000 size depend
  // on.
  GraphExportByNameTest()
      : folder(fs::temp_directory_path() / ("vq10-export-by-name-" + std::to_string(::getpid()))),
        custom(OoGraphPrefs::kCustomScreenSize, 0) {
    fs::create_directories(folder);
    testsupport::DesignBuilder(design).Categoric(1, 3).Categoric(1, 2).Responses(1).Build();
    analysis = std::make_shared<OoAnalysisData>(&design, 0);
    // The setter hands back the builder it replaces, kept here for the destructor. The lambda
    // holds this fixture's address, so it must not stay registered after the fixture is gone.
    m_previous = SetModelGraphBuilder(kGraphContour, [this](const OoModelGraphRequest& r) -> OoGraph* {
      auto* graph = new CountedGraph(r.holder, &model, r.data);
      // These pointers dangle once the export has deleted its graph. They serve to count the
      // graphs made and must not be dereferenced after the export.
      made.push_back(graph);
      return graph;
    });
  }
  // The body runs before the members are destroyed, so the lambda is out of the table while model
  // and made still exist.
  ~GraphExportByNameTest() override {
    SetModelGraphBuilder(kGraphContour, m_previous);
    fs::remove_all(folder);
  }
  std::string Path(const std::string& name) const { return (folder / name).string(); }
  // The extension of the name picks the file format; everything else about the export stays the
  // same between tests.
  bool Image(const std::string& name) {
    return ExportGraphImageByName(Path(name), "Contour", kGraphViewModel, analysis);
  }

  fs::path folder;
  ScopedGraphPref custom;
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  std::shared_ptr<OoAnalysisData> analysis;
  CellFn model;
  std::vector<OoGraph*> made;

 private:
  ModelGraphBuilder m_previous;
};

TEST_F(GraphExportByNameTest, AnUnknownNameIsRefused) {
  EXPECT_FALSE(ExportGraphImageByName(Path("k.png"), "Kontour", kGraphViewModel, analysis));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgUnrecognizedGraphName});
  EXPECT_EQ(boxes.Texts().at(0), "Unrecognized graph name: 'Kontour'");
  EXPECT_TRUE(testsupport::FileNamesIn(folder).empty());

  // The recorder adds up the boxes, so it is emptied before the second export. That one reports
  // twice: first the unknown name, then the unsupported export, where the picture export shows the
  // first message only.
  boxes.Clear();
  testsupport::MemoryOutput output;
  OoXmlStream stream(&output.memory);
  EXPECT_FALSE(ExportGraphByName("Kontour", kGraphViewModel, analysis, stream));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgUnrecognizedGraphName, kMsgGraphExportUnsupported}));
  EXPECT_EQ(boxes.Texts().at(1), "Exporting graph type 'Kontour' is not currently supported.");
}

// The fixture registers a builder for the contour method alone. The names used here are known, so
// they pass the name check and fail only when the graph is to be made, with an exception and not a
// message box.
TEST_F(GraphExportByNameTest, AKnownMethodWithoutABuilderThrowsToTheCaller) {
  testsupport::MemoryOutput output;
  OoXmlStream stream(&output.memory);
  try {
    ExportGraphByName("AllFactors", kGraphViewModel, analysis, stream);
    // Reached only if nothing was thrown. The try block is written out because EXPECT_THROW would
    // not let the test read the error's text.
    ADD_FAILURE() << "no error";
  } catch (const vqx::GraphError& error) {
    EXPECT_STREQ(error.what(), "Unknown graph method.");
  }
  EXPECT_THROW(ExportGraphImageByName(Path("a.png"), "Pred V Actual", kGraphViewModel, analysis), vqx::GraphError);
  EXPECT_FALSE(fs::exists(Path("a.png")));
}

// The name is valid and its builder is in place, so the null analysis is what stops the contour
// calls. They fail quietly: false or a null graph, with no message box.
TEST_F(GraphExportByNameTest, WithoutAnAnalysisNothingIsWritten) {
  testsupport::MemoryOutput output;
  OoXmlStream stream(&output.memory);
  EXPECT_FALSE(ExportGraphByName("Contour", kGraphViewModel, nullptr, stream));
  EXPECT_FALSE(ExportOverlayGraphByName("Contour", kGraphViewGraphicalOptimization, nullptr, stream, nullptr));
  EXPECT_FALSE(ExportModelGraphByName("FDS", nullptr, &design, stream));
  EXPECT_FALSE(ExportGraphImageByName(Path("n.png"), "Contour", kGraphViewModel, nullptr));
  EXPECT_EQ(CreateGraphByName("Contour", kGraphViewModel, nullptr).graph, nullptr);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(output.Text(), "");
  EXPECT_TRUE(testsupport::FileNamesIn(folder).empty());
}

// The graph's data: one XML document whose root is "Contour" as an XML name.
TEST_F(GraphExportByNameTest, TheDataIsOneContourDocument) {
  testsupport::MemoryOutput output;
  {
    // The inner block ends the stream before the text is read, so anything its destructor still
    // writes is included.
    OoXmlStream stream(&output.memory);
    EXPECT_TRUE(ExportGraphByName("contour", kGraphViewModel, analysis, stream));
  }
  const std::string text = output.Text();
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str())) << text;
  EXPECT_STREQ(document.document_element().name(), "contour") << text;
  // pugixml also loads a text with several top-level elements, so the successful load does not
  // prove a single root; the count does.
  EXPECT_EQ(CountOf(text, "<contour"), 1u) << text;
  EXPECT_EQ(analysis->GetModelGraphData()->GetGraphMethod(), kGraphContour);
  EXPECT_EQ(CountedGraph::live, 0);
}

TEST_F(GraphExportByNameTest, APdfIsOnePageOf1000Points) {
  ASSERT_TRUE(Image("graph.pdf"));
  const std::string pdf = testsupport::ReadFileBytes(Path("graph.pdf"));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The character after "Page" matters: without it the search would also count the "/Type /Pages"
  // node of the page tree.
  EXPECT_EQ(CountOf(pdf, "/Type /Page\n") + CountOf(pdf, "/Type /Page "), 1u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 1000 1000 ]"), std::string::npos);
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(CountedGraph::live, 0);
}

TEST_F(GraphExportByNameTest, AnSvgOf1000By1000) {
  // The capitals show that the extension is matched in any case.
  ASSERT_TRUE(Image("graph.SVG"));
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(Path("graph.SVG").c_str()));
  const pugi::xml_node root = svg.document_element();
  EXPECT_STREQ(root.name(), "svg");
  // std::stod stops at the first character that is no part of the number, so a unit such as "pt"
  // after 1000 does no harm.
  EXPECT_EQ(std::stod(root.attribute("width").value()), 1000.0);
  EXPECT_EQ(std::stod(root.attribute("height").value()), 1000.0);
}

TEST_F(GraphExportByNameTest, APngTakesTheScreenSizeWhenCustom) {
  ASSERT_TRUE(Image("graph.png"));
  std::string png = testsupport::ReadFileBytes(Path("graph.png"));
  // Width and height are the four-byte numbers at 16 and 20, so the file must reach beyond byte 24
  // before they are read.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(BigEndian32(png, 16), 1000u);
  EXPECT_EQ(BigEndian32(png, 20), 1000u);
  ScopedGraphPref on(OoGraphPrefs::kCustomScreenSize, 1);
  // Width and height differ, so exchanging them would show.
  ScopedGraphPref width(OoGraphPrefs::kScreenWidth, 1200);
  ScopedGraphPref height(OoGraphPrefs::kScreenHeight, 900);
  ASSERT_TRUE(Image("custom.png"));
  png = testsupport::ReadFileBytes(Path("custom.png"));
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(BigEndian32(png, 16), 1200u);
  EXPECT_EQ(BigEndian32(png, 20), 900u);
}

// The raster kinds without cairo: each read back (GIF and TIFF by their
// libraries' readers) at the picture size, its corner the graph's white
// ground (the window colour), the graph drawn once and gone.
TEST_F(GraphExportByNameTest, RasterKindsAreWrittenAtThePictureSize) {
  constexpr std::uint32_t kWhite = 0xFFFFFFFF;
  // With transparency off, the corner pixels can be compared with one opaque white for both kinds
  // that are read back.
  ScopedGraphPref opaque(OoGraphPrefs::kTransparentBackground, 0);
  for (const std::string name : {"graph.gif", "graph.tif", "graph.bmp", "graph.jpg"}) {
    // Emptied for each kind, so the size below counts the graphs of this picture alone.
    made.clear();
    ASSERT_TRUE(Image(name)) << name;
    EXPECT_TRUE(boxes.Ids().empty()) << name;
    EXPECT_EQ(made.size(), 1u) << name;
    EXPECT_EQ(CountedGraph::live, 0) << name;
    const std::string bytes = testsupport::ReadFileBytes(Path(name));
    ASSERT_GT(bytes.size(), 8u) << name;
    if (name == "graph.bmp") {
      EXPECT_EQ(bytes.substr(0, 2), "BM");
    }
    if (name == "graph.jpg") {
      EXPECT_EQ(bytes.substr(0, 3), std::string("\xFF\xD8\xFF"));
    }
    // BMP and JPEG are checked by their first bytes only; the size and the pixels are compared for
    // GIF and TIFF.
    if (name != "graph.gif" && name != "graph.tif") continue;
    const testsupport::ReadPicture picture =
        name == "graph.tif" ? testsupport::ReadTiffFile(Path(name)) : testsupport::ReadGifFile(Path(name));
    ASSERT_TRUE(picture.read) << name;
    EXPECT_EQ(picture.width, 1000) << name;
    EXPECT_EQ(picture.height, 1000) << name;
    EXPECT_EQ(picture.At(0, 0), kWhite) << name;
    EXPECT_EQ(picture.At(999, 999), kWhite) << name;
  }
  // The names are expected in alphabetical order, not in the order of writing. The exact list also
  // shows that no temporary file stays behind.
  EXPECT_EQ(testsupport::FileNamesIn(folder),
            (std::vector<std::string>{"graph.bmp", "graph.gif", "graph.jpg", "graph.tif"}));
}

TEST_F(GraphExportByNameTest, AnotherPictureTypeIsRefused) {
  EXPECT_FALSE(Image("graph.jpeg"));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgImageSaveFailed});
  EXPECT_EQ(boxes.Texts().at(0),
            "The image failed to save:\n\nUnsupported picture type \".jpeg\": use .svg, .pdf, .png, .bmp, .jpg, .gif "
            "or .tif.");
  EXPECT_TRUE(testsupport::FileNamesIn(folder).empty());
  // The extension is refused before any graph is built, so a bad file name costs no drawing.
  EXPECT_TRUE(made.empty());
}

TEST_F(GraphExportByNameTest, AFileCairoCannotWriteThrows) {
  // The export does not create the missing folder, and the graph is destroyed although an
  // exception leaves the call.
  EXPECT_THROW(ExportGraphImageByName((folder / "missing" / "g.png").string(), "Contour", kGraphViewModel, analysis),
               XFileError);
  EXPECT_FALSE(fs::exists(folder / "missing"));
  EXPECT_EQ(CountedGraph::live, 0);

  // A rewrite that fails leaves the old file as it was.
  testsupport::WriteFileBytes(Path("old.svg"), "old bytes");
  // The switch is static and would fail the output of later tests too. EXPECT_THROW carries on
  // after a failed check, so the line that turns it off is still reached; an ASSERT would return
  // before it.
  CairoDC::SetOutputWriteFailure(true);
  EXPECT_THROW(Image("old.svg"), XFileError);
  CairoDC::SetOutputWriteFailure(false);
  EXPECT_EQ(testsupport::ReadFileBytes(Path("old.svg")), "old bytes");
  EXPECT_EQ(testsupport::FileNamesIn(folder), std::vector<std::string>{"old.svg"});
  EXPECT_EQ(CountedGraph::live, 0);
}

}  // namespace
