/*
 * Pins the code-to-name maps and their name-to-code readers to literal tables, so a renamed,
 * renumbered, added or dropped entry fails a test. One table-driven test walks the rows of
 * AllIntPairs, compares the writer's map with the expected names and then looks those names up in
 * the reader's map. The other tests cover what that walk leaves out: extra spellings, case
 * sensitivity, booleans, changes to a returned map, agreement with the bound-side vocabulary and
 * the response-kind mapping. The tests share no state and can run in any order.
 */
#include "preferences/store/XmlNameMaps.h"

#include "factors/vocabulary/EnumerationVocabularies.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// One row of the table-driven test. The two maps are held as functions, so they are built while
// the test runs and not while the table is put together.
struct MapPair {
  const char* label;
  std::function<std::map<int, std::string>()> names;
  std::function<std::map<std::string, int>()> codes;
  // Codes need not be contiguous: the graph response table skips 27 and the interval kinds start
  // at 1.
  std::vector<std::pair<int, const char*>> expected;  // the full code -> name table
};

// A new vocabulary is covered by adding a row here; the label serves to identify that row in
// failure messages.
std::vector<MapPair> AllIntPairs() {
  return {
      {"goal",
       GoalNameMap,
       ParseGoalMap,
       {{0, "None"}, {1, "Maximum"}, {2, "Minimum"}, {3, "Target"}, {4, "InRange"}, {5, "ExactlyEqual"}, {6, "Cpk"}}},
      {"report kind",
       ReportKindNameMap,
       ParseReportKindMap,
       {{0, "GraphColumns"},
        {1, "EffectsHTC"},
        {2, "EffectsETC"},
        {3, "EffectsNoRestriction"},
        {4, "Evaluation"},
        {5, "Diagnostics"},
        {6, "Model"},
        {7, "NumericalOptimization"},
        {8, "GraphicalOptimization"}}},
      {"graph type",
       GraphTypeNameMap,
       ParseGraphTypeMap,
       {{0, "TraceGraph"},
        {1, "PerturbationGraph"},
        {2, "OneFactorGraph"},
        {3, "AllFactorGraphs"},
        {4, "ContourGraph"},
        {5, "RealContourGraph"},
        {6, "ContourMixMixGraph"},
        {7, "3dGraph"},
        {8, "3dMixMixGraph"},
        {9, "3dMixProcGraph"},
        {10, "CubeGraph"},
        {11, "InteractionGraph"},
        {12, "TwoFactorMixGraph"},
        {13, "ContourMixProcGraph"},
        {14, "FDSGraph"},
        {15, "PredVsActualGraph"},
        {16, "SimpleSampleGraph"},
        {17, "GraphColumns"}}},
      {"axis", AxisNameMap, ParseAxisMap, {{0, "X1"}, {1, "X2"}, {2, "X3"}, {3, "X4"}, {4, "Y1"}}},
      {"graph response",
       GraphResponseNameMap,
       ParseGraphResponseMap,
       {{0, "Factor"},
        {1, "Response"},
        {2, "StandardError"},
        {3, "PropagatedError"},
        {4, "Deviation"},
        {5, "Normal"},
        {6, "Effect"},
        {7, "Rank"},
        {8, "Residuals"},
        {9, "Predicted"},
        {10, "Actual"},
        {11, "LogResidualSS"},
        {12, "Lambda"},
        {13, "Leverage"},
        {14, "DFFITS"},
        {15, "DFBETAS"},
        {16, "CooksDistance"},
        {17, "DesignColumn"},
        {18, "FDS"},
        {19, "FactorLevel"},
        {20, "StandardOrder"},
        {21, "RunOrder"},
        {22, "Block"},
        {23, "Group"},
        {24, "DesignId"},
        {25, "SpacePointType"},
        {26, "BuildPointType"},
        {28, "Desirability"},
        {29, "AllResponses"}}},
      {"graph quantity",
       GraphQuantityNameMap,
       ParseGraphQuantityMap,
       {{0, "response"}, {1, "stdError"}, {2, "desirability"}, {3, "poe"}, {4, "overlay"}, {5, "fds"}, {6, ""}}},
      {"bound side", BoundSideNameMap, ParseBoundSideMap, {{0, "None"}, {1, "Low"}, {2, "High"}, {3, "Two-sided"}}},
      {"interval kind",
       IntervalKindNameMap,
       ParseIntervalKindMap,
       {{1, "Confidence"}, {2, "Prediction"}, {3, "Tolerance"}}},
      {"line width", LineWidthNameMap, ParseLineWidthMap, {{0, "Thin"}, {1, "Medium"}, {2, "Thick"}}},
      {"bar style",
       BarStyleNameMap,
       ParseBarStyleMap,
       {{0, "Horizontal"}, {1, "Vertical"}, {2, "Segment"}, {3, "SharedHorizontal"}, {4, "SharedVertical"}}},
      {"interval column",
       IntervalColumnNameMap,
       ParseIntervalColumnMap,
       {{0, "Mean"}, {1, "Pred"}, {2, "Diff"}, {3, "Tolerance"}}},
  };
}

}  // namespace

TEST(XmlNameMaps, TablesAndReadBack) {
  for (const MapPair& pair : AllIntPairs()) {
    const std::map<int, std::string> names = pair.names();
    // With equal sizes and distinct expected codes, finding every expected code below also proves
    // that the map holds no extra one.
    ASSERT_EQ(names.size(), pair.expected.size()) << pair.label;
    for (const auto& [code, name] : pair.expected) {
      const auto it = names.find(code);
      // ASSERT stops the test here, because the next line dereferences the iterator and end() must
      // not be dereferenced.
      ASSERT_NE(it, names.end()) << pair.label << " " << code;
      EXPECT_EQ(it->second, name) << pair.label << " " << code;
    }
    // Every non-empty name written reads back as its own code.
    const std::map<std::string, int> codes = pair.codes();
    for (const auto& [code, name] : names) {
      // Graph quantity 6 is written as an empty name, so it has nothing to read back.
      if (name.empty()) continue;
      const auto it = codes.find(name);
      ASSERT_NE(it, codes.end()) << pair.label << " " << name;
      EXPECT_EQ(it->second, code) << pair.label << " " << name;
    }
    // An empty name must stay unknown to the reader even where the writer yields one, otherwise
    // blank text would turn into a code.
    EXPECT_EQ(codes.count(""), 0u) << pair.label;
  }
}

TEST(XmlNameMaps, ReadersAreCaseSensitive) {
  const std::map<std::string, int> goals = ParseGoalMap();
  // Spellings the goal reader takes beyond the names written: code 1 and code 2 have three each,
  // code 5 has two.
  const std::pair<const char*, int> accepted[] = {{"Min", 2},   {"Minimum", 2},     {"Minimize", 2},
                                                  {"Max", 1},   {"Maximize", 1},    {"Maximum", 1},
                                                  {"Equal", 5}, {"ExactlyEqual", 5}};
  for (const auto& [name, code] : accepted) {
    ASSERT_TRUE(goals.count(name)) << name;
    EXPECT_EQ(goals.at(name), code) << name;
  }
  // The eight spellings above plus None, Target, InRange and Cpk, which the read-back test
  // requires, make 12, so no further alias can exist.
  EXPECT_EQ(goals.size(), 12u);
  EXPECT_EQ(goals.count("minimum"), 0u);
  EXPECT_EQ(goals.count("MIN"), 0u);
  EXPECT_EQ(ParseAxisMap().count("x1"), 0u);
  EXPECT_EQ(ParseBoundSideMap().count("two-sided"), 0u);
  EXPECT_EQ(ParseGraphResponseMap().at("AllResponses"), 29);
  // Code 27 is the gap between BuildPointType (26) and Desirability (28). Using count keeps the
  // check from throwing as at() would.
  EXPECT_EQ(GraphResponseNameMap().count(27), 0u);
  EXPECT_EQ(IntervalKindNameMap().count(0), 0u);
  EXPECT_EQ(BoundSideNameMap().count(4), 0u);
  EXPECT_EQ(GraphQuantityNameMap().at(6), "");
  // One fewer than the seven codes written, since the empty name of code 6 has no entry.
  EXPECT_EQ(ParseGraphQuantityMap().size(), 6u);
}

TEST(XmlNameMaps, Booleans) {
  const std::map<bool, std::string> names = BoolNameMap();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names.at(false), "false");
  EXPECT_EQ(names.at(true), "true");
  const std::map<std::string, bool> values = ParseBoolMap();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_FALSE(values.at("false"));
  EXPECT_TRUE(values.at("true"));
  EXPECT_EQ(values.count("True"), 0u);
}

// Alters a returned map and then asks again; the second result must still have the original name
// for 2 and no entry for 9.
TEST(XmlNameMaps, EachCallBuildsItsOwnMap) {
  std::map<int, std::string> first = GoalNameMap();
  first[2] = "changed";
  first[9];  // a writer indexing a missing code gets an empty name in its own copy
  const std::map<int, std::string> second = GoalNameMap();
  EXPECT_EQ(second.at(2), "Minimum");
  EXPECT_EQ(second.count(9), 0u);
}

// Ties the map to BoundSideName and ParseBoundSide, so a name changed in one place alone fails
// here.
TEST(XmlNameMaps, BoundSideNamesMatchTheVocabulary) {
  for (const auto& [side, name] : BoundSideNameMap()) {
    EXPECT_EQ(name, BoundSideName(side));
    EXPECT_EQ(ParseBoundSide(name), side);
  }
}

TEST(XmlNameMaps, ResponseKindToGraphQuantity) {
  // Kinds 4 and 5 repeat the results of 0 and 1; the values tried outside 0 to 5, on both sides,
  // give 30.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 28}, {3, 3}, {4, 1}, {5, 2}, {6, 30}, {-1, 30}, {100, 30}};
  for (const auto& [kind, quantity] : cases) EXPECT_EQ(ResponseKindToGraphQuantity(kind), quantity) << kind;
  const std::map<int, std::string> names = GraphResponseNameMap();
  EXPECT_EQ(names.at(ResponseKindToGraphQuantity(0)), "Response");
  EXPECT_EQ(names.at(ResponseKindToGraphQuantity(1)), "StandardError");
  EXPECT_EQ(names.at(ResponseKindToGraphQuantity(2)), "Desirability");
  EXPECT_EQ(names.at(ResponseKindToGraphQuantity(3)), "PropagatedError");
  // The result 30 lies past the last named code, 29, so a kind without a mapping finds no name.
  EXPECT_EQ(names.count(ResponseKindToGraphQuantity(6)), 0u);
}
