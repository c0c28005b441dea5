// Alias equations: coefficients, their text, wrapping and the lists of a fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoTermAliasLinks.h"
#include "analysis/regression/OoXRegressData.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/evaluation/OoAliasList.h"

namespace {

using TermList = std::vector<std::shared_ptr<OoRegressionTerm>>;

// Sets one math preference for the scope of a test.
class MathPrefScope {
 public:
  MathPrefScope(std::size_t index, const OoValue& value) : m_index(index), m_saved(GetMathPrefs().GetValue(index)) {
    GetMathPrefs().SetValue(index, value);
  }
  ~MathPrefScope() { GetMathPrefs().SetValue(m_index, m_saved); }

 private:
  std::size_t m_index;
  OoValue m_saved;
};

OoFloatArray Labeled(const std::vector<double>& values, std::vector<std::string> names) {
  return OoFloatArray(values, std::move(names));
}

}  // namespace

// The 2^(4-1) fraction with D = ABC (I = ABCD) fitted for the two-factor
// interaction model: the three interactions after AB, AC and AD are aliased,
// and the textbook chains AB = CD, AC = BD, AD = BC appear with coefficient 1.
namespace {
TermList FittedHalfFraction() {
  static const OoFloatArray kNoResponse;
  const char* names[] = {"A", "B", "C", "D", "AB", "AC", "AD", "BC", "BD", "CD"};
  arma::mat x(8, 11);
  for (int run = 0; run < 8; ++run) {
    const double a = (run & 1) ? 1 : -1, b = (run & 2) ? 1 : -1, c = (run & 4) ? 1 : -1, d = a * b * c;
    const double row[] = {1, a, b, c, d, a * b, a * c, a * d, b * c, b * d, c * d};
    for (int k = 0; k < 11; ++k) x(run, k) = row[k];
  }
  auto data = std::make_shared<OoXRegressData>(&kNoResponse);
  data->X = OoColumnIndexedMatrix(x);
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  for (int k = 0; k < 10; ++k)
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm(names[k]), k + 1, 1));
  data->NormalizeColumns();
  auto decomposition = CreateHouseDecomposition(data, false);
  ApplyHouseDecomposition(*decomposition, data);
  OoTermAliasLinks(data).LinkAliases();
  return TermList(data->terms.begin(), data->terms.end());
}
}  // namespace

TEST(CollectAliasList, HalfFractionTwoFactorInteractions) {
  const TermList terms = FittedHalfFraction();
  ASSERT_TRUE(terms[8]->IsAliased(0));  // BC
  const OoAliasList list = CollectAliasList(terms, 75, true, true, false);
  ASSERT_EQ(list.GetEntryCount(), 8u);  // intercept, four main effects, AB, AC, AD
  EXPECT_EQ(list.names[5], "AB");
  EXPECT_EQ(list.lines[1], (OoStringArray{"     [A] = A"}));
  EXPECT_EQ(list.lines[5], (OoStringArray{"     [AB] = AB + CD"}));
  EXPECT_EQ(list.lines[6], (OoStringArray{"     [AC] = AC + BD"}));
  EXPECT_EQ(list.lines[7], (OoStringArray{"     [AD] = AD + BC"}));
  ASSERT_EQ(list.coefficients[5].size(), 1u);
  EXPECT_NEAR(list.coefficients[5][0], 1.0, 1e-12);
  EXPECT_EQ(list.coefficients[5].GetLabel(0), "CD");

  // The aliased columns instead, without brackets.
  const OoAliasList aliased = CollectAliasList(terms, 85, false, false, false);
  ASSERT_EQ(aliased.GetEntryCount(), 3u);
  EXPECT_EQ(aliased.lines[0], (OoStringArray{"      = BC + AD"}));
}

TEST(FormatAliasEquation, CoefficientTexts) {
  const OoFloatArray coefficients = Labeled({1.0, -1.0, 0.3333333, -2.5}, {"BCD", "CE", "DE", "AF"});
  EXPECT_EQ(FormatAliasEquation("A", coefficients, true), "[A] = A + BCD - CE + 0.333 * DE - 2.5 * AF");
  EXPECT_EQ(FormatAliasEquation("A", coefficients, false), " = A + BCD - CE + 0.333 * DE - 2.5 * AF");
  // Within 10^-3 of 1 counts as 1.
  EXPECT_EQ(FormatAliasEquation("A", Labeled({0.99999}, {"B"}), true), "[A] = A + B");
  {
    MathPrefScope exponential(OoMathPrefs::kForceExponential, OoValue(1));
    MathPrefScope digits(OoMathPrefs::kForcedPrecision, OoValue(4));
    EXPECT_EQ(FormatAliasEquation("A", Labeled({0.3333333, -1.0}, {"DE", "CE"}), true),
              "[A] = A + 3.3333E-01 * DE - CE");
  }
}

TEST(BuildAliasCoefficients, ScaledByBothColumnsAndMissingForTinyScales) {
  auto own = std::make_shared<OoRegressionTerm>(OoModelTerm("A"), 0, 1);
  auto other = std::make_shared<OoRegressionTerm>(OoModelTerm("BC"), 1, 1);
  auto gone = std::make_shared<OoRegressionTerm>(OoModelTerm("DE"), 2, 1);
  own->scales = {4.0};
  other->scales = {2.0};
  own->AddAliasLink(0, OoAliasLink{0, 0.5, 2, other});
  own->AddAliasLink(0, OoAliasLink{0, 0.5, 2, gone});
  gone.reset();  // a link to a term that no longer exists is left out
  OoFloatArray c = BuildAliasCoefficients(*own, 0);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_DOUBLE_EQ(c[0], 0.5 * 4.0 / 2.0);
  EXPECT_EQ(c.GetLabel(0), "BC");
  own->scales = {1e-12};
  EXPECT_TRUE(IsMissing(BuildAliasCoefficients(*own, 0)[0]));
  own->scales = {4.0};
  other->scales = {1e-12};
  EXPECT_TRUE(IsMissing(BuildAliasCoefficients(*own, 0)[0]));
}

TEST(CollectAliasList, BlockTermGetsItsLastBlock) {
  // Two block columns aliased with AB by 0.5 and 0.25: the third block, minus
  // the sum of the other two, carries -0.75.
  auto block = std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermBlock), 0, 2);
  auto ab = std::make_shared<OoRegressionTerm>(OoModelTerm("AB"), 2, 1);
  auto cd = std::make_shared<OoRegressionTerm>(OoModelTerm("CD"), 3, 1);
  block->AddAliasLink(0, OoAliasLink{0, 0.5, 2, ab});
  block->AddAliasLink(1, OoAliasLink{0, 0.25, 2, ab});
  block->AddAliasLink(1, OoAliasLink{0, 1.0, 2, cd});
  const OoAliasList list = CollectAliasList({block}, 75, true, true, true);
  ASSERT_EQ(list.GetEntryCount(), 3u);
  EXPECT_EQ(list.names[2], "Block [3]");
  EXPECT_EQ(list.lines[0], (OoStringArray{"     [Block [1]] = Block [1] + 0.5 * AB"}));
  EXPECT_EQ(list.lines[2], (OoStringArray{"     [Block [3]] = Block [3] - 0.75 * AB - CD"}));
  ASSERT_EQ(list.coefficients[2].size(), 2u);
  EXPECT_DOUBLE_EQ(list.coefficients[2][0], -0.75);
  EXPECT_DOUBLE_EQ(list.coefficients[2][1], -1.0);

  // Without block naming a block term is a term like any other.
  EXPECT_EQ(CollectAliasList({block}, 75, true, true, false).GetEntryCount(), 2u);
}

TEST(OoStringArrayWrap, BreaksBeforeTheFirstSignPastTheWidth) {
  // 30 terms " + XYZn" of 7 characters after a 12-character head: 222 characters.
  std::string text = "     [A] = A";
  for (int k = 10; k < 40; ++k) text += " + X" + std::to_string(k) + "Z";
  ASSERT_GT(text.size(), 200u);
  const OoStringArray lines(text, 75);
  // Signs stand at 12, 19, 26 ...: the first at or after 75 is at 12 + 7 * 9 = 75.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], text.substr(0, 75));
  EXPECT_EQ(lines[1].substr(0, 9), "       + ");  // six blanks, then the sign's blank and the sign
  std::string joined = lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) joined += lines[i].substr(6);
  EXPECT_EQ(joined, text);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_LE(lines[i].size(), 75u + 6u) << i;

  // No sign past the width: one line, however long.
  const std::string unsigned_(120, 'x');
  EXPECT_EQ(OoStringArray(unsigned_, 75).size(), 1u);
  EXPECT_EQ(OoStringArray("short - text", 75), (OoStringArray{"short - text"}));
}
