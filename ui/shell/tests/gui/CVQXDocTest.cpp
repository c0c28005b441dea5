// The document adapter: the open and save dialogs' filters, the save by the
// extension table, a failing save, the open path with its script question,
// node selection, the view cache and the program's keys, with a test pane
// and tree; the open dialog and the frame title on the display.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/binary/DesignChunkCodec.h"
#include "document/binary/FileIO.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "document/files/XmlDesignDocument.h"
#include "foundation/runtime/MainFramePosting.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/UnitTestMode.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "document/study/OoDesignWizardResult.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"
#include "script/XmlScriptFiles.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/DesignFileWriter.h"
#include "testsupport/FileContents.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScriptRunRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/app/CVQXDocManager.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/windows/GlobalKeyFilter.h"
#include "ui/toolkit/dialogs/MessageDisplay.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/modalhook.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(VQ10_HAVE_GTK)
#include <gtk/gtk.h>
#endif

namespace fs = std::filesystem;

namespace {

// The main view's double: it records what the document asks of it.
class TestPane : public OoShellPane {
 public:
  OoView* GetCurrentView() const override { return current; }
  void SetCurrentView(OoView* view) override { current = view; }
  bool CanLeaveView(bool) override { return mayLeave; }
  bool ShowNodeView(OoNodeId& id, bool) override {
    shown.push_back(id.GetCode());
    return true;
  }
  bool HasTabStrip() const override { return tabs; }
  void FocusTab(int index) override { focused.push_back(index); }
  // It takes the next and previous item commands only.
  bool OnCommand(int commandId) override {
    commands.push_back(commandId);
    return commandId == 32809 || commandId == 32810;
  }

  OoView* current = nullptr;
  bool mayLeave = true;
  bool tabs = false;
  std::vector<int> shown;
  std::vector<int> focused;
  std::vector<int> commands;
};

// The navigation tree's value: its selected row.
class TestTree : public OoTransfer {
 public:
  bool SetValue(const OoPropertyKey&, const OoValue& value) override {
    row = value.ToInt();
    return true;
  }
  bool GetValue(const OoPropertyKey&, OoValue& value) override {
    value = OoValue(row);
    return true;
  }
  int row = 0;
};

class CountedView : public OoView {
 public:
  explicit CountedView(int& deleted) : m_deleted(deleted) {}
  ~CountedView() override { ++m_deleted; }

 private:
  int& m_deleted;
};

OoFileDialogAnswer Accept(const std::string& path, int filter = 0) {
  OoFileDialogAnswer answer;
  answer.accepted = true;
  answer.path = path;
  answer.filterIndex = filter;
  return answer;
}

std::vector<std::string> Texts(const std::vector<OoFileFilter>& filters) {
  std::vector<std::string> texts;
  for (const OoFileFilter& filter : filters) texts.push_back(filter.text);
  return texts;
}

class DocumentAdapterTest : public ::testing::Test {
 protected:
  DocumentAdapterTest() {
    InitAllPreferences();
    GetDocument().Clear();
    SetLastFolder(std::string());
    fs::create_directories(Dir());
  }
  ~DocumentAdapterTest() override {
    SetFileDialogRunner(nullptr);
    SetLastFolder(std::string());
    GetDocument().Clear();
    GetDocument().GetNodeTree().Rebuild(GetDocument(), false);
  }
  fs::path Dir() const { return fs::path(config.Root().string()) / "work"; }
  std::string At(const std::string& name) const { return (Dir() / name).string(); }
  // A small study with its analysis traits, as a build leaves it.
  void SmallStudy() { testsupport::MakeBuiltSmallStudy(GetDocument().GetDesign()); }
  // Answers every dialog with the path and records the requests.
  void AnswerDialogs(const std::string& path, int filter = 0) {
    SetFileDialogRunner([this, path, filter](const OoFileDialogRequest& request) {
      requests.push_back(request);
      return Accept(path, filter);
    });
  }

  testsupport::TempConfigFolder config{"vq10-document-adapter"};
  testsupport::MainFrameRecorder frame;
  std::vector<OoFileDialogRequest> requests;
};

}  // namespace

TEST_F(DocumentAdapterTest, TheOpenDialogListsEveryDesignTypeAndSelectsTheCombinedFilter) {
  const std::string data = At("data");
  fs::create_directories(data);
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kDataPath, OoValue(data));
  AnswerDialogs(At("x.vqpx"));
  std::string name;
  ASSERT_TRUE(CVQXDocManager::DoPromptFileName(name, "Open", true));
  ASSERT_EQ(requests.size(), 1u);
  const OoFileDialogRequest& open = requests[0];
  EXPECT_EQ(open.kind, EFileDialogKind::kOpen);
  const std::vector<std::string> texts{
      "Tessaryn Design File (*.vqpx)",
      "Pellacor Design File (*.kczx)",
      "Tessaryn 8 Binary Design File (*.vqp)",
      "Pellacor 8 Binary Design File (*.kcz)",
      "XML Document (*.xml)",
      "Tessaryn 7 Binary Design File (*.vq7)",
      "Pellacor 7 Binary Design File (*.kc7)",
      "Tessaryn 6 Binary Design File (*.vq6)",
      "Pellacor 6 Binary Design File (*.kc6)",
      "Tessaryn 5 Binary Design File (*.vq5)",
      "Pellacor 5 Binary Design File (*.kc5)",
      "All design files (*.vqpx, *.kczx, *.vqp, *.kcz, *.xml, *.vq7, *.kc7, *.vq6, *.kc6, *.vq5, *.kc5)",
      "All files (*)"};
  EXPECT_EQ(Texts(open.filters), texts);
  EXPECT_EQ(open.filters[1].pattern, CaseInsensitivePattern("*.kczx"));
  EXPECT_EQ(open.filters[11].pattern,
            CaseInsensitivePattern("*.vqpx;*.kczx;*.vqp;*.kcz;*.xml;*.vq7;*.kc7;*.vq6;*.kc6;*.vq5;*.kc5"));
  EXPECT_EQ(open.filters[12].pattern, "*");
  EXPECT_EQ(open.filterIndex, 11);
  // No last folder: the data folder, which the next dialogs keep.
  EXPECT_EQ(open.initialFolder, data);
  EXPECT_EQ(GetLastFolder(), data);
  EXPECT_EQ(name, At("x.vqpx"));
}

TEST_F(DocumentAdapterTest, TheSaveDialogOffersTheBinaryFormatsOnlyWhereTheyHoldTheDesign) {
  int selected = -1;
  const std::vector<std::string> none{"Tessaryn Design File (*.vqpx)", "XML Document (*.xml)", "VarTran file (*.vta)"};
  EXPECT_EQ(Texts(CVQXDocManager::GetSaveFilters(false, false, true, "a.vqpx", selected)), none);
  EXPECT_EQ(selected, 0);
  const std::vector<std::string> vqx8{"Tessaryn Design File (*.vqpx)", "Tessaryn 8 Binary Design File (*.vqp)",
                                      "XML Document (*.xml)", "VarTran file (*.vta)"};
  EXPECT_EQ(Texts(CVQXDocManager::GetSaveFilters(true, false, true, "a.xml", selected)), vqx8);
  EXPECT_EQ(selected, 2);
  const std::vector<std::string> all{"Tessaryn Design File (*.vqpx)",
                                     "Tessaryn 8 Binary Design File (*.vqp)",
                                     "Tessaryn 7 Binary Design File (*.vq7)",
                                     "Tessaryn 6 Binary Design File (*.vq6)",
                                     "XML Document (*.xml)",
                                     "VarTran file (*.vta)"};
  EXPECT_EQ(Texts(CVQXDocManager::GetSaveFilters(true, true, true, "a.XML", selected)), all);
  EXPECT_EQ(selected, 4);
  // Mixture groups, which VQX6 cannot keep.
  std::vector<std::string> withGroups = all;
  withGroups.erase(withGroups.begin() + 3);
  EXPECT_EQ(Texts(CVQXDocManager::GetSaveFilters(true, true, false, "a.vqpx", selected)), withGroups);
  EXPECT_EQ(selected, 0);

  // Through the study: a simple sample, which VQX8 alone keeps, then a 2^3
  // factorial.
  OoDesign& design = GetDocument().GetDesign();
  testsupport::DesignBuilder(design).Type(kDesignSimpleSample).Responses(1).Runs(5).Build();
  AnswerDialogs(At("s"));
  std::string name = At("proposed.xml");
  ASSERT_TRUE(CVQXDocManager::DoPromptFileName(name, "Save As", false));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Texts(requests[0].filters), vqx8);
  EXPECT_EQ(requests[0].filterIndex, 2);
  // The name shows without its extension; the chosen filter's is added.
  EXPECT_EQ(requests[0].initialName, "proposed");
  EXPECT_EQ(requests[0].initialFolder, Dir().string());
  EXPECT_EQ(name, At("s.vqpx"));
  GetDocument().Clear();
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Numeric(3)
      .Responses(1)
      .Rows({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}})
      .Build();
  AnswerDialogs(At("f"), 5);
  name = "f.vqpx";
  ASSERT_TRUE(CVQXDocManager::DoPromptFileName(name, "Save As", false));
  EXPECT_EQ(Texts(requests[1].filters), all);
  EXPECT_EQ(name, At("f.vta"));
}

TEST_F(DocumentAdapterTest, SaveChoosesTheNameAndFormatByTheExtension) {
  SmallStudy();
  CVQXDoc doc;
  testsupport::MessageBoxRecorder boxes(1);
  // No extension: ".vqpx" added.
  ASSERT_TRUE(doc.DoSave(At("t"), true));
  EXPECT_TRUE(fs::exists(At("t.vqpx")));
  EXPECT_EQ(doc.GetPathName(), At("t.vqpx"));
  EXPECT_EQ(doc.GetTitle(), At("t.vqpx"));
  EXPECT_EQ(GetLastFolder(), Dir().string());
  // Again: the existing file is named in the question; No keeps its bytes.
  testsupport::WriteFileBytes(At("t.vqpx"), "old");
  boxes.answer = 0;
  EXPECT_FALSE(doc.DoSave(At("t"), true));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, At("t.vqpx") + " already exists.\nDo you want to replace it?");
  EXPECT_EQ(boxes.boxes[0].caption, "Save As");
  EXPECT_EQ(boxes.boxes[0].buttonKind, 2);
  EXPECT_EQ(testsupport::ReadFileBytes(At("t.vqpx")), "old");
  boxes.answer = 1;
  boxes.Clear();

  // Two dots before a binary extension: the text before them with ".vqpx".
  ASSERT_TRUE(doc.DoSave(At("u..vqp"), true));
  EXPECT_TRUE(fs::exists(At("u.vqpx")));
  EXPECT_FALSE(fs::exists(At("u..vqp")));
  // A name ending in "." has no extension.
  ASSERT_TRUE(doc.DoSave(At("a."), true));
  EXPECT_TRUE(fs::exists(At("a.vqpx")));
  EXPECT_EQ(doc.GetPathName(), At("a.vqpx"));

  // ".vta": a copy through the VarTran exporter; the document keeps its name.
  const VarTranExporter previous = SetVarTranExporter([](OoDesign&, FileIO& device) {
    device.Write("VarTran", 7);
    device.Close();
    return true;
  });
  ASSERT_TRUE(doc.DoSave(At("t.vta"), true));
  EXPECT_EQ(testsupport::ReadFileBytes(At("t.vta")), "VarTran");
  EXPECT_EQ(doc.GetPathName(), At("a.vqpx"));
  SetVarTranExporter(previous);

  // Another extension: message 124; Yes saves as XML under ".vqpx", after
  // asking whether to replace the "t.vqpx" there (Yes).
  EXPECT_TRUE(doc.DoSave(At("t.abc"), true));
  ASSERT_EQ(boxes.Ids().size(), 2u);
  EXPECT_EQ(boxes.Ids()[0], kMsgUnknownSaveExtension);
  EXPECT_EQ(boxes.Texts()[1], At("t.vqpx") + " already exists.\nDo you want to replace it?");
  EXPECT_NE(boxes.Texts()[0].find("Cannot save files with the extension abc. Tessaryn 10 currently saves"),
            std::string::npos);
  EXPECT_NE(boxes.Texts()[0].find("save as a .vqpx file?"), std::string::npos);
  EXPECT_EQ(boxes.boxes[0].buttonKind, 2);
  EXPECT_FALSE(fs::exists(At("t.abc")));
  EXPECT_EQ(doc.GetPathName(), At("t.vqpx"));
  EXPECT_EQ(DetectFileType(OoFileName(At("t.vqpx"))), kFileXml);
  boxes.answer = 0;
  EXPECT_FALSE(doc.DoSave(At("n.abc"), true));
  EXPECT_FALSE(fs::exists(At("n.vqpx")));
  boxes.answer = 1;
  boxes.Clear();
  // A copy under the replaced extension leaves the document's name alone,
  // and so does a save that fails after the answer.
  EXPECT_TRUE(doc.DoSave(At("c.abc"), false));
  EXPECT_EQ(DetectFileType(OoFileName(At("c.vqpx"))), kFileXml);
  EXPECT_EQ(doc.GetPathName(), At("t.vqpx"));
  testsupport::WriteFileBytes(At("ro.vqpx"), "kept");
  fs::permissions(At("ro.vqpx"), fs::perms::owner_read);
  EXPECT_FALSE(doc.DoSave(At("ro.abc"), true));
  EXPECT_EQ(doc.GetPathName(), At("t.vqpx"));
  EXPECT_EQ(testsupport::ReadFileBytes(At("ro.vqpx")), "kept");
  boxes.Clear();

  // A file without a write bit is refused.
  testsupport::WriteFileBytes(At("r.vqpx"), "kept");
  fs::permissions(At("r.vqpx"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(doc.DoSave(At("r.vqpx"), true));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"This file is read-only.\n" + At("r.vqpx")});
  EXPECT_EQ(boxes.boxes[0].caption, "Save As");
  EXPECT_EQ(testsupport::ReadFileBytes(At("r.vqpx")), "kept");
}

TEST_F(DocumentAdapterTest, TheFirstSaveAfterNewAsksForANameFromTheTitle) {
  SmallStudy();
  CVQXDoc doc;
  testsupport::MessageBoxRecorder boxes(1);
  doc.SetDefaultPath(At("MyDesign.vqpx"));
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_TRUE(doc.NeedsSaveAs());
  doc.SetTitle("My Design #2");
  AnswerDialogs(At("chosen"));
  ASSERT_TRUE(doc.DoSave(At("given.vqpx"), true));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, EFileDialogKind::kSave);
  EXPECT_EQ(requests[0].title, "Save As");
  EXPECT_EQ(requests[0].initialName, "My");
  EXPECT_EQ(doc.GetPathName(), At("chosen.vqpx"));
  EXPECT_FALSE(fs::exists(At("given.vqpx")));
  EXPECT_FALSE(doc.NeedsSaveAs());
  // With a path, Save asks nothing; a copy's dialog is titled so and the
  // document keeps its name.
  ASSERT_TRUE(doc.DoSave(doc.GetPathName(), true));
  EXPECT_EQ(requests.size(), 1u);
  AnswerDialogs(At("copy.vqpx"));
  ASSERT_TRUE(doc.DoSave(std::string(), false));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].title, "Save Copy As");
  EXPECT_EQ(requests[1].initialName, "chosen");
  EXPECT_TRUE(fs::exists(At("copy.vqpx")));
  EXPECT_EQ(doc.GetPathName(), At("chosen.vqpx"));
}

TEST_F(DocumentAdapterTest, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  SmallStudy();
  CVQXDoc doc;
  testsupport::MessageBoxRecorder boxes(1);
  // The folder of the target is a regular file now.
  testsupport::WriteFileBytes(At("folder"), "a file");
  doc.SetModified(true);
  AnswerDialogs(At("folder") + "/x.vqpx");
  EXPECT_FALSE(doc.DoSave(std::string(), true));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(testsupport::ReadFileBytes(At("folder")), "a file");
  // A writer that fails: the old bytes stay, no temporary file is left.
  testsupport::WriteFileBytes(At("old.vta"), "old model");
  const VarTranExporter previous = SetVarTranExporter([](OoDesign&, FileIO& device) {
    device.Write("new", 3);
    return false;
  });
  AnswerDialogs(At("old.vta"));
  EXPECT_FALSE(doc.DoSave(std::string(), true));
  SetVarTranExporter(previous);
  EXPECT_EQ(testsupport::ReadFileBytes(At("old.vta")), "old model");
  EXPECT_EQ(testsupport::FileNamesIn(Dir().string()), (std::vector<std::string>{"folder", "old.vta"}));
  EXPECT_TRUE(doc.IsModified());
  // A saved 0640 file stays 0640.
  ASSERT_TRUE(doc.DoSave(At("kept.vqpx"), true));
  fs::permissions(At("kept.vqpx"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);
  doc.SetModified(true);
  ASSERT_TRUE(doc.DoSave(At("kept.vqpx"), true));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(fs::status(At("kept.vqpx")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A binary file that cannot hold the study (more build settings or model
// terms than its records count) is refused like any failed save: message 168
// with the file's path; the old file and the modified flag stay.
TEST_F(DocumentAdapterTest, ABinarySaveRefusedForSizeNamesTheFile) {
  SmallStudy();
  CVQXDoc doc;
  testsupport::MessageBoxRecorder boxes(1);
  testsupport::WriteFileBytes(At("large.vq7"), "the old file");
  OoDesignChunkCodec codec = GetDesignChunkCodec();
  codec.writeDesignChunks = [](OoChunkFile&, OoDesign&) -> bool { throw std::length_error("Model is too large."); };
  const OoDesignChunkCodec previous = SetDesignChunkCodec(codec);
  doc.SetModified(true);
  const bool saved = doc.DoSave(At("large.vq7"), true);
  SetDesignChunkCodec(previous);
  EXPECT_FALSE(saved);
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't write to " + At("large.vq7") + ". Model is too large."});
  EXPECT_EQ(testsupport::ReadFileBytes(At("large.vq7")), "the old file");
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentAdapterTest, SaveAndSaveAsWaitForTheStudyAndTheView) {
  CVQXDoc doc;
  testsupport::MessageBoxRecorder boxes(1);
  bool enabled = true;
  // No design yet: both are off and refused.
  EXPECT_TRUE(doc.OnUpdateCommand(kCmdFileSave, enabled));
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(doc.OnCommand(kCmdFileSaveAs));
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"There is no design to save. Build a new design or open a design file first."});
  EXPECT_FALSE(doc.OnCommand(57601));
  SmallStudy();
  EXPECT_TRUE(doc.OnUpdateCommand(kCmdFileSaveAs, enabled));
  EXPECT_TRUE(enabled);
  AnswerDialogs(At("saved.vqpx"));
  boxes.Clear();
  EXPECT_TRUE(doc.OnCommand(kCmdFileSaveAs));
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(doc.GetPathName(), At("saved.vqpx"));
  EXPECT_TRUE(doc.OnCommand(kCmdFileSave));
  EXPECT_EQ(requests.size(), 1u);
}

// A design without runs is reported as a failed open and leaves an
// unchanged, untitled study; a file that cannot be read leaves the study
// that was open, with its path.
TEST_F(DocumentAdapterTest, OpeningReportsADesignWithoutRunsAndKeepsTheStudyOfAFailedOne) {
  testsupport::MessageBoxRecorder boxes(1);
  OoDesign empty;
  testsupport::DesignBuilder(empty).Study(kStudyResponseSurface).Type(kDesignOptimal).Numeric(2).Responses(1).Build();
  ASSERT_TRUE(SaveXmlDocument(empty, OoFileName(At("empty.vqpx"))));
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(At("small.vqpx")));
  CVQXDoc doc;
  EXPECT_FALSE(doc.OnOpenDocument(At("empty.vqpx")));
  EXPECT_TRUE(frame.Has(kMsgSetModified, 0));
  EXPECT_FALSE(frame.Has(kMsgSetModified, 1));
  EXPECT_EQ(doc.GetPathName(), "");
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  frame.Clear();
  ASSERT_TRUE(doc.OnOpenDocument(At("small.vqpx")));
  EXPECT_TRUE(frame.Has(kMsgSetModified, 0));
  EXPECT_EQ(doc.GetPathName(), At("small.vqpx"));
  EXPECT_FALSE(doc.NeedsSaveAs());
  // With a script running, a design without runs opens.
  {
    testsupport::ScriptRunRecorder script;
    EXPECT_TRUE(doc.OnOpenDocument(At("empty.vqpx")));
  }
  // A file that cannot be read: the study that was open keeps its path.
  const std::string data = At("data");
  doc.SetDefaultPath(data + "/");
  testsupport::WriteFileBytes(At("bad.vqpx"), "<VQXXMLDoc><designInfo noOfFactors=\"-5\"/></VQXXMLDoc>");
  EXPECT_FALSE(doc.OnOpenDocument(At("bad.vqpx")));
  EXPECT_EQ(doc.GetPathName(), At("empty.vqpx"));
  // An untitled study with runs stays after a failed open, which is still
  // reported as failed.
  ASSERT_TRUE(doc.OnNewDocument());
  SmallStudy();
  EXPECT_FALSE(doc.OnOpenDocument(At("bad.vqpx")));
  EXPECT_TRUE(GetDocument().HasRuns());
}

TEST_F(DocumentAdapterTest, TheScriptOfAnOpenedDesignRunsOnlyWhenTheUserSaysSo) {
  const DocumentScriptQuestion previous = SetDocumentScriptQuestion(AskToRunDocumentScript);
  const std::string script = "<script logFile=\"" + At("script.log") +
                             "\"><scriptLine command=\"ExportDesign\"/><scriptLine command=\"ExportDesign\"/>"
                             "<scriptLine command=\"ExportDesign\"/></script>";
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(At("scripted.vqpx")));
  std::string text = testsupport::ReadFileBytes(At("scripted.vqpx"));
  const std::size_t root = text.find('>', text.find("<VQXXMLDoc"));
  ASSERT_NE(root, std::string::npos);
  text.insert(root + 1, script);
  testsupport::WriteFileBytes(At("scripted.vqpx"), text);
  CVQXDoc doc;
  testsupport::MessageBoxRecorder boxes(0);
  ASSERT_TRUE(doc.OnOpenDocument(At("scripted.vqpx")));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, At("scripted.vqpx") + " holds a script of 3 lines. Run it now?");
  EXPECT_EQ(boxes.boxes[0].buttonKind, 2);
  EXPECT_EQ(boxes.boxes[0].defaultButton, 1);  // No
  EXPECT_FALSE(frame.Has(kCmdRunScriptQueue, 0));
  EXPECT_NE(GetScriptRunner().GetState(), OoScriptRunner::kRunning);
  boxes.answer = 1;
  ASSERT_TRUE(doc.OnOpenDocument(At("scripted.vqpx")));
  EXPECT_TRUE(frame.Has(kCmdRunScriptQueue, 0));
  GetScriptRunner().Clear();
  GetScriptCommands().CloseLog();
  SetDocumentScriptQuestion(previous);
}

TEST_F(DocumentAdapterTest, SelectingByRowWrapsAroundTheVisibleRows) {
  SmallStudy();
  GetDocument().RebuildAnalyses(false, false);
  OoNodeTree& tree = GetDocument().GetNodeTree();
  tree.Rebuild(GetDocument(), false);
  const int rows = tree.GetRoot()->CountVisibleDescendants() + 1;
  ASSERT_GE(rows, 3);
  CVQXDoc doc;
  TestPane pane;
  doc.SetMainView(&pane);
  ASSERT_TRUE(doc.SelectNodeByRow(-1, true));
  EXPECT_EQ(tree.GetCurrentRow(), rows - 1);
  ASSERT_TRUE(doc.SelectNodeByRow(rows, true));
  EXPECT_EQ(tree.GetCurrentRow(), 0);
  EXPECT_EQ(pane.shown.back(), 0);
  // Without wrap there is no such row; a view that stays selects nothing.
  EXPECT_FALSE(doc.SelectNodeByRow(rows, false));
  pane.mayLeave = false;
  EXPECT_FALSE(doc.SelectNodeByRow(1, true));
  EXPECT_EQ(tree.GetCurrentRow(), 0);
}

TEST_F(DocumentAdapterTest, TheCacheKeepsTheCurrentViewAndItsCopies) {
  int deleted = 0;
  CVQXDoc doc;
  TestPane pane;
  doc.SetMainView(&pane);
  int opened = 0;
  bool reuse = true;
  const OoNodeViewFactory previous = SetNodeViewFactory({[&](OoNodeId) { return reuse; },
                                                         [&](OoDocument&, OoNodeId& id) -> OoView* {
                                                           ++opened;
                                                           if (id.GetKind() == 11) id = OoNodeId(29, 0);
                                                           return new CountedView(deleted);
                                                         }});
  OoNodeId design(kNodeDesign, 0);
  OoView* first = doc.GetNodeView(design);
  EXPECT_EQ(doc.GetNodeView(design), first);
  EXPECT_EQ(opened, 1);
  // The factory opened another node: cached under it.
  OoNodeId evaluation(11, 0);
  OoView* other = doc.GetNodeView(evaluation);
  EXPECT_EQ(evaluation.GetKind(), 29);
  EXPECT_EQ(doc.FindCachedView(OoNodeId(29, 0)), other);
  // A view no longer valid is made again.
  reuse = false;
  OoView* again = doc.GetNodeView(design);
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(deleted, 1);
  CountedView* copy = new CountedView(deleted);
  copy->SetPopOut(true);
  doc.CacheViewCopy(again, copy);
  EXPECT_EQ(doc.GetViewCache().Count(), 3u);
  EXPECT_EQ(doc.FindCachedView(design), again);
  doc.RemoveCachedView(again);  // not a copy: stays
  EXPECT_EQ(doc.GetViewCache().Count(), 3u);
  doc.SetCurrentView(again);
  EXPECT_EQ(pane.current, again);
  EXPECT_EQ(doc.GetViewCache().Count(), 1u);
  EXPECT_EQ(deleted, 3);
  doc.SetCurrentView(nullptr);
  EXPECT_EQ(deleted, 4);
  SetNodeViewFactory(previous);
}

TEST_F(DocumentAdapterTest, TheProgramKeysMoveThroughRowsTabsAndItems) {
  SmallStudy();
  GetDocument().RebuildAnalyses(false, false);
  OoNodeTree& tree = GetDocument().GetNodeTree();
  tree.Rebuild(GetDocument(), false);
  const int rows = tree.GetRoot()->CountVisibleDescendants() + 1;
  CVQXDoc doc;
  TestPane pane;
  TestTree treeValue;
  doc.SetTreeValue(&treeValue);
  EXPECT_EQ(GetProgramKeyHandler(), &doc);
  auto key = [](int code, bool control) {
    OoKeyEvent event;
    event.key = code;
    event.control = control;
    return event;
  };
  // Without a main view nothing is consumed.
  EXPECT_FALSE(doc.HandleKey(key(91, false)));
  doc.SetMainView(&pane);
  EXPECT_TRUE(doc.HandleKey(key(91, false)));
  EXPECT_TRUE(doc.HandleKey(key(92, true)));
  treeValue.row = 2;
  EXPECT_TRUE(doc.HandleKey(key(40, true)));
  EXPECT_EQ(tree.GetCurrentRow(), 3);
  EXPECT_EQ(treeValue.row, 3);
  treeValue.row = rows - 1;
  EXPECT_TRUE(doc.HandleKey(key(40, true)));
  EXPECT_EQ(tree.GetCurrentRow(), 0);
  EXPECT_EQ(treeValue.row, 0);
  // Left and right without tabs or a builder, Escape likewise: not consumed.
  EXPECT_FALSE(doc.HandleKey(key(39, true)));
  EXPECT_FALSE(doc.HandleKey(key(27, false)));
  // With tabs: the next sibling's tab.
  // A node shown as tabs: the first hidden child of a row's node.
  std::shared_ptr<OoNode> tabbed;
  for (int row = 0; row < rows && tabbed == nullptr; ++row) {
    const std::shared_ptr<OoNode> node = tree.GetNodeAtRow(static_cast<unsigned>(row));
    if (node != nullptr && node->children.size() > 1 && node->children[0]->hidden) tabbed = node->children[0];
  }
  ASSERT_NE(tabbed, nullptr);
  ASSERT_TRUE(tree.SelectNode(tabbed->kind, tabbed->index));
  ASSERT_GT(tree.GetSiblingCount(), 1);
  const int tab = tree.GetCurrentChildIndex();
  pane.tabs = true;
  EXPECT_TRUE(doc.HandleKey(key(39, true)));
  EXPECT_EQ(pane.focused, std::vector<int>{tab + 1});
  // Plus and minus of both kinds with a current view.
  EXPECT_FALSE(doc.HandleKey(key(107, true)));
  int deleted = 0;
  CountedView view(deleted);
  pane.current = &view;
  for (int code : {107, 187, 109, 189}) EXPECT_TRUE(doc.HandleKey(key(code, true))) << code;
  EXPECT_EQ(pane.commands, (std::vector<int>{32809, 32809, 32810, 32810}));
  EXPECT_FALSE(doc.HandleKey(key(65, true)));
  // Switched off: nothing.
  EXPECT_TRUE(doc.Enable(false));
  EXPECT_FALSE(doc.IsEnabled());
  EXPECT_FALSE(doc.HandleKey(key(91, false)));
  EXPECT_FALSE(doc.HandleKey(key(107, true)));
  EXPECT_FALSE(doc.Enable(true));
  pane.current = nullptr;
}

namespace {

// A design-build window of ours that records the keys notified to it.
class KeyedBuildWindow : public OoBuilderHost {
 public:
  class Window : public OoWindow {
   public:
    Window(wxWindow* host, std::vector<int>& keys) : OoWindow(host), m_keys(keys) {}
    void Notify(const OoPropertyKey& key) override { m_keys.push_back(key.id); }

   private:
    std::vector<int>& m_keys;
  };
  KeyedBuildWindow(wxWindow* host, std::vector<int>& keys) : m_window(new Window(host, keys)) {
    OoWindowSpec spec;
    spec.rect = {0, 0, 200, 100};
    m_window->CreateWnd(&spec);
  }
  ~KeyedBuildWindow() override { m_window->Destroy(); }
  OoMenu BuildViewMenu() override { return OoMenu(); }
  std::string GetCommandHelp(int) override { return std::string(); }
  void FitAndShow() override {}
  wxWindow* GetWindow() const override { return m_window->GetPeer(); }

 private:
  Window* m_window;
};

// Sees the desktop's file dialog before it shows and cancels it.
class FileDialogWatch : public wxModalDialogHook {
 public:
  int Enter(wxDialog* dialog) override {
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
      folders.push_back(files->GetDirectory().utf8_string());
      return wxID_CANCEL;
    }
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
  std::vector<std::string> folders;
};

}  // namespace

TEST_F(DocumentAdapterTest, TheOpenDialogOnTheDisplayStartsInTheDataFolder) {
  const std::string data = At("data");
  fs::create_directories(data);
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kDataPath, OoValue(data));
  FileDialogWatch watch;
  watch.Register();
  std::string name;
  EXPECT_FALSE(CVQXDocManager::DoPromptFileName(name, "Open", true));
  watch.Unregister();
  EXPECT_EQ(watch.folders, std::vector<std::string>{data});
  EXPECT_EQ(GetLastFolder(), data);
}

// The box on the screen, which button has the focus, and that button pressed.
TEST_F(DocumentAdapterTest, TheScriptQuestionOnTheDisplayHasNoAsItsDefault) {
  const bool wasUnitTest = IsUnitTestMode();
  SetUnitTestMode(false);
  // The boxes of the window layer, over a frame of the test's own.
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(600, 500));
  owner->Show();
  PumpUntil([owner] { return owner->IsShownOnScreen(); });
  testsupport::ScopedMessageDisplay display([owner](const OoMessageBoxRequest& request) {
    OoMessageBoxRequest over = request;
    over.parent = owner;
    return ShowMessageDisplay(over);
  });
  SetMessageMode(kMsgPlainText, 3);
  std::vector<int> focusedIds;
  auto answerWithTheFocusedButton = [&focusedIds] {
    wxTheApp->CallAfter([&focusedIds] {
      wxDialog* box = nullptr;
      PumpUntil([&box] {
        for (wxWindow* window : wxTopLevelWindows) {
          auto* dialog = dynamic_cast<wxDialog*>(window);
          if (dialog != nullptr && dialog->IsModal() && dialog->IsShownOnScreen()) box = dialog;
        }
        return box != nullptr;
      });
      ASSERT_NE(box, nullptr);
      PumpUntil([] { return wxWindow::FindFocus() != nullptr && ControlIdOf(wxWindow::FindFocus()) > 0; });
      wxWindow* focused = wxWindow::FindFocus();
      ASSERT_NE(focused, nullptr);
      focusedIds.push_back(ControlIdOf(focused));
      wxCommandEvent click(wxEVT_BUTTON, focused->GetId());
      click.SetEventObject(focused);
      focused->GetEventHandler()->ProcessEvent(click);
    });
  };
  // Button ids: 6 Yes, 7 No.
  answerWithTheFocusedButton();
  EXPECT_FALSE(AskToRunDocumentScript("/tmp/scripted.vqpx", 3));
  // Another question keeps its first button, Yes, as the default.
  CVQXDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetModified(true);
  SetFileDialogRunner([](const OoFileDialogRequest&) { return OoFileDialogAnswer{}; });
  answerWithTheFocusedButton();
  EXPECT_FALSE(doc.SaveModified());  // Yes, then the save's name dialog is cancelled
  EXPECT_EQ(focusedIds, (std::vector<int>{7, 6}));
  ResetMessageModes();
  SetUnitTestMode(wasUnitTest);
  owner->Destroy();
  PumpUntil([] { return false; }, 50);
}

TEST(MenuMnemonic, TheUnderlinedLetterOfATitle) {
  const struct {
    const char* title;
    int letter;
  } cases[] = {{"&File", 'F'},
               {"Display &Options", 'O'},
               {"&design", 'D'},
               {"Fish && &Chips", 'C'},
               {"Fish && Chips", 0},
               {"Plain", 0},
               {"End&", 0},
               {"&2 Levels", '2'},
               {"&-", 0}};
  for (const auto& c : cases) EXPECT_EQ(MenuMnemonicOf(c.title), c.letter) << c.title;
}

TEST_F(DocumentAdapterTest, TheFrameTitleNamesTheOpenFileAndTheBuilderTakesItsKeys) {
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(At("titled.vqpx")));
  CVQXDoc doc;
  std::vector<int> keys;
  SetBuilderHostFactory(
      [&keys](const OoDesignBuildRequest& request) { return std::make_unique<KeyedBuildWindow>(request.host, keys); });
  {
    CMainFrame frame(doc);
    ASSERT_TRUE(frame.OnCreate(false));
    TestPane pane;
    frame.SetMainPane(&pane);
    EXPECT_EQ(doc.GetMainView(), &pane);
    ASSERT_TRUE(doc.OnOpenDocument(At("titled.vqpx")));
    EXPECT_EQ(frame.GetWindow().GetTitle(), At("titled.vqpx") + " - Tessaryn 10");
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(frame.GetWindow().GetTitle(), "Untitled - Tessaryn 10");

    // While building, the arrows and Escape go to the builder's window.
    testsupport::MessageBoxRecorder boxes(1);
    frame.OnCommand(kCmdOpenBuildKeeping);
    ASSERT_TRUE(frame.IsBuilding());
    for (int code : {38, 40, 37, 39}) {
      OoKeyEvent key;
      key.key = code;
      key.control = true;
      EXPECT_TRUE(doc.HandleKey(key)) << code;
    }
    OoKeyEvent escape;
    escape.key = 27;
    EXPECT_TRUE(doc.HandleKey(escape));
    ASSERT_TRUE(PumpUntil([&] { return keys.size() == 5; }));
    EXPECT_EQ(keys, (std::vector<int>{1433, 1434, 3135, 3134, 3136}));
    frame.OnCommand(kCmdCloseBuild);
    // A palette's Alt+Backspace reaches the frame as its Alt entry, undo.
    OoKeyEvent altBack;
    altBack.key = 8;
    pane.commands.clear();
    EXPECT_TRUE(frame.GetWindow().ForwardAltKey(altBack));
    altBack.key = 'Q';
    EXPECT_FALSE(frame.GetWindow().ForwardAltKey(altBack));
    EXPECT_EQ(pane.commands, std::vector<int>{57643});
    // Without an entry for it, Alt and a title's underlined letter open that
    // menu of the bar: Alt+F the File menu, Alt+O "Display &Options".
    auto* bar = dynamic_cast<wxFrame*>(frame.GetWindow().GetWindow())->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<wxMenu*> opened;
    frame.GetWindow().GetWindow()->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
      opened.push_back(event.GetMenu());
      event.Skip();
    });
    const struct {
      int key;
      const char* title;
    } menus[] = {{'F', "&File"}, {'O', "Display &Options"}};
    for (const auto& m : menus) {
      OoKeyEvent alt;
      alt.key = m.key;
      opened.clear();
      EXPECT_TRUE(frame.GetWindow().ForwardAltKey(alt)) << m.title;
#if defined(VQ10_HAVE_GTK)
      const int index = bar->FindMenu(m.title);
      ASSERT_NE(index, wxNOT_FOUND) << m.title;
      EXPECT_TRUE(PumpUntil([&] { return !opened.empty(); })) << m.title;
      EXPECT_EQ(opened.empty() ? nullptr : opened.front(), bar->GetMenu(index)) << m.title;
      gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar->m_widget));
      PumpUntil([] { return false; }, 50);
#endif
    }
    // Ctrl+Alt+F, a disabled title's letter and a key that is no letter open nothing.
    OoKeyEvent ctrlAltF;
    ctrlAltF.key = 'F';
    ctrlAltF.control = true;
    EXPECT_FALSE(frame.GetWindow().ForwardAltKey(ctrlAltF));
    bar->EnableTop(bar->FindMenu("&Tips"), false);
    OoKeyEvent altT;
    altT.key = 'T';
    EXPECT_FALSE(frame.GetWindow().ForwardAltKey(altT));
    bar->EnableTop(bar->FindMenu("&Tips"), true);
    OoKeyEvent altComma;
    altComma.key = ',';
    EXPECT_FALSE(frame.GetWindow().ForwardAltKey(altComma));
    frame.SetMainPane(nullptr);
  }
  SetBuilderHostFactory(nullptr);
}

namespace {

// Shell services that hand keys to the document's handler.
class KeyServices : public OoShellServices {
 public:
  bool HandleKey(const OoKeyEvent& key) override {
    seen.push_back(key.key);
    return GetProgramKeyHandler() != nullptr && GetProgramKeyHandler()->HandleKey(key);
  }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return std::string(); }
  std::vector<int> seen;
};

bool SendKeyDown(wxWindow* window, int wxKey, bool control) {
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = wxKey;
  event.m_controlDown = control;
  event.SetEventObject(window);
  return window->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST_F(DocumentAdapterTest, TheKeyFilterOffersCtrlEscapeAndSuperKeysBeforeAnyWindow) {
  OoKeyEvent key;
  const struct {
    int code;
    bool control;
    int kind;
    bool offered;
  } cases[] = {{40, true, OoKeyEvent::kKeyDown, true},   {27, false, OoKeyEvent::kKeyDown, true},
               {91, false, OoKeyEvent::kKeyDown, true},  {92, false, OoKeyEvent::kKeyDown, true},
               {65, false, OoKeyEvent::kKeyDown, false}, {40, true, OoKeyEvent::kKeyUp, false}};
  for (const auto& c : cases) {
    key.key = c.code;
    key.control = c.control;
    key.kind = c.kind;
    EXPECT_EQ(IsGlobalKeyCandidate(key), c.offered) << c.code;
  }

  CVQXDoc doc;
  TestPane pane;
  doc.SetMainView(&pane);
  KeyServices services;
  OoShellServices* previous = SetShellServices(&services);
  InstallGlobalKeyFilter();
  InstallGlobalKeyFilter();  // once only
  auto* window = new wxFrame(nullptr, wxID_ANY, "keys");
  // Super is consumed before the window; a plain letter is not offered.
  EXPECT_TRUE(SendKeyDown(window, WXK_WINDOWS_LEFT, false));
  SendKeyDown(window, 'A', false);
  // Ctrl with the main block's minus reaches the current view as 32810.
  int deleted = 0;
  CountedView view(deleted);
  pane.current = &view;
  EXPECT_TRUE(SendKeyDown(window, '-', true));
  EXPECT_TRUE(SendKeyDown(window, WXK_NUMPAD_ADD, true));
  EXPECT_EQ(services.seen, (std::vector<int>{91, 189, 107}));
  EXPECT_EQ(pane.commands, (std::vector<int>{32810, 32809}));
  RemoveGlobalKeyFilter();
  EXPECT_FALSE(IsGlobalKeyFilterInstalled());
  SendKeyDown(window, WXK_WINDOWS_LEFT, false);
  EXPECT_EQ(services.seen.size(), 3u);
  window->Destroy();
  SetShellServices(previous);
  pane.current = nullptr;
}

TEST_F(DocumentAdapterTest, AFileOpenedByNameLosesItsQuotesAndLinks) {
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(At("real.vqpx")));
  fs::create_symlink(At("real.vqpx"), At("link.vqpx"));
  EXPECT_EQ(CVQXDocManager::MakeOpenPath("\"" + At("real.vqpx") + "\" -extra"), At("real.vqpx"));
  EXPECT_EQ(CVQXDocManager::MakeOpenPath(At("link.vqpx")), At("real.vqpx"));
  // No length limit: a name of 300 characters is kept whole.
  const std::string longName = At(std::string(150, 'n') + "/" + std::string(145, 'm') + ".vqpx");
  EXPECT_EQ(CVQXDocManager::MakeOpenPath(longName), longName);
  // A relative name against the current folder (which earlier tests may
  // have left gone).
  fs::current_path(Dir());
  EXPECT_EQ(CVQXDocManager::MakeOpenPath("./sub/../real.vqpx"), At("real.vqpx"));
  fs::current_path(fs::temp_directory_path());
  EXPECT_EQ(CVQXDocManager::MakeOpenPath(""), "");
  // Without an application nothing can open it.
  testsupport::MessageBoxRecorder boxes(1);
  EXPECT_FALSE(CVQXDocManager::OpenDocumentFile(At("real.vqpx")));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to open document."});
}
