// The data-item dictionary: its size, transcription sums over the whole table,
// shared keys and tags, and single rows whose texts are easy to get wrong.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "xml/OoXmlVocabulary.h"

namespace {

// Every item the dictionary holds, found by asking each possible id; every
// item has a key, so an id with an empty key holds none.
struct ItemRow {
  int id;
  std::string key;
  std::string description;
  std::string tag;
};

std::vector<ItemRow> AllItems(const OoXmlVocabulary& vocabulary) {
  std::vector<ItemRow> rows;
  for (int id = 0; id <= 65535; ++id) {
    std::string key = vocabulary.GetDataItemKey(id);
    if (key.empty()) continue;
    rows.push_back({id, key, vocabulary.GetDataItemDescription(id), vocabulary.GetDataItemTag(id)});
  }
  return rows;
}

}  // namespace

TEST(XmlDataItems, TheDictionaryHoldsEveryRow) {
  const OoXmlVocabulary& vocabulary = GetXmlVocabulary();
  const std::vector<ItemRow> rows = AllItems(vocabulary);
  EXPECT_EQ(vocabulary.DataItemCount(), 611u);
  ASSERT_EQ(rows.size(), 611u);
  EXPECT_EQ(rows.front().id, 3);
  EXPECT_EQ(rows.back().id, 65535);
  for (int id : {0, 1, 2}) EXPECT_EQ(vocabulary.GetDataItemKey(id), "") << id;
}

// Sums counted over the source table independently of this code: any dropped,
// doubled or mistyped character in a key, tag or description changes them.
TEST(XmlDataItems, TranscriptionSums) {
  const std::vector<ItemRow> rows = AllItems(GetXmlVocabulary());
  long idSum = 0;
  std::size_t keyChars = 0, tagChars = 0, descriptionChars = 0, emptyTags = 0;
  for (const ItemRow& row : rows) {
    idSum += row.id;
    keyChars += row.key.size();
    tagChars += row.tag.size();
    descriptionChars += row.description.size();
    if (row.tag.empty()) ++emptyTags;
  }
  EXPECT_EQ(idSum, 2463412);
  EXPECT_EQ(keyChars, 8212u);
  EXPECT_EQ(tagChars, 4439u);
  EXPECT_EQ(descriptionChars, 15980u);
  EXPECT_EQ(emptyTags, 78u);
}

TEST(XmlDataItems, SharedKeysAndTags) {
  const std::vector<ItemRow> rows = AllItems(GetXmlVocabulary());
  std::map<std::string, std::vector<int>> idsByKey;
  std::map<std::string, int> itemsByTag;
  for (const ItemRow& row : rows) {
    idsByKey[row.key].push_back(row.id);
    if (!row.tag.empty()) ++itemsByTag[row.tag];
  }
  std::map<std::string, std::vector<int>> sharedKeys;
  for (const auto& [key, ids] : idsByKey)
    if (ids.size() > 1) sharedKeys[key] = ids;
  const std::map<std::string, std::vector<int>> expected = {
      {"diA_TERM_F", {566, 746}},   {"diA_TERM_PROBF", {567, 747}},     {"diA_ROOT_MSE_NAME", {628, 644}},
      {"diA_ROOT_MSE", {629, 645}}, {"diA_MODEL_F_ADJ", {742, 744}},    {"diA_MODEL_PROBF_ADJ", {743, 745}},
      {"diT_LEGEND", {852, 853}},   {"diV_DET_XTXI_POW", {1807, 1886}}, {"qzG_EXPERIMENT_NAME", {32513, 32514}},
  };
  EXPECT_EQ(sharedKeys, expected);

  int sharedTags = 0;
  for (const auto& [tag, count] : itemsByTag)
    if (count > 1) ++sharedTags;
  EXPECT_EQ(sharedTags, 56);
  EXPECT_EQ(itemsByTag["name"], 18);
  EXPECT_EQ(itemsByTag["degF"], 13);
  EXPECT_EQ(itemsByTag["sumSquares"], 8);
  EXPECT_EQ(itemsByTag["source"], 8);
}

TEST(XmlDataItems, SingleRows) {
  struct Row {
    int id;
    const char* key;
    const char* description;
    const char* tag;
  };
  const Row rows[] = {
      {69, "diS_RESP_UNITS", "STATUS: Response Units", "resUnits"},
      {8, "diG_FILE_NAME", "GLOBAL: VQ file path name", ""},
      {1029, "diF_RESID_PROB", "FITSUMMARY: Prob > F ", "residProbGtF"},
      {135, "diL_SUBGROUP_NAME", "DSN_LAYOUT: Subgroup Name", "subgroupID"},
      {136, "diL_SUBGROUP_ID", "DSN_LAYOUT: Subgroup ID", "subgroupName"},
      {140, "dil_BUILD_TYPE_NAME", "DSN_LAYOUT: Build Point Type Name", "buildTypeName"},
      {1807, "diV_DET_XTXI_POW", "EVALUATION: Exponent of Determinant of XtXi Matrix", "detVarCovExponent"},
      {1886, "diV_DET_XTXI_POW", "EVALUATION: Exponent of Determinant of XtXi Matrix", "detXtViXExponent"},
      {1887, "diV_OLSGLS_EQUIV", "EVALUATION: OLS\\GLS Equivalence", "olsGLSEquiv"},
      {9122, "diA_ADJ_DF", "ANOVA: Mixture Adjusted DF", "degF"},
      {10401, "diA_ADJ_EFF", "ANOVA: Mixture Adjusted Effects", "adjEffect"},
      {575, "diA_WP_TERM_F", "ANOVA: Whole Plot  Term F", "fValue"},
      {35592, "diA_WP_DELTA_DEVIANCE", "ANOVA: Whole Plot  Term Delta Deviance (CHI-SQUARED)", "deltaDev"},
      {35593, "diA_SP_DELTA_DEVIANCE", "ANOVA: Split Plot  Term Delta Deviance (CHI-SQUARED)", "deltaDev"},
      {61450, "diA_ACT_HIGH", "ANOVA: Actual High", "anoveActHigh"},
      {65534, "diX_ENT_VALUE", "ENTITY: Value", "value"},
      {65535, "diX_LASTID", "IDEN: Last", ""},
  };
  const OoXmlVocabulary& vocabulary = GetXmlVocabulary();
  for (const Row& row : rows) {
    EXPECT_EQ(vocabulary.GetDataItemKey(row.id), row.key) << row.id;
    EXPECT_EQ(vocabulary.GetDataItemDescription(row.id), row.description) << row.id;
    EXPECT_EQ(vocabulary.GetDataItemTag(row.id), row.tag) << row.id;
  }
}

TEST(XmlDataItems, IdsWithoutAnItemAnswerEmptyTexts) {
  OoXmlVocabulary vocabulary;
  for (int id : {-1, 673, 674, 794, 795, 796, 797, 798, 810}) {
    EXPECT_EQ(vocabulary.GetDataItemKey(id), "") << id;
    EXPECT_EQ(vocabulary.GetDataItemDescription(id), "") << id;
    EXPECT_EQ(vocabulary.GetDataItemTag(id), "") << id;
  }
  EXPECT_EQ(vocabulary.DataItemCount(), 611u);
  EXPECT_EQ(DataItemAttributeId(145), 10389);
  // No item of its own for the factor-change status: 69 stays the response units.
  for (int id = 0; id <= 65535; ++id) ASSERT_NE(vocabulary.GetDataItemKey(id), "diS_FACT_CHANGE") << id;
}
