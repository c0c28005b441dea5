// A random session of user events in the window program started in this
// process, over three studies the test builds with the headless program: a
// two-factor central composite design, a 2^4 factorial and a three-component
// simplex lattice, their responses made from the equations below. Each event
// is chosen from what the window shows at that moment (the tree's rows, the
// current view's tabs, the shown palettes' buttons, the enabled items of the
// menu bar less a few that leave the program or the desktop, a cell of the
// run sheet typed into, undo and redo, Save As and Open into the test's own
// folder, New Design and its Cancel) and sent to the controls as a person
// sends it. Message boxes and modal dialogs are answered; a toolkit
// assertion or error fails the test (the test main's handlers).
//
// The seed and the count come from VQ10_SESSION_SEED and VQ10_SESSION_EVENTS
// (a fixed seed and kDefaultEvents without them); the session prints both
// and its events per second, and every event as it is sent, so a failing
// session can be run again.
//
// Beside it, one road a person takes through the central composite study
// alone: a block of cells copied in another program pasted into its run
// sheet by Ctrl+V and by Edit > Paste, what the window copies read back from
// the desktop's clipboard, and the run sheet printed after Page Setup.
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "document/study/OoDocument.h"
#include "drawing/export/Clipboard.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/ProgramMain.h"
#include "ui/shell/WindowProgram.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXBuilderView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/tests/SentEvents.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/tests/PrintDialogAnswers.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/views/build/entry/OoBaseEntry.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/build/tests/BuildWindowClicks.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/minifram.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#if defined(VQ10_HAVE_GTK)
#include <gtk/gtk.h>
#endif

#include <chrono>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The count of a session run without VQ10_SESSION_EVENTS: each event waits
// only until the program is at rest again, so the plain build sends about
// nine events a second and the session ends in about a minute.
constexpr long kDefaultEvents = 600;
constexpr unsigned long kDefaultSeed = 300;

// The central composite study: Time 80 to 90 min, Temp 170 to 180 degC,
// rotatable, five centre points.
constexpr const char* kCompositeDescription = R"(<!DOCTYPE VQXXMLDoc SYSTEM "VQXXMLDoc.DTD">
<VQXXMLDoc name="composite.vqpx" creator="VQ10" version="10.0.7.0">
  <designInfo studyType="ResponseSurface" studySubType="Randomized" designType="CCD" noOfRuns="0" noOfFactors="2" noOfResponses="1" />
  <blockInfo />
  <factorInfo>
    <factor id="A" name="Time" unit="min" type="Numeric"><numeric format="General" low="80" high="90" stdDev="0" /></factor>
    <factor id="B" name="Temp" unit="degC" type="Numeric"><numeric format="General" low="170" high="180" stdDev="0" /></factor>
  </factorInfo>
  <constraintInfo />
  <responseInfo>
    <response id="1" name="Yield" unit="%" type="Normal" format="General" modelBase="Polynomial" stdDevSource="ANOVA" stdDev="0" />
  </responseInfo>
  <designModel terms="0" />
  <optimization models="0" />
  <buildInfo alphaType="Rotatable" noOfCenterPoints="5" />
</VQXXMLDoc>
)";

// The 2^4 factorial: four factors from -1 to 1.
constexpr const char* kFactorialDescription = R"(<!DOCTYPE VQXXMLDoc SYSTEM "VQXXMLDoc.DTD">
<VQXXMLDoc name="factorial.vqpx" creator="VQ10" version="10.0.7.0">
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

// A response of a run from its factor values (actual units) and a normal
// error of the given standard deviation.
struct Study {
  std::string name;
  std::vector<std::string> factors;
  std::function<double(const std::vector<double>&)> mean;
  double sigma;
  // The script lines that fit it before the session (none: left unfitted).
  std::string fit;
};

// Yield = 80 + 1.2 a + 2.1 b - 1.4 ab - 3.5 a^2 - 3.2 b^2, a and b coded
// (Time - 85) / 5 and (Temp - 175) / 5, error sd 0.5.
double CompositeYield(const std::vector<double>& x) {
  const double a = (x[0] - 85.0) / 5.0;
  const double b = (x[1] - 175.0) / 5.0;
  return 80.0 + 1.2 * a + 2.1 * b - 1.4 * a * b - 3.5 * a * a - 3.2 * b * b;
}

// Rate = 70 + 10.8 A + 4.9 C + 7.3 D - 9.1 AC + 8.3 AD, error sd 1.5.
double FactorialRate(const std::vector<double>& x) {
  return 70.0 + 10.8 * x[0] + 4.9 * x[2] + 7.3 * x[3] - 9.1 * x[0] * x[2] + 8.3 * x[0] * x[3];
}

// Y = 12 A + 18 B + 9 C + 14 AB - 6 AC + 20 BC over the proportions, error
// sd 0.4.
double MixtureResponse(const std::vector<double>& x) {
  return 12.0 * x[0] + 18.0 * x[1] + 9.0 * x[2] + 14.0 * x[0] * x[1] - 6.0 * x[0] * x[2] + 20.0 * x[1] * x[2];
}

// The number an environment variable holds; fallback without it.
unsigned long long EnvironmentNumber(const char* name, unsigned long long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

// The window program's start, taken in this process on the parsed command
// line, without a main loop of its own (the test's toolkit runs it).
CVQXApp* g_app = nullptr;
int StartInThisProcess(char**, const OoCommandLineInfo& info) {
  FillProgramDocTemplate(GetProgramDocTemplate());
  return g_app->InitInstance(info, GetProgramDocTemplate()) ? 0 : 1;
}

// The program's dialog buttons by their control ids.
constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;

// Every modal dialog an event opens is answered once it shows: its Cancel,
// or now and then its OK, pressed; a dialog that stays up after that gets
// Cancel and is ended at last. A dialog without the program's buttons (the
// desktop's own) is answered Cancel without showing.
class DialogAnswers : public wxModalDialogHook {
 public:
  explicit DialogAnswers(std::mt19937_64& random) : m_random(random) { Register(); }
  ~DialogAnswers() override { Unregister(); }
  DialogAnswers(const DialogAnswers&) = delete;
  DialogAnswers& operator=(const DialogAnswers&) = delete;

  int shown = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    ++shown;
    if (FindControl(dialog, kCancelButton) == nullptr && FindControl(dialog, kOkButton) == nullptr) return wxID_CANCEL;
    const int first = m_random() % 4 == 0 ? kOkButton : kCancelButton;
    std::printf("  dialog \"%s\": %s\n", dialog->GetTitle().utf8_string().c_str(),
                first == kOkButton ? "OK" : "Cancel");
    wxWeakRef<wxDialog> shownDialog(dialog);
    wxTheApp->CallAfter([shownDialog, first] {
      PumpUntil([&] { return !shownDialog || shownDialog->IsShownOnScreen(); }, 2000);
      FinishQueuedWork();
      for (const int button : {first, kCancelButton, kOkButton}) {
        if (!shownDialog || !shownDialog->IsModal()) return;
        if (FindControl(shownDialog.get(), button) != nullptr) Press(shownDialog.get(), button);
        PumpUntil([&] { return !shownDialog || !shownDialog->IsModal(); }, 500);
      }
      if (shownDialog && shownDialog->IsModal()) shownDialog->EndModal(wxID_CANCEL);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::mt19937_64& m_random;
};

// A popup menu an event opened is closed by Escape after a few ticks.
class PopupMenuCloser {
 public:
  PopupMenuCloser() {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (!OoPopupMenu::IsTracking()) {
        m_ticks = 0;
        return;
      }
      if (++m_ticks < 5) return;
      m_ticks = 0;
      wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    m_timer.Start(20);
  }
  ~PopupMenuCloser() { m_timer.Stop(); }
  PopupMenuCloser(const PopupMenuCloser&) = delete;
  PopupMenuCloser& operator=(const PopupMenuCloser&) = delete;

 private:
  wxTimer m_timer;
  int m_ticks = 0;
};

// The menu items a session never picks: they end the program, print, or
// open the desktop's browser, mail or a document outside the program.
bool IsDenied(const std::string& label) {
  for (const char* word : {"Exit", "Print", "Page Setup", "Tutorial", "tutorial", "Online", "online", "Update",
                           "Support", "Web", "E-mail", "Email", "Home Page"})
    if (label.find(word) != std::string::npos) return true;
  return false;
}

// A filter of design files: its pattern spells the extension by classes of
// both cases ("*.[vV][qQ][pP][xX]").
bool IsDesignFileFilter(const OoFileFilter& filter) {
  std::string letters;
  for (const char c : filter.pattern)
    if (c != '[' && c != ']') letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return letters.find("vqpx") != std::string::npos || letters.find("vvqqppxx") != std::string::npos;
}

// The kinds of events and how often each is drawn.
enum class EEvent {
  kTreeRow,
  kTab,
  kPaletteButton,
  kMenuItem,
  kTypeIntoCell,
  kUndo,
  kRedo,
  kSaveAs,
  kOpen,
  kNewDesign
};
constexpr std::pair<EEvent, int> kEventWeights[] = {
    {EEvent::kTreeRow, 20},      {EEvent::kTab, 20},     {EEvent::kPaletteButton, 12}, {EEvent::kMenuItem, 12},
    {EEvent::kTypeIntoCell, 14}, {EEvent::kUndo, 6},     {EEvent::kRedo, 4},           {EEvent::kSaveAs, 4},
    {EEvent::kOpen, 4},          {EEvent::kNewDesign, 4}};

class RandomSession : public ::testing::Test {
 protected:
  RandomSession()
      : config("vq10-random-session"),
        folder(config.Root().string()),
        seed(EnvironmentNumber("VQ10_SESSION_SEED", kDefaultSeed)),
        events(static_cast<long>(EnvironmentNumber("VQ10_SESSION_EVENTS", kDefaultEvents))),
        random(seed),
        dialogs(random) {}

  static void SetUpTestSuite() { InstallProgramWindows(); }

  // The desktop behind the program (its clipboard, text measures, the graph
  // windows' dialogs), as the program's application installs it.
  void SetUp() override {
    InstallWindowDrawingHooks();
    InstallWindowGraphUiHook();
  }

  void TearDown() override {
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    SetFileDialogRunner(m_previousRunner);
    app.ExitInstance();
    g_app = nullptr;
    RemoveWindowGraphUiHook();
    RemoveWindowDrawingHooks();
  }

  int Draw(int below) { return static_cast<int>(random() % static_cast<unsigned long long>(below)); }

  // The headless program on a script in the study folder.
  void RunScript(const std::string& name, const std::string& lines);
  // The study built from its description, its responses written, fitted
  // when it says how.
  void MakeStudy(const Study& study, const std::string& description);
  void MakeStudies();
  // The window program started on the first study, 1100 x 800.
  void StartProgram();
  // What Open and Save As answer: a study or a saved file of the folder, a
  // new name there; other file dialogs are cancelled.
  OoFileDialogAnswer AnswerFileDialog(const OoFileDialogRequest& request);

  // One event of each kind; false when the screen offers none of it.
  bool ClickTreeRow();
  bool ClickTab();
  bool ClickPaletteButton();
  bool PickMenuItem();
  bool TypeIntoCell();
  bool UndoOrRedo(bool undo);
  bool SaveAs();
  bool Open();
  bool NewDesignAndCancel();
  void SendEvent(EEvent kind);
  // An open cell editor traces to an event that opened one: a click on a
  // cell of that same run sheet. Any other open editor opened by itself.
  void ExpectNoStrayEditor(long event);
  // A design-build window some event left open is cancelled.
  void LeaveTheBuildWindow();

  OoDesignView* DesignView() const { return dynamic_cast<OoDesignView*>(pane->GetCurrentView()); }

  testsupport::TempConfigFolder config;
  const fs::path folder;
  const unsigned long long seed;
  const long events;
  std::mt19937_64 random;
  testsupport::MessageBoxRecorder boxes{1};
  DialogAnswers dialogs;
  CVQXApp app;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  OoBrowserTree* tree = nullptr;
  std::vector<std::string> studies;
  int saved = 0;
  // The run sheet the last click on a cell went to.
  const OoDesignLayout* clickedGrid = nullptr;

 private:
  FileDialogRunner m_previousRunner;
};

void RandomSession::RunScript(const std::string& name, const std::string& lines) {
  const std::string text = "<VQXXMLScript>\n<script logFile=\"" + name + ".log\" stopOnError=\"true\">\n" + lines +
                           "<scriptLine command=\"EndSession\"/>\n</script>\n</VQXXMLScript>\n";
  testsupport::WriteFileBytes((folder / (name + ".xml")).string(), text);
  const testsupport::ProgramRun run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", name + ".xml"}, folder);
  ASSERT_EQ(run.exitStatus, 0) << run.err << testsupport::ReadFileBytes((folder / (name + ".log")).string());
}

void RandomSession::MakeStudy(const Study& study, const std::string& description) {
  const std::string described = study.name + "-description.vqpx";
  if (!description.empty()) testsupport::WriteFileBytes((folder / described).string(), description);
  ASSERT_NO_FATAL_FAILURE(RunScript(study.name + "-build", "<scriptLine command=\"BuildDesign\" stringArg=\"" +
                                                               described +
                                                               "\"/>\n<scriptLine command=\"ExportDesign\" "
                                                               "stringArg=\"" +
                                                               study.name + "-built\"/>\n"));
  pugi::xml_document doc;
  const fs::path built = folder / (study.name + "-built.vqpx");
  ASSERT_TRUE(doc.load_file(built.c_str(), pugi::parse_default | pugi::parse_doctype)) << built;
  std::mt19937_64 error(seed);
  std::normal_distribution<double> normal(0.0, study.sigma);
  int runs = 0;
  for (pugi::xml_node run : doc.document_element().children("run")) {
    std::vector<double> x;
    for (const std::string& id : study.factors)
      x.push_back(run.find_child_by_attribute("facActual", "id", id.c_str()).text().as_double(NAN));
    const double y = study.mean(x) + normal(error);
    ASSERT_TRUE(std::isfinite(y)) << study.name << " run " << runs;
    run.child("resVal").text().set(std::round(y * 100.0) / 100.0);
    ++runs;
  }
  ASSERT_GT(runs, 0) << study.name;
  const std::string file = study.name + ".vqpx";
  ASSERT_TRUE(doc.save_file((folder / (study.name + "-responses.vqpx")).c_str()));
  ASSERT_NO_FATAL_FAILURE(RunScript(study.name + "-fit", "<scriptLine command=\"OpenDesignFile\" stringArg=\"" +
                                                             study.name + "-responses.vqpx\"/>\n" + study.fit +
                                                             "<scriptLine command=\"ExportDesign\" stringArg=\"" +
                                                             study.name + "\"/>\n"));
  ASSERT_TRUE(fs::exists(folder / file)) << file;
  studies.push_back(file);
}

void RandomSession::MakeStudies() {
  ASSERT_NO_FATAL_FAILURE(MakeStudy(Study{"composite",
                                          {"A", "B"},
                                          CompositeYield,
                                          0.5,
                                          "<scriptLine command=\"SetResponseModel\" stringArg=\"A+B+AB+A^2+B^2\"/>\n"
                                          "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"},
                                    kCompositeDescription));
  ASSERT_NO_FATAL_FAILURE(
      MakeStudy(Study{"factorial",
                      {"A", "B", "C", "D"},
                      FactorialRate,
                      1.5,
                      "<scriptLine command=\"SetResponseModel\" stringArg=\"A+C+D+AC+AD\"/>\n"
                      "<scriptLine command=\"ResponseAnalysisSelectionType\" stringArg=\"Manual\"/>\n"
                      "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"},
                kFactorialDescription));
  // The simplex lattice of three components, each 0 to 1, total 1.
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyMixture)
      .Type(kDesignSimplexLattice)
      .Components({{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}})
      .MixtureTotal(1.0)
      .Responses(1)
      .Build();
  design.GetResponse(0)->SetName("Strength");
  design.dictionary->SetDesignKind(kStudyMixture, kDesignSimplexLattice, 0);
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName((folder / "mixture-description.vqpx").string())));
  ASSERT_NO_FATAL_FAILURE(MakeStudy(Study{"mixture", {"A", "B", "C"}, MixtureResponse, 0.4, ""}, ""));
}

void RandomSession::StartProgram() {
  g_app = &app;
  std::vector<std::string> words = {"vq10", "-nosplash", "-randoff", (folder / studies.front()).string()};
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
  ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && DesignView() != nullptr; }));
  m_previousRunner =
      SetFileDialogRunner([this](const OoFileDialogRequest& request) { return AnswerFileDialog(request); });
  FinishQueuedWork();
}

OoFileDialogAnswer RandomSession::AnswerFileDialog(const OoFileDialogRequest& request) {
  bool designFiles = false;
  for (const OoFileFilter& filter : request.filters) designFiles = designFiles || IsDesignFileFilter(filter);
  OoFileDialogAnswer answer;
  if (!designFiles) {
    std::printf("  file dialog \"%s\": Cancel\n", request.title.c_str());
    return answer;
  }
  answer.accepted = true;
  answer.filterIndex = 0;
  if (request.kind == EFileDialogKind::kOpen) {
    // A study, or a file the session saved.
    const int choice = Draw(static_cast<int>(studies.size()) + (saved > 0 ? 1 : 0));
    answer.path = choice < static_cast<int>(studies.size())
                      ? (folder / studies[static_cast<std::size_t>(choice)]).string()
                      : (folder / ("saved-" + std::to_string(Draw(saved)) + ".vqpx")).string();
  } else {
    // Three names in turn: a later save replaces an earlier file.
    answer.path = (folder / ("saved-" + std::to_string(saved % 3) + ".vqpx")).string();
    saved = std::min(saved + 1, 3);
  }
  std::printf("  file dialog \"%s\": %s\n", request.title.c_str(), answer.path.c_str());
  return answer;
}

bool RandomSession::ClickTreeRow() {
  const int rows = static_cast<int>(tree->GetNodes().size());
  if (rows == 0) return false;
  const int row = Draw(rows);
  std::printf("tree row %d \"%s\"\n", row, tree->GetNodes()[static_cast<std::size_t>(row)].text.c_str());
  std::fflush(stdout);
  sent_events::ClickTreeRow(*tree, row);
  return true;
}

bool RandomSession::ClickTab() {
  if (pane->GetTabStrip() == nullptr || pane->GetTabTitles().empty()) return false;
  const auto& titles = pane->GetTabTitles();
  const std::string title = titles[static_cast<std::size_t>(Draw(static_cast<int>(titles.size())))];
  std::printf("tab \"%s\"\n", title.c_str());
  std::fflush(stdout);
  sent_events::ClickTab(*pane, title);
  return true;
}

// The enabled buttons shown below the window, at any depth.
void CollectButtons(wxWindow* root, std::vector<wxWindow*>& out) {
  for (wxWindow* child : root->GetChildren()) {
    const bool button = dynamic_cast<wxAnyButton*>(child) != nullptr || dynamic_cast<wxCheckBox*>(child) != nullptr ||
                        dynamic_cast<wxRadioButton*>(child) != nullptr;
    if (button && child->IsShownOnScreen() && child->IsEnabled()) out.push_back(child);
    CollectButtons(child, out);
  }
}

// The enabled items of a menu and its submenus with their labels.
void CollectMenuItems(wxMenu* menu, const std::string& path, std::vector<std::pair<int, std::string>>& out) {
  menu->UpdateUI();
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const std::string label = path + " > " + item->GetItemLabelText().utf8_string();
    if (item->IsSubMenu()) {
      CollectMenuItems(item->GetSubMenu(), label, out);
    } else if (item->IsEnabled() && !IsDenied(label)) {
      out.emplace_back(item->GetId(), label);
    }
  }
}

bool RandomSession::ClickPaletteButton() {
  std::vector<wxWindow*> buttons;
  for (wxWindow* window : wxTopLevelWindows)
    if (dynamic_cast<wxMiniFrame*>(window) != nullptr && window->IsShownOnScreen()) CollectButtons(window, buttons);
  if (buttons.empty()) return false;
  wxWindow* button = buttons[static_cast<std::size_t>(Draw(static_cast<int>(buttons.size())))];
  std::printf("palette button \"%s\" of \"%s\"\n", button->GetLabel().utf8_string().c_str(),
              wxGetTopLevelParent(button)->GetLabel().utf8_string().c_str());
  std::fflush(stdout);
  wxGetTopLevelParent(button)->Raise();
  FinishQueuedWork();
  program_clicks::ClickMiddleOf(button);
  FinishQueuedWork();
  return true;
}

bool RandomSession::PickMenuItem() {
  auto* shell = dynamic_cast<wxFrame*>(top);
  if (shell == nullptr || shell->GetMenuBar() == nullptr) return false;
  wxMenuBar* bar = shell->GetMenuBar();
  std::vector<std::pair<int, std::string>> items;
  for (std::size_t m = 0; m < bar->GetMenuCount(); ++m) {
    const std::string title = bar->GetMenuLabelText(m).utf8_string();
    // Help opens pages outside the views.
    if (title == "Help" || !bar->IsEnabledTop(m)) continue;
    CollectMenuItems(bar->GetMenu(m), title, items);
  }
  if (items.empty()) return false;
  const auto& [id, label] = items[static_cast<std::size_t>(Draw(static_cast<int>(items.size())))];
  std::printf("menu item %s\n", label.c_str());
  std::fflush(stdout);
  wxCommandEvent pick(wxEVT_MENU, id);
  pick.SetEventObject(shell);
  shell->ProcessWindowEvent(pick);
  FinishQueuedWork();
  return true;
}

bool RandomSession::TypeIntoCell() {
  // Away from the run sheet a person goes to it first by its tree row.
  if (DesignView() == nullptr && sent_events::TreeRow(*tree, "Design") >= 0) {
    std::printf("tree row \"Design\", then ");
    sent_events::ClickTreeRow(*tree, sent_events::TreeRow(*tree, "Design"));
  }
  OoDesignView* view = DesignView();
  auto* grid = view == nullptr ? nullptr : dynamic_cast<OoDesignLayout*>(view->GetWindow());
  if (grid == nullptr || !grid->GetPeer()->IsShownOnScreen() || view->GetTable() == nullptr) return false;
  const OoDesignTable& table = *view->GetTable();
  std::vector<int> columns;
  for (int column = 0; column < table.GetExtent().columns; ++column)
    if (table.GetColumnKind(column) == kColumnResponse || table.GetColumnKind(column) == kColumnFactor)
      columns.push_back(column);
  if (columns.empty() || table.GetExtent().rows == 0) return false;
  const int column = columns[static_cast<std::size_t>(Draw(static_cast<int>(columns.size())))];
  // The rows the sheet shows without scrolling.
  const int row = Draw(std::min(table.GetExtent().rows, 12));
  static const char* const kTexts[] = {"", "abc", "-0.5", "1e3", "0.25", "42"};
  std::string text = kTexts[Draw(static_cast<int>(std::size(kTexts)))];
  if (text.empty()) text = std::to_string(Draw(2000) / 10.0).substr(0, 5);
  static const int kKeys[] = {WXK_RETURN, WXK_TAB, WXK_ESCAPE, WXK_DOWN};
  const int key = kKeys[Draw(static_cast<int>(std::size(kKeys)))];
  std::printf("cell %d,%d typed \"%s\" then key %d\n", column, row, text.c_str(), key);
  std::fflush(stdout);
  program_clicks::ClickCell(*grid, column, row);
  // The click opens the cell's editor.
  clickedGrid = grid;
  // The click may have changed the view (a question answered, a sort).
  if (DesignView() != view || dynamic_cast<OoDesignLayout*>(view->GetWindow()) != grid) return true;
  OoEditText* editor = grid->GetCellCursor().GetEditText();
  if (editor == nullptr || !PumpUntil([&] { return editor->GetPeer()->HasFocus(); }, 1000)) return true;
  const OoGridCell cell = grid->Controller().GetCurrentCell();
  OoValue old;
  table.GetCell(cell.column, cell.row, old);
  const std::size_t boxesBefore = boxes.Texts().size();
  const int dialogsBefore = dialogs.shown;
  TypeText(text);
  // The keys replace the cell's text: the editor shows what was typed alone.
  auto* field = dynamic_cast<wxTextCtrl*>(editor->GetPeer());
  EXPECT_EQ(field != nullptr ? field->GetValue().utf8_string() : std::string(), text)
      << "the editor joined the typed text to the old one (seed " << seed << ")";
  wxUIActionSimulator().Char(key);
  FinishQueuedWork();
  if (key != WXK_RETURN && key != WXK_ESCAPE) return true;
  // What an answered question or a dialog did (a run order chosen, a point
  // adjusted) is theirs; and the sheet may have been rebuilt.
  if (dialogs.shown != dialogsBefore || DesignView() != view || view->GetWindow() != grid) return true;
  OoValue stored;
  view->GetTable()->GetCell(cell.column, cell.row, stored);
  const bool told = boxes.Texts().size() > boxesBefore;
  char* end = nullptr;
  const double typed = std::strtod(text.c_str(), &end);
  const bool number = end != text.c_str() && *end == '\0';
  auto holds = [&stored](double value) {
    return stored.ToDouble() == value || std::fabs(stored.ToDouble() - value) <= 1e-12 * std::fabs(value);
  };
  if (key == WXK_ESCAPE) {
    EXPECT_TRUE(holds(old.ToDouble())) << "Escape kept \"" << text << "\" in cell " << cell.column << "," << cell.row
                                       << " (seed " << seed << ")";
  } else if (!number) {
    // A refused value is told, and the old value stays.
    EXPECT_TRUE(told) << "\"" << text << "\" refused without a word (seed " << seed << ")";
    EXPECT_TRUE(holds(old.ToDouble())) << "cell " << cell.column << "," << cell.row << " (seed " << seed << ")";
  } else {
    EXPECT_TRUE(holds(typed) || (told && holds(old.ToDouble())))
        << "cell " << cell.column << "," << cell.row << " holds " << stored.ToString() << " after \"" << text
        << "\" and Enter (seed " << seed << ")";
  }
  return true;
}

void RandomSession::ExpectNoStrayEditor(long event) {
  OoDesignView* view = DesignView();
  auto* grid = view == nullptr ? nullptr : dynamic_cast<OoDesignLayout*>(view->GetWindow());
  if (grid == nullptr || grid == clickedGrid || !grid->GetPeer()->IsShownOnScreen()) return;
  // Open, whether over the cell or (a read-only cell's label) kept aside.
  const bool open = !grid->GetCellCursor().IsHidden();
  EXPECT_FALSE(open) << "an editor opened by itself at cell " << grid->Controller().GetCurrentCell().column << ","
                     << grid->Controller().GetCurrentCell().row << " after event " << event << " (seed " << seed << ")";
}

bool RandomSession::UndoOrRedo(bool undo) {
  const int command = undo ? kEditUndo : kEditRedo;
  // By the Edit menu while it offers the command, else by its key (Ctrl+Z,
  // Ctrl+Y) to whatever has the focus, as a person tries it.
  const bool byMenu = frame->GetWindow().IsCommandEnabled(command) && Draw(2) == 0;
  std::printf("%s by %s\n", undo ? "undo" : "redo", byMenu ? "the menu" : "its key");
  std::fflush(stdout);
  if (byMenu) {
    frame->GetWindow().SendCommand(command);
  } else {
    wxUIActionSimulator().Char(undo ? 'z' : 'y', wxMOD_CONTROL);
  }
  FinishQueuedWork();
  return true;
}

bool RandomSession::SaveAs() {
  std::printf("save as\n");
  std::fflush(stdout);
  frame->GetWindow().SendCommand(kCmdFileSaveAs);
  FinishQueuedWork();
  return true;
}

bool RandomSession::Open() {
  std::printf("open\n");
  std::fflush(stdout);
  frame->GetWindow().SendCommand(kCmdFileOpen);
  PumpUntil([&] { return DesignView() != nullptr; }, 3000);
  return true;
}

bool RandomSession::NewDesignAndCancel() {
  std::printf("new design\n");
  std::fflush(stdout);
  frame->GetWindow().SendCommand(kCmdFileNew);
  PumpUntil([&] { return frame->GetBuilderHost() != nullptr; }, 3000);
  LeaveTheBuildWindow();
  return true;
}

void RandomSession::LeaveTheBuildWindow() {
  for (int press = 0; press < 12 && frame->GetBuilderHost() != nullptr; ++press) {
    auto* host = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
    auto* window = host == nullptr ? nullptr : dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
    OoWnd* back = window == nullptr || window->GetPage() == nullptr
                      ? nullptr
                      : window->GetPage()->FindChild(OoBaseEntry::kBackId);
    if (back == nullptr || !back->GetPeer()->IsShownOnScreen()) {
      PumpUntil([] { return false; }, 100);
      continue;
    }
    std::printf("  build window: %s\n", back->GetPeer()->GetLabel().utf8_string().c_str());
    std::fflush(stdout);
    build_clicks::Click(back->GetPeer(),
                        wxPoint(back->GetPeer()->GetSize().GetWidth() / 2, back->GetPeer()->GetSize().GetHeight() / 2));
    PumpUntil([&] { return frame->GetBuilderHost() == nullptr; }, 500);
  }
  if (frame->GetBuilderHost() != nullptr) {
    std::printf("  build window: closed\n");
    frame->GetWindow().SendCommand(kCmdCloseBuild);
  }
  PumpUntil([&] { return frame->GetBuilderHost() == nullptr; }, 2000);
}

void RandomSession::SendEvent(EEvent kind) {
  bool sent = false;
  switch (kind) {
    case EEvent::kTreeRow:
      sent = ClickTreeRow();
      break;
    case EEvent::kTab:
      sent = ClickTab();
      break;
    case EEvent::kPaletteButton:
      sent = ClickPaletteButton();
      break;
    case EEvent::kMenuItem:
      sent = PickMenuItem();
      break;
    case EEvent::kTypeIntoCell:
      sent = TypeIntoCell();
      break;
    case EEvent::kUndo:
      sent = UndoOrRedo(true);
      break;
    case EEvent::kRedo:
      sent = UndoOrRedo(false);
      break;
    case EEvent::kSaveAs:
      sent = SaveAs();
      break;
    case EEvent::kOpen:
      sent = Open();
      break;
    case EEvent::kNewDesign:
      sent = NewDesignAndCancel();
      break;
  }
  // Nothing of that kind on the screen: a tree row instead, which is always there.
  if (!sent) ClickTreeRow();
}

// The central composite study alone, for a test of one road through it.
class CompositeStudyInWindow : public RandomSession {
 protected:
  void SetUp() override {
    RandomSession::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeStudy(Study{"composite",
                                            {"A", "B"},
                                            CompositeYield,
                                            0.5,
                                            "<scriptLine command=\"SetResponseModel\" stringArg=\"A+B+AB+A^2+B^2\"/>\n"
                                            "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"},
                                      kCompositeDescription));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
  }

  OoDesignLayout* RunSheet() const {
    OoDesignView* view = DesignView();
    return view == nullptr ? nullptr : dynamic_cast<OoDesignLayout*>(view->GetWindow());
  }

  // The columns of the run sheet's factors and responses, in their order.
  std::vector<int> DataColumns() const {
    const OoDesignTable& table = *DesignView()->GetTable();
    std::vector<int> columns;
    for (int column = 0; column < table.GetExtent().columns; ++column)
      if (table.GetColumnKind(column) == kColumnResponse || table.GetColumnKind(column) == kColumnFactor)
        columns.push_back(column);
    return columns;
  }

  // The numbers the run sheet holds in a column, row by row.
  std::vector<double> Column(int column) const {
    const OoDesignTable& table = *DesignView()->GetTable();
    std::vector<double> values;
    for (int row = 0; row < table.GetExtent().rows; ++row) {
      OoValue cell;
      table.GetCell(column, row, cell);
      values.push_back(cell.ToDouble());
    }
    return values;
  }

  // The item of the menu bar's menu whose label starts with the text,
  // picked as a person picks it; false when the menu has no such enabled
  // item.
  bool PickMenuEntry(const std::string& title, const std::string& text) {
    auto* shell = dynamic_cast<wxFrame*>(top);
    wxMenuBar* bar = shell == nullptr ? nullptr : shell->GetMenuBar();
    const int at = bar == nullptr ? wxNOT_FOUND : bar->FindMenu(wxString::FromUTF8(title));
    if (at == wxNOT_FOUND) return false;
    wxMenu* menu = bar->GetMenu(static_cast<std::size_t>(at));
    menu->UpdateUI();
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator() || item->GetItemLabelText().utf8_string().rfind(text, 0) != 0) continue;
      if (!item->IsEnabled()) return false;
      wxCommandEvent pick(wxEVT_MENU, item->GetId());
      pick.SetEventObject(shell);
      shell->ProcessWindowEvent(pick);
      FinishQueuedWork();
      return true;
    }
    return false;
  }
};

// This program's own copy of other cells, on the desktop's clipboard: the
// copy another program makes next takes it over (its ownership is seen
// going), and this program's store keeps the older copy.
bool OwnTheDesktopClipboard() {
  ClipboardState state;
  PutTextOnClipboard(state, "9\t9\n");
  return PumpUntil([] { return gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) != nullptr; }, 5000);
}

// Thirteen runs of Time, Temp and Yield as a spreadsheet puts them on the
// desktop's clipboard: a tab between cells, a line a run.
// The data the desktop's clipboard offers under the format's name; "(none)"
// when it offers none.
std::string DesktopData(const wxDataFormat& format) {
  if (!wxTheClipboard->Open()) return "(not opened)";
  std::string data = "(none)";
  if (wxTheClipboard->IsSupported(format)) {
    wxCustomDataObject object(format);
    if (wxTheClipboard->GetData(object)) data.assign(static_cast<const char*>(object.GetData()), object.GetSize());
  }
  wxTheClipboard->Close();
  return data;
}

struct CopiedBlock {
  std::vector<double> time{80, 90, 80, 90, 80, 90, 85, 85, 85, 85, 85, 85, 85};
  std::vector<double> temp{170, 170, 180, 180, 175, 175, 170, 180, 175, 175, 175, 175, 175};
  std::vector<double> yield{71.2, 74.9, 76.3, 74.4, 74.1, 76.8, 73.5, 78.6, 80.1, 79.6, 80.4, 79.9, 80.2};

  std::string Text() const {
    std::string text;
    for (std::size_t run = 0; run < time.size(); ++run)
      text += wxString::FromCDouble(time[run]).utf8_string() + "\t" + wxString::FromCDouble(temp[run]).utf8_string() +
              "\t" + wxString::FromCDouble(yield[run]).utf8_string() + "\n";
    return text;
  }
};

}  // namespace

// Cells copied in another program reach the run sheet by Ctrl+V in a cell
// and by Edit > Paste after an undo: the sheet holds the 13 x 3 block from
// that cell on, and the desktop's clipboard stays the other program's.
TEST_F(CompositeStudyInWindow, ARunSheetPastesABlockCopiedInAnotherProgram) {
  const CopiedBlock block;
  ASSERT_TRUE(OwnTheDesktopClipboard());
  const ClipboardOwnerProcess other(block.Text());
  ASSERT_TRUE(other.Started());
  ASSERT_TRUE(other.WaitWhileRunning([] { return gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) == nullptr; }));
  OoDesignLayout* grid = RunSheet();
  ASSERT_NE(grid, nullptr);
  const std::vector<int> columns = DataColumns();
  ASSERT_EQ(columns.size(), 3u);
  ASSERT_EQ(DesignView()->GetTable()->GetExtent().rows, 13);
  const std::vector<double> built = Column(columns[2]);
  boxes.answer = 0;
  ASSERT_NO_FATAL_FAILURE(program_clicks::ClickCell(*grid, columns[0], 0));
  OoEditText* editor = grid->GetCellCursor().GetEditText();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return editor->GetPeer()->HasFocus(); }, 2000));
  wxUIActionSimulator().Char('v', wxMOD_CONTROL);
  PumpUntil([&] { return Column(columns[2]) == block.yield; }, 3000);
  EXPECT_EQ(Column(columns[0]), block.time);
  EXPECT_EQ(Column(columns[1]), block.temp);
  EXPECT_EQ(Column(columns[2]), block.yield);
  // Undo takes the whole paste back; the menu's Paste brings it again.
  ASSERT_TRUE(PickMenuEntry("Edit", "Undo"));
  EXPECT_EQ(Column(columns[2]), built);
  ASSERT_NO_FATAL_FAILURE(program_clicks::ClickCell(*grid, columns[0], 0));
  ASSERT_TRUE(PickMenuEntry("Edit", "Paste"));
  EXPECT_EQ(Column(columns[0]), block.time);
  EXPECT_EQ(Column(columns[1]), block.temp);
  EXPECT_EQ(Column(columns[2]), block.yield);
  EXPECT_EQ(gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD), nullptr);
  for (const std::string& text : boxes.Texts()) std::printf("  box \"%s\"\n", text.c_str());
}

// A graph and the run sheet's cells copied by Edit > Copy reach the desktop
// in the forms its programs read: the graph as a bitmap, PNG and SVG, the
// cells (two runs pasted from another program, then picked by a click and a
// Shift+click) as plain text, tab-separated values, HTML and SYLK, also
// under the name spreadsheets look for.
TEST_F(CompositeStudyInWindow, WhatTheWindowCopiesReachesTheDesktopInItsForms) {
  // The fitted model's graph, before the cells below change its data.
  sent_events::ClickTreeRow(*tree, "R1");
  sent_events::ClickTab(*pane, "Model Graphs");
  ASSERT_TRUE(PumpUntil([&] { return pane->GetCurrentView() != nullptr && DesignView() == nullptr; }, 3000));
  FinishQueuedWork();
  ASSERT_TRUE(PickMenuEntry("Edit", "Copy"));
  ASSERT_TRUE(wxTheClipboard->Open());
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
  wxBitmapDataObject bitmap;
  EXPECT_TRUE(wxTheClipboard->GetData(bitmap));
  wxTheClipboard->Close();
  EXPECT_TRUE(bitmap.GetBitmap().IsOk());
  EXPECT_GT(bitmap.GetBitmap().GetWidth(), 100);
  const std::string png = DesktopData(wxDataFormat("image/png"));
  EXPECT_EQ(png.rfind("\x89PNG", 0), 0u) << png.substr(0, 16);
  const std::string svg = DesktopData(wxDataFormat("image/svg+xml"));
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u) << svg.substr(0, 80);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  sent_events::ClickTreeRow(*tree, "Design");
  ASSERT_TRUE(PumpUntil([&] { return RunSheet() != nullptr; }, 3000));
  const CopiedBlock block;
  {
    ASSERT_TRUE(OwnTheDesktopClipboard());
    const ClipboardOwnerProcess other(block.Text());
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(other.WaitWhileRunning([] { return gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) == nullptr; }));
    boxes.answer = 0;
    OoDesignLayout* grid = RunSheet();
    ASSERT_NE(grid, nullptr);
    ASSERT_NO_FATAL_FAILURE(program_clicks::ClickCell(*grid, DataColumns()[0], 0));
    ASSERT_TRUE(PickMenuEntry("Edit", "Paste"));
    ASSERT_EQ(Column(DataColumns()[2]), block.yield);
  }
  // The first two runs, from Time to Yield: a click and a Shift+click.
  OoDesignLayout* grid = RunSheet();
  const std::vector<int> columns = DataColumns();
  ASSERT_NO_FATAL_FAILURE(program_clicks::ClickCell(*grid, columns[0], 0));
  wxUIActionSimulator input;
  input.KeyDown(WXK_SHIFT);
  ASSERT_NO_FATAL_FAILURE(program_clicks::ClickCell(*grid, columns[2], 1));
  input.KeyUp(WXK_SHIFT);
  FinishQueuedWork();
  ASSERT_TRUE(PickMenuEntry("Edit", "Copy"));
  ASSERT_TRUE(PumpUntil([] { return gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) != nullptr; }, 2000));
  const std::string rows = "80\t170\t71.2\r\n90\t170\t74.9\r\n";
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject text;
  EXPECT_TRUE(wxTheClipboard->GetData(text));
  wxTheClipboard->Close();
  EXPECT_EQ(text.GetText().utf8_string(), rows);
  EXPECT_EQ(DesktopData(wxDataFormat("text/tab-separated-values")), rows);
  const std::string html = DesktopData(wxDataFormat("text/html"));
  EXPECT_NE(html.find("71.2"), std::string::npos) << html;
  EXPECT_NE(html.find("<table"), std::string::npos) << html;
  const std::string sylk = DesktopData(wxDataFormat("SYLK"));
  EXPECT_EQ(sylk.rfind("ID;", 0), 0u) << sylk;
  EXPECT_NE(sylk.find("K74.9"), std::string::npos) << sylk;
  EXPECT_EQ(DesktopData(wxDataFormat("application/x-openoffice-sylk;windows_formatname=\"Sylk\"")), sylk);
  for (const std::string& shown : boxes.Texts()) std::printf("  box \"%s\"\n", shown.c_str());
}

// File > Page Setup on A4 in landscape, then File > Print of the run sheet
// into a PDF file: its pages are A4 turned, 841.89 x 595.276 points (A4 is
// 210 x 297 mm; mm / 25.4 * 72).
TEST_F(CompositeStudyInWindow, TheRunSheetPrintsOnThePaperAndInTheOrientationOfPageSetup) {
  const OoPageSettings saved = GetPageSettings();
  PrinterData() = wxPrintData();
  // The printing dialogs are answered here, not by the session's answers.
  dialogs.Unregister();
  AcceptPageSetupWhenShown("A4 sheet, 210 x 297 mm");
  ASSERT_TRUE(PickMenuEntry("File", "Page Setup"));
  EXPECT_EQ(GetPageSettings().orientation, 2);
  const std::string path = (folder / "run-sheet.pdf").string();
  PrintIntoFile(path);
  int polls = 0;
  g_timeout_add(50, PressPrintWhenReady, &polls);
  ASSERT_TRUE(PickMenuEntry("File", "Print..."));
  PumpUntil([&path] { return PdfPageCount(path) >= 1; }, 10000);
  const std::string info = CommandOutput("pdfinfo '" + path + "'");
  EXPECT_NE(info.find("841.89 x 595.276 pts (A4)"), std::string::npos) << info;
  dialogs.Register();
  PrinterData() = wxPrintData();
  GetPageSettings() = saved;
}

TEST_F(RandomSession, UserEventsOverThreeStudies) {
  ASSERT_NO_FATAL_FAILURE(MakeStudies());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  std::printf("random session: seed %llu, %ld events (VQ10_SESSION_SEED, VQ10_SESSION_EVENTS)\n", seed, events);
  std::fflush(stdout);
  PopupMenuCloser popups;
  int total = 0;
  for (const auto& weight : kEventWeights) total += weight.second;
  const auto start = std::chrono::steady_clock::now();
  long sent = 0;
  for (; sent < events && !HasFatalFailure(); ++sent) {
    ASSERT_TRUE(frame->GetWindow().IsAlive()) << "the main window went at event " << sent;
    LeaveTheBuildWindow();
    // The main window over the pop-outs and palettes an event left, as a
    // person brings it forward before the next click.
    top->Raise();
    // Yes or No to whatever box the event brings.
    boxes.answer = Draw(2);
    boxes.Clear();
    int draw = Draw(total);
    EEvent kind = kEventWeights[0].first;
    for (const auto& [event, weight] : kEventWeights) {
      if (draw < weight) {
        kind = event;
        break;
      }
      draw -= weight;
    }
    // A closed study (Close Design, a cancelled New Design) leaves the
    // root alone in the tree: a person opens one again.
    if (tree->GetNodes().size() <= 1) kind = EEvent::kOpen;
    std::printf("event %ld: ", sent);
    SendEvent(kind);
    for (const std::string& text : boxes.Texts()) std::printf("  box \"%s\"\n", text.c_str());
    std::fflush(stdout);
    ExpectNoStrayEditor(sent);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("random session: seed %llu, %ld events in %.1f s, %.2f events per second, %d dialogs\n", seed, sent,
              seconds, seconds > 0 ? sent / seconds : 0.0, dialogs.shown);
  std::fflush(stdout);
  EXPECT_EQ(sent, events);
  EXPECT_TRUE(frame->GetWindow().IsAlive());
}
