/*
 * Pins down how a regression term keeps track of its model columns from the unfitted state through
 * aliasing, fitted values, naming and copying. Two numberings run side by side: the term's own
 * columns, and the estimable ones, which close up when a column is marked aliased. Coefficients
 * and standard errors are kept per column and read as missing while unset or once aliased. Links
 * to other terms are weak, so what they return depends on the other term's current scale and on
 * its still being alive.
 */
#include "analysis/regression/OoRegressionTerm.h"

#include "foundation/values/MissingValues.h"
#include "model/terms/OoTerm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One exponent per factor, in factor order: {1, 1} is AB, {2} is A^2, and {0, 1, 1} leaves the
// first factor out.
OoModelTerm Monomial(std::initializer_list<short> exponents) {
  return OoModelTerm(OoTerm::FromExponents(exponents, 1.0));
}

}  // namespace

TEST(OoRegressionTerm, NewTermStartsUnfittedWithEveryColumnEstimable) {
  const OoRegressionTerm t(Monomial({1, 1}), 4, 3);
  EXPECT_EQ(t.firstColumn, 4u);
  EXPECT_EQ(t.firstEstimable, 4);
  // With true the count takes in the aliased columns, with false only the estimable ones; they
  // agree until a column is marked.
  EXPECT_EQ(t.GetColumnCount(true), 3);
  EXPECT_EQ(t.GetColumnCount(false), 3);
  // Index -1 asks about the term as a whole, which counts as aliased as soon as one of its columns
  // is.
  EXPECT_FALSE(t.IsAliased(-1));
  EXPECT_EQ(t.GetFirstColumn(2), 6u);
  EXPECT_EQ(t.scales, (std::vector<double>{1.0, 1.0, 1.0}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(IsMissing(t.coefficients[i])) << i;
    EXPECT_TRUE(IsMissing(t.GetStdError(i))) << i;
    EXPECT_EQ(t.GetEstimableColumn(i), 4 + i) << i;
  }
  EXPECT_TRUE(IsMissing(t.ss.ss));
  // The degrees of freedom already count the columns although the sum of squares is missing; the
  // sequential sum reads 0 and not missing.
  EXPECT_EQ(t.ss.df, 3);
  EXPECT_EQ(t.GetSequentialSS(), 0.0);
  for (double x : {t.vif, t.secondVif, t.effect, t.tValue, t.pValue, t.fValue, t.denominatorDf, t.deltaDeviance})
    EXPECT_TRUE(IsMissing(x));
  EXPECT_EQ(t.stratum, 0);
  EXPECT_FALSE(t.included || t.forced || t.linearMixture);
  EXPECT_TRUE(t.names.empty());
  EXPECT_TRUE(t.powers.empty());
  EXPECT_FALSE(t.powerMatrix);
  // One list of links per column, each still empty.
  EXPECT_EQ(t.aliasLinks.size(), 3u);
  EXPECT_EQ(t.CountAliasLinks(), 0u);

  const OoRegressionTerm empty;
  EXPECT_EQ(empty.GetColumnCount(true), 0);
  EXPECT_EQ(empty.firstEstimable, -1);
  EXPECT_TRUE(IsMissing(empty.ss.ss));
  EXPECT_EQ(empty.ss.df, 0);

  EXPECT_THROW(OoRegressionTerm(Monomial({1}), 0, -1), std::invalid_argument);
}

TEST(OoRegressionTerm, MarkingColumnsAliased) {
  OoRegressionTerm t(Monomial({2}), 5, 3);
  // Dropping the middle of columns 5, 6 and 7 leaves two estimable ones. The last moves down from
  // 6 + 1 to 6, and the degrees of freedom fall with the count.
  t.MarkAliased(1);
  EXPECT_EQ(t.GetColumnCount(false), 2);
  EXPECT_EQ(t.ss.df, 2);
  EXPECT_TRUE(t.IsAliased(1));
  EXPECT_TRUE(t.IsAliased(-1));
  EXPECT_EQ(t.GetEstimableColumn(0), 5);
  EXPECT_EQ(t.GetEstimableColumn(1), -1);
  EXPECT_EQ(t.GetEstimableColumn(2), 6);  // firstEstimable + 1

  t.MarkAliased(1);  // again: nothing changes
  EXPECT_EQ(t.GetColumnCount(false), 2);
  EXPECT_EQ(t.firstEstimable, 5);

  t.MarkAliased(0);
  EXPECT_EQ(t.firstEstimable, 5);  // column 2 now sits at the first estimable index
  EXPECT_EQ(t.GetEstimableColumn(2), 5);
  // With no estimable column left there is no first index either, so it becomes -1, while the full
  // count stays 3.
  t.MarkAliased(2);
  EXPECT_EQ(t.GetColumnCount(false), 0);
  EXPECT_EQ(t.firstEstimable, -1);
  EXPECT_TRUE(t.IsAliased(-1));
  EXPECT_EQ(t.GetColumnCount(true), 3);
}

TEST(OoRegressionTerm, CoefficientsAndStandardErrors) {
  OoRegressionTerm t(Monomial({1}), 0, 3);
  t.SetCoefficient(0, 3.0);
  t.scales[0] = 2.0;
  // The second argument asks for the unscaled coefficient: the stored value divided by the scale
  // of its column.
  EXPECT_DOUBLE_EQ(t.GetCoefficient(0, false), 3.0);
  EXPECT_DOUBLE_EQ(t.GetCoefficient(0, true), 1.5);  // 3 / 2

  t.SetCoefficient(1, 3.0);
  // Dividing by this scale would give 3e13, so the unscaled value is missing, while the stored one
  // stays readable.
  t.scales[1] = 1e-13;  // below 3e-12
  EXPECT_DOUBLE_EQ(t.GetCoefficient(1, false), 3.0);
  EXPECT_TRUE(IsMissing(t.GetCoefficient(1, true)));

  // Not fitted yet: missing in both units, whatever the scale.
  t.scales[2] = 0.5;
  EXPECT_TRUE(IsMissing(t.GetCoefficient(2, false)));
  EXPECT_TRUE(IsMissing(t.GetCoefficient(2, true)));

  // Beyond the columns.
  EXPECT_TRUE(IsMissing(t.GetCoefficient(3, false)));
  EXPECT_TRUE(IsMissing(t.GetCoefficient(-1, false)));

  // An aliased column is missing whatever is stored.
  t.stdErrors[0] = 0.25;
  EXPECT_DOUBLE_EQ(t.GetStdError(0), 0.25);
  t.MarkAliased(0);
  EXPECT_TRUE(IsMissing(t.GetCoefficient(0, false)));
  EXPECT_TRUE(IsMissing(t.GetCoefficient(0, true)));
  EXPECT_TRUE(IsMissing(t.GetStdError(0)));
  // The scale survives the aliasing. An alias link needs it to convert its coefficient, as the
  // link test below does.
  EXPECT_DOUBLE_EQ(t.GetColumnScale(0), 2.0);
}

// The flag says whether the intercept counts as a model term. It changes the answer for that kind
// alone: the polynomial counts either way, and blocks, curvature and the linear mixture in
// neither.
TEST(OoRegressionTerm, ModelTermKinds) {
  struct Case {
    int kind;
    bool withIntercept;
    bool withoutIntercept;
  };
  const Case cases[] = {
      {kTermIntercept, true, false},      {kTermCurvature, false, false}, {kTermBlock, false, false},
      {kTermLinearMixture, false, false}, {kTermPolynomial, true, true},
  };
  for (const Case& c : cases) {
    const OoModelTerm term = c.kind == kTermPolynomial ? Monomial({1}) : OoModelTerm::OfKind(c.kind);
    const OoRegressionTerm t(term, 0, 1);
    EXPECT_EQ(t.IsModelTerm(true), c.withIntercept) << c.kind;
    EXPECT_EQ(t.IsModelTerm(false), c.withoutIntercept) << c.kind;
  }
}

TEST(OoRegressionTerm, DisplayNames) {
  // The flag asks for the given names, and the index picks a column, with -1 for the whole term.
  // Indexes start at 0 but labels at 1, so column 0 is Block [1].
  OoRegressionTerm block(OoModelTerm::OfKind(kTermBlock), 1, 2);
  EXPECT_EQ(block.GetName(true, 0), "Block [1]");
  EXPECT_EQ(block.GetName(true, 1), "Block [2]");
  EXPECT_EQ(block.GetName(true, -1), "Block");
  block.names = OoStringArray{"Day 1", ""};
  EXPECT_EQ(block.GetName(true, 0), "Day 1");
  EXPECT_EQ(block.GetName(false, 0), "Block [1]");
  EXPECT_EQ(block.GetName(true, 1), "Block [2]");  // empty name
  EXPECT_EQ(block.GetFullName(), "Block");

  OoRegressionTerm curvature(OoModelTerm::OfKind(kTermCurvature), 3, 2);
  EXPECT_EQ(curvature.GetName(true, -1), "Curvature");
  EXPECT_EQ(curvature.GetName(true, 0), "Ctr Pt 1");
  EXPECT_EQ(curvature.GetName(true, 1), "Ctr Pt 2");
  // A given name replaces only the number here, whereas a block's name replaces the whole label.
  curvature.names = OoStringArray{"North"};
  EXPECT_EQ(curvature.GetName(true, 0), "Ctr Pt North");
  EXPECT_EQ(curvature.GetName(false, 0), "Ctr Pt 1");
  EXPECT_EQ(curvature.GetName(true, 1), "Ctr Pt 2");  // beyond the names

  EXPECT_EQ(OoRegressionTerm(OoModelTerm::OfKind(kTermIntercept), 0, 1).GetName(true, 0), "Intercept");
  EXPECT_EQ(OoRegressionTerm(OoModelTerm::OfKind(kTermLinearMixture), 0, 1).GetName(true, -1), "Linear Mixture");
  EXPECT_EQ(OoRegressionTerm(OoModelTerm::OfKind(7), 0, 1).GetName(true, -1), "Unknown");

  // The factor's name is appended only to a single factor at power one; AB and A^2 below hold a
  // name too but show just their letters.
  OoRegressionTerm a(Monomial({1}), 1, 1);
  a.names = OoStringArray{"Temp"};
  EXPECT_EQ(a.GetName(true, -1), "A-Temp");
  EXPECT_EQ(a.GetFullName(), "A-Temp");
  EXPECT_EQ(a.GetName(false, -1), "A");
  OoRegressionTerm ab(Monomial({1, 1}), 2, 1);
  ab.names = OoStringArray{"Temp"};
  EXPECT_EQ(ab.GetName(true, -1), "AB");  // not a main effect
  OoRegressionTerm a2(Monomial({2}), 3, 1);
  a2.names = OoStringArray{"Temp"};
  EXPECT_EQ(a2.GetName(true, -1), "A^2");

  // A categoric factor with three levels has two model columns; the column
  // index chooses the level suffix.
  const TermColumnCountScope scope(OoZRArray<int>{2});
  OoRegressionTerm categoric(Monomial({1}), 1, 2);
  categoric.names = OoStringArray{"Catalyst"};
  // The level suffix goes between the letter and the factor's name, and it stays when names are
  // not asked for.
  EXPECT_EQ(categoric.GetName(true, 1), "A[2]-Catalyst");
  EXPECT_EQ(categoric.GetName(false, 0), "A[1]");
}

TEST(OoRegressionTerm, AliasLinksFollowTheOtherTermWhileItLives) {
  OoRegressionTerm own(Monomial({1}), 1, 2);
  own.scales = {2.0, 1.0};
  auto other = std::make_shared<OoRegressionTerm>(Monomial({0, 1, 1}), 3, 1);
  other->scales[0] = 4.0;

  // The first argument is this term's column; the 0 inside the link is the column of the other
  // term whose scale is used.
  own.AddAliasLink(0, OoAliasLink{0, 0.5, other->term.GetDegree(), other});
  own.AddAliasLink(0, OoAliasLink{0, -1.0, 2, other});
  own.AddAliasLink(1, OoAliasLink{0, 0.25, 2, other});
  EXPECT_EQ(own.CountAliasLinks(), 3u);
  ASSERT_EQ(own.GetAliasLinks(0).size(), 2u);
  // Taken by value, yet the copy still follows the other term: the scale is looked up at each
  // call.
  const OoAliasLink link = own.GetAliasLinks(0)[0];
  EXPECT_EQ(link.degree, 2);

  EXPECT_DOUBLE_EQ(link.GetUnscaledCoefficient(own.GetColumnScale(0)), 0.25);  // 0.5 x 2 / 4
  // The term's own scale is a factor here and no divisor, but a tiny one still makes the result
  // missing.
  EXPECT_TRUE(IsMissing(link.GetUnscaledCoefficient(1e-13)));
  EXPECT_TRUE(IsMissing(link.GetUnscaledCoefficient(kMissingValue)));
  other->scales[0] = 1e-13;
  EXPECT_TRUE(IsMissing(link.GetUnscaledCoefficient(2.0)));
  // Back to a usable scale, so that the missing value after the reset comes from the other term's
  // end alone.
  other->scales[0] = 4.0;

  // This was the last owner. The links hold weak pointers and must not keep the term alive.
  other.reset();
  EXPECT_TRUE(IsMissing(link.GetUnscaledCoefficient(2.0)));
}

// The power matrix has a single owner: copying leaves it behind, and only a move passes it on.
// Fitted values, names and links are copied.
TEST(OoRegressionTerm, CopiesShareLinksButNeverThePowerMatrix) {
  auto other = std::make_shared<OoRegressionTerm>(Monomial({0, 1}), 2, 1);
  OoRegressionTerm source(Monomial({1}), 1, 1);
  source.SetCoefficient(0, 1.25);
  source.names = OoStringArray{"Temp"};
  source.powers = {80.0, 95.0};
  source.stratum = 1;
  source.included = true;
  source.AddAliasLink(0, OoAliasLink{0, 0.5, 1, other});
  source.powerMatrix.reset(new arma::mat(2, 2, arma::fill::eye));

  const OoRegressionTerm copy(source);
  EXPECT_FALSE(copy.powerMatrix);
  EXPECT_TRUE(source.powerMatrix);
  EXPECT_DOUBLE_EQ(copy.GetCoefficient(0, false), 1.25);
  EXPECT_EQ(copy.names[0], "Temp");
  EXPECT_EQ(copy.powers, source.powers);
  EXPECT_EQ(copy.stratum, 1);
  EXPECT_TRUE(copy.included);
  // The copied link locks to the very same object; the other term is not cloned.
  EXPECT_EQ(copy.GetAliasLinks(0)[0].other.lock(), other);

  // The target differs in columns, position and matrix, so anything the assignment fails to
  // replace would show. Its old matrix must go too, since it belonged to the former term.
  OoRegressionTerm target(Monomial({0, 0, 1}), 5, 2);
  target.powerMatrix.reset(new arma::mat(1, 1));
  target = source;
  EXPECT_FALSE(target.powerMatrix);
  EXPECT_EQ(target.GetColumnCount(true), 1);
  EXPECT_EQ(target.firstColumn, 1u);
  EXPECT_EQ(target.GetFullName(), "A-Temp");

  // Moving hands the matrix over.
  OoRegressionTerm moved(std::move(source));
  EXPECT_TRUE(moved.powerMatrix);
  moved.FreePowerMatrix();
  EXPECT_FALSE(moved.powerMatrix);
}
