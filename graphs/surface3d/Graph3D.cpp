/*
 * Shows a response as a three-dimensional surface over the factor axes, with its legend,
 * preference sheets and help topic. The constructor takes the response function and the axes kind,
 * then builds the surface; the axes kind later decides which sheet opens, whether bars are drawn
 * and which help row applies. Drawing brings the projection and the viewing side up to date first,
 * because the planes of the contours and the constraint outline depend on them, then paints from
 * back to front. Edits are written to the shared graph data and announced by broadcasts.
 */
#include "graphs/surface3d/Graph3D.h"

#include "design/object/OoDesign.h"
#include "drawing/dc/DCImp.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFilter.h"
#include "factors/filters/OoFormatFilter.h"
#include "graphs/contour/ContourGraph.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/PolyLineGraph.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/surface3d/TContourSet3D.h"
#include "graphs/surface3d/TLabel3D.h"
#include "graphs/surface3d/TMesh.h"
#include "graphs/surface3d/TScale3D.h"
#include "optimization/OoResponseModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// The legend's colours in the standard palette.
constexpr int kBlack = 1;
constexpr int kRed = 5;
// Legend kinds of the design-point lines and of every other line.
constexpr int kLegendPointLine = -2;
// The graph colours of the points above and below the surface.
constexpr int kAboveColorId = -2;
constexpr int kBelowColorId = -3;

// Help topics by graph method (rows) and response: POE, standard error of
// the design alone, standard error, any other response.
struct HelpRow {
  int poe;
  int designError;
  int error;
  int other;
};
constexpr HelpRow kHelpCategoric{10842, 10862, 10828, 10846};
constexpr HelpRow kHelp3D{10836, 10851, 10822, 10805};
constexpr HelpRow kHelpMixMix{10844, 10861, 10830, 10814};
constexpr HelpRow kHelpMixMixProc{10845, 10862, 10831, 10815};

// The component's record goes through the dialog with its three switches off. SetSheetSwitches has
// to turn them on again before the record is stored, or the graph data would keep them off.
void ClearSheetSwitches(OoAxisSettings& record) {
  record.switchA = false;
  record.switchB = false;
  record.switchC = false;
}

void SetSheetSwitches(OoAxisSettings& record) {
  record.switchA = true;
  record.switchB = true;
  record.switchC = true;
}

}  // namespace

// ---------------------------------------------------------------- construction

Graph3D::Graph3D(OoGraphHolder* holder, const OoFn* response, std::shared_ptr<OoModelGraphData> data)
    : OoGraph(holder, std::move(data)), m_points(m_graphArea) {
  // Both checks come before the holder is added as a listener, so a failed construction registers
  // nothing.
  if (!GetModelData()) throw std::invalid_argument("A 3D graph needs graph data.");
  if (!response) throw std::invalid_argument("A 3D graph needs a response.");
  m_viewMatrix = std::make_shared<OoGrafMatrix>();
  if (holder) AddListener(holder);
  // The function is kept as a plain pointer and the destructor does not delete it, so it must
  // outlive its use by the graph.
  m_responseFunction = response;
  // Taken before BuildSurface so that the surface is built with the axes kind already known.
  m_axesKind = GetModelData()->GetFactorSettings().GetAxesKind();
  BuildSurface();
  m_dragAnchorX = -1;
  m_dragAnchorY = -1;
  m_dragged = false;
  m_pressed = false;
  m_prismNear = m_prismMid = m_prismFar = 0;
  const OoMathPrefs& prefs = GetMathPrefs();
  // Predictions count as adjusted when both preferences are on and the model is a valid
  // OoResponseModel with a mean shift. For a model of another type the cast gives null and the
  // flag becomes false. BuildLegend reads the flag for its marked title and footnote.
  if (prefs.GetFlag(OoMathPrefs::kUsePOEAdjustment) && prefs.GetFlag(OoMathPrefs::kUse2ndOrderPOE)) {
    const auto* model = dynamic_cast<const OoResponseModel*>(GetModelData()->GetPredictionModel().get());
    m_poeAdjusted = model && model->IsValid() && model->HasPoeMeanShift();
  }
  m_secondaryValues = OoMatrix();
}

Graph3D::~Graph3D() {
  m_vertexLabelPoints.clear();
  m_vertexLabelTexts.clear();
  m_flags.clear();
  ClearGraphics();
}

// The caller gets a graph made with new, and nothing here frees it. Null data or a null response
// ends in the constructor's std::invalid_argument.
OoGraph* CreateGraph3D(OoGraphHolder* holder, const OoFn* response, std::shared_ptr<OoModelGraphData> data) {
  return new Graph3D(holder, response, std::move(data));
}

// A factor with 2 degrees of freedom has 3 levels. The answer is 0 without a design or for an
// index outside its factors, which also keeps GetFactor from being called with a bad index.
int Graph3D::LevelCountOf(int factor) const {
  const OoDesign* design = GetModelData()->GetDesign();
  if (!design || factor < 0 || factor >= design->GetFactorCount(true)) return 0;
  return design->GetFactor(factor)->GetDegreesOfFreedom() + 1;
}

// The triangle view setting is read at each call, so switching it changes the answer without
// building a new graph.
bool Graph3D::IsPrism() const { return m_axesKind == 7 && !GetModelData()->GetFactorSettings().customTriangleView; }

// ---------------------------------------------------------------- virtual operations

int Graph3D::GetHelpId() const {
  // The graph method picks the row, and the axes kind splits kGraph3D into two; the response kind
  // then picks the column. kGraph3D with axes kind 10 and a POE response gives 10842. A method
  // without a row answers 0 before the row pointer is used.
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const HelpRow* row = nullptr;
  switch (data->GetGraphMethod()) {
    case kGraph3D:
      row = m_axesKind == 10 ? &kHelpCategoric : &kHelp3D;
      break;
    case kGraph3DMixMix:
      row = &kHelpMixMix;
      break;
    case kGraph3DMixMixProc:
      row = &kHelpMixMixProc;
      break;
    default:
      return 0;
  }
  switch (data->GetResponseKind()) {
    case kShowPoe:
      return row->poe;
    case kShowStdError:
      // A standard error without response information is that of the design alone: kHelp3D then
      // gives 10851 instead of 10822.
      return data->GetResponseInfo() == nullptr ? row->designError : row->error;
    default:
      return row->other;
  }
}

void Graph3D::EditGraphPreferences() {
  // The general preferences are edited first, and the design points are rebuilt before the axis
  // sheet opens, whatever the outcome of either dialog.
  OoGraph::EditGraphPreferences();
  BuildDesignPoints();
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  switch (m_axesKind) {
    case 7:
      EditResponseAxisSheet(true);
      break;
    case 10:
      EditResponseAxisSheet(false);
      break;
    default: {
      void* window = GetHolder() ? GetHolder()->GetDialogParent() : nullptr;
      // The two answers are handled separately, so one edit can send both messages, the factor
      // settings before the view change.
      const auto [rangeChanged, accepted] = EditAxesAndLevels(data, nullptr, window, m_responseRange);
      if (rangeChanged) Broadcast(kGraphMsgFactorSettings, nullptr);
      if (accepted) Broadcast(kGraphMsgViewChanged, nullptr);
      break;
    }
  }
}

// The records are edited as copies, and nothing is stored until the dialog is accepted. The
// component, when asked for, is the first record and the response the last, which the code after
// the dialog relies on.
void Graph3D::EditResponseAxisSheet(bool withComponent) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  std::vector<OoAxisSettings> axes;
  const int first = s.GetAxisFactor(0);
  if (withComponent) {
    OoAxisSettings component;
    data->GetAxisSettings(component, first);
    ClearSheetSwitches(component);
    axes.push_back(component);
  }
  OoAxisSettings response;
  data->GetResponseAxisSettings(response, m_responseRange, -1);
  const auto [text, defaultText] = GetGraphTextPair(*data, kTextZAxis);
  response.label = text;
  response.defaultLabel = defaultText;
  axes.push_back(response);
  void* window = GetHolder() ? GetHolder()->GetDialogParent() : nullptr;
  if (!EditGraphPreferenceRecords(window, kGraphSheetSurfaceMode, nullptr, axes)) return;
  // The response is the last record with or without a component, so back() finds it in both cases.
  const OoAxisSettings& accepted = axes.back();
  data->SetResponseAxisSettings(accepted, -1);
  if (withComponent) {
    OoAxisSettings& component = axes.front();
    SetSheetSwitches(component);
    data->SetAxisSettings(component, first);
    // The other two axis factors take over the tick count and number format of the edited
    // component, while the rest of their own settings, such as their labels, is read and written
    // back as it was. Slots without a factor are skipped.
    for (const int slot : {1, 2}) {
      const int f = s.GetAxisFactor(slot);
      if (f < 0) continue;
      OoAxisSettings own;
      data->GetAxisSettings(own, f);
      own.tickCount = component.tickCount;
      own.format = component.format;
      // The filter carries a format of its own, which must follow the record's or values formatted
      // through it would still appear the old way.
      if (own.filter) own.filter->SetFormat(component.format);
      data->SetAxisSettings(own, f);
    }
  }
  data->SetText(kTextZAxis, accepted.label);
  Broadcast(kGraphMsgViewChanged, nullptr);
}

// ---------------------------------------------------------------- drawing

void Graph3D::Draw(OoDC& dc, const OoRect& rect) {
  // A stale projection is renewed before the viewing side, the axes and the graphics are worked
  // out.
  if (m_mesh && m_mesh->IsProjectionStale()) ProjectMesh();
  DCImp& imp = dc.BackEnd();
  // Output to a file or metafile gets its background painted here unless the preferences ask for a
  // transparent one.
  if (dc.IsFileOrMetafile() && !GetGraphPrefs().GetFlag(OoGraphPrefs::kTransparentBackground))
    imp.FillRect(imp.GetWindow(), GetBackgroundColor());
  UpdateSeenFromBelow();
  // Seen from below, the contours and the constraint outline move from the plane at -1 to the one
  // at 1. UpdateSeenFromBelow must run first, or the plane would follow the previous view.
  const double plane = m_seenFromBelow ? 1.0 : -1.0;
  if (m_contourSet) m_contourSet->SetPlane(plane);
  if (m_constraintOutline) m_constraintOutline->SetPlane(plane);
  LayoutAxes();
  // The order of painting decides what covers what: the back parts, then the bars for axes kind
  // 10, then the graphics with fresh bounds, and the front parts over them all.
  DrawBack(dc);
  if (m_axesKind == 10) DrawBars(dc);
  for (const auto& graphic : GetGraphics())
    if (graphic) graphic->UpdateBounds();
  OoGraph::Draw(dc, rect);
  DrawFront(dc);
}

// ---------------------------------------------------------------- legend

void Graph3D::BuildLegend() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoColor black = StandardColor(kBlack);
  const OoColor red = StandardColor(kRed);
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const int kind = data->GetResponseKind();
  // The mark applies to predictions alone; a POE or standard error graph of the same model keeps
  // the plain title and gets no footnote.
  const bool marked = kind == kShowPrediction && m_poeAdjusted;
  const std::string title = data->BuildTitle(0, data->GetOptions().titleTransformed);
  if (marked)
    BuildLegendHeaderMarked(title);
  else
    BuildLegendHeader(title);

  if (prefs.GetFlag(OoGraphPrefs::kShowDesignPoints)) {
    if (m_hasPointsAbove)
      AddLegendLine("Design points above predicted value", GetGraphColor(kAboveColorId), kLegendPointLine, 0);
    if (m_hasPointsBelow) {
      // The line for points below shows the average of the two point colours, not the below colour
      // itself.
      OoColor below = GetGraphColor(kAboveColorId);
      below.Average(GetGraphColor(kBelowColorId));
      AddLegendLine("Design points below predicted value", below, kLegendPointLine, 0);
    }
  }
  const int surface = prefs.GetSurfaceTypeIndex();
  // The range legend goes with surfaces coloured by response, so other surface types, the overlay
  // and the bars of axes kind 10 do without it.
  if ((surface == kMeshShaded || surface == kMeshGraduated || surface == kMeshBanded) && kind != kShowOverlay &&
      m_axesKind != 10)
    AddResponseRangeLegend();
  AddLegendLine("", black, kLegendText, -1);

  // The warning needs both points outside the range and the preference for warnings. One point
  // reads "1 design point outside Y axis range", three read "3 design points outside Y axis
  // range".
  if (m_hasOutsidePoints && prefs.GetFlag(OoGraphPrefs::kShowGraphWarnings)) {
    AddLegendLine("Warning!", red, kLegendText, -1);
    const std::string count = std::to_string(m_outsideCount);
    AddLegendLine(count + (m_outsideCount == 1 ? " design point" : " design points") + " outside Y axis range", red,
                  kLegendText, -1);
    AddLegendLine("", black, kLegendText, -1);
  }

  std::vector<std::string> values;
  const OoFactorSettings& s = data->GetFactorSettings();
  const int current = data->GetSelectedPoint();
  // A negative index means that no design point is selected; the factor values are then left empty
  // and the axis factor legend below receives null.
  if (current >= 0) {
    const auto index = static_cast<std::size_t>(current);
    // An index beyond the stored responses shows a missing value instead of reading past the end.
    const double actual = index < m_pointResponses.size() ? m_pointResponses[index] : kMissingValue;
    std::string shown;
    FormatByFilter(data->GetAxisFormat(-1, true), shown, actual);
    AddLegendLine(data->BuildTitle(0, false) + " = " + shown, black, kLegendText, -1);
    const OoFloatArrayArray& points = data->GetCurvePoints();
    // The values are added for used slots only, so their positions follow the used slots rather
    // than the slot numbers: factors 2, none, 0 and none give two values. Each point's row is
    // indexed by the factor, not by the slot.
    for (int slot = 0; slot < 4; ++slot) {
      const int f = s.GetAxisFactor(slot);
      if (f < 0) continue;
      double value = kMissingValue;
      if (index < points.size() && static_cast<std::size_t>(f) < points[index].size())
        value = points[index][static_cast<std::size_t>(f)];
      OoAxisSettings record;
      data->GetAxisSettings(record, f);
      std::string text;
      FormatByFilter(record.filter, text, value);
      values.push_back(text);
    }
    AddDesignPointLegend(*data, current);
  }
  AddAxisFactorLegend(s, values.empty() ? nullptr : &values, *data);
  AddLegendLine("", black, kLegendText, -1);
  AddFactorLegendLines(s, *data, -1, {});

  // Explains the marked title, so it depends on the same condition as the header.
  if (marked) {
    AddLegendLine("", black, kLegendText, -1);
    AddLegendLine("** Predictions adjusted for", black, kLegendText, -1);
    AddLegendLine("   variation in the factors", black, kLegendText, -1);
  }
}

// Starts from the plot area and widens it to take in each measured axis label: a plot from 50 to
// 400 across with a label starting at 20 gives 20 to 400. It uses the bounds refreshed in Draw, so
// before the first drawing it may answer the plot area alone.
OoRect Graph3D::GetAxesArea() const {
  OoRect area = GetPlotArea();
  for (const std::shared_ptr<OoGraphic>& graphic : GetGraphics()) {
    // The cast also gives null for an empty entry in the list, so such entries are passed over
    // here too.
    if (dynamic_cast<const TLabel3D*>(graphic.get()) == nullptr) continue;
    // A label not drawn yet has no measured bounds.
    const OoRect& b = graphic->GetBounds();
    if (b.right - b.left <= 1 && b.bottom - b.top <= 1) continue;
    area = OoRect{std::min(area.left, b.left), std::min(area.top, b.top), std::max(area.right, b.right),
                  std::max(area.bottom, b.bottom)};
  }
  return area;
}
