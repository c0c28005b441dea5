// Computed models: unit conversion before evaluation, non-finite values,
// emptiness, zero-term dropping, invalidation and deep copies; the standard
// error model with and without a bound evaluator; OoUserModel::EraseTerm.
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/tests/CommaLocale.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "model/functions/OoMuCompModel.h"
#include "model/functions/OoPredictionEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// The correction matters only when a point is converted between units with and without the offset;
// the other tests leave it at 0.
OoFactorInfo Numeric(double inverseCorrection = 0.0) {
  OoFactorInfo f;
  f.inverseCorrection = inverseCorrection;
  return f;
}

// A factor with three levels takes two model columns, and so two coefficients, which the zero-term
// test depends on.
OoFactorInfo Categoric(int levels) {
  OoFactorInfo f;
  f.MakeCategoric(levels, true);
  return f;
}

// Gives the terms in model order, so a comparison checks their number, text and position at once.
std::vector<std::string> Texts(const OoUserModel& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.GetTermCount(); ++i) out.push_back(m.GetTermText(i));
  return out;
}

std::vector<double> Values(const OoFloatArray& a) { return std::vector<double>(a.begin(), a.end()); }

}  // namespace

TEST(OoCompModelTest, PointIsConvertedOnlyWhenTheUnitsDiffer) {
  // Inverse-term corrections 0.5 and 0.5: with the offset, v becomes (0.5 + v) / 2.
  OoCompModel m(OoModelSpace({Numeric(0.5), Numeric(0.5)}));
  // Model and input units start out equal, so the point goes into the expression unchanged: 0.2 +
  // 10 * 0.4.
  OoUnitsSpec units;
  units.offset = true;
  m.SetModelUnits(units);
  m.SetInputUnits(units);
  m.SetExpression("A + 10 * B");
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{0.2, 0.4}), 0.2 + 4.0);
  // Only the input units change; the model still expects the offset. A becomes (0.5 + 0.2) / 2 =
  // 0.35 and B becomes (0.5 + 0.4) / 2 = 0.45, which the expression multiplies by 10.
  units.offset = false;
  m.SetInputUnits(units);
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{0.2, 0.4}), 0.35 + 4.5);
  EXPECT_EQ(m.GetName(), "Computational Model");
}

TEST(OoCompModelTest, NonFiniteValuesBecomeMissing) {
  OoCompModel m(OoModelSpace({Numeric()}));
  // Infinities of both signs, a NaN and a name beyond the single factor A all end as the missing
  // value. 1e308 is still a finite double and must pass through. Comparing with EXPECT_EQ works
  // because the missing marker equals itself, which a NaN would not.
  const struct {
    const char* text;
    double expected;
  } cases[] = {{"1/0", kMissingValue}, {"-1/0", kMissingValue}, {"sqrt(-1) + A", kMissingValue},
               {"1e308", 1e308},       {"A - 2", -1.5},         {"A + D", kMissingValue}};
  for (const auto& c : cases) {
    m.SetExpression(c.text);
    EXPECT_EQ(m.Evaluate(OoFloatArray{0.5}), c.expected) << c.text;
  }
}

TEST(OoCompModelTest, EmptinessAndValidity) {
  OoCompModel m(OoModelSpace({Numeric(), Numeric()}));
  // Empty means that only the intercept is there. A model without a single term does not count as
  // empty.
  EXPECT_FALSE(m.IsEmpty());  // no terms at all
  m.SetModel(OoUserModel("Intercept"));
  EXPECT_TRUE(m.IsEmpty());
  m.SetModel(OoUserModel("Intercept A"));
  EXPECT_FALSE(m.IsEmpty());
  // Setting a model is not enough for validity; it takes the coefficients as well.
  EXPECT_FALSE(m.IsValid());
  m.SetCoefficients(OoFloatArray{1.5, 2.0});
  EXPECT_TRUE(m.IsValid());
  EXPECT_FALSE(OoCompModel().IsValid());  // no factors
}

// The equation's numbers follow the global locale's decimal point when it is
// written, without thousands separators, and follow it again after a change.
TEST(OoCompModelTest, TheEquationsNumbersFollowTheGlobalLocale) {
  OoCompModel m(OoModelSpace({Numeric(), Numeric()}));
  m.SetModel(OoUserModel("Intercept A B"));
  m.SetCoefficients(OoFloatArray{1234.5, 0.25, -3});
  EXPECT_EQ(m.GetExpressionModel().GetExpression(), "1234.5 + 0.25 * A + -3 * B");
  {
    const ScopedGlobalNumpunct comma(new CommaNumpunct);
    // Set again although the numbers are the same: the equation is text, and writing it anew is
    // what picks up the comma.
    m.SetCoefficients(OoFloatArray{1234.5, 0.25, -3});
    EXPECT_EQ(m.GetExpressionModel().GetExpression(), "1234,5 + 0,25 * A + -3 * B");
  }
  {
    const ScopedGlobalNumpunct grouping(new GroupingNumpunct);
    // Large enough for a thousands separator, which would break the number apart when the equation
    // is read back.
    m.SetCoefficients(OoFloatArray{1234567.5, 2, 1});
    EXPECT_EQ(m.GetExpressionModel().GetExpression(), "1234567.5 + 2 * A + 1 * B");
  }
  m.SetCoefficients(OoFloatArray{1.5, 2, 1});
  EXPECT_EQ(m.GetExpressionModel().GetExpression(), "1.5 + 2 * A + 1 * B");
}

TEST(OoCompModelTest, SetModelResetsCoefficientsAndWritesTheEquation) {
  OoCompModel m(OoModelSpace({Numeric(), Numeric()}));
  OoUserModel model("Intercept A B");
  // These values must not survive SetModel, which puts every term coefficient back to 1. Real
  // coefficients are therefore set after the model, never before it.
  model.SetCoefficients(OoFloatArray{5, 6, 7});
  m.SetModel(model);
  OoFloatArray termCoefficients;
  m.GetModel().GetCoefficients(termCoefficients);
  EXPECT_EQ(Values(termCoefficients), (std::vector<double>{1, 1, 1}));
  m.SetCoefficients(OoFloatArray{10, 2, -3});
  EXPECT_EQ(m.GetExpressionModel().GetExpression(), "10 + 2 * A + -3 * B");
  // 10 + 2 * 1 - 3 * 2 = 6.
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{1.0, 2.0}), 6.0);

  OoFactorBits used;
  m.GetUsedFactors(used, true);
  EXPECT_EQ(used, (OoFactorBits{true, true}));
  // The same bit array is passed again: the bit for A must go back to false, so the call may not
  // merely add bits to what it finds.
  m.SetModel(OoUserModel("Intercept B"));
  m.GetUsedFactors(used, true);
  EXPECT_EQ(used, (OoFactorBits{false, true}));
}

TEST(OoCompModelTest, DropZeroTerms) {
  OoCompModel m(OoModelSpace({Numeric(), Numeric()}));
  m.SetModel(OoUserModel("A B AB"));
  // One coefficient per term, since both factors are numeric. B goes, and the coefficient of AB
  // moves up to the second place along with its term.
  m.SetCoefficients(OoFloatArray{2, 0, 1});
  m.DropZeroTerms();
  EXPECT_EQ(Texts(m.GetModel()), (std::vector<std::string>{"A", "AB"}));
  EXPECT_EQ(Values(m.GetCoefficients()), (std::vector<double>{2, 1}));
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{0.5, 3.0}), 1.0 + 1.5);

  // A categoric term of two columns goes only when both are zero.
  OoCompModel c(OoModelSpace({Categoric(3), Numeric()}));
  // The four numbers are the intercept, the two columns of A, then B. In the first row A has 0 and
  // 5 and so keeps both numbers, the zero included; in the second both are zero and the term
  // leaves with its two coefficients. All zeros leave a model without terms, the intercept gone
  // too.
  const struct {
    std::vector<double> coefficients;
    std::vector<std::string> terms;
    std::vector<double> kept;
  } cases[] = {
      {{1, 0, 5, 3}, {"Intercept", "A", "B"}, {1, 0, 5, 3}},
      {{1, 0, 0, 3}, {"Intercept", "B"}, {1, 3}},
      {{1, 4, 5, 0}, {"Intercept", "A"}, {1, 4, 5}},
      {{0, 0, 0, 0}, {}, {}},
  };
  for (const auto& k : cases) {
    c.SetModel(OoUserModel("Intercept A B"));
    OoFloatArray values(k.coefficients.data(), k.coefficients.size());
    c.SetCoefficients(values);
    // Dropping zero terms may not change a prediction, so the value from before is the reference.
    const double before = c.Evaluate(OoFloatArray{0.0, 0.5});
    c.DropZeroTerms();
    EXPECT_EQ(Texts(c.GetModel()), k.terms);
    EXPECT_EQ(Values(c.GetCoefficients()), k.kept);
    // With no terms left there is no prediction to compare.
    if (!k.terms.empty()) {
      EXPECT_DOUBLE_EQ(c.Evaluate(OoFloatArray{0.0, 0.5}), before);
    }
  }
}

TEST(OoCompModelTest, InvalidateAndDeepCopies) {
  OoCompModel m(OoModelSpace({Numeric(), Numeric()}));
  m.SetModel(OoUserModel("Intercept A"));
  m.SetCoefficients(OoFloatArray{1, 2});
  m.outputTransform = OoTransform();
  // Three ways to copy, all taken before the source is invalidated: copy constructor, Clone and
  // Assign. Each copy must own its equation and coefficients to still give 1 + 2 * 1 = 3
  // afterwards.
  const OoCompModel copy(m);
  std::unique_ptr<OoFn> clone(m.Clone());
  OoCompModel assigned;
  assigned.Assign(m);

  // Takes away terms, coefficients and equation together, so evaluation gives the missing value
  // and not a stale number.
  m.Invalidate();
  EXPECT_EQ(m.GetModel().GetTermCount(), 0);
  EXPECT_TRUE(m.GetCoefficients().empty());
  EXPECT_FALSE(m.IsValid());
  EXPECT_TRUE(IsMissing(m.Evaluate(OoFloatArray{1.0, 1.0})));

  // Called through the base class, as general users of OoFn would, so the overrides are what is
  // tested.
  const std::vector<const OoFn*> copies{&copy, clone.get(), &assigned};
  for (const OoFn* f : copies) {
    EXPECT_TRUE(f->IsValid());
    EXPECT_DOUBLE_EQ(f->Evaluate(OoFloatArray{1.0, 1.0}), 3.0);
  }
  // Another expression on the copy leaves the assigned one alone.
  OoCompModel other(copy);
  other.SetExpression("100");
  EXPECT_DOUBLE_EQ(copy.Evaluate(OoFloatArray{1.0, 1.0}), 3.0);
  EXPECT_DOUBLE_EQ(other.Evaluate(OoFloatArray{1.0, 1.0}), 100.0);

  // CopyDefinition takes space, units and model, not the equation.
  OoCompModel definition;
  OoUnitsSpec units;
  units.numericCoding = kCodingActual;
  // The source now has its own units and the expression "100", which lets the checks below tell
  // what is carried over from what is not.
  other.SetInputUnits(units);
  definition.CopyDefinition(other);
  EXPECT_EQ(definition.GetInputUnits(), units);
  EXPECT_EQ(definition.GetModel(), OoUserModel("Intercept A"));
  EXPECT_EQ(definition.GetModelSpace().GetFactorCount(), 2);
  // Model and space have arrived, but without an equation the result is not valid yet.
  EXPECT_FALSE(definition.IsValid());
}

TEST(OoCompModelTest, ParsedExpressionsAfterResetsAndCopies) {
  // Evaluating without an expression quietly gives the missing value, whereas CheckExpression
  // throws.
  OoMuCompModel never(OoModelSpace({Numeric(), Numeric()}));
  EXPECT_TRUE(IsMissing(never.Evaluate(OoFloatArray{1.0, 2.0})));
  // Never given an expression: the check fails as a parser without one does.
  EXPECT_THROW(never.CheckExpression(), std::runtime_error);

  OoMuCompModel model(OoModelSpace({Numeric(), Numeric()}));
  model.SetExpression("3 + 2 * A - B");
  EXPECT_DOUBLE_EQ(model.Evaluate(OoFloatArray{1.0, 2.0}), 3.0);  // 3 + 2 - 2
  const OoMuCompModel copy(model);
  // Reset drops the expression but keeps the model space: A and B are still known when the next
  // expression is set. The copy made just before keeps the old expression.
  model.Reset();
  EXPECT_TRUE(IsMissing(model.Evaluate(OoFloatArray{1.0, 2.0})));
  model.SetExpression("A * B");
  EXPECT_DOUBLE_EQ(model.Evaluate(OoFloatArray{3.0, 2.0}), 6.0);
  EXPECT_DOUBLE_EQ(copy.Evaluate(OoFloatArray{0.5, 4.0}), 0.0);  // 3 + 1 - 4
  OoMuCompModel assigned;
  assigned = copy;
  EXPECT_DOUBLE_EQ(assigned.Evaluate(OoFloatArray{2.0, 1.0}), 6.0);  // 3 + 4 - 1
}

// A copy reads its expression with the argument separator its source was
// given it with, whatever the global locale is when the copy is made:
// min(0.5, 2) + 1 = 1.5 at A = 0.5, B = 2 in every copy, under either locale.
TEST(OoCompModelTest, CopiesKeepTheirSourcesArgumentSeparator) {
  // Where the comma is the decimal point, arguments are separated by a semicolon. Each row sets
  // the source's expression under one locale and makes the copies under the other, so a copy that
  // took its separator from the current locale would misread the text.
  const struct {
    const char* expression;
    bool sourceUnderComma;
  } cases[] = {{"min(A, B) + 1", false}, {"min(A; B) + 1", true}};
  for (const auto& c : cases) {
    // Held in an optional so that the locale can be ended in the middle of the loop body, before
    // the copies are made.
    std::optional<ScopedGlobalNumpunct> sourceLocale;
    if (c.sourceUnderComma) sourceLocale.emplace(new CommaNumpunct);
    OoMuCompModel source(OoModelSpace({Numeric(), Numeric()}));
    source.SetExpression(c.expression);
    sourceLocale.reset();
    std::optional<ScopedGlobalNumpunct> copyLocale;
    if (!c.sourceUnderComma) copyLocale.emplace(new CommaNumpunct);
    const OoMuCompModel copy(source);
    OoMuCompModel assigned;
    assigned = source;
    const std::unique_ptr<OoFn> clone(source.Clone());
    // Evaluation runs after both scopes have ended, so the separator must have been fixed in each
    // object by then.
    copyLocale.reset();
    const std::vector<const OoFn*> models{&source, &copy, &assigned, clone.get()};
    for (const OoFn* f : models) EXPECT_DOUBLE_EQ(f->Evaluate(OoFloatArray{0.5, 2.0}), 1.5) << c.expression;
  }
}

TEST(OoCompModelTest, EraseTerm) {
  OoUserModel m("Intercept A B AB");
  // Positions count from zero and close up after each removal: once A is gone, index 2 is AB, the
  // last term.
  m.EraseTerm(1);
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"Intercept", "B", "AB"}));
  m.EraseTerm(2);
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"Intercept", "B"}));
  // Two terms are left, so 2 is just past the end. It throws like a negative index and leaves the
  // model alone.
  EXPECT_THROW(m.EraseTerm(2), std::out_of_range);
  EXPECT_THROW(m.EraseTerm(-1), std::out_of_range);
}

TEST(OoCompModelStdErrorTest, StandardErrorsThroughTheEvaluator) {
  OoPredictionEvaluator evaluator;
  // With the identity as covariance, q is simply the sum of squares of the model row, which makes
  // the results below easy to work out by hand.
  evaluator.SetCovariance(arma::eye(3, 3), {}, {}, 1, false);
  evaluator.errorVariance = 4.0;
  evaluator.residualDf = 7.0;
  // Needed after the fields are set and again after the flags change below, before errors are read
  // from the evaluator.
  evaluator.UpdateVarianceScale();

  OoCompModelStdError se;
  se.SetModelSpace(OoModelSpace({Numeric(), Numeric()}));
  se.SetModel(OoUserModel("Intercept A B"));
  EXPECT_FALSE(se.IsValid());
  // The model keeps a pointer and later sees changes made to the evaluator, which must therefore
  // outlive it; here it is declared first and so destroyed last.
  se.SetPredictionEvaluator(&evaluator);
  EXPECT_TRUE(se.IsValid());
  EXPECT_EQ(se.GetName(), "Standard Error Model");

  const OoFloatArray p{1.0, 2.0};
  // Row (1, 1, 2): q = 6, SE = sqrt(6 x 4).
  EXPECT_DOUBLE_EQ(se.Evaluate(p), std::sqrt(24.0));
  // The leverage is q itself, 1 + 1 + 4, without the error variance.
  EXPECT_DOUBLE_EQ(se.GetLeverage(p), 6.0);
  EXPECT_DOUBLE_EQ(se.GetStdErrorOfRow(OoFloatArray{1, 1, 2}), std::sqrt(24.0));
  double df = 0.0;
  // A point compared with itself has no error, yet the degrees of freedom are still written.
  EXPECT_EQ(se.GetDifferenceStdError(p, p, &df), 0.0);
  EXPECT_EQ(df, 7.0);
  // Difference row (0, 1, 2): q = 5.
  EXPECT_DOUBLE_EQ(se.GetDifferenceStdError(p, OoFloatArray{0.0, 0.0}), std::sqrt(20.0));
  EXPECT_DOUBLE_EQ(se.GetStdErrorOfRowDifference(OoFloatArray{1, 1, 2}, OoFloatArray{1, 0, 0}), std::sqrt(20.0));
  EXPECT_EQ(se.GetRowStatistic(p), 7.0);
  EXPECT_EQ(se.GetStoredRowStatistic(), 7.0);
  // Returns the error variance of 4, not its root.
  EXPECT_EQ(se.GetSigma(), 4.0);
  // Multiplies by the root of the error variance: 3 * 2 = 6.
  EXPECT_DOUBLE_EQ(se.ScaleError(3.0), std::sqrt(36.0));
  EXPECT_DOUBLE_EQ(se.RescaleByEvaluator(se.Evaluate(p)), std::sqrt(24.0));
  // Many points at once: rows (1, 1, 2), (1, 0, 0) and (1, -1, 3), q = 6, 1 and 11.
  const std::vector<OoFloatArray> points{p, OoFloatArray{0.0, 0.0}, OoFloatArray{-1.0, 3.0}};
  std::vector<double> values(points.size());
  se.EvaluatePoints(points, values);
  // Compared exactly, not within a tolerance: evaluating many points at once must give the same
  // doubles as evaluating them one by one.
  EXPECT_EQ(values, (std::vector<double>{se.Evaluate(points[0]), se.Evaluate(points[1]), se.Evaluate(points[2])}));
  EXPECT_DOUBLE_EQ(values[2], std::sqrt(44.0));

  EXPECT_EQ(se.GetErrorKindText(), "SE");
  EXPECT_FALSE(se.HasBothFlags());
  // With returnVariance set, the same point gives 6 * 4 = 24 without the root, and the label
  // changes from "SE" to "Var".
  evaluator.returnVariance = true;
  evaluator.fdsMode = true;
  evaluator.UpdateVarianceScale();
  EXPECT_EQ(se.GetErrorKindText(), "Var");
  EXPECT_TRUE(se.HasBothFlags());
  EXPECT_DOUBLE_EQ(se.Evaluate(p), 24.0);

  // A copy shares the evaluator; the missing sigma makes both invalid.
  std::unique_ptr<OoFn> clone(se.Clone());
  // Validity is read from the evaluator at each call, so the change shows at once, without another
  // UpdateVarianceScale.
  evaluator.errorVariance = kMissingValue;
  EXPECT_FALSE(se.IsValid());
  EXPECT_FALSE(clone->IsValid());

  // A model without terms makes Evaluate throw, while a missing evaluator only gives missing
  // values, as the next test shows.
  se.SetModel(OoUserModel());
  EXPECT_THROW(se.Evaluate(p), std::runtime_error);
}

TEST(OoCompModelStdErrorTest, WithoutAnEvaluator) {
  OoCompModelStdError se;
  se.SetModelSpace(OoModelSpace({Numeric(), Numeric()}));
  se.SetModel(OoUserModel("Intercept A B"));
  const OoFloatArray p{1.0, 2.0};
  double df = 0.0;
  EXPECT_FALSE(se.IsValid());
  EXPECT_TRUE(IsMissing(se.Evaluate(p)));
  // Filled with zeros so that the check fails if EvaluatePoints leaves the output untouched.
  std::vector<double> values(2, 0.0);
  se.EvaluatePoints(std::vector<OoFloatArray>{p, p}, values);
  EXPECT_TRUE(IsMissing(values[0]) && IsMissing(values[1]));
  // The degrees of freedom are set to missing too, not left at the caller's 0.
  EXPECT_TRUE(IsMissing(se.GetDifferenceStdError(p, p, &df)));
  EXPECT_TRUE(IsMissing(df));
  EXPECT_TRUE(IsMissing(se.GetStdErrorOfRow(OoFloatArray{1, 1, 2})));
  EXPECT_TRUE(IsMissing(se.GetSigma()));
  EXPECT_TRUE(IsMissing(se.GetRowStatistic(p)));
  // Not everything turns missing without an evaluator: the leverage is 0, and the two scaling
  // calls hand their argument back unchanged.
  EXPECT_EQ(se.GetLeverage(p), 0.0);
  EXPECT_EQ(se.ScaleError(2.5), 2.5);
  EXPECT_EQ(se.RescaleByEvaluator(2.5), 2.5);
  EXPECT_EQ(se.GetErrorKindText(), "SE");
  EXPECT_FALSE(se.HasBothFlags());
}
