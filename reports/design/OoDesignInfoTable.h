#pragma once
// OoDesignInfoTable: the column information sheet of a design: one row per
// factor (held-constant factors included), then one per response, and seven
// columns: name, units, type, changes (how hard the factor is to change),
// standard deviation, low and high. The run sheet's column information window
// edits names, units, hardness, standard deviations and ranges in place; the
// script command ExportColumnInfo writes it to a file. A factor's standard
// deviation feeds the propagation-of-error models of the responses.
//
// The factor count and the responses' observed ranges are taken at
// construction; everything else is read from the design at each call.
// Refused edits answer false with their message queued; a duplicate name
// (message 133) is also shown at once.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/tables/OoTable.h"

#include <cstdint>
#include <string>
#include <vector>

class OoDesign;
class OoPoeModel;

class OoDesignInfoTable : public OoTable {
 public:
  static constexpr int kColumnCount = 7;
  enum EColumn : int {
    kColumnName = 0,
    kColumnUnits = 1,
    kColumnType = 2,
    kColumnChanges = 3,
    kColumnStdDev = 4,
    kColumnLow = 5,
    kColumnHigh = 6,
  };

  explicit OoDesignInfoTable(OoDesign& design);
  ~OoDesignInfoTable() override;

  // (7, factors + responses) of the design now.
  OoTableExtent GetExtent() const override;
  void Write(OoExportStream& stream, const OoRect& range) override;
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  int GetColumnWidthPrefIndex() const override { return 7; }
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  // The value, its edit kind (0 editable, 1 read-only) and alignment.
  void GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const override;
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;
  OoCellDataItem GetCellDataItem(std::int32_t column, std::int32_t row) const override;

  // The row is a mixture component's.
  bool IsMixtureComponentRow(std::int32_t row) const;
  void SetResponseStdDev(int response, const OoValue& value);
  // The factor's standard deviation becomes the value (0 for a categoric
  // factor or an empty entry); every response using propagation of error
  // gets its square as the factor's variance.
  void SetFactorStdDev(int factor, const OoValue& value);
  // A copy of the model's factor variances.
  static OoFloatArray GetPoeVariances(const OoPoeModel& model);

  int GetFactorCount() const { return m_factorCount; }
  OoDesign& GetDesign() const { return m_design; }

 private:
  bool SetName(std::int32_t row, const std::string& name);
  bool SetResponseStdDevCell(int response, const OoValue& value);
  bool SetLimit(int factor, bool high, const OoValue& value);
  // The response's and the factor's third change flags, the optimization
  // views dropped, the node tree told.
  void MarkChanged(int response, int factor);

  OoDesign& m_design;
  int m_factorCount;
  std::vector<OoFloatRange> m_responseRanges;
};
