#pragma once
// OoSimulation: everything that defines simulated data for a response: an
// equation in the factors, the noise to add, bounds, significant digits, a
// transformation whose inverse is applied, the factor structure the equation
// was written for, the target response's name and units, and fixed values for
// some runs (pseudo data). A plain record, copied member by member.
//
// The equation is stored as entered and expanded into the text the
// expression model evaluates: implicit products get their "*" (3AB becomes
// 3*A*B) and coefficient groups {c1,...,cn} followed by categoric factor
// references become one summand per combination of level columns.
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <locale>
#include <map>
#include <string>
#include <vector>

class OoDesign;
class OoXmlMarkup;

// Kinds of simulation.
enum ESimulationMode : std::int32_t {
  kSimulationNone = 0,
  kSimulationSimulate = 1,
  kSimulationBinaryDesignData = 2,
  kSimulationEquationOnly = 3,
  kSimulationXmlDesignData = 4,
};

class OoSimulation {
 public:
  // The "New Simulation" defaults (SetSimulationDefaults).
  OoSimulation();
  OoSimulation(const OoSimulation&) = default;
  OoSimulation& operator=(const OoSimulation&) = default;

  // Stores a typed text (a leading "+" after any spaces removed) and its
  // expansion over the level counts, made in the chosen locale's number
  // punctuation. The expansion's errors propagate; the text is replaced
  // already.
  void StoreEquationText(const std::string& text);
  // Stores the text and its expansion as StoreEquationText does, the
  // expansion made in the given locale's punctuation, then converts the
  // expansion from that punctuation to the chosen locale's; when that changes
  // it, the stored text becomes the converted expansion.
  void SetEquation(const std::string& text, const std::locale& locale);
  void SetCoding(std::int32_t processCoding, std::int32_t mixtureCoding) {
    mProcessCoding = processCoding;
    mMixtureCoding = mixtureCoding;
  }
  // mFactorCount = number of types; both copied.
  void SetFactorTypes(const std::vector<int>& types, const OoSortableArray<int>& levels);
  // true: Simulate; false: EquationOnly without rounding.
  void SetEquationMode(bool simulate);
  void SetFilePath(const std::string& path) { mFilePath = path; }
  // Kind and the two parameters.
  void SetTransform(const OoTransform& transform);
  bool HasEquation() const { return !mExpandedEquation.empty(); }
  // The equation was written for the design's factors: the factor count, the
  // number of types and of level counts all equal the design's factor count,
  // and every factor has the stored type and level count.
  bool MatchesDesign(const OoDesign& design) const;

  // ------------------------------------------------ XML (OoSimulationXml.cpp)
  // Finds a VQXSimulation element at the reader's current level and reads its
  // name, creator and children; the equation is stored ("C" punctuation) and
  // evaluated on the simulation's factors (on the design's when it has none
  // and a design is given). Unless quiet, a missing element shows message 316
  // and an element the vocabulary does not know message 319. False, after
  // message 316, when the element lists more factors than there are letters
  // or a categoric factor whose level count is unreadable or beyond 999,
  // and after 328, 329 or 97 (shown even when quiet) for an equation the
  // factors refuse. The mode is left for the caller to set.
  bool ReadXml(OoXmlMarkup& doc, const OoDesign* design, bool quiet);
  // Writes the name and creator attributes of the current element and its
  // children: all of them in mode Simulate (the password in its stored form,
  // never in the clear), otherwise only the codings and the equation in the
  // "C" punctuation. True.
  bool WriteXml(OoXmlMarkup& doc) const;
  // Writes a simulation file (*.simx): a new document whose root element
  // VQXSimulation the simulation writes itself into (WriteXml), with no
  // declaration, saved over the path by a temporary file that is renamed
  // over it. On success the path becomes the simulation's file path. False
  // when the file could not be written (the old file, if any, stays).
  // (SimulationFiles.cpp)
  bool SaveFile(const std::string& path);

  std::string mCreator;
  std::string mPassword;
  std::string mName;
  std::string mFilePath;
  int mSignificantDigits = 4;
  int mWaitMilliseconds = 0;
  // Units of the numeric factors in the equation: 0 Actual, 1 Coded.
  std::int32_t mProcessCoding = 0;
  // Units of the mixture components: 0 Actual, 3 Real, 2 L_Pseudo, 4 U_Pseudo.
  std::int32_t mMixtureCoding = 0;
  std::int32_t mMode = kSimulationNone;
  std::string mResponseName;
  std::string mResponseUnits;
  double mStdDev = 0.0;
  double mVarianceRatio = 1.0;
  double mLowBound = kMissingValue;
  double mHighBound = kMissingValue;
  int mTransformKind = 0;
  double mTransformParam1 = 0.0;
  double mTransformParam2 = 0.0;
  int mFactorCount = 0;
  std::vector<int> mFactorTypes;
  OoSortableArray<int> mFactorLevels;
  std::string mEquationText;
  std::string mExpandedEquation;
  // Fixed values by the run's position in standard order (from 0).
  std::map<int, double> mPseudoData;

 private:
  // The text stored and expanded with the decimal point given.
  void StoreEquation(const std::string& text, char decimalPoint);
  void WriteFactorInfo(OoXmlMarkup& doc) const;
  void WriteTransform(OoXmlMarkup& doc) const;
};

// Every member at its default: name "New Simulation", no factors, no
// transformation, bounds missing, 4 significant digits, the variance ratio of
// the DefaultVarianceRatio preference, codings and mode 0, texts empty.
void SetSimulationDefaults(OoSimulation& simulation);

// Token kinds of an equation text.
enum EEquationToken : int {
  kTokenFactor = 0,
  kTokenNumberBeforeLetter = 1,
  kTokenFunction = 2,
  kTokenBraceGroup = 3,
  kTokenOther = 4,
};

struct OoEquationToken {
  std::size_t start = 0;
  std::size_t end = 0;  // one past the last character
  int kind = kTokenOther;
};

// The token at position pos of a text without spaces, whose numbers are
// written with the decimal point given (their digits and that point make a
// number). std::runtime_error for an unmatched "{" or "[" and for a
// non-number inside brackets.
OoEquationToken ReadEquationToken(const std::string& text, std::size_t pos, char decimalPoint = '.');

// The expression the expression model evaluates: spaces removed, "*" put into
// implicit products, coefficient groups expanded over the level columns of
// the factors after them. radices: level count - 1 per factor. The text and
// the expansion are in the punctuation of decimalPoint: with ".", a group's
// coefficients are separated by ",", "|" or tabs; with ",", which is then
// the decimal separator, by ";", "|", blanks or tabs. Coefficients are
// written as "%G" writes them, with that decimal point.
// std::invalid_argument for a reference to a factor beyond the radices,
// std::out_of_range when a group's size does not match its combinations,
// std::runtime_error for a coefficient that is not a number.
std::string ExpandSimulationEquation(const std::vector<int>& radices, const std::string& text, char decimalPoint = '.');

// The separator of a coefficient group's numbers in a text of the decimal
// point given: ";" under a decimal comma, else ",".
char CoefficientSeparator(char decimalPoint);
