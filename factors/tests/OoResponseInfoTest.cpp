/*
 * Pins down the behaviour of response definitions and of responses, which add an array of run
 * values to a definition. The ignored runs are kept as run indices beside the values, so inserting
 * or removing runs has to move both together. Other tests cover setting and reading one run,
 * random filling, number formats and display filters, copying, and reordering by a permutation.
 * Some results depend on state outside the response: the message queue, the thread's random
 * generator and the main frame, which a test must clear, seed or start recording before the calls
 * it watches.
 */
#include "factors/response/OoResponse.h"

#include "factors/response/OoStepwiseChoices.h"
#include "factors/filters/OoFnLinearXY.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "testsupport/MainFrameRecorder.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::MainFrameRecorder;

namespace {

// Turns the sorted array into a plain vector, so that tests can compare contents and order with a
// literal list.
std::vector<int> Ignored(const OoResponseInfo& r) {
  OoSortableArray<int> out;
  r.GetIgnoredRuns(out);
  return {out.begin(), out.end()};
}

// Fills only the run values; flags, ignored runs and the rest of the definition keep their initial
// state.
OoResponse MakeResponse(std::initializer_list<double> values) {
  OoResponse r;
  r.assign(values.begin(), values.end());
  return r;
}

TEST(OoResponseInfoTest, NewDefinitionHasInitialValues) {
  const OoResponseInfo r;
  EXPECT_EQ(r.name, "Untitled");
  EXPECT_EQ(r.type, 0);
  EXPECT_EQ(r.format, OoFormat::General());
  EXPECT_TRUE(r.GetModel().IsEmpty());
  EXPECT_TRUE(r.GetCoxModel().IsEmpty());
  EXPECT_FALSE(r.hasModel);
  EXPECT_FALSE(r.HasIgnoredRuns());
  EXPECT_TRUE(IsMissing(r.delta));
  EXPECT_TRUE(IsMissing(r.sigma));
  EXPECT_TRUE(IsMissing(r.GetPropGrandMean()));
  EXPECT_TRUE(IsMissing(r.GetPropDelta()));
  EXPECT_TRUE(IsMissing(r.GetPropRunVarPercent()));
  // The largest signed 32-bit integer is the initial value here, where the floating-point
  // properties around it start as missing.
  EXPECT_EQ(r.GetPropSamplesPerRun(), 2147483647);
  EXPECT_EQ(r.GetEstimationMethod(), 0);
  EXPECT_EQ(r.GetPowerResponseType(), 0);
  EXPECT_EQ(r.transform.kind, kTransformNone);
  EXPECT_TRUE(r.curvature);
  EXPECT_EQ(r.calcType, 0);
  EXPECT_FALSE(r.hierarchicalActual);
  EXPECT_FALSE(r.GetPoeFlag());
  EXPECT_EQ(r.poeFormat, OoFormat());
  EXPECT_TRUE(r.GetCoxReferencePoint().empty());
  EXPECT_EQ(r.GetAnalysisTraits(), nullptr);
  EXPECT_FALSE(r.IsSimulated());
  EXPECT_FALSE(r.IsResponseModelReady());

  const OoStepwiseChoices& s = r.GetSelectionSettings();
  EXPECT_EQ(s.method, 0);
  EXPECT_EQ(s.criterion, 1);
  EXPECT_TRUE(IsMissing(s.alphaIn));
  EXPECT_TRUE(IsMissing(s.alphaOut));
  EXPECT_TRUE(s.byDegree);
}

TEST(OoResponseInfoTest, ShiftIgnoredRuns) {
  struct Case {
    int position;
    int delta;
    std::vector<int> expected;
  };
  // A positive delta moves ignored runs at or after the position up. A negative one drops those in
  // the deleted stretch and moves later ones down: with {4, -2} run 4 is dropped, run 7 becomes 5
  // and run 1 stays. The stretch may reach past the last ignored run, as in {0, -10}.
  const Case cases[] = {
      {4, 2, {1, 6, 9}},   // two runs inserted at 4
      {4, -2, {1, 5}},     // runs 4 and 5 deleted
      {8, -2, {1, 4, 7}},  // deleted after the last ignored run
      {0, 1, {2, 5, 8}},   // inserted before every run
      {1, -1, {3, 6}},     // the first ignored run deleted
      {0, -10, {}},        // every run deleted
      {7, 0, {1, 4, 7}},   // nothing inserted
  };
  for (const Case& c : cases) {
    OoResponseInfo r;
    // The shift works in place, so each case needs a fresh definition with the same three runs.
    for (int run : {1, 4, 7}) r.IgnoreRun(run);
    r.ShiftIgnoredRuns(c.position, c.delta);
    EXPECT_EQ(Ignored(r), c.expected) << c.position << " " << c.delta;
  }
}

TEST(OoResponseInfoTest, IgnoreAndUnignoreRuns) {
  OoResponseInfo r;
  r.IgnoreRun(3);
  r.IgnoreRun(0);
  // Ignoring a run twice must not enter it twice, or a single UnignoreRun could leave it ignored.
  // The list also stays sorted although 3 was added before 0.
  r.IgnoreRun(3);
  EXPECT_EQ(Ignored(r), (std::vector<int>{0, 3}));
  EXPECT_TRUE(r.IsRunIgnored(3));
  EXPECT_FALSE(r.IsRunIgnored(1));
  r.UnignoreRun(1);  // absent: nothing happens
  r.UnignoreRun(3);
  EXPECT_EQ(Ignored(r), (std::vector<int>{0}));
  r.UnignoreRun(0);
  EXPECT_FALSE(r.HasIgnoredRuns());
}

TEST(OoResponseTest, InsertAndRemoveRunsMoveValuesAndIgnoredRuns) {
  OoResponse r = MakeResponse({10, 11, 12, 13, 14, 15, 16, 17});
  for (int run : {1, 4, 7}) r.IgnoreRun(run);
  // New runs start at 0.0 and not as missing. Ignored runs 4 and 7 lie at or behind the insertion
  // point and become 6 and 9.
  r.InsertRuns(4, 2);
  EXPECT_EQ(std::vector<double>(r.begin(), r.end()), (std::vector<double>{10, 11, 12, 13, 0, 0, 14, 15, 16, 17}));
  EXPECT_EQ(Ignored(r), (std::vector<int>{1, 6, 9}));
  r.RemoveRuns(4, 2);
  EXPECT_EQ(std::vector<double>(r.begin(), r.end()), (std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(Ignored(r), (std::vector<int>{1, 4, 7}));
  // Clipped at the end of the array.
  r.RemoveRuns(6, 5);
  // Only runs 6 and 7 exist from position 6 on, so two of the five requested are removed, and
  // ignored run 7 goes with them.
  EXPECT_EQ(r.size(), 6u);
  EXPECT_EQ(Ignored(r), (std::vector<int>{1, 4}));
  // A position equal to the size is valid and appends.
  r.InsertRuns(6, 1);
  EXPECT_EQ(r.size(), 7u);
  EXPECT_EQ(r[6], 0.0);
}

TEST(OoResponseTest, SetRunValue) {
  // The queue is not owned by the response, so older messages must go before the one taken below
  // can be credited to this test.
  ClearMessageQueue();
  OoResponse r = MakeResponse({5.0, kMissingValue});

  // Text that is not a number is refused with a false result and a queued message, and the old
  // value stays.
  EXPECT_FALSE(r.SetRunValue(0, OoValue("abc")));
  const auto message = TakeNextQueuedMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->id, 56);
  EXPECT_EQ(message->text, "Value must be numeric.");
  EXPECT_EQ(r[0], 5.0);

  // Equal within sqrt(3e-12): stored, flags left alone.
  EXPECT_TRUE(r.SetRunValue(0, OoValue(5.0 * (1 + 1e-7))));
  // The value moved by 5e-7, below the limit of about 1.73e-6, so it does not count as a change
  // even though the new value is stored.
  EXPECT_FALSE(r.changeFlag1);
  EXPECT_FALSE(r.changeFlag2);
  EXPECT_EQ(r[0], 5.0 * (1 + 1e-7));

  EXPECT_TRUE(r.SetRunValue(1, OoValue(7.5)));
  EXPECT_EQ(r[1], 7.5);
  EXPECT_TRUE(r.changeFlag1);
  EXPECT_TRUE(r.changeFlag2);

  // Text that reads as a number is a number.
  EXPECT_TRUE(r.SetRunValue(1, OoValue("2.25")));
  EXPECT_EQ(r[1], 2.25);

  EXPECT_THROW(r.SetRunValue(2, OoValue(1.0)), std::out_of_range);
  // The bad index is reported by the exception alone. The count also shows that no successful call
  // above queued a message.
  EXPECT_EQ(QueuedMessageCount(), 0u);
}

TEST(OoResponseTest, SetRunValueOnEquationResponseStoresNothing) {
  OoResponse r = MakeResponse({1.0});
  r.SetResponseType(kResponseEquation);
  // The result is true although the value is not stored, so a caller cannot take true to mean that
  // the run changed.
  EXPECT_TRUE(r.SetRunValue(0, OoValue(5.0)));
  EXPECT_EQ(r[0], 1.0);
  EXPECT_FALSE(r.changeFlag1);
}

TEST(OoResponseTest, GetRunValue) {
  const OoResponse r = MakeResponse({3.5});
  OoValue v;
  r.GetRunValue(0, v);
  EXPECT_EQ(v.ToDouble(), 3.5);
  // Reading outside the array yields a missing value, for an index past the end as well as a
  // negative one, whereas SetRunValue throws past the end.
  r.GetRunValue(1, v);
  EXPECT_TRUE(IsMissing(v.ToDouble()));
  r.GetRunValue(-1, v);
  EXPECT_TRUE(IsMissing(v.ToDouble()));
}

TEST(OoResponseTest, FillRandom) {
  SeedThreadRng(12345);
  OoResponse r = MakeResponse({1.0, kMissingValue, 3.0, kMissingValue});
  // With false only missing values are filled; runs that already have a value keep it.
  r.FillRandom(false);
  EXPECT_EQ(r[0], 1.0);
  EXPECT_EQ(r[2], 3.0);
  EXPECT_FALSE(IsMissing(r[1]));
  EXPECT_FALSE(IsMissing(r[3]));
  EXPECT_EQ(r.CountMissingValues(), 0);
  EXPECT_TRUE(r.changeFlag1);
  EXPECT_TRUE(r.changeFlag2);

  // Mean 100 and standard deviation 5 from the thread's generator.
  OoResponse many;
  many.assign(4000, 0.0);
  // Zeros are not missing, so only the true argument gets them replaced.
  many.FillRandom(true);
  double sum = 0.0, squares = 0.0;
  for (double x : many) sum += x;
  const double mean = sum / many.size();
  for (double x : many) squares += (x - mean) * (x - mean);
  // The tolerances are wide for 4000 values: the standard error of the mean is 5 / sqrt(4000),
  // about 0.08, and that of the standard deviation is about 0.06.
  EXPECT_NEAR(mean, 100.0, 0.5);
  EXPECT_NEAR(std::sqrt(squares / (many.size() - 1)), 5.0, 0.3);

  // The same seed gives the same values.
  SeedThreadRng(12345);
  // The long fill above has moved the generator on, hence the new seed. The gaps must also sit in
  // the same places for the draws to match.
  OoResponse again = MakeResponse({1.0, kMissingValue, 3.0, kMissingValue});
  again.FillRandom(false);
  EXPECT_EQ(again[1], r[1]);
  EXPECT_EQ(again[3], r[3]);
}

TEST(OoResponseTest, CountMissingValues) {
  EXPECT_EQ(MakeResponse({}).CountMissingValues(), 0);
  EXPECT_EQ(MakeResponse({kMissingValue, 1.0, kMissingValue}).CountMissingValues(), 2);
}

TEST(OoResponseInfoTest, NumberFormatFollowsScaleModeForTransformedResponse) {
  OoResponseInfo r;
  r.format = OoFormat(2, OoFormat::kGeneral);
  OoFormat three;
  three.Parse("0.000");
  EXPECT_EQ(r.GetNumberFormat(0), r.format);  // untransformed: always its own
  // From here on the scale mode matters: mode 0 gives the three-decimal format and mode 1 the
  // response's own.
  MakeTransform(r.transform, kTransformSquareRoot, false, 0.0, 0.0);
  EXPECT_EQ(r.GetNumberFormat(0), three);
  // Guards the test itself: if the two formats were equal, the checks around it could not tell the
  // modes apart.
  EXPECT_NE(three, r.format);
  EXPECT_EQ(r.GetNumberFormat(1), r.format);
}

TEST(OoResponseInfoTest, TransformOfDefinitionAndOfModelFunction) {
  OoResponseInfo r;
  OoTransform log10;
  MakeTransform(log10, kTransformBase10Log, false, 0.0, 0.0);
  r.SetTransform(log10);
  EXPECT_EQ(r.GetTransform().kind, kTransformBase10Log);
  OoFnLinearXY function;
  // Static, so the transform reaches a model function without a definition being involved.
  OoResponseInfo::SetFnTransform(function, r.GetTransform());
  EXPECT_EQ(function.outputTransform.kind, kTransformBase10Log);
}

TEST(OoResponseInfoTest, Label) {
  OoResponseInfo r;
  r.SetName("Yield");
  EXPECT_EQ(r.GetLabel(0), "R1:Yield");
  // The argument is a zero-based index and the label counts from one, so 11 gives R12.
  EXPECT_EQ(r.GetLabel(11), "R12:Yield");
}

TEST(OoResponseInfoTest, FilterShowsTheResponseFormat) {
  OoResponseInfo r;
  r.format.Parse("0.00");
  const OoRef<OoFilter> filter = r.MakeFilter();
  ASSERT_TRUE(filter.Get() != nullptr);
  EXPECT_EQ(filter->GetFormat(), r.format);
  // Tiny values of either sign are shown as exactly 0, while 4e-12 passes unchanged, so the cut
  // lies between 2e-12 and 4e-12. It keeps rounding residue out of the display.
  EXPECT_EQ(filter->ToDisplay(2e-12), 0.0);
  EXPECT_EQ(filter->ToDisplay(-2e-12), 0.0);
  EXPECT_EQ(filter->ToDisplay(4e-12), 4e-12);
  EXPECT_EQ(filter->FormatValue(2e-12), r.format.Format(0.0));
  EXPECT_EQ(filter->FormatValue(1.234), r.format.Format(1.234));
  EXPECT_EQ(filter->FromDisplay(7.0), 7.0);
  EXPECT_EQ(filter->ParseText("2.5"), 2.5);
  EXPECT_EQ(filter->ParseText(" 2.5 "), 2.5);
  EXPECT_TRUE(IsMissing(filter->ParseText("abc")));
  EXPECT_FALSE(filter->HasChoices());
  const OoFloatRange pair(1.0, 2.0);
  EXPECT_EQ(filter->ToDisplayPair(pair).low, 1.0);
  EXPECT_EQ(filter->FromDisplayPair(pair).high, 2.0);
}

TEST(ApplyPermutationTest, ReordersAlongCycles) {
  struct Case {
    std::vector<double> values;
    std::vector<int> permutation;
    std::vector<double> expected;
  };
  // Element j of the result is the old element at permutation[j]: {2, 0, 1} turns 1, 2, 3 into 3,
  // 1, 2. Reading it the other way, as the target place of each element, would give 2, 3, 1. An
  // invalid permutation must be noticed before the first move, since the values have to come back
  // untouched.
  const Case cases[] = {
      {{1, 2, 3}, {2, 0, 1}, {3, 1, 2}},
      {{1, 2, 3}, {1, 2, 0}, {2, 3, 1}},
      {{1, 2, 3, 4}, {1, 0, 3, 2}, {2, 1, 4, 3}},
      {{1, 2, 3, 4, 5}, {4, 3, 0, 2, 1}, {5, 4, 1, 3, 2}},
      {{1, 2, 3}, {0, 1, 2}, {1, 2, 3}},
      {{1, 2, 3}, {2, 0}, {1, 2, 3}},     // another length: unchanged
      {{1, 2, 3}, {0, 0, 1}, {1, 2, 3}},  // not a permutation: unchanged
      {{1, 2, 3}, {0, 1, 3}, {1, 2, 3}},  // index outside: unchanged
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    OoFloatArray values;
    values.assign(c.values.begin(), c.values.end());
    OoSortableArray<int> permutation;
    permutation.assign(c.permutation.begin(), c.permutation.end());
    ApplyPermutation(values, permutation);
    EXPECT_EQ(std::vector<double>(values.begin(), values.end()), c.expected);
  }
}

TEST(ApplyPermutationTest, MatchesDirectGatherOnLongPermutation) {
  SeedThreadRng(7);
  const int n = 200;
  std::vector<int> p(n);
  for (int i = 0; i < n; ++i) p[i] = i;
  // Shuffles by swaps alone, so p stays a valid permutation. RandomIndex(i + 1) yields 0 to i,
  // which lets an element stay where it is.
  for (int i = n - 1; i > 0; --i) std::swap(p[i], p[RandomIndex(i + 1)]);
  OoFloatArray values;
  for (int i = 0; i < n; ++i) values.push_back(i * 1.5);
  OoSortableArray<int> permutation;
  permutation.assign(p.begin(), p.end());
  ApplyPermutation(values, permutation);
  // Multiples of 1.5 this small are exact in binary and differ from one another, so exact
  // comparison finds any misplaced element.
  for (int j = 0; j < n; ++j) EXPECT_EQ(values[j], p[j] * 1.5);
}

TEST(OoResponseInfoTest, SetModelSetsHasModel) {
  OoResponseInfo r;
  r.SetModel(OoUserModel("A B AB"));
  EXPECT_TRUE(r.hasModel);
  EXPECT_EQ(r.GetModel().GetTermCount(), 3);
  r.SetCoxModel(OoUserModel("A"));
  // Clears both models together, and hasModel has to follow.
  r.ResetModels();
  EXPECT_FALSE(r.hasModel);
  EXPECT_TRUE(r.GetModel().IsEmpty());
  EXPECT_TRUE(r.GetCoxModel().IsEmpty());
}

TEST(OoResponseInfoTest, EstimationMethodRefreshesTreeOnlyOnChange) {
  // Must exist before the calls below, because it collects the messages sent to the main frame.
  MainFrameRecorder frame;
  OoResponseInfo r;
  // The method is 0 from the start, so asking for a refresh sends nothing.
  r.SetEstimationMethod(0, true);
  EXPECT_TRUE(frame.messages.empty());
  // A real change, but with false it stays silent; only a change together with true posts the
  // refresh.
  r.SetEstimationMethod(3, false);
  EXPECT_EQ(r.GetEstimationMethod(), 3);
  EXPECT_TRUE(frame.messages.empty());
  r.SetEstimationMethod(2, true);
  EXPECT_EQ(r.GetEstimationMethod(), 2);
  ASSERT_EQ(frame.messages.size(), 1u);
  EXPECT_EQ(frame.messages[0].message, static_cast<std::uint32_t>(kMsgRefreshNodeTree));
}

TEST(OoResponseInfoTest, CopySharesNothingOwned) {
  // Fields are moved away from their initial values, for example criterion 0 instead of 1 and
  // curvature off instead of on, so that one skipped by the copy would show.
  OoResponse source = MakeResponse({1.0, 2.0, 3.0});
  source.SetName("Yield");
  source.units = "g";
  source.SetStdDev(0.75);
  source.changeFlag4 = true;
  source.SetModel(OoUserModel("A B"));
  source.SetCoxModel(OoUserModel("A"));
  MakeTransform(source.transform, kTransformNaturalLog, false, 0.0, 0.0);
  source.IgnoreRun(2);
  source.SetSelectionMethod(3);
  source.SetSelectionCriterion(0);
  source.SetAlphaIn(0.1);
  source.SetAlphaOut(0.15);
  source.delta = 2.0;
  source.sigma = 1.0;
  source.curvature = false;
  source.calcType = 2;
  source.hierarchicalActual = true;
  source.SetPoeFlag(true);
  source.SetPropSamplesPerRun(50);
  source.SetPropGrandMean(0.3);
  source.SetPropDelta(0.1);
  source.SetPropRunVarPercent(5.0);
  source.SetPowerResponseType(1);
  source.SetEstimationMethod(3);
  const OoFloatArray point{0.2, 0.3, 0.5};
  source.SetCoxReferencePoint(&point);

  OoResponse copy(source);
  EXPECT_EQ(copy.name, "Yield");
  EXPECT_EQ(copy.units, "g");
  EXPECT_EQ(copy.stdDev, 0.75);
  EXPECT_TRUE(copy.changeFlag4);
  EXPECT_EQ(copy.GetModel(), source.GetModel());
  EXPECT_EQ(copy.GetCoxModel().GetTermCount(), 1);
  EXPECT_TRUE(copy.hasModel);
  EXPECT_EQ(copy.transform.kind, kTransformNaturalLog);
  EXPECT_EQ(Ignored(copy), (std::vector<int>{2}));
  EXPECT_EQ(copy.GetSelectionSettings(), source.GetSelectionSettings());
  EXPECT_EQ(copy.GetSelectionSettings().method, 3);
  EXPECT_EQ(copy.delta, 2.0);
  EXPECT_EQ(copy.sigma, 1.0);
  EXPECT_FALSE(copy.curvature);
  EXPECT_EQ(copy.calcType, 2);
  EXPECT_TRUE(copy.hierarchicalActual);
  EXPECT_TRUE(copy.GetPoeFlag());
  EXPECT_EQ(copy.GetPropSamplesPerRun(), 50);
  EXPECT_EQ(copy.GetPropGrandMean(), 0.3);
  EXPECT_EQ(copy.GetPropDelta(), 0.1);
  EXPECT_EQ(copy.GetPropRunVarPercent(), 5.0);
  EXPECT_EQ(copy.GetPowerResponseType(), 1);
  EXPECT_EQ(copy.GetEstimationMethod(), 3);
  EXPECT_EQ(copy.GetCoxReferencePoint().size(), 3u);
  EXPECT_EQ(std::vector<double>(copy.begin(), copy.end()), (std::vector<double>{1, 2, 3}));

  // Changing the copy and then reading the source reveals shared storage, which the equality
  // checks above cannot.
  copy.SetModel(OoUserModel("A B C"));
  copy.SetCoxModel(OoUserModel());
  MakeTransform(copy.transform, kTransformNone, false, 0.0, 0.0);
  copy.IgnoreRun(0);
  copy.SetSelectionMethod(1);
  copy[0] = 9.0;
  EXPECT_EQ(source.GetModel().GetTermCount(), 2);
  EXPECT_EQ(source.GetCoxModel().GetTermCount(), 1);
  EXPECT_EQ(source.transform.kind, kTransformNaturalLog);
  EXPECT_EQ(Ignored(source), (std::vector<int>{2}));
  EXPECT_EQ(source.GetSelectionSettings().method, 3);
  EXPECT_EQ(source[0], 1.0);

  // Assignment, and self-assignment leaving everything in place.
  OoResponse target;
  target = source;
  EXPECT_EQ(target.GetModel(), source.GetModel());
  // An assignment that released its owned models before reading the right-hand side would lose
  // both terms here.
  target = target;
  EXPECT_EQ(target.GetModel().GetTermCount(), 2);
  EXPECT_EQ(target.size(), 3u);
}

}  // namespace

// The file's flag and change flag 4 are one: both follow every switch, and
// neither tells the main frame the document changed.
TEST(OoResponseInfoTest, EnteredStdDevSetsBothFlags) {
  OoResponse response = MakeResponse({1.0, 2.0});
  EXPECT_FALSE(response.IsStdDevEntered());
  EXPECT_FALSE(response.GetChangeFlag(4));
  response.SetStdDevEntered(true);
  EXPECT_TRUE(response.IsStdDevEntered());
  EXPECT_TRUE(response.stdDevEntered);
  EXPECT_TRUE(response.GetChangeFlag(4));
  // Flag 1, which SetRunValue raises for a changed value, stays clear: switching the entered state
  // is not an edit of the run data.
  EXPECT_FALSE(response.GetChangeFlag(1));
  OoResponse copy(response);
  EXPECT_TRUE(copy.IsStdDevEntered());
  EXPECT_TRUE(copy.GetChangeFlag(4));
  response.SetStdDevEntered(false);
  EXPECT_FALSE(response.stdDevEntered);
  EXPECT_FALSE(response.GetChangeFlag(4));
}
