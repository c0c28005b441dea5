// Design files saved from the main window and opened there again, as a
// person does it: File > Save As answered in the file dialog (the name it
// proposes, under the file type chosen in its list), File > Open and File >
// Save. The type chosen gives the file its extension and its format; the
// run sheet of a study saved as VQX8 comes back with the columns its design
// kind shows (Std, and Group for a split-plot study), through a second save
// too; a split-plot study is offered VQX8, which keeps it.
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "document/study/OoDocument.h"
#include "foundation/text/MessageIds.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoStringArray.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A description of a 2^3 split-plot factorial, A hard to change, response
// Y; the script builds it and exports the built study as built.vqpx.
void WriteSplitPlotScript(const fs::path& folder, const fs::path& script) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Numeric(3)
      .Responses(1)
      .Build();
  design.GetResponse(0)->SetName("Y");
  design.randomizationKind = kSplitPlotRuns;
  design.GetFactor(0)->changeClass = kChangeClassHard;
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName((folder / "split.vqpx").string())));
  fs::create_directories(script.parent_path());
  testsupport::WriteFileBytes(script.string(),
                              "<?xml version=\"1.0\"?>\n<VQXXMLScript>\n<script logFile=\"script.log\" "
                              "stopOnError=\"true\">\n"
                              "<scriptLine command=\"BuildDesign\" stringArg=\"split.vqpx\"/>\n"
                              "<scriptLine command=\"ExportDesign\" stringArg=\"built\"/>\n"
                              "<scriptLine command=\"EndSession\"/>\n"
                              "</script>\n</VQXXMLScript>\n");
}

bool Holds(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

std::vector<std::string> GroupsOf(const fs::path& xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(xml.c_str(), pugi::parse_default | pugi::parse_doctype)) << xml;
  std::vector<std::string> groups;
  for (const pugi::xml_node& run : doc.document_element().children("run"))
    groups.push_back(run.attribute("groupId").value());
  return groups;
}

// What one Save As dialog was asked and what it answered.
struct SaveAsDialog {
  std::vector<std::string> types;  // the texts of its file types
  std::string answered;
};

class SavedFileTypes : public ::testing::Test {
 protected:
  SavedFileTypes() : started("vq10-saved-file-types") {}

  void TearDown() override {
    SetFileDialogRunner(nullptr);
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }

  void Start() {
    ASSERT_NO_FATAL_FAILURE(started.Start(frame));
    startedOn = started.folder / "factorial-runs.vqpx";
    ASSERT_NO_FATAL_FAILURE(WaitForTheRunSheet());
  }
  void StartSplitPlot() {
    ASSERT_NO_FATAL_FAILURE(WriteSplitPlotScript(started.folder, started.folder / "scripts" / "split.xml"));
    ASSERT_NO_FATAL_FAILURE(started.Start(frame, (started.folder / "scripts" / "split.xml").string(), "built.vqpx"));
    startedOn = started.folder / "built.vqpx";
    ASSERT_NO_FATAL_FAILURE(WaitForTheRunSheet());
  }

  CVQXView* Pane() const { return dynamic_cast<CVQXView*>(frame->GetMainPane()); }
  OoDesignLayout* RunSheet() const {
    OoView* view = Pane() != nullptr ? Pane()->GetCurrentView() : nullptr;
    return view != nullptr ? dynamic_cast<OoDesignLayout*>(view->GetWindow()) : nullptr;
  }
  void WaitForTheRunSheet() {
    wxWindow* top = frame->GetWindow().GetWindow();
    ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && RunSheet() != nullptr; }, 5000));
    FinishQueuedWork();
  }

  // The headers of the run sheet's lead columns, as the grid shows them.
  std::vector<std::string> LeadColumns() const {
    std::vector<std::string> headers;
    OoDesignLayout* grid = RunSheet();
    if (grid == nullptr) return headers;
    OoDesignTable& table = grid->GetDesignTable();
    for (int column = 0; column < table.GetLeadColumnCount(); ++column) {
      OoStringArray lines;
      table.GetColumnHeader(column, lines);
      headers.push_back(lines.size() > 1 ? lines[1] : std::string());
    }
    return headers;
  }

  // File > Save As, the dialog answered with the name it proposes (the
  // study's name with the extension of the type it selects at first, as the
  // desktop's dialog shows it) under the type whose text holds the pattern.
  SaveAsDialog SaveAsUnderType(const std::string& pattern) {
    SaveAsDialog dialog;
    SetFileDialogRunner([&](const OoFileDialogRequest& request) {
      OoFileDialogAnswer answer;
      answer.accepted = true;
      answer.filterIndex = request.filterIndex;
      for (std::size_t i = 0; i < request.filters.size(); ++i) {
        dialog.types.push_back(request.filters[i].text);
        if (request.filters[i].text.find(pattern) != std::string::npos) answer.filterIndex = static_cast<int>(i);
      }
      const std::string& selected = request.filters[static_cast<std::size_t>(request.filterIndex)].text;
      const std::size_t star = selected.find("(*");
      const std::string proposedExtension = selected.substr(star + 2, selected.find(')', star) - star - 2);
      answer.path = (fs::path(request.initialFolder) / (request.initialName + proposedExtension)).string();
      dialog.answered = answer.path;
      return answer;
    });
    frame->GetWindow().SendCommand(kCmdFileSaveAs);
    SetFileDialogRunner(nullptr);
    FinishQueuedWork();
    return dialog;
  }

  // File > Save As, the dialog answered with a name typed in full, under
  // the type of its extension when the dialog offers one.
  void SaveAsTyped(const fs::path& path) {
    SetFileDialogRunner([&](const OoFileDialogRequest& request) {
      OoFileDialogAnswer answer;
      answer.accepted = true;
      answer.path = path.string();
      answer.filterIndex = 0;
      for (std::size_t i = 0; i < request.filters.size(); ++i)
        if (request.filters[i].text.find("(*" + path.extension().string() + ")") != std::string::npos)
          answer.filterIndex = static_cast<int>(i);
      return answer;
    });
    frame->GetWindow().SendCommand(kCmdFileSaveAs);
    SetFileDialogRunner(nullptr);
    FinishQueuedWork();
  }

  // File > Open, the dialog answered with the path; back once the run sheet
  // of the opened study shows.
  void OpenInTheWindow(const fs::path& path) {
    SetFileDialogRunner([&](const OoFileDialogRequest&) {
      OoFileDialogAnswer answer;
      answer.accepted = true;
      answer.path = path.string();
      answer.filterIndex = 0;
      return answer;
    });
    frame->GetWindow().SendCommand(kCmdFileOpen);
    SetFileDialogRunner(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return started.app.GetDocument()->GetPathName() == path.string(); }, 5000))
        << started.app.GetDocument()->GetPathName();
    ASSERT_NO_FATAL_FAILURE(WaitForTheRunSheet());
  }

  // The study saved as study.vqp, opened, saved by File > Save and opened
  // again: its lead columns each time are those it showed first.
  void SaveAsVqx8AndReopen(bool splitPlot) {
    const std::vector<std::string> asBuilt = LeadColumns();
    EXPECT_TRUE(Holds(asBuilt, "Std")) << ::testing::PrintToString(asBuilt);
    EXPECT_EQ(Holds(asBuilt, "Group"), splitPlot) << ::testing::PrintToString(asBuilt);
    const fs::path binary = started.folder / "study.vqp";
    ASSERT_NO_FATAL_FAILURE(SaveAsTyped(binary));
    ASSERT_TRUE(fs::exists(binary)) << PathName();
    EXPECT_EQ(DetectFileType(OoFileName(binary.string())), kFileVqx8);
    ASSERT_NO_FATAL_FAILURE(OpenInTheWindow(binary));
    EXPECT_EQ(LeadColumns(), asBuilt);
    frame->GetWindow().SendCommand(kCmdFileSave);
    FinishQueuedWork();
    ASSERT_NO_FATAL_FAILURE(OpenInTheWindow(startedOn));
    ASSERT_NO_FATAL_FAILURE(OpenInTheWindow(binary));
    EXPECT_EQ(LeadColumns(), asBuilt);
  }

  std::string PathName() const { return started.app.GetDocument()->GetPathName(); }

  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
  fs::path startedOn;  // the study the program started on
};

}  // namespace

// The quick-start factorial and a split-plot study saved as VQX8 by File >
// Save As: opened again, the run sheet shows the columns it showed, Std (and
// Group with every run in its group for the split-plot study), and so after
// a File > Save of the opened file and a second open.
TEST_F(SavedFileTypes, AFactorialSavedAsVqx8ReopensWithItsStdColumn) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(SaveAsVqx8AndReopen(false));
}

TEST_F(SavedFileTypes, ASplitPlotStudySavedAsVqx8ReopensWithItsStdAndGroupColumns) {
  ASSERT_NO_FATAL_FAILURE(StartSplitPlot());
  ASSERT_NO_FATAL_FAILURE(SaveAsVqx8AndReopen(true));
  // The groups came back: the study saved as XML again holds them.
  ASSERT_NO_FATAL_FAILURE(SaveAsTyped(started.folder / "again.vqpx"));
  EXPECT_EQ(GroupsOf(started.folder / "again.vqpx"), GroupsOf(started.folder / "built.vqpx"));
}

namespace {

// A file type chosen in the Save As dialog over the name it proposes, the
// file written and its format.
struct TypeCase {
  const char* pattern;
  const char* written;
  int fileType;
  std::vector<int> boxes;  // the messages the save shows
};

}  // namespace

// File > Save As with the name the dialog proposes left as it is and another
// type chosen in its list: the type gives the name its extension and the
// file its format; a file of the new name is replaced only when the user
// says so; the study takes the name written.
TEST_F(SavedFileTypes, TheTypeChosenInSaveAsSetsTheExtensionAndTheFormat) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const fs::path xml = started.folder / "factorial-runs.vqpx";
  const std::string original = testsupport::ReadFileBytes(xml.string());
  // VQX7 names what it leaves out of this study.
  const TypeCase cases[] = {{"(*.vqp)", "factorial-runs.vqp", kFileVqx8, {}},
                            {"(*.vq7)", "factorial-runs.vq7", kFileVqx7, {kMsgFeaturesNotSupported}},
                            {"(*.xml)", "factorial-runs.xml", kFileXml, {}},
                            {"(*.vqpx)", "factorial-runs.vqpx", kFileXml, {}}};
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    ASSERT_NO_FATAL_FAILURE(OpenInTheWindow(xml));
    started.boxes.Clear();
    const SaveAsDialog dialog = SaveAsUnderType(c.pattern);
    EXPECT_EQ(dialog.answered, xml.string());
    const fs::path written = started.folder / c.written;
    ASSERT_TRUE(fs::exists(written)) << PathName();
    EXPECT_EQ(DetectFileType(OoFileName(written.string())), c.fileType);
    EXPECT_EQ(PathName(), written.string());
    if (written != xml) {
      EXPECT_EQ(testsupport::ReadFileBytes(xml.string()), original);
    }
    EXPECT_EQ(started.boxes.Ids(), c.boxes) << ::testing::PrintToString(started.boxes.Texts());
  }
  // The binary file of that name is there now: No to the question keeps it.
  const fs::path binary = started.folder / "factorial-runs.vqp";
  testsupport::WriteFileBytes(binary.string(), "kept");
  ASSERT_NO_FATAL_FAILURE(OpenInTheWindow(xml));
  const std::string saved = testsupport::ReadFileBytes(xml.string());
  started.boxes.Clear();
  started.boxes.replies = {OoMessageBoxReply{0, false}};
  SaveAsUnderType("(*.vqp)");
  EXPECT_EQ(started.boxes.Texts(),
            std::vector<std::string>{binary.string() + " already exists.\nDo you want to replace it?"});
  EXPECT_EQ(testsupport::ReadFileBytes(binary.string()), "kept");
  EXPECT_EQ(testsupport::ReadFileBytes(xml.string()), saved);
  EXPECT_EQ(PathName(), xml.string());
  // Yes replaces it with the study.
  started.boxes.Clear();
  started.boxes.replies = {OoMessageBoxReply{1, false}};
  SaveAsUnderType("(*.vqp)");
  EXPECT_EQ(started.boxes.Texts().size(), 1u);
  EXPECT_EQ(DetectFileType(OoFileName(binary.string())), kFileVqx8);
  EXPECT_EQ(PathName(), binary.string());
}

// A split-plot study: Save As offers VQX8, which keeps its whole plots (the
// older binary types, which leave them out, are not offered); chosen over
// the proposed name it writes the VQX8 file, which opens with the groups.
TEST_F(SavedFileTypes, ASplitPlotStudyIsOfferedVqx8) {
  ASSERT_NO_FATAL_FAILURE(StartSplitPlot());
  const SaveAsDialog dialog = SaveAsUnderType("(*.vqp)");
  EXPECT_EQ(dialog.types,
            (std::vector<std::string>{"Tessaryn Design File (*.vqpx)", "Tessaryn 8 Binary Design File (*.vqp)",
                                      "XML Document (*.xml)", "VarTran file (*.vta)"}));
  const fs::path binary = started.folder / "built.vqp";
  ASSERT_TRUE(fs::exists(binary)) << dialog.answered << " " << PathName();
  EXPECT_EQ(DetectFileType(OoFileName(binary.string())), kFileVqx8);
  EXPECT_TRUE(started.boxes.Texts().empty()) << ::testing::PrintToString(started.boxes.Texts());
  ASSERT_NO_FATAL_FAILURE(OpenInTheWindow(binary));
  ASSERT_NO_FATAL_FAILURE(SaveAsTyped(started.folder / "again.vqpx"));
  EXPECT_EQ(GroupsOf(started.folder / "again.vqpx"), GroupsOf(started.folder / "built.vqpx"));
}

namespace {

// A study of two mixtures of two components each (every group's blend sums
// to 1), historical data with a response, saved as mixtures.vqpx.
void WriteTwoMixtureStudy(const fs::path& file) {
  OoDocument document;
  OoDesign& design = document.GetDesign();
  testsupport::DesignBuilder(design)
      .Study(kStudyMixture)
      .Type(kDesignHistoricalData)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2})
      .Responses(1)
      .Rows({{1, 0, 1, 0}, {0, 1, 0, 1}, {0.5, 0.5, 0.5, 0.5}, {1, 0, 0, 1}, {0, 1, 1, 0}, {0.5, 0.5, 1, 0}})
      .ResponseValues(0, {3, 5, 4.5, 4, 4.2, 3.9})
      .Build();
  OoMixtureGroup first;
  first.components = {0, 1};
  first.coefficients = {1.0, 1.0};
  first.total = 1.0;
  OoMixtureGroup second = first;
  second.components = {2, 3};
  design.GetMixtureGroups() = {first, second};
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(file.string())));
}

}  // namespace

// A study with mixture groups: Save As offers the types that keep it (XML,
// VQX8, VQX7), never VQX6, which cannot hold its groups; saved under the
// VQX7 type it reopens with both groups.
TEST_F(SavedFileTypes, AStudyWithMixtureGroupsIsOfferedOnlyTheTypesThatKeepIt) {
  ASSERT_NO_FATAL_FAILURE(WriteTwoMixtureStudy(started.folder / "scripts" / "mixtures.vqpx"));
  testsupport::WriteFileBytes((started.folder / "scripts" / "mixtures.xml").string(),
                              "<?xml version=\"1.0\"?>\n<VQXXMLScript>\n<script logFile=\"script.log\">\n"
                              "<scriptLine command=\"EndSession\"/>\n</script>\n</VQXXMLScript>\n");
  ASSERT_NO_FATAL_FAILURE(started.Start(frame, (started.folder / "scripts" / "mixtures.xml").string(),
                                        (started.folder / "scripts" / "mixtures.vqpx").string()));
  ASSERT_NO_FATAL_FAILURE(WaitForTheRunSheet());
  ASSERT_EQ(GetDocument().GetDesign().GetMixtureGroups().size(), 2u);
  const SaveAsDialog dialog = SaveAsUnderType("(*.vq7)");
  EXPECT_EQ(dialog.types,
            (std::vector<std::string>{"Tessaryn Design File (*.vqpx)", "Tessaryn 8 Binary Design File (*.vqp)",
                                      "Tessaryn 7 Binary Design File (*.vq7)", "XML Document (*.xml)",
                                      "VarTran file (*.vta)"}));
  const fs::path binary = started.folder / "scripts" / "mixtures.vq7";
  ASSERT_TRUE(fs::exists(binary)) << dialog.answered << " " << PathName();
  EXPECT_EQ(DetectFileType(OoFileName(binary.string())), kFileVqx7);
  ASSERT_NO_FATAL_FAILURE(OpenInTheWindow(binary));
  EXPECT_EQ(GetDocument().GetDesign().GetMixtureGroups().size(), 2u);
}
