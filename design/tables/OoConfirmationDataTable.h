#pragma once
// OoConfirmationDataTable: the observations of confirmation runs, owned by
// the design. The table keeps any number of data sets, each tied to one point
// of the factor space, and shows in its grid the set of the current point:
// one column per response, one row per confirmation observation. It also
// keeps the significance level and the interval side of the confirmation
// report, which reads its counts and means.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFormat.h"
#include "foundation/tables/OoTable.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <string>
#include <vector>

class OoFactorSettings;
struct OoTransform;

// One data set: the factor settings it was observed at (one value per
// factor, in the units the design stores) and one row of observations per
// response column (missing where none).
struct OoConfirmationData {
  int id = 0;
  OoFloatArray point;
  OoFloatArrayArray values;
};

class OoConfirmationDataTable : public OoValueTable {
 public:
  // Relative tolerance of two points that count as the same.
  static constexpr double kPointTolerance = 3e-4;

  // No data sets, no columns; one row; alpha missing; two-sided.
  OoConfirmationDataTable();
  ~OoConfirmationDataTable() override;

  // Back to the state after construction: no point, no cells, no data sets.
  void Reset();

  // Each cell: the value as a double in the column's format, on the column's
  // background (the ignored-cell colour preference for a column whose flag
  // is clear).
  void Write(OoExportStream& stream, const OoRect& range) override;
  // The base resize; then the cells are missing values, the formats and the
  // flags follow the column count and every flag is set.
  // A run's measured value: a number, or nothing (not entered). Any other
  // text is refused with "Value must be numeric." and the cell keeps its
  // value.
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;
  void Resize(std::int32_t columns, std::int32_t rows) override;
  void AppendColumn(const std::vector<OoValue>& values, const std::string& header) override;

  // x when 1e-4 <= x <= 0.9999, else the math preference
  // PowerSignificanceThreshold.
  void SetAlpha(double x);
  double GetAlpha() const { return m_alpha; }
  // 1 lower, 2 upper, 3 two-sided; any other value gives 3.
  void SetSide(int side);
  int GetSide() const { return m_side; }
  // The observation rows of the grid; a negative count is ignored; every
  // column gets that many cells (new ones missing).
  void SetRowCount(int n);
  int GetRowCount() const { return m_rowCount; }

  // The column's number format and its editable flag (a response that is not
  // simulated); out-of-range columns are ignored.
  void SetColumnFormat(int column, const OoFormat& format);
  void SetColumnFlag(int column, bool on);
  const OoZRArray<OoFormat>& GetColumnFormats() const { return m_formats; }
  const OoSortableArray<bool>& GetColumnFlags() const { return m_flags; }

  // The non-missing cells of the column; 0 for a column outside the table.
  int CountValues(int column) const;
  // The mean of the column's values on the transformed scale: missing values
  // are skipped; a value outside the transformation's domain sets
  // domainError and gives the missing value. Missing when nothing was summed
  // or the column is outside the table.
  double DataMean(int column, const OoTransform& transform, bool& domainError) const;
  // Both points have the same size and each pair is nearly equal (relative 3e-4).
  static bool MatchesPoint(const IRealArray& a, const IRealArray& b);
  bool MatchesCurrentPoint(const IRealArray& point) const { return MatchesPoint(point, m_currentPoint); }
  // Whether the grid or a stored data set holds at least one observation.
  bool HasData() const;

  // Copies the grid into the data set of the current point (a new one when
  // none matches); nothing when every cell is missing.
  void StoreCurrentData();
  // The data set of the point into the grid, which it makes current; false,
  // with every cell missing and no current set, when none matches.
  bool LoadDataAt(const IRealArray& point);
  // The settings' held levels become the current point; then LoadDataAt.
  bool SelectPoint(const OoFactorSettings& settings);

  const OoFloatArray& GetCurrentPoint() const { return m_currentPoint; }
  void SetCurrentPoint(const OoFloatArray& point) { m_currentPoint = point; }
  int GetCurrentId() const { return m_currentId; }
  // The ids of the data sets in storage order.
  std::vector<int> GetDataIds() const;
  // Copies the point of the set with the id; false when there is none.
  bool GetDataPoint(int id, OoFloatArray& point) const;
  const std::vector<OoConfirmationData>& GetDataSets() const { return m_dataSets; }
  int GetDataSetCount() const { return m_dataSetCount; }

  // The readers of the design files: the sets replace the stored ones (the
  // count follows them).
  void ClearDataSets();
  void AppendDataSet(OoConfirmationData set);

 private:
  std::vector<OoConfirmationData> m_dataSets;
  OoZRArray<OoFormat> m_formats;
  OoSortableArray<bool> m_flags;
  OoFloatArray m_currentPoint;
  int m_dataSetCount = 0;
  int m_currentId = -1;
  int m_rowCount = 1;
  double m_alpha;
  int m_side = 3;
};
