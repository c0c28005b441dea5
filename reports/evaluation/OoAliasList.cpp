/*
 * Turns the alias links of regression term columns into printable equations and keeps the numbers
 * beside the text. CollectAliasList picks the columns, BuildAliasCoefficients gathers each
 * column's labelled coefficients, and AppendEntry stores name, coefficients and wrapped equation
 * together. The number format depends on the math preferences, which are read anew for each
 * coefficient.
 */
#include "reports/evaluation/OoAliasList.h"

#include "analysis/response/TermMarkup.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cmath>
#include <cstdio>

namespace {

// The text of an entry: five blanks and the equation, powers as superscripts.
std::string EntryText(const std::string& name, const OoFloatArray& coefficients, bool bracket) {
  std::string text = "     " + FormatAliasEquation(name, coefficients, bracket);
  ConvertPowersToMarkup(text);
  return text;
}

void AppendEntry(OoAliasList& list, const std::string& name, const OoFloatArray& coefficients, bool bracket,
                 int width) {
  // All three vectors grow in this one place, which keeps their indexes in step. The stored
  // coefficients stay unrounded; only the text is rounded.
  list.lines.emplace_back(EntryText(name, coefficients, bracket), width);
  list.names.push_back(name);
  list.coefficients.push_back(coefficients);
}

// Subtracts a block's aliases from the combined list of the term's last block.
void SubtractInto(OoFloatArray& combined, const OoFloatArray& coefficients) {
  // Matching goes by label, since blocks can differ in which columns they alias and in what order.
  // With AB at 0.5 in combined, a block holding AB 0.25 and CD 1 leaves AB 0.25 and adds CD -1.
  for (std::size_t k = 0; k < coefficients.size(); ++k) {
    const std::string name = coefficients.GetLabel(k);
    std::size_t at = 0;
    while (at < combined.size() && combined.GetLabel(at) != name) ++at;
    const double c = coefficients[k];
    // A missing value sticks: once an alias is missing in the sum, later blocks cannot turn it
    // back into a number.
    if (at == combined.size())
      combined.AppendLabeled(IsMissing(c) ? kMissingValue : -c, name);
    else if (IsMissing(c) || IsMissing(combined[at]))
      combined[at] = kMissingValue;
    else
      combined[at] -= c;
  }
}

}  // namespace

int AliasCoefficientPrecision() {
  const OoMathPrefs& prefs = GetMathPrefs();
  return prefs.GetFlag(OoMathPrefs::kForceExponential) ? OoMathPrefs::GetForcedPrecision(prefs) : 3;
}

std::string FormatAliasMagnitude(double c) {
  const int precision = AliasCoefficientPrecision();
  const double tolerance = std::pow(10.0, -precision);
  const double magnitude = std::fabs(c);
  // The empty result tells FormatAliasEquation to print the bare name. At precision 3 the
  // tolerance is 0.001, so 1.0004 counts as 1.
  if (IsNearlyEqual(magnitude, 1.0, tolerance, true, kNearlyEqualFloor)) return std::string();
  char buffer[64];
  if (GetMathPrefs().GetFlag(OoMathPrefs::kForceExponential))
    std::snprintf(buffer, sizeof buffer, "%.*E", precision, magnitude);
  else
    std::snprintf(buffer, sizeof buffer, "%.3G", magnitude);
  return buffer;
}

std::string FormatAliasEquation(const std::string& name, const OoFloatArray& coefficients, bool bracket) {
  std::string text = bracket ? "[" + name + "]" : std::string();
  text += " = " + name;
  for (std::size_t k = 0; k < coefficients.size(); ++k) {
    const double c = coefficients[k];
    // The sign comes from here and the magnitude is unsigned, so -1/3 on CE gives " - 0.333 * CE"
    // by default.
    text += c < 0.0 ? " - " : " + ";
    const std::string magnitude = FormatAliasMagnitude(c);
    if (!magnitude.empty()) text += magnitude + " * ";
    text += coefficients.GetLabel(k);
  }
  return text;
}

OoFloatArray BuildAliasCoefficients(const OoRegressionTerm& term, int column) {
  OoFloatArray coefficients;
  const double scale = term.GetColumnScale(column);
  for (const OoAliasLink& link : term.GetAliasLinks(column)) {
    // The lock keeps the other term alive while its name is read.
    const std::shared_ptr<OoRegressionTerm> other = link.other.lock();
    if (!other) continue;
    coefficients.AppendLabeled(link.GetUnscaledCoefficient(scale),
                               other->GetName(false, static_cast<int>(link.column)));
  }
  return coefficients;
}

OoAliasList CollectAliasList(const std::vector<std::shared_ptr<OoRegressionTerm>>& terms, int width, bool estimable,
                             bool bracket, bool blockNames) {
  OoAliasList list;
  for (const auto& term : terms) {
    if (!term) continue;
    const bool namedBlock = blockNames && term->GetTerm().GetKind() == kTermBlock;
    const int columns = term->GetColumnCount(true);
    OoFloatArray lastBlock;
    bool hasLastBlock = false;
    for (int i = 0; i < columns; ++i) {
      // Equal flags mean the wrong kind: with estimable set, aliased columns are skipped,
      // otherwise the estimated ones.
      if (term->IsAliased(i) == estimable) continue;
      const OoFloatArray coefficients = BuildAliasCoefficients(*term, i);
      AppendEntry(list, term->GetName(namedBlock, i), coefficients, bracket, width);
      if (namedBlock) {
        SubtractInto(lastBlock, coefficients);
        hasLastBlock = true;
      }
    }
    // The extra entry is named by the index one past the last column. It appears only if at least
    // one column of the block term was listed.
    if (hasLastBlock) AppendEntry(list, term->GetName(true, columns), lastBlock, bracket, width);
  }
  return list;
}
