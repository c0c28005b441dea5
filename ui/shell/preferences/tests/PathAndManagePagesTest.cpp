// The "Data Files" and "Manage Preferences" pages on a display: how stored
// paths are shown and stored, the current directory and the status text, the
// recent-file count's check, the Browse buttons and DTD files through the
// file dialogs, and the four actions on the whole preference document.
#include "document/study/OoDocument.h"
#include "foundation/text/MessageIds.h"
#include "testsupport/DesignFileWriter.h"
#include "testsupport/FileContents.h"
#include "testsupport/StatusTextRecorder.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/preferences/OoEditMiscPrefs.h"
#include "ui/shell/preferences/OoEditPathPrefs.h"
#include "ui/shell/preferences/tests/PageTestSupport.h"
#include "xml/DtdExport.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace pagetest;

// Drives the path page and the manage page through real modal sheets and then compares what the
// user would see with what was stored. A test registers a callback with WhenShown, opens the
// sheet, and the callback types, presses buttons and closes the box; only then does the call
// return and the checks after it run. Scripted file dialogs and recorders for message boxes and
// status texts stand between the pages and the desktop. The current directory and the document
// outlive a single test, so the fixture puts back the one and clears the other.
class PathAndManagePagesTest : public PageTest {
 protected:
  // The folder is noted before a test body runs, since OK on the path page can make the data
  // folder the current directory of the whole process.
  PathAndManagePagesTest() : m_startFolder(fs::current_path()) {}
  // This body runs before the base class destroys m_folder, so the process has already left any
  // data folder below it by then.
  ~PathAndManagePagesTest() override {
    fs::current_path(m_startFolder);
    GetDocument().Clear();
  }
  fs::path Root() const { return m_folder.Root().string(); }

  fs::path m_startFolder;
};

TEST_F(PathAndManagePagesTest, StoredPathsAsThePageShowsThem) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  // A name and an extension keep the file name; anything else is the default name.
  for (const Case& c : {Case{"/w/Trial.vqpx", "Trial.vqpx"}, Case{"Trial", "MyDesign.vqpx"},
                        Case{"Trial.vqpx", "Trial.vqpx"}, Case{"/w/data/", "MyDesign.vqpx"}, Case{"", "MyDesign.vqpx"}})
    EXPECT_EQ(OoEditPathPrefs::ShownDocumentName(c.stored), c.shown) << c.stored;
  // One final separator goes; the root keeps its own.
  for (const Case& c : {Case{"/w/data/", "/w/data"}, Case{"/w/data", "/w/data"}, Case{"/", "/"}, Case{"", ""}})
    EXPECT_EQ(OoEditPathPrefs::ShownDataFolder(c.stored), c.shown) << c.stored;
  // These values are set in the preference tables without a Save, so the page has to take them
  // from memory. The shortened forms are for display: the stored text keeps its folder and its
  // final separator.
  GetAppPrefs().SetValue(OoAppPrefs::kDefaultDocName, OoValue(std::string("/w/Trial.vqpx")));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kDataPath, OoValue(std::string("/w/data/")));
  GetAppPrefs().SetMaxMRUCount(7);
  // The callback must be registered before the sheet opens, because ShowPreferencesSheet is modal
  // and returns only once the box is closed. The callback therefore ends with Cancel, which gives
  // the false result below.
  WhenShown([](wxPropertySheetDialog* box) {
    SelectPage(box, "Data Files");
    EXPECT_EQ(TextOf(box, kPathDocNameEdit), "Trial.vqpx");
    EXPECT_EQ(TextOf(box, kPathDataEdit), "/w/data");
    EXPECT_EQ(TextOf(box, kPathMruCountEdit), "7");
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
}

TEST_F(PathAndManagePagesTest, ApplyStoresNamesFoldersAndTheStatusText) {
  // Only this folder is created. The one called "missing" in the first row does not exist, so that
  // row covers a folder the page will not store.
  const fs::path data = Root() / "data";
  fs::create_directories(data);
  struct Case {
    std::string name;
    std::string folder;
    std::string storedName;
    std::string storedFolder;
  };
  // A name is kept only if it is a plain file name: "sub/n.vqpx" carries a folder and becomes
  // MyDesign.vqpx, while "Run.vqpx" stays. The second row also shows that name and folder are
  // judged apart, as its folder is stored although its name is replaced.
  const Case cases[] = {
      {"", (Root() / "missing").string(), "MyDesign.vqpx", ""},
      {"sub/n.vqpx", data.string(), "MyDesign.vqpx", data.string()},
      {"Run.vqpx", data.string(), "Run.vqpx", data.string()},
  };
  // The status text appears only while the document holds a design, so the loop needs a study with
  // runs; the last part of the test clears it again.
  testsupport::MakeSmallStudy(GetDocument().GetDesign());
  ASSERT_TRUE(GetDocument().HasRuns());
  for (const Case& c : cases) {
    // A new recorder for each row, so that the comparison below proves exactly one text per OK.
    testsupport::StatusTextRecorder status;
    WhenShown([&c](wxPropertySheetDialog* box) {
      SelectPage(box, "Data Files");
      TypeInto(box, kPathDocNameEdit, c.name);
      TypeInto(box, kPathDataEdit, c.folder);
      PressOk(box);
    });
    EXPECT_TRUE(ShowPreferencesSheet(nullptr));
    EXPECT_EQ(GetAppPrefs().GetDefaultDocName(), c.storedName) << c.name;
    EXPECT_EQ(GetCustDataPrefs().GetText(OoCustDataPrefs::kDataPath), c.storedFolder) << c.folder;
    // The preference file is read as well as the table, which proves that OK saved the name and
    // did not just set it in memory.
    EXPECT_EQ(PreferenceValue(ConfFile(), "browser", "DefaultDocName"), c.storedName);
    // With a stored folder the text is the full path, for the third row the data folder followed
    // by "/Run.vqpx"; without one it is the bare name.
    const std::string shown = c.storedFolder.empty() ? c.storedName : c.storedFolder + "/" + c.storedName;
    EXPECT_EQ(status.texts, std::vector<std::string>{shown});
    if (!c.storedFolder.empty()) {
      EXPECT_EQ(fs::current_path(), fs::path(c.storedFolder));
    }
  }
  // Without a design nothing is shown.
  GetDocument().Clear();
  testsupport::StatusTextRecorder status;
  WhenShown([](wxPropertySheetDialog* box) {
    SelectPage(box, "Data Files");
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_TRUE(status.texts.empty());
}

TEST_F(PathAndManagePagesTest, RecentFileCountIsChecked) {
  WhenShown([this](wxPropertySheetDialog* box) {
    SelectPage(box, "Data Files");
    m_boxes.Clear();
    // Typing alone triggers the check, before any OK. 16 lies above the range 0 to 15, so the edit
    // is set to the nearest limit, 15.
    TypeInto(box, kPathMruCountEdit, "16");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [16] is outside valid range [0 .. 15]."});
    EXPECT_EQ(TextOf(box, kPathMruCountEdit), "15");
    // Cleared: the message, the default 10, and OK keeps the sheet open.
    auto* edit = dynamic_cast<wxTextCtrl*>(Find(box, kPathMruCountEdit));
    ASSERT_NE(edit, nullptr);
    // ChangeValue sends no text event, unlike typing, so the empty edit goes unnoticed until OK
    // checks it.
    edit->ChangeValue("");
    m_boxes.Clear();
    PressOk(box);
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value is not within limits"});
    EXPECT_EQ(TextOf(box, kPathMruCountEdit), "10");
    // The refused OK has already put 10 into the edit, but the sheet stays open so that the
    // replacement can be seen and changed before it is stored.
    EXPECT_TRUE(box->IsModal());
    // A valid 0 stays.
    TypeInto(box, kPathMruCountEdit, "0");
    PressOk(box);
    EXPECT_FALSE(box->IsModal());
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(GetAppPrefs().GetMaxMRUCount(), 0);
}

TEST_F(PathAndManagePagesTest, BrowseButtonsAndDtdFiles) {
  const fs::path dtds = Root() / "dtd, files";
  fs::create_directories(dtds);
  CVQXApp app;
  app.programFolder = "/opt/vq10/";
  FileDialogScript dialogs;
  // Data, help, tutorials; the DTD folder cancelled, then chosen.
  dialogs.answers = {"/w/data", "/w/books/Other.htb", "/w/tutorials", "", dtds.string()};
  WhenShown([](wxPropertySheetDialog* box) {
    SelectPage(box, "Data Files");
    Press(box, kPathDataBrowse);
    EXPECT_EQ(TextOf(box, kPathDataEdit), "/w/data");
    Press(box, kPathHelpBrowse);
    EXPECT_EQ(TextOf(box, kPathHelpEdit), "/w/books/Other.htb");
    Press(box, kPathTutorialBrowse);
    EXPECT_EQ(TextOf(box, kPathTutorialEdit), "/w/tutorials");
    Press(box, kPathGenerateDtds);
    Press(box, kPathGenerateDtds);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  // A cancelled dialog is recorded too: three Browse buttons and two presses for the DTDs make
  // five. The assertion stops the test before the indexed reads that follow.
  ASSERT_EQ(dialogs.requests.size(), 5u);
  EXPECT_EQ(dialogs.requests[0].kind, EFileDialogKind::kFolder);
  EXPECT_EQ(dialogs.requests[0].title, "Please select a folder for data files:");
  EXPECT_EQ(dialogs.requests[1].kind, EFileDialogKind::kOpen);
  EXPECT_EQ(dialogs.requests[1].initialName, "Master.htb");
  ASSERT_EQ(dialogs.requests[1].filters.size(), 1u);
  EXPECT_EQ(dialogs.requests[1].filters[0].text, "Tessaryn 10 Help File (*.htb)");
  EXPECT_EQ(dialogs.requests[2].title, "Please select folder where tutorial files reside:");
  EXPECT_EQ(dialogs.requests[3].title, "Please select a location to save the DTDs");
  // One file per document kind, into the folder whose name holds a comma.
  EXPECT_EQ(GetDtdTargetTable().size(), 22u);
  // The count matches only if every kind gets a file name of its own; two kinds sharing a name
  // would leave fewer files than table entries.
  EXPECT_EQ(testsupport::FileNamesIn(dtds.string()).size(), GetDtdTargetTable().size());
  EXPECT_EQ(GetCustDataPrefs().GetText(OoCustDataPrefs::kHelpFilePathName), "/w/books/Other.htb");
  EXPECT_EQ(GetCustDataPrefs().GetText(OoCustDataPrefs::kTutorialPath), "/w/tutorials");
  // The new help book at once.
  EXPECT_EQ(app.GetHelpFilePath(), "/w/books/Other.htb");
}

TEST_F(PathAndManagePagesTest, CancelledDtdFolderWritesNothing) {
  const fs::path before = fs::current_path();
  // No answers are scripted, so the one dialog that opens counts as cancelled.
  FileDialogScript dialogs;
  WhenShown([](wxPropertySheetDialog* box) {
    SelectPage(box, "Data Files");
    Press(box, kPathGenerateDtds);
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  ASSERT_EQ(dialogs.requests.size(), 1u);
  // The limit leaves room for one name that has nothing to do with DTDs, while a full set of 22
  // files would exceed it.
  EXPECT_TRUE(testsupport::FileNamesIn(Root().string()).size() <= 1u);
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(PathAndManagePagesTest, ManageRefreshSaveLoadAndReset) {
  const std::string saved = (Root() / "saved.xml").string();
  const std::string broken = (Root() / "broken.xml").string();
  testsupport::WriteFileBytes(broken, "not xml");
  OoMathPrefs& math = GetMathPrefs();
  // The threshold is followed through the whole test: 0.02 is exported, 0.2 is overwritten by the
  // load, 0.04 survives the failed load, 0.3 is undone by the refresh, and the reset ends at 0.05.
  math.SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.02));
  GetVarTranPrefs().SetValue(OoVarTranPrefs::kVtPrecision, OoValue(9));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kDataPath, OoValue(std::string("/w/data")));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kCheckForUpdates, OoValue(0));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kShowSplash, OoValue(0));
  // Only the customer data is saved here. The 0.02 and the 9 exist just in memory, so the Save
  // button has to export the tables as they stand, not the stored file.
  GetCustDataPrefs().Save();
  FileDialogScript dialogs;
  dialogs.answers = {saved, saved, broken};
  WhenShown([&](wxPropertySheetDialog* box) {
    EXPECT_EQ(box->FindWindow(wxID_APPLY), nullptr);
    Press(box, kMiscSaveButton);
    EXPECT_EQ(LabelOf(box, kMiscStatusText), "Preferences have been saved.");
    // Changed in memory after the save; the load brings the saved values back.
    math.SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.2));
    GetVarTranPrefs().SetValue(OoVarTranPrefs::kVtPrecision, OoValue(3));
    Press(box, kMiscLoadButton);
    EXPECT_EQ(LabelOf(box, kMiscStatusText), "New preferences have been loaded.");
    EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kSignificanceThreshold), 0.02);
    EXPECT_EQ(GetVarTranPrefs().GetInt(OoVarTranPrefs::kVtPrecision), 9);
    // A failed import reloads only the fonts and colours: an unsaved colour goes, an unsaved threshold stays.
    const int storedColor = GetColorPrefs().GetInt(OoColorPrefs::kContourColor);
    // Adding 1 makes the colour differ from the stored one whatever that is, so its return proves
    // a reload.
    GetColorPrefs().SetValue(OoColorPrefs::kContourColor, OoValue(storedColor + 1));
    math.SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.04));
    m_boxes.Clear();
    Press(box, kMiscLoadButton);
    EXPECT_EQ(GetColorPrefs().GetInt(OoColorPrefs::kContourColor), storedColor);
    EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kSignificanceThreshold), 0.04);
    EXPECT_EQ(m_boxes.Ids(), std::vector<int>{kMsgInvalidPreferenceDocument});
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Invalid preference document"});
    EXPECT_EQ(LabelOf(box, kMiscStatusText), "Invalid preference document.");
    // Refresh reads the store: the imported values were saved there.
    math.SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.3));
    Press(box, kMiscRefreshButton);
    EXPECT_EQ(LabelOf(box, kMiscStatusText), "Preferences refreshed.");
    EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kSignificanceThreshold), 0.02);
    Press(box, kMiscResetButton);
    EXPECT_EQ(LabelOf(box, kMiscStatusText), "Preferences reset to default.");
    PressOk(box);
  });
  EXPECT_TRUE(ShowManagePreferencesSheet(nullptr));
  ASSERT_EQ(dialogs.requests.size(), 3u);
  EXPECT_EQ(dialogs.requests[0].kind, EFileDialogKind::kSave);
  ASSERT_FALSE(dialogs.requests[0].filters.empty());
  EXPECT_EQ(dialogs.requests[0].filters[0].text, "XML Script File (*.xml)");
  EXPECT_EQ(PreferenceValue(saved, "mathAnalysis", "SignificanceThreshold"), "0.02");
  // Reset: defaults saved, the customer data (paths, update check, splash) untouched.
  EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kSignificanceThreshold), 0.05);
  EXPECT_EQ(PreferenceValue(ConfFile(), "mathAnalysis", "SignificanceThreshold"), "0.05");
  EXPECT_EQ(GetVarTranPrefs().GetInt(OoVarTranPrefs::kVtPrecision), 6);
  EXPECT_EQ(GetCustDataPrefs().GetText(OoCustDataPrefs::kDataPath), "/w/data");
  EXPECT_EQ(GetCustDataPrefs().GetInt(OoCustDataPrefs::kCheckForUpdates), 0);
  EXPECT_EQ(GetCustDataPrefs().GetInt(OoCustDataPrefs::kShowSplash), 0);
}

// A preference file that refuses writes: a reset and an import each say
// which file could not be written, and what they set stays for the session.
TEST_F(PathAndManagePagesTest, AResetAndALoadThePreferenceFileRefusesAreTold) {
  const std::string saved = (Root() / "saved.xml").string();
  OoMathPrefs& math = GetMathPrefs();
  math.SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.02));
  // The export must come before the preference file is blocked, and it gives the later load a
  // value, 0.02, that differs from the default 0.05.
  ASSERT_TRUE(OoPreferences::ExportAll(saved));
  // A folder where the preference file goes: no write can replace it.
  fs::create_directories(fs::path(ConfFile()) / "held");
  const std::string refused = "Can't write to " + ConfFile() + ". ";
  FileDialogScript dialogs;
  dialogs.answers = {saved};
  // An empty list gives an empty string, so a missing message shows up as a failed comparison and
  // front() is never called on an empty vector.
  const auto FirstText = [this] { return m_boxes.Texts().empty() ? std::string() : m_boxes.Texts().front(); };
  WhenShown([&](wxPropertySheetDialog* box) {
    m_boxes.Clear();
    Press(box, kMiscResetButton);
    EXPECT_EQ(m_boxes.Ids(), std::vector<int>{kMsgCannotWrite});
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(FirstText().rfind(refused, 0), 0u) << FirstText();
    EXPECT_EQ(LabelOf(box, kMiscStatusText), "Preferences reset to default, but could not be saved.");
    EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kSignificanceThreshold), 0.05);
    m_boxes.Clear();
    Press(box, kMiscLoadButton);
    EXPECT_EQ(m_boxes.Ids(), std::vector<int>{kMsgCannotWrite});
    EXPECT_EQ(FirstText().rfind(refused, 0), 0u) << FirstText();
    EXPECT_EQ(LabelOf(box, kMiscStatusText), "New preferences have been loaded, but could not be saved.");
    EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kSignificanceThreshold), 0.02);
    PressOk(box);
  });
  EXPECT_TRUE(ShowManagePreferencesSheet(nullptr));
  // The path is still a folder, so neither the reset nor the load replaced it with a file.
  EXPECT_TRUE(fs::is_directory(ConfFile()));
}

TEST_F(PathAndManagePagesTest, CancelledLoadChangesNothing) {
  FileDialogScript dialogs;
  // 0.02 differs from the default 0.05 and is not saved, so a reset or a reload by mistake would
  // change it and be noticed.
  GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.02));
  WhenShown([](wxPropertySheetDialog* box) {
    Press(box, kMiscLoadButton);
    EXPECT_EQ(LabelOf(box, kMiscStatusText), "");
    PressCancel(box);
  });
  // The page marked itself modified but applied nothing.
  EXPECT_FALSE(ShowManagePreferencesSheet(nullptr));
  // One request proves that the dialog did open, so the unchanged value comes from the cancel and
  // not from a button that did nothing.
  EXPECT_EQ(dialogs.requests.size(), 1u);
  EXPECT_DOUBLE_EQ(GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold), 0.02);
}

}  // namespace
