// Model kinds and model order codes: the enumerators carry the codes that
// traits and files store, and name what the choice lists show for them.
#include <gtest/gtest.h>

#include "factors/vocabulary/ChoiceVocabularies.h"
#include "model/terms/ModelCodes.h"

TEST(ModelCodes, ModelKindsNameTheStoredCodes) {
  // Each lookup goes by the code behind the enumerator, not by list position. Moving an entry
  // within the list passes, while an enumerator and its list id drifting apart fails.
  const OoChoiceList names = GetModelKindNames(5);
  EXPECT_EQ(names.LabelForId(kModelKindPolynomial), "Polynomial");
  EXPECT_EQ(names.LabelForId(kModelKindScheffe), "Scheffe");
  EXPECT_EQ(names.LabelForId(kModelKindFactorial), "Factorial");
  EXPECT_EQ(names.LabelForId(kModelKindCox), "Cox");
  EXPECT_EQ(names.LabelForId(kModelKindSlack), "Slack");
}

TEST(ModelCodes, OrderCodesNameTheStoredCodes) {
  const OoChoiceList mixture = MixtureOrderChoices(true);
  EXPECT_EQ(mixture.LabelForId(kOrderModified), "Modified");
  EXPECT_EQ(mixture.LabelForId(kOrderDesignModel), "Design Model");
  EXPECT_EQ(mixture.LabelForId(kOrderMean), "Mean");
  EXPECT_EQ(mixture.LabelForId(kOrderLinear), "Linear");
  EXPECT_EQ(mixture.LabelForId(kOrderLinearSquared), "Linear+Squared");
  EXPECT_EQ(mixture.LabelForId(kOrderQuadratic), "Quadratic");
  EXPECT_EQ(mixture.LabelForId(kOrderTwoFactorOrPartialQuadratic), "Partial Quadratic");
  EXPECT_EQ(mixture.LabelForId(kOrderSpecialCubic), "Special Cubic");
  EXPECT_EQ(mixture.LabelForId(kOrderCubic), "Cubic");
  EXPECT_EQ(mixture.LabelForId(kOrderSpecialQuartic), "Special Quartic");
  EXPECT_EQ(mixture.LabelForId(kOrderQuartic), "Quartic");
  // This code is shared between families: the mixture list above shows it as "Partial Quadratic",
  // the polynomial list as "2FI". A label therefore needs the model kind as well as the order
  // code.
  EXPECT_EQ(PolynomialOrderChoices().LabelForId(kOrderTwoFactorOrPartialQuadratic), "2FI");
  EXPECT_EQ(PolynomialOrderChoices().LabelForId(kOrderHighest), "Sixth");
  // This one is pinned as a bare number, so renumbering it fails here even if every use of the
  // name follows along.
  EXPECT_EQ(kOrderEmpty, -99);
}
