/*
 * Checks the graph preference table from its 70 defaults, through the range and style checks made
 * on loading, to the drawing settings that a load changes. Tests use a local table, either plain
 * or over an XML file in a temporary folder, or the shared table behind GetGraphPrefs. The rows in
 * kRows are the expected layout, and the getter test takes its expected numbers from them too. A
 * stored case runs in a fixed order: write the file, build a table on it, call Load, then read.
 * Load also sets the colour ramp mode and gradient switches, which live outside the table, so the
 * fixture resets them.
 */
#include "preferences/groups/OoGraphPrefs.h"

#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using G = OoGraphPrefs;

// Means "no limit" in a row. The limits are compared with EXPECT_EQ on doubles, so the marker has
// to equal itself; a NaN would fail in each row without limits.
constexpr double kNone = kMissingValue;

// A temporary configuration folder; the drawing settings start and end as
// before any load, and the singleton goes back to its defaults.
class GraphPrefsTest : public preftest::PreferenceFolderTest {
 protected:
  // Another test in the same process may have loaded a table before this one, so the settings are
  // reset here as well as in the destructor.
  GraphPrefsTest() { ResetDrawingSettings(); }
  ~GraphPrefsTest() override {
    // The shared table outlives the fixture, so a value changed by one test would still be there
    // for the next, for instance in GettersAtTheDefaults, which expects the default numbers.
    GetGraphPrefs().ResetToDefaults();
    GetGraphPrefs().SetStore(nullptr);
    ResetDrawingSettings();
  }
  // Builds the path only. The file comes into being when a test writes a group or saves a table.
  std::string FilePath() const { return (Root() / "graphs.conf").string(); }
  // Each call makes a new store object on the same path, so a second table can read what the first
  // one saved without sharing any memory with it.
  std::unique_ptr<OoPreferenceInterface> FileStore() const { return std::make_unique<OoXMLPreferences>(FilePath()); }
  // A preference file holding the given preference elements of one group.
  void WriteGroup(const std::string& group, const std::string& preferences) const {
    // Holds a single group. A test that needs entries from two groups has to put its document
    // together itself, as LoadSetsTheRampModeAndGradientSwitches does.
    preftest::WriteFile(FilePath(),
                        "<VQXPreferenceDoc><" + group + ">" + preferences + "</" + group + "></VQXPreferenceDoc>");
  }
  // Key and value go in unescaped, so a value with < or & would spoil the document. A blank value
  // gives an element without text, which the style test uses as a stored blank style.
  static std::string Pref(const std::string& key, const std::string& value) {
    return "<preference key=\"" + key + "\">" + value + "</preference>";
  }
};

// One expected entry. When text is set, number is not compared, so rows 52 and 53 carry just a
// filler 0 there.
struct Row {
  // Must equal the row's position in kRows, because GettersAtTheDefaults finds a row by position.
  // A new entry in the middle means renumbering those after it.
  std::size_t index;
  const char* key;
  int kind;
  int group;
  double number;  // the default, unless text is set
  const char* text;
  // Both limits are inclusive: in the LightDirection test a stored LightSourceZ of 1 is kept,
  // while a LightSourceX of 2 gives way to the default.
  double min, max;
};

constexpr int kAll = kPrefGroupAllGraphs;
constexpr int kXY = kPrefGroupXYGraphs;
constexpr int kSurf = kPrefGroupSurfaceGraphs;
constexpr int kEff = kPrefGroupEffectsGraphs;

// The whole table as it must be.
const Row kRows[] = {
    {0, "ShowGraphWarnings", 8, kAll, 1, nullptr, kNone, kNone},
    {1, "ShowDesignPoints", 8, kAll, 1, nullptr, kNone, kNone},
    {2, "ShowIgnoredDesignPoints", 8, kAll, 0, nullptr, kNone, kNone},
    {3, "ShowMissingDesignPoints", 8, kAll, 0, nullptr, kNone, kNone},
    {4, "ShowVerificationDesignPoints", 8, kAll, 1, nullptr, kNone, kNone},
    {5, "ShowUnits", 8, kAll, 1, nullptr, kNone, kNone},
    {6, "AnimateGraph", 8, kAll, 1, nullptr, kNone, kNone},
    {7, "HorizontalYLabel", 8, kAll, 0, nullptr, kNone, kNone},
    {8, "DefaultLineWidth", 0, kAll, 10, nullptr, 1, 50},
    {9, "DottedLineStyle", 0, kAll, 2, nullptr, 1, 4},
    {10, "ShadingColorsUsed", 1, kAll, 3, nullptr, kNone, kNone},
    {11, "ShowEndPointsFact", 8, kAll, 1, nullptr, kNone, kNone},
    {12, "ShowEndPointsPoly", 8, kAll, 0, nullptr, kNone, kNone},
    {13, "ShowTraceEndPts", 8, kAll, 1, nullptr, kNone, kNone},
    {14, "CustomScreenSize", 8, kAll, 0, nullptr, kNone, kNone},
    {15, "ScreenWidth", 0, kAll, 1024, nullptr, 1, 1000000},
    {16, "ScreenHeight", 0, kAll, 768, nullptr, 1, 1000000},
    {17, "TransparentBackground", 8, kAll, 1, nullptr, kNone, kNone},
    {18, "UseUniqueReflineColors", 8, kAll, 0, nullptr, kNone, kNone},
    {19, "PromptForReflineCoords", 8, kAll, 0, nullptr, kNone, kNone},
    {20, "ShowReflineLabelRects", 8, kAll, 1, nullptr, kNone, kNone},
    {21, "SnapReflinesToTickDivisions", 8, kAll, 0, nullptr, kNone, kNone},
    {22, "RefSnapDivisionsPerXTick", 1, kAll, 10, nullptr, kNone, kNone},
    {23, "RefSnapDivisionsPerYTick", 1, kAll, 10, nullptr, kNone, kNone},
    {24, "RefAlwaysShowGuides", 1, kAll, 0, nullptr, kNone, kNone},
    {25, "RefAlwaysShowLabels", 1, kAll, 1, nullptr, kNone, kNone},
    {26, "Show2DGridLines", 8, kXY, 0, nullptr, kNone, kNone},
    {27, "DifferentLineStyles", 8, kXY, 1, nullptr, kNone, kNone},
    {28, "ForceYScaleAutoAdjust", 8, kAll, 0, nullptr, kNone, kNone},
    {29, "ShowReferencePoint", 8, kXY, 1, nullptr, kNone, kNone},
    {30, "LSDDisplayType", 1, kXY, 1, nullptr, 0, 2},
    {31, "LSDDisplayTypeFact", 1, kXY, 0, nullptr, 0, 2},
    {32, "UseAverageLSD", 8, kXY, 0, nullptr, kNone, kNone},
    {33, "MaxLSDPoints", 1, kXY, 200, nullptr, kNone, kNone},
    {34, "DoLSDCIBands", 8, kXY, 1, nullptr, kNone, kNone},
    {35, "DoLSDPIBands", 8, kXY, 0, nullptr, kNone, kNone},
    {36, "DoLSDTIBands", 8, kXY, 0, nullptr, kNone, kNone},
    {37, "ParetoShowTLimits", 8, kEff, 1, nullptr, kNone, kNone},
    {38, "ParetoForceMaxTicks", 8, kEff, 1, nullptr, kNone, kNone},
    {39, "ParetoMaxTicks", 1, kEff, 31, nullptr, 0, 1024},
    {40, "ShowNormalGuideLine", 8, kEff, 1, nullptr, kNone, kNone},
    {41, "VerticalNormalScale", 8, kEff, 1, nullptr, kNone, kNone},
    {42, "ShowFullFactorNames", 8, kEff, 1, nullptr, kNone, kNone},
    {43, "TwoLevelNormalEffects", 8, kEff, 0, nullptr, kNone, kNone},
    {44, "RecalcSelection", 8, kEff, 1, nullptr, kNone, kNone},
    {45, "BonferroniSelection", 8, kEff, 1, nullptr, kNone, kNone},
    {46, "SeparatePureError", 0, kEff, 0, nullptr, kNone, kNone},
    {47, "PercentFitToLine", 2, kEff, 50.0, nullptr, kNone, kNone},
    {48, "ShowDFFITSLimits", 8, kXY, 1, nullptr, kNone, kNone},
    {49, "ShowDFFITSPlusMinus2Limits", 8, kXY, 0, nullptr, kNone, kNone},
    {50, "ShowRotationTool", 8, kSurf, 0, nullptr, kNone, kNone},
    {51, "GraphResolution", 1, kSurf, 2, nullptr, 0, 3},
    {52, "SurfaceType3D", 3, kSurf, 0, "graduated", kNone, kNone},
    {53, "ContourBackground", 3, kSurf, 0, "graduated", kNone, kNone},
    {54, "3DGraphProjectionLines", 8, kSurf, 1, nullptr, kNone, kNone},
    {55, "Vertical3DAxisOffset", 2, kSurf, 25.0, nullptr, kNone, kNone},
    {56, "ShowContourGridLines", 8, kSurf, 0, nullptr, kNone, kNone},
    {57, "Show3DGridLines", 8, kSurf, 1, nullptr, kNone, kNone},
    {58, "UseGradientFill", 8, kSurf, 1, nullptr, kNone, kNone},
    {59, "ExportGradientFill", 8, kSurf, 0, nullptr, kNone, kNone},
    {60, "UseReflectionModel", 8, kSurf, 1, nullptr, kNone, kNone},
    {61, "Show3DMesh", 8, kSurf, 1, nullptr, kNone, kNone},
    {62, "LightIntensity", 2, kSurf, 0.8, nullptr, 0.0, 1.0},
    {63, "AmbientConstant", 2, kSurf, 0.3, nullptr, 0.0, 1.0},
    {64, "DiffuseConstant", 2, kSurf, 0.6, nullptr, 0.0, 1.0},
    {65, "SpecularConstant", 2, kSurf, 0.1, nullptr, 0.0, 1.0},
    {66, "SpecularExponent", 2, kSurf, 10.0, nullptr, 0.0, 100.0},
    {67, "LightSourceX", 2, kSurf, -0.5, nullptr, -1.0, 1.0},
    {68, "LightSourceY", 2, kSurf, 0.5, nullptr, -1.0, 1.0},
    {69, "LightSourceZ", 2, kSurf, 0.707106781186548, nullptr, -1.0, 1.0},
};

TEST_F(GraphPrefsTest, FreshTableHoldsTheDefaults) {
  G table;
  // Both sizes are asserted before the loop, so a shorter table ends the test here and GetEntry is
  // not asked for an index past its end.
  ASSERT_EQ(table.GetEntryCount(), 70u);
  ASSERT_EQ(std::size(kRows), 70u);
  for (const Row& row : kRows) {
    const OoPrefEntry& e = table.GetEntry(row.index);
    SCOPED_TRACE(row.key);
    EXPECT_EQ(e.key, row.key);
    EXPECT_EQ(e.label, "");
    EXPECT_EQ(e.kind, row.kind);
    EXPECT_EQ(e.group, row.group);
    // A text default is compared as text, since the number column says nothing about it.
    if (row.text) {
      EXPECT_EQ(e.defaultValue.ToString(), row.text);
    } else {
      EXPECT_EQ(e.defaultValue.ToDouble(), row.number);
    }
    EXPECT_EQ(e.minimum.ToDouble(), row.min);
    EXPECT_EQ(e.maximum.ToDouble(), row.max);
    // No Load has run, so construction alone must fill the current values.
    EXPECT_EQ(e.current, e.defaultValue);
  }
}

TEST_F(GraphPrefsTest, SingletonIsBoundToTheGraphGroups) {
  // Addresses are compared, not contents. Two separate tables with equal values would look the
  // same now and drift apart at the first change.
  EXPECT_EQ(&GetGraphPrefs(), &GetGraphPrefs());
  for (int group : {kAll, kXY, kSurf, kEff}) {
    // A lookup by group has to end at the same object as GetGraphPrefs, or a value set through one
    // way would not be seen through the other.
    EXPECT_EQ(&GetPreferencesForGroup(group), &GetGraphPrefs()) << group;
  }
}

TEST_F(GraphPrefsTest, GettersAtTheDefaults) {
  const G& table = GetGraphPrefs();
  EXPECT_EQ(table.GetInt10(), 3);
  EXPECT_EQ(table.GetDouble47(), 50.0);
  EXPECT_EQ(GetGraphResolution(), 2);
  EXPECT_EQ(table.GetDouble66(), 10.0);
  EXPECT_EQ(GetDefaultLineWidth(), 10);
  EXPECT_EQ(GetDottedLineStyle(), 2);

  // Each fixed-index getter against the entry at its index.
  struct Getter {
    std::size_t index;
    std::function<double(const OoPreferences&)> get;
  };
  // The lambdas take the base class, and their bool, int and double results all convert to double,
  // so one comparison serves them: a true flag becomes 1 and matches the 1 in row 0. The getter's
  // type need not follow the entry's kind; entry 32 has kind 8 and is read through GetInt32.
  const Getter getters[] = {
      {0, [](const OoPreferences& t) { return t.GetFlag0(); }},
      {1, [](const OoPreferences& t) { return t.GetFlag1(); }},
      {2, [](const OoPreferences& t) { return t.GetFlag2(); }},
      {3, [](const OoPreferences& t) { return t.GetFlag3(); }},
      {4, [](const OoPreferences& t) { return t.GetFlag4(); }},
      {5, [](const OoPreferences& t) { return t.GetFlag5(); }},
      {10, [](const OoPreferences& t) { return t.GetInt10(); }},
      {11, [](const OoPreferences& t) { return t.GetFlag11(); }},
      {12, [](const OoPreferences& t) { return t.GetFlag12(); }},
      {14, [](const OoPreferences& t) { return t.GetFlag14(); }},
      {15, [](const OoPreferences& t) { return t.GetInt15(); }},
      {16, [](const OoPreferences& t) { return t.GetInt16(); }},
      {17, [](const OoPreferences& t) { return t.GetFlag17(); }},
      {19, [](const OoPreferences& t) { return t.GetFlag19(); }},
      {24, [](const OoPreferences& t) { return t.GetInt24(); }},
      {25, [](const OoPreferences& t) { return t.GetInt25(); }},
      {28, [](const OoPreferences& t) { return t.GetFlag28(); }},
      {29, [](const OoPreferences& t) { return t.GetFlag29(); }},
      {30, [](const OoPreferences& t) { return t.GetInt30(); }},
      {31, [](const OoPreferences& t) { return t.GetInt31(); }},
      {32, [](const OoPreferences& t) { return t.GetInt32(); }},
      {34, [](const OoPreferences& t) { return t.GetInt34(); }},
      {35, [](const OoPreferences& t) { return t.GetFlag35(); }},
      {36, [](const OoPreferences& t) { return t.GetInt36(); }},
      {39, [](const OoPreferences& t) { return t.GetInt39(); }},
      {43, [](const OoPreferences& t) { return t.GetInt43(); }},
      {44, [](const OoPreferences& t) { return t.GetInt44(); }},
      {45, [](const OoPreferences& t) { return t.GetInt45(); }},
      {47, [](const OoPreferences& t) { return t.GetDouble47(); }},
      {50, [](const OoPreferences& t) { return t.GetInt50(); }},
      {55, [](const OoPreferences& t) { return t.GetDouble55(); }},
      {60, [](const OoPreferences& t) { return t.GetFlag60(); }},
      {61, [](const OoPreferences& t) { return t.GetFlag61(); }},
      {62, [](const OoPreferences& t) { return t.GetDouble62(); }},
      {63, [](const OoPreferences& t) { return t.GetDouble63(); }},
      {66, [](const OoPreferences& t) { return t.GetDouble66(); }},
  };
  for (const Getter& g : getters) {
    EXPECT_EQ(g.get(table), kRows[g.index].number) << kRows[g.index].key;
  }
  EXPECT_EQ(table.GetInt15(), 1024);
  EXPECT_EQ(table.GetInt16(), 768);
  EXPECT_EQ(table.GetInt39(), 31);
  EXPECT_EQ(table.GetDouble62(), 0.8);
}

// A numbered getter knows only a position, so its meaning depends on the table it is called on.
// Index 1 is true in the graph table and false in the math table, and calling one on the wrong
// table gives a plausible value, not an error.
TEST_F(GraphPrefsTest, IndexOnlyGettersServeAnyTable) {
  EXPECT_TRUE(GetGraphPrefs().GetFlag1());  // ShowDesignPoints
  EXPECT_FALSE(GetMathPrefs().GetFlag1());  // ForceExponential
  EXPECT_EQ(GetMathPrefs().GetEntry(1).key, "ForceExponential");
  // The math getters of indices 64 and 65 read the reflection constants here.
  EXPECT_EQ(OoMathPrefs::GetOptimalAdjustStart(GetGraphPrefs()), 0.6);
  EXPECT_EQ(OoMathPrefs::GetOptimalAdjustStop(GetGraphPrefs()), 0.1);
}

TEST_F(GraphPrefsTest, TextThatIsNoNumberGivesTheMissingMarker) {
  G table;
  // SetValue accepts text for a numeric entry. The trouble shows only on reading, where the int
  // getter returns kMissingInt and the double getter kMissingValue, so callers that calculate with
  // the result must test for the marker.
  table.SetValue(G::kShowUnits, OoValue("yes"));
  table.SetValue(G::kParetoMaxTicks, OoValue("many"));
  table.SetValue(G::kPercentFitToLine, OoValue("half"));
  // A bool has no room for a marker, so the text simply reads as true and the caller gets no sign
  // that it was no number.
  EXPECT_TRUE(table.GetFlag5());
  EXPECT_EQ(table.GetInt39(), kMissingInt);
  EXPECT_EQ(table.GetDouble47(), kMissingValue);
}

TEST_F(GraphPrefsTest, ShadingStylesAreCheckedOnLoad) {
  // The two lists number their styles differently. Contour: shaded 0, graduated 1, banded 2, plain
  // 3. Surface: wireframe 0, solid 1, shaded 2, graduated 3, banded 4. An index from one list must
  // not be used with the other.
  struct Case {
    const char* contour;
    const char* surface;
    const char* contourAfter;
    int contourIndex;
    const char* surfaceAfter;
    int surfaceIndex;
  };
  // The lookup ignores case but nothing else, and a text that matches keeps its own spelling.
  // PLAIN is a contour style only, so as a surface style it turns into graduated, index 3. The
  // trailing blank in "banded " also prevents a match.
  const Case cases[] = {
      {"banded", "Wireframe", "banded", 2, "Wireframe", 0}, {"stripes", "PLAIN", "graduated", 1, "graduated", 3},
      {"PLAIN", "SOLID", "PLAIN", 3, "SOLID", 1},           {"", "shaded", "graduated", 1, "shaded", 2},
      {"Shaded", "banded ", "Shaded", 0, "graduated", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contour);
    WriteGroup("surfaceGraphs", Pref("ContourBackground", c.contour) + Pref("SurfaceType3D", c.surface));
    // A new table for each case, built once the file is written, so no value from the previous
    // case can pass for one that was loaded.
    G table(FileStore());
    table.Load();
    EXPECT_EQ(table.GetText(G::kContourBackground), c.contourAfter);
    EXPECT_EQ(table.GetContourBackgroundIndex(), c.contourIndex);
    EXPECT_EQ(table.GetText(G::kSurfaceType3D), c.surfaceAfter);
    EXPECT_EQ(table.GetSurfaceTypeIndex(), c.surfaceIndex);
  }
}

TEST_F(GraphPrefsTest, StyleIndexOfATextInNoRow) {
  G table;
  EXPECT_EQ(table.GetContourBackgroundIndex(), 1);
  EXPECT_EQ(table.GetSurfaceTypeIndex(), 3);
  // SetValue does not apply the check that Load makes, so a text from the wrong list stays in the
  // entry and the index lookup has to report the miss.
  table.SetValue(G::kContourBackground, OoValue("wireframe"));  // a surface style only
  EXPECT_EQ(table.GetContourBackgroundIndex(), kNoChoiceId);
  // The id for a miss is far below zero, so code that uses a style index as a position must
  // compare it with kNoChoiceId first.
  EXPECT_EQ(kNoChoiceId, -2147483647);
}

// The page lists hold the wording for display, the style lists the texts of the preference itself,
// and the id joins them: contour id 3 is "Plain Background" on the page and plain as a stored
// text.
TEST_F(GraphPrefsTest, StyleListsAndPageLabels) {
  const OoChoiceList surfaces = G::SurfaceStylePageList();
  ASSERT_EQ(surfaces.Count(), 5);
  EXPECT_EQ(surfaces.LabelForId(0), "Wire Frame");
  EXPECT_EQ(surfaces.LabelForId(2), "Std Error");
  const OoChoiceList contours = G::ContourStylePageList();
  ASSERT_EQ(contours.Count(), 4);
  EXPECT_EQ(contours.LabelForId(3), "Plain Background");
  EXPECT_EQ(G::SurfaceStyleList().LabelForId(4), "BANDED");
  EXPECT_EQ(G::ContourStyleList().LabelForId(0), "SHADED");
}

TEST_F(GraphPrefsTest, LightDirection) {
  G table(FileStore());
  // Before any Load: from the default light source.
  const std::array<double, 4> initial = table.GetLightDirection();
  // The direction is the light source with its sign turned, followed by a fourth component of 1:
  // the source (-0.5, 0.5, 0.7071) gives (0.5, -0.5, -0.7071, 1). Changing a sign is exact in
  // floating point, so no tolerance is needed.
  EXPECT_EQ(initial[0], 0.5);
  EXPECT_EQ(initial[1], -0.5);
  EXPECT_EQ(initial[2], -0.707106781186548);
  EXPECT_EQ(initial[3], 1.0);

  // A stored coordinate outside -1..1 loads as its default.
  WriteGroup("surfaceGraphs", Pref("LightSourceX", "2") + Pref("LightSourceY", "-0.25") + Pref("LightSourceZ", "1"));
  // The table was built before the file was written and still finds the values, so the file is
  // read at Load and not when the store is made.
  table.Load();
  // The 2 is replaced, not cut back to the limit: clamping to 1 would make the first direction
  // component -1 instead of 0.5.
  EXPECT_EQ(table.GetDouble(G::kLightSourceX), -0.5);
  EXPECT_EQ(table.GetLightDirection()[0], 0.5);
  EXPECT_EQ(table.GetLightDirection()[1], 0.25);
  EXPECT_EQ(table.GetLightDirection()[2], -1.0);

  // A value set in memory outside the range counts as the default, unchanged.
  table.SetValue(G::kLightSourceY, OoValue(3.0));
  // Load puts the stored values over those in memory, so the unsaved 3.0 is lost here.
  table.Load();
  EXPECT_EQ(table.GetLightDirection()[1], 0.25);  // the stored -0.25 came back

  // Sets the three entries and the direction in one call; no Load is needed in between.
  table.SetLightSource(0.1, 0.2, -0.3);
  EXPECT_EQ(table.GetLightDirection(), (std::array<double, 4>{-0.1, -0.2, 0.3, 1.0}));
  EXPECT_EQ(table.GetDouble(G::kLightSourceX), 0.1);
  EXPECT_EQ(table.GetDouble(G::kLightSourceY), 0.2);
  EXPECT_EQ(table.GetDouble(G::kLightSourceZ), -0.3);
  // SetLightSource does not save.
  G reader(FileStore());
  reader.Load();
  // The file still has 2 for X, which loads as the default -0.5. Had the call saved, 0.1 would
  // come back.
  EXPECT_EQ(reader.GetDouble(G::kLightSourceX), -0.5);
}

TEST_F(GraphPrefsTest, LightCoordinateThatIsNoNumberCountsAsTheDefault) {
  G table;
  // Read as a number, this text gives the missing marker, which must not end up in the direction,
  // so the default Z of 0.7071 is taken and negated.
  table.SetValue(G::kLightSourceZ, OoValue("high"));
  table.Load();  // no file: nothing read, the direction still set
  EXPECT_EQ(table.GetLightDirection()[2], -0.707106781186548);
}

// Widths up to 10 give 1012, 11 to 17 give 1013, and 18 upwards give 1014. The cases sit on both
// sides of each step and at the limits 1 and 50, so a boundary moved by one fails.
TEST_F(GraphPrefsTest, LineWidthCommand) {
  G table;
  const struct {
    int width;
    int command;
  } cases[] = {{1, 1012}, {10, 1012}, {11, 1013}, {17, 1013}, {18, 1014}, {50, 1014}};
  for (const auto& c : cases) {
    table.SetValue(G::kDefaultLineWidth, OoValue(c.width));
    EXPECT_EQ(table.GetLineWidthCommand(), c.command) << c.width;
  }
}

TEST_F(GraphPrefsTest, RowStatusVisibility) {
  G table;
  std::map<int, bool> shown;
  table.GetRowStatusVisibility(shown);
  // Whole maps are compared, so an extra or absent status fails just as a wrong flag does.
  // Statuses 1 and 3 stay true below, whatever the three entries changed there say.
  const std::map<int, bool> defaults = {{0, false}, {1, true}, {2, false}, {3, true}, {4, true}};
  EXPECT_EQ(shown, defaults);

  table.SetValue(G::kShowMissingDesignPoints, OoValue(1));
  table.SetValue(G::kShowIgnoredDesignPoints, OoValue(1));
  table.SetValue(G::kShowVerificationDesignPoints, OoValue(0));
  // The map still holds the first result, so the call has to overwrite keys that are present.
  // Filling it with insert would keep the old flags and fail.
  table.GetRowStatusVisibility(shown);
  const std::map<int, bool> changed = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}};
  EXPECT_EQ(shown, changed);
}

// DottedLineStyle 5 lies above its maximum of 4 and ScreenWidth 0 below its minimum of 1, so they
// return to 2 and 1024. DefaultLineWidth 18 fits in 1 to 50 and is kept. One bad entry does not
// affect its neighbours.
TEST_F(GraphPrefsTest, RangeRuleOnLoad) {
  WriteGroup("allGraphs", Pref("DottedLineStyle", "5") + Pref("DefaultLineWidth", "18") + Pref("ScreenWidth", "0") +
                              Pref("ShowUnits", "7"));
  G table(FileStore());
  table.Load();
  EXPECT_EQ(table.GetInt(G::kDottedLineStyle), 2);
  EXPECT_EQ(table.GetInt(G::kDefaultLineWidth), 18);
  EXPECT_EQ(table.GetLineWidthCommand(), 1014);
  EXPECT_EQ(table.GetInt15(), 1024);
  // A boolean entry has no limits to break, yet the stored 7 does not come through as a number;
  // the entry reads as 1.
  EXPECT_EQ(table.GetValue(G::kShowUnits).ToInt(), 1);
}

TEST_F(GraphPrefsTest, LoadSetsTheRampModeAndGradientSwitches) {
  // These hold before any load because the fixture has reset the settings. They equal the defaults
  // of entries 10, 58 and 59, so loading an untouched table would not change them.
  EXPECT_EQ(GetColorRampMode(), 3);
  EXPECT_TRUE(GetGradientFillDisplay());
  EXPECT_FALSE(GetGradientFillExport());

  // ShadingColorsUsed belongs to one group and the gradient entries to another, so the file needs
  // both. Each stored value differs from its default, so one that is not read shows up.
  preftest::WriteFile(FilePath(), "<VQXPreferenceDoc><allGraphs>" + Pref("ShadingColorsUsed", "1") +
                                      "</allGraphs><surfaceGraphs>" + Pref("UseGradientFill", "0") +
                                      Pref("ExportGradientFill", "1") + "</surfaceGraphs></VQXPreferenceDoc>");
  G table(FileStore());
  table.Load();
  EXPECT_EQ(GetColorRampMode(), 1);
  EXPECT_FALSE(GetGradientFillDisplay());
  EXPECT_TRUE(GetGradientFillExport());
  // Goes through the drawing code to show that the loaded mode has an effect: in mode 1 the low
  // end of the ramp is pure blue.
  EXPECT_EQ(RampColor(0.0), OoColor(0, 0, 255));

  // Changing the entries reaches the switches at the next Load only.
  table.SetValue(G::kShadingColorsUsed, OoValue(2));
  EXPECT_EQ(GetColorRampMode(), 1);
  // The Save has to come before the Load. Without it, Load would bring back the 1 from the file
  // and the 2 would never reach the ramp mode.
  ASSERT_TRUE(table.Save());
  table.Load();
  EXPECT_EQ(GetColorRampMode(), 2);
}

// The two legend switches are not among the 70 entries, so neither Save nor ResetToDefaults
// changes them.
TEST_F(GraphPrefsTest, LegendSwitchesLiveForTheRun) {
  G table;
  EXPECT_EQ(table.GetEffectsLegend(), 1);
  EXPECT_EQ(table.GetParetoLegend(), 0);
  // Each switch gets the opposite of its starting value, so a reset of either one would be
  // noticed.
  table.SetParetoLegend(1);
  table.SetEffectsLegend(0);
  table.Save();
  table.ResetToDefaults();
  EXPECT_EQ(table.GetEffectsLegend(), 0);
  EXPECT_EQ(table.GetParetoLegend(), 1);
}

TEST_F(GraphPrefsTest, SaveAndReloadKeepsTheStyleTexts) {
  G table(FileStore());
  table.SetValue(G::kSurfaceType3D, OoValue("BANDED"));
  ASSERT_TRUE(table.Save());
  // Starts from the defaults, so if nothing were read the style would be "graduated" with index 3,
  // not "BANDED" with 4.
  G reader(FileStore());
  ASSERT_TRUE(reader.Load());
  EXPECT_EQ(reader.GetText(G::kSurfaceType3D), "BANDED");
  EXPECT_EQ(reader.GetSurfaceTypeIndex(), 4);
  // Looks into the file directly, because a change that saving makes and loading undoes would not
  // show through the table.
  EXPECT_EQ(preftest::StoredText(FilePath(), "surfaceGraphs", "SurfaceType3D"), "BANDED");
}

}  // namespace
