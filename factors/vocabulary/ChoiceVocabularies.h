#pragma once
// Vocabularies kept as lists and maps: run-sheet column keywords, categoric
// subtypes, codings, random-effect levels, and the choice lists behind the
// drop-down controls and enumerated settings (model orders, model kinds,
// codings, selection criteria and methods, factor kinds, interval columns).
//
// Every call builds a new list or map; nothing is cached or shared between
// calls. Choice lists keep their entries in the order given below ("id label").
//
// Model order ids: 0 mean, 1 linear (main effects), 2 quadratic (2FI in a
// factorial list), 3..6 cubic..sixth (3FI..6FI), 7..13 7FI..13FI (factorial
// lists only), -1 Linear+Squared, -2 2FI of a polynomial model or Partial
// Quadratic of a mixture, -3 Special Cubic, -4 Special Quartic, 99 Modified,
// 100 Design Model.
#include "foundation/values/OoChoiceList.h"

#include <map>
#include <string>
#include <vector>

// ------------------------------------------------------------------ maps

// Run-sheet column kind -> keyword: 0 "stdorder", 1 "designid", 2 "block",
// 3 "group", 4 "runorder", 5 "buildpointtype", 6 "pointtype", 7 "rowstatus",
// 8 "notes", 9 "factor", 10 "response", 11 "unknown", 12 "subgroup".
std::map<int, std::string> ColumnKindMap();
// Keyword -> column kind: the keywords above, and "run" for 4 as well.
std::map<std::string, int> ParseColumnKind();
// Every keyword ParseColumnKind knows, in ascending byte order, joined by "|"
// (the allowed values of a run-sheet column's type).
std::string JoinColumnKindKeywords();

// Categoric subtype -> text: 0 and -1 "Nominal", 1 and 2 "Ordinal",
// -99 "Discrete".
std::map<int, std::string> FactorSubtypeMap();
// Coding (ECoding) -> name: -2 "Default", -1 "Error", 0 "Actual", 1 "Coded",
// 2 "L_Pseudo", 3 "Real", 4 "U_Pseudo".
std::map<int, std::string> CodingMap();
// Random-effect restriction level -> name: with subgroups 1 "Subgroup",
// 2 "Group", 3 "Block"; without 1 "Group", 3 "Block" (no key 2).
std::map<int, std::string> GroupLevelNames(bool withSubgroups);

// ------------------------------------------------------------------ fixed choice lists

// 99 Modified, 100 Design Model, 0 Mean, 1 Linear, -2 2FI, 2 Quadratic,
// 3 Cubic, 4 Quartic, 5 Fifth, 6 Sixth.
OoChoiceList PolynomialOrderChoices();
// 99 Modified, 100 Design Model, 0 Mean, 1 Linear, -1 Linear+Squared,
// 2 Quadratic, -2 Partial Quadratic (only with the flag), -3 Special Cubic,
// 3 Cubic, -4 Special Quartic, 4 Quartic.
OoChoiceList MixtureOrderChoices(bool withPartialQuadratic);
// 99 Modified, 100 Design Model, 0 Mean, 1 Main effects, 2 2FI ... 13 13FI,
// without the ids above highestOrder (none removed from 13 on; a negative
// highestOrder leaves Modified and Design Model only).
OoChoiceList FactorialOrderChoices(int highestOrder);
// The orders of the response-surface builders: 1 Linear, 2 Quadratic, 3 Cubic.
OoChoiceList RsmOrderChoices();
// The families of the miscellaneous response-surface builder (EDesignType
// ids): 9 "3-Level Factorial", 17 "Hybrid", 5 "Pentagonal", 6 "Hexagonal".
OoChoiceList RsmDesignNames();
// 0 Mean, 1 Pred, 2 Diff, 3 Tolerance.
OoChoiceList IntervalColumnNames();
// 0 Two-Sided, 1 One-Sided.
OoChoiceList SidednessNames();
// 0 Actual, 1 Coded.
OoChoiceList CodingNamesForFactor();

// ------------------------------------------------------------------ lists that replace the list's content

// With twoMixtures: 0 Categoric, 1 Numeric, 2 "Mixture 1", 3 "Mixture 2";
// without: 0 Categoric, 1 Numeric, 2 Mixture.
void FactorTypeDisplayNames(OoChoiceList& list, bool twoMixtures);
// 0 Categoric, 1 Numeric, 2 Mixture, 3 "Mixture 2".
void FactorTypeShortNames(OoChoiceList& list);
// 0 "p-values" (plural) or "p-value", 1 AICc, 2 BIC, 3 "Adj R-Squared".
void GetSelectionCriterionNames(OoChoiceList& list, bool plural);
// 0 Manual, 2 Backward, 3 Stepwise, 1 Forward, then 4 "All Hierarchical"
// only with the flag.
void SelectionMethodNames(OoChoiceList& list, bool withAllHierarchical);
// The analysis codings of designs with mixture components: 0 Pseudo, 1 Real,
// 2 Actual.
void MixtureAnalysisCodingNames(OoChoiceList& list);
// The analysis codings of designs without mixture components: 0 Coded,
// 2 Actual.
void ActualCodedNames(OoChoiceList& list);

// ------------------------------------------------------------------ lists that append

// Appends "Block 1" .. "Block n" with the ids 0 .. n-1; nothing for n <= 0.
void BlockLabels(OoChoiceList& list, int n);

// ------------------------------------------------------------------ lists from an argument

// 0 Actual, 3 Real, 2 L_Pseudo, 4 U_Pseudo; then for mixtureCoding -2 nothing
// more, for 2 the entry 4 goes, for 4 the entry 2 goes, for any other value
// the entry 4 goes and 2 "Pseudo" is appended (two entries with id 2; an id
// lookup finds "L_Pseudo").
OoChoiceList GetCodingNames(int mixtureCoding);
// Model kinds in ascending id order (1 Polynomial, 2 Scheffe, 3 Factorial,
// 4 Cox, 5 Slack): selector 5 all five; 0 Polynomial and Factorial;
// 1 Scheffe; 2 Scheffe and Cox; 3 Scheffe and Slack; any other Scheffe, Cox
// and Slack.
OoChoiceList GetModelKindNames(int selector);
// One choice per factor index i, in the given order: "Invariant - " (flag
// set) or "Slack - " followed by the factor letter of i, with the id i.
OoChoiceList ComponentPrefixText(const std::vector<int>& indices, bool invariant);
