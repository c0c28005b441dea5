/*
 * Draws a response function over a cube of three factors and places the design's runs on it as
 * markers. The constructor goes straight to BuildContent, which lays out the frame and texts,
 * evaluates the function at the corners, then lets AddDesignPoints fill the marker lists before
 * handing them to the point group. Those lists live partly in the graph and partly in the shared
 * model data and are joined by index, so the legend can go from the selected marker to its design
 * row. Menu commands act at a remembered point, which has to be set before the command runs.
 */
#include "graphs/line/OoCubeGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TInvisibleScale.h"
#include "drawing/elements/TLine.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorLetters.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "graphs/base/DesignRunLookup.h"
#include "graphs/xy/GroupDistinctPoints.h"
#include "graphs/model/ModelGraphCreation.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/xy/PolyLineGraph.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <map>
#include <utility>

namespace {

constexpr const char* kNeedsThreeAxes = "Must have three axes to make Cube graph.";
constexpr int kCommandAddFlag = 3001;
constexpr int kHiddenCorner = 1;
constexpr int kAxisCount = 3;

// The value of a point through a filter, as FormatByFilter writes it.
std::string Formatted(const OoRef<OoFilter>& filter, double value) {
  std::string text;
  return FormatByFilter(filter, text, value);
}

}  // namespace

OoCubeGraph::OoCubeGraph(OoGraphHolder* holder, OoFn* response, std::shared_ptr<OoModelGraphData> data)
    : XYGraph(holder, std::move(data)), m_response(response) {
  OoCubeGraph::BuildContent();
}

OoCubeGraph::~OoCubeGraph() = default;

// Resets the marker lists on both sides, then draws in dependency order: corner positions, scales,
// frame and texts, corner values, markers, point group, flags. Without model data it stops after
// resetting the graph's own members, leaving the graph empty.
void OoCubeGraph::BuildContent() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  SetSubclassFlags(1);
  m_pointX.clear();
  m_pointY.clear();
  m_pointColorIds.clear();
  m_pointColors.clear();
  m_pointHighlights.clear();
  // Eight missing values up front mean the corner list has its full size even when there is no
  // data or no response function to evaluate.
  m_cornerValues.assign(8, kMissingValue);
  if (!data) return;
  // The data object is shared and may already hold markers. Its four lists are emptied together
  // with the members above, because AddDesignPoints appends to both sides and the indexes must
  // start level.
  data->GetCurvePoints().clear();
  data->GetValueArray().clear();
  data->GetValueRuns().clear();
  data->GetGraphRuns().clear();

  OoGraphHolder* holder = GetHolder();
  const OoRect plot = GetPlotArea();
  AddTitle("Cube", OoPoint{0, 0});

  // The default goes in first and the text is read back from the data, so the label shows what the
  // data holds for this element. The axis titles and range labels below follow the same pattern.
  data->SetDefaultText(kTextSubTitle, data->BuildTitle(0, false));
  auto subtitle = std::make_shared<OoLabel>(OoPoint{plot.left + (plot.right - plot.left) / 2, plot.top},
                                            data->GetText(kTextSubTitle), 0, 1.0, 2, kTextSubTitle, 4, 0);
  if (holder) subtitle->AddListener(holder);
  AddGraphic(subtitle, false);
  if (holder) AddListener(holder);

  const OoFactorSettings& settings = data->GetFactorSettings();
  int factors[kAxisCount];
  OoAxisSettings axes[kAxisCount];
  std::string titles[kAxisCount];
  std::string letters[kAxisCount];
  for (int k = 0; k < kAxisCount; ++k) {
    factors[k] = settings.GetAxisFactor(k);
    data->GetAxisSettings(axes[k], factors[k]);
    titles[k] = data->GetFactorTitle(factors[k]);
    letters[k] = FactorLetterToString(FactorLetterFromIndex(factors[k]));
  }

  int xs[8];
  int ys[8];
  GetCubeCornerPositions(*this, xs, ys);

  // The scales run between corners 0 and 7, the all-low and all-high ends, so they cover the full
  // drawing including the oblique offset of X3. AddDesignPoints converts drawing positions through
  // them, so they must be installed before it runs.
  auto xScale = std::make_shared<TInvisibleScale>(OoRect{xs[0], ys[0], xs[7], ys[0]});
  auto yScale = std::make_shared<TInvisibleScale>(OoRect{xs[0], ys[7], xs[0], ys[0]});
  SetXScale(xScale);
  SetYScale(yScale);
  AddGraphic(xScale, false);
  AddGraphic(yScale, false);

  // Each call draws three sides of a face and leaves the closing one to another call. The first
  // draws 0-1, 1-3 and 3-2, and its missing side 2-0 comes from the fourth. Together the four
  // calls give the twelve edges of the cube, each drawn once.
  DrawFaceEdges({0, 1, 3, 2}, xs, ys);
  DrawFaceEdges({1, 5, 7, 3}, xs, ys);
  DrawFaceEdges({5, 4, 6, 7}, xs, ys);
  DrawFaceEdges({4, 0, 2, 6}, xs, ys);

  // Axis titles.
  const int titleElements[kAxisCount] = {kTextXAxis, kTextYAxis, kTextZAxis};
  // The titles sit outside the range labels: the X1 title is 600 from the lower edge where its
  // range labels are 400 away, and the X2 title is 1200 to the left where its labels are 300 away.
  const OoPoint titleAt[kAxisCount] = {{(xs[4] + xs[0]) / 2, ys[0] + 600},
                                       {xs[0] - 1200, (ys[2] + ys[0]) / 2},
                                       {(xs[5] + xs[4]) / 2 + 1200, (ys[5] + ys[4]) / 2}};
  const int titleRotation[kAxisCount] = {0, 900, 0};
  for (int k = 0; k < kAxisCount; ++k) {
    data->SetDefaultText(titleElements[k], titles[k]);
    auto label = std::make_shared<OoLabel>(titleAt[k], data->GetText(titleElements[k]), titleRotation[k], 1.0, 2,
                                           titleElements[k], 4, 1);
    AddGraphic(label, false);
    if (holder) label->AddListener(holder);
  }

  // Range labels: letter and end of each axis factor.
  const OoPoint rangeAt[kAxisCount][2] = {{{xs[0], ys[0] + 400}, {xs[4], ys[0] + 400}},
                                          {{xs[0] - 300, ys[0]}, {xs[0] - 300, ys[2]}},
                                          {{xs[4] + 300, ys[4]}, {xs[5] + 300, ys[5]}}};
  const int rangeAlign[kAxisCount] = {2, 3, 1};
  for (int k = 0; k < kAxisCount; ++k) {
    for (int end = 0; end < 2; ++end) {
      const double value = end == 0 ? axes[k].range.low : axes[k].range.high;
      const std::string text = letters[k] + (end == 0 ? "-:" : "+:") + " " + Formatted(axes[k].filter, value);
      // The axis and the end are both part of the key, so the six range labels keep separate texts
      // although they share one element id.
      data->SetDefaultText(kTextCubeCorner, text, k, end);
      auto label = std::make_shared<OoLabel>(rangeAt[k][end], data->GetText(kTextCubeCorner, k, end), 0,
                                             kTextCubeCorner, k, end, 1, rangeAlign[k]);
      label->GetLabelText().SetHorizontalAlignment(rangeAlign[k]);
      AddGraphic(label, false);
      if (holder) label->AddListener(holder);
    }
  }

  // Corner values: held levels, the axis factors at their ends.
  for (int i = 0; i < 8; ++i) {
    // A fresh copy for each corner keeps the held levels intact in the settings and keeps one
    // corner's ends from leaking into the next.
    OoFloatArray point = settings.levels;
    // The masks are in axis order X1, X2, X3. Corner 5 is 4 + 1, so X1 and X3 take their high ends
    // and X2 its low end.
    const int bits[kAxisCount] = {4, 2, 1};
    for (int k = 0; k < kAxisCount; ++k) {
      const int f = factors[k];
      // An axis whose factor index does not fit the level list is left out of the substitution,
      // and the point keeps its held levels.
      if (f < 0 || static_cast<std::size_t>(f) >= point.size()) continue;
      point[static_cast<std::size_t>(f)] = (i & bits[k]) ? axes[k].range.high : axes[k].range.low;
    }
    if (m_response) m_cornerValues[static_cast<std::size_t>(i)] = m_response->Evaluate(point);
  }

  // Corner labels, not interactive.
  const OoFormat format = data->GetKindFormat(OoModelGraphData::kKindCurrent);
  for (int i = 0; i < 8; ++i) {
    // True for corners 0 to 3, the ones with X1 low, so the split is between left and right rather
    // than along X3. Labels of the left corners are shifted right by 250, those of the right
    // corners left by 250, or by 375 for corners 5 and 7.
    const bool front = i < 4;
    const int d = front ? 250 : (i == 5 || i == 7 ? -375 : -250);
    auto label = std::make_shared<OoLabel>(OoPoint{xs[i] + d, ys[i] + 25}, m_cornerValues[static_cast<std::size_t>(i)],
                                           0, format, 1.0, front ? 1 : 3, kTextCubeCorner, 4);
    label->GetLabelText().SetFontChoice(1);
    AddGraphic(label, false);
    if (holder) label->AddListener(holder);
    label->SetEditable(false);
    label->SetPickable(false);
  }

  // This has to come before the group is set up: it fills the lists passed to the group and may
  // also set the selected point read for SetCurrentPoint.
  AddDesignPoints();

  auto group = std::make_shared<OoPointGroup>(plot);
  SetPointGroup(group);
  AddGraphic(group, false);
  group->SetKinds(m_pointColorIds);
  group->SetColors(std::vector<OoColor>(m_pointColors.begin(), m_pointColors.end()));
  group->SetXScale(GetXScale());
  group->SetYScale(GetYScale());
  group->SetHighlightMask(m_pointHighlights);
  group->SetPoints(m_pointX, &m_pointY, 0);
  if (holder) group->AddListener(holder);
  group->SetCurrentPoint(data->GetSelectedPoint());

  if (m_response) AddFlags(*m_response);
}

// Draws the open path through four corners as three lines; the side from the last corner back to
// the first is not drawn here.
void OoCubeGraph::DrawFaceEdges(const int (&corners)[4], const int (&xs)[8], const int (&ys)[8]) {
  const OoGraphPrefs& prefs = GetGraphPrefs();
  for (int k = 0; k < 3; ++k) {
    const int a = corners[k];
    const int b = corners[k + 1];
    auto line = std::make_shared<TLine>(OoPoint{xs[a], ys[a]}, OoPoint{xs[b], ys[b]}, StandardColor(1));
    AddGraphic(line, false);
    // Only edges touching the hidden corner are dotted: 0-1 and 1-3 from the first face, 1-5 from
    // the second.
    const bool hidden = a == kHiddenCorner || b == kHiddenCorner;
    line->SetLineStyle(hidden ? prefs.GetInt(OoGraphPrefs::kDottedLineStyle) : 0);
    line->SetLineWidth(prefs.GetInt(OoGraphPrefs::kDefaultLineWidth));
  }
}

// Appends one marker for each collected run at the design points that pass the slice and range
// tests. With the preference off it returns at once and the marker lists stay empty.
void OoCubeGraph::AddDesignPoints() {
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::kShowDesignPoints)) return;
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoFactorSettings& settings = data->GetFactorSettings();
  OoDesign* design = data->GetDesign();
  const int id = data->GetResponseId();

  OoZRArray<OoFloatArray> inSlice;
  settings.SelectPointsInSlice(data->GetDesignPoints(true), inSlice);
  OoZRArray<OoFloatArray> distinct;
  OoZRArray<std::int16_t> counts;
  // Repeated points are reduced to one here because the runs are collected per point further down.
  // Looping over the repeats would add the same runs again for each of them.
  GroupDistinctPoints(inSlice, distinct, counts);

  int factors[kAxisCount];
  OoFloatRange ranges[kAxisCount];
  for (int k = 0; k < kAxisCount; ++k) {
    factors[k] = settings.GetAxisFactor(k);
    OoAxisSettings axis;
    data->GetAxisSettings(axis, factors[k]);
    ranges[k] = axis.range;
  }

  std::map<int, bool> visibility;
  GetGraphPrefs().GetRowStatusVisibility(visibility);
  OoFloatArrayArray& points = data->GetCurvePoints();
  OoFloatArray& values = data->GetValueArray();
  OoZRArray<int>& runOrders = data->GetValueRuns();
  OoZRArray<int>& rows = data->GetGraphRuns();
  // Run numbers from the data and the settings count from 1, with zero or less meaning no run,
  // hence the tests and the subtraction of 1 below. This copy is read before the loop, so
  // resetting the data's value inside the loop does not change the test for later points.
  const int selectedRun = data->GetSelectedRunShown();
  const int designRun = settings.GetSelectedRun();
  for (const OoFloatArray& p : distinct) {
    // A point is shown for one of three reasons: it is the point of the selected run, all three
    // axis coordinates are located within their ranges, or it is the point of the run selected in
    // the settings. The two run tests let a point through even when it lies outside the ranges.
    bool shown = design && selectedRun > 0 && RunPointEquals(*design, selectedRun - 1, p);
    if (!shown) {
      shown = true;
      for (int k = 0; k < kAxisCount; ++k) {
        const int f = factors[k];
        // Unlike in the corner loop, a factor index that does not fit the point rejects it instead
        // of being skipped. One failing axis is enough, since nothing in this loop sets the flag
        // back.
        if (f < 0 || static_cast<std::size_t>(f) >= p.size() || ranges[k].Locate(p[static_cast<std::size_t>(f)]) != 1)
          shown = false;
      }
    }
    if (!shown) shown = design && designRun >= 1 && RunPointEquals(*design, designRun - 1, p);
    if (!shown) continue;

    std::vector<double> observed;
    OoIndex orders;
    OoIndex standardOrders;
    // Without a design the run orders stay empty, so the marker loop does not execute and its uses
    // of the design pointer are not reached.
    if (design) design->CollectRunsByStatus(p, id, visibility, observed, orders, standardOrders);
    OoFloatArray transformed;
    for (const double v : observed) transformed.push_back(v);
    // Observed values are put on the scale of the response's output transform. Without a response
    // function they are listed as they were collected.
    if (m_response) m_response->outputTransform.TransformArray(transformed);
    // A run without an observed value is listed with a missing one, so that
    // the marker lists stay index-aligned.
    while (transformed.size() < orders.size()) transformed.push_back(kMissingValue);

    // Replicate runs each get their own marker at the same place: three runs at one point add
    // three entries to every list. Each pass must append to all the lists, in the data and in the
    // members, or the shared index breaks.
    for (std::size_t j = 0; j < orders.size(); ++j) {
      points.push_back(p);
      values.push_back(transformed[j]);
      int x = 0;
      int y = 0;
      ProjectCubePoint(x, y, p);
      // The projection yields drawing positions, but the group receives values along with the two
      // scales, so the positions are converted back through those same scales.
      m_pointX.push_back(GetXScale()->PositionToValue(x));
      m_pointY.push_back(GetYScale()->PositionToValue(y));
      const int runOrder = orders[j];
      const int row = RowOfRunOrder(*design, runOrder);
      // A run order with no row falls back to status 1 and is not highlighted, yet it still gets a
      // marker, with its negative row kept in the list.
      const int colorId = GetPointStatusColorId(row >= 0 ? design->GetRunDisplayStatus(row, id) : 1);
      m_pointColorIds.push_back(colorId);
      m_pointColors.push_back(GetGraphColor(colorId));
      rows.push_back(row);
      runOrders.push_back(runOrder);
      m_pointHighlights.push_back(row >= 0 && design->IsRunHighlighted(row, -1));
      SetDesignPointsShown(true);
      // Turns a pending run selection into a marker index. A shown run of 5 matches run order 4,
      // and if that is the tenth marker the selected point becomes 9. Resetting the run to -1 uses
      // the request up, so later markers do not take the selection over.
      if (data->GetSelectedRunShown() > 0 && data->GetSelectedRunShown() == runOrder + 1) {
        data->SetSelectedPoint(static_cast<int>(m_pointX.size()) - 1);
        data->SetSelectedRunShown(-1);
      }
    }
  }
}

// ---------------------------------------------------------------- legend

void OoCubeGraph::BuildLegend() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  const OoColor black = StandardColor(1);
  BuildLegendHeader(data->BuildTitle(0, data->GetOptions().titleTransformed));
  const int current = data->GetSelectedPoint();
  // The selected point is an index into the marker lists, and it is checked against each list's
  // size before use, since the selection is stored apart from them.
  if (current >= 0) {
    const auto c = static_cast<std::size_t>(current);
    std::string text;
    if (c < data->GetCurvePoints().size()) {
      // For desirability the value is computed from the function at the marker's point; otherwise
      // it is the response's stored value for the marker's row. If neither is available the text
      // stays empty and the legend line ends after the equals sign.
      double value = kMissingValue;
      bool known = false;
      if (data->GetResponseKind() == kShowDesirability && m_response) {
        value = m_response->Evaluate(data->GetCurvePoints()[c]);
        known = true;
      } else if (const OoResponse* response = data->GetResponseInfo()) {
        const int row = c < data->GetGraphRuns().size() ? data->GetGraphRuns()[c] : -1;
        if (row >= 0 && static_cast<std::size_t>(row) < response->RunValues().size()) {
          value = response->RunValues()[static_cast<std::size_t>(row)];
          known = true;
        }
      }
      if (known) data->GetKindFormat(OoModelGraphData::kKindCurrent).FormatValue(value, text);
    }
    AddLegendLine("", black, kLegendText, 0);
    AddLegendLine(data->BuildTitle(0, false) + " = " + text, black, kLegendText, 0);
    // The marker's own row: the shown-runs list follows the slice, not the markers.
    const int row = c < data->GetGraphRuns().size() ? data->GetGraphRuns()[c] : -1;
    if (const OoDesign* design = data->GetDesign(); design && row >= 0 && row < design->GetRunCount()) {
      const int status = design->GetRunDisplayStatus(row, data->GetResponseId());
      const int colorId = GetPointStatusColorId(status);
      AddLegendLine("Design Point: " + PointStatusName(status), GetGraphColor(colorId), colorId, -1);
      AddRunLegend(row, *design);
    }
    AddLegendLine("", black, kLegendText, 0);
  }
  AddFactorLegendLines(data->GetFactorSettings(), *data, -1, {});
}

// ---------------------------------------------------------------- mouse, menu and commands

bool OoCubeGraph::OnMouseEvent(const OoMouseEvent& event) {
  // Done before the base sees the event, so a selection the base makes while handling it is kept.
  SetSelectedGraphic(-1);
  if (OoGraph::OnMouseEvent(event)) return true;
  if (event.kind != kMouseRightPress) return false;
  const int chosen = ChooseFromContextMenu(event);
  // OnCommand reads this point, so it is set again after the menu closes and before the chosen
  // command runs. A right press counts as handled even when nothing was chosen.
  m_commandPoint = event.point;
  if (chosen != 0) OnCommand(chosen);
  return true;
}

void OoCubeGraph::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) {
  OoGraph::BuildContextMenu(texts, ids, point);
  m_commandPoint = point;
  OoPoint position;
  // Only the yes or no answer matters here; the position found is not used.
  if (FindDesignPointAt(point, position)) {
    texts.emplace_back("Add flag");
    ids.push_back(kCommandAddFlag);
  }
  AddPointMenuItems(texts, ids, point);
}

bool OoCubeGraph::OnCommand(int command) {
  // The base sees every command first, but its answer counts only for commands not listed below.
  // The listed ones report true regardless, and adding a flag without a response function does
  // nothing else.
  const bool handled = OoGraph::OnCommand(command);
  switch (command) {
    case kCommandAddFlag:
      if (m_response) AddFlagAtPoint(m_commandPoint, *m_response);
      return true;
    case kCommandClearPoints:
    case kCommandHighlightPoints:
      SetPointsHighlighted(command, m_commandPoint);
      return true;
    default:
      return handled;
  }
}

void OoCubeGraph::EditGraphPreferences() {
  OoGraph::EditGraphPreferences();
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  const OoFactorSettings& settings = data->GetFactorSettings();
  const char* names[kAxisCount] = {"X1 Axis", "X2 Axis", "X3 Axis"};
  const int elements[kAxisCount] = {kTextXAxis, kTextYAxis, kTextZAxis};
  int factors[kAxisCount];
  // The dialog works on these local records, so declining it leaves the stored axis settings and
  // titles as they were.
  std::vector<OoAxisSettings> axes(kAxisCount);
  for (int k = 0; k < kAxisCount; ++k) {
    OoAxisSettings& axis = axes[static_cast<std::size_t>(k)];
    factors[k] = settings.GetAxisFactor(k);
    data->GetAxisSettings(axis, factors[k]);
    axis.title = names[k];
    const auto [text, second] = GetGraphTextPair(*data, elements[k]);
    axis.label = text;
    axis.defaultLabel = second;
    axis.switchA = false;
  }
  void* window = GetHolder() ? GetHolder()->GetDialogParent() : nullptr;
  if (!EditGraphPreferenceRecords(window, 1, nullptr, axes)) return;
  for (int k = 0; k < kAxisCount; ++k) {
    OoAxisSettings& axis = axes[static_cast<std::size_t>(k)];
    axis.switchA = true;
    // An axis without a factor has no record to store into, but its title is still saved by the
    // loop below.
    if (factors[k] >= 0) data->SetAxisSettings(axis, factors[k]);
  }
  for (int k = 0; k < kAxisCount; ++k) data->SetText(elements[k], axes[static_cast<std::size_t>(k)].label);
  // Sent last, so that listeners find the new ranges and titles already in the data.
  Broadcast(kGraphMsgViewChanged, nullptr);
}

int OoCubeGraph::GetHelpId() const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  // Without data the kind falls back to prediction, which leads to the general help page and keeps
  // the standard error branch from using a null pointer.
  const int kind = data ? data->GetResponseKind() : kShowPrediction;
  if (kind == kShowPoe) return 10837;
  if (kind == kShowStdError) return data->GetResponseInfo() ? 10823 : 10852;
  return 10806;
}

// ---------------------------------------------------------------- creation

OoCubeGraph* CreateCubeGraph(OoGraphHolder* holder, OoFn* response, const std::shared_ptr<OoModelGraphData>& data) {
  // Null data is rejected with the same message as a wrong axis count, and is tested first because
  // the count is read through it.
  if (!data || data->GetFactorSettings().CountAxisFactors() != kAxisCount) throw vqx::GraphError(kNeedsThreeAxes);
  return new OoCubeGraph(holder, response, data);
}

// Registers the builder under the cube's method id; requests then pass through CreateCubeGraph,
// including its axis check, with the request's model as the response function.
void InstallCubeGraph() {
  SetModelGraphBuilder(
      kGraphCube, [](const OoModelGraphRequest& r) -> OoGraph* { return CreateCubeGraph(r.holder, r.model, r.data); });
}
