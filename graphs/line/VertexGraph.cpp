/*
 * Draws a plot with invisible scales whose content sits at one fixed position. The constructor
 * works in order: scales, a private copy of the factor settings with its axes cleared, the
 * prediction at those levels, then the design points and the value label, which read what was set
 * before. Adding the points also refills the run arrays in the shared OoModelGraphData, and
 * BuildLegend later reads these back for the selected point. In the point group the vertex comes
 * first, so a group index is one higher than the run's index in those arrays.
 */
#include "graphs/line/VertexGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TInvisibleScale.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "graphs/base/DesignRunLookup.h"
#include "graphs/xy/GroupDistinctPoints.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <map>
#include <utility>

namespace {

// The value label hangs this far below the vertex.
constexpr int kValueLabelDrop = 150;
// Goes to AddLegendLine in the place where the design point lines pass a colour id.
constexpr int kLegendValueLine = -5;

// Without a filter the value goes through std::to_string, which writes six decimals: 12.5 becomes
// 12.500000.
std::string FormatWith(const OoRef<OoFilter>& filter, double value) {
  return filter ? filter->FormatValue(value) : std::to_string(value);
}

}  // namespace

VertexGraph::VertexGraph(OoGraphHolder* holder, const OoFn* response, std::shared_ptr<OoModelGraphData> data)
    : XYGraph(holder, std::move(data)), m_response(response) {
  // BuildLegend tests this bit and writes nothing when it is clear.
  SetSubclassFlags(1);
  SetXScale(std::make_shared<TInvisibleScale>(GetXAxisArea()));
  SetYScale(std::make_shared<TInvisibleScale>(GetYAxisArea()));
  const std::shared_ptr<OoModelGraphData>& graphData = GetModelData();
  if (graphData) {
    // This is a copy, so clearing the axes here leaves the data's own settings as they are.
    m_settings = graphData->GetFactorSettings();
    m_settings.ClearAxes(0);
  }
  // Must come before AddDesignPoints and AddValueLabel, which read element 0 without checking the
  // size. Without a response function that element is a missing value.
  m_predicted.push_back(m_response ? m_response->Evaluate(m_settings.levels) : kMissingValue);
  AddTitle(GetName(), OoPoint{0, 0});
  AddPlotBorder();
  AddDesignPoints();
  AddValueLabel();
  if (graphData && !graphData->GetFlags().empty() && m_response) AddFlags(*m_response);
  if (OoGraphHolder* h = GetHolder()) AddListener(h);
}

VertexGraph::~VertexGraph() = default;

OoPoint VertexGraph::GetVertexPosition() const {
  return {GetXScale()->ValueToPosition(m_x, false), GetYScale()->ValueToPosition(m_y, false)};
}

// Fills parallel arrays for the group, one entry per drawn point, and four arrays in the data, one
// entry per run. The vertex is entry 0 of the group's arrays and is absent from the data's arrays.
void VertexGraph::AddDesignPoints() {
  auto group = std::make_shared<OoPointGroup>(GetPlotArea());
  SetPointGroup(group);
  OoSortableArray<int> kinds{0};
  std::vector<OoColor> colors{StandardColor(1)};
  OoFloatArray xs{m_x};
  OoFloatArray ys{m_y};
  OoSortableArray<bool> highlighted{false};

  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (data) {
    OoFloatArrayArray& points = data->GetCurvePoints();
    OoFloatArray& values = data->GetValueArray();
    OoZRArray<int>& runOrders = data->GetValueRuns();
    OoZRArray<int>& rows = data->GetGraphRuns();
    // These are references into the shared data; without clearing, runs from an earlier build
    // would stay in front of the new ones and shift their indexes.
    points.clear();
    values.clear();
    runOrders.clear();
    rows.clear();
    OoDesign* design = data->GetDesign();
    const int id = data->GetResponseId();
    OoZRArray<OoFloatArray> inSlice;
    m_settings.SelectPointsInSlice(data->GetDesignPoints(true), inSlice);
    OoZRArray<OoFloatArray> distinct;
    OoZRArray<std::int16_t> counts;
    // Runs are collected per distinct point, so replicates of a point do not ask for the same runs
    // again.
    GroupDistinctPoints(inSlice, distinct, counts);
    std::map<int, bool> visibility;
    GetGraphPrefs().GetRowStatusVisibility(visibility);
    for (const OoFloatArray& p : distinct) {
      // Without a design the vertex alone is drawn.
      if (!design) break;
      std::vector<double> observed;
      OoIndex orders;
      OoIndex standardOrders;
      design->CollectRunsByStatus(p, id, visibility, observed, orders, standardOrders);
      OoFloatArray measured;
      for (const double v : observed) measured.push_back(v);
      // Mode 1 keeps the observations as measured; in other modes they go through the response's
      // transform.
      if (GetResponseScaleMode() != 1 && m_response) m_response->outputTransform.TransformArray(measured);
      for (std::size_t j = 0; j < orders.size(); ++j) {
        xs.push_back(m_x);
        ys.push_back(m_y);
        points.push_back(p);
        // With fewer observations than run orders the run is still drawn, with a missing value.
        const double run = j < measured.size() ? measured[j] : kMissingValue;
        values.push_back(data->GetResponseKind() == kShowPrediction ? run : m_predicted[0]);
        const int runOrder = orders[j];
        const int row = RowOfRunOrder(*design, runOrder);
        // A negative row has no status to look up, so the run takes the colour of status 1 and is
        // not highlighted below.
        const int colorId = GetPointStatusColorId(row >= 0 ? design->GetRunDisplayStatus(row, id) : 1);
        kinds.push_back(colorId);
        colors.push_back(GetGraphColor(colorId));
        SetDesignPointsShown(true);
        rows.push_back(row);
        runOrders.push_back(runOrder);
        highlighted.push_back(row >= 0 && design->IsRunHighlighted(row, -1));
        // The requested run counts from 1 and runOrder from 0, so a request for run 5 matches
        // runOrder 4. The selection is the entry just pushed: for the first run xs holds two
        // entries and the selected point becomes 1. Writing -1 marks the request as served.
        if (data->GetSelectedRunShown() > 0 && runOrder + 1 == data->GetSelectedRunShown()) {
          data->SetSelectedPoint(static_cast<int>(xs.size()) - 1);
          data->SetSelectedRunShown(-1);
        }
      }
    }
  }
  group->SetKinds(kinds);
  group->SetColors(colors);
  group->SetXScale(GetXScale());
  group->SetYScale(GetYScale());
  group->SetHighlightMask(highlighted);
  group->SetPoints(xs, &ys, 0);
  // Read after the loop, which may have just moved the selection.
  if (data) group->SetCurrentPoint(data->GetSelectedPoint());
  group->SetPickable(true);
  if (OoGraphHolder* holder = GetHolder()) group->AddListener(holder);
  AddGraphic(group, false);
}

void VertexGraph::AddValueLabel() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoRef<OoFilter> format = data ? data->GetAxisFormat(-1, true) : OoRef<OoFilter>();
  const OoPoint vertex = GetVertexPosition();
  auto label = std::make_shared<OoLabel>(OoPoint{vertex.x, vertex.y + kValueLabelDrop},
                                         FormatWith(format, m_predicted[0]), 0, 0.8, 2, kTextContourPoint, 4, 1);
  AddGraphic(label, false);
}

void VertexGraph::BuildLegend() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data || (GetSubclassFlags() & 1) == 0) return;
  const OoColor black = StandardColor(1);
  BuildLegendHeader(data->BuildTitle(0, false));
  const std::shared_ptr<OoPointGroup>& group = GetPointGroup();
  // The vertex itself is a point of the group, so a count of 1 means there are no runs to explain.
  if (group && group->GetPointCount() > 1) {
    AddLegendLine("Design Points", GetGraphColor(kDesignPointColorId), kDesignPointColorId, 0);
    const int current = data->GetSelectedPoint();
    // Steps back over the vertex: group point 3 is entry 2 of the data arrays. For 0 the cast
    // wraps to a huge number, so current >= 1 is tested before the index is used.
    const auto index = static_cast<std::size_t>(current - 1);
    if (current >= 1 && index < data->GetGraphRuns().size()) {
      const int row = data->GetGraphRuns()[index];
      // A row that the design does not hold drops the status and run lines, but the value line
      // still follows.
      if (const OoDesign* design = data->GetDesign(); design && row >= 0 && row < design->GetRunCount()) {
        const int status = design->GetRunDisplayStatus(row, data->GetResponseId());
        const int colorId = GetPointStatusColorId(status);
        AddLegendLine("Design Point: " + PointStatusName(status), GetGraphColor(colorId), colorId, -1);
        AddRunLegend(row, *design);
      }
      const double value = index < data->GetValueArray().size() ? data->GetValueArray()[index] : kMissingValue;
      AddLegendLine(data->BuildTitle(0, false) + " = " + FormatWith(data->GetAxisFormat(-1, true), value), black,
                    kLegendValueLine, 0);
    }
  }
  AddFactorLegendLines(m_settings, *data, -1, {});
}

OoLineSeries VertexGraph::DeviceToData(const OoPoint& /*point*/) {
  const OoTransform transform = m_response ? m_response->outputTransform : OoTransform();
  return OoLineSeries(m_predicted, m_settings.levels, kMissingValue, transform);
}

OoPoint VertexGraph::GetAxisValues(const OoFlagInfo& /*record*/, double* x, double* y) const {
  // Either pointer may be null. They receive the raw coordinates, while the returned point has
  // gone through the scales.
  if (x) *x = m_x;
  if (y) *y = m_y;
  return GetVertexPosition();
}

void VertexGraph::GetPointInfoRows(const OoFloatArray& /*factors*/, const std::shared_ptr<OoFlagInfo>& /*record*/,
                                   const OoMouseEvent& /*event*/, std::vector<OoFlagRowKey>& /*rows*/) {}
