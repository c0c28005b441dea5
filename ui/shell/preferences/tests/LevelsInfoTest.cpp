// The "Contours" page: its set-up from the graph's record, the levels it
// computes (automatic, incremental, the zero snap), the checks of start,
// step and count, and on a display in the graph sheet: what each mode
// enables, the clamped count with message 58, OK writing the record
// (manual gaps dropped), Cancel leaving it.
#include "ui/shell/preferences/LevelsInfo.h"

#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/contour/OoContourLevels.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/shell/preferences/tests/PageTestSupport.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pagetest;

// A response from 0 to 10 with count levels from start by step (1, 2 ...
// without a start or step), in "0.00".
OoLevelSettings ZeroToTen(std::int32_t mode, double start, double step, std::int32_t count) {
  OoFloatArray levels;
  const bool known = !IsMissing(start) && !IsMissing(step);
  for (int i = 0; i < count; ++i) levels.push_back(known ? start + i * step : i + 1.0);
  OoFormat format;
  format.Parse("0.00");
  return OoLevelSettings(levels, 0.0, 10.0, mode, start, step, count, format);
}

std::vector<double> Values(const OoFloatArray& levels) { return std::vector<double>(levels.begin(), levels.end()); }

TEST(LevelsInfoFields, SetUpDerivesAMissingStartAndStepFromTheRange) {
  // Range 0..10, 4 levels, start and step missing: step = 10 / (4 + 1) = 2,
  // start = 0 + 2 = 2. With both given they stay.
  OoLevelSettings missing = ZeroToTen(kContourLevelsIncremental, kMissingValue, kMissingValue, 0);
  missing.count = 4;
  LevelsInfo page(&missing);
  EXPECT_DOUBLE_EQ(page.step, 2.0);
  EXPECT_DOUBLE_EQ(page.start, 2.0);
  EXPECT_EQ(page.mode, kContourLevelsIncremental);
  EXPECT_EQ(page.formatText, "0.00");
  EXPECT_EQ(page.formatLabel, "Format");

  OoLevelSettings given = ZeroToTen(kContourLevelsIncremental, 1.0, 3.0, 3);
  LevelsInfo kept(&given);
  EXPECT_DOUBLE_EQ(kept.start, 1.0);
  EXPECT_DOUBLE_EQ(kept.step, 3.0);
  // A record with no mode chosen shows as automatic.
  OoLevelSettings none;
  EXPECT_EQ(LevelsInfo(&none).mode, kContourLevelsAuto);
}

TEST(LevelsInfoFields, ComputedLevels) {
  // Automatic, 3 over 0..10: step 10/4 = 2.5 -> 2.5, 5, 7.5 strictly inside.
  // Incremental -0.3 by 0.1, 5 levels: -0.3, -0.2, -0.1, 0, 0.1, where
  // -0.3 + 3 * 0.1 is 5.55e-17 in floating point and is written as exactly
  // 0 (5.55e-17 / 0.3 < 1.7e-6). Manual keeps what was typed.
  struct Case {
    std::int32_t mode;
    double start, step;
    std::int32_t count;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {kContourLevelsAuto, kMissingValue, kMissingValue, 3, {2.5, 5.0, 7.5}},
      {kContourLevelsIncremental, -0.3, 0.1, 5, {-0.3, -0.2, -0.1, 0.0, 0.1}},
      {kContourLevelsIncremental, 1.0, 2.0, 0, {}},
  };
  for (const Case& c : cases) {
    OoLevelSettings record = ZeroToTen(c.mode, c.start, c.step, c.count);
    LevelsInfo page(&record);
    page.ComputeLevels();
    for (std::size_t i = 0; i < kLevelsValueEdits; ++i) {
      if (i < c.expected.size()) {
        EXPECT_DOUBLE_EQ(page.values[i], c.expected[i]) << c.mode << " " << i;
      } else {
        EXPECT_TRUE(IsMissing(page.values[i])) << c.mode << " " << i;
      }
    }
    if (c.mode == kContourLevelsIncremental && c.count == 5) {
      EXPECT_EQ(page.values[3], 0.0);
    }
  }
  OoLevelSettings manual = ZeroToTen(kContourLevelsManual, 1.0, 1.0, 2);
  LevelsInfo page(&manual);
  page.values[0] = 4.0;
  page.ComputeLevels();
  EXPECT_EQ(page.values[0], 4.0);
}

TEST(LevelsInfoFields, IncrementalFieldChecks) {
  // Missing start: the minimum (0); missing step: (10 - 0) / count = 2 for
  // a count of 5; a missing count becomes 5. Another mode checks nothing.
  OoLevelSettings record = ZeroToTen(kContourLevelsIncremental, 1.0, 1.0, 5);
  LevelsInfo page(&record);
  OoControlLinks links;
  page.start = kMissingValue;
  page.step = kMissingValue;
  page.count = kMissingInt;
  EXPECT_TRUE(page.CheckLevelFields(links, kLevelsCheckAll));
  EXPECT_DOUBLE_EQ(page.start, 0.0);
  EXPECT_DOUBLE_EQ(page.step, 10.0);  // the count was missing when the step was derived: n = 1
  EXPECT_EQ(page.count, 5);
  page.step = kMissingValue;
  EXPECT_TRUE(page.CheckLevelFields(links, kLevelsStepEdit));
  EXPECT_DOUBLE_EQ(page.step, 2.0);

  // Without a range a missing start or step cannot be derived.
  OoLevelSettings noRange = ZeroToTen(kContourLevelsIncremental, 1.0, 1.0, 5);
  noRange.minimum = kMissingValue;
  noRange.maximum = kMissingValue;
  LevelsInfo open(&noRange);
  open.start = kMissingValue;
  EXPECT_FALSE(open.CheckLevelFields(links, kLevelsCheckAll));
  open.start = 1.0;
  open.step = kMissingValue;
  EXPECT_FALSE(open.CheckLevelFields(links, kLevelsStepEdit));
  open.mode = kContourLevelsManual;
  EXPECT_TRUE(open.CheckLevelFields(links, kLevelsCheckAll));
}

class LevelsInfoPageTest : public SheetTest {
 protected:
  LevelsInfoPageTest() : SheetTest("vq10-levels") { InstallContourLevelsPage(); }
  bool Run(OoLevelSettings& record) { return ShowGraphPreferencesSheet(&record, {}, nullptr, nullptr, false); }
};

TEST_F(LevelsInfoPageTest, EachModeEnablesItsFields) {
  OoLevelSettings record = ZeroToTen(kContourLevelsManual, 2.0, 3.0, 2);
  struct Seen {
    bool start, step, count, list;
  };
  std::vector<Seen> seen;
  std::string minimum, maximum, first, second, third;
  WhenShown([&](wxPropertySheetDialog* box) {
    const auto look = [&] {
      seen.push_back({IsEnabled(box, kLevelsStartEdit), IsEnabled(box, kLevelsStepEdit),
                      IsEnabled(box, kLevelsCountEdit), IsEnabled(box, kLevelsFirstValueEdit + 19)});
    };
    look();
    minimum = TextOf(box, kLevelsMinimumStatic);
    maximum = TextOf(box, kLevelsMaximumStatic);
    first = TextOf(box, kLevelsFirstValueEdit);
    second = TextOf(box, kLevelsFirstValueEdit + 1);
    third = TextOf(box, kLevelsFirstValueEdit + 2);
    Choose(box, kLevelsIncrementalRadio);
    look();
    Choose(box, kLevelsAutoRadio);
    look();
    PressCancel(box);
  });
  EXPECT_FALSE(Run(record));
  ASSERT_EQ(seen.size(), 3u);
  // Manual: only the list; incremental: start, step, count; automatic: none.
  EXPECT_TRUE(!seen[0].start && !seen[0].step && !seen[0].count && seen[0].list);
  EXPECT_TRUE(seen[1].start && seen[1].step && seen[1].count && !seen[1].list);
  EXPECT_TRUE(!seen[2].start && !seen[2].step && !seen[2].count && !seen[2].list);
  // In "0.00": the range and the record's two levels 2 and 5; the third edit empty.
  EXPECT_EQ(minimum, "0.00");
  EXPECT_EQ(maximum, "10.00");
  EXPECT_EQ(first, "2.00");
  EXPECT_EQ(second, "5.00");
  EXPECT_EQ(third, "");
  // Cancel: the record as it was.
  EXPECT_EQ(record.mode, kContourLevelsManual);
  EXPECT_EQ(Values(record.levels), (std::vector<double>{2.0, 5.0}));
}

TEST_F(LevelsInfoPageTest, ManualGapsAreDroppedOnOk) {
  // 1, (empty), 3 typed in the first three edits: the record gets 1 and 3.
  OoLevelSettings record = ZeroToTen(kContourLevelsAuto, kMissingValue, kMissingValue, 3);
  WhenShown([](wxPropertySheetDialog* box) {
    Choose(box, kLevelsManualRadio);
    TypeInto(box, kLevelsFirstValueEdit, "1");
    TypeInto(box, kLevelsFirstValueEdit + 1, "");
    TypeInto(box, kLevelsFirstValueEdit + 2, "3");
    PressOk(box);
  });
  EXPECT_TRUE(Run(record));
  EXPECT_EQ(record.mode, kContourLevelsManual);
  EXPECT_EQ(Values(record.levels), (std::vector<double>{1.0, 3.0}));
  EXPECT_EQ(record.count, 2);
  EXPECT_DOUBLE_EQ(record.minimum, 0.0);
  EXPECT_DOUBLE_EQ(record.maximum, 10.0);
}

TEST_F(LevelsInfoPageTest, AutomaticOkGivesEvenLevelsAndTheNewFormat) {
  // Manual record, switched to automatic with 3 levels (the record's
  // count), the format "0.0": OK stores 2.5, 5, 7.5 and "0.0".
  OoLevelSettings record = ZeroToTen(kContourLevelsManual, 1.0, 1.0, 3);
  std::string startShown;
  WhenShown([&startShown](wxPropertySheetDialog* box) {
    Choose(box, kLevelsAutoRadio);
    TypeInto(box, kLevelsFormatCombo, "0.0");
    startShown = TextOf(box, kLevelsStartEdit);
    PressOk(box);
  });
  EXPECT_TRUE(Run(record));
  EXPECT_EQ(startShown, "1.0");  // the start 1 shown again in the new format at once
  EXPECT_EQ(record.mode, kContourLevelsAuto);
  EXPECT_EQ(Values(record.levels), (std::vector<double>{2.5, 5.0, 7.5}));
  EXPECT_EQ(record.format.ToText(), "0.0");
}

TEST_F(LevelsInfoPageTest, CountAboveTwentyIsClampedWithMessage58) {
  // 25 levels typed in incremental mode: message 58 with 25, 0 and 20, the
  // count shows 20; OK then stores 20 levels from start 1 by step 0.5.
  OoLevelSettings record = ZeroToTen(kContourLevelsIncremental, 1.0, 0.5, 4);
  std::string countShown;
  std::vector<int> ids;
  std::string text;
  WhenShown([&, this](wxPropertySheetDialog* box) {
    TypeInto(box, kLevelsCountEdit, "25");
    countShown = TextOf(box, kLevelsCountEdit);
    ids = m_boxes.Ids();
    if (!m_boxes.Texts().empty()) text = m_boxes.Texts()[0];
    m_boxes.Clear();
    PressOk(box);
  });
  EXPECT_TRUE(Run(record));
  EXPECT_EQ(ids, std::vector<int>{kMsgValueOutOfRange});
  EXPECT_EQ(text, "Value [25] is outside valid range [0 .. 20].");
  EXPECT_EQ(countShown, "20");
  EXPECT_EQ(record.count, 20);
  ASSERT_EQ(record.levels.size(), 20u);
  EXPECT_DOUBLE_EQ(record.levels[0], 1.0);
  EXPECT_DOUBLE_EQ(record.levels[19], 1.0 + 19 * 0.5);
}

TEST_F(LevelsInfoPageTest, PictureOfThePage) {
  OoLevelSettings record = ZeroToTen(kContourLevelsIncremental, 2.0, 2.0, 4);
  const std::string png = (m_folder.Root() / "contours-page.png").string();
  WhenShown([&png](wxPropertySheetDialog* box) {
    auto* book = box->GetBookCtrl();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetPageText(1).utf8_string(), "Contours");
    EXPECT_TRUE(SaveWindowPng(*box, png));
    if (const char* keep = std::getenv("VQ10_KEEP_PNG")) fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
    PressCancel(box);
  });
  EXPECT_FALSE(Run(record));
  EXPECT_TRUE(fs::exists(png));
}

}  // namespace
