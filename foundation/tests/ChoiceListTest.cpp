/*
 * Checks a list of choices in which each label is paired with an id, and the array helpers it
 * works alongside. Lookups go by position, by id or by label, and each has its own answer for
 * something not found. Changes to the list have to keep labels and ids in step, so the tests
 * compare both sides after removing, permuting and resizing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "foundation/values/OoChoiceList.h"

namespace {

OoChoiceList ThreeOrders() {
  OoChoiceList list;
  list.Add("Mean", 0);
  list.Add("Linear", 1);
  // The id 5 differs from its position 2, so a lookup that confused ids with positions would fail.
  list.Add("Quadratic", 5);
  return list;
}

// Copies into a plain vector, so that expected values can be written as simple literals.
std::vector<std::string> Labels(const OoChoiceList& list) { return {list.Labels().begin(), list.Labels().end()}; }

std::vector<int> Ids(const OoChoiceList& list) { return {list.Ids().begin(), list.Ids().end()}; }

}  // namespace

TEST(ChoiceList, LabelForIdOfAbsentIdDependsOnLabelCount) {
  const OoChoiceList list = ThreeOrders();
  EXPECT_EQ(list.LabelForId(5), "Quadratic");
  EXPECT_EQ(list.LabelForId(2), "");  // absent, below the label count
  EXPECT_EQ(list.LabelForId(99), "Modified");
  // With three labels, 3 is the first absent id that gives "Modified"; absent ids below the label
  // count, negative ones included, give an empty label.
  EXPECT_EQ(list.LabelForId(3), "Modified");
  EXPECT_EQ(list.LabelForId(-4), "");
}

TEST(ChoiceList, LabelAtPastTheEndIsModified) {
  const OoChoiceList list = ThreeOrders();
  EXPECT_EQ(list.LabelAt(2), "Quadratic");
  EXPECT_EQ(list.LabelAt(3), "Modified");
  // A negative position gives "Modified" as well, unlike a negative id in LabelForId.
  EXPECT_EQ(list.LabelAt(-1), "Modified");
}

TEST(ChoiceList, IdForLabelExactOrIgnoringCase) {
  const OoChoiceList list = ThreeOrders();
  EXPECT_EQ(list.IdForLabel("Linear", true), 1);
  EXPECT_EQ(list.IdForLabel("linear", true), kNoChoiceId);
  EXPECT_EQ(list.IdForLabel("linear", false), 1);
  EXPECT_EQ(list.IdForLabel("QUADRATIC", false), 5);
  // The not-found result is written out as a number here: one above the smallest 32-bit int, so
  // that small negative ids are not mistaken for it.
  EXPECT_EQ(list.IdForLabel("Cubic", false), -2147483647);
  EXPECT_EQ(list.IdForLabel("Line", false), kNoChoiceId);
}

TEST(ChoiceList, FirstMatchWins) {
  OoChoiceList list;
  list.Add("A", 7);
  // Add takes label and id in either order and keeps duplicates, so id 7 now has two labels.
  list.Add(7, "B");
  list.Add("a", 8);
  EXPECT_EQ(list.LabelForId(7), "A");
  EXPECT_EQ(list.IndexOfId(7), 0);
  EXPECT_EQ(list.IdForLabel("a", false), 7);
  EXPECT_EQ(list.IdForLabel("a", true), 8);
  // Takes away just the first pair with this id: "A" goes and "B", also 7, stays.
  EXPECT_TRUE(list.RemoveId(7));
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"B", "a"}));
  EXPECT_FALSE(list.RemoveId(42));
}

TEST(ChoiceList, RemoveIdsAboveKeepsTheRest) {
  OoChoiceList list;
  const int ids[] = {0, 5, 1, 3};
  const char* const labels[] = {"zero", "five", "one", "three"};
  list.AssignArrays(labels, ids, 4);
  list.RemoveIdsAbove(2);
  // 5 and 3 go although a smaller id stands between them, and the pairs that stay keep their
  // order.
  EXPECT_EQ(Ids(list), (std::vector<int>{0, 1}));
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"zero", "one"}));
}

TEST(ChoiceList, PermuteReordersLabelsAndIds) {
  OoChoiceList list;
  const char* const labels[] = {"a", "b", "c"};
  list.AssignTexts(labels, 3);
  // Each entry names the old position to take from: place 0 gets the old element 2, "c". The ids
  // show that AssignTexts had numbered the labels from 0.
  list.Permute(OoZRArray<int>{2, 0, 1});
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(Ids(list), (std::vector<int>{2, 0, 1}));

  const OoChoiceList before = list;
  // An order that does not fit is ignored as a whole, so the list is never left half permuted.
  list.Permute(OoZRArray<int>{1, 0});  // wrong length
  EXPECT_EQ(list, before);
  list.Permute(OoZRArray<int>{0, 0, 1});  // not a permutation
  EXPECT_EQ(list, before);
}

TEST(ChoiceList, FromMapInKeyOrder) {
  const OoChoiceList list(std::map<int, std::string>{{3, "x"}, {1, "y"}});
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"y", "x"}));
}

TEST(ChoiceList, AssignResizeAndRemoveAt) {
  OoStringArray labels{"p", "q"};
  labels.lengthFirst = true;
  // Two labels meet three ids: the surplus 30 is dropped so that the pairs stay complete. The
  // length-first flag comes along with the labels and passes on to copies.
  OoChoiceList list(labels, OoZRArray<int>{10, 20, 30});
  EXPECT_TRUE(list.GetLengthFirst());
  EXPECT_EQ(Ids(list), (std::vector<int>{10, 20}));
  OoChoiceList copy = list;
  EXPECT_TRUE(copy.GetLengthFirst());

  // Growing adds an empty label with id 0, which SetAt then fills.
  list.Resize(3);
  EXPECT_EQ(list.LabelAt(2), "");
  EXPECT_EQ(list.IdAt(2), 0);
  list.SetAt(2, "r", 30);
  list.SetLabel(0, "P");
  list.RemoveAt(-1);  // nothing
  list.RemoveAt(1);
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"P", "r"}));
  EXPECT_EQ(Ids(list), (std::vector<int>{10, 30}));
  EXPECT_TRUE(list.HasId(30));
  EXPECT_FALSE(list.HasId(20));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringArrayFind, ExactOrUpperCased) {
  const OoStringArray texts{"Alpha", "beta", "BETA"};
  EXPECT_EQ(texts.Find("beta", true), 1);
  EXPECT_EQ(texts.Find("BETA", true), 2);
  // Ignoring case, the first match is "beta" at 1, even though an exact search for "BETA" finds 2.
  EXPECT_EQ(texts.Find("Beta", false), 1);
  EXPECT_EQ(texts.Find("Bet", false), -1);
  EXPECT_EQ(texts.Find("", false), -1);
  EXPECT_TRUE(texts.Contains("ALPHA", false));
  EXPECT_FALSE(texts.Contains("ALPHA", true));
}

TEST(PermuteInPlace, MatchesGatherForEveryPermutationOfFour) {
  std::vector<int> order{0, 1, 2, 3};
  // next_permutation starts from the sorted order and returns false after the last one, so the
  // loop covers all 24 orders, the unchanged one included.
  do {
    std::vector<int> values{10, 11, 12, 13};
    std::vector<std::string> texts{"a", "b", "c", "d"};
    const OoZRArray<int> o(order.begin(), order.end());
    PermuteInPlace(values.data(), values.data() + values.size(), o);
    PermuteStringsInPlace(texts.data(), texts.data() + texts.size(), o);
    for (std::size_t j = 0; j < order.size(); ++j) {
      // Place j must hold the old element order[j]: the order {2, 0, 1, 3} gives 12, 10, 11, 13.
      EXPECT_EQ(values[j], 10 + order[j]);
      EXPECT_EQ(texts[j], std::string(1, static_cast<char>('a' + order[j])));
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(ArrayEquality, IntAndShortArrays) {
  EXPECT_TRUE((OoSortableArray<int>{1, 2, 3} == OoSortableArray<int>{1, 2, 3}));
  EXPECT_FALSE((OoSortableArray<int>{1, 2, 3} == OoSortableArray<int>{1, 2}));
  EXPECT_FALSE((OoSortableArray<int>{1, 2, 3} == OoSortableArray<int>{1, 3, 2}));
  EXPECT_TRUE((OoSortableArray<short>{4, 5} == OoSortableArray<short>{4, 5}));
  EXPECT_FALSE((OoSortableArray<short>{4, 5} == OoSortableArray<short>{4, 6}));
  EXPECT_TRUE((OoSortableArray<short>{} == OoSortableArray<short>{}));
}
