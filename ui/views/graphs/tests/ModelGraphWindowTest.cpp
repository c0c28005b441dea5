// The model graph window over the quick-start factorial fitted by
// A + B + C + AC: the predicted-versus-actual and interaction values it
// exports, its layout modes, the failures that leave a message graph, the
// pending rebuild of a clicked point, the legend editor opened from the
// colour bar, the contour a person sees, and what the keys pressed at each
// graph do beside what the help page says of them.
//
// The fitted model is Y = 64.25 + 11.5A - 2.5B + 0.75C + 5AC (the example's
// equation less its AB and ABC terms, which the eight runs estimate
// orthogonally); in R:
//   d <- expand.grid(A = c(-1, 1), B = c(-1, 1), C = c(-1, 1))
//   d$y <- with(d, 64.25 + 11.5*A - 2.5*B + 0.75*C + 0.75*A*B + 5*A*C + 0.25*A*B*C)
//   predict(lm(y ~ A + B + C + A:C, d))
//   # 59.5 72.5 54.5 67.5 51 84 46 79
#include "ui/views/graphs/OoEditLegend.h"
#include "ui/views/graphs/OoModelGraphWindow.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "ui/views/graphs/TEditableString.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/response/OoTransform.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/base/MessageGraph.h"
#include "graphs/line/OoAllResponseGraphs.h"
#include "graphs/line/OoCubeGraph.h"
#include "graphs/line/PerturbationGraph.h"
#include "graphs/xy/XYGraph.h"
#include "drawing/scales/TScale.h"
#include "graphs/line/ResponseLineGraphKinds.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/line/VertexGraph.h"
#include "drawing/elements/OoLabel.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoOptiCriterion.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every number of a delimited text, in order.
std::vector<double> NumbersIn(const std::string& text) {
  std::vector<double> numbers;
  std::string cell;
  for (const char c : text + "\n") {
    if (c == ',' || c == '\n' || c == '\r' || c == '\t') {
      char* end = nullptr;
      const double value = std::strtod(cell.c_str(), &end);
      if (!cell.empty() && end != cell.c_str() && *end == '\0') numbers.push_back(value);
      cell.clear();
    } else if (c != '"') {
      cell += c;
    }
  }
  return numbers;
}

// The texts of a message graph's lines.
std::vector<std::string> MessageLines(const OoGraph* graph) {
  std::vector<std::string> lines;
  for (const auto& graphic : graph->GetGraphics())
    if (const auto* label = dynamic_cast<const OoLabel*>(graphic.get())) lines.push_back(label->GetString());
  return lines;
}

class ModelGraphWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The graph families the program enters at its start.
    InstallContourGraph();
    InstallResponseLineGraphs();
    InstallCubeGraph();
    s_config = new testsupport::TempConfigFolder("vq10-model-graphs");
    const fs::path folder(s_config->Root().string());
    fs::copy_file(fs::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx", folder / "factorial.vqpx");
    fs::copy_file(fs::path(VQ10_TEST_DATA) / "fitted-factorial.xml", folder / "fitted-factorial.xml");
    s_run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "fitted-factorial.xml"}, folder);
    s_fitted = folder / "fitted.vqpx";
  }
  static void TearDownTestSuite() {
    delete s_config;
    s_config = nullptr;
  }

  void SetUp() override {
    ASSERT_EQ(s_run.exitStatus, 0) << s_run.err;
    InstallWindowDrawingHooks();
    ASSERT_TRUE(LoadDocumentFile(document, OoFileName(s_fitted.string()), 0));
    ASSERT_EQ(document.GetDesign().GetResponseCount(), 1);
    analysis = document.GetOrCreateAnalysis(document.GetDesign().GetResponseId(0));
    ASSERT_TRUE(analysis);
    if (!analysis->IsModelReady()) analysis->Analyze(true);
    ASSERT_TRUE(analysis->IsModelReady());
    data = analysis->GetModelGraphData();
    ASSERT_TRUE(data);
    data->SetResponseKind(kShowPrediction);
    data->SetShowsAllResponses(false);
    m_frame = new wxFrame(nullptr, wxID_ANY, "model graph", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(800, 600);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    if (m_frame != nullptr) m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }

  // The window of the method over the whole frame.
  OoModelGraphWindow* Show(int method, int helpId = 0) {
    data->SetGraphMethod(method);
    auto* window = new OoModelGraphWindow(m_frame, data, analysis->GetDiagGraphData(), &document.GetDesign(),
                                          analysis->GetResponseData());
    window->SetHelpId(helpId);
    window->CreateWnd(nullptr);
    window->SetBounds(OoRect{0, 0, 800, 600}, true);
    PumpUntil([] { return false; }, 50);
    return window;
  }
  // A's, B's and C's axes: a on slot 0, b on slot 1, the rest held at 0.
  void Axes(int a, int b) {
    OoFactorSettings& settings = data->GetFactorSettings();
    settings.ClearAxes(0);
    for (std::size_t i = 0; i < 3; ++i) settings.SetFactorLevel(i, 0.0);
    settings.SetAxisFactor(a, 0);
    settings.SetAxisFactor(b, 1);
  }
  // The frame as a person sees it, kept under VQ10_KEEP_PICTURES.
  void KeepFrame(const std::string& name) {
    const std::string png = (fs::path(s_config->Root().string()) / name).string();
    ASSERT_TRUE(SaveWindowPng(*m_frame, png));
    testsupport::KeepPicture(png);
  }
  std::vector<double> ExportedNumbers(OoModelGraphWindow& window, const std::string& name) {
    const fs::path file = fs::path(s_config->Root().string()) / name;
    window.ExportToFile(32790, file.string());
    EXPECT_TRUE(fs::exists(file)) << file;
    return NumbersIn(ReadText(file));
  }

  static inline testsupport::TempConfigFolder* s_config = nullptr;
  static inline testsupport::ProgramRun s_run;
  static inline fs::path s_fitted;

  OoDocument document;
  std::shared_ptr<OoAnalysisData> analysis;
  std::shared_ptr<OoModelGraphData> data;
  wxFrame* m_frame = nullptr;
};

// Whether the numbers hold the pair in a row, in that order.
bool HoldsPair(const std::vector<double>& numbers, double a, double b) {
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i)
    if (std::abs(numbers[i] - a) < 1e-9 && std::abs(numbers[i + 1] - b) < 1e-9) return true;
  return false;
}

TEST_F(ModelGraphWindowTest, PredictedVersusActualShowsEveryRunsFit) {
  // (actual, predicted) by standard order, predicted by R above.
  OoModelGraphWindow* window = Show(kGraphPredVsActual);
  ASSERT_EQ(window->GetGraphCount(), 1);
  EXPECT_EQ(window->GetHelpId(), 10816);
  KeepFrame("model-graph-pred-vs-actual.png");
  const std::vector<double> numbers = ExportedNumbers(*window, "pred-vs-actual.csv");
  const std::vector<std::pair<double, double>> expected = {{60, 59.5}, {72, 72.5}, {54, 54.5}, {68, 67.5},
                                                           {52, 51},   {83, 84},   {45, 46},   {80, 79}};
  for (const auto& [actual, predicted] : expected)
    EXPECT_TRUE(HoldsPair(numbers, actual, predicted) || HoldsPair(numbers, predicted, actual))
        << actual << ", " << predicted;
}

TEST_F(ModelGraphWindowTest, InteractionOfAAndCExportsItsLineEnds) {
  // B at 0: C = -1 gives 64.25 -/+ 11.5 - 0.75 +/- 5 = 57 and 70 for A = -1
  // and +1; C = +1 gives 48.5 and 81.5.
  OoModelGraphWindow* window = Show(kGraphInteraction);
  Axes(0, 2);
  window->BuildGraphs();
  ASSERT_EQ(window->GetGraphCount(), 1);
  const std::vector<double> numbers = ExportedNumbers(*window, "interaction.csv");
  for (const double value : {57.0, 70.0, 48.5, 81.5}) {
    bool found = false;
    for (const double n : numbers) found = found || std::abs(n - value) < 1e-9;
    EXPECT_TRUE(found) << value << " in " << ReadText(fs::path(s_config->Root().string()) / "interaction.csv");
  }
}

TEST_F(ModelGraphWindowTest, LayoutModeFollowsTheMethodAndTheAllResponsesFlag) {
  struct Case {
    int method;
    bool all;
    int mode;
  };
  for (const Case& c : {Case{kGraphAllFactors, true, 3}, Case{kGraphAllFactors, false, 1}, Case{kGraphContour, true, 2},
                        Case{kGraphContour, false, 0}}) {
    data->SetShowsAllResponses(c.all);
    OoModelGraphWindow* window = Show(c.method);
    EXPECT_EQ(window->GetHolder()->GetLayoutMode(), c.mode) << c.method << " " << c.all;
    EXPECT_GE(window->GetGraphCount(), 1) << c.method << " " << c.all;
    window->Destroy();
  }
}

TEST_F(ModelGraphWindowTest, AllFactorsGivesOneGraphPerFactorUnderTheWindowsOwnTopic) {
  OoModelGraphWindow* window = Show(kGraphAllFactors, 4242);
  EXPECT_EQ(window->GetGraphCount(), 3);
  KeepFrame("model-graph-all-factors.png");
  EXPECT_EQ(window->GetHelpId(), 4242);
}

// A desirability whose every evaluation fails.
class FailingDesirability : public OoDesirabilityFn {
 public:
  explicit FailingDesirability(std::vector<OoOptiCriterion>& criteria) : OoDesirabilityFn(criteria) {}
  double Evaluate(const OoFloatArray&) const override { throw std::runtime_error("no desirability here"); }
};

TEST_F(ModelGraphWindowTest, ForceYScaleAutoAdjustComesBackAfterTheGrid) {
  // The grid made (a desirability of no criteria is 1 everywhere), its row's
  // message graph in its place (no desirability), and a row whose curves
  // throw: the user's setting is back each time, and each leaves one graph.
  std::vector<OoOptiCriterion> criteria;
  OoDesirabilityFn plain(criteria);
  FailingDesirability failing(criteria);
  struct Case {
    const char* what;
    OoDesirabilityFn* desirability;
    bool grid;
    std::string text;
  };
  const std::vector<Case> cases = {{"grid", &plain, true, ""},
                                   {"no function", nullptr, false, kNoGraphFunctionText},
                                   {"exception", &failing, false, "no desirability here"}};
  for (const int setting : {0, 1}) {
    for (const Case& c : cases) {
      testsupport::ScopedGraphPref pref(OoGraphPrefs::kForceYScaleAutoAdjust, OoValue(setting));
      data->SetShowsAllResponses(true);
      data->SetDesirabilityFn(c.desirability);
      OoModelGraphWindow* window = Show(kGraphAllFactors);
      EXPECT_EQ(GetGraphPrefs().GetInt(OoGraphPrefs::kForceYScaleAutoAdjust), setting) << c.what;
      ASSERT_EQ(window->GetGraphCount(), 1) << c.what;
      OoGraph* graph = window->GetFirstGraph();
      EXPECT_EQ(dynamic_cast<OoAllResponseGraphs*>(graph) != nullptr, c.grid) << c.what;
      if (!c.grid) {
        const std::vector<std::string> lines = MessageLines(graph);
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(lines[0], kGraphFailedTitle) << c.what;
        EXPECT_EQ(lines[1], c.text) << c.what;
      }
      window->Destroy();
      data->SetDesirabilityFn(nullptr);
    }
  }
}

TEST_F(ModelGraphWindowTest, StandardErrorOfALogResponseOnTheOriginalScaleSwitchesToThePrediction) {
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  analysis->SetTransform(log);
  analysis->Analyze(true);
  data = analysis->GetModelGraphData();
  const int previous = SetResponseScaleMode(1);
  testsupport::MessageBoxRecorder boxes;
  data->SetResponseKind(kShowStdError);
  OoModelGraphWindow* window = Show(kGraphContour);
  SetResponseScaleMode(previous);
  ASSERT_FALSE(boxes.Texts().empty());
  EXPECT_EQ(boxes.Texts().front(), kStdErrorSwitchText);
  EXPECT_EQ(data->GetResponseKind(), kShowPrediction);
  ASSERT_EQ(window->GetGraphCount(), 1);
  EXPECT_EQ(dynamic_cast<MessageGraph*>(window->GetFirstGraph()), nullptr);
}

TEST_F(ModelGraphWindowTest, FailuresOfTheBuilderLeaveAGraph) {
  // A graph error becomes a message graph with its text; a vertex space the
  // vertex graph, the method then contour.
  const ModelGraphBuilder saved =
      SetModelGraphBuilder(kGraphCube, [](const OoModelGraphRequest&) -> OoGraph* { throw vqx::GraphError("x"); });
  OoModelGraphWindow* window = Show(kGraphCube);
  ASSERT_EQ(window->GetGraphCount(), 1);
  ASSERT_NE(dynamic_cast<MessageGraph*>(window->GetFirstGraph()), nullptr);
  const std::vector<std::string> lines = MessageLines(window->GetFirstGraph());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], kGraphFailedTitle);
  EXPECT_EQ(lines[1], "x");
  SetModelGraphBuilder(kGraphCube,
                       [](const OoModelGraphRequest&) -> OoGraph* { throw vqx::VertexSpaceError("no room"); });
  window->BuildGraphs();
  SetModelGraphBuilder(kGraphCube, saved);
  ASSERT_EQ(window->GetGraphCount(), 1);
  EXPECT_NE(dynamic_cast<VertexGraph*>(window->GetFirstGraph()), nullptr);
  EXPECT_EQ(data->GetGraphMethod(), kGraphContour);
}

TEST_F(ModelGraphWindowTest, AClickedPointRebuildsOnlyAfterItsHandlerReturns) {
  // The slice C = 1 shows four runs; the third is clicked.
  Axes(0, 1);
  data->GetFactorSettings().SetFactorLevel(2, 1.0);
  OoModelGraphWindow* window = Show(kGraphContour);
  OoGraph* before = window->GetFirstGraph();
  ASSERT_NE(before, nullptr);
  OoPointClick click;
  click.index = 2;
  // What the graph's point group sends while it handles the press.
  before->Broadcast(kGraphMsgPointClicked, &click);
  EXPECT_EQ(window->GetFirstGraph(), before);
  EXPECT_EQ(window->GetHolder()->GetPendingGraphs().size(), 1u);
  window->GetHolder()->ApplyPendingGraphs();
  EXPECT_NE(window->GetFirstGraph(), before);
  EXPECT_TRUE(window->GetHolder()->GetPendingGraphs().empty());
  EXPECT_EQ(data->GetSelectedPoint(), 2);
}

// The centre of the legend's colour bar, in client units; (-1, -1) when the
// legend shows none.
OoPoint ColourBarCentre(const OoGraphHolder& holder) {
  const auto& entries = holder.GetLegend().GetEntries();
  const auto& rects = holder.GetLegend().GetEntryRects();
  for (std::size_t i = 0; i < entries.size() && i < rects.size(); ++i)
    if (entries[i].kind == kLegendRangeBar && rects[i].Width() > 0)
      return OoPoint{rects[i].left + 2, (rects[i].top + rects[i].bottom) / 2};
  return OoPoint{-1, -1};
}

TEST_F(ModelGraphWindowTest, PressOnTheColourBarOpensTheLegendEditor) {
  InstallWindowGraphUiHook();
  InstallGraphTextEditor();
  Axes(0, 1);
  OoModelGraphWindow* window = Show(kGraphContour);
  RedrawNow(*window);
  PumpUntil([] { return false; }, 50);
  const OoPoint bar = ColourBarCentre(*window->GetHolder());
  ASSERT_GE(bar.x, 0) << "no colour bar in the legend";
  const OoFloatRange before = data->GetResponseRange();
  std::string title;
  wxTheApp->CallAfter([&title] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    title = box->GetTitle().utf8_string();
    Click(FindButton(box, "Cancel"));
  });
  SendMouse(window->GetPeer(), wxEVT_LEFT_DOWN, bar.x, bar.y);
  SendMouse(window->GetPeer(), wxEVT_LEFT_UP, bar.x, bar.y);
  SetLegendEditor({});
  SetGraphTextEditor({});
  RemoveWindowGraphUiHook();
  EXPECT_EQ(title, "Edit Legend");
  EXPECT_EQ(data->GetResponseRange().low, before.low);
  EXPECT_EQ(data->GetResponseRange().high, before.high);
}

TEST_F(ModelGraphWindowTest, LegendEditorCancelsExactlyRefillsAnEmptyEndAndGivesTheDefaults) {
  const OoFloatRange current = data->GetResponseRange();
  const OoFloatRange defaults = data->GetShownDefaultColourRange();
  // Cancel: the range passed in, exactly.
  wxTheApp->CallAfter([] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    Click(FindButton(box, "Cancel"));
  });
  const OoFloatRange cancelled = EditLegendRange(m_frame, nullptr, OoFloatRange{10, 20}, data.get(), 1.0, 2.0);
  EXPECT_EQ(cancelled.low, 10.0);
  EXPECT_EQ(cancelled.high, 20.0);
  // An emptied low end is refilled with the current low end.
  std::string refilled;
  std::string expectedLow;
  wxTheApp->CallAfter([&refilled] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    auto* low = dynamic_cast<wxTextCtrl*>(FindControl(box, kLegendLowEdit));
    ASSERT_NE(low, nullptr);
    // Emptied, then the focus leaves it, as a user does.
    low->ChangeValue("");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, low->GetId());
    leave.SetEventObject(low);
    low->GetEventHandler()->ProcessEvent(leave);
    PumpUntil([] { return false; }, 30);
    refilled = low->GetValue().utf8_string();
    Click(FindButton(box, "Cancel"));
  });
  OoEditLegend format(nullptr, data.get());
  expectedLow = format.FormatEnd(current.low);
  EditLegendRange(m_frame, nullptr, OoFloatRange{10, 20}, data.get(), 1.0, 2.0);
  EXPECT_EQ(refilled, expectedLow);
  // "Defaults", then OK: the default range.
  wxTheApp->CallAfter([] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    Click(FindControl(box, kLegendDefaultsButton));
    Click(FindButton(box, "OK"));
  });
  bool accepted = false;
  const OoFloatRange edited = EditLegendRange(m_frame, nullptr, OoFloatRange{10, 20}, data.get(), 1.0, 2.0, &accepted);
  EXPECT_TRUE(accepted);
  EXPECT_NEAR(edited.low, defaults.low, 1e-6 * std::max(1.0, std::abs(defaults.low)));
  EXPECT_NEAR(edited.high, defaults.high, 1e-6 * std::max(1.0, std::abs(defaults.high)));
  // A low end that is no number keeps the low end passed in; a missing end
  // would break the legend.
  wxTheApp->CallAfter([] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    auto* low = dynamic_cast<wxTextCtrl*>(FindControl(box, kLegendLowEdit));
    auto* high = dynamic_cast<wxTextCtrl*>(FindControl(box, kLegendHighEdit));
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    low->ChangeValue("abc");
    high->ChangeValue("30");
    Click(FindButton(box, "OK"));
  });
  const OoFloatRange typed = EditLegendRange(m_frame, nullptr, OoFloatRange{10, 20}, data.get(), 1.0, 2.0, &accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(typed.low, 10.0);
  EXPECT_EQ(typed.high, 30.0);
}

// The colour of a pixel of an image surface.
std::uint32_t PixelAt(cairo_surface_t* image, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFFu;
}

TEST_F(ModelGraphWindowTest, ContourOfAAndBIsShadedByThePrediction) {
  // C at 0: Y = 64.25 + 11.5A - 2.5B, 78.25 at (A, B) = (1, -1) (the
  // plot's bottom right) and 50.25 at (-1, 1) (its top left).
  Axes(0, 1);
  OoModelGraphWindow* window = Show(kGraphContour);
  ASSERT_EQ(window->GetGraphCount(), 1);
  OoGraph* graph = window->GetFirstGraph();
  ASSERT_EQ(dynamic_cast<MessageGraph*>(graph), nullptr) << testing::PrintToString(MessageLines(graph));
  const std::string png = (fs::path(s_config->Root().string()) / "model-graph-contour.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, png));
  testsupport::KeepPicture(png);
  // The plot area in client pixels.
  const OoRect plot = graph->GetPlotArea();
  OoPoint topLeft{plot.left, plot.top};
  OoPoint bottomRight{plot.right, plot.bottom};
  OoWindowGraphHolder& holder = *window->GetHolder();
  holder.GraphToHolder(topLeft, graph);
  holder.GraphToHolder(bottomRight, graph);
  holder.LogicalToClient(topLeft);
  holder.LogicalToClient(bottomRight);
  ASSERT_GT(bottomRight.x - topLeft.x, 100);
  ASSERT_GT(bottomRight.y - topLeft.y, 100);
  cairo_surface_t* image = DrawWindowToImage(*window, OoSize{800, 600});
  ASSERT_NE(image, nullptr);
  cairo_surface_flush(image);
  std::set<std::uint32_t> colours;
  for (int y = topLeft.y + 2; y < bottomRight.y - 2; y += 3)
    for (int x = topLeft.x + 2; x < bottomRight.x - 2; x += 3) colours.insert(PixelAt(image, x, y));
  const int insetX = (bottomRight.x - topLeft.x) / 12;
  const int insetY = (bottomRight.y - topLeft.y) / 12;
  const std::uint32_t high = PixelAt(image, bottomRight.x - insetX, bottomRight.y - insetY);
  const std::uint32_t low = PixelAt(image, topLeft.x + insetX, topLeft.y + insetY);
  cairo_surface_destroy(image);
  EXPECT_GT(colours.size(), 20u);
  EXPECT_NE(high, low);
}

}  // namespace

namespace {

// What the keys do to each graph the page names, pressed at the shown graph:
// a graph that pans moves up on Page Up, left on Home, right on an arrow
// and comes back whole on Ctrl+Home; the 3D surface turns (Page Up tilts it
// 10 degrees up from 70, Home turns it 10 degrees left from 45, Left one
// degree) and Ctrl+Home brings back 45 and 70; the rest keep their ranges.
// The page's item on the keys says each of these of the graph it names.
enum class KeyEffect { kPans, kTurns, kNone };

struct KeyCase {
  int method;
  const char* pageName;
  KeyEffect effect;
};

struct Ranges {
  OoFloatRange x{0, 0};
  OoFloatRange y{0, 0};
};

Ranges RangesOf(OoGraph* graph) {
  Ranges ranges;
  if (auto* xy = dynamic_cast<XYGraph*>(graph); xy && xy->GetXScale() && xy->GetYScale()) {
    ranges.x = xy->GetXScale()->GetRange();
    ranges.y = xy->GetYScale()->GetRange();
  }
  return ranges;
}

// The sentences of the plain text of the page's list item that names Page
// Up.
std::vector<std::string> KeySentences() {
  const std::string page = ReadText(fs::path(VQ10_EXAMPLES) / ".." / "resources" / "help" / "topic-5001.html");
  std::string item;
  for (std::size_t start = page.find("<li>"); start != std::string::npos; start = page.find("<li>", start + 1)) {
    const std::size_t end = page.find("</li>", start);
    if (end == std::string::npos) break;
    const std::string candidate = page.substr(start, end - start);
    if (candidate.find("Page Up") != std::string::npos) item = candidate;
  }
  std::string text;
  bool inTag = false;
  for (const char c : item) {
    if (c == '<') inTag = true;
    if (!inTag) text += c == '\n' ? ' ' : c;
    if (c == '>') inTag = false;
  }
  std::vector<std::string> sentences;
  std::string sentence;
  for (std::size_t i = 0; i < text.size(); ++i) {
    sentence += text[i];
    // The full stops of "Pred. vs. Actual" end no sentence.
    const bool shortened = sentence.ends_with(" Pred.") || sentence.ends_with(" vs.");
    if (text[i] == '.' && (i + 1 == text.size() || text[i + 1] == ' ') && !shortened) {
      sentences.push_back(sentence);
      sentence.clear();
    }
  }
  if (!sentence.empty()) sentences.push_back(sentence);
  return sentences;
}

TEST_F(ModelGraphWindowTest, KeysMoveOrTurnEachGraphAsItsPageSays) {
  InstallPerturbationGraph();
  const std::vector<std::string> sentences = KeySentences();
  ASSERT_FALSE(sentences.empty());
  const KeyCase cases[] = {
      {kGraphOneFactor, "One Factor", KeyEffect::kPans},
      {kGraphInteraction, "Interaction", KeyEffect::kPans},
      {kGraphPerturbation, "Perturbation", KeyEffect::kPans},
      {kGraphContour, "Contour", KeyEffect::kPans},
      {kGraph3D, "3D Surface", KeyEffect::kTurns},
      {kGraphCube, "Cube", KeyEffect::kNone},
      {kGraphAllFactors, "All Factors", KeyEffect::kNone},
      {kGraphPredVsActual, "Pred. vs. Actual", KeyEffect::kNone},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.pageName);
    Axes(0, 1);
    data->SetDefaultRotation();
    OoModelGraphWindow* window = Show(c.method);
    wxWindow* peer = window->GetPeer();
    peer->SetFocus();
    ASSERT_TRUE(PumpUntil([peer] { return wxWindow::FindFocus() == peer; }));
    const Ranges start = RangesOf(window->GetFirstGraph());
    const int h = data->GetRotationHDegrees();
    const int v = data->GetRotationVDegrees();
    ASSERT_EQ(h, 45);
    ASSERT_EQ(v, 70);

    PressKey(WXK_PAGEUP);
    const Ranges up = RangesOf(window->GetFirstGraph());
    const int upV = data->GetRotationVDegrees();
    PressKey(WXK_HOME);
    const Ranges left = RangesOf(window->GetFirstGraph());
    const int leftH = data->GetRotationHDegrees();
    PressKey(WXK_LEFT);
    const int stepH = data->GetRotationHDegrees();
    PressKey(WXK_RIGHT);
    PressKey(WXK_RIGHT);
    const Ranges right = RangesOf(window->GetFirstGraph());
    PressKey(WXK_HOME, wxMOD_CONTROL);
    const Ranges reset = RangesOf(window->GetFirstGraph());

    const char* phrase = "";
    switch (c.effect) {
      case KeyEffect::kPans:
        phrase = "move";
        EXPECT_GT(up.y.low, start.y.low);
        EXPECT_NEAR(up.y.high - up.y.low, start.y.high - start.y.low, 1e-9);
        EXPECT_DOUBLE_EQ(up.x.low, start.x.low);
        EXPECT_LT(left.x.low, start.x.low);
        EXPECT_NEAR(left.x.high - left.x.low, start.x.high - start.x.low, 1e-9);
        EXPECT_GT(right.x.low, left.x.low);
        EXPECT_NEAR(reset.x.low, start.x.low, 1e-9);
        EXPECT_NEAR(reset.x.high, start.x.high, 1e-9);
        EXPECT_NEAR(reset.y.low, start.y.low, 1e-9);
        EXPECT_NEAR(reset.y.high, start.y.high, 1e-9);
        break;
      case KeyEffect::kTurns:
        phrase = "turn";
        EXPECT_EQ(upV, 80);
        EXPECT_EQ(leftH, 35);
        EXPECT_EQ(stepH, 34);
        EXPECT_EQ(data->GetRotationHDegrees(), 45);
        EXPECT_EQ(data->GetRotationVDegrees(), 70);
        break;
      case KeyEffect::kNone:
        phrase = "as it is";
        for (const Ranges& after : {up, left, right, reset}) {
          EXPECT_DOUBLE_EQ(after.x.low, start.x.low);
          EXPECT_DOUBLE_EQ(after.x.high, start.x.high);
          EXPECT_DOUBLE_EQ(after.y.low, start.y.low);
          EXPECT_DOUBLE_EQ(after.y.high, start.y.high);
        }
        break;
    }
    int named = 0;
    for (const std::string& sentence : sentences)
      if (sentence.find(c.pageName) != std::string::npos) {
        ++named;
        EXPECT_NE(sentence.find(phrase), std::string::npos) << sentence;
      }
    EXPECT_GT(named, 0) << "the page's keys item does not name it";
    peer->Hide();
  }
}

}  // namespace
