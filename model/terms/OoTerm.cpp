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

// The ordering key of an exponent at one position: present exponents before
// absent ones, larger before smaller.
int PositionKey(short e) { return e == 0 ? 1 << 20 : -static_cast<int>(e); }

}  // namespace

// ---------------------------------------------------------------- construction

OoTerm::OoTerm(const Exponents* exponents) {
  if (exponents != nullptr) m_exponents = *exponents;
}

OoTerm::OoTerm(const std::vector<int>& tuple, const std::vector<int>& factors) {
  // The exponents sized once, for the last factor named: grown factor by
  // factor, a generated term of several factors was allocated once for each.
  int last = -1;
  for (int t : tuple)
    if (t >= 0 && static_cast<std::size_t>(t) < factors.size()) last = std::max(last, factors[t]);
  if (last < 0) return;
  m_exponents.assign(static_cast<std::size_t>(last) + 1, 0);
  for (int t : tuple) {
    if (t < 0 || static_cast<std::size_t>(t) >= factors.size() || factors[t] < 0) continue;
    short& exponent = m_exponents[static_cast<std::size_t>(factors[t])];
    exponent = static_cast<short>(exponent + 1);
  }
}

OoTerm OoTerm::FromExponents(std::initializer_list<short> exponents, double coefficient) {
  OoTerm term;
  term.m_exponents.assign(exponents.begin(), exponents.end());
  term.m_coefficient = coefficient;
  return term;
}

void OoTerm::Clear() {
  m_flag = 0;
  m_coefficient = 1.0;
  m_exponents.clear();
}

// ---------------------------------------------------------------- exponents

void OoTerm::SetExponent(int i, short exponent) {
  if (i < 0) return;
  if (static_cast<std::size_t>(i) >= m_exponents.size()) m_exponents.resize(static_cast<std::size_t>(i) + 1, 0);
  m_exponents[i] = exponent;
}

void OoTerm::SetExponentsFromBits(std::uint32_t mask, int count) {
  count = std::clamp(count, 0, 32);
  for (int i = 0; i < count; ++i) SetExponent(i, static_cast<short>((mask >> i) & 1u));
}

// A monomial over many factors holds mostly zeros, which add nothing: only
// the non-zero exponents are summed.
short OoTerm::GetDegree() const {
  short sum = 0;
  ForEachNonZeroExponent([&sum](std::size_t, short e) { sum = static_cast<short>(sum + e); });
  return sum;
}

long long OoTerm::CountSubMonomials() const {
  long long count = 1;
  for (short e : m_exponents) {
    if (e > 0) count *= e + 1;
    if (count > kMaxSubMonomials) return kMaxSubMonomials + 1;
  }
  return count;
}

short OoTerm::GetMaxExponent() const {
  short largest = 0;
  ForEachNonZeroExponent([&largest](std::size_t, short e) { largest = std::max(largest, e); });
  return largest;
}

int OoTerm::GetMaxExponentFactor() const {
  short largest = 0;
  int position = 0;
  for (std::size_t i = 0; i < m_exponents.size(); ++i) {
    if (m_exponents[i] > largest) {
      largest = m_exponents[i];
      position = static_cast<int>(i);
    }
  }
  return position;
}

int OoTerm::GetLastFactor() const {
  for (std::size_t i = m_exponents.size(); i-- > 0;)
    if (m_exponents[i] != 0) return static_cast<int>(i);
  return -1;
}

bool OoTerm::IsConstant() const {
  return std::all_of(m_exponents.begin(), m_exponents.end(), [](short e) { return e == 0; });
}

bool OoTerm::HasNoNegativeExponent() const {
  return std::none_of(m_exponents.begin(), m_exponents.end(), [](short e) { return e < 0; });
}

bool OoTerm::HasOnlyEvenExponents() const {
  return std::all_of(m_exponents.begin(), m_exponents.end(), [](short e) { return e % 2 == 0; });
}

bool OoTerm::UsesOnlyFactors(const std::vector<int>& factors) const {
  for (std::size_t i = 0; i < m_exponents.size(); ++i) {
    if (m_exponents[i] != 0 && std::find(factors.begin(), factors.end(), static_cast<int>(i)) == factors.end())
      return false;
  }
  return true;
}

void OoTerm::MarkUsedFactors(OoSortableArray<bool>& bits) const {
  if (bits.size() < m_exponents.size()) bits.resize(m_exponents.size(), false);
  for (std::size_t i = 0; i < m_exponents.size(); ++i)
    if (m_exponents[i] > 0) bits[i] = true;
}

void OoTerm::ClearFactors(const OoSortableArray<bool>& bits) {
  const std::size_t n = std::min(bits.size(), m_exponents.size());
  for (std::size_t i = 0; i < n; ++i)
    if (bits[i]) m_exponents[i] = 0;
}

// ---------------------------------------------------------------- comparison

bool OoTerm::operator==(const OoTerm& other) const {
  // The positions both hold compare as one block, which stops at the first
  // difference; the missing ones count as zero, so the longer array's tail
  // must be zeros. A generated term's array ends at its last factor, so two
  // terms of a model over many factors seldom have the same length.
  const bool shorter = m_exponents.size() <= other.m_exponents.size();
  const Exponents& shortArray = shorter ? m_exponents : other.m_exponents;
  const Exponents& longArray = shorter ? other.m_exponents : m_exponents;
  if (!std::equal(shortArray.begin(), shortArray.end(), longArray.begin())) return false;
  return std::all_of(longArray.begin() + static_cast<std::ptrdiff_t>(shortArray.size()), longArray.end(),
                     [](short e) { return e == 0; });
}

bool OoTerm::operator<(const OoTerm& other) const {
  const short degree = GetDegree();
  const short otherDegree = other.GetDegree();
  if (degree != otherDegree) return degree < otherDegree;
  const short largest = GetMaxExponent();
  const short otherLargest = other.GetMaxExponent();
  if (largest != otherLargest) return largest < otherLargest;
  return PrecedesByPositions(other);
}

bool OoTerm::PrecedesByPositions(const OoTerm& other) const {
  const std::size_t n = std::max(m_exponents.size(), other.m_exponents.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int key = PositionKey(GetExponent(static_cast<int>(i)));
    const int otherKey = PositionKey(other.GetExponent(static_cast<int>(i)));
    if (key != otherKey) return key < otherKey;
  }
  return false;
}

// ---------------------------------------------------------------- algebra

double OoTerm::Multiply(const OoTerm& other) {
  if (m_exponents.size() < other.m_exponents.size()) m_exponents.resize(other.m_exponents.size(), 0);
  for (std::size_t i = 0; i < other.m_exponents.size(); ++i)
    m_exponents[i] = static_cast<short>(m_exponents[i] + other.m_exponents[i]);
  m_coefficient *= other.m_coefficient;
  return m_coefficient;
}

bool OoTerm::DivideBy(const OoTerm& divisor, OoTerm& out) const {
  out.Clear();
  const std::size_t n = std::max(m_exponents.size(), divisor.m_exponents.size());
  out.m_exponents.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const short mine = GetExponent(static_cast<int>(i));
    const short theirs = divisor.GetExponent(static_cast<int>(i));
    if (mine < theirs) return false;
    out.m_exponents.push_back(static_cast<short>(mine - theirs));
  }
  return true;
}

void OoTerm::DifferentiateStep(int i) {
  const short e = GetExponent(i);
  m_coefficient *= e;
  if (e != 0) m_exponents[i] = static_cast<short>(e - 1);
}

// ---------------------------------------------------------------- factor edits

void OoTerm::InsertFactor(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= m_exponents.size()) return;
  m_exponents.insert(m_exponents.begin() + i, short{0});
}

void OoTerm::RemoveFactor(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= m_exponents.size()) return;
  m_exponents.erase(m_exponents.begin() + i);
}

void OoTerm::SwapFactors(int i, int j) {
  if (i == j || i < 0 || j < 0) return;
  const std::size_t needed = static_cast<std::size_t>(std::max(i, j)) + 1;
  if (m_exponents.size() < needed) m_exponents.resize(needed, 0);
  std::swap(m_exponents[i], m_exponents[j]);
}

void OoTerm::PermuteFactors(const std::vector<int>& order) {
  const std::size_t k = order.size();
  const std::size_t n = m_exponents.size();
  std::vector<int> full(order);
  if (k >= n) {
    std::size_t length = k;
    for (int entry : order)
      if (entry >= 0) length = std::max(length, static_cast<std::size_t>(entry) + 1);
    if (m_exponents.size() < length) m_exponents.resize(length, 0);
    if (m_exponents.size() != k) return;  // not a permutation of 0..k-1
  } else {
    for (std::size_t j = k; j < n; ++j) full.push_back(static_cast<int>(j));
  }
  const Exponents old = m_exponents;
  for (std::size_t j = 0; j < full.size(); ++j) {
    const int from = full[j];
    m_exponents[j] = (from >= 0 && static_cast<std::size_t>(from) < old.size()) ? old[from] : short{0};
  }
}

void OoTerm::Swap(OoTerm& a, OoTerm& b) noexcept {
  std::swap(a.m_flag, b.m_flag);
  std::swap(a.m_coefficient, b.m_coefficient);
  a.m_exponents.swap(b.m_exponents);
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
  std::vector<int> digits;
  if (column >= 0 && !table.empty()) {
    const std::size_t n = m_exponents.size();
    digits.assign(n, 0);
    std::vector<long long> place(n, 1);
    long long value = 1;
    for (std::size_t i = 0; i < n; ++i) {
      place[i] = value;
      const int count = (m_exponents[i] != 0 && i < table.size()) ? table[i] : 0;
      if (count > 0) value *= count;
    }
    long long remaining = column;
    for (std::size_t i = n; i-- > 0;) {
      const int count = (m_exponents[i] != 0 && i < table.size()) ? table[i] : 0;
      if (count <= 0) continue;
      digits[i] = static_cast<int>(remaining / place[i]);
      remaining %= place[i];
    }
  }

  OoFormat realFormat;
  if (realExponents) realFormat.Parse("0.0");
  bool nameWritten = false;
  for (std::size_t i = 0; i < m_exponents.size(); ++i) {
    const short e = m_exponents[i];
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
