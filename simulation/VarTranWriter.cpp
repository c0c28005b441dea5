/*
 * Builds the model text section by section into one string: input variables, categoric factors,
 * output equations, then fixed closing lines. Each section starts with a count worked out ahead of
 * its records, so a change to what a loop writes must also change that count. Sections refer to
 * each other only by symbol: equations use the t_, s_ and F names that the variable and mixture
 * records define, and level identifiers must read the same in the factor list and in the
 * equations. The constructor sorts the components into mixtures first, and both the records and
 * the term conversion depend on that.
 */
#include "simulation/VarTranWriter.h"

#include "analysis/equations/OoAnovaTableData.h"
#include "analysis/response/AnovaResults.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "xml/simulation/OoSimulation.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Coefficients of a constraint this close to 0 are left out.
constexpr double kConstraintCoefficientFloor = 1e-6;
// Digits of the constraints' numbers and of the mixture totals.
constexpr int kExactPrecision = 15;

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// "%.*g" in the "C" form.
std::string GeneralFormat(double value, int precision) {
  // 64 characters hold the general form at the 15 digits or fewer used here; a precision too large
  // for the buffer gives an empty string instead of a cut number. The result has no terminating
  // zero, so the string is built from the end pointer.
  char buffer[64];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
  if (result.ec != std::errc()) return std::string();
  return std::string(buffer, result.ptr);
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

const char* const kZeroLine = "  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0";

// The name of level position i; empty past the named levels.
std::string LevelName(const OoFactorInfo& factor, int i) {
  return i >= 0 && i < factor.levels.Count() ? factor.levels.LabelAt(i) : std::string();
}

// A missing deviation becomes 0, so the record never falls back to its default formula
// "(USL-LSL)/6".
double StdDevOrZero(double value) { return IsMissing(value) ? 0.0 : value; }

}  // namespace

// ---------------------------------------------------------------- text rules

std::string VarTranQuoted(const std::string& text) {
  std::string out = " \"";
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

// Bare number fields keep the exponent as printed, 0.00001 giving " 1e-05", whereas number texts
// inside quoted fields and equations go through VarTranNumberText and give "1*10^-05".
std::string VarTranNumber(double value, int precision) { return " " + GeneralFormat(value, precision); }

std::string VarTranInteger(long long value) { return " " + std::to_string(value); }

std::string VarTranNumberText(double value, int precision, bool withSign) {
  std::string printed = GeneralFormat(value, precision);
  // GeneralFormat can return an empty text, so the first character is tested only after that
  // check.
  if (withSign && !printed.empty() && printed[0] != '-') printed.insert(printed.begin(), '+');
  std::string out;
  for (char c : printed) {
    // Upper-casing first lets one test catch the exponent letter. The exponent's sign and leading
    // zero stay: 1500000 at precision 6 prints as 1.5e+06 and becomes "1.5*10^+06".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'E')
      out += "*10^";
    else
      out += c;
  }
  return out;
}

std::string VarTranFactorSymbol(int factorIndex) {
  const OoFactorLetter letter = FactorLetterFromIndex(factorIndex);
  if (letter.letter == 0) return "_Missing_";
  std::string symbol(1, letter.letter);
  if (letter.mark == '\'') symbol += letter.letter;
  if (letter.mark == '"') symbol += std::string(2, letter.letter);
  return symbol;
}

std::string VarTranIdentifier(const std::string& text, std::size_t maxLength) {
  std::string out;
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') out += '_';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (IsAsciiAlnum(text[i])) {
      out += text[i];
    } else if ((byte & 0xC0u) != 0x80u) {
      // One "_" per character: the continuation bytes of a UTF-8 sequence add none.
      out += '_';
    }
  }
  // Only ASCII is left by now, so the cut cannot split a character. The added leading "_" counts
  // towards the length: "2nd level" with a maximum of 4 gives "_2nd", and a maximum of 0 gives an
  // empty identifier.
  if (out.size() > maxLength) out.resize(maxLength);
  return out;
}

// ---------------------------------------------------------------- writer

VarTranWriter::VarTranWriter(const OoDesign& design, int precision, int maxSymbolLength)
    : m_design(design),
      m_precision(precision),
      m_maxSymbolLength(static_cast<std::size_t>(maxSymbolLength > 0 ? maxSymbolLength : 0)),
      m_componentPrefix(design.HasMixtureComponents() ? "F" : ""),
      m_minimumConstraintTerms(design.HasMixtureComponents() ? 1 : 2),
      m_lastComponent(-1) {
  // Walking in factor order makes back() of each list the last component of its mixture, the one
  // whose target is computed from the others. The choice of list by kFactorMixture is repeated in
  // WriteVariables and must stay the same there.
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const int kind = design.GetFactor(i)->GetType();
    if (!IsMixtureType(kind)) continue;
    m_mixtures[kind == kFactorMixture ? 0 : 1].push_back(i);
    m_lastComponent = i;
  }
}

std::string VarTranWriter::Number(double value) const { return VarTranNumberText(value, m_precision); }

void VarTranWriter::Line(const std::string& text) {
  m_text += text;
  m_text += "\r\n";
}

// The fields go out by position, and the numbers in the member names are those positions; values18
// fills the last four, 18 to 21. Reordering the concatenation changes the meaning of the record.
void VarTranWriter::WriteVariable(const VarTranVariable& v) {
  std::string line = VarTranQuoted(v.symbol) + VarTranQuoted(v.description) + VarTranQuoted(v.units) +
                     VarTranNumber(v.code, m_precision) + VarTranQuoted(v.centre) + VarTranQuoted(v.low) +
                     VarTranQuoted(v.high) + VarTranNumber(v.flag8, m_precision) + VarTranNumber(v.flag9, m_precision) +
                     VarTranQuoted(v.text10) + VarTranQuoted(v.text11) + VarTranNumber(v.value12, m_precision) +
                     VarTranQuoted(v.standardDeviation) + VarTranQuoted(v.text14) + VarTranQuoted(v.text15) +
                     VarTranQuoted(v.shift16) + VarTranQuoted(v.shift17);
  for (const double value : v.values18) line += VarTranNumber(value, m_precision);
  Line(line);
}

void VarTranWriter::WriteOutput(const VarTranOutput& o) {
  Line(VarTranQuoted(o.name) + VarTranQuoted(o.description) + VarTranQuoted(o.units) +
       VarTranNumber(o.code, m_precision) + VarTranQuoted(o.equation) + VarTranNumber(o.field6, m_precision) +
       VarTranNumber(o.field7, m_precision) + VarTranQuoted(o.text8) + VarTranQuoted(o.text9) +
       VarTranQuoted(o.text10));
  for (int i = 0; i < 4; ++i) Line(kZeroLine);
}

std::string VarTranWriter::Write(const std::string& title, const ResultsLookup& results) {
  // Clearing first lets the same writer be used for several files without the earlier text staying
  // in front.
  m_text.clear();
  Line("\"VarTran\" 3.1");
  const std::size_t slash = title.rfind('\\');
  Line(VarTranQuoted(slash == std::string::npos ? title : title.substr(slash + 1)));
  WriteVariables();
  WriteCategoricFactors();
  WriteOutputs(results);
  Line(VarTranInteger(0));
  Line("3 0 0");
  Line("\"0.01\" \"100000\" \"1.0 10^-40\" \"1.0 10^40\" \"0.0000001\" \"10000\" \"10^-40\" \"10^40\"");
  Line("5 0 10 10 752 300 0");
  Line("0");
  return m_text;
}

// The count, then the targets of every component but the last of its
// mixture, the numeric factors, the components' variations and the
// responses' residuals.
void VarTranWriter::WriteVariables() {
  const int factors = m_design.GetFactorCount(true);
  long long components = 0, numeric = 0, mixtures = 0;
  for (const std::vector<int>& mixture : m_mixtures) {
    components += static_cast<long long>(mixture.size());
    mixtures += mixture.empty() ? 0 : 1;
  }
  for (int i = 0; i < factors; ++i) numeric += m_design.GetFactor(i)->GetType(true) == kFactorNumeric ? 1 : 0;
  // Each mixture has one target fewer than it has components, but a variation for every component.
  // With one mixture of three components, two numeric factors and one response this is 2*3 + 1 + 2
  // - 1 = 8: two targets, two factors, three variations and one residual.
  Line(VarTranInteger(2 * components + m_design.GetResponseCount() + numeric - mixtures));

  OoFloatArray reference;
  m_design.GetReferencePoint(reference, true);
  for (int i = 0; i < factors; ++i) {
    const OoFactor& f = *m_design.GetFactor(i);
    if (!f.IsMixture()) continue;
    const std::vector<int>& mixture = m_mixtures[f.GetType() == kFactorMixture ? 0 : 1];
    // The last component's target is no free input: WriteMixtureRecords writes it as an output,
    // the total less the other targets. Calling back() needs a non-empty list, which holds while
    // IsMixture agrees with the IsMixtureType test of the constructor.
    if (i == mixture.back()) continue;
    VarTranVariable v;
    v.symbol = "t_" + VarTranFactorSymbol(i);
    v.description = "Target of " + f.name;
    v.units = f.units;
    const double target =
        static_cast<std::size_t>(i) < reference.size()
            ? f.ConvertUnits(reference[static_cast<std::size_t>(i)], f.GetDefaultCoding(), kCodingActual)
            : kMissingValue;
    // Without a reference value the centre keeps its default "0". Otherwise the value has been
    // converted to actual units, like the low and high limits beside it.
    if (!IsMissing(target)) v.centre = Number(target);
    v.low = Number(f.low);
    v.high = Number(f.high);
    v.standardDeviation = Number(StdDevOrZero(f.stdDev));
    WriteVariable(v);
  }
  for (int i = 0; i < factors; ++i) {
    const OoFactor& f = *m_design.GetFactor(i);
    if (f.GetType(true) != kFactorNumeric) continue;
    VarTranVariable v;
    v.symbol = VarTranFactorSymbol(i);
    v.description = f.name;
    v.units = f.units;
    v.centre = Number((f.low + f.high) / 2.0);
    v.low = Number(f.low);
    v.high = Number(f.high);
    v.standardDeviation = Number(StdDevOrZero(f.stdDev));
    WriteVariable(v);
  }
  // The last component is included here, since its amount varies around its target like the
  // others. The centre stays at the default "0" because the equation "t_A + s_A" adds the
  // variation to the target.
  for (int i = 0; i < factors; ++i) {
    const OoFactor& f = *m_design.GetFactor(i);
    if (!f.IsMixture()) continue;
    VarTranVariable v;
    v.symbol = "s_" + VarTranFactorSymbol(i);
    v.description = "Variation of " + f.name;
    v.units = f.units;
    v.high = "0";
    v.flag8 = 0.0;
    v.standardDeviation = Number(StdDevOrZero(f.stdDev));
    WriteVariable(v);
  }
  for (int k = 0; k < m_design.GetResponseCount(); ++k) {
    const OoResponse& r = *m_design.GetResponse(k);
    VarTranVariable v;
    // ResponseEquation builds the same name from the same position plus one; the two must change
    // together.
    v.symbol = "s_R" + std::to_string(k + 1);
    v.description = r.name + " residual std dev";
    v.units = r.units;
    v.high = "0";
    v.flag8 = 0.0;
    v.standardDeviation = Number(StdDevOrZero(r.stdDev));
    WriteVariable(v);
  }
}

// Both the factor list and the equation prefixes take their identifiers from here, so a level is
// cut and cleaned identically in both places.
std::string VarTranWriter::LevelIdentifier(const OoFactorInfo& factor, int level) const {
  return VarTranIdentifier(LevelName(factor, level), m_maxSymbolLength);
}

void VarTranWriter::WriteCategoricFactors() {
  std::vector<int> categoric;
  for (int i = 0; i < m_design.GetFactorCount(true); ++i)
    if (m_design.GetFactor(i)->IsCategoric()) categoric.push_back(i);
  Line(VarTranInteger(static_cast<long long>(categoric.size())));
  for (const int i : categoric) {
    const OoFactor& f = *m_design.GetFactor(i);
    std::string line = VarTranQuoted(VarTranFactorSymbol(i)) + VarTranQuoted(f.name) + VarTranQuoted("") +
                       VarTranNumber(0.0, m_precision) + VarTranInteger(f.GetLevelCount());
    // Each level adds a pair, its identifier and then its full name, so the level count written
    // just before must equal the number of passes of this loop.
    for (int level = 0; level < f.GetLevelCount(); ++level)
      line += VarTranQuoted(LevelIdentifier(f, level)) + VarTranQuoted(LevelName(f, level));
    Line(line + " 1");
  }
}

void VarTranWriter::WriteOutputs(const ResultsLookup& results) {
  long long outputs = m_design.GetResponseCount();
  for (const std::vector<int>& mixture : m_mixtures)
    if (!mixture.empty()) outputs += 2 * static_cast<long long>(mixture.size()) + 3;
  Line(VarTranInteger(outputs));

  for (int k = 0; k < m_design.GetResponseCount(); ++k) {
    const OoResponse& r = *m_design.GetResponse(k);
    // The shared pointer is held for the whole pass, which keeps the fit alive while
    // ResponseEquation reads it through a raw pointer. An empty lookup counts as no fit for the
    // response.
    const std::shared_ptr<const AnovaResults> fit = results ? results(k) : nullptr;
    VarTranOutput o;
    o.name = "R" + std::to_string(k + 1);
    o.description = r.GetTransform().FormatName(r.name, 0);
    o.units = r.units;
    o.equation = ResponseEquation(k, fit.get());
    WriteOutput(o);
  }
  const std::vector<OoMixtureGroup>& groups = m_design.GetMixtureGroups();
  for (std::size_t g = 0; g < 2; ++g) {
    if (m_mixtures[g].empty()) continue;
    // The group's own total is preferred; the design's single total serves when there is no group
    // entry for this mixture.
    const double total = g < groups.size() ? groups[g].total : m_design.GetMixtureTotal();
    WriteMixtureRecords(static_cast<int>(g) + 1, m_mixtures[g], total);
  }
}

// Chains the mixture from targets to fractions. For components A, B and C with a total of 100 the
// equations are t_C = "100-t_A-t_B", actual_total1 = "t_A+t_B+t_C", A = "t_A + s_A", FA = "A / (A
// + B + C)" and real_total1 = "FA + FB + FC". The list must not be empty, which WriteOutputs
// ensures.
void VarTranWriter::WriteMixtureRecords(int mixture, const std::vector<int>& components, double total) {
  const std::string g = std::to_string(mixture);
  std::vector<std::string> symbols, targets, reals;
  for (const int c : components) {
    symbols.push_back(VarTranFactorSymbol(c));
    targets.push_back("t_" + symbols.back());
    reals.push_back("F" + symbols.back());
  }
  const auto record = [](const std::string& name, const std::string& description, const std::string& equation) {
    VarTranOutput o;
    o.name = name;
    o.description = description;
    o.equation = equation;
    // Mixture records carry 0 here, while response records keep the default 1.
    o.field7 = 0.0;
    return o;
  };

  const OoFactor& last = *m_design.GetFactor(components.back());
  std::string remainder = VarTranNumberText(total, kExactPrecision);
  // The loop stops before the last component; for a single component the equation is just the
  // total.
  for (std::size_t i = 0; i + 1 < components.size(); ++i) remainder += "-" + targets[i];
  WriteOutput(record(targets.back(), "Target of " + last.name, remainder));
  WriteOutput(record("actual_total" + g, "actual total for mixture " + g, Join(targets, "+")));
  for (std::size_t i = 0; i < components.size(); ++i) {
    const OoFactor& f = *m_design.GetFactor(components[i]);
    VarTranOutput o = record(symbols[i], f.name, targets[i] + " + s_" + symbols[i]);
    o.units = f.units;
    WriteOutput(o);
  }
  const std::string sum = "(" + Join(symbols, " + ") + ")";
  for (std::size_t i = 0; i < components.size(); ++i) {
    const OoFactor& f = *m_design.GetFactor(components[i]);
    VarTranOutput o = record(reals[i], f.name, symbols[i] + " / " + sum);
    o.units = f.units;
    WriteOutput(o);
  }
  WriteOutput(record("real_total" + g, "real total for mixture " + g, Join(reals, " + ")));
}

// ---------------------------------------------------------------- equations

std::string VarTranWriter::ConvertTerm(const std::string& term) const {
  if (term.find("Intercept") != std::string::npos) return std::string();
  std::string out;
  for (std::size_t i = 0; i < term.size(); ++i) {
    const char c = term[i];
    if (!IsAsciiUpper(c)) {
      out += c;
      continue;
    }
    const char mark = i + 1 < term.size() && (term[i + 1] == '\'' || term[i + 1] == '"') ? term[i + 1] : '\0';
    const int factor = FactorIndexFromLetter(OoFactorLetter(c, mark));
    // Every index from 0 to the last component's gets the prefix, so the components are expected
    // to come first in factor order. With A and B as components "AB" becomes "FA*FB", the
    // fractions that WriteMixtureRecords defines.
    if (!m_componentPrefix.empty() && factor >= 0 && factor <= m_lastComponent) out += m_componentPrefix;
    out += c;
    if (mark == '\'') out += c;
    if (mark == '"') out += std::string(2, c);
    // Steps over the prime mark, so that the test below sees the character after it; in "A'B" that
    // is the B, which gives "AA*B".
    if (mark != '\0') ++i;
    if (i + 1 < term.size() && IsAsciiUpper(term[i + 1])) out += '*';
  }
  return out;
}

// Returns a sum that ends in " + ", ready for the residual. A single row with 3.5 for "Intercept"
// and -2 for A gives "( +3.5 -2*A) + ".
std::string VarTranWriter::TablePart(const OoAnovaTableData& table) const {
  // The names straight from the model, not the table's cache, which a report
  // may have filled with factor names.
  const std::vector<std::string> names = table.GetModelSpace().GetColumnNames(table.GetModel(), false, false);
  const OoSortableArray<short>& categoric = table.GetCategoricFactors();
  // With categoric factors and several rows, each row is the polynomial of one level combination
  // and gets a prefix; otherwise only the first row is written.
  const bool perLevels = !categoric.empty() && table.GetRowCount() > 1;
  std::string part;
  for (int j = 0; j < table.GetRowCount(); ++j) {
    std::string polynomial;
    const std::vector<double> row = table.GetRow(j);
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (row[c] == 0.0 || IsMissing(row[c])) continue;
      polynomial += " " + VarTranNumberText(row[c], m_precision, true);
      // An empty name, as for the intercept, leaves the coefficient standing alone as a constant.
      const std::string name = ConvertTerm(c < names.size() ? names[c] : std::string());
      if (!name.empty()) polynomial += "*" + name;
    }
    std::string prefix;
    if (perLevels) {
      std::vector<std::string> levels;
      for (std::size_t k = 0; k < categoric.size(); ++k) {
        const int factor = categoric[k];
        const std::string level =
            factor >= 0 && factor < m_design.GetFactorCount(true)
                ? LevelIdentifier(*m_design.GetFactor(factor), table.GetCategoricLevel(j, static_cast<int>(k)))
                : std::string();
        // The prefix names the level of every categoric factor in the row, such as "C{low}*D{x}"
        // in front of the bracket.
        levels.push_back(VarTranFactorSymbol(factor) + "{" + level + "}");
      }
      prefix = Join(levels, "*");
    }
    part += prefix + "(" + polynomial + ") + ";
    if (!perLevels) break;
  }
  return part;
}

// Picks the source of the model: a simulated response uses its simulation's expanded equation and
// ignores any fit, the others use the fit's table. An empty return means no model, and the
// response's equation then starts directly with its residual.
std::string VarTranWriter::ModelPart(int response, const AnovaResults* results) const {
  const OoResponse& r = *m_design.GetResponse(response);
  if (r.IsSimulated()) {
    const std::shared_ptr<OoSimulation>& simulation = r.GetSimulation();
    if (simulation == nullptr || simulation->mExpandedEquation.empty()) return std::string();
    return "(" + ConvertTerm(simulation->mExpandedEquation) + ") + ";
  }
  if (results == nullptr) return std::string();
  // The real equation goes with components because ConvertTerm turns their letters into the F
  // fractions.
  const OoAnovaTableData& table =
      m_design.HasMixtureComponents() ? results->GetRealEquation() : results->GetActualEquation();
  if (table.GetRowCount() == 0 || table.GetCoefficientCount() == 0) return std::string();
  return TablePart(table);
}

std::string VarTranWriter::ResponseEquation(int response, const AnovaResults* results) const {
  return ModelPart(response, results) + "s_R" + std::to_string(response + 1) + ConstraintPart();
}

std::string VarTranWriter::ConstraintPart() const {
  const DoubleConstraintList list = ToDoubleConstraints(m_design.GetConstraintList());
  std::string part;
  for (const DoubleConstraint& c : list) {
    std::string terms;
    int count = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const double coefficient = c.GetCoefficient(static_cast<std::ptrdiff_t>(i));
      // Small coefficients are skipped before counting, so a constraint with only one real term
      // does not reach the minimum of two in a design without components.
      if (IsMissing(coefficient) || std::fabs(coefficient) <= kConstraintCoefficientFloor) continue;
      terms += VarTranNumberText(coefficient, kExactPrecision) + "*" +
               VarTranIdentifier(VarTranFactorSymbol(static_cast<int>(i))) + "+";
      ++count;
    }
    // Past this test at least one term exists, so the text is not empty and its last character is
    // a "+".
    if (count < m_minimumConstraintTerms || count == 0) continue;
    // The trailing "+" becomes the comma before the limit. Coefficients 1 and 1 with a low limit
    // of 10 give " + ConstraintGreaterThanOrEqual[1*A+1*B,10]"; a constraint with both limits set
    // uses the same terms twice.
    terms.back() = ',';
    if (!IsMissing(c.low))
      part += " + ConstraintGreaterThanOrEqual[" + terms + VarTranNumberText(c.low, kExactPrecision) + "]";
    if (!IsMissing(c.high))
      part += " + ConstraintLessThanOrEqual[" + terms + VarTranNumberText(c.high, kExactPrecision) + "]";
  }
  return part;
}
