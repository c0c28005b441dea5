#pragma once
// OoFlagInfo: a flag of a model graph, the box of point information shown at
// a point of the factor space (the predicted response, interval ends,
// standard errors, the factor settings), with its display state. The graph
// data keep their flags as shared records so that they survive redrawing;
// the graphs fill the rows while they compute the point.
#include "factors/filters/OoFilter.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoRef.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoXmlMarkup;

// A row of a flag: {row kind, sub-index}. Kinds up to 9 (the prediction and
// interval rows) sort by sub-index first, so the rows of one response stay
// together, responses in order; they precede every larger kind, which sorts
// by kind first.
struct OoFlagRowKey {
  std::int32_t kind = 0;
  std::int32_t subIndex = 0;

  bool operator<(const OoFlagRowKey& other) const;
  bool operator==(const OoFlagRowKey& other) const = default;
};

struct OoFlagRow {
  std::string label;
  double value = 0.0;
  OoRef<OoFilter> filter;
};

// The rows whose visibility is saved, in their saved order.
inline constexpr std::size_t kSavedFlagRowCount = 12;
const std::array<OoFlagRowKey, kSavedFlagRowCount>& SavedFlagRows();

class OoFlagInfo : public OoFloatArray {
 public:
  // A row's text (with "R<n>" in front of interval rows when several
  // responses are shown) and whether it is shown.
  struct RowListEntry {
    std::string text;
    bool shown = true;
  };

  // Adds the key as shown when it has no visibility yet; the row takes the content.
  void SetRow(std::int32_t kind, std::int32_t subIndex, const std::string& label, double value,
              const OoRef<OoFilter>& filter);
  // The row's content, or null.
  const OoFlagRow* FindRow(const OoFlagRowKey& key) const;
  // The number filter of row (0, 0), or a new default filter.
  OoRef<OoFilter> GetResponseFilter() const;
  // True when the key has no visibility entry.
  bool IsRowShown(const OoFlagRowKey& key) const;
  // Changes the visibility of a key already listed; an absent key stays absent.
  void SetRowShown(std::int32_t kind, bool shown, std::int32_t subIndex);
  // Sets (adding when absent) the visibility of each listed key.
  void SetRowsShown(const std::vector<OoFlagRowKey>& keys, const std::vector<bool>& values);
  // The text and visibility of each listed key, in order. Every key must have a row.
  void GetRowList(const std::vector<OoFlagRowKey>& keys, std::vector<RowListEntry>& out) const;

  // A "flag" element added at the document's current level: its size,
  // state and row visibility as attributes, then the box, the anchor, the
  // default box and anchor and the coded point. Nothing for a record
  // without coordinates.
  void SaveFlag(OoXmlMarkup& xml) const;
  // Reads the current "flag" element; absent parts keep their values, a
  // saved row without "true" is hidden, and the record is no longer new.
  void LoadFlag(OoXmlMarkup& xml);

  bool fullSize = false;
  bool smallSize = false;
  bool isNew = true;
  bool moved = false;
  bool hasDefault = false;
  std::array<std::int32_t, 4> box = {0, 0, 1, 1};
  std::array<std::int32_t, 2> anchor = {0, 0};
  std::array<std::int32_t, 4> defaultBox = {0, 0, 0, 0};
  std::array<std::int32_t, 2> defaultAnchor = {0, 0};
  std::array<bool, kSavedFlagRowCount> rowShown = {true, true, true, true, true, true,
                                                   true, true, true, true, true, true};
  // Used by the flag graphics; a solution's flag holds the solution's index.
  std::int32_t selectedRow = -1;
  bool realContour = false;
  std::map<OoFlagRowKey, bool> rowVisibility;
  std::map<OoFlagRowKey, OoFlagRow> rows;
};

// A new record with every default: no coordinates, marked new.
std::shared_ptr<OoFlagInfo> MakeSharedFlagInfo();
