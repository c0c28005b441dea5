// The graph window's own behaviour: its scroll bars as recorded positions
// (scroll events and the wheel sent to the window), its help topic, and the
// printout of its holder on a recording back end.
#include "ui/views/graphs/OoGraphPrintout.h"
#include "ui/views/graphs/OoGraphWindow.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "factors/vocabulary/GraphMethods.h"
#include "graphs/base/MessageGraph.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "preferences/groups/OoReflineRecord.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class GraphWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "graph window", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(640, 480);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
    window = new OoGraphWindow(m_frame, "Graph");
    window->CreateWnd(nullptr);
    window->SetBounds(OoRect{0, 0, 640, 480}, true);
    PumpUntil([] { return false; }, 30);
  }
  void TearDown() override {
    m_frame->Destroy();
    wxYield();
  }

  // The scroll event of the toolkit's kind at the window's peer.
  void SendScroll(wxEventType type, int orientation, int position) {
    wxScrollWinEvent event(type, position, orientation);
    event.SetEventObject(window->GetPeer());
    window->GetPeer()->GetEventHandler()->ProcessEvent(event);
  }
  void SendWheel(int rotation, bool control) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(window->GetPeer());
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    event.m_controlDown = control;
    event.m_x = 100;
    event.m_y = 100;
    window->GetPeer()->GetEventHandler()->ProcessEvent(event);
  }
  // Both bars at 500 through thumb events.
  void BothAt500() {
    SendScroll(wxEVT_SCROLLWIN_THUMBRELEASE, wxHORIZONTAL, 500);
    SendScroll(wxEVT_SCROLLWIN_THUMBRELEASE, wxVERTICAL, 500);
    ASSERT_EQ(window->GetScrollBarPosition(0), 500);
    ASSERT_EQ(window->GetScrollBarPosition(1), 500);
  }

  wxFrame* m_frame = nullptr;
  OoGraphWindow* window = nullptr;
};

TEST_F(GraphWindowTest, ScrollEventsMoveTheRecordedBarByAnEighthOfTheClient) {
  // Client 640 x 480: a line or page step is 480 / 8 = 60 down, 640 / 8 =
  // 80 across; a thumb event sets its own position; code 7 changes nothing.
  ASSERT_EQ(window->GetClientSize().width, 640);
  ASSERT_EQ(window->GetClientSize().height, 480);
  struct Case {
    const char* what;
    wxEventType type;
    int orientation;
    int position;
    int axis;
    int expected;
  };
  const std::vector<Case> cases = {
      {"code 0, line up", wxEVT_SCROLLWIN_LINEUP, wxVERTICAL, 0, 1, 440},
      {"code 3, page down", wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL, 0, 1, 560},
      {"code 101, line right", wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL, 0, 0, 580},
      {"code 104, thumb at 1234", wxEVT_SCROLLWIN_THUMBRELEASE, wxHORIZONTAL, 1234, 0, 1234},
      {"code 7, bottom", wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL, 0, 1, 500},
  };
  for (const Case& c : cases) {
    BothAt500();
    SendScroll(c.type, c.orientation, c.position);
    EXPECT_EQ(window->GetScrollBarPosition(c.axis), c.expected) << c.what;
    EXPECT_EQ(window->GetScrollBarPosition(1 - c.axis), 500) << c.what;
  }
}

TEST_F(GraphWindowTest, WheelTowardsTheUserIsALineDownAndWithControlALineLeft) {
  BothAt500();
  SendWheel(-120, false);
  EXPECT_EQ(window->GetScrollBarPosition(1), 560);
  EXPECT_EQ(window->GetScrollBarPosition(0), 500);
  BothAt500();
  SendWheel(-120, true);
  EXPECT_EQ(window->GetScrollBarPosition(0), 420);
  EXPECT_EQ(window->GetScrollBarPosition(1), 500);
}

TEST_F(GraphWindowTest, HelpTopicIsTheOnlyGraphsElseTheWindowsOwn) {
  // A message graph names no topic; one that names 10816 is the window's
  // topic alone, never beside a second graph.
  class TopicGraph : public MessageGraph {
   public:
    using MessageGraph::MessageGraph;
    int GetHelpId() const override { return 10816; }
  };
  window->SetHelpId(4242);
  window->SetGraph(new TopicGraph(window->GetHolder(), "a", "b"));
  EXPECT_EQ(window->GetHelpId(), 10816);
  window->SetGraphs({new TopicGraph(window->GetHolder(), "a", "b"), new TopicGraph(window->GetHolder(), "c", "d")});
  EXPECT_EQ(window->GetHelpId(), 4242);
  window->SetGraph(new MessageGraph(window->GetHolder(), "a", "b"));
  EXPECT_EQ(window->GetHelpId(), 4242);
}

// A holder whose graphs span 5000 x 3000 and that notes, when it draws, the
// viewport, the back end's kind and its preview mark.
class SizedHolder : public OoWindowGraphHolder {
 public:
  OoSize GetContentSize() const override { return OoSize{5000, 3000}; }
  void DrawAll(OoDC& dc) override {
    viewport = dc.BackEnd().GetViewport();
    kindWhileDrawing = dc.BackEnd().GetKind();
    markWhileDrawing = GetPreviewMark();
  }
  OoRect viewport;
  int kindWhileDrawing = -1;
  int markWhileDrawing = -1;
};

// A recording back end that keeps the viewport it is given.
class ViewportBackEnd : public drawingtest::RecordingBackEnd {
 public:
  using RecordingBackEnd::RecordingBackEnd;
  void SetViewport(const OoRect& rect) override { m_viewport = rect; }
  OoRect GetViewport() const override { return m_viewport; }

 private:
  OoRect m_viewport;
};

TEST(GraphPrintoutTest, PageFitsTheCappedExtentAsAFileTargetAndPutsThePrinterBack) {
  // Extent 5000 x 3000 capped to 4096 x 3000 on a 1000 x 1000 page:
  // k = min(1000 / 4096, 1000 / 3000) = 0.244140625, so the picture is
  // 4096k = 1000 by 3000k = 732.4 -> 732.
  SizedHolder holder;
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  dc.SetBackEnd(std::make_unique<ViewportBackEnd>(log, deletions));
  dc.BackEnd().SetKind(kDrawingPrinter);
  OoGraphPrintout printout(nullptr, holder.CreatePrintout(nullptr));
  EXPECT_TRUE(printout.IsGraphPrintout());
  EXPECT_EQ(printout.GetKindName(), "Graph");
  EXPECT_EQ(printout.GetTitle(), "Untitled Graph");
  printout.pageRect = OoRect{0, 0, 1000, 1000};
  printout.PrintPage(dc, 1, printout.pageRect, true);
  EXPECT_EQ(holder.viewport.left, 0);
  EXPECT_EQ(holder.viewport.top, 0);
  EXPECT_EQ(holder.viewport.right, 1000);
  EXPECT_EQ(holder.viewport.bottom, 732);
  EXPECT_EQ(holder.kindWhileDrawing, kDrawingFile);
  EXPECT_EQ(holder.markWhileDrawing, 1);
  EXPECT_EQ(holder.GetPreviewMark(), 0);
  EXPECT_EQ(dc.BackEnd().GetKind(), kDrawingPrinter);
}

}  // namespace

namespace {

// Leaving a graph window marks the study modified only when the graph
// settings its file carries changed while the window was up and since the
// study was last saved: a reference line added to the study's store does,
// looking does not.
TEST_F(GraphWindowTest, OnlyAChangedReferenceLineMarksTheStudyModified) {
  EXPECT_FALSE(window->EditsDocument());
  OoDesign& design = GetDocument().GetDesign();
  ASSERT_NE(design.graphSettings, nullptr);
  OoRefLineInfo* lines =
      design.graphSettings->FindOrCreateRefLines(OoGraphSettingsStore::kContextModel, kGraphContour, {});
  ASSERT_NE(lines, nullptr);
  OoReflineRecord line;
  line.pointX1 = line.pointX2 = 0.5;
  line.pointY1 = 0;
  line.pointY2 = 1;
  lines->AddLine(line);
  EXPECT_TRUE(window->EditsDocument());
  // Saved while the window is up: the file keeps the line, and only a
  // change after the save counts.
  window->OnStudySaved();
  EXPECT_FALSE(window->EditsDocument());
  line.pointX1 = line.pointX2 = 0.25;
  lines->AddLine(line);
  EXPECT_TRUE(window->EditsDocument());
  design.graphSettings->Clear();
}

}  // namespace
