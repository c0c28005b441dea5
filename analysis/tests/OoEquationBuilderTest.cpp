/*
 * Checks how equations fitted in coded or pseudo units are restated in actual and Real units,
 * against hand-worked coefficients or against the fitted model's own predictions. The conversion
 * tests place a fitted model on response 0 of a small design, hand that design and a shared
 * results object to a builder, and read the outcome from the output models and from the equation
 * tables in the results. Earlier tests call single steps such as substitution, table conversion,
 * refitting and aliasing directly. Later ones run the whole Build, which takes response values as
 * well and is steered by flags that the test must set in the results first. Random points come
 * from fixed seeds, and tolerances mostly scale with the expected value.
 */
#include "analysis/equations/OoEquationBuilder.h"

#include "analysis/response/AnovaResults.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using testsupport::DesignBuilder;

namespace {

// Gives response 0 the fitted model (terms and one coefficient per model
// column) in the default fit units: numeric Coded, components L_Pseudo.
void SetFittedModel(OoDesign& d, const OoUserModel& terms, const OoFloatArray& coefficients) {
  OoCompModel& model = *d.GetResponse(0)->GetCompModel();
  model.SetModelSpace(OoModelSpace(&d));
  model.SetModel(terms);
  // The list is matched to model columns by position, so a categoric term takes as many entries as
  // it has columns. With a three-level second factor, "Intercept A B AB" needs 1 + 1 + 2 + 2 = 6
  // numbers.
  model.SetCoefficients(coefficients);
}

// Reads the factor set off the fitted model of response 0, so SetFittedModel has to run first.
// ConvertBySubstitution takes the result as its third argument.
OoFactorBits UsedFactors(const OoDesign& d) {
  OoFactorBits used;
  d.GetResponse(0)->GetCompModel()->GetUsedFactors(used, true);
  return used;
}

// The coefficient of the term in the model's coefficient list (one column per term).
double CoefficientOf(const OoCompModel& model, const std::string& term) {
  // The term's index doubles as the coefficient's index, which holds only while no earlier term
  // spans several columns. A term that is absent gives the missing value instead of 0, so it
  // cannot be mistaken for a coefficient that came out as zero.
  const int i = model.GetModel().IndexOf(OoModelTerm(term));
  return i < 0 ? kMissingValue : model.GetCoefficients()[static_cast<std::size_t>(i)];
}

// Sum of coefficient times term value at the point.
double Predict(const OoUserModel& terms, const IRealArray& coefficients, const OoFloatArray& x) {
  double sum = 0.0;
  for (int i = 0; i < terms.GetTermCount(); ++i) {
    OoModelTerm term = terms.GetTerm(i);
    // Works on a copy of the term with its own coefficient set to 1, so that Evaluate gives the
    // bare term value and the array is the only source of weights. Otherwise a coefficient stored
    // in the term would be multiplied in as well.
    term.SetCoefficient(1.0);
    sum += coefficients.ValueAt(static_cast<std::size_t>(i)) * term.Evaluate(x);
  }
  return sum;
}

// The results are held by shared pointer and passed to the builder, so the test keeps its own
// handle for setting flags before a call and for reading tables after it.
struct Fixture {
  OoDesign d;
  std::shared_ptr<AnovaResults> results = std::make_shared<AnovaResults>();
};

}  // namespace

// The two small values bracket the cutoff: 4e-12 of the largest survives and 1e-13 of it does not.
// The missing entry must come through as missing and must not serve as the scale for the others.
TEST(ZeroNegligibleCoefficientsTest, RelativeToTheLargestSignedCoefficient) {
  OoFloatArray values{1e6, 4e-6, -1e-7, kMissingValue, 3};
  ZeroNegligibleCoefficients(values);
  EXPECT_EQ(values[1], 4e-6);  // 4e-12 relative: kept
  EXPECT_EQ(values[2], 0.0);   // 1e-13 relative
  EXPECT_TRUE(IsMissing(values[3]));
  EXPECT_EQ(values[4], 3.0);
  // Every coefficient negative: nothing is zeroed.
  OoFloatArray negative{-1e6, -1e-9};
  // The largest signed value here is -1e-9 itself, although it is only 1e-15 of the other in
  // magnitude. Scaling by absolute values instead would zero it and fail the next check.
  ZeroNegligibleCoefficients(negative);
  EXPECT_EQ(negative[1], -1e-9);
}

TEST(OoEquationBuilderTest, QuadraticInOneCodedFactorConvertsWithScaleAndOffset) {
  // Low 10, high 20: coded = (x - 15) / 5, a = 0.2, b = -3.
  // 3 + 2 (0.2x - 3) + (0.2x - 3)^2 = 6 - 0.8x + 0.04x^2.
  Fixture f;
  DesignBuilder(f.d).Numeric(1, 10, 20).Responses(1).Runs(3).Build();
  SetFittedModel(f.d, OoUserModel("Intercept A A^2"), {3, 2, 1});
  OoEquationBuilder builder(f.d, 0, f.results, false);
  // Both warnings start at 1 so that the zeros checked below prove that the conversion cleared
  // them, and are not just the state the results began in.
  f.results->actualLeverageWarning = 1;
  f.results->realLeverageWarning = 1;

  OoCompModel actual(OoModelSpace(&f.d));
  OoCompModel second(OoModelSpace(&f.d));
  builder.ConvertBySubstitution(actual, second, UsedFactors(f.d));
  ASSERT_EQ(actual.GetModel(), OoUserModel("Intercept A A^2"));
  // The constant collects 3 from the intercept, 2 * -3 = -6 from the linear term and 9 from the
  // square. The slope collects 2 * 0.2 = 0.4 and 2 * 0.2 * -3 = -1.2, and the square keeps 0.2 *
  // 0.2 = 0.04.
  EXPECT_NEAR(CoefficientOf(actual, "Intercept"), 6, 1e-12);
  EXPECT_NEAR(CoefficientOf(actual, "A"), -0.8, 1e-12);
  EXPECT_NEAR(CoefficientOf(actual, "A^2"), 0.04, 1e-14);
  // The second model stays empty because this design has neither components, which would need a
  // Real form, nor a categoric term with a second column.
  EXPECT_TRUE(second.GetModel().IsEmpty());
  EXPECT_EQ(f.results->actualLeverageWarning, 0);
  EXPECT_EQ(f.results->realLeverageWarning, 0);

  // The table conversion gives the same equation in the actual table.
  OoCompModel out(OoModelSpace(&f.d));
  builder.ConvertByTable(out, true);
  ASSERT_EQ(out.GetModel(), OoUserModel("Intercept A A^2"));
  EXPECT_NEAR(CoefficientOf(out, "A"), -0.8, 1e-12);
  // A table row is one equation, and its entries stand in the term order of the table's model:
  // intercept, A, A^2.
  const std::vector<double> row = f.results->actualEquation.GetRow(0);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_NEAR(row[0], 6, 1e-12);
  EXPECT_NEAR(row[2], 0.04, 1e-14);
}

TEST(OoEquationBuilderTest, CreatedInterceptOfZeroIsRemovedAndANonZeroOneStays) {
  struct Case {
    double low, high;
    std::vector<std::string> terms;
    std::vector<double> coefficients;
  };
  // 2 x_c: over -10..10 x_c = 0.1x (offset 0, intercept 0 dropped); over
  // 10..20 x_c = 0.2x - 3, so 0.4x - 6.
  const Case cases[] = {{-10, 10, {"A"}, {0.2}}, {10, 20, {"Intercept", "A"}, {-6, 0.4}}};
  for (const Case& c : cases) {
    Fixture f;
    DesignBuilder(f.d).Numeric(1, c.low, c.high).Responses(1).Runs(2).Build();
    // The fit itself has no intercept, so a constant in the converted model can only come from the
    // factor's offset. That is what makes it a created term, which may be dropped when it is zero.
    SetFittedModel(f.d, OoUserModel("A"), {2});
    OoEquationBuilder builder(f.d, 0, f.results, false);
    OoCompModel actual(OoModelSpace(&f.d));
    OoCompModel second;
    builder.ConvertBySubstitution(actual, second, UsedFactors(f.d));
    // The count shows that the zero intercept is really gone in the first case. Looking up the
    // coefficients alone would not reveal a leftover term of value 0.
    ASSERT_EQ(actual.GetModel().GetTermCount(), static_cast<int>(c.terms.size())) << c.low;
    for (std::size_t k = 0; k < c.terms.size(); ++k)
      EXPECT_NEAR(CoefficientOf(actual, c.terms[k]), c.coefficients[k], 1e-12) << c.terms[k];
  }
}

TEST(OoEquationBuilderTest, ThreeLevelCategoricTermsCarryTwoCoefficientsPerExpandedTerm) {
  // A coded over 10..20 (x_c = 0.2x - 3), C nominal with 3 levels (2 columns).
  // 10 + 2 x_c + (1, -1) C + (0.5, 0.25) x_c C: the main model holds the first
  // columns, the parallel model the second:
  //   main:     4 + 0.4A + (1 - 0.5 * 3) C + 0.1 AC  -> C -0.5, AC 0.1
  //   parallel:                 (-1 - 0.25 * 3) C + 0.05 AC -> C -1.75, AC 0.05
  Fixture f;
  DesignBuilder(f.d).Numeric(1, 10, 20).Categoric(1, 3).Responses(1).Runs(6).Build();
  // Letters in a term string follow the factor's position in the design, so the three-level factor
  // written C in the working above is B here. The last four numbers are the column pairs of B and
  // AB.
  SetFittedModel(f.d, OoUserModel("Intercept A B AB"), {10, 2, 1, -1, 0.5, 0.25});
  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel actual(OoModelSpace(&f.d));
  OoCompModel second(OoModelSpace(&f.d));
  builder.ConvertBySubstitution(actual, second, UsedFactors(f.d));
  ASSERT_EQ(actual.GetModel(), OoUserModel("Intercept A B AB"));
  const double expected[] = {4, 0.4, -0.5, -1.75, 0.1, 0.05};
  // The main and parallel halves come back interleaved term by term. B gives -0.5 then -1.75, and
  // AB gives 0.1 then 0.05, the same layout in which the fitted coefficients were given.
  const OoFloatArray& got = actual.GetCoefficients();
  ASSERT_EQ(got.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(got[i], expected[i], 1e-12) << i;
}

TEST(OoEquationBuilderTest, ModelFittedInActualUnitsIsCopied) {
  Fixture f;
  DesignBuilder(f.d).Numeric(1, 10, 20).Responses(1).Runs(2).Build();
  SetFittedModel(f.d, OoUserModel("Intercept A"), {1e6, 1e-8});
  // Marks the fit as already being in actual units, so substitution has nothing to convert. If it
  // were taken as coded, the offset of -3 would move the intercept to 1e6 - 3e-8, which the exact
  // comparison below would catch.
  f.results->analysisCoding = 2;
  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel actual;
  OoCompModel second;
  builder.ConvertBySubstitution(actual, second, UsedFactors(f.d));
  ASSERT_EQ(actual.GetModel(), OoUserModel("Intercept A"));
  EXPECT_EQ(actual.GetCoefficients()[0], 1e6);
  EXPECT_EQ(actual.GetCoefficients()[1], 0.0);  // 1e-14 of the largest
}

namespace {

// A three-component mixture in L-pseudo units with lower bounds, total T, a
// Scheffe model of the given order with seeded coefficients, Scheffe traits.
struct MixtureCase {
  Fixture f;
  OoUserModel fitted;
  OoFloatArray gamma;

  // The lower bounds take up 0.4 of the total and leave 0.6 free, and each upper bound is its
  // lower bound plus that 0.6. So each pseudo component runs over the full 0 to 1, and a share s
  // of the free part corresponds to the pseudo value s.
  MixtureCase(double total, const OoUserModel& terms, unsigned seed) : fitted(terms) {
    DesignBuilder(f.d)
        .Study(2)
        .Components({{0.1 * total, 0.7 * total}, {0.2 * total, 0.8 * total}, {0.1 * total, 0.7 * total}})
        .MixtureTotal(total)
        .Responses(1)
        .Runs(10)
        .Build();
    f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindScheffe, -1));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-20.0, 20.0);
    // One draw per term is enough because the design has no categoric factor, so each term is a
    // single column. The seed makes a failure repeatable, and since the checks compare
    // predictions, no particular drawn value matters.
    for (int i = 0; i < fitted.GetTermCount(); ++i) gamma.push_back(u(rng));
    SetFittedModel(f.d, fitted, gamma);
  }

  // Brings the first row of each table into the array form the other overload takes. Only row 0 is
  // compared, so this fits designs with a single equation and not those with one row per categoric
  // level.
  void ExpectSamePredictions(const OoAnovaTableData& actual, const OoAnovaTableData& real, double total) {
    ExpectSamePredictions(actual.GetModel(), OoFloatArray(actual.GetRow(0).data(), actual.GetRow(0).size()),
                          real.GetModel(), OoFloatArray(real.GetRow(0).data(), real.GetRow(0).size()), total);
  }

  // The fitted equation and the converted ones agree at random blends: actual
  // components summing to T, Real ones to 1.
  void ExpectSamePredictions(const OoUserModel& actual, const OoFloatArray& a, const OoUserModel& real,
                             const OoFloatArray& b, double total) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int trial = 0; trial < 10; ++trial) {
      // Actual values inside the bounds: the lower bounds plus a random share
      // of the remaining 0.6 T.
      OoFloatArray w{u(rng), u(rng), u(rng)};
      const double sum = w[0] + w[1] + w[2];
      const double low[] = {0.1, 0.2, 0.1};
      OoFloatArray x(3), pseudo(3), r(3);
      for (int i = 0; i < 3; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        // With a total of 100 and shares 0.5, 0.25 and 0.25, the amounts are 40, 35 and 25. The
        // pseudo values are then 0.5, 0.25 and 0.25 again, and the Real values 0.4, 0.35 and 0.25,
        // so all three forms describe the same blend.
        x[s] = total * (low[i] + 0.6 * w[s] / sum);
        pseudo[s] = f.d.GetFactor(i)->ConvertUnits(x[s], kCodingActual, kCodingLPseudo);
        r[s] = x[s] / total;
      }
      const double expected = Predict(fitted, gamma, pseudo);
      // Coefficients between -20 and 20 can cancel to a prediction near zero, where a purely
      // relative tolerance would shrink to nothing. The floor of 1 keeps it at 1e-9 or more.
      const double tolerance = 1e-9 * std::max(1.0, std::fabs(expected));
      EXPECT_NEAR(Predict(actual, a, x), expected, tolerance) << trial;
      EXPECT_NEAR(Predict(real, b, r), expected, tolerance) << trial;
    }
  }
};

}  // namespace

TEST(OoEquationBuilderTest, QuadraticMixtureFoldsTheCreatedInterceptIntoTheBlends) {
  for (double total : {1.0, 100.0}) {
    MixtureCase m(total, BuildStandardModel(kModelKindScheffe, 2, 3), 11);
    OoEquationBuilder builder(m.f.d, 0, m.f.results, false);
    OoCompModel out(OoModelSpace(&m.f.d));
    // The lower bounds create constants that a Scheffe model has no term for. In Real units 36
    // times pseudo AB is 100 (A - 0.1)(B - 0.2) = 100AB - 20A - 10B + 2. As the components sum to
    // 1, the 2 equals 2A + 2B + 2C, which leaves 100AB - 18A - 8B + 2C. With actual amounts the
    // constant is divided by the total before it is spread.
    builder.ConvertByTable(out, true);
    // Back in Scheffe form: the fitted terms, no intercept.
    EXPECT_EQ(m.f.results->actualEquation.GetModel(), m.fitted) << total;
    EXPECT_EQ(m.f.results->realEquation.GetModel(), m.fitted) << total;
    EXPECT_EQ(out.GetModel(), m.fitted);
    m.ExpectSamePredictions(m.f.results->actualEquation, m.f.results->realEquation, total);
  }
}

TEST(OoEquationBuilderTest, MixtureSubstitutionGivesActualAndRealForms) {
  // Without folding the two forms hold the expanded polynomials (with the
  // created intercept), equal to the fitted model at every blend.
  for (double total : {1.0, 100.0}) {
    MixtureCase m(total, BuildStandardModel(kModelKindScheffe, 2, 3), 5);
    OoEquationBuilder builder(m.f.d, 0, m.f.results, false);
    OoCompModel actual(OoModelSpace(&m.f.d));
    OoCompModel second(OoModelSpace(&m.f.d));
    builder.ConvertBySubstitution(actual, second, UsedFactors(m.f.d));
    // This is where substitution differs from the table conversion: the created intercept stays
    // and leads the term list. The second model, which holds the second categoric columns in a
    // design without components, carries the Real form here.
    ASSERT_TRUE(actual.GetModel().GetTerm(0).IsIntercept()) << total;
    ASSERT_EQ(second.GetModel(), actual.GetModel());
    m.ExpectSamePredictions(actual.GetModel(), actual.GetCoefficients(), second.GetModel(), second.GetCoefficients(),
                            total);
  }
}

TEST(OoEquationBuilderTest, CubicMixtureFoldsSquaresAndMergesOppositeCubicHalves) {
  for (double total : {1.0, 100.0}) {
    MixtureCase m(total, BuildStandardModel(kModelKindScheffe, 3, 3), 23);
    OoEquationBuilder builder(m.f.d, 0, m.f.results, false);
    OoCompModel out(OoModelSpace(&m.f.d));
    // Expanding AB(A-B) about the lower bounds also brings squares. In Real units A^2 = A(1 - B -
    // C) = A - AB - AC, and in amounts A^2 = T A - AB - AC. The full cubic already holds these
    // blends, so after folding and merging the term list must equal the fitted one.
    builder.ConvertByTable(out, true);
    EXPECT_EQ(m.f.results->realEquation.GetModel(), m.fitted) << total;
    EXPECT_EQ(m.f.results->actualEquation.GetModel(), m.fitted) << total;
    m.ExpectSamePredictions(m.f.results->actualEquation, m.f.results->realEquation, total);
  }
}

TEST(OoEquationBuilderTest, CubicHalvesMergeOnlyWithOppositeCoefficients) {
  // Simplex in Real units (bounds 0..1, total 1): the conversion only splits
  // AB(A-B) into its halves. 5 A^2B - 5 AB^2 is merged back into 5 AB(A-B);
  // with A^2B = 5 and AB^2 = -4 the halves stay apart.
  struct Case {
    OoUserModel terms;
    OoFloatArray coefficients;
    bool merged;
  };
  // The second case lists AB(A-B) with coefficient 0, so splitting it adds nothing to the separate
  // halves, which keep 5 and -4. In the first case the halves exist only through the split, and
  // are exact opposites.
  const Case cases[] = {
      {OoUserModel("A B C AB AC BC ABC AB(A-B) AC(A-C) BC(B-C)"), {1, 2, 3, 4, 5, 6, 7, 5, 0.5, 0.25}, true},
      {OoUserModel("A B C AB AC BC ABC A^2B AB^2 AB(A-B)"), {1, 2, 3, 4, 5, 6, 7, 5, -4, 0}, false},
  };
  for (const Case& c : cases) {
    Fixture f;
    DesignBuilder(f.d).Study(2).Mixture(3, 0.0, 1.0).MixtureTotal(1).Responses(1).Runs(10).Build();
    f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindScheffe, -1));
    SetFittedModel(f.d, c.terms, c.coefficients);
    OoEquationBuilder builder(f.d, 0, f.results, false);
    OoCompModel out(OoModelSpace(&f.d));
    builder.ConvertByTable(out, true);
    const OoUserModel& terms = f.results->realEquation.GetModel();
    const int merged = terms.IndexOf(OoModelTerm("AB(A-B)"));
    const std::vector<double> row = f.results->realEquation.GetRow(0);
    if (c.merged) {
      ASSERT_GE(merged, 0);
      EXPECT_NEAR(row[static_cast<std::size_t>(merged)], 5, 1e-12);
      // The half has to disappear once it is merged. If it stayed beside AB(A-B), its share of the
      // prediction would be counted twice.
      EXPECT_LT(terms.IndexOf(OoModelTerm("A^2B")), 0);
    } else {
      EXPECT_LT(merged, 0);
      const int a2b = terms.IndexOf(OoModelTerm("A^2B"));
      const int ab2 = terms.IndexOf(OoModelTerm("AB^2"));
      ASSERT_GE(a2b, 0);
      ASSERT_GE(ab2, 0);
      EXPECT_NEAR(row[static_cast<std::size_t>(a2b)], 5, 1e-12);
      EXPECT_NEAR(row[static_cast<std::size_t>(ab2)], -4, 1e-12);
    }
  }
}

TEST(OoEquationBuilderTest, ModelInActualUnitsWithoutComponentsTakesTheUnscaledFitCoefficients) {
  // Terms of the fit: intercept (scaled 6, scale 2 -> 3), a block term and an
  // aliased B (both left out), A (scaled 2, scale 4 -> 0.5).
  Fixture f;
  DesignBuilder(f.d).Numeric(2, 10, 20).Responses(1).Runs(4).Build();
  // The nines are decoys. The expected 3 and 0.5 can only come from the regression data set up
  // below, so the test fails if the conversion reads the response model's coefficients instead.
  SetFittedModel(f.d, OoUserModel("Intercept A"), {9, 9});
  f.d.GetResponse(0)->GetCompModel()->SetModelUnits(OoUnitsSpec(kCodingActual, kCodingLPseudo, kCodingCoded, false));
  auto data = std::make_shared<OoXRegressData>();
  auto term = [&](OoModelTerm t, double scale, double coefficient, bool aliased) {
    auto r = std::make_shared<OoRegressionTerm>(std::move(t), 0, 1);
    // The fit's coefficient belongs to a column multiplied or normalised by this scale, and
    // dividing by it gives the value per unit of the plain term: 6 / 2 = 3 for the intercept and 2
    // / 4 = 0.5 for A.
    r->scales = {scale};
    r->coefficients = {coefficient};
    if (aliased) r->MarkAliased(0);
    data->terms.push_back(r);
  };
  term(OoModelTerm::OfKind(kTermIntercept), 2, 6, false);
  term(OoModelTerm::OfKind(kTermBlock), 1, 7, false);
  term(OoModelTerm("A"), 4, 2, false);
  term(OoModelTerm("B"), 1, 8, true);
  f.results->regressionData = data;

  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel out;
  builder.ConvertByTable(out, true);
  EXPECT_EQ(out.GetModel(), OoUserModel("Intercept A"));
  ASSERT_EQ(out.GetCoefficients().size(), 2u);
  EXPECT_DOUBLE_EQ(out.GetCoefficients()[0], 3);
  EXPECT_DOUBLE_EQ(out.GetCoefficients()[1], 0.5);
  EXPECT_EQ(f.results->actualEquation.GetRow(0), (std::vector<double>{3, 0.5}));
}

TEST(OoEquationBuilderTest, MixtureProcessSubstitutionDropsOnlyCreatedZeroTerms) {
  // Components on the simplex (0..1, total 1) and a process factor over
  // -1..1: every map is the identity, so the expansion only splits the cubic
  // terms and creates terms of coefficient 0, which must all go.
  Fixture f;
  DesignBuilder(f.d).Study(5).Mixture(3, 0.0, 1.0).Numeric(1, -1, 1).MixtureTotal(1).Responses(1).Runs(20).Build();
  f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindScheffe, -1));
  OoUserModel fitted;
  // The loop reads a data member of a temporary model, and binding to the member keeps the whole
  // temporary alive for the loop. If terms were reached through a function returning a reference,
  // that would not hold before C++23.
  for (const OoModelTerm& t : BuildStandardModel(kModelKindScheffe, 3, 3).terms) {
    fitted.terms.push_back(t);
    OoModelTerm crossed = t;
    crossed.Multiply(OoModelTerm("D"));
    fitted.terms.push_back(crossed);
  }
  // Sorting has to come before the coefficients are drawn and assigned, because they are tied to
  // terms by position only.
  fitted.SortTerms();
  std::mt19937 rng(3);
  // Draws from 1 to 9 keep the fitted coefficients away from zero, so a zero found in the
  // converted model must belong to a term that the expansion created.
  std::uniform_real_distribution<double> u(1.0, 9.0);
  OoFloatArray gamma;
  for (int i = 0; i < fitted.GetTermCount(); ++i) gamma.push_back(u(rng));
  SetFittedModel(f.d, fitted, gamma);

  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel actual(OoModelSpace(&f.d));
  OoCompModel second(OoModelSpace(&f.d));
  builder.ConvertBySubstitution(actual, second, UsedFactors(f.d));
  const OoFloatArray& a = actual.GetCoefficients();
  ASSERT_EQ(static_cast<int>(a.size()), actual.GetModel().GetTermCount());
  for (double c : a) EXPECT_NE(c, 0.0);
  EXPECT_EQ(second.GetModel(), actual.GetModel());
  for (int trial = 0; trial < 5; ++trial) {
    // One point serves the fitted, actual and Real models alike, because on the unit simplex with
    // a process range of -1 to 1 all the units coincide. The three component values are divided by
    // their sum before use.
    OoFloatArray x{u(rng), u(rng), u(rng), 0.0};
    const double sum = x[0] + x[1] + x[2];
    for (int i = 0; i < 3; ++i) x[static_cast<std::size_t>(i)] /= sum;
    // Maps the draw of 1 to 9 onto roughly -0.39 to 0.5, which lies inside the process factor's
    // range.
    x[3] = u(rng) / 9.0 - 0.5;
    const double expected = Predict(fitted, gamma, x);
    EXPECT_NEAR(Predict(actual.GetModel(), a, x), expected, 1e-9 * std::fabs(expected));
    EXPECT_NEAR(Predict(second.GetModel(), second.GetCoefficients(), x), expected, 1e-9 * std::fabs(expected));
  }
}

TEST(OoEquationBuilderTest, FitEquationRefitsOnActualValues) {
  // The 2^2 factorial with A over 10..20 and B over 0..4, y = (1, 3, 2, 6):
  // coded fit 3 + 1.5 x_A + x_B with x_A = (A - 15) / 5, x_B = (B - 2) / 2, so
  // in actual units -2.5 + 0.3 A + 0.5 B. Every leverage is 3/4.
  Fixture f;
  DesignBuilder(f.d).Numeric(1, 10, 20).Numeric(1, 0, 4).Responses(1).Runs(4).Build();
  OoEquationBuilder builder(f.d, 0, f.results, false);
  // Each inner list is one model column over the four runs: the intercept's ones, then A, then B.
  // The values are in actual units, so the coefficients come out for actual units with no later
  // conversion.
  const OoMatrix x(std::vector<std::vector<double>>{{1, 1, 1, 1}, {10, 20, 10, 20}, {0, 0, 4, 4}});
  OoFloatArray coefficients;
  arma::mat rInverse;
  EXPECT_TRUE(builder.FitEquation(OoUserModel("Intercept A B"), x, OoModelSpace(&f.d), {1, 3, 2, 6}, kModelColumnsTerms,
                                  coefficients, rInverse));
  ASSERT_EQ(coefficients.size(), 3u);
  // Traced from the coded fit: 3 - 1.5 * 3 - 1 * 1 = -2.5, since x_A = 0.2A - 3 and x_B = 0.5B -
  // 1. The slopes are 1.5 / 5 = 0.3 and 1 / 2 = 0.5.
  EXPECT_NEAR(coefficients[0], -2.5, 1e-12);
  EXPECT_NEAR(coefficients[1], 0.3, 1e-12);
  EXPECT_NEAR(coefficients[2], 0.5, 1e-12);
  // R^-1 R^-T is (X'X)^-1 of the unscaled columns.
  const arma::mat X{{1, 10, 0}, {1, 20, 0}, {1, 10, 4}, {1, 20, 4}};
  // Comparing the product avoids depending on the signs or the exact form of the triangular
  // factor. It would also expose a factor left in terms of scaled columns, even if the
  // coefficients had been put right.
  EXPECT_LT(arma::abs(rInverse * rInverse.t() - arma::inv(X.t() * X)).max(), 1e-12);
}

TEST(OoEquationBuilderTest, SolveTermAliasesRegressesExtraColumnsOnTheDesignColumns) {
  // Points -1, 0, 1: A^2 = 2/3 + 0 A in the least-squares sense.
  Fixture f;
  DesignBuilder(f.d).Numeric(1, -1, 1).Responses(1).Runs(3).Build();
  OoEquationBuilder builder(f.d, 0, f.results, false);
  // Unlike the matrix in the refit test, this one holds factor values and not model columns. It
  // has one list for the single factor, and the terms are evaluated from it.
  const OoMatrix points(std::vector<std::vector<double>>{{-1, 0, 1}});
  const OoMatrix a = builder.SolveTermAliases(OoUserModel("Intercept A"), 2, OoUserModel("Intercept A A^2"), points, 0);
  ASSERT_EQ(a.GetColumnCount(), 1u);
  ASSERT_EQ(a.GetRowCount(), 2u);
  // The indices are column first, then row: one column per extra term and one row per design term.
  // The 2/3 is the mean of the squares 1, 0 and 1, and the slope is 0 because the points are
  // symmetric about zero.
  EXPECT_NEAR(a.Get(0, 0), 2.0 / 3.0, 1e-12);
  EXPECT_NEAR(a.Get(0, 1), 0.0, 1e-12);
}

TEST(OoEquationBuilderTest, SubstituteCategoricLevelsWeightsTheContrastColumns) {
  // C nominal with 3 levels, standard contrasts: level 0 (1, 0), level 1
  // (0, 1), level 2 (-1, -1). 10 + 2A + (1, -1) C + (0.5, 0.25) AC:
  //   level 1: 10 - 1 = 9 and A 2 + 0.25 = 2.25;
  //   level 2: 10 - 1 + 1 = 10 and A 2 - 0.5 - 0.25 = 1.25.
  Fixture f;
  DesignBuilder(f.d).Numeric(1, 10, 20).Categoric(1, 3).Responses(1).Runs(6).Build();
  SetFittedModel(f.d, OoUserModel("Intercept A B AB"), {10, 2, 1, -1, 0.5, 0.25});
  const OoCompModel& model = *f.d.GetResponse(0)->GetCompModel();
  const struct { double level, intercept, a; } cases[] = {{1, 9, 2.25}, {2, 10, 1.25}};
  for (const auto& c : cases) {
    // Only the categoric slot of the point is used up, as A stays in the result as a term whatever
    // value is given for it. The result is still in the fitted units, and its coefficients sit in
    // the terms themselves, not in a separate array.
    const OoUserModel at = OoEquationBuilder::SubstituteCategoricLevels(model, {0.0, c.level});
    ASSERT_EQ(at, OoUserModel("Intercept A")) << c.level;
    EXPECT_NEAR(at.GetTerm(0).GetCoefficient(), c.intercept, 1e-12) << c.level;
    EXPECT_NEAR(at.GetTerm(1).GetCoefficient(), c.a, 1e-12) << c.level;
  }
}

namespace {

// Response 0 takes the values of its fitted model at every run (an exact
// fit), and the analysis of it is prepared. Returns the values in run order.
OoFloatArray ExactResponse(OoDesign& d) {
  const OoCompModel& model = *d.GetResponse(0)->GetCompModel();
  std::vector<double> y;
  // The model, the runs and their factor values must be in place before this loop, since the
  // response is computed from them.
  for (int r = 0; r < d.GetRunCount(); ++r) {
    OoFloatArray point;
    d.GetRunFactorValues(r, point);
    y.push_back(model.Evaluate(point));
  }
  OoResponse& response = *d.GetResponse(0);
  response.assign(y.begin(), y.end());
  // Preparation comes after the response values are stored, so that it works on the new ones. With
  // no residual in the data, a refit on equivalent terms has to give back the fitted model up to
  // rounding.
  d.PrepareAllAnalyses();
  return OoFloatArray(y.data(), y.size());
}

}  // namespace

TEST(OoEquationBuilderBuildTest, CodedQuadraticRefitsToTheSameEquationInActualUnits) {
  // A over 10..20, B over 0..4; the 3^2 grid in coded units.
  Fixture f;
  std::vector<std::vector<double>> grid;
  for (double a : {-1.0, 0.0, 1.0})
    for (double b : {-1.0, 0.0, 1.0}) grid.push_back({a, b});
  DesignBuilder(f.d).Study(3).Numeric(1, 10, 20).Numeric(1, 0, 4).Responses(1).Rows(grid).Build();
  f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindPolynomial, -1));
  SetFittedModel(f.d, OoUserModel("Intercept A B AB A^2 B^2"), {5, 1.5, -2, 0.75, 3, -1});
  const OoFloatArray y = ExactResponse(f.d);
  // The flag is set by hand because nothing else in the test fills the results before Build.
  // Without it the model would count as non-hierarchical and, by default, get no actual equation.
  f.results->hierarchical = 1;

  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel result;
  builder.Build(result, y, nullptr);
  ASSERT_FALSE(result.GetModel().IsEmpty());
  EXPECT_EQ(f.results->combinationCount, 1);

  const OoCompModel& fitted = *f.d.GetResponse(0)->GetCompModel();
  const OoAnovaTableData& table = f.results->actualEquation;
  const std::vector<double> row = table.GetRow(0);
  std::mt19937 rng(29);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 20; ++trial) {
    const OoFloatArray coded{u(rng), u(rng)};
    // Undoes the coding as midpoint plus half range times the coded value: coded (1, -1) becomes
    // (20, 0). The model returned by Build is evaluated at the coded point below and the actual
    // table at this one, and both must match the fit.
    const OoFloatArray actual{15 + 5 * coded[0], 2 + 2 * coded[1]};
    const double expected = fitted.Evaluate(coded);
    EXPECT_NEAR(result.Evaluate(coded), expected, 1e-9 * std::fabs(expected)) << trial;
    EXPECT_NEAR(Predict(table.GetModel(), OoFloatArray(row.data(), row.size()), actual), expected,
                1e-9 * std::fabs(expected))
        << trial;
  }
}

TEST(OoEquationBuilderBuildTest, AliasedOrNonHierarchicalModelsGetNoActualEquation) {
  Fixture f;
  DesignBuilder(f.d).Study(3).Numeric(2, -1, 1).Responses(1).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).Build();
  SetFittedModel(f.d, OoUserModel("Intercept A B"), {1, 2, 3});
  const OoFloatArray y = ExactResponse(f.d);
  // An aliased term suppresses the equation even when the model is hierarchical. A
  // non-hierarchical model is suppressed too, unless the response's own setting asks for it to be
  // shown.
  const struct {
    std::uint8_t hierarchical, aliased;
    bool showNonHierarchical, empty;
  } cases[] = {{1, 1, false, true}, {0, 0, false, true}, {0, 0, true, false}, {1, 0, false, false}};
  for (const auto& c : cases) {
    // Design and results are shared by all rounds, so each one overwrites all three switches. The
    // builder and the output model are created anew, which keeps an equation from an earlier round
    // out of the check for emptiness.
    f.results->hierarchical = c.hierarchical;
    f.results->aliasedTerm = c.aliased;
    f.d.GetResponse(0)->hierarchicalActual = c.showNonHierarchical;
    OoEquationBuilder builder(f.d, 0, f.results, false);
    OoCompModel result;
    builder.Build(result, y, nullptr);
    // The flags are byte-sized integers that a stream would print as characters, so they are cast
    // to int for a readable failure message.
    EXPECT_EQ(result.GetModel().IsEmpty(), c.empty) << int(c.hierarchical) << int(c.aliased);
  }
}

TEST(OoEquationBuilderBuildTest, OneEquationPerCombinationOfCategoricLevelsLastFactorFastest) {
  // A numeric over 10..20, B categoric with 2 levels, C with 3: six equations
  // in the order (0,0), (0,1), (0,2), (1,0), (1,1), (1,2), each A's line at
  // those levels.
  Fixture f;
  std::vector<std::vector<double>> runs;
  for (double a : {-1.0, 1.0})
    for (double b : {0.0, 1.0})
      for (double c : {0.0, 1.0, 2.0}) runs.push_back({a, b, c});
  DesignBuilder(f.d).Study(3).Numeric(1, 10, 20).Categoric(1, 2).Categoric(1, 3).Responses(1).Build();
  DesignBuilder(f.d).Rows(runs);
  // The run count is set before the cells are written, since the loop addresses runs by index up
  // to that count. The rows hold coded values for A and level indices for B and C.
  f.d.SetRunCount(static_cast<int>(runs.size()));
  for (int r = 0; r < static_cast<int>(runs.size()); ++r)
    for (int i = 0; i < 3; ++i)
      f.d.SetFactorValue(r, i, runs[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)], true, true);
  f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindPolynomial, -1));
  // The eight numbers are the intercept, A, one column for B, two for C, one for AB and two for
  // AC. The twelve runs are enough to estimate them.
  SetFittedModel(f.d, OoUserModel("Intercept A B C AB AC"), {10, 2, 1.5, -1, 0.5, 0.25, -0.5, 0.75});
  const OoFloatArray y = ExactResponse(f.d);
  f.results->hierarchical = 1;

  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel result;
  builder.Build(result, y, nullptr);
  EXPECT_EQ(f.results->categoricFactorCount, 2);
  EXPECT_EQ(f.results->combinationCount, 6);
  const OoAnovaTableData& table = f.results->actualEquation;
  ASSERT_EQ(table.GetRowCount(), 6);
  ASSERT_EQ(table.GetModel(), OoUserModel("Intercept A"));
  const OoCompModel& fitted = *f.d.GetResponse(0)->GetCompModel();
  int k = 0;
  for (int b = 0; b < 2; ++b) {
    for (int c = 0; c < 3; ++c, ++k) {
      // The inner loop over C advances k fastest, so levels (b, c) are found in row 3b + c; for
      // example (1, 0) is row 3. A wrong nesting order in the builder would pair rows with the
      // wrong levels and fail the predictions.
      const std::vector<double> row = table.GetRow(k);
      // Two points would settle a straight line, and the third, inside the range, confirms it. The
      // table is in actual units, so coded 0.3 is evaluated at 15 + 5 * 0.3 = 16.5.
      for (double coded : {-1.0, 0.3, 1.0}) {
        const double expected = fitted.Evaluate(OoFloatArray{coded, double(b), double(c)});
        EXPECT_NEAR(row[0] + row[1] * (15 + 5 * coded), expected, 1e-9 * std::fabs(expected)) << k;
      }
    }
  }
}

TEST(OoEquationBuilderBuildTest, MixtureTotalOfOneHundredReportsCoefficientsOfAmounts) {
  // Components 0..100 of a total of 100 (L-pseudo = Real), a quadratic
  // Scheffe fit: the Real equation holds the fit; the actual table holds
  // each coefficient divided by 100 per unit of exponent.
  Fixture f;
  const double third = 1.0 / 3.0;
  DesignBuilder(f.d)
      .Study(2)
      .Mixture(3, 0.0, 100.0)
      .MixtureTotal(100)
      .Responses(1)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {third, third, third}})
      .Build();
  f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindScheffe, -1));
  f.d.SetReferencePoint({third, third, third});
  SetFittedModel(f.d, BuildStandardModel(kModelKindScheffe, 2, 3), {10, 20, 30, -8, 4, 12});
  const OoFloatArray y = ExactResponse(f.d);
  f.results->hierarchical = 1;
  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel result;
  builder.Build(result, y, nullptr);
  ASSERT_FALSE(result.GetModel().IsEmpty());
  EXPECT_EQ(f.results->equationsAgree, 1);
  const std::vector<double> real = f.results->realEquation.GetRow(0);
  const std::vector<double> actual = f.results->actualEquation.GetRow(0);
  const double expected[] = {10, 20, 30, -8, 4, 12};
  ASSERT_EQ(real.size(), 6u);
  ASSERT_EQ(actual.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(real[i], expected[i], 1e-9) << i;
    // The first three terms are linear and the rest are products of two components. So 10 becomes
    // 0.1 per unit of amount, while -8 becomes -0.0008 for a product of two amounts.
    EXPECT_NEAR(actual[i], expected[i] / (i < 3 ? 100.0 : 10000.0), 1e-12) << i;
  }
}

TEST(OoEquationBuilderBuildTest, NonInvariantMixtureModelFallsBackOnTheTableConversion) {
  // A reduced cubic in L-pseudo units with lower bounds: in Real units the
  // square of A that AB(A-B) brings folds into AC (which ABC brings), a term
  // the fitted model lacks, so the refit cannot reproduce it and the table
  // conversion gives the equation instead.
  Fixture f;
  std::vector<std::vector<double>> lattice;
  // All blends in steps of one third, which makes ten points. That is more than the seven fitted
  // coefficients, so a refit on terms that cannot represent the model leaves a visible misfit
  // instead of passing through every run.
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; i + j <= 3; ++j) lattice.push_back({i / 3.0, j / 3.0, (3 - i - j) / 3.0});
  DesignBuilder(f.d)
      .Study(2)
      .Components({{0.1, 0.7}, {0.2, 0.8}, {0.1, 0.7}})
      .MixtureTotal(1)
      .Responses(1)
      .Rows(lattice)
      .Build();
  f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindScheffe, -1));
  f.d.GetAnalysisTraits()->SetDesignModel(BuildStandardModel(kModelKindScheffe, 3, 3));
  f.d.SetReferencePoint({1.0 / 3, 1.0 / 3, 1.0 / 3});
  const OoUserModel fitted("A B C AB BC ABC AB(A-B)");
  SetFittedModel(f.d, fitted, {10, 20, 30, -8, 12, 25, 40});
  const OoFloatArray y = ExactResponse(f.d);
  f.results->hierarchical = 1;
  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel result;
  builder.Build(result, y, nullptr);
  ASSERT_FALSE(result.GetModel().IsEmpty());
  // Agreement is expected even though the refit cannot succeed here, because the equation that is
  // kept comes from the table conversion.
  EXPECT_EQ(f.results->equationsAgree, 1);

  const OoCompModel& model = *f.d.GetResponse(0)->GetCompModel();
  // Only predictions are compared, not term lists, because the Real form may need AC, which the
  // fitted model does not have.
  const OoAnovaTableData& real = f.results->realEquation;
  const std::vector<double> row = real.GetRow(0);
  std::mt19937 rng(41);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int trial = 0; trial < 10; ++trial) {
    double w[] = {u(rng), u(rng), u(rng)};
    const double sum = w[0] + w[1] + w[2];
    OoFloatArray pseudo(3), x(3);
    for (int i = 0; i < 3; ++i) {
      // The point is drawn in pseudo units and converted to Real, the reverse of the route in
      // MixtureCase. Pseudo 0.5, 0.25 and 0.25 become 0.1 + 0.6 * 0.5 = 0.4, 0.35 and 0.25.
      pseudo[static_cast<std::size_t>(i)] = w[i] / sum;
      x[static_cast<std::size_t>(i)] =
          f.d.GetFactor(i)->ConvertUnits(pseudo[static_cast<std::size_t>(i)], kCodingLPseudo, kCodingReal);
    }
    const double expected = model.Evaluate(pseudo);
    EXPECT_NEAR(Predict(real.GetModel(), OoFloatArray(row.data(), row.size()), x), expected,
                1e-9 * std::max(1.0, std::fabs(expected)))
        << trial;
    EXPECT_NEAR(result.Evaluate(pseudo), expected, 1e-9 * std::max(1.0, std::fabs(expected))) << trial;
  }
}

namespace {

// Saves MaxCategoricalEqns and restores it afterwards.
class CategoricLimitTest : public ::testing::Test {
 protected:
  void SetUp() override { m_saved = GetMathPrefs().GetValue(OoMathPrefs::kMaxCategoricalEqns); }
  // The preferences are shared by the whole process, so a limit left behind would change the
  // outcome of later tests. The framework calls this even when a fatal assertion ends the test
  // body early.
  void TearDown() override { GetMathPrefs().SetValue(OoMathPrefs::kMaxCategoricalEqns, m_saved); }
  OoValue m_saved;
};

}  // namespace

TEST_F(CategoricLimitTest, MoreCombinationsThanTheLimitLeaveAnAllCategoricDesignWithoutEquation) {
  // Two categoric factors of 3 levels: 9 combinations against a limit of 4.
  for (bool withNumeric : {false, true}) {
    GetMathPrefs().SetValue(OoMathPrefs::kMaxCategoricalEqns, OoValue(4));
    Fixture f;
    // The z loop runs in both variants, so the all-categoric design gets each combination twice.
    // Both variants therefore have 18 runs, and the numeric factor is what distinguishes them.
    std::vector<std::vector<double>> runs;
    for (double a : {0.0, 1.0, 2.0})
      for (double b : {0.0, 1.0, 2.0})
        for (double z : {-1.0, 1.0})
          runs.push_back(withNumeric ? std::vector<double>{a, b, z} : std::vector<double>{a, b});
    DesignBuilder builder(f.d);
    builder.Study(4).Categoric(2, 3);
    if (withNumeric) builder.Numeric(1, -1, 1);
    builder.Responses(1).Build();
    f.d.SetRunCount(static_cast<int>(runs.size()));
    for (int r = 0; r < static_cast<int>(runs.size()); ++r)
      for (std::size_t i = 0; i < runs[0].size(); ++i)
        f.d.SetFactorValue(r, static_cast<int>(i), runs[static_cast<std::size_t>(r)][i], true, true);
    f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindPolynomial, -1));
    // Each three-level factor takes two coefficients: 1 and 2 for A, -1 and 0.5 for B. The numeric
    // C, when present, adds the final 3.
    SetFittedModel(f.d, OoUserModel(withNumeric ? "Intercept A B C" : "Intercept A B"),
                   withNumeric ? OoFloatArray{10, 1, 2, -1, 0.5, 3} : OoFloatArray{10, 1, 2, -1, 0.5});
    const OoFloatArray y = ExactResponse(f.d);
    f.results->hierarchical = 1;
    OoEquationBuilder equations(f.d, 0, f.results, false);
    OoCompModel result;
    equations.Build(result, y, nullptr);
    // The number of combinations is recorded whether or not the limit lets an equation through, so
    // it cannot be used to tell if there is one. With the numeric factor, all nine rows are
    // produced despite the limit of 4.
    EXPECT_EQ(f.results->combinationCount, 9);
    EXPECT_EQ(result.GetModel().IsEmpty(), !withNumeric) << withNumeric;
    if (withNumeric) {
      EXPECT_EQ(f.results->actualEquation.GetRowCount(), 9);
    }
  }
}

TEST(OoEquationBuilderBuildTest, RealMixtureWithCoxFormAndTotalOneCopiesTheRealTable) {
  Fixture f;
  DesignBuilder(f.d).Study(2).Mixture(3, 0.0, 1.0).MixtureTotal(1).Responses(1).Runs(6).Build();
  f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindScheffe, -1));
  // The last coefficient is small enough to be zeroed during the copy, so the expected row differs
  // from the fit in exactly that place.
  SetFittedModel(f.d, BuildStandardModel(kModelKindScheffe, 2, 3), {10, 20, 30, -8, 4, 1e-13});
  // The model is declared as fitted in Real units, matching the analysis coding of 1 set below.
  // With a total of 1, amounts and proportions are equal, so the same row serves both tables.
  f.d.GetResponse(0)->GetCompModel()->SetModelUnits(OoUnitsSpec(kCodingActual, kCodingReal, kCodingCoded, false));
  f.results->hierarchical = 1;
  f.results->hasCoxEquation = 1;
  f.results->analysisCoding = 1;
  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel result;
  // The response values are zeros although the fitted model is not, and the analyses are not
  // prepared. The expected rows still hold the fitted coefficients, so this path must copy them
  // and not refit.
  builder.Build(result, OoFloatArray(6, 0.0), nullptr);
  const std::vector<double> expected{10, 20, 30, -8, 4, 0};  // 1e-13 is negligible beside 30
  // Exact equality is intended: the values are copied, so no rounding from a conversion is allowed
  // for.
  EXPECT_EQ(f.results->realEquation.GetRow(0), expected);
  EXPECT_EQ(f.results->actualEquation.GetRow(0), expected);
  EXPECT_EQ(f.results->actualEquation.GetModel(), f.results->realEquation.GetModel());
  EXPECT_EQ(result.GetCoefficients()[5], 0.0);
}

TEST(OoEquationBuilderBuildTest, MixtureTimesCategoricGivesOneRealEquationPerLevel) {
  // A quadratic Scheffe blend crossed with a two-level categoric D, fitted in
  // L-pseudo units: one Real equation per level of D, each the fitted model
  // at that level.
  Fixture f;
  std::vector<std::vector<double>> runs;
  // Ten lattice blends, each at both levels of D, make 20 runs for the 12 coefficients. A blend
  // seen at only one level would weaken the estimates of the terms crossed with D.
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; i + j <= 3; ++j)
      for (double d : {0.0, 1.0}) runs.push_back({i / 3.0, j / 3.0, (3 - i - j) / 3.0, d});
  DesignBuilder(f.d)
      .Study(5)
      .Components({{0.1, 0.7}, {0.2, 0.8}, {0.1, 0.7}})
      .Categoric(1, 2)
      .MixtureTotal(1)
      .Responses(1)
      .Build();
  f.d.SetRunCount(static_cast<int>(runs.size()));
  for (int r = 0; r < static_cast<int>(runs.size()); ++r)
    for (int i = 0; i < 4; ++i)
      f.d.SetFactorValue(r, i, runs[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)], true, true);
  f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindScheffe, -1));
  f.d.SetReferencePoint({1.0 / 3, 1.0 / 3, 1.0 / 3, 0});
  SetFittedModel(f.d, OoUserModel("A B C AB AC BC AD BD CD ABD ACD BCD"), {10, 20, 30, -8, 4, 12, 1, -2, 3, 5, -6, 7});
  const OoFloatArray y = ExactResponse(f.d);
  f.results->hierarchical = 1;
  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel result;
  builder.Build(result, y, nullptr);
  ASSERT_FALSE(result.GetModel().IsEmpty());
  const OoAnovaTableData& real = f.results->realEquation;
  ASSERT_EQ(real.GetRowCount(), 2);
  // Fixing D turns its crossed terms into additions to the plain ones: AD joins A, and ABD joins
  // AB. Twelve fitted terms therefore reduce to six per level, and D must not appear in the
  // table's model.
  EXPECT_EQ(real.GetModel(), OoUserModel("A B C AB AC BC"));

  const OoCompModel& fitted = *f.d.GetResponse(0)->GetCompModel();
  std::mt19937 rng(43);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int level = 0; level < 2; ++level) {
    const std::vector<double> row = real.GetRow(level);
    for (int trial = 0; trial < 5; ++trial) {
      double w[] = {u(rng), u(rng), u(rng)};
      const double sum = w[0] + w[1] + w[2];
      // The fitted model is evaluated on four factors, with D in the last slot, while a per-level
      // equation knows only the three components.
      OoFloatArray pseudo(4), x(3);
      for (int i = 0; i < 3; ++i) {
        pseudo[static_cast<std::size_t>(i)] = w[i] / sum;
        x[static_cast<std::size_t>(i)] =
            f.d.GetFactor(i)->ConvertUnits(pseudo[static_cast<std::size_t>(i)], kCodingLPseudo, kCodingReal);
      }
      pseudo[3] = level;
      const double expected = fitted.Evaluate(pseudo);
      EXPECT_NEAR(Predict(real.GetModel(), OoFloatArray(row.data(), row.size()), x), expected,
                  1e-9 * std::max(1.0, std::fabs(expected)))
          << level << " " << trial;
    }
  }
}

TEST_F(CategoricLimitTest, MoreThanTwelveCategoricFactorsTurnThePerLevelEquationsOff) {
  // Main effects of two-level categoric factors (and of one numeric factor),
  // with a combination limit far above 2^13: 12 categoric factors get their
  // per-level equations; 13 turn them off, which leaves an all-categoric
  // design without equation while with a numeric factor the per-combination
  // path still runs.
  struct Case {
    int categoric;
    bool withNumeric;
    bool empty;
  };
  for (const Case& c : std::vector<Case>{{12, false, false}, {13, false, true}, {13, true, false}}) {
    // The limit is far above the 8,192 combinations of 13 factors, so a design left without
    // equation here owes it to the number of categoric factors and not to this preference.
    GetMathPrefs().SetValue(OoMathPrefs::kMaxCategoricalEqns, OoValue(100000));
    Fixture f;
    DesignBuilder builder(f.d);
    builder.Study(4).Categoric(c.categoric, 2);
    if (c.withNumeric) builder.Numeric(1, -1, 1);
    builder.Responses(1).Build();
    const int factors = c.categoric + (c.withNumeric ? 1 : 0);
    // Three runs per factor give 36, 39 and 42 runs against 13, 14 and 15 coefficients. A full
    // factorial over 13 factors would need thousands of runs, so the levels are drawn at random
    // from a fixed seed.
    const int runCount = 3 * factors;
    f.d.SetRunCount(runCount);
    std::mt19937 rng(7);
    std::bernoulli_distribution coin(0.5);
    for (int r = 0; r < runCount; ++r)
      for (int i = 0; i < factors; ++i) {
        const double level = coin(rng) ? 1.0 : 0.0;
        // Categoric cells take the level index 0 or 1, while the numeric factor takes the coded
        // ends: 2 * 0 - 1 = -1 and 2 * 1 - 1 = 1.
        f.d.SetFactorValue(r, i, i < c.categoric ? level : 2.0 * level - 1.0, true, true);
      }
    f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindPolynomial, -1));
    OoFloatArray coefficients{10};
    // Every factor has two levels and so one column, which lets the loop add one coefficient per
    // factor after the intercept. They are 1, 2, 3 and so on.
    for (int i = 0; i < factors; ++i) coefficients.push_back(i + 1.0);
    SetFittedModel(f.d, BuildStandardModel(kModelKindPolynomial, 1, factors), coefficients);
    const OoFloatArray y = ExactResponse(f.d);
    f.results->hierarchical = 1;
    OoEquationBuilder equations(f.d, 0, f.results, false);
    OoCompModel result;
    equations.Build(result, y, nullptr);
    EXPECT_EQ(f.results->categoricFactorCount, c.categoric);
    EXPECT_EQ(result.GetModel().IsEmpty(), c.empty) << c.categoric << " " << c.withNumeric;
    if (!c.empty) {
      // One equation per combination up to the walk limit (4,096 = 2^12): the
      // 8,192 combinations of 13 factors keep the equations of the first 4,096.
      EXPECT_EQ(f.results->actualEquation.GetRowCount(), std::min(1 << c.categoric, 4096)) << c.categoric;
      // The recorded count is not cut to the number of rows kept. With 13 factors it is 8,192
      // while the table has 4,096, so code that walks the table must go by its row count.
      EXPECT_EQ(f.results->combinationCount, 1 << c.categoric);
    }
  }
}

TEST(OoEquationBuilderBuildTest, CubicBlendCrossedWithACategoricFactorKeepsItsPredictionsPerLevel) {
  // A reduced cubic blend in L-pseudo units with lower bounds (its Real form
  // brings the squares of AB(A-B)), crossed with a two-level categoric D: the
  // per-combination path passes its consistency check with the mixture
  // conversion, and every level's Real equation reproduces the fitted model.
  Fixture f;
  std::vector<std::vector<double>> runs;
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; i + j <= 3; ++j)
      for (double d : {0.0, 1.0}) runs.push_back({i / 3.0, j / 3.0, (3 - i - j) / 3.0, d});
  DesignBuilder(f.d)
      .Study(5)
      .Components({{0.1, 0.7}, {0.2, 0.8}, {0.1, 0.7}})
      .Categoric(1, 2)
      .MixtureTotal(1)
      .Responses(1)
      .Build();
  f.d.SetRunCount(static_cast<int>(runs.size()));
  for (int r = 0; r < static_cast<int>(runs.size()); ++r)
    for (int i = 0; i < 4; ++i)
      f.d.SetFactorValue(r, i, runs[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)], true, true);
  f.d.SetAnalysisTraits(f.d.MakeAnalysisTraits(kModelKindScheffe, -1));
  f.d.SetReferencePoint({1.0 / 3, 1.0 / 3, 1.0 / 3, 0});
  // AC is among the terms, unlike in the reduced cubic without a categoric factor, so a folded
  // square of A has a term to go to. D enters only through AD, BD and CD, so the equations of the
  // two levels differ in their linear blends alone.
  SetFittedModel(f.d, OoUserModel("A B C AB AC BC ABC AB(A-B) AD BD CD"), {10, 20, 30, -8, 4, 12, 25, 40, 1, -2, 3});
  const OoFloatArray y = ExactResponse(f.d);
  f.results->hierarchical = 1;
  OoEquationBuilder builder(f.d, 0, f.results, false);
  OoCompModel result;
  builder.Build(result, y, nullptr);
  ASSERT_FALSE(result.GetModel().IsEmpty());
  // Checked before the rows are used: it confirms that the per-level equations were accepted as
  // agreeing with the fitted model, while the loop below tests the Real coefficients independently
  // at fresh blends.
  EXPECT_EQ(f.results->equationsAgree, 1);
  const OoAnovaTableData& real = f.results->realEquation;
  ASSERT_EQ(real.GetRowCount(), 2);

  const OoCompModel& fitted = *f.d.GetResponse(0)->GetCompModel();
  std::mt19937 rng(47);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int level = 0; level < 2; ++level) {
    const std::vector<double> row = real.GetRow(level);
    for (int trial = 0; trial < 5; ++trial) {
      double w[] = {u(rng), u(rng), u(rng)};
      const double sum = w[0] + w[1] + w[2];
      OoFloatArray pseudo(4), x(3);
      for (int i = 0; i < 3; ++i) {
        pseudo[static_cast<std::size_t>(i)] = w[i] / sum;
        x[static_cast<std::size_t>(i)] =
            f.d.GetFactor(i)->ConvertUnits(pseudo[static_cast<std::size_t>(i)], kCodingLPseudo, kCodingReal);
      }
      // The loop index is the categoric level itself and also the row number, so each row is
      // compared with the fitted model at the level it was made for. Swapped rows would fail,
      // because the D terms differ from zero.
      pseudo[3] = level;
      const double expected = fitted.Evaluate(pseudo);
      EXPECT_NEAR(Predict(real.GetModel(), OoFloatArray(row.data(), row.size()), x), expected,
                  1e-9 * std::max(1.0, std::fabs(expected)))
          << level << " " << trial;
    }
  }
}
