#pragma once
// OoResponseTable: the table in which the responses of a design about to be
// built are defined: per row a name and units and, when the power inputs are
// shown, the inputs of the power calculation (difference to detect, standard
// deviation, and for proportion responses the samples per run, the expected
// proportion and the run-to-run variation) with the signal/noise ratio that
// follows from them. The build context owns it; the response pages of the
// design builder show it in a grid.
//
// The four value arrays hold kResponseValueUnset (the negative of the missing
// value) for "not entered": the accessors then give defaults. The missing
// value itself means "not applicable" or "cleared".
#include "foundation/values/MissingValues.h"
#include "foundation/tables/OoCellBlock.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/tables/OoTable.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class OoDesign;

// "Not entered" in the value arrays of the response table.
inline constexpr double kResponseValueUnset = -kMissingValue;

class OoResponseTable : public OoTable, public OoNotify {
 public:
  // What a column shows.
  enum Attribute : int {
    kName = 0,
    kUnits = 1,
    kType = 2,
    kDelta = 3,
    kSigma = 4,
    kSamplesPerRun = 5,
    kPBar = 6,
    kRunVariation = 7,
    kSignalToNoise = 8,
  };
  // Row types.
  static constexpr int kContinuous = 0;
  static constexpr int kProportion = 1;
  // The listener hears {185, 0} when a row changed its type through a cell
  // (its columns show other inputs and defaults then).
  static constexpr int kTableChanged = 185;
  // Rows beyond this are neither read nor written through the grid.
  static constexpr std::int32_t kMaxRows = 999;

  // Built from the design when fromDesign is set (one row per response of
  // the design), else count rows "R1", "R2", ... of continuous responses.
  // The table starts with the names layout (Name and Units).
  OoResponseTable(bool fromDesign, const OoDesign* design, std::int32_t count);
  ~OoResponseTable() override;

  // ---------------------------------------------------------------- grid
  OoTableExtent GetExtent() const override { return {m_columnCount, m_rowCount}; }
  // The header lines of the column's attribute (the last line only while the
  // power inputs are hidden); false for a column without attribute.
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  bool GetDependentCells(std::int32_t column, std::int32_t row, OoCellBlock& out) const override;
  int GetColumnWidthPrefIndex() const override;
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;
  void GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const override;
  bool GetCellChoices(std::int32_t column, std::int32_t row, OoChoiceList& out) const override;
  // Every cell is written when the grid's cursor leaves it.
  bool NeedsCommit(std::int32_t /*column*/, std::int32_t /*row*/) const override { return true; }
  // True when the cell shows a default because its value is unset: delta of
  // any row, sigma of a continuous row, p-bar of a proportion row.
  virtual bool IsCellDefaulted(std::int32_t column, std::int32_t row) const;

  // ---------------------------------------------------------------- rows and layout
  // New rows get the name "R<n>" (1-based), empty units, unset values and
  // the continuous type.
  void SetResponseCount(std::int32_t count);
  std::int32_t GetResponseCount() const { return m_rowCount; }
  // "Proportion" (exactly) makes the row a proportion row with p-bar 0.5, run
  // variation 2, delta 0.1, 50 samples per run and the units "proportion";
  // anything else makes it continuous with every input unset, and empties
  // units that are exactly "proportion".
  void SetResponseType(std::int32_t row, const OoValue& value);
  // Shows or hides the power inputs; the proportion flag chooses between the
  // power layout (5 columns) and the proportion power layout (9). resetTypes
  // makes every row continuous when the power layout is chosen.
  void SetPowerColumns(bool powerShown, bool resetTypes);
  // -1 when the position has no attribute.
  int AttributeOfColumn(std::int32_t column) const;
  // -1 when no column shows the attribute.
  int ColumnOfAttribute(int attribute) const;
  // The first of the longest header lines of the column showing the
  // attribute; empty when no column shows it (DefinitionTablesTransfer.cpp).
  std::string GetLongestHeaderLine(int attribute) const;
  // Every row into the design's response at the same position: name, units,
  // power type, samples per run and the power inputs entered (neither unset
  // nor missing); every response takes the design's analysis traits, made
  // first when the design has none (DefinitionTablesTransfer.cpp).
  void StoreIntoDesign(OoDesign& design) const;
  std::int32_t GetHeaderLineCount() const { return m_headerLineCount; }
  bool IsProportionRow(std::int32_t row) const;

  // ---------------------------------------------------------------- values
  // Values with their defaults: delta 2 (continuous) or 0.1 (proportion);
  // sigma 1 for continuous rows and missing for proportion rows; p-bar 0.5
  // and run variation 2 for proportion rows and missing for continuous rows.
  double GetDelta(std::int32_t row) const;
  double GetSigma(std::int32_t row) const;
  double GetPBar(std::int32_t row) const;
  double GetRunVariation(std::int32_t row) const;
  // 2147483647 when unset.
  std::int32_t GetSamplesPerRunOf(std::int32_t row) const;
  // 0 when sigma is nearly 0; missing when an input is missing.
  double GetSignalToNoise(std::int32_t row) const;

  // Copies of the arrays with unset entries replaced by the defaults (a
  // delta of 0.1 for proportion rows and 2 for others, sigma 1, p-bar 0.5,
  // run variation 2).
  OoFloatArray GetDeltas() const;
  OoFloatArray GetSigmas() const;
  OoFloatArray GetPBars() const;
  OoFloatArray GetRunVariations() const;
  OoSortableArray<std::int32_t> GetSamplesPerRun() const { return m_samplesPerRun; }
  const OoStringArray& GetNames() const { return m_names; }
  const OoStringArray& GetUnits() const { return m_units; }
  const std::vector<int>& GetResponseTypes() const { return m_types; }
  // Some row has delta unset together with sigma, or a proportion row delta
  // together with p-bar; false for an empty table.
  bool HasUnsetPowerInputs() const;

  // ---------------------------------------------------------------- settings
  bool UsesNormalApproximation() const { return m_normalMethod; }
  bool UsesArcsine() const { return m_arcsineMethod; }
  bool UsesLogit() const { return m_logitMethod; }
  void SetUsesNormalApproximation(bool value) { m_normalMethod = value; }
  void SetUsesArcsine(bool value) { m_arcsineMethod = value; }
  void SetUsesLogit(bool value) { m_logitMethod = value; }
  bool HasProportionResponses() const { return m_proportionFlag; }
  void SetHasProportionResponses(bool value) { m_proportionFlag = value; }
  bool IsSplitPlot() const { return m_splitPlot; }
  void SetSplitPlot(bool value) { m_splitPlot = value; }
  // Missing until its owner sets it.
  double GetVarianceRatio() const { return m_varianceRatio; }
  void SetVarianceRatio(double value) { m_varianceRatio = value; }

 private:
  bool InGrid(std::int32_t column, std::int32_t row) const {
    return row >= 0 && row < kMaxRows && row < m_rowCount && column >= 0 && column < m_columnCount;
  }
  void UsePowerLayout();
  void UseProportionPowerLayout();
  bool SetDeltaCell(std::int32_t row, double number);
  bool SetPBarCell(std::int32_t row, double number);

  OoStringArray m_names;
  OoStringArray m_units;
  OoFloatArray m_deltas;
  OoFloatArray m_sigmas;
  OoFloatArray m_pBars;
  OoFloatArray m_runVariations;
  OoSortableArray<std::int32_t> m_samplesPerRun;
  std::vector<int> m_types;
  OoChoiceList m_typeChoices;
  std::int32_t m_rowCount = 0;
  double m_varianceRatio = kMissingValue;
  std::int32_t m_columnCount = 2;
  std::int32_t m_headerLineCount = 1;
  bool m_normalMethod = true;
  bool m_arcsineMethod = true;
  bool m_logitMethod = true;
  bool m_splitPlot = false;
  bool m_proportionFlag = false;
  std::map<int, int> m_columnAttributes;
  std::map<int, int> m_attributeColumns;
};
