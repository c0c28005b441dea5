#include "factors/EnumerationVocabularies.h"

#include <gtest/gtest.h>

#include <string>

TEST(EnumerationVocabularies, ResponseKind) {
  EXPECT_EQ(ResponseKindName(0), "Continuous");
  EXPECT_EQ(ResponseKindName(1), "Proportion");
  EXPECT_EQ(ResponseKindName(2), "Continuous");
  EXPECT_EQ(ResponseKindName(-1), "Continuous");
  struct Case {
    const char* text;
    bool proportion;
  } cases[] = {
      {"Proportion", true},       {"PROPORTION", true}, {"a pro portion of runs", true},
      {"Continuous", false},      {"", false},          {"propor\ttion", false},
      {"proportional", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsProportionText(c.text), c.proportion) << c.text;
  EXPECT_TRUE(IsProportionText(ResponseKindName(1)));
  EXPECT_FALSE(IsProportionText(ResponseKindName(0)));
}

TEST(EnumerationVocabularies, PointSortKind) {
  const char* names[] = {"Run Order", "Leverage", "Space Type", "Build Type", "Standard Order"};
  for (int kind = 0; kind < 5; ++kind) {
    EXPECT_EQ(GraphColumnKindName(kind), names[kind]);
    EXPECT_EQ(ParsePointSortKind(names[kind]), kind) << names[kind];
  }
  EXPECT_EQ(GraphColumnKindName(5), "None");
  EXPECT_EQ(GraphColumnKindName(-1), "None");
  struct Case {
    const char* text;
    int kind;
  } cases[] = {
      {"", 4},           {"RUNORDER", 0},         {"leverage by run", 0}, {"Build Space", 2},
      {"std", 4},        {"lever age", 1},        {"None", 4},            {"Build\tType", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePointSortKind(c.text), c.kind) << c.text;
}

TEST(EnumerationVocabularies, BoundSide) {
  struct Case {
    const char* text;
    int side;
  } cases[] = {
      {"Two-sided", 3}, {"TwoSided", 3},  {"TWO SIDED", 3}, {"side two", 3}, {"Lower", 1},
      {"Lower only", 1}, {"Upper", 2},    {"High", 2},      {"high low", 1}, {"side", 0},
      {"one side high", 2}, {"", 0},      {"None", 0},      {"Two", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBoundSide(c.text), c.side) << c.text;
}
