/*
 * Turns typed linear expressions and ratios into coefficient rows. ParseConstraintTerms checks the
 * parentheses, strips them, lets FindTermEnd cut the text at the separators and has ParseTerm
 * store each piece; the separator that ends one term is the sign of the next. A term that cannot
 * be read throws BadConstraintTerm, which ParseRatioConstraint catches and turns into a queued
 * message. A ratio is parsed one side at a time, then MakeRatioRow combines the two coefficient
 * arrays into one row per limit.
 */
#include "factors/constraints/ConstraintTextParser.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"

#include <locale>

namespace {

constexpr const char* kBadTerm = "Bad Term";
constexpr const char* kNotLinear = "\n\nNot a linear constraint term.";
constexpr const char* kParenthesis = "Unmatched or nested parenthesis.";
constexpr const char* kSignBeforeParenthesis =
    "\n\nA sign or number before a parenthesis would apply to its first term only.";

// Asked anew on each call, so a change of the global locale takes effect at once.
char DecimalSeparator() { return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(); }

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!IsWhiteSpace(c)) out += c;
  return out;
}

std::string LetterText(int index) { return FactorLetterToString(FactorLetterFromIndex(index)); }

// Every "(" must be closed later in the text. A group of several terms after
// a sign or a number is refused too: the parentheses are dropped before the
// terms are read, so "-(A+B)" would become -A + B.
void CheckParentheses(const std::string& text) {
  std::size_t open = text.find('(');
  while (open != std::string::npos) {
    const std::string rest = text.substr(open + 1);
    const std::size_t close = rest.find(')');
    if (rest.empty() || close == std::string::npos) throw BadConstraintTerm(" " + rest, kParenthesis);

    std::size_t before = open;
    while (before > 0 && IsWhiteSpace(text[before - 1])) --before;
    // At the start of the text the prefix counts as '+', so "(A+B)" passes while "2(A+B)" and
    // "-(A+B)" are refused.
    const char prefix = before > 0 ? text[before - 1] : '+';
    const std::string inside = WithoutBlanks(rest.substr(0, close));
    // The search starts at 1 so that a leading sign, as in "(-A)", does not count as a second
    // term.
    const bool severalTerms = inside.find_first_of("+-", 1) != std::string::npos;
    if (severalTerms && prefix != '+' && prefix != '(') throw BadConstraintTerm(" " + rest, kSignBeforeParenthesis);

    // close counts from the character after "(", so open + 1 + close is the position of ")" in
    // text.
    const std::size_t next = text.find('(', open + 1 + close);
    open = next;
  }
}

}  // namespace

// The base class is initialised first, so its message is built while both strings still hold their
// text; only then are they moved into the members.
BadConstraintTerm::BadConstraintTerm(std::string termText, std::string reasonText)
    : std::runtime_error("Bad constraint: Couldn't parse term '" + termText + "'. " + reasonText),
      term(std::move(termText)),
      reason(std::move(reasonText)) {}

void ParseConstraintTerms(OoConstraint& target, const std::string& text, int factorCount, int firstFactor,
                          bool allowExponent) {
  // Cleared before anything can throw: after a failure target holds zeros plus the terms read so
  // far, not its old coefficients. A negative factorCount gives an empty array.
  target.assign(static_cast<std::size_t>(std::max(factorCount, 0)), 0.0);
  CheckParentheses(text);

  std::string work;
  work.reserve(text.size() + 1);
  for (char c : text)
    if (!IsWhiteSpace(c) && c != '(' && c != ')') work += c;
  // Closes the last term, since FindTermEnd reports only terms that a separator ends. It also
  // makes work[0] valid: blank text becomes "+", the loop below does not run and the coefficients
  // stay 0.
  work += '+';
  work = ToUpper(std::move(work));

  int start = 0;
  char sign = '+';
  if (work[0] == '+' || work[0] == '-') {
    sign = work[0];
    start = 1;
  }
  // E is taken as index 4, so it is a possible factor when 4 lies in firstFactor .. factorCount -
  // 1.
  const bool eIsFactor = factorCount > 4 && firstFactor <= 4;
  const int length = static_cast<int>(work.size());
  // "2A-B" arrives as "2A-B+": the first pass ends at offset 2 and stores 2 for A, the second
  // starts at 3 with sign '-' and stores -1 for B.
  while (start < length) {
    const int end = FindTermEnd(work, "+-", start, length - start, eIsFactor, nullptr, allowExponent);
    if (end < 0) break;
    ParseTerm(target, work.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)), sign,
              factorCount, firstFactor, allowExponent);
    sign = work[static_cast<std::size_t>(end)];
    start = end + 1;
  }
}

int FindTermEnd(const std::string& text, const std::string& separators, int start, int count, bool eIsFactor,
                int* answer, bool allowExponent) {
  if (start < 0) return -1;
  // A start beyond the end of the text makes count zero or negative, which leads to -1 below.
  count = std::min(count, static_cast<int>(text.size()) - start);
  auto at = [&](int offset) { return text[static_cast<std::size_t>(start + offset)]; };
  auto isSeparator = [&](int offset) { return separators.find(at(offset)) != std::string::npos; };

  int i = 0;
  while (i < count && !isSeparator(i)) ++i;
  if (i >= count) return -1;

  // A separator in the last place looked at has nothing after it, so it cannot be an exponent's
  // sign.
  if (i > 0 && i < count - 1 && allowExponent && ToUpperChar(at(i - 1)) == 'E') {
    // The separator may be an exponent's sign: look for the separator that
    // ends a term holding both the exponent's digits and a factor letter.
    int j = -1;
    bool letter = false;
    bool digit = false;
    // In "2.5E-3A+B" the scan starts after the '-', meets the digit 3 and the letter A, and stops
    // at the '+' at offset 7.
    for (int k = i + 1; k < count; ++k) {
      if (isSeparator(k) && letter && digit) {
        j = k;
        break;
      }
      letter = letter || IsAsciiLetter(at(k));
      digit = digit || IsAsciiDigit(at(k));
    }
    // With no digit after the sign, as in "2E-B+", there is no exponent and the sign ends the
    // term.
    if (j < 0) return start + i;
    // E cannot name a factor here, so the sign is taken as the exponent's without asking.
    if (!eIsFactor) return start + j;
    const char before = i >= 2 ? at(i - 2) : '\0';
    if (i >= 2 && (IsAsciiDigit(before) || before == DecimalSeparator())) {
      QueueMessage(kMsgIsEAFactor, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(j)));
      const int reply = AskQueuedMessage(2);
      // Left untouched when no question is asked; ParseConstraintTerms passes null and does not
      // need the reply.
      if (answer != nullptr) *answer = reply;
      // For "2E-3A" reply 1 ends the term at the '-', giving the terms 2E and -3A; another reply
      // keeps one term, A with coefficient 0.002.
      return reply == 1 ? start + i : start + j;
    }
    // No number stands before the E, as in "E-3A", so E is itself the factor and the sign ends its
    // term.
    return start + i;
  }
  return start + i;
}

void ParseTerm(OoConstraint& target, const std::string& termText, char sign, int factorCount, int firstFactor,
               bool allowExponent) {
  const std::string term = ToUpper(WithoutBlanks(termText));
  const std::string shown = std::string(1, sign) + term;
  const char d = DecimalSeparator();
  const std::size_t n = term.size();

  // Stays 1 when the term does not begin with a number, so "A" and "*A" read alike.
  double coefficient = 1.0;
  std::size_t pos = 0;
  if (n > 0 && (IsAsciiDigit(term[0]) || term[0] == d)) {
    bool separatorSeen = false;
    bool minusSeen = false;
    bool exponentSeen = false;
    // Stops at the first character that cannot belong to the number, leaving pos on the factor
    // letter or the '*'. An E counts as an exponent only when a digit or sign follows: "2E3A"
    // stops at A, but "2E" stops at E, which then is the factor.
    while (pos < n) {
      const char c = term[pos];
      if (IsAsciiDigit(c)) {
      } else if (c == d) {
        if (separatorSeen) break;
        separatorSeen = true;
      } else if (c == '-') {
        if (minusSeen) break;
        minusSeen = true;
      } else if (c == '+' && pos > 0 && term[pos - 1] == 'E') {
        // an exponent's explicit plus sign
      } else if (c == 'E' && allowExponent && pos + 1 < n &&
                 (IsAsciiDigit(term[pos + 1]) || term[pos + 1] == '-' || term[pos + 1] == '+')) {
        if (exponentSeen) break;
        exponentSeen = true;
      } else {
        break;
      }
      ++pos;
    }
    coefficient = StringToDouble(term.substr(0, pos));
    if (IsMissing(coefficient)) throw BadConstraintTerm(shown, kBadTerm);
  }
  // Reached by a number without a letter, such as "3", and by an empty term, as between the signs
  // of "A++B".
  if (pos >= n) throw BadConstraintTerm(shown, kBadTerm);

  char letter = term[pos++];
  if (letter == '*') {
    if (pos >= n) throw BadConstraintTerm(shown, kBadTerm);
    letter = term[pos++];
  }
  // I names no factor: the letters skip it.
  if (!IsAsciiLetter(letter) || letter == 'I') throw BadConstraintTerm(shown, kBadTerm);

  char mark = 0;
  if (pos < n && (term[pos] == '\'' || term[pos] == '"')) mark = term[pos++];
  // Anything further is ignored unless it names another factor.
  for (std::size_t k = pos; k < n; ++k)
    if (IsAsciiLetter(term[k])) throw BadConstraintTerm(shown, kNotLinear);

  const int index = FactorIndexFromLetter(OoFactorLetter(letter, mark));
  // With firstFactor 2 and factorCount 5 only indices 2 to 4 pass. The array still has slots 0 and
  // 1, so an index means the same factor throughout.
  if (index < firstFactor || index >= factorCount)
    throw BadConstraintTerm(shown, "  Use only terms " + LetterText(firstFactor) + " through " +
                                       LetterText(factorCount - 1) + " for these constraints");
  target.SetCoefficient(static_cast<std::size_t>(index), sign == '-' ? -coefficient : coefficient);
}

namespace {

// One ratio row N - limit * D, checked; false after queueing the message.
bool MakeRatioRow(const OoConstraint& numerator, const OoConstraint& denominator, double limit, bool upper,
                  int factorCount, bool needsTwo, const std::string& typed, DoubleConstraint& row) {
  // The caller reuses one row for both limits, so flags and limits from the earlier call must go.
  row = DoubleConstraint();
  row.assign(static_cast<std::size_t>(std::max(factorCount, 0)), 0.0);
  int terms = 0;
  // Starts true only for mixture components, which confines the mixture total check below to them.
  bool allEqual = needsTwo;
  // Reference for the equality test. A first coefficient of zero needs no special care, because
  // terms then stays below factorCount.
  const double first = factorCount > 0 ? numerator.GetCoefficient(0) - limit * denominator.GetCoefficient(0) : 0.0;
  for (int i = 0; i < factorCount; ++i) {
    // (A+B)/C with limit 2 gives the coefficients 1, 1 and -2.
    const double c = numerator.GetCoefficient(i) - limit * denominator.GetCoefficient(i);
    row[static_cast<std::size_t>(i)] = c;
    if (IsNearlyEqual(c, 0.0, 1e-6, true, kNearlyEqualFloor)) continue;
    ++terms;
    if (!IsNearlyEqual(c, first, 1e-6, true, kNearlyEqualFloor)) allEqual = false;
  }
  // The limit now sits in the coefficients, so the row is bounded by 0: from below for a lower
  // limit, from above for an upper one.
  row.low = upper ? kMissingValue : 0.0;
  row.high = upper ? 0.0 : kMissingValue;

  const int minTerms = needsTwo ? 2 : 1;
  // Terms can cancel: A/(A+B) with limit 1 leaves only -B, which is enough for other factors but
  // too little for mixture components.
  if (terms < minTerms) {
    // The message shows the row as the inequality it states.
    OoConstraint shown(row);
    shown.sign = upper ? -1.0 : 1.0;
    QueueMessage(kMsgInconsistentConstraint, shown.ToText(1),
                 needsTwo ? "\n\nThere must be at least two terms for each constraint."
                          : "\n\nThere must be at least one term for each constraint.");
    return false;
  }
  // Equal coefficients on every factor make a multiple of the mixture total: (A+B)/C with limit -1
  // becomes A + B + C.
  if (terms == factorCount && allEqual) {
    QueueMessage(kMsgInconsistentConstraint, typed, "\n\nCannot redefine mixture total in constraints.");
    return false;
  }
  row.isSingleTerm = terms == 1;
  return true;
}

// A side of two or more characters is written in parentheses.
bool IsParenthesisedSide(const std::string& side) {
  // "2A" and "A'" have two characters, so they need parentheses as well: (2A)/B.
  return side.size() < 2 || (side.front() == '(' && side.back() == ')');
}

}  // namespace

bool ParseRatioConstraint(DoubleConstraintList& out, const std::string& text, int factorCount, int firstFactor,
                          int componentCount, double low, double high) {
  // The stricter rule applies when the first factor that may be named is a mixture component.
  const bool needsTwo = componentCount != 0 && firstFactor < componentCount;
  const std::string compact = WithoutBlanks(text);
  const std::size_t slash = compact.find('/');
  if (compact.empty() || slash == std::string::npos) return false;

  // With a limit of 0 the row N - limit * D would lose its denominator. The refusals here return
  // QueueMessage's result, so the promised false rests on that function returning false.
  if (low == 0.0 || high == 0.0)
    return QueueMessage(kMsgBadConstraintTerm, compact, "\n\nCannot calculate ratio with a limit of zero.");

  const bool hasOpen = compact.find('(') != std::string::npos;
  const bool hasClose = compact.find(')') != std::string::npos;
  if (hasOpen != hasClose)
    return QueueMessage(kMsgInconsistentConstraint, text, "\n\nUnmatched or nested parenthesis.");
  // Refuses a third ")" after two groups, as in "(A)(B)/(C)".
  if (const std::size_t close1 = compact.find(')'); close1 != std::string::npos) {
    const std::size_t open2 = compact.find('(', close1 + 1);
    const std::size_t close2 = compact.find(')', close1 + 1);
    if (open2 != std::string::npos && close2 != std::string::npos && compact.find(')', close2 + 1) != std::string::npos)
      return QueueMessage(kMsgBadRatioConstraint, text);
  }
  if (compact.find('/', slash + 1) != std::string::npos) return QueueMessage(kMsgBadRatioConstraint, compact);

  const std::string numeratorText = compact.substr(0, slash);
  const std::string denominatorText = compact.substr(slash + 1);
  OoConstraint numerator;
  OoConstraint denominator;
  try {
    ParseConstraintTerms(numerator, numeratorText, factorCount, firstFactor, true);
    // Checked after the parse, so a side that also holds an unreadable term is reported by that
    // term's message.
    if (!IsParenthesisedSide(numeratorText)) return QueueMessage(kMsgBadRatioConstraint, text);
    ParseConstraintTerms(denominator, denominatorText, factorCount, firstFactor, true);
    if (!IsParenthesisedSide(denominatorText)) return QueueMessage(kMsgBadRatioConstraint, text);
  } catch (const BadConstraintTerm& bad) {
    return QueueMessage(kMsgBadConstraintTerm, bad.term, bad.reason);
  }

  // Both rows are checked before either is added, so a failure adds nothing.
  DoubleConstraintList rows;
  DoubleConstraint row;
  // With both limits missing no row is made and the result is still true.
  if (!IsMissing(low)) {
    if (!MakeRatioRow(numerator, denominator, low, false, factorCount, needsTwo, text, row)) return false;
    rows.push_back(row);
  }
  if (!IsMissing(high)) {
    if (!MakeRatioRow(numerator, denominator, high, true, factorCount, needsTwo, text, row)) return false;
    rows.push_back(row);
  }
  out.insert(out.end(), rows.begin(), rows.end());
  return true;
}
