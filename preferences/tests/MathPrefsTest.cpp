/*
 * Checks the math preference table from three sides: its fixed list of entries, the values that
 * come out of its getters, and its traffic with an XML preference file. A test either builds a
 * table of its own over a store in the temporary folder or works on the one table that
 * GetMathPrefs returns. That second table outlives a single test, so the fixture resets it before
 * and after. To check the file side, rows are written or read with pugixml directly, past the
 * store, so that an error in the store cannot hide itself.
 */
#include "preferences/groups/OoMathPrefs.h"

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "preferences/store/OoXMLPreferences.h"
#include "testsupport/TempConfigFolder.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = boost::filesystem;

using M = OoMathPrefs;

// A fresh temporary folder that stands for the user's configuration folder;
// the math table is bound to its slot and, where a test asks, pointed at a
// preference file in the folder. Everything is put back afterwards.
class MathPrefsTest : public testing::Test {
 protected:
  // The order matters: RegisterMathPrefs runs before the first use of GetMathPrefs, and the reset
  // then gives the test the defaults whatever ran earlier in the process.
  MathPrefsTest() : m_folder("vq10-math") {
    fs::create_directories(m_folder.ConfigFolder());
    SetHasApplicationObject(false);
    RegisterMathPrefs();
    GetMathPrefs().ResetToDefaults();
  }
  // The body runs before m_folder is destroyed, so the shared table lets go of its store while the
  // folder that the store's file lives in still exists. The next test then starts with a table
  // that has no store.
  ~MathPrefsTest() override {
    GetMathPrefs().ResetToDefaults();
    GetMathPrefs().SetStore(nullptr);
  }

  // Gives just a path. The file exists after WriteFile or after a store has written it, so a table
  // built on it in a fresh test starts with no file at all.
  std::string FilePath() const { return (m_folder.Root() / "prefs.conf").string(); }

  // Writes a preference file holding the given (group, key, value) rows.
  struct Stored {
    const char* group;
    const char* key;
    const char* value;
  };
  // Builds a new document on each call, so the saved file replaces the previous one and rows from
  // an earlier call do not linger. Tests can therefore call it in a loop.
  void WriteFile(std::initializer_list<Stored> rows) const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("VQXPreferenceDoc");
    for (const Stored& row : rows) {
      // Rows of one group share one element: the first row creates it and later rows find it
      // again, even if rows of other groups stand between them.
      pugi::xml_node group = root.child(row.group);
      if (!group) group = root.append_child(row.group);
      pugi::xml_node p = group.append_child("preference");
      p.append_attribute("key").set_value(row.key);
      p.text().set(row.value);
    }
    // A fatal assertion needs a function returning void. It leaves just this helper, so after a
    // failed save the test itself goes on and its later checks fail too.
    ASSERT_TRUE(doc.save_file(FilePath().c_str()));
  }

  // The text stored under the key in the group of the preference file.
  std::optional<std::string> StoredText(const char* group, const char* key) const {
    // Parses the file afresh on each call, so the answer is what is on disk at that moment, not
    // what a table holds in memory. A file that is absent or cannot be parsed gives nullopt, the
    // same as an unknown key.
    pugi::xml_document doc;
    if (!doc.load_file(FilePath().c_str())) return std::nullopt;
    // A missing root or group is a null node in pugixml and has no children, so the loop is
    // skipped without a separate check.
    for (const pugi::xml_node& p : doc.child("VQXPreferenceDoc").child(group).children()) {
      // The comparison is exact in case and the first match wins. A key that is present with no
      // text gives an empty string, which differs from nullopt.
      if (std::string(p.attribute("key").value()) == key) return std::string(p.text().get());
    }
    return std::nullopt;
  }

 private:
  testsupport::TempConfigFolder m_folder;
};

// ExpectLimit looks for this marker with ==, which works because it is an ordinary number; a NaN
// would never compare equal to itself.
constexpr double kNone = kMissingValue;
// This is the float 3.37e38f widened to double, not the double 3.37e38. Limits are compared
// exactly, so the extra digits matter; the end of the first test checks that both spellings agree.
const double kFloatLimit = 3.370000037275507e38;

// The whole table as it must be: index, key, kind, group, default (number or
// text) and limits (kNone: no limit).
struct Row {
  // Must equal the row's position in kRows; the first test stops at the first row where it does
  // not, so a row cannot be dropped or moved unnoticed.
  std::size_t index;
  const char* key;
  int kind;
  int group;
  // Holds integer, flag and real defaults alike. A double represents each 32-bit integer exactly,
  // so the cast back to int32 in the checks loses nothing.
  double number;
  // When this is not null it decides how the default is checked, and number is then ignored. In
  // kRows it is set just for the rows of kind 3.
  const char* text;
  double min;
  double max;
};

// Kinds and groups are written as plain numbers, not through the named constants, so renumbering a
// constant makes the comparison fail instead of changing both sides together.
const Row kRows[] = {
    {0, "ForcedPrecision", 0, 1, 3, nullptr, 2, 15},
    {1, "ForceExponential", 8, 1, 0, nullptr, kNone, kNone},
    {2, "PValuePrecise", 8, 1, 0, nullptr, kNone, kNone},
    {3, "GeneralPrecision", 0, 1, 6, nullptr, 2, 15},
    {4, "OutputPrecision", 0, 1, 14, nullptr, 2, 15},
    {5, "LeverageLimit", 2, 1, 2.0, nullptr, 0.1, 5.0},
    {6, "CodedFormat", 3, 1, 0, "0.000", kNone, kNone},
    {7, "FDSFormat", 3, 1, 0, "0.00", kNone, kNone},
    {8, "StdErrFormat", 3, 1, 0, "0.000", kNone, kNone},
    {9, "MaxCategoricalEqns", 0, 1, 12, nullptr, 0, 4096},
    {10, "SkipFactorialAliasWarning", 8, 1, 0, nullptr, kNone, kNone},
    {11, "AlphaStepwise", 2, 2, 0.1, nullptr, 0.0001, 0.9999},
    {12, "CategoricSSType", 1, 2, 2, nullptr, 1, 3},
    {13, "NumericSSType", 1, 2, 3, nullptr, 1, 3},
    {14, "CodedMaximum", 2, 2, 5.0, nullptr, 2, kFloatLimit},
    {15, "DoHierarchyCheck", 8, 2, 1, nullptr, kNone, kNone},
    {16, "ShowPseudoSimEdit", 8, 2, 1, nullptr, kNone, kNone},
    {17, "PowerSignificanceThreshold", 2, 2, 0.05, nullptr, 0.0001, 0.9999},
    {18, "SignificanceThreshold", 2, 2, 0.05, nullptr, 0.0001, 0.9999},
    {19, "ToleranceLevel", 2, 2, 0.99, nullptr, 0.0001, 0.9999},
    {20, "IntervalBound", 3, 2, 0, "TwoSided", kNone, kNone},
    {21, "ShowOrtho", 8, 2, 0, nullptr, kNone, kNone},
    {22, "AllowPQMTerms", 8, 2, 0, nullptr, kNone, kNone},
    {23, "UsePOEAdjustment", 8, 2, 1, nullptr, kNone, kNone},
    {24, "Use2ndOrderPOE", 8, 2, 1, nullptr, kNone, kNone},
    {25, "CorrectTransBias", 8, 2, 1, nullptr, kNone, kNone},
    {26, "UseAdjustedModel", 8, 2, 0, nullptr, kNone, kNone},
    {27, "TreatAsZero", 2, 2, 7.416913333333334e-297, nullptr, 0, 0.999999999997},
    {28, "ObservedInfoKR", 8, 3, 1, nullptr, kNone, kNone},
    {29, "MLStopThreshold", 0, 3, 22, nullptr, 11, 26},
    {30, "MLMaxIterations", 0, 3, 5000, nullptr, 1, 999999},
    {31, "UseNumericSelection", 8, 2, 0, nullptr, kNone, kNone},
    {32, "HiliteBadCorrValue", 2, 10, 0.7, nullptr, kNone, kNone},
    {33, "HiliteBadCorrelations", 8, 10, 1, nullptr, kNone, kNone},
    {34, "PowerResponseType", 3, 10, 0, "Continuous", kNone, kNone},
    {35, "PowerDelta", 2, 10, 2.0, nullptr, 0.001, kFloatLimit},
    {36, "PowerDeltaProportion", 2, 10, 0.1, nullptr, 0, 1},
    {37, "PowerSigma", 2, 10, 1.0, nullptr, 0, kFloatLimit},
    {38, "PowerSampleSize", 0, 10, 50, nullptr, 1, 2147483647.0},
    {39, "PowerProportion", 2, 10, 0.5, nullptr, 0, 1},
    {40, "PowerRunVarPerc", 0, 10, 2, nullptr, 0, 100},
    {41, "ShowEvalAliasList", 8, 10, 1, nullptr, kNone, kNone},
    {42, "DefaultVarianceRatio", 2, 10, 1.0, nullptr, 0, 1000},
    {43, "ShowEvalLeverage", 8, 10, 1, nullptr, kNone, kNone},
    {44, "SortEvalLeverageBy", 3, 10, 0, "Run Order", kNone, kNone},
    {45, "ShowEvalMatrixMeasure", 8, 10, 1, nullptr, kNone, kNone},
    {46, "ShowEvalPower", 8, 10, 1, nullptr, kNone, kNone},
    {47, "UseVarianceForEvaluation", 8, 10, 0, nullptr, kNone, kNone},
    {48, "ShowFDSTableInReport", 8, 10, 0, nullptr, kNone, kNone},
    {49, "CalculateFDS", 8, 10, 1, nullptr, kNone, kNone},
    {50, "SphericalFDSSpace", 0, 10, 0, nullptr, kNone, kNone},
    {51, "RadiusTypeForFDS", 0, 10, 0, nullptr, 0, 1000},
    {52, "RadiusForFDSSphere", 2, 10, 1.0, nullptr, kNone, kNone},
    {53, "FDSBins", 0, 10, 1000, nullptr, 10, 1000},
    {54, "TotalFDSPoints", 0, 10, 100000, nullptr, 500, 100000000},
    {55, "EvalAnnotation", 8, 10, 1, nullptr, kNone, kNone},
    {56, "BuildMaxAliasDegree", 0, 10, 0, nullptr, 0, 4},
    {57, "OptimalExchanges", 0, 12, 5, nullptr, 1, 10},
    {58, "OptimalRandBoot", 1, 12, 20, nullptr, 1, 999999},
    {59, "OptimalThreads", 0, 12, 2147483647.0, nullptr, 1, 2147483647.0},
    {60, "CoordExchSteps", 0, 12, 12, nullptr, 3, 100},
    {61, "OptimalLoops", 0, 12, 30, nullptr, 0, 100},
    {62, "OptimalLoopsInfinite", 8, 12, 0, nullptr, kNone, kNone},
    {63, "UseNumericVertexDir", 8, 12, 0, nullptr, kNone, kNone},
    {64, "OptimalAdjustStart", 2, 12, 0.8, nullptr, 0.1, 1.0},
    {65, "OptimalAdjustStop", 2, 12, 0.02, nullptr, 0.002, kFloatLimit},
    {66, "OptimalCatUsesDistLOF", 8, 12, 0, nullptr, kNone, kNone},
    {67, "OptimalRepsUseIV", 8, 12, 1, nullptr, kNone, kNone},
    {68, "ExpectationsSamples", 0, 12, 1000, nullptr, 10000, 2147483647.0},
    {69, "MaxOptSolns", 1, 11, 100, nullptr, kNone, kNone},
    {70, "OptiCycleCount", 1, 11, 100, nullptr, kNone, kNone},
    {71, "OptiDupSense", 2, 11, 0.5, nullptr, kNone, kNone},
    {72, "OptiSimpFrac", 2, 11, 0.1, nullptr, 0.01, 0.2},
    {73, "OptiNumDesignPoints", 0, 11, 50, nullptr, kNone, kNone},
    {74, "IncludeStdErrorModels", 1, 11, 0, nullptr, kNone, kNone},
    {75, "UseTypeIISS", 8, 22, 0, nullptr, kNone, kNone},
    {76, "SelectByDegree", 8, 22, 1, nullptr, kNone, kNone},
    {77, "FullSelectionLog", 8, 22, 0, nullptr, kNone, kNone},
    {78, "LastCriterion", 1, 22, 1, nullptr, kNone, kNone},
    {79, "LastSelection", 1, 22, 1, nullptr, kNone, kNone},
};

// A limit as the table holds it: no limit is missing (the integer 2147483647
// is the integer missing marker and so also no limit).
void ExpectLimit(const OoValue& limit, double expected, int kind, const std::string& what) {
  // The marker is tested first, before any cast to an integer. A row that spells out 2147483647 is
  // not the marker here and goes to the integer branch, where ToInt must return that same number.
  if (expected == kNone) {
    EXPECT_TRUE(limit.IsMissing()) << what;
  } else if (kind == kPrefReal) {
    EXPECT_EQ(limit.ToDouble(), expected) << what;
  } else {
    EXPECT_EQ(limit.ToInt(), static_cast<std::int32_t>(expected)) << what;
  }
}

}  // namespace

// Load is not called on this table, so each current value must still equal its default. Both
// counts are asserted before the loop, because the loop uses one index for the table and for
// kRows.
TEST_F(MathPrefsTest, EveryEntryAtItsIndexWithKeyKindGroupDefaultAndLimits) {
  const OoMathPrefs table(MakeXmlPreferenceStore(FilePath()));
  ASSERT_EQ(table.GetEntryCount(), 80u);
  ASSERT_EQ(std::size(kRows), 80u);
  std::set<std::string> keys;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const Row& row = kRows[i];
    ASSERT_EQ(row.index, i);
    const OoPrefEntry& e = table.GetEntry(i);
    EXPECT_EQ(e.key, row.key) << i;
    EXPECT_TRUE(e.label.empty()) << row.key;
    EXPECT_EQ(e.kind, row.kind) << row.key;
    EXPECT_EQ(e.group, row.group) << row.key;
    // insert reports false for a key already seen, so keys must be unique across the whole table
    // and not just within their group.
    EXPECT_TRUE(keys.insert(e.key).second) << row.key;
    if (row.text) {
      // The kind is checked apart from the value because the conversions are lenient: a text "3"
      // also reads as the integer 3, so a default of the wrong kind could pass a check of the
      // value alone.
      EXPECT_EQ(e.defaultValue.Kind(), kValueText) << row.key;
      EXPECT_EQ(e.defaultValue.ToString(), row.text) << row.key;
    } else if (row.kind == kPrefReal) {
      EXPECT_EQ(e.defaultValue.Kind(), kValueDouble) << row.key;
      EXPECT_EQ(e.defaultValue.ToDouble(), row.number) << row.key;
    } else {
      EXPECT_EQ(e.defaultValue.Kind(), kValueInt) << row.key;
      EXPECT_EQ(e.defaultValue.ToInt(), static_cast<std::int32_t>(row.number)) << row.key;
    }
    // Compared as text, so one line serves integer, real and text entries.
    EXPECT_EQ(e.current.ToString(), e.defaultValue.ToString()) << row.key;
    ExpectLimit(e.minimum, row.min, row.kind, std::string(row.key) + " minimum");
    ExpectLimit(e.maximum, row.max, row.kind, std::string(row.key) + " maximum");
  }
  EXPECT_EQ(static_cast<double>(3.37e38f), kFloatLimit);
}

// Covers two corrections that limits alone cannot make. A stop above the start is lowered to the
// start: 0.3 and 0.5 load as 0.3 and 0.3, while 0.8 and 0.02 stay. A radius type of 3 lies within
// its limits of 0 to 1000 and still becomes 0, whereas 1 and 2 are kept.
TEST_F(MathPrefsTest, LoadCorrectsTheAdjustmentStopAndTheRadiusType) {
  struct Case {
    const char* start;
    const char* stop;
    const char* radiusType;
    double loadedStop;
    int loadedRadiusType;
  } cases[] = {
      {"0.3", "0.5", "3", 0.3, 0},  {"0.8", "0.02", "1", 0.02, 1},   {"0.5", "0.5", "2", 0.5, 2},
      {"0.3", "0.5", "-1", 0.3, 0}, {"0.9", "0.95", "1001", 0.9, 0},  // above the maximum: the default 0
  };
  for (const Case& c : cases) {
    WriteFile({{"optimal", "OptimalAdjustStart", c.start},
               {"optimal", "OptimalAdjustStop", c.stop},
               {"evaluation", "RadiusTypeForFDS", c.radiusType}});
    // A new table for each case, so nothing loaded from the previous file can carry over.
    OoMathPrefs table(MakeXmlPreferenceStore(FilePath()));
    EXPECT_TRUE(table.Load());
    EXPECT_DOUBLE_EQ(M::GetOptimalAdjustStop(table), c.loadedStop) << c.stop;
    EXPECT_DOUBLE_EQ(M::GetOptimalAdjustStart(table), std::atof(c.start));
    EXPECT_EQ(table.GetInt(M::kRadiusTypeForFDS), c.loadedRadiusType) << c.radiusType;
    // The corrections live in memory only.
    EXPECT_EQ(StoredText("optimal", "OptimalAdjustStop"), c.stop);
  }
}

// A value outside its limits falls back to the default and is not clamped: ForcedPrecision 20
// exceeds 15 and loads as 3, not 15. The limits themselves are allowed, so GeneralPrecision 15
// stays. A flag is reduced to 0 or 1, so a stored 5 loads as 1.
TEST_F(MathPrefsTest, LoadAppliesTheRangeRule) {
  WriteFile({{"mathDisplay", "ForcedPrecision", "20"},
             {"mathDisplay", "GeneralPrecision", "15"},
             {"mathDisplay", "ForceExponential", "5"},
             {"mathAnalysis", "SignificanceThreshold", "1"},
             {"optimal", "ExpectationsSamples", "5000"},
             {"optimal", "OptimalRandBoot", "40"}});
  OoMathPrefs table(MakeXmlPreferenceStore(FilePath()));
  table.Load();
  EXPECT_EQ(M::GetForcedPrecision(table), 3);
  EXPECT_EQ(M::GetGeneralPrecision(table), 15);
  EXPECT_TRUE(table.GetFlag(M::kForceExponential));
  EXPECT_EQ(table.GetInt(M::kForceExponential), 1);
  EXPECT_DOUBLE_EQ(M::GetSignificanceThreshold(table), 0.05);
  EXPECT_EQ(table.GetInt(M::kExpectationsSamples), 1000);
  EXPECT_EQ(table.GetInt(M::kOptimalRandBoot), 40);
}

// The automatic setting leaves one processor free but never goes below one thread: 4 gives 3, and
// 1 gives 1. A hardware count of zero or less is taken as 8, hence 7. An explicit setting is held
// between 1 and the hardware count: 16 on 4 gives 4, and -5 gives 1.
TEST_F(MathPrefsTest, ThreadCounts) {
  struct Case {
    int optimalThreads;
    int hardware;
    int threads;
  } cases[] = {
      {M::kAutomaticThreads, 4, 3},
      {M::kAutomaticThreads, 1, 1},
      {M::kAutomaticThreads, 0, 7},
      {M::kAutomaticThreads, -3, 7},
      {M::kAutomaticThreads, 2, 1},
      {16, 4, 4},
      {2, 4, 2},
      {16, 0, 8},
      {0, 4, 1},
      {-5, 4, 1},
  };
  OoMathPrefs table(MakeXmlPreferenceStore(FilePath()));
  for (const Case& c : cases) {
    // SetValue takes 0 and -5 as they are, although the entry's minimum is 1. Had the default been
    // put in their place, the answer on 4 processors would be 3 and not the expected 1.
    table.SetValue(M::kOptimalThreads, OoValue(c.optimalThreads));
    EXPECT_EQ(table.GetThreadCount(c.hardware), c.threads) << c.optimalThreads << " on " << c.hardware;
  }
  EXPECT_EQ(DefaultThreadCount(4), 3);
  EXPECT_EQ(DefaultThreadCount(1), 1);
  EXPECT_EQ(DefaultThreadCount(0), 7);
  EXPECT_EQ(DefaultThreadCount(64), 63);
  // A stored text reads through the integer conversion.
  table.SetValue(M::kOptimalThreads, OoValue("3"));
  EXPECT_EQ(table.GetThreadCount(8), 3);
  table.ResetToDefaults();
  // The real processor count differs between machines, so the checks can ask just for a lower
  // bound and for agreement with the overload that is given the count.
  EXPECT_GE(table.GetThreadCount(), 1);
  EXPECT_EQ(table.GetThreadCount(), table.GetThreadCount(HardwareThreadCount()));
}

// The text is searched for words, not compared as a whole, so "Lower only" gives 1 and "High"
// gives 2 like "Upper". Two-sided takes precedence: "two low sides" gives 3 although it also
// contains "low". Text without a known word, such as "side", gives 0.
TEST_F(MathPrefsTest, IntervalBoundReadsByKeyword) {
  struct Case {
    const char* text;
    int side;
  } cases[] = {
      {"TwoSided", 3}, {"Two-sided", 3}, {"Lower only", 1}, {"Upper", 2},
      {"High", 2},     {"", 0},          {"side", 0},       {"two low sides", 3},
  };
  OoMathPrefs table(MakeXmlPreferenceStore(FilePath()));
  // Read before anything is set, so this covers the default text "TwoSided".
  EXPECT_EQ(ReadIntervalBoundPref(table), 3);
  for (const Case& c : cases) {
    table.SetValue(M::kIntervalBound, OoValue(c.text));
    EXPECT_EQ(ReadIntervalBoundPref(table), c.side) << c.text;
  }
}

// The first block reads defaults from a private table. Format texts are parsed on the way: "0.000"
// becomes three digits in style 0, and "0.00" two digits.
TEST_F(MathPrefsTest, TypedGetters) {
  OoMathPrefs table(MakeXmlPreferenceStore(FilePath()));
  EXPECT_EQ(M::GetCodedFormat(table), OoFormat(3, 0));
  EXPECT_EQ(M::GetFDSFormat(table), OoFormat(2, 0));
  EXPECT_EQ(M::GetStdErrFormat(table), OoFormat(3, 0));
  EXPECT_DOUBLE_EQ(M::GetLeverageLimit(table), 2.0);
  EXPECT_EQ(M::GetMaxCategoricalEqns(table), 12);
  EXPECT_DOUBLE_EQ(M::GetAlphaStepwise(table), 0.1);
  EXPECT_EQ(M::GetCategoricSSType(table), 2);
  EXPECT_EQ(M::GetNumericSSType(table), 3);
  EXPECT_DOUBLE_EQ(M::GetPowerSignificanceThreshold(table), 0.05);
  EXPECT_DOUBLE_EQ(M::GetToleranceLevel(table), 0.99);
  EXPECT_EQ(M::GetAllowPQMTerms(table), 0);
  EXPECT_EQ(M::GetUsePoeAdjustment(table), 1);
  EXPECT_EQ(M::GetUseAdjustedModel(table), 0);
  EXPECT_FALSE(M::GetUseNumericSelection(table));
  EXPECT_TRUE(M::GetCalculateFDS(table));
  EXPECT_FALSE(M::GetSphericalFDSSpace(table));
  EXPECT_FALSE(M::GetOptimalCatUsesDistLOF(table));
  EXPECT_TRUE(M::GetOptimalRepsUseIV(table));
  EXPECT_EQ(M::GetMaxOptSolns(table), 100);
  EXPECT_EQ(M::GetOptiCycleCount(table), 100);
  EXPECT_DOUBLE_EQ(M::GetOptiDupSense(table), 0.5);
  EXPECT_DOUBLE_EQ(M::GetOptiSimpFrac(table), 0.1);
  EXPECT_EQ(M::GetOptiNumDesignPoints(table), 50);
  EXPECT_FALSE(M::GetIncludeStdErrorModels(table));

  table.SetValue(M::kCodedFormat, OoValue("0.00E+00"));
  table.SetValue(M::kFDSFormat, OoValue("General"));
  // The entry is an integer without limits, and the getter treats 3 as true, so it tests for
  // nonzero and not for 1.
  table.SetValue(M::kSphericalFDSSpace, OoValue(3));
  EXPECT_EQ(M::GetCodedFormat(table), OoFormat(2, 2));
  EXPECT_EQ(M::GetFDSFormat(table).GetStyle(), 17);
  EXPECT_TRUE(M::GetSphericalFDSSpace(table));

  // The default argument is the math table; the self-fetching getters read it too.
  GetMathPrefs().SetValue(M::kCodedMaximum, OoValue(7.5));
  GetMathPrefs().SetValue(M::kUsePOEAdjustment, OoValue(0));
  GetMathPrefs().SetValue(M::kCorrectTransBias, OoValue("0"));
  EXPECT_DOUBLE_EQ(GetCodedMaximum(), 7.5);
  EXPECT_FALSE(UsePoeAdjustment());
  EXPECT_FALSE(UseTransformBiasCorrection());
  EXPECT_EQ(M::GetGeneralPrecision(), 6);
  // Callers may keep the reference: each call returns the same object.
  EXPECT_EQ(&GetMathPrefs(), &GetMathPrefs());
}

TEST_F(MathPrefsTest, GetterServesAnyTable) {
  // A getter knows only its index: entries 64 and 65 of another table.
  class OtherTable : public OoPreferences {
   public:
    OtherTable(std::unique_ptr<OoPreferenceInterface> store) : OoPreferences(std::move(store)) {
      // Index 65 is the last one used, so 66 entries are enough; those before 64 stay
      // default-constructed. The two values differ from each other and from the math defaults 0.8
      // and 0.02, so a mixed-up index or table shows.
      m_entries.resize(66);
      m_entries[64] = OoPrefEntry("DiffuseConstant", kPrefReal, kPrefGroupSurfaceGraphs, OoValue(0.25));
      m_entries[65] = OoPrefEntry("SpecularConstant", kPrefReal, kPrefGroupSurfaceGraphs, OoValue(0.75));
    }
  } other(MakeXmlPreferenceStore(FilePath()));
  EXPECT_DOUBLE_EQ(M::GetOptimalAdjustStart(other), 0.25);
  EXPECT_DOUBLE_EQ(M::GetOptimalAdjustStop(other), 0.75);
}

// GetEvaluationOptions copies entries into a struct owned by the caller and turns two texts into
// codes: the sort order "Run Order" becomes 0, "Space Type" 2 and "Std Order" 4, and the response
// type becomes a bool. Comparing whole structs covers the fields together.
TEST_F(MathPrefsTest, EvaluationOptions) {
  OoMathPrefs table(MakeXmlPreferenceStore(FilePath()));
  OoEvaluationSettings s;
  table.GetEvaluationOptions(s);
  OoEvaluationSettings expected;
  expected.showAliasList = 1;
  expected.showPower = 1;
  expected.showLeverage = 1;
  expected.leverageSortOrder = 0;
  expected.showMatrixMeasure = 1;
  expected.calculateFDS = 1;
  expected.fdsPoints = 100000;
  expected.showFDSTable = 0;
  expected.fdsBins = 1000;
  expected.sphericalFDSSpace = 0;
  expected.fdsRadiusType = 0;
  expected.fdsSphereRadius = 1.0;
  expected.highlightCorrelations = 1;
  expected.correlationThreshold = 0.7;
  expected.proportionResponse = false;
  EXPECT_EQ(s, expected);

  table.SetValue(M::kSortEvalLeverageBy, OoValue("Space Type"));
  // The stray space is deliberate test input: this must still count as a proportion, so the reader
  // cannot rely on an exact match with the whole word.
  table.SetValue(M::kPowerResponseType, OoValue("P roportion"));
  table.SetValue(M::kTotalFDSPoints, OoValue("5000"));
  table.SetValue(M::kHiliteBadCorrValue, OoValue(0.5));
  // Fills the same struct again, so values left from the first call must be overwritten.
  table.GetEvaluationOptions(s);
  EXPECT_EQ(s.leverageSortOrder, 2);
  EXPECT_TRUE(s.proportionResponse);
  EXPECT_EQ(s.fdsPoints, 5000);
  EXPECT_DOUBLE_EQ(s.correlationThreshold, 0.5);
  EXPECT_NE(s, expected);
  table.SetValue(M::kSortEvalLeverageBy, OoValue("Std Order"));
  table.GetEvaluationOptions(s);
  EXPECT_EQ(s.leverageSortOrder, 4);
}

TEST_F(MathPrefsTest, SetPreferenceValueFindsTheMathTableByGroup) {
  // SetPreferenceValue takes no table and reaches the shared one, so that table needs a store on
  // the test's file before the stored text can be checked.
  GetMathPrefs().SetStore(MakeXmlPreferenceStore(FilePath()));
  OoMathPrefs& math = GetMathPrefs();

  EXPECT_TRUE(SetPreferenceValue("ForcedPrecision", "4", "mathDisplay"));
  EXPECT_EQ(math.GetInt(M::kForcedPrecision), 4);
  EXPECT_EQ(StoredText("mathDisplay", "ForcedPrecision"), "4");

  // Group and key are matched without regard to case, but the file keeps the table's own spelling.
  // StoredText returns the first exact match, so reading "5" also shows that the old "4" was
  // replaced and not followed by a second entry.
  EXPECT_TRUE(SetPreferenceValue("forcedprecision", "5", "MATHDISPLAY"));
  EXPECT_EQ(math.GetInt(M::kForcedPrecision), 5);
  EXPECT_EQ(StoredText("mathDisplay", "ForcedPrecision"), "5");

  // Without a group the general table is asked, which has no such key.
  EXPECT_FALSE(SetPreferenceValue("ForcedPrecision", "6", ""));
  EXPECT_EQ(math.GetInt(M::kForcedPrecision), 5);

  // Old names of the optimal group and its keys.
  EXPECT_TRUE(SetPreferenceValue("DOptimalExchange", "7", "DOptimal"));
  EXPECT_EQ(math.GetInt(M::kOptimalExchanges), 7);
  EXPECT_EQ(StoredText("optimal", "OptimalExchanges"), "7");
  // The current group name also accepts a key that is not the table's own spelling, here without
  // the final s.
  EXPECT_TRUE(SetPreferenceValue("OptimalExchange", "8", "optimal"));
  EXPECT_EQ(math.GetInt(M::kOptimalExchanges), 8);
  EXPECT_TRUE(SetPreferenceValue("DOptimalRandBoot", "30", "DOptimal"));
  EXPECT_EQ(math.GetInt(M::kOptimalRandBoot), 30);

  // Out of range: the default is stored, in memory as well.
  EXPECT_TRUE(SetPreferenceValue("DOptimalExchange", "11", "DOptimal"));
  EXPECT_EQ(math.GetInt(M::kOptimalExchanges), 5);
  EXPECT_EQ(StoredText("optimal", "OptimalExchanges"), "5");

  // Every group of the math table leads to it.
  EXPECT_TRUE(SetPreferenceValue("MLStopThreshold", "12", "reml"));
  EXPECT_TRUE(SetPreferenceValue("LastSelection", "2", "autoSelection"));
  EXPECT_EQ(math.GetInt(M::kMLStopThreshold), 12);
  EXPECT_EQ(math.GetInt(M::kLastSelection), 2);
  EXPECT_EQ(&GetPreferencesForGroup(kPrefGroupOptimization), &math);
}

// A second table on the same path shares no memory with the first, so what it reads must have come
// through the file. It covers an integer, a real and a text entry.
TEST_F(MathPrefsTest, SaveAndLoadRoundTrip) {
  OoMathPrefs table(MakeXmlPreferenceStore(FilePath()));
  table.SetValue(M::kGeneralPrecision, OoValue(9));
  table.SetValue(M::kSignificanceThreshold, OoValue(0.01));
  table.SetValue(M::kIntervalBound, OoValue("Lower"));
  table.Save();
  EXPECT_EQ(StoredText("mathDisplay", "GeneralPrecision"), "9");
  // The automatic thread count survives the file.
  OoMathPrefs again(MakeXmlPreferenceStore(FilePath()));
  EXPECT_TRUE(again.Load());
  EXPECT_EQ(M::GetGeneralPrecision(again), 9);
  EXPECT_DOUBLE_EQ(M::GetSignificanceThreshold(again), 0.01);
  EXPECT_EQ(ReadIntervalBoundPref(again), 1);
  EXPECT_EQ(again.GetInt(M::kOptimalThreads), M::kAutomaticThreads);
  EXPECT_EQ(again.GetThreadCount(4), 3);
}

// Works on the shared table, since GetFormatSettings and OoFormat take no table as an argument;
// changes to a private table would not reach them.
TEST_F(MathPrefsTest, TheTableProvidesTheFormatSettings) {
  OoMathPrefs& math = GetMathPrefs();
  OoFormatSettings s = GetFormatSettings();
  EXPECT_EQ(s.generalPrecision, 6);
  EXPECT_FALSE(s.forceExponential);
  EXPECT_EQ(s.forcedPrecision, 3);

  math.SetValue(M::kGeneralPrecision, OoValue(4));
  EXPECT_EQ(OoFormat().GetDigits(), 4);
  // Four significant digits cannot show the six digits of 123456, so the result turns exponential:
  // 1.23456 rounds to 1.235, and the exponent is padded to three digits.
  EXPECT_EQ(OoFormat::General().Format(123456.0), "1.235E+005");
  math.SetValue(M::kForceExponential, OoValue(1));
  math.SetValue(M::kForcedPrecision, OoValue(5));
  // The forced precision of 5 overrides the 2 digits the format asks for. The result keeps its
  // fixed notation although ForceExponential is on.
  EXPECT_EQ(OoFormat(2, 0).Format(0.5), "0.50000");
  // s is a copy taken before the changes, so it has to be fetched again to show them.
  s = GetFormatSettings();
  EXPECT_EQ(s.generalPrecision, 4);
  EXPECT_TRUE(s.forceExponential);
  EXPECT_EQ(s.forcedPrecision, 5);
}
