#pragma once
// OoTerm: one monomial of a model term, coefficient x prod_i x_i^e_i.
//
// Entry i of the exponent array is the exponent of factor i of the model
// space. Positions past the end of the array have exponent 0, so two monomials
// that differ only in trailing zeros are equal; a negative exponent is an
// inverse power. A monomial without non-zero exponents is the constant.
//
// The marker flag is set only on the squares that the model generator adds for
// partial quadratic mixture and Linear+Squared models, and on products that
// contain one. Neither the flag nor the coefficient takes part in equality or
// in the order.
//
// Monomial order (operator<): smaller degree first; then smaller largest
// exponent; then, walking the positions from 0, at the first position where
// exactly one of the two has a non-zero exponent that one comes first, and at
// the first position where both are non-zero and differ the larger exponent
// comes first. For A, B, C:
//   1 < A < B < C < AB < AC < BC < A^2 < B^2 < C^2 < ABC < A^2B < A^2C < AB^2 < ...
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

#include <boost/container/small_vector.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class IRealArray;
class OoFactorSettings;
class OoFloatArray;
class OoModelSpace;
class OoModelTerm;

class OoTerm {
 public:
  using Exponents = OoSortableArray<short>;

  // Flag 0, coefficient 1, no exponents.
  OoTerm() = default;
  // A copy of the exponents (none for a null pointer).
  explicit OoTerm(const Exponents* exponents);
  // For every entry t of tuple, in order, the exponent of factor factors[t]
  // grows by one; a repeated entry gives a power.
  OoTerm(const std::vector<int>& tuple, const std::vector<int>& factors);
  // The marker flag; no exponents.
  explicit OoTerm(bool flag) : m_flag(flag ? 1 : 0) {}
  // Exponents given in place: FromExponents({2, 1}) is A^2B.
  static OoTerm FromExponents(std::initializer_list<short> exponents, double coefficient = 1.0);

  // Flag 0, coefficient 1, no exponents.
  void Clear();

  bool GetFlag() const { return m_flag != 0; }
  void SetFlag(bool flag) { m_flag = flag ? 1 : 0; }
  double GetCoefficient() const { return m_coefficient; }
  void SetCoefficient(double coefficient) { m_coefficient = coefficient; }
  // The exponent array, GetExponentCount() entries long.
  Exponents GetExponents() const;
  // Length of the exponent array (trailing zeros included).
  int GetExponentCount() const { return m_length; }

  // Exponent of factor i; 0 beyond the array (and for a negative i).
  short GetExponent(int i) const {
    for (const Power& power : m_powers) {
      if (power.position == i) return power.exponent;
      if (power.position > i) break;
    }
    return 0;
  }
  // visit(i, e) for every non-zero exponent e, at position i, in order.
  template <typename Visit>
  void ForEachNonZeroExponent(Visit&& visit) const {
    for (const Power& power : m_powers) visit(static_cast<std::size_t>(power.position), power.exponent);
  }
  // Grows the array with zeros when needed; a negative i is ignored.
  void SetExponent(int i, short exponent);
  // Exponent i = bit i of mask for i below count (at most 32).
  void SetExponentsFromBits(std::uint32_t mask, int count);

  // Sum of the exponents, in 16 bits.
  short GetDegree() const;
  // Largest exponent, at least 0.
  short GetMaxExponent() const;
  // First position holding the largest positive exponent; 0 when none is positive.
  int GetMaxExponentFactor() const;
  // Last position with a non-zero exponent; -1 when there is none.
  int GetLastFactor() const;
  bool IsConstant() const;
  bool HasNoNegativeExponent() const;
  // Every exponent even (0 and negative even values included).
  bool HasOnlyEvenExponents() const;
  // How many monomials divide this one, itself and the constant included:
  // the product of (e + 1) over the positive exponents. It stops counting
  // once past kMaxSubMonomials.
  long long CountSubMonomials() const;
  // The most divisors a monomial read from a file or a text may have. The
  // hierarchy check walks every divisor of every term, so a term such as
  // A^30000B^30000 would keep it busy for days; 4096 admits every monomial of
  // degree 12 or less, twice the highest model order the program builds.
  static constexpr long long kMaxSubMonomials = 4096;
  bool UsesFactor(int i) const { return GetExponent(i) != 0; }
  // Every factor with a non-zero exponent is in the list.
  bool UsesOnlyFactors(const std::vector<int>& factors) const;
  // Grows bits (new bits clear) to the exponent array's length, then sets bit i
  // for every exponent above 0.
  void MarkUsedFactors(OoSortableArray<bool>& bits) const;
  // Exponent 0 for every position below both lengths whose bit is set.
  void ClearFactors(const OoSortableArray<bool>& bits);

  // Exponents equal position by position (flag and coefficient not compared).
  bool operator==(const OoTerm& other) const;
  bool operator<(const OoTerm& other) const;
  // The last step of operator<, for two monomials of equal degree and equal
  // largest exponent: whether this one comes first by its positions.
  bool PrecedesByPositions(const OoTerm& other) const;
  bool operator>(const OoTerm& other) const { return !(*this < other) && !(*this == other); }

  // Exponents added, coefficients multiplied; returns the new coefficient. The
  // flag is left alone.
  double Multiply(const OoTerm& other);
  // out = this / divisor (flag 0, coefficient 1). False, with out holding the
  // positions computed so far, as soon as an exponent of this is below the
  // divisor's.
  bool DivideBy(const OoTerm& divisor, OoTerm& out) const;
  // One step of d/dx_i: coefficient times the exponent of i, then that
  // exponent lowered by one when it is not 0.
  void DifferentiateStep(int i);

  // Inserts a 0 at position i (later exponents move up); nothing at or past the end.
  void InsertFactor(int i);
  // Erases position i (later exponents move down); nothing at or past the end.
  void RemoveFactor(int i);
  // Exchanges the exponents of i and j, growing the array as needed.
  void SwapFactors(int i, int j);
  // New exponent j = old exponent order[j]. An order list at least as long as
  // the array first grows the array to its length (and past its largest entry);
  // when the list then does not cover the array exactly nothing moves. A shorter
  // list is extended with the identity for the remaining positions.
  void PermuteFactors(const std::vector<int>& order);

  // Exchanges all fields of a and b.
  static void Swap(OoTerm& a, OoTerm& b) noexcept;

  // The name: the coefficient (with the coefficient flag; nothing for +-1
  // beyond the sign), "Intercept" for the constant, else each used factor in
  // index order by its name from names (joined by " * ") or by its letter,
  // a level suffix "[k]" for column >= 0 on factors with several model columns
  // (see TermColumnCounts), and "^e" for exponents other than 1 ("^2.0" with
  // realExponents).
  std::string GetName(bool withCoefficient = false, const OoStringArray& names = OoStringArray(), int column = -1,
                      bool realExponents = false) const;

  // Reads a monomial ("2.5AB", "A^2B", "-A", "{1,2}AB", "INTERCEPT", "A'B\"").
  // A leading brace group is read into numbers (a scratch list when null) and
  // leaves the coefficient 1; otherwise the coefficient read is appended there.
  // False for an empty text, an unmatched brace, an unreadable coefficient or
  // any character that is not a letter, prime mark, digit or point after it,
  // and for a power beyond 16 bits or a monomial with more than
  // kMaxSubMonomials divisors.
  bool Parse(const std::string& text, OoFloatArray* numbers = nullptr);

  // ---------------------------------------------------------------- calculus and export
  // (defined in TermCalculus.cpp and TermExport.cpp)

  // coefficient x prod pow(point[i], e_i) over the factors the point holds;
  // factors at or past the point's end do not contribute.
  double Evaluate(const IRealArray& point) const;
  // Adds to out this monomial with every factor that is off the graph's axes
  // replaced by its held level (converted to real units when units is 3).
  bool SubstituteHeldLevels(const OoFactorSettings& settings, OoModelTerm& out, int units) const;
  // out = replacement^e_i x (this monomial without factor i). A negative
  // exponent of i drops the factor without a replacement.
  void SubstituteFactor(const OoModelTerm& replacement, int i, OoModelTerm& out) const;
  // The spreadsheet product of this monomial: the coefficient unless it is 1,
  // then one relative reference "R[r]C[c]" per unit of each positive exponent,
  // joined by "*". r starts at rowOffset and moves down one row after every
  // factor whose bit is set in factorRows.
  std::string GetSpreadsheetFormula(int rowOffset, int columnOffset, const OoSortableArray<bool>& factorRows) const;

  // ---------------------------------------------------------------- model space
  // (defined in ModelMatrices.cpp)

  // Mean of the monomial over the design region: numeric factors uniform on
  // [-1, 1], the components of each mixture group uniform over their simplex,
  // a categoric factor's contrast columns averaging to 0; held factors are
  // left out. Times the coefficient.
  double GetRegionMean(const OoModelSpace& space) const;

 private:
  // One non-zero exponent and its position.
  struct Power {
    std::int32_t position;
    short exponent;
    bool operator==(const Power& other) const = default;
  };
  // A model over hundreds of factors holds tens of thousands of monomials of
  // one or two factors each: only the non-zero exponents are kept, in
  // position order, and the array's length beside them.
  using Powers = boost::container::small_vector<Power, 2>;

  // The exponents of the first n entries of data; the length n.
  void AssignExponents(const short* data, std::size_t n);
  // e added to the exponent at position i (at least 0), a power that comes to
  // 0 dropped; the length is left alone.
  void AddToExponent(int i, short e);

  std::uint8_t m_flag = 0;
  double m_coefficient = 1.0;
  Powers m_powers;
  std::int32_t m_length = 0;
};

inline void swap(OoTerm& a, OoTerm& b) noexcept { OoTerm::Swap(a, b); }

// Splits an upper-case run of factor letters without blanks or carets ("AB2",
// "A'B\"", "A2.5C") into factor indexes and powers (both emptied first); a
// letter without a power has power 1, the power's digits are read as an
// integer. False for an empty text, a character other than a letter, a prime
// mark right after a letter, a digit or a point, or the letter I (which names
// no factor).
bool ParseFactorLetters(const std::string& text, std::vector<int>& factors, std::vector<int>& powers);

// The column-count table read while model columns are named: per factor index
// the number of model columns of a categoric factor of the model being named,
// 0 for every other factor. Empty: no level suffixes. Window thread only.
OoZRArray<int>& TermColumnCounts();

// Puts a column-count table in place for its lifetime and restores the
// previous one afterwards.
class TermColumnCountScope {
 public:
  explicit TermColumnCountScope(OoZRArray<int> counts);
  ~TermColumnCountScope();
  TermColumnCountScope(const TermColumnCountScope&) = delete;
  TermColumnCountScope& operator=(const TermColumnCountScope&) = delete;

 private:
  OoZRArray<int> m_saved;
};
