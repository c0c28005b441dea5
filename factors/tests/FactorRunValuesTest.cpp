/*
 * Checks how a factor's run values are stored, shown and entered under different display codings,
 * and how they are collected into a matrix. The helpers push values straight into a factor in
 * stored form: coded for numeric factors, pseudo values for components, level ids for categoric
 * ones. Tests then pick a display coding and go through GetDisplayValue or SetRunValue, which
 * convert between the stored and the displayed form. The coding, the preferences and the message
 * queue live outside the factor, so a test has to set the coding before it reads or enters a
 * value. Later tests cover snapping to discrete levels and BuildFactorValueMatrix, whose columns
 * are runs and whose rows are factors or contrasts.
 */
#include "factors/factor/ContrastMatrices.h"
#include "factors/factor/FactorValueMatrix.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"

#include "factors/response/OoPreanalysis.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/MainFrameRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::NoMainFrame;

namespace {

class FactorRunValuesTest : public testing::Test {
 protected:
  // Preferences and queued messages outlive a single test, so they are reset on the way in and
  // again on the way out. Members are constructed before this body and destroyed after the
  // destructor's body, so both resets run while m_noFrame and m_display exist.
  FactorRunValuesTest() {
    GetMathPrefs().ResetToDefaults();
    ClearMessageQueue();
  }
  ~FactorRunValuesTest() override {
    GetMathPrefs().ResetToDefaults();
    ClearMessageQueue();
  }

  // The ids of the queued messages, taken off the queue.
  static std::vector<int> TakeMessages() {
    // Emptying the queue keeps expectations independent: in NumericEntry the second call returns
    // just 81, where an undrained queue would still hold 56 in front of it.
    std::vector<int> ids;
    while (auto m = TakeNextQueuedMessage()) ids.push_back(m->id);
    return ids;
  }

 private:
  NoMainFrame m_noFrame;
  OoDisplaySettingsScope m_display;
};

// The range is given in actual units but the runs are coded, with low at -1 and high at +1. With
// 10 .. 20, a run of 0.5 stands for 15 + 0.5 * 5 = 17.5.
std::shared_ptr<OoFactor> MakeNumeric(double low, double high, const std::vector<double>& runs) {
  auto f = std::make_shared<OoFactor>();
  f->name = "Temperature";
  f->SetNumericRange(low, high);
  for (double v : runs) f->push_back(v);
  return f;
}

// Runs are zero-based level ids, so 0 selects the first name. Two-level factors may also hold -1
// for the first level, which several tests rely on.
std::shared_ptr<OoFactor> MakeCategoric(const std::vector<std::string>& names, const std::vector<double>& runs) {
  auto f = std::make_shared<OoFactor>();
  f->name = "Catalyst";
  f->subtype = kSubtypeNominal;
  OoStringArray list;
  for (const std::string& n : names) list.push_back(n);
  f->MakeCategoricNamed(static_cast<int>(names.size()), list);
  for (double v : runs) f->push_back(v);
  return f;
}

// An L-pseudo component, 0.1 .. 0.6 in a mixture of total 1 (pseudo range 0.7).
std::shared_ptr<OoFactor> MakeComponent(const std::vector<double>& runs) {
  auto f = std::make_shared<OoFactor>();
  f->name = "Water";
  // Stored runs are pseudo values measured from the low: actual = 0.1 + 0.7 * stored. The upper
  // limit 0.6 is therefore stored as 0.5 / 0.7, not as 1.
  f->SetRange(0.1, 0.6, kFactorMixture);
  f->SetMixtureScales(1.0, 0.7, 0.4);
  for (double v : runs) f->push_back(v);
  return f;
}

// The kind check is non-fatal, so a wrong kind is reported and the conversion still runs. A
// missing numeric run also arrives as a double, which callers test with IsMissing.
double Shown(const OoFactor& f, int i) {
  OoValue out;
  f.GetDisplayValue(i, out);
  EXPECT_EQ(out.Kind(), kValueDouble);
  return out.ToDouble();
}

// Categoric runs come back as text in the coded display too, where the text is a contrast row in
// braces.
std::string ShownText(const OoFactor& f, int i) {
  OoValue out;
  f.GetDisplayValue(i, out);
  EXPECT_EQ(out.Kind(), kValueText);
  return out.ToString();
}

}  // namespace

// ---------------------------------------------------------------- numeric factors

TEST_F(FactorRunValuesTest, NumericDisplay) {
  auto f = MakeNumeric(10, 20, {0.5, 1e-13, kMissingValue});
  SetProcessDisplayCoding(kCodingActual);
  EXPECT_DOUBLE_EQ(Shown(*f, 0), 17.5);
  EXPECT_TRUE(IsMissing(Shown(*f, 2)));
  SetProcessDisplayCoding(kCodingCoded);
  EXPECT_DOUBLE_EQ(Shown(*f, 0), 0.5);
  // Exact equality is intended: the stored 1e-13 is shown as a plain 0 rather than as rounding
  // noise.
  EXPECT_EQ(Shown(*f, 1), 0.0);

  OoValue out;
  EXPECT_THROW(f->GetDisplayValue(3, out), std::out_of_range);
  EXPECT_THROW(f->GetDisplayValue(-1, out), std::out_of_range);
}

TEST_F(FactorRunValuesTest, NumericEntry) {
  auto f = MakeNumeric(10, 20, {0.5});
  SetProcessDisplayCoding(kCodingActual);

  // Entry is read in the display coding and stored coded: (15 - 15) / 5 = 0. The stored value
  // moves from 0.5 to 0, so both change flags are raised.
  EXPECT_TRUE(f->SetRunValue(0, OoValue("15")));
  EXPECT_EQ(f->RunValues()[0], 0.0);
  EXPECT_TRUE(f->changeFlag1);
  EXPECT_TRUE(f->changeFlag2);

  // Text that is no number is refused with message 56, and the run keeps its previous value.
  EXPECT_FALSE(f->SetRunValue(0, OoValue("abc")));
  EXPECT_EQ(TakeMessages(), (std::vector<int>{56}));
  EXPECT_EQ(f->RunValues()[0], 0.0);

  // Coded 13 is beyond the coded maximum 5: message 81, queued once.
  EXPECT_FALSE(f->SetRunValue(0, OoValue("80")));
  EXPECT_EQ(TakeMessages(), (std::vector<int>{81}));
  EXPECT_EQ(f->RunValues()[0], 0.0);

  EXPECT_TRUE(f->SetRunValue(0, OoValue(12.5)));
  EXPECT_DOUBLE_EQ(f->RunValues()[0], -0.5);
  // The factor has a single run, so index 1 is out of range. Entry does not append runs.
  EXPECT_THROW(f->SetRunValue(1, OoValue(12.5)), std::out_of_range);
}

TEST_F(FactorRunValuesTest, ChangeFlagsOnlyForARealChange) {
  auto f = MakeNumeric(10, 20, {0.0});
  SetProcessDisplayCoding(kCodingCoded);
  // Success and change are separate results: entering the value already stored returns true but
  // leaves the flags down.
  EXPECT_TRUE(f->SetRunValue(0, OoValue(0.0)));
  EXPECT_FALSE(f->changeFlag1);
  EXPECT_TRUE(f->SetRunValue(0, OoValue(1e-7)));
  EXPECT_TRUE(f->changeFlag1);
  EXPECT_TRUE(f->changeFlag2);
  f->SetChangeFlag(1, false);
  f->SetChangeFlag(2, false);
  // This differs from the stored 1e-7 by about 1e-14, which counts as no change, while the earlier
  // step from 0 to 1e-7 did count. The flags had to be lowered first, since they stay up once
  // raised.
  EXPECT_TRUE(f->SetRunValue(0, OoValue(1e-7 * (1 + 1e-7))));
  EXPECT_FALSE(f->changeFlag1);
  EXPECT_FALSE(f->changeFlag2);
  // A value below 3e-12 is stored as 0.
  EXPECT_TRUE(f->SetRunValue(0, OoValue(2e-12)));
  EXPECT_EQ(f->RunValues()[0], 0.0);
}

// ---------------------------------------------------------------- components

TEST_F(FactorRunValuesTest, ComponentEntryAndDisplay) {
  // The second run is built backwards from an actual amount of -0.00001, slightly below zero, to
  // exercise the clamp in the display.
  auto f = MakeComponent({0.0, (-0.00001 - 0.1) / 0.7});
  SetMixtureDisplayCoding(kCodingActual);

  EXPECT_TRUE(f->SetRunValue(0, OoValue("0.6")));
  EXPECT_NEAR(f->RunValues()[0], 0.5 / 0.7, 1e-15);
  EXPECT_NEAR(Shown(*f, 0), 0.6, 1e-15);

  // 0.7 lies above the high of 0.6, so entry fails with message 61 and the stored 0.5 / 0.7 stays
  // as it was.
  EXPECT_FALSE(f->SetRunValue(0, OoValue("0.7")));
  auto message = TakeNextQueuedMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->id, 61);
  EXPECT_EQ(message->text, "Value [0.7] is outside valid range [0.1 .. 0.6] for factor Water.");
  EXPECT_NEAR(f->RunValues()[0], 0.5 / 0.7, 1e-15);

  // Just inside the slack of 1e-8 of the range.
  EXPECT_TRUE(f->SetRunValue(0, OoValue(0.6 + 1e-9)));

  // A component never shows a negative value.
  EXPECT_EQ(Shown(*f, 1), 0.0);
  SetMixtureDisplayCoding(kCodingReal);
  EXPECT_EQ(Shown(*f, 1), 0.0);
}

// A component without a name is named by its letter in the range message.
TEST_F(FactorRunValuesTest, ARangeMessageNamesAnUnnamedComponentByItsLetter) {
  struct Case {
    const char* name;
    int index;
    const char* text;
  };
  // Index counts from 0, so 1 gives B and 2 gives C. A name of blanks counts as no name, and a
  // real name takes precedence over the letter.
  for (const Case c : {Case{"", 1, "Value [0.7] is outside valid range [0.1 .. 0.6] for factor B."},
                       Case{"  ", 2, "Value [0.7] is outside valid range [0.1 .. 0.6] for factor C."},
                       Case{"Water", 0, "Value [0.7] is outside valid range [0.1 .. 0.6] for factor Water."}}) {
    auto f = MakeComponent({0.0});
    f->name = c.name;
    f->index = c.index;
    SetMixtureDisplayCoding(kCodingActual);
    EXPECT_FALSE(f->SetRunValue(0, OoValue("0.7")));
    auto message = TakeNextQueuedMessage();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, c.text);
  }
}

TEST_F(FactorRunValuesTest, HeldComponentShowsItsLow) {
  auto f = MakeComponent({0.3});
  f->low = 0.2;
  f->heldConstant = true;
  f->SetMixtureScales(2.0, 0.7, 0.4);
  struct Case {
    int coding;
    double shown;
  };
  // The stored 0.3 is ignored while the component is held. The low of 0.2 is shown instead: 0 as a
  // pseudo value, 0.2 as an actual amount, and 0.2 / 2.0 = 0.1 as a share of the total.
  for (const Case c : {Case{kCodingLPseudo, 0.0}, Case{kCodingActual, 0.2}, Case{kCodingReal, 0.1}}) {
    SetMixtureDisplayCoding(c.coding);
    EXPECT_DOUBLE_EQ(Shown(*f, 0), c.shown) << c.coding;
  }

  // A held component stores 0 until a positive value frees it.
  SetMixtureDisplayCoding(kCodingLPseudo);
  EXPECT_TRUE(f->SetRunValue(0, OoValue(0.0)));
  EXPECT_TRUE(f->heldConstant);
  EXPECT_EQ(f->RunValues()[0], 0.0);
  EXPECT_TRUE(f->SetRunValue(0, OoValue(0.25)));
  EXPECT_FALSE(f->heldConstant);
  EXPECT_DOUBLE_EQ(f->RunValues()[0], 0.25);
}

// ---------------------------------------------------------------- categoric factors

TEST_F(FactorRunValuesTest, TwoLevelCategoric) {
  auto f = MakeCategoric({"Low", "High"}, {-1, 0, 1, kMissingValue});
  SetProcessDisplayCoding(kCodingActual);
  EXPECT_EQ(ShownText(*f, 0), "Low");
  // Ids 0 and -1 both mean the first level here, and a missing run is shown as empty text.
  EXPECT_EQ(ShownText(*f, 1), "Low");
  EXPECT_EQ(ShownText(*f, 2), "High");
  EXPECT_EQ(ShownText(*f, 3), "");

  // Coded display: the level's contrast row; a stored -1 is the first level.
  SetProcessDisplayCoding(kCodingCoded);
  EXPECT_EQ(ShownText(*f, 0), "{ -1 }");
  EXPECT_EQ(ShownText(*f, 2), "{ 1 }");

  SetProcessDisplayCoding(kCodingActual);
  EXPECT_TRUE(f->SetRunValue(0, OoValue("High")));
  EXPECT_EQ(f->RunValues()[0], 1.0);
  // An unknown level name is accepted and makes the run missing without a message, unlike a
  // numeric factor, which refuses unreadable text.
  EXPECT_TRUE(f->SetRunValue(1, OoValue("Medium")));
  EXPECT_TRUE(IsMissing(f->RunValues()[1]));
  EXPECT_EQ(QueuedMessageCount(), 0u);

  SetProcessDisplayCoding(kCodingCoded);
  // A typed contrast row is matched back to its level and stored as the id 0, not as the coded -1.
  EXPECT_TRUE(f->SetRunValue(1, OoValue("{ -1 }")));
  EXPECT_EQ(f->RunValues()[1], 0.0);
}

TEST_F(FactorRunValuesTest, CategoricLevelsBeyondTheCount) {
  auto f = MakeCategoric({"A", "B", "C", "D", "E"}, {7, 1});
  // Lowering the count keeps the names beyond it, which is why "E" can still be found below. The
  // contrasts are replaced to match the three levels, and the stored 7 has no level to show.
  f->SetLevelCount(3);
  f->SetContrastMatrix(MakeContrasts(3), false);
  SetProcessDisplayCoding(kCodingActual);
  EXPECT_EQ(ShownText(*f, 0), "Missing");
  EXPECT_EQ(ShownText(*f, 1), "B");

  // Typing the level of id 4 makes five levels, with contrasts for them all.
  EXPECT_TRUE(f->SetRunValue(0, OoValue("E")));
  EXPECT_EQ(f->RunValues()[0], 4.0);
  EXPECT_EQ(f->levelCount, 5);
  EXPECT_FALSE(f->twoLevel);
  // Columns are levels and rows are contrasts, one fewer than the levels, which also gives the 4
  // degrees of freedom.
  EXPECT_EQ(f->contrasts->GetColumnCount(), 5u);
  EXPECT_EQ(f->contrasts->GetRowCount(), 4u);
  EXPECT_EQ(f->GetDegreesOfFreedom(), 4);
}

TEST_F(FactorRunValuesTest, RemapRunValues) {
  auto f = MakeNumeric(0, 10, {1, 2, 3, kMissingValue, 2.000000000001});
  OoFactorInfo& definition = *f;
  // The pairs are applied to the original values in one pass: 1 becomes 2 and 2 becomes 1.
  // Replacing one pair after the other would turn 1 into 2 and back into 1. Matching allows a
  // small tolerance, so 2.000000000001 also becomes 1, while 3 and the missing run have no pair
  // and stay.
  definition.RemapRunValues(OoFloatArray{1, 2}, OoFloatArray{2, 1});  // virtual
  const std::vector<double> expected = {2, 1, 3, kMissingValue, 1};
  ASSERT_EQ(f->RunValues().size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(f->RunValues()[r], expected[r]) << r;
}

// ---------------------------------------------------------------- nearest level

TEST_F(FactorRunValuesTest, NearestLevelValue) {
  OoFactorInfo f;
  f.levelValues = OoFloatArray{-1, 0, 1};
  struct Case {
    double x, lo, hi, nearest;
  };
  const Case cases[] = {
      {0.4, -1, 1, 0}, {0.5, -1, 1, 1}, {-0.5, -1, 1, 0}, {5, 2, 3, 5}, {-3, -1, 0, -1}, {0.9, -1, 0.5, 0},
  };
  // Only levels within lo .. hi are candidates: 0.9 with an upper limit of 0.5 goes to 0, not 1.
  // Ties go to the higher level, so 0.5 gives 1 and -0.5 gives 0. With no level in the limits, as
  // for 5 in 2 .. 3, the value is returned unchanged.
  for (const Case& c : cases) EXPECT_EQ(f.NearestLevelValue(c.x, c.lo, c.hi), c.nearest) << c.x;
  OoFactorInfo none;
  EXPECT_EQ(none.NearestLevelValue(0.3, -1, 1), 0.3);
}

TEST_F(FactorRunValuesTest, SnapToLevelInTheDisplayCoding) {
  OoFactorInfo f;
  // The ends 10 and 30 become levels along with 20, so 26 can snap to 30. With the limit at 25
  // that level drops out and 26 falls back to 20.
  f.MakeDiscrete(10, 30, OoFloatArray{20});
  f.NormalizeDiscreteKind();
  SetProcessDisplayCoding(kCodingActual);
  EXPECT_DOUBLE_EQ(f.SnapToLevel(24, 10, 30), 20);
  EXPECT_DOUBLE_EQ(f.SnapToLevel(26, 10, 30), 30);
  EXPECT_DOUBLE_EQ(f.SnapToLevel(26, 10, 25), 20);
  SetProcessDisplayCoding(kCodingCoded);
  // Value and limits are taken in the current coding, where the levels are -1, 0 and 1. Under
  // kCodingReal the value passes through without snapping.
  EXPECT_DOUBLE_EQ(f.SnapToLevel(0.4, -1, 1), 0);
  SetProcessDisplayCoding(kCodingReal);
  EXPECT_DOUBLE_EQ(f.SnapToLevel(0.4, -1, 1), 0.4);
}

// ---------------------------------------------------------------- factor value matrix

TEST_F(FactorRunValuesTest, FactorValueMatrix) {
  const std::vector<std::shared_ptr<OoFactor>> factors = {MakeNumeric(0, 1, {-1, 1, 0, 0.5}),
                                                          MakeCategoric({"a", "b", "c"}, {0, 1, 2, 1})};
  // Rows: the numeric values, then the two contrast columns of the levels.
  const double expanded[3][4] = {{-1, 1, 0, 0.5}, {1, 0, -1, 0}, {0, 1, -1, 1}};
  // The last argument expands categoric factors into contrasts. Level a gives (1, 0), b gives (0,
  // 1) and c gives (-1, -1), so the runs a, b, c, b read 1, 0, -1, 0 in the first contrast row.
  // Get takes the column first, then the row.
  const OoMatrix m = BuildFactorValueMatrix(factors, nullptr, false, true);
  ASSERT_EQ(m.GetRowCount(), 3u);
  ASSERT_EQ(m.GetColumnCount(), 4u);
  for (std::uint64_t r = 0; r < 3; ++r)
    for (std::uint64_t j = 0; j < 4; ++j) EXPECT_EQ(m.Get(j, r), expanded[r][j]) << r << ", " << j;

  const double plain[2][4] = {{-1, 1, 0, 0.5}, {0, 1, 2, 1}};
  const OoMatrix p = BuildFactorValueMatrix(factors, nullptr, false, false);
  ASSERT_EQ(p.GetRowCount(), 2u);
  ASSERT_EQ(p.GetColumnCount(), 4u);
  for (std::uint64_t r = 0; r < 2; ++r)
    for (std::uint64_t j = 0; j < 4; ++j) EXPECT_EQ(p.Get(j, r), plain[r][j]) << r << ", " << j;

  EXPECT_EQ(BuildFactorValueMatrix({}, nullptr, false, true).GetRowCount(), 0u);
}

TEST_F(FactorRunValuesTest, FactorValueMatrixOfUsedRuns) {
  const std::vector<std::shared_ptr<OoFactor>> factors = {MakeNumeric(0, 1, {-1, 1, 0, 0.5})};
  OoPreanalysis rows;
  rows.usedRuns = {3, 0, 2};
  // Each order belongs to the run at the same position: run 3 has order 2, run 0 order 3 and run 2
  // order 1. Sorted, the runs are taken as 2, 3, 0, giving 0, 0.5, -1; unsorted they keep the
  // listed order 3, 0, 2.
  rows.usedRunOrders = {2, 3, 1};
  rows.usedRunCount = 3;
  struct Case {
    bool sorted;
    std::vector<double> values;
  };
  for (const Case& c : {Case{false, {0.5, -1, 0}}, Case{true, {0, 0.5, -1}}}) {
    const OoMatrix m = BuildFactorValueMatrix(factors, &rows, c.sorted, true);
    ASSERT_EQ(m.GetColumnCount(), 3u);
    for (std::uint64_t j = 0; j < 3; ++j) EXPECT_EQ(m.Get(j, 0), c.values[j]) << c.sorted << ", " << j;
  }
  // The factor has runs 0 to 3, so run 4 must throw instead of reading past the end.
  rows.usedRuns = {3, 0, 4};
  EXPECT_THROW(BuildFactorValueMatrix(factors, &rows, false, true), std::out_of_range);
}

TEST_F(FactorRunValuesTest, FactorValueMatrixTwoLevelAndHeldFactors) {
  // A two-level factor holding the coded settings -1 and +1 gives its
  // contrast values, expanded or not; a held factor takes no row when expanded.
  auto twoLevel = MakeCategoric({"Low", "High"}, {-1, 1, 0, kMissingValue});
  auto held = MakeNumeric(5, 5, {0, 0, 0, 0});
  held->heldConstant = true;
  const std::vector<std::shared_ptr<OoFactor>> factors = {twoLevel, held};

  const OoMatrix expanded = BuildFactorValueMatrix(factors, nullptr, false, true);
  ASSERT_EQ(expanded.GetRowCount(), 1u);
  const OoMatrix plain = BuildFactorValueMatrix(factors, nullptr, false, false);
  ASSERT_EQ(plain.GetRowCount(), 2u);
  for (const OoMatrix* m : {&expanded, &plain}) {
    EXPECT_EQ(m->Get(0, 0), -1.0);
    EXPECT_EQ(m->Get(1, 0), 1.0);
    // The stored 0 is the id of the first level and so gives the same contrast, -1, as the stored
    // -1. A missing run stays missing.
    EXPECT_EQ(m->Get(2, 0), -1.0);
    EXPECT_TRUE(IsMissing(m->Get(3, 0)));
  }
  EXPECT_EQ(plain.Get(0, 1), 0.0);
}
