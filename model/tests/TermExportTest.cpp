#include "model/terms/OoModelTerm.h"

#include "foundation/text/LocalePunctuation.h"
#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>

namespace {

OoTerm M(std::initializer_list<short> exponents, double coefficient = 1.0) {
  return OoTerm::FromExponents(exponents, coefficient);
}

OoModelTerm Poly(std::initializer_list<OoTerm> monomials, double coefficient = 1.0) {
  OoModelTerm term;
  for (const OoTerm& m : monomials) term.AddMonomial(m);
  term.SetCoefficient(coefficient);
  return term;
}

std::string SignedSum(const OoModelTerm& term) {
  std::ostringstream os;
  os << term;
  return os.str();
}

OoSortableArray<bool> Rows(std::initializer_list<bool> bits) { return OoSortableArray<bool>(bits); }

std::string Row(const OoModelTerm& term, int first, int current, const OoSortableArray<bool>& rows, double c,
                int column) {
  std::string out = "old";
  const std::string& returned = term.GetSpreadsheetRow(out, first, current, rows, c, column);
  EXPECT_EQ(&returned, &out);
  return out;
}

// The formula between "=" and the closing quotation mark.
std::string Formula(const std::string& row) {
  const std::size_t start = row.find("ss:Formula=\"=");
  const std::size_t end = row.find('"', start + 13);
  return row.substr(start + 13, end - start - 13);
}

TEST(TermExport, SignedSum) {
  EXPECT_EQ(SignedSum(Poly({M({2, 1}), M({1, 2}, -1.0)}, 2.0)), "2A^2B-2AB^2");
  EXPECT_EQ(SignedSum(Poly({M({}, 2.0), M({1}, 0.5)})), "2Intercept+0.5A");
  EXPECT_EQ(SignedSum(Poly({M({1}), M({0, 1}, -1.0)}, -1.0)), "-A+B");
  EXPECT_EQ(SignedSum(OoModelTerm(M({1, 1}, 3.0))), "3AB");
  EXPECT_EQ(SignedSum(OoModelTerm::OfKind(kTermBlock)), "");
}

TEST(TermExport, MonomialFormula) {
  const OoSortableArray<bool> ab = Rows({true, true});
  EXPECT_EQ(M({2, 1}, 2.5).GetSpreadsheetFormula(-5, -1, ab), "2.5*R[-5]C[-1]*R[-5]C[-1]*R[-4]C[-1]");
  EXPECT_EQ(M({}).GetSpreadsheetFormula(-5, -1, ab), "");
  EXPECT_EQ(M({}, -1.0).GetSpreadsheetFormula(-5, -1, ab), "-1");
  EXPECT_EQ(M({3}).GetSpreadsheetFormula(2, 0, ab), "R[2]C[0]*R[2]C[0]*R[2]C[0]");
  EXPECT_EQ(M({0, 1}, 1e-7).GetSpreadsheetFormula(-3, 1, ab), "1E-07*R[-2]C[1]");
  // A factor without a row (B) does not move the row of the next one (C).
  EXPECT_EQ(M({1, 0, 1}).GetSpreadsheetFormula(-3, -1, Rows({true, false, true})), "R[-3]C[-1]*R[-2]C[-1]");
  // Negative exponents write no reference.
  EXPECT_EQ(M({-1, 1}).GetSpreadsheetFormula(-3, -1, ab), "R[-2]C[-1]");
}

TEST(TermExport, SpreadsheetRowOfCubicTerm) {
  const std::string expected =
      "<Row><Cell><Data ss:Type=\"String\">AB(A-B)</Data></Cell><Cell><Data ss:Type=\"Number\">0.75</Data></Cell>"
      "<Cell ss:Formula=\"=0.75*(R[-8]C[-1]*R[-8]C[-1]*R[-7]C[-1]-1*R[-8]C[-1]*R[-7]C[-1]*R[-7]C[-1])\">"
      "<Data ss:Type=\"Number\">0</Data></Cell></Row>";
  const OoModelTerm cubic("AB(A-B)");
  EXPECT_EQ(Row(cubic, 4, 12, Rows({true, true}), 0.75, -1), expected);

  // The same under a global locale with a decimal comma.
  {
    OoGlobalLocaleScope comma(std::locale(std::locale::classic(), new vqx::LocalePunctuation(',', '.', 3)));
    EXPECT_EQ(Row(cubic, 4, 12, Rows({true, true}), 0.75, -1), expected);
  }

  // A missing coefficient takes the term's own.
  OoModelTerm scaled(cubic);
  scaled.SetCoefficient(0.75);
  EXPECT_EQ(Row(scaled, 4, 12, Rows({true, true}), kMissingValue, -1), expected);
}

TEST(TermExport, SpreadsheetRowCases) {
  const OoSortableArray<bool> ab = Rows({true, true});
  // The intercept: =c*1, no parentheses.
  const std::string intercept = Row(OoModelTerm::OfKind(kTermIntercept), 4, 10, ab, 12.5, -1);
  EXPECT_EQ(intercept,
            "<Row><Cell><Data ss:Type=\"String\">Intercept</Data></Cell><Cell><Data ss:Type=\"Number\">12.5</Data>"
            "</Cell><Cell ss:Formula=\"=12.5*1\"><Data ss:Type=\"Number\">0</Data></Cell></Row>");
  // A single monomial: no parentheses.
  EXPECT_EQ(Formula(Row(OoModelTerm(M({1, 1})), 4, 10, ab, -3.0, -1)), "-3*R[-6]C[-1]*R[-5]C[-1]");
  // Six digits in the number cell, up to sixteen in the formula.
  const std::string precise = Row(OoModelTerm(M({1})), 4, 10, ab, 1.234567890123, -1);
  EXPECT_NE(precise.find("<Data ss:Type=\"Number\">1.23457</Data>"), std::string::npos);
  EXPECT_EQ(Formula(precise), "1.234567890123*R[-6]C[-1]");
  // Every monomial restarts at the first factor row; a "+" before later
  // non-negative monomials only; monomial coefficients as values.
  EXPECT_EQ(Formula(Row(Poly({M({1}, 2.0), M({0, 1}, 0.5)}), 4, 10, ab, 1.0, -1)), "1*(2*R[-6]C[-1]+0.5*R[-5]C[-1])");
  // The quartic mixture term, monomials in set order (A^2B^2 first, its -2
  // written as a value, the first monomial without a sign of its own).
  EXPECT_EQ(Formula(Row(OoModelTerm("AB(A-B)^2"), 1, 2, ab, 2.0, 1)),
            "2*(-2*R[-1]C[1]*R[-1]C[1]*R[0]C[1]*R[0]C[1]+R[-1]C[1]*R[-1]C[1]*R[-1]C[1]*R[0]C[1]"
            "+R[-1]C[1]*R[0]C[1]*R[0]C[1]*R[0]C[1])");
}

}  // namespace
