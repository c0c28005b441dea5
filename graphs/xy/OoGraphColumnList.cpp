/*
 * Lays out a design's run sheet as numbered columns and answers for each column its kind, name,
 * run values and marker colours. Build fixes the layout as design kinds, factors, responses and a
 * closing "None"; the lookups then work by arithmetic on the size of designKinds, factorCount and
 * responseCount, so these and names must change together. GetColumnColors takes its numbers from
 * GetColumnValues and turns them into ramp or palette colours. The colour-by column is saved and
 * loaded as a kind and index, since a position shifts when the list is rebuilt.
 */
#include "graphs/xy/OoGraphColumnList.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlNames.h"

#include <algorithm>
#include <cmath>
#include <set>

std::map<int, std::string> GraphColumnKeywords() {
  return {{kGraphColumnFactor, "factor"},
          {kGraphColumnResponse, "response"},
          {kGraphColumnStdOrder, "stdOrder"},
          {kGraphColumnRunOrder, "runOrder"},
          {kGraphColumnBlock, "block"},
          {kGraphColumnGroup, "group"},
          {kGraphColumnDesignId, "designID"},
          {kGraphColumnSpacePointType, "spacePointType"},
          {kGraphColumnBuildPointType, "buildPointType"},
          {kGraphColumnRowStatus, "rowStatus"},
          {kGraphColumnNone, "none"}};
}

// Searches the keyword table backwards, so reading and writing share one table and a new kind
// needs an entry only there.
int GraphColumnKindOfKeyword(const std::string& keyword) {
  for (const auto& [kind, name] : GraphColumnKeywords())
    if (name == keyword) return kind;
  return -1;
}

// Before Build the layout is columns 0 to 7 for the design kinds, 8 for the factor, 9 for the
// response and 10 for "None". With names still empty, GetColumnName gives "" and GetColumnColors
// gives no colours for each of them.
OoGraphColumnList::OoGraphColumnList()
    : designKinds{kGraphColumnStdOrder, kGraphColumnRunOrder,       kGraphColumnBlock,          kGraphColumnGroup,
                  kGraphColumnDesignId, kGraphColumnSpacePointType, kGraphColumnBuildPointType, kGraphColumnRowStatus} {
}

// With two factors, one response, one block and one group, six design kinds remain: columns 0 to
// 5. The factors are then 6 and 7, the response 8 and "None" 9. Indexes kept from an earlier Build
// may now point at other columns.
void OoGraphColumnList::Build(const OoDesign& design) {
  factorCount = design.GetFactorCount(true);
  responseCount = design.GetResponseCount();
  designKinds.clear();
  names.clear();
  // Pushes kind and name together, so that the first entries of names match designKinds one for
  // one.
  auto add = [&](int kind, const char* name) {
    designKinds.push_back(kind);
    names.push_back(name);
  };
  const bool hasFactors = factorCount > 0;
  if (hasFactors) add(kGraphColumnStdOrder, "Standard Order");
  add(kGraphColumnRunOrder, "Run");
  if (design.GetBlockCount() > 1) add(kGraphColumnBlock, "Block");
  if (design.GetMaxGroup() > 1) add(kGraphColumnGroup, "Group");
  if (hasFactors) {
    add(kGraphColumnDesignId, "Design ID");
    add(kGraphColumnSpacePointType, "Space Type");
    add(kGraphColumnBuildPointType, "Build Type");
  }
  add(kGraphColumnRowStatus, "Row Status");
  // Factor names must go in before response names, because GetKind and the index conversions
  // assume that order.
  for (int i = 0; i < factorCount; ++i) names.push_back(FactorLetterLabel(i, design.GetFactor(i)->name));
  for (int i = 0; i < responseCount; ++i) names.push_back(design.GetResponse(i)->name);
  names.push_back("None");
}

// Each test relies on the one before it having failed, so the ranges need only an upper bound.
// Negative columns are caught first, before the cast to an unsigned index.
int OoGraphColumnList::GetKind(int column) const {
  const int designCount = GetDesignColumnCount();
  if (column < 0) return kGraphColumnNone;
  if (column < designCount) return designKinds[static_cast<std::size_t>(column)];
  if (column < designCount + factorCount) return kGraphColumnFactor;
  if (column < designCount + factorCount + responseCount) return kGraphColumnResponse;
  return kGraphColumnNone;
}

// Design columns come first in the list, so a kind's place in designKinds is also its column
// number. A kind that Build left out, such as block in a design with one block, gives -1.
int OoGraphColumnList::FindKind(int kind) const {
  const int designCount = GetDesignColumnCount();
  if (kind == kGraphColumnFactor) return designCount;
  if (kind == kGraphColumnResponse) return designCount + factorCount;
  if (kind == kGraphColumnNone) return designCount + factorCount + responseCount;
  const auto it = std::find(designKinds.begin(), designKinds.end(), kind);
  return it == designKinds.end() ? -1 : static_cast<int>(it - designKinds.begin());
}

bool OoGraphColumnList::IsFactorColumn(int column, bool includeBlock) const {
  const int kind = GetKind(column);
  return kind == kGraphColumnFactor || (includeBlock && kind == kGraphColumnBlock);
}

bool OoGraphColumnList::IsResponseColumn(int column) const { return GetKind(column) == kGraphColumnResponse; }

// With six design columns and two factors, column 7 gives factor 1, and column 8 is past the
// factors and gives -1.
int OoGraphColumnList::ToFactorIndex(int column) const {
  const int designCount = GetDesignColumnCount();
  return column >= designCount && column < designCount + factorCount ? column - designCount : -1;
}

int OoGraphColumnList::ToResponseIndex(int column) const {
  const int first = GetDesignColumnCount() + factorCount;
  return column >= first && column < first + responseCount ? column - first : -1;
}

std::string OoGraphColumnList::GetColumnName(int column) const {
  if (column < 0 || static_cast<std::size_t>(column) >= names.size()) return {};
  return names[static_cast<std::size_t>(column)];
}

namespace {

// Position of each run's entry in the sorted distinct entries of all runs.
template <class Key, class Get>
void FillPositions(OoFloatArray& out, const std::vector<int>& runs, const OoDesign& design, Get get) {
  const int n = design.GetRunCount();
  std::set<Key> distinct;
  // The keys come from all runs of the design, not only the requested ones, so a type keeps its
  // number whichever runs are asked for. Keys 2, 5 and 9 become 0, 1 and 2.
  for (int r = 0; r < n; ++r) distinct.insert(get(r));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // An index outside the design leaves the caller's missing value in place; out must already be
    // as long as runs.
    if (runs[i] < 0 || runs[i] >= n) continue;
    const auto it = distinct.find(get(runs[i]));
    out[i] = it == distinct.end() ? -1.0 : static_cast<double>(std::distance(distinct.begin(), it));
  }
}

}  // namespace

// Results line up with runs, entry by entry, and start as missing, so a case that has nothing to
// store simply leaves its entry alone. The list must have been built from this design, since the
// column's factor or response index goes straight to it.
OoFloatArray OoGraphColumnList::GetColumnValues(int column, const std::vector<int>& runs,
                                                const OoDesign& design) const {
  OoFloatArray out(runs.size(), kMissingValue);
  const int kind = GetKind(column);
  const int n = design.GetRunCount();
  // The three type columns hold codes or maps that are no plot positions themselves, so they are
  // replaced by their rank among the distinct entries.
  if (kind == kGraphColumnSpacePointType) {
    FillPositions<std::map<int, int>>(out, runs, design, [&](int r) {
      std::map<int, int> types;
      design.GetSpacePointTypes(types, r);
      return types;
    });
    return out;
  }
  if (kind == kGraphColumnBuildPointType) {
    FillPositions<int>(out, runs, design, [&](int r) { return design.GetBuildPointType(r); });
    return out;
  }
  if (kind == kGraphColumnRowStatus) {
    FillPositions<int>(out, runs, design, [&](int r) { return design.GetRowStatus(r); });
    return out;
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const int r = runs[i];
    if (r < 0 || r >= n) continue;
    const std::size_t ur = static_cast<std::size_t>(r);
    switch (kind) {
      // Run indexes count from 0 while the plotted order counts from 1; run order and group are
      // shifted in the same way.
      case kGraphColumnStdOrder:
        out[i] = r + 1;
        break;
      case kGraphColumnRunOrder:
        out[i] = design.GetRunOrder(r) + 1;
        break;
      case kGraphColumnBlock: {
        const OoFactor* block = design.GetBlockFactor();
        // A factor may hold fewer values than the design has runs; the runs past its end stay
        // missing.
        if (ur < block->RunValues().size()) out[i] = block->RunValues()[ur];
        break;
      }
      case kGraphColumnGroup:
        out[i] = design.GetRunGroup(r) + 1;
        break;
      case kGraphColumnDesignId:
        out[i] = design.GetDesignId(r);
        break;
      case kGraphColumnFactor: {
        const OoFactor* factor = design.GetFactor(ToFactorIndex(column));
        if (ur < factor->RunValues().size()) out[i] = factor->RunValues()[ur];
        break;
      }
      case kGraphColumnResponse: {
        const OoResponse* response = design.GetResponse(ToResponseIndex(column));
        if (ur < response->size()) out[i] = (*response)[ur];
        break;
      }
      default:
        break;
    }
  }
  return out;
}

OoZRArray<OoColor> OoGraphColumnList::GetColumnColors(int column, const std::vector<int>& runs, const OoDesign& design,
                                                      OoFloatRange* range) const {
  OoZRArray<OoColor> colors;
  if (range != nullptr) *range = OoFloatRange(kMissingValue, kMissingValue);
  // The last name is "None", so with ten names column 9 already stops here. The range has been set
  // to missing by then, so the caller never keeps an old one.
  if (column < 0 || static_cast<std::size_t>(column) + 1 >= names.size()) return colors;
  const OoFloatArray values = GetColumnValues(column, runs, design);
  // The range of the present values: a missing run must not stretch it.
  double low = kMissingValue;
  double high = kMissingValue;
  for (double v : values) {
    if (IsMissing(v)) continue;
    // While low is still missing the first present value is taken whatever it is, and likewise for
    // high.
    if (IsMissing(low) || v < low) low = v;
    if (IsMissing(high) || v > high) high = v;
  }
  double width = IsMissing(low) ? 1.0 : high - low;
  // Equal values would give a width of 0 and a division by zero; with 1 instead, they all get
  // fraction 0.
  if (width == 0.0) width = 1.0;
  const int kind = GetKind(column);
  const OoFactor* factor = nullptr;
  if (kind == kGraphColumnFactor) factor = design.GetFactor(ToFactorIndex(column));
  if (kind == kGraphColumnBlock) factor = design.GetBlockFactor();
  const bool categoric = factor != nullptr && factor->IsCategoric();
  const double n = static_cast<double>(values.size());
  for (double v : values) {
    if (IsMissing(v)) {
      // A missing value still adds a colour, because the caller matches colours to runs by
      // position.
      colors.push_back(OoColor());
      continue;
    }
    if (categoric) {
      // A categoric factor or block picks separate palette colours by its display value, not
      // shades of the ramp.
      colors.push_back(GetGraphColor(static_cast<int>(factor->DefaultToDisplay(v)), true));
      continue;
    }
    double fraction = v / n;
    switch (kind) {
      case kGraphColumnFactor:
      case kGraphColumnResponse:
        // Scales by the present values: 10, 15 and 20 give 0, 0.5 and 1.
        fraction = (v - low) / width;
        break;
      case kGraphColumnStdOrder:
      case kGraphColumnRunOrder:
        // The divisor is the number of requested values: for all of four runs, orders 1 to 4 give
        // 0, 0.25, 0.5 and 0.75.
        fraction = (v - 1.0) / n;
        break;
      case kGraphColumnGroup:
        // The lower limit of 1 keeps the divisor from being zero here and for design ids.
        fraction = (v - 1.0) / std::max(1, design.GetMaxGroup());
        break;
      case kGraphColumnDesignId:
        fraction = v / std::max(1, design.CountDistinctDesignIds());
        break;
      case kGraphColumnSpacePointType:
      case kGraphColumnBuildPointType:
      case kGraphColumnRowStatus:
        // Here fraction carries a whole palette index, not a share of the ramp; the test below
        // sends the same three kinds to the palette. A kind added to one place must be added to
        // the other.
        fraction = v;
        break;
      default:
        break;
    }
    if (kind == kGraphColumnSpacePointType || kind == kGraphColumnBuildPointType || kind == kGraphColumnRowStatus)
      colors.push_back(GetGraphColor(static_cast<int>(fraction), true));
    else
      colors.push_back(RampColor(fraction));
  }
  if (range != nullptr) *range = OoFloatRange(low, high);
  return colors;
}

namespace {
// Ids that GetXmlName turns into the element and attribute names; reading and writing must use the
// same ones.
constexpr int kXmlColorBy = 579;
constexpr int kXmlColorByType = 580;
constexpr int kXmlColorByIndex = 581;
}  // namespace

void OoGraphColumnList::SaveColorBy(OoXmlMarkup& xml, int column) const { WriteColorBy(xml, ChoiceOf(column)); }

// Reads first and resolves the choice against this list afterwards, so a state saved with a
// different set of columns still finds its factor or response by number.
int OoGraphColumnList::LoadColorBy(OoXmlMarkup& xml, int current) const { return ColumnOf(ReadColorBy(xml), current); }

OoColorByChoice OoGraphColumnList::ReadColorBy(OoXmlMarkup& xml) {
  OoColorByChoice choice;
  if (!xml.FindElem(GetXmlName(kXmlColorBy))) return choice;
  choice.kind = GraphColumnKindOfKeyword(xml.GetAttrib(GetXmlName(kXmlColorByType)));
  // Only factors and responses carry an index. Without the attribute it stays -1, which ColumnOf
  // takes as the first column of the kind.
  if ((choice.kind == kGraphColumnFactor || choice.kind == kGraphColumnResponse) &&
      HasXmlAttribute(xml, kXmlColorByIndex))
    choice.index = ReadXmlInt(xml, kXmlColorByIndex, false);
  return choice;
}

void OoGraphColumnList::WriteColorBy(OoXmlMarkup& xml, const OoColorByChoice& choice) {
  xml.AddElem(GetXmlName(kXmlColorBy), "");
  // The lookup throws std::out_of_range for a kind without a keyword, so an empty choice (kind -1)
  // must not be passed in.
  xml.SetAttrib(GetXmlName(kXmlColorByType), GraphColumnKeywords().at(choice.kind));
  if (choice.kind == kGraphColumnFactor || choice.kind == kGraphColumnResponse)
    xml.SetAttrib(GetXmlName(kXmlColorByIndex), choice.index);
}

// A design column keeps index -1, since its kind alone identifies it.
OoColorByChoice OoGraphColumnList::ChoiceOf(int column) const {
  OoColorByChoice choice;
  choice.kind = GetKind(column);
  if (choice.kind == kGraphColumnFactor) choice.index = ToFactorIndex(column);
  if (choice.kind == kGraphColumnResponse) choice.index = ToResponseIndex(column);
  return choice;
}

// With factors at columns 6 and 7, factor index 1 gives 7, while index 5 falls back to 6. A design
// kind that is not in this list gives current.
int OoGraphColumnList::ColumnOf(const OoColorByChoice& choice, int current) const {
  const int first = choice.kind < 0 ? -1 : FindKind(choice.kind);
  if (first < 0) return current;
  if (choice.kind == kGraphColumnFactor || choice.kind == kGraphColumnResponse) {
    const int count = choice.kind == kGraphColumnFactor ? factorCount : responseCount;
    if (choice.index >= 0 && choice.index < count) return first + choice.index;
  }
  return first;
}
