// The factor, block-name and response definition tables filled from a design
// and written into the design a build makes.
#include "design/tables/OoBlockNamesTable.h"
#include "design/object/OoDesign.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoAnalysisTraits.h"

#include <algorithm>

namespace {

// A number as the tables show it ("%G").
std::string NumberText(double x) { return OoValue(x).ToString(); }

// The number a level text stands for; missing when it is none.
double TextNumber(const std::string& text) {
  // Text that does not convert becomes the missing value rather than 0, which would look like a
  // real setting.
  const OoValue value(text);
  if (!value.ConvertsToDouble()) return kMissingValue;
  return value.ToDouble();
}

// Mixture group (0 or 1) of a component kind.
int GroupOfKind(int kind) { return kind == kFactorMixture2 ? 1 : 0; }

// A value of the response table that was entered: neither "not entered"
// nor missing.
bool IsEntered(double x) { return !IsMissing(x) && x != kResponseValueUnset; }

}  // namespace

// ============================================================== factor table

OoFactorTable::OoFactorTable(bool loadFromDesign, const OoDesign* design, std::int32_t* designType,
                             const std::map<int, int>& kindCounts, bool numericAndCategoric)
    : OoFactorTable(designType, kindCounts, numericAndCategoric) {
  // The delegated constructor has finished by now, so the table is set up before the design's
  // factors overwrite its entries.
  if (loadFromDesign && design != nullptr) LoadDesignFactors(*design);
}

// The design type is written through the pointer the table was given, so its owner sees the change
// too. The entries are resized before the loop because LoadFactor skips a row that has no entry.
void OoFactorTable::LoadDesignFactors(const OoDesign& design) {
  if (m_designType != nullptr) *m_designType = design.designType;
  const int n = design.GetFactorCount(true);
  m_entries.resize(static_cast<std::size_t>(n));
  int row = 0;
  for (int i = 0; i < n; ++i) LoadFactor(design, i, row);
}

void OoFactorTable::LoadFactor(const OoDesign& design, int i, int& row) {
  const OoFactor& q = *design.GetFactor(i);
  const int entry = row++;
  if (entry < 0 || entry >= GetEntryCount()) return;  // no entry to fill

  // Name, units, kind, fixed flag and change class.
  SetName(entry, q.name, q.name == FactorLetterToString(FactorLetterFromIndex(i)));
  SetUnits(entry, q.units);
  {
    // The kind is set before the levels and the range, since the steps below work on an entry of
    // the right kind.
    OoFactorTableEntry& e = GetEntry(entry);
    e.kind = q.kind;
    e.fixed = q.ignored;
    e.changeClass = q.changeClass;
  }

  // Subtype and levels.
  if (q.kind == kFactorNumeric && !q.IsDiscrete()) {
    // A continuous factor shows just its two ends as levels, low first.
    GetEntry(entry).subtype = kFactorSubtypeContinuous;
    SetLevelCount(entry, 2);
    SetLevelText(entry, 0, NumberText(q.low), false);
    SetLevelText(entry, 1, NumberText(q.high), false);
  } else if ((q.kind == kFactorNumeric || q.kind == kFactorCategoric) && q.IsDiscrete()) {
    // A discrete factor can arrive with the categoric kind; the table shows both forms as numeric
    // with the discrete subtype. StoreIntoDesign goes back through MakeDiscrete.
    OoFactorTableEntry& e = GetEntry(entry);
    e.kind = kFactorNumeric;
    e.subtype = kFactorSubtypeDiscrete;
    // The level values are held in coded units, so each is converted to actual units before it is
    // shown.
    const OoFloatArray values = q.GetLevelValues();
    SetLevelCount(entry, static_cast<int>(values.size()));
    for (std::size_t j = 0; j < values.size(); ++j)
      SetLevelText(entry, static_cast<int>(j), NumberText(q.ConvertUnits(values[j], kCodingCoded, kCodingActual)),
                   false);
  } else if (q.kind == kFactorCategoric) {
    // For a categoric entry the subtype field is borrowed to tell ordinal from nominal: continuous
    // stands for ordinal here, and StoreIntoDesign maps it back to kSubtypeOrdinal.
    GetEntry(entry).subtype = q.subtype > 0 ? kFactorSubtypeContinuous : kFactorSubtypeDiscrete;
    SetLevelCount(entry, q.GetLevelCount());
    for (int j = 0; j < q.GetLevelCount(); ++j) SetLevelText(entry, j, q.GetLevelName(q.GetLevelId(j)), false);
  }

  // A component's group: total, unit text and pseudo coding.
  if (q.IsMixture()) {
    // Total, units and pseudo coding belong to the group, not the component. Each component writes
    // them again, so the last one loaded in a group decides. Without an entry for the group the
    // design's overall mixture total is used.
    const int g = GroupOfKind(q.kind);
    const auto& groups = design.GetMixtureGroups();
    const double total =
        static_cast<std::size_t>(g) < groups.size() ? design.GetMixtureGroup(g).total : design.GetMixtureTotal();
    SetGroupTotal(g, total);
    SetGroupUnits(g, q.units);
    SetLPseudo(g, q.lPseudo);
  }

  // The range; each bound that differs rebuilds the level texts.
  OoFactorTableEntry& e = GetEntry(entry);
  if (q.low != e.low) e.SetLow(q.low, false);
  if (q.high != e.high) e.SetHigh(q.high, false);
}

// Entries and factors are paired by position: the c-th active entry of the wanted kinds goes to
// factor c, whatever its row in the table. The design must therefore already hold its factors in
// that order; any surplus on either side is left alone.
void OoFactorTable::StoreIntoDesign(OoDesign& design, const std::set<int>& kinds) const {
  const std::vector<int> active = GetActiveEntries(kinds);
  const int n = std::min(static_cast<int>(active.size()), design.GetFactorCount(true));

  for (int c = 0; c < n; ++c) {
    const int entry = active[static_cast<std::size_t>(c)];
    const OoFactorTableEntry& e = GetEntry(entry);
    OoFactor& r = *design.GetFactor(c);
    r.name = GetRowText(entry);
    r.units = e.units;
    r.changeClass = e.changeClass;
    // A factor that was discrete before takes the entry's kind afresh (the
    // discrete path below makes it discrete again).
    if (r.IsDiscrete()) r.subtype = kSubtypeUnset;

    if (e.IsNumeric()) {
      // Level texts are read only in the levels layout. In other layouts a discrete entry is
      // stored as a plain range from low to high.
      if (!e.IsDiscrete() || m_layout != kFactorTableLevels) {
        r.SetNumericRange(e.low, e.high);
      } else {
        OoFloatArray settings;
        // The texts are what the user sees, so they are turned back into numbers here; one that is
        // not a number is passed on as a missing setting.
        for (const std::string& text : GetLevelTexts(entry)) settings.push_back(TextNumber(text));
        r.MakeDiscrete(e.low, e.high, settings);
        r.NormalizeDiscreteKind();
      }
    } else if (e.IsMixture()) {
      const int g = GroupOfKind(e.kind);
      r.SetRange(e.low, e.high, e.kind);
      r.lPseudo = IsLPseudo(g);
      // This replaces the entry's own units set above, so all components of a group share one unit
      // text.
      r.units = m_groupUnits[static_cast<std::size_t>(g)];
    } else if (m_layout == kFactorTableKinds) {
      // The kinds layout has room for two levels per factor, so just the first two texts are used.
      r.MakeTwoLevelCategoric();
      r.SetLevel(0, GetLevelText(entry, 0), 0);
      r.SetLevel(1, GetLevelText(entry, 1), 1);
    } else {
      // The subtype is set before the levels are made, reversing the mapping used in LoadFactor.
      r.subtype = e.subtype == kFactorSubtypeContinuous ? kSubtypeOrdinal : kSubtypeUnset;
      r.MakeCategoricNamed(e.levelCount, GetLevelTexts(entry));
    }
  }

  // Each mixture group's total, once, at its first component.
  for (int c = 0; c < n; ++c) {
    const OoFactorTableEntry& e = GetEntry(active[static_cast<std::size_t>(c)]);
    if (!e.IsMixture()) continue;
    const double total = m_groupTotals[static_cast<std::size_t>(GroupOfKind(e.kind))];
    design.mixtureTotal = total;
    design.SetComponentTotal(c, total);
    // Skips the rest of the group, which relies on components of one kind standing next to each
    // other. With three components from c = 0 this adds 2 and the loop step moves on to 3. The
    // lower bound of 0 keeps c from going backwards.
    c += std::max(GetKindCount(e.kind) - 1, 0);
  }

  // Recorded last, once every factor has its change class from the table.
  design.RecordFactorChangeClasses();
}

// ============================================================== block names

void OoBlockNamesTable::StoreIntoDesign(OoDesign& design) const {
  // The count rules, not the list of names: 4 blocks with 2 names give two empty names at the end,
  // and names beyond the count are dropped.
  const std::int32_t count = std::clamp(m_blockCount, 0, kMaxBlocks);
  OoStringArray names;
  for (std::int32_t i = 0; i < count; ++i)
    names.push_back(static_cast<std::size_t>(i) < m_names.size() ? m_names[static_cast<std::size_t>(i)]
                                                                 : std::string());
  OoFactor& block = *design.GetBlockFactor();
  block.MakeCategoricNamed(count, names);
  // A name the block factor already has is kept.
  if (block.name.empty()) block.name = "Block";
}

// ============================================================== responses

std::string OoResponseTable::GetLongestHeaderLine(int attribute) const {
  // Length is counted in bytes, and of equally long lines the first wins. An attribute without a
  // column, or a column without a header, gives an empty string.
  OoStringArray lines;
  const int column = ColumnOfAttribute(attribute);
  if (column < 0 || !GetColumnHeader(column, lines)) return std::string();
  std::string longest;
  for (const std::string& line : lines)
    if (line.size() > longest.size()) longest = line;
  return longest;
}

void OoResponseTable::StoreIntoDesign(OoDesign& design) const {
  if (design.GetAnalysisTraits() == nullptr)
    design.SetAnalysisTraits(design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
  // Read again after the step above, which may just have installed new traits.
  const OoAnalysisTraits* traits = design.GetAnalysisTraits();

  // Table rows and responses are paired by position, and the shorter of the two ends the loop.
  const std::int32_t rows = std::min<std::int32_t>(m_rowCount, design.GetResponseCount());
  for (std::int32_t row = 0; row < rows; ++row) {
    OoResponse* r = design.FindResponseById(design.GetResponseId(row));
    if (r == nullptr) continue;
    const auto i = static_cast<std::size_t>(row);
    r->name = m_names[i];
    r->units = m_units[i];
    r->SetPropSamplesPerRun(m_samplesPerRun[i]);
    r->SetPowerResponseType(m_types[i]);
    // A value that was not entered leaves the response's present one untouched; the same holds for
    // the run variation, delta and sigma below.
    if (IsEntered(m_pBars[i])) r->SetPropGrandMean(m_pBars[i]);
    if (IsEntered(m_runVariations[i])) r->SetPropRunVarPercent(m_runVariations[i]);
    // The response type decides where delta goes: a proportion has its own setter, any other type
    // uses the plain field. Sigma is stored only for the latter.
    const bool continuous = m_types[i] != kProportion;
    if (IsEntered(m_deltas[i])) {
      if (continuous)
        r->delta = m_deltas[i];
      else
        r->SetPropDelta(m_deltas[i]);
    }
    if (continuous && IsEntered(m_sigmas[i])) r->sigma = m_sigmas[i];
    if (traits != nullptr) r->SetAnalysisTraits(*traits);
  }
}
