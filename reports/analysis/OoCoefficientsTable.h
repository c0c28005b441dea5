#pragma once
// OoCoefficientsTable: the fitted coefficients and p-values of every response
// of a design side by side. One row per response (two, coefficients then
// p-values, when both are shown), one column per model-term column, cells
// coloured by the term's p-value, and an optional colour legend in the last
// row. A table model, so grids show and copy it like any table; it writes its
// own layout to export streams. BuildData fills it from the current analyses;
// it does not follow later fits by itself.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/tables/OoTable.h"
#include "model/terms/OoModelTerm.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoAnalysisData;
class OoDesign;

class OoCoefficientsTable : public OoValueTable {
 public:
  // The analysis of a response, by response id; empty when there is none.
  using AnalysisLookup = std::function<std::shared_ptr<OoAnalysisData>(int responseId)>;

  // One column of the table: a term and one of its model-matrix columns. A
  // block-kind term stands for block column index.
  struct TermKey {
    OoModelTerm term;
    int column = 0;
    bool operator==(const TermKey& other) const { return term == other.term && column == other.column; }
  };

  OoCoefficientsTable(OoDesign* design, AnalysisLookup lookup);
  ~OoCoefficientsTable() override;

  // Rebuilds keys, cells, colours and extent from the current analyses. The
  // last three count as on only when 1; without p-values the coefficients
  // are shown whatever showCoefficients says.
  void BuildData(bool showPValues, bool showCoefficients, int designSeeding, int colour, int legend);

  OoTableExtent GetExtent() const override { return m_extent; }
  void Write(OoExportStream& stream, const OoRect& range) override;
  bool GetRowHeader(std::int32_t row, OoStringArray& lines) const override;
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  bool GetCornerHeader(OoStringArray& lines) const override;
  int GetColumnWidthPrefIndex() const override { return 4; }
  OoCellDataItem GetCellDataItem(std::int32_t column, std::int32_t row) const override;

  const std::vector<TermKey>& GetKeys() const { return m_keys; }
  // The colour of a cell (black outside the table).
  OoColor GetCellColor(std::int32_t column, std::int32_t row) const;
  bool ShowsPValues() const { return m_showPValues; }
  bool ShowsCoefficients() const { return m_showCoefficients; }
  bool ShowsLegend() const { return m_legend; }

 private:
  int ResponseCount() const { return static_cast<int>(m_responseNames.size()); }
  bool BothShown() const { return m_showPValues && m_showCoefficients; }
  // The response of a table row (halved when both are shown).
  std::int32_t ResponseOfRow(std::int32_t row) const { return BothShown() ? row / 2 : row; }
  bool IsLegendRow(std::int32_t row) const { return m_legend && ResponseOfRow(row) >= ResponseCount(); }
  bool IsPValueRow(std::int32_t row) const;
  int FindKey(const OoModelTerm& term, int column) const;
  void SeedWithDesignModel();
  void FillResponse(int response, OoAnalysisData& analysis);
  void WriteXmlRows(OoExportStream& stream, const OoRect& range);
  void WriteRows(OoExportStream& stream, const OoRect& range);

  OoDesign* m_design;
  AnalysisLookup m_lookup;
  std::vector<TermKey> m_keys;
  std::vector<std::vector<OoColor>> m_colors;
  std::vector<std::string> m_responseNames;
  std::array<std::string, 4> m_legendTexts;
  OoTableExtent m_extent;
  bool m_colour = true;
  bool m_legend = true;
  bool m_showPValues = true;
  bool m_showCoefficients = true;
  bool m_designSeeding = false;
};
