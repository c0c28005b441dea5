// Every entry of the New Design catalogue built in the window program
// started as vq10 starts it (-randoff, one worker for the optimal search):
// File > New Design, the family's tab and the entry clicked, Continue
// pressed on every page with what the page offers, Finish. The run sheet
// then holds the design the headless program's BuildDesign makes from the
// same choices (the built study saved as its description): the same run
// count and factor columns, and the same first and last run in standard
// order.
#include "builders/plans/OoSimpleSample.h"
#include "builders/setup/OoSetupDummyRSM.h"
#include "builders/setup/OoSetupSplitPlotFactorial.h"
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "design/tables/OoFactorTable.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "document/study/OoDocument.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/values/OoValue.h"
#include "numerics/ThreadRng.h"
#include "numerics/WorkerRngSeeding.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/FileContents.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/ScopedClipboard.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/ProgramMain.h"
#include "ui/shell/WindowProgram.h"
#include "ui/shell/tests/ProgramInThisProcess.h"
#include "ui/shell/tests/SentEvents.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CVQXBuilderView.h"
#include "ui/shell/frame/CVQXView.h"
#include "drawing/export/OoResourceData.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "ui/toolkit/tests/HelpWindowProbe.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/entry/OoBaseEntry.h"
#include "ui/views/build/entry/OoBaseFactorsEntry.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/build/entry/OoFactorEdit.h"
#include "ui/views/build/entry/OoInfoDialog.h"
#include "ui/views/build/entry/OoResponseEntry.h"
#include "ui/views/build/tests/BuildWindowClicks.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <wx/choice.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/html/helpdata.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One entry of the catalogue: its family's tab, its text there and which of
// the entries of that text it is (the split-plot ones come second); where
// the first page's count is not legal as it opens, the count list or box
// and the smallest legal count chosen or typed there (two at most); what
// a person types into the factor grid where the page asks for it; and why
// the entry does not reach Finish yet, where it does not.
struct CatalogueEntry {
  const char* name;
  int study;
  const char* text;
  int occurrence;
  int countList = 0;
  const char* count = "";
  int secondList = 0;
  const char* secondCount = "";
  // Where the walk stops on this entry yet (the page Continue does not
  // leave; -1 a Finish whose design is not the script's), and why.
  int stopPage = -1;
  const char* stops = nullptr;
  // The pages build the design (to evaluate it) and Finish randomizes its
  // runs once more, where the script's build randomizes them once: the run
  // orders differ, so a design whose sheet shows no standard order is
  // compared in the standard order its saved study holds.
  bool randomizedAgainAtFinish = false;
  // The page asks for ranges other than the defaults: each numeric
  // factor's low and high typed into its cells.
  bool typeRanges = false;
  // The page needs a hard-to-change factor: the first process factor's
  // Change cell typed "Hard".
  bool hardFactor = false;
};

// The range typed for every numeric factor of a historical-data page.
constexpr const char* kTypedLow = "10";
constexpr const char* kTypedHigh = "20";

// The Rows box of the historical-data pages.
constexpr int kHistoricalRows = OoSetupDummyRSM::kControlRows;

std::ostream& operator<<(std::ostream& out, const CatalogueEntry& entry) { return out << entry.name; }

// clang-format off
const CatalogueEntry kEntries[] = {
    {"Factorial_RegularTwoLevel", kStudyFactorial, "   Regular Two-Level", 0},
    {"Factorial_MinRunCharacterize", kStudyFactorial, "   Min-Run Characterize", 0},
    {"Factorial_IrregularResV", kStudyFactorial, "   Irregular Res V", 0},
    {"Factorial_MinRunScreen", kStudyFactorial, "   Min-Run Screen", 0},
    {"Factorial_PlackettBurman", kStudyFactorial, "   Plackett-Burman", 0},
    {"Factorial_TaguchiOA", kStudyFactorial, "   Taguchi OA", 0},
    {"Factorial_MultilevelCategoric", kStudyFactorial, "   Multilevel Categoric", 0},
    {"Factorial_Optimal", kStudyFactorial, "   Optimal (custom)", 0, OoBaseFactorsEntry::kCountCombo, "2", 0, "", -1,
     nullptr, true},
    {"Factorial_SplitPlotRegularTwoLevel", kStudyFactorial, "   Regular Two-Level", 1, OoSetupSplitPlotFactorial::kControlFactors, "3"},
    {"Factorial_SplitPlotMultilevelCategoric", kStudyFactorial, "   Multilevel Categoric", 1},
    {"Factorial_SplitPlotOptimal", kStudyFactorial, "   Optimal (custom)", 1, 0, "", 0, "", -1, nullptr, true},
    {"Factorial_SimpleSample", kStudyFactorial, "Simple Sample", 0, OoSimpleSample::kControlRows, "1"},
    {"ResponseSurface_CentralComposite", kStudyResponseSurface, "   Central Composite", 0},
    {"ResponseSurface_BoxBehnken", kStudyResponseSurface, "   Box-Behnken", 0},
    {"ResponseSurface_OneFactor", kStudyResponseSurface, "   One Factor", 0},
    {"ResponseSurface_Miscellaneous", kStudyResponseSurface, "   Miscellaneous", 0},
    {"ResponseSurface_MiscellaneousHybrid", kStudyResponseSurface, "   Miscellaneous", 0, OoBaseFactorsEntry::kDesignChoice, "Hybrid"},
    {"ResponseSurface_MiscellaneousPentagonal", kStudyResponseSurface, "   Miscellaneous", 0, OoBaseFactorsEntry::kDesignChoice, "Pentagonal"},
    {"ResponseSurface_MiscellaneousHexagonal", kStudyResponseSurface, "   Miscellaneous", 0, OoBaseFactorsEntry::kDesignChoice, "Hexagonal"},
    {"ResponseSurface_Optimal", kStudyResponseSurface, "   Optimal (custom)", 0},
    {"ResponseSurface_UserDefined", kStudyResponseSurface, "   User-Defined", 0},
    {"ResponseSurface_HistoricalData", kStudyResponseSurface, "   Historical Data", 0, kHistoricalRows, "2", 0, "", -1,
     nullptr, false, true},
    {"ResponseSurface_DefinitiveScreen", kStudyResponseSurface, "   Definitive Screen", 0},
    {"ResponseSurface_SplitPlotCentralComposite", kStudyResponseSurface, "   Central Composite", 1},
    {"ResponseSurface_SplitPlotOptimal", kStudyResponseSurface, "   Optimal (custom)", 1},
    {"Mixture_SimplexLattice", kStudyMixture, "   Simplex Lattice", 0},
    {"Mixture_SimplexCentroid", kStudyMixture, "   Simplex Centroid", 0},
    {"Mixture_Screening", kStudyMixture, "   Screening", 0},
    {"Mixture_Optimal", kStudyMixture, "   Optimal (custom)", 0},
    {"Mixture_UserDefined", kStudyMixture, "   User-Defined", 0},
    {"Mixture_HistoricalData", kStudyMixture, "   Historical Data", 0, kHistoricalRows, "2"},
    {"Combined_Optimal", kStudyCombined, "   Optimal (custom)", 0, OoBaseFactorsEntry::kFirstGroupCombo + 2, "1"},
    {"Combined_UserDefined", kStudyCombined, "   User-Defined", 0, OoBaseFactorsEntry::kFirstGroupCombo + 2, "1"},
    {"Combined_HistoricalData", kStudyCombined, "   Historical Data", 0, OoBaseFactorsEntry::kFirstGroupCombo + 2, "1", kHistoricalRows, "2"},
    {"Combined_SplitPlotOptimal", kStudyCombined, "   Optimal (custom)", 1, OoBaseFactorsEntry::kFirstGroupCombo + 2, "1", 0, "", -1,
     nullptr, false, false, true},
};
// clang-format on

// The most pages a build steps through before Finish.
constexpr int kMostPages = 8;
// How long a build may take after Finish (an optimal search on one worker).
constexpr int kBuildWaitMs = 60000;
// How long a page may take to give way to the next.
constexpr int kPageWaitMs = 5000;

// What a design holds for the comparison: the run count, the factor count
// and the factor values of the first and last run in standard order, as
// text (a categoric level by its name).
struct RunSheetDesign {
  int runs = 0;
  int factors = 0;
  std::vector<std::string> first;
  std::vector<std::string> last;
};

// A value as both sides show it: numbers to five significant digits, as
// the run sheet rounds them.
std::string Comparable(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // A missing value: an empty cell on the sheet.
  if (text == "Missing") return std::string();
  if (text.empty() || end == nullptr || *end != '\0') return text;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5g", std::abs(value) < 1e-12 ? 0.0 : value);
  return buffer;
}

// The run sheet's rows in standard order (run order where the design has no
// standard order); each row's factor cells.
RunSheetDesign ReadRunSheet(const OoDesignTable& sheet, bool& inStandardOrder) {
  std::vector<int> factorColumns;
  int stdColumn = -1;
  for (int column = 0; column < sheet.GetExtent().columns; ++column) {
    if (sheet.GetColumnKind(column) == kColumnFactor) factorColumns.push_back(column);
    if (sheet.GetColumnKind(column) == kColumnStdOrder) stdColumn = column;
  }
  inStandardOrder = stdColumn >= 0;
  RunSheetDesign design;
  design.runs = sheet.GetExtent().rows;
  design.factors = static_cast<int>(factorColumns.size());
  std::vector<std::pair<int, int>> order;
  for (int row = 0; row < design.runs; ++row) {
    OoValue std;
    if (stdColumn >= 0) sheet.GetCell(stdColumn, row, std);
    order.emplace_back(stdColumn >= 0 ? static_cast<int>(std.ToDouble()) : row, row);
  }
  std::sort(order.begin(), order.end());
  const auto rowValues = [&](int row) {
    std::vector<std::string> values;
    for (const int column : factorColumns) {
      OoValue value;
      sheet.GetCell(column, row, value);
      values.push_back(Comparable(value.ToString()));
    }
    return values;
  };
  if (!order.empty()) {
    design.first = rowValues(order.front().second);
    design.last = rowValues(order.back().second);
  }
  return design;
}

// The same from a saved design file: its runs by stdNo (by runNo for a
// design without a standard order), each factor's facActual.
RunSheetDesign ReadDesignFile(const fs::path& path, bool inStandardOrder) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype);
  EXPECT_TRUE(result) << path << ": " << result.description();
  std::vector<std::pair<int, pugi::xml_node>> runs;
  for (const pugi::xml_node& run : doc.document_element().children("run"))
    runs.emplace_back(run.attribute(inStandardOrder ? "stdNo" : "runNo").as_int(), run);
  std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  RunSheetDesign design;
  design.runs = static_cast<int>(runs.size());
  const auto rowValues = [](const pugi::xml_node& run) {
    std::vector<std::string> values;
    for (const pugi::xml_node& value : run.children("facActual")) values.push_back(Comparable(value.text().get()));
    return values;
  };
  if (!runs.empty()) {
    design.first = rowValues(runs.front().second);
    design.last = rowValues(runs.back().second);
    design.factors = static_cast<int>(design.first.size());
  }
  return design;
}

class CatalogueWalk : public ::testing::TestWithParam<CatalogueEntry> {
 protected:
  CatalogueWalk() : config("vq10-catalogue-walk"), folder(config.Root().string()) {}

  static void SetUpTestSuite() { InstallProgramWindows(); }

  void TearDown() override {
    dialogs.reset();
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    app.ExitInstance();
    program_in_process::StartedApp() = nullptr;
    if (m_testLog != nullptr) delete wxLog::SetActiveTarget(m_testLog);
  }

  // The window program started on no file with the fixed seed, its main
  // frame 1100 x 800; the optimal search on one worker.
  void StartProgram() {
    m_testLog = wxLog::SetActiveTarget(new wxLogStderr);
    program_in_process::StartedApp() = &app;
    std::vector<std::string> words = {"vq10", "-nosplash", "-randoff"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ASSERT_EQ(RunProgram(static_cast<int>(words.size()), argv.data(), program_in_process::StartInThisProcess), 0);
    // The job worker lives as long as the test process: each sitting starts
    // it from the fixed seed, as a new program's worker starts.
    RunWithProgress("", false, true, [] { SeedThreadRng(kProgramFixedSeed); });
    m_oneWorker =
        std::make_unique<testsupport::ScopedPreference>(GetMathPrefs(), OoMathPrefs::kOptimalThreads, OoValue(1));
    frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    top = frame->GetWindow().GetWindow();
    top->SetSize(0, 0, 1100, 800);
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen(); }));
    FinishQueuedWork();
  }

  OoDesignView* DesignView() const { return dynamic_cast<OoDesignView*>(pane->GetCurrentView()); }

  // File > New Design: the build window with its catalogue; a study left
  // by the entry before is not taken over ("Use previous design info?" No).
  OoDesignBuildWindow* OpenNewDesign() {
    boxes.answer = 0;
    frame->GetWindow().SendCommand(kCmdFileNew);
    OoDesignBuildWindow* window = nullptr;
    PumpUntil(
        [&] {
          auto* host = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
          window = host != nullptr ? dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow()) : nullptr;
          return window != nullptr && window->GetCatalog() != nullptr;
        },
        3000);
    boxes.answer = 1;
    return window;
  }

  // Continue on every page, as the page stands, until Finish has built the
  // design and the run sheet shows it. A page that Continue does not leave
  // fails with what the window said, and a picture of it is kept.
  void StepToFinish(OoDesignBuildWindow& window) {
    bool typed = false;
    for (int page = 0; page < kMostPages; ++page) {
      if (!typed) {
        ASSERT_NO_FATAL_FAILURE(TypeIntoFactorGrid(window, typed));
      }
      ASSERT_NO_FATAL_FAILURE(OpenPageDialogs(window, page));
      wxWindow* button = build_clicks::ContinueButton(window);
      ASSERT_NE(button, nullptr) << "no Continue on page " << page;
      if (!button->IsEnabled()) Picture("greyed");
      ASSERT_TRUE(button->IsEnabled()) << "\"" << button->GetLabel().utf8_string() << "\" greyed out on page " << page
                                       << Said();
      const std::string label = button->GetLabel().utf8_string();
      const bool finish = label == "Finish";
      const int before = window.GetPageIndex();
      const std::size_t said = boxes.boxes.size();
      sent_events::Press(button);
      // A box that only warns lets the page go on; one that refuses keeps it.
      const auto moved = [&] { return DesignView() != nullptr || (!finish && window.GetPageIndex() != before); };
      PumpUntil([&] { return moved() || boxes.boxes.size() > said; }, finish ? kBuildWaitMs : kPageWaitMs);
      const bool left = PumpUntil(moved, boxes.boxes.size() > said ? kPageWaitMs / 5 : 0);
      FinishQueuedWork();
      if (DesignView() != nullptr) return;
      if (!left && GetParam().stops != nullptr && page == GetParam().stopPage) {
        knownStop = true;
        return;
      }
      if (!left) Picture("stopped");
      ASSERT_TRUE(left) << "\"" << label << "\" did not leave page " << page << Said();
    }
    FAIL() << "no Finish after " << kMostPages << " pages";
  }

  // On the first page whose factor grid shows numeric factors, what the
  // entry asks a person to type there: their ranges, the first one made
  // hard to change. The table reads back what was typed.
  void TypeIntoFactorGrid(OoDesignBuildWindow& window, bool& typed) {
    const CatalogueEntry& entry = GetParam();
    auto* page = dynamic_cast<OoBaseFactorsEntry*>(window.GetPage());
    OoFactorTable* table = window.GetContext().GetFactorTable();
    if (!entry.typeRanges && !entry.hardFactor) typed = true;
    if (typed || page == nullptr || page->GetFactorGrid() == nullptr || table == nullptr) return;
    const OoFactorTableColumns& columns = table->GetColumns();
    bool hardSet = false;
    for (int row = 0; row < table->GetRowCount(); ++row) {
      const int factor = table->EntryOfRow(row);
      if (factor >= table->GetEntryCount() || !table->GetEntry(factor).IsNumeric()) continue;
      typed = true;
      if (entry.typeRanges) {
        ASSERT_NO_FATAL_FAILURE(TypeIntoFactorCell(*page, columns.low, row, kTypedLow));
        ASSERT_NO_FATAL_FAILURE(TypeIntoFactorCell(*page, columns.high, row, kTypedHigh));
        EXPECT_EQ(table->GetEntry(factor).low, std::stod(kTypedLow)) << row;
        EXPECT_EQ(table->GetEntry(factor).high, std::stod(kTypedHigh)) << row;
      }
      if (entry.hardFactor && !hardSet) {
        hardSet = true;
        ASSERT_NO_FATAL_FAILURE(ChooseInFactorCell(*page, columns.change, row, "Hard"));
        EXPECT_EQ(table->GetEntry(factor).changeClass, kChangeClassHard) << row;
      }
    }
  }

  // A factor's cell (its attribute of the table's row) clicked and typed
  // into, wherever the grid shows factors (as rows or as columns).
  static void TypeIntoFactorCell(OoBaseFactorsEntry& page, int attribute, int row, const std::string& text) {
    ASSERT_GE(attribute, 0) << "no such column in the factor grid";
    const bool asRows = OoFactorTable::FactorsAsRows();
    build_clicks::TypeIntoCell(*page.GetFactorGrid(), asRows ? attribute : row, asRows ? row : attribute, text);
  }

  // A factor's list cell clicked and the text chosen in its drop list, as
  // the list reports a choice, then the cell left by Tab.
  static void ChooseInFactorCell(OoBaseFactorsEntry& page, int attribute, int row, const std::string& text) {
    ASSERT_GE(attribute, 0) << "no such column in the factor grid";
    OoFactorEdit& grid = *page.GetFactorGrid();
    const bool asRows = OoFactorTable::FactorsAsRows();
    const int column = asRows ? attribute : row;
    const int gridRow = asRows ? row : attribute;
    const OoRect cell = grid.Controller().GetLayout().GetCellRect(column, gridRow);
    build_clicks::Click(grid.GetPeer(), wxPoint(cell.left + 5, (cell.top + cell.bottom) / 2));
    ASSERT_TRUE(PumpUntil([&] { return grid.GetCellCursor().GetMode() == OoCellCursor::kDropList; })) << text;
    auto* list = dynamic_cast<wxChoice*>(grid.GetCellCursor().CurrentEditorWindow());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SetStringSelection(wxString::FromUTF8(text))) << text;
    wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(chosen);
    FinishQueuedWork();
    wxUIActionSimulator().Char(WXK_TAB);
    FinishQueuedWork();
  }

  // Each button of the page that opens a dialog pressed as a person presses
  // it; the dialog (with those it opens in turn) is looked at, its Help and
  // F1 pressed, and closed with Cancel, so that the build goes on as the
  // page stood.
  void OpenPageDialogs(OoDesignBuildWindow& window, int page) {
    ASSERT_NE(window.GetPage(), nullptr);
    whereStack.push_back("page " + std::to_string(page + 1));
    wxWindow* peer = window.GetPage()->GetPeer();
    PressDialogOpeners(peer);
    // The response page's power options show once its response types are
    // ticked: ticked, the options opened, and unticked again.
    auto* types = dynamic_cast<wxCheckBox*>(FindControl(peer, OoResponseEntry::kTypesCheck));
    if (types != nullptr && types->IsShownOnScreen() && types->IsEnabled() && !types->GetValue()) {
      ASSERT_NO_FATAL_FAILURE(Tick(types, true));
      whereStack.push_back("\"" + wxStripMenuCodes(types->GetLabel()).utf8_string() + "\" ticked");
      PressDialogOpeners(peer);
      whereStack.pop_back();
      ASSERT_NO_FATAL_FAILURE(Tick(types, false));
    }
    whereStack.pop_back();
  }

  // A check box clicked to the state, as its click reports it.
  static void Tick(wxCheckBox* box, bool ticked) {
    box->SetValue(ticked);
    wxCommandEvent clicked(wxEVT_CHECKBOX, box->GetId());
    clicked.SetEventObject(box);
    clicked.SetInt(ticked ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(clicked);
    FinishQueuedWork();
    ASSERT_EQ(box->GetValue(), ticked);
  }

  // The buttons below root that open a dialog (their text ends in "...",
  // and the constraint editor's tool), other than those that open the
  // desktop's file and colour choosers.
  static void CollectDialogOpeners(wxWindow* root, std::vector<wxWindow*>& openers) {
    for (wxWindow* child : root->GetChildren()) {
      if (auto* button = dynamic_cast<wxButton*>(child)) {
        const std::string label = wxStripMenuCodes(button->GetLabel()).utf8_string();
        const bool opens =
            (label.size() > 3 && label.compare(label.size() - 3, 3, "...") == 0) || label == "Add Constraint Tool";
        const bool desktopChooser = label == "Read list..." || label == "Write list..." || label == "Edit Color...";
        if (opens && !desktopChooser) openers.push_back(button);
      }
      CollectDialogOpeners(child, openers);
    }
  }

  void PressDialogOpeners(wxWindow* root) {
    std::vector<wxWindow*> openers;
    CollectDialogOpeners(root, openers);
    for (wxWindow* button : openers) {
      if (!button->IsShownOnScreen() || !button->IsEnabled()) continue;
      const std::string label = wxStripMenuCodes(button->GetLabel()).utf8_string();
      whereStack.push_back("\"" + label + "\"");
      const int before = dialogs->shown;
      const std::size_t said = boxes.boxes.size();
      const int closeWith = dialogs->closeWith;
      dialogs->closeWith = 2;
      sent_events::Press(button);
      FinishQueuedWork();
      dialogs->closeWith = closeWith;
      if (dialogs->shown == before)
        presses.push_back({{Where(), "pressed", {}}, boxes.boxes.size() > said ? boxes.Texts().back() : "no dialog"});
      whereStack.pop_back();
    }
  }

  // Where the walk stands: the entry, the page and the buttons and dialogs
  // it went through.
  std::string Where() const {
    std::string where = GetParam().name;
    for (const std::string& step : whereStack) where += " > " + step;
    return where;
  }

  // A dialog the walk opened: its Help and every F1, then the buttons in it
  // that open dialogs in turn.
  void LookAtDialog(wxDialog* box) {
    const std::string title = box->GetTitle().utf8_string();
    dialogTitles.push_back(title);
    whereStack.push_back("dialog \"" + title + "\"");
    const std::vector<HelpPress> asked = AskEveryHelpOf(box, viewer, kFrameHelpButtonId, Where());
    for (const HelpPress& press : asked) presses.push_back({press, ""});
    // A box of its own (not a sheet of pages) offers its help on a button
    // too, not on F1 alone, and the button shows what F1 shows.
    std::vector<wxBookCtrlBase*> books;
    CollectBooks(box, books);
    if (books.empty() || books.front()->GetParent() != box) {
      const HelpPress* help = nullptr;
      const HelpPress* f1 = nullptr;
      for (const HelpPress& press : asked)
        if (press.where == Where()) (press.pressed == "Help" ? help : f1) = &press;
      EXPECT_NE(help, nullptr) << Where() << ": no Help button";
      if (help != nullptr && f1 != nullptr) {
        EXPECT_EQ(help->topics, f1->topics) << Where();
      }
    }
    PressDialogOpeners(box);
    whereStack.pop_back();
  }

  // The main window as it stands, kept for a person to look at.
  void Picture(const std::string& what) {
    const std::string png = (folder / (std::string(GetParam().name) + "-" + what + ".png")).string();
    if (SaveWindowPng(*top, png)) testsupport::KeepPicture(png);
  }

  // The count chosen in the first page's list, as the list reports a
  // choice, or typed into its box and the box left by Tab.
  void ChooseCount(OoDesignBuildWindow& window, int list, const std::string& count) {
    ASSERT_NE(window.GetPage(), nullptr);
    wxWindow* control = FindControl(window.GetPage()->GetPeer(), list);
    if (auto* box = dynamic_cast<wxTextCtrl*>(control)) {
      build_clicks::Click(box, wxPoint(box->GetSize().GetWidth() / 2, box->GetSize().GetHeight() / 2));
      box->SelectAll();
      wxUIActionSimulator input;
      input.Text(count.c_str());
      FinishQueuedWork();
      ASSERT_EQ(box->GetValue().utf8_string(), count);
      input.Char(WXK_TAB);
      FinishQueuedWork();
      return;
    }
    auto* choice = dynamic_cast<wxChoice*>(control);
    if (choice == nullptr || choice->GetCount() == 0) Picture("first-page");
    ASSERT_NE(choice, nullptr) << list;
    std::string offered;
    for (const wxString& item : choice->GetStrings()) offered += " \"" + item.utf8_string() + "\"";
    ASSERT_TRUE(choice->SetStringSelection(wxString::FromUTF8(count))) << count << " not among" << offered;
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetInt(choice->GetSelection());
    choice->GetEventHandler()->ProcessEvent(chosen);
    FinishQueuedWork();
  }

  // What the boxes and dialogs said so far.
  std::string Said() const {
    std::string said;
    for (const std::string& text : boxes.Texts()) said += "\n  box: " + text;
    for (const std::string& title : dialogTitles) said += "\n  dialog: " + title;
    return said;
  }

  // The headless program on the study saved as its description: BuildDesign
  // with the fixed seed and one worker, the built design exported.
  fs::path BuildByScript() {
    const fs::path description = folder / "description.vqpx";
    EXPECT_TRUE(SaveXmlDocument(GetDocument().GetDesign(), OoFileName(description.string())));
    const std::string text =
        "<VQXXMLScript>\n<script logFile=\"build.log\" stopOnError=\"true\">\n"
        "<scriptLine command=\"SetPreference\" stringArg=\"[optimal]OptimalThreads=1\"/>\n"
        "<scriptLine command=\"BuildDesign\" stringArg=\"description.vqpx\"/>\n"
        "<scriptLine command=\"ExportDesign\" stringArg=\"script\"/>\n"
        "<scriptLine command=\"EndSession\"/>\n</script>\n</VQXXMLScript>\n";
    testsupport::WriteFileBytes((folder / "build.xml").string(), text);
    const testsupport::ProgramRun run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "build.xml"}, folder);
    EXPECT_EQ(run.exitStatus, 0) << run.err << testsupport::ReadFileBytes((folder / "build.log").string());
    return folder / "script.vqpx";
  }

  testsupport::TempConfigFolder config;
  const fs::path folder;
  testsupport::MessageBoxRecorder boxes{1};
  testsupport::ScopedClipboard clipboard;
  std::vector<std::string> dialogTitles;
  CVQXApp app;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  bool knownStop = false;
  // The help presses of the walk; a dialog opener pressed that showed no
  // dialog, with what it showed instead.
  struct WalkPress : HelpPress {
    std::string shown;
  };
  std::vector<WalkPress> presses;
  std::vector<std::string> whereStack;
  RecordingHelpViewer viewer;
  std::unique_ptr<ShownDialogs> dialogs;
  std::unique_ptr<testsupport::ScopedPreference> m_oneWorker;
  wxLog* m_testLog = nullptr;
};

// The page a popup topic opens is a dialog's or a page's own (dialog-*.html,
// page-*.html) and leads to a full topic of the book.
bool OwnPageLeadingToATask(const wxString& file, wxHtmlHelpData& book) {
  const std::string name = wxFileName(file).GetFullName().utf8_string();
  if (name.rfind("dialog-", 0) != 0 && name.rfind("page-", 0) != 0) return false;
  const std::string text = testsupport::ReadFileBytes(file.utf8_string());
  const wxHtmlHelpDataItems& items = book.GetContentsArray();
  for (std::size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
    const std::string link = text.substr(at + 6, text.find('"', at + 6) - at - 6);
    for (std::size_t index = 0; index < items.size(); ++index)
      if (items[index].page.utf8_string() == link) return true;
  }
  return false;
}

TEST_P(CatalogueWalk, FinishBuildsTheScriptsDesign) {
  const CatalogueEntry& entry = GetParam();
  // A dialog a page opens, by Continue or by a button of the page, is looked
  // at, its Help and F1 pressed (in a sheet, F1 on each page); one that
  // Continue opens is closed with OK, as it offers.
  dialogs = std::make_unique<ShownDialogs>([this](wxDialog* box) { LookAtDialog(box); });
  dialogs->closeWith = 1;
  // Each press of Help or F1 opens a popup of the book of its own, the
  // dialog's or the page's, which leads to the topic of its task: never the
  // default tip, never a topic the book lacks.
  const auto expectOwnHelp = [this] {
    wxHtmlHelpData popups;
    wxHtmlHelpData full;
    ASSERT_TRUE(popups.AddBook(wxString::FromUTF8(GetResourceFolder() + "/help/" + kPopupBookName)));
    ASSERT_TRUE(full.AddBook(wxString::FromUTF8(GetResourceFolder() + "/help/Master.hhp")));
    std::vector<HelpPress> listed;
    for (const WalkPress& press : presses) {
      listed.push_back(press);
      if (!press.shown.empty())
        listed.back().pressed += " (shows " + press.shown.substr(0, press.shown.find('\n')) + ")";
      if (press.pressed != "Help" && press.pressed != "F1") continue;
      ASSERT_EQ(press.topics.size(), 1u) << press.where << ": " << press.pressed;
      const int topic = press.topics.front();
      EXPECT_NE(topic, GetPopupHelpTopic(0)) << press.where << ": " << press.pressed;
      const wxString page = popups.FindPageById(topic);
      EXPECT_FALSE(page.empty()) << press.where << ": " << press.pressed << ", topic " << topic;
      if (!page.empty()) {
        EXPECT_TRUE(OwnPageLeadingToATask(page, full))
            << press.where << ": " << press.pressed << ", topic " << topic << " shows " << page;
      }
    }
    AddToWalkList(listed, popups);
  };
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  OoDesignBuildWindow* window = OpenNewDesign();
  ASSERT_NE(window, nullptr);
  ASSERT_NO_FATAL_FAILURE(build_clicks::ChooseByClicks(*window, entry.study, entry.text, entry.occurrence));
  if (entry.countList != 0) {
    ASSERT_NO_FATAL_FAILURE(ChooseCount(*window, entry.countList, entry.count));
  }
  if (entry.secondList != 0) {
    ASSERT_NO_FATAL_FAILURE(ChooseCount(*window, entry.secondList, entry.secondCount));
  }
  ASSERT_NO_FATAL_FAILURE(StepToFinish(*window));
  expectOwnHelp();
  if (knownStop) GTEST_SKIP() << "stops on page " << entry.stopPage << ": " << entry.stops;
  ASSERT_NE(DesignView(), nullptr);
  if (entry.stops != nullptr && entry.stopPage >= 0) ADD_FAILURE() << "reaches Finish now: take its stop out";
  bool inStandardOrder = true;
  RunSheetDesign shown = ReadRunSheet(*DesignView()->GetTable(), inStandardOrder);
  EXPECT_GT(shown.runs, 0);

  if (entry.stops != nullptr && entry.stopPage < 0) GTEST_SKIP() << entry.stops;
  const fs::path scriptDesign = BuildByScript();
  if (entry.randomizedAgainAtFinish && !inStandardOrder) {
    inStandardOrder = true;
    shown = ReadDesignFile(folder / "description.vqpx", inStandardOrder);
  }
  const RunSheetDesign scripted = ReadDesignFile(scriptDesign, inStandardOrder);
  EXPECT_EQ(shown.runs, scripted.runs);
  EXPECT_EQ(shown.factors, scripted.factors);
  EXPECT_EQ(shown.first, scripted.first);
  EXPECT_EQ(shown.last, scripted.last);
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, CatalogueWalk, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<CatalogueEntry>& info) { return info.param.name; });

}  // namespace
