// The main path in the window, as one sitting: a two-factor central
// composite study opened in the window program started as vq10 starts it,
// the yields typed into the run sheet by their standard order, the response
// analysed through its tree nodes, the optimum found, saved and opened again.
// Every step is a click or a key sent to the controls, and what it checks is
// read back from what the window shows. The same study runs by script in the
// same test (the fixed seed on both), and every number the window shows
// equals the script's export of the same report.
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "model/functions/OoUserModel.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/response/OoResponse.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/DesignTypes.h"
#include "ui/shell/frame/CVQXBuilderView.h"
#include "builders/plans/WizardDesignOption.h"
#include "document/study/OoDesignWizardResult.h"
#include "ui/views/build/wizard/DesignChoices.h"
#include "ui/views/build/wizard/DesignWizard.h"
#include "ui/views/build/wizard/DesignWizardPages.h"
#include "ui/views/build/evaluation/OoEvaluationEntry.h"
#include "ui/views/build/factorial/OoFactorialEntry.h"
#include "ui/views/build/factorial/OoFactorialGrid.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/views/build/wizard/OoBuildBasePage.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/views/build/entry/OoBaseEntry.h"
#include "ui/views/build/entry/OoBaseFactorsEntry.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/build/entry/OoFactorEdit.h"
#include "ui/views/build/entry/OoFactorsEntry.h"
#include "ui/views/build/entry/OoInfoDialog.h"
#include "ui/views/build/entry/OoResponseEdit.h"
#include "ui/views/build/entry/OoResponseEntry.h"
#include "ui/views/build/factorial/OoCCDOptionsDialog.h"
#include "ui/views/build/tests/BuildWindowClicks.h"
#include "ui/views/design/tests/ShownDialogs.h"
#include "design/tables/OoDesignTable.h"
#include "document/study/OoDocument.h"
#include "foundation/io/ClipboardStore.h"
#include "document/study/OoNodeTree.h"
#include "factors/vocabulary/OoNodeId.h"
#include "reports/streams/OoReport.h"
#include "reports/evaluation/OoBuildEvalReport.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "testsupport/process/CapturedStandardError.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/ScopedClipboard.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/ProgramMain.h"
#include "ui/shell/WindowProgram.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/analysis/reports/OoAnovaView.h"
#include "ui/views/analysis/effects/OoEffectsGraphWindow.h"
#include "ui/views/analysis/effects/OoEffectsView.h"
#include "model/space/OoModelEditData.h"
#include "model/functions/OoUserModel.h"
#include "ui/views/analysis/evaluation/OoEvaluationResultsView.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "graphs/model/OoModelGraphData.h"
#include "ui/shell/tests/gui/ModelGraphProbe.h"
#include "ui/shell/tests/SentEvents.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/graphs/OoModelGraphView.h"
#include "ui/views/optimization/OoOptiResultsView.h"
#include "ui/views/optimization/OoSetupOptimize.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/propdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <memory>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The study as a person describes it: Time 80 to 90 min and Temp 170 to 180
// degC entered as the factorial levels, one response Yield, a rotatable
// central composite design with five centre points in one block.
constexpr const char* kDescription = R"(<!DOCTYPE VQXXMLDoc SYSTEM "VQXXMLDoc.DTD">
<VQXXMLDoc name="description.vqpx" creator="VQ10" version="10.0.7.0">
  <designInfo studyType="ResponseSurface" studySubType="Randomized" designType="CCD" noOfRuns="0" noOfFactors="2" noOfResponses="1" />
  <blockInfo />
  <factorInfo>
    <factor id="A" name="Time" unit="min" type="Numeric">
      <numeric format="General" low="80" high="90" stdDev="0" />
    </factor>
    <factor id="B" name="Temp" unit="degC" type="Numeric">
      <numeric format="General" low="170" high="180" stdDev="0" />
    </factor>
  </factorInfo>
  <constraintInfo />
  <responseInfo>
    <response id="1" name="Yield" unit="" type="Normal" format="General" modelBase="Polynomial" stdDevSource="ANOVA" stdDev="0" />
  </responseInfo>
  <designModel terms="0" />
  <optimization models="0" />
  <buildInfo alphaType="Rotatable" noOfCenterPoints="5" />
</VQXXMLDoc>
)";

// The yields by standard order: the factorial runs (-,-), (+,-), (-,+),
// (+,+), the axial runs -A, +A, -B, +B, the five centres.
const std::map<int, std::string> kYieldByStd = {
    {1, "71.2"}, {2, "74.1"}, {3, "76.0"},  {4, "73.4"},  {5, "70.3"},  {6, "74.6"},  {7, "69.8"},
    {8, "76.1"}, {9, "78.9"}, {10, "81.2"}, {11, "80.6"}, {12, "79.3"}, {13, "80.3"},
};

// The program's window path, taken in this process: the window program's
// application object started on the parsed command line, without a main
// loop of its own (the test's toolkit runs it).
CVQXApp* g_app = nullptr;
int StartInThisProcess(char**, const OoCommandLineInfo& info) {
  FillProgramDocTemplate(GetProgramDocTemplate());
  return g_app->InitInstance(info, GetProgramDocTemplate()) ? 0 : 1;
}

// The text of an HTML report as rows of cell texts (tags dropped, entities
// of the shown text decoded).
std::vector<std::vector<std::string>> HtmlRows(const std::string& html) {
  std::vector<std::vector<std::string>> rows;
  const std::regex row("<tr[^>]*>([\\s\\S]*?)</tr>");
  const std::regex cell("<t[dh][^>]*>([\\s\\S]*?)</t[dh]>");
  const std::regex tag("<[^>]+>");
  for (std::sregex_iterator r(html.begin(), html.end(), row), end; r != end; ++r) {
    std::vector<std::string> cells;
    const std::string inside = (*r)[1];
    for (std::sregex_iterator c(inside.begin(), inside.end(), cell); c != end; ++c) {
      std::string text = std::regex_replace((*c)[1].str(), tag, "");
      text = std::regex_replace(text, std::regex("&nbsp;"), " ");
      text = std::regex_replace(text, std::regex("&gt;"), ">");
      text = std::regex_replace(text, std::regex("&lt;"), "<");
      text = std::regex_replace(text, std::regex("&amp;"), "&");
      text = std::regex_replace(text, std::regex("^\\s+|\\s+$"), "");
      cells.push_back(text);
    }
    rows.push_back(cells);
  }
  return rows;
}

// The row whose first cell is source, from the row after the first one
// whose first cell is after on (all rows for an empty after); empty without one.
std::vector<std::string> RowOf(const std::vector<std::vector<std::string>>& rows, const std::string& source,
                               const std::string& after = "") {
  bool searching = after.empty();
  for (const std::vector<std::string>& cells : rows) {
    if (!searching) {
      searching = !cells.empty() && cells[0] == after;
      continue;
    }
    if (!cells.empty() && cells[0] == source) return cells;
  }
  return {};
}

// A shown number meets the known value within half a unit of its last
// shown digit.
void ExpectShownValue(const std::string& shown, double known) {
  const std::size_t point = shown.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
  double parsed = 0;
  try {
    parsed = std::stod(shown);
  } catch (const std::exception&) {
    ADD_FAILURE() << "not a number: \"" << shown << "\"";
    return;
  }
  EXPECT_LE(std::fabs(parsed - known), 0.5 * std::pow(10.0, -decimals) + 1e-12) << shown << " against " << known;
}

// A cell of a shown report row: the same text as the script's export, and
// the known value.
void ExpectCell(const std::vector<std::string>& shown, const std::vector<std::string>& exported, std::size_t cell,
                double known) {
  ASSERT_LT(cell, shown.size());
  ASSERT_LT(cell, exported.size());
  EXPECT_EQ(shown[cell], exported[cell]) << "cell " << cell << " of " << shown[0];
  ExpectShownValue(shown[cell], known);
}

// The text a control shows.
std::string ShownText(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  if (window == nullptr) return "(no control " + std::to_string(id) + ")";
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return edit->GetValue().utf8_string();
  if (auto* choice = dynamic_cast<wxChoice*>(window)) return choice->GetStringSelection().utf8_string();
  if (auto* combo = dynamic_cast<wxComboBox*>(window)) return combo->GetValue().utf8_string();
  return window->GetLabel().utf8_string();
}

// A choice made in a list, choice or combo box as the control reports it.
void ChooseIn(wxWindow* root, int id, const std::string& text) {
  wxWindow* window = FindControl(root, id);
  ASSERT_NE(window, nullptr) << id;
  wxEventType type = wxEVT_CHOICE;
  int selection = wxNOT_FOUND;
  if (auto* list = dynamic_cast<wxListBox*>(window)) {
    selection = list->FindString(wxString::FromUTF8(text));
    ASSERT_NE(selection, wxNOT_FOUND) << text;
    list->SetSelection(selection);
    type = wxEVT_LISTBOX;
  } else if (auto* choice = dynamic_cast<wxChoice*>(window)) {
    ASSERT_TRUE(choice->SetStringSelection(wxString::FromUTF8(text))) << text;
    selection = choice->GetSelection();
  } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
    ASSERT_TRUE(combo->SetStringSelection(wxString::FromUTF8(text))) << text;
    selection = combo->GetSelection();
    type = wxEVT_COMBOBOX;
  } else {
    FAIL() << "control " << id << " is no list";
  }
  wxCommandEvent event(type, window->GetId());
  event.SetInt(selection);
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
  FinishQueuedWork();
}

using program_clicks::ClickMiddleOf;

// The shown control of that id in any top-level window; null without one.
wxWindow* ShownControl(int id) {
  for (wxWindow* top : wxTopLevelWindows)
    if (wxWindow* control = FindControl(top, id); control != nullptr && control->IsShownOnScreen()) return control;
  return nullptr;
}

// Where each modal dialog of the sitting came up on the screen, read once
// it shows; the dialog goes on as it would.
class DialogPlaces : public wxModalDialogHook {
 public:
  DialogPlaces() { Register(); }
  ~DialogPlaces() override { Unregister(); }
  DialogPlaces(const DialogPlaces&) = delete;
  DialogPlaces& operator=(const DialogPlaces&) = delete;

  std::vector<std::pair<std::string, wxRect>> shown;

 protected:
  int Enter(wxDialog* dialog) override {
    wxTheApp->CallAfter([this, dialog] {
      if (PumpUntil([dialog] { return dialog->IsShownOnScreen(); }, 2000))
        shown.emplace_back(dialog->GetTitle().utf8_string(), dialog->GetScreenRect());
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

// The ANOVA of the screening study by its chosen five terms, as known.
struct FiveTermAnova;

class MainPath : public ::testing::Test {
 protected:
  MainPath() : config("vq10-main-path"), folder(config.Root().string()) {}

  static void SetUpTestSuite() { InstallProgramWindows(); }

  void TearDown() override {
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    app.ExitInstance();
    g_app = nullptr;
    if (m_testLog != nullptr) delete wxLog::SetActiveTarget(m_testLog);
  }

  // The headless program on a script beside the study's files.
  void RunScript(const std::string& name, const std::string& lines) {
    const std::string text = "<VQXXMLScript>\n<script logFile=\"" + name + ".log\" stopOnError=\"true\">\n" + lines +
                             "<scriptLine command=\"EndSession\"/>\n</script>\n</VQXXMLScript>\n";
    testsupport::WriteFileBytes((folder / (name + ".xml")).string(), text);
    const testsupport::ProgramRun run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", name + ".xml"}, folder);
    ASSERT_EQ(run.exitStatus, 0) << run.err << testsupport::ReadFileBytes((folder / (name + ".log")).string());
  }

  // The window program started as vq10 starts it, on a design file or on
  // none, with the fixed seed; its main frame 1100 x 800.
  void StartProgramOn(const std::string& file) {
    m_stderr = std::make_unique<testsupport::CapturedStandardError>(folder / "stderr.txt");
    // The program's log target: what the toolkit logs goes to standard error.
    m_testLog = wxLog::SetActiveTarget(new wxLogStderr);
    g_app = &app;
    std::vector<std::string> words = {"vq10", "-nosplash", "-randoff"};
    if (!file.empty()) words.push_back((folder / file).string());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ASSERT_EQ(RunProgram(static_cast<int>(words.size()), argv.data(), StartInThisProcess), 0);
    frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    top = frame->GetWindow().GetWindow();
    top->SetSize(0, 0, 1100, 800);
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    tree = frame->GetNodeView()->GetTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && (file.empty() || DesignView() != nullptr); }));
    FinishQueuedWork();
  }

  OoDesignView* DesignView() const { return dynamic_cast<OoDesignView*>(pane->GetCurrentView()); }

  int TreeRow(const std::string& text) const { return sent_events::TreeRow(*tree, text); }
  // A click sent to a tree row or a tab; the kind of the node it makes current.
  int ClickTreeRow(int row) { return sent_events::ClickTreeRow(*tree, row); }
  int ClickTreeRow(const std::string& text) { return sent_events::ClickTreeRow(*tree, text); }
  int ClickTab(const std::string& title) { return sent_events::ClickTab(*pane, title); }
  // The page's Continue (or Finish) pressed.
  static void PressContinue(OoDesignBuildWindow& window) {
    wxWindow* next = build_clicks::ContinueButton(window);
    ASSERT_NE(next, nullptr);
    sent_events::Press(next);
  }
  void ClickCell(OoGridEdit& grid, int column, int row) { program_clicks::ClickCell(grid, column, row); }

  // What a person copies from a report grid: a click in it, Select All and
  // Copy by their keys; the clipboard's text as rows of cells.
  std::vector<std::vector<std::string>> CopiedRows(wxWindow& grid) {
    const wxRect rect = grid.GetScreenRect();
    wxUIActionSimulator input;
    input.MouseMove(rect.x + rect.width / 2, rect.y + 40);
    FinishQueuedWork();
    input.MouseClick();
    FinishQueuedWork();
    input.Char('a', wxMOD_CONTROL);
    FinishQueuedWork();
    input.Char('c', wxMOD_CONTROL);
    FinishQueuedWork();
    return HtmlRows(GetClipboardFormat("HTML Format").value_or(""));
  }

  void Picture(const std::string& name) {
    const std::string png = (folder / name).string();
    if (SaveWindowPng(*top, png)) testsupport::KeepPicture(png);
  }

  // The study by script: built from the description, its yields written by
  // standard order, fitted by the full quadratic, reported and optimised.
  void RunTheStudyByScript();
  // Step 1: File > New Design, Response Surface, "Central Composite": the two
  // factors typed, the options looked at, one response, Finish.
  void BuildTheDesign();
  // Step 2: the yields typed into the run sheet, each in the row of its
  // standard order.
  void TypeTheYields();
  // Steps 3 and 6: the response's Transform tab, the Model tab when asked,
  // then the ANOVA: its numbers as the script's export shows them.
  void ExpectTheAnova(bool throughTheModel);
  // The Coefficients Table's AB as the ANOVA's row shows it.
  void ExpectTheCoefficientsTableAsTheAnova(const std::vector<std::string>& anovaRow);
  // Step 4: the response's Model Graphs: the contour of Yield over Time and
  // Temp, the prediction at the centre.
  void ExpectTheContour();
  // Step 5: Yield maximised in the Numerical criteria, then its solutions.
  void OptimiseTheYield();
  void ExpectTheSolution(bool asTheScript);
  // The screening study of the window corrections: a 2^4 factorial built
  // by script, its filtration rates written by standard order, fitted by
  // A + C + D + AC + AD, optimised and saved as study.vqpx.
  void SaveTheScreeningStudy();
  // The run sheet of the Design node through the Design Tool's "Design
  // Layout" button.
  OoDesignLayout* ShowTheDesignLayout();
  // Save As to a new file of the study's folder by the file dialog.
  void SaveAs(const std::string& name);
  // File > Open of a file of the study's folder by the file dialog.
  void OpenInTheWindow(const std::string& name);
  // The text typed into the first response's cell of the run of that
  // standard order, then Enter.
  void TypeIntoTheResponseOfRun(int stdOrder, const std::string& text);
  // The same in the shown column of that kind (the first response's for a
  // response).
  void TypeIntoTheColumnOfRun(OoDesignColumnKind kind, int stdOrder, const std::string& text);
  // The first response's ANOVA through its tree row and tab, with no box on
  // the way: its rows as a person copies them.
  void ExpectTheShownAnova(const std::string& picture, const FiveTermAnova& known);

  testsupport::TempConfigFolder config;
  const fs::path folder;
  testsupport::MessageBoxRecorder boxes{1};
  testsupport::ScopedClipboard clipboard;
  DialogPlaces dialogs;
  CVQXApp app;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  OoBrowserTree* tree = nullptr;
  std::unique_ptr<testsupport::CapturedStandardError> m_stderr;
  wxLog* m_testLog = nullptr;
};

void MainPath::RunTheStudyByScript() {
  testsupport::WriteFileBytes((folder / "description.vqpx").string(), kDescription);
  ASSERT_NO_FATAL_FAILURE(RunScript("build",
                                    "<scriptLine command=\"BuildDesign\" stringArg=\"description.vqpx\"/>\n"
                                    "<scriptLine command=\"ExportDesign\" stringArg=\"ccd\"/>\n"));
  // The yields written into a copy of the built design by standard order.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((folder / "ccd.vqpx").c_str(), pugi::parse_default | pugi::parse_doctype));
  int runs = 0;
  for (pugi::xml_node run : doc.document_element().children("run")) {
    const int std = run.attribute("stdNo").as_int();
    ASSERT_EQ(kYieldByStd.count(std), 1u) << std;
    run.child("resVal").text().set(kYieldByStd.at(std).c_str());
    ++runs;
  }
  ASSERT_EQ(runs, 13);
  ASSERT_TRUE(doc.save_file((folder / "ccd-yields.vqpx").c_str()));
  ASSERT_NO_FATAL_FAILURE(
      RunScript("analyse",
                "<scriptLine command=\"OpenDesignFile\" stringArg=\"ccd-yields.vqpx\"/>\n"
                "<scriptLine command=\"SetResponseModel\" stringArg=\"A+B+AB+A^2+B^2\"/>\n"
                "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"
                "<scriptLine command=\"ExportFitSummary\" stringArg=\"fit-summary.html\"/>\n"
                "<scriptLine command=\"ExportAnova\" stringArg=\"anova.html\"/>\n"
                "<scriptLine command=\"SetOptiNumCriteria\"><scriptData><criteria modType=\"Response\" id=\"1\" "
                "goal=\"Maximize\" limitLow=\"69.8\" limitHigh=\"81.2\"/></scriptData></scriptLine>\n"
                "<scriptLine command=\"ExportOptiNumSolutions\" stringArg=\"solutions.html\"/>\n"));
}

void MainPath::BuildTheDesign() {
  frame->GetWindow().SendCommand(kCmdFileNew);
  PumpUntil([&] { return frame->GetBuilderHost() != nullptr; }, 3000);
  auto* host = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    auto* built = dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
    return built != nullptr && built->GetCatalog() != nullptr;
  }));
  OoDesignBuildWindow& window = *dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
  ASSERT_NO_FATAL_FAILURE(build_clicks::ChooseByClicks(window, kStudyResponseSurface, "   Central Composite"));
  auto* page = dynamic_cast<OoBaseFactorsEntry*>(window.GetPage());
  ASSERT_NE(page, nullptr);
  // Two numeric factors from the count list.
  auto* count = dynamic_cast<wxChoice*>(page->GetHeader()->FindControl(OoBaseFactorsEntry::kCountCombo)->GetPeer());
  ASSERT_NE(count, nullptr);
  if (count->GetStringSelection() != "2") {
    ASSERT_NO_FATAL_FAILURE(ChooseIn(page->GetHeader()->GetWindow(), OoBaseFactorsEntry::kCountCombo, "2"));
  }
  ASSERT_EQ(window.GetContext().GetCountByKind(kFactorNumeric), 2);
  Picture("main-path-1-factors-before.png");
  // The factors typed into the grid as the factorial levels (+/-1).
  OoFactorEdit* grid = page->GetFactorGrid();
  ASSERT_NE(grid, nullptr);
  OoFactorTable& table = *window.GetContext().GetFactorTable();
  const OoFactorTableColumns& columns = table.GetColumns();
  const auto cell = [&](int factor, int attribute) {
    return OoFactorTable::FactorsAsRows() ? std::pair<int, int>{attribute, factor}
                                          : std::pair<int, int>{factor, attribute};
  };
  struct Typed {
    int factor;
    int attribute;
    const char* text;
  };
  for (const Typed& typed :
       {Typed{0, columns.name, "Time"}, Typed{0, columns.units, "min"}, Typed{0, columns.low, "80"},
        Typed{0, columns.high, "90"}, Typed{1, columns.name, "Temp"}, Typed{1, columns.units, "degC"},
        Typed{1, columns.low, "170"}, Typed{1, columns.high, "180"}}) {
    const auto [column, row] = cell(typed.factor, typed.attribute);
    ASSERT_NO_FATAL_FAILURE(build_clicks::TypeIntoCell(*grid, column, row, typed.text)) << typed.text;
  }
  Picture("main-path-1-factors.png");
  // The axial levels the grid holds: 85 -/+ 5 sqrt(2), 175 -/+ 5 sqrt(2).
  for (const auto& [factor, minus, plus] :
       std::vector<std::tuple<int, double, double>>{{0, 77.928932, 92.071068}, {1, 167.928932, 182.071068}}) {
    OoValue value;
    const auto [minusColumn, minusRow] = cell(factor, columns.minusAlpha);
    table.GetCell(minusColumn, minusRow, value);
    EXPECT_NEAR(value.ToDouble(), minus, 1e-5) << factor;
    const auto [plusColumn, plusRow] = cell(factor, columns.plusAlpha);
    table.GetCell(plusColumn, plusRow, value);
    EXPECT_NEAR(value.ToDouble(), plus, 1e-5) << factor;
  }
  // Options...: the defaults for two factors, OK changes nothing.
  std::map<int, std::string> options;
  {
    ShownDialogs dialogs([&](wxDialog* box) {
      for (const int id :
           {OoCCDOptionsDialog::kCenters, OoCCDOptionsDialog::kRotatableValue, OoCCDOptionsDialog::kRunCount})
        options[id] = ShownText(box, id);
      const std::string png = (folder / "main-path-1-options.png").string();
      if (SaveWindowPng(*box, png)) testsupport::KeepPicture(png);
    });
    dialogs.closeWith = 1;
    wxWindow* button = page->GetDialog()->FindControl(OoFactorsEntry::kOptionsButton)->GetPeer();
    build_clicks::Click(button, wxPoint(button->GetSize().GetWidth() / 2, button->GetSize().GetHeight() / 2));
    ASSERT_TRUE(PumpUntil([&] { return dialogs.shown == 1 && !options.empty(); }, 5000));
    FinishQueuedWork();
  }
  // Rotatable alpha (2^2)^(1/4) = sqrt(2) = 1.414 in the coded format; 4
  // factorial, 4 axial and 5 centre runs.
  EXPECT_EQ(options[OoCCDOptionsDialog::kCenters], "5");
  EXPECT_EQ(options[OoCCDOptionsDialog::kRotatableValue], "1.414");
  EXPECT_EQ(options[OoCCDOptionsDialog::kRunCount], "13");
  // The response page: one response, named Yield; Finish.
  for (int step = 0; step < 3 && dynamic_cast<OoResponseEntry*>(window.GetPage()) == nullptr; ++step)
    ASSERT_NO_FATAL_FAILURE(PressContinue(window));
  auto* responses = dynamic_cast<OoResponseEntry*>(window.GetPage());
  ASSERT_NE(responses, nullptr);
  ASSERT_NE(responses->GetResponseGrid(), nullptr);
  ASSERT_NO_FATAL_FAILURE(build_clicks::TypeIntoCell(*responses->GetResponseGrid(), 0, 0, "Yield"));
  EXPECT_EQ(build_clicks::ContinueButton(window)->GetLabel().utf8_string(), "Finish");
  Picture("main-path-1-response.png");
  ASSERT_NO_FATAL_FAILURE(PressContinue(window));
  ASSERT_TRUE(PumpUntil([&] { return DesignView() != nullptr; }, 5000));
  FinishQueuedWork();
  Picture("main-path-1-run-sheet.png");
  // The run sheet: 13 runs, the factorial ones at 80/90 and 170/180, the
  // axial ones at 85 -/+ 5 sqrt(2) and 175 -/+ 5 sqrt(2), five centres.
  const OoDesignTable& sheet = *DesignView()->GetTable();
  ASSERT_EQ(sheet.GetExtent().rows, 13);
  std::vector<int> factorColumns;
  for (int column = 0; column < sheet.GetExtent().columns; ++column)
    if (sheet.GetColumnKind(column) == kColumnFactor) factorColumns.push_back(column);
  ASSERT_EQ(factorColumns.size(), 2u);
  std::multiset<std::pair<double, double>> points;
  for (int row = 0; row < 13; ++row) {
    OoValue time;
    OoValue temp;
    sheet.GetCell(factorColumns[0], row, time);
    sheet.GetCell(factorColumns[1], row, temp);
    points.insert({std::round(time.ToDouble() * 1e4) / 1e4, std::round(temp.ToDouble() * 1e4) / 1e4});
  }
  const std::multiset<std::pair<double, double>> expected = {
      {80, 170},      {90, 170}, {80, 180}, {90, 180}, {77.9289, 175}, {92.0711, 175}, {85, 167.9289},
      {85, 182.0711}, {85, 175}, {85, 175}, {85, 175}, {85, 175},      {85, 175}};
  EXPECT_EQ(points, expected);
}

void MainPath::TypeTheYields() {
  OoDesignView* view = DesignView();
  ASSERT_NE(view, nullptr);
  auto* grid = dynamic_cast<OoDesignLayout*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  const OoDesignTable& table = *view->GetTable();
  ASSERT_EQ(table.GetExtent().rows, 13);
  int stdColumn = -1;
  int yieldColumn = -1;
  for (int column = 0; column < table.GetExtent().columns; ++column) {
    if (table.GetColumnKind(column) == kColumnStdOrder) stdColumn = column;
    if (table.GetColumnKind(column) == kColumnResponse && yieldColumn < 0) yieldColumn = column;
  }
  ASSERT_GE(stdColumn, 0);
  ASSERT_GE(yieldColumn, 0);
  // The first yield cell clicked, then each value typed and Enter, which
  // moves the cursor down the column.
  ASSERT_NO_FATAL_FAILURE(ClickCell(*grid, yieldColumn, 0));
  for (int row = 0; row < 13; ++row) {
    OoValue std;
    table.GetCell(stdColumn, row, std);
    const std::string& value = kYieldByStd.at(static_cast<int>(std.ToDouble()));
    auto* editor = grid->GetCellCursor().GetEditText()->GetPeer();
    ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000)) << "row " << row;
    wxUIActionSimulator input;
    input.Text(value.c_str());
    input.Char(WXK_RETURN);
    FinishQueuedWork();
  }
  FinishQueuedWork();
  for (int row = 0; row < 13; ++row) {
    OoValue std;
    OoValue yield;
    table.GetCell(stdColumn, row, std);
    table.GetCell(yieldColumn, row, yield);
    EXPECT_NEAR(yield.ToDouble(), std::stod(kYieldByStd.at(static_cast<int>(std.ToDouble()))), 1e-12) << "row " << row;
  }
  Picture("main-path-2-yields.png");
}

void MainPath::ExpectTheAnova(bool throughTheModel) {
  const std::string prefix = throughTheModel ? "main-path-3-" : "main-path-6-";
  const int response = TreeRow("R1");
  ASSERT_GE(response, 0);
  ClickTreeRow(response);
  Picture(prefix + "transform.png");
  if (throughTheModel) {
    // The Fit Summary's sequential tests, each against its own model's
    // residual: R anova(lm(y ~ 1), lm(y ~ A + B)) and so on up the orders.
    ASSERT_EQ(ClickTab("Fit Summary"), kNodeFitSummary);
    Picture(prefix + "fit-summary.png");
    const std::vector<std::vector<std::string>> shown = CopiedRows(*pane->GetCurrentView()->GetWindow()->GetPeer());
    const std::vector<std::vector<std::string>> exported =
        HtmlRows(testsupport::ReadFileBytes((folder / "fit-summary.html").string()));
    for (const auto& [source, p, remark] :
         std::vector<std::tuple<const char*, double, const char*>>{{"Linear vs Mean", 0.4794, ""},
                                                                   {"2FI vs Linear", 0.5282, ""},
                                                                   {"Quadratic vs 2FI", 0.000141, "Suggested"},
                                                                   {"Cubic vs Quadratic", 0.1258, "Aliased"}}) {
      SCOPED_TRACE(source);
      const std::vector<std::string> window = RowOf(shown, source);
      ExpectCell(window, RowOf(exported, source), 5, p);
      ASSERT_GE(window.size(), 7u);
      EXPECT_EQ(window[6], remark);
    }
    ASSERT_EQ(ClickTab("Model"), kNodeModel);
    Picture(prefix + "model.png");
  }
  boxes.Clear();
  const int shownKind = ClickTab("ANOVA");
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  ASSERT_EQ(shownKind, kNodeAnova);
  auto* anova = dynamic_cast<OoAnovaView*>(pane->GetCurrentView());
  ASSERT_NE(anova, nullptr);
  Picture(prefix + "anova.png");
  const std::vector<std::vector<std::string>> shown = CopiedRows(*anova->GetWindow()->GetPeer());
  const std::vector<std::vector<std::string>> exported =
      HtmlRows(testsupport::ReadFileBytes((folder / "anova.html").string()));
  // R: r <- sqrt(2); A <- c(-1, 1, -1, 1, -r, r, 0, 0, 0, 0, 0, 0, 0);
  //    B <- c(-1, -1, 1, 1, 0, 0, -r, r, 0, 0, 0, 0, 0); y by standard order;
  //    fit <- lm(y ~ A + B + A:B + I(A^2) + I(B^2));
  //    drop1(fit, scope = ~ A + B + A:B + I(A^2) + I(B^2), test = "F") (partial sums of squares);
  //    s <- summary(fit): F 20.023265 on 5 and 7 df, pf(...) 0.00051202, R^2 0.93465048, adjusted 0.88797226;
  //    sum(anova(fit)[1:5, 2]) 179.38531; PRESS sum((resid(fit) / (1 - hatvalues(fit)))^2) 69.370633,
  //    predicted R^2 1 - PRESS / sum((y - mean(y))^2) 0.6385585; pure error of the centres 3.572 on 4 df,
  //    lack of fit 8.970382 on 3 df, F 3.3484069, pf(..., 3, 4, lower.tail = FALSE) 0.13676578.
  struct AnovaRow {
    const char* source;
    double ss;
    int df;
    double f;
    double p;
  };
  for (const AnovaRow& row :
       {AnovaRow{"Model", 179.38531, 5, 20.023265, 0.00051202}, AnovaRow{"A-Time", 5.0898339, 1, 2.8406755, 0.13577264},
        AnovaRow{"B-Temp", 21.156034, 1, 11.807346, 0.010893453}, AnovaRow{"AB", 7.5625, 1, 4.2206895, 0.079011865},
        AnovaRow{"A2", 88.226098, 1, 49.239665, 0.000208368}, AnovaRow{"B2", 76.273924, 1, 42.569064, 0.000326534},
        AnovaRow{"Lack of Fit", 8.970382, 3, 3.3484069, 0.13676578}}) {
    SCOPED_TRACE(row.source);
    const std::vector<std::string> window = RowOf(shown, row.source);
    const std::vector<std::string> script = RowOf(exported, row.source);
    ExpectCell(window, script, 1, row.ss);
    ExpectCell(window, script, 2, row.df);
    ExpectCell(window, script, 4, row.f);
    ExpectCell(window, script, 5, row.p);
  }
  ExpectCell(RowOf(shown, "Residual"), RowOf(exported, "Residual"), 2, 7);
  ExpectCell(RowOf(shown, "Pure Error"), RowOf(exported, "Pure Error"), 1, 3.572);
  ExpectCell(RowOf(shown, "Pure Error"), RowOf(exported, "Pure Error"), 2, 4);
  ExpectCell(RowOf(shown, "Std. Dev."), RowOf(exported, "Std. Dev."), 4, 0.93465048);
  ExpectCell(RowOf(shown, "Mean"), RowOf(exported, "Mean"), 4, 0.88797226);
  ExpectCell(RowOf(shown, "C.V. %"), RowOf(exported, "C.V. %"), 4, 0.63855850);
  ExpectCell(RowOf(shown, "PRESS"), RowOf(exported, "PRESS"), 1, 69.370633);
  // The coded equation's coefficients (coef(fit)); AB -1.375 shows as -1.37.
  for (const auto& [term, estimate] : std::vector<std::pair<const char*, double>>{{"Intercept", 80.06},
                                                                                  {"A-Time", 0.79763979},
                                                                                  {"B-Temp", 1.6261932},
                                                                                  {"AB", -1.375},
                                                                                  {"A2", -3.56125},
                                                                                  {"B2", -3.31125}}) {
    SCOPED_TRACE(term);
    ExpectCell(RowOf(shown, term, "Term"), RowOf(exported, term, "Term"), 1, estimate);
  }
  if (throughTheModel) ExpectTheCoefficientsTableAsTheAnova(RowOf(shown, "AB", "Term"));
}

void MainPath::ExpectTheCoefficientsTableAsTheAnova(const std::vector<std::string>& anovaRow) {
  // The Coefficients Table shows AB's coefficient as the ANOVA does.
  ASSERT_GE(anovaRow.size(), 2u);
  ClickTreeRow("Coefficients Table");
  FinishQueuedWork();
  ASSERT_NE(pane->GetCurrentView(), nullptr);
  const std::vector<std::vector<std::string>> table = CopiedRows(*pane->GetCurrentView()->GetWindow()->GetPeer());
  Picture("main-path-3-coefficients-table.png");
  std::string dump;
  for (const auto& row : table) {
    for (const auto& cell : row) dump += cell + "|";
    dump += "\n";
  }
  const std::vector<std::string> yield = RowOf(table, "Yield");
  // The columns: the response, then Intercept, A, B, AB, A^2, B^2.
  ASSERT_GE(yield.size(), 5u) << dump;
  EXPECT_EQ(yield[4], anovaRow[1]) << dump;
}

void MainPath::ExpectTheContour() {
  ClickTreeRow(TreeRow("R1"));
  ASSERT_EQ(ClickTab("Model Graphs"), kNodeModelGraphs);
  auto* view = dynamic_cast<OoModelGraphView*>(pane->GetCurrentView());
  ASSERT_NE(view, nullptr);
  const std::shared_ptr<OoModelGraphData> data = view->GetGraphData();
  EXPECT_EQ(data->GetGraphMethod(), kGraphContour);
  const OoFactorSettings& settings = data->GetFactorSettings();
  EXPECT_EQ(settings.GetAxisFactor(0), 0);
  EXPECT_EQ(settings.GetAxisFactor(1), 1);
  // The Crosshairs Window on, from the View menu's item, if it is not.
  if (data->GetToolWindowState(kToolCrosshairs).shown == 0) {
    frame->GetWindow().SendCommand(1013);
    FinishQueuedWork();
  }
  OoGraphWindow* window = model_graph_probe::GraphWindowOf(view);
  ASSERT_NE(window, nullptr);
  // A main window of a width at which a pixel of the plot falls on the
  // centre exactly (a person moves the pointer until the Crosshairs Window
  // reads so).
  OoPoint pixel{0, 0};
  bool exact = false;
  for (int width = 1100; width <= 1200 && !exact; ++width) {
    top->SetSize(0, 0, width, 800);
    FinishQueuedWork();
    exact = model_graph_probe::NearestPixel(*window, 0, 1, 0.0, 0.0, pixel) < 1e-12;
  }
  ASSERT_TRUE(exact) << "no pixel on the centre";
  const std::string prediction = model_graph_probe::PointAt(*view, pixel);
  // coef(fit)[1]: the fitted Yield at the centre, 80.06; the five centre
  // runs under the pointer average (78.9 + 81.2 + 80.6 + 79.3 + 80.3) / 5 =
  // 80.06 as well, though the sheet holds them at runs 4, 5, 6, 8 and 12.
  EXPECT_NE(prediction.find("Prediction 80.06\n"), std::string::npos) << prediction;
  EXPECT_NE(prediction.find("Observed (avg) 80.06"), std::string::npos) << prediction;
  // A click there puts a flag on the centre.
  wxUIActionSimulator input;
  input.MouseClick();
  FinishQueuedWork();
  Picture("main-path-4-contour.png");
}

void MainPath::OptimiseTheYield() {
  ASSERT_EQ(ClickTreeRow("Numerical"), kNodeNumericalCriteria);
  wxWindow* criteria = pane->GetCurrentView()->GetWindow()->GetPeer();
  ASSERT_NO_FATAL_FAILURE(ChooseIn(criteria, kOptiCriteriaList, "Yield"));
  ASSERT_NO_FATAL_FAILURE(ChooseIn(criteria, kOptiGoalCombo, "maximize"));
  // The limits offered: the observed range of Yield.
  EXPECT_EQ(ShownText(criteria, kOptiLowerLimit), "69.8");
  EXPECT_EQ(ShownText(criteria, kOptiUpperLimit), "81.2");
  Picture("main-path-5-criteria.png");
  ASSERT_EQ(ClickTab("Solutions"), kNodeNumericalSolutions);
}

void MainPath::ExpectTheSolution(bool asTheScript) {
  // The solutions as a report, by the report button of the results' palette.
  ASSERT_TRUE(PumpUntil([] { return ShownControl(kOptiReportCommand) != nullptr; }, 5000));
  ClickMiddleOf(ShownControl(kOptiReportCommand));
  auto* results = dynamic_cast<OoOptiResultsView*>(pane->GetCurrentView());
  ASSERT_NE(results, nullptr);
  FinishQueuedWork();
  Picture(asTheScript ? "main-path-5-solutions.png" : "main-path-6-solutions.png");
  const std::vector<std::vector<std::string>> shown = CopiedRows(*results->GetWindow()->GetPeer());
  const std::vector<std::vector<std::string>> exported =
      HtmlRows(testsupport::ReadFileBytes((folder / "solutions.html").string()));
  // The limits, then the first solution. R: the stationary point of the
  // fitted equation, solve(matrix(c(2 * b[4], b[6], b[6], 2 * b[5]), 2), -b[2:3])
  // with b <- coef(fit) = (0.0672810, 0.2315859) coded, Time 85.336405,
  // Temp 176.15793, Yield 80.275135 there, desirability (80.275135 - 69.8) / 11.4
  // = 0.91887151. The search stops on the flat top: the factors within 0.005.
  const std::vector<std::string> limits = RowOf(shown, "Yield", "Name");
  ASSERT_GE(limits.size(), 4u);
  EXPECT_EQ(limits[1], "maximize");
  ExpectCell(limits, RowOf(exported, "Yield", "Name"), 2, 69.8);
  ExpectCell(limits, RowOf(exported, "Yield", "Name"), 3, 81.2);
  const std::vector<std::string> first = RowOf(shown, "1", "Number");
  const std::vector<std::string> script = RowOf(exported, "1", "Number");
  ASSERT_GE(first.size(), 5u);
  // The first search of the sitting draws the same starting points as the
  // script's (one generator per thread, seeded once); a search after the
  // study is opened again draws the next ones, and stops elsewhere on the
  // flat top.
  if (asTheScript) {
    EXPECT_EQ(first, script);
  }
  EXPECT_NEAR(std::stod(first[1]), 85.336405, 0.005);
  EXPECT_NEAR(std::stod(first[2]), 176.15793, 0.005);
  ExpectShownValue(first[3], 80.275135);
  ExpectShownValue(first[4], 0.91887151);
}

}  // namespace

TEST_F(MainPath, ACentralCompositeStudyTypedFittedAndOptimised) {
  ASSERT_NO_FATAL_FAILURE(RunTheStudyByScript());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn(""));
  ASSERT_NO_FATAL_FAILURE(BuildTheDesign());

  ASSERT_NO_FATAL_FAILURE(TypeTheYields());

  // Step 3: the response's analysis: no transform, the model, the ANOVA.
  ASSERT_NO_FATAL_FAILURE(ExpectTheAnova(true));

  // Step 4: the Model Graphs tab.
  ASSERT_NO_FATAL_FAILURE(ExpectTheContour());

  // Step 5: Numerical optimization, Yield maximized between its observed
  // extremes (the limits offered), then the solutions.
  ASSERT_NO_FATAL_FAILURE(OptimiseTheYield());
  ASSERT_NO_FATAL_FAILURE(ExpectTheSolution(true));

  // Step 6: Save As a new design file, the study closed and opened again:
  // the same ANOVA and solution, no model fitted anew.
  const fs::path saved = folder / "sitting.vqpx";
  const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = saved.string();
    answer.filterIndex = 0;
    return answer;
  });
  // The typed yields and the goal are changes of the study.
  EXPECT_TRUE(app.GetDocument()->IsModified());
  boxes.Clear();
  frame->GetWindow().SendCommand(kCmdFileSaveAs);
  FinishQueuedWork();
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_FALSE(app.GetDocument()->IsModified());
  frame->GetWindow().SendCommand(kCmdFileOpen);
  SetFileDialogRunner(previous);
  ASSERT_TRUE(PumpUntil([&] { return DesignView() != nullptr; }, 5000));
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  ASSERT_NO_FATAL_FAILURE(ExpectTheAnova(false));
  ASSERT_EQ(ClickTreeRow("Numerical"), kNodeNumericalCriteria);
  ASSERT_EQ(ClickTab("Solutions"), kNodeNumericalSolutions);
  ASSERT_NO_FATAL_FAILURE(ExpectTheSolution(false));

  // Step 7: every dialog of the sitting lay inside the screen, nothing was
  // written on standard error, and Exit after the save asks nothing.
  EXPECT_FALSE(dialogs.shown.empty());
  const wxRect screen = wxDisplay(0u).GetGeometry();
  for (const auto& [title, rect] : dialogs.shown) EXPECT_TRUE(screen.Contains(rect)) << title;
  boxes.Clear();
  frame->GetWindow().SendCommand(kCmdAppExit);
  PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
  EXPECT_FALSE(frame->GetWindow().IsAlive());
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  delete wxLog::SetActiveTarget(m_testLog);
  m_testLog = nullptr;
  EXPECT_EQ(m_stderr->Text(), "");
}

// ---------------------------------------------------------------- window corrections

namespace {

// The filtration rates of a 2^4 pilot-plant study by standard order (A
// temperature, B pressure, C concentration, D stirring rate), a textbook
// screening example whose large effects are A, C, D, AC and AD.
constexpr double kRateByStd[] = {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96};

constexpr const char* kScreeningDescription = R"(<!DOCTYPE VQXXMLDoc SYSTEM "VQXXMLDoc.DTD">
<VQXXMLDoc name="screening.vqpx" creator="VQ10" version="10.0.7.0">
  <designInfo studyType="Factorial" studySubType="Randomized" designType="Factorial2" noOfRuns="0" noOfFactors="4" noOfResponses="1" />
  <blockInfo />
  <factorInfo>
    <factor id="A" name="Temperature" unit="" type="Numeric"><numeric format="General" low="-1" high="1" stdDev="0" /></factor>
    <factor id="B" name="Pressure" unit="" type="Numeric"><numeric format="General" low="-1" high="1" stdDev="0" /></factor>
    <factor id="C" name="Concentration" unit="" type="Numeric"><numeric format="General" low="-1" high="1" stdDev="0" /></factor>
    <factor id="D" name="Stirring" unit="" type="Numeric"><numeric format="General" low="-1" high="1" stdDev="0" /></factor>
  </factorInfo>
  <constraintInfo />
  <responseInfo>
    <response id="1" name="Rate" unit="" type="Normal" format="General" modelBase="Polynomial" stdDevSource="ANOVA" stdDev="0" />
  </responseInfo>
  <designModel terms="0" />
  <optimization models="0" />
  <buildInfo />
</VQXXMLDoc>
)";

}  // namespace

void MainPath::SaveTheScreeningStudy() {
  testsupport::WriteFileBytes((folder / "screening.vqpx").string(), kScreeningDescription);
  ASSERT_NO_FATAL_FAILURE(RunScript("build",
                                    "<scriptLine command=\"BuildDesign\" stringArg=\"screening.vqpx\"/>\n"
                                    "<scriptLine command=\"ExportDesign\" stringArg=\"built\"/>\n"));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((folder / "built.vqpx").c_str(), pugi::parse_default | pugi::parse_doctype));
  int runs = 0;
  for (pugi::xml_node run : doc.document_element().children("run")) {
    const int std = run.attribute("stdNo").as_int();
    ASSERT_GE(std, 1);
    ASSERT_LE(std, 16);
    run.child("resVal").text().set(kRateByStd[std - 1]);
    ++runs;
  }
  ASSERT_EQ(runs, 16);
  ASSERT_TRUE(doc.save_file((folder / "rates.vqpx").c_str()));
  ASSERT_NO_FATAL_FAILURE(
      RunScript("fit",
                "<scriptLine command=\"OpenDesignFile\" stringArg=\"rates.vqpx\"/>\n"
                "<scriptLine command=\"SetResponseModel\" stringArg=\"A+C+D+AC+AD\"/>\n"
                "<scriptLine command=\"ResponseAnalysisSelectionType\" stringArg=\"Manual\"/>\n"
                "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"
                "<scriptLine command=\"SetOptiNumCriteria\"><scriptData><criteria modType=\"Response\" "
                "id=\"1\" goal=\"Maximize\" limitLow=\"43\" limitHigh=\"104\"/></scriptData></scriptLine>\n"
                "<scriptLine command=\"ExportOptiNumSolutions\" stringArg=\"solutions.html\"/>\n"
                "<scriptLine command=\"ExportDesign\" stringArg=\"study.vqpx\"/>\n"));
}

OoDesignLayout* MainPath::ShowTheDesignLayout() {
  EXPECT_EQ(ClickTreeRow("Design"), kNodeDesign);
  if (!PumpUntil([&] { return DesignView() != nullptr && DesignView()->GetDesignToolPage() != nullptr; }, 3000))
    return nullptr;
  OoWnd* button = DesignView()->GetDesignToolPage()->GetButton(0);
  if (button == nullptr || !PumpUntil([&] { return button->GetPeer()->IsShownOnScreen(); })) return nullptr;
  wxGetTopLevelParent(button->GetPeer())->Raise();
  FinishQueuedWork();
  ClickMiddleOf(button->GetPeer());
  PumpUntil([&] { return dynamic_cast<OoDesignLayout*>(DesignView()->GetWindow()) != nullptr; }, 3000);
  // The main window active again, as a window manager makes it on the next
  // click in it: the sheet's cells take the keys, not the palette.
  wxGetTopLevelParent(DesignView()->GetWindow()->GetPeer())->Raise();
  FinishQueuedWork();
  return dynamic_cast<OoDesignLayout*>(DesignView()->GetWindow());
}

void MainPath::SaveAs(const std::string& name) {
  const fs::path path = folder / name;
  const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = path.string();
    answer.filterIndex = 0;
    return answer;
  });
  frame->GetWindow().SendCommand(kCmdFileSaveAs);
  SetFileDialogRunner(previous);
  FinishQueuedWork();
  EXPECT_TRUE(fs::exists(path)) << name;
}

namespace {

// The first response column of a run sheet's table.
int FirstResponseColumn(const OoDesignTable& table) {
  for (int column = 0; column < table.GetExtent().columns; ++column)
    if (table.GetColumnKind(column) == kColumnResponse) return column;
  return -1;
}

}  // namespace

// A fitted study opened from the command line, its ANOVA, the solutions, a
// value typed into the run sheet and undone, Save As, the evaluation of the
// two-factor interactions, the run sheet again, Save As again: New Design
// then opens the design-build window.
TEST_F(MainPath, NewDesignAfterEditsAndSavesOfAFittedStudyOpensTheBuildWindow) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("study.vqpx"));
  ClickTreeRow(TreeRow("R1"));
  ASSERT_EQ(ClickTab("ANOVA"), kNodeAnova);
  ASSERT_EQ(ClickTreeRow("Numerical"), kNodeNumericalCriteria);
  ASSERT_EQ(ClickTab("Solutions"), kNodeNumericalSolutions);

  OoDesignLayout* grid = ShowTheDesignLayout();
  ASSERT_NE(grid, nullptr);
  const OoDesignTable& table = *DesignView()->GetTable();
  const int column = FirstResponseColumn(table);
  ASSERT_GE(column, 0);
  OoValue before;
  table.GetCell(column, 0, before);
  ASSERT_NO_FATAL_FAILURE(ClickCell(*grid, column, 0));
  auto* editor = grid->GetCellCursor().GetEditText()->GetPeer();
  ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
  wxUIActionSimulator input;
  input.Text("999");
  input.Char(WXK_RETURN);
  FinishQueuedWork();
  OoValue typed;
  table.GetCell(column, 0, typed);
  EXPECT_EQ(typed.ToDouble(), 999.0);
  frame->GetWindow().SendCommand(kEditUndo);
  FinishQueuedWork();
  OoValue undone;
  DesignView()->GetTable()->GetCell(column, 0, undone);
  EXPECT_EQ(undone.ToDouble(), before.ToDouble());

  ClickTreeRow(TreeRow("R1"));
  ASSERT_EQ(ClickTab("ANOVA"), kNodeAnova);
  ASSERT_NO_FATAL_FAILURE(SaveAs("first.vqpx"));
  ASSERT_EQ(ClickTreeRow("Evaluation"), kNodeEvaluationModel);
  ASSERT_NO_FATAL_FAILURE(ChooseIn(pane->GetCurrentView()->GetWindow()->GetPeer(), kProcessOrderCombo, "2FI"));
  ASSERT_EQ(ClickTab("Results"), kNodeEvaluationResults);
  ASSERT_NE(ShowTheDesignLayout(), nullptr);
  ASSERT_NO_FATAL_FAILURE(SaveAs("second.vqpx"));

  boxes.Clear();
  frame->GetWindow().SendCommand(kCmdFileNew);
  EXPECT_TRUE(PumpUntil([&] { return frame->GetBuilderHost() != nullptr; }, 3000));
  Picture("new-design-after-edits.png");
}

namespace {

// The ANOVA of the screening study by the chosen model A + C + D + AC + AD:
// the sums of squares of the five terms and the model, the model's F.
struct FiveTermAnova {
  double model, a, c, d, ac, ad, f;
};

// The rates as measured. R: anova(lm(y ~ A + C + D + A:C + A:D)) on the 2^4
// (orthogonal: sequential = partial) gives A 1870.5625, C 390.0625, D
// 855.5625, AC 1314.0625, AD 1105.5625, the model 5535.8125 on 5 df, F
// 56.74119, the residual on 10 df.
constexpr FiveTermAnova kMeasuredAnova{5535.8125, 1870.5625, 390.0625, 855.5625, 1314.0625, 1105.5625, 56.74119};
// Run 1 corrected from 45 to 47. R: y[1] <- 47, the same call: A 1827.5625,
// C 370.5625, D 826.5625, AC 1278.0625, AD 1139.0625, the model 5441.8125
// on 5 df, F 56.50162.
constexpr FiveTermAnova kCorrectedAnova{5441.8125, 1827.5625, 370.5625, 826.5625, 1278.0625, 1139.0625, 56.50162};

void ExpectTheFiveTermAnova(const std::vector<std::vector<std::string>>& shown, const FiveTermAnova& known) {
  for (const auto& [source, ss] : std::vector<std::pair<const char*, double>>{{"Model", known.model},
                                                                              {"A-Temperature", known.a},
                                                                              {"C-Concentration", known.c},
                                                                              {"D-Stirring", known.d},
                                                                              {"AC", known.ac},
                                                                              {"AD", known.ad}}) {
    SCOPED_TRACE(source);
    const std::vector<std::string> row = RowOf(shown, source);
    ASSERT_GE(row.size(), 5u);
    ExpectShownValue(row[1], ss);
  }
  ExpectShownValue(RowOf(shown, "Model").at(2), 5);
  ExpectShownValue(RowOf(shown, "Model").at(4), known.f);
  ExpectShownValue(RowOf(shown, "Residual").at(2), 10);
  EXPECT_TRUE(RowOf(shown, "B-Pressure").empty());
}

}  // namespace

void MainPath::OpenInTheWindow(const std::string& name) {
  const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = (folder / name).string();
    answer.filterIndex = 0;
    return answer;
  });
  frame->GetWindow().SendCommand(kCmdFileOpen);
  SetFileDialogRunner(previous);
  ASSERT_TRUE(PumpUntil([&] { return DesignView() != nullptr; }, 5000));
}

void MainPath::TypeIntoTheResponseOfRun(int stdOrder, const std::string& text) {
  TypeIntoTheColumnOfRun(kColumnResponse, stdOrder, text);
}

void MainPath::TypeIntoTheColumnOfRun(OoDesignColumnKind kind, int stdOrder, const std::string& text) {
  OoDesignLayout* grid = ShowTheDesignLayout();
  ASSERT_NE(grid, nullptr);
  const OoDesignTable& table = *DesignView()->GetTable();
  const int column = kind == kColumnResponse ? FirstResponseColumn(table) : table.GetColumnIndexOfKind(kind);
  const int stdColumn = table.GetColumnIndexOfKind(kColumnStdOrder);
  ASSERT_GE(column, 0);
  ASSERT_GE(stdColumn, 0);
  int row = -1;
  for (int r = 0; r < table.GetExtent().rows && row < 0; ++r) {
    OoValue std;
    table.GetCell(stdColumn, r, std);
    if (std.ToDouble() == stdOrder) row = r;
  }
  ASSERT_GE(row, 0);
  ASSERT_NO_FATAL_FAILURE(ClickCell(*grid, column, row));
  auto* editor = grid->GetCellCursor().GetEditText()->GetPeer();
  ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
  wxUIActionSimulator input;
  input.Text(text.c_str());
  input.Char(WXK_RETURN);
  FinishQueuedWork();
}

void MainPath::ExpectTheShownAnova(const std::string& picture, const FiveTermAnova& known) {
  SCOPED_TRACE(picture);
  boxes.Clear();
  ClickTreeRow(TreeRow("R1"));
  ASSERT_EQ(ClickTab("ANOVA"), kNodeAnova);
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  auto* anova = dynamic_cast<OoAnovaView*>(pane->GetCurrentView());
  ASSERT_NE(anova, nullptr);
  Picture(picture);
  ExpectTheFiveTermAnova(CopiedRows(*anova->GetWindow()->GetPeer()), known);
}

// The fitted study's first run corrected in the run sheet: the ANOVA refits
// the chosen terms at once, and Save As and Open, as XML and as a binary
// file, keep them.
TEST_F(MainPath, ACorrectedValueKeepsTheChosenModelThroughSaveAndOpen) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("study.vqpx"));
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(1, "47"));
  const auto expectTheAnova = [&](const std::string& picture) { ExpectTheShownAnova(picture, kCorrectedAnova); };
  ASSERT_NO_FATAL_FAILURE(expectTheAnova("corrected-anova.png"));
  const auto openInTheWindow = [&](const std::string& name) { OpenInTheWindow(name); };
  // The window saves the study as XML; the binary file of the same study is
  // the headless program's export of it.
  ASSERT_NO_FATAL_FAILURE(SaveAs("corrected.vqpx"));
  ASSERT_NO_FATAL_FAILURE(openInTheWindow("corrected.vqpx"));
  ASSERT_NO_FATAL_FAILURE(expectTheAnova("corrected-anova-reopened.png"));
  ASSERT_NO_FATAL_FAILURE(RunScript("binary",
                                    "<scriptLine command=\"OpenDesignFile\" stringArg=\"corrected.vqpx\"/>\n"
                                    "<scriptLine command=\"ExportDesign\" stringArg=\"corrected.vq8\"/>\n"));
  ASSERT_NO_FATAL_FAILURE(openInTheWindow("corrected.vq8"));
  ASSERT_NO_FATAL_FAILURE(expectTheAnova("corrected-anova-binary.png"));
}

// Escape in the run sheet's cell editor: the typed text goes, the editor
// shows the cell's value again, and moving on stores nothing.
TEST_F(MainPath, EscapeInACellEditorKeepsTheOldValue) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("study.vqpx"));
  OoDesignLayout* grid = ShowTheDesignLayout();
  ASSERT_NE(grid, nullptr);
  const OoDesignTable& table = *DesignView()->GetTable();
  const int column = FirstResponseColumn(table);
  ASSERT_GE(column, 0);
  OoValue before;
  table.GetCell(column, 0, before);
  ASSERT_NO_FATAL_FAILURE(ClickCell(*grid, column, 0));
  auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetCellCursor().GetEditText()->GetPeer());
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
  const std::string shown = editor->GetValue().utf8_string();
  wxUIActionSimulator input;
  input.Text("999");
  FinishQueuedWork();
  EXPECT_NE(editor->GetValue().utf8_string(), shown);
  input.Char(WXK_ESCAPE);
  FinishQueuedWork();
  EXPECT_EQ(editor->GetValue().utf8_string(), shown);
  EXPECT_TRUE(editor->HasFocus());
  input.Char(WXK_DOWN);
  FinishQueuedWork();
  OoValue after;
  table.GetCell(column, 0, after);
  EXPECT_EQ(after.ToDouble(), before.ToDouble());
  EXPECT_FALSE(DesignView()->GetTable()->CanUndo());
}

// The tree's title of a response follows its state as soon as the run sheet
// is left: "(Analyzed)" goes with the results a corrected value dropped, and
// comes back once the ANOVA fitted the chosen terms again.
TEST_F(MainPath, TheTreeTitleFollowsTheResponsesStateWhenTheRunSheetIsLeft) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("study.vqpx"));
  const auto responseTitle = [&] {
    const int row = TreeRow("R1");
    return row < 0 ? std::string() : tree->GetNodes()[static_cast<std::size_t>(row)].text;
  };
  EXPECT_EQ(responseTitle(), "R1:Rate (Analyzed)");
  OoDesignLayout* grid = ShowTheDesignLayout();
  ASSERT_NE(grid, nullptr);
  const int column = FirstResponseColumn(*DesignView()->GetTable());
  ASSERT_NO_FATAL_FAILURE(ClickCell(*grid, column, 0));
  auto* editor = grid->GetCellCursor().GetEditText()->GetPeer();
  ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
  wxUIActionSimulator input;
  input.Text("47");
  input.Char(WXK_RETURN);
  FinishQueuedWork();
  ASSERT_EQ(ClickTreeRow("Summary"), kNodeSummary);
  EXPECT_EQ(responseTitle(), "R1:Rate");
  ClickTreeRow(TreeRow("R1"));
  ASSERT_EQ(ClickTab("ANOVA"), kNodeAnova);
  FinishQueuedWork();
  EXPECT_EQ(responseTitle(), "R1:Rate (Analyzed)");
}

namespace {

// The number before the word in the text ("with 4 additional Center Points"), 0 without the word.
int CountBefore(const std::string& text, const std::string& word) {
  const std::size_t at = text.find(word);
  if (at == std::string::npos) return 0;
  std::size_t start = text.rfind(' ', at - 2);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stoi(text.substr(start, at - 1 - start));
}

}  // namespace

// The Design Wizard's Finish hands its choice to the main frame (the result in
// the document, then the build command); the build pages take it whole: each
// option the runs page offers for four answer sets, built with Continue on
// every page, gives the run sheet the option's text describes (its runs, its
// centre points).
TEST_F(MainPath, TheDesignWizardsChoiceReachesTheRunSheet) {
  ASSERT_NO_FATAL_FAILURE(StartProgramOn(""));
  struct Answers {
    int purpose;
    int factors;
    int budget;
  };
  for (const Answers& a : {Answers{0, 4, 12}, Answers{1, 5, 20}, Answers{0, 6, 20}, Answers{2, 3, 16}}) {
    std::vector<WizardDesignOption> offered{LookupGoalDesign(a.purpose, a.factors, a.budget)};
    const WizardDesignOption alternative = FindAlternativeDesign(a.factors, a.budget);
    if (alternative.HasDesign() && !(alternative == offered.front())) offered.push_back(alternative);
    for (const WizardDesignOption& option : offered) {
      const std::string text = WizardOptionInfoText(option, a.factors, a.budget);
      auto choices = std::make_shared<DesignChoices>();
      choices->nature = 1;
      choices->purpose = a.purpose;
      choices->hardToChange = 1;
      choices->factorTypes = 0;
      choices->factorCount = a.factors;
      choices->runBudget = a.budget;
      choices->selectedOption = option;
      auto result = std::make_shared<OoDesignWizardResult>();
      BuildWizardResults(choices, result);
      GetDocument().SetWizardResult(result);
      frame->GetWindow().SendCommand(kCmdOpenBuildAsking);
      ASSERT_TRUE(PumpUntil([&] { return frame->GetBuilderHost() != nullptr; }, 3000)) << text;
      auto* host = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
      ASSERT_NE(host, nullptr);
      ASSERT_TRUE(PumpUntil([&] {
        auto* built = dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
        return built != nullptr && built->GetPage() != nullptr;
      })) << text;
      OoDesignBuildWindow& window = *dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
      for (int step = 0; step < 6 && frame->GetBuilderHost() != nullptr; ++step)
        ASSERT_NO_FATAL_FAILURE(PressContinue(window)) << text;
      ASSERT_TRUE(PumpUntil([&] { return DesignView() != nullptr; }, 5000)) << text;
      FinishQueuedWork();
      const OoDesignTable& sheet = *DesignView()->GetTable();
      const std::size_t runsAt = text.find("Runs: ");
      ASSERT_NE(runsAt, std::string::npos) << text;
      EXPECT_EQ(sheet.GetExtent().rows, std::stoi(text.substr(runsAt + 6))) << text;
      // The centre runs: every factor at the middle of its range, 0 in the coded units of -1..1.
      std::vector<int> factorColumns;
      for (int column = 0; column < sheet.GetExtent().columns; ++column)
        if (sheet.GetColumnKind(column) == kColumnFactor) factorColumns.push_back(column);
      EXPECT_EQ(factorColumns.size(), static_cast<std::size_t>(a.factors)) << text;
      int centres = 0;
      for (int row = 0; row < sheet.GetExtent().rows; ++row) {
        bool centre = true;
        for (int column : factorColumns) {
          OoValue value;
          sheet.GetCell(column, row, value);
          centre = centre && value.ToDouble() == 0.0;
        }
        centres += centre ? 1 : 0;
      }
      // A regular two-level factorial's centre runs are the additional ones the text names (the response surface
      // designs hold their own).
      if (option.designCode == 1) {
        EXPECT_EQ(centres, CountBefore(text, "additional Center Points")) << text;
      }
      Picture("main-path-wizard-" + std::to_string(a.purpose) + "-" + std::to_string(a.factors) + "-" +
              std::to_string(option.runs) + "-" + std::to_string(option.designCode) + ".png");
    }
  }
}

// The Design Wizard run from its command with the user's answers clicked
// page by page: Screening, Factorial / RSM, no hard-to-change factors, all
// numeric, 4 factors and 12 runs; option 1 reads "Regular Two-Level Factorial
// Design with 4 additional Center Points." with "Runs: 12", and after Finish
// and Continue on every build page the run sheet holds 12 runs, 4 of them at
// the centre (the 2^4 half fraction's 8 corners and the 4 centre points).
TEST_F(MainPath, TheDesignWizardsPagesBuildTheOptionTheyRecommend) {
  ASSERT_NO_FATAL_FAILURE(StartProgramOn(""));
  std::string shownOption;
  bool finished = false;
  SetDesignWizardStartHook([&](OoPropertySheet& sheet) {
    wxTheApp->CallAfter([&] {
      PumpUntil([&] { return sheet.GetBox() != nullptr && sheet.GetBox()->IsShownOnScreen(); });
      wxWindow* box = sheet.GetBox();
      const auto page = [&]() -> OoBuildBasePage& {
        return dynamic_cast<OoBuildBasePage&>(sheet.GetPage(sheet.GetActiveIndex()));
      };
      const auto control = [&](int id) {
        OoWnd* found = page().FindControl(id);
        return found != nullptr ? found->GetPeer() : nullptr;
      };
      const auto answer = [&](int radio) {
        ASSERT_NE(control(radio), nullptr) << radio;
        ClickMiddleOf(control(radio));
        ClickMiddleOf(box->FindWindow(wxID_FORWARD));
        FinishQueuedWork();
      };
      for (int radio : {kWizardScreening, kWizardFactorialRsm, kWizardHtcNo, kWizardAllNumeric})
        ASSERT_NO_FATAL_FAILURE(answer(radio));
      ASSERT_NE(control(kWizardRunList), nullptr);
      // The runs page's own lists (the components page has a count list of the same id).
      ASSERT_NO_FATAL_FAILURE(ChooseIn(control(kWizardRunList)->GetParent(), kWizardCountList, "4"));
      ASSERT_NO_FATAL_FAILURE(ChooseIn(control(kWizardRunList)->GetParent(), kWizardRunList, "12"));
      shownOption = control(kWizardInfo)->GetLabel().utf8_string();
      ClickMiddleOf(control(kWizardRecommendedButton));
      ClickMiddleOf(box->FindWindow(wxID_OK));
      finished = true;
    });
  });
  frame->GetWindow().SendCommand(kCmdDesignWizard);
  SetDesignWizardStartHook(nullptr);
  ASSERT_TRUE(finished);
  EXPECT_NE(shownOption.find("Regular Two-Level Factorial Design with 4 additional Center Points."), std::string::npos)
      << shownOption;
  EXPECT_NE(shownOption.find("Runs: 12"), std::string::npos) << shownOption;
  ASSERT_TRUE(PumpUntil([&] { return frame->GetBuilderHost() != nullptr; }, 3000));
  auto* host = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    auto* built = dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
    return built != nullptr && built->GetPage() != nullptr;
  }));
  OoDesignBuildWindow& window = *dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
  for (int step = 0; step < 6 && frame->GetBuilderHost() != nullptr; ++step)
    ASSERT_NO_FATAL_FAILURE(PressContinue(window));
  ASSERT_TRUE(PumpUntil([&] { return DesignView() != nullptr; }, 5000));
  FinishQueuedWork();
  const OoDesignTable& sheet = *DesignView()->GetTable();
  EXPECT_EQ(sheet.GetExtent().rows, 12);
  int factors = 0;
  int centres = 0;
  for (int row = 0; row < sheet.GetExtent().rows; ++row) {
    bool centre = true;
    factors = 0;
    for (int column = 0; column < sheet.GetExtent().columns; ++column) {
      if (sheet.GetColumnKind(column) != kColumnFactor) continue;
      ++factors;
      OoValue value;
      sheet.GetCell(column, row, value);
      centre = centre && value.ToDouble() == 0.0;
    }
    centres += centre ? 1 : 0;
  }
  EXPECT_EQ(factors, 4);
  EXPECT_EQ(centres, 4);
  Picture("main-path-wizard-pages-4-12.png");
}

// A study of two three-level categoric factors opened and analysed, then
// File > New Design answered No to "Use previous design info?": the Factorial
// tab's 5 factors in 8 runs (the 2^(5-2) fraction) show their aliases in the
// new factors' own names ("[A] = A + BD"), with nothing of the study before
// ("[A[1]] = A[1] + B[1]D"), on the evaluation page and in the Evaluation
// node after Finish.
TEST_F(MainPath, ANewDesignAfterACategoricStudyNamesItsOwnFactors) {
  {
    OoDesign before;
    testsupport::DesignBuilder(before)
        .Study(kStudyFactorial)
        .Type(kDesignFullFactorial)
        .Categoric(2, 3)
        .Rows({{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})
        .Responses(1)
        .ResponseValues(0, {3.0, 5.0, 4.0, 6.0, 9.0, 7.0, 5.0, 8.0, 6.5})
        .Build();
    before.SetUserModel(OoUserModel("A B"));
    ASSERT_TRUE(SaveXmlDocument(before, OoFileName((folder / "categoric.vqpx").string())));
  }
  ASSERT_NO_FATAL_FAILURE(RunScript("fit-categoric",
                                    "<scriptLine command=\"OpenDesignFile\" stringArg=\"categoric.vqpx\"/>\n"
                                    "<scriptLine command=\"SetResponseModel\" stringArg=\"A+B\"/>\n"
                                    "<scriptLine command=\"ResponseAnalysisSelectionType\" stringArg=\"Manual\"/>\n"
                                    "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"
                                    "<scriptLine command=\"ExportDesign\" stringArg=\"fitted\"/>\n"));
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("fitted.vqpx"));
  ClickTreeRow(TreeRow("R1"));
  ASSERT_EQ(ClickTab("ANOVA"), kNodeAnova);
  FinishQueuedWork();
  boxes.Clear();
  boxes.answer = 0;
  frame->GetWindow().SendCommand(kCmdFileNew);
  boxes.answer = 1;
  ASSERT_TRUE(PumpUntil([&] { return frame->GetBuilderHost() != nullptr; }, 3000));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Use previous design info?"});
  auto* host = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    auto* built = dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
    return built != nullptr && built->GetCatalog() != nullptr;
  }));
  OoDesignBuildWindow& window = *dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
  ASSERT_NO_FATAL_FAILURE(build_clicks::ChooseByClicks(window, kStudyFactorial, "   Regular Two-Level"));
  ASSERT_TRUE(PumpUntil([&] { return dynamic_cast<OoFactorialEntry*>(window.GetPage()) != nullptr; }));
  OoFactorialGrid* grid = static_cast<OoFactorialEntry*>(window.GetPage())->GetGrid();
  // The cell of 5 factors in 8 runs.
  const OoRect cell = grid->Controller().GetLayout().GetCellRect(3, 1);
  build_clicks::Click(grid->GetPeer(), wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return window.GetContext().GetFactorCount() == 5; }));
  ASSERT_EQ(window.GetContext().GetCurrentBuilder()->GetFractionFactorCount(), 3);
  for (int step = 0; step < 6 && dynamic_cast<OoEvaluationEntry*>(window.GetPage()) == nullptr; ++step)
    ASSERT_NO_FATAL_FAILURE(PressContinue(window));
  auto* page = dynamic_cast<OoEvaluationEntry*>(window.GetPage());
  ASSERT_NE(page, nullptr) << (boxes.Texts().empty() ? std::string() : boxes.Texts().front());
  ASSERT_NE(page->GetReport(), nullptr);
  const auto expectOwnNames = [](OoExportable& report, const std::string& where) {
    int aliases = 0;
    for (const std::string& line : testsupport::SplitReportLines(testsupport::WriteTabText(report))) {
      // A factor letter with a level number ("A[1]"); a footnote mark ("[1]") alone is not one.
      EXPECT_FALSE(std::regex_search(line, std::regex("[A-E]\\[[0-9]+\\]"))) << where << ": " << line;
      if (line.find("[A] = A") != std::string::npos) ++aliases;
    }
    EXPECT_EQ(aliases, 1) << where;
  };
  expectOwnNames(*page->GetReport(), "evaluation page");
  for (int step = 0; step < 6 && frame->GetBuilderHost() != nullptr; ++step)
    ASSERT_NO_FATAL_FAILURE(PressContinue(window));
  ASSERT_TRUE(PumpUntil([&] { return DesignView() != nullptr; }, 5000));
  ASSERT_EQ(ClickTreeRow("Evaluation"), kNodeEvaluationModel);
  ASSERT_EQ(ClickTab("Results"), kNodeEvaluationResults);
  FinishQueuedWork();
  auto* evaluation = dynamic_cast<OoEvaluationResultsView*>(pane->GetCurrentView());
  ASSERT_NE(evaluation, nullptr);
  ASSERT_NE(evaluation->GetReport(), nullptr);
  expectOwnNames(*evaluation->GetReport(), "Evaluation node");
  Picture("main-path-fraction-after-categoric.png");
}

// File > New Design left by Back on its first page, then File > Save As: the
// empty study has nothing to write, and the box says so in plain words; no
// file dialog asks for a name and no file is written.
TEST_F(MainPath, SaveAsAfterACancelledNewDesignSaysThereIsNothingToSave) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("study.vqpx"));
  frame->GetWindow().SendCommand(kCmdFileNew);
  ASSERT_TRUE(PumpUntil([&] { return frame->GetBuilderHost() != nullptr; }, 3000));
  auto* host = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
  ASSERT_NE(host, nullptr);
  wxWindow* back = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    auto* window = dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
    OoWnd* control = window == nullptr || window->GetPage() == nullptr
                         ? nullptr
                         : window->GetPage()->FindChild(OoBaseEntry::kBackId);
    back = control == nullptr ? nullptr : control->GetPeer();
    return back != nullptr && back->IsShownOnScreen();
  }));
  build_clicks::Click(back, wxPoint(back->GetSize().GetWidth() / 2, back->GetSize().GetHeight() / 2));
  ASSERT_TRUE(PumpUntil([&] { return frame->GetBuilderHost() == nullptr; }, 3000));
  ASSERT_FALSE(GetDocument().HasAnalysisTraits());

  int dialogs = 0;
  const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
    ++dialogs;
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = (folder / "empty.vqpx").string();
    return answer;
  });
  boxes.Clear();
  frame->GetWindow().SendCommand(kCmdFileSaveAs);
  SetFileDialogRunner(previous);
  FinishQueuedWork();
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"There is no design to save. Build a new design or open a design file first."});
  EXPECT_EQ(dialogs, 0);
  EXPECT_FALSE(fs::exists(folder / "empty.vqpx"));
}

// A value outside a component's range typed into the run sheet of a mixture
// whose components have no names: the message names the component by its
// letter, and the cell keeps its value.
TEST_F(MainPath, AnOutOfRangeComponentValueNamesTheComponentByItsLetter) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyMixture)
      .Type(kDesignSimplexLattice)
      .Components({{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}})
      .MixtureTotal(1.0)
      .Responses(1)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}})
      .Build();
  design.GetResponse(0)->SetName("Strength");
  design.dictionary->SetDesignKind(kStudyMixture, kDesignSimplexLattice, 0);
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName((folder / "mixture.vqpx").string())));
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("mixture.vqpx"));

  OoDesignLayout* grid = ShowTheDesignLayout();
  ASSERT_NE(grid, nullptr);
  const OoDesignTable& table = *DesignView()->GetTable();
  int column = 0;
  while (column < table.GetExtent().columns && table.GetColumnKind(column) != kColumnFactor) ++column;
  ASSERT_LT(column, table.GetExtent().columns);
  OoValue before;
  table.GetCell(column, 0, before);
  boxes.Clear();
  ASSERT_NO_FATAL_FAILURE(ClickCell(*grid, column, 0));
  auto* editor = grid->GetCellCursor().GetEditText()->GetPeer();
  ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
  wxUIActionSimulator input;
  input.Text("1000");
  input.Char(WXK_RETURN);
  FinishQueuedWork();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Value [1000] is outside valid range [0 .. 1] for factor A."});
  OoValue after;
  DesignView()->GetTable()->GetCell(column, 0, after);
  EXPECT_EQ(after.ToDouble(), before.ToDouble());
}

// A 2^4 whose five effects a person picks on the half-normal plot in the
// window, then one rate corrected in the run sheet: the ANOVA fits the five
// picked terms again; Undo of the correction gives the first fit's numbers
// with the same terms; the correction made again and saved at once, before
// any analysis step, keeps the terms in the file.
TEST_F(MainPath, FiveEffectsPickedInTheWindowOutliveACorrectedValueItsUndoAndASave) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("rates.vqpx"));
  ClickTreeRow(TreeRow("R1"));
  ASSERT_EQ(ClickTab("Effects"), kNodeEffects);
  auto* effects = dynamic_cast<OoEffectsView*>(pane->GetCurrentView());
  ASSERT_NE(effects, nullptr);
  // The view's menu: Clear All sends every term to the error pool.
  frame->GetWindow().SendCommand(kEffectsMenuClearAll);
  FinishQueuedWork();
  EXPECT_FALSE(effects->GetEditData()->IsSelected(OoUserModel("A").GetTerm(0)));
  for (const char* name : {"A", "C", "D", "AC", "AD"}) {
    SCOPED_TRACE(name);
    auto* window = dynamic_cast<OoEffectsGraphWindow*>(effects->GetWindow());
    ASSERT_NE(window, nullptr);
    const OoModelTerm term = OoUserModel(name).GetTerm(0);
    const int index = effects->GetEditData()->master.IndexOf(term);
    ASSERT_GE(index, 0);
    ASSERT_NO_FATAL_FAILURE(program_clicks::ClickEffect(*window, index));
    EXPECT_TRUE(PumpUntil([&] { return effects->GetEditData()->IsSelected(term); }, 2000));
  }
  Picture("five-effects-picked.png");
  ASSERT_NO_FATAL_FAILURE(ExpectTheShownAnova("picked-anova.png", kMeasuredAnova));

  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(1, "47"));
  ASSERT_NO_FATAL_FAILURE(ExpectTheShownAnova("picked-corrected-anova.png", kCorrectedAnova));

  // Another value typed over the correction and undone at once by Edit >
  // Undo: the corrected rate is back (the rates' sum 1123, 1121 as
  // measured), and the ANOVA fits it with the same five terms.
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(1, "50"));
  ASSERT_TRUE(DesignView()->GetTable()->CanUndo());
  frame->GetWindow().SendCommand(kEditUndo);
  FinishQueuedWork();
  const OoFloatArray& rates = GetDocument().GetDesign().GetResponse(0)->RunValues();
  EXPECT_EQ(std::accumulate(rates.begin(), rates.end(), 0.0), 1123.0) << ::testing::PrintToString(rates);
  ASSERT_NO_FATAL_FAILURE(ExpectTheShownAnova("picked-undone-anova.png", kCorrectedAnova));

  // The measured rate typed back, the study saved at once, before any
  // analysis step, and opened again: the five terms fit the measured rates.
  // The tree's title says what the save fitted.
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(1, "45"));
  ASSERT_NO_FATAL_FAILURE(SaveAs("picked.vqpx"));
  ASSERT_GE(TreeRow("R1"), 0);
  EXPECT_EQ(tree->GetNodes()[static_cast<std::size_t>(TreeRow("R1"))].text, "R1:Rate (Analyzed)");
  // The file lists the fitted model's terms as the headless program's
  // file of the same model does.
  const auto listedTerms = [&](const std::string& name) {
    pugi::xml_document file;
    EXPECT_TRUE(file.load_file((folder / name).c_str(), pugi::parse_default | pugi::parse_doctype)) << name;
    std::vector<std::string> terms;
    for (pugi::xml_node term :
         file.document_element().child("responseModel").child("compModel").children("equationTerm"))
      terms.push_back(term.attribute("term").value());
    return terms;
  };
  const std::vector<std::string> picked = listedTerms("picked.vqpx");
  for (const char* name : {"Intercept", "A", "C", "D", "AC", "AD"})
    EXPECT_NE(std::find(picked.begin(), picked.end(), name), picked.end()) << name;
  EXPECT_EQ(picked, listedTerms("study.vqpx"));
  ASSERT_NO_FATAL_FAILURE(OpenInTheWindow("picked.vqpx"));
  ASSERT_NO_FATAL_FAILURE(ExpectTheShownAnova("picked-saved-anova.png", kMeasuredAnova));

  // The same as a binary file: the correction typed again, saved at once,
  // opened again.
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(1, "47"));
  ASSERT_NO_FATAL_FAILURE(SaveAs("picked.vqp"));
  ASSERT_NO_FATAL_FAILURE(OpenInTheWindow("picked.vqp"));
  ASSERT_NO_FATAL_FAILURE(ExpectTheShownAnova("picked-saved-binary-anova.png", kCorrectedAnova));
}

// The fitted study opened, its first run corrected and saved at once, before
// any analysis node was shown: the file keeps the chosen terms, fitted to
// the corrected rates.
TEST_F(MainPath, ACorrectedValueSavedAtOnceKeepsTheChosenModel) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("study.vqpx"));
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(1, "47"));
  ASSERT_NO_FATAL_FAILURE(SaveAs("corrected-at-once.vqpx"));
  ASSERT_NO_FATAL_FAILURE(OpenInTheWindow("corrected-at-once.vqpx"));
  ASSERT_NO_FATAL_FAILURE(ExpectTheShownAnova("corrected-at-once-anova.png", kCorrectedAnova));
}

// A study whose rates are not measured yet: the tree says "(Empty)" until
// the first rate typed into the run sheet, and the title changes as soon as
// the run sheet is left, without a click on the response's node.
TEST_F(MainPath, TheEmptyTitleGoesWhenTheRunSheetWithAFirstValueIsLeft) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("built.vqpx"));
  const auto responseTitle = [&] {
    const int row = TreeRow("R1");
    return row < 0 ? std::string() : tree->GetNodes()[static_cast<std::size_t>(row)].text;
  };
  EXPECT_EQ(responseTitle(), "R1:Rate (Empty)");
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(1, "45"));
  ASSERT_EQ(ClickTreeRow("Summary"), kNodeSummary);
  EXPECT_EQ(responseTitle(), "R1:Rate");
}

namespace {

// The first response's goal as the design file keeps it: goal, lower and
// upper limit.
std::vector<std::string> SavedResponseGoal(const fs::path& path) {
  pugi::xml_document file;
  EXPECT_TRUE(file.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  const pugi::xml_node criteria = file.select_node("//optimization/criteria[@modType='Response']").node();
  return {criteria.attribute("goal").value(), criteria.attribute("limitLow").value(),
          criteria.attribute("limitHigh").value()};
}

}  // namespace

// The screening study maximized between limits of the user's own, 60 and
// 95, inside the measured rates 43 to 104. A rate typed past the highest
// one, another typed and undone, a typo saved by Ctrl+S and the measured
// rate typed back: the Numerical criteria show the same goal and limits
// each time, and the XML and binary files keep them.
TEST_F(MainPath, AGoalWithTypedLimitsOutlivesACorrectedValueItsUndoAndATypo) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(
      RunScript("goal",
                "<scriptLine command=\"OpenDesignFile\" stringArg=\"study.vqpx\"/>\n"
                "<scriptLine command=\"SetOptiNumCriteria\"><scriptData><criteria modType=\"Response\" "
                "id=\"1\" goal=\"Maximize\" limitLow=\"60\" limitHigh=\"95\"/></scriptData></scriptLine>\n"
                "<scriptLine command=\"ExportDesign\" stringArg=\"goal.vqpx\"/>\n"));
  const std::vector<std::string> typedGoal{"Maximum", "60", "95"};
  ASSERT_EQ(SavedResponseGoal(folder / "goal.vqpx"), typedGoal);
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("goal.vqpx"));
  const auto sum = [&] {
    const OoFloatArray& rates = GetDocument().GetDesign().GetResponse(0)->RunValues();
    return std::accumulate(rates.begin(), rates.end(), 0.0);
  };
  const auto expectTheGoal = [&](const std::string& when) {
    SCOPED_TRACE(when);
    // The ANOVA first, which fits the chosen terms again after an edit (the
    // optimization asks for an analysed response).
    boxes.Clear();
    ClickTreeRow(TreeRow("R1"));
    ASSERT_EQ(ClickTab("ANOVA"), kNodeAnova);
    ASSERT_EQ(ClickTreeRow("Numerical"), kNodeNumericalCriteria);
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
    wxWindow* criteria = pane->GetCurrentView()->GetWindow()->GetPeer();
    ASSERT_NO_FATAL_FAILURE(ChooseIn(criteria, kOptiCriteriaList, "Rate"));
    EXPECT_EQ(ShownText(criteria, kOptiGoalCombo), "maximize");
    EXPECT_EQ(ShownText(criteria, kOptiLowerLimit), "60");
    EXPECT_EQ(ShownText(criteria, kOptiUpperLimit), "95");
  };
  ASSERT_NO_FATAL_FAILURE(expectTheGoal("opened"));
  // The measured rates sum to 1121; run 12's 104 is the highest.
  ASSERT_EQ(sum(), 1121.0);

  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(12, "110"));
  ASSERT_NO_FATAL_FAILURE(expectTheGoal("110 typed over the highest rate"));
  ASSERT_EQ(sum(), 1127.0);

  // 120 typed over it and undone at once by Edit > Undo.
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(12, "120"));
  ASSERT_TRUE(DesignView()->GetTable()->CanUndo());
  frame->GetWindow().SendCommand(kEditUndo);
  FinishQueuedWork();
  ASSERT_NO_FATAL_FAILURE(expectTheGoal("120 typed and undone"));
  ASSERT_EQ(sum(), 1127.0);

  // A typo, 1040 for the measured 104, and Ctrl+S at once: the file keeps
  // the goal.
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(12, "1040"));
  wxUIActionSimulator input;
  input.Char('s', wxMOD_CONTROL);
  FinishQueuedWork();
  ASSERT_TRUE(PumpUntil([&] { return !app.GetDocument()->IsModified(); }, 5000));
  EXPECT_EQ(sum(), 2057.0);
  EXPECT_EQ(SavedResponseGoal(folder / "goal.vqpx"), typedGoal);

  // The typo corrected: the goal as it was, in the window and in both files.
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(12, "104"));
  ASSERT_NO_FATAL_FAILURE(expectTheGoal("the typo corrected"));
  ASSERT_EQ(sum(), 1121.0);
  ASSERT_NO_FATAL_FAILURE(SaveAs("corrected-goal.vqpx"));
  EXPECT_EQ(SavedResponseGoal(folder / "corrected-goal.vqpx"), typedGoal);
  ASSERT_NO_FATAL_FAILURE(RunScript("binary",
                                    "<scriptLine command=\"OpenDesignFile\" stringArg=\"corrected-goal.vqpx\"/>\n"
                                    "<scriptLine command=\"ExportDesign\" stringArg=\"corrected-goal.vq8\"/>\n"));
  for (const char* name : {"corrected-goal.vqpx", "corrected-goal.vq8"}) {
    ASSERT_NO_FATAL_FAILURE(OpenInTheWindow(name));
    ASSERT_NO_FATAL_FAILURE(expectTheGoal(std::string(name) + " opened again"));
  }
}

namespace {

// The first response's value of the run of that standard order as the
// design file keeps it.
std::string SavedRate(const fs::path& path, int stdOrder) {
  pugi::xml_document file;
  EXPECT_TRUE(file.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  for (pugi::xml_node run : file.document_element().children("run"))
    if (run.attribute("stdNo").as_int() == stdOrder) return run.child("resVal").text().get();
  return {};
}

}  // namespace

// A rate typed into the run sheet of the fitted screening study and saved
// at once by Ctrl+S, the sheet still shown: Numerical then opens on the
// refitted model, with no box, and its solutions lead with the best rate
// of the new fit. Run 12 (A+ B+ C- D+) from 104 to 110; R:
// y[12] <- 110; fit <- lm(y ~ A + C + D + A:C + A:D) on the coded 2^4 gives
// the intercept 70.4375 and A 11.1875, C 4.5625, D 7.6875, AC -9.4375, AD
// 8.6875, whose largest prediction over the cube is at A+ C- D+:
// 70.4375 + 11.1875 - 4.5625 + 7.6875 + 9.4375 + 8.6875 = 102.875.
TEST_F(MainPath, AValueSavedByCtrlSFromTheRunSheetLeavesTheResponseReadyToOptimize) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("study.vqpx"));
  ASSERT_EQ(SavedRate(folder / "study.vqpx", 12), "104");
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(12, "110"));
  wxUIActionSimulator input;
  input.Char('s', wxMOD_CONTROL);
  FinishQueuedWork();
  ASSERT_TRUE(PumpUntil([&] { return !app.GetDocument()->IsModified(); }, 5000));
  EXPECT_EQ(SavedRate(folder / "study.vqpx", 12), "110");

  boxes.Clear();
  const int shown = ClickTreeRow("Numerical");
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  ASSERT_EQ(shown, kNodeNumericalCriteria);
  ASSERT_EQ(ClickTab("Solutions"), kNodeNumericalSolutions);
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  ASSERT_TRUE(PumpUntil([] { return ShownControl(kOptiReportCommand) != nullptr; }, 5000));
  ClickMiddleOf(ShownControl(kOptiReportCommand));
  auto* results = dynamic_cast<OoOptiResultsView*>(pane->GetCurrentView());
  ASSERT_NE(results, nullptr);
  FinishQueuedWork();
  Picture("saved-edit-solutions.png");
  const std::vector<std::vector<std::string>> rows = CopiedRows(*results->GetWindow()->GetPeer());
  const std::vector<std::string> header = RowOf(rows, "Number");
  const std::vector<std::string> first = RowOf(rows, "1", "Number");
  const auto rate = std::find(header.begin(), header.end(), "Rate");
  ASSERT_NE(rate, header.end());
  const auto column = static_cast<std::size_t>(rate - header.begin());
  ASSERT_LT(column, first.size());
  ExpectShownValue(first[column], 102.875);

  // The typed rate in the XML file and in a binary copy of it, each opened
  // in the window and saved again: the measured rates summed to 1121, now
  // 1127.
  ASSERT_NO_FATAL_FAILURE(RunScript("binary",
                                    "<scriptLine command=\"OpenDesignFile\" stringArg=\"study.vqpx\"/>\n"
                                    "<scriptLine command=\"ExportDesign\" stringArg=\"study.vq8\"/>\n"));
  for (const char* name : {"study.vqpx", "study.vq8"}) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(OpenInTheWindow(name));
    const OoFloatArray& opened = GetDocument().GetDesign().GetResponse(0)->RunValues();
    EXPECT_EQ(std::accumulate(opened.begin(), opened.end(), 0.0), 1127.0);
    ASSERT_NO_FATAL_FAILURE(SaveAs("again.vqpx"));
    EXPECT_EQ(SavedRate(folder / "again.vqpx", 12), "110");
  }
}

// The rate typed and saved by Ctrl+S as above, then, the sheet still shown,
// a comment typed into the same run's Comments column (shown by the View
// menu's item): leaving the sheet writes the comment back with the model
// the save fitted again, so Numerical opens with no box on the same best
// rate (102.875, as above), and the file saved next keeps rate and comment.
TEST_F(MainPath, ACommentTypedAfterCtrlSFromTheRunSheetKeepsTheRefittedModel) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("study.vqpx"));
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheResponseOfRun(12, "110"));
  wxUIActionSimulator input;
  input.Char('s', wxMOD_CONTROL);
  FinishQueuedWork();
  ASSERT_TRUE(PumpUntil([&] { return !app.GetDocument()->IsModified(); }, 5000));
  ASSERT_EQ(SavedRate(folder / "study.vqpx", 12), "110");

  // The "&Comments" item beside "Display &All" in the View menu.
  const std::function<int(wxMenu&)> commentsItem = [&](wxMenu& menu) {
    if (menu.FindItem("Display All") != wxNOT_FOUND) return menu.FindItem("Comments");
    for (wxMenuItem* item : menu.GetMenuItems())
      if (item->GetSubMenu() != nullptr)
        if (const int id = commentsItem(*item->GetSubMenu()); id != wxNOT_FOUND) return id;
    return static_cast<int>(wxNOT_FOUND);
  };
  auto* window = dynamic_cast<wxFrame*>(top);
  ASSERT_TRUE(window != nullptr && window->GetMenuBar() != nullptr);
  int item = wxNOT_FOUND;
  for (std::size_t m = 0; m < window->GetMenuBar()->GetMenuCount() && item == wxNOT_FOUND; ++m)
    item = commentsItem(*window->GetMenuBar()->GetMenu(m));
  ASSERT_NE(item, wxNOT_FOUND);
  wxCommandEvent choose(wxEVT_MENU, item);
  choose.SetEventObject(top);
  top->GetEventHandler()->ProcessEvent(choose);
  FinishQueuedWork();
  ASSERT_TRUE(PumpUntil(
      [&] { return DesignView() != nullptr && DesignView()->GetTable()->GetColumnIndexOfKind(kColumnComments) >= 0; },
      3000));
  ASSERT_NO_FATAL_FAILURE(TypeIntoTheColumnOfRun(kColumnComments, 12, "rechecked"));

  boxes.Clear();
  ASSERT_EQ(ClickTreeRow("Numerical"), kNodeNumericalCriteria)
      << (boxes.Texts().empty() ? std::string() : boxes.Texts().front());
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  ASSERT_EQ(ClickTab("Solutions"), kNodeNumericalSolutions);
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
  ASSERT_TRUE(PumpUntil([] { return ShownControl(kOptiReportCommand) != nullptr; }, 5000));
  ClickMiddleOf(ShownControl(kOptiReportCommand));
  auto* results = dynamic_cast<OoOptiResultsView*>(pane->GetCurrentView());
  ASSERT_NE(results, nullptr);
  FinishQueuedWork();
  const std::vector<std::vector<std::string>> rows = CopiedRows(*results->GetWindow()->GetPeer());
  const std::vector<std::string> header = RowOf(rows, "Number");
  const std::vector<std::string> first = RowOf(rows, "1", "Number");
  const auto rate = std::find(header.begin(), header.end(), "Rate");
  ASSERT_NE(rate, header.end());
  const auto column = static_cast<std::size_t>(rate - header.begin());
  ASSERT_LT(column, first.size());
  ExpectShownValue(first[column], 102.875);

  ASSERT_NO_FATAL_FAILURE(SaveAs("commented.vqpx"));
  EXPECT_EQ(SavedRate(folder / "commented.vqpx", 12), "110");
  pugi::xml_document file;
  ASSERT_TRUE(file.load_file((folder / "commented.vqpx").c_str(), pugi::parse_default | pugi::parse_doctype));
  std::string comment;
  for (pugi::xml_node run : file.document_element().children("run"))
    if (run.attribute("stdNo").as_int() == 12) comment = run.attribute("note").value();
  EXPECT_EQ(comment, "rechecked");
}

namespace {

// The target the design file keeps for the factor criterion of that
// number (1 for A).
std::string SavedFactorTarget(const fs::path& path, int number) {
  pugi::xml_document file;
  EXPECT_TRUE(file.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  for (pugi::xml_node criteria : file.document_element().child("optimization").children("criteria"))
    if (std::string(criteria.attribute("modType").value()) == "Factor" && criteria.attribute("id").as_int() == number)
      return std::string(criteria.attribute("goal").value()) + " " + criteria.attribute("target").value();
  return {};
}

}  // namespace

// Pressure (B) is in no term of the screening study's model, so Numerical
// holds it "equal to" a value, the middle 0 at first. A value of the user's,
// 0.5, typed into its target: saved, opened again from the XML file and
// from a binary copy, the criteria show 0.5, and each saved again keeps it.
TEST_F(MainPath, AHeldValueTypedForAFactorInNoModelComesBackFromTheFile) {
  ASSERT_NO_FATAL_FAILURE(SaveTheScreeningStudy());
  ASSERT_NO_FATAL_FAILURE(StartProgramOn("study.vqpx"));
  const auto showPressure = [&]() -> wxWindow* {
    boxes.Clear();
    EXPECT_EQ(ClickTreeRow("Numerical"), kNodeNumericalCriteria);
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
    wxWindow* criteria = pane->GetCurrentView()->GetWindow()->GetPeer();
    auto* list = dynamic_cast<wxListBox*>(FindControl(criteria, kOptiCriteriaList));
    EXPECT_NE(list, nullptr);
    if (list == nullptr) return criteria;
    for (unsigned i = 0; i < list->GetCount(); ++i)
      if (list->GetString(i).utf8_string().rfind("* B:", 0) == 0)
        ChooseIn(criteria, kOptiCriteriaList, list->GetString(i).utf8_string());
    return criteria;
  };
  wxWindow* criteria = showPressure();
  ASSERT_EQ(ShownText(criteria, kOptiGoalCombo), "equal to ->");
  ASSERT_EQ(ShownText(criteria, kOptiTargetEdit), "0");
  wxWindow* target = FindControl(criteria, kOptiTargetEdit);
  ASSERT_NE(target, nullptr);
  ClickMiddleOf(target);
  ASSERT_TRUE(PumpUntil([&] { return target->HasFocus(); }, 2000));
  wxUIActionSimulator input;
  input.Char('a', wxMOD_CONTROL);
  input.Text("0.5");
  input.Char(WXK_TAB);
  FinishQueuedWork();
  ASSERT_NO_FATAL_FAILURE(SaveAs("held.vqpx"));
  ASSERT_EQ(SavedFactorTarget(folder / "held.vqpx", 2), "ExactlyEqual 0.5");

  ASSERT_NO_FATAL_FAILURE(RunScript("binary",
                                    "<scriptLine command=\"OpenDesignFile\" stringArg=\"held.vqpx\"/>\n"
                                    "<scriptLine command=\"ExportDesign\" stringArg=\"held.vq8\"/>\n"));
  for (const char* name : {"held.vqpx", "held.vq8"}) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(OpenInTheWindow(name));
    criteria = showPressure();
    EXPECT_EQ(ShownText(criteria, kOptiGoalCombo), "equal to ->");
    EXPECT_EQ(ShownText(criteria, kOptiTargetEdit), "0.5");
    ASSERT_NO_FATAL_FAILURE(SaveAs("again.vqpx"));
    EXPECT_EQ(SavedFactorTarget(folder / "again.vqpx", 2), "ExactlyEqual 0.5");
  }
}
