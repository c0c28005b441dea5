// The Office export reached from a graph: a right press, "Export Graph to
// Word" from its menu, the holder's copy of the graph, and the picture in
// the written document; and the clipboard's HTML flavour.
#include "simulation/OfficeExport.h"

#include "design/object/OoDesign.h"
#include "drawing/export/Clipboard.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/export/OoMetafilePicture.h"
#include "factors/filters/OoFn.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/values/OoFormat.h"
#include "graphs/line/CatCat2DGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "simulation/OfficePackage.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedClipboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A stand-alone model whose value depends on both factors: p = {1, 2} gives 10 · 1 + 2 = 12. It
// reads p[0] and p[1], so it needs at least two factor values.
class CellFn : public OoFn {
 public:
  std::string GetName() const override { return "cells"; }
  double Evaluate(const OoFloatArray& p) const override { return 10.0 * p[0] + p[1]; }
  OoFn* Clone() const override { return new CellFn(*this); }
};

// A holder that records its exports and really makes them.
class CopyingHolder : public graphtest::TestHolder {
 public:
  // The base versions are called by qualified name, which bypasses virtual dispatch and so cannot
  // come back here. The first call keeps the record the test compares, the second does the real
  // copy that puts a picture on the clipboard.
  void Export(int command, const std::string& fileName) override {
    TestHolder::Export(command, fileName);
    OoGraphHolder::Export(command, fileName);
  }
};

// The window layer's hook in a test: menus answered from the script, the
// Office export passed on to the installed starter as the window layer's
// hook does.
class PassingUi : public testsupport::GraphUiRecorder {
 public:
  bool StartOfficeExport(int command) override {
    // The recorder's result is dropped; the caller gets the result of the installed starter
    // instead.
    GraphUiRecorder::StartOfficeExport(command);
    return GraphUiHook::StartOfficeExport(command);
  }
};

// Installs the real Office export for the length of a scope and puts the earlier starter back.
class ScopedOfficeInstall {
 public:
  // The starter can only be read by replacing it, so null is set first to obtain the previous one,
  // and the install then sets its own.
  ScopedOfficeInstall() : m_previous(SetOfficeExportStarter(nullptr)) { office::InstallOfficeExport(); }
  ~ScopedOfficeInstall() {
    // Exports started through the installed starter must finish before the scope ends and the
    // starter is exchanged.
    office::WaitForOfficeExports();
    SetOfficeExportStarter(m_previous);
  }

 private:
  OfficeExportStarter m_previous;
};

TEST(OfficeGraphExport, ARightPressAndExportGraphToWordWriteTheGraphsPicture) {
  const fs::path folder = fs::temp_directory_path() / ("vq10-office-graph-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path working = fs::current_path();
  // The study has no file, so the export writes into the working folder.
  fs::current_path(folder);
  office::ForgetOfficeDocuments();
  testsupport::ScopedClipboard clipboard;
  testsupport::MessageBoxRecorder boxes;
  {
    ScopedOfficeInstall install;
    PassingUi ui;
    // Prepared before the press, because the menu is answered from this script while the mouse
    // event is being handled.
    ui.menuAnswers.push_back(kCommandExportWord);

    // The design, the data and the model are declared before the holder, so they are destroyed
    // after it and the pointers to them stay valid while the graph is in use.
    OoDesign design;
    testsupport::DesignBuilder(design).Categoric(1, 3).Categoric(2, 2).Responses(1).Build();
    auto data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(kGraphContour);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    OoFactorSettings& settings = data->GetFactorSettings();
    settings.SetAxisFactor(0, 0);
    settings.SetAxisFactor(1, 1);
    CellFn model;
    CopyingHolder holder;
    auto* graph = new CatCat2DGraph(&holder, &model, data);
    holder.SetGraph(graph);
    OoMouseEvent press;
    press.kind = kMouseRightPress;
    press.point = {3000, 3000};
    press.screenPoint = press.point;
    // This one call goes the whole way: menu, chosen command, the holder's copy to the clipboard,
    // and the start of the export.
    EXPECT_TRUE(graph->OnMouseEvent(press));
    // The document is written in the background; without this wait it might not be there yet when
    // it is read.
    office::WaitForOfficeExports();
    ASSERT_EQ(ui.menus.size(), 1u);
    EXPECT_EQ(ui.officeExports, std::vector<int>{kCommandExportWord});
    // The Word command reaches the holder as a plain copy with an empty file name: the picture
    // travels over the clipboard, not through a file.
    EXPECT_EQ(holder.exports, (std::vector<std::pair<int, std::string>>{{kCopyCommand, ""}}));
    // The clipboard picture is needed as this concrete type, since its bounds give the size the
    // image in the document is compared with.
    const auto picture = std::dynamic_pointer_cast<const OoMetafilePicture>(GetClipboardPicture());
    ASSERT_TRUE(picture);
    const auto parts = ReadOfficePackage(testsupport::ReadFileBytes(folder / "Untitled.docx"));
    const auto image = std::find_if(parts.begin(), parts.end(),
                                    [](const OoPackagePart& part) { return part.name == "word/media/image1.png"; });
    // Must stop the test here, as the iterator is dereferenced below.
    ASSERT_NE(image, parts.end());
    int width = 0;
    int height = 0;
    PngSize(image->data, width, height);
    // The copied picture played at twice its size.
    EXPECT_EQ(width, 2 * picture->GetBounds().Width());
    EXPECT_EQ(height, 2 * picture->GetBounds().Height());
  }
  EXPECT_TRUE(boxes.Ids().empty());
  // The working folder is changed back before the temporary one is deleted, so the process is not
  // left in a folder that no longer exists.
  fs::current_path(working);
  office::ForgetOfficeDocuments();
  fs::remove_all(folder);
}

TEST(OfficeGraphExport, WithoutTheInstallTheUserHearsItIsNotAvailable) {
  // Clears the starter whatever was installed before, and the last line puts it back for the other
  // tests.
  const OfficeExportStarter previous = SetOfficeExportStarter(nullptr);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_FALSE(StartOfficeExport(kCommandExportWord));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"This export is not available in this version."}));
  SetOfficeExportStarter(previous);
}

TEST(OfficeGraphExport, TheHtmlFlavourIsReplacedAloneAndReadToItsZero) {
  testsupport::ScopedClipboard clipboard;
  // Without an HTML flavour the result is an empty string.
  EXPECT_EQ(GetClipboardHtml(), "");
  ASSERT_TRUE(OpenClipboardStore());
  SetClipboardText("text");
  SetClipboardFormat("SYLK", "sylk");
  // The length 8 is given explicitly: 3 for "old", 1 for the zero and 4 for "tail". Without it the
  // string would end at the zero and the test would prove nothing about reading.
  SetClipboardFormat("HTML Format", std::string("old\0tail", 8));
  CloseClipboardStore();
  EXPECT_EQ(GetClipboardHtml(), "old");
  // Exchanges the HTML flavour only. Emptying the store first, as a normal copy does, would lose
  // the text and the SYLK flavour checked below.
  PutHtmlOnClipboard("<table>new");
  EXPECT_EQ(GetClipboardHtml(), "<table>new");
  EXPECT_EQ(GetClipboardText(), std::optional<std::string>("text"));
  EXPECT_EQ(GetClipboardFormat("SYLK"), std::optional<std::string>("sylk"));
  // An open clipboard cannot be read or written here.
  ASSERT_TRUE(OpenClipboardStore());
  // While the store is held open, reading gives the same empty string as a missing flavour, so a
  // caller cannot tell the two apart.
  EXPECT_EQ(GetClipboardHtml(), "");
  PutHtmlOnClipboard("ignored");
  CloseClipboardStore();
  // After closing, the earlier HTML is still there: the write made while the store was open was
  // dropped, not delayed.
  EXPECT_EQ(GetClipboardHtml(), "<table>new");
}

}  // namespace
