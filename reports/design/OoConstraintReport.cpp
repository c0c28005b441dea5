/*
 * Builds three parallel lists of a design's linear constraints when the report is created, then
 * prints each constraint from one of them when the report is written. The helpers above the class
 * code do the unit conversion; Write reads the display codings, picks the list and number format
 * to match, and has ConstraintText spell out the middle column. Write relies on one position
 * meaning the same constraint in all three lists. The design is kept by pointer and read again
 * during a write, so it has to outlive the report.
 */
#include "reports/design/OoConstraintReport.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kConstraintsElement = 135;
constexpr int kDetailElement = 136;
constexpr int kHeadRowElement = 137;
constexpr int kRowElement = 138;
constexpr int kLowItem = 1088;
constexpr int kConstraintItem = 1089;
constexpr int kHighItem = 1090;
// Item of the right-hand cell when a row has one value instead of a low and high pair; kHighItem
// marks a true upper limit.
constexpr int kTotalItem = 1091;
// Largest 32-bit signed int, given as the index of the head cells. Constraint rows pass their
// position counted from 0 instead.
constexpr int kMaxIndex = 2147483647;
constexpr int kColumns = 3;
constexpr int kBold = 1;

std::string Letter(int index) { return FactorLetterToString(FactorLetterFromIndex(index)); }

std::string MixtureCodingText(int coding) {
  switch (coding) {
    case kCodingActual:
      return "Actual";
    case kCodingLPseudo:
      return "Pseudo";
    case kCodingReal:
      return "Real";
    case kCodingUPseudo:
      return "U_Pseudo";
    default:
      return "UNKNOWN";
  }
}

// Only two codings have a name for process factors, so a pseudo or real coding passed here gives
// UNKNOWN.
std::string ProcessCodingText(int coding) {
  switch (coding) {
    case kCodingActual:
      return "Actual";
    case kCodingCoded:
      return "Coded";
    default:
      return "UNKNOWN";
  }
}

// The check constraints turned to the sides of the constraints as entered and
// divided by the coding scale of their last factor.
DoubleConstraintList NormalizedCheckConstraints(const OoDesign& design) {
  // Taken by value, so the turning and dividing below leave the design's own constraints as they
  // are.
  OoConstraintList check = design.GetCheckConstraints();
  const OoConstraintList& entered = design.GetConstraintList();
  for (std::size_t j = 0; j < check.size(); ++j) {
    OoConstraint& c = check[j];
    // Check and entered constraints are paired by position. A check constraint past the end of the
    // entered list keeps its side, and so does one entered with sign 0.
    if (j < entered.size()) {
      if (entered[j].sign < 0.0)
        c.MakeAtMost();
      else if (entered[j].sign > 0.0)
        c.MakeAtLeast();
    }
    // Without a non-zero coefficient, or with the last one beyond the factors, there is no factor
    // to take a scale from, so the constraint stays undivided.
    const int last = c.LastNonZeroIndex();
    if (last < 0 || last >= design.GetFactorCount()) continue;
    const OoFactor& factor = *design.GetFactor(last);
    double scale = 1.0;
    double offset = 0.0;
    factor.GetCodingScaleOffset(factor.GetDefaultCoding(), kCodingActual, scale, offset);
    // A zero or non-finite scale would turn the coefficients into infinities, NaNs or zeros.
    if (scale == 0.0 || !std::isfinite(scale)) continue;
    // Coefficients and constant must be divided by the same number to describe the same boundary:
    // with scale 5, 2A + 5B against 10 becomes 0.4A + 1B against 2.
    for (double& coefficient : c) coefficient /= scale;
    c.constant /= scale;
  }
  return ToDoubleConstraints(check);
}

// The mixture total that divides a constraint's limit in real units; 0 when
// the constraint's limit stays as it is.
double RealUnitsDivisor(const OoDesign& design, const OoConstraint& c) {
  // Outside a combined design the one mixture total serves for every constraint. In a combined
  // design the first non-zero coefficient that is not the major component decides, and a process
  // factor there gives 0, which means no scaling.
  if (design.studyType != kStudyCombined) return design.GetMixtureTotal();
  for (std::size_t k = 0; k < c.size(); ++k) {
    if (c[k] == 0.0 || static_cast<int>(k) == c.majorComponent) continue;
    if (static_cast<int>(k) >= design.GetFactorCount()) return 0.0;
    const OoFactor& factor = *design.GetFactor(static_cast<int>(k));
    if (!factor.IsMixture()) return 0.0;
    // Factors of kind kFactorMixture belong to group 0 and other mixture factors to group 1; a
    // group number past the list gives 0.
    const int group = factor.kind == kFactorMixture ? 0 : 1;
    if (design.HasMixtureGroups())
      return group < static_cast<int>(design.GetMixtureGroups().size()) ? design.GetMixtureGroup(group).total : 0.0;
    return design.GetMixtureTotal();
  }
  return 0.0;
}

// Starts from the constraints as entered, not from the check constraints, unless the design has no
// mixture components; then there is no total to divide by and the check constraints are passed on.
DoubleConstraintList ScaledMixtureConstraints(const OoDesign& design) {
  if (!design.HasMixtureComponents()) return ToDoubleConstraints(design.GetCheckConstraints());
  OoConstraintList list = design.GetConstraintList();
  for (OoConstraint& c : list) {
    // Only the constant is divided and the coefficients stay: with a total of 200, a limit of 50
    // becomes 0.25.
    const double divisor = RealUnitsDivisor(design, c);
    // A total of 0 (a group summing to its major component) leaves the limit.
    if (divisor != 0.0 && !IsMissing(divisor)) c.constant /= divisor;
  }
  return ToDoubleConstraints(list);
}

// The first factor with a non-zero coefficient other than the constraint's
// major component; -1 when none.
int FirstFreeFactor(const DoubleConstraint& c) {
  for (std::size_t j = 0; j < c.size(); ++j)
    if (c[j] != 0.0 && static_cast<int>(j) != c.linkedMajorComponent) return static_cast<int>(j);
  return -1;
}

}  // namespace

// Lists and labels are fixed here. A constraint or factor name changed afterwards shows only in a
// new report, while the codings, formats and mixture total are read at each write.
OoConstraintReport::OoConstraintReport(const OoDesign& design)
    : m_actual(ToDoubleConstraints(design.GetConstraintList())),
      m_coded(NormalizedCheckConstraints(design)),
      m_scaled(ScaledMixtureConstraints(design)),
      m_design(&design) {
  for (int i = 0; i < design.GetFactorCount(); ++i) m_labels.push_back(":" + design.GetFactor(i)->name);
}

OoConstraintReport::~OoConstraintReport() = default;

std::string OoConstraintReport::ConstraintText(const DoubleConstraint& c, int digits) const {
  std::string text;
  int terms = 0;
  int single = -1;
  for (std::size_t j = 0; j < c.size(); ++j) {
    const int factor = static_cast<int>(j);
    // The major component goes in front of whatever has been collected so far and does not count
    // as a term, so its position does not matter. With B as major component and coefficients of 1
    // for A and C, the text grows from "A" to "B = A" to "B = A + C".
    if (c.zeroSum && factor == c.linkedMajorComponent) {
      text = Letter(factor) + " = " + text;
      continue;
    }
    const double e = c[j];
    if (e == 0.0) continue;
    // The first term carries its sign inside the number; later ones turn the sign into the
    // operator and print the absolute value. Coefficients 2 and -0.5 with 3 digits give " 2.000 *
    // A - 0.500 * B". A coefficient of exactly 1 is left out.
    if (terms == 0) {
      if (e != 1.0) text += FormatString("%6.*lf * ", digits, e);
    } else {
      text += e < 0.0 ? " - " : " + ";
      if (e != 1.0) text += FormatString("%5.*lf * ", digits, std::fabs(e));
    }
    text += Letter(factor);
    ++terms;
    single = factor;
  }
  // The name is added only where one factor stands alone, as in "B:Temperature"; with several
  // terms the letters have to do.
  if (terms == 1 && !c.zeroSum && single < static_cast<int>(m_labels.size()))
    text += m_labels[static_cast<std::size_t>(single)];
  return text;
}

void OoConstraintReport::Write(OoExportStream& stream, const OoRect& range) {
  const OoDesign& design = *m_design;
  const int processCoding = GetProcessDisplayCoding();
  const int mixtureCoding = GetMixtureDisplayCoding();
  const bool mixtureActual = mixtureCoding == kCodingActual;
  const OoFormat codedFormat = OoMathPrefs::GetCodedFormat();
  // In actual units the number format of factor 0 is used for all mixture rows, hence the check
  // that the design has a factor at all.
  const OoFormat mixtureFormat =
      mixtureActual && design.GetFactorCount() > 0 ? design.GetFactor(0)->GetNumberFormat(false) : codedFormat;
  const OoFormat processFormat = processCoding == kCodingActual ? OoFormat::General() : codedFormat;
  const bool mixture = design.HasMixtureComponents();
  const bool process = design.HasProcessFactors();
  const OoFormatSettings settings = GetFormatSettings();
  // Three decimals for the coefficients, unless the settings force exponential format; then their
  // precision applies, though the numbers are still printed in fixed notation.
  const int digits = settings.forceExponential ? settings.forcedPrecision : 3;

  ClearRowMarks();
  stream.SetDocumentElement(kConstraintsElement);
  BeginReport(stream, range);
  SetColumnCount(kColumns);
  stream.SetRowElement(kNoRowElement);
  SetNumberFormat(OoFormat(OoFormat::kAutomatic));

  SetStyle(kBold, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  if (IsRowVisible()) {
    BeginRow();
    WriteRichText("Design Constraints", -1, -1);
    EndRow();
  }
  NextRow();
  if (mixture && IsRowVisible()) {
    BeginRow();
    WriteRichText("Mixture Coding:", -1, -1);
    WriteRichText(MixtureCodingText(mixtureCoding), -1, -1);
    EndRow();
  }
  if (process && IsRowVisible()) {
    BeginRow();
    WriteRichText("Process Coding:", -1, -1);
    WriteRichText(ProcessCodingText(processCoding), -1, -1);
    EndRow();
  }
  NextRow();

  stream.SetSectionElement(kDetailElement);
  BeginSection();
  stream.SetRowElement(kHeadRowElement);
  if (IsRowVisible()) {
    BeginRow();
    WriteText("Low", kLowItem, kMaxIndex);
    WriteText("Constraint", kConstraintItem, kMaxIndex);
    WriteText("High", kHighItem, kMaxIndex);
    EndRow();
  }
  stream.SetRowElement(kRowElement);

  // Mixture rows have three sources: as entered for actual, divided by the total for real, and the
  // normalized check constraints for the pseudo codings. Process rows have only the first and last
  // of these.
  const DoubleConstraintList& mixtureList =
      mixtureActual ? m_actual : (mixtureCoding == kCodingReal ? m_scaled : m_coded);
  const DoubleConstraintList& processList = processCoding == kCodingActual ? m_actual : m_coded;
  const DoubleConstraintList* list = mixture ? &mixtureList : &processList;
  OoFormat format = mixture ? mixtureFormat : processFormat;
  const bool combined = design.studyType == kStudyCombined;
  const std::size_t count = list->size();
  for (std::size_t o = 0; o < count; ++o) {
    const DoubleConstraintList* chosen = list;
    if (combined && o < m_actual.size()) {
      // The entered constraint is asked whatever units are shown, so a row is classed as mixture
      // or process in the same way under every coding.
      const int j = FirstFreeFactor(m_actual[o]);
      if (j >= 0 && j < design.GetFactorCount()) {
        const bool component = design.GetFactor(j)->IsMixture();
        chosen = component ? &mixtureList : &processList;
        format = component ? mixtureFormat : processFormat;
      }
    }
    // The chosen list may be shorter than the one that set the count; such a position has nothing
    // to print.
    if (o >= chosen->size()) continue;
    const DoubleConstraint& c = (*chosen)[o];
    const int index = static_cast<int>(o);
    if (!IsRowVisible()) continue;
    BeginRow();
    SetAlignment(OoCellFormat::kAlignLeft);
    SetStyle(0, true);
    SetNumberFormat(format);
    // Equal limits mean an equation, so the low cell stays empty and the value appears once, on
    // the right.
    const bool equalLimits = c.low == c.high;
    if (c.zeroSum || equalLimits)
      WriteEmptyCell();
    else
      WriteNumber(c.low, kLowItem, index);
    WriteText(ConstraintText(c, digits), kConstraintItem, index);
    // A zero-sum constraint already reads as an equation, such as "C = A + B", and gets no limit
    // cell.
    if (!c.zeroSum) {
      if (equalLimits)
        WriteNumber(!mixtureActual && c.linkedMajorComponent == 0 ? 1.0 : c.high, kTotalItem, index);
      else
        WriteNumber(c.high, kHighItem, index);
    }
    EndRow();
  }

  // Closing row for the sum of the components, for example A+B+C with the total in actual units or
  // 1 in the others. With mixture groups no single total applies, so the row is left out.
  if (mixture && !design.HasMixtureGroups() && IsRowVisible()) {
    std::string letters;
    for (int j = 0; j < design.GetFactorCount(); ++j) {
      if (!design.GetFactor(j)->IsMixture()) continue;
      if (!letters.empty()) letters += "+";
      letters += Letter(j);
    }
    // One past the last entered constraint, so the row does not share an index with any of them.
    const int index = static_cast<int>(m_actual.size());
    BeginRow();
    SetStyle(0, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteEmptyCell();
    WriteText(letters, kConstraintItem, index);
    SetNumberFormat(mixtureFormat);
    WriteNumber(mixtureActual ? design.GetMixtureTotal() : 1.0, kTotalItem, index);
    EndRow();
  }
  EndSection();
  EndTable();
  EndReport();
}

std::unique_ptr<OoConstraintReport> CreateConstraintReport(const OoDesign& design) {
  return std::make_unique<OoConstraintReport>(design);
}
