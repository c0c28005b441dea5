/*
 * Draws a grid over two categoric factors, with the model's value printed in each cell and the
 * design's points on top. The constructor builds the whole picture in one pass, and the scales it
 * makes first are what points and cells are placed by. The graph data is shared state: placing the
 * points refills its run lists and value array, and the legend later uses the index of the current
 * point to look up the run and value there. Presses that no graphic takes become broadcasts or
 * context menu commands.
 */
#include "graphs/line/CatCat2DGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TDiscreteScale.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/filters/OoFn.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <map>
#include <new>
#include <utility>
#include <vector>

namespace {

// The cell label sits this far below its tick crossing.
constexpr int kCellLabelDrop = 40;
constexpr int kXScaleInset = 600;

OoRef<OoFilter> LevelFilter() {
  OoFormat format;
  format.Parse("0");
  return MakeFormatFilter(format);
}

// Levels of a categoric factor: its degrees of freedom plus one.
int LevelCount(const OoDesign* design, int factor) {
  // No design, or a factor index out of range, counts as 0 levels, so the cell loops simply do not
  // run. A factor with 2 degrees of freedom has 3 levels, indexed 0 to 2.
  if (!design || factor < 0 || factor >= design->GetFactorCount(true)) return 0;
  return design->GetFactor(factor)->GetDegreesOfFreedom() + 1;
}

// Without a scale or filter the number comes from std::to_string, with six decimals: 1 reads
// "1.000000".
std::string FormatWith(const std::shared_ptr<TScale>& scale, double value) {
  const OoRef<OoFilter> filter = scale ? scale->GetFilter() : OoRef<OoFilter>();
  return filter ? filter->FormatValue(value) : std::to_string(value);
}

}  // namespace

// The order matters: MakeScales must precede AddDesignPoints and AddCellValues, which use both
// scales without a null check. Without graph data the constructor stops after the border, leaving
// a graph with no titles, scales or points, which is why later methods test the data again.
CatCat2DGraph::CatCat2DGraph(OoGraphHolder* holder, const OoFn* model, std::shared_ptr<OoModelGraphData> data)
    : XYGraph(holder, std::move(data)), m_model(model) {
  SetSubclassFlags(1);
  if (holder) AddListener(holder);
  AddTopRightBorder();
  const std::shared_ptr<OoModelGraphData>& graphData = GetModelData();
  if (!graphData) return;
  const OoFactorSettings& settings = graphData->GetFactorSettings();
  const int xFactor = settings.GetAxisFactor(0);
  const int yFactor = settings.GetAxisFactor(1);
  AddTitle(graphData->BuildTitle(0, false), OoPoint{0, 0});
  AddXAxisTitle(graphData->GetFactorTitle(xFactor));
  AddYAxisTitle(graphData->GetFactorTitle(yFactor));
  MakeScales(xFactor, yFactor);
  const OoGraphPrefs& prefs = GetGraphPrefs();
  if (prefs.GetFlag(OoGraphPrefs::kShow2DGridLines)) AddGridLines();
  AddDesignPoints(xFactor, yFactor);
  AddCellValues(xFactor, yFactor);
  // The group is null when points are switched off or none is visible.
  if (GetPointGroup()) AddGraphic(GetPointGroup(), false);
}

// One axis record serves both factors in turn, so the x settings must be applied before the record
// is filled again for y.
void CatCat2DGraph::MakeScales(int xFactor, int yFactor) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoAxisSettings axis;
  auto x = std::make_shared<TDiscreteScale>(GetXAxisArea(), false, LevelFilter());
  SetXScale(x);
  AddGraphic(x, false);
  x->SetInset(kXScaleInset);
  data->GetAxisSettings(axis, xFactor);
  x->ApplyAxisSettings(axis);
  auto y = std::make_shared<TDiscreteScale>(GetYAxisArea(), false, LevelFilter());
  SetYScale(y);
  AddGraphic(y, false);
  data->GetAxisSettings(axis, yFactor);
  y->ApplyAxisSettings(axis);
}

// The design points on the current slice, at their level indexes; the data's
// run lists and value array follow them. The group is added as the last
// graphic once the cells are in place.
void CatCat2DGraph::AddDesignPoints(int xFactor, int yFactor) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const bool show = prefs.GetFlag(OoGraphPrefs::kShowDesignPoints);
  OoDesign* design = data->GetDesign();
  OoIndex runs;
  OoFloatArrayArray points;
  // Without a design both lists stay empty and the loop below has nothing to place.
  if (design) {
    design->GetRunsOnSlice(runs, &data->GetFactorSettings(), prefs.GetFlag(OoGraphPrefs::kShowIgnoredDesignPoints));
    design->GetRunPoints(points, runs);
  }
  SetDesignPointsShown(show && !points.empty());
  // With points switched off the run lists and value array in the graph data are left untouched.
  if (!show) return;
  data->GetValueRuns().clear();
  data->GetGraphRuns().clear();
  data->GetValueArray().clear();
  std::map<int, bool> visibility;
  prefs.GetRowStatusVisibility(visibility);
  const OoResponse* response = data->GetResponseInfo();
  OoFloatArray xs;
  OoFloatArray ys;
  OoSortableArray<int> kinds;
  std::vector<OoColor> colors;
  OoFloatRange yRange = GetYScale()->GetRange();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const int run = i < runs.size() ? runs[i] : -1;
    const int status = (design && run >= 0) ? design->GetRunDisplayStatus(run, data->GetResponseId()) : 1;
    const auto seen = visibility.find(status);
    // A status absent from the map counts as visible. A hidden point enters none of the lists,
    // which keeps them parallel to the group: if runs 4, 7 and 9 are on the slice and 7 is hidden,
    // the run lists hold 4 and 9, and point 1 means run 9.
    if (seen != visibility.end() && !seen->second) continue;
    data->GetValueRuns().push_back(run);
    data->GetGraphRuns().push_back(run);
    double value = kMissingValue;
    if (data->GetResponseKind() == kShowPrediction && response && run >= 0 &&
        static_cast<std::size_t>(run) < response->RunValues().size())
      value = response->RunValues()[static_cast<std::size_t>(run)];
    // Pushed even when missing, because skipping an entry would shift the values of all later
    // points.
    data->GetValueArray().push_back(value);
    const OoFloatArray& p = points[i];
    const double x = xFactor >= 0 && static_cast<std::size_t>(xFactor) < p.size() ? p[xFactor] : kMissingValue;
    const double y = yFactor >= 0 && static_cast<std::size_t>(yFactor) < p.size() ? p[yFactor] : kMissingValue;
    xs.push_back(x);
    ys.push_back(y);
    const int kind = GetPointStatusColorId(status);
    kinds.push_back(kind);
    colors.push_back(GetGraphColor(kind));
    // A run waiting to be selected is given by its run order counted from 1, so 5 matches a stored
    // order of 4. The point was just appended, hence size minus one. Resetting to -1 uses the
    // request up; a run that is hidden or off the slice never gets here and stays pending.
    const int pending = data->GetSelectedRunShown();
    if (pending > 0 && design && run >= 0 && design->GetRunOrder(run) + 1 == pending) {
      data->SetSelectedPoint(static_cast<int>(xs.size()) - 1);
      data->SetSelectedRunShown(-1);
    }
    // A point outside the y scale widens it: with a range of 0 to 2, a y of 3 gives 0 to 3. The
    // missing value is kept out so that it cannot stretch the axis. This happens before the cell
    // labels ask the scale for their positions.
    if (!IsMissing(y) && (y < yRange.low || y > yRange.high)) {
      if (y < yRange.low) yRange.low = y;
      if (y > yRange.high) yRange.high = y;
      GetYScale()->SetRange(yRange);
    }
  }
  // Points existed on the slice but all were hidden, so the flag set above is taken back and no
  // group is made.
  if (xs.empty()) {
    SetDesignPointsShown(false);
    return;
  }
  auto group = std::make_shared<OoPointGroup>(GetPlotArea());
  SetPointGroup(group);
  group->SetKinds(kinds);
  group->SetColors(colors);
  group->SetXScale(GetXScale());
  group->SetYScale(GetYScale());
  group->SetPoints(xs, &ys, 0);
  if (OoGraphHolder* holder = GetHolder()) group->AddListener(holder);
  group->SetCurrentPoint(data->GetSelectedPoint());
}

void CatCat2DGraph::AddCellValues(int xFactor, int yFactor) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoDesign* design = data->GetDesign();
  const OoFactorSettings& settings = data->GetFactorSettings();
  OoFloatArray point;
  // Starts from the current slice, so the factors not on an axis keep their levels while the loops
  // overwrite just the two axis entries. Factors with 3 and 2 levels give 6 evaluations and 6
  // labels.
  for (std::size_t i = 0; i < settings.GetFactorCount(); ++i) point.push_back(settings.GetFactorLevel(i));
  if (!m_model || xFactor < 0 || yFactor < 0 || static_cast<std::size_t>(xFactor) >= point.size() ||
      static_cast<std::size_t>(yFactor) >= point.size())
    return;
  const OoRef<OoFilter> format = data->GetAxisFormat(-1, true);
  const int xLevels = LevelCount(design, xFactor);
  const int yLevels = LevelCount(design, yFactor);
  for (int i = 0; i < xLevels; ++i) {
    for (int j = 0; j < yLevels; ++j) {
      point[xFactor] = i;
      point[yFactor] = j;
      const double value = m_model->Evaluate(point);
      const std::string text = format ? format->FormatValue(value) : std::to_string(value);
      const OoPoint at{GetXScale()->TickPosition(i), GetYScale()->TickPosition(j) + kCellLabelDrop};
      AddGraphic(std::make_shared<OoLabel>(at, text, 0, 0.8, 2, kTextContourPoint, 4, 1), false);
      ++m_cellCount;
    }
  }
}

// The base class goes first, so a press it uses never reaches the code below. A left press
// elsewhere in the plot is broadcast with index -1, meaning no point. The click record is a local,
// so listeners may use its pointer only during the broadcast.
bool CatCat2DGraph::OnMouseEvent(const OoMouseEvent& event) {
  const bool used = OoGraph::OnMouseEvent(event);
  if (used) return true;
  if (!IsInPlotArea(event.point)) return false;
  if (event.kind == kMouseLeftPress) {
    OoPointClick click;
    click.index = -1;
    Broadcast(kGraphMsgPointClicked, &click);
    return true;
  }
  if (event.kind == kMouseRightPress) {
    const int chosen = ChooseFromContextMenu(event);
    // Zero means nothing was chosen; the press still counts as used.
    if (chosen != 0) OnCommand(chosen);
    return true;
  }
  return false;
}

int CatCat2DGraph::GetHelpId() const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  // Missing data is treated as a prediction, so the next line dereferences the data only when it
  // exists.
  const int kind = data ? data->GetResponseKind() : kShowPrediction;
  if (kind == kShowStdError) return data->GetResponseInfo() ? 10829 : 10859;
  if (kind == kShowPoe) return 10843;
  return 10813;
}

void CatCat2DGraph::EditGraphPreferences() {
  OoGraph::EditGraphPreferences();
  ShowGraphPreferencesSheet(GetHolder() ? GetHolder()->GetDialogParent() : nullptr, -1);
  // Sent after the sheet returns, whatever its outcome.
  Broadcast(kGraphMsgViewChanged, nullptr);
}

void CatCat2DGraph::BuildLegend() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  const OoColor black = StandardColor(1);
  BuildLegendHeader(data->BuildTitle(0, data->GetOptions().titleTransformed));
  AddLegendLine("Design Points", GetGraphColor(kDesignPointColorId), kDesignPointColorId, 0);
  const std::shared_ptr<OoPointGroup>& group = GetPointGroup();
  const int current = group ? group->GetCurrentPoint() : -1;
  std::vector<std::string> values;
  // Without a current point a blank line is added and the values stay empty, which also suppresses
  // the axis factor lines further down.
  if (current < 0) {
    AddLegendLine(" ", black, kLegendText, 0);
  } else {
    const std::size_t c = static_cast<std::size_t>(current);
    // The coordinates go in as x, then y, each formatted by its own scale.
    values.push_back(FormatWith(GetXScale(), group->GetXValues()[c]));
    values.push_back(FormatWith(GetYScale(), group->GetYValues()[c]));
    AddDesignPointLegend(*data, current);
  }
  // The size test covers a current point with no entry in the value array.
  if (current >= 0 && data->GetResponseKind() != kShowPoe && data->GetResponseKind() != kShowOverlay &&
      data->GetResponseInfo() && static_cast<std::size_t>(current) < data->GetValueArray().size()) {
    const OoRef<OoFilter> format = data->GetAxisFormat(-1, true);
    const double value = data->GetValueArray()[static_cast<std::size_t>(current)];
    AddLegendLine(data->BuildTitle(0, false) + " = " + (format ? format->FormatValue(value) : std::to_string(value)),
                  black, kLegendText, 0);
  }
  if (!values.empty()) AddAxisFactorLegend(data->GetFactorSettings(), &values, *data);
  if (current >= 0) {
    const int kind = group->GetPointKind(current);
    // Only points coloured differently from an ordinary design point get a status line. The status
    // is looked up again from the run at the same index, and falls back to 1 without a design or
    // run, as when the points were placed.
    if (kind != kDesignPointColorId) {
      const OoDesign* design = data->GetDesign();
      const int run = static_cast<std::size_t>(current) < data->GetValueRuns().size()
                          ? data->GetValueRuns()[static_cast<std::size_t>(current)]
                          : -1;
      const int status = design && run >= 0 ? design->GetRunDisplayStatus(run, data->GetResponseId()) : 1;
      AddLegendLine("Design Point: " + PointStatusName(status), GetGraphColor(kind), kind, 0);
    }
  }
  AddLegendLine("", black, kLegendText, 0);
  AddFactorLegendLines(data->GetFactorSettings(), *data, -1, {});
}

// The caller owns the graph and must expect null, which is returned when its memory cannot be
// allocated; exceptions thrown inside the constructor still pass through.
CatCat2DGraph* CreateCatCat2DGraph(OoGraphHolder* holder, const OoFn* model,
                                   const std::shared_ptr<OoModelGraphData>& data) {
  return new (std::nothrow) CatCat2DGraph(holder, model, data);
}
