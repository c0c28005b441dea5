// Keys reach a graph from its window with their kind and the Ctrl and Shift
// states: the window's key event, turned into the graph's key record, pans
// the graph or resets its ranges.
#include "ui/toolkit/windows/GraphKeyEvent.h"

#include "drawing/scales/TScale.h"
#include "foundation/values/OoFormat.h"
#include "graphs/xy/XYGraph.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>

namespace {

// Keeps its ranges and its scales' ranges with them; defaults x 0-10, y 0-100.
class RangeGraph : public XYGraph {
 public:
  RangeGraph() : XYGraph(nullptr) {
    SetXScale(std::make_shared<TScale>(OoRect{2000, 8040, 9040, 8840}, false, OoFormat(3, 0)));
    SetYScale(std::make_shared<TScale>(OoRect{1000, 1000, 2000, 8040}, false, OoFormat(3, 0)));
    ResetAxisRanges();
  }
  std::string GetName() const override { return "Range Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }
  void ResetAxisRanges() override {
    SetXRange(0, 10);
    SetYRange(0, 100);
  }
  OoFloatRange GetXRange() const override { return x; }
  OoFloatRange GetYRange() const override { return y; }
  void SetXRange(double low, double high) override {
    x = OoFloatRange(low, high);
    GetXScale()->SetRange(x);
  }
  void SetYRange(double low, double high) override {
    y = OoFloatRange(low, high);
    GetYScale()->SetRange(y);
  }
  OoFloatRange x{0, 0};
  OoFloatRange y{0, 0};
};

// A graph window in small: every key goes to its graph.
class GraphWindow : public OoWindow {
 public:
  GraphWindow(wxWindow* parent, RangeGraph& graph) : OoWindow(parent, Spec()), m_graph(graph) {}
  bool OnKey(const OoKeyEvent& event) override { return m_graph.OnKey(ToGraphKeyEvent(event)); }

 private:
  static const OoWindowSpec* Spec() {
    static OoWindowSpec spec;
    spec = OoWindowSpec{};
    spec.rect = OoRect{0, 0, 200, 200};
    return &spec;
  }
  RangeGraph& m_graph;
};

class GraphKeyEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "graph keys", wxDefaultPosition, wxDefaultSize);
    m_frame->SetClientSize(200, 200);
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
    auto* window = new GraphWindow(m_frame, m_graph);
    ASSERT_EQ(window->CreateWnd(nullptr), 1);
    m_peer = window->GetPeer();
  }
  void TearDown() override {
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  // Sends a key event through the window's own handlers.
  void Send(wxEventType type, int code, bool control = false, bool shift = false) {
    wxKeyEvent event(type);
    event.m_keyCode = code;
    event.SetControlDown(control);
    event.SetShiftDown(shift);
    event.SetEventObject(m_peer);
    m_peer->GetEventHandler()->ProcessEvent(event);
  }
  void ExpectRanges(double xl, double xh, double yl, double yh) {
    EXPECT_DOUBLE_EQ(m_graph.x.low, xl);
    EXPECT_DOUBLE_EQ(m_graph.x.high, xh);
    EXPECT_DOUBLE_EQ(m_graph.y.low, yl);
    EXPECT_DOUBLE_EQ(m_graph.y.high, yh);
  }

  RangeGraph m_graph;
  wxFrame* m_frame = nullptr;
  wxWindow* m_peer = nullptr;
};

TEST(GraphKeyEvent, CarriesTheKeyKindAndStates) {
  const OoKeyEvent key{36, OoKeyEvent::kKeyUp, true, false};
  const OoGraphKeyEvent event = ToGraphKeyEvent(key);
  EXPECT_EQ(event.key, 36);
  EXPECT_EQ(event.kind, 1);
  EXPECT_TRUE(event.control);
  EXPECT_FALSE(event.shift);
  EXPECT_TRUE(ToGraphKeyEvent(OoKeyEvent{33, OoKeyEvent::kKeyDown, false, true}).shift);
}

// x 0-10 and y 0-100: Right pans x by a tenth to 1-11, Page Up y by half to
// 50-150, Home without Ctrl x by half back to -4-6; Ctrl+Home restores the
// defaults. A key release changes nothing.
TEST_F(GraphKeyEventTest, WindowKeysPanTheGraphAndCtrlHomeResetsIt) {
  Send(wxEVT_KEY_DOWN, WXK_RIGHT);
  ExpectRanges(1, 11, 0, 100);
  Send(wxEVT_KEY_UP, WXK_RIGHT);
  ExpectRanges(1, 11, 0, 100);
  Send(wxEVT_KEY_DOWN, WXK_PAGEUP, false, true);
  ExpectRanges(1, 11, 50, 150);
  Send(wxEVT_KEY_DOWN, WXK_HOME);
  ExpectRanges(-4, 6, 50, 150);
  Send(wxEVT_KEY_DOWN, WXK_HOME, true);
  ExpectRanges(0, 10, 0, 100);
}

}  // namespace
