// The main view's Export to File, Export Special to File and Import from
// File: on the run sheet of the quick start's design file in the program's
// main frame (comma-separated under "C", semicolons under a decimal-comma
// locale, the tab-delimited PWB text), and on a recording view: the filters
// offered, a graph window handed the chosen path, the separator of an
// imported file, and the failures (a missing folder, a write that fails
// midway over an existing file, a file that is not there).
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/response/OoResponse.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/io/OoStream.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "foundation/export/OoExportStream.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/NodeViewFactory.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/design/DesignViews.h"
#include "ui/views/design/OoDesignView.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/imagtiff.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

int CountOf(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

// Answers every file dialog with the next path, recording the requests.
class DialogAnswers {
 public:
  DialogAnswers() {
    m_previous = SetFileDialogRunner([this](const OoFileDialogRequest& request) {
      requests.push_back(request);
      OoFileDialogAnswer answer;
      if (paths.empty()) return answer;
      answer.accepted = true;
      answer.path = paths.front();
      answer.filterIndex = 0;
      paths.erase(paths.begin());
      return answer;
    });
  }
  ~DialogAnswers() { SetFileDialogRunner(m_previous); }
  DialogAnswers(const DialogAnswers&) = delete;
  DialogAnswers& operator=(const DialogAnswers&) = delete;

  std::vector<std::string> paths;
  std::vector<OoFileDialogRequest> requests;

 private:
  FileDialogRunner m_previous;
};

std::vector<std::string> FilterTexts(const OoFileDialogRequest& request) {
  std::vector<std::string> texts;
  for (const OoFileFilter& filter : request.filters) texts.push_back(filter.text);
  return texts;
}

// The global locale for the length of a test.
class ScopedGlobalLocale {
 public:
  explicit ScopedGlobalLocale(const std::locale& locale) { InstallGlobalLocale(locale); }
  ~ScopedGlobalLocale() { InstallGlobalLocale(m_saved); }
  ScopedGlobalLocale(const ScopedGlobalLocale&) = delete;
  ScopedGlobalLocale& operator=(const ScopedGlobalLocale&) = delete;

 private:
  std::locale m_saved;
};

}  // namespace

TEST(MainViewFileExchangeTest, TheRunSheetExportsAsCommaSeparatedAndPwbText) {
  QuickStartInProgram started("vq10-main-view-files");
  CMainFrame* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(started.Start(frame));
  testsupport::MessageBoxRecorder& boxes = started.boxes;
  CVQXApp& app = started.app;
  const fs::path& folder = started.folder;
  auto* pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
  ASSERT_NE(pane, nullptr);
  PumpUntil([&] {
    return dynamic_cast<OoDesignView*>(pane->GetCurrentView()) != nullptr &&
           pane->GetCurrentView()->GetWindow() != nullptr;
  });
  ASSERT_NE(dynamic_cast<OoDesignView*>(pane->GetCurrentView()), nullptr);
  EXPECT_TRUE(frame->GetWindow().IsCommandEnabled(kCmdExportToFile));

  // 32790 answered "runs.csv": 3 header rows and 8 runs, split by ",".
  DialogAnswers dialogs;
  const fs::path csv = folder / "runs.csv";
  dialogs.paths = {csv.string()};
  frame->GetWindow().SendCommand(kCmdExportToFile);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(
      FilterTexts(dialogs.requests[0]),
      (std::vector<std::string>{"Text File (*.txt)", "Comma Separated Values File (*.csv)", "XML Document (*.xml)"}));
  // The default name: the document's path less ".vqpx", "_", the caption.
  const std::string caption = pane->GetNodeCaption();
  EXPECT_NE(caption.find(" of "), std::string::npos) << caption;
  EXPECT_EQ(dialogs.requests[0].initialName.rfind((folder / "factorial-runs_").string(), 0), 0u)
      << dialogs.requests[0].initialName;
  ASSERT_TRUE(fs::exists(csv));
  const std::vector<std::string> rows = Lines(ReadText(csv));
  ASSERT_EQ(rows.size(), 11u) << ReadText(csv);
  const int commas = CountOf(rows[3], ',');
  EXPECT_GT(commas, 3);
  for (std::size_t r = 3; r < rows.size(); ++r) {
    EXPECT_EQ(CountOf(rows[r], ','), commas) << rows[r];
    EXPECT_EQ(CountOf(rows[r], ';'), 0) << rows[r];
  }
  EXPECT_TRUE(boxes.Texts().empty());
  // No temporary file is left beside it.
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("runs.csv", 0) == 0) ++files;
  EXPECT_EQ(files, 1);

  // Under a decimal-comma locale the list separator is ";".
  bool german = true;
  try {
    static_cast<void>(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    german = false;
  }
  if (german) {
    const ScopedGlobalLocale locale(std::locale("de_DE.UTF-8"));
    const fs::path semicolons = folder / "runs-de.csv";
    dialogs.paths = {semicolons.string()};
    frame->GetWindow().SendCommand(kCmdExportToFile);
    const std::vector<std::string> germanRows = Lines(ReadText(semicolons));
    ASSERT_EQ(germanRows.size(), 11u);
    for (std::size_t r = 3; r < germanRows.size(); ++r) EXPECT_EQ(CountOf(germanRows[r], ';'), commas) << germanRows[r];
  }

  // 32807 answered "r.txt": the PWB text, tab-separated, one line a run after
  // its heading.
  const fs::path pwb = folder / "r.txt";
  dialogs.requests.clear();
  dialogs.paths = {pwb.string()};
  frame->GetWindow().SendCommand(kCmdExportSpecial);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(FilterTexts(dialogs.requests[0]), (std::vector<std::string>{"PWB Text File (*.txt)"}));
  const std::vector<std::string> pwbRows = Lines(ReadText(pwb));
  ASSERT_GE(pwbRows.size(), 8u) << ReadText(pwb);
  const int tabs = CountOf(pwbRows.back(), '\t');
  EXPECT_GE(tabs, 3);
  for (std::size_t r = pwbRows.size() - 8; r < pwbRows.size(); ++r) {
    EXPECT_EQ(CountOf(pwbRows[r], '\t'), tabs) << pwbRows[r];
    EXPECT_EQ(CountOf(pwbRows[r], ','), 0) << pwbRows[r];
  }

  // The exported runs read back through Import from File ("RUNS.CSV" in
  // capitals takes the list separator): nothing refused.
  const fs::path capitals = folder / "RUNS.CSV";
  fs::copy_file(csv, capitals);
  dialogs.requests.clear();
  dialogs.paths = {capitals.string()};
  frame->GetWindow().SendCommand(kCmdImportFromFile);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(FilterTexts(dialogs.requests[0]), (std::vector<std::string>{"All Files (*.txt,*.csv)", "Text File (*.txt)",
                                                                        "Comma Separated Values File (*.csv)"}));
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();

  boxes.answer = 0;
  frame->GetWindow().Close();
  PumpUntil([frame] { return !frame->GetWindow().IsAlive(); });
  app.ExitInstance();
}

// The model graph of a fitted study exported by File > Export to File (the
// menu's event) as GIF and TIFF, answered in the file dialog: read back by
// wx's own GIF decoder and its TIFF handler, both the size of the PNG the same
// command writes. TransparentBackground is on by default: the TIFF keeps the
// clear ground as the PNG does, the GIF lies on the graph's white; where the
// TIFF is opaque the GIF holds the same pixel, the axes black among them.
TEST(MainViewFileExchangeTest, AModelGraphIsExportedAsGifAndTiffFromTheMenu) {
  QuickStartInProgram started("vq10-main-view-pictures");
  CMainFrame* frame = nullptr;
  const fs::path script =
      fs::path(VQ10_TEST_DATA) / ".." / ".." / ".." / "views" / "graphs" / "tests" / "data" / "fitted-factorial.xml";
  ASSERT_NO_FATAL_FAILURE(started.Start(frame, script.lexically_normal().string(), "fitted.vqpx"));
  auto* top = dynamic_cast<wxFrame*>(frame->GetWindow().GetWindow());
  ASSERT_NE(top, nullptr);
  auto* pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
  ASSERT_NE(pane, nullptr);
  OoBrowserTree* tree = frame->GetNodeView()->GetTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && pane->GetCurrentView() != nullptr; }));
  sent_events::ClickTreeRow(*tree, "R1");
  sent_events::ClickTab(*pane, "Model Graphs");
  ASSERT_TRUE(PumpUntil([&] {
    return pane->GetCurrentView() != nullptr && pane->GetCurrentView()->GetWindow() != nullptr &&
           pane->GetCurrentView()->GetWindow()->ExportsAsPicture();
  }));
  PumpUntil([] { return false; }, 200);
  const fs::path& folder = started.folder;
  DialogAnswers dialogs;
  for (const char* name : {"graph.png", "graph.gif", "graph.tif"}) {
    dialogs.paths = {(folder / name).string()};
    wxCommandEvent click(wxEVT_MENU, kCmdExportToFile);
    click.SetEventObject(top);
    top->ProcessWindowEvent(click);
    ASSERT_TRUE(fs::exists(folder / name)) << name;
  }
  EXPECT_TRUE(started.boxes.Texts().empty());
  // wx's readers of the two kinds, which the program itself does not load.
  if (wxImage::FindHandler(wxBITMAP_TYPE_GIF) == nullptr) wxImage::AddHandler(new wxGIFHandler);
  if (wxImage::FindHandler(wxBITMAP_TYPE_TIFF) == nullptr) wxImage::AddHandler(new wxTIFFHandler);
  wxImage png(wxString::FromUTF8((folder / "graph.png").string()), wxBITMAP_TYPE_PNG);
  wxImage gif(wxString::FromUTF8((folder / "graph.gif").string()), wxBITMAP_TYPE_GIF);
  wxImage tiff(wxString::FromUTF8((folder / "graph.tif").string()), wxBITMAP_TYPE_TIFF);
  ASSERT_TRUE(png.IsOk());
  ASSERT_TRUE(gif.IsOk());
  ASSERT_TRUE(tiff.IsOk());
  EXPECT_GT(png.GetWidth(), 100);
  EXPECT_GT(png.GetHeight(), 100);
  EXPECT_EQ(gif.GetSize(), png.GetSize());
  EXPECT_EQ(tiff.GetSize(), png.GetSize());
  EXPECT_FALSE(gif.HasAlpha());
  EXPECT_EQ(gif.GetRed(0, 0), 255);
  EXPECT_EQ(gif.GetGreen(0, 0), 255);
  EXPECT_EQ(gif.GetBlue(0, 0), 255);
  ASSERT_TRUE(tiff.HasAlpha());
  EXPECT_EQ(tiff.GetAlpha(0, 0), 0);
  int opaque = 0, same = 0, black = 0;
  for (int y = 0; y < tiff.GetHeight(); ++y)
    for (int x = 0; x < tiff.GetWidth(); ++x) {
      if (tiff.GetAlpha(x, y) != 255) continue;
      ++opaque;
      const bool equal = tiff.GetRed(x, y) == gif.GetRed(x, y) && tiff.GetGreen(x, y) == gif.GetGreen(x, y) &&
                         tiff.GetBlue(x, y) == gif.GetBlue(x, y);
      if (equal) ++same;
      if (equal && tiff.GetRed(x, y) == 0 && tiff.GetGreen(x, y) == 0 && tiff.GetBlue(x, y) == 0) ++black;
    }
  EXPECT_GT(black, 500);
  EXPECT_EQ(same, opaque);
  // The GIF as a person sees it, kept as a PNG.
  const std::string kept = (folder / "model-graph-exported-gif.png").string();
  ASSERT_TRUE(gif.SaveFile(wxString::FromUTF8(kept), wxBITMAP_TYPE_PNG));
  testsupport::KeepPicture(kept);

  started.boxes.answer = 0;
  frame->GetWindow().Close();
  PumpUntil([frame] { return !frame->GetWindow().IsAlive(); });
  started.app.ExitInstance();
}

namespace {

// A window that records what the file commands hand it; its export writes
// a few thousand bytes and can fail after them.
class RecordingWindow : public OoPrintableWindow {
 public:
  explicit RecordingWindow(wxWindow* parent) : OoPrintableWindow(parent, "RecordingWindow") {}
  bool ExportsAsPicture() override { return picture; }
  bool ExportsPictureData() override { return data; }
  void ExportCommand(int commandId, OoExportStream* stream) override {
    commands.push_back(commandId);
    if (stream == nullptr) return;
    for (int i = 0; i < 400; ++i) stream->WriteText("row " + std::to_string(i), 0, 0);
    if (failMidway) throw XFileError(XFileError::kWriteError);
  }
  void ExportToFile(int commandId, const std::string& path) override {
    commands.push_back(commandId);
    paths.push_back(path);
  }
  void FileCommand(int commandId, OoStream* stream) override {
    commands.push_back(commandId);
    if (stream != nullptr) separators.push_back(stream->GetSeparator());
  }

  static inline bool picture = false;
  static inline bool data = false;
  static inline bool failMidway = false;
  static inline std::vector<int> commands;
  static inline std::vector<std::string> paths;
  static inline std::vector<std::string> separators;
};

class RecordingView : public OoView {
 public:
  OoPrintableWindow* CreateWindow() override { return new RecordingWindow(GetHostPane()); }
};

class RecordingViewTest : public ::testing::Test {
 protected:
  RecordingViewTest() {
    RecordingWindow::picture = false;
    RecordingWindow::data = false;
    RecordingWindow::failMidway = false;
    RecordingWindow::commands.clear();
    RecordingWindow::paths.clear();
    RecordingWindow::separators.clear();
    shell.Open("file exchange", 600, 400,
               OoNodeViewFactory{nullptr, [](OoDocument&, OoNodeId&) -> OoView* { return new RecordingView; }});
    // A 2^2 factorial with one response fitted by A + B: its tree has the
    // analysis steps.
    OoDocument& document = GetDocument();
    OoDesign& design = document.GetDesign();
    testsupport::DesignBuilder builder(design);
    builder.Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        .Responses(1);
    builder.ResponseValues(0, {10, 14, 11, 17});
    builder.Build();
    design.SetUserModel(OoUserModel("A B"));
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
    design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
    design.GetResponse(0)->SetModel(OoUserModel("A B"));
    design.PrepareAllAnalyses();
    document.RebuildAnalyses(true, false);
    document.GetNodeTree().Rebuild(document, false);
    shell.document->SetTitle((folder / "study.vqpx").string());
  }
  bool Show(int kind, int index) { return shell.Show(kind, index); }

  testsupport::TempConfigFolder config{"vq10-main-view-recording"};
  const fs::path folder{config.Root().string()};
  testsupport::MainFrameRecorder posted;
  testsupport::MessageBoxRecorder boxes;
  DialogAnswers dialogs;
  MainViewWindow shell;
};

}  // namespace

TEST_F(RecordingViewTest, AGraphWindowGetsThePathAndOthersTheTableFilters) {
  ASSERT_TRUE(Show(kNodeModelGraphs, 0));
  // A model-graph window that draws a picture and writes its data: the ten
  // kinds the graph export writes (no enhanced metafile), then the path itself.
  RecordingWindow::picture = true;
  RecordingWindow::data = true;
  const fs::path png = folder / "graph.png";
  dialogs.paths = {png.string()};
  shell.view->OnCommand(kCmdExportToFile);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const std::vector<std::string> graphFilters = FilterTexts(dialogs.requests[0]);
  EXPECT_EQ(graphFilters, (std::vector<std::string>{
                              "PNG image (*.png)", "Encapsulated PostScript (*.eps)",
                              "Scalable Vector Graphics (*.svg)", "Portable Document Format (*.pdf)",
                              "TIFF image (*.tif)", "GIF image (*.gif)", "Windows BMP image (*.bmp)",
                              "JPEG image (*.jpg)", "Comma Separated Values File (*.csv)", "XML Document (*.xml)"}));
  EXPECT_EQ(RecordingWindow::paths, (std::vector<std::string>{png.string()}));
  // Its default name: the study's path less ".vqpx", "_", the tab page's
  // caption "Model Graphs of R1:Untitled " (the parent's title less
  // "(Analyzed)") without ":" and the trailing blank.
  EXPECT_EQ(shell.view->GetNodeCaption(), "Model Graphs of R1:Untitled ");
  EXPECT_EQ(dialogs.requests[0].initialName, (folder / "study_Model Graphs of R1Untitled").string());

  // A graph node whose window draws no picture: the three table filters.
  RecordingWindow::picture = false;
  dialogs.requests.clear();
  dialogs.paths = {(folder / "graph.txt").string()};
  shell.view->OnCommand(kCmdExportToFile);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(FilterTexts(dialogs.requests[0]).size(), 3u);
  EXPECT_TRUE(fs::exists(folder / "graph.txt"));
  // Cancelled: nothing.
  RecordingWindow::commands.clear();
  dialogs.paths.clear();
  shell.view->OnCommand(kCmdExportToFile);
  EXPECT_TRUE(RecordingWindow::commands.empty());
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(RecordingViewTest, FailedExportsLeaveNoFileOrTheOldOne) {
  ASSERT_TRUE(Show(kNodeDesign, -1));
  // A folder that is not there: the message once, no file.
  const fs::path missing = folder / "missing" / "out.csv";
  dialogs.paths = {missing.string()};
  shell.view->OnCommand(kCmdExportToFile);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{168}));
  EXPECT_EQ(boxes.Texts()[0].rfind("Can't write to " + missing.string() + ". ", 0), 0u) << boxes.Texts()[0];
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_FALSE(fs::exists(missing.parent_path()));

  // A write that fails after some bytes over an existing file: its bytes
  // stay, the message names the failure, no temporary file is left.
  const fs::path existing = folder / "kept.txt";
  {
    std::ofstream out(existing, std::ios::binary);
    out << "the old contents\n";
  }
  boxes.Clear();
  RecordingWindow::failMidway = true;
  dialogs.paths = {existing.string()};
  shell.view->OnCommand(kCmdExportToFile);
  EXPECT_EQ(ReadText(existing), "the old contents\n");
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Can't write to " + existing.string() + ". " + GetFileErrorText(XFileError::kWriteError));
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  EXPECT_EQ(std::count(names.begin(), names.end(), "kept.txt"), 1);
  for (const std::string& name : names) EXPECT_EQ(name.find("kept.txt."), std::string::npos) << name;
  // The same for Export Special.
  boxes.Clear();
  dialogs.paths = {existing.string()};
  shell.view->OnCommand(kCmdExportSpecial);
  EXPECT_EQ(ReadText(existing), "the old contents\n");
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{168}));

  // A write that succeeds replaces it.
  boxes.Clear();
  RecordingWindow::failMidway = false;
  dialogs.paths = {existing.string()};
  shell.view->OnCommand(kCmdExportSpecial);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(ReadText(existing).rfind("row 0", 0), 0u);
}

TEST_F(RecordingViewTest, AnImportedFileIsReadWithTheSeparatorOfItsExtension) {
  ASSERT_TRUE(Show(kNodeDesign, -1));
  for (const char* name : {"RUNS.CSV", "runs.csv", "runs.txt", "runs.dat"}) {
    std::ofstream out(folder / name);
    out << "1,2\n";
  }
  dialogs.paths = {(folder / "RUNS.CSV").string(), (folder / "runs.csv").string(), (folder / "runs.txt").string(),
                   (folder / "runs.dat").string()};
  for (int i = 0; i < 4; ++i) shell.view->OnCommand(kCmdImportFromFile);
  EXPECT_EQ(RecordingWindow::separators, (std::vector<std::string>{",", ",", "\t", "\t"}));
  EXPECT_EQ(RecordingWindow::commands, (std::vector<int>{32811, 32811, 32811, 32811}));
  ASSERT_FALSE(dialogs.requests.empty());
  EXPECT_TRUE(dialogs.requests[0].initialName.empty());
  EXPECT_TRUE(dialogs.requests[0].initialFolder.empty());

  // Under a decimal comma the list separator is ";".
  bool german = true;
  try {
    static_cast<void>(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    german = false;
  }
  if (german) {
    const ScopedGlobalLocale locale(std::locale("de_DE.UTF-8"));
    dialogs.paths = {(folder / "RUNS.CSV").string()};
    shell.view->OnCommand(kCmdImportFromFile);
    EXPECT_EQ(RecordingWindow::separators.back(), ";");
  }

  // A file that is not there: message 156 with the reason, nothing read.
  RecordingWindow::commands.clear();
  const fs::path missing = folder / "gone.csv";
  dialogs.paths = {missing.string()};
  shell.view->OnCommand(kCmdImportFromFile);
  EXPECT_TRUE(RecordingWindow::commands.empty());
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{156}));
  EXPECT_EQ(boxes.Texts()[0].rfind("Can't read " + missing.string() + ". ", 0), 0u) << boxes.Texts()[0];
}

TEST_F(RecordingViewTest, TheFileCommandsDoNothingWithoutAView) {
  dialogs.paths = {(folder / "none.txt").string()};
  EXPECT_FALSE(shell.view->OnCommand(kCmdExportToFile));
  EXPECT_FALSE(shell.view->OnCommand(kCmdExportSpecial));
  EXPECT_FALSE(shell.view->OnCommand(kCmdImportFromFile));
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_FALSE(fs::exists(folder / "none.txt"));
}

// A picture window that writes no graph data (the optimization ramps): the
// eight picture kinds only, then the path itself.
TEST_F(RecordingViewTest, APictureWindowWithoutDataGetsOnlyThePictureFilters) {
  ASSERT_TRUE(Show(kNodeModelGraphs, 0));
  RecordingWindow::picture = true;
  const fs::path gif = folder / "ramps.gif";
  dialogs.paths = {gif.string()};
  shell.view->OnCommand(kCmdExportToFile);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(FilterTexts(dialogs.requests[0]),
            (std::vector<std::string>{"PNG image (*.png)", "Encapsulated PostScript (*.eps)",
                                      "Scalable Vector Graphics (*.svg)", "Portable Document Format (*.pdf)",
                                      "TIFF image (*.tif)", "GIF image (*.gif)", "Windows BMP image (*.bmp)",
                                      "JPEG image (*.jpg)"}));
  EXPECT_EQ(RecordingWindow::paths, (std::vector<std::string>{gif.string()}));
}
