/*
 * Checks the fixed vocabulary that turns point type codes, sets of point types, row statuses and
 * factor kinds into text, and the parser that leads from names back to codes. Names and codes must
 * stay in step, since the parser has to accept what the naming function writes. Unrecognised input
 * falls back to "Unknown" or -1 instead of failing.
 */
#include "factors/vocabulary/PointTypeNames.h"

#include <gtest/gtest.h>

// Blend codes are 100 plus the number of components, so 104 is "4 Blend" and 200 is the last one.
// The gap from 13 to 99 is probed at both ends.
TEST(PointTypeNames, CodesHaveTheirNames) {
  const std::pair<int, const char*> cases[] = {{-1, "Unknown"}, {0, "Vertex"},     {1, "CentEdge"},    {5, "AxialCB"},
                                               {7, "Center"},   {11, "Factorial"}, {12, "IBFact"},     {13, "Unknown"},
                                               {99, "Unknown"}, {104, "4 Blend"},  {200, "100 Blend"}, {201, "Unknown"},
                                               {-2, "Unknown"}};
  for (const auto& [code, name] : cases) EXPECT_EQ(SpacePointTypeName(code), name) << code;
}

TEST(PointTypeNames, MapTextListsMixturesThenProcess) {
  EXPECT_EQ(FormatPointTypeSet({}), "Unknown");
  EXPECT_EQ(FormatPointTypeSet({{0, 11}}), "Factorial");
  EXPECT_EQ(FormatPointTypeSet({{1, 10}}), "Axial");
  EXPECT_EQ(FormatPointTypeSet({{1, 11}, {2, 0}}), "Vertex x Factorial");
  // Key order does not decide the text: CentEdge has key 2 but comes first as a mixture type.
  // Repeated names are kept.
  EXPECT_EQ(FormatPointTypeSet({{0, 11}, {1, 7}, {2, 1}, {3, 7}}), "CentEdge x Center x Center");
  // The categoric entry is never named when there are others.
  EXPECT_EQ(FormatPointTypeSet({{0, 11}, {1, 8}}), "Edge");
}

TEST(PointTypeNames, RowStatusNamesInStatusOrder) {
  OoChoiceList list;
  // This entry shows that the call replaces the list's contents instead of adding to them.
  list.Add(9, "old");
  GetRowStatusNames(list);
  EXPECT_EQ(list.LabelForId(0), "Normal");
  EXPECT_EQ(list.LabelForId(1), "Ignored");
  EXPECT_EQ(list.LabelForId(2), "Highlighted");
  EXPECT_EQ(list.LabelForId(3), "Verification");
  EXPECT_EQ(list.IdForLabel("highlighted", false), 2);
  // Compares with a label that was never there, so the test does not depend on which id means not
  // found.
  EXPECT_EQ(list.IdForLabel("old", false), list.IdForLabel("nothing", false));
}

// Case is ignored, but blanks are not trimmed and plurals must be known forms: "Vertices" parses,
// "vertexes" and " vertex" do not. A blend needs its number in front, so "12 blends" gives 112 and
// "blend" alone gives -1.
TEST(PointTypeNames, ParseTakesWholeNamesInAnyCase) {
  const std::pair<const char*, int> cases[] = {{"Vertices", 0},
                                               {"vertex", 0},
                                               {"Centers of Edges", 1},
                                               {"THIRDEDGE", 2},
                                               {"triple blends", 3},
                                               {"PlaneCent", 4},
                                               {"Axial Check Blends", 5},
                                               {"AXIALCB", 5},
                                               {"interior points", 6},
                                               {"Center Points", 7},
                                               {"overall centroid", 7},
                                               {"edge", 8},
                                               {"Plane", 9},
                                               {"star", 10},
                                               {"Axial", 10},
                                               {"Factorial", 11},
                                               {"IBFact", 12},
                                               {"Unknown", -1},
                                               {"4 Blend", 104},
                                               {"12 blends", 112},
                                               {"blend", -1},
                                               {"vertexes", -1},
                                               {"", -1},
                                               {"x blend", -1},
                                               {" vertex", -1}};
  for (const auto& [text, code] : cases) EXPECT_EQ(ParseSpacePointType(text), code) << text;
}

TEST(PointTypeNames, NamesParseBackToTheirCodes) {
  // Starting at -1 covers "Unknown" too, which parses back to the same code.
  for (int code = -1; code <= 12; ++code) EXPECT_EQ(ParseSpacePointType(SpacePointTypeName(code)), code) << code;
  EXPECT_EQ(ParseSpacePointType(SpacePointTypeName(105)), 105);
}

// Codes 0 and 1 have phrases of their own; the other values tried are printed as a level count,
// with no range check, as -99 shows.
TEST(PointTypeNames, FactorKindPhrases) {
  EXPECT_EQ(FactorKindPhrase(0), "a numeric factor");
  EXPECT_EQ(FactorKindPhrase(1), "a mixture component");
  EXPECT_EQ(FactorKindPhrase(3), "a 3 level categoric factor");
  EXPECT_EQ(FactorKindPhrase(-99), "a -99 level categoric factor");
}
