// The ANOVA report's coefficient estimates, final equations and treatment
// means: members of OoBasicAnovaReport.
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/response/TermMarkup.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/RichText.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoModelSpace.h"
#include "numerics/FitStatistics.h"
#include "numerics/OoFTest.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoBasicAnovaReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The index of a cell written without one: the missing int.
constexpr int kNoIndex = kMissingInt;
// A rich-text style code, not a style bit. OoCellFormat::StyleBit turns code 1 into bit 1, but
// code 3 into bit 4, so the two must not be mixed up.
constexpr int kBold = 1;

// Keys handed to the stream: the marks go to AddRowMark, the section and row values to
// SetSectionElement and SetRowElement, and kCodingAttribute to AddAttribute.
constexpr int kCoefficientsMark = 3330;
constexpr int kEquationsMark = 3333;
constexpr int kCoefficientSection = 75;
constexpr int kCoefficientHeadRow = 76;
constexpr int kCoefficientRow = 77;
constexpr int kFinalEquationSection = 91;
constexpr int kCodingAttribute = 92;
constexpr int kEquationTermRow = 93;

// The coded equation uses the first format, the other equations and the base point rows the
// second. The methods that switch to them put m_format back afterwards.
const OoFormat kSignedAutomatic(0, OoFormat::kSignedAutomatic);
const OoFormat kSignedAutomaticLong(0, OoFormat::kSignedAutomaticLong);

// A null design counts as having no categoric factors, so the captions built from this fall back
// to the wording without them.
bool CountsCategoric(const OoDesign* design) {
  return design != nullptr && design->CountFactorsOfType(kFactorCategoric, true, false) > 0;
}

bool CountsNumeric(const OoDesign* design) {
  return design != nullptr && design->CountFactorsOfType(kFactorNumeric, true, false) > 0;
}

}  // namespace

// ---------------------------------------------------------------- coefficients

double OoBasicAnovaReport::LargestCoefficient() const {
  // Starting from missing and not from 0 lets a model without a usable coefficient return missing,
  // which makes ZeroNegligible pass its values through unchanged.
  double largest = kMissingValue;
  for (const auto& term : m_results->anovaRows)
    for (int k = 0; k < term->GetColumnCount(true); ++k) {
      const double c = term->GetCoefficient(k, false);
      if (IsMissing(c)) continue;
      if (IsMissing(largest) || std::fabs(c) > largest) largest = std::fabs(c);
    }
  return largest;
}

// Turns rounding noise into an exact 0 by comparing a coefficient with the largest one. The limit
// is the ratio 1 / 3e-12, about 3.33e11. With a largest value of 50, a coefficient of 1e-11 has
// the ratio 5e12 and becomes 0, while 1e-9 has 5e10 and is kept.
double OoBasicAnovaReport::ZeroNegligible(double c, double largest) const {
  // A zero must leave here, since the magnitude is used as a divisor below.
  if (IsMissing(c) || IsMissing(largest) || c == 0.0) return c;
  const double magnitude = std::fabs(c);
  return magnitude < largest && largest / magnitude > 333333333333.3333 ? 0.0 : c;
}

// Writes the coefficient table, then the warning about aliased terms, then the mixture tables.
// When there is a Cox equation the table is left out, and WriteMixtureEffectTables writes the Cox
// estimates for a mixture design.
void OoBasicAnovaReport::WriteCoefficients() {
  OoExportStream& stream = *GetStream();
  const AnovaResults& r = *m_results;
  const double alpha = GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold);
  const std::string ci = ConfidencePercentText(alpha) + " CI";
  AddRowMark(kCoefficientsMark);
  stream.SetSectionElement(kCoefficientSection);

  if (r.hasCoxEquation == 0) {
    BeginSection();
    SetColumnCount(7);
    stream.SetRowElement(kCoefficientHeadRow);
    SetStyle(kBold, true);
    const bool categoric = r.categoricFactorCount > 0;
    // Only analysis coding 2, and coding 1 in a mixture design, get a caption; with any other
    // combination the table starts at its column headings.
    if (r.analysisCoding == 2) {
      WriteLine(categoric ? " Coefficients in Terms of Coded for Categoric Factors and Actual for Other Factors:"
                          : " Coefficients in Terms of Actual:",
                -1, -1);
    } else if (m_hasMixture && r.analysisCoding == 1) {
      const bool designCategoric = CountsCategoric(m_design), designNumeric = CountsNumeric(m_design);
      if (!m_mixtureProcess)
        WriteLine(" Coefficients in Terms of Real Components:", -1, -1);
      else if (designCategoric && designNumeric)
        WriteLine(" Coefficients in Terms of Real Components, Actual Process Factors and Coded Categoric Factors:", -1,
                  -1);
      else if (designCategoric)
        WriteLine(" Coefficients in Terms of Real Components and Coded Factors:", -1, -1);
      else
        WriteLine(" Coefficients in Terms of Real Components and Actual Factors:", -1, -1);
    }
    // Upper half of a two-row heading. The empty cells stand above the term name and df, so that
    // Standard falls over Error and the two interval captions over Low and High.
    if (IsRowVisible()) {
      BeginRow();
      SetStyle(kBold, true);
      SetAlignment(OoCellFormat::kAlignRight);
      WriteEmptyCell();
      WriteText("Coefficient", 652, kNoIndex);
      WriteEmptyCell();
      WriteText("Standard", 653, kNoIndex);
      WriteText(ci, 654, -1);
      WriteText(ci, 656, -1);
      EndRow();
    }
    // The VIF heading appears if at least one model term has a value. Rows without one simply end
    // earlier, which shifts nothing because VIF is the last column.
    const bool anyVif = std::any_of(r.anovaRows.begin(), r.anovaRows.end(),
                                    [](const auto& t) { return t->IsModelTerm(true) && !IsMissing(t->vif); });
    if (IsRowVisible()) {
      BeginRow();
      SetStyle(kBold, true);
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteText(m_hasMixture ? "Component" : (r.analysisFlag == 1 ? "Term" : "Factor"), 651, kNoIndex);
      SetAlignment(OoCellFormat::kAlignRight);
      WriteText("Estimate", 652, kNoIndex);
      WriteText("df", 658, kNoIndex);
      WriteText("Error", 653, kNoIndex);
      WriteText("Low", 655, kNoIndex);
      WriteText("High", 657, kNoIndex);
      if (anyVif) WriteText("VIF", 660, kNoIndex);
      EndRow();
    }
    stream.SetRowElement(kCoefficientRow);
    SetNumberFormat(m_format);

    const bool xml = stream.IsXmlStream();
    const double largest = LargestCoefficient();
    // Index passed with the cells of a coefficient. It advances in the loop header, so aliased and
    // hidden coefficients use up a number too and the numbering does not depend on which rows are
    // visible.
    int i = 0;
    // Counts aliased coefficients and selects their entry in m_aliasList.lines, so the list has to
    // be in the order in which this loop meets them.
    std::size_t aliasPosition = 0;
    bool firstBlock = true;
    for (const auto& termPointer : r.anovaRows) {
      const OoRegressionTerm& q = *termPointer;
      const int kind = q.GetTerm().GetKind();
      // Leaves before the inner loop, so a linear mixture row takes neither a coefficient index
      // nor an alias position.
      if (kind == kTermLinearMixture) continue;
      const bool block = kind == kTermBlock;
      const bool storedNames = q.GetColumnCount(true) == 1 || (block && m_blockCoefficientsListed);
      for (int j = 0; j < q.GetColumnCount(true); ++j, ++i) {
        std::string name = q.GetName(storedNames, j);
        ConvertPowersToMarkup(name);
        // An XML stream gets one item number for all names; other streams tell block, intercept
        // and remaining terms apart.
        const int nameItem = xml ? 651 : (block ? 686 : (kind == kTermIntercept ? 647 : 651));
        // Handled before the visibility check further down, because the alias position has to move
        // on for hidden rows as well.
        if (q.IsAliased(j)) {
          if (aliasPosition < m_aliasList.lines.size()) {
            // The first alias line shares the row with the term name and the rest follow as lines
            // of their own. An entry without lines still gives a row with the name and an empty
            // text.
            const OoStringArray& lines = m_aliasList.lines[aliasPosition];
            if (IsRowVisible()) {
              BeginRow();
              SetAlignment(OoCellFormat::kAlignLeft);
              WriteRichText(name, nameItem, -1);
              WriteRichText(lines.empty() ? std::string() : lines[0], 659, i);
              EndRow();
            }
            for (std::size_t l = 1; l < lines.size(); ++l) WriteLine(lines[l], 659, i);
          } else if (IsRowVisible()) {
            BeginRow();
            SetAlignment(OoCellFormat::kAlignLeft);
            WriteRichText(name, nameItem, -1);
            WriteText("ALIASED", -1, -1);
            EndRow();
          }
          // Reached whether or not anything was written, so the next aliased coefficient reads its
          // own entry.
          ++aliasPosition;
          continue;
        }
        if (!IsRowVisible()) continue;
        BeginRow();
        SetStyle(0, true);
        SetAlignment(OoCellFormat::kAlignLeft);
        WriteRichText(name, nameItem, -1);
        SetAlignment(OoCellFormat::kAlignRight);
        // The cleaned value is also the centre of the confidence interval below, so a coefficient
        // shown as 0 gets limits around 0.
        const double c = ZeroNegligible(q.GetCoefficient(j, true), largest);
        WriteNumber(c, block ? 687 : (kind == kTermIntercept ? 648 : 652), i);
        if (block) {
          // The degrees of freedom belong to the block term as a whole, so they appear once, in
          // the first visible block row. Example: a block term with 3 columns shows 3 there and
          // nothing in its other two rows.
          if (firstBlock) {
            WriteInteger(q.GetColumnCount(true), 1817, i);
            firstBlock = false;
          }
        } else {
          // Every term outside the blocks has one degree of freedom per coefficient, hence the
          // constant 1 in the df column.
          const double e = q.GetStdError(j);
          WriteInteger(1, 658, i);
          WriteNumber(e, 653, i);
          if (q.IsModelTerm(true)) {
            // With a missing standard error both limits stay missing but are still written, which
            // keeps a following VIF in its column.
            double low = kMissingValue, high = kMissingValue;
            if (!IsMissing(e)) ConfidenceInterval(r.residual.df, alpha, c, e, low, high);
            WriteNumber(low, 655, i);
            WriteNumber(high, 657, i);
            if (!IsMissing(q.vif)) WriteNumber(q.vif, 660, i);
          }
        }
        EndRow();
      }
      // The last block has no column of its own. Its coefficient is the negated sum of the listed
      // ones, so that all blocks add up to 0: with 1.5 and -0.5 listed, the last row shows -1.0.
      if (block && m_blockCoefficientsListed) {
        if (IsRowVisible()) {
          BeginRow();
          SetStyle(0, true);
          SetAlignment(OoCellFormat::kAlignLeft);
          WriteText(q.GetName(true, q.GetColumnCount(true)), 686, -1);
          SetAlignment(OoCellFormat::kAlignRight);
          double sum = 0.0;
          for (int j = 0; j < q.GetColumnCount(true); ++j)
            if (!IsMissing(q.GetCoefficient(j, true))) sum += q.GetCoefficient(j, true);
          WriteNumber(-sum, 687, i);
          EndRow();
        }
        // The derived row has used index i, so the next term must start one further on, whether or
        // not that row was visible.
        ++i;
      }
    }
    EndSection();
    EndTable();
  }

  // Stands outside the table's condition, so the warning also appears when a Cox equation has
  // replaced the coefficient table.
  if (r.aliasedTerm != 0) {
    NextRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignCenter);
    for (const char* line : {" =============================================================",
                             "                        W A R N I N G                       ",
                             "      The model you selected has terms that are aliased with one another.",
                             "   If you continue, the least squares parameter estimates for aliased models",
                             "    will not be unique and the resulting contour plots will be misleading.",
                             " ============================================================="})
      WriteLine(line, -1, -1);
  }
  NextRow();
  if (m_hasMixture) WriteMixtureEffectTables();
}

// Decides which mixture tables apply and then writes them in the order Cox estimates, component
// effects, adjusted effects. The Cox table depends on hasCoxEquation alone, while the two effect
// tables need the conditions checked here.
void OoBasicAnovaReport::WriteMixtureEffectTables() {
  const AnovaResults& r = *m_results;
  // Counts the mixture groups whose total is not a factor; a single one is enough to rule out both
  // effect tables.
  const auto freeGroups = std::count_if(r.mixtureGroups.begin(), r.mixtureGroups.end(),
                                        [](const OoMixtureGroup& g) { return !g.totalIsFactor; });
  const bool intercept = std::any_of(r.anovaRows.begin(), r.anovaRows.end(),
                                     [](const auto& t) { return t->GetTerm().GetKind() == kTermIntercept; });
  // A missing design gives -1, the same as a design without a slack component.
  const int slack = m_design ? m_design->slackComponent : -1;
  bool effects = false, adjusted = false;
  if (slack < 0 && freeGroups == 0 && !intercept) {
    // The outer array may hold an empty entry for a direction, so at least one direction with
    // values is required.
    effects = std::any_of(r.componentEffects.begin(), r.componentEffects.end(),
                          [](const OoFloatArray& values) { return !values.empty(); });
    adjusted = !r.adjustedEffects.empty();
  }
  // Has to be set before the writers below are called, because WriteBasePointRows reads it to
  // break the base point into rows.
  m_basePointValuesPerRow = effects || adjusted ? 8 : 6;
  if (r.hasCoxEquation != 0) WriteCoxEstimates();
  if (effects) WriteComponentEffects();
  if (adjusted) WriteAdjustedComponentEffects();
}

// ---------------------------------------------------------------- final equations

std::string OoBasicAnovaReport::EquationTitle(int coding) const {
  // The coding argument selects the equation: 1 for the coded one, -2 for Cox, 3 for real
  // components, and any other value, such as the 0 passed by WriteActualEquation, for actual
  // units.
  const AnovaResults& r = *m_results;
  const bool categoric = r.categoricFactorCount > 0;
  const bool designCategoric = CountsCategoric(m_design), designNumeric = CountsNumeric(m_design);
  const bool cox = r.hasCoxEquation != 0;
  if (coding == 1) {
    if (m_hasMixture) {
      if (categoric && r.analysisCoding == 2)
        return "Final Equation in Terms of Coded for Categoric Factors and Actual for Other Components:";
      // cw describes the mixture components and fw the process factors. Both start from the
      // pseudo/coded wording and are replaced when the analysis itself ran in real or actual
      // units.
      std::string cw = CodingName(r.pseudoCoding), fw = "Coded";
      if (r.analysisCoding == 1) cw = "Real", fw = "Actual";
      if (r.analysisCoding == 2) cw = "Actual", fw = "Actual";
      // The Scheffe name is used only when there is also a Cox equation, which tells the two forms
      // apart in one report.
      if (!m_mixtureProcess)
        return (boost::format(cox ? "Final Scheffe Equation in Terms of %s Components:"
                                  : "Final Equation in Terms of %s Components:") %
                cw)
            .str();
      if (!designCategoric)
        return (boost::format("Final Equation in Terms of %s Components and %s Factors:") % cw % fw).str();
      // Example for analysis coding 1 with numeric and categoric factors: "Final Equation in Terms
      // of Real Components, Actual Process Factors, and Coded Categoric Factors:".
      if (designNumeric)
        return (boost::format(
                    "Final Equation in Terms of %s Components, %s Process Factors, and Coded Categoric Factors:") %
                cw % fw)
            .str();
      return (boost::format("Final Equation in Terms of %s Components and Coded for Categoric Factors:") % cw).str();
    }
    if (categoric && r.analysisCoding == 2)
      return "Final Equation in Terms of Coded for Categoric Factors and Actual for Other Factors:";
    return "Final Equation in Terms of Coded Factors:";
  }
  if (coding == -2) return "Final Cox Equation in Terms of Real Components:";
  // Coding 3 enters here even without a mixture; the actual equation of a design without mixture
  // components falls through to the last title.
  if (coding == 3 || m_hasMixture) {
    const char* u = coding == 3 ? "Real" : "Actual";
    if (m_mixtureProcess)
      return (boost::format("Final Equation in Terms of %s Components and Actual Factors:") % u).str();
    return (boost::format(cox ? "Final Scheffe Equation in Terms of %s Components:"
                              : "Final Equation in Terms of %s Components:") %
            u)
        .str();
  }
  return "Final Equation in Terms of Actual Factors:";
}

// Writes up to four equations in the fixed order Cox, Coded, Real, Actual. The first three depend
// on the results, whereas the Actual section is opened every time and WriteActualEquation may fill
// it with a reason instead of an equation.
void OoBasicAnovaReport::WriteFinalEquations() {
  OoExportStream& stream = *GetStream();
  const AnovaResults& r = *m_results;
  bool first = true;
  // Wraps a writer in its own section. Old attributes are cleared first, so that the coding of the
  // previous section does not carry over, and element and attribute are set before BeginSection
  // opens the new one.
  auto section = [&](const char* coding, auto writer) {
    stream.ClearAttributes();
    stream.SetSectionElement(kFinalEquationSection);
    stream.AddAttribute(kCodingAttribute, coding);
    BeginSection();
    // The mark goes to whichever section is written first, as each of the three before Actual may
    // be absent.
    if (first) AddRowMark(kEquationsMark);
    first = false;
    writer();
    EndSection();
  };
  if (r.hasCoxEquation != 0) section("Cox", [this] { WriteCoxEquation(); });
  if (r.analysisCoding == 0) section("Coded", [this] { WriteCodedEquation(); });
  // A real equation counts as present only with at least one row and one coefficient.
  if (r.realEquation.GetRowCount() > 0 && r.realEquation.GetCoefficientCount() > 0)
    section("Real", [this] { WriteRealEquation(); });
  section("Actual", [this] { WriteActualEquation(false); });
}

std::string OoBasicAnovaReport::LogitEquationText() const {
  const OoTransform& t = m_results->transform;
  const std::string& name = m_results->responseName;
  // The lower limit is subtracted in the formula, so its sign is folded into the operator. For a
  // response Y with limits 5 and 95 the result is " = Ln[(Y - 5.00)/(95.00 - Y)] ="; a lower limit
  // of -5 gives "(Y + 5.00)". Values below 3e-12, zero included, take the plus form.
  const std::string lower = t.parameter1 >= 3e-12 ? (boost::format(" - %4.2f") % t.parameter1).str()
                                                  : (boost::format(" + %4.2f") % std::fabs(t.parameter1)).str();
  return " = Ln[(" + name + lower + ")/(" + (boost::format("%4.2f") % t.parameter2).str() + " - " + name + ")] =";
}

// Writes the left-hand side of an equation. The caller passes the item number: 702 for the coded
// equation, 703 for the actual one and 729 for the real and Cox ones.
void OoBasicAnovaReport::WriteEquationResponse(int item) {
  const OoTransform& t = m_results->transform;
  const std::string s = t.FormatName(m_results->responseName, 1);
  const bool logit = t.kind == kTransformLogit;
  if (!IsRowVisible()) return;
  BeginRow();
  // XML receives a single cell, where a logit response is represented by its whole formula. Other
  // streams get an indent cell, the transformed name and then either the formula or an equals
  // sign.
  if (GetStream()->IsXmlStream()) {
    WriteRichText(logit ? LogitEquationText() : s, item, -1);
  } else {
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteEmptyCell(true);
    WriteRichText(s, item, -1);
    SetAlignment(OoCellFormat::kAlignLeft);
    if (logit)
      WriteRichText(LogitEquationText(), item, -1);
    else
      WriteText(" =", -1, -1);
  }
  EndRow();
}

// Writes the fitted equation with one coefficient per row. Only row 0 is read, and noise is
// cleared against the same largest coefficient as in the coefficient table.
void OoBasicAnovaReport::WriteCodedEquation() {
  OoExportStream& stream = *GetStream();
  const AnovaResults& r = *m_results;
  SetColumnCount(2);
  stream.SetRowElement(kEquationTermRow);
  SetAlignment(OoCellFormat::kAlignLeft);
  SetStyle(kBold, true);
  WriteSpanningText(" " + EquationTitle(1), 2, -1, -1);
  NextRow();
  WriteEquationResponse(702);
  const std::vector<double> coefficients = r.fittedEquation.GetRow(0);
  const double largest = LargestCoefficient();
  const int intercept = r.modelMatrixShape.interceptColumn;
  const bool xml = stream.IsXmlStream();
  for (int k = 0; k < static_cast<int>(coefficients.size()); ++k) {
    if (!IsRowVisible()) continue;
    BeginRow();
    SetStyle(0, true);
    WriteEmptyCell(true);
    SetAlignment(OoCellFormat::kAlignRight);
    SetNumberFormat(kSignedAutomatic);
    // k indexes the coefficients directly, intercept included, unlike the running term number used
    // in WriteEquationTable.
    WriteNumber(ZeroNegligible(coefficients[static_cast<std::size_t>(k)], largest), k == intercept ? 688 : 689, k);
    SetAlignment(OoCellFormat::kAlignLeft);
    // The intercept stands alone; other rows add the term's text, with a multiplication sign in
    // front except on an XML stream.
    if (k != intercept) {
      std::string text = r.fittedEquation.GetEquationText(k, false, false);
      ConvertPowersToMarkup(text);
      WriteRichText((xml ? "" : " * ") + text, 690, k);
    }
    EndRow();
  }
  // The loop has switched to the signed format, which must not reach the tables that follow.
  SetNumberFormat(m_format);
  NextRow();
  EndTable();
}

// Writes the equation in real components or in actual units. Reasons to withhold it are checked in
// order: predictions that differ from the coded equation, aliased terms, a missing hierarchy and
// too many categoric equations. The first that applies is written in place of the equation.
void OoBasicAnovaReport::WriteActualEquation(bool real) {
  OoExportStream& stream = *GetStream();
  const AnovaResults& r = *m_results;
  SetColumnCount(2);
  stream.SetRowElement(kEquationTermRow);
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteSpanningText(" " + EquationTitle(real ? 3 : 0), 2, 691, -1);
  NextRow();
  SetStyle(0, true);
  const char* u = real ? "Real" : "Actual";

  // Comes first and returns, so none of the later messages is added to this one.
  if (r.equationsAgree == 0) {
    std::vector<std::string> lines;
    if (real || m_hasMixture) {
      lines.push_back(
          (boost::format(m_mixtureProcess
                             ? " For certain reduced Mixture-Process models, the %s equations do not give the same"
                             : " For certain reduced Mixture models with higher order terms, the %s equations do not "
                               "give the same") %
           u)
              .str());
      lines.push_back(" predictions as the pseudo/coded equations. Please select more terms in your model.");
      // The advice to change the coding appears for the actual equation of a mixture design, not
      // for the real one.
      if (!real)
        lines.push_back(" Or click on Transform and select \"Real\" or \"Actual\" for \"Coding for Analysis\".");
    } else {
      lines.push_back(
          " For the selected model, the Actual equations do not give the same predictions as the coded equations.");
    }
    for (const std::string& line : lines) WriteLine(line, 692, -1);
    NextRow();
    return;
  }

  // True when the requested equation is in the units of the analysis itself: coding 2 with actual
  // or coding 1 with real. Aliased terms then do not withhold the equation.
  const bool inAnalysisCoding = (r.analysisCoding == 2 && !real) || (r.analysisCoding == 1 && real);
  if (r.aliasedTerm != 0 && !inAnalysisCoding) {
    WriteLine(" Not available for aliased models.", 693, kNoIndex);
    NextRow();
  } else if (IsBlockedByHierarchy(real)) {
    SetAlignment(OoCellFormat::kAlignCenter);
    WriteLine(" Not available, because this model is not hierarchical.", 767, kNoIndex);
    WriteLine(real && m_mixtureProcess ? " Only hierarchical models are scale independent and can be translated into "
                                         "real or actual units."
                                       : " Only hierarchical models are scale independent and can be translated into "
                                         "actual units.",
              767, kNoIndex);
    NextRow();
  } else if (HasTooManyCategoricEquations()) {
    WriteLine((boost::format(" Not available, because this model contains more than %d categorical equations.") %
               GetMathPrefs().GetInt(OoMathPrefs::kMaxCategoricalEqns))
                  .str(),
              768, kNoIndex);
    WriteLine(" This limit can be increased in the preferences.", 768, kNoIndex);
    NextRow();
  } else {
    // Covers a non-hierarchical model that IsBlockedByHierarchy let through. The caution is
    // written above the equation and does not replace it.
    if (!real && r.hierarchical == 0 && r.analysisCoding != 2) {
      SetStyle(kBold, true);
      for (const char* line : {"Using this non-hierarchical polynomial regression model (it excludes hierarchically",
                               "inferior terms) is not recommended. Measures of goodness of fit and the predicted",
                               "response values may be not be the same as those from the coded equation. All",
                               "analysis within the software is based on the coded equation."})
        WriteLine(line, -1, -1);
      SetStyle(0, true);
      NextRow();
    }
    // Like the caution above, this warning leaves the equation in place; the coefficients it calls
    // unreliable are still written below.
    if ((real ? r.realLeverageWarning : r.actualLeverageWarning) != 0) {
      NextRow();
      SetStyle(kBold, true);
      const std::string blanks(15, ' ');
      WriteHatMatrixRankHeading();
      WriteLine(blanks + "The numerical coefficients for this model are not reliable.", 582, kNoIndex);
      WriteLine(blanks + "Please select another model.", 582, kNoIndex);
      if (m_hasMixture) WriteMixtureLeverageHints(SuggestsSlackModel(), 582, kNoIndex);
      SetStyle(kBold, true);
      NextRow();
    }
    WriteEquationTable(real ? r.GetRealEquation() : r.GetActualEquation(), real, r.modelMatrixShape.interceptColumn);
    EndTable();
  }
}

// The checks must precede CoxEquationTable, which dereferences coxEquation and builds a model
// space from m_design.
void OoBasicAnovaReport::WriteCoxEquation() {
  const AnovaResults& r = *m_results;
  if (r.hasCoxEquation == 0 || r.coxEquation == nullptr || r.coxEquation->terms.terms.empty() || !m_design) return;
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignCenter);
  WriteLine(" " + EquationTitle(-2), -1, -1);
  NextRow();
  // Passing true selects the item numbers of real components, and index 0 makes the first Cox
  // coefficient the intercept.
  WriteEquationTable(CoxEquationTable(), true, 0);
}

// Puts the Cox coefficients into the table type of the other equations, so that WriteEquationTable
// can print them as well. The caller must make sure that coxEquation is not null.
OoAnovaTableData OoBasicAnovaReport::CoxEquationTable() const {
  const OoCoxEquation& cox = *m_results->coxEquation;
  OoFloatArray coefficients;
  coefficients.assign(cox.coefficients.begin(), cox.coefficients.end());
  return OoAnovaTableData(coefficients, cox.terms, OoModelSpace(m_design));
}

// Writes one equation per table row, each preceded by its categoric levels when there are several
// rows. The same code serves the actual, real and Cox equations; the flag and the intercept index
// only change item numbers and which coefficient stands without a term.
void OoBasicAnovaReport::WriteEquationTable(const OoAnovaTableData& table, bool real, int interceptIndex) {
  const int levelItem = real ? 700 : 696, coefficientItem = real ? 699 : 695, termItem = real ? 701 : 697;
  const int responseItem = real ? 729 : 703;
  std::vector<std::string> names;
  for (const std::string& label : m_factorLabels) {
    // Drops the letter in front of the first dash: "A-Temperature" becomes "Temperature" and
    // "B-Pre-heat" becomes "Pre-heat". A label without a dash is kept whole.
    const std::size_t dash = label.find('-');
    names.push_back(dash == std::string::npos ? label : label.substr(dash + 1));
  }
  const bool xml = GetStream()->IsXmlStream();
  const OoSortableArray<short>& categoric = table.GetCategoricFactors();
  // Numbers the terms across all equations and is not reset per row. With two equations of four
  // coefficients and the intercept at 0, the terms get 0 to 2 and then 3 to 5.
  int j = 0;
  for (int k = 0; k < table.GetRowCount(); ++k) {
    // A single equation holds for the whole model, so it needs no lines naming the categoric
    // levels.
    if (table.GetRowCount() > 1) {
      for (std::size_t l = 0; l < categoric.size(); ++l) {
        if (!IsRowVisible()) continue;
        const int factor = categoric[l];
        BeginRow();
        SetStyle(0, true);
        WriteEmptyCell(true);
        SetAlignment(OoCellFormat::kAlignRight);
        WriteRichText(factor < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(factor)] : "", 571,
                      static_cast<int>(l));
        SetAlignment(OoCellFormat::kAlignCenter);
        const int level = table.GetCategoricLevel(k, static_cast<int>(l));
        // Without a design there are no level names, and the level number is written as text.
        WriteText(m_design ? m_design->GetFactor(factor)->GetLevelName(level) : std::to_string(level), levelItem,
                  static_cast<int>(l));
        EndRow();
      }
    }
    WriteEquationResponse(responseItem);
    const std::vector<double> coefficients = table.GetRow(k);
    for (int c = 0; c < static_cast<int>(coefficients.size()); ++c) {
      if (!IsRowVisible()) {
        // A hidden term still uses up its number, so the numbering of the visible ones stays the
        // same.
        if (c != interceptIndex) ++j;
        continue;
      }
      BeginRow();
      SetStyle(0, true);
      WriteEmptyCell(true);
      SetAlignment(OoCellFormat::kAlignRight);
      SetNumberFormat(kSignedAutomaticLong);
      WriteNumber(coefficients[static_cast<std::size_t>(c)], c == interceptIndex ? 694 : coefficientItem, j);
      if (c != interceptIndex) {
        SetAlignment(OoCellFormat::kAlignLeft);
        std::string text = table.GetEquationText(c, true, false);
        ConvertPowersToMarkup(text);
        WriteRichText((xml ? "" : " * ") + text, termItem, j);
        ++j;
      }
      EndRow();
    }
    SetNumberFormat(m_format);
    NextRow();
  }
}

// ---------------------------------------------------------------- treatment means

void OoBasicAnovaReport::WriteTreatmentMeans(double x) {
  const AnovaResults& r = *m_results;
  const std::size_t n = r.treatments.size();
  // Too few means or no treatments writes nothing at all. Past this point treatmentMeans can be
  // indexed by treatment without a check; the standard errors have no such guarantee and are
  // checked per row.
  if (r.treatmentMeans.size() < n || n == 0) return;
  SetColumnCount(7);
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignCenter);
  WriteLine(" Treatment Means (Adjusted, If Necessary)", -1, -1);
  for (const auto& [top, bottom] : {std::pair{"Estimated", "Standard"}, std::pair{"Mean", "Error"}}) {
    if (!IsRowVisible()) continue;
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteEmptyCell();
    WriteText(top, 534, kNoIndex);
    WriteEmptyCell();
    WriteText(bottom, 535, kNoIndex);
    EndRow();
  }
  // The treatment names come from the levels of the first factor, so treatment i is taken to be
  // level i of that factor. Without a design or a factor only the number is shown.
  const OoFactor* factor = m_design && m_design->GetFactorCount(true) > 0 ? m_design->GetFactor(0) : nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    if (!IsRowVisible()) continue;
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    const std::string level = factor ? factor->GetLevelName(static_cast<int>(i)) : std::string();
    // Numbers start at 1 for the reader: index 0 with level "Low" is written as "1-Low".
    WriteRichText((boost::format("%d-") % (i + 1)).str() + level, 528, static_cast<int>(i));
    SetAlignment(OoCellFormat::kAlignRight);
    // An entry of 0 marks a treatment without an estimate, and its row shows "Aliased" in place of
    // mean and error.
    if (r.treatments[i] != 0) {
      SetNumberFormat(m_format);
      WriteNumber(r.treatmentMeans[i], 534, static_cast<int>(i));
      WriteEmptyCell();
      WriteNumber(i < r.treatmentStdErrors.size() ? r.treatmentStdErrors[i] : kMissingValue, 535, static_cast<int>(i));
    } else {
      WriteText("Aliased", -1, -1);
    }
    EndRow();
  }
  NextRow();
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignCenter);
    WriteEmptyCell();
    WriteText("Mean", 529, kNoIndex);
    WriteEmptyCell();
    WriteText("Standard", 530, kNoIndex);
    // Rich-text code 6 is subscript, for the 0 of H0, and code 1 is bold, the style of the rest of
    // the heading.
    WriteRichText("t for H" + MakeRichCode(6, true) + "0" + MakeRichCode(1, true), 531, kNoIndex);
    WriteEmptyCell();
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignCenter);
    WriteText("Treatment", 536, kNoIndex);
    WriteText("Difference", 529, kNoIndex);
    WriteText("df", 532, kNoIndex);
    WriteText("Error", 530, kNoIndex);
    WriteText("Coeff=0", 531, kNoIndex);
    WriteText("Prob > |t|", 533, kNoIndex);
    EndRow();
  }
  // The largest mean in magnitude serves as the yardstick for rounding noise in the differences
  // below.
  double scale = 0.0;
  for (std::size_t i = 0; i < n; ++i)
    if (!IsMissing(r.treatmentMeans[i])) scale = std::max(scale, std::fabs(r.treatmentMeans[i]));
  const int df = r.residual.df;
  // Index of the comparison. It advances for hidden rows but not for skipped pairs, so four usable
  // treatments give the indices 0 to 5.
  int j = 0;
  for (std::size_t a = 0; a < n; ++a) {
    // Starting at a + 1 takes each pair once and never compares a treatment with itself.
    for (std::size_t b = a + 1; b < n; ++b) {
      // Besides leaving out aliased treatments, this keeps zero out of the divisions in the
      // standard error.
      if (r.treatments[a] <= 0 || r.treatments[b] <= 0) continue;
      double d = r.treatmentMeans[a] - r.treatmentMeans[b];
      // With a largest mean of 100, a difference of 1e-10 is 1e-12 of it and becomes 0, while 1e-9
      // is kept. The test on scale avoids a division by zero when all means are 0.
      if (scale > 0.0 && std::fabs(d) / scale < 3e-12) d = 0.0;
      if (IsRowVisible()) {
        BeginRow();
        SetStyle(0, true);
        SetAlignment(OoCellFormat::kAlignCenter);
        WriteText((boost::format(" %2hd vs %2hd") % static_cast<short>(a + 1) % static_cast<short>(b + 1)).str(), 536,
                  j);
        SetNumberFormat(m_format);
        WriteNumber(d, 529, j);
        WriteInteger(df, 532, j);
        // Without residual degrees of freedom there is no test, and the row ends after its df
        // cell.
        if (df != 0) {
          // x acts as the error variance of one observation, and the treatment entries as the
          // numbers of observations. With 4 observations each and x = 2 the result is sqrt((0.25 +
          // 0.25) * 2) = 1.
          const double e = std::sqrt((1.0 / r.treatments[a] + 1.0 / r.treatments[b]) * x);
          const auto [t, p] = MakeTTest(d, e, df);
          WriteNumber(e, 530, j);
          WriteNumber(t, 531, j);
          WriteNumber(p, 533, j, FormatPValue(p));
        }
        EndRow();
      }
      ++j;
    }
  }
  EndTable();
}

// ---------------------------------------------------------------- mixture effects

namespace {

constexpr int kGradientsMark = 3348;
constexpr int kComponentEffectSection = 79;
constexpr int kDirectionAttribute = 80;
constexpr int kBasePointRow = 81;
constexpr int kBasePointValue = 82;
constexpr int kComponentEffectHeadRow = 83;
constexpr int kComponentEffectRow = 84;
constexpr int kAdjustedSection = 86;
constexpr int kAdjustedHeadRow = 87;
constexpr int kAdjustedRow = 88;
constexpr int kContentItem = 65534;

// Direction indices of the component-effect arrays.
constexpr int kCoxDirection = 0;
constexpr int kPiepelDirection = 1;
constexpr int kOrthogonalDirection = 2;

// Reads one value per direction and component, giving missing when either index is out of range.
// The effect rows can therefore run over all factor labels even when an array is shorter or a
// direction is absent.
double At(const OoFloatArrayArray& arrays, int direction, std::size_t k) {
  const auto d = static_cast<std::size_t>(direction);
  return d < arrays.size() && k < arrays[d].size() ? arrays[d][k] : kMissingValue;
}

std::string ApproxTHeader() { return " Approx t for H" + MakeRichCode(6, true) + "0" + MakeRichCode(1, true); }

}  // namespace

// Converts a stored base point to real or actual components. Stored points are in pseudo
// components, as WriteCoxEstimates prints them unconverted under that heading. Without a design,
// or for an empty point, the input comes back unchanged.
OoFloatArray OoBasicAnovaReport::ConvertBasePoint(const OoFloatArray& point, int mixtureCoding) const {
  OoFloatArray out;
  if (m_design == nullptr || point.empty()) return point;
  const OoModelSpace space(m_design);
  const OoUnitsSpec target(kCodingActual, mixtureCoding, kCodingCoded, false);
  space.ConvertPoint(out, point, target, nullptr);
  return out;
}

void OoBasicAnovaReport::WriteBasePointRows(const OoFloatArray& values, int item) {
  // At least 1, because a step of 0 would keep the loop below from ending.
  const std::size_t perRow = static_cast<std::size_t>(std::max(1, m_basePointValuesPerRow));
  // Ten values at eight per row give a row from 0 to 7 and a second one with 8 and 9. The cell
  // index is the position in the whole point, not in the row, and a negative item is written with
  // index -1.
  for (std::size_t first = 0; first < values.size(); first += perRow) {
    if (!IsRowVisible()) continue;
    BeginRow();
    SetStyle(0, true);
    SetNumberFormat(kSignedAutomaticLong);
    SetAlignment(OoCellFormat::kAlignRight);
    for (std::size_t k = first; k < std::min(values.size(), first + perRow); ++k)
      WriteNumber(values[k], item, item < 0 ? -1 : static_cast<int>(k));
    EndRow();
  }
  SetNumberFormat(m_format);
}

// Writes one base point in three codings and then the Cox coefficients with their tests. The
// styles are set again after each group of rows, since WriteBasePointRows clears bold.
void OoBasicAnovaReport::WriteCoxEstimates() {
  const AnovaResults& r = *m_results;
  if (r.hasCoxEquation == 0 || r.coxEquation == nullptr || r.coxEquation->terms.terms.empty()) return;
  const OoCoxEquation& cox = *r.coxEquation;
  BeginSection();
  SetColumnCount(7);
  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignCenter);
  WriteLine((boost::format(" Parameter Estimates for %s Cox Model in Terms of Real Components:") % r.modelText).str(),
            -1, -1);
  WriteLine(" Base Point in Terms of Real Components:", -1, -1);
  SetNumberFormat(m_format);
  WriteBasePointRows(ConvertBasePoint(cox.referenceBlend, kCodingReal), -1);
  SetStyle(kBold, true);
  WriteLine(" Base Point in Terms of Actual Components:", -1, -1);
  WriteBasePointRows(ConvertBasePoint(cox.referenceBlend, kCodingActual), -1);
  SetStyle(kBold, true);
  WriteLine(" Base Point in Terms of Pseudo Components:", -1, -1);
  WriteBasePointRows(cox.referenceBlend, -1);
  EndTable();
  EndSection();
  NextRow();

  BeginSection();
  SetColumnCount(7);
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteEmptyCell();
    WriteText("Cox", 534, kNoIndex);
    WriteText("Standard", 535, kNoIndex);
    WriteEmptyCell();
    WriteEmptyCell();
    WriteText("Gradient", 535, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Term", 528, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("Coefficient", 534, kNoIndex);
    WriteText("Error", 535, kNoIndex);
    WriteText("t Value", 531, kNoIndex);
    WriteText("Prob > |t|", 533, kNoIndex);
    WriteText("at Base Pt.", 535, kNoIndex);
    EndRow();
  }
  const int factorCount = m_design ? m_design->GetFactorCount(true) : 0;
  for (std::size_t i = 0; i < cox.coefficients.size(); ++i) {
    if (!IsRowVisible()) continue;
    const int index = static_cast<int>(i);
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteRichText(i < cox.names.size() ? cox.names[i] : std::string(), 528, index);
    SetAlignment(OoCellFormat::kAlignRight);
    SetNumberFormat(m_format);
    const double e = i < cox.stdErrors.size() ? cox.stdErrors[i] : kMissingValue;
    WriteNumber(cox.coefficients[i], 534, index);
    WriteNumber(e, 535, index);
    // Coefficient 0 is the intercept, so it gets an estimate and an error but neither a test nor a
    // gradient.
    if (i >= 1) {
      if (r.residual.df != 0) {
        const auto [t, p] = MakeTTest(cox.coefficients[i], e, r.residual.df);
        WriteNumber(t, 531, index);
        WriteNumber(p, 533, index, FormatPValue(p));
      } else {
        // Two empty cells stand in for t and its probability and keep the gradient in the last
        // column.
        WriteEmptyCell();
        WriteEmptyCell();
      }
      // Gradients exist for the linear terms only, which follow the intercept. With three factors,
      // coefficients 1 to 3 read coxEffects 0 to 2, and terms of higher order end after the
      // probability.
      if (index <= factorCount)
        WriteNumber(i - 1 < cox.coxEffects.size() ? cox.coxEffects[i - 1] : kMissingValue, 535, index - 1);
    }
    EndRow();
  }
  NextRow();
  EndTable();
  EndSection();
}

// Writes a section per direction with its base point, a two-row heading and one row per component.
// A display in U_Pseudo coding gets a small extra table in front.
void OoBasicAnovaReport::WriteComponentEffects() {
  OoExportStream& stream = *GetStream();
  const AnovaResults& r = *m_results;
  AddRowMark(kGradientsMark);
  stream.SetRowElement(kNoRowElement);
  SetNumberFormat(m_format);
  const OoFloatArray& stored = r.componentEffectsBasePoint;
  const OoFloatArray real = ConvertBasePoint(stored, kCodingReal);
  const bool xml = stream.IsXmlStream();
  constexpr double kFloor = 7.416913333333334e-297;
  const double tolerance = std::sqrt(3e-12);
  // Tells whether a component makes up the whole blend at the base point, within sqrt(3e-12),
  // about 1.7e-6. Its gradient cells are then left empty, while effect and test values are still
  // written.
  auto atOne = [&](std::size_t k) {
    return k < real.size() && !IsMissing(real[k]) && IsNearlyEqual(real[k], 1.0, tolerance, true, kFloor);
  };

  if (GetMixtureDisplayCoding() == kCodingUPseudo) {
    WriteLine("Constraint Region Bounded Component Effects for Piepel Direction", -1, -1);
    WriteLine("             Gradient", -1, -1);
    if (IsRowVisible()) {
      BeginRow();
      WriteText("Component", -1, -1);
      WriteText("in U_Pseudo", -1, -1);
      EndRow();
    }
    for (std::size_t k = 0; k < m_factorLabels.size(); ++k) {
      if (!IsRowVisible()) continue;
      BeginRow();
      WriteRichText(m_factorLabels[k], -1, -1);
      const double g = At(r.pseudoSlopes, kPiepelDirection, k);
      // Converts the pseudo slope for display: 0.5 is shown as -1.0. A missing slope is passed on
      // unscaled, so that it can still be recognised as missing.
      WriteNumber(IsMissing(g) ? g : -2.0 * g, -1, -1);
      EndRow();
    }
    WriteLine("In this table signs on the gradients in reals are opposite of the gradients observed on the graphs", -1,
              -1);
    WriteLine("when using U_Pseudo coding. The highs and lows are inverted by using U_Pseudo coding.", -1, -1);
  }

  const bool showOrthogonal = GetMathPrefs().GetFlag(OoMathPrefs::kShowOrtho);
  // Sets the printing order Piepel, Cox, Orthogonal, which differs from the order of the array
  // indices (1, 0, 2). The name also goes into the section attribute and the title.
  const struct {
    int direction;
    const char* name;
  } directions[] = {{kPiepelDirection, "Piepel"}, {kCoxDirection, "Cox"}, {kOrthogonalDirection, "Orthogonal"}};
  for (const auto& [direction, name] : directions) {
    const auto d = static_cast<std::size_t>(direction);
    if (d >= r.componentEffects.size() || r.componentEffects[d].empty()) continue;
    // The preference hides the orthogonal table even when its values are present.
    if (direction == kOrthogonalDirection && !showOrthogonal) continue;
    const bool piepel = direction == kPiepelDirection;
    NextRow();
    stream.SetSectionElement(kComponentEffectSection);
    stream.AddAttribute(kDirectionAttribute, name);
    BeginSection();
    SetColumnCount(7);

    if (direction != kOrthogonalDirection) {
      SetStyle(kBold, true);
      WriteLine(piepel ? " Base Point in Terms of Pseudo Components:" : " Base Point in Terms of Real Components:", -1,
                -1);
      stream.SetRowElement(kBasePointRow);
      // Piepel shows the point as stored, in pseudo components, and Cox shows it converted to
      // reals, matching the heading written above.
      const OoFloatArray& point = piepel ? stored : real;
      // In XML the point becomes one element with a child per value and is not split into rows.
      // The element is opened by hand inside a row whose own element name has been blanked.
      if (xml) {
        // Kept so that the row element name can be put back once the point is written; the rows
        // that follow would otherwise go out without it.
        const OoExportStream::ElementText noted = stream.GetRowElementText();
        stream.SetRowElementName(std::string(), false);
        stream.BeginRow();
        stream.ClearAttributes();
        // The attribute mode is on only around the base point element, and the coding attribute is
        // added before the element opens.
        stream.SetAttributeMode(true);
        stream.AddAttribute(kCodingAttribute, piepel ? "Pseudo" : "Real");
        stream.BeginElementById(kBasePointRow);
        for (std::size_t k = 0; k < point.size(); ++k) {
          stream.ClearAttributes();
          stream.BeginElementById(kBasePointValue);
          stream.WriteNumberCell(point[k], kContentItem, -1, std::string(), false);
          stream.EndElement();
        }
        stream.EndElement();
        stream.SetAttributeMode(false);
        stream.EndRow();
        stream.SetRowElementName(noted.text, false);
      } else {
        WriteBasePointRows(point, 646);
      }
      NextRow();
    }

    SetStyle(kBold, true);
    WriteLine((boost::format("  Constraint Region Bounded Component Effects for %s Direction") % name).str(), -1, -1);
    stream.SetRowElement(kComponentEffectHeadRow);
    if (IsRowVisible()) {
      BeginRow();
      SetStyle(kBold, true);
      SetAlignment(OoCellFormat::kAlignRight);
      WriteEmptyCell();
      WriteText("Gradient", -1, -1);
      WriteText("Component", -1, -1);
      WriteText("Gradient", -1, -1);
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteRichText(ApproxTHeader(), -1, -1);
      // Only the Piepel table has this extra column, for the gradient in pseudo components.
      if (piepel) {
        WriteEmptyCell();
        SetAlignment(OoCellFormat::kAlignRight);
        WriteText("Gradient", -1, -1);
      }
      EndRow();
    }
    if (IsRowVisible()) {
      BeginRow();
      SetStyle(kBold, true);
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteText("Component", -1, -1);
      SetAlignment(OoCellFormat::kAlignRight);
      for (const char* text : {"in Reals", "Effect", "Std Error", "Gradient=0", "Prob > |t|"}) WriteText(text, -1, -1);
      if (piepel) WriteText("in Pseudo", -1, -1);
      EndRow();
    }
    stream.SetRowElement(kComponentEffectRow);
    for (std::size_t k = 0; k < m_factorLabels.size(); ++k) {
      if (!IsRowVisible()) continue;
      const int index = static_cast<int>(k);
      BeginRow();
      SetStyle(0, true);
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteRichText(m_factorLabels[k], 664, index);
      SetAlignment(OoCellFormat::kAlignRight);
      SetNumberFormat(m_format);
      const double slope = At(r.componentSlopes, direction, k);
      if (atOne(k))
        WriteEmptyCell();
      else
        WriteNumber(slope, 665, index);
      WriteNumber(At(r.componentEffects, direction, k), 666, index);
      // Three empty cells replace error, t and probability, so that the pseudo gradient of the
      // Piepel table stays under its heading.
      if (r.residual.df < 1) {
        WriteEmptyCell();
        WriteEmptyCell();
        WriteEmptyCell();
      } else {
        const double e = At(r.componentEffectStdErrors, direction, k);
        const auto [t, p] = MakeTTest(slope, e, r.residual.df);
        WriteNumber(e, 668, index);
        WriteNumber(t, 669, index);
        WriteNumber(p, 670, index, FormatPValue(p));
      }
      if (piepel) {
        if (atOne(k))
          WriteEmptyCell();
        else
          WriteNumber(At(r.pseudoSlopes, kPiepelDirection, k), 671, index);
      }
      EndRow();
    }
    EndSection();
    EndTable();
    // Clears the section element and the direction attribute, so that neither is carried into
    // whatever is written next.
    stream.SetSectionElement(kNoRowElement);
    stream.ClearAttributes();
  }
}

void OoBasicAnovaReport::WriteAdjustedComponentEffects() {
  // Tied to the same preference as the orthogonal table of WriteComponentEffects, so both appear
  // or vanish together.
  if (!GetMathPrefs().GetFlag(OoMathPrefs::kShowOrtho)) return;
  OoExportStream& stream = *GetStream();
  const AnovaResults& r = *m_results;
  stream.SetSectionElement(kAdjustedSection);
  BeginSection();
  SetColumnCount(7);
  // The two blank lines are written without a row element; the heading element is set only after
  // them.
  stream.SetRowElement(kNoRowElement);
  NextRow();
  NextRow();
  stream.SetRowElement(kAdjustedHeadRow);
  SetStyle(kBold, true);
  WriteLine("  Range Adjusted Component Effects for Orthogonal Direction", -1, -1);
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteEmptyCell();
    WriteText("Adjusted", 10401, kNoIndex);
    WriteText("Adjusted", 675, kNoIndex);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteRichText(ApproxTHeader(), 676, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Component", 672, kNoIndex);
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("Effect", 10401, kNoIndex);
    WriteText("Std Error", 675, kNoIndex);
    WriteText("Effect=0", 676, kNoIndex);
    WriteText("Prob > |t|", 677, kNoIndex);
    EndRow();
  }
  stream.SetRowElement(kAdjustedRow);
  // The rows follow anovaRows, and the adjusted effects and their errors are read at the same
  // position. An array that is too short gives missing values, not a read past its end.
  for (std::size_t i = 0; i < r.anovaRows.size(); ++i) {
    if (!IsRowVisible()) continue;
    const OoRegressionTerm& term = *r.anovaRows[i];
    const int index = static_cast<int>(i);
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteRichText(term.GetName(true, -1), 672, index);
    SetAlignment(OoCellFormat::kAlignRight);
    // An aliased term shows a single word in place of its figures, yet keeps its index, so the
    // later rows stay in step with the arrays.
    if (term.IsAliased(-1)) {
      WriteText("ALIASED", -1, -1);
    } else {
      SetNumberFormat(m_format);
      const double effect = i < r.adjustedEffects.size() ? r.adjustedEffects[i] : kMissingValue;
      const double e = i < r.adjustedEffectStdErrors.size() ? r.adjustedEffectStdErrors[i] : kMissingValue;
      WriteNumber(effect, 10401, index);
      WriteNumber(e, 675, index);
      if (r.residual.df != 0) {
        const auto [t, p] = MakeTTest(effect, e, r.residual.df);
        WriteNumber(t, 676, index);
        WriteNumber(p, 677, index, FormatPValue(p));
      }
    }
    EndRow();
  }
  EndSection();
  EndTable();
}
