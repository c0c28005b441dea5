/*
 * Turns the chosen pair of columns into plotted points, axis settings and a graph. RefreshData
 * writes rows, values, correlation and axes into the shared graph data, and MakeGraph then builds
 * a graph over that data with the pair's reference lines, so a refresh has to come before the
 * graph whenever rows or columns may have changed. OnAttached does both for the first display, and
 * OnMessage repeats what a click or a view change calls for.
 */
#include "ui/views/graphs/OoGraphColumnsWindow.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/filters/OoCategoryFilter.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/vocabulary/PointTypeNames.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatRange.h"
#include "graphs/base/OoGraph.h"
#include "graphs/xy/OoDesignTableGraph.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/xy/XYScatterGraphData.h"
#include "numerics/OoGraphSettingsStore.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// The graph-columns reference lines are keyed by context 0 and method 17.
constexpr int kGraphColumnsContext = 0;
constexpr int kGraphColumnsMethod = 17;

std::vector<int> ToVector(const OoSortableArray<int>& rows) { return std::vector<int>(rows.begin(), rows.end()); }

// Missing entries are skipped and equal values count once: 1, 2, 2 and a missing value give 2.
int DistinctCount(const OoFloatArray& values) {
  std::set<double> seen;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!IsMissing(values[i])) seen.insert(values[i]);
  return static_cast<int>(seen.size());
}

// A filter that names the positions 0 .. n - 1 of a column's distinct
// entries (the values the column list gives those columns).
OoRef<OoFilter> NamedPositions(const OoStringArray& names) {
  // The number of levels equals the number of names; ColumnAxisSettings calls this only for a list
  // that is not empty.
  OoFactorInfo levels;
  levels.MakeCategoricNamed(static_cast<int>(names.size()), names);
  return OoRef<OoFilter>(new OoCategoryFilter(levels, true));
}

// The names of the distinct entries of every run, in their sorted order.
OoStringArray DistinctNames(const OoDesign& design, int kind) {
  // Every run of the design is scanned, plotted or not, so hiding rows does not shift a name to
  // another position.
  OoStringArray names;
  const int n = design.GetRunCount();
  if (kind == kGraphColumnSpacePointType) {
    // Runs with the same set of point types fall together, since the whole map is the key;
    // std::set orders the maps by their entries, lowest first.
    std::set<std::map<int, int>> sets;
    for (int r = 0; r < n; ++r) {
      std::map<int, int> types;
      design.GetSpacePointTypes(types, r);
      sets.insert(types);
    }
    for (const auto& types : sets) names.push_back(FormatPointTypeSet(types));
    return names;
  }
  // Codes are sorted and made unique before they are named: codes 5, 1, 5 give the names of 1 and
  // 5, at positions 0 and 1.
  std::set<int> codes;
  for (int r = 0; r < n; ++r)
    codes.insert(kind == kGraphColumnBuildPointType ? design.GetBuildPointType(r) : design.GetRowStatus(r));
  for (const int code : codes)
    names.push_back(kind == kGraphColumnBuildPointType ? PointTypeName(code) : RowStatusName(code));
  return names;
}

}  // namespace

// The empty reference-line record is owned by the window, so FindPairRefLines always has an object
// to return a reference to.
OoGraphColumnsWindow::OoGraphColumnsWindow(wxWindow* parent, OoDesign& design, std::shared_ptr<XYScatterGraphData> data,
                                           std::shared_ptr<OoMatrix> correlations)
    : OoGraphWindow(parent, "OoGraphColumnsWindow"),
      m_design(design),
      m_data(std::move(data)),
      m_correlations(std::move(correlations)),
      m_noLines(std::make_unique<OoRefLineInfo>()) {
  SetHelpId(kGraphColumnsHelpId);
}

OoGraphColumnsWindow::~OoGraphColumnsWindow() = default;

// The order matters: the forced refresh fills the data and both axes, the graph is built from
// them, and the legend setting is applied to the holder last.
void OoGraphColumnsWindow::OnAttached() {
  OoGraphWindow::OnAttached();
  RefreshData(true);
  SetGraph(MakeGraph());
  if (GetHolder() != nullptr) GetHolder()->SetLegendVisible(GetGraphPrefs().GetGraphLegend());
}

// Rebuilds all that depends on the rows or the pair. With forced set, both axes are computed anew;
// otherwise an axis that already has a complete range keeps it. If the design has no record now,
// the copy taken earlier stays in use.
void OoGraphColumnsWindow::RefreshData(bool forced) {
  if (!m_data) return;
  XYScatterGraphData& data = *m_data;
  if (const OoPreanalysis* record = m_design.GetPreanalysisDesignLevel()) m_preanalysis = *record;
  // plotRows and runRows are parallel: entry i of one belongs to entry i of the other, so they are
  // cleared and extended together.
  data.plotRows.clear();
  data.runRows.clear();
  for (int j = 0; j < m_preanalysis.GetUsedRunCount(); ++j) {
    data.plotRows.push_back(m_preanalysis.GetUsedRun(j));
    // The recorded order is preferred; where that list is shorter than the used runs, the design
    // supplies the run's order.
    data.runRows.push_back(j < static_cast<int>(m_preanalysis.usedRunOrders.size())
                               ? m_preanalysis.usedRunOrders[static_cast<std::size_t>(j)]
                               : m_design.GetRunOrder(m_preanalysis.GetUsedRun(j)));
  }
  std::map<int, bool> visibility;
  GetGraphPrefs().GetRowStatusVisibility(visibility);
  const auto append = [&](const OoSortableArray<int>& runs, const OoIndex& orders) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      data.plotRows.push_back(runs[i]);
      data.runRows.push_back(i < orders.size() ? orders[i] : m_design.GetRunOrder(runs[i]));
    }
  };
  // Extra rows go after the used ones, in the order CorrelationRows takes them. A status key
  // missing from the map counts as hidden.
  if (visibility[2]) append(m_preanalysis.ignoredRuns, m_design.GetIgnoredRunOrders(m_preanalysis));
  if (visibility[4]) append(m_preanalysis.verificationRuns, m_design.GetVerificationRunOrders(m_preanalysis));
  const std::vector<int> rows = ToVector(data.plotRows);
  // Both arrays are read over the same rows, so the values at one index belong to one run.
  data.xValues = data.columns.GetColumnValues(data.xColumn, rows, m_design);
  data.yValues = data.columns.GetColumnValues(data.yColumn, rows, m_design);
  // Without a matrix n is 0 and the correlation is missing. The range test also keeps a negative
  // column from being cast to a huge unsigned index.
  const int n = m_correlations ? static_cast<int>(m_correlations->GetColumnCount()) : 0;
  data.correlation =
      data.xColumn >= 0 && data.xColumn < n && data.yColumn >= 0 && data.yColumn < n
          ? m_correlations->Get(static_cast<std::uint64_t>(data.xColumn), static_cast<std::uint64_t>(data.yColumn))
          : kMissingValue;
  // The selection is an index into the rows: with 12 rows, 11 is kept and 12 is reset to -1.
  if (data.selectedPoint >= static_cast<int>(rows.size())) data.selectedPoint = -1;
  if (forced || data.xAxisSettings.HasMissingRange()) {
    const OoFloatRange range(data.xValues);
    data.xAxisSettings = ColumnAxisSettings(data.xColumn, range.low, range.high);
  }
  if (forced || data.yAxisSettings.HasMissingRange()) {
    const OoFloatRange range(data.yValues);
    data.yAxisSettings = ColumnAxisSettings(data.yColumn, range.low, range.high);
  }
  // The titles are set after the settings may have been replaced, so they hold on every refresh.
  data.xAxisSettings.title = "X Axis";
  data.yAxisSettings.title = "Y Axis";
}

// Takes the range of the plotted values and returns the axis for that column. A missing end is
// first replaced by a default for the column kind; factor and response columns then take the
// common settings, while design columns also get their own tick count and, for some kinds, a
// filter that names the positions.
OoAxisSettings OoGraphColumnsWindow::ColumnAxisSettings(int column, double low, double high) {
  XYScatterGraphData& data = *m_data;
  const int kind = data.columns.GetKind(column);
  const int runCount = m_design.GetRunCount();
  std::vector<int> allRuns(static_cast<std::size_t>(runCount < 0 ? 0 : runCount));
  for (int r = 0; r < runCount; ++r) allRuns[static_cast<std::size_t>(r)] = r;
  // Values are read over all runs, not just the plotted rows, so the tick counts below do not
  // depend on which rows are shown.
  const OoFloatArray values = data.columns.GetColumnValues(column, allRuns, m_design);
  if (IsMissing(low) || IsMissing(high)) {
    double defaultLow = 0.0;
    double defaultHigh = 1.0;
    const int factor = data.columns.ToFactorIndex(column);
    switch (kind) {
      case kGraphColumnStdOrder:
      case kGraphColumnRunOrder:
        defaultHigh = runCount;
        break;
      case kGraphColumnBlock:
        if (const OoFactor* block = m_design.GetBlockFactor()) {
          defaultLow = block->GetCodedLow();
          defaultHigh = block->GetCodedHigh();
        }
        break;
      case kGraphColumnDesignId: {
        const OoFloatRange ids(values);
        defaultLow = IsMissing(ids.low) ? 0.0 : ids.low;
        defaultHigh = IsMissing(ids.high) ? 0.0 : ids.high;
        break;
      }
      case kGraphColumnSpacePointType:
      case kGraphColumnBuildPointType:
      case kGraphColumnRowStatus:
        // Positions count from 0, so four distinct values span 0 to 3. With no values the count
        // less one would be -1, hence the lower bound.
        defaultHigh = std::max(0, DistinctCount(values) - 1);
        break;
      default:
        if (factor >= 0 && factor < m_design.GetFactorCount(true)) {
          defaultLow = m_design.GetFactor(factor)->GetCodedLow();
          defaultHigh = m_design.GetFactor(factor)->GetCodedHigh();
        }
        break;
    }
    // Each end is replaced on its own: a present low stays even if high was missing.
    if (IsMissing(low)) low = defaultLow;
    if (IsMissing(high)) high = defaultHigh;
  }
  const bool designColumn = data.columns.ToFactorIndex(column) < 0 && data.columns.ToResponseIndex(column) < 0;
  if (!designColumn) return GraphColumnAxisSettings(data, column, OoFloatRange(low, high), m_design);
  OoFloatRange range(low, high);
  // Order axes span the whole design whatever rows are plotted: 20 runs give 1 to 20 with 20
  // ticks.
  if (kind == kGraphColumnStdOrder || kind == kGraphColumnRunOrder) range = OoFloatRange(1.0, runCount);
  OoAxisSettings settings = GraphColumnAxisSettings(data, column, range, m_design);
  int ticks = 1;
  switch (kind) {
    case kGraphColumnStdOrder:
    case kGraphColumnRunOrder:
      settings.range = range;
      settings.defaultRange = range;
      ticks = runCount;
      break;
    case kGraphColumnBlock:
      ticks = m_design.GetBlockCount();
      if (const OoFactor* block = m_design.GetBlockFactor()) settings.filter = block->MakeFilter(true);
      break;
    case kGraphColumnGroup:
      ticks = m_design.GetGroupCount(-1, true);
      break;
    case kGraphColumnDesignId:
      // Ids from 1 to 4 give 3 ticks. A single id gives 0, which the lower bound at the end raises
      // to 1.
      ticks = static_cast<int>(high - low);
      break;
    case kGraphColumnSpacePointType:
    case kGraphColumnBuildPointType:
    case kGraphColumnRowStatus: {
      const OoStringArray names = DistinctNames(m_design, kind);
      ticks = static_cast<int>(names.size());
      if (!names.empty()) settings.filter = NamedPositions(names);
      break;
    }
    default:
      ticks = DistinctCount(values);
      break;
  }
  // Empty or single-valued columns can reach this point with 0 ticks; the axis is given at least
  // one.
  settings.tickCount = std::max(1, ticks);
  return settings;
}

// Looks up the reference lines of the current pair, Y before X, each column keyed by its kind and
// a number. The number is the factor or response index; a design column has -1 and is told apart
// by its kind alone. No settings, no data or no match yields the window's own record.
OoRefLineInfo& OoGraphColumnsWindow::FindPairRefLines() {
  if (!m_design.graphSettings || !m_data) return *m_noLines;
  const OoGraphColumnList& columns = m_data->columns;
  const auto number = [&columns](int column) {
    const int factor = columns.ToFactorIndex(column);
    if (factor >= 0) return factor;
    const int response = columns.ToResponseIndex(column);
    return response >= 0 ? response : -1;
  };
  OoRefLineInfo* lines = m_design.graphSettings->FindRefLines(
      kGraphColumnsContext, kGraphColumnsMethod, columns.GetKind(m_data->yColumn), number(m_data->yColumn),
      columns.GetKind(m_data->xColumn), number(m_data->xColumn));
  return lines != nullptr ? *lines : *m_noLines;
}

// The lines are looked up at each build, so a graph made after the pair changes gets the lines of
// the new pair. The graph shares m_data and does not own a separate set of points.
OoGraph* OoGraphColumnsWindow::MakeGraph() {
  if (!m_data) return nullptr;
  return new OoDesignTableGraph(GetHolder(), m_data, &m_design, FindPairRefLines());
}

void OoGraphColumnsWindow::OnMessage(std::uint16_t id, void* parameter) {
  if (!m_data) return;
  switch (id) {
    // A click changes only the selection, so the graph is rebuilt without a refresh. A null
    // parameter leaves the selection as it was.
    case kGraphMsgPointClicked:
      if (parameter != nullptr) m_data->selectedPoint = static_cast<const OoPointClick*>(parameter)->index;
      SetPendingGraph(MakeGraph());
      break;
    case kGraphMsgViewChanged:
      // Rows, values and correlation are read again, but the refresh is not forced, so complete
      // axis ranges survive.
      RefreshData(false);
      SetPendingGraph(MakeGraph());
      break;
    default:
      break;
  }
}
