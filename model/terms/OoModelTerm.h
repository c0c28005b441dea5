#pragma once
// OoModelTerm: one term of a model, an ordered set of monomials with a kind and
// a coefficient.
//
// Kinds (ETermKind): 0 intercept, 1 curvature, 2 block, 3 linear mixture,
// 4 polynomial. The effective kind (GetKind) follows from the monomials: a term
// without monomials has its stored kind, a term holding just the constant
// monomial is the intercept (0), every other term is polynomial (4).
//
// Normal form kept by the adding operations: a single monomial has coefficient
// 1 and the term's coefficient carries the value; several monomials carry the
// polynomial's shape (AB(A-B) holds A^2B with 1 and AB^2 with -1) and the
// term's coefficient scales the whole.
//
// Equality compares the monomials' exponents only: any two terms without
// monomials are equal (a block term equals a curvature term), while operator<
// still orders them by kind.
#include "model/terms/OoTerm.h"

#include <boost/container/flat_set.hpp>
#include <boost/container/small_vector.hpp>

#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

class IRealArray;
class OoFactorSettings;
class OoFloatArray;
class OoFnLinearXY;
class OoModelSpace;

enum ETermKind : int {
  kTermIntercept = 0,
  kTermCurvature = 1,
  kTermBlock = 2,
  kTermLinearMixture = 3,
  kTermPolynomial = 4,
};

class OoModelTerm {
 public:
  // Sorted and unique as a std::set would keep them, in one block that holds
  // a single monomial (most terms) without an allocation of its own.
  using Monomials = boost::container::flat_set<OoTerm, std::less<OoTerm>, boost::container::small_vector<OoTerm, 1>>;

  // No monomials, kind 4, coefficient 1.
  OoModelTerm() = default;
  // Kind 4 holding a copy of the monomial (flag kept) with coefficient 1; the
  // term takes the monomial's coefficient.
  explicit OoModelTerm(const OoTerm& monomial);
  // The same, taking the monomial over.
  explicit OoModelTerm(OoTerm&& monomial);
  // The term read from text (Parse); a text that does not parse leaves what
  // the parser got to.
  explicit OoModelTerm(const std::string& text);
  explicit OoModelTerm(const char* text) : OoModelTerm(std::string(text)) {}
  // A term of a special kind: the intercept holds the constant monomial, the
  // other kinds hold none.
  static OoModelTerm OfKind(int kind);

  const Monomials& GetMonomials() const { return m_monomials; }
  int GetMonomialCount() const { return static_cast<int>(m_monomials.size()); }
  // The effective kind.
  int GetKind() const;
  int GetStoredKind() const { return m_kind; }
  void SetStoredKind(int kind) { m_kind = kind; }
  double GetCoefficient() const { return m_coefficient; }
  void SetCoefficient(double coefficient) { m_coefficient = coefficient; }
  void ResetCoefficient() { m_coefficient = 1.0; }
  // Empties the set, coefficient 1; the stored kind stays.
  void Clear();

  bool operator==(const OoModelTerm& other) const;
  // Polynomial terms: smaller degree, then fewer monomials, then the monomial
  // sequences compared in set order. Otherwise the smaller effective kind.
  bool operator<(const OoModelTerm& other) const;

  // Sum rule: pushes a coefficient other than 1 down into the monomials, adds
  // the monomial (an equal one present takes the sum of both coefficients; a
  // sum of 0 stays), folds a single monomial's coefficient back into the term
  // and stores the effective kind.
  void AddMonomial(OoTerm monomial);
  // Adds every monomial of other, scaled by other's coefficient.
  void Add(const OoModelTerm& other);
  // this = this x other; other may be this term itself. Products carry the
  // marker flag of either factor.
  void Multiply(const OoModelTerm& other);
  // out = base^n (n = 0 gives the constant 1).
  static void Power(const OoModelTerm& base, int n, OoModelTerm& out);
  // d/dx_i monomial by monomial; coefficient and stored kind unchanged.
  void Differentiate(int i);

  // Coefficient of the n-th monomial (times the term's with scaled); the
  // missing value when there is no n-th monomial.
  double GetMonomialCoefficient(int n, bool scaled) const;
  // Exponent of factor i in the n-th monomial; 0 when there is none.
  short GetMonomialExponent(int n, int i) const;
  // The first monomial as a term of its own, scaled by this coefficient; an
  // empty polynomial term when there are no monomials.
  OoModelTerm GetFirstMonomialTerm() const;
  // One term per monomial, each scaled by this coefficient.
  std::vector<OoModelTerm> SplitMonomials() const;

  // Largest monomial degree (0 without monomials).
  short GetDegree() const;
  // Smallest monomial degree (99 without monomials).
  short GetMinDegree() const;
  // Largest exponent of any monomial, at least 0.
  short GetMaxExponent() const;
  // Largest exponent of factor i, at least 0.
  short GetMaxExponentOf(int i) const;
  // Number of distinct factors with an exponent above 0 somewhere.
  int GetFactorCount() const;
  // Largest OoTerm::GetLastFactor, at least 0.
  int GetLastFactor() const;
  bool UsesFactor(int i) const;
  // Every factor with an exponent above 0 in other is used here.
  bool UsesAllFactorsOf(const OoModelTerm& other) const;
  // Every monomial uses listed factors only and, with all, every listed factor
  // is used. A term without monomials answers whether the list is empty.
  bool UsesOnlyFactors(const std::vector<int>& factors, bool all) const;
  bool HasInverseFactor() const;
  bool HasOnlyEvenExponents() const;
  bool HasFlaggedMonomial() const;
  bool IsIntercept() const;
  bool IsMainEffect() const;

  // Membership of a model order (codes: a >= 0 full orders, -1 Linear+Squared,
  // -2 2FI / Partial Quadratic, -3 Special Cubic, -4 and below Special Quartic).
  bool IsInOrder(int order) const;
  // Whether IsInOrder(order) refuses every term of this degree, whatever its
  // exponents and flags (a crossing passes over such products before it makes
  // them). The Linear+Squared and 2FI orders keep flagged terms of any degree,
  // so no degree is refused there.
  static bool IsDegreeOutOfOrder(int degree, int order);
  // Like terms: same monomial count, degree and largest exponent, and matching
  // monomials agree on the exponents of the factors below factorCount.
  bool IsLikeTerm(const OoModelTerm& other, int factorCount) const;
  // This term is a parent of term (its first monomial divides term's first one
  // and is of lower degree).
  bool IsParentOf(const OoModelTerm& term) const;

  // Factor-index edits, monomial by monomial; a monomial that becomes equal to
  // one already kept is dropped (coefficients are not summed).
  void InsertFactor(int i);
  void RemoveFactor(int i);
  void ClearFactors(const OoSortableArray<bool>& bits);
  void PermuteFactors(const std::vector<int>& order);
  void SwapFactors(int i, int j);

  // ---- text

  // The name of a term of kind 0 or 4: a single monomial's name, the factored
  // form g(q) or g(x +- y)^2, or the polynomial text.
  std::string GetPolynomialName(bool withCoefficient = false, const OoStringArray& names = OoStringArray(),
                                int column = -1, bool realExponents = false) const;
  // The monomials in set order with signs between them.
  std::string GetPolynomialText(bool withCoefficient = false, const OoStringArray& names = OoStringArray(),
                                int column = -1, bool realExponents = false) const;
  // g = the greatest common monomial, quotient = this / g. True when g is not
  // constant; false for a term without monomials.
  bool FactorCommonMonomial(OoTerm& g, OoModelTerm& quotient) const;
  // Recognises +-2 x_i x_j, x_i^2, x_j^2 as (x_i +- x_j)^2 and writes x_i +- x_j to out.
  static bool MatchSquaredBinomial(const OoModelTerm& quotient, OoModelTerm& out);

  // Reads a term: "Intercept", "Block", "Curvature", "LinearMix" (any case,
  // whole text only), or a monomial optionally followed by a parenthesised
  // polynomial and a power: "AB(A-B)^2". The numbers of a leading brace group
  // go to numbers. False when the text does not parse.
  bool Parse(const std::string& text, OoFloatArray* numbers = nullptr);

  // ---------------------------------------------------------------- calculus and export
  // (defined in TermCalculus.cpp and TermExport.cpp)

  // (sum of the monomial values at point) x coefficient.
  double Evaluate(const IRealArray& point) const;
  // out = this term with the factors off the graph's axes replaced by their
  // held levels (real units when units is 3). out may be this term.
  bool SubstituteHeldLevels(const OoFactorSettings& settings, OoModelTerm& out, int units) const;
  // out = this term with the polynomial replacement put in place of factor i.
  // out may be this term.
  void SubstituteFactor(const OoModelTerm& replacement, int i, OoModelTerm& out) const;
  // out = this term as a polynomial in the two coordinates of the model graph
  // described by settings: held factors substituted, mixture components closed
  // to their total, the horizontal coordinate at factor position 0 and the
  // vertical one at position 1. False, with out untouched, when an axis slot
  // the graph needs holds no factor.
  bool ToAxisCoordinates(const OoFactorSettings& settings, OoModelTerm& out, int units) const;
  // Loads a linear term in the graph coordinates into f: the constant into the
  // constant, x_0 into the x coefficient, x_1 into the y coefficient (each
  // scaled by the term's coefficient). Any other monomial is skipped and the
  // answer is false.
  bool LoadIntoLinearXY(OoFnLinearXY& f) const;
  // out = c x_i x_j (x_i - x_j) when t1 and t2 are its two halves c x_i^2 x_j
  // and -c x_i x_j^2 (in either order). False, with out untouched, otherwise.
  static bool MergeCubicPair(OoModelTerm& out, const OoModelTerm& t1, const OoModelTerm& t2);
  // The SpreadsheetML row of the term: its name, its coefficient and a formula
  // cell computing coefficient x the term from the factor value cells. The
  // value of factor i stands in the row firstFactorRow + (the number of factors
  // before i whose bit is set in factorRows), columnOffset columns from the
  // formula. A missing coefficient means the term's own. Numbers are written
  // in the C format. Returns out.
  std::string& GetSpreadsheetRow(std::string& out, int firstFactorRow, int currentRow,
                                 const OoSortableArray<bool>& factorRows, double coefficient, int columnOffset) const;

  // ---------------------------------------------------------------- model space
  // (defined in OoModelSpace.cpp and ModelMatrices.cpp)

  // At most one monomial, largest exponent at most 1, the last factor a
  // mixture component, and no two used factors of the same kind (discrete
  // counted as numeric) in the space.
  bool HasOneFactorPerKind(const OoModelSpace& space) const;
  // Mean over the design region: 1 for a term of degree 0, else the sum of
  // the monomial means (the term's own coefficient not applied).
  double GetRegionMean(const OoModelSpace& space) const;

  // ---------------------------------------------------------------- hierarchy
  // (defined in ModelHierarchy.cpp)

  // For each monomial mu of the term, in the term's order, calls callback with
  // every monomial s (coefficient 1, no flag) with 0 <= s_j <= mu_j for the
  // factors j below factorCount, counted like an odometer with factor 0 the
  // fastest digit. The count starts after the all-zero vector and ends with mu
  // itself, so the constant is offered only for a constant monomial (once). A
  // factor with a negative exponent in mu stays at 0.
  void ForEachSubMonomial(int factorCount, const std::function<void(const OoTerm&)>& callback) const;

 private:
  void StoreKind() { m_kind = GetKind(); }
  // Coefficient and flag take no part in the order, so they may change in place.
  static OoTerm& Mutable(const OoTerm& monomial) { return const_cast<OoTerm&>(monomial); }
  template <class Edit>
  void Reinsert(Edit edit);

  Monomials m_monomials;
  int m_kind = kTermPolynomial;
  double m_coefficient = 1.0;
};

// The name of a term by its stored kind: "Curvature", "Block", "Linear Mixture",
// the polynomial name for kinds 0 and 4, "Unknown" otherwise.
std::string TermKindName(const OoModelTerm& term, bool withCoefficient = false,
                         const OoStringArray& names = OoStringArray(), int column = -1, bool realExponents = false);

// The user-added terms: the terms that the design model or a response model
// holds beyond the standard model, the intercept excluded. Filled by the
// analysis traits; window thread only.
std::set<OoModelTerm>& UserAddedTerms();
// True when the user-added term set holds a term equal to term.
bool IsInCombinedModel(const OoModelTerm& term);

// ---------------------------------------------------------------- mixture terms and the signed sum
// (defined in TermCalculus.cpp and TermExport.cpp)

// out = x_p^2 x_q - x_p x_q^2 for the first two factors p < q with exponent 1
// in m. False, with out untouched, when m has fewer than two such factors.
bool MakeCubicDifferenceTerm(OoModelTerm& out, const OoTerm& m);
// out = x_p^3 x_q - 2 x_p^2 x_q^2 + x_p x_q^3 for the cubic difference term
// x_p x_q (x_p - x_q). False, with out untouched, when the first monomial of
// cubic has no factor p with exponent 2 followed by one with exponent 1.
bool MakeQuarticDifferenceTerm(OoModelTerm& out, const OoModelTerm& cubic);
// out = x_p^2 x_q x_r (variant 0), x_p x_q^2 x_r (1) or x_p x_q x_r^2 (2) over
// the first three factors p < q < r with exponent 1 in m. False, with out
// untouched, for another variant or fewer than three such factors.
bool MakeSpecialQuarticTerm(OoModelTerm& out, const OoTerm& m, int variant);

// The term as a signed sum of its monomials with their coefficients (the
// term's coefficient multiplied in): 2A^2B-2AB^2.
std::ostream& operator<<(std::ostream& os, const OoModelTerm& term);
