/*
 * Builds the scatter graph of one design column against another, with its marker colours and
 * legend. CreateDesignTableGraph first fills the shared settings object with values, rows,
 * correlation and axis settings; the constructor then reads them to set the titles and colour the
 * markers. Markers are turned into design rows through RowOf, on which highlighting and the
 * legend's current-point lines rely. Colouring also stores the colour range that the legend's ramp
 * lines print later, so it has to run before BuildLegend.
 */
#include "graphs/xy/OoDesignTableGraph.h"

#include "analysis/evaluation/EvaluationMeasures.h"
#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/PointTypeNames.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/xy/XYScatterGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace {

// These go in as the third argument of AddLegendLine. The design-point line passes a status colour
// id in the same place, so both sets of numbers share one argument.
constexpr int kLegendTextOnly = -1;
constexpr int kLegendMarker = 0;
constexpr int kLegendRamp = -4;
// Colour ids of the markers.
constexpr int kPlainMarkerId = 0;
constexpr int kIgnoredMarkerId = -11;
constexpr int kVerificationMarkerId = -13;
// The status colour that has no legend line of its own.
constexpr int kNoStatusLineId = -2;
// Compared with a factor's GetType. Factors of this type get one legend line per level, the others
// a ramp from high to low.
constexpr int kCategoricType = 0;

OoColor Black() { return StandardColor(1); }
OoColor HighRamp() { return RampColor(1.0); }
OoColor LowRamp() { return RampColor(0.0); }
// Takes a zero-based position, so the first level, block or type in a legend list uses j = 0.
OoColor LevelColor(int j) { return GetGraphColor(j, true); }

std::string Filtered(const OoRef<OoFilter>& filter, double value) {
  std::string text;
  FormatByFilter(filter, text, value);
  return text;
}

std::string NumberText(double value) { return OoValue(value).ToString(); }

std::vector<int> AllRows(const OoDesign& design) {
  std::vector<int> rows;
  for (int r = 0; r < design.GetRunCount(); ++r) rows.push_back(r);
  return rows;
}

}  // namespace

// The data pointer is moved into the base class, so the body reads it back through GetScatterData.
// Without a design or data nothing is added, because the two helpers use both without checking.
OoDesignTableGraph::OoDesignTableGraph(OoGraphHolder* holder, std::shared_ptr<XYScatterGraphData> data,
                                       OoDesign* design, OoRefLineInfo& lines)
    : OoScatterGraph(holder, std::move(data), lines), m_design(design) {
  if (!m_design || !GetScatterData()) return;
  AddAxisTitles();
  ApplyRunColors();
}

OoDesignTableGraph::~OoDesignTableGraph() = default;

// Maps a marker number to its design row, or -1 when there is no design or data, the marker is out
// of range, or the stored row no longer exists in the design. Callers test for -1 before they ask
// the design about the row.
int OoDesignTableGraph::RowOf(int marker) const {
  const std::shared_ptr<XYScatterGraphData>& data = GetScatterData();
  if (!m_design || !data || marker < 0 || static_cast<std::size_t>(marker) >= data->plotRows.size()) return -1;
  const int row = data->plotRows[static_cast<std::size_t>(marker)];
  return row >= 0 && row < m_design->GetRunCount() ? row : -1;
}

// ---------------------------------------------------------------- construction

std::string OoDesignTableGraph::ColumnTitle(int column) const {
  const OoGraphColumnList& columns = GetScatterData()->columns;
  std::string title = columns.GetColumnName(column);
  // Units are added only when the preference is on, and then only for factor and response columns:
  // "Yield" with units "%" becomes "Yield (%)", while a column without units keeps its bare name.
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::kShowUnits)) return title;
  std::string units;
  const int factor = columns.ToFactorIndex(column);
  const int response = columns.ToResponseIndex(column);
  if (factor >= 0 && factor < m_design->GetFactorCount(true)) {
    units = m_design->GetFactor(factor)->units;
  } else if (response >= 0 && response < m_design->GetResponseCount()) {
    if (const OoResponse* found = m_design->GetResponseById(m_design->GetResponseId(response))) units = found->units;
  }
  return units.empty() ? title : title + " (" + units + ")";
}

void OoDesignTableGraph::AddAxisTitles() {
  AddXAxisTitle(ColumnTitle(GetScatterData()->xColumn));
  AddYAxisTitle(ColumnTitle(GetScatterData()->yColumn));
}

// Gives the point group three parallel lists, one entry per marker: colours, marker ids and
// highlights. The marker number is the index into plotRows, so none of the lists may skip an
// entry, even for a marker without a row.
void OoDesignTableGraph::ApplyRunColors() {
  const XYScatterGraphData& data = *GetScatterData();
  const std::shared_ptr<OoPointGroup>& points = GetScatterPoints();
  if (!points) return;
  const std::vector<int> rows(data.plotRows.begin(), data.plotRows.end());
  OoFloatRange range;
  const OoZRArray<OoColor> colors = data.columns.GetColumnColors(data.colorByColumn, rows, *m_design, &range);
  // Kept for the legend, whose ramp lines label their ends with this range.
  SetColorRange(range);
  points->SetColors(std::vector<OoColor>(colors.begin(), colors.end()));

  OoSortableArray<int> ids;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = RowOf(static_cast<int>(i));
    int id = kPlainMarkerId;
    // Ignored is tested first, so a run that is both ignored and a verification run is marked as
    // ignored.
    if (row >= 0 && m_design->IsRunIgnored(row, -1))
      id = kIgnoredMarkerId;
    else if (row >= 0 && m_design->IsVerificationRun(row, -1))
      id = kVerificationMarkerId;
    ids.push_back(id);
  }
  points->SetKinds(ids);

  OoSortableArray<bool> highlighted;
  // This list follows the plotted values rather than plotRows; a marker without a row counts as
  // not highlighted.
  for (std::size_t i = 0; i < data.xValues.size(); ++i) {
    const int row = RowOf(static_cast<int>(i));
    highlighted.push_back(row >= 0 && m_design->IsRunHighlighted(row, -1));
  }
  points->SetHighlightMask(highlighted);
}

// ---------------------------------------------------------------- highlights

bool OoDesignTableGraph::IsPointHighlighted(int marker) const {
  const int row = RowOf(marker);
  return row >= 0 && m_design->IsRunHighlighted(row, -1);
}

// Ignored and verification runs cannot be highlighted. Both setters below go through this test,
// which also rejects markers without a row, so they can use RowOf afterwards without testing it
// again.
bool OoDesignTableGraph::CanHighlightPoint(int marker) const {
  const int row = RowOf(marker);
  return row >= 0 && !m_design->IsRunIgnored(row, -1) && !m_design->IsVerificationRun(row, -1);
}

void OoDesignTableGraph::TogglePointHighlight(int marker) {
  if (!CanHighlightPoint(marker)) return;
  const int row = RowOf(marker);
  // The state lives in the design, not in this graph, and IsPointHighlighted reads it from there.
  m_design->SetRunHighlighted(row, !m_design->IsRunHighlighted(row, -1));
}

void OoDesignTableGraph::SetPointHighlight(int marker, bool on) {
  if (!CanHighlightPoint(marker)) return;
  m_design->SetRunHighlighted(RowOf(marker), on);
}

// ---------------------------------------------------------------- legend

void OoDesignTableGraph::BuildLegend() {
  // Lines appear in the order they are added: program name, correlation, smoothing, colours, notes
  // on held factors, then the selected point.
  const std::shared_ptr<XYScatterGraphData>& data = GetScatterData();
  AddProgramNameLine();
  AddLegendLine("", Black(), kLegendTextOnly, 0);
  char text[64];
  // A missing correlation is put into words, as the number format would print the missing-value
  // marker as if it were a result.
  if (IsMissing(GetCorrelation()))
    AddLegendLine("Correlation: Undefined", Black(), kLegendTextOnly, 0);
  else {
    std::snprintf(text, sizeof text, "Correlation: %.3f", GetCorrelation());
    AddLegendLine(text, Black(), kLegendTextOnly, 0);
  }
  if (!data) return;
  if (data->loessLegend && data->loessShown) {
    std::snprintf(text, sizeof text, "LOESS Bandwidth: %.3f", data->loessBandwidth);
    AddLegendLine(text, Black(), kLegendTextOnly, 0);
  }
  // The sections below use the design and the data without checking them, so this return must stay
  // ahead of them.
  if (data->xValues.empty() || !m_design) return;
  AddColorSection();
  AddHeldFactorNotes();
  AddDesignPointLine();
  ShowPointLines(data->selectedPoint);
}

void OoDesignTableGraph::AddColorSection() {
  const XYScatterGraphData& data = *GetScatterData();
  const OoGraphColumnList& columns = data.columns;
  const int column = data.colorByColumn;
  const int designColumns = columns.GetDesignColumnCount();
  // The closing None entry gets no colour section. With six design columns, two factors and two
  // responses the limit is 10, which is the number of None.
  if (column < 0 || column >= designColumns + columns.factorCount + columns.responseCount) return;
  const int kind = columns.GetKind(column);
  // The current run's value is told unless the colouring says it already.
  int row = -1;
  if (data.selectedPoint >= 0 && column != data.xColumn && column != data.yColumn && kind != kGraphColumnStdOrder &&
      kind != kGraphColumnRunOrder)
    row = RowOf(data.selectedPoint);
  if (column < designColumns) {
    AddLegendLine("Color points by", Black(), kLegendTextOnly, 0);
    AddLegendLine(columns.GetColumnName(column), Black(), kLegendTextOnly, 0);
    // The helper draws the colour key itself and hands back the selected run's value as text; an
    // empty text means there is no value line to add.
    const std::string current = AddDesignColumnLines(kind, row);
    if (!current.empty()) {
      AddLegendLine("", Black(), kLegendTextOnly, 0);
      AddLegendLine(columns.GetColumnName(column) + ": " + current, Black(), kLegendTextOnly, 0);
    }
  } else if (columns.IsFactorColumn(column, false)) {
    AddFactorColorLines(column, row);
  } else if (columns.IsResponseColumn(column)) {
    AddResponseColorLines(column, row);
  }
}

// A row of -1 means that no current value is wanted. The key lines are drawn either way.
std::string OoDesignTableGraph::AddDesignColumnLines(int kind, int row) {
  std::string current;
  const int runs = m_design->GetRunCount();
  switch (kind) {
    case kGraphColumnBlock: {
      for (int j = 0; j < m_design->GetBlockCount(); ++j)
        AddLegendLine(std::to_string(j + 1), LevelColor(j), kLegendMarker, 0);
      const OoFactor* block = m_design->GetBlockFactor();
      // The block factor holds zero-based levels, so a stored 2 is shown as 3, matching the
      // numbering of the key lines above.
      if (row >= 0 && block && static_cast<std::size_t>(row) < block->size())
        current = NumberText((*block)[static_cast<std::size_t>(row)] + 1.0);
      break;
    }
    case kGraphColumnGroup:
      AddLegendLine(std::to_string(m_design->GetMaxGroup() + 1), HighRamp(), kLegendRamp, 0);
      AddLegendLine("", Black(), kLegendTextOnly, 0);
      AddLegendLine("1", LowRamp(), kLegendRamp, 0);
      break;
    case kGraphColumnSpacePointType: {
      // A run may have several point types at once, so the whole map is the category. The set
      // removes repeats and fixes the order, and with it the colour number of each line.
      std::set<std::map<int, int>> sets;
      for (int r = 0; r < runs; ++r) {
        std::map<int, int> types;
        m_design->GetSpacePointTypes(types, r);
        sets.insert(types);
      }
      int j = 0;
      for (const std::map<int, int>& types : sets)
        AddLegendLine(FormatPointTypeSet(types), LevelColor(j++), kLegendMarker, 0);
      if (row >= 0) {
        std::map<int, int> types;
        m_design->GetSpacePointTypes(types, row);
        current = FormatPointTypeSet(types);
      }
      break;
    }
    case kGraphColumnBuildPointType:
    case kGraphColumnRowStatus: {
      const bool build = kind == kGraphColumnBuildPointType;
      // Build types and row statuses differ only in where the code and its name come from, so the
      // two lambdas let both share the rest.
      const auto code = [&](int r) { return build ? m_design->GetBuildPointType(r) : m_design->GetRowStatus(r); };
      const auto name = [&](int c) { return build ? PointTypeName(c) : RowStatusName(c); };
      // Codes are listed in ascending order without repeats, so runs coded 4, 1, 4 give two lines,
      // 1 with colour 0 and 4 with colour 1.
      std::set<int> codes;
      for (int r = 0; r < runs; ++r) codes.insert(code(r));
      int j = 0;
      for (int c : codes) AddLegendLine(name(c), LevelColor(j++), kLegendMarker, 0);
      if (row >= 0) current = name(code(row));
      break;
    }
    // The remaining kinds are shown as a ramp over the range found while colouring. Only the
    // design id adds a current value.
    default: {
      const OoFloatRange& range = GetColorRange();
      AddLegendLine(NumberText(range.high), HighRamp(), kLegendRamp, 0);
      AddLegendLine("", Black(), kLegendTextOnly, 0);
      AddLegendLine(NumberText(range.low), LowRamp(), kLegendRamp, 0);
      if (kind == kGraphColumnDesignId && row >= 0) current = std::to_string(m_design->GetDesignId(row));
      break;
    }
  }
  return current;
}

// Draws the high end, a gap and the low end. When both ends are equal there is no ramp to show, so
// a single unlabelled marker in the low colour stands in for it.
void OoDesignTableGraph::AddRangeLines(const OoRef<OoFilter>& filter) {
  const OoFloatRange& range = GetColorRange();
  if (range.high - range.low != 0.0) {
    AddLegendLine(Filtered(filter, range.high), HighRamp(), kLegendRamp, 0);
    AddLegendLine("", Black(), kLegendTextOnly, 0);
    AddLegendLine(Filtered(filter, range.low), LowRamp(), kLegendRamp, 0);
  } else {
    AddLegendLine("", LowRamp(), kLegendMarker, 0);
  }
}

void OoDesignTableGraph::AddFactorColorLines(int column, int row) {
  const OoGraphColumnList& columns = GetScatterData()->columns;
  const int index = columns.ToFactorIndex(column);
  if (index < 0 || index >= m_design->GetFactorCount(true)) return;
  const OoFactor* factor = m_design->GetFactor(index);
  const std::string name = columns.GetColumnName(column);
  // A row beyond the factor's stored values gives a missing value instead of reading past the end.
  const double value = row >= 0 && static_cast<std::size_t>(row) < factor->size()
                           ? (*factor)[static_cast<std::size_t>(row)]
                           : kMissingValue;
  const OoRef<OoFilter> filter = factor->MakeFilter();
  // Factors that are not categoric finish inside this branch; what follows deals with levels only.
  if (factor->GetType() != kCategoricType) {
    AddLegendLine("Color points by value of", Black(), kLegendTextOnly, 0);
    AddLegendLine(name, Black(), kLegendTextOnly, 0);
    AddRangeLines(filter);
    if (row < 0) return;
    AddLegendLine("", Black(), kLegendTextOnly, 0);
    AddLegendLine(name + ": " + Filtered(filter, value), Black(), kLegendTextOnly, 0);
    return;
  }
  AddLegendLine("Color points by level of", Black(), kLegendTextOnly, 0);
  AddLegendLine(name, Black(), kLegendTextOnly, 0);
  for (int j = 0; j < factor->GetLevelCount(); ++j)
    AddLegendLine(factor->GetLevelName(factor->GetLevelId(j)), LevelColor(j), kLegendMarker, 0);
  if (row < 0) return;
  // A level index that is missing or names no level shows no name.
  std::string level;
  if (!IsMissing(value) && std::isfinite(value)) {
    // The bounds are tested while the index is still a double, because converting an out-of-range
    // double to int is undefined. With three levels, 2.0 names the third, while 3.0 and -0.5
    // (floored to -1) name none.
    const double index = std::floor(value);
    if (index >= 0.0 && index < static_cast<double>(factor->GetLevelCount()))
      level = factor->GetLevelName(factor->GetLevelId(static_cast<int>(index)));
  }
  AddLegendLine("", Black(), kLegendTextOnly, 0);
  AddLegendLine(name + ": " + level, Black(), kLegendTextOnly, 0);
}

// Works like the numeric branch for factors, with the response's own filter formatting both the
// ramp ends and the current value.
void OoDesignTableGraph::AddResponseColorLines(int column, int row) {
  const OoGraphColumnList& columns = GetScatterData()->columns;
  const int index = columns.ToResponseIndex(column);
  if (index < 0 || index >= m_design->GetResponseCount()) return;
  const OoResponse* response = m_design->GetResponse(index);
  const std::string name = columns.GetColumnName(column);
  const OoRef<OoFilter> filter = response->MakeFilter();
  AddLegendLine("Color points by", Black(), kLegendTextOnly, 0);
  AddLegendLine(name, Black(), kLegendTextOnly, 0);
  AddRangeLines(filter);
  if (row < 0) return;
  const double value =
      static_cast<std::size_t>(row) < response->size() ? (*response)[static_cast<std::size_t>(row)] : kMissingValue;
  AddLegendLine("", Black(), kLegendTextOnly, 0);
  AddLegendLine(name + ": " + Filtered(filter, value), Black(), kLegendTextOnly, 0);
}

// A factor held constant takes no part in the plot's meaning; one factor on
// both axes is told of once.
void OoDesignTableGraph::AddHeldFactorNotes() {
  const XYScatterGraphData& data = *GetScatterData();
  const OoGraphColumnList& columns = data.columns;
  // The axis must also be set up as a factor axis; a held factor's index alone is not enough for a
  // note.
  const auto held = [&](int column, const OoAxisSettings& settings) {
    const int factor = columns.ToFactorIndex(column);
    return settings.axisKind == kAxisFactor && factor >= 0 && factor < m_design->GetFactorCount(true) &&
           m_design->GetFactor(factor)->IsHeldConstant();
  };
  const auto note = [&](int column) {
    char text[256];
    // snprintf cuts a very long column name to fit the buffer.
    std::snprintf(text, sizeof text, "Factor %s ignored", columns.GetColumnName(column).c_str());
    AddLegendLine(text, Black(), kLegendTextOnly, 0);
  };
  const bool xNote = held(data.xColumn, data.xAxisSettings);
  if (xNote) {
    AddLegendLine("", Black(), kLegendTextOnly, 0);
    note(data.xColumn);
  }
  const bool sameFactor = columns.ToFactorIndex(data.yColumn) == columns.ToFactorIndex(data.xColumn);
  if (held(data.yColumn, data.yAxisSettings) && !sameFactor) {
    // The blank separator is added once, so if the X note has already placed it the Y note follows
    // directly.
    if (!xNote) AddLegendLine("", Black(), kLegendTextOnly, 0);
    note(data.yColumn);
  }
}

void OoDesignTableGraph::AddDesignPointLine() {
  const XYScatterGraphData& data = *GetScatterData();
  if (data.selectedPoint < 0) return;
  const int row = RowOf(data.selectedPoint);
  if (row < 0) return;
  // The status decides both the wording and the colour id; a status whose id is kNoStatusLineId
  // gets no line, not even the blank one.
  const int status = m_design->GetRunDisplayStatus(row, -1);
  const int id = GetPointStatusColorId(status);
  if (id == kNoStatusLineId) return;
  AddLegendLine("", Black(), kLegendTextOnly, 0);
  AddLegendLine("Design Point: " + PointStatusName(status), GetGraphColor(id, false), id, 0);
}

// ---------------------------------------------------------------- creation

OoAxisSettings GraphColumnAxisSettings(XYScatterGraphData& data, int column, const OoFloatRange& range,
                                       const OoDesign& design) {
  // Looks for a factor first, then a response, and treats whatever is left as a design column. The
  // range passed in is that of the plotted values.
  const int factor = data.columns.ToFactorIndex(column);
  const int response = data.columns.ToResponseIndex(column);
  if (factor >= 0 && factor < design.GetFactorCount(true))
    return data.GetFactorAxisSettings(factor, *design.GetFactor(factor), range);
  if (response >= 0 && response < design.GetResponseCount()) {
    const OoResponse& found = *design.GetResponse(response);
    return data.GetResponseAxisSettings(response, found, found.MakeFilter(), range);
  }
  return data.GetDesignColumnAxisSettings(column, range);
}

std::unique_ptr<OoDesignTableGraph> CreateDesignTableGraph(OoGraphHolder* holder,
                                                           const std::shared_ptr<XYScatterGraphData>& data,
                                                           OoDesign* design, OoRefLineInfo& lines) {
  if (!data || !design) return nullptr;
  // Every run is plotted in row order, so marker i stands for row i and both value lists have one
  // entry per run.
  const std::vector<int> rows = AllRows(*design);
  data->xValues = data->columns.GetColumnValues(data->xColumn, rows, *design);
  data->yValues = data->columns.GetColumnValues(data->yColumn, rows, *design);
  // The settings object outlives a single graph, so rows from an earlier creation have to go
  // before the new ones are appended.
  data->plotRows.clear();
  data->runRows.clear();
  for (int row : rows) {
    data->plotRows.push_back(row);
    data->runRows.push_back(design->GetRunOrder(row));
  }
  data->correlation = ArrayCorrelation(data->xValues, data->yValues);
  // Needs the values filled above, since their extent is the range handed to the axis record.
  data->xAxisSettings = GraphColumnAxisSettings(*data, data->xColumn, OoFloatRange(data->xValues), *design);
  data->yAxisSettings = GraphColumnAxisSettings(*data, data->yColumn, OoFloatRange(data->yValues), *design);
  // Runs may have been removed since the point was selected: with four runs, a selection of 4 or
  // more is cleared and 3 is kept.
  if (data->selectedPoint >= static_cast<int>(rows.size())) data->selectedPoint = -1;
  // Comes last because the constructor already reads the rows and columns prepared above.
  return std::make_unique<OoDesignTableGraph>(holder, data, design, lines);
}

// Uses the design's own settings object, so graphs made this way for one design share column
// choices, selection and plotted values, and each creation refills them.
std::unique_ptr<OoDesignTableGraph> CreateDesignTableGraph(OoGraphHolder* holder, OoDesign& design,
                                                           OoRefLineInfo& lines) {
  return CreateDesignTableGraph(holder, design.GetGraphColumnsData(), &design, lines);
}
