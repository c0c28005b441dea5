/*
 * Pins the ids, labels and order of the keyword maps and choice lists offered for columns,
 * factors, models and codings. The maps are compared as maps; the lists go through EntriesOf,
 * which flattens a list into id and label pairs, so that one comparison covers id, label and
 * position. Some functions return a new list and others fill one passed in; among the latter
 * BlockLabels appends, while the rest replace the contents. Ids are often out of numeric order or
 * reused with another meaning in another list, so an id can only be read together with its list.
 */
#include "factors/vocabulary/ChoiceVocabularies.h"

#include "factors/factor/FactorLetters.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(ChoiceVocabularies, ColumnKeywordsBothWays) {
  const std::map<int, std::string> names = ColumnKindMap();
  const std::map<int, std::string> expected = {
      {0, "stdorder"},       {1, "designid"},  {2, "block"},     {3, "group"}, {4, "runorder"},
      {5, "buildpointtype"}, {6, "pointtype"}, {7, "rowstatus"}, {8, "notes"}, {9, "factor"},
      {10, "response"},      {11, "unknown"},  {12, "subgroup"}};
  EXPECT_EQ(names, expected);

  const std::map<std::string, int> kinds = ParseColumnKind();
  // The 13 kinds have 14 keywords, because kind 4 can be read from two spellings.
  EXPECT_EQ(kinds.size(), names.size() + 1);
  // Each keyword that a kind is written as must read back as that same kind.
  for (const auto& [kind, keyword] : names) EXPECT_EQ(kinds.at(keyword), kind) << keyword;
  EXPECT_EQ(kinds.at("run"), 4);
  EXPECT_EQ(kinds.at("runorder"), 4);
  EXPECT_EQ(names.count(13), 0u);
  // "run" is accepted on reading only: kind 4 is written as "runorder", so "run" does not survive
  // a round trip.
  for (const auto& [kind, keyword] : names) EXPECT_NE(keyword, "run");
}

TEST(ChoiceVocabularies, ColumnKeywordsJoinedInByteOrder) {
  // The 14 keywords sorted by hand; "run" sorts before "runorder".
  EXPECT_EQ(JoinColumnKindKeywords(),
            "block|buildpointtype|designid|factor|group|notes|pointtype|response|rowstatus|run|runorder|stdorder|"
            "subgroup|unknown");
}

using Entries = std::vector<std::pair<int, std::string>>;

// Keeps list order and repeated ids, both of which a map would lose; GetCodingNames(0) relies on
// this, as it holds id 2 twice.
Entries EntriesOf(const OoChoiceList& list) {
  Entries out;
  for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.IdAt(i), list.LabelAt(i));
  return out;
}

TEST(ChoiceVocabularies, KeywordMaps) {
  // Two pairs of subtypes share a label (0 and -1, 1 and 2), so a label alone does not lead back
  // to one subtype. The five lookups together with the size of 5 rule out further entries.
  const auto subtypes = FactorSubtypeMap();
  EXPECT_EQ(subtypes.at(0), "Nominal");
  EXPECT_EQ(subtypes.at(-1), "Nominal");
  EXPECT_EQ(subtypes.at(1), "Ordinal");
  EXPECT_EQ(subtypes.at(2), "Ordinal");
  EXPECT_EQ(subtypes.at(-99), "Discrete");
  EXPECT_EQ(subtypes.size(), 5u);

  const std::map<int, std::string> codings = {{-2, "Default"}, {-1, "Error"}, {0, "Actual"},  {1, "Coded"},
                                              {2, "L_Pseudo"}, {3, "Real"},   {4, "U_Pseudo"}};
  EXPECT_EQ(CodingMap(), codings);

  // The flag changes more than the number of entries: without level 2, level 1 is called "Group"
  // instead of "Subgroup", while level 3 stays "Block".
  const auto full = GroupLevelNames(true);
  EXPECT_EQ(full, (std::map<int, std::string>{{1, "Subgroup"}, {2, "Group"}, {3, "Block"}}));
  const auto shortForm = GroupLevelNames(false);
  EXPECT_EQ(shortForm, (std::map<int, std::string>{{1, "Group"}, {3, "Block"}}));
  EXPECT_EQ(shortForm.find(2), shortForm.end());
}

TEST(ChoiceVocabularies, ModelOrderLists) {
  // Position and id are separate: "2FI" has id -2 yet stands between Linear (1) and Quadratic (2).
  EXPECT_EQ(EntriesOf(PolynomialOrderChoices()), (Entries{{99, "Modified"},
                                                          {100, "Design Model"},
                                                          {0, "Mean"},
                                                          {1, "Linear"},
                                                          {-2, "2FI"},
                                                          {2, "Quadratic"},
                                                          {3, "Cubic"},
                                                          {4, "Quartic"},
                                                          {5, "Fifth"},
                                                          {6, "Sixth"}}));
  // Id -2 means "Partial Quadratic" here but "2FI" in the polynomial list.
  const Entries mixture = {
      {99, "Modified"}, {100, "Design Model"},     {0, "Mean"},           {1, "Linear"}, {-1, "Linear+Squared"},
      {2, "Quadratic"}, {-2, "Partial Quadratic"}, {-3, "Special Cubic"}, {3, "Cubic"},  {-4, "Special Quartic"},
      {4, "Quartic"}};
  EXPECT_EQ(EntriesOf(MixtureOrderChoices(true)), mixture);
  Entries withoutPq = mixture;
  // Index 6 is the "Partial Quadratic" entry, the only one that the false flag removes; a new
  // entry placed before it would shift this index.
  withoutPq.erase(withoutPq.begin() + 6);
  EXPECT_EQ(EntriesOf(MixtureOrderChoices(false)), withoutPq);

  // The argument is the highest interaction order: 3 gives orders 0 to 3 after the two fixed
  // entries, 0 stops at the mean, and -1 drops the mean too.
  EXPECT_EQ(
      EntriesOf(FactorialOrderChoices(3)),
      (Entries{{99, "Modified"}, {100, "Design Model"}, {0, "Mean"}, {1, "Main effects"}, {2, "2FI"}, {3, "3FI"}}));
  EXPECT_EQ(EntriesOf(FactorialOrderChoices(0)), (Entries{{99, "Modified"}, {100, "Design Model"}, {0, "Mean"}}));
  EXPECT_EQ(EntriesOf(FactorialOrderChoices(-1)), (Entries{{99, "Modified"}, {100, "Design Model"}}));
  // Order 13 gives 2 fixed entries, the mean and 13 orders, 16 in all, so the last position is 15.
  // Asking for 40 adds nothing beyond that.
  const OoChoiceList all = FactorialOrderChoices(13);
  EXPECT_EQ(all.Count(), 16);
  EXPECT_EQ(all.LabelAt(15), "13FI");
  EXPECT_EQ(EntriesOf(FactorialOrderChoices(40)), EntriesOf(all));

  EXPECT_EQ(EntriesOf(RsmOrderChoices()), (Entries{{1, "Linear"}, {2, "Quadratic"}, {3, "Cubic"}}));
}

TEST(ChoiceVocabularies, FixedLists) {
  EXPECT_EQ(EntriesOf(RsmDesignNames()),
            (Entries{{9, "3-Level Factorial"}, {17, "Hybrid"}, {5, "Pentagonal"}, {6, "Hexagonal"}}));
  EXPECT_EQ(EntriesOf(IntervalColumnNames()), (Entries{{0, "Mean"}, {1, "Pred"}, {2, "Diff"}, {3, "Tolerance"}}));
  EXPECT_EQ(EntriesOf(SidednessNames()), (Entries{{0, "Two-Sided"}, {1, "One-Sided"}}));
  EXPECT_EQ(EntriesOf(CodingNamesForFactor()), (Entries{{0, "Actual"}, {1, "Coded"}}));
}

// One list is reused throughout, so each comparison also shows that the entries of the call before
// are gone, starting with the "old" one.
TEST(ChoiceVocabularies, ListsReplaceWhatWasThere) {
  OoChoiceList list;
  list.Add(7, "old");
  FactorTypeDisplayNames(list, true);
  EXPECT_EQ(EntriesOf(list), (Entries{{0, "Categoric"}, {1, "Numeric"}, {2, "Mixture 1"}, {3, "Mixture 2"}}));
  // With false the two mixture entries merge into a single one that keeps id 2, and id 3 is not
  // offered.
  FactorTypeDisplayNames(list, false);
  EXPECT_EQ(EntriesOf(list), (Entries{{0, "Categoric"}, {1, "Numeric"}, {2, "Mixture"}}));
  FactorTypeShortNames(list);
  EXPECT_EQ(EntriesOf(list), (Entries{{0, "Categoric"}, {1, "Numeric"}, {2, "Mixture"}, {3, "Mixture 2"}}));

  GetSelectionCriterionNames(list, true);
  EXPECT_EQ(EntriesOf(list), (Entries{{0, "p-values"}, {1, "AICc"}, {2, "BIC"}, {3, "Adj R-Squared"}}));
  // The flag only switches the label of id 0 between plural and singular; the count stays at 4.
  GetSelectionCriterionNames(list, false);
  EXPECT_EQ(list.LabelForId(0), "p-value");
  EXPECT_EQ(list.Count(), 4);

  // Forward has id 1 but comes after Stepwise, id 3. The flag appends id 4 and leaves the others
  // in place.
  SelectionMethodNames(list, false);
  EXPECT_EQ(EntriesOf(list), (Entries{{0, "Manual"}, {2, "Backward"}, {3, "Stepwise"}, {1, "Forward"}}));
  SelectionMethodNames(list, true);
  EXPECT_EQ(EntriesOf(list),
            (Entries{{0, "Manual"}, {2, "Backward"}, {3, "Stepwise"}, {1, "Forward"}, {4, "All Hierarchical"}}));

  MixtureAnalysisCodingNames(list);
  EXPECT_EQ(EntriesOf(list), (Entries{{0, "Pseudo"}, {1, "Real"}, {2, "Actual"}}));
  // Id 0 is "Coded" here but "Pseudo" in the list before, while "Actual" is 2 in both; id 1 is
  // left out.
  ActualCodedNames(list);
  EXPECT_EQ(EntriesOf(list), (Entries{{0, "Coded"}, {2, "Actual"}}));
}

TEST(ChoiceVocabularies, BlockLabelsAppend) {
  OoChoiceList list;
  list.Add(9, "kept");
  // Ids count from 0 and labels from 1, so "Block 3" has id 2. The kept entry stays in front.
  BlockLabels(list, 3);
  EXPECT_EQ(EntriesOf(list), (Entries{{9, "kept"}, {0, "Block 1"}, {1, "Block 2"}, {2, "Block 3"}}));
  // Zero and negative counts add nothing, so the list stays at the kept entry plus three blocks.
  BlockLabels(list, 0);
  BlockLabels(list, -4);
  EXPECT_EQ(list.Count(), 4);
}

TEST(ChoiceVocabularies, CodingNamesByMixtureCoding) {
  EXPECT_EQ(EntriesOf(GetCodingNames(-2)), (Entries{{0, "Actual"}, {3, "Real"}, {2, "L_Pseudo"}, {4, "U_Pseudo"}}));
  EXPECT_EQ(EntriesOf(GetCodingNames(2)), (Entries{{0, "Actual"}, {3, "Real"}, {2, "L_Pseudo"}}));
  EXPECT_EQ(EntriesOf(GetCodingNames(4)), (Entries{{0, "Actual"}, {3, "Real"}, {4, "U_Pseudo"}}));
  // Codings 0 and 1 give two labels for id 2; a lookup by id returns the first, "L_Pseudo", so the
  // order of these two entries matters.
  const OoChoiceList other = GetCodingNames(0);
  EXPECT_EQ(EntriesOf(other), (Entries{{0, "Actual"}, {3, "Real"}, {2, "L_Pseudo"}, {2, "Pseudo"}}));
  EXPECT_EQ(other.LabelForId(2), "L_Pseudo");
  EXPECT_EQ(EntriesOf(GetCodingNames(1)), EntriesOf(other));
}

TEST(ChoiceVocabularies, ModelKindsBySelector) {
  // Selector -7 gives the same list as 4, which shows what a value outside 0 to 5 falls back to.
  const std::vector<std::pair<int, Entries>> cases = {
      {5, {{1, "Polynomial"}, {2, "Scheffe"}, {3, "Factorial"}, {4, "Cox"}, {5, "Slack"}}},
      {0, {{1, "Polynomial"}, {3, "Factorial"}}},
      {1, {{2, "Scheffe"}}},
      {2, {{2, "Scheffe"}, {4, "Cox"}}},
      {3, {{2, "Scheffe"}, {5, "Slack"}}},
      {4, {{2, "Scheffe"}, {4, "Cox"}, {5, "Slack"}}},
      {-7, {{2, "Scheffe"}, {4, "Cox"}, {5, "Slack"}}},
  };
  for (const auto& [selector, expected] : cases)
    EXPECT_EQ(EntriesOf(GetModelKindNames(selector)), expected) << selector;
}

TEST(ChoiceVocabularies, ComponentPrefixes) {
  // The expected labels hold capital factor letters, so the letter case is reset first in case it
  // was changed before.
  ResetFactorLetterCase();
  EXPECT_EQ(EntriesOf(ComponentPrefixText({2, 0}, false)), (Entries{{2, "Slack - C"}, {0, "Slack - A"}}));
  EXPECT_EQ(EntriesOf(ComponentPrefixText({9}, true)), (Entries{{9, "Invariant - K"}}));
  EXPECT_TRUE(ComponentPrefixText({}, true).IsEmpty());
}

}  // namespace
