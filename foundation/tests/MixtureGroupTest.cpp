/*
 * Checks how a mixture group rewrites itself when one factor is removed in favour of a kept one,
 * and that a row-status map starts with statuses 0 to 4 shown. RemoveFactor takes the removed
 * index first and the kept index second. Indices above the removed one drop by one, in the
 * component list and in majorComponent alike. The helpers build a group from plain vectors and
 * copy its lists back out for comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/values/OoMixtureGroup.h"
#include "foundation/tables/RowStatusVisibility.h"

namespace {

OoMixtureGroup Group(std::vector<int> components, std::vector<double> coefficients, int majorComponent) {
  OoMixtureGroup group;
  group.components.assign(components.begin(), components.end());
  group.coefficients.assign(coefficients.begin(), coefficients.end());
  group.majorComponent = majorComponent;
  return group;
}

std::vector<int> Components(const OoMixtureGroup& g) { return {g.components.begin(), g.components.end()}; }

std::vector<double> Coefficients(const OoMixtureGroup& g) { return {g.coefficients.begin(), g.coefficients.end()}; }

}  // namespace

TEST(MixtureGroup, Defaults) {
  const OoMixtureGroup group;
  EXPECT_TRUE(group.components.empty());
  EXPECT_TRUE(group.coefficients.empty());
  EXPECT_FALSE(group.totalIsFactor);
  EXPECT_EQ(group.total, 0.0);
  EXPECT_EQ(group.majorComponent, -1);
  EXPECT_EQ(group.modelOrder, 0);
  OoMixtureGroup copy = Group({0, 1}, {1, 1}, 1);
  copy.totalIsFactor = true;
  copy.total = 2.5;
  copy.modelOrder = 2;
  const OoMixtureGroup second = copy;
  EXPECT_EQ(second, copy);
}

TEST(MixtureGroup, RemoveMergedComponentWithEqualCoefficient) {
  OoMixtureGroup group = Group({0, 2, 3}, {0.5, 0.5, 1}, 2);
  // Factor 2 merges into 0: its entry goes, old factor 3 becomes 2, and majorComponent moves from
  // 2 to the kept 0.
  group.RemoveFactor(2, 0);
  EXPECT_EQ(Components(group), (std::vector<int>{0, 2}));
  EXPECT_EQ(Coefficients(group), (std::vector<double>{0.5, 1}));
  EXPECT_EQ(group.majorComponent, 0);
}

TEST(MixtureGroup, SlackComponentFollowsTheKeptFactor) {
  // Kept factor 3 lies above the removed factor 1, so it becomes factor 2.
  OoMixtureGroup group = Group({1, 3, 4}, {1, 1 + 1e-9, 1}, 1);
  // The coefficients differ by 1e-9 and still count as equal. majorComponent goes from the removed
  // 1 to the kept 3, then drops to 2.
  group.RemoveFactor(1, 3);
  EXPECT_EQ(Components(group), (std::vector<int>{2, 3}));
  EXPECT_EQ(group.majorComponent, 2);

  OoMixtureGroup above = Group({0, 1, 4}, {1, 1, 1}, 4);
  above.RemoveFactor(1, 0);
  EXPECT_EQ(Components(above), (std::vector<int>{0, 3}));
  EXPECT_EQ(above.majorComponent, 3);
}

TEST(MixtureGroup, DifferentCoefficientsEmptyTheGroup) {
  OoMixtureGroup group = Group({0, 2, 3}, {0.5, 0.7, 1}, 2);
  // With both factors present, 0.5 against 0.7 cannot be merged into one entry, so both lists are
  // cleared.
  group.RemoveFactor(2, 0);
  EXPECT_TRUE(group.components.empty());
  EXPECT_TRUE(group.coefficients.empty());
}

TEST(MixtureGroup, FactorOutsideTheGroupRenumbers) {
  OoMixtureGroup group = Group({0, 2, 3}, {1, 1, 1}, 3);
  group.RemoveFactor(1, 0);
  EXPECT_EQ(Components(group), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Coefficients(group), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(group.majorComponent, 2);

  // The removed factor in the group without the kept one: its entry goes.
  OoMixtureGroup lone = Group({0, 2, 3}, {1, 2, 3}, 2);
  // Kept factor 5 is not in the group, so majorComponent has nothing to move to and becomes -1.
  lone.RemoveFactor(2, 5);
  EXPECT_EQ(Components(lone), (std::vector<int>{0, 2}));
  EXPECT_EQ(Coefficients(lone), (std::vector<double>{1, 3}));
  EXPECT_EQ(lone.majorComponent, -1);

  OoMixtureGroup empty;
  // Component 4 has no matching coefficient; it stays 4 although removing factor 0 would otherwise
  // renumber it to 3.
  empty.components.push_back(4);
  empty.RemoveFactor(0, 1);  // no values: nothing happens
  EXPECT_EQ(Components(empty), std::vector<int>{4});
}

TEST(RowStatusVisibility, AllShownAndSet) {
  std::map<int, bool> shown = MakeRowStatusVisibility();
  EXPECT_EQ(shown, (std::map<int, bool>{{0, true}, {1, true}, {2, true}, {3, true}, {4, true}}));
  MapIntBool::Set(shown, 2, false);
  // Key 7 is new and gets inserted, while key 2 is overwritten: 5 + 1 = 6 entries.
  MapIntBool::Set(shown, 7, false);
  EXPECT_FALSE(shown.at(2));
  EXPECT_FALSE(shown.at(7));
  EXPECT_EQ(shown.size(), 6u);
}
