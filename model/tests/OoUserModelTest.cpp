#include "model/functions/OoUserModel.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatRange.h"
#include "model/terms/OoFactorKinds.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

OoTerm M(std::initializer_list<short> exponents, double coefficient = 1.0) {
  return OoTerm::FromExponents(exponents, coefficient);
}

OoModelTerm T(const char* text, double coefficient = 1.0) {
  OoModelTerm term(text);
  term.SetCoefficient(coefficient);
  return term;
}

// The term names of a model joined by blanks.
std::string Names(const OoUserModel& model) { return model.GetTermTexts().Join(" "); }

OoUserModel Model(const char* text, bool sort = false) { return OoUserModel(text, sort); }

// Clears the user-added term set around each test.
class UserModel : public ::testing::Test {
 protected:
  void SetUp() override { UserAddedTerms().clear(); }
  void TearDown() override { UserAddedTerms().clear(); }
};

// ---------------------------------------------------------------- parsing and equality

TEST_F(UserModel, ParsesTermLists) {
  struct Case {
    const char* text;
    bool sort;
    const char* names;
  };
  const Case cases[] = {
      {"A, B A", false, "A B"},
      {"A,,B", false, "A B"},
      {"B A", false, "B A"},
      {"B A", true, "A B"},
      {"A + B + AB(A-B)", false, "A B AB(A-B)"},
      {"AB(A - B) + A", false, "AB(A-B) A"},  // blanks around the minus sign
      {"AB(A -B)\tC", false, "AB(A-B) C"},
      {"ABD(A + B)^2 A", false, "ABD(A+B)^2 A"},  // blanks around the plus sign
      {"Intercept A^2 AB B\nA", true, "Intercept A B AB A^2"},
      {"A*B, C", false, "C"},     // "A*B" does not parse
      {"A B(C + D", false, "A"},  // the rest never closes
      {"", false, ""},
      {" + , ", false, ""},
      {"block A curvature", true, "Block A"},  // curvature equals block: no monomials
  };
  for (const Case& c : cases) {
    const OoUserModel model(c.text, c.sort);
    EXPECT_EQ(Names(model), c.names) << '"' << c.text << '"';
    EXPECT_FALSE(model.squaresAdded);
  }
  // The pieces after an opening parenthesis are joined up to the closing one.
  EXPECT_EQ(Names(Model("A B(C + D E)")), "A B(C+D+E)");
  EXPECT_EQ(Model("A + B + AB(A-B)").GetTermCount(), 3);
}

TEST_F(UserModel, Equality) {
  const OoUserModel ab = Model("A B");
  EXPECT_NE(ab, Model("B A"));
  EXPECT_EQ(ab, Model("B A", true));
  OoUserModel flagged = ab;
  flagged.squaresAdded = true;
  EXPECT_EQ(flagged, ab);
  EXPECT_NE(ab, Model("A B AB"));
  // Coefficients are not compared.
  OoUserModel scaled = ab;
  scaled.terms[0].SetCoefficient(4.0);
  EXPECT_EQ(scaled, ab);
  EXPECT_EQ(OoUserModel(), Model(""));
}

// ---------------------------------------------------------------- adding, finding, removing

TEST_F(UserModel, AddTerm) {
  OoUserModel model = Model("A B");
  model.terms[0].SetCoefficient(2.0);
  model.AddTerm(T("A", 3.5), true);
  ASSERT_EQ(Names(model), "A B");
  EXPECT_DOUBLE_EQ(model.terms[0].GetCoefficient(), 5.5);
  model.AddTerm(T("A", 9.0));
  EXPECT_DOUBLE_EQ(model.terms[0].GetCoefficient(), 5.5);
  model.AddTerm(T("C"), true);
  EXPECT_EQ(Names(model), "A B C");
}

TEST_F(UserModel, AddTermsFromAndMissingTerms) {
  OoUserModel model = Model("C A");
  OoUserModel other;
  other.terms = {T("B"), T("A"), T("B"), T("AB")};  // written directly, with a duplicate
  model.AddTermsFrom(other);
  EXPECT_EQ(Names(model), "C A B AB");
  model.AddTermsFrom(model);
  EXPECT_EQ(Names(model), "C A B AB");

  OoUserModel sorted = Model("C A");
  sorted.AddMissingTerms({T("AB"), T("A"), T("Intercept")});
  EXPECT_EQ(Names(sorted), "Intercept A C AB");

  // A list moved in gives what a model copied in gives: the missing terms in
  // the list's order, each once, with the coefficient of the first written.
  OoUserModel moved = Model("C A");
  std::vector<OoModelTerm> list{T("B", 2.0), T("A", 5.0), T("B", 3.0), T("AB")};
  moved.AddTermsFrom(std::move(list));
  EXPECT_EQ(Names(moved), "C A B AB");
  EXPECT_DOUBLE_EQ(moved.terms[1].GetCoefficient(), 1.0);
  EXPECT_DOUBLE_EQ(moved.terms[2].GetCoefficient(), 2.0);
}

TEST_F(UserModel, TermListsMatchTermsWhateverTheirTrailingZeroExponents) {
  // A (1, 0, 0) and A (1) are one term; so are AB written (1, 1) and
  // (1, 1, 0). Each list operation finds them, with the first one kept.
  const OoModelTerm shortA(OoTerm::FromExponents({1}));
  const OoModelTerm longA(OoTerm::FromExponents({1, 0, 0}, 4.0));
  const OoModelTerm shortAB(OoTerm::FromExponents({1, 1}));
  const OoModelTerm longAB(OoTerm::FromExponents({1, 1, 0}));
  ASSERT_EQ(shortA, longA);
  OoUserModel model;
  model.terms = {shortA, T("B")};
  OoUserModel other;
  other.terms = {longA, longAB, shortAB, T("B")};
  model.AddTermsFrom(other);
  EXPECT_EQ(Names(model), "A B AB");
  EXPECT_DOUBLE_EQ(model.terms[0].GetCoefficient(), 1.0);
  EXPECT_EQ(model.terms[2].GetMonomials().begin()->GetExponentCount(), 3);  // the first written

  OoUserModel merged = Model("B");
  merged.Merge(other);
  EXPECT_EQ(Names(merged), "A B AB");
  EXPECT_EQ(Names(Model("A B").TermsNotIn(other)), "AB");
}

TEST_F(UserModel, ManyTermsMergeEachOnceInTheirFirstOrder) {
  // The full quadratic of 20 factors: 1 + 20 + 20 + C(20, 2) = 231 terms,
  // listed twice (the second time backwards, each written with a trailing
  // zero exponent, the same term) and once more merged in.
  constexpr int kFactors = 20;
  std::vector<std::vector<short>> exponents{std::vector<short>(kFactors, 0)};
  for (int i = 0; i < kFactors; ++i) {
    std::vector<short> linear(kFactors, 0);
    linear[static_cast<std::size_t>(i)] = 1;
    exponents.push_back(linear);
    linear[static_cast<std::size_t>(i)] = 2;
    exponents.push_back(linear);
    for (int j = i + 1; j < kFactors; ++j) {
      std::vector<short> product(kFactors, 0);
      product[static_cast<std::size_t>(i)] = 1;
      product[static_cast<std::size_t>(j)] = 1;
      exponents.push_back(product);
    }
  }
  const auto termOf = [](const std::vector<short>& e, bool trailingZero) {
    OoTerm::Exponents written(e.begin(), e.end());
    if (trailingZero) written.push_back(0);
    return OoModelTerm(OoTerm(&written));
  };
  std::vector<OoModelTerm> list;
  for (const auto& e : exponents) list.push_back(termOf(e, false));
  for (auto e = exponents.rbegin(); e != exponents.rend(); ++e) list.push_back(termOf(*e, true));
  OoUserModel model;
  model.AddTermsFrom(std::vector<OoModelTerm>(list));
  ASSERT_EQ(model.GetTermCount(), 231);
  for (std::size_t k = 0; k < exponents.size(); ++k) EXPECT_EQ(model.terms[k], termOf(exponents[k], false));
  for (const OoModelTerm& term : model.terms) EXPECT_EQ(term.GetMonomials().begin()->GetExponentCount(), kFactors);

  OoUserModel again = model;
  OoUserModel both;
  both.terms = list;
  again.Merge(both);
  EXPECT_EQ(again.GetTermCount(), 231);
  EXPECT_EQ(Model("A B").TermsNotIn(both).GetTermCount(), 229);
}

TEST_F(UserModel, ContainsResetAndRemoveWithFactor) {
  OoUserModel model = Model("Intercept A B AB C^2");
  EXPECT_TRUE(model.Contains(T("AB", 7.0)));
  EXPECT_FALSE(model.Contains(T("A^2")));
  EXPECT_EQ(model.IndexOf(T("B", -2.0)), 2);
  EXPECT_EQ(model.IndexOf(T("BC")), -1);

  for (OoModelTerm& term : model.terms) term.SetCoefficient(3.0);
  model.ResetCoefficients();
  for (const OoModelTerm& term : model.terms) EXPECT_DOUBLE_EQ(term.GetCoefficient(), 1.0);

  OoUserModel unchanged = model;
  unchanged.RemoveTermsWithFactor(5);
  unchanged.RemoveTermsWithFactor(-1);
  EXPECT_EQ(unchanged, model);
  model.RemoveTermsWithFactor(0);
  EXPECT_EQ(Names(model), "Intercept B C^2");

  OoUserModel all = Model("A AB A^2");
  all.RemoveTermsWithFactor(0);
  EXPECT_TRUE(all.IsEmpty());

  model.squaresAdded = true;
  model.Clear();
  EXPECT_TRUE(model.IsEmpty());
  EXPECT_FALSE(model.squaresAdded);
}

// ---------------------------------------------------------------- queries

TEST_F(UserModel, CoefficientsAndTexts) {
  OoUserModel model = Model("Intercept A AB(A-B) Block");
  OoFloatArray values{2.0, -1.5, 0.25, 7.0};
  model.SetCoefficients(values);
  OoFloatArray out{9.0};
  model.GetCoefficients(out);
  EXPECT_EQ(out, values);
  // A shorter array sets the terms it covers.
  model.SetCoefficients(OoFloatArray{5.0});
  model.GetCoefficients(out);
  EXPECT_EQ(out, (OoFloatArray{5.0, -1.5, 0.25, 7.0}));

  EXPECT_EQ(model.GetTermText(2), "AB(A-B)");
  EXPECT_EQ(model.GetTermText(3), "Block");
  EXPECT_EQ(Names(model), "Intercept A AB(A-B) Block");
  EXPECT_EQ(Model("-2A").GetTermText(0, true), "A");  // the term's own coefficient is not part of the name
}

TEST_F(UserModel, DegreesAndFactorQueries) {
  EXPECT_EQ(OoUserModel().GetMaxDegree(true), 0);
  EXPECT_EQ(OoUserModel().GetMaxDegree(false), 0);
  EXPECT_EQ(OoUserModel().GetMinDegree(), 0);
  EXPECT_EQ(OoUserModel().GetMaxExponentOf(0), 0);

  const OoUserModel model = Model("A B AB A^2 ABC^3");
  EXPECT_EQ(model.GetMaxDegree(true), 5);
  EXPECT_EQ(model.GetMinDegree(), 1);
  EXPECT_EQ(model.GetMaxExponentOf(0), 2);
  EXPECT_EQ(model.GetMaxExponentOf(2), 3);
  EXPECT_EQ(model.GetMaxExponentOf(3), 0);
  EXPECT_TRUE(model.UsesFactor(2));
  EXPECT_FALSE(model.UsesFactor(3));
  EXPECT_FALSE(model.HasInverseTerms());
  EXPECT_EQ(Model("Block Curvature").GetMinDegree(), 99);
  EXPECT_EQ(Model("Intercept A").GetMinDegree(), 0);

  OoUserModel inverse = model;
  OoTerm m = M({-1, 1});
  inverse.AddTerm(OoModelTerm(m));
  EXPECT_TRUE(inverse.HasInverseTerms());

  // User-added terms.
  EXPECT_FALSE(model.IntersectsCombinedModel());
  UserAddedTerms().insert(T("ABC^3"));
  EXPECT_TRUE(model.IntersectsCombinedModel());
  EXPECT_EQ(model.GetMaxDegree(false), 2);
  EXPECT_EQ(model.GetMaxDegree(true), 5);
  UserAddedTerms().insert(T("A"));
  EXPECT_EQ(Model("A ABC^3").GetMaxDegree(false), -1);
}

// ---------------------------------------------------------------- edits

TEST_F(UserModel, RemoveTermsAndMerge) {
  OoUserModel model = Model("A B AB B");
  model.RemoveTerm(T("B"));
  EXPECT_EQ(Names(model), "A AB");
  model.RemoveTerm(T("C"));
  EXPECT_EQ(Names(model), "A AB");

  OoUserModel big = Model("Intercept A B C AB AC");
  big.RemoveTerms(Model("AC D A"));
  EXPECT_EQ(Names(big), "Intercept B C AB");
  big.RemoveTerms(big);
  EXPECT_TRUE(big.IsEmpty());

  OoUserModel a = Model("A");
  a.Merge(Model("B A"));
  EXPECT_EQ(Names(a), "A B");
  OoUserModel unsorted = Model("B A");
  unsorted.Merge(OoUserModel());
  EXPECT_EQ(Names(unsorted), "B A");  // no sort for an empty model
  unsorted.Merge(Model("A^2 AB"));
  EXPECT_EQ(Names(unsorted), "A B AB A^2");
}

TEST_F(UserModel, InsertSorted) {
  OoUserModel model;
  model.InsertSorted(T("B"));
  EXPECT_EQ(Names(model), "B");

  model = Model("Intercept A B");
  model.terms[1].SetCoefficient(2.0);
  model.InsertSorted(T("A", 0.5));
  ASSERT_EQ(Names(model), "Intercept A B");
  EXPECT_DOUBLE_EQ(model.terms[1].GetCoefficient(), 2.5);

  model.InsertSorted(T("AB"));
  model.InsertSorted(T("C"));
  model.InsertSorted(T("Block"));
  EXPECT_EQ(Names(model), "Intercept Block A B C AB");
  // Equality is tested before order: a curvature term equals the block term
  // (no monomials either) and is added into it, not inserted before it.
  model.InsertSorted(T("Curvature"));
  EXPECT_EQ(Names(model), "Intercept Block A B C AB");
}

TEST_F(UserModel, AddLikeTerm) {
  // Over 2 factors, 3C and 2A differ on A: a new term; 5A joins A.
  OoUserModel model = Model("A B");
  model.AddLikeTerm(T("A", 5.0), 2);
  ASSERT_EQ(Names(model), "A B");
  EXPECT_DOUBLE_EQ(model.terms[0].GetCoefficient(), 6.0);
  model.AddLikeTerm(T("AB"), 2);
  model.AddLikeTerm(T("Intercept", 2.0), 2);
  EXPECT_EQ(Names(model), "Intercept A B AB");
  model.AddLikeTerm(T("Intercept", 3.0), 2);
  EXPECT_DOUBLE_EQ(model.terms[0].GetCoefficient(), 5.0);
  // Factors at or past the count do not tell like terms apart: AC joins AB
  // (as the polynomial AB + AC).
  model.AddLikeTerm(T("AC"), 2);
  EXPECT_EQ(model.GetTermCount(), 4);
  EXPECT_EQ(model.terms[3].GetMonomialCount(), 2);
}

TEST_F(UserModel, FactorInsertAndRemove) {
  OoUserModel model = Model("Intercept A B AB");
  model.RemoveFactor(0);
  EXPECT_EQ(Names(model), "Intercept A");
  EXPECT_EQ(model, Model("Intercept A"));  // B renumbered as factor 0

  OoUserModel wide = Model("A B AC");
  wide.InsertFactor(1);
  EXPECT_EQ(Names(wide), "A C AD");
  wide.RemoveFactor(1);
  EXPECT_EQ(Names(wide), "A B AC");
  wide.RemoveFactor(7);
  EXPECT_EQ(Names(wide), "A B AC");
}

TEST_F(UserModel, RemoveFlaggedAndAboveDegree) {
  OoUserModel model = Model("Intercept A B AB");
  OoTerm square = M({2});
  square.SetFlag(true);
  model.AddTerm(OoModelTerm(square));
  model.AddTerm(T("B^2"));
  model.RemoveFlaggedTerms();
  EXPECT_EQ(Names(model), "Intercept A B AB B^2");

  OoUserModel cubic = Model("A B AB A^2 A^2B B^3 C");
  OoUserModel copy = cubic;
  EXPECT_EQ(copy.RemoveAboveDegree(99), 0);
  EXPECT_EQ(copy.RemoveAboveDegree(3), 0);
  EXPECT_EQ(copy, cubic);
  EXPECT_EQ(copy.RemoveAboveDegree(1), 4);
  EXPECT_EQ(Names(copy), "A B C");
  EXPECT_EQ(OoUserModel().RemoveAboveDegree(0), 0);
  copy = Model("A B AB A^2 A^2B B^3 C");
  EXPECT_EQ(copy.RemoveAboveDegree(2), 2);
  EXPECT_EQ(Names(copy), "A B AB A^2 C");
}

TEST_F(UserModel, TruncateToOrder) {
  const OoUserModel full = Model("Intercept A B AB A^2");
  OoUserModel model = full;
  EXPECT_EQ(model.TruncateToOrder(1, false), 2);
  EXPECT_EQ(Names(model), "Intercept A B");
  model = full;
  EXPECT_EQ(model.TruncateToOrder(-2, false), 1);
  EXPECT_EQ(Names(model), "Intercept A B AB");
  model = full;
  EXPECT_EQ(model.TruncateToOrder(2, false), 0);
  EXPECT_EQ(model, full);
  EXPECT_EQ(OoUserModel().TruncateToOrder(1, false), 0);

  // A user-added A^2 stays with the keep flag.
  UserAddedTerms().insert(T("A^2"));
  model = full;
  EXPECT_EQ(model.TruncateToOrder(1, true), 1);
  EXPECT_EQ(Names(model), "Intercept A B A^2");
  model = full;
  EXPECT_EQ(model.TruncateToOrder(1, false), 2);
  UserAddedTerms().clear();

  // With squaresAdded the flagged squares leave even within the degree.
  OoUserModel partial = Model("A B AB");
  OoTerm square = M({2});
  square.SetFlag(true);
  partial.AddTerm(OoModelTerm(square));
  partial.squaresAdded = true;
  EXPECT_EQ(partial.TruncateToOrder(2, false), 1);
  EXPECT_EQ(Names(partial), "A B AB");
}

TEST_F(UserModel, RemoveTermsOfOrder) {
  OoUserModel model = Model("Intercept A B AB A^2 ABC");
  // |-2| - 1 = 1: the intercept and main effects.
  EXPECT_EQ(model.RemoveTermsOfOrder(-2), 3);
  EXPECT_EQ(Names(model), "AB A^2 ABC");
  EXPECT_EQ(model.RemoveTermsOfOrder(3), 2);  // order 2
  EXPECT_EQ(Names(model), "ABC");

  UserAddedTerms().insert(T("AB"));
  UserAddedTerms().insert(T("ABC"));
  OoUserModel user = Model("Intercept A AB ABC");
  EXPECT_EQ(user.RemoveUserTermsOfOrder(3), 1);
  EXPECT_EQ(Names(user), "Intercept A ABC");
}

TEST_F(UserModel, SortTermsAndFactorOrder) {
  OoUserModel model = Model("A^2 AB C B Intercept A");
  model.SortTerms();
  EXPECT_EQ(Names(model), "Intercept A B C AB A^2");

  // Sorting as if C were the first factor, B the second and A the third.
  OoUserModel permuted = Model("A B C AB BC");
  permuted.SortByFactorOrder(OoIndex{2, 1, 0});
  EXPECT_EQ(Names(permuted), "C B A BC AB");
  // Not a permutation: nothing happens.
  OoUserModel kept = Model("B A");
  kept.SortByFactorOrder(OoIndex{0, 0});
  EXPECT_EQ(Names(kept), "B A");
}

// Generated models hold one monomial a term and are sorted by keys made once
// a term; the order is operator<'s, ties kept in their first order.
TEST_F(UserModel, SortTermsOfOneMonomialEach) {
  struct Case {
    const char* given;
    const char* sorted;
  };
  const Case cases[] = {
      {"AB^2 C^2 A^2C ABC B A^2B BC Intercept A^2 AC A B^2 C AB",
       "Intercept A B C AB AC BC A^2 B^2 C^2 ABC A^2B A^2C AB^2"},
      {"A^3 A^2B AB^2 B^3 A^2 B^2 AB", "AB A^2 B^2 A^2B AB^2 A^3 B^3"},
      {"D C B A Intercept", "Intercept A B C D"},
  };
  for (const Case& c : cases) {
    OoUserModel model = Model(c.given);
    model.SortTerms();
    EXPECT_EQ(Names(model), c.sorted) << c.given;
  }
  OoUserModel ties;
  ties.terms = {T("B", 1.0), T("A"), T("B", 2.0), T("Intercept", 3.0), T("Intercept", 4.0)};
  ties.SortTerms();
  EXPECT_EQ(Names(ties), "Intercept Intercept A B B");
  EXPECT_DOUBLE_EQ(ties.terms[0].GetCoefficient(), 3.0);
  EXPECT_DOUBLE_EQ(ties.terms[1].GetCoefficient(), 4.0);
  EXPECT_DOUBLE_EQ(ties.terms[3].GetCoefficient(), 1.0);
  EXPECT_DOUBLE_EQ(ties.terms[4].GetCoefficient(), 2.0);
}

// Terms as a generator makes them: degree after degree, each degree's
// multisets of factors in lexicographic order, so that squares and cubes
// come among the products. Sorted as std::stable_sort with operator< sorts
// them, with a copy of every term after them, and with one degree's terms
// reversed.
TEST_F(UserModel, SortTermsInTheGeneratorsOrderAsOperatorLessDoes) {
  constexpr int kFactors = 9;
  std::vector<OoModelTerm> generated;
  generated.emplace_back(OoTerm());
  std::vector<int> tuple;
  const std::function<void(int, int)> append = [&](int from, int left) {
    if (left == 0) {
      OoTerm monomial;
      for (const int f : tuple) monomial.SetExponent(f, static_cast<short>(monomial.GetExponent(f) + 1));
      generated.emplace_back(monomial);
      return;
    }
    for (int f = from; f < kFactors; ++f) {
      tuple.push_back(f);
      append(f, left - 1);
      tuple.pop_back();
    }
  };
  for (int degree = 1; degree <= 3; ++degree) append(0, degree);
  ASSERT_EQ(generated.size(), 1u + 9u + 45u + 165u);

  std::vector<OoModelTerm> twice = generated;
  twice.insert(twice.end(), generated.begin(), generated.end());
  std::vector<OoModelTerm> reversed = generated;
  std::reverse(reversed.begin() + 10, reversed.begin() + 55);
  for (std::vector<OoModelTerm>* list : {&generated, &twice, &reversed}) {
    for (std::size_t k = 0; k < list->size(); ++k) (*list)[k].SetCoefficient(static_cast<double>(k));
    OoUserModel model;
    model.terms = *list;
    std::vector<OoModelTerm> expected = model.terms;
    std::stable_sort(expected.begin(), expected.end());
    model.SortTerms();
    ASSERT_EQ(model.terms.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      ASSERT_TRUE(model.terms[k] == expected[k]) << "list of " << list->size() << ", term " << k;
      ASSERT_EQ(model.terms[k].GetCoefficient(), expected[k].GetCoefficient()) << "term " << k;
    }
  }
}

// One-monomial terms in a scrambled order sort as std::stable_sort with the
// terms' own operator< sorts them, ties (equal monomials) in their first
// order: every monomial of four factors with exponents 0 to 3 twice over,
// then with one that does not fit the sort's packed positions added (an
// exponent of 15, a negative one), and with ones that fit (an exponent of 14
// at the sixteenth factor, factors past the sixteenth, the sixty-fifth and
// the two-hundredth, where the positions take more than one word).
TEST_F(UserModel, SortTermsOfOneMonomialEachAsOperatorLessDoes) {
  std::vector<OoModelTerm> base;
  for (int copy = 0; copy < 2; ++copy)
    for (int code = 0; code < 256; ++code)
      base.emplace_back(M({static_cast<short>(code & 3), static_cast<short>((code >> 2) & 3),
                           static_cast<short>((code >> 4) & 3), static_cast<short>(code >> 6)}));
  // A fixed scramble: position k takes term 37 k mod 512.
  std::vector<OoModelTerm> scrambled;
  for (std::size_t k = 0; k < base.size(); ++k) scrambled.push_back(base[(37 * k) % base.size()]);
  for (std::size_t k = 0; k < scrambled.size(); ++k) scrambled[k].SetCoefficient(static_cast<double>(k));

  auto single = [](int factor, short exponent) {
    OoTerm monomial;
    monomial.SetExponent(factor, exponent);
    return OoModelTerm(monomial);
  };
  OoTerm wide;
  wide.SetExponent(1, 3);
  wide.SetExponent(20, 1);
  std::vector<std::vector<OoModelTerm>> extras = {
      {},
      {OoModelTerm(M({15}))},
      {OoModelTerm(M({1, -1}))},
      {single(64, 1), single(199, 2), single(3, 1)},
      {single(15, 14)},
      {single(16, 1), single(17, 3), OoModelTerm(wide), single(20, 3)},
      {single(63, 2), single(40, 1)},
  };
  // More classes (degree and largest exponent) than are dealt out in one
  // pass: the powers of two factors up to the 40th, highest first.
  std::vector<OoModelTerm> powers;
  for (short e = 40; e >= 1; --e) {
    powers.push_back(single(0, e));
    powers.push_back(single(5, e));
  }
  extras.push_back(powers);
  for (std::size_t e = 0; e < extras.size(); ++e) {
    OoUserModel model;
    model.terms = scrambled;
    for (const OoModelTerm& extra : extras[e]) {
      model.terms.insert(model.terms.begin() + 100, extra);
      model.terms[100].SetCoefficient(-1.0);
    }
    std::vector<OoModelTerm> expected = model.terms;
    std::stable_sort(expected.begin(), expected.end());
    model.SortTerms();
    ASSERT_EQ(model.terms.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      ASSERT_TRUE(model.terms[k] == expected[k]) << "case " << e << ", term " << k;
      ASSERT_EQ(model.terms[k].GetCoefficient(), expected[k].GetCoefficient()) << "case " << e << ", term " << k;
    }
  }
}

// A sorted list with terms appended, equal ones among them, sorts as a
// stable sort of the whole does: the list's own terms first among equals.
TEST_F(UserModel, ASortedListWithTermsAppendedSortsStably) {
  auto sum = [](std::initializer_list<short> a, std::initializer_list<short> b) {
    OoModelTerm term;
    term.AddMonomial(M(a));
    term.AddMonomial(M(b));
    return term;
  };
  std::vector<OoModelTerm> single;
  for (int code = 0; code < 64; ++code)
    single.emplace_back(
        M({static_cast<short>(code & 3), static_cast<short>((code >> 2) & 3), static_cast<short>(code >> 4)}));
  std::vector<OoModelTerm> mixed = single;
  for (short e = 0; e < 3; ++e) mixed.push_back(sum({e, 1}, {0, 0, 2}));
  for (std::vector<OoModelTerm>* list : {&single, &mixed}) {
    std::stable_sort(list->begin(), list->end());
    // Appended: copies of listed terms (equal to them), and others out of order.
    for (std::size_t k : {std::size_t{40}, std::size_t{3}, std::size_t{40}, std::size_t{0}, list->size() - 1})
      list->push_back((*list)[k]);
    for (std::size_t k = 0; k < list->size(); ++k) (*list)[k].SetCoefficient(static_cast<double>(k));
    OoUserModel model;
    model.terms = *list;
    std::vector<OoModelTerm> expected = *list;
    std::stable_sort(expected.begin(), expected.end());
    model.SortTerms();
    ASSERT_EQ(model.terms.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      ASSERT_TRUE(model.terms[k] == expected[k]) << "term " << k;
      ASSERT_EQ(model.terms[k].GetCoefficient(), expected[k].GetCoefficient()) << "term " << k;
    }
  }
}

// ---------------------------------------------------------------- models from models

TEST_F(UserModel, TermsNotInAndIntersection) {
  const OoUserModel model = Model("A B");
  OoUserModel other;
  other.terms = {T("AB"), T("A"), T("C"), T("AB")};
  other.squaresAdded = true;
  const OoUserModel missing = model.TermsNotIn(other);
  EXPECT_EQ(Names(missing), "C AB");
  EXPECT_FALSE(missing.squaresAdded);

  const OoUserModel common = IntersectModels(Model("AB C Block A"), Model("A Curvature B AB"));
  EXPECT_EQ(Names(common), "A AB");  // Block and Curvature are equal terms but of other kinds
  EXPECT_TRUE(IntersectModels(Model("A"), OoUserModel()).IsEmpty());
}

// Each model's missing terms on their own: a term another model of the list
// lacks, or one met in an earlier model, is still each model's own.
TEST_F(UserModel, TermsNotInEachIsTermsNotInOfEveryModel) {
  const OoUserModel model = Model("A B AB");
  OoUserModel first;
  first.terms = {T("C"), T("A"), T("AC"), T("C")};
  const OoUserModel second = Model("AC C B^2");
  const OoUserModel none = Model("B A");
  const std::vector<OoUserModel> missing = model.TermsNotInEach({&first, nullptr, &second, &none, &model});
  ASSERT_EQ(missing.size(), 5u);
  EXPECT_EQ(Names(missing[0]), "C AC");
  EXPECT_TRUE(missing[1].IsEmpty());
  EXPECT_EQ(Names(missing[2]), "C AC B^2");
  EXPECT_TRUE(missing[3].IsEmpty());
  EXPECT_TRUE(missing[4].IsEmpty());
  EXPECT_EQ(Names(missing[0]), Names(model.TermsNotIn(first)));
  EXPECT_EQ(Names(missing[2]), Names(model.TermsNotIn(second)));
}

// A few terms asked about are looked for one by one and many through a hash
// of the model's terms: both give each missing term once, a term whose
// exponents end in zeros counting as the same term without them.
TEST_F(UserModel, TermsNotInEachAnswersAFewTermsAndManyAlike) {
  const OoUserModel model = Model("A B AB");
  OoUserModel few;
  few.terms = {OoModelTerm(OoTerm::FromExponents({1, 0, 0})), T("C"), T("C"),
               OoModelTerm(OoTerm::FromExponents({0, 0, 1, 0})), OoModelTerm(OoTerm::FromExponents({1, 1, 0, 0}))};
  const OoUserModel many = Model("C D E F G B");
  const std::vector<OoUserModel> alone = model.TermsNotInEach({&few});
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(Names(alone[0]), "C");
  const std::vector<OoUserModel> together = model.TermsNotInEach({&few, &many});
  ASSERT_EQ(together.size(), 2u);
  EXPECT_EQ(Names(together[0]), "C");
  EXPECT_EQ(Names(together[1]), "C D E F G");
}

// Models that lack nothing (none, no terms, the model's own terms in its
// order) give no terms, and a model of the same terms in another order or
// with one more gives only what it adds.
TEST_F(UserModel, TermsNotInEachOfModelsThatLackNothing) {
  const OoUserModel model = Model("A B AB");
  const OoUserModel empty;
  const OoUserModel same = Model("A B AB");
  const OoUserModel reordered = Model("AB A B");
  const OoUserModel more = Model("A B AB C");
  const std::vector<OoUserModel> none = model.TermsNotInEach({nullptr, &empty, &same, &model});
  ASSERT_EQ(none.size(), 4u);
  for (const OoUserModel& missing : none) EXPECT_TRUE(missing.IsEmpty());
  const std::vector<OoUserModel> some = model.TermsNotInEach({&same, &reordered, &more});
  ASSERT_EQ(some.size(), 3u);
  EXPECT_TRUE(some[0].IsEmpty());
  EXPECT_TRUE(some[1].IsEmpty());
  EXPECT_EQ(Names(some[2]), "C");
}

TEST_F(UserModel, SubstituteFactor) {
  // Mixture C := 1 - A - B in {A, B, C, AC}: A + B + (1 - A - B) + A(1 - A - B)
  // = 1 + A - A^2 - AB, gathered into like terms over three factors.
  const OoUserModel model = Model("A B C AC");
  OoModelTerm closing;
  closing.AddMonomial(M({}));
  closing.AddMonomial(M({1}, -1.0));
  closing.AddMonomial(M({0, 1}, -1.0));
  OoUserModel out;
  out.squaresAdded = true;
  model.SubstituteFactor(closing, 2, out, 3);
  EXPECT_FALSE(out.squaresAdded);
  ASSERT_EQ(Names(out), "Intercept A B AB A^2");
  OoFloatArray c;
  out.GetCoefficients(c);
  EXPECT_EQ(c, (OoFloatArray{1.0, 1.0, 0.0, -1.0, -1.0}));

  // In place.
  OoUserModel same = model;
  same.SubstituteFactor(closing, 2, same, 3);
  EXPECT_EQ(same, out);
}

// ---------------------------------------------------------------- factor kinds, ordered models

TEST(FactorKinds, AddQueryAndCopy) {
  OoFactorKinds kinds;
  EXPECT_EQ(kinds.GetCount(), 0);
  EXPECT_FALSE(kinds.HasCategoric());
  EXPECT_FALSE(kinds.HasMixture());

  OoFactorInfo numeric;
  OoFactorInfo categoric;
  categoric.kind = kFactorCategoric;
  OoFactorInfo discrete;
  discrete.kind = kFactorCategoric;
  discrete.subtype = kSubtypeDiscrete;
  kinds.AddFactor(numeric, false);
  kinds.AddFactor(discrete, true);
  EXPECT_EQ(kinds.GetKind(1), 1);
  EXPECT_FALSE(kinds.HasCategoric());
  kinds.AddFactor(categoric, false);
  EXPECT_TRUE(kinds.HasCategoric());
  kinds.AddKind(3, false);
  EXPECT_TRUE(kinds.HasMixture());
  kinds.AddKind(2, true);
  ASSERT_EQ(kinds.GetCount(), 5);
  EXPECT_EQ(kinds.GetKinds(), (std::vector<int>{1, 1, 0, 3, 2}));
  EXPECT_TRUE(kinds.IsHeld(1));
  EXPECT_TRUE(kinds.IsHeld(4));
  EXPECT_FALSE(kinds.IsHeld(0));

  kinds.SetAt(2, 1, true);
  EXPECT_EQ(kinds.GetKind(2), 1);
  EXPECT_TRUE(kinds.IsHeld(2));
  EXPECT_FALSE(kinds.HasCategoric());
  EXPECT_THROW(kinds.SetAt(5, 1, false), std::out_of_range);
  EXPECT_THROW(kinds.GetKind(-1), std::out_of_range);

  // Copies are deep; assigning three factors over five leaves three.
  OoFactorKinds three;
  three.AddKind(2, false);
  three.AddKind(2, true);
  three.AddKind(1, false);
  OoFactorKinds copy(kinds);
  copy = three;
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.GetHeldFlags().size(), 3u);
  EXPECT_EQ(copy, three);
  three.SetAt(0, 0, true);
  EXPECT_EQ(copy.GetKind(0), 2);
  EXPECT_FALSE(copy.IsHeld(0));
  EXPECT_EQ(kinds.GetCount(), 5);
}

TEST(OrderedModel, HoldsACopy) {
  OoUserModel model("A B AB");
  const OoOrderedModel ordered(model, -2);
  model.Clear();
  EXPECT_EQ(ordered.order, -2);
  EXPECT_EQ(ordered.model.GetTermCount(), 3);
}

// ---------------------------------------------------------------- ranges of arrays

TEST(FloatRangeOfArrays, SmallestAndLargestPresent) {
  const std::vector<double> values{kMissingValue, 3.0, -1.0, kMissingValue};
  const OoFloatArray array(values.data(), values.size());
  for (const OoFloatRange& r :
       {OoFloatRange::FromValues(values), OoFloatRange::FromArray(array), OoFloatRange(array)}) {
    EXPECT_DOUBLE_EQ(r.low, -1.0);
    EXPECT_DOUBLE_EQ(r.high, 3.0);
  }
  const std::vector<double> none{kMissingValue, kMissingValue};
  const OoFloatArray noneArray(none.data(), none.size());
  for (const OoFloatRange& r :
       {OoFloatRange::FromValues({}), OoFloatRange::FromValues(none), OoFloatRange::FromArray(OoFloatArray()),
        OoFloatRange::FromArray(noneArray), OoFloatRange(OoFloatArray()), OoFloatRange(noneArray)}) {
    EXPECT_TRUE(IsMissing(r.low));
    EXPECT_TRUE(IsMissing(r.high));
  }
  const OoFloatRange single = OoFloatRange::FromValues({2.5});
  EXPECT_DOUBLE_EQ(single.low, 2.5);
  EXPECT_DOUBLE_EQ(single.high, 2.5);
}

}  // namespace
