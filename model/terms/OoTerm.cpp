#include "model/terms/OoTerm.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr const char* kNumberCharacters = "0123456789.";

bool IsNumberCharacter(char c) { return IsAsciiDigit(c) || c == '.'; }

bool AllNumberCharacters(const std::string& text, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k)
    if (!IsNumberCharacter(text[k])) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- construction

OoTerm::OoTerm(const Exponents* exponents) {
  if (exponents != nullptr) AssignExponents(exponents->data(), exponents->size());
}

OoTerm::OoTerm(const std::vector<int>& tuple, const std::vector<int>& factors) {
  int last = -1;
  for (int t : tuple)
    if (t >= 0 && static_cast<std::size_t>(t) < factors.size()) last = std::max(last, factors[t]);
  if (last < 0) return;
  m_length = last + 1;
  // A generator's tuples come in position order: each factor either raises
  // the last power or follows it, without a search.
  for (int t : tuple) {
    if (t < 0 || static_cast<std::size_t>(t) >= factors.size() || factors[t] < 0) continue;
    const int position = factors[t];
    if (m_powers.empty() || m_powers.back().position < position)
      m_powers.push_back(Power{position, 1});
    else
      AddToExponent(position, 1);
  }
}

OoTerm OoTerm::FromExponents(std::initializer_list<short> exponents, double coefficient) {
  OoTerm term;
  term.AssignExponents(exponents.begin(), exponents.size());
  term.m_coefficient = coefficient;
  return term;
}

void OoTerm::Clear() {
  m_flag = 0;
  m_coefficient = 1.0;
  m_powers.clear();
  m_length = 0;
}

void OoTerm::AssignExponents(const short* data, std::size_t n) {
  m_powers.clear();
  for (std::size_t i = 0; i < n; ++i)
    if (data[i] != 0) m_powers.push_back({static_cast<std::int32_t>(i), data[i]});
  m_length = static_cast<std::int32_t>(n);
}

void OoTerm::AddToExponent(int i, short e) {
  const auto at = std::lower_bound(m_powers.begin(), m_powers.end(), i,
                                   [](const Power& power, int position) { return power.position < position; });
  if (at != m_powers.end() && at->position == i) {
    at->exponent = static_cast<short>(at->exponent + e);
    if (at->exponent == 0) m_powers.erase(at);
  } else if (e != 0) {
    m_powers.insert(at, Power{i, e});
  }
}

// ---------------------------------------------------------------- exponents

OoTerm::Exponents OoTerm::GetExponents() const {
  Exponents exponents(static_cast<std::size_t>(m_length), 0);
  for (const Power& power : m_powers) exponents[static_cast<std::size_t>(power.position)] = power.exponent;
  return exponents;
}

void OoTerm::SetExponent(int i, short exponent) {
  if (i < 0) return;
  m_length = std::max(m_length, static_cast<std::int32_t>(i) + 1);
  const auto at = std::lower_bound(m_powers.begin(), m_powers.end(), i,
                                   [](const Power& power, int position) { return power.position < position; });
  if (at != m_powers.end() && at->position == i) {
    if (exponent == 0)
      m_powers.erase(at);
    else
      at->exponent = exponent;
  } else if (exponent != 0) {
    m_powers.insert(at, Power{i, exponent});
  }
}

void OoTerm::SetExponentsFromBits(std::uint32_t mask, int count) {
  count = std::clamp(count, 0, 32);
  for (int i = 0; i < count; ++i) SetExponent(i, static_cast<short>((mask >> i) & 1u));
}

short OoTerm::GetDegree() const {
  short sum = 0;
  for (const Power& power : m_powers) sum = static_cast<short>(sum + power.exponent);
  return sum;
}

long long OoTerm::CountSubMonomials() const {
  long long count = 1;
  for (const Power& power : m_powers) {
    if (power.exponent > 0) count *= power.exponent + 1;
    if (count > kMaxSubMonomials) return kMaxSubMonomials + 1;
  }
  return count;
}

short OoTerm::GetMaxExponent() const {
  short largest = 0;
  for (const Power& power : m_powers) largest = std::max(largest, power.exponent);
  return largest;
}

int OoTerm::GetMaxExponentFactor() const {
  short largest = 0;
  int position = 0;
  for (const Power& power : m_powers) {
    if (power.exponent > largest) {
      largest = power.exponent;
      position = power.position;
    }
  }
  return position;
}

int OoTerm::GetLastFactor() const { return m_powers.empty() ? -1 : m_powers.back().position; }

bool OoTerm::IsConstant() const { return m_powers.empty(); }

bool OoTerm::HasNoNegativeExponent() const {
  return std::none_of(m_powers.begin(), m_powers.end(), [](const Power& power) { return power.exponent < 0; });
}

bool OoTerm::HasOnlyEvenExponents() const {
  return std::all_of(m_powers.begin(), m_powers.end(), [](const Power& power) { return power.exponent % 2 == 0; });
}

bool OoTerm::UsesOnlyFactors(const std::vector<int>& factors) const {
  for (const Power& power : m_powers)
    if (std::find(factors.begin(), factors.end(), power.position) == factors.end()) return false;
  return true;
}

void OoTerm::MarkUsedFactors(OoSortableArray<bool>& bits) const {
  if (bits.size() < static_cast<std::size_t>(m_length)) bits.resize(static_cast<std::size_t>(m_length), false);
  for (const Power& power : m_powers)
    if (power.exponent > 0) bits[static_cast<std::size_t>(power.position)] = true;
}

void OoTerm::ClearFactors(const OoSortableArray<bool>& bits) {
  const std::size_t n = std::min(bits.size(), static_cast<std::size_t>(m_length));
  m_powers.erase(std::remove_if(m_powers.begin(), m_powers.end(),
                                [&bits, n](const Power& power) {
                                  const auto i = static_cast<std::size_t>(power.position);
                                  return i < n && bits[i];
                                }),
                 m_powers.end());
}

// ---------------------------------------------------------------- comparison

// The missing positions count as zero, so the lengths do not take part.
bool OoTerm::operator==(const OoTerm& other) const { return m_powers == other.m_powers; }

bool OoTerm::operator<(const OoTerm& other) const {
  const short degree = GetDegree();
  const short otherDegree = other.GetDegree();
  if (degree != otherDegree) return degree < otherDegree;
  const short largest = GetMaxExponent();
  const short otherLargest = other.GetMaxExponent();
  if (largest != otherLargest) return largest < otherLargest;
  return PrecedesByPositions(other);
}

// Walking the positions from 0, the first where exactly one of the two holds
// a non-zero exponent decides for that one, the first where both hold
// different ones for the larger: the non-zero exponents of both, merged by
// position, give every position where the two can differ.
bool OoTerm::PrecedesByPositions(const OoTerm& other) const {
  auto mine = m_powers.begin();
  auto theirs = other.m_powers.begin();
  for (; mine != m_powers.end() && theirs != other.m_powers.end(); ++mine, ++theirs) {
    if (mine->position != theirs->position) return mine->position < theirs->position;
    if (mine->exponent != theirs->exponent) return mine->exponent > theirs->exponent;
  }
  return mine != m_powers.end();
}

// ---------------------------------------------------------------- algebra

double OoTerm::Multiply(const OoTerm& other) {
  m_length = std::max(m_length, other.m_length);
  for (const Power& power : other.m_powers) AddToExponent(power.position, power.exponent);
  m_coefficient *= other.m_coefficient;
  return m_coefficient;
}

// The positions where both exponents are zero never stop the division: only
// the positions of either's non-zero exponents, in order, are tried.
bool OoTerm::DivideBy(const OoTerm& divisor, OoTerm& out) const {
  out.Clear();
  auto mine = m_powers.begin();
  auto theirs = divisor.m_powers.begin();
  while (mine != m_powers.end() || theirs != divisor.m_powers.end()) {
    const std::int32_t position = theirs == divisor.m_powers.end() ? mine->position
                                  : mine == m_powers.end()         ? theirs->position
                                                                   : std::min(mine->position, theirs->position);
    const short dividend = mine != m_powers.end() && mine->position == position ? (mine++)->exponent : short{0};
    const short taken =
        theirs != divisor.m_powers.end() && theirs->position == position ? (theirs++)->exponent : short{0};
    if (dividend < taken) {
      out.m_length = position;
      return false;
    }
    if (dividend != taken) out.m_powers.push_back({position, static_cast<short>(dividend - taken)});
  }
  out.m_length = std::max(m_length, divisor.m_length);
  return true;
}

void OoTerm::DifferentiateStep(int i) {
  const short e = GetExponent(i);
  m_coefficient *= e;
  if (e != 0) AddToExponent(i, -1);
}

// ---------------------------------------------------------------- factor edits

void OoTerm::InsertFactor(int i) {
  if (i < 0 || i >= m_length) return;
  for (Power& power : m_powers)
    if (power.position >= i) ++power.position;
  ++m_length;
}

void OoTerm::RemoveFactor(int i) {
  if (i < 0 || i >= m_length) return;
  m_powers.erase(
      std::remove_if(m_powers.begin(), m_powers.end(), [i](const Power& power) { return power.position == i; }),
      m_powers.end());
  for (Power& power : m_powers)
    if (power.position > i) --power.position;
  --m_length;
}

void OoTerm::SwapFactors(int i, int j) {
  if (i == j || i < 0 || j < 0) return;
  m_length = std::max(m_length, static_cast<std::int32_t>(std::max(i, j)) + 1);
  const short atI = GetExponent(i);
  const short atJ = GetExponent(j);
  SetExponent(i, atJ);
  SetExponent(j, atI);
}

void OoTerm::PermuteFactors(const std::vector<int>& order) {
  const std::size_t k = order.size();
  const auto n = static_cast<std::size_t>(m_length);
  std::vector<int> full(order);
  if (k >= n) {
    std::size_t length = k;
    for (int entry : order)
      if (entry >= 0) length = std::max(length, static_cast<std::size_t>(entry) + 1);
    m_length = static_cast<std::int32_t>(std::max(n, length));
    if (static_cast<std::size_t>(m_length) != k) return;  // not a permutation of 0..k-1
  } else {
    for (std::size_t j = k; j < n; ++j) full.push_back(static_cast<int>(j));
  }
  const Exponents old = GetExponents();
  Exponents permuted(full.size(), 0);
  for (std::size_t j = 0; j < full.size(); ++j) {
    const int from = full[j];
    permuted[j] = (from >= 0 && static_cast<std::size_t>(from) < old.size()) ? old[from] : short{0};
  }
  AssignExponents(permuted.data(), permuted.size());
}

void OoTerm::Swap(OoTerm& a, OoTerm& b) noexcept {
  std::swap(a.m_flag, b.m_flag);
  std::swap(a.m_coefficient, b.m_coefficient);
  a.m_powers.swap(b.m_powers);
  std::swap(a.m_length, b.m_length);
}

// ---------------------------------------------------------------- column-count table

OoZRArray<int>& TermColumnCounts() {
  static OoZRArray<int> counts;
  return counts;
}

TermColumnCountScope::TermColumnCountScope(OoZRArray<int> counts) : m_saved(std::move(TermColumnCounts())) {
  TermColumnCounts() = std::move(counts);
}

TermColumnCountScope::~TermColumnCountScope() { TermColumnCounts() = std::move(m_saved); }

// ---------------------------------------------------------------- name

std::string OoTerm::GetName(bool withCoefficient, const OoStringArray& names, int column, bool realExponents) const {
  std::string name;
  if (withCoefficient) {
    if (IsNearlyEqual(std::fabs(m_coefficient), 1.0, kSqrtNearlyEqualTolerance, true)) {
      if (m_coefficient < 0) name += '-';
    } else {
      OoFormat::General().FormatValue(m_coefficient, name);
    }
  }
  if (IsConstant()) return name + "Intercept";

  // Level digits of the column: mixed radix over the column counts of the
  // factors this monomial uses, the lowest factor varying fastest.
  const OoZRArray<int>& table = TermColumnCounts();
  const Exponents exponents = GetExponents();
  std::vector<int> digits;
  if (column >= 0 && !table.empty()) {
    const std::size_t n = exponents.size();
    digits.assign(n, 0);
    std::vector<long long> place(n, 1);
    long long value = 1;
    for (std::size_t i = 0; i < n; ++i) {
      place[i] = value;
      const int count = (exponents[i] != 0 && i < table.size()) ? table[i] : 0;
      if (count > 0) value *= count;
    }
    long long remaining = column;
    for (std::size_t i = n; i-- > 0;) {
      const int count = (exponents[i] != 0 && i < table.size()) ? table[i] : 0;
      if (count <= 0) continue;
      digits[i] = static_cast<int>(remaining / place[i]);
      remaining %= place[i];
    }
  }

  OoFormat realFormat;
  if (realExponents) realFormat.Parse("0.0");
  bool nameWritten = false;
  for (std::size_t i = 0; i < exponents.size(); ++i) {
    const short e = exponents[i];
    if (e == 0) continue;
    if (i < names.size()) {
      if (nameWritten) name += " * ";
      name += names[i];
      nameWritten = true;
    } else {
      name += FactorLetterToString(FactorLetterFromIndex(static_cast<int>(i)));
    }
    if (!digits.empty() && i < table.size() && table[i] > 1) {
      name += '[';
      name += OoValue(static_cast<std::int32_t>(digits[i] + 1)).ToString();
      name += ']';
    }
    if (e != 1) {
      name += '^';
      if (realExponents)
        name += realFormat.Format(e);
      else
        name += std::to_string(e);
    }
  }
  return name;
}

// ---------------------------------------------------------------- parsing

bool ParseFactorLetters(const std::string& text, std::vector<int>& factors, std::vector<int>& powers) {
  factors.clear();
  powers.clear();
  if (text.empty()) return false;
  std::size_t p = 0;
  while (p < text.size()) {
    const char letter = text[p];
    if (letter < 'A' || letter > 'Z' || letter == 'I') return false;
    char mark = 0;
    std::size_t next = p + 1;
    if (next < text.size() && (text[next] == '\'' || text[next] == '"')) mark = text[next++];
    std::size_t following = next;
    while (following < text.size() && !(text[following] >= 'A' && text[following] <= 'Z')) ++following;
    if (!AllNumberCharacters(text, next, following)) return false;
    // A power beyond int reads as the largest int, which callers refuse.
    const long read = following > next ? std::strtol(text.substr(next, following - next).c_str(), nullptr, 10) : 1;
    const int power =
        static_cast<int>(std::clamp<long>(read, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    OoFactorLetter record;
    record.letter = letter;
    record.mark = mark;
    factors.push_back(FactorIndexFromLetter(record));
    powers.push_back(power);
    p = following;
  }
  return true;
}

bool OoTerm::Parse(const std::string& text, OoFloatArray* numbers) {
  Clear();
  if (text.empty()) return false;
  OoFloatArray scratch;
  OoFloatArray& list = numbers != nullptr ? *numbers : scratch;
  list.clear();
  std::string s = ToUpper(text);

  // Brace group: a list of numbers in front of the monomial.
  const std::size_t open = s.find('{');
  if (open != std::string::npos) {
    const std::size_t close = s.find('}', open);
    if (close == std::string::npos) return false;
    std::string inside = s.substr(open + 1, close - open - 1);
    std::size_t k = 0;
    for (;;) {
      while (k < inside.size() && inside[k] == ',') ++k;
      const std::size_t end = inside.find_first_not_of(" -+0123456789.", k);
      const std::size_t stop = end == std::string::npos ? inside.size() : end;
      if (stop == k) break;
      list.push_back(StringToDouble(Trim(inside.substr(k, stop - k))));
      k = stop;
    }
    s = s.substr(close + 1);
  }

  std::erase_if(s, [](char c) { return c == ' ' || c == ',' || c == '^'; });

  if (list.empty()) {
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
      negative = s[0] == '-';
      s.erase(0, 1);
    }
    const std::size_t first = s.find_first_not_of(kNumberCharacters);
    double coefficient = 1.0;
    if (first == 0) {
      coefficient = negative ? -1.0 : 1.0;
    } else {
      const std::size_t length = first == std::string::npos ? s.size() : first;
      coefficient = StringToDouble(s.substr(0, length));
      // A sign or point with no number ("-", "1.2.3") is not a coefficient.
      if (IsMissing(coefficient)) return false;
      if (negative) coefficient = -coefficient;
      s.erase(0, length);
    }
    list.push_back(coefficient);
    m_coefficient = coefficient;
    if (first == std::string::npos) return true;  // a constant
  }

  if (s == "INTERCEPT") return true;

  std::vector<int> factors;
  std::vector<int> powers;
  if (!ParseFactorLetters(s, factors, powers)) return false;
  for (std::size_t k = 0; k < factors.size(); ++k) {
    if (powers[k] < std::numeric_limits<short>::min() || powers[k] > std::numeric_limits<short>::max()) return false;
    SetExponent(factors[k], static_cast<short>(powers[k]));
  }
  return CountSubMonomials() <= kMaxSubMonomials;
}
