// Help as a person asks for it in the started program, on a machine with no
// browser: F1 in the ANOVA view shows the view's topic in the program's help
// window; F1 after a click on a report cell shows the cell's definition in a
// popup, whose link leads to the full topic; Shift+F1 shows the view's popup
// topic; Help > Contents opens the book. Every step is a key or a click sent
// to the controls, and what it does is read back from the screen.
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/shell/tests/gui/TutorialStudies.h"

#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "foundation/export/OoStringExportStream.h"
#include "testsupport/FileContents.h"
#include "testsupport/KeptPictures.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/NodeViewFactory.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/start/OoRootView.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/desktop/ShellSupport.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/HelpWindowProbe.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/analysis/diagnostics/OoDiagnosticsWindow.h"
#include "ui/views/analysis/reports/OoAnovaView.h"
#include "ui/views/optimization/OptimizationViews.h"
#include "reports/streams/OoReport.h"
#include "script/OoScriptCommands.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/html/helpdata.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using RegisteredAnalysisViews = RegisteredViews<RegisterAnalysisViews>;
using RegisteredOptimizationViews = RegisteredViews<RegisterOptimizationViews>;

// The ANOVA report's data item of the Model's F-value.
constexpr int kModelFValueItem = 548;

std::string TopicPage(int topic) { return "topic-" + std::to_string(topic) + ".html"; }

std::string HelpFolder() { return (fs::path(GetProgramFolder()) / "resources" / "help").string(); }

// A topic page's text with the entities the pages use put back as letters.
std::string TopicText(int topic) {
  std::string text = testsupport::ReadFileBytes(HelpFolder() + "/" + TopicPage(topic));
  for (const auto& [entity, letter] : {std::pair{"&gt;", ">"}, std::pair{"&lt;", "<"}, std::pair{"&amp;", "&"},
                                       std::pair{"&sup2;", "\u00b2"}, std::pair{"&nbsp;", " "}})
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at))
      text.replace(at, std::string(entity).size(), letter);
  return text;
}

// The labels a report grid prints in its rows and columns: its short texts
// with a letter in them, not the model's terms (capitals, digits and powers
// only) nor the design's own names.
std::set<std::string> PrintedLabels(OoExportableGridView& grid, const std::set<std::string>& names) {
  std::set<std::string> labels;
  const std::shared_ptr<OoTable> table = grid.GetTable();
  if (table == nullptr) return labels;
  const auto extent = table->GetExtent();
  for (int row = 0; row < extent.rows; ++row)
    for (int column = 0; column < extent.columns; ++column) {
      OoStringExportStream cell;
      table->Write(cell, OoRect{column, row, column + 1, row + 1});
      std::string text = cell.GetText();
      // Control letters mark a superscript's start and end: they end the label.
      if (const auto mark = std::find_if(text.begin(), text.end(), [](unsigned char c) { return c < ' '; });
          mark != text.end())
        text.erase(mark, text.end());
      while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
      while (!text.empty() && text.front() == ' ') text.erase(0, 1);
      // A label printed with its value ("Average = 0.5") or its note ("StdErr [1]") counts by its words.
      if (const std::size_t equals = text.find(" ="); equals != std::string::npos && equals > 0) text.resize(equals);
      // A superscript's markup ("(X'X)++-1+-") ends the label.
      if (const std::size_t markup = text.find("++"); markup != std::string::npos && markup > 1) text.resize(markup);
      if (const std::size_t note = text.find(" ["); note != std::string::npos && note > 1) text.resize(note);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (text.size() < 2 || text.size() > 24 || names.count(text)) continue;
      // A number printed in exponent form ("5.75222E-005", a solution's
      // factor value near zero) is no label.
      char* end = nullptr;
      std::strtod(text.c_str(), &end);
      if (end == text.c_str() + text.size()) continue;
      const bool term = std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isupper(c) || std::isdigit(c) || c == '^' || c == ' ' || c == '[' || c == ']' || c == '*';
      });
      if (term) continue;
      if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); })) labels.insert(text);
    }
  return labels;
}

// A report cell's text without the spaces around it.
std::string CellText(OoTable& table, int column, int row) {
  OoStringExportStream cell;
  table.Write(cell, OoRect{column, row, column + 1, row + 1});
  std::string text = cell.GetText();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

bool IsNumberText(const std::string& text) {
  return !text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-');
}

// The printed number a topic's value names. "F Value" is the Model's
// F-value, found by its data item; "Section/Label:n" is the n-th number right
// of the first cell that reads Label below the cell that holds Section (no
// section: anywhere; no n: the first number). A label whose next cell is a
// heading of the same words leads no number: the search goes on.
std::string PrintedValue(OoTable& table, const std::string& key) {
  const std::size_t slash = key.find('/');
  const std::string section = slash == std::string::npos ? std::string() : key.substr(0, slash);
  std::string label = slash == std::string::npos ? key : key.substr(slash + 1);
  int wanted = 1;
  if (const std::size_t colon = label.rfind(':'); colon != std::string::npos && IsNumberText(label.substr(colon + 1))) {
    wanted = std::stoi(label.substr(colon + 1));
    label.resize(colon);
  }
  const auto extent = table.GetExtent();
  bool inSection = section.empty();
  for (int row = 0; row < extent.rows; ++row)
    for (int column = 0; column < extent.columns; ++column) {
      const std::string text = CellText(table, column, row);
      if (!inSection) {
        inSection = text.find(section) != std::string::npos;
        continue;
      }
      const bool modelF = label == "F Value";
      if (modelF ? table.HitTest(column, row) != kModelFValueItem : text != label) continue;
      int numbers = 0;
      bool first = true;
      for (int next = modelF ? column : column + 1; next < extent.columns; ++next) {
        const std::string value = CellText(table, next, row);
        if (value.empty()) continue;
        if (!IsNumberText(value)) {
          if (first) break;
          continue;
        }
        first = false;
        // A note's mark after the number ("1.025 [1]") is no part of it.
        if (++numbers == wanted) return value.substr(0, value.find(' '));
      }
    }
  return {};
}

// The values a topic's formulas give on a study, computed in R beside the
// page: its comment line that starts with the heading, "key=value; ...".
std::vector<std::pair<std::string, double>> TopicValues(int topic, const std::string& heading) {
  const std::string page = testsupport::ReadFileBytes(HelpFolder() + "/" + TopicPage(topic));
  std::vector<std::pair<std::string, double>> values;
  const std::size_t from = page.find("\n" + heading);
  if (from == std::string::npos) return values;
  const std::size_t start = from + 1 + heading.size();
  const std::string line = page.substr(start, page.find(" -->", start) - start);
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t end = std::min(line.find("; ", at), line.size());
    const std::string pair = line.substr(at, end - at);
    at = end + 2;
    const std::size_t equals = pair.rfind('=');
    if (equals == std::string::npos) continue;
    values.emplace_back(pair.substr(0, equals), std::stod(pair.substr(equals + 1)));
  }
  return values;
}

// Each value of the topic's line is the number the report prints, to half a
// unit of its last digit; the count of values compared.
int ExpectTopicValuesPrinted(OoTable& table, int topic, const std::string& heading) {
  int compared = 0;
  for (const auto& [key, expected] : TopicValues(topic, heading)) {
    const std::string text = PrintedValue(table, key);
    EXPECT_FALSE(text.empty()) << key;
    if (text.empty()) continue;
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    EXPECT_NEAR(std::stod(text), expected, 0.5 * std::pow(10.0, -decimals) + 1e-12) << key << ": " << text;
    ++compared;
  }
  return compared;
}

class HelpKeys : public ::testing::Test {
 protected:
  HelpKeys() : started("vq10-help-keys") {}

  void SetUp() override {
    m_browserBefore = SetBrowserLauncher([this](const std::string& address) {
      opened.push_back(address);
      return false;
    });
    const fs::path script =
        fs::path(VQ10_TEST_DATA) / ".." / ".." / ".." / "views" / "graphs" / "tests" / "data" / "fitted-factorial.xml";
    ASSERT_NO_FATAL_FAILURE(started.Start(frame, script.lexically_normal().string(), "fitted.vqpx"));
    top = frame->GetWindow().GetWindow();
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    tree = frame->GetNodeView()->GetTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && pane->GetCurrentView() != nullptr; }));
    FinishQueuedWork();
  }
  void TearDown() override {
    CloseHelpViewer();
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
    SetBrowserLauncher(m_browserBefore);
  }

  // The response's ANOVA tab, reached by a click on its tree row and on the
  // tab.
  OoAnovaView* OpenAnova() {
    sent_events::ClickTreeRow(*tree, "R1");
    EXPECT_EQ(sent_events::ClickTab(*pane, "ANOVA"), kNodeAnova);
    return dynamic_cast<OoAnovaView*>(pane->GetCurrentView());
  }
  // A key pressed over the main window.
  void Press(int key, int modifiers = wxMOD_NONE) {
    top->Raise();
    PumpUntil([] { return false; }, 50);
    wxUIActionSimulator input;
    input.Char(key, modifiers);
    PumpUntil([] { return false; }, 200);
  }
  // A click on a cell of the grid; with a menu key, the key is pressed once
  // the click's menu is open.
  void ClickCell(OoExportableGridView& grid, int column, int row, int button = wxMOUSE_BTN_LEFT, int menuKey = 0) {
    program_clicks::ClickGridCell(grid, column, row, button, menuKey, false,
                                  [] { return AnyShownPopupPage() != nullptr; });
  }
  // A click on the report cell that shows the data item.
  void ClickCellOfItem(OoExportableGridView& grid, int item, int button = wxMOUSE_BTN_LEFT, int menuKey = 0) {
    const OoGridCell cell = program_clicks::CellOfItem(grid, item);
    if (cell.column < 0) {
      ADD_FAILURE() << "no cell shows item " << item;
      return;
    }
    ClickCell(grid, cell.column, cell.row, button, menuKey);
  }
  void Picture(wxWindow& window, const std::string& name) {
    const std::string png = (started.folder / name).string();
    if (SaveWindowPng(window, png)) testsupport::KeepPicture(png);
  }

  RegisteredAnalysisViews analysisViews;
  RegisteredOptimizationViews optimizationViews;
  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  OoBrowserTree* tree = nullptr;
  std::vector<std::string> opened;

 private:
  OoBrowserLauncher m_browserBefore;
};

}  // namespace

TEST_F(HelpKeys, F1InTheAnovaShowsItsTopicAndAfterACellClickTheCellsDefinition) {
  OoAnovaView* anova = OpenAnova();
  ASSERT_NE(anova, nullptr);
  auto* grid = dynamic_cast<OoExportableGridView*>(anova->GetWindow());
  ASSERT_NE(grid, nullptr);
  // A factorial with two-level factors only and no mixture: the plain ANOVA.
  EXPECT_EQ(anova->GetHelpId(), 10601);
  SetPendingHelpTopic(-1);
  Press(WXK_F1);
  ASSERT_TRUE(PumpUntil([] { return OpenedHelpPage().EndsWith(TopicPage(10601)); })) << OpenedHelpPage();
  wxHtmlHelpFrame* help = FindHelpFrame();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(HelpPageWindow()->GetOpenedPageTitle(), "ANOVA");
  PumpUntil([] { return false; }, 200);
  Picture(*help, "help-keys-1-anova-topic.png");
  // The help window closed, as its close box closes it.
  help->Close();
  ASSERT_TRUE(PumpUntil([] { return FindHelpFrame() == nullptr; }));

  // F1 after a click on the Model's F-value: its definition in a popup over
  // the main window.
  ClickCellOfItem(*grid, kModelFValueItem);
  EXPECT_EQ(GetPendingHelpTopic(), kModelFValueItem);
  Press(WXK_F1);
  wxHtmlWindow* popup = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (popup = ShownPopupPage(top)) != nullptr; }));
  EXPECT_TRUE(popup->GetOpenedPage().EndsWith("cell-f-value.html")) << popup->GetOpenedPage();
  EXPECT_EQ(popup->GetOpenedPageTitle(), "F-value");
  PumpUntil([] { return false; }, 200);
  Picture(*popup->GetParent(), "help-keys-2-f-value-popup.png");
  // Its link shows the full topic in the help window.
  const wxString topicLink = TopicPage(10601);
  ASSERT_TRUE(ClickHtmlLink(popup, topicLink));
  EXPECT_TRUE(PumpUntil([&] { return ShownPopupPage(top) == nullptr; }));
  EXPECT_TRUE(OpenedHelpPage().EndsWith(TopicPage(10601))) << OpenedHelpPage();

  // Right-click on the cell (the help window closed first), then the menu's
  // "&Help" by its letter: the same definition.
  if (wxHtmlHelpFrame* shown = FindHelpFrame()) shown->Close();
  ASSERT_TRUE(PumpUntil([] { return FindHelpFrame() == nullptr; }));
  ClickCellOfItem(*grid, kModelFValueItem, wxMOUSE_BTN_RIGHT, 'h');
  popup = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (popup = ShownPopupPage(top)) != nullptr; }));
  EXPECT_TRUE(popup->GetOpenedPage().EndsWith("cell-f-value.html")) << popup->GetOpenedPage();

  EXPECT_TRUE(opened.empty()) << opened.front();
  EXPECT_TRUE(started.boxes.Texts().empty()) << started.boxes.Texts().front();
}

// Shift+F1 after a click on a report cell gives the cell's definition, as
// the cell's menu does, not the view's tip.
TEST_F(HelpKeys, ShiftF1OnAReportCellShowsTheCellsDefinition) {
  OoAnovaView* anova = OpenAnova();
  ASSERT_NE(anova, nullptr);
  auto* grid = dynamic_cast<OoExportableGridView*>(anova->GetWindow());
  ASSERT_NE(grid, nullptr);
  ClickCellOfItem(*grid, kModelFValueItem);
  ASSERT_EQ(GetPendingHelpTopic(), kModelFValueItem);
  Press(WXK_F1, wxMOD_SHIFT);
  wxHtmlWindow* popup = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (popup = ShownPopupPage(top)) != nullptr; }));
  EXPECT_TRUE(popup->GetOpenedPage().EndsWith("cell-f-value.html")) << popup->GetOpenedPage();
  EXPECT_EQ(popup->GetOpenedPageTitle(), "F-value");
  EXPECT_EQ(FindHelpFrame(), nullptr);
  Press(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return ShownPopupPage(top) == nullptr; }));
  EXPECT_TRUE(started.boxes.Texts().empty()) << started.boxes.Texts().front();
}

// Help in the run sheet's cell menu (a cell without a definition of its
// own) shows the run sheet's tip rather than doing nothing.
TEST_F(HelpKeys, HelpInTheRunSheetsCellMenuShowsTheSheetsTip) {
  sent_events::ClickTreeRow(*tree, "Design");
  auto* grid = dynamic_cast<OoExportableGridView*>(pane->GetCurrentView()->GetWindow());
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->GetTable(), nullptr);
  ASSERT_EQ(grid->GetTable()->HitTest(2, 1), -1);
  const int tip = GetWindowPopupTopic(grid->GetHelpId());
  EXPECT_NE(tip, GetPopupHelpTopic(0)) << "the default tip";
  ClickCell(*grid, 2, 1, wxMOUSE_BTN_RIGHT, 'h');
  wxHtmlWindow* popup = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (popup = ShownPopupPage(top)) != nullptr; })) << "no popup";
  EXPECT_TRUE(popup->GetOpenedPage().EndsWith(TopicPage(tip))) << popup->GetOpenedPage();
  Picture(*popup->GetParent(), "help-keys-run-sheet-cell-help.png");
  Press(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return ShownPopupPage(top) == nullptr; }));
  EXPECT_TRUE(started.boxes.Texts().empty()) << started.boxes.Texts().front();
}

// F1 on a diagnostics graph opens that graph's own topic, not the general
// Diagnostics page; after another graph is chosen, that one's.
TEST_F(HelpKeys, F1OnADiagnosticsGraphShowsThatGraphsTopic) {
  sent_events::ClickTreeRow(*tree, "R1");
  sent_events::ClickTab(*pane, "Diagnostics");
  auto* window = dynamic_cast<OoDiagnosticsWindow*>(pane->GetCurrentView()->GetWindow());
  ASSERT_NE(window, nullptr);
  SetPendingHelpTopic(-1);
  Press(WXK_F1);
  ASSERT_TRUE(PumpUntil([] { return OpenedHelpPage().EndsWith("topic-6520.html"); })) << OpenedHelpPage();
  EXPECT_EQ(HelpPageWindow()->GetOpenedPageTitle(), "Normal Plot of Residuals");
  FindHelpFrame()->Close();
  ASSERT_TRUE(PumpUntil([] { return FindHelpFrame() == nullptr; }));
  // The graph shown changes while the window stays.
  window->MakeGraph(kDiagLeverage);
  Press(WXK_F1);
  ASSERT_TRUE(PumpUntil([] { return OpenedHelpPage().EndsWith("topic-6527.html"); })) << OpenedHelpPage();
  EXPECT_TRUE(started.boxes.Texts().empty()) << started.boxes.Texts().front();
}

TEST_F(HelpKeys, ShiftF1ShowsTheViewsPopupAndHelpContentsOpensTheBook) {
  OoAnovaView* anova = OpenAnova();
  ASSERT_NE(anova, nullptr);
  wxWindow* focused = wxWindow::FindFocus();
  ASSERT_NE(focused, nullptr);
  Press(WXK_F1, wxMOD_SHIFT);
  wxHtmlWindow* popup = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (popup = ShownPopupPage(top)) != nullptr; }));
  EXPECT_TRUE(popup->GetOpenedPage().EndsWith(TopicPage(GetPopupHelpTopic(anova->GetHelpId()))))
      << popup->GetOpenedPage();
  PumpUntil([] { return false; }, 200);
  Picture(*popup->GetParent(), "help-keys-3-anova-screen-tip.png");
  EXPECT_EQ(FindHelpFrame(), nullptr);
  // Escape closes the popup and gives the focus back to the window that had
  // it.
  Press(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return ShownPopupPage(top) == nullptr; }));
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == focused; }));

  // Help > Contents: the menu's item, as a click on it sends it.
  auto* window = dynamic_cast<wxFrame*>(top);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetMenuBar(), nullptr);
  const int contents = window->GetMenuBar()->FindMenuItem("Help", "Contents");
  ASSERT_NE(contents, wxNOT_FOUND);
  wxCommandEvent click(wxEVT_MENU, contents);
  click.SetEventObject(window);
  window->ProcessWindowEvent(click);
  ASSERT_TRUE(PumpUntil([] { return OpenedHelpPage().EndsWith(TopicPage(2019)); })) << OpenedHelpPage();
  wxHtmlHelpFrame* help = FindHelpFrame();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->GetTitle().StartsWith("Tessaryn Help")) << help->GetTitle();
  PumpUntil([] { return false; }, 200);
  Picture(*help, "help-keys-4-contents.png");
  EXPECT_TRUE(opened.empty()) << opened.front();
  EXPECT_TRUE(started.boxes.Texts().empty()) << started.boxes.Texts().front();
}

// The walk over the views of the fitted factorial that have their topics, as
// a person reaches them (a click on the tree row, then on the tab): each
// view's window answers the help id its view sets, which leads to a full
// topic of its own whose title names the view, and to a popup topic; every
// data item the ANOVA report writes in a cell has its popup definition, and
// every label of its table is named in the ANOVA topic.
TEST_F(HelpKeys, EveryViewWalkedHasItsOwnTopicAndEveryAnovaCellItsDefinition) {
  const std::map<int, std::string> topics = HelpBookTitles(HelpFolder() + "/Master.hhp");
  const std::map<int, std::string> popups = HelpBookTitles(HelpFolder() + "/" + kPopupBookName);
  struct Row {
    const char* node;
    const char* tab;  // none: the node's own view
    int helpId;
    const char* title;
  };
  const auto walk = [&](const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.node) + " " + (row.tab != nullptr ? row.tab : ""));
      sent_events::ClickTreeRow(*tree, row.node);
      if (row.tab != nullptr) sent_events::ClickTab(*pane, row.tab);
      OoView* view = pane->GetCurrentView();
      ASSERT_NE(view, nullptr);
      ASSERT_NE(view->GetWindow(), nullptr);
      const int helpId = view->GetWindow()->GetHelpId();
      EXPECT_EQ(helpId, row.helpId);
      // The topics F1 and Shift+F1 open for the window.
      const int topic = GetWindowHelpTopic(helpId);
      EXPECT_NE(topic, GetHelpTopic(0)) << "the default topic";
      ASSERT_TRUE(topics.count(topic)) << topic;
      EXPECT_EQ(topics.at(topic), row.title);
      const int popup = GetWindowPopupTopic(helpId);
      EXPECT_TRUE(popups.count(popup) || topics.count(popup)) << popup;
    }
  };
  // The post-analysis views' palettes may cover the tree: they come last.
  walk({{"Analysis", nullptr, 10201, "Analysis"},
        {"R1", "Transform", 12201, "Transform"},
        {"R1", "Effects", 10401, "Effects"},
        {"R1", "Model Graphs", 10807, "Model Graphs: Interaction"},
        {"R1", "Diagnostics", 6520, "Diagnostics: Normal Plot of Residuals"}});
  // View > Case Statistics Report, as a click on the menu's item sends it:
  // the report's window leads to the Diagnostics topic, and every data item
  // it writes in a cell has its popup definition.
  auto* window = dynamic_cast<wxFrame*>(top);
  ASSERT_NE(window, nullptr);
  const int caseStatistics = window->GetMenuBar()->FindMenuItem("View", "Case Statistics Report");
  ASSERT_NE(caseStatistics, wxNOT_FOUND);
  wxCommandEvent click(wxEVT_MENU, caseStatistics);
  click.SetEventObject(window);
  window->ProcessWindowEvent(click);
  ASSERT_TRUE(PumpUntil([&] { return dynamic_cast<OoExportableGridView*>(pane->GetCurrentView()->GetWindow()); }));
  auto* cases = dynamic_cast<OoExportableGridView*>(pane->GetCurrentView()->GetWindow());
  EXPECT_EQ(topics.at(GetHelpTopic(cases->GetHelpId())), "Diagnostics");
  ASSERT_NE(cases->GetTable(), nullptr);
  std::set<int> caseItems;
  const auto caseExtent = cases->GetTable()->GetExtent();
  for (int row = 0; row < caseExtent.rows; ++row)
    for (int column = 0; column < caseExtent.columns; ++column)
      if (const int item = cases->GetTable()->HitTest(column, row); item >= 0) caseItems.insert(item);
  EXPECT_GE(caseItems.size(), 10u);
  for (const int item : caseItems) EXPECT_TRUE(popups.count(item)) << "data item " << item;

  walk({{"R1", "ANOVA", 10601, "ANOVA"}});
  // The ANOVA's report: a hit test over every cell.
  auto* anova = dynamic_cast<OoAnovaView*>(pane->GetCurrentView());
  ASSERT_NE(anova, nullptr);
  const std::shared_ptr<OoReport>& report = anova->GetReport();
  ASSERT_NE(report, nullptr);
  std::set<int> items;
  const auto extent = report->GetExtent();
  for (int row = 0; row < extent.rows; ++row)
    for (int column = 0; column < extent.columns; ++column)
      if (const int item = report->HitTest(column, row); item >= 0) items.insert(item);
  EXPECT_GE(items.size(), 20u);
  for (const int item : items) EXPECT_TRUE(popups.count(item)) << "data item " << item;

  // Every label the report prints in its table rows and columns (short
  // texts, not the terms' names nor the notes) is named in the topic.
  auto* grid = dynamic_cast<OoExportableGridView*>(anova->GetWindow());
  ASSERT_NE(grid, nullptr);
  const std::string topic = TopicText(10601);
  const std::set<std::string> labels = PrintedLabels(*grid, {"Y", "R1"});
  EXPECT_GE(labels.size(), 10u);
  for (const std::string& label : labels) EXPECT_NE(topic.find(label), std::string::npos) << "label " << label;

  walk({{"Numerical", "Criteria", 11401, "Numerical Optimization Criteria"}});
  // The solutions shown as their report (View > Solutions Report).
  sent_events::ClickTreeRow(*tree, "Numerical");
  sent_events::ClickTab(*pane, "Solutions");
  const int solutionsReport = window->GetMenuBar()->FindMenuItem("View", "Solutions Report");
  ASSERT_NE(solutionsReport, wxNOT_FOUND);
  wxCommandEvent showReport(wxEVT_MENU, solutionsReport);
  showReport.SetEventObject(window);
  window->ProcessWindowEvent(showReport);
  FinishQueuedWork();
  walk({{"Numerical", "Solutions", 11501, "Numerical Optimization Solutions"},
        {"Graphical", "Criteria", 12001, "Graphical Optimization"},
        {"Graphical", "Graphs", 12101, "Graphical Optimization"},
        {"Post Analysis", nullptr, 12600, "Post Analysis"},
        {"Point Prediction", nullptr, 12701, "Point Prediction"},
        {"Coefficients Table", nullptr, 13700, "Coefficients Table"},
        {"Confirmation", nullptr, 13200, "Confirmation"}});
}

// The walk over every view the factory makes for the fitted factorial, as a
// person reaches them: a click on each row of the tree, then on each tab of
// the pane. Each view's window answers a help id that leads to a full topic
// of its own (none to the default topic), whose contents title names the view
// by the name the tree or the tab gives it.
TEST_F(HelpKeys, EveryViewTheFactoryMakesLeadsToItsOwnTopic) {
  const std::map<int, std::string> topics = HelpBookTitles(HelpFolder() + "/Master.hhp");
  // The name each view kind's topic title holds: the tab's or the node's
  // name, or for a graph view the graph window's.
  const std::map<int, std::vector<std::string>> names = {
      {kNodeNotes, {"Notes"}},
      {kNodeDesign, {"Run sheet", "Column Info Sheet"}},
      {kNodeSummary, {"Summary"}},
      {kNodeGraphColumns, {"Graph Columns"}},
      {kNodeAnalysis, {"Analysis"}},
      {kNodeTransform, {"Transform"}},
      {kNodeEffects, {"Effects"}},
      {kNodeFitSummary, {"Fit Summary"}},
      {kNodeModel, {"Model"}},
      {kNodeAnova, {"ANOVA"}},
      {kNodeDiagnostics, {"Diagnostics"}},
      {kNodeModelGraphs, {"Model Graphs"}},
      {kNodeEvaluationModel, {"Evaluation Model"}},
      {kNodeEvaluationResults, {"Evaluation Results"}},
      {kNodeEvaluationGraphs, {"Evaluation Graphs"}},
      {kNodeOptimization, {"Optimization"}},
      {kNodeNumericalCriteria, {"Numerical Optimization Criteria"}},
      {kNodeNumericalSolutions, {"Numerical Optimization Solutions"}},
      {kNodeNumericalGraphs, {"Numerical Optimization Graphs"}},
      {kNodeGraphicalCriteria, {"Graphical Optimization"}},
      {kNodeGraphicalGraphs, {"Graphical Optimization"}},
      {kNodePointPrediction, {"Point Prediction"}},
      {kNodeConfirmation, {"Confirmation"}},
      {kNodePostAnalysis, {"Post Analysis"}},
      {kNodeCoefficientsTable, {"Coefficients Table"}},
      {kNodeConstraints, {"Constraints"}},
  };
  std::set<int> kinds;
  const auto check = [&](const std::string& where) {
    SCOPED_TRACE(where);
    OoView* view = pane->GetCurrentView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetWindow(), nullptr);
    // A graph window answers its graph's id once the graph is made.
    PumpUntil([&] { return view->GetWindow()->GetHelpId() != 0; }, 1000);
    const int kind = OoNodeId(GetDocument().GetNodeTree().GetCurrentNodeId()).GetKind();
    kinds.insert(kind);
    const int helpId = view->GetWindow()->GetHelpId();
    const int topic = GetWindowHelpTopic(helpId);
    EXPECT_NE(topic, GetHelpTopic(0)) << "help id " << helpId << " leads to the default topic";
    ASSERT_TRUE(topics.count(topic)) << "help id " << helpId << ", topic " << topic;
    const auto named = names.find(kind);
    ASSERT_NE(named, names.end()) << "view kind " << kind << " (topic " << topics.at(topic) << ")";
    EXPECT_TRUE(std::any_of(named->second.begin(), named->second.end(),
                            [&](const std::string& name) { return topics.at(topic).find(name) != std::string::npos; }))
        << "kind " << kind << ", help id " << helpId << ": " << topics.at(topic);
  };
  // The notes page's view, which the program itself registers.
  const OoViewCreator notesBefore = RegisterViewCreator(kNodeNotes, CreateRootView);
  // Rows are read again after each click: a group row opens below itself.
  for (std::size_t row = 0; row < tree->GetNodes().size(); ++row) {
    const std::string text = tree->GetNodes()[row].text;
    // The palettes the views open would cover the tree: they are put out of
    // the way first.
    for (wxWindow* window : wxTopLevelWindows)
      if (window != top && window->IsShown()) window->Hide();
    sent_events::ClickTreeRow(*tree, static_cast<int>(row));
    const OoStringArray tabs = pane->GetTabTitles();
    if (tabs.empty()) check(text);
    for (const std::string& tab : tabs) {
      sent_events::ClickTab(*pane, tab);
      check(text + " > " + tab);
    }
  }
  RegisterViewCreator(kNodeNotes, notesBefore);
  EXPECT_GE(kinds.size(), 20u);
  // A graph's variant (the evaluation's contour of the design's standard
  // error) shows its graph's page in the help window.
  ASSERT_TRUE(ShowHelpTopic(GetWindowHelpTopic(10850)));
  ASSERT_TRUE(PumpUntil([] { return OpenedHelpPage().EndsWith(TopicPage(10804)); })) << OpenedHelpPage();
  EXPECT_EQ(HelpPageWindow()->GetOpenedPageTitle(), "Contour Graph");
  PumpUntil([] { return false; }, 200);
  if (wxHtmlHelpFrame* help = FindHelpFrame()) Picture(*help, "help-keys-5-contour-topic.png");
  EXPECT_TRUE(started.boxes.Texts().empty()) << started.boxes.Texts().front();
}

// Every label a report view prints in its rows and columns is named in the
// view's full topic: the case statistics, the solutions, the point
// prediction, the confirmation, the coefficients table and the design's
// evaluation, each reached as a person reaches it.
TEST_F(HelpKeys, EveryReportViewsTopicNamesTheLabelsItsReportPrints) {
  const std::set<std::string> names = {"Y", "fitted", "fitted.vqpx", "R1"};
  auto* window = dynamic_cast<wxFrame*>(top);
  ASSERT_NE(window, nullptr);
  // The view's report grid: its window, or the first grid inside it.
  const std::function<OoExportableGridView*(wxWindow*)> findGrid = [&](wxWindow* peer) -> OoExportableGridView* {
    if (auto* grid = dynamic_cast<OoExportableGridView*>(OoWnd::FromPeer(peer))) return grid;
    for (wxWindow* child : peer->GetChildren())
      if (OoExportableGridView* grid = findGrid(child)) return grid;
    return nullptr;
  };
  // The current view's report grid, once the view has one.
  const auto shownGrid = [&]() -> OoExportableGridView* {
    OoView* view = pane->GetCurrentView();
    if (view == nullptr || view->GetWindow() == nullptr) return nullptr;
    return findGrid(view->GetWindow()->GetPeer());
  };
  const auto currentKind = [] { return OoNodeId(GetDocument().GetNodeTree().GetCurrentNodeId()).GetKind(); };
  // A click on the node's tree row (and on the tab), the palettes the views
  // open put out of the way first so that the click reaches the tree; then
  // the wait until the pane shows the node's view.
  const auto show = [&](const char* node, const char* tab, int kind) {
    for (wxWindow* shown : wxTopLevelWindows)
      if (shown != top && shown->IsShown()) shown->Hide();
    sent_events::ClickTreeRow(*tree, node);
    if (tab != nullptr) sent_events::ClickTab(*pane, tab);
    ASSERT_TRUE(PumpUntil([&] { return currentKind() == kind && pane->GetCurrentView() != nullptr; }, 60000))
        << node << " shows kind " << currentKind();
  };
  // The menu's item, as a click on it sends it; then the wait until the
  // pane shows the report grid. The view keeps the mode a person chose last
  // in this process (an earlier test may have chosen the report): then the
  // report shows already, and the click may keep its grid or make it again.
  const auto menu = [&](const char* title, const char* item) {
    const int id = window->GetMenuBar()->FindMenuItem(title, item);
    ASSERT_NE(id, wxNOT_FOUND) << item;
    wxCommandEvent click(wxEVT_MENU, id);
    click.SetEventObject(window);
    window->ProcessWindowEvent(click);
    ASSERT_TRUE(PumpUntil([&] { return shownGrid() != nullptr; }, 60000)) << item;
  };
  // The labels are read once the report is written in the grid.
  const auto expectNamed = [&](const std::string& where) {
    SCOPED_TRACE(where);
    OoExportableGridView* grid = nullptr;
    std::set<std::string> labels;
    PumpUntil(
        [&] {
          grid = shownGrid();
          labels = grid != nullptr ? PrintedLabels(*grid, names) : std::set<std::string>{};
          return labels.size() >= 3;
        },
        60000);
    ASSERT_NE(grid, nullptr);
    EXPECT_GE(labels.size(), 3u);
    const int topic = GetWindowHelpTopic(grid->GetHelpId());
    const std::string text = TopicText(topic);
    for (const std::string& label : labels)
      EXPECT_NE(text.find(label), std::string::npos) << "topic " << topic << " lacks \"" << label << "\"";
  };
  show("Evaluation", "Results", kNodeEvaluationResults);
  expectNamed("Evaluation Results");
  show("R1", "Diagnostics", kNodeDiagnostics);
  menu("View", "Case Statistics Report");
  expectNamed("Case Statistics");
  show("Numerical", "Solutions", kNodeNumericalSolutions);
  menu("View", "Solutions Report");
  expectNamed("Solutions");
  for (const auto& [node, kind] :
       {std::pair{"Point Prediction", kNodePointPrediction}, std::pair{"Confirmation", kNodeConfirmation},
        std::pair{"Coefficients Table", kNodeCoefficientsTable}}) {
    show(node, nullptr, kind);
    expectNamed(node);
  }
}

// The values the ANOVA topic's formulas give on the fitted quick start,
// computed in R beside the page (its "values:" comment), are the values the
// ANOVA report prints: the Model's F-value and every fit statistic, each to
// the digits printed.
TEST_F(HelpKeys, TheAnovaTopicsFormulasGiveTheReportsValues) {
  OoAnovaView* anova = OpenAnova();
  ASSERT_NE(anova, nullptr);
  auto* grid = dynamic_cast<OoExportableGridView*>(anova->GetWindow());
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->GetTable(), nullptr);
  EXPECT_EQ(ExpectTopicValuesPrinted(*grid->GetTable(), 10601, "values: "), 9);
}

// The script topic names every command of the script command table, each
// in its own row with its argument.
TEST(HelpBook, TheScriptTopicNamesEveryScriptCommand) {
  const std::string page = testsupport::ReadFileBytes(HelpFolder() + "/" + TopicPage(2020));
  int commands = 0;
  for (const ScriptCommandEntry& entry : GetScriptCommandTable()) {
    EXPECT_NE(page.find("<tr><td><tt>" + std::string(entry.name) + "</tt></td>"), std::string::npos) << entry.name;
    ++commands;
  }
  EXPECT_EQ(commands, 47);
}

// F1 in a view whose window id has no row of the full map (Graph Columns,
// the evaluation's graphs, which open on the fraction of design space) shows
// the view's own topic in the help window, not the first page.
TEST_F(HelpKeys, F1InAViewWithoutAMapRowShowsItsOwnTopic) {
  struct Case {
    const char* node;
    const char* tab;
    int page;
  };
  for (const Case& c : {Case{"Graph Columns", nullptr, 13103}, Case{"Evaluation", "Graphs", 10857}}) {
    SCOPED_TRACE(c.node);
    for (wxWindow* window : wxTopLevelWindows)
      if (window != top && window->IsShown()) window->Hide();
    sent_events::ClickTreeRow(*tree, c.node);
    if (c.tab != nullptr) sent_events::ClickTab(*pane, c.tab);
    SetPendingHelpTopic(-1);
    Press(WXK_F1);
    ASSERT_TRUE(PumpUntil([&] { return OpenedHelpPage().EndsWith(TopicPage(c.page)); })) << OpenedHelpPage();
    FindHelpFrame()->Close();
    ASSERT_TRUE(PumpUntil([] { return FindHelpFrame() == nullptr; }));
  }
  EXPECT_TRUE(started.boxes.Texts().empty()) << started.boxes.Texts().front();
}

// Shift+F1 in a view whose window id has no row of the map (Graph Columns,
// the evaluation's graphs on the fraction of design space) shows that view's
// own popup: its topic's first paragraph, whose link opens the whole topic,
// never the default popup.
TEST_F(HelpKeys, ShiftF1InAViewWithoutAMapRowShowsItsOwnPopup) {
  struct Case {
    const char* node;
    const char* tab;
    int page;
    const char* title;
    const char* words;
  };
  for (const Case& c :
       {Case{"Graph Columns", nullptr, 13103, "Graph Columns", "plots two columns of the run sheet"},
        Case{"Evaluation", "Graphs", 10857, "Evaluation Graphs", "draws what the design will predict"}}) {
    SCOPED_TRACE(c.node);
    for (wxWindow* window : wxTopLevelWindows)
      if (window != top && window->IsShown()) window->Hide();
    sent_events::ClickTreeRow(*tree, c.node);
    if (c.tab != nullptr) sent_events::ClickTab(*pane, c.tab);
    Press(WXK_F1, wxMOD_SHIFT);
    wxHtmlWindow* popup = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (popup = ShownPopupPage(top)) != nullptr; }));
    EXPECT_EQ(popup->GetOpenedPageTitle(), c.title);
    const std::string shown = popup->ToText().utf8_string();
    EXPECT_NE(shown.find(c.words), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Press F1 on any window"), std::string::npos) << shown;
    PumpUntil([] { return false; }, 200);
    Picture(*popup->GetParent(), std::string("help-keys-screen-tip-") + std::to_string(c.page) + ".png");
    // Its link shows the whole topic in the help window.
    ASSERT_TRUE(ClickHtmlLink(popup, TopicPage(c.page)));
    ASSERT_TRUE(PumpUntil([&] { return OpenedHelpPage().EndsWith(TopicPage(c.page)); })) << OpenedHelpPage();
    FindHelpFrame()->Close();
    ASSERT_TRUE(PumpUntil([] { return FindHelpFrame() == nullptr; }));
  }
  EXPECT_TRUE(opened.empty()) << opened.front();
  EXPECT_TRUE(started.boxes.Texts().empty()) << started.boxes.Texts().front();
}

namespace {

// The response-surface tutorial's study in the started program, analysed
// with its page's quadratic model.
class HelpOnTheSurfaceTutorial : public ::testing::Test {
 protected:
  HelpOnTheSurfaceTutorial() : started("vq10-help-surface") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(tutorial_studies::StartTutorial(started, frame, tutorial_studies::kTutorials[1]));
    top = frame->GetWindow().GetWindow();
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    tree = frame->GetNodeView()->GetTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && pane->GetCurrentView() != nullptr; }));
  }
  void TearDown() override {
    CloseHelpViewer();
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }
  // The response's tab, reached by a click on its tree row and on the tab,
  // once its report is written in its grid.
  // With a View menu item, the report that item shows.
  OoExportableGridView* OpenReport(const char* tab, int kind, const char* viewItem = nullptr) {
    sent_events::ClickTreeRow(*tree, "R1");
    sent_events::ClickTab(*pane, tab);
    if (viewItem != nullptr) {
      auto* window = dynamic_cast<wxFrame*>(top);
      const int item = window != nullptr ? window->GetMenuBar()->FindMenuItem("View", viewItem) : wxNOT_FOUND;
      EXPECT_NE(item, wxNOT_FOUND) << viewItem;
      if (item == wxNOT_FOUND) return nullptr;
      wxCommandEvent click(wxEVT_MENU, item);
      click.SetEventObject(window);
      window->ProcessWindowEvent(click);
    }
    OoExportableGridView* grid = nullptr;
    PumpUntil(
        [&] {
          OoView* view = pane->GetCurrentView();
          grid = view != nullptr ? dynamic_cast<OoExportableGridView*>(view->GetWindow()) : nullptr;
          return OoNodeId(GetDocument().GetNodeTree().GetCurrentNodeId()).GetKind() == kind && grid != nullptr &&
                 grid->GetTable() != nullptr && grid->GetTable()->GetExtent().rows > 10;
        },
        10000);
    return grid;
  }

  RegisteredAnalysisViews analysisViews;
  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  OoBrowserTree* tree = nullptr;
};

}  // namespace

// Every label the Fit Summary prints in its rows and columns is named in
// its topic.
TEST_F(HelpOnTheSurfaceTutorial, TheFitSummaryTopicNamesTheLabelsItsReportPrints) {
  OoExportableGridView* grid = OpenReport("Fit Summary", kNodeFitSummary);
  ASSERT_NE(grid, nullptr);
  const int topic = GetWindowHelpTopic(grid->GetHelpId());
  EXPECT_EQ(topic, 10501);
  const std::string text = TopicText(topic);
  const std::set<std::string> labels = PrintedLabels(*grid, {"Yield", "R1"});
  EXPECT_GE(labels.size(), 15u);
  for (const std::string& label : labels)
    EXPECT_NE(text.find(label), std::string::npos) << "topic " << topic << " lacks \"" << label << "\"";
  // The topic as the help window shows it.
  ASSERT_TRUE(ShowHelpTopic(topic));
  ASSERT_TRUE(PumpUntil([&] { return OpenedHelpPage().EndsWith(TopicPage(topic)); })) << OpenedHelpPage();
  PumpUntil([] { return false; }, 200);
  const std::string png = (started.folder / "help-fit-summary-topic.png").string();
  if (wxHtmlHelpFrame* help = FindHelpFrame(); help != nullptr && SaveWindowPng(*help, png))
    testsupport::KeepPicture(png);
}

// The values the ANOVA's, the Fit Summary's and the case statistics'
// formulas give on the response-surface tutorial, computed in R beside each page (its "surface
// values:" comment), are the values the reports print.
TEST_F(HelpOnTheSurfaceTutorial, TheTopicsFormulasGiveTheReportsValues) {
  struct Case {
    const char* tab;
    const char* viewItem;
    int kind;
    int topic;
    int values;
  };
  for (const Case& c :
       {Case{"Fit Summary", nullptr, kNodeFitSummary, 10501, 9}, Case{"ANOVA", nullptr, kNodeAnova, 10601, 15},
        Case{"Diagnostics", "Case Statistics Report", kNodeDiagnostics, 6504, 7}}) {
    SCOPED_TRACE(c.tab);
    OoExportableGridView* grid = OpenReport(c.tab, c.kind, c.viewItem);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ExpectTopicValuesPrinted(*grid->GetTable(), c.topic, "surface values: "), c.values);
  }
}
