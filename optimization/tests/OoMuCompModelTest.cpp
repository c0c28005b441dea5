// Expression model: variable slots, name resolution, equation text from terms,
// evaluation with categoric factors, error reporting and invalidation.
#include "model/functions/OoMuCompModel.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using model_test::Categoric;
using model_test::Numeric;

namespace {

OoFactorInfo Held() {
  OoFactorInfo f;
  f.heldConstant = true;
  return f;
}

}  // namespace

TEST(OoMuCompModelTest, SlotsOfNumericCategoricAndHeldFactors) {
  const OoMuCompModel m(OoModelSpace({Numeric(), Categoric(3)}));
  EXPECT_EQ(std::vector<int>(m.GetFactorSlots().begin(), m.GetFactorSlots().end()), (std::vector<int>{0, 1}));
  EXPECT_EQ(m.GetVariableCount(), 3u);
  EXPECT_TRUE(m.ConvertsToModelUnits());
  EXPECT_TRUE(m.HasMultiColumnCategoric());

  // A held factor still owns one slot; the factors after it move up.
  const OoMuCompModel h(OoModelSpace({Numeric(), Held(), Numeric()}));
  EXPECT_EQ(std::vector<int>(h.GetFactorSlots().begin(), h.GetFactorSlots().end()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(h.GetVariableCount(), 3u);
  EXPECT_FALSE(h.ConvertsToModelUnits());

  // A held categoric factor too: its levels give no columns, so the point's
  // values land on the slots as they are.
  OoFactorInfo heldCategoric = Categoric(3);
  heldCategoric.heldConstant = true;
  OoMuCompModel c(OoModelSpace({Numeric(), heldCategoric, Numeric()}));
  EXPECT_EQ(std::vector<int>(c.GetFactorSlots().begin(), c.GetFactorSlots().end()), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(c.ConvertsToModelUnits());
  c.SetExpression("A + 10 * C");
  EXPECT_DOUBLE_EQ(c.Evaluate(OoFloatArray{1.0, 0.0, 2.0}), 21.0);
  // With a live categoric factor the point expands around the held one.
  OoMuCompModel d(OoModelSpace({Categoric(3), heldCategoric, Numeric()}));
  EXPECT_EQ(std::vector<int>(d.GetFactorSlots().begin(), d.GetFactorSlots().end()), (std::vector<int>{0, 2, 3}));
  d.SetExpression("A[1] + 2 * A[2] + 10 * C");
  EXPECT_DOUBLE_EQ(d.Evaluate(OoFloatArray{0.0, 0.0, 2.0}), 1.0 + 20.0);  // level 1: contrasts (1, 0)
}

TEST(OoMuCompModelTest, NameResolution) {
  OoMuCompModel m(OoModelSpace({Numeric(), Categoric(3)}));
  double* base = nullptr;
  {
    OoMuCompModel probe(OoModelSpace({Numeric(), Categoric(3)}));
    base = OoMuCompModel::ResolveVariable("A", &probe);
    EXPECT_EQ(OoMuCompModel::ResolveVariable("B", &probe), base + 1);
    EXPECT_EQ(OoMuCompModel::ResolveVariable("B[2]", &probe), base + 2);
    EXPECT_EQ(OoMuCompModel::ResolveVariable("b[2]", &probe), base + 2);
    EXPECT_THROW(OoMuCompModel::ResolveVariable("B[3]", &probe), std::out_of_range);
    EXPECT_THROW(OoMuCompModel::ResolveVariable("A[2]", &probe), std::out_of_range);
    EXPECT_THROW(OoMuCompModel::ResolveVariable("B[0]", &probe), std::invalid_argument);
    EXPECT_THROW(OoMuCompModel::ResolveVariable("C", &probe), std::invalid_argument);
    EXPECT_THROW(OoMuCompModel::ResolveVariable("AB", &probe), std::invalid_argument);
    EXPECT_THROW(OoMuCompModel::ResolveVariable("I", &probe), std::invalid_argument);
  }
  // The same errors through the parser.
  m.SetExpression("A + B[3]");
  EXPECT_THROW(m.CheckExpression(), std::out_of_range);
  EXPECT_TRUE(IsMissing(m.Evaluate(OoFloatArray{0.0, 0.0})));
  m.SetExpression("A + C");
  EXPECT_THROW(m.CheckExpression(), std::invalid_argument);
  EXPECT_TRUE(IsMissing(m.Evaluate(OoFloatArray{0.0, 0.0})));
  m.SetExpression("A + (");
  EXPECT_THROW(m.CheckExpression(), std::runtime_error);
  EXPECT_TRUE(IsMissing(m.Evaluate(OoFloatArray{0.0, 0.0})));
  // A rejected name before a syntax error is the error reported, at every
  // evaluation: the name never gets a slot of its own.
  m.SetExpression("2 * C + (");
  for (int i = 0; i < 2; ++i) {
    EXPECT_THROW(m.CheckExpression(), std::invalid_argument);
    EXPECT_TRUE(IsMissing(m.Evaluate(OoFloatArray{1.0, 0.0})));
  }
  // The parser's own message is kept, with the position it stopped at.
  m.SetExpression("A + (");
  try {
    m.CheckExpression();
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("position"), std::string::npos) << error.what();
  }
  // Once the names are good the same model evaluates: B at level 1 has
  // the contrasts (1, 0), so 3 * 1 + 2 * 0.
  m.SetExpression("3 * A + 2 * B[2]");
  EXPECT_NO_THROW(m.CheckExpression());
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{1.0, 0.0}), 3.0);
}

TEST(OoMuCompModelTest, PrimedLettersAndColumnNumbersParse) {
  // Letters run A .. Z without I (25 factors), then A' .., then A" ..: A'
  // names factor 25 and A" factor 50. The double quote is not a string
  // delimiter inside a name.
  std::vector<OoFactorInfo> factors(51, Numeric());
  factors[1] = Categoric(3);
  OoMuCompModel m{OoModelSpace(factors)};
  m.SetExpression("A + 10 * A' + 100 * A\" + 1000 * B[2] + 10000 * B'");
  EXPECT_NO_THROW(m.CheckExpression());
  OoFloatArray point(51, 0.0);
  point[0] = 1.0;
  point[1] = 2.0;  // the third level: contrasts (-1, -1)
  point[25] = 2.0;
  point[26] = -1.0;
  point[50] = 3.0;
  EXPECT_DOUBLE_EQ(m.Evaluate(point), 1.0 + 20.0 + 300.0 - 1000.0 - 10000.0);
  // The stored text is the one set.
  EXPECT_EQ(m.GetExpression(), "A + 10 * A' + 100 * A\" + 1000 * B[2] + 10000 * B'");
  // A name beyond the design's letters.
  m.SetExpression("B\"");
  EXPECT_THROW(m.CheckExpression(), std::invalid_argument);
  EXPECT_TRUE(IsMissing(m.Evaluate(point)));
}

TEST(OoMuCompModelTest, EquationFromTermsAndEvaluation) {
  OoMuCompModel m(OoModelSpace({Numeric(), Numeric()}));
  m.BuildExpression(OoUserModel("Intercept A B"), OoFloatArray{10, 2, -3});
  EXPECT_EQ(m.GetExpression(), "10 + 2 * A + -3 * B");
  EXPECT_NO_THROW(m.CheckExpression());
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{1.0, 2.0}), 6.0);

  m.BuildExpression(OoUserModel("Intercept A AB A^2"), OoFloatArray{0.125, 1.5, -2, 4});
  EXPECT_EQ(m.GetExpression(), "0.125 + 1.5 * A + -2 * A * B + 4 * A^2");
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{0.5, -1.0}), 0.125 + 0.75 + 1.0 + 1.0);
}

TEST(OoMuCompModelTest, EquationTextFollowsTheGlobalDecimalPoint) {
  // Under a decimal comma the equation is written with commas and the parser
  // reads them back: 0.5 + 1.25 A at A = 2 is 3.
  const std::locale comma(std::locale::classic(), new vqx::LocalePunctuation(',', '.'));
  OoMuCompModel m(OoModelSpace({Numeric()}));
  {
    const OoGlobalLocaleScope scope(comma);
    m.BuildExpression(OoUserModel("Intercept A"), OoFloatArray{0.5, 1.25});
    EXPECT_EQ(m.GetExpression(), "0,5 + 1,25 * A");
    EXPECT_NO_THROW(m.CheckExpression());
    EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{2.0}), 3.0);
  }
  m.BuildExpression(OoUserModel("Intercept A"), OoFloatArray{0.5, 1.25});
  EXPECT_EQ(m.GetExpression(), "0.5 + 1.25 * A");
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{2.0}), 3.0);
}

TEST(OoMuCompModelTest, AnEquationFirstEvaluatedUnderAnotherDecimalPointIsReadAsWhenItWasSet) {
  // Set under the decimal point with ',' between arguments, evaluated under
  // a decimal comma: the parser is the one the text was given to when it
  // was set, so 2 * max(A, B) + 1 at (1, 3) is 2 * 3 + 1 = 7 either way.
  const std::locale comma(std::locale::classic(), new vqx::LocalePunctuation(',', '.'));
  OoMuCompModel m(OoModelSpace({Numeric(), Numeric()}));
  m.SetExpression("2 * max(A, B) + 1");
  {
    const OoGlobalLocaleScope scope(comma);
    EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{1.0, 3.0}), 7.0);
  }
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{1.0, 3.0}), 7.0);
}

TEST(OoMuCompModelTest, CategoricFactorsEvaluateThroughTheirContrasts) {
  OoMuCompModel m(OoModelSpace({Numeric(), Categoric(3)}));
  m.BuildExpression(OoUserModel("Intercept A B"), OoFloatArray{1, 2, 3, 4});
  EXPECT_EQ(m.GetExpression(), "1 + 2 * A + 3 * B[1] + 4 * B[2]");
  // Level 1 has contrasts (1, 0), level 3 (-1, -1).
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{0.5, 0.0}), 1 + 1 + 3);
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{0.5, 2.0}), 1 + 1 - 3 - 4);
  // A point without every factor cannot be expanded.
  EXPECT_TRUE(IsMissing(m.Evaluate(OoFloatArray{0.5})));
}

TEST(OoMuCompModelTest, InvalidateCopyAndNewSpace) {
  OoMuCompModel m(OoModelSpace({Numeric(), Numeric()}));
  EXPECT_FALSE(m.IsValid());
  m.SetExpression("A * 3 + B");
  EXPECT_TRUE(m.IsValid());
  const OoMuCompModel copy(m);
  m.Invalidate();
  EXPECT_FALSE(m.IsValid());
  EXPECT_TRUE(IsMissing(m.Evaluate(OoFloatArray{1.0, 1.0})));
  EXPECT_TRUE(copy.IsValid());
  EXPECT_DOUBLE_EQ(copy.Evaluate(OoFloatArray{1.0, 1.0}), 4.0);

  // A new space moves the slots: the expression is bound again.
  OoMuCompModel n(OoModelSpace({Numeric(), Numeric()}));
  n.SetExpression("A + 10 * B");
  EXPECT_DOUBLE_EQ(n.Evaluate(OoFloatArray{1.0, 2.0}), 21.0);
  n.SetModelSpace(OoModelSpace({Categoric(3), Numeric()}));
  EXPECT_DOUBLE_EQ(n.Evaluate(OoFloatArray{0.0, 2.0}), 21.0);
}

TEST(OoMuCompModelTest, EquationLongerThanOneParserExpression) {
  // Intercept and A^1 .. A^999, every coefficient 0.1234567890123456: about
  // 28000 characters, more than the parser takes in one expression. At A = 1
  // the value is 1000 c, at A = 0 it is c, at A = -1 the powers cancel but
  // for the intercept and A^999: c - c = 0.
  std::string text = "Intercept";
  for (int k = 1; k < 1000; ++k) text += " A^" + std::to_string(k);
  const OoUserModel terms(text);
  ASSERT_EQ(terms.GetTermCount(), 1000);
  const double c = 0.1234567890123456;
  OoMuCompModel m(OoModelSpace({Numeric()}));
  m.BuildExpression(terms, OoFloatArray(1000, c));
  EXPECT_GT(m.GetExpression().size(), 20000u);
  EXPECT_EQ(m.GetExpression().substr(0, 45), "0.1234567890123456 + 0.1234567890123456 * A +");
  ASSERT_TRUE(m.IsValid());
  EXPECT_NEAR(m.Evaluate(OoFloatArray{1.0}), 1000 * c, 1e-9);
  EXPECT_DOUBLE_EQ(m.Evaluate(OoFloatArray{0.0}), c);
  EXPECT_NEAR(m.Evaluate(OoFloatArray{-1.0}), 0.0, 1e-9);
  EXPECT_NO_THROW(m.CheckExpression());

  // Copies and a new space keep the whole equation.
  OoMuCompModel copy(m);
  EXPECT_EQ(copy.GetExpression(), m.GetExpression());
  EXPECT_NEAR(copy.Evaluate(OoFloatArray{1.0}), 1000 * c, 1e-9);
  m.SetModelSpace(OoModelSpace({Numeric()}));
  EXPECT_NEAR(m.Evaluate(OoFloatArray{1.0}), 1000 * c, 1e-9);
  m.Invalidate();
  EXPECT_FALSE(m.IsValid());
  EXPECT_NEAR(copy.Evaluate(OoFloatArray{1.0}), 1000 * c, 1e-9);

  // A user equation too long for the parser is refused with a message.
  std::string sum = "1";
  while (sum.size() < 20010) sum += " + 1";
  EXPECT_THROW(m.SetExpression(sum), std::runtime_error);
  EXPECT_FALSE(m.IsValid());
}
