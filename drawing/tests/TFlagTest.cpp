// Prediction flags: line height, default placement, moving and clamping,
// the size cycle and the menu actions, drawing of rows, the rows dialog,
// deleting from inside the flag's own handler, the overlay flag; and the
// status-bar point text.
#include "drawing/elements/PointData.h"
#include "drawing/elements/TFlag.h"
#include "drawing/tests/GraphicTestOwner.h"
#include "foundation/values/OoFormat.h"
#include "factors/filters/OoFormatFilter.h"
#include "drawing/elements/OoFlagInfo.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/ScopedDisplayMetrics.h"
#include "testsupport/StatusTextRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using drawingtest::GraphicTestOwner;

const OoRect kPlot{2000, 1000, 9040, 8040};

OoRect Box(const TFlag& flag) { return flag.GetBounds(); }

// The two numbers before each label form the row's key, which the flag's key list must repeat for
// the row to be picked. Values go in at full precision and the filter rounds them for display, so
// 52.3151 appears as 52.32; the width worked out in the size-cycle test depends on that
// five-character text.
std::shared_ptr<OoFlagInfo> RecordWithRows() {
  auto record = MakeSharedFlagInfo();
  const OoRef<OoFilter> fixed2 = MakeFormatFilter(OoFormat(2, OoFormat::kFixed));
  record->SetRow(0, 0, "Prediction", 51.0952, fixed2);
  record->SetRow(4, 0, "95% PI Low", 49.8753, fixed2);
  record->SetRow(5, 0, "95% PI High", 52.3151, fixed2);
  return record;
}

std::vector<OoFlagRowKey> Keys() { return {{0, 0}, {4, 0}, {5, 0}}; }

// A graph owner that holds its flags like a graph's graphic list and takes
// them out when asked, releasing them.
class FlagOwner : public GraphicTestOwner {
 public:
  // Matches by shared pointer, so a second record with equal contents stays in the list. Erasing
  // drops only the list's reference; a test that holds its own copy can still compare against the
  // record afterwards.
  void RemoveFlag(const std::shared_ptr<OoFlagInfo>& flag) override {
    records.erase(std::remove(records.begin(), records.end(), flag), records.end());
  }
  // Only a raw address arrives, so the entry is found by comparing get(). If the list holds the
  // last reference, the erase destroys the graphic at once, and a caller inside that graphic's own
  // handler needs another reference to stay alive.
  void RemoveGraphicByPointer(const OoGraphic* graphic) override {
    graphics.erase(std::remove_if(graphics.begin(), graphics.end(),
                                  [graphic](const std::shared_ptr<OoGraphic>& g) { return g.get() == graphic; }),
                   graphics.end());
  }
  std::vector<std::shared_ptr<OoFlagInfo>> records;
  std::vector<std::shared_ptr<OoGraphic>> graphics;
};

TEST(TFlagTest, LineHeightFollowsTheWorkAreaByAnIntegerFactor) {
  // The flag font is shared by the whole process, so it is saved here and put back at the end. The
  // checks between are EXPECT, which carry on after a failure, so a wrong height does not skip the
  // restore.
  const OoFontSpec saved = GetFlagFont();
  SetFlagFont(OoFontSpec("Arial", 16, true));
  struct Case {
    int workHeight;
    int lineHeight;
  };
  // 16 x ((11550 / h) x 1.25): h 1040 gives 11 (16 x 13.75 = 220); h 768
  // gives 15 (16 x 18.75 = 300); h 2000 gives 5 (16 x 6.25 = 100).
  for (const Case& c : {Case{1040, 220}, Case{768, 300}, Case{2000, 100}}) {
    OoDisplayMetrics metrics;
    metrics.workArea = OoRect{0, 0, 1920, c.workHeight};
    testsupport::ScopedDisplayMetrics display(metrics);
    TFlag flag(RecordWithRows(), kPlot, {5000, 5000}, Keys());
    EXPECT_EQ(flag.GetLineHeight(), c.lineHeight) << c.workHeight;
  }
  SetFlagFont(saved);
}

TEST(TFlagTest, DefaultPlacementWithoutAGraphKeepsTheUnmeasuredSize) {
  struct Case {
    OoPoint target;
    OoRect box;
  };
  // Box 2800 x 2800, 300 from the target: above it unless that passes the
  // plot top (1000), right of it unless that passes the plot right (9040).
  const Case cases[] = {
      {{5000, 1200}, {5000, 1500, 7800, 4300}},  // 1200 - 3100 < 1000: below
      {{8500, 5000}, {5700, 1900, 8500, 4700}},  // 8500 + 2800 > 9040: left
      {{3000, 7000}, {3000, 3900, 5800, 6700}},  // above and right
  };
  for (const Case& c : cases) {
    auto record = RecordWithRows();
    // No graph is attached, so there is nothing to measure text with and the box keeps its
    // starting 2800 by 2800. That makes the expected boxes independent of font and row text.
    TFlag flag(record, kPlot, c.target, Keys());
    flag.UpdateBounds();
    EXPECT_EQ(flag.GetWidth(), 2800);
    EXPECT_EQ(Box(flag), c.box);
    EXPECT_TRUE(record->hasDefault);
    // Default placement is also stored in the record, as left, top, right, bottom, with the box
    // centre as its anchor. For the first case the anchor's x is (5000 + 7800) / 2 = 6400.
    EXPECT_EQ(record->defaultBox, (std::array<std::int32_t, 4>{c.box.left, c.box.top, c.box.right, c.box.bottom}));
    EXPECT_EQ(record->defaultAnchor[0], (c.box.left + c.box.right) / 2);
  }
}

TEST(TFlagTest, MovingKeepsTheCentreHalfABoxInsideTheLogicalSquare) {
  auto record = RecordWithRows();
  TFlag flag(record, kPlot, {5000, 5000}, Keys());
  flag.UpdateBounds();
  // Half of 2800 is 1400, so each centre coordinate is held between 1400 and 10000 - 1400 = 8600.
  // The limit is the logical square, not the plot, which is why the box may reach 0,0 although the
  // plot starts at 2000,1000.
  flag.MoveCentreTo({-500, -500});
  EXPECT_EQ(flag.GetCentre(), (OoPoint{1400, 1400}));
  EXPECT_EQ(Box(flag), (OoRect{0, 0, 2800, 2800}));
  // A move turns the default placement off in the record and stores the centre as anchor. Both
  // flags must change together, since they tell a later flag which place to use.
  EXPECT_TRUE(record->moved);
  EXPECT_FALSE(record->hasDefault);
  EXPECT_EQ(record->anchor, (std::array<std::int32_t, 2>{1400, 1400}));
  flag.MoveCentreTo({12000, 9000});
  EXPECT_EQ(flag.GetCentre(), (OoPoint{8600, 8600}));
  // A new flag from the record comes back to the moved place.
  TFlag again(record, kPlot, {5000, 5000}, Keys());
  EXPECT_EQ(again.GetCentre(), (OoPoint{8600, 8600}));
}

TEST(TFlagTest, DoubleClicksCycleFullMinimizedSmallFull) {
  GraphicTestOwner owner;
  owner.charWidth = 40;
  auto record = RecordWithRows();
  // The starting size is read from the record when the flag is constructed, so this must be set
  // before the next line.
  record->fullSize = true;
  TFlag flag(record, kPlot, {5000, 5000}, Keys());
  flag.SetGraph(&owner);
  EXPECT_EQ(flag.GetSize(), TFlag::kFull);
  EXPECT_EQ(flag.GetRowCount(), 3);
  const int expected[] = {TFlag::kMinimized, TFlag::kSmall, TFlag::kFull};
  for (const int size : expected) {
    OoMouseEvent click;
    click.kind = kMouseLeftDoubleClick;
    EXPECT_TRUE(flag.OnMouse(click));
    EXPECT_EQ(flag.GetSize(), size);
    EXPECT_EQ(record->fullSize, size == TFlag::kFull);
    // The record's smallSize goes with kMinimized, not with kSmall. At kSmall both record flags
    // are false, so the three sizes fit in two booleans.
    EXPECT_EQ(record->smallSize, size == TFlag::kMinimized);
  }
  // Measured on the graph's drag context: minimized is 250 x 125; full is
  // 100 + the widest row ("95% PI High  52.32" is 18 bytes x 40) and three
  // rows of line height plus 60.
  EXPECT_EQ(flag.GetWidth(), 100 + 18 * 40);
  // The line height is read from the flag rather than written as a number, because it changes with
  // the font and the work area.
  EXPECT_EQ(flag.GetHeight(), 3 * flag.GetLineHeight() + 60);
  flag.ChangeSize(TFlag::kMinimized);
  EXPECT_EQ(flag.GetWidth(), 250);
  EXPECT_EQ(flag.GetHeight(), 125);
}

TEST(TFlagTest, AMovedFlagReturnsToItsPlaceAndTheDefaultLocationClearsMoved) {
  auto record = RecordWithRows();
  record->fullSize = true;
  TFlag flag(record, kPlot, {5000, 5000}, Keys());
  flag.UpdateBounds();
  const OoRect defaultBox = Box(flag);
  flag.MoveCentreTo({3000, 6000});
  const OoRect moved = Box(flag);
  EXPECT_EQ(moved, (OoRect{1600, 4600, 4400, 7400}));
  // Minimizing gives the flag another box but must not lose the moved one: going back to full has
  // to restore exactly 3000 ± 1400 by 6000 ± 1400.
  flag.ChangeSize(TFlag::kMinimized);
  EXPECT_NE(Box(flag), moved);
  flag.ChangeSize(TFlag::kFull);
  EXPECT_EQ(Box(flag), moved);

  testsupport::GraphUiRecorder ui;
  // The answer is queued before the right press because the menu is opened and answered inside
  // OnMouse.
  ui.menuAnswers.push_back(TFlag::kCommandDefaultPlace);
  OoMouseEvent right;
  right.kind = kMouseRightPress;
  EXPECT_TRUE(flag.OnMouse(right));
  EXPECT_EQ(Box(flag), defaultBox);
  EXPECT_FALSE(record->moved);
  EXPECT_TRUE(record->hasDefault);
}

TEST(TFlagTest, MenusAndMoveCommands) {
  testsupport::GraphUiRecorder ui;
  auto record = RecordWithRows();
  TFlag flag(record, kPlot, {5000, 5000}, Keys());
  flag.UpdateBounds();
  const OoPoint start = flag.GetCentre();
  ui.menuAnswers.push_back(TFlag::kCommandMoveRight);
  ui.menuAnswers.push_back(TFlag::kCommandMoveDown);
  OoMouseEvent right;
  right.kind = kMouseRightPress;
  flag.OnMouse(right);
  flag.OnMouse(right);
  // The default box for this target is 5000,1900 to 7800,4700, so the centre starts at 6400,3300.
  // Each command shifts it by 2800: x would be 9200 and is clamped to 8600, while y becomes 6100
  // unclamped.
  EXPECT_EQ(flag.GetCentre(), (OoPoint{std::min(start.x + 2800, 8600), std::min(start.y + 2800, 8600)}));
  ASSERT_EQ(ui.menus.size(), 2u);
  std::vector<std::string> texts;
  for (const OoMenuItem& item : ui.menus[0]) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"&Flag Size...", "&Edit Info...", "&Move Flag...", "&Bring Flag to Front",
                                             "&Send Flag to Back", "&Default Flag Location", "&Delete Flag"}));
  EXPECT_EQ(ui.menus[0][2].submenu.size(), 4u);
  EXPECT_EQ(ui.menus[0][2].submenu[3].id, 1008);

  // Minimized: the short menu; moves do nothing.
  flag.ChangeSize(TFlag::kMinimized);
  const OoPoint minimizedCentre = flag.GetCentre();
  // The short menu does not offer this command, yet the recorder returns it anyway. The flag
  // itself must therefore ignore a move while minimized, not merely hide the item.
  ui.menuAnswers.push_back(TFlag::kCommandMoveLeft);
  flag.OnMouse(right);
  EXPECT_EQ(flag.GetCentre(), minimizedCentre);
  texts.clear();
  for (const OoMenuItem& item : ui.menus.back()) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"&Flag Size...", "&Edit Info...", "&Delete Flag"}));
}

TEST(TFlagTest, RowsAreDrawnWithCutLabelsAndPredictionWithoutKeys) {
  GraphicTestOwner owner;
  owner.charWidth = 10;
  auto record = MakeSharedFlagInfo();
  const OoRef<OoFilter> fixed1 = MakeFormatFilter(OoFormat(1, OoFormat::kFixed));
  record->SetRow(12, 0, "A: Temperature Setting", 2.5, fixed1);  // 22 characters
  record->SetRow(12, 1, "B: Pressure", 7.26, fixed1);
  record->SetRow(13, 0, "Twenty-five characters!!!", 1.0, fixed1);
  record->fullSize = true;
  TFlag flag(record, kPlot, {5000, 5000}, {{12, 0}, {12, 1}, {13, 0}});
  flag.SetGraph(&owner);
  auto dc = drawingtest::MakeLoggingDC(owner.log, owner.deletions, 10, 10);
  flag.Draw(*dc);
  std::vector<std::string> texts;
  for (const std::string& line : owner.log) {
    // Skips the nine characters of "DrawText " and stops at the first " (" before the coordinates.
    // A text ending in a blank keeps it, since the blank before the bracket is a separate one; a
    // label containing " (" would be cut short here.
    if (line.rfind("DrawText ", 0) == 0) texts.push_back(line.substr(9, line.find(" (") - 9));
  }
  // Cut to 19 characters, two blanks, the value through its filter, a blank.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"A: Temperature Sett  2.5 ", "B: Pressure  7.3 ", "Twenty-five charact  1.0 "}));

  owner.log.clear();
  // With no rows and no keys the flag still draws one line, the word "Prediction", so it never
  // appears as an empty box.
  TFlag empty(MakeSharedFlagInfo(), kPlot, {5000, 5000}, {});
  empty.SetGraph(&owner);
  empty.Draw(*dc);
  EXPECT_NE(std::find_if(owner.log.begin(), owner.log.end(),
                         [](const std::string& line) { return line.rfind("DrawText Prediction", 0) == 0; }),
            owner.log.end());
}

TEST(TFlagTest, TheRowsDialogChangesRowsOnlyWhenAccepted) {
  testsupport::GraphUiRecorder ui;
  auto record = RecordWithRows();
  record->fullSize = true;
  TFlag flag(record, kPlot, {5000, 5000}, Keys());
  // An empty optional stands for a cancelled dialog; the dialog is still recorded, but the shown
  // keys and row count must stay as they were.
  ui.rowAnswers.push_back(std::nullopt);
  flag.EditRows();
  ASSERT_EQ(ui.rowDialogs.size(), 1u);
  EXPECT_EQ(ui.rowDialogs[0].size(), 3u);
  EXPECT_EQ(ui.rowDialogs[0][1].text, "95% PI Low");
  EXPECT_EQ(flag.ShownKeys().size(), 3u);
  EXPECT_EQ(flag.GetRowCount(), 3);

  // One entry per listed row, in the order shown. The false at index 1 hides key {4, 0}, both in
  // the record and in the flag's own keys.
  ui.rowAnswers.push_back(std::vector<bool>{true, false, true});
  flag.EditRows();
  EXPECT_FALSE(record->IsRowShown({4, 0}));
  EXPECT_EQ(flag.ShownKeys(), (std::vector<OoFlagRowKey>{{0, 0}, {5, 0}}));
  EXPECT_EQ(flag.GetRowCount(), 2);
}

TEST(TFlagTest, DeleteFromTheMenuRemovesRecordAndFlagAndReturns) {
  testsupport::GraphUiRecorder ui;
  FlagOwner owner;
  auto record = RecordWithRows();
  owner.records.push_back(record);
  // A second record shows that deletion takes out only the flag's own record and does not empty
  // the list.
  owner.records.push_back(MakeSharedFlagInfo());
  std::weak_ptr<TFlag> watch;
  {
    auto flag = std::make_shared<TFlag>(record, kPlot, OoPoint{5000, 5000}, Keys());
    flag->SetGraph(&owner);
    owner.graphics.push_back(flag);
    watch = flag;
  }
  ui.menuAnswers.push_back(TFlag::kCommandDelete);
  OoMouseEvent right;
  right.kind = kMouseRightPress;
  // The owner's list held the only reference; the flag outlives its handler.
  EXPECT_TRUE(watch.lock()->OnMouse(right));
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(owner.graphics.empty());
  ASSERT_EQ(owner.records.size(), 1u);
  EXPECT_NE(owner.records[0], record);
}

TEST(TOverlayFlagTest, AlwaysFullNeitherDraggedNorResizedWithAShortMenu) {
  testsupport::GraphUiRecorder ui;
  FlagOwner owner;
  auto record = RecordWithRows();
  owner.records.push_back(record);
  auto flag = std::make_shared<TOverlayFlag>(record, kPlot, OoPoint{5000, 5000}, Keys());
  flag->SetGraph(&owner);
  owner.graphics.push_back(flag);
  std::weak_ptr<TFlag> watch = flag;
  EXPECT_EQ(flag->GetSize(), TFlag::kFull);
  EXPECT_EQ(flag->GetRowCount(), 3);
  flag->UpdateBounds();
  const OoRect box = flag->GetBounds();
  // These events are reported as not handled, and the box measured above must be unchanged after
  // them.
  for (const int kind : {kMouseLeftDoubleClick, kMouseDragStart, kMouseDragMove, kMouseDragEnd, kMouseLeftRelease}) {
    OoMouseEvent event;
    event.kind = kind;
    event.point = OoPoint{100, 100};
    EXPECT_FALSE(flag->OnMouse(event)) << kind;
  }
  flag->SetSize(TFlag::kMinimized);
  EXPECT_EQ(flag->GetSize(), TFlag::kFull);
  EXPECT_EQ(flag->GetBounds(), box);

  ui.menuAnswers.push_back(TOverlayFlag::kOverlayDelete);
  OoMouseEvent right;
  right.kind = kMouseRightPress;
  // The local reference has to go before the delete command; otherwise the flag would survive it
  // and the expiry check below would fail.
  flag.reset();
  EXPECT_TRUE(watch.lock()->OnMouse(right));
  ASSERT_EQ(ui.menus.size(), 1u);
  ASSERT_EQ(ui.menus[0].size(), 2u);
  EXPECT_EQ(ui.menus[0][0].text, "&Edit Info...");
  EXPECT_EQ(ui.menus[0][0].id, 1002);
  EXPECT_EQ(ui.menus[0][1].text, "&Delete Flag");
  EXPECT_EQ(ui.menus[0][1].id, 1003);
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(owner.records.empty());
}

TEST(PointDataTest, StatusTextOfPredictionsAndAxisFactors) {
  testsupport::StatusTextRecorder status;
  const OoRef<OoFilter> fixed2 = MakeFormatFilter(OoFormat(2, OoFormat::kFixed));
  auto record = MakeSharedFlagInfo();
  record->SetRow(0, 0, "Prediction", 51.0952, fixed2);
  record->SetRow(12, 0, "X1", -0.25, fixed2);
  record->SetRow(12, 1, "X2", 0.75, fixed2);
  record->SetRow(10, 0, "SE Mean", 0.227323, fixed2);  // not a status row
  PointData data(record);
  // One call both sends a single status text and stores the rectangle as the bounds.
  data.UpdateText({10, 20, 30, 40});
  ASSERT_EQ(status.texts.size(), 1u);
  EXPECT_EQ(status.texts[0], "Prediction: 51.10  X1: -0.25  X2: 0.75");
  EXPECT_EQ(data.GetBounds(), (OoRect{10, 20, 30, 40}));

  // Twelve responses: ten values, then " ...".
  auto many = MakeSharedFlagInfo();
  // The second key number counts the responses. More than one value under key 0 makes the prefix
  // plural, and values 0 to 9 are listed before the dots; the "Actual" row still follows after the
  // cut.
  for (int r = 0; r < 12; ++r) many->SetRow(0, r, "Prediction", r, MakeFormatFilter(OoFormat(0, OoFormat::kFixed)));
  many->SetRow(1, 0, "Actual", 3.0, MakeFormatFilter(OoFormat(1, OoFormat::kFixed)));
  EXPECT_EQ(PointData(many).StatusText(), "Predictions: 0 1 2 3 4 5 6 7 8 9 ...  Actual: 3.0");
}

TEST(PointDataTest, TheSinglePrefixFollowsTheLabel) {
  const OoValue saved = GetMathPrefs().GetValue(OoMathPrefs::kUseVarianceForEvaluation);
  struct Case {
    const char* label;
    int useVariance;
    const char* text;
  };
  const Case cases[] = {{"Desirability", 0, "Desirability: 1"},
                        {"POE", 0, "POE: 1"},
                        {"Prediction", 1, "Prediction: 1"},
                        {"StdErr", 0, "SE Mean: 1"},
                        {"StdErr", 1, "Var Mean: 1"}};
  for (const Case& c : cases) {
    // The preference is shared, so it is set for every case and restored after the loop. It
    // changes only the name shown for "StdErr"; the value 1 is printed as it stands either way.
    GetMathPrefs().SetValue(OoMathPrefs::kUseVarianceForEvaluation, OoValue(c.useVariance));
    auto record = MakeSharedFlagInfo();
    record->SetRow(0, 0, c.label, 1.0, MakeFormatFilter(OoFormat(0, OoFormat::kFixed)));
    EXPECT_EQ(PointData(record).StatusText(), c.text) << c.label;
  }
  GetMathPrefs().SetValue(OoMathPrefs::kUseVarianceForEvaluation, saved);
  // Without a record the status text is empty rather than an error.
  EXPECT_EQ(PointData().StatusText(), "");
}

}  // namespace
