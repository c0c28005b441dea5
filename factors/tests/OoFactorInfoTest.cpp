/*
 * Checks the definition of a design factor and the conversions of its values between codings,
 * scales and display settings. The helpers build a numeric factor, a categoric one and a mixture
 * component, whose small fixed ranges let the expected values be worked out by hand. Math
 * preferences, display settings and the message queue are shared by the process, so the fixture
 * resets or restores them around each test. Conversions are linear maps derived from the factor's
 * range, and most later tests build on that: coded bounds, entry ranges and display values.
 */
#include "factors/factor/ContrastMatrices.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/MainFrameRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::MainFrameRecorder;
using testsupport::NoMainFrame;

namespace {

// A categoric factor with the names as levels (ids 0, 1, ...) and the
// standard contrasts.
OoFactorInfo MakeCategoric(const std::vector<std::string>& names, int subtype = kSubtypeNominal) {
  OoFactorInfo f;
  f.kind = kFactorCategoric;
  f.subtype = subtype;
  // Ids equal positions, which is why the tests can use a level's id and its index
  // interchangeably.
  for (std::size_t i = 0; i < names.size(); ++i) f.levels.Add(names[i], static_cast<int>(i));
  // Count, two-level mark and contrast matrix are separate fields, so all of them are set from the
  // same list of names to agree.
  f.levelCount = static_cast<int>(names.size());
  f.twoLevel = names.size() == 2;
  f.SetContrastMatrix(MakeContrasts(static_cast<int>(names.size())), false);
  return f;
}

OoFormat ParsedGeneral() {
  OoFormat f;
  f.Parse("General");
  return f;
}

OoFactorInfo MakeNumeric(double low, double high) {
  OoFactorInfo f;
  // Equal ends would mark the factor as held constant; the tests on division by zero rely on this.
  f.SetRange(low, high, kFactorNumeric);
  return f;
}

// Component with low 0.1, high 0.6, total 1, L-pseudo range 0.7, U-pseudo range 0.8.
OoFactorInfo MakeComponent(bool lPseudo = true) {
  OoFactorInfo f;
  f.SetRange(0.1, 0.6, kFactorMixture);
  // The ranges match what a total of 1 gives for the three components in SetMixtureTotalBothForms.
  f.SetMixtureScales(1.0, 0.7, 0.8);
  f.lPseudo = lPseudo;
  return f;
}

// Math preferences at their defaults, display settings restored, no frame.
class FactorTest : public testing::Test {
 protected:
  FactorTest() {
    GetMathPrefs().ResetToDefaults();
    ClearMessageQueue();
  }
  // Members are destroyed after this body, so the reset still runs without a main frame.
  ~FactorTest() override {
    GetMathPrefs().ResetToDefaults();
    ClearMessageQueue();
  }

 private:
  NoMainFrame m_noFrame;
  OoDisplaySettingsScope m_display;
};

}  // namespace

// ---------------------------------------------------------------- definitions

TEST_F(FactorTest, DefaultDefinition) {
  const OoFactorInfo f;
  EXPECT_EQ(f.kind, kFactorNumeric);
  EXPECT_EQ(f.low, -1.0);
  EXPECT_EQ(f.high, 1.0);
  EXPECT_EQ(f.levelCount, 2);
  EXPECT_FALSE(f.twoLevel);
  EXPECT_FALSE(f.heldConstant);
  EXPECT_FALSE(f.ignored);
  EXPECT_TRUE(f.lPseudo);
  // Even a default factor owns a matrix, with no rows and no columns, so the pointer is not null.
  ASSERT_TRUE(f.contrasts);
  EXPECT_EQ(f.contrasts->GetColumnCount(), 0u);
  EXPECT_EQ(f.contrasts->GetRowCount(), 0u);
  EXPECT_TRUE(f.name.empty());
  EXPECT_EQ(f.index, -1);
  EXPECT_EQ(f.format, ParsedGeneral());
  EXPECT_EQ(f.transform.kind, kTransformNone);
  EXPECT_EQ(f.subtype, kSubtypeUnset);
  EXPECT_EQ(f.changeClass, 0);
  EXPECT_EQ(f.mixtureTotal, 0.0);

  const OoFactor runs;
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(runs.kind, kFactorNumeric);
}

TEST_F(FactorTest, CopiesOwnTheirContrastMatrix) {
  OoFactorInfo a = MakeCategoric({"x", "y", "z"});
  a.name = "Catalyst";
  a.changeFlag2 = true;
  a.inverseCorrection = 0.25;
  const OoFactorInfo b(a);
  OoFactorInfo c;
  c = a;
  // Copy construction and assignment are separate paths, so both copies go through the same
  // checks.
  for (const OoFactorInfo* copy : {static_cast<const OoFactorInfo*>(&b), static_cast<const OoFactorInfo*>(&c)}) {
    EXPECT_NE(copy->contrasts.get(), a.contrasts.get());
    EXPECT_EQ(*copy->contrasts, *a.contrasts);
    EXPECT_EQ(copy->name, "Catalyst");
    EXPECT_TRUE(copy->changeFlag2);
    EXPECT_EQ(copy->levels, a.levels);
    EXPECT_EQ(copy->levelCount, 3);
    EXPECT_EQ(copy->inverseCorrection, 0.25);
  }
  // Changing the source after copying would show through in the copies if they shared its matrix.
  a.contrasts->Set(0, 0, 9.0);
  EXPECT_EQ(b.contrasts->Get(0, 0), 1.0);
  EXPECT_EQ(c.contrasts->Get(0, 0), 1.0);

  // An assignment that released its own matrix before copying from the source would lose it here.
  c = c;  // self-assignment keeps everything
  EXPECT_EQ(c.contrasts->Get(0, 0), 1.0);

  OoFactor runs(a);
  // Assigning run values replaces the values only; the definition copied from a, with its three
  // levels, stays.
  runs.assign({1.0, 0.0, 2.0});
  const OoFactor runsCopy(runs);
  EXPECT_EQ(runsCopy.RunValues(), runs.RunValues());
  EXPECT_NE(runsCopy.contrasts.get(), runs.contrasts.get());
  EXPECT_EQ(runsCopy.Definition().levelCount, 3);
}

TEST_F(FactorTest, SetRangeHoldsNearlyEqualEndsConstant) {
  OoFactorInfo f = MakeCategoric({"a", "b", "c"});
  f.format = OoFormat(3, 0);
  // The ends need not be identical: a gap of 1e-9 at 5 counts as none, while 0.001 counts as a
  // real range.
  f.SetRange(5.0, 5.0 + 1e-9, kFactorNumeric);
  EXPECT_TRUE(f.heldConstant);
  EXPECT_EQ(f.kind, kFactorNumeric);
  EXPECT_EQ(f.format, ParsedGeneral());
  // Turning the factor numeric discards what belonged to its levels, including the contrasts.
  EXPECT_EQ(f.levels.Count(), 0);
  EXPECT_EQ(f.contrasts->GetColumnCount(), 0u);
  EXPECT_EQ(f.levelCount, 2);
  EXPECT_FALSE(f.twoLevel);
  f.SetRange(5.0, 5.001, kFactorNumeric);
  EXPECT_FALSE(f.heldConstant);
  f.SetRange(0.0, 0.0, kFactorNumeric);
  EXPECT_TRUE(f.heldConstant);

  OoFactorInfo g = MakeCategoric({"a", "b"});
  g.heldConstant = true;
  // Unlike SetRange, this call keeps the levels, but it too clears the contrasts and lifts the
  // held-constant mark.
  g.SetNumericRange(2.0, 4.0);
  EXPECT_EQ(g.kind, kFactorNumeric);
  EXPECT_FALSE(g.heldConstant);
  EXPECT_EQ(g.levels.Count(), 2);  // levels are left alone
  EXPECT_EQ(g.contrasts->GetColumnCount(), 0u);

  g.ClearRange();
  // Clearing the range also changes the kind, so a numeric factor comes out categoric.
  EXPECT_EQ(g.kind, kFactorCategoric);
  EXPECT_EQ(g.low, 0.0);
  EXPECT_EQ(g.high, 0.0);
}

TEST_F(FactorTest, KindQueries) {
  OoFactorInfo f = MakeCategoric({"a", "b", "c"});
  // A discrete factor is stored as categoric but behaves as numeric. GetType(true) looks through
  // to the numeric kind, while false reports the stored one.
  f.subtype = kSubtypeDiscrete;
  EXPECT_EQ(f.GetType(true), 1);
  EXPECT_EQ(f.GetType(false), 0);
  // Writes the numeric kind into the factor itself; a nominal factor, as g below, is left alone.
  f.NormalizeDiscreteKind();
  EXPECT_EQ(f.kind, kFactorNumeric);
  OoFactorInfo g = MakeCategoric({"a", "b", "c"});
  g.NormalizeDiscreteKind();
  EXPECT_EQ(g.kind, kFactorCategoric);
  EXPECT_EQ(g.GetType(true), 0);

  EXPECT_EQ(FactorOrComponentWord(3), "Component");
  EXPECT_EQ(FactorOrComponentWord(0), "Factor");

  const char* const names[] = {
      "FactorType_Categorical", "FactorType_Numeric", "FactorType_Mixture", "FactorType_Mix2", "", ""};
  const int kinds[] = {0, 1, 2, 3, 7, -1};
  for (int i = 0; i < 6; ++i) {
    std::ostringstream out;
    StreamFactorType(out, kinds[i]);
    EXPECT_EQ(out.str(), names[i]) << kinds[i];
  }
}

TEST_F(FactorTest, DegreesOfFreedom) {
  OoFactorInfo numeric = MakeNumeric(0, 1);
  EXPECT_EQ(numeric.GetDegreesOfFreedom(), 1);
  numeric.heldConstant = true;
  EXPECT_EQ(numeric.GetDegreesOfFreedom(false), 0);
  // The argument asks for held or ignored factors to be counted as if they were active.
  EXPECT_EQ(numeric.GetDegreesOfFreedom(true), 1);
  numeric.heldConstant = false;
  numeric.levelCount = 1;
  EXPECT_EQ(numeric.GetDegreesOfFreedom(), 0);
  // A numeric factor costs one degree however many levels it has; only a single level brings it to
  // zero.
  numeric.levelCount = 5;
  EXPECT_EQ(numeric.GetDegreesOfFreedom(), 1);

  OoFactorInfo four = MakeCategoric({"a", "b", "c", "d"});
  // A categoric factor has one degree fewer than its levels: four levels give 3.
  EXPECT_EQ(four.GetDegreesOfFreedom(), 3);
  four.ignored = true;
  EXPECT_EQ(four.GetDegreesOfFreedom(false), 0);
  EXPECT_EQ(four.GetDegreesOfFreedom(true), 3);
  EXPECT_EQ(MakeCategoric({"a", "b"}).GetDegreesOfFreedom(), 1);
  EXPECT_EQ(MakeCategoric({"a"}).GetDegreesOfFreedom(), 0);  // the 1 x 1 matrix
  OoFactorInfo discrete = MakeCategoric({"a", "b", "c", "d"});
  discrete.subtype = kSubtypeDiscrete;
  // Four levels, yet a discrete factor counts as numeric and so costs one degree.
  EXPECT_EQ(discrete.GetDegreesOfFreedom(), 1);
}

TEST_F(FactorTest, SetMixtureTotalBothForms) {
  // The lows add up to 0.3 and the highs to 1.8. With total 1 the L-pseudo range is 1 - 0.3 = 0.7
  // and the U-pseudo range is 1.8 - 1 = 0.8.
  const double lows[] = {0.1, 0.2, 0.0}, highs[] = {0.6, 0.7, 0.5};
  std::vector<OoFactorInfo> values(4);
  std::vector<std::shared_ptr<OoFactor>> shared;
  for (int i = 0; i < 3; ++i) {
    values[static_cast<std::size_t>(i)].SetRange(lows[i], highs[i], kFactorMixture);
    shared.push_back(std::make_shared<OoFactor>(values[static_cast<std::size_t>(i)]));
  }
  // A range of 10 to 20 would upset both sums if factors of another kind were not left out.
  values[3].SetRange(10, 20, kFactorNumeric);
  shared.push_back(std::make_shared<OoFactor>(values[3]));

  SetMixtureTotal(values, 1.0, kFactorMixture);
  SetMixtureTotal(shared, 1.0, kFactorMixture);
  for (int i = 0; i < 3; ++i) {
    for (const OoFactorInfo* f : {static_cast<const OoFactorInfo*>(&values[static_cast<std::size_t>(i)]),
                                  static_cast<const OoFactorInfo*>(shared[static_cast<std::size_t>(i)].get())}) {
      EXPECT_EQ(f->mixtureTotal, 1.0);
      EXPECT_DOUBLE_EQ(f->lPseudoRange, 0.7);
      EXPECT_DOUBLE_EQ(f->uPseudoRange, 0.8);
    }
  }
  EXPECT_EQ(values[3].mixtureTotal, 0.0);
  EXPECT_EQ(shared[3]->lPseudoRange, 0.0);

  // Another kind touches nothing of these.
  SetMixtureTotal(values, 5.0, kFactorMixture2);
  EXPECT_EQ(values[0].mixtureTotal, 1.0);
}

TEST_F(FactorTest, NumberFormats) {
  OoFactorInfo f = MakeNumeric(0, 1);
  f.SetFormat(OoFormat(2, 0));
  EXPECT_EQ(f.GetNumberFormat(false), OoFormat(2, 0));
  OoFormat coded;
  coded.Parse("0.000");
  // Coded numbers do not use the factor's own format; theirs comes from the math preferences.
  EXPECT_EQ(f.GetNumberFormat(true), coded);
  EXPECT_EQ(OoMathPrefs::GetCodedFormat(), coded);
  // Categoric values are level ids, so they are shown without decimals.
  OoFormat whole;
  whole.Parse("0");
  EXPECT_EQ(MakeCategoric({"a", "b"}).GetNumberFormat(true), whole);
}

TEST_F(FactorTest, SquaredDistance) {
  // The shorter array sets the length: 3 * 3 + 4 * 4 = 25, and the 100 is ignored.
  EXPECT_EQ(SquaredDistance(OoFloatArray{1.0, 2.0}, OoFloatArray{4.0, 6.0, 100.0}), 25.0);
  EXPECT_EQ(SquaredDistance(OoFloatArray{}, OoFloatArray{4.0}), 0.0);
}

TEST_F(FactorTest, ChangeFlagsNotifyOnlyWhileTheFirstIsClear) {
  MainFrameRecorder frame;
  // A reference, so messages recorded later show up in it without another lookup.
  const std::vector<OoFrameMessage>& posted = frame.messages;
  OoFactorInfo f;
  f.SetChangeFlag(2, true);
  // Setting a flag that is already set notifies again: what silences a notification is flag 1, not
  // the flag's own state.
  f.SetChangeFlag(2, true);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].message, 1037u);
  EXPECT_EQ(posted[0].wParam, 1u);
  EXPECT_TRUE(posted[0].posted);
  f.SetChangeFlag(3, false);  // clearing never notifies
  f.SetChangeFlag(4, true);   // flag 4 never notifies
  EXPECT_EQ(posted.size(), 2u);
  EXPECT_TRUE(f.changeFlag4);
  f.SetChangeFlag(1, true);  // notifies: flag 1 was clear before the store
  EXPECT_EQ(posted.size(), 3u);
  // With flag 1 set, none of these three calls notifies, though the flags themselves are still
  // stored.
  f.SetChangeFlag(2, true);
  f.SetChangeFlag(3, true);
  f.SetChangeFlag(1, true);
  EXPECT_EQ(posted.size(), 3u);
  EXPECT_TRUE(f.GetChangeFlag(1));
  EXPECT_TRUE(f.GetChangeFlag(3));
  EXPECT_FALSE(f.GetChangeFlag(5));
}

// ---------------------------------------------------------------- codings

TEST_F(FactorTest, CodingNamesAndUnitsSpec) {
  const char* const names[] = {"Actual", "Coded", "L_Pseudo", "Real", "U_Pseudo", "???", "???"};
  const int codes[] = {0, 1, 2, 3, 4, 5, -1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(CodingName(codes[i]), names[i]);

  const OoUnitsSpec spec;
  EXPECT_EQ(spec.numericCoding, 1);
  EXPECT_EQ(spec.mixtureCoding, 2);
  EXPECT_EQ(spec.categoricCoding, 1);
  EXPECT_FALSE(spec.offset);
  // The offset mark takes part in the comparison, so two specs with equal codings can still
  // differ.
  EXPECT_TRUE(OoUnitsSpec(1, 2, 1, false) != OoUnitsSpec(1, 2, 1, true));
  EXPECT_FALSE(OoUnitsSpec(1, 2, 1, false) != spec);
  OoUnitsSpec other(0, 3, 0, true);
  other.Assign(spec);
  EXPECT_EQ(other, spec);
}

TEST_F(FactorTest, DisplaySettingsSettersAnswerThePreviousValue) {
  // Known starting values are needed because the setters answer whatever was set before.
  SetDisplayScale(0);
  SetProcessDisplayCoding(0);
  SetMixtureDisplayCoding(0);
  EXPECT_EQ(SetProcessDisplayCoding(1), 0);
  EXPECT_EQ(SetProcessDisplayCoding(0), 1);
  EXPECT_EQ(SetMixtureDisplayCoding(3), 0);
  EXPECT_EQ(GetMixtureDisplayCoding(), 3);
  EXPECT_EQ(SetDisplayScale(1), 0);
  EXPECT_EQ(GetDisplayScale(), 1);
  EXPECT_EQ(GetDisplayCodingForKind(2), 3);
  EXPECT_EQ(GetDisplayCodingForKind(3), 3);
  EXPECT_EQ(GetDisplayCodingForKind(1), 0);
  EXPECT_EQ(GetDisplayCodingName(0), "Actual");
  // The argument is a factor kind, not a coding: kind 2 is a mixture and shows its display coding
  // 3, whereas CodingName(2) gives L_Pseudo.
  EXPECT_EQ(GetDisplayCodingName(2), "Real");
  EXPECT_EQ(MakeComponent().GetDisplayCoding(), 3);
}

TEST_F(FactorTest, NumericConversions) {
  const OoFactorInfo f = MakeNumeric(10, 20);
  EXPECT_EQ(f.ConvertUnits(15, kCodingActual, kCodingCoded), 0.0);
  EXPECT_EQ(f.ConvertUnits(20, kCodingActual, kCodingCoded), 1.0);
  // Values outside the range are extrapolated, not clamped: 25 lies two half-widths above the
  // middle, 15.
  EXPECT_DOUBLE_EQ(f.ConvertUnits(25, kCodingActual, kCodingCoded), 2.0);
  EXPECT_EQ(f.ConvertUnits(-1, kCodingCoded, kCodingActual), 10.0);
  EXPECT_EQ(f.DefaultToActual(0.5), 17.5);
  EXPECT_TRUE(IsMissing(f.ConvertUnits(kMissingValue, kCodingActual, kCodingCoded)));
  double scale = 0, offset = 0;
  f.GetCodingScaleOffset(kCodingActual, kCodingCoded, scale, offset);
  // A width of 10 covers two coded units, so the scale is 2 / 10, and the middle must map to zero:
  // 0.2 * 15 - 3 = 0.
  EXPECT_DOUBLE_EQ(scale, 0.2);
  EXPECT_DOUBLE_EQ(offset, -3.0);
  EXPECT_EQ(f.GetCodingMap(kCodingCoded, kCodingActual), OoCodingMap(5.0, 15.0));
  // Pairs the table does not list pass the value unchanged.
  EXPECT_EQ(f.ConvertUnits(0.3, kCodingCoded, kCodingLPseudo), 0.3);
  EXPECT_EQ(f.ConvertUnits(0.3, kCodingLPseudo, kCodingUPseudo), 0.3);
  EXPECT_EQ(f.ConvertUnits(0.3, 7, kCodingActual), 0.3);
  EXPECT_EQ(f.GetDefaultCoding(), kCodingCoded);
}

TEST_F(FactorTest, ComponentConversions) {
  const OoFactorInfo f = MakeComponent();
  // L-pseudo is (x - 0.1) / 0.7 and grows with x, while U-pseudo is (0.6 - x) / 0.8 and runs the
  // other way, so U-pseudo 1 lands at -0.2. Real equals actual because the total is 1.
  struct Case {
    double x;
    int from, to;
    double expected;
  } const cases[] = {
      {0.1, kCodingActual, kCodingLPseudo, 0.0},  {0.8, kCodingActual, kCodingLPseudo, 1.0},
      {0.6, kCodingActual, kCodingUPseudo, 0.0},  {0.5, kCodingActual, kCodingReal, 0.5},
      {1.0, kCodingLPseudo, kCodingReal, 0.8},    {0.5, kCodingReal, kCodingActual, 0.5},
      {0.0, kCodingUPseudo, kCodingActual, 0.6},  {0.8, kCodingReal, kCodingLPseudo, 1.0},
      {0.6, kCodingReal, kCodingUPseudo, 0.0},    {1.0, kCodingUPseudo, kCodingReal, -0.2},
      {0.5, kCodingLPseudo, kCodingActual, 0.45},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(f.ConvertUnits(c.x, c.from, c.to), c.expected, 1e-15) << c.x << " " << c.from << "->" << c.to;
  // Snapped values are exact.
  EXPECT_EQ(f.ConvertUnits(0.8, kCodingActual, kCodingLPseudo), 1.0);
  EXPECT_EQ(f.ConvertUnits(0.1, kCodingActual, kCodingLPseudo), 0.0);
  EXPECT_EQ(f.GetDefaultCoding(), kCodingLPseudo);
  EXPECT_EQ(MakeComponent(false).GetDefaultCoding(), kCodingUPseudo);
}

TEST_F(FactorTest, CategoricValuesAreLevelIdsInEveryCoding) {
  const OoFactorInfo f = MakeCategoric({"a", "b", "c"});
  for (int from = 0; from < 5; ++from)
    for (int to = 0; to < 5; ++to) EXPECT_EQ(f.ConvertUnits(2, from, to), 2.0);
  double scale = 0, offset = 0;
  f.GetCodingScaleOffset(kCodingActual, kCodingCoded, scale, offset);
  EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(offset, 0.0);
  // A discrete numeric factor converts through its range.
  OoFactorInfo discrete = MakeNumeric(0, 10);
  discrete.subtype = kSubtypeDiscrete;
  discrete.kind = kFactorCategoric;
  // Although stored as categoric, a discrete factor is not passed through unchanged: 10 is the top
  // of 0 to 10, so it becomes 1.
  EXPECT_EQ(discrete.ConvertUnits(10, kCodingActual, kCodingCoded), 1.0);
}

TEST_F(FactorTest, NonFiniteConversionsGiveTheMissingValue) {
  // Held constant: low equals high, so actual -> coded divides by zero.
  const OoFactorInfo held = MakeNumeric(5, 5);
  EXPECT_TRUE(IsMissing(held.ConvertUnits(5, kCodingActual, kCodingCoded)));
  EXPECT_TRUE(IsMissing(held.ConvertUnits(6, kCodingActual, kCodingCoded)));
  // The other way there is nothing to divide by: a half-width of zero maps coded values to 5.
  EXPECT_EQ(held.ConvertUnits(0, kCodingCoded, kCodingActual), 5.0);
  EXPECT_TRUE(IsMissing(held.Change(6, 0, 0, kCodingActual, kCodingCoded)));
  // Mixture scales never set.
  OoFactorInfo unset;
  unset.SetRange(0, 1, kFactorMixture);
  EXPECT_TRUE(IsMissing(unset.ConvertUnits(0.5, kCodingActual, kCodingLPseudo)));
  EXPECT_TRUE(IsMissing(unset.ConvertUnits(0.5, kCodingActual, kCodingReal)));
  EXPECT_TRUE(IsMissing(unset.GetCodedHigh()));
  // The map itself is as computed.
  double scale = 0, offset = 0;
  held.GetCodingScaleOffset(kCodingActual, kCodingCoded, scale, offset);
  // Only ConvertUnits and Change turn a non-finite result into the missing value, so code that
  // uses the scale itself has to expect infinity.
  EXPECT_TRUE(std::isinf(scale));
}

TEST_F(FactorTest, ChangeBetweenScalesAndCodings) {
  // Stored on the log10 scale: the range 0 .. 2 is 1 .. 100 on the original scale.
  OoFactorInfo f = MakeNumeric(0, 2);
  MakeTransform(f.transform, kTransformBase10Log, false, 0.0, 0.0);
  // Coded 0 on the transformed scale is log10 = 1, so 10 on the original scale.
  EXPECT_NEAR(f.Change(0, kScaleTransformed, kScaleOriginal, kCodingCoded, kCodingActual), 10.0, 1e-12);
  EXPECT_NEAR(f.Change(100, kScaleOriginal, kScaleTransformed, kCodingActual, kCodingCoded), 1.0, 0.0);
  // Without a change of scale only the coding changes: coded 0.5 on 0 to 2 is 1.5, still a
  // logarithm.
  EXPECT_EQ(f.Change(0.5, kScaleTransformed, kScaleTransformed, kCodingCoded, kCodingActual), 1.5);
  EXPECT_TRUE(IsMissing(f.Change(kMissingValue, kScaleTransformed, kScaleOriginal, kCodingCoded, kCodingActual)));
  // Outside the transformation's domain: missing.
  EXPECT_TRUE(IsMissing(f.Change(-1, kScaleOriginal, kScaleTransformed, kCodingActual, kCodingCoded)));

  // Coded values exist on the transformed scale only, so pairing them with the original scale
  // throws, even where start and end are the same.
  struct Throws {
    int fromScale, toScale, fromCoding, toCoding;
    const char* text;
  } const throwing[] = {
      {1, 0, 1, 0, "OoFactorInfo::Change, not a legal start combo."},
      {1, 1, 1, 1, "OoFactorInfo::Change, not a legal start combo."},
      {0, 1, 0, 1, "OoFactorInfo::Change, not a legal end combo."},
  };
  for (const Throws& t : throwing) {
    try {
      f.Change(0.5, t.fromScale, t.toScale, t.fromCoding, t.toCoding);
      // Reached only when nothing was thrown, so a missing exception counts as a failure.
      ADD_FAILURE() << t.text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), t.text);
    }
  }
  // A scale that does not exist is handled differently from an illegal pair: it gives the missing
  // value and does not throw.
  for (double x : {0.0, 0.5, -3.0}) {
    EXPECT_TRUE(IsMissing(f.Change(x, 2, 0, 0, 1))) << x;
    EXPECT_TRUE(IsMissing(f.Change(x, 0, 2, 1, 0))) << x;
  }
}

TEST_F(FactorTest, DisplayConversionsFollowTheSettings) {
  const OoFactorInfo f = MakeNumeric(10, 20);
  SetDisplayScale(0);
  SetProcessDisplayCoding(kCodingActual);
  // Coded 0.5 is half of the half-width above the middle: 15 + 2.5 = 17.5.
  EXPECT_EQ(f.DefaultToDisplay(0.5), 17.5);
  EXPECT_EQ(f.DisplayToDefault(15), 0.0);
  SetProcessDisplayCoding(kCodingCoded);
  EXPECT_EQ(f.DefaultToDisplay(0.5), 0.5);
  // Coded on the original scale is no legal end.
  SetDisplayScale(1);
  EXPECT_THROW(f.DefaultToDisplay(0.5), std::runtime_error);
}

TEST_F(FactorTest, LegalCoding) {
  const OoFactorInfo numeric = MakeNumeric(0, 1);
  // Pseudo and real codings belong to components, so a numeric factor falls back to coded; actual
  // is legal for both.
  EXPECT_EQ(numeric.LegalCoding(3), 1);
  EXPECT_EQ(numeric.LegalCoding(2), 1);
  EXPECT_EQ(numeric.LegalCoding(4), 1);
  EXPECT_EQ(numeric.LegalCoding(1), 1);
  EXPECT_EQ(numeric.LegalCoding(0), 0);
  // A component has no coded form, so the request becomes its own pseudo coding, here U-pseudo as
  // lPseudo is false.
  EXPECT_EQ(MakeComponent(false).LegalCoding(1), 4);
  EXPECT_EQ(MakeComponent(true).LegalCoding(1), 2);
  EXPECT_EQ(MakeComponent(true).LegalCoding(3), 3);
  EXPECT_EQ(MakeComponent(true).LegalCoding(0), 0);
  EXPECT_EQ(MakeCategoric({"a", "b"}).LegalCoding(0), 0);
}

TEST_F(FactorTest, CodedBounds) {
  EXPECT_EQ(MakeNumeric(10, 20).GetCodedLow(), -1.0);
  EXPECT_EQ(MakeNumeric(10, 20).GetCodedHigh(), 1.0);
  const OoFactorInfo l = MakeComponent(true);
  EXPECT_EQ(l.GetCodedLow(), 0.0);
  EXPECT_NEAR(l.GetCodedHigh(), 0.5 / 0.7, 1e-15);
  const OoFactorInfo u = MakeComponent(false);
  EXPECT_EQ(u.GetCodedLow(), 0.0);
  // U-pseudo runs downwards, so the largest coded value comes from the low limit: (0.6 - 0.1) /
  // 0.8.
  EXPECT_NEAR(u.GetCodedHigh(), 0.5 / 0.8, 1e-15);
  // A high below the L-pseudo floor gives 0, not a negative bound.
  OoFactorInfo below = MakeComponent(true);
  // Lies under the low limit 0.1, so the plain formula would give -0.05 / 0.7.
  below.high = 0.05;
  EXPECT_EQ(below.GetCodedHigh(), 0.0);
  // The bounds of a categoric factor are its first and last level ids, 0 and 3 for four levels.
  EXPECT_EQ(MakeCategoric({"a", "b", "c", "d"}).GetCodedHigh(), 3.0);
  EXPECT_EQ(MakeCategoric({"a", "b", "c", "d"}).GetCodedLow(), 0.0);
  EXPECT_EQ(MakeCategoric({"a", "b"}).GetCodedHigh(), 1.0);
  EXPECT_EQ(MakeCategoric({"a"}).GetCodedHigh(), 0.0);
}

TEST_F(FactorTest, EntryRanges) {
  const OoFloatRange numeric = MakeNumeric(10, 20).GetEntryRange(kCodingActual);
  // Entry may go as far as five coded units either way: 15 - 5 * 5 = -10 and 15 + 5 * 5 = 40.
  EXPECT_DOUBLE_EQ(numeric.low, -10.0);
  EXPECT_DOUBLE_EQ(numeric.high, 40.0);
  EXPECT_EQ(RangeWidth(numeric), 50.0);
  const OoFloatRange coded = MakeNumeric(10, 20).GetEntryRange(kCodingCoded);
  EXPECT_EQ(coded.low, -5.0);
  EXPECT_EQ(coded.high, 5.0);
  const OoFloatRange pseudo = MakeComponent().GetEntryRange(kCodingUPseudo);
  EXPECT_EQ(pseudo.low, 0.0);
  EXPECT_EQ(pseudo.high, 1.0);
  const OoFloatRange actual = MakeComponent().GetEntryRange(kCodingActual);
  EXPECT_EQ(actual.low, 0.1);
  EXPECT_EQ(actual.high, 0.6);
  const OoFloatRange levels = MakeCategoric({"a", "b", "c"}).GetEntryRange(kCodingActual);
  EXPECT_EQ(levels.low, 0.0);
  EXPECT_EQ(levels.high, 2.0);
}

TEST_F(FactorTest, CheckCodedLimit) {
  // The limit itself is allowed on both sides, and a missing value is not a violation.
  EXPECT_TRUE(CheckCodedLimit(5, true));
  EXPECT_TRUE(CheckCodedLimit(-5, true));
  EXPECT_TRUE(CheckCodedLimit(kMissingValue, true));
  EXPECT_EQ(QueuedMessageCount(), 0u);
  // With false the caller gets the answer alone; no message is queued.
  EXPECT_FALSE(CheckCodedLimit(-5.01, false));
  EXPECT_EQ(QueuedMessageCount(), 0u);
  EXPECT_FALSE(CheckCodedLimit(7, true));
  ASSERT_EQ(QueuedMessageCount(), 1u);
  // Taking the message also removes it, which the count of zero at the end depends on.
  const auto message = TakeNextQueuedMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->id, 81);
  // Finding the text at position 0 is a starts-with test, so the message may go on after this
  // sentence.
  EXPECT_EQ(message->text.rfind("Value [7.00] is outside valid range for coded values [-5.00 .. 5.00].", 0), 0u)
      << message->text;

  // The limit is read from the preferences at each call, so 7 passes as soon as the maximum is 10;
  // the fixture resets the preference afterwards.
  GetMathPrefs().SetValue(OoMathPrefs::kCodedMaximum, OoValue(10.0));
  EXPECT_TRUE(CheckCodedLimit(7, true));
  EXPECT_EQ(QueuedMessageCount(), 0u);
}
