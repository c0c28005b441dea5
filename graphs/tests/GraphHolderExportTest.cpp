// The holder's export and copy: picture sizes, the opaque raster files, the
// all-responses grid, extensions, the clipboard and the graphs' data.
#include "drawing/holder/OoGraphHolder.h"

#include "drawing/export/OoMetafilePicture.h"
#include "drawing/export/PictureExport.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "foundation/export/OoExportStream.h"
#include "testsupport/FileContents.h"
#include "testsupport/readers/PictureFiles.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedClipboard.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

namespace fs = std::filesystem;

// A graph whose data export writes one text cell.
class DataGraph : public graphtest::PlainGraph {
 public:
  DataGraph(OoGraphHolder* holder, std::string cell) : PlainGraph(holder), m_cell(std::move(cell)) {}
  void ExportData(OoExportStream& stream) override {
    stream.SetDocumentElementName(GetName(), true);
    stream.BeginDocument(OoRect{});
    stream.WriteText(m_cell, 0, 0);
    stream.NextRow();
    stream.EndDocument();
  }

 private:
  std::string m_cell;
};

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return v;
}

std::int32_t LittleEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + i))) << (8 * i);
  return static_cast<std::int32_t>(v);
}

// The PNG's IHDR width and height (bytes 16 to 23, big-endian).
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
  return {BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

class GraphHolderExport : public ::testing::Test {
 protected:
  GraphHolderExport()
      : folder(fs::temp_directory_path() / ("vq10-holder-export-" + std::to_string(::getpid()))),
        custom(OoGraphPrefs::kCustomScreenSize, 0),
        transparent(OoGraphPrefs::kTransparentBackground, 1) {
    fs::create_directories(folder);
  }
  ~GraphHolderExport() override { fs::remove_all(folder); }

  std::string Path(const std::string& name) const { return (folder / name).string(); }

  fs::path folder;
  ScopedGraphPref custom;
  ScopedGraphPref transparent;
  testsupport::MessageBoxRecorder boxes;
};

// A holder whose graphs cover the size given.
class SizedHolder : public graphtest::TestHolder {
 public:
  explicit SizedHolder(OoSize size) : TestHolder(OoRect{0, 0, size.width, size.height}), m_size(size) {}
  OoSize GetContentSize() const override { return m_size; }

 private:
  OoSize m_size;
};

// Graphs covering 5000 x 3000 device pixels: the width is capped at 4096.
TEST_F(GraphHolderExport, AWidePaneIsCappedAt4096) {
  SizedHolder holder(OoSize{5000, 3000});
  holder.SetGraph(new graphtest::PlainGraph(&holder));
  holder.OoGraphHolder::Export(kExportGraphCommand, Path("wide.png"));
  const std::string png = testsupport::ReadFileBytes(Path("wide.png"));
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(PngSize(png), std::make_pair(4096u, 3000u));
  EXPECT_TRUE(boxes.Ids().empty());
}

// The custom size scales the content into 800 x 600. The BMP lies on the
// graph's background (the window colour, white) rather than black, though
// TransparentBackground is on, and the preference is on again afterwards.
TEST_F(GraphHolderExport, ACustomSizedBitmapIsOpaque) {
  ScopedGraphPref on(OoGraphPrefs::kCustomScreenSize, 1);
  ScopedGraphPref width(OoGraphPrefs::kScreenWidth, 800);
  ScopedGraphPref height(OoGraphPrefs::kScreenHeight, 600);
  graphtest::TestHolder holder(OoRect{0, 0, 1000, 1000});
  holder.SetGraph(new graphtest::PlainGraph(&holder));
  holder.OoGraphHolder::Export(kExportGraphCommand, Path("custom.bmp"));
  const std::string bmp = testsupport::ReadFileBytes(Path("custom.bmp"));
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(LittleEndian32(bmp, 18), 800);
  EXPECT_EQ(std::abs(LittleEndian32(bmp, 22)), 600);
  // The first stored pixel (a corner), blue, green, red.
  const std::size_t pixels = static_cast<std::size_t>(LittleEndian32(bmp, 10));
  EXPECT_EQ(static_cast<unsigned char>(bmp.at(pixels)), 255);
  EXPECT_EQ(static_cast<unsigned char>(bmp.at(pixels + 1)), 255);
  EXPECT_EQ(static_cast<unsigned char>(bmp.at(pixels + 2)), 255);
  EXPECT_TRUE(GetGraphPrefs().GetFlag(OoGraphPrefs::kTransparentBackground));
}

TEST_F(GraphHolderExport, TheAllResponsesGridIsNoVectorFile) {
  ScopedGraphPref on(OoGraphPrefs::kCustomScreenSize, 1);
  ScopedGraphPref width(OoGraphPrefs::kScreenWidth, 400);
  ScopedGraphPref height(OoGraphPrefs::kScreenHeight, 300);
  graphtest::TestHolder holder;
  holder.SetLayoutMode(3);
  holder.SetGraph(new graphtest::PlainGraph(&holder));
  holder.OoGraphHolder::Export(kExportGraphCommand, Path("grid.svg"));
  EXPECT_FALSE(fs::exists(Path("grid.svg")));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "All Responses vs. All Factors can't be exported as a pdf, eps or svg file.");
  holder.OoGraphHolder::Export(kExportGraphCommand, Path("grid.png"));
  const std::string png = testsupport::ReadFileBytes(Path("grid.png"));
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(PngSize(png), std::make_pair(400u, 300u));
}

// The extension counts in any case but only as exactly the listed letters.
TEST_F(GraphHolderExport, ExtensionsOutsideTheListsAreRefused) {
  graphtest::TestHolder holder(OoRect{0, 0, 300, 200});
  holder.SetGraph(new graphtest::PlainGraph(&holder));
  holder.OoGraphHolder::Export(kExportGraphCommand, Path("X.JPG"));
  const std::string jpeg = testsupport::ReadFileBytes(Path("X.JPG"));
  ASSERT_GT(jpeg.size(), 3u);
  EXPECT_EQ(jpeg.substr(0, 3), std::string("\xFF\xD8\xFF"));
  EXPECT_TRUE(boxes.Ids().empty());
  for (const std::string name : {"graph.jpeg", "graph.emf", "graph.tiff", "graph"}) {
    boxes.Clear();
    holder.OoGraphHolder::Export(kExportGraphCommand, Path(name));
    EXPECT_FALSE(fs::exists(Path(name))) << name;
    ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgImageSaveFailed}) << name;
  }
  boxes.Clear();
  holder.OoGraphHolder::Export(kExportGraphCommand, Path("graph.jpeg"));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(
      boxes.Texts()[0],
      "The image failed to save:\n\nUnsupported picture type \".jpeg\": use .svg, .pdf, .png, .bmp, .jpg, .gif or "
      ".tif.");
  EXPECT_EQ(testsupport::FileNamesIn(folder), std::vector<std::string>{"X.JPG"});
}

// GIF and TIFF files of a graph whose left half is a box of a known colour:
// read back by giflib's and libtiff's readers, 400 x 300 pixels, the graph
// the square of 300 at the left (the 4:3 pane's one cell), the box's colour
// exactly in its left 150 pixels; right of it the GIF lies on the graph's
// white background though TransparentBackground is on (and the preference
// is on again afterwards), the TIFF keeps the transparency as PNG does, and
// is white with the preference off.
TEST_F(GraphHolderExport, GifAndTiffFilesHoldTheDrawnColours) {
  constexpr std::uint32_t kBox = 0xC8283CFF;  // OoColor(200, 40, 60), opaque
  constexpr std::uint32_t kWhite = 0xFFFFFFFF;
  constexpr std::uint32_t kClear = 0x00000000;
  struct Case {
    const char* name;
    bool transparentPreference;
    std::uint32_t right;
  };
  for (const Case c : {Case{"box.gif", true, kWhite}, Case{"box.GIF", false, kWhite}, Case{"box.tif", true, kClear},
                       Case{"box-opaque.tif", false, kWhite}}) {
    ScopedGraphPref preference(OoGraphPrefs::kTransparentBackground, c.transparentPreference ? 1 : 0);
    SizedHolder holder(OoSize{400, 300});
    auto* graph = new graphtest::PlainGraph(&holder);
    graph->SetBackgroundColor(OoColor(255, 255, 255));
    auto box = std::make_shared<graphtest::BoxGraphic>(OoRect{0, 0, 5000, 10000});
    box->SetColor(OoColor(200, 40, 60));
    graph->AddGraphic(box, false);
    holder.SetGraph(graph);
    holder.OoGraphHolder::Export(kExportGraphCommand, Path(c.name));
    EXPECT_TRUE(boxes.Ids().empty()) << c.name;
    const std::string extension = fs::path(c.name).extension().string();
    const testsupport::ReadPicture picture =
        extension == ".tif" ? testsupport::ReadTiffFile(Path(c.name)) : testsupport::ReadGifFile(Path(c.name));
    ASSERT_TRUE(picture.read) << c.name;
    EXPECT_EQ(picture.width, 400) << c.name;
    EXPECT_EQ(picture.height, 300) << c.name;
    for (const int y : {5, 150, 294}) {
      EXPECT_EQ(picture.At(10, y), kBox) << c.name << " at 10, " << y;
      EXPECT_EQ(picture.At(140, y), kBox) << c.name << " at 140, " << y;
      for (const int x : {160, 290, 390}) EXPECT_EQ(picture.At(x, y), c.right) << c.name << " at " << x << ", " << y;
    }
    EXPECT_EQ(GetGraphPrefs().GetFlag(OoGraphPrefs::kTransparentBackground), c.transparentPreference) << c.name;
  }
}

TEST_F(GraphHolderExport, AnEmptyFileNameIsAnInvalidHandle) {
  graphtest::TestHolder holder;
  holder.SetGraph(new graphtest::PlainGraph(&holder));
  EXPECT_THROW(holder.OoGraphHolder::Export(kExportGraphCommand, ""), std::runtime_error);
  // Another command does nothing at all.
  holder.OoGraphHolder::Export(12345, "");
}

TEST_F(GraphHolderExport, CopyPutsOnePictureOnTheClipboard) {
  testsupport::ScopedClipboard clipboard;
  OpenClipboardStore();
  SetClipboardText("old text");
  CloseClipboardStore();
  graphtest::TestHolder holder(OoRect{0, 0, 300, 200});
  holder.SetGraph(new graphtest::PlainGraph(&holder));
  holder.OoGraphHolder::Export(kCopyCommand, "");
  EXPECT_FALSE(GetClipboardText().has_value());
  const auto picture = std::dynamic_pointer_cast<const OoMetafilePicture>(GetClipboardPicture());
  ASSERT_NE(picture, nullptr);
  // The one graph's cell of a 300 x 200 pane is square: 200 x 200.
  EXPECT_EQ(holder.GetContentSize().width, 200);
  EXPECT_EQ(picture->GetBounds(), (OoRect{0, 0, 200, 200}));
  EXPECT_FALSE(IsClipboardStoreOpen());
}

// Layout mode 1, two graphs: one comma-delimited document holding both.
TEST_F(GraphHolderExport, TheDataOfSeveralGraphsIsOneDocument) {
  graphtest::TestHolder holder(OoRect{0, 0, 600, 300});
  holder.SetLayoutMode(1);
  holder.SetGraphs({new DataGraph(&holder, "first graph"), new DataGraph(&holder, "second graph")});
  holder.OoGraphHolder::Export(kExportGraphCommand, Path("both.csv"));
  const std::string text = testsupport::ReadFileBytes(Path("both.csv"));
  EXPECT_NE(text.find("first graph"), std::string::npos) << text;
  EXPECT_NE(text.find("second graph"), std::string::npos) << text;
  EXPECT_LT(text.find("first graph"), text.find("second graph"));
  EXPECT_EQ(text.find('<'), std::string::npos) << text;
  EXPECT_EQ(testsupport::FileNamesIn(folder), std::vector<std::string>{"both.csv"});
}

// A data file that cannot be written is reported (message 168), not left half made.
TEST_F(GraphHolderExport, AnUnwritableDataFileIsReported) {
  graphtest::TestHolder holder(OoRect{0, 0, 300, 300});
  holder.SetGraph(new DataGraph(&holder, "only graph"));
  holder.OoGraphHolder::Export(kExportGraphCommand, (folder / "missing" / "data.xml").string());
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  EXPECT_FALSE(fs::exists(folder / "missing"));
  // The XML file of one graph is its document, named after the graph.
  holder.OoGraphHolder::Export(kExportGraphCommand, Path("data.xml"));
  const std::string text = testsupport::ReadFileBytes(Path("data.xml"));
  EXPECT_NE(text.find("<plainGraph>"), std::string::npos) << text;
}

// The gradient flag is narrowed for the export and comes back afterwards.
TEST_F(GraphHolderExport, TheGradientFlagComesBack) {
  const bool display = GetGradientFillDisplay();
  const bool exported = GetGradientFillExport();
  SetGradientFillSwitches(true, false);
  struct Probe : graphtest::PlainGraph {
    using PlainGraph::PlainGraph;
    void Draw(OoDC& dc, const OoRect& rect) override {
      seen.push_back(GetGradientFillDisplay());
      PlainGraph::Draw(dc, rect);
    }
    std::vector<bool> seen;
  };
  graphtest::TestHolder holder(OoRect{0, 0, 200, 200});
  auto* probe = new Probe(&holder);
  holder.SetGraph(probe);
  holder.OoGraphHolder::Export(kExportGraphCommand, Path("g.png"));
  holder.OoGraphHolder::Export(kExportGraphCommand, Path("g.jpeg"));
  EXPECT_EQ(probe->seen, std::vector<bool>{false});
  EXPECT_TRUE(GetGradientFillDisplay());
  SetGradientFillSwitches(display, exported);
}

TEST(GraphHolderCommands, ExportAndCopyAreEnabled) {
  graphtest::TestHolder holder;
  OoCommandState exportState;
  exportState.id = kExportGraphCommand;
  holder.UpdateExportCommand(exportState);
  EXPECT_TRUE(exportState.enabled);
  EXPECT_EQ(exportState.text, "&Export Graph to file...");
  OoCommandState copy;
  copy.id = kCopyCommand;
  holder.UpdateCopyCommand(copy);
  EXPECT_TRUE(copy.enabled);
  OoCommandState other;
  other.id = kCopyCommand + 1;
  holder.UpdateExportCommand(other);
  holder.UpdateCopyCommand(other);
  EXPECT_FALSE(other.enabled);
  EXPECT_FALSE(other.textSet);
}

TEST(GraphHolderCommands, EncodersAreFoundByTheirExactMimeType) {
  int encoder = -1;
  EXPECT_EQ(OoGraphHolder::GetEncoderClsid("image/png", &encoder), 0);
  EXPECT_EQ(encoder, kEncoderPng);
  EXPECT_EQ(OoGraphHolder::GetEncoderClsid("image/jpeg", &encoder), 2);
  EXPECT_EQ(encoder, kEncoderJpeg);
  EXPECT_EQ(OoGraphHolder::GetEncoderClsid("image/bmp", &encoder), 1);
  EXPECT_EQ(OoGraphHolder::GetEncoderClsid("image/gif", &encoder), 3);
  EXPECT_EQ(encoder, kEncoderGif);
  EXPECT_EQ(OoGraphHolder::GetEncoderClsid("image/tiff", &encoder), 4);
  EXPECT_EQ(encoder, kEncoderTiff);
  EXPECT_EQ(OoGraphHolder::GetEncoderClsid("image/x-emf", nullptr), -1);
  EXPECT_EQ(OoGraphHolder::GetEncoderClsid("IMAGE/PNG", nullptr), -1);
}

}  // namespace
