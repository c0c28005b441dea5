/*
 * Keeps a graph flag's display state and carries it to and from an XML element. Row content and
 * row visibility sit in two maps under the same key, so a row can be hidden before it has content.
 * SaveFlag and LoadFlag both walk SavedFlagRows, whose order ties each saved row to a vocabulary
 * id; reordering it would change the meaning of saved files. The coordinates are the elements of
 * the base array.
 */
#include "drawing/elements/OoFlagInfo.h"

#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"

#include <set>
#include <tuple>

namespace {

// Vocabulary ids of the "flag" element and its parts.
constexpr int kXmlCodedPoint = 362;
constexpr int kXmlCodedValue = 366;
constexpr int kXmlFlag = 593;
constexpr int kXmlSize = 594;
constexpr int kXmlSmallSize = 595;
constexpr int kXmlType = 596;
// "Response" ... "Factor3", in the order of SavedFlagRows.
constexpr int kXmlFirstRow = 597;
// The twelve saved rows use ids 597 to 608, so a thirteenth would run into this one.
constexpr int kXmlMoved = 609;
// The values of a group take the ids right after it: 611 to 614 for the box, 616 and 617 for the
// anchor.
constexpr int kXmlFlagRect = 610;
constexpr int kXmlFlagRectPoint = 615;
constexpr int kXmlDefault = 618;
constexpr int kXmlDefaultFlagRect = 619;
constexpr int kXmlDefaultFlagRectPoint = 624;

const char* BoolText(bool on) { return on ? "true" : "false"; }

bool IsTrue(const OoXmlMarkup& xml, int id) { return xml.GetAttrib(GetXmlName(id)) == "true"; }

// A group element with one child per value, ids first + 1, first + 2, ...
template <std::size_t N>
void SaveGroup(OoXmlMarkup& xml, int first, const std::array<std::int32_t, N>& values) {
  xml.AddChildElem(GetXmlName(first));
  xml.IntoElem();
  for (std::size_t i = 0; i < N; ++i)
    xml.AddChildElem(GetXmlName(first + 1 + static_cast<int>(i)), std::to_string(values[i]));
  xml.OutOfElem();
}

// Reads the group when the flag element has it; its absent children keep their values.
template <std::size_t N>
bool LoadGroup(OoXmlMarkup& xml, int first, std::array<std::int32_t, N>& values) {
  xml.ResetChildPos();
  if (!xml.FindChildElem(GetXmlName(first))) return false;
  xml.IntoElem();
  for (std::size_t i = 0; i < N; ++i) {
    // Starting over for each value lets the children stand in any order.
    xml.ResetChildPos();
    if (xml.FindChildElem(GetXmlName(first + 1 + static_cast<int>(i)))) values[i] = OoValue(xml.GetChildData()).ToInt();
  }
  xml.OutOfElem();
  return true;
}

}  // namespace

bool OoFlagRowKey::operator<(const OoFlagRowKey& other) const {
  const bool lowKind = kind <= 9;
  const bool otherLowKind = other.kind <= 9;
  // Separating the two ranges first keeps their different sort orders from mixing, which the maps
  // need for a consistent order. {7, 0} comes before {0, 1}, {9, 3} before {10, 0}, and {11, 5}
  // before {12, 0}.
  if (lowKind != otherLowKind) return lowKind;
  if (lowKind) return std::tie(subIndex, kind) < std::tie(other.subIndex, other.kind);
  return std::tie(kind, subIndex) < std::tie(other.kind, other.subIndex);
}

const std::array<OoFlagRowKey, kSavedFlagRowCount>& SavedFlagRows() {
  static const std::array<OoFlagRowKey, kSavedFlagRowCount> rows = {{
      {0, 0},
      {2, 0},
      {3, 0},
      {4, 0},
      {5, 0},
      {6, 0},
      {7, 0},
      {10, 0},
      {11, 0},
      {12, 0},
      {12, 1},
      {12, 2},
  }};
  return rows;
}

void OoFlagInfo::SetRow(std::int32_t kind, std::int32_t subIndex, const std::string& label, double value,
                        const OoRef<OoFilter>& filter) {
  const OoFlagRowKey key{kind, subIndex};
  // An existing entry is left alone, so a row hidden by the user or by LoadFlag stays hidden when
  // the graph fills it again. The content below is replaced each time.
  rowVisibility.try_emplace(key, true);
  rows[key] = OoFlagRow{label, value, filter};
}

const OoFlagRow* OoFlagInfo::FindRow(const OoFlagRowKey& key) const {
  const auto found = rows.find(key);
  return found == rows.end() ? nullptr : &found->second;
}

OoRef<OoFilter> OoFlagInfo::GetResponseFilter() const {
  const OoFlagRow* row = FindRow({0, 0});
  if (row && row->filter) return row->filter;
  return MakeFormatFilter();
}

bool OoFlagInfo::IsRowShown(const OoFlagRowKey& key) const {
  const auto found = rowVisibility.find(key);
  return found == rowVisibility.end() || found->second;
}

void OoFlagInfo::SetRowShown(std::int32_t kind, bool shown, std::int32_t subIndex) {
  const auto found = rowVisibility.find({kind, subIndex});
  // An absent key counts as shown, so hiding one that is not yet listed has no effect here;
  // SetRowsShown would add it.
  if (found != rowVisibility.end()) found->second = shown;
}

void OoFlagInfo::SetRowsShown(const std::vector<OoFlagRowKey>& keys, const std::vector<bool>& values) {
  // Stops at the end of the shorter list; surplus keys or values are ignored.
  for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) rowVisibility[keys[i]] = values[i];
}

void OoFlagInfo::GetRowList(const std::vector<OoFlagRowKey>& keys, std::vector<RowListEntry>& out) const {
  // Counts the distinct responses among the requested keys, not among all stored rows. With {0,
  // 0}, {0, 1} and {2, 1} there are two, so the text of {2, 1} starts with "R2"; without {0, 1} it
  // would have no prefix.
  std::set<std::int32_t> responses;
  for (const OoFlagRowKey& key : keys) {
    if (key.kind == 0) responses.insert(key.subIndex);
  }
  const bool severalResponses = responses.size() >= 2;
  out.clear();
  out.reserve(keys.size());
  for (const OoFlagRowKey& key : keys) {
    RowListEntry entry;
    entry.shown = IsRowShown(key);
    if (severalResponses && key.kind >= 2 && key.kind <= 7) entry.text = "R" + std::to_string(key.subIndex + 1);
    const OoFlagRow* row = FindRow(key);
    // A key without content still gets an entry, which keeps the result parallel to the keys.
    if (row) entry.text += row->label;
    out.push_back(std::move(entry));
  }
}

void OoFlagInfo::SaveFlag(OoXmlMarkup& xml) const {
  // The emptiness test comes first so that a record without coordinates adds no element.
  if (empty() || !xml.AddElem(GetXmlName(kXmlFlag))) return;
  xml.SetAttrib(GetXmlName(kXmlSize), fullSize ? "full" : "small");
  xml.SetAttrib(GetXmlName(kXmlSmallSize), BoolText(smallSize));
  xml.SetAttrib(GetXmlName(kXmlMoved), BoolText(moved));
  xml.SetAttrib(GetXmlName(kXmlDefault), BoolText(hasDefault));
  xml.SetAttrib(GetXmlName(kXmlType), realContour ? "realContour" : "normal");
  const auto& saved = SavedFlagRows();
  for (std::size_t i = 0; i < saved.size(); ++i)
    xml.SetAttrib(GetXmlName(kXmlFirstRow + static_cast<int>(i)), BoolText(IsRowShown(saved[i])));
  SaveGroup(xml, kXmlFlagRect, box);
  SaveGroup(xml, kXmlFlagRectPoint, anchor);
  SaveGroup(xml, kXmlDefaultFlagRect, defaultBox);
  SaveGroup(xml, kXmlDefaultFlagRectPoint, defaultAnchor);
  xml.AddChildElem(GetXmlName(kXmlCodedPoint));
  xml.IntoElem();
  for (std::size_t i = 0; i < size(); ++i) xml.AddChildElem(GetXmlName(kXmlCodedValue), FormatXmlNumber((*this)[i]));
  xml.OutOfElem();
}

void OoFlagInfo::LoadFlag(OoXmlMarkup& xml) {
  isNew = false;
  fullSize = xml.GetAttrib(GetXmlName(kXmlSize)) == "full";
  smallSize = IsTrue(xml, kXmlSmallSize);
  realContour = xml.GetAttrib(GetXmlName(kXmlType)) == "realContour";
  moved = IsTrue(xml, kXmlMoved);
  const auto& saved = SavedFlagRows();
  for (std::size_t i = 0; i < saved.size(); ++i) {
    rowShown[i] = IsTrue(xml, kXmlFirstRow + static_cast<int>(i));
    // Only hidden rows need an entry, and SetRow will keep it when the graph later supplies the
    // content.
    if (!rowShown[i]) rowVisibility[saved[i]] = false;
  }
  LoadGroup(xml, kXmlFlagRect, box);
  LoadGroup(xml, kXmlFlagRectPoint, anchor);
  hasDefault = IsTrue(xml, kXmlDefault);
  if (hasDefault) LoadGroup(xml, kXmlDefaultFlagRect, defaultBox);
  LoadGroup(xml, kXmlDefaultFlagRectPoint, defaultAnchor);
  // Cleared before the search, so an element without a coded point leaves the record with no
  // coordinates, and SaveFlag would then write nothing.
  clear();
  xml.ResetChildPos();
  if (xml.FindChildElem(GetXmlName(kXmlCodedPoint))) {
    xml.IntoElem();
    // Each search goes on from the child found last. A reset inside this loop, as in LoadGroup,
    // would find the first value again and never end.
    while (xml.FindChildElem(GetXmlName(kXmlCodedValue))) {
      const std::string text = xml.GetChildData();
      if (!text.empty()) push_back(OoValue(text).ToDouble());
    }
    xml.OutOfElem();
  }
}

std::shared_ptr<OoFlagInfo> MakeSharedFlagInfo() { return std::make_shared<OoFlagInfo>(); }
