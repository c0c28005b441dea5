/*
 * Holds the responses of a design with the inputs for power calculations and presents them as an
 * editable grid. Parallel arrays, one element per row, store the values, and a pair of maps ties
 * grid columns to attributes, so that the same cell code serves the short and the wide layouts.
 * Inputs not yet entered hold a sentinel that the getters turn into defaults. Edits pass through
 * SetCell, which checks delta and p-bar against each other and fills in the unset partner. The row
 * count must be set before rows are filled.
 */
#include "design/tables/OoResponseTable.h"

#include "numerics/ProportionSNR.h"
#include "design/object/OoDesign.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "foundation/export/OoTableCell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Interface elements and palette colours of the cell formats.
constexpr int kButtonShadowElement = 2;
constexpr int kWindowTextElement = 8;
constexpr int kGrayTextElement = 13;
constexpr int kRedColor = 5;

// Editor kinds of a cell format.
constexpr std::uint8_t kEditable = 0;
constexpr std::uint8_t kReadOnly = 1;

// Magnitudes below this count as zero for delta, sigma and p-bar.
constexpr double kTiny = 3e-12;
constexpr std::int32_t kUnsetSamples = kMissingInt;
constexpr const char* kProportionUnits = "proportion";

// The exact comparison works because the sentinel is assigned and never computed. Unset differs
// from missing: an unset value is shown as its default, a missing one stays missing.
bool IsUnset(double x) { return x == kResponseValueUnset; }

// Converts without a range check, so callers must have checked the row.
std::size_t At(std::int32_t row) { return static_cast<std::size_t>(row); }

struct HeaderLines {
  const char* first;
  const char* last;
};

// Indexed by attribute number, not by grid column, so the order of the entries must follow the
// attribute values. Two-line headers show both strings, one-line headers only the second.
constexpr HeaderLines kHeaders[] = {
    {"", "Name"},
    {"", "Units"},
    {"Response", "Type"},
    {"Diff. to detect", "Delta(\"Signal\")"},
    {"Est. Std. Dev.", "Sigma(\"Noise\")"},
    {"Samples", "per Run"},
    {"Proportion", "(p-bar)"},
    {"Run Variation", "(% of p-bar)"},
    {"Delta/Sigma", "(Signal/Noise Ratio)"},
};

std::string RowName(std::int32_t row) {
  char text[32];
  // Rows count from zero and names from one, so row 0 becomes "R1".
  std::snprintf(text, sizeof text, "R%d", static_cast<int>(row + 1));
  return text;
}

void Blank(OoCellFormat& format) {
  // Text, background and shade share one colour, which hides whatever value GetCell still delivers
  // for the cell.
  const OoColor shadow = UiElementColor(kButtonShadowElement);
  format.SetFlag(kReadOnly);
  format.SetTextColor(shadow);
  format.SetBackColor(shadow);
  format.SetShadeColor(shadow);
}

// Grey text marks a value that is a default and not an entry.
void Editable(OoCellFormat& format, bool grey) {
  format.SetFlag(kEditable);
  format.SetTextColor(UiElementColor(grey ? kGrayTextElement : kWindowTextElement));
}

}  // namespace

// ============================================================== construction

OoResponseTable::OoResponseTable(bool fromDesign, const OoDesign* design, std::int32_t count) {
  m_typeChoices.Add("Continuous", kContinuous);
  m_typeChoices.Add("Proportion", kProportion);
  UsePowerLayout();
  // The power layout fills the maps, but the grid starts with name and units alone until
  // SetPowerColumns shows the rest.
  m_columnCount = 2;
  m_headerLineCount = 1;

  const bool useDesign = fromDesign && design != nullptr;
  // Sizes the arrays before the loop below writes to them. Without a design the rows keep their
  // generated names and unset values.
  SetResponseCount(useDesign ? design->GetResponseCount() : std::max<std::int32_t>(count, 0));
  if (!useDesign) return;

  const bool splitPlot = design->randomizationKind == kSplitPlotRuns;
  for (std::int32_t row = 0; row < m_rowCount; ++row) {
    const OoResponseInfo& r = design->GetResponse(row)->Definition();
    const std::size_t i = At(row);
    m_names[i] = r.name;
    m_units[i] = r.units;
    m_samplesPerRun[i] = r.GetPropSamplesPerRun();
    m_types[i] = r.GetPowerResponseType();
    if (m_types[i] == kProportion) {
      // In a split-plot design a proportion row keeps its power inputs unset and does not turn on
      // the proportion layout.
      if (splitPlot) continue;
      m_proportionFlag = true;
      // Delta and p-bar are taken as a pair or not at all, as each is only valid in relation to
      // the other.
      if (!IsMissing(r.GetPropDelta()) && !IsMissing(r.GetPropGrandMean())) {
        m_deltas[i] = r.GetPropDelta();
        m_pBars[i] = r.GetPropGrandMean();
        m_runVariations[i] = r.GetPropRunVarPercent();
      }
    } else if (!IsMissing(r.delta) && !IsMissing(r.sigma)) {
      m_deltas[i] = r.delta;
      m_sigmas[i] = r.sigma;
    }
  }
}

OoResponseTable::~OoResponseTable() = default;

// ============================================================== rows and layout

void OoResponseTable::UsePowerLayout() {
  static constexpr int kPowerAttributes[] = {kName, kUnits, kDelta, kSigma, kSignalToNoise};
  // Both maps are cleared and refilled together so that they stay inverses and no column of the
  // wide layout lingers.
  m_columnAttributes.clear();
  m_attributeColumns.clear();
  for (int column = 0; column < 5; ++column) {
    m_columnAttributes[column] = kPowerAttributes[column];
    m_attributeColumns[kPowerAttributes[column]] = column;
  }
  m_columnCount = 5;
}

void OoResponseTable::UseProportionPowerLayout() {
  m_columnAttributes.clear();
  m_attributeColumns.clear();
  for (int column = 0; column < 9; ++column) {
    // In the wide layout column and attribute numbers coincide, so all nine attributes are shown
    // in their own order.
    m_columnAttributes[column] = column;
    m_attributeColumns[column] = column;
  }
  m_columnCount = 9;
}

// Resizes all the arrays together, which keeps a row index valid in each of them. Shrinking drops
// the last rows for good; growing again gives them fresh names and unset values.
void OoResponseTable::SetResponseCount(std::int32_t count) {
  count = std::max<std::int32_t>(count, 0);
  m_rowCount = count;
  // An unchanged size returns here, so repeated calls keep what was entered.
  if (static_cast<std::int32_t>(m_names.size()) == count) return;
  const auto oldSize = static_cast<std::int32_t>(m_names.size());
  const std::size_t n = At(count);
  m_names.resize(n);
  m_units.resize(n);
  m_deltas.resize(n, kResponseValueUnset);
  m_sigmas.resize(n, kResponseValueUnset);
  m_pBars.resize(n, kResponseValueUnset);
  m_runVariations.resize(n, kResponseValueUnset);
  m_samplesPerRun.resize(n, kUnsetSamples);
  m_types.resize(n, kContinuous);
  for (std::int32_t row = oldSize; row < count; ++row) {
    const std::size_t i = At(row);
    m_names[i] = RowName(row);
    m_units[i].clear();
    m_deltas[i] = m_sigmas[i] = m_pBars[i] = m_runVariations[i] = kResponseValueUnset;
    m_samplesPerRun[i] = kUnsetSamples;
    m_types[i] = kContinuous;
  }
}

// Switching the type replaces the row's power inputs, even if the type stays the same. Any text
// other than "Proportion" selects the continuous type.
void OoResponseTable::SetResponseType(std::int32_t row, const OoValue& value) {
  if (row < 0 || row >= static_cast<std::int32_t>(m_types.size())) return;
  const std::size_t i = At(row);
  if (value.ToString() == "Proportion") {
    m_types[i] = kProportion;
    // These are real starting values and not the sentinel, so the row no longer counts as unset.
    // They fit together: 0.5 with a delta of 0.1 spans 0.45 to 0.55.
    m_pBars[i] = 0.5;
    m_runVariations[i] = 2.0;
    m_deltas[i] = 0.1;
    m_sigmas[i] = kResponseValueUnset;
    m_samplesPerRun[i] = 50;
    m_units[i] = kProportionUnits;
  } else {
    m_types[i] = kContinuous;
    m_deltas[i] = m_sigmas[i] = m_pBars[i] = m_runVariations[i] = kResponseValueUnset;
    m_samplesPerRun[i] = kUnsetSamples;
    // Only the units text that the proportion type put there is removed; units typed by the user
    // survive.
    if (m_units[i] == kProportionUnits) m_units[i].clear();
  }
}

void OoResponseTable::SetPowerColumns(bool powerShown, bool resetTypes) {
  if (!powerShown) {
    // Narrowing the count is enough, because both layouts begin with name and units; the maps stay
    // as they are.
    m_columnCount = 2;
    m_headerLineCount = 1;
    return;
  }
  m_headerLineCount = 2;
  if (m_proportionFlag) {
    UseProportionPowerLayout();
  } else {
    UsePowerLayout();
    if (resetTypes)
      for (std::int32_t row = 0; row < m_rowCount; ++row) SetResponseType(row, OoValue("Continuous"));
  }
  // Leaves the values alone unless the arrays and the row count have come apart.
  SetResponseCount(m_rowCount);
}

int OoResponseTable::AttributeOfColumn(std::int32_t column) const {
  const auto it = m_columnAttributes.find(column);
  // The -1 for an unmapped column matches no case in the cell switches, so such a column does
  // nothing.
  return it == m_columnAttributes.end() ? -1 : it->second;
}

int OoResponseTable::ColumnOfAttribute(int attribute) const {
  const auto it = m_attributeColumns.find(attribute);
  return it == m_attributeColumns.end() ? -1 : it->second;
}

bool OoResponseTable::IsProportionRow(std::int32_t row) const {
  // The range check comes before the array access, so a row outside the table simply counts as not
  // proportion.
  return row >= 0 && row < static_cast<std::int32_t>(m_types.size()) && m_types[At(row)] == kProportion;
}

// ============================================================== values

double OoResponseTable::GetDelta(std::int32_t row) const {
  const double d = m_deltas[At(row)];
  if (IsUnset(d)) return IsProportionRow(row) ? 0.1 : 2.0;
  return d;
}

double OoResponseTable::GetSigma(std::int32_t row) const {
  // A proportion row has no sigma of its own; its noise follows from p-bar, the samples per run
  // and the run variation.
  if (IsProportionRow(row)) return kMissingValue;
  const double s = m_sigmas[At(row)];
  return IsUnset(s) ? 1.0 : s;
}

double OoResponseTable::GetPBar(std::int32_t row) const {
  if (!IsProportionRow(row)) return kMissingValue;
  const double p = m_pBars[At(row)];
  return IsUnset(p) ? 0.5 : p;
}

double OoResponseTable::GetRunVariation(std::int32_t row) const {
  if (!IsProportionRow(row)) return kMissingValue;
  const double r = m_runVariations[At(row)];
  return IsUnset(r) ? 2.0 : r;
}

std::int32_t OoResponseTable::GetSamplesPerRunOf(std::int32_t row) const { return m_samplesPerRun[At(row)]; }

double OoResponseTable::GetSignalToNoise(std::int32_t row) const {
  const double sigma = GetSigma(row);
  // Guards the division below. Proportion rows come through here too, so the missing value that
  // GetSigma returns for them must not compare below kTiny.
  if (sigma < kTiny) return 0.0;
  const double delta = GetDelta(row);
  if (!IsProportionRow(row)) {
    if (IsMissing(sigma) || IsMissing(delta)) return kMissingValue;
    // An untouched continuous row gives 2.0 / 1.0 = 2.
    return delta / sigma;
  }
  const double pBar = GetPBar(row);
  if (IsMissing(pBar) || IsMissing(delta)) return kMissingValue;
  return vqx::ProportionSNR(pBar, delta, GetSamplesPerRunOf(row), GetRunVariation(row), m_normalMethod, m_arcsineMethod,
                            m_logitMethod, m_varianceRatio)
      .GetRatio();
}

namespace {

// Fills a copy, so the stored values stay unset and the grid can still tell defaults from entries.
// A row without a type gets the continuous default.
OoFloatArray WithDefaults(const OoFloatArray& values, const std::vector<int>& types, double continuousDefault,
                          double proportionDefault) {
  OoFloatArray out(values);
  for (std::size_t i = 0; i < out.size(); ++i)
    if (IsUnset(out[i]))
      out[i] = i < types.size() && types[i] == OoResponseTable::kProportion ? proportionDefault : continuousDefault;
  return out;
}

}  // namespace

OoFloatArray OoResponseTable::GetDeltas() const { return WithDefaults(m_deltas, m_types, 2.0, 0.1); }
// Unlike GetSigma, this gives an unset sigma of a proportion row the value 1.0 and not a missing
// value.
OoFloatArray OoResponseTable::GetSigmas() const { return WithDefaults(m_sigmas, m_types, 1.0, 1.0); }
OoFloatArray OoResponseTable::GetPBars() const { return WithDefaults(m_pBars, m_types, 0.5, 0.5); }
OoFloatArray OoResponseTable::GetRunVariations() const { return WithDefaults(m_runVariations, m_types, 2.0, 2.0); }

bool OoResponseTable::HasUnsetPowerInputs() const {
  for (std::int32_t row = 0; row < m_rowCount; ++row) {
    const std::size_t i = At(row);
    // A delta that was entered settles the row, whatever the state of its companions.
    if (!IsUnset(m_deltas[i])) continue;
    if (IsUnset(m_sigmas[i])) return true;
    if (IsProportionRow(row) && IsUnset(m_pBars[i])) return true;
  }
  return false;
}

// ============================================================== grid

bool OoResponseTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  const int attribute = column < m_columnCount ? AttributeOfColumn(column) : -1;
  if (attribute < 0 || attribute > kSignalToNoise) return false;
  // Name and units have an empty first string, which puts their labels on the lower line beside
  // the two-line headers.
  if (m_headerLineCount > 1) lines.push_back(kHeaders[attribute].first);
  lines.push_back(kHeaders[attribute].last);
  return true;
}

bool OoResponseTable::GetDependentCells(std::int32_t column, std::int32_t row, OoCellBlock& out) const {
  // Name and units influence no other cell. For the rest the block starts at column 2 and spans
  // seven columns, up to column 8 of the wide layout.
  if (column < 2) return false;
  out = OoCellBlock{OoCellBlock::kCellBlockKind, 2, row, 7, 1};
  return true;
}

int OoResponseTable::GetColumnWidthPrefIndex() const { return OoGeneralPrefs::kResponseTable; }

void OoResponseTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  // Outside the grid the caller's value is left as it was.
  if (!InGrid(column, row)) return;
  const std::size_t i = At(row);
  switch (AttributeOfColumn(column)) {
    case kName:
      out = OoValue(m_names[i]);
      break;
    case kUnits:
      out = OoValue(m_units[i]);
      break;
    case kType:
      out = OoValue(m_types[i] == kProportion ? "Proportion" : "Continuous");
      break;
    case kDelta:
      out = OoValue(GetDelta(row));
      break;
    case kSigma:
      out = OoValue(GetSigma(row));
      break;
    case kSamplesPerRun:
      out = OoValue(m_samplesPerRun[i]);
      break;
    case kPBar:
      out = OoValue(GetPBar(row));
      break;
    case kRunVariation:
      out = OoValue(GetRunVariation(row));
      break;
    case kSignalToNoise:
      out = OoValue(GetSignalToNoise(row));
      break;
    default:
      break;
  }
}

// Stores the magnitude of delta after checking it against p-bar. The work is done on local copies,
// so a refused edit leaves the row unchanged.
bool OoResponseTable::SetDeltaCell(std::int32_t row, double number) {
  const std::size_t i = At(row);
  const double f = std::fabs(number);
  const bool proportion = IsProportionRow(row);
  // The values shown in the message: the row's p-bar with its default.
  const double shownPBar = IsUnset(m_pBars[i]) ? 0.5 : m_pBars[i];
  if (m_proportionFlag && f < kTiny)
    return QueueMessage(kMsgDependentValueOutOfRange, "Proportion", shownPBar, "Delta", f, 0.0,
                        std::min(2.0 * shownPBar, 1.0));

  // Unset companions take their defaults once the value is accepted.
  double sigma = m_sigmas[i];
  double pBar = m_pBars[i];
  // The companion is stored along with delta because an entered delta makes the row count as set;
  // a proportion row gets p-bar 0.5, other rows sigma 1.0.
  if (!proportion || !IsUnset(pBar)) {
    if (IsUnset(sigma)) sigma = 1.0;
  } else {
    pBar = 0.5;
  }
  // Half of delta lies on each side of p-bar and both ends must stay strictly between 0 and 1.
  // With p-bar 0.3, a delta of 0.5 spans 0.05 to 0.55 and passes; 0.7 would start at -0.05 and is
  // refused.
  const bool accepted =
      !proportion || IsMissing(f) || IsMissing(pBar) || (pBar - f / 2.0 > 0.0 && pBar + f / 2.0 < 1.0);
  if (!accepted)
    return QueueMessage(kMsgDependentValueOutOfRange, "Proportion", pBar, "Delta", f, 0.0, std::min(2.0 * pBar, 1.0));
  m_sigmas[i] = sigma;
  m_pBars[i] = pBar;
  m_deltas[i] = f;
  return true;
}

// The counterpart of SetDeltaCell: p-bar must leave room for half of delta on both sides. With a
// delta of 0.2 it has to lie strictly between 0.1 and 0.9.
bool OoResponseTable::SetPBarCell(std::int32_t row, double g) {
  const std::size_t i = At(row);
  const double d = IsUnset(m_deltas[i]) ? 0.1 : m_deltas[i];
  if (g < kTiny) return QueueMessage(kMsgDependentValueOutOfRange, "Delta", d, "Proportion", g, d / 2.0, 1.0 - d / 2.0);
  if (IsProportionRow(row) && !IsMissing(g) && !IsMissing(d) && (g + d / 2.0 >= 1.0 || g - d / 2.0 <= 0.0))
    return QueueMessage(kMsgDependentValueOutOfRange, "Delta", d, "Proportion", g, d / 2.0, 1.0 - d / 2.0);
  // Storing d turns a default delta into a set one, so the pair that was checked is the pair that
  // is kept.
  m_deltas[i] = d;
  m_pBars[i] = std::fabs(g);
  return true;
}

bool OoResponseTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  // An edit outside the grid is ignored and not reported as a refusal.
  if (!InGrid(column, row)) return true;
  const std::size_t i = At(row);
  switch (AttributeOfColumn(column)) {
    case kName:
      m_names[i] = value.ToString();
      return true;
    case kUnits:
      m_units[i] = value.ToString();
      return true;
    case kType:
      SetResponseType(row, value);
      // A new type changes several other cells of the row, so listeners are told that the table
      // changed.
      Notify(OoPropertyKey(kTableChanged));
      return true;
    case kDelta:
      return SetDeltaCell(row, value.ToDouble());
    case kSigma: {
      const double g = std::fabs(value.ToDouble());
      // A sigma of zero is kept as missing, which makes the ratio missing as well instead of
      // dividing by zero.
      m_sigmas[i] = g < kTiny ? kMissingValue : g;
      if (IsUnset(m_deltas[i])) m_deltas[i] = 2.0;
      return true;
    }
    case kSamplesPerRun: {
      const std::int32_t n = value.ToInt();
      // Accepts 1 to 2147483646; anything else is refused without a message and the old number
      // stays.
      if (n < 1 || n > 2147483646) return false;
      m_samplesPerRun[i] = n;
      return true;
    }
    case kPBar:
      return m_proportionFlag ? SetPBarCell(row, value.ToDouble()) : true;
    case kRunVariation:
      if (m_proportionFlag) {
        const double r = value.ToDouble();
        // A missing run variation is stored as 0 and a sign is dropped, so -3 becomes 3.
        m_runVariations[i] = IsMissing(r) ? 0.0 : std::fabs(r);
      }
      return true;
    default:
      return true;
  }
}

// Sets the cell's format from the state of the row, then lets GetCell supply the value.
void OoResponseTable::GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const {
  if (InGrid(column, row)) {
    OoCellFormat& format = out.format;
    const std::size_t i = At(row);
    const bool proportion = IsProportionRow(row);
    const bool deltaUnset = IsUnset(m_deltas[i]);
    // Delta and its companion turn from grey to normal together, once either is set. The companion
    // is p-bar for a proportion row and sigma otherwise.
    const bool companionUnset = proportion ? IsUnset(m_pBars[i]) : IsUnset(m_sigmas[i]);
    switch (AttributeOfColumn(column)) {
      case kName:
      case kUnits:
      case kType:
        Editable(format, false);
        break;
      case kDelta:
        Editable(format, deltaUnset && companionUnset);
        break;
      case kSigma:
        if (proportion)
          Blank(format);
        else
          Editable(format, deltaUnset && companionUnset);
        break;
      case kSamplesPerRun:
        if (proportion)
          Editable(format, false);
        else
          Blank(format);
        break;
      case kPBar:
        if (proportion)
          Editable(format, deltaUnset && companionUnset);
        else
          Blank(format);
        break;
      case kRunVariation:
        if (proportion)
          Editable(format, IsUnset(m_runVariations[i]));
        else
          Blank(format);
        break;
      case kSignalToNoise: {
        const double ratio = GetSignalToNoise(row);
        // Ratios below 0.001 or above 10 stand out in red: a delta of 2 with a sigma of 0.1 gives
        // 20. A missing ratio stays grey.
        const bool red = !IsMissing(ratio) && (ratio < 0.001 || ratio > 10.0);
        format.SetFlag(kReadOnly);
        format.SetTextColor(red ? StandardColor(kRedColor) : UiElementColor(kGrayTextElement));
        break;
      }
      default:
        break;
    }
  }
  GetCell(column, row, out.value);
}

bool OoResponseTable::GetCellChoices(std::int32_t column, std::int32_t /*row*/, OoChoiceList& out) const {
  if (AttributeOfColumn(column) != kType) return false;
  out = m_typeChoices;
  return true;
}

// Looks at each cell by itself, whereas the grey text in GetCellValue depends on delta and its
// companion together. Cells that do not apply to the row's type are not reported as defaulted.
bool OoResponseTable::IsCellDefaulted(std::int32_t column, std::int32_t row) const {
  if (row < 0 || row >= m_rowCount) return false;
  const std::size_t i = At(row);
  switch (AttributeOfColumn(column)) {
    case kDelta:
      return IsUnset(m_deltas[i]);
    case kSigma:
      return !IsProportionRow(row) && IsUnset(m_sigmas[i]);
    case kPBar:
      return IsProportionRow(row) && IsUnset(m_pBars[i]);
    default:
      return false;
  }
}
