#pragma once
// The keyword tables of the buildInfo element of the XML design document: the
// texts the writer puts into its attributes and the parsers that read them
// back. Every parser lower-cases its text first and never fails: a text
// outside its table gives the table's default.
#include <string>

class OoAnalysisTraits;
struct OoBuildInfo;

// The central composite core kind of a CCDType text: "full" 1, any text
// containing "fraction" 2, "min run res v"/"minrunresv" 5, "min run res
// iv"/"minrunresiv" 4, "small" 3, anything else 1.
int ParseFractionKeyword(const std::string& text);
// The fraction exponent of a fraction's CCDType text: "8Fraction" and "1/8
// fraction" give 3, "2Fraction" 1. A leading "1/" and the word "fraction"
// (with the blank before it) are cut off, the rest read as an integer n; the
// exponent counts the halvings of n down to 2, starting at 1.
int ParseFractionExponent(const std::string& text);
// The CCDType text of a core kind: 1 "Full", 2 "%dFraction" with 2 to the
// power of the exponent (of its negative for a negative exponent), 3
// "Small", 5 "MinRunResV", any other kind the empty text.
std::string CCDTypeText(int coreKind, int exponent);

// Alpha kinds 120 "FaceCentered", 121 "Rotatable", 122 "OrthogonalBlocks",
// 124 "OrthogonalQuadratic", 125 "Spherical", 126 "Practical"; 123 and any
// other code "Other".
std::string AlphaTypeName(int alphaType);
// The names above, and each with a blank between its words ("face
// centered"); anything else 123 (a user value).
int ParseAlphaType(const std::string& text);

// Optimality criteria 0 "DOptimal", 1 and 2 "Distance", 3 "AOptimal", 4
// "IOptimal", any other the empty text.
std::string OptimalityTypeCode(int criterion);
// "d", "doptimal", "dvs", "ddetmax", "d-optimal" 0; "aoptimal", "a" 3;
// "ioptimal", "i", "ivoptimal", "iv-optimal", "iv", "voptimal", "v",
// "i-optimal" 4; "distance" 1; "moddistance" 2; anything else 0.
int ParseOptimalityKeyword(const std::string& text);

// The first of the exchange algorithms 0 to 5 whose name (ExchangeAlgorithmName)
// equals the text in any letter case; 0 when none does.
int ParseExchangeAlgorithm(const std::string& text);

// The model order of a processOrder, mixOrder or mix2Order text under the
// design's analysis traits (none allowed). In this order: a label of the
// order list of the traits (with 99 "Modified" and 100 "Design Model"),
// compared in any letter case as it is or with its blanks removed, so that
// the written "Maineffects" reads as 1; for traits that are not factorial,
// with mixture components "linearsquared" -1, "pqm" and "partialquadratic"
// -2, "specialcubic" -3, "specialquartic" -4, "specialquintic" -5, without
// them "interaction" -2; for all traits "no order"/"noorder" -99, "constant
// order"/"constantorder"/"mean" 0 and "linear" 1. Anything else gives 99
// (Modified) and stops a running script as an unbuildable design.
int ParseModelOrderKeyword(const std::string& text, const OoAnalysisTraits* traits);

// Adds the point type named by typeText (ParseSpacePointType) to the list of
// the factor space named by spaceText (ParseFactorType under the record's
// study type); nothing when either text is empty or the type has no code.
// Repeats are kept.
void AddCandidatePointType(OoBuildInfo& info, const std::string& spaceText, const std::string& typeText);
