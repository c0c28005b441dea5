// Guide lines: the near-segment test, bounds, drawing, clipping to the plot,
// the limit-line names and the colour a user gives a preference-coloured
// line; the movable guide lines turning, moving and resetting.
#include "drawing/elements/TLine.h"
#include "drawing/elements/TRotatingLine.h"
#include "drawing/tests/GraphicTestOwner.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/process/RefusedPreferenceFile.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using drawingtest::GraphicTestOwner;
using drawingtest::MessageRecorder;

const OoRect kBox{1000, 1000, 9000, 9000};

struct NearCase {
  OoPoint point;
  OoPoint a;
  OoPoint b;
  bool near;
};

TEST(NearSegmentTest, BoxMarginAndDistanceLimit) {
  const NearCase cases[] = {
      // A level segment: the box margin of 50 decides.
      {{5000, 5050}, {0, 5000}, {10000, 5000}, true},
      {{5000, 5051}, {0, 5000}, {10000, 5000}, false},
      {{10051, 5000}, {0, 5000}, {10000, 5000}, false},
      {{-51, 5000}, {0, 5000}, {10000, 5000}, false},
      {{10050, 5000}, {0, 5000}, {10000, 5000}, true},
      // The diagonal: test value x - y, so 79 is near and 80 not.
      {{5000, 5079}, {0, 0}, {10000, 10000}, true},
      {{5000, 5080}, {0, 0}, {10000, 10000}, false},
      // A steep segment measures across: wx / wy (y - a.y) - x + a.x =
      // 100 / 1000 × 500 - 5129 + 5000 = -79.
      {{5129, 5500}, {5000, 5000}, {5100, 6000}, true},
      {{5130, 5500}, {5000, 5000}, {5100, 6000}, false},
      // Both ends on one spot: the box alone.
      {{140, 140}, {100, 100}, {100, 100}, true},
      {{151, 100}, {100, 100}, {100, 100}, false},
      {{100, 100}, {100, 100}, {100, 100}, true},
  };
  for (const NearCase& c : cases) EXPECT_EQ(NearSegment(c.point, c.a, c.b), c.near) << c.point.x << "," << c.point.y;
}

TEST(TLineTest, BoundsAreTheSpannedRectangleWidenedBy60) {
  const TLine line({100, 200}, {50, 400}, OoColor(255, 0, 0));
  EXPECT_EQ(line.GetBounds(), (OoRect{-10, 140, 160, 460}));
  EXPECT_EQ(line.GetColor(), OoColor(255, 0, 0));
  EXPECT_EQ(line.GetTypeName(), "Guide Line");
  EXPECT_EQ(line.GetLineWidth(), 10);  // DefaultLineWidth at its default
  EXPECT_FALSE(line.IsPickable());
  EXPECT_TRUE(line.IsHitByLine());
}

TEST(TLineTest, ContainsTestsTheSegmentOnlyWhenHitByLineOrPickable) {
  TLine line({0, 5000}, {10000, 5000}, OoColor());
  EXPECT_TRUE(line.Contains({5000, 5040}));
  line.SetHitByLine(false);
  EXPECT_FALSE(line.Contains({5000, 5040}));
  line.SetPickable(true);
  EXPECT_TRUE(line.Contains({5000, 5040}));
}

TEST(TLineTest, DrawsInItsPenAndPutsThePenBack) {
  std::vector<std::string> log;
  int deletions = 0;
  auto dc = drawingtest::MakeLoggingDC(log, deletions);
  TLine line({100, 200}, {300, 400}, OoColor(0, 0, 255), 2);
  line.SetLineWidth(35);
  line.Draw(*dc);
  const std::vector<std::string> expected{"Rop 0",   "Pen 16711680",     "Width 35",
                                          "Style 2", "MoveTo (100,200)", "LineTo (300,400)",
                                          "Rop 0",   "Style 0",          "Width 10"};
  EXPECT_EQ(log, expected);
}

struct ClipCase {
  OoPoint first;
  OoPoint second;
  OoPoint clippedFirst;
  OoPoint clippedSecond;
};

TEST(TLineTest, ClipsToTheStandardPlotArea) {
  // Plot 2000, 1000 - 9040, 8040. Worked by hand from the edge crossings of
  // y = m x + c with c = y1 - int(x1 m).
  const ClipCase cases[] = {
      // m 1, c 0: the left edge at y 2000.
      {{1000, 1000}, {5000, 5000}, {2000, 2000}, {5000, 5000}},
      // m 1, c 0: the top edge at x 1000 is left of the plot, so the first
      // end goes to the left edge (2000, 2000); the second end leaves
      // through the bottom at x 8040.
      {{0, 0}, {9000, 9000}, {2000, 2000}, {8040, 8040}},
      // Level and upright lines are clamped along themselves only.
      {{0, 500}, {10000, 500}, {2000, 500}, {9040, 500}},
      {{3000, 0}, {3000, 9999}, {3000, 1000}, {3000, 8040}},
      // m -1, c 10000: the right edge at y 960 is above the plot; the top
      // edge then puts the end at x 9000.
      {{5000, 5000}, {9500, 500}, {5000, 5000}, {9000, 1000}},
  };
  for (const ClipCase& c : cases) {
    GraphicTestOwner owner;
    TLine line(c.first, c.second, OoColor());
    line.SetGraph(&owner);
    line.ClipToPlotArea();
    EXPECT_EQ(line.GetFirst(), c.clippedFirst) << c.first.x << "," << c.first.y;
    EXPECT_EQ(line.GetSecond(), c.clippedSecond) << c.second.x << "," << c.second.y;
  }
}

TEST(TLineTest, ClippingOutsideAnXYGraphFails) {
  GraphicTestOwner owner;
  owner.xy = false;
  TLine line({0, 0}, {100, 100}, OoColor());
  EXPECT_THROW(line.ClipToPlotArea(), std::runtime_error);
  line.SetGraph(&owner);
  try {
    line.ClipToPlotArea();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unknown graph error.");
  }
}

TEST(TLineTest, TheTypeNameFollowsTheColourPreference) {
  const std::pair<int, const char*> cases[] = {{28, "Bonferroni Limit"},     {29, "t-Value Limit"},
                                               {34, "DFFITS/DFBETAS Limit"}, {35, "Diagnostic Limit"},
                                               {33, "Guide Line"},           {49, "Guide Line"}};
  for (const auto& [id, name] : cases) {
    TLine line({0, 0}, {10, 10}, OoColor());
    line.SetPrefColor(true, id);
    EXPECT_EQ(line.GetTypeName(), name) << id;
  }
  TLine line({0, 0}, {10, 10}, OoColor());
  line.SetPrefColor(true, 29);
  EXPECT_EQ(line.GetColor(), GetColorPrefs().GetColor(OoColorPrefs::kTValueLineColor));
}

// The colour preferences on the default store of a temporary configuration
// folder, put back to their defaults afterwards.
class LineColorTest : public testing::Test {
 protected:
  LineColorTest() {
    SetHasApplicationObject(false);
    GetColorPrefs().ResetToDefaults();
    GetColorPrefs().SetStore(nullptr);
  }
  ~LineColorTest() override {
    GetColorPrefs().ResetToDefaults();
    GetColorPrefs().SetStore(nullptr);
  }

  std::string FilePath() const { return (m_folder.ConfigFolder() / "vqx" / "vqx.conf").string(); }
  // The colour stored under the key in the preference file; -2 when absent.
  long StoredColor(const char* key) const {
    pugi::xml_document doc;
    if (!doc.load_file(FilePath().c_str())) return -2;
    const std::string query = std::string("//preference[@key='") + key + "']";
    const pugi::xpath_node node = doc.select_node(query.c_str());
    return node ? node.node().text().as_llong(-2) : -2;
  }

  testsupport::TempConfigFolder m_folder{"vq10-lines"};
  testsupport::GraphUiRecorder m_ui;
};

TEST_F(LineColorTest, AChosenColourGoesToTheLineAndTheSavedPreference) {
  GraphicTestOwner owner;
  TLine line({0, 5000}, {10000, 5000}, OoColor());
  line.SetGraph(&owner);
  line.SetPrefColor(true, OoColorPrefs::kTValueLineColor);
  MessageRecorder messages;
  line.AddListener(&messages);
  const OoColor chosen(12, 34, 56);
  m_ui.colorAnswers.push_back(chosen);
  OoMouseEvent press;
  press.kind = kMouseRightPress;
  EXPECT_TRUE(line.OnMouse(press));
  ASSERT_EQ(m_ui.colorDialogs.size(), 1u);
  EXPECT_EQ(m_ui.colorDialogs[0].first, "Color of t-Value Limit");
  EXPECT_EQ(line.GetColor(), chosen);
  EXPECT_EQ(GetColorPrefs().GetColor(OoColorPrefs::kTValueLineColor), chosen);
  EXPECT_EQ(StoredColor("TValueLineColor"), chosen.ToInt());
  EXPECT_EQ(owner.invalidated.size(), 1u);
  EXPECT_EQ(messages.ids, std::vector<int>{1001});
}

TEST_F(LineColorTest, ACancelledDialogChangesAndSavesNothing) {
  GraphicTestOwner owner;
  TLine line({0, 5000}, {10000, 5000}, OoColor());
  line.SetGraph(&owner);
  line.SetPrefColor(true, OoColorPrefs::kTValueLineColor);
  const OoColor before = line.GetColor();
  MessageRecorder messages;
  line.AddListener(&messages);
  OoMouseEvent press;
  press.kind = kMouseRightPress;
  EXPECT_TRUE(line.OnMouse(press));
  EXPECT_EQ(m_ui.colorDialogs.size(), 1u);
  EXPECT_EQ(line.GetColor(), before);
  EXPECT_EQ(StoredColor("TValueLineColor"), -2);
  EXPECT_TRUE(owner.invalidated.empty());
  EXPECT_TRUE(messages.ids.empty());
}

// A preference file that refuses the write: the choice is told once, with the
// file's path, and the line and the preference still take the colour; once
// the file can be written again the next choice is saved and nothing is told.
TEST_F(LineColorTest, AChosenColourThePreferenceFileRefusesIsToldOnceAndStillTaken) {
  GraphicTestOwner owner;
  TLine line({0, 5000}, {10000, 5000}, OoColor());
  line.SetGraph(&owner);
  line.SetPrefColor(true, OoColorPrefs::kTValueLineColor);
  testsupport::MessageBoxRecorder boxes;
  const testsupport::RefusedPreferenceFile refused(m_folder.Root().string(), {&GetColorPrefs()});
  const OoColor chosen(12, 34, 56);
  m_ui.colorAnswers.push_back(chosen);
  OoMouseEvent press;
  press.kind = kMouseRightPress;
  EXPECT_TRUE(line.OnMouse(press));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  for (const std::string& text : boxes.Texts())
    EXPECT_EQ(text.rfind("Can't write to " + refused.Path() + ". ", 0), 0u) << text;
  EXPECT_EQ(line.GetColor(), chosen);
  EXPECT_EQ(GetColorPrefs().GetColor(OoColorPrefs::kTValueLineColor), chosen);
  refused.Allow();
  m_ui.colorAnswers.push_back(OoColor(65, 66, 67));
  EXPECT_TRUE(line.OnMouse(press));
  EXPECT_TRUE(std::filesystem::is_regular_file(refused.Path()));
  EXPECT_EQ(boxes.Ids().size(), 1u);
}

TEST_F(LineColorTest, OnlyARightPressOnAPreferenceLineIsTaken) {
  TLine plain({0, 5000}, {10000, 5000}, OoColor());
  OoMouseEvent event;
  event.kind = kMouseRightPress;
  EXPECT_FALSE(plain.OnMouse(event));
  plain.SetPrefColor(false, OoColorPrefs::kTValueLineColor);
  EXPECT_FALSE(plain.OnMouse(event));
  TLine bound({0, 5000}, {10000, 5000}, OoColor());
  bound.SetPrefColor(true, OoColorPrefs::kBonferroniLineColor);
  for (int kind : {kMouseLeftPress, kMouseLeftRelease, kMouseLeftDoubleClick, kMouseDragMove}) {
    event.kind = kind;
    EXPECT_FALSE(bound.OnMouse(event)) << kind;
  }
  EXPECT_TRUE(m_ui.colorDialogs.empty());
}

TEST(TPointInfoLineTest, ShowsTheCrossCursor) {
  testsupport::GraphUiRecorder ui;
  TPointInfoLine line({0, 0}, {10, 10}, OoColor());
  EXPECT_TRUE(line.OnHover({5, 5}));
  EXPECT_EQ(ui.cursors, std::vector<int>{kCursorCross});
}

// ---------------------------------------------------------------- rotating lines

// A rotating line on the owner at angle 0 through (5000, 4000).
class RotatingLineTest : public testing::Test {
 protected:
  RotatingLineTest() : m_line({7000, 4000}, {3000, 4000}, kBox) {
    m_line.SetGraph(&m_owner);
    m_line.AddListener(&m_messages);
  }
  void Send(int kind, const OoPoint& point) {
    OoMouseEvent event;
    event.kind = kind;
    event.point = point;
    EXPECT_TRUE(m_line.OnMouse(event));
  }

  testsupport::GraphUiRecorder m_ui;
  GraphicTestOwner m_owner;
  TRotatingLine m_line;
  MessageRecorder m_messages;
};

TEST_F(RotatingLineTest, ALevelLineSpansTheBox) {
  EXPECT_EQ(m_line.GetPivot(), (OoPoint{5000, 4000}));
  EXPECT_DOUBLE_EQ(m_line.GetAngle(), 0.0);
  EXPECT_EQ(m_line.GetFirst(), (OoPoint{1000, 4000}));
  EXPECT_EQ(m_line.GetSecond(), (OoPoint{9000, 4000}));
  // Pen 10 + 20; bounds four widths about the ends.
  EXPECT_EQ(m_line.GetLineWidth(), 30);
  EXPECT_EQ(m_line.GetBounds(), (OoRect{880, 3880, 9120, 4120}));
  EXPECT_TRUE(m_line.IsPickable());
  EXPECT_TRUE(m_line.IsSelectable());
  EXPECT_EQ(m_line.GetTypeName(), "Rotating Line");
  EXPECT_EQ(m_line.GetColor(), GetColorPrefs().GetColor(OoColorPrefs::kRotatableLineColor));
}

TEST_F(RotatingLineTest, EndsWhereTheLineLeavesTheBox) {
  // Upright: cos below 1e-4.
  m_line.SetEnds({5000, 3000}, {5000, 5000});
  EXPECT_EQ(m_line.GetFirst(), (OoPoint{5000, 1000}));
  EXPECT_EQ(m_line.GetSecond(), (OoPoint{5000, 9000}));
  // Slope 1/2 through (5000, 4000): y = x / 2 + 1500 enters at the left
  // edge and leaves at the right. python3: t = math.tan(math.atan2(-2000,
  // -4000)) = 0.5000000000000002, so int((1000 - 5000) * t + 4000) = 1999
  // and int((9000 - 5000) * t + 4000) = 6000; the crossings with the top
  // (-999) and bottom (14999) lie outside and sort to the ends.
  m_line.SetEnds({3000, 3000}, {7000, 5000});
  EXPECT_EQ(m_line.GetPivot(), (OoPoint{5000, 4000}));
  EXPECT_EQ(m_line.GetFirst(), (OoPoint{1000, 1999}));
  EXPECT_EQ(m_line.GetSecond(), (OoPoint{9000, 6000}));
}

TEST_F(RotatingLineTest, APressNearThePivotMovesTheLine) {
  // 300 from the pivot: 90000 < 100000.
  Send(kMouseLeftPress, {5300, 4000});
  EXPECT_TRUE(TRotatingLine::IsPivotGrabbed());
  EXPECT_TRUE(m_line.IsDragging());
  Send(kMouseDragMove, {6000, 5000});
  EXPECT_EQ(m_line.GetPivot(), (OoPoint{6000, 5000}));
  EXPECT_DOUBLE_EQ(m_line.GetAngle(), 0.0);
  EXPECT_EQ(m_line.GetFirst(), (OoPoint{1000, 5000}));
  EXPECT_EQ(m_line.GetSecond(), (OoPoint{9000, 5000}));
  // Outside the box the pivot stays.
  Send(kMouseDragMove, {9500, 5000});
  EXPECT_EQ(m_line.GetPivot(), (OoPoint{6000, 5000}));
  Send(kMouseLeftRelease, {9500, 5000});
  EXPECT_FALSE(m_line.IsDragging());
  EXPECT_EQ(m_ui.captureReleases, 1);
  EXPECT_EQ(m_messages.ids, std::vector<int>{1008});
  EXPECT_EQ(m_owner.graphDraws, 1);
}

TEST_F(RotatingLineTest, APressFartherAwayTurnsIt) {
  // 320 from the pivot: 102400 >= 100000.
  Send(kMouseLeftPress, {5320, 4000});
  EXPECT_FALSE(TRotatingLine::IsPivotGrabbed());
  Send(kMouseDragMove, {5000, 1000});
  EXPECT_EQ(m_line.GetPivot(), (OoPoint{5000, 4000}));
  EXPECT_DOUBLE_EQ(m_line.GetAngle(), std::atan2(3000.0, 0.0));
  EXPECT_EQ(m_line.GetFirst(), (OoPoint{5000, 1000}));
  EXPECT_EQ(m_line.GetSecond(), (OoPoint{5000, 9000}));
  // Each drag step draws the line off and on again in inverting mode.
  int inverting = 0;
  for (const std::string& call : m_owner.log) inverting += call == "Rop 1" ? 1 : 0;
  EXPECT_EQ(inverting, 4);  // line and pivot, twice
}

TEST_F(RotatingLineTest, ResetLineRestoresTheEndsAndAnnouncesIt) {
  Send(kMouseLeftPress, {5320, 4000});
  Send(kMouseDragMove, {5000, 1000});
  m_messages.ids.clear();
  m_ui.menuAnswers.push_back(1002);
  Send(kMouseRightPress, {0, 0});
  ASSERT_EQ(m_ui.menus.size(), 1u);
  ASSERT_EQ(m_ui.menus[0].size(), 2u);
  EXPECT_EQ(m_ui.menus[0][0].text, "&Edit Color");
  EXPECT_EQ(m_ui.menus[0][1].text, "&Reset Line");
  EXPECT_EQ(m_line.GetFirst(), (OoPoint{1000, 4000}));
  EXPECT_EQ(m_line.GetSecond(), (OoPoint{9000, 4000}));
  EXPECT_EQ(m_messages.ids, std::vector<int>{1008});
  // A dismissed menu does nothing.
  Send(kMouseRightPress, {0, 0});
  EXPECT_EQ(m_messages.ids.size(), 1u);
}

TEST_F(RotatingLineTest, EditColorWritesTheRotatableLinePreference) {
  testsupport::TempConfigFolder folder("vq10-rotating");
  SetHasApplicationObject(false);
  GetColorPrefs().SetStore(nullptr);
  m_ui.menuAnswers.push_back(1001);
  m_ui.colorAnswers.push_back(OoColor(10, 20, 30));
  Send(kMouseRightPress, {0, 0});
  ASSERT_EQ(m_ui.colorDialogs.size(), 1u);
  EXPECT_EQ(m_ui.colorDialogs[0].first, "Movable Guide Line");
  EXPECT_EQ(m_line.GetColor(), OoColor(10, 20, 30));
  // Three quarters, truncated: 7, 15, 22.
  EXPECT_EQ(m_line.GetPivotColor(), OoColor(7, 15, 22));
  EXPECT_EQ(GetColorPrefs().GetColor(OoColorPrefs::kRotatableLineColor), OoColor(10, 20, 30));
  EXPECT_TRUE(boost::filesystem::exists(folder.ConfigFolder() / "vqx" / "vqx.conf"));
  GetColorPrefs().ResetToDefaults();
  GetColorPrefs().SetStore(nullptr);
}

TEST_F(RotatingLineTest, AWhiteLineDrawsNothingYetPicks) {
  m_line.SetColor(OoColor(255, 255, 255));
  m_owner.log.clear();
  std::vector<std::string> log;
  int deletions = 0;
  auto dc = drawingtest::MakeLoggingDC(log, deletions);
  m_line.Draw(*dc);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(m_line.Contains({5000, 4000}));
}

TEST_F(RotatingLineTest, DrawsThePivotWhileItLiesInTheBox) {
  std::vector<std::string> log;
  int deletions = 0;
  auto dc = drawingtest::MakeLoggingDC(log, deletions);
  m_line.Draw(*dc);
  // The pivot disc: width 30 + 60 about (5000, 4000).
  EXPECT_NE(std::find(log.begin(), log.end(), "Ellipse (4910,3910)(5090,4090)"), log.end());
  log.clear();
  m_line.SetEnds({9000, 4000}, {9000, 4000});  // pivot on the right edge: outside the half-open box
  m_line.Draw(*dc);
  for (const std::string& call : log) EXPECT_EQ(call.rfind("Ellipse", 0), std::string::npos) << call;
}

TEST(THalfRotatingLineTest, RunsFromItsPivotToTheBoxEdge) {
  testsupport::GraphUiRecorder ui;
  GraphicTestOwner owner;
  THalfRotatingLine line({2000, 6000}, {8000, 6000}, kBox);
  line.SetGraph(&owner);
  EXPECT_EQ(line.GetTypeName(), "Half Rotating Line");
  EXPECT_EQ(line.GetPivot(), (OoPoint{2000, 6000}));
  EXPECT_EQ(line.GetDragBox(), (OoRect{2000, 1000, 9000, 6000}));
  EXPECT_FALSE(line.NearPivot({2000, 6000}));
  OoMouseEvent event;
  event.kind = kMouseLeftPress;
  event.point = {2000, 6000};
  EXPECT_TRUE(line.OnMouse(event));
  EXPECT_FALSE(TRotatingLine::IsPivotGrabbed());
  // Turned towards (6000, 4000) about the pivot. python3: t =
  // math.tan(math.atan2(2000, -4000)) = -0.5000000000000002; the crossings
  // are (2000, 6000) at the bottom and the left edge, (11999, 1000) at the
  // top and (9000, int(7000 t + 6000)) = (9000, 2499) at the right; by x the
  // middle two are (2000, 6000) and (9000, 2499).
  event.kind = kMouseDragMove;
  event.point = {6000, 4000};
  EXPECT_TRUE(line.OnMouse(event));
  EXPECT_EQ(line.GetPivot(), (OoPoint{2000, 6000}));
  EXPECT_EQ(line.GetFirst(), (OoPoint{2000, 6000}));
  EXPECT_EQ(line.GetSecond(), (OoPoint{9000, 2499}));
}

}  // namespace
