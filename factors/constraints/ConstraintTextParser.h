#pragma once
// Reading typed linear constraints.
//
// A plain constraint is a linear expression such as "2A + B - 0.5C": an
// optional sign, then terms, every later term preceded by "+" or "-". A term
// is an optional number, an optional "*", one factor letter with an optional
// prime mark (' or "), and nothing that names another factor. Case and blanks
// do not matter; parentheses are dropped once they are checked. The number
// uses the global locale's decimal separator and may carry an exponent
// ("2.5E-3A"); when E is also a factor of the constraint the user is asked
// (message 224) how to read it.
//
// A ratio constraint N/D between low and high becomes the rows
// N - low * D >= 0 and N - high * D <= 0; a side of several characters must be
// parenthesised: (A+B)/C, (A+B)/(C+D), A/(B+C).
#include "factors/constraints/OoConstraint.h"

#include <stdexcept>
#include <string>

// A term that cannot be read. Callers report it as message 94 with term and
// reason.
class BadConstraintTerm : public std::runtime_error {
 public:
  BadConstraintTerm(std::string term, std::string reason);

  // The term's sign followed by the term as read (upper case, blanks
  // removed); for a parenthesis error a blank followed by the rest of the text.
  std::string term;
  // Why, possibly starting with line breaks.
  std::string reason;
};

// Fills target's coefficients (exactly factorCount of them, 0 for absent
// factors) from a linear expression. Only factors firstFactor .. factorCount-1
// may be named. The constant, sign and limits are not touched. Throws
// BadConstraintTerm.
void ParseConstraintTerms(OoConstraint& target, const std::string& text, int factorCount, int firstFactor,
                          bool allowExponent);

// Reads one term and sets its factor's coefficient (negated when sign is
// '-'); a factor named twice keeps the last coefficient. Throws
// BadConstraintTerm.
void ParseTerm(OoConstraint& target, const std::string& term, char sign, int factorCount, int firstFactor,
               bool allowExponent);

// Position of the separator that ends the term starting at start, looking at
// count characters; -1 when there is none. A separator right after an
// exponent's E ("2.5E-3A") belongs to the number, unless E may be a factor
// here (eIsFactor): then an E after a digit asks message 224 (Yes: E is a
// factor) and stores the answer through answer (when given).
int FindTermEnd(const std::string& text, const std::string& separators, int start, int count, bool eIsFactor,
                int* answer, bool allowExponent);

// Appends the rows of the ratio constraint text between low and high (either
// may be missing) to out. componentCount is the number of mixture components
// (0 without). False, after queueing one message (94, 172 or 263), when the
// text cannot be used; out is then unchanged. An empty text, or one without
// "/", gives false without a message.
bool ParseRatioConstraint(DoubleConstraintList& out, const std::string& text, int factorCount, int firstFactor,
                          int componentCount, double low, double high);
