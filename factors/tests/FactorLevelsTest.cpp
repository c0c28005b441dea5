#include "factors/factor/ContrastMatrices.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"

#include "factors/response/OoPreanalysis.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;
using testsupport::NoMainFrame;
using testsupport::ScopedMessageDisplay;

namespace {

class FactorLevelsTest : public testing::Test {
 protected:
  FactorLevelsTest() {
    GetMathPrefs().ResetToDefaults();
    ClearMessageQueue();
    ResetMessageModes();
  }
  ~FactorLevelsTest() override {
    GetMathPrefs().ResetToDefaults();
    ClearMessageQueue();
    ResetMessageModes();
  }

 private:
  NoMainFrame m_noFrame;
  ScopedMessageDisplay m_defaultDisplay{nullptr};
  OoDisplaySettingsScope m_display;
};

std::vector<std::string> Names(const OoFactorInfo& f) {
  std::vector<std::string> names;
  for (int i = 0; i < f.levels.Count(); ++i) names.push_back(f.levels.LabelAt(i));
  return names;
}

std::vector<int> Ids(const OoFactorInfo& f) {
  std::vector<int> ids;
  for (int i = 0; i < f.levels.Count(); ++i) ids.push_back(f.GetLevelId(i));
  return ids;
}

std::vector<double> Values(const IRealArray& a) {
  std::vector<double> values;
  for (std::size_t i = 0; i < a.Size(); ++i) values.push_back(a.ValueAt(i));
  return values;
}

void ExpectSameMatrix(const OoMatrix& actual, const OoMatrix& expected) {
  ASSERT_EQ(actual.GetColumnCount(), expected.GetColumnCount());
  ASSERT_EQ(actual.GetRowCount(), expected.GetRowCount());
  for (std::uint64_t c = 0; c < actual.GetColumnCount(); ++c)
    for (std::uint64_t r = 0; r < actual.GetRowCount(); ++r)
      EXPECT_NEAR(actual.Get(c, r), expected.Get(c, r), 1e-12) << c << ", " << r;
}

// A categoric factor with the names as levels (ids 0, 1, ...), the standard
// contrasts and the runs given.
std::shared_ptr<OoFactor> MakeCategoricFactor(const std::vector<std::string>& names, const std::vector<double>& runs,
                                              int subtype = kSubtypeNominal) {
  auto f = std::make_shared<OoFactor>();
  f->name = "Catalyst";
  f->subtype = subtype;
  OoStringArray list;
  for (const std::string& n : names) list.push_back(n);
  f->MakeCategoricNamed(static_cast<int>(names.size()), list);
  for (double v : runs) f->push_back(v);
  return f;
}

std::shared_ptr<OoFactor> MakeNumericFactor(double low, double high, const std::vector<double>& runs) {
  auto f = std::make_shared<OoFactor>();
  f->name = "A";
  f->SetNumericRange(low, high);
  for (double v : runs) f->push_back(v);
  return f;
}

// Every run used, in run-table order.
OoPreanalysis UseRuns(const std::vector<int>& runs) {
  OoPreanalysis p;
  for (int r : runs) {
    p.usedRuns.push_back(r);
    p.usedRunOrders.push_back(r);
  }
  p.usedRunCount = static_cast<int>(runs.size());
  return p;
}

}  // namespace

// ---------------------------------------------------------------- level list

TEST_F(FactorLevelsTest, MakeCategoricNumbersTheLevels) {
  OoFactorInfo f;
  f.MakeCategoric(3, true);
  EXPECT_EQ(f.kind, kFactorCategoric);
  EXPECT_EQ(f.low, 0.0);
  EXPECT_EQ(f.high, 0.0);
  EXPECT_EQ(Names(f), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(Ids(f), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(f.levelCount, 3);
  EXPECT_FALSE(f.twoLevel);
  ExpectSameMatrix(*f.contrasts, MakeContrasts(3));
  EXPECT_EQ(f.contrasts->GetColumnCount(), 3u);  // levels
  EXPECT_EQ(f.contrasts->GetRowCount(), 2u);     // contrasts

  // Growing without relabelling keeps the names in use and adds only "3".
  OoFactorInfo g;
  g.MakeCategoricNamed(3, OoStringArray{"low", "mid", "high"});
  g.MakeCategoric(4, false);
  EXPECT_EQ(Names(g), (std::vector<std::string>{"low", "mid", "high", "3"}));
  EXPECT_EQ(Ids(g), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(g.levelCount, 4);
  ExpectSameMatrix(*g.contrasts, MakeContrasts(4));
}

TEST_F(FactorLevelsTest, MakeCategoricFromANumericFactorNamesEveryLevel) {
  // A numeric factor counts two levels but has no names: all three get one.
  OoFactorInfo f;
  f.SetNumericRange(10, 20);
  f.MakeCategoric(3, false);
  EXPECT_EQ(Names(f), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(Ids(f), (std::vector<int>{0, 1, 2}));
}

TEST_F(FactorLevelsTest, TwoLevelAndNamedCategoric) {
  OoFactorInfo f;
  f.MakeTwoLevelCategoric();
  EXPECT_EQ(Names(f), (std::vector<std::string>{"0", "1"}));
  EXPECT_TRUE(f.twoLevel);
  EXPECT_EQ(f.contrasts->Get(0, 0), -1.0);
  EXPECT_EQ(f.contrasts->Get(1, 0), 1.0);

  // Names run out: the later levels are numbered.
  OoFactorInfo g;
  g.MakeCategoricNamed(3, OoStringArray{"red", "green"});
  EXPECT_EQ(Names(g), (std::vector<std::string>{"red", "green", "2"}));

  // An ordinal factor gets the polynomial contrasts at its numeric names.
  OoFactorInfo h;
  h.subtype = kSubtypeOrdinal;
  h.MakeCategoricNamed(3, OoStringArray{"1", "2", "4"});
  ExpectSameMatrix(*h.contrasts, MakePolynomialContrasts(OoFloatArray{1, 2, 4}));
  EXPECT_NEAR(h.contrasts->Get(0, 0), -4.0, 1e-12);
  EXPECT_NEAR(h.contrasts->Get(2, 1), 1.0, 1e-12);
}

TEST_F(FactorLevelsTest, LevelListOperations) {
  OoFactorInfo f;
  f.MakeCategoricNamed(3, OoStringArray{"A", "B", "C"});

  EXPECT_EQ(f.GetLevelIdByName("B"), 1);
  EXPECT_EQ(f.GetLevelIdByName("b"), kNoChoiceId);  // exact comparison
  EXPECT_EQ(f.GetLevelIdByName("D"), -2147483647);
  EXPECT_EQ(f.GetLevelName(2), "C");
  EXPECT_EQ(f.GetLevelName(9), "Modified");
  OoChoiceList copy;
  f.GetLevelNames(copy);
  EXPECT_EQ(copy, f.levels);

  // AddLevel leaves the count alone; the level values reach the new id.
  EXPECT_EQ(f.AddLevel("E", 5), 3);
  EXPECT_EQ(f.levelCount, 3);
  EXPECT_EQ(Values(f.levelValues), (std::vector<double>{0, 1, 2, 3, 4, 5}));
  // An id missing from the list but below the number of names reads as empty.
  EXPECT_EQ(f.GetLevelName(3), "");

  // Every removal counts one level less.
  f.RemoveLevel(0);
  EXPECT_EQ(Names(f), (std::vector<std::string>{"B", "C", "E"}));
  EXPECT_EQ(f.levelCount, 2);
  EXPECT_TRUE(f.twoLevel);
  f.RemoveLevel(2);
  EXPECT_EQ(f.levelCount, 1);
  EXPECT_FALSE(f.twoLevel);

  f.SetLevelCount(3);
  EXPECT_FALSE(f.twoLevel);
  f.SetLevelCount(2);
  EXPECT_TRUE(f.twoLevel);

  // AppendLevel remakes the factor with numbered levels.
  OoFactorInfo g;
  g.MakeCategoricNamed(3, OoStringArray{"A", "B", "C"});
  EXPECT_EQ(g.AppendLevel("D", 3), 3);
  EXPECT_EQ(g.levelCount, 4);
  EXPECT_EQ(Names(g), (std::vector<std::string>{"0", "1", "2", "3"}));
  ExpectSameMatrix(*g.contrasts, MakeContrasts(4));
}

TEST_F(FactorLevelsTest, LevelValues) {
  OoFactorInfo f;
  f.SetLevelValue(3, 9.0);
  EXPECT_EQ(Values(f.GetLevelValues()), (std::vector<double>{0, 1, 2, 9}));
  // Only a discrete factor answers its level values.
  EXPECT_EQ(f.GetLevelValue(3), 3.0);
  f.subtype = kSubtypeDiscrete;
  EXPECT_EQ(f.GetLevelValue(3), 9.0);
  EXPECT_EQ(f.GetLevelValue(7), 7.0);
  f.kind = kFactorMixture;
  EXPECT_EQ(f.GetLevelValue(3), 3.0);

  // Settings in actual units become coded values, sorted; missing ones stay.
  OoFactorInfo g;
  g.SetNumericRange(10, 30);
  g.SetLevelValues(OoFloatArray{30, 10, 20});
  EXPECT_EQ(Values(g.levelValues), (std::vector<double>{-1, 0, 1}));
  g.SetLevelValues(OoFloatArray{kMissingValue, 10});
  ASSERT_EQ(g.levelValues.size(), 2u);
  EXPECT_EQ(g.levelValues[0], -1.0);
  EXPECT_TRUE(IsMissing(g.levelValues[1]));
  // A range of zero width gives no coded values.
  OoFactorInfo flat;
  flat.SetNumericRange(5, 5);
  flat.SetLevelValues(OoFloatArray{5});
  EXPECT_TRUE(IsMissing(flat.levelValues[0]));
  g.SetLevelValues(OoFloatArray{0.5, -1}, false);
  EXPECT_EQ(Values(g.levelValues), (std::vector<double>{-1, 0.5}));

  // SetLevel stores a discrete factor's setting in coded units, else the id.
  g.subtype = kSubtypeDiscrete;
  g.SetLevel(1, "25", 1);
  EXPECT_EQ(g.levels.Count(), 2);
  EXPECT_EQ(g.GetLevelName(1), "25");
  EXPECT_DOUBLE_EQ(g.levelValues[1], 0.5);
  g.subtype = kSubtypeNominal;
  g.SetLevel(2, "x", 7);
  EXPECT_EQ(g.levelValues[2], 7.0);
}

// ---------------------------------------------------------------- discrete factors

TEST_F(FactorLevelsTest, MakeDiscrete) {
  struct Case {
    std::vector<double> settings;
  };
  // The range ends join the settings once, however they are given.
  const Case cases[] = {{{20}}, {{10, 20}}, {{30, 20, 10.00000000000001}}, {{20, 20.0000000000001}}};
  for (const Case& c : cases) {
    OoFactorInfo f;
    f.MakeTwoLevelCategoric();
    OoFloatArray settings;
    for (double x : c.settings) settings.push_back(x);
    f.MakeDiscrete(10, 30, settings);
    EXPECT_EQ(f.kind, kFactorCategoric);
    EXPECT_EQ(f.subtype, kSubtypeDiscrete);
    EXPECT_EQ(Names(f), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(Ids(f), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(f.levelCount, 3);
    EXPECT_FALSE(f.twoLevel);
    EXPECT_EQ(f.contrasts->GetRowCount(), 0u);
    EXPECT_EQ(f.low, 10.0);
    EXPECT_EQ(f.high, 30.0);
    ASSERT_EQ(f.levelValues.size(), 3u);
    EXPECT_NEAR(f.levelValues[0], -1.0, 1e-12);
    EXPECT_NEAR(f.levelValues[1], 0.0, 1e-12);
    EXPECT_NEAR(f.levelValues[2], 1.0, 1e-12);
    f.NormalizeDiscreteKind();
    EXPECT_EQ(f.kind, kFactorNumeric);
  }
}

TEST_F(FactorLevelsTest, AddAndRemoveDiscreteLevels) {
  OoFactorInfo f;
  f.MakeDiscrete(10, 30, OoFloatArray{});
  ASSERT_EQ(Names(f), (std::vector<std::string>{"10", "30"}));

  f.AddDiscreteLevel(20);
  EXPECT_EQ(Names(f), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(Ids(f), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(f.levelCount, 3);
  EXPECT_EQ(Values(f.levelValues), (std::vector<double>{-1, 0, 1}));

  f.AddDiscreteLevel(20.0000000000001);  // nearly equal: nothing changes
  EXPECT_EQ(Names(f), (std::vector<std::string>{"10", "20", "30"}));

  f.AddDiscreteLevel(12.5);
  EXPECT_EQ(Names(f), (std::vector<std::string>{"10", "12.5", "20", "30"}));
  EXPECT_EQ(Values(f.levelValues), (std::vector<double>{-1, -0.75, 0, 1}));

  f.RemoveDiscreteLevel(25);  // no such level
  EXPECT_EQ(f.levelCount, 4);
  f.RemoveDiscreteLevel(20.00000000000001);
  EXPECT_EQ(Names(f), (std::vector<std::string>{"10", "12.5", "30"}));
  EXPECT_EQ(Ids(f), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(f.levelCount, 3);
  EXPECT_EQ(Values(f.levelValues), (std::vector<double>{-1, -0.75, 1}));
}

TEST_F(FactorLevelsTest, MakeDiscreteFromCategoricRuns) {
  // The level ids are the settings and span the range.
  auto f = MakeCategoricFactor({"a", "b", "c"}, {2, 0, 2});
  f->MakeDiscreteFromRuns();
  EXPECT_EQ(f->low, 0.0);
  EXPECT_EQ(f->high, 2.0);
  EXPECT_EQ(Names(*f), (std::vector<std::string>{"0", "2"}));
  EXPECT_EQ(Values(f->levelValues), (std::vector<double>{-1, 1}));
}

TEST_F(FactorLevelsTest, MakeDiscreteFromRuns) {
  auto f = MakeNumericFactor(10, 30, {1, -1, 0, -1, kMissingValue, 1e-13});
  f->MakeDiscreteFromRuns();
  EXPECT_EQ(f->kind, kFactorNumeric);
  EXPECT_EQ(f->subtype, kSubtypeDiscrete);
  EXPECT_EQ(Names(*f), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(Values(f->levelValues), (std::vector<double>{-1, 0, 1}));
  // The runs keep their coded values.
  EXPECT_EQ(f->RunValues()[0], 1.0);
}

// ---------------------------------------------------------------- changes of kind

TEST_F(FactorLevelsTest, ConvertToNumeric) {
  auto f = MakeCategoricFactor({"1", "2", "4"}, {0, 2, kMissingValue, 2});
  ASSERT_TRUE(f->ConvertToNumeric(false));
  EXPECT_EQ(f->kind, kFactorNumeric);
  EXPECT_EQ(f->low, 1.0);
  EXPECT_EQ(f->high, 4.0);
  EXPECT_EQ(f->contrasts->GetRowCount(), 0u);
  EXPECT_EQ(f->contrasts->GetColumnCount(), 0u);
  EXPECT_EQ(f->RunValues()[0], -1.0);
  EXPECT_EQ(f->RunValues()[1], 1.0);
  EXPECT_TRUE(IsMissing(f->RunValues()[2]));

  // As a discrete factor the level names become its settings.
  auto g = MakeCategoricFactor({"1", "2", "4"}, {0, 1});
  ASSERT_TRUE(g->ConvertToNumeric(true));
  EXPECT_EQ(g->kind, kFactorNumeric);
  EXPECT_EQ(g->subtype, kSubtypeDiscrete);
  EXPECT_EQ(g->low, 1.0);
  EXPECT_EQ(g->high, 2.0);
  EXPECT_EQ(Names(*g), (std::vector<std::string>{"1", "2", "4"}));
  EXPECT_EQ(Values(g->levelValues), (std::vector<double>{-1, 1, 5}));

  // A two-level factor holding the coded settings -1 and +1.
  auto coded = MakeCategoricFactor({"5", "9"}, {-1, 1, 0});
  ASSERT_TRUE(coded->ConvertToNumeric(false));
  EXPECT_EQ(coded->low, 5.0);
  EXPECT_EQ(coded->high, 9.0);
  EXPECT_EQ(Values(coded->RunValues()), (std::vector<double>{-1, 1, -1}));

  // A definition without runs takes its range from the names.
  OoFactorInfo d;
  d.MakeCategoricNamed(3, OoStringArray{"5", "1", "3"});
  ASSERT_TRUE(d.ConvertToNumeric(false));
  EXPECT_EQ(d.low, 1.0);
  EXPECT_EQ(d.high, 5.0);
}

TEST_F(FactorLevelsTest, ConvertToNumericRefusals) {
  // Names that are not numbers, and runs that all sit on one value.
  auto named = MakeCategoricFactor({"low", "high"}, {0, 1});
  auto same = MakeCategoricFactor({"1", "2"}, {1, 1});
  for (const auto& f : {named, same}) {
    const OoFactor before = *f;
    EXPECT_FALSE(f->ConvertToNumeric(false));
    EXPECT_EQ(f->kind, kFactorCategoric);
    EXPECT_EQ(f->levelCount, 2);
    EXPECT_EQ(Values(f->RunValues()), Values(before.RunValues()));
    ExpectSameMatrix(*f->contrasts, *before.contrasts);
  }
  // A name beyond the level count need not be a number.
  auto extra = MakeCategoricFactor({"1", "2", "many"}, {0, 1});
  extra->levelCount = 2;
  EXPECT_TRUE(extra->ConvertToNumeric(false));

  // A discrete factor just becomes numeric over its range.
  OoFactorInfo discrete;
  discrete.MakeDiscrete(10, 30, OoFloatArray{20});
  EXPECT_TRUE(discrete.ConvertToNumeric(false));
  EXPECT_EQ(discrete.kind, kFactorNumeric);
  EXPECT_EQ(discrete.low, 10.0);
  EXPECT_EQ(discrete.high, 30.0);
}

TEST_F(FactorLevelsTest, ConvertToCategoricWithMissingRuns) {
  auto f = MakeNumericFactor(10, 20, {-1, 1, 1, kMissingValue});
  f->ConvertToCategoric(kSubtypeNominal);
  EXPECT_EQ(f->kind, kFactorCategoric);
  EXPECT_EQ(f->subtype, kSubtypeNominal);
  EXPECT_EQ(Names(*f), (std::vector<std::string>{"10", "20", "Missing"}));
  EXPECT_EQ(f->levelCount, 2);
  EXPECT_TRUE(f->twoLevel);
  ASSERT_EQ(f->RunValues().size(), 4u);
  EXPECT_EQ(f->RunValues()[0], 0.0);
  EXPECT_EQ(f->RunValues()[1], 1.0);
  EXPECT_EQ(f->RunValues()[2], 1.0);
  EXPECT_TRUE(IsMissing(f->RunValues()[3]));
  // Contrasts of the two real levels: "Missing" is no level.
  ExpectSameMatrix(*f->contrasts, MakeContrasts(2));
  EXPECT_EQ(f->GetDegreesOfFreedom(), 1);
}

TEST_F(FactorLevelsTest, ConvertToCategoricNames) {
  struct Case {
    std::vector<double> runs;
    std::vector<std::string> names;
    std::vector<double> levels;  // -1 for missing
  };
  const Case cases[] = {
      {{0.5, 0.5}, {"17.5", "A2"}, {0, 0}},
      {{kMissingValue, kMissingValue}, {"A1", "A2"}, {-1, -1}},
      {{}, {"A1", "A2"}, {}},
      {{1, 0, -1, 0}, {"10", "15", "20"}, {2, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    auto f = MakeNumericFactor(10, 20, c.runs);
    f->ConvertToCategoric(kSubtypeNominal);
    EXPECT_EQ(Names(*f), c.names);
    EXPECT_EQ(f->levelCount, static_cast<int>(c.names.size()));
    ASSERT_EQ(f->RunValues().size(), c.levels.size());
    for (std::size_t r = 0; r < c.levels.size(); ++r) {
      if (c.levels[r] < 0)
        EXPECT_TRUE(IsMissing(f->RunValues()[r]));
      else
        EXPECT_EQ(f->RunValues()[r], c.levels[r]);
    }
  }

  // An ordinal subtype orders its contrasts by the values.
  auto g = MakeNumericFactor(10, 20, {-1, 0, 1});
  g->ConvertToCategoric(kSubtypeOrdinal);
  ExpectSameMatrix(*g->contrasts, MakePolynomialContrasts(OoFloatArray{10, 15, 20}));

  // A component shows its runs in actual units.
  auto m = std::make_shared<OoFactor>();
  m->name = "B";
  m->SetRange(0.1, 0.6, kFactorMixture);
  m->SetMixtureScales(1.0, 0.7, 0.0);
  m->push_back(0.0);
  m->push_back(0.5);
  m->ConvertToCategoric(kSubtypeNominal);
  EXPECT_EQ(Names(*m), (std::vector<std::string>{"0.1", "0.45"}));
}

// ---------------------------------------------------------------- dropping unused levels

TEST_F(FactorLevelsTest, DropUnusedLevelsRenumbersTheUsedOnes) {
  // Runs 0..3 are selected; run 4 (on A) is not.
  auto f = MakeCategoricFactor({"A", "B", "C", "D", "E"}, {2, 3, 2, 3, 0});
  EXPECT_TRUE(f->DropUnusedLevels(UseRuns({0, 1, 2, 3}), false, true));
  EXPECT_EQ(QueuedMessageCount(), 0u);
  EXPECT_EQ(f->levelCount, 2);
  EXPECT_TRUE(f->twoLevel);
  EXPECT_EQ(Names(*f), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(f->GetLevelIdByName("C"), 0);
  EXPECT_EQ(f->GetLevelIdByName("D"), 1);
  for (const char* dropped : {"A", "B", "E"}) EXPECT_GE(f->GetLevelIdByName(dropped), 2) << dropped;
  EXPECT_EQ(Values(f->RunValues()), (std::vector<double>{0, 1, 0, 1, static_cast<double>(f->GetLevelIdByName("A"))}));
  ExpectSameMatrix(*f->contrasts, MakeContrasts(2));
}

// Six levels, the runs at L1, L4 and L5: the unused L0 and L2, in list
// order, swap ids with the used levels of the largest ids at or above 3 (L5,
// then L4), L3 finds none left; then the used levels take 0, 1, 2 in list
// order. By hand: L0 5, L1 0, L2 4, L3 3, L4 1, L5 2.
TEST_F(FactorLevelsTest, DropUnusedLevelsSwapsTheUnusedWithTheLargestUsed) {
  auto f = MakeCategoricFactor({"L0", "L1", "L2", "L3", "L4", "L5"}, {1, 4, 5});
  EXPECT_TRUE(f->DropUnusedLevels(UseRuns({0, 1, 2}), false, false));
  EXPECT_EQ(f->levelCount, 3);
  const std::vector<int> expected{5, 0, 4, 3, 1, 2};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(f->GetLevelIdByName("L" + std::to_string(k)), expected[k]) << k;
  EXPECT_EQ(Values(f->RunValues()), (std::vector<double>{0, 1, 2}));
}

TEST_F(FactorLevelsTest, DropUnusedLevelsOrdinalAndTwoLevelFix) {
  // An ordinal factor keeps polynomial contrasts of the used levels.
  auto f = MakeCategoricFactor({"1", "2", "3", "5"}, {0, 1, 3, 1}, kSubtypeOrdinal);
  EXPECT_TRUE(f->DropUnusedLevels(UseRuns({0, 1, 2, 3}), false, false));
  EXPECT_EQ(f->levelCount, 3);
  EXPECT_EQ(Values(f->RunValues()), (std::vector<double>{0, 1, 2, 1}));
  ExpectSameMatrix(*f->contrasts, MakePolynomialContrasts(OoFloatArray{1, 2, 5}));

  // fixTwoLevel turns the -1/+1 column round.
  auto g = MakeCategoricFactor({"A", "B", "C"}, {0, 2});
  EXPECT_TRUE(g->DropUnusedLevels(UseRuns({0, 1}), true, false));
  EXPECT_EQ(g->levelCount, 2);
  EXPECT_EQ(g->contrasts->Get(0, 0), 1.0);
  EXPECT_EQ(g->contrasts->Get(1, 0), -1.0);
}

TEST_F(FactorLevelsTest, DropUnusedLevelsOneLevelAsks) {
  struct Case {
    int answer;
  };
  for (const Case c : {Case{1}, Case{0}}) {
    MessageBoxRecorder recorder(c.answer);
    const std::vector<OoMessageBoxRequest>& asked = recorder.boxes;
    auto f = MakeCategoricFactor({"A", "B", "C"}, {1, 1, 2});
    const auto entryContrasts = f->contrasts;
    EXPECT_FALSE(f->DropUnusedLevels(UseRuns({0, 1}), false, true));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].id, 196);
    EXPECT_EQ(asked[0].buttonKind, 2);
    EXPECT_NE(asked[0].text.find("one level for factor Catalyst"), std::string::npos) << asked[0].text;
    if (c.answer == 1) {
      EXPECT_TRUE(f->ignored);
      EXPECT_EQ(f->levelCount, 1);
      EXPECT_FALSE(f->twoLevel);
      ExpectSameMatrix(*f->contrasts, MakeContrasts(1));
      EXPECT_EQ(f->GetLevelIdByName("B"), 0);
      EXPECT_EQ(f->RunValues()[0], 0.0);
      EXPECT_EQ(f->RunValues()[2], static_cast<double>(f->GetLevelIdByName("C")));
    } else {
      EXPECT_FALSE(f->ignored);
      EXPECT_EQ(f->levelCount, 3);
      EXPECT_EQ(f->contrasts, entryContrasts);
      EXPECT_EQ(Ids(*f), (std::vector<int>{0, 1, 2}));
      EXPECT_EQ(Values(f->RunValues()), (std::vector<double>{1, 1, 2}));
    }
    ClearMessageQueue();
  }

  // Without asking, one level changes nothing; with fixTwoLevel it is kept.
  auto f = MakeCategoricFactor({"A", "B", "C"}, {1, 1});
  EXPECT_FALSE(f->DropUnusedLevels(UseRuns({0, 1}), false, false));
  EXPECT_EQ(QueuedMessageCount(), 0u);
  EXPECT_EQ(f->levelCount, 3);
  EXPECT_EQ(Values(f->RunValues()), (std::vector<double>{1, 1}));
  EXPECT_TRUE(f->DropUnusedLevels(UseRuns({0, 1}), true, true));
  EXPECT_EQ(f->levelCount, 1);
  EXPECT_EQ(Values(f->RunValues()), (std::vector<double>{0, 0}));
}

TEST_F(FactorLevelsTest, DropUnusedLevelsChangesNothing) {
  // Every level in use.
  auto all = MakeCategoricFactor({"A", "B", "C"}, {2, 0, 1});
  EXPECT_FALSE(all->DropUnusedLevels(UseRuns({0, 1, 2}), false, true));
  // Runs that are all missing, an empty selection, a factor that is not categoric.
  auto missing = MakeCategoricFactor({"A", "B", "C"}, {kMissingValue, kMissingValue, 1});
  EXPECT_FALSE(missing->DropUnusedLevels(UseRuns({0, 1}), false, true));
  auto empty = MakeCategoricFactor({"A", "B", "C"}, {0});
  EXPECT_FALSE(empty->DropUnusedLevels(UseRuns({}), false, true));
  auto numeric = MakeNumericFactor(0, 1, {0, 1});
  EXPECT_FALSE(numeric->DropUnusedLevels(UseRuns({0}), false, true));

  for (const auto& f : {all, missing, empty}) {
    EXPECT_EQ(f->levelCount, 3);
    EXPECT_EQ(Ids(*f), (std::vector<int>{0, 1, 2}));
    ExpectSameMatrix(*f->contrasts, MakeContrasts(3));
  }
  EXPECT_EQ(Values(all->RunValues()), (std::vector<double>{2, 0, 1}));
  EXPECT_EQ(QueuedMessageCount(), 0u);

  // A used run beyond the runs.
  auto f = MakeCategoricFactor({"A", "B", "C"}, {0, 1});
  EXPECT_THROW(f->DropUnusedLevels(UseRuns({0, 5}), false, true), std::out_of_range);
  EXPECT_EQ(f->levelCount, 3);
}

// Dropping levels renumbers the runs by their levels' entries. A run at a
// level the list does not name would keep its id past the new count (the
// first case: runs 0 and 5 of a three-level factor leave two levels, and 5
// stays 5); such a factor is refused as it is, whichever runs are selected.
// A factor whose runs name listed levels drops as before.
TEST_F(FactorLevelsTest, DropUnusedLevelsRefusesRunsAtUnnamedLevels) {
  const std::string runAt = "A run of factor Catalyst holds level ";
  const struct {
    std::vector<double> runs;
    std::vector<int> selected;
    std::string refusal;  // empty: dropped
  } cases[] = {
      {{0, 5, 0}, {0, 1}, runAt + "5, which the factor does not name."},
      {{0, 0, 5}, {0, 1}, runAt + "5, which the factor does not name."},
      {{0, 2.5, 2.5}, {0, 1}, runAt + "2.5, which the factor does not name."},
      {{2, -1, 2}, {0, 2}, runAt + "-1, which the factor does not name."},
      {{0, 2, 1}, {0, 1}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "run 1 at " << c.runs[1]);
    auto f = MakeCategoricFactor({"A", "B", "C"}, c.runs);
    if (c.refusal.empty()) {
      // A and C stay as ids 0 and 1 in list order; B leaves with id 2.
      EXPECT_TRUE(f->DropUnusedLevels(UseRuns(c.selected), false, false));
      EXPECT_EQ(f->levelCount, 2);
      EXPECT_EQ(Values(f->RunValues()), (std::vector<double>{0, 1, 2}));
      continue;
    }
    try {
      f->DropUnusedLevels(UseRuns(c.selected), false, false);
      ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.refusal);
    }
    EXPECT_EQ(f->levelCount, 3);
    EXPECT_EQ(Ids(*f), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Values(f->RunValues()), c.runs);
    ExpectSameMatrix(*f->contrasts, MakeContrasts(3));
  }
}

TEST_F(FactorLevelsTest, CollectUsedLevels) {
  auto f = MakeCategoricFactor({"A", "B", "C", "D"}, {3, kMissingValue, 1, 3, 0});
  EXPECT_EQ(f->CollectUsedLevels(UseRuns({0, 1, 2, 3})), (std::set<int>{1, 3}));
  EXPECT_TRUE(f->CollectUsedLevels(UseRuns({1})).empty());
}
