// Series colours, the special colours of design-point states, marker shapes
// and the colours and line styles of interval bands.
#include "drawing/elements/GraphColors.h"

#include "drawing/dc/DCImp.h"
#include "drawing/elements/OoGraphic.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/store/OoXMLPreferences.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

const OoColor kBlack(0, 0, 0);
const OoColor kRed(255, 0, 0);

// An unshifted id picks row id mod 22. A shifted one picks the row after that, and the step past
// row 21 lands on row 1, so black never comes back from a shifted lookup here.
TEST(GraphColors, SeriesRowsAndTheShiftedTable) {
  struct Case {
    int id;
    bool shifted;
    OoColor color;
  };
  const Case cases[] = {
      {0, false, kBlack},
      {0, true, kRed},                 // row 1
      {1, false, kRed},                // row 1
      {2, false, OoColor(0, 160, 0)},  // row 2
      {12, false, OoColor(128, 128, 255)},
      {21, false, OoColor(0, 255, 255)},  // the last row
      {22, false, kBlack},                // 22 mod 22 = 0
      {21, true, kRed},                   // row 22 wraps to row 1, not row 0
      {43, true, kRed},                   // 43 mod 22 = 21, then as above
      {25, false, OoColor(0, 0, 255)},    // 25 mod 22 = 3
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetGraphColor(c.id, c.shifted), c.color) << c.id << (c.shifted ? " shifted" : "");
  }
}

// Negative ids bypass the table of rows. Each of the five colours is distinct, so an id that reads
// the wrong field shows up at once.
TEST(GraphColors, SpecialIdsReadTheCopiedPreferences) {
  OoDrawingColors colors;
  colors.designPoint = OoColor(1, 1, 1);
  colors.ignoredPoint = OoColor(2, 2, 2);
  colors.missingPoint = OoColor(3, 3, 3);
  colors.verificationPoint = OoColor(4, 4, 4);
  colors.subsurfaceTint = OoColor(5, 5, 5);
  // These colours are shared by the whole process, so the test has to end with the reset or later
  // tests would see them.
  SetDrawingColors(colors);
  struct Case {
    int id;
    OoColor color;
  };
  // Ids -1 and -2 share the design-point colour, while negative ids without a colour of their own,
  // such as -3 and -14, get the subsurface tint. The last id is the smallest int, written as a
  // subtraction because 2147483648 does not fit an int; negating it would overflow.
  const Case cases[] = {{-1, OoColor(1, 1, 1)},  {-2, OoColor(1, 1, 1)},  {-11, OoColor(2, 2, 2)},
                        {-12, OoColor(3, 3, 3)}, {-13, OoColor(4, 4, 4)}, {-3, OoColor(5, 5, 5)},
                        {-5, OoColor(5, 5, 5)},  {-14, OoColor(5, 5, 5)}, {-2147483647 - 1, OoColor(5, 5, 5)}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetGraphColor(c.id, false), c.color) << c.id;
    // The shift applies to table rows only, so a special id gives the same colour either way.
    EXPECT_EQ(GetGraphColor(c.id, true), c.color) << c.id << " shifted";
  }
  ResetDrawingSettings();
}

TEST(GraphColors, SpecialColoursFollowTheLoadedColourTable) {
  const testsupport::TempConfigFolder folder("vq10-graph-colors");
  OoColorPrefs table(std::make_unique<OoXMLPreferences>((folder.Root() / "colors.conf").string()));
  table.SetColor(OoColorPrefs::kSubsurfaceTintColor, OoColor(5, 6, 7));
  table.SetColor(OoColorPrefs::kDesignPointColor, OoColor(8, 9, 10));
  // Load reads the colours back from this file, so they must be written first.
  ASSERT_TRUE(table.Save());
  // Set but not loaded: the copies still hold the colours before.
  EXPECT_EQ(GetGraphColor(-5, false), OoDrawingColors().subsurfaceTint);
  // Loading is the step that hands the table's colours to the drawing code; SetColor and Save
  // leave the drawing copies alone.
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(GetGraphColor(-5, false), OoColor(5, 6, 7));
  EXPECT_EQ(GetGraphColor(-1, false), OoColor(8, 9, 10));
  EXPECT_EQ(GetGraphColor(-2, false), OoColor(8, 9, 10));
  ResetDrawingSettings();
}

// The reverse of GetGraphColor: from a graphic's colour back to the id, or -1 when no row matches.
// Red is row 1, which is id 1 unshifted but id 0 shifted.
TEST(GraphColors, FindGraphColorIndex) {
  OoGraphic g;
  g.SetColor(OoColor(255, 255, 0));  // in no row of the table
  EXPECT_EQ(FindGraphColorIndex(g, false), -1);
  EXPECT_EQ(FindGraphColorIndex(g, true), -1);
  g.SetColor(kRed);
  EXPECT_EQ(FindGraphColorIndex(g, false), 1);
  EXPECT_EQ(FindGraphColorIndex(g, true), 0);
  g.SetColor(kBlack);
  EXPECT_EQ(FindGraphColorIndex(g, false), 0);
  // The shifted table has no black row.
  EXPECT_EQ(FindGraphColorIndex(g, true), -1);
}

TEST(GraphColors, PointStatusesAndMarkerShapes) {
  // Pairs of status and colour id. Status 0 gives -12, which GetGraphColor turns into the
  // missing-point colour; 5 and the out-of-range -1 both end at -1, the design-point colour.
  const int statusIds[][2] = {{0, -12}, {1, -2}, {2, -11}, {3, -2}, {4, -13}, {5, -1}, {-1, -1}};
  for (const auto& c : statusIds) EXPECT_EQ(GetPointStatusColorId(c[0]), c[1]) << c[0];

  // Pairs of id and shape. Ordinary ids are reduced mod 7 with the sign kept: 9 gives 2 and -9
  // gives -2. The ids -11, -12 and -13 pass unchanged, where the remainder would turn -11 into -4.
  const int shapes[][2] = {{9, 2},     {0, 0},     {6, 6},   {7, 0},   {-2, -2}, {-11, -11},
                           {-12, -12}, {-13, -13}, {-1, -1}, {-9, -2}, {-6, -6}};
  for (const auto& c : shapes) EXPECT_EQ(GetMarkerShape(c[0]), c[1]) << c[0];
}

TEST(GraphColors, IntervalBands) {
  // The preferences are shared between tests, so they are reset before use and again afterwards.
  GetColorPrefs().ResetToDefaults();
  GetColorPrefs().SetColor(OoColorPrefs::kConfidenceBands, OoColor(10, 0, 0));
  GetColorPrefs().SetColor(OoColorPrefs::kPredictionBands, OoColor(20, 0, 0));
  GetColorPrefs().SetColor(OoColorPrefs::kToleranceBands, OoColor(30, 0, 0));
  // Differs from all three band colours, so a result equal to it can only be the caller's own
  // colour handed back for kinds outside 1 to 3.
  const OoColor fallback(7, 7, 7);
  EXPECT_EQ(GetIntervalColor(1, fallback), OoColor(10, 0, 0));
  EXPECT_EQ(GetIntervalColor(2, fallback), OoColor(20, 0, 0));
  EXPECT_EQ(GetIntervalColor(3, fallback), OoColor(30, 0, 0));
  EXPECT_EQ(GetIntervalColor(0, fallback), fallback);
  EXPECT_EQ(GetIntervalColor(4, fallback), fallback);
  GetColorPrefs().ResetToDefaults();

  const int codes[][2] = {{1, -8}, {2, -6}, {3, -7}, {0, -1}, {4, -1}};
  for (const auto& c : codes) EXPECT_EQ(GetIntervalMarkerCode(c[0]), c[1]) << c[0];
}

TEST(GraphColors, IntervalLineStylesFollowDifferentLineStyles) {
  GetGraphPrefs().ResetToDefaults();
  struct Case {
    int style;
    int off;
    int on;
  };
  // Columns are the style asked for, then the result with the preference off and on. Only 1 to 3
  // survive when it is on; anything else becomes 0.
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 0}, {7, 0, 0}, {-1, 0, 0}};
  GetGraphPrefs().SetValue(OoGraphPrefs::kDifferentLineStyles, OoValue(std::int32_t{0}));
  for (const Case& c : cases) EXPECT_EQ(GetIntervalLineStyle(c.style), c.off) << c.style;
  // Only the preference changes between the two loops, so the second one also shows that its value
  // is read at each call and not kept from the first.
  GetGraphPrefs().SetValue(OoGraphPrefs::kDifferentLineStyles, OoValue(std::int32_t{1}));
  for (const Case& c : cases) EXPECT_EQ(GetIntervalLineStyle(c.style), c.on) << c.style << " on";
  GetGraphPrefs().ResetToDefaults();
}

}  // namespace
