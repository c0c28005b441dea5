// Labels, I-beams and movable guide lines on real graphs: the graph data
// keep the edited texts, exports name the text element, the XY graph gives
// its horizontal scale and a released guide line redraws its graph.
#include "design/object/OoDesign.h"
#include "drawing/elements/OoIBeam.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/dc/OoMemoryDC.h"
#include "drawing/elements/TRotatingLine.h"
#include "drawing/scales/TScale.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/XYGraph.h"
#include "graphs/tests/GraphTestSupport.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "xml/OoXmlStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using graphtest::PlainGraph;
using graphtest::TestHolder;

// Gives the XY graph a name and its model data and counts its drawings, so a test can tell that a
// redraw took place without looking at pixels.
class PlainXYGraph : public XYGraph {
 public:
  using XYGraph::XYGraph;
  std::string GetName() const override { return "XY"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  void Draw(OoDC& dc, const OoRect& rect) override {
    // Counted before the base class draws, so a drawing that throws is counted as well.
    ++draws;
    XYGraph::Draw(dc, rect);
  }
  int draws = 0;
};

// The label is built from a plain string and knows nothing of the graph data. The edited text can
// reach them only through the graph the label was added to, so AddGraphic has to come before the
// double click.
TEST(GraphLabels, AnEditedTitleIsKeptByTheGraphData) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->SetDefaultText(kTextTitle, "Default title");
  PlainGraph graph(nullptr, data);
  auto title = std::make_shared<OoLabel>(OoPoint{5500, 1000}, data->GetText(kTextTitle), 0, 1.4, kAlignCenter,
                                         kTextTitle, kAlignBottom, 0);
  graph.AddGraphic(title, false);
  testsupport::GraphUiRecorder ui;
  // The answer is queued before the event, because the recorder stands in for the dialog while
  // OnMouse runs.
  ui.textAnswers.push_back(std::string("My title"));
  OoMouseEvent event;
  event.kind = kMouseLeftDoubleClick;
  EXPECT_TRUE(title->OnMouse(event));
  ASSERT_EQ(ui.textEdits.size(), 1u);
  // No text of its own has been set yet, so the current text and the default are the same and both
  // halves of the pair match.
  EXPECT_EQ(ui.textEdits[0].first, "Default title");
  EXPECT_EQ(ui.textEdits[0].second, "Default title");
  EXPECT_EQ(data->GetText(kTextTitle), "My title");
  // The edit is stored beside the default and does not replace it, so the default can still be
  // asked for.
  EXPECT_EQ(data->GetDefaultText(kTextTitle), "Default title");
  EXPECT_EQ(title->GetString(), "My title");
}

TEST(GraphLabels, ExportsNameTheTextElement) {
  PlainGraph graph(nullptr);
  EXPECT_EQ(graph.GetTextElementName(kTextTitle), "title");
  EXPECT_EQ(graph.GetTextElementName(kTextYAxis), "yAxis");
  // A number without a name gives an empty string, not an error.
  EXPECT_EQ(graph.GetTextElementName(14), "");
  EXPECT_EQ(graph.GetDefaultElementText(kTextTitle, 0, 0), "");  // no data
  auto axis = std::make_shared<OoLabel>(OoPoint{500, 4500}, "Y", 900, 1.0, kAlignCenter, kTextYAxis, kAlignTop, 1);
  graph.AddGraphic(axis, false);
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    graph.ExportData(stream);
  }
  // The type attribute carries the same word that GetTextElementName gave for kTextYAxis.
  EXPECT_NE(out.Text().find("<label type=\"yAxis\">Y</label>"), std::string::npos);
}

TEST(GraphIBeams, ExportThroughTheXYGraphsHorizontalScale) {
  PlainXYGraph graph(nullptr, nullptr);
  // Until SetXScale is called there is no scale, and callers get null.
  EXPECT_EQ(graph.GetHorizontalScale(), nullptr);
  // With 400 taken off each end, the range 0 to 10 lies on 2400 to 8640. Position 5520 is 3120 of
  // those 6240 units along, half way, which is the 5 expected in the export.
  auto scale = std::make_shared<TScale>(OoRect{2000, 8040, 9040, 8840}, false, OoFormat(2, 0));
  OoFloatRange range(0.0, 10.0);
  scale->SetRange(range);
  graph.SetXScale(scale);
  EXPECT_EQ(graph.GetHorizontalScale(), scale.get());
  // Position 5520 is 5 on this scale (inset 400 on 2000..9040).
  auto beam = std::make_shared<OoIBeam>(OoPoint{5520, 5000}, 500, 300, 3.0, 2.0, 1.0, graph.GetPlotArea(), 0, -1.0, 0,
                                        false, 10);
  graph.AddGraphic(beam, false);
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    beam->Export(stream);
  }
  // Only x is worked out from a position. High 3, centre 2 and low 1 are the values given to the
  // constructor and come out unchanged.
  EXPECT_EQ(out.Text(), "<iBeam x=\"5\" low=\"1\" y=\"2\" high=\"3\" />\r\n");
  EXPECT_EQ(beam->GetInfoText(), "low: (5, 1) center: (5, 2) high: (5, 3) x2: -1 color: black");
  // The plain graph base is no XY graph: nothing is exported.
  PlainGraph plain(nullptr);
  auto other = std::make_shared<OoIBeam>(OoPoint{5520, 5000}, 500, 300, 3.0, 2.0, 1.0, OoRect{}, 0, -1.0, 0, false, 10);
  // This beam has the same position and values as the first, so the graph it belongs to makes the
  // difference. Not even an empty element is written.
  plain.AddGraphic(other, false);
  testsupport::MemoryOutput none;
  {
    OoXmlStream stream(&none.memory);
    other->Export(stream);
  }
  EXPECT_EQ(none.Text(), "");
}

TEST(GraphGuides, AReleasedGuideLineRedrawsItsGraphAndIsAnnounced) {
  testsupport::GraphUiRecorder ui;
  TestHolder holder;
  auto* graph = new PlainXYGraph(&holder, nullptr);
  holder.SetGraph(graph);
  graphtest::MessageLog log;
  // The log listens to the holder and not to the guide, so it hears the message only if the holder
  // passes it on.
  holder.AddListener(&log);
  auto guide =
      std::make_shared<TRotatingLine>(OoPoint{7000, 4000}, OoPoint{3000, 4000}, OoRect{2000, 1000, 9040, 8040});
  graph->AddGraphic(guide, false);
  // The views hear the line through the holder.
  guide->AddListener(&holder);
  OoMouseEvent event;
  event.kind = kMouseLeftPress;
  // The guide runs level at 4000 between 3000 and 7000, so this point lies on it and the press
  // takes hold.
  event.point = {6000, 4000};
  EXPECT_TRUE(guide->OnMouse(event));
  // The same event is used again with its point unchanged: a release without any movement still
  // redraws and announces.
  event.kind = kMouseLeftRelease;
  EXPECT_TRUE(guide->OnMouse(event));
  EXPECT_EQ(ui.captureReleases, 1);
  // The whole list is compared, so press and release together may send this one message and no
  // other.
  EXPECT_EQ(log.ids, std::vector<int>{1008});
  EXPECT_EQ(graph->draws, 1);
}

}  // namespace
