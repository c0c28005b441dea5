/*
 * Keeps a simulation's settings and turns its typed equation into text the expression model can
 * evaluate. Storing an equation keeps the entered form, derives level column counts from the
 * stored factor levels and passes both to ExpandSimulationEquation. That function strips blanks,
 * reads one token at a time and hands a brace group, with the factor references after it, to
 * ExpandGroup. Because the expansion depends on the factor levels, SetFactorTypes has to run
 * before an equation with groups is stored. Malformed text is reported by exceptions, which the
 * storing methods let through.
 */
#include "xml/simulation/OoSimulation.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/LocalePunctuation.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <system_error>

namespace {

const char* const kFunctionNames[] = {"sin",   "cos",   "tan",   "asin", "acos",  "atan", "sinh", "cosh", "tanh",
                                      "asinh", "acosh", "atanh", "log2", "log10", "log",  "ln",   "exp",  "sqrt",
                                      "sign",  "rint",  "abs",   "min",  "max",   "sum",  "avg"};

char DecimalPointOf(const std::locale& locale) { return std::use_facet<std::numpunct<char>>(locale).decimal_point(); }

// The decimal point counts as a digit, so "1.5" is read as one token. The cast is needed because
// isdigit is undefined for negative char values.
bool IsDigitChar(char c, char point) { return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == point; }

// Plain ASCII ranges, so the answer does not change with the locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsFunctionName(const std::string& word) {
  for (const char* name : kFunctionNames) {
    if (word == name) return true;
  }
  return false;
}

// A coefficient as "%G" writes it (six significant digits, an upper-case
// exponent where one is needed), with the decimal point given.
std::string GeneralText(double x, char decimalPoint) {
  char buffer[64];
  // to_chars writes a "." whatever the locale, which is why the point is replaced below. With six
  // digits 1234567 becomes "1.23457E+06".
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
  std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
  for (char& c : text) {
    if (c == '.') {
      c = decimalPoint;
    } else {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return text;
}

// The factor index and the letter text of a reference token (its brackets
// left out).
std::string ReferenceLetterText(const std::string& token) {
  const std::size_t bracket = token.find('[');
  return bracket == std::string::npos ? token : token.substr(0, bracket);
}

int ReferenceFactorIndex(const std::string& letterText) {
  if (letterText.empty()) return -1;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letterText[0])));
  if (c == 'I') return -1;
  OoFactorLetter letter(c, letterText.size() > 1 ? letterText[1] : ' ');
  return FactorIndexFromLetter(letter);
}

// Under a decimal comma the comma belongs to the number, so "1,5;2" splits into 1.5 and 2.
bool IsGroupSeparator(char c, char decimalPoint) {
  return c == CoefficientSeparator(decimalPoint) || c == '|' || c == '\t' || c == ' ';
}

// One coefficient of a group, written with the decimal point given; a leading
// "+" is allowed.
double ReadCoefficient(std::string word, char decimalPoint, const std::string& group) {
  // from_chars does not accept a leading "+", so one is removed here. A second one makes the
  // number unreadable.
  if (!word.empty() && word[0] == '+') word.erase(0, 1);
  // This must be tested before the replacement below: afterwards a "." typed under a decimal comma
  // could not be told from a converted comma. With "," as the point, "1,5" reads as 1.5 and "1.5"
  // is refused.
  bool readable = word.find('.') == std::string::npos || decimalPoint == '.';
  if (decimalPoint != '.') std::replace(word.begin(), word.end(), decimalPoint, '.');
  double value = 0.0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  // Requiring stop == end refuses words that only begin with a number, such as "2x".
  readable = readable && !word.empty() && error == std::errc() && stop == end;
  if (!readable) throw std::runtime_error("Found non-number inside braces in '" + group + "'");
  return value;
}

// The numbers between the braces of a group.
std::vector<double> GroupCoefficients(const std::string& group, char decimalPoint) {
  // The group comes from ReadEquationToken with both braces, so it has at least two characters;
  // "{}" yields no coefficients.
  const std::string inner = group.substr(1, group.size() - 2);
  std::vector<double> values;
  std::size_t at = 0;
  while (at < inner.size()) {
    // Runs of separators are skipped as one: "{1,,2}" gives two coefficients, not a zero in
    // between.
    if (IsGroupSeparator(inner[at], decimalPoint)) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < inner.size() && !IsGroupSeparator(inner[end], decimalPoint)) ++end;
    values.push_back(ReadCoefficient(inner.substr(at, end - at), decimalPoint, group));
    at = end;
  }
  return values;
}

// The text without its blanks; under a decimal comma a blank between braces
// still separates two coefficients.
std::string WithoutBlanks(const std::string& source, char decimalPoint) {
  std::string text;
  bool inGroup = false;
  for (char c : source) {
    if (c == '{') inGroup = true;
    if (c == '}') inGroup = false;
    if (c != ' ') {
      // With a decimal comma "{1,5 2}" becomes "{1,5;2}". With a decimal point the blank is simply
      // dropped, so "{1 2}" becomes "{12}", a single coefficient.
      text += c;
    } else if (inGroup && decimalPoint == ',') {
      text += CoefficientSeparator(decimalPoint);
    }
  }
  return text;
}

}  // namespace

OoSimulation::OoSimulation() { SetSimulationDefaults(*this); }

void SetSimulationDefaults(OoSimulation& s) {
  s.mResponseName.clear();
  s.mResponseUnits.clear();
  s.mCreator.clear();
  s.mPassword.clear();
  s.mEquationText.clear();
  s.mExpandedEquation.clear();
  s.mName = "New Simulation";
  s.mFilePath.clear();
  s.mFactorCount = 0;
  s.mFactorTypes.clear();
  s.mFactorLevels.clear();
  s.mTransformKind = 0;
  s.mTransformParam1 = 0.0;
  s.mTransformParam2 = 0.0;
  s.mLowBound = kMissingValue;
  s.mHighBound = kMissingValue;
  s.mStdDev = 0.0;
  // Read from the preferences on each call, so this replaces the 1.0 of the member's initializer.
  s.mVarianceRatio = GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio);
  s.mSignificantDigits = 4;
  s.mWaitMilliseconds = 0;
  s.mProcessCoding = 0;
  s.mMixtureCoding = 0;
  s.mMode = kSimulationNone;
  s.mPseudoData.clear();
}

void OoSimulation::StoreEquationText(const std::string& text) {
  StoreEquation(text, DecimalPointOf(GetChosenLocale()));
}

void OoSimulation::StoreEquation(const std::string& text, char decimalPoint) {
  // If the expansion below throws, mExpandedEquation still holds the previous expansion, and
  // HasEquation answers by that one.
  mEquationText = text;
  const std::size_t first = mEquationText.find_first_not_of(' ');
  if (first != std::string::npos && mEquationText[first] == '+') mEquationText.erase(first, 1);
  std::vector<int> radices;
  // A categoric factor of n levels has n - 1 level columns: 3 levels give 2 coefficients per
  // group.
  for (int levels : mFactorLevels) radices.push_back(levels - 1);
  mExpandedEquation = ExpandSimulationEquation(radices, mEquationText, decimalPoint);
}

void OoSimulation::SetEquation(const std::string& text, const std::locale& locale) {
  StoreEquation(text, DecimalPointOf(locale));
  const std::string converted = ConvertExpressionFromLocale(mExpandedEquation, locale);
  // When the conversion changes nothing, the entered form survives: "3AB" stays beside its
  // expansion "3*A*B".
  if (converted != mExpandedEquation) {
    mExpandedEquation = converted;
    mEquationText = converted;
  }
}

// An equation already stored is not expanded again for the new levels. The count follows the types
// alone; MatchesDesign compares the length of the levels separately.
void OoSimulation::SetFactorTypes(const std::vector<int>& types, const OoSortableArray<int>& levels) {
  mFactorCount = static_cast<int>(types.size());
  mFactorTypes = types;
  mFactorLevels = levels;
}

bool OoSimulation::MatchesDesign(const OoDesign& design) const {
  const int n = design.GetFactorCount(true);
  // The sizes are compared first because the loop indexes both arrays up to n.
  if (mFactorCount != n || static_cast<int>(mFactorTypes.size()) != n || static_cast<int>(mFactorLevels.size()) != n) {
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const OoFactor* factor = design.GetFactor(i);
    if (factor == nullptr) return false;
    const std::size_t k = static_cast<std::size_t>(i);
    if (mFactorTypes[k] != factor->GetType() || mFactorLevels[k] != factor->GetLevelCount()) return false;
  }
  return true;
}

void OoSimulation::SetEquationMode(bool simulate) {
  if (simulate) {
    mMode = kSimulationSimulate;
  } else {
    mMode = kSimulationEquationOnly;
    // Switching to Simulate later does not bring the earlier digits back; they stay 0 until set
    // again.
    mSignificantDigits = 0;
  }
}

void OoSimulation::SetTransform(const OoTransform& transform) {
  mTransformKind = transform.kind;
  mTransformParam1 = transform.parameter1;
  mTransformParam2 = transform.parameter2;
}

// ---------------------------------------------------------------- equation text

char CoefficientSeparator(char decimalPoint) { return decimalPoint == ',' ? ';' : ','; }

// Needs pos < text.size(). Each token returned covers at least one character, so a caller that
// continues at token.end always advances.
OoEquationToken ReadEquationToken(const std::string& text, std::size_t pos, char point) {
  OoEquationToken token;
  token.start = pos;
  const char c = text[pos];
  if (c == '{') {
    // The first "}" closes the group; groups do not nest.
    const std::size_t close = text.find('}', pos);
    if (close == std::string::npos) throw std::runtime_error("Unmatched '{'");
    token.end = close + 1;
    token.kind = kTokenBraceGroup;
    return token;
  }
  if (IsDigitChar(c, point)) {
    std::size_t end = pos;
    while (end < text.size() && IsDigitChar(text[end], point)) ++end;
    token.end = end;
    token.kind = end < text.size() && IsLetter(text[end]) ? kTokenNumberBeforeLetter : kTokenOther;
    return token;
  }
  if (IsLetter(c)) {
    std::size_t end = pos;
    while (end < text.size() && IsLetter(text[end])) ++end;
    // Function names are tried before factor letters, and only when "(" follows directly: "sin("
    // is a function, while "AB(" falls through and yields A alone, with B left for the next call.
    // The "(" stays outside the token.
    if (end < text.size() && text[end] == '(' && IsFunctionName(text.substr(pos, end - pos))) {
      token.end = end;
      token.kind = kTokenFunction;
      return token;
    }
    end = pos + 1;
    // A prime or double prime belongs to the letter, so "A'[2]" is one token.
    if (end < text.size() && (text[end] == '\'' || text[end] == '"')) ++end;
    if (end < text.size() && text[end] == '[') {
      const std::size_t close = text.find(']', end);
      if (close == std::string::npos) throw std::runtime_error("Unmatched '('");
      for (std::size_t k = end + 1; k < close; ++k) {
        if (!IsDigitChar(text[k], point)) {
          throw std::runtime_error("Found non-integer inside brackets in '" + text.substr(pos, close + 1 - pos) + "'");
        }
      }
      end = close + 1;
    }
    token.end = end;
    token.kind = kTokenFactor;
    return token;
  }
  token.end = pos + 1;
  token.kind = kTokenOther;
  return token;
}

namespace {

// One summand per combination of the references' level columns, the first
// reference turning fastest.
std::string ExpandGroup(const std::vector<int>& radices, const std::string& group,
                        const std::vector<std::string>& references, char decimalPoint) {
  const std::vector<double> coefficients = GroupCoefficients(group, decimalPoint);
  std::vector<int> radix;
  std::vector<std::string> letters;
  // Without references only an empty group matches, and it expands to nothing; "{1,2}" alone
  // throws.
  long long combinations = references.empty() ? 0 : 1;
  for (const std::string& reference : references) {
    const std::string letterText = ReferenceLetterText(reference);
    const int factor = ReferenceFactorIndex(letterText);
    if (factor < 0 || factor >= static_cast<int>(radices.size())) throw std::invalid_argument(letterText);
    // A factor with no level columns (r of 0 or less) does not multiply the count, so "{5}A" then
    // gives "5*A[1]".
    const int r = radices[static_cast<std::size_t>(factor)];
    radix.push_back(r);
    letters.push_back(letterText);
    // Past the group's size the count can only grow: it stops there, before
    // a product of large level counts could overflow.
    if (r > 0 && combinations <= static_cast<long long>(coefficients.size())) combinations *= r;
  }
  if (combinations != static_cast<long long>(coefficients.size())) {
    std::string what = group;
    for (const std::string& reference : references) what += reference;
    throw std::out_of_range(what);
  }
  // With two columns each, "{1,2,3,4}AB" becomes
  // "1*A[1]*B[1]+2*A[2]*B[1]+3*A[1]*B[2]+4*A[2]*B[2]".
  std::string out;
  std::vector<int> level(references.size(), 0);
  for (long long i = 0; i < combinations; ++i) {
    if (i > 0) out += '+';
    out += GeneralText(coefficients[static_cast<std::size_t>(i)], decimalPoint);
    out += '*';
    for (std::size_t j = 0; j < references.size(); ++j) {
      if (j > 0) out += '*';
      // Levels count from 0 here but are written from 1. A bracket typed on the reference itself
      // was dropped with ReferenceLetterText.
      out += letters[j] + "[" + std::to_string(level[j] + 1) + "]";
    }
    // Counts like an odometer: the first reference below its last column moves up and all before
    // it return to 0. After the last combination nothing moves, and the outer loop ends by its
    // count.
    for (std::size_t j = 0; j < level.size(); ++j) {
      if (level[j] < radix[j] - 1) {
        ++level[j];
        for (std::size_t k = 0; k < j; ++k) level[k] = 0;
        break;
      }
    }
  }
  return out;
}

}  // namespace

std::string ExpandSimulationEquation(const std::vector<int>& radices, const std::string& source, char decimalPoint) {
  const std::string text = WithoutBlanks(source, decimalPoint);
  std::string out;
  int previous = kTokenOther;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const OoEquationToken token = ReadEquationToken(text, pos, decimalPoint);
    const std::string piece = text.substr(token.start, token.end - token.start);
    pos = token.end;
    if (token.kind == kTokenBraceGroup) {
      // The group takes the factor references that follow it.
      std::vector<std::string> references;
      while (pos < text.size()) {
        const OoEquationToken next = ReadEquationToken(text, pos, decimalPoint);
        // pos has not moved past this token, so the outer loop reads it again as ordinary text.
        if (next.kind != kTokenFactor) break;
        references.push_back(text.substr(next.start, next.end - next.start));
        pos = next.end;
      }
      out += ExpandGroup(radices, piece, references, decimalPoint);
      previous = references.empty() ? kTokenBraceGroup : kTokenFactor;
      continue;
    }
    // For "3AB" the number is followed by a letter, giving "3*A", and the line below adds "*B". A
    // function name before "(" gets no "*", while "A(B+C)" becomes "A*(B+C)".
    if (previous == kTokenNumberBeforeLetter) out += '*';
    if (previous == kTokenFactor && (token.kind == kTokenFactor || piece[0] == '(')) out += '*';
    out += piece;
    previous = token.kind;
  }
  return out;
}
