// The graphs view base: graph-type commands and methods, the Graphs Tool's
// pressed button, the rotation angles typed or reset, and the tool and
// display rules of each graph type.
#include "ui/views/graphs/OoGraphsView.h"

#include "design/object/OoDesign.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoValue.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/ScopedPreference.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

namespace {

// The Graphs Tool page counting the pressed-button values it is sent.
class CountingPage : public OoViewMenuChoices {
 public:
  // The page keeps a reference to the view's vector, not a copy, so the test reads the recorded
  // values from the view without reaching the page.
  CountingPage(wxWindow* parent, const OoViewChoiceList& choices, std::vector<int>& sent)
      : OoViewMenuChoices(parent, choices), m_sent(sent) {}
  // Records just the pressed-choice key and passes each value on to the base, so the page under
  // test still behaves as the real one.
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override {
    if (key == OoPropertyKey(kCurrentChoiceKey, 0)) m_sent.push_back(value.ToInt());
    return OoViewMenuChoices::SetValue(key, value);
  }

 private:
  std::vector<int>& m_sent;
};

class TestGraphsView : public OoGraphsView {
 public:
  using OoGraphsView::OoGraphsView;
  std::vector<int> sent;

 protected:
  // The view asks this factory for its Graphs Tool page, which is how the counting page gets in
  // without any change to the view's own code.
  OoViewMenuChoices* NewGraphsToolPage(wxWindow* host, const OoViewChoiceList& choices) override {
    return new CountingPage(host, choices, sent);
  }
};

class MessageCounter : public LListener {
 public:
  // Ids are kept in order of arrival and the payload is dropped, so a test can compare both how
  // many messages came and which.
  void OnMessage(std::uint16_t id, void*) override { ids.push_back(id); }
  std::vector<int> ids;
};

class GraphsViewTest : public ::testing::Test {
 protected:
  // The graph data takes the address of the design, so the design is built first. The frame is on
  // screen before the view takes it as its host.
  void SetUp() override {
    testsupport::DesignBuilder(design).Numeric(3).Responses(1).Runs(8).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    m_frame = new wxFrame(nullptr, wxID_ANY, "graphs view", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(400, 300);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
    view = std::make_unique<TestGraphsView>(data);
    view->SetHostPane(m_frame);
  }
  // The view goes before the frame that hosts it. Destroy only queues a top-level window for
  // deletion, and wxYield lets the event loop carry that out before the next test.
  void TearDown() override {
    view.reset();
    m_frame->Destroy();
    wxYield();
  }
  void Command(int id) { view->OnCommand(OoPropertyKey(id, 0)); }
  const OoToolWindowState& Tool(int which) { return data->GetToolWindowState(which); }

  // Members are destroyed in reverse order, so the design, declared first, outlives the data that
  // points to it.
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  std::unique_ptr<TestGraphsView> view;
  wxFrame* m_frame = nullptr;
};

TEST_F(GraphsViewTest, EveryGraphTypeCommandSelectsItsMethodAndBack) {
  // The command numbers do not run with the method numbers: 3405 is method 3 but 3412 is method 4.
  // The mapping has to be a lookup, so each pair is checked both ways and then through a real
  // command.
  const std::vector<std::pair<int, int>> pairs = {
      {3407, 0}, {3408, 1},  {3409, 2},  {3405, 3},  {3412, 4},  {3505, 5},  {3413, 6},  {3415, 7}, {3416, 8},
      {3417, 9}, {3418, 10}, {3411, 11}, {3410, 12}, {3414, 13}, {3419, 14}, {3427, 15}, {3502, 16}};
  for (const auto& [command, method] : pairs) {
    EXPECT_EQ(OoGraphsView::CommandOfMethod(method), command);
    EXPECT_EQ(OoGraphsView::MethodOfCommand(command), method);
    Command(command);
    EXPECT_EQ(data->GetGraphMethod(), method) << command;
    EXPECT_EQ(view->GetCurrentGraphCommand(), command) << command;
  }
  // 17 is one past the last method, and 3406 lies between two graph commands without being one;
  // both lookups answer -1.
  EXPECT_EQ(OoGraphsView::CommandOfMethod(17), -1);
  EXPECT_EQ(OoGraphsView::MethodOfCommand(3406), -1);
}

TEST_F(GraphsViewTest, TheToolHearsOnlyAChangedTypeAndEveryCommandBroadcasts1004) {
  // The page is built from this list, so the choices go in before CreateToolboxes.
  view->GetGraphChoices().Add("Contour", 3412, 6300, false);
  view->GetGraphChoices().Add("3D Surface", 3415, 6300, false);
  view->CreateToolboxes();
  view->LinkValues();
  MessageCounter counter;
  view->AddListener(&counter);
  // Data and tool start out agreeing on the contour, which makes 3415 a real change for the first
  // call below.
  data->SetGraphMethod(kGraphContour);
  view->SyncGraphsTool(kGraphContour);
  // The type's own step tells the page of a new type only (the view's links
  // push every linked value after each command besides).
  view->sent.clear();
  view->SelectGraphType(3415);
  EXPECT_EQ(view->sent, (std::vector<int>{3415}));
  view->SelectGraphType(3415);
  EXPECT_EQ(view->sent, (std::vector<int>{3415}));
  // Both commands repeat the type already selected, yet each broadcasts. Exactly two ids also
  // shows that the direct calls above sent none.
  Command(3415);
  Command(3415);
  EXPECT_EQ(counter.ids, (std::vector<int>{kGraphMsgFactorSettings, kGraphMsgFactorSettings}));
  // A command of no graph type leaves the method, still broadcasting once.
  counter.ids.clear();
  Command(9999);
  EXPECT_EQ(data->GetGraphMethod(), kGraph3D);
  EXPECT_EQ(counter.ids, (std::vector<int>{kGraphMsgFactorSettings}));
  EXPECT_EQ(view->GetCurrentGraphCommand(), 3415);
  // The counter lives on this test's stack while the view lasts until TearDown, so it has to be
  // unhooked here.
  view->RemoveListener(&counter);
}

TEST_F(GraphsViewTest, TypedAnglesComeIntoOneTo360AndDefaultIs45And70) {
  struct Case {
    int typed;
    int degrees;
  };
  // The range is 1 to 360, so 0 becomes 360 and not 0; -30 gains a full turn to give 330, and 720
  // loses one to give 360.
  for (const Case& c : {Case{0, 360}, Case{-30, 330}, Case{720, 360}, Case{45, 45}}) {
    // Writes the raw number where the edit field would leave it; the command that follows brings
    // it into range and derives the radians. False is the horizontal angle, true the vertical.
    data->RotationDegrees(false) = c.typed;
    Command(kRotationHorizontalEdit);
    EXPECT_EQ(data->GetRotationHDegrees(), c.degrees) << c.typed;
    EXPECT_NEAR(data->GetRotationH(), c.degrees * 3.141592653589793 / 180.0, 1e-12) << c.typed;
    data->RotationDegrees(true) = c.typed;
    Command(kRotationVerticalEdit);
    EXPECT_EQ(data->GetRotationVDegrees(), c.degrees) << c.typed;
  }
  EXPECT_NEAR(2 * 3.141592653589793, 6.283185, 1e-6);
  // The last case left 45 in both angles, so the vertical one moving to 70 is what proves the
  // reset.
  Command(kRotationDefaultButton);
  EXPECT_EQ(data->GetRotationHDegrees(), 45);
  EXPECT_EQ(data->GetRotationVDegrees(), 70);
  EXPECT_NEAR(data->GetRotationH(), 0.785398, 1e-6);
  EXPECT_NEAR(data->GetRotationV(), 1.221730, 1e-6);
}

TEST_F(GraphsViewTest, RotationToolFollowsTheSurfacesAndKeepsAUsersHiding) {
  // Whether the tool is enabled follows the graph type alone; whether it is shown on arriving at a
  // surface follows the preference.
  for (const int showTool : {0, 1}) {
    testsupport::ScopedGraphPref pref(OoGraphPrefs::kShowRotationTool, OoValue(showTool));
    Command(3412);
    EXPECT_EQ(Tool(kToolRotation).enabled, 0);
    Command(3415);
    EXPECT_EQ(Tool(kToolRotation).enabled, 1) << showTool;
    EXPECT_EQ(Tool(kToolRotation).shown, showTool);
    Command(3412);
    EXPECT_EQ(Tool(kToolRotation).enabled, 0);
    EXPECT_EQ(Tool(kToolRotation).shown, 0);
  }
  testsupport::ScopedGraphPref pref(OoGraphPrefs::kShowRotationTool, OoValue(1));
  Command(3415);
  // Stands for the user closing the tool. Going from one surface to another must not reopen it,
  // even with the preference at 1.
  data->GetToolWindowState(kToolRotation).shown = 0;
  Command(3416);
  EXPECT_EQ(Tool(kToolRotation).enabled, 1);
  EXPECT_EQ(Tool(kToolRotation).shown, 0);
}

TEST_F(GraphsViewTest, TraceAndCrosshairsToolsAndTheStandardErrorByGraphType) {
  struct Case {
    int command;
    int trace;
    int crosshairs;
    int stdError;
  };
  for (const Case& c : {Case{3407, 1, 1, 1}, Case{3412, 0, 1, 1}, Case{3405, 0, 0, 1}, Case{3418, 0, 0, 1},
                        Case{3427, 0, 0, 0}, Case{3502, 0, 0, 1}, Case{3409, 0, 1, 1}}) {
    // Set again for each case because 3427 drops the kind to the prediction, and the case after it
    // would otherwise start from there.
    data->SetResponseKind(kShowStdError);
    Command(c.command);
    EXPECT_EQ(Tool(kToolTraceGraph).enabled, c.trace) << c.command;
    EXPECT_EQ(Tool(kToolTraceGraph).shown, c.trace) << c.command;
    EXPECT_EQ(Tool(kToolCrosshairs).enabled, c.crosshairs) << c.command;
    EXPECT_EQ(data->GetOptions().stdErrorChoiceEnabled, c.stdError) << c.command;
    EXPECT_EQ(data->GetResponseKind(), c.stdError != 0 ? kShowStdError : kShowPrediction) << c.command;
  }
}

TEST_F(GraphsViewTest, AStandardErrorOfALogResponseOnTheOriginalScaleFallsBackToThePrediction) {
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  design.GetResponse(0)->SetTransform(log);
  data->SetResponse(design.GetResponseId(0));
  ASSERT_NE(data->GetResponseInfo(), nullptr);
  data->SetResponseKind(kShowStdError);
  // The scale mode is global to the process, so the old one is put back before the results are
  // checked.
  const int previous = SetResponseScaleMode(1);
  Command(3412);
  SetResponseScaleMode(previous);
  EXPECT_EQ(data->GetOptions().stdErrorChoiceEnabled, 0);
  EXPECT_EQ(data->GetResponseKind(), kShowPrediction);
}

TEST_F(GraphsViewTest, PerturbationAndRealContourGreyTheMixtureUnits) {
  // The contour is the control: its items must stay enabled, which shows that the other two
  // methods do the greying.
  for (const int method : {kGraphPerturbation, kGraphRealContour, kGraphContour}) {
    data->SetGraphMethod(method);
    for (int id = kMixturePseudoUnits; id <= kMixtureActualUnits; ++id) {
      wxUpdateUIEvent update(id);
      // The event starts out enabled, so a disabled result can come only from the view's handler.
      update.Enable(true);
      view->ForwardUpdateToWindow(update);
      EXPECT_EQ(update.GetEnabled(), method == kGraphContour) << method << " " << id;
    }
  }
}

}  // namespace
