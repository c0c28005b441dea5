#pragma once
// Alias equations of a fitted or evaluated model: for every estimated (or
// every aliased) column of the regression terms, the columns it cannot be told
// apart from, with their scaled alias coefficients, as [A] = A + BCD - 0.333 * CE.
// The evaluation reports and the ANOVA report keep them in an OoAliasList.
#include "analysis/regression/OoRegressionTerm.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoStringArray.h"

#include <memory>
#include <string>
#include <vector>

// Entry i of the three vectors belongs together.
struct OoAliasList {
  // The equation of each entry, wrapped into lines.
  std::vector<OoStringArray> lines;
  // The name of each entry's estimated column.
  OoStringArray names;
  // One coefficient per aliased column, labelled with the aliased column's name.
  std::vector<OoFloatArray> coefficients;

  std::size_t GetEntryCount() const { return names.size(); }
  bool IsEmpty() const { return names.empty(); }
};

// Alias lists of the terms in model order. estimable: list the columns that
// are estimated (else the aliased ones); bracket: start each equation with the
// column's name in square brackets; blockNames: block columns take their block
// names, and a block term gets one more entry for its last block, whose
// aliases are minus the sums of the other blocks' aliases. Lines are wrapped
// at width and carry superscript markup for powers.
OoAliasList CollectAliasList(const std::vector<std::shared_ptr<OoRegressionTerm>>& terms, int width, bool estimable,
                             bool bracket, bool blockNames);

// The scaled alias coefficients of a column of the term, each labelled with
// the aliased column's name; links to terms that no longer exist are left
// out. A coefficient is missing when either column's scale is missing or
// below 3e-12.
OoFloatArray BuildAliasCoefficients(const OoRegressionTerm& term, int column);

// name (in square brackets first when bracket) " = " name, then each aliased
// name with its sign and, unless the coefficient is 1 in magnitude, the
// magnitude ("%.3G", or "%.*E" with the forced digits when exponential output
// is forced) followed by " * ".
std::string FormatAliasEquation(const std::string& name, const OoFloatArray& coefficients, bool bracket);

// The precision of printed alias coefficients: the forced digits when
// exponential output is forced, else 3.
int AliasCoefficientPrecision();
// |c| as an alias coefficient is printed, without sign: empty when it is 1
// within 10^-precision; else the magnitude in the forced or "%.3G" form.
std::string FormatAliasMagnitude(double c);
