#pragma once
// VarTranWriter: the text of a model file for the tolerance-analysis program
// VarTran (.vta). The file lists the model's inputs as variables (the numeric
// factors, a target and a variation per mixture component, a residual per
// response), the categoric factors with their levels, and the outputs as
// equations: one per response (its fitted model in actual units, in real
// units with mixture components, plus its residual and the design's
// constraints) and per mixture the equations that tie the components to the
// mixture's total.
//
// The text is built in one string, every line ending in CR LF and written as
// the bytes built. Numbers are written in the "C" form whatever the locale:
// std::to_chars, never printf, which would follow the user's decimal comma.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AnovaResults;
class OoAnovaTableData;
class OoDesign;
class OoFactorInfo;

// ---------------------------------------------------------------- text rules

// A space, a double quote, the text with every double quote doubled, a
// double quote.
std::string VarTranQuoted(const std::string& text);
// A space and the value as "%.*g" with precision significant digits.
std::string VarTranNumber(double value, int precision);
// A space and the integer as "%d".
std::string VarTranInteger(long long value);
// The value as "%.*g" ("%+.*g" with withSign), upper-cased, every "E" then
// replaced by "*10^": 1.5e-05 at precision 6 is "1.5*10^-05".
std::string VarTranNumberText(double value, int precision, bool withSign = false);
// The factor's letter with its prime mark written as the letter again: A, AA
// for A', AAA for A"; "_Missing_" for a letter with no text.
std::string VarTranFactorSymbol(int factorIndex);
// "_" before a leading digit, every character that is not an ASCII letter or
// digit (a whole UTF-8 sequence counting as one) as "_", then cut to
// maxLength characters.
std::string VarTranIdentifier(const std::string& text, std::size_t maxLength = std::string::npos);

// ---------------------------------------------------------------- records

// One input variable (21 fields); the defaults are those of the format.
struct VarTranVariable {
  std::string symbol = "A";
  std::string description;
  std::string units;
  double code = -5.0;
  // Number texts.
  std::string centre = "0";
  std::string low = "0";
  std::string high = "1";
  double flag8 = 1.0;
  double flag9 = 1.0;
  std::string text10;
  std::string text11;
  double value12 = 0.0;
  // A number text or the default formula.
  std::string standardDeviation = "(USL-LSL)/6";
  std::string text14 = "0";
  std::string text15 = "1";
  std::string shift16 = "1.5 SD";
  std::string shift17 = "1.5 SD";
  double values18[4] = {0.0, 0.0, 0.0, 0.0};
};

// One output equation (10 fields); the four lines of zeros that follow it in
// the file are written with it.
struct VarTranOutput {
  std::string name = "R1";
  std::string description = "Response 1";
  std::string units;
  double code = -5.0;
  std::string equation;
  double field6 = 6.0;
  double field7 = 1.0;
  std::string text8;
  std::string text9;
  std::string text10;
};

// ---------------------------------------------------------------- writer

class VarTranWriter {
 public:
  // The fit of response index (from 0), or null when it has none.
  using ResultsLookup = std::function<std::shared_ptr<const AnovaResults>(int response)>;

  // precision: significant digits of the numbers (0..15); maxSymbolLength:
  // the longest level identifier.
  VarTranWriter(const OoDesign& design, int precision, int maxSymbolLength);

  // The whole file for the title (its folder part, up to the last backslash,
  // left out) and the fits the lookup gives.
  std::string Write(const std::string& title, const ResultsLookup& results);

  // A term name or equation text in the file's variables: "Intercept"
  // anywhere gives the empty text; a component's letter gets the prefix "F";
  // a primed letter is written as its symbol (A'B is AA*B); "*" goes between
  // a letter and a following capital.
  std::string ConvertTerm(const std::string& term) const;
  // The equation of response index (from 0) with its residual and the
  // constraint part.
  std::string ResponseEquation(int response, const AnovaResults* results) const;
  // The constraint part: one ConstraintGreaterThanOrEqual and one
  // ConstraintLessThanOrEqual per set limit of every two-sided constraint
  // with enough terms.
  std::string ConstraintPart() const;

 private:
  void Line(const std::string& text);
  void WriteVariable(const VarTranVariable& v);
  void WriteOutput(const VarTranOutput& o);
  void WriteVariables();
  void WriteCategoricFactors();
  void WriteOutputs(const ResultsLookup& results);
  void WriteMixtureRecords(int mixture, const std::vector<int>& components, double total);
  std::string ModelPart(int response, const AnovaResults* results) const;
  std::string TablePart(const OoAnovaTableData& table) const;
  std::string LevelIdentifier(const OoFactorInfo& factor, int level) const;
  std::string Number(double value) const;

  const OoDesign& m_design;
  std::string m_text;
  int m_precision;
  std::size_t m_maxSymbolLength;
  // "F" when the design has mixture components.
  std::string m_componentPrefix;
  // Fewest terms of a constraint that is written: 1 with components, else 2.
  int m_minimumConstraintTerms;
  // The last mixture component's factor index; -1 without components.
  int m_lastComponent;
  // Components of the first and the second mixture, in factor order.
  std::vector<int> m_mixtures[2];
};
