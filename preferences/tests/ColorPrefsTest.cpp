/*
 * Exercises the colour preference table and its link to the drawing colours, the shared settings
 * that GetDrawingColors returns. A colour goes from the table to the file by Save, and from the
 * file through the table into the drawing colours by Load; setting, saving or resetting alone
 * leaves the drawing colours as they were. The drawing colours and the GetColorPrefs singleton
 * outlive a single test, so the fixture puts both back. The expected entries stand in one array
 * that several tests walk by index.
 */
#include "preferences/groups/OoColorPrefs.h"

#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"

#include <gtest/gtest.h>

namespace {

using C = OoColorPrefs;

const OoColor kWhite(255, 255, 255);

// A temporary configuration folder; the drawing settings start and end as
// before any load, and the singleton goes back to its defaults.
class ColorPrefsTest : public preftest::PreferenceFolderTest {
 protected:
  // Without this, a colour loaded by an earlier test would still be in place and the checks on the
  // colours before the first load would depend on test order.
  ColorPrefsTest() { ResetDrawingSettings(); }
  ~ColorPrefsTest() override {
    GetColorPrefs().ResetToDefaults();
    GetColorPrefs().SetStore(nullptr);
    ResetDrawingSettings();
  }
  std::string FilePath() const { return (Root() / "colors.conf").string(); }
  std::unique_ptr<OoPreferenceInterface> FileStore() const { return std::make_unique<OoXMLPreferences>(FilePath()); }
};

// The index is the entry's position in the table and also its position in the label list, so the
// rows must run from 0 without gaps. Each colour part stays within 0 to 255, because it is cast to
// eight bits for the comparison.
struct Row {
  std::size_t index;
  const char* key;
  const char* label;
  int red, green, blue;
};

// Every colour entry as it must be.
const Row kRows[] = {
    {0, "ContourColor", "Contour", 0, 0, 0},
    {1, "2DContourBackgroundColor", "Contour background", 255, 255, 0},
    {2, "OutsideLimitsColor", "Outside prediction", 224, 224, 224},
    {3, "OutsideIntervalColor", "Outside interval", 224, 224, 128},
    {4, "3DContourBackgroundColor", "3D contour background", 255, 255, 0},
    {5, "HighlightedLineColor", "Highlighted line", 255, 0, 0},
    {6, "PointGroupColor", "Point group", 255, 128, 0},
    {7, "HighlightedPointColor", "Highlighted point", 0, 0, 255},
    {8, "DesignPointColor", "Design point", 180, 0, 0},
    {9, "SubsurfaceTintColor", "Subsurface tint", 255, 255, 255},
    {10, "IgnoredPointColor", "Ignored design point", 180, 0, 0},
    {11, "MissingPointColor", "Missing design point", 128, 128, 128},
    {12, "VerificationPointColor", "Verification point", 1, 0, 0},
    {13, "TermInModelColor", "Term in model", 255, 255, 255},
    {14, "PositiveEffectColor", "Positive effect", 255, 128, 0},
    {15, "NegativeEffectColor", "Negative effect", 0, 128, 255},
    {16, "OutsideConstraintsColor", "Outside of constraints", 192, 192, 192},
    {17, "HighlitedTextColor", "Highlighted text", 0, 0, 255},
    {18, "LowShadingColor", "Low shading", 0, 0, 255},
    {19, "MidShadingColor", "Middle shading", 0, 255, 0},
    {20, "HighShadingColor", "High shading", 255, 0, 0},
    {21, "LowShadingGridColor", "Low grid shading", 0, 0, 255},
    {22, "HighShadingGridColor", "High grid shading", 255, 0, 0},
    {23, "GridLinesColor", "Grid lines", 160, 160, 160},
    {24, "BarGraphBackgroundColor", "Bar graph background", 255, 255, 255},
    {25, "CatalogSurfaceColor", "Catalog tab", 255, 255, 168},
    {26, "CatalogHighlightColor", "Catalog accent", 255, 255, 255},
    {27, "CatalogShadowColor", "Catalog shadow", 255, 255, 202},
    {28, "BonferroniLineColor", "Bonferroni line", 255, 0, 0},
    {29, "TValueLineColor", "t-value line", 0, 0, 0},
    {30, "FDSLineColor", "FDS line", 0, 0, 0},
    {31, "VerticalFDSLineColor", "Vertical FDS line", 255, 0, 0},
    {32, "HorizontalFDSLineColor", "Horizontal FDS line", 0, 0, 255},
    {33, "RotatableLineColor", "Rotatable line", 255, 128, 128},
    {34, "DFFITSLimitColor", "DFFITS/DFBETAS limits", 0, 0, 255},
    {35, "DiagnosticsLimitColor", "Diagnostics limits", 255, 0, 0},
    {36, "PValuePoorColor", "p-value poor", 0, 0, 0},
    {37, "PValueFairColor", "p-value fair", 0, 0, 255},
    {38, "PValueGoodColor", "p-value good", 0, 128, 0},
    {39, "PValueExcellentColor", "p-value excellent", 255, 0, 0},
    {40, "HighlightCell", "Highlighted cell", 0, 0, 160},
    {41, "IgnoredCell", "Ignored column cell", 192, 192, 192},
    {42, "ConfidenceBands", "Confidence bands", 0, 128, 128},
    {43, "PredictionBands", "Prediction bands", 0, 0, 128},
    {44, "ToleranceBands", "Tolerance bands", 102, 2, 60},
    {45, "SolidShadingColor", "Solid shading", 128, 128, 128},
    {46, "FlagBorderColor", "Flag border", 128, 128, 128},
};

TEST_F(ColorPrefsTest, FreshTableHoldsTheDefaults) {
  C table;
  // 47 colours at 0 to 46, followed by the transparency and the darkest grey, which are not
  // colours and are checked separately below.
  ASSERT_EQ(table.GetEntryCount(), 49u);
  for (const Row& row : kRows) {
    const OoPrefEntry& e = table.GetEntry(row.index);
    SCOPED_TRACE(row.key);
    EXPECT_EQ(e.key, row.key);
    EXPECT_EQ(e.label, row.label);
    EXPECT_EQ(e.kind, kPrefColor);
    EXPECT_EQ(e.group, kPrefGroupColor);
    EXPECT_TRUE(e.minimum.IsMissing());
    EXPECT_TRUE(e.maximum.IsMissing());
    // red + 256 green + 65536 blue, held as an int.
    EXPECT_EQ(e.defaultValue.ToInt(), row.red + 256 * row.green + 65536 * row.blue);
    EXPECT_EQ(table.GetColor(row.index),
              OoColor(static_cast<std::uint8_t>(row.red), static_cast<std::uint8_t>(row.green),
                      static_cast<std::uint8_t>(row.blue)));
  }
  EXPECT_EQ(table.GetColor(C::kVerificationPointColor).Value(), 1u);

  const OoPrefEntry& transparency = table.GetEntry(C::kTransparencyPercent);
  EXPECT_EQ(transparency.key, "TransparencyPercent");
  EXPECT_EQ(transparency.kind, kPrefReal);
  EXPECT_EQ(transparency.label, "");
  // 12.5 has an exact binary form, so comparing the doubles for equality is sound here; the same
  // holds for 33.25 and 40 further down.
  EXPECT_EQ(table.GetDouble(C::kTransparencyPercent), 12.5);
  const OoPrefEntry& darkest = table.GetEntry(C::kDarkestSE);
  EXPECT_EQ(darkest.key, "DarkestSE");
  EXPECT_EQ(darkest.kind, 1);
  EXPECT_EQ(darkest.group, kPrefGroupColor);
  EXPECT_EQ(table.GetInt(C::kDarkestSE), 120);
}

TEST_F(ColorPrefsTest, SingletonIsBoundToTheColorGroup) {
  // Addresses are compared, not contents: the group lookup must lead to the very same object, so
  // that a change made through one path is seen through the other.
  EXPECT_EQ(&GetColorPrefs(), &GetColorPrefs());
  EXPECT_EQ(&GetPreferencesForGroup(kPrefGroupColor), &GetColorPrefs());
  EXPECT_EQ(GetColorPrefs().GetColor(12).Value(), 1u);
}

TEST_F(ColorPrefsTest, ListColorLabelsGivesTheColoursOnly) {
  // The list is held by value and so outlives the temporary table. It leaves out the two entries
  // that are not colours, 49 - 2 = 47, and since those come last, a colour's entry index is also
  // its label index.
  const OoStringArray labels = C().ListColorLabels();
  ASSERT_EQ(labels.size(), 47u);
  EXPECT_EQ(labels.front(), "Contour");
  EXPECT_EQ(labels.back(), "Flag border");
  for (const Row& row : kRows) EXPECT_EQ(labels[row.index], row.label);
}

TEST_F(ColorPrefsTest, SetColorReachesTheDrawingColorsOnlyThroughSaveAndLoad) {
  C table(FileStore());
  // Puts the defaults into the file first, so that the Load after it has stored values to read and
  // can return true.
  ASSERT_TRUE(table.Save());
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(GetDrawingColors().lowShading, OoColor(0, 0, 255));

  table.SetColor(C::kLowShadingColor, kWhite);
  EXPECT_EQ(table.GetColor(C::kLowShadingColor), kWhite);
  EXPECT_EQ(GetDrawingColors().lowShading, OoColor(0, 0, 255));

  // White is now in the file, yet drawing still uses 0 0 255: Save does not publish anything, and
  // the Load two steps on does.
  ASSERT_TRUE(table.Save());
  EXPECT_EQ(GetDrawingColors().lowShading, OoColor(0, 0, 255));
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(GetDrawingColors().lowShading, kWhite);

  // A fresh table on the same file reads it back.
  C other(FileStore());
  ASSERT_TRUE(other.Load());
  EXPECT_EQ(other.GetColor(C::kLowShadingColor), kWhite);

  // ResetToDefaults changes memory only; the drawing colours wait for a Load.
  table.ResetToDefaults();
  EXPECT_EQ(GetDrawingColors().lowShading, kWhite);
}

TEST_F(ColorPrefsTest, DrawingColorsBeforeTheFirstLoadDifferFromTheDefaults) {
  // The drawing colours have starting values of their own, apart from the table's defaults. The
  // design point starts as 255 0 0 and turns 180 0 0 once a table with default values is loaded,
  // so drawing before and after the first Load can differ.
  EXPECT_EQ(GetDrawingColors().designPoint, OoColor(255, 0, 0));
  EXPECT_EQ(C().GetColor(C::kDesignPointColor), OoColor(180, 0, 0));
  EXPECT_EQ(GetDrawingColors().verificationPoint, OoColor(128, 128, 128));
  EXPECT_EQ(GetDrawingColors().subsurfaceTint, OoColor(255, 184, 184));
}

TEST_F(ColorPrefsTest, LoadCopiesEachColourIntoItsField) {
  C table(FileStore());
  // Pairs a table entry with a pointer to the member it must reach, so that one loop can set all
  // the pairs and another can check them.
  struct Link {
    std::size_t index;
    OoColor OoDrawingColors::*field;
  };
  const Link links[] = {
      {C::kLowShadingColor, &OoDrawingColors::lowShading},
      {C::kMidShadingColor, &OoDrawingColors::midShading},
      {C::kHighShadingColor, &OoDrawingColors::highShading},
      {C::kLowShadingGridColor, &OoDrawingColors::lowGridShading},
      {C::kHighShadingGridColor, &OoDrawingColors::highGridShading},
      {C::kDesignPointColor, &OoDrawingColors::designPoint},
      {C::kMissingPointColor, &OoDrawingColors::missingPoint},
      {C::kIgnoredPointColor, &OoDrawingColors::ignoredPoint},
      {C::kVerificationPointColor, &OoDrawingColors::verificationPoint},
      {C::kSubsurfaceTintColor, &OoDrawingColors::subsurfaceTint},
      {C::kHighlightCell, &OoDrawingColors::highlightedCell},
      {C::kSolidShadingColor, &OoDrawingColors::solidShading},
  };
  // Each link gets its own red value, 1 to 12 in row order, with green 7 and blue 9 throughout.
  // Two entries copied into each other's fields would therefore show up, which a common colour
  // would hide.
  std::uint8_t n = 1;
  for (const Link& link : links) table.SetColor(link.index, OoColor(n++, 7, 9));
  table.SetValue(C::kTransparencyPercent, OoValue(33.25));
  ASSERT_TRUE(table.Save());
  // Clears the test colours out of the table, so that what the Load brings back can come from the
  // file alone.
  table.ResetToDefaults();
  ASSERT_TRUE(table.Load());

  const OoDrawingColors colors = GetDrawingColors();
  // Starts the count again so that the second loop expects the same colours in the same order.
  // EXPECT_EQ evaluates its arguments once, so n moves on by one for each link.
  n = 1;
  for (const Link& link : links) EXPECT_EQ(colors.*link.field, OoColor(n++, 7, 9)) << link.index;
  EXPECT_EQ(colors.transparencyPercent, 33.25);
}

TEST_F(ColorPrefsTest, StoredValuesAsTextReachTheDrawingColors) {
  preftest::WriteFile(FilePath(),
                      "<VQXPreferenceDoc><color>"
                      "<preference key=\"TransparencyPercent\">40</preference>"
                      "<preference key=\"HighShadingColor\">65280</preference>"
                      "</color></VQXPreferenceDoc>");
  C table(FileStore());
  table.Load();  // entries missing from the file keep their values
  EXPECT_EQ(GetDrawingColors().transparencyPercent, 40.0);
  // 65280 is 256 * 255, which is full green with no red or blue.
  EXPECT_EQ(GetDrawingColors().highShading, OoColor(0, 255, 0));
  EXPECT_EQ(GetDrawingColors().lowShading, OoColor(0, 0, 255));
}

TEST_F(ColorPrefsTest, DarkestSEOutsideTheGreyRangeReadsAs120) {
  C table;
  // The range includes 0 and 255. Values outside it, and text that is not a number, give the
  // default 120 and not the nearest bound. Nothing is saved or loaded here, so the rule covers
  // values held in memory too.
  const struct {
    OoValue stored;
    int expected;
  } cases[] = {{OoValue(0), 0},     {OoValue(255), 255}, {OoValue(90), 90},
               {OoValue(256), 120}, {OoValue(-1), 120},  {OoValue("dark"), 120}};
  for (const auto& c : cases) {
    table.SetValue(C::kDarkestSE, c.stored);
    EXPECT_EQ(table.GetDarkestSE(), c.expected) << c.stored.ToString();
  }
}

TEST_F(ColorPrefsTest, CopyKeepsTheColours) {
  C table;  // on the default store, the preference file of the user's folder
  table.SetColor(C::kFlagBorderColor, OoColor(1, 2, 3));
  C copy(table);
  EXPECT_EQ(copy.GetColor(C::kFlagBorderColor), OoColor(1, 2, 3));
  ASSERT_TRUE(copy.Save());  // to the same place as the table it was copied from
  // A third table, built without a store like the first, finds the colour only if the copy saved
  // to the place where such tables read.
  C reader;
  ASSERT_TRUE(reader.Load());
  EXPECT_EQ(reader.GetColor(C::kFlagBorderColor), OoColor(1, 2, 3));
}

TEST_F(ColorPrefsTest, NoColourIsKeptAsMinusOne) {
  C table;
  table.SetColor(C::kContourColor, OoColor::None());
  // -1 lies outside the 0 to 16777215 of real colours, so having no colour cannot be confused with
  // black, which is 0.
  EXPECT_EQ(table.GetValue(C::kContourColor).ToInt(), -1);
  EXPECT_TRUE(table.GetColor(C::kContourColor).IsNone());
}

}  // namespace
