#pragma once
// OoGraphColumnList: every plottable column of a design's run sheet, in the
// order the graph-columns view offers them: the design columns (standard
// order, run, block, group, design id, space type, build type, row status,
// each only where the design has it), the factors, the responses and last
// "None". A column index means something only with the list that made it.
//
// Column kinds (OoGraphColumnKind) double as the codes saved in XML under
// the keywords of GraphColumnKeywords.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class OoDesign;

enum OoGraphColumnKind : int {
  kGraphColumnFactor = 0,
  kGraphColumnResponse = 1,
  kGraphColumnStdOrder = 20,
  kGraphColumnRunOrder = 21,
  kGraphColumnBlock = 22,
  kGraphColumnGroup = 23,
  kGraphColumnDesignId = 24,
  kGraphColumnSpacePointType = 25,
  kGraphColumnBuildPointType = 26,
  kGraphColumnRowStatus = 27,
  kGraphColumnNone = 30,
};

// Kind code -> XML keyword ("factor", "response", "stdOrder" ... "none"), made on each call.
std::map<int, std::string> GraphColumnKeywords();
// The kind of a keyword; -1 when the table has none.
int GraphColumnKindOfKeyword(const std::string& keyword);

class OoXmlMarkup;

// A colour-by column held by what it shows rather than by its position, so
// that it survives a list rebuilt with columns added or gone: its kind (-1:
// no choice) and, for a factor or a response, its number among them (-1:
// the kind's first).
struct OoColorByChoice {
  int kind = -1;
  int index = -1;
};

class OoGraphColumnList {
 public:
  // The eight design kinds 20 to 27, one factor, one response, no names.
  OoGraphColumnList();

  // The list of the design (names end with "None").
  void Build(const OoDesign& design);

  // Design kind, 0 for a factor, 1 for a response, 30 for anything else.
  int GetKind(int column) const;
  // The first column of the kind (30: the "None" column); -1 when none.
  int FindKind(int kind) const;
  // With includeBlock the block column counts too.
  bool IsFactorColumn(int column, bool includeBlock) const;
  bool IsResponseColumn(int column) const;
  // -1 unless the column is a factor (response) column.
  int ToFactorIndex(int column) const;
  int ToResponseIndex(int column) const;
  // "" outside the names.
  std::string GetColumnName(int column) const;
  int GetDesignColumnCount() const { return static_cast<int>(designKinds.size()); }

  // One value per run index (missing where the column has none).
  OoFloatArray GetColumnValues(int column, const std::vector<int>& runs, const OoDesign& design) const;
  // One colour per run index; range (when given) gets the lowest and highest
  // present value. Empty for the "None" column and beyond, or a negative
  // column. A missing value gets black.
  OoZRArray<OoColor> GetColumnColors(int column, const std::vector<int>& runs, const OoDesign& design,
                                     OoFloatRange* range = nullptr) const;

  // The "colorBy" element of a graph's saved state: the column's keyword and,
  // for a factor or response, its index among them.
  void SaveColorBy(OoXmlMarkup& xml, int column) const;
  // The column a "colorBy" element names, from the main position; `current`
  // when there is none or its kind has no column. An index past the design's
  // factors or responses keeps the kind's first column.
  int LoadColorBy(OoXmlMarkup& xml, int current) const;
  // The choice a "colorBy" element at the main position holds; kind -1 when
  // there is none or its keyword is unknown.
  static OoColorByChoice ReadColorBy(OoXmlMarkup& xml);
  // Writes the choice as SaveColorBy writes its column.
  static void WriteColorBy(OoXmlMarkup& xml, const OoColorByChoice& choice);
  // The choice of a column of this list, and back: the column of a choice
  // in this list, `current` when its kind has none.
  OoColorByChoice ChoiceOf(int column) const;
  int ColumnOf(const OoColorByChoice& choice, int current) const;

  std::int32_t factorCount = 1;
  std::int32_t responseCount = 1;
  std::vector<std::int32_t> designKinds;
  OoStringArray names;
  std::int32_t reserved = 0;
};
