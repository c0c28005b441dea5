#include "factors/ChoiceVocabularies.h"

#include <gtest/gtest.h>

namespace {

TEST(ChoiceVocabularies, ColumnKeywordsBothWays) {
  const std::map<int, std::string> names = ColumnKindMap();
  const std::map<int, std::string> expected = {
      {0, "stdorder"}, {1, "designid"}, {2, "block"},    {3, "group"},     {4, "runorder"},
      {5, "buildpointtype"}, {6, "pointtype"}, {7, "rowstatus"}, {8, "notes"},
      {9, "factor"},   {10, "response"}, {11, "unknown"}, {12, "subgroup"}};
  EXPECT_EQ(names, expected);

  const std::map<std::string, int> kinds = ParseColumnKind();
  EXPECT_EQ(kinds.size(), names.size() + 1);
  for (const auto& [kind, keyword] : names) EXPECT_EQ(kinds.at(keyword), kind) << keyword;
  EXPECT_EQ(kinds.at("run"), 4);
  EXPECT_EQ(kinds.at("runorder"), 4);
  EXPECT_EQ(names.count(13), 0u);
  for (const auto& [kind, keyword] : names) EXPECT_NE(keyword, "run");
}

}  // namespace
