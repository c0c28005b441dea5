// ContourGraph's content build: the prediction grids, the contour set and
// its levels, the background, the frame and titles, the design points of
// the slice, the stored flags and the point-information graphic; with the
// help topic and the small accessors the build and the overlay graph use.
#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/PointData.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/base/DesignRunLookup.h"
#include "graphs/xy/GroupDistinctPoints.h"
#include "graphs/contour/OoContourLevels.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/OoPointListCollector.h"
#include "graphs/contour/ShadeGrid.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <climits>
#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Cells per side of the coarse grid a panned view is built on.
constexpr int kPanningCells = 20;
// The tolerance of the slice test of design points and flags.
constexpr double kSliceTolerance = 1e-4;
// A held sum this close to the mixture total leaves a single point.
constexpr double kVertexTolerance = 1e-9;
// FindUserLevel returns this when a contour's level is not in the list. Real results are indexes
// counted from 0, so a value this large cannot be mistaken for one.
constexpr int kNoUserLevel = INT_MAX;

// Contour background styles of the graph preferences.
constexpr int kBackgroundShaded = 0;
// The plain style turns shading off for every response kind, while the shaded style turns it off
// for the POE alone; ShadingApplies holds both tests.
constexpr int kBackgroundPlain = 3;

// Each step from 1 to 3 doubles the cells per side and so quadruples the grid: 1 gives 40 x 40 =
// 1,600 cells, 3 gives 160 x 160 = 25,600. Any other value falls back to 20, as coarse as the grid
// used while panning.
int CellsOfResolution(int resolution) {
  switch (resolution) {
    case 1:
      return 40;
    case 2:
      return 80;
    case 3:
      return 160;
    default:
      return 20;
  }
}

// The held components of the first axis factor's mixture leave no room.
bool IsSpaceAtVertex(const OoFactorSettings& s) {
  // An empty first axis slot or a factor outside a mixture cannot be at a vertex, and the index
  // must be known to be non-negative before it is used on s.kinds.
  const int f = s.GetAxisFactor(0);
  if (f < 0 || !s.IsMixtureFactor(f)) return false;
  const double sum = s.SumOfConstants(s.kinds[static_cast<std::size_t>(f)], -2);
  // Held components of 0.6 and 0.3 leave 0.1 and the answer is false; 0.6 and 0.4 leave nothing
  // beyond rounding and it is true. A sum above 1 gives a negative remainder and counts as a
  // vertex too.
  return 1.0 - sum <= kVertexTolerance;
}

// The points whose factors off the axes sit at their held levels, whatever
// their axis values: a pending run must be found even off the plot.
void SelectHeldSlice(const OoFactorSettings& s, const OoFloatArrayArray& points, OoZRArray<OoFloatArray>& out) {
  for (const OoFloatArray& p : points) {
    bool inSlice = true;
    for (const std::int32_t f : s.activeFactors) {
      const auto i = static_cast<std::size_t>(f);
      // A factor without a value in the point or without a held level, or one lying on an axis,
      // puts no condition on the point.
      if (i >= p.size() || i >= s.levels.size() || s.onAxis[i] == 1) continue;
      // A missing value at a held factor rejects the point. With a held level of 0.5, a value of
      // 0.50005 is within the tolerance and 0.502 is not.
      if (IsMissing(p[i]) || std::fabs(p[i] - s.levels[i]) > kSliceTolerance) inSlice = false;
    }
    if (inSlice) out.push_back(p);
  }
}

// Gives -1 when there is no design or no optimization. RestoreFlags compares the result with the
// row stored in new flags.
int SelectedSolution(const OoModelGraphData& data) {
  const OoDesign* design = data.GetDesign();
  if (!design || !design->GetOptimization()) return -1;
  return design->GetOptimization()->GetCurrentSolution();
}

}  // namespace

// ---------------------------------------------------------------- build

int ContourGraph::GridCellsForBuild() const {
  // Both kinds of panning use the coarse grid so that a view can be rebuilt for each movement. The
  // end of a pan therefore has to broadcast a view change, or the coarse picture would stay.
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (data->IsMousePanning() || data->IsKeyPanning()) return kPanningCells;
  return CellsOfResolution(GetGraphResolution());
}

// The steps depend on each other: the scales' ranges feed the grids, the grids feed the contours
// and the region outline, and the outline decides the background and which design points are
// listed. The order of the AddGraphic calls matters as well, since picking searches the graphics
// from the last one back. An exception from MakeGrids is not caught here and ends the build at
// step 7.
void ContourGraph::BuildContent() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoFactorSettings& s = data->GetFactorSettings();
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const int method = data->GetGraphMethod();
  const int kind = s.GetAxesKind();

  // 1. The grid and cell sizes.
  const int cells = GridCellsForBuild();
  SetGridSize(cells, cells);

  // 2. Nothing of the last build stays.
  ClearGraphics();
  ClearPointGroup();
  ClearGrids();
  m_grids.clear();
  // Leaves one empty slot per response. MakeGrids fills slots by response index, and a slot left
  // null marks a response without a grid, which TraceContours passes over.
  m_grids.resize(m_responses.size());
  m_currentContour.reset();

  // 3. The grids' size, the design-points flag, the animate flag.
  const int gridSize = GridCellsForBuild();
  // AddDesignPoints turns this on again once it lists a first point, so it stays off when the
  // preference hides the points or none falls in the view.
  SetDesignPointsShown(false);
  data->SetAnimate(prefs.GetFlag(OoGraphPrefs::kAnimateGraph));

  // 4. Four components: the scales name the second pair.
  if (kind == 13) {
    data->SetDefaultText(kTextYAxis, data->GetFactorTitle(s.GetAxisFactor(2)));
    data->SetDefaultText(kTextY2Axis, data->GetFactorTitle(s.GetAxisFactor(3)));
  }

  // 5. Scales; their ends on the plot's edges.
  BuildScales();
  GetYScale()->SetInset(0);
  if (!m_mixProcessAxes) GetXScale()->SetInset(0);

  // 6. The axis ranges in the graph's units.
  const OoPlotRect ranges = s.GetPlotRange(method == kGraphRealContour ? 3 : -2);
  OoFloatRange xRange(ranges.x0, ranges.x1);
  OoFloatRange yRange(ranges.y0, ranges.y1);
  // MakeGrids reads the ranges back from the scales instead of taking them as arguments, so both
  // must be set before step 7.
  GetXScale()->SetRange(xRange);
  GetYScale()->SetRange(yRange);

  // 7. One grid per response.
  MakeGrids(gridSize);

  // 8. The contour set in the shown kind's format.
  m_contourSet = std::make_shared<TContourSet>(GetPlotArea(),
                                               MakeFormatFilter(data->GetKindFormat(OoModelGraphData::kKindCurrent)));

  // 9. The contours of every grid.
  TraceContours();
  if (m_poeUntransformedWarning && prefs.GetFlag(OoGraphPrefs::kShowGraphWarnings)) {
    // The text is centred over the plot and 800 units above its top edge; device y grows downward,
    // hence the subtraction.
    const OoRect plot = GetPlotArea();
    AddWarning("Warning! POE values can not be shown in untransformed scale.",
               {plot.left + (plot.right - plot.left) / 2, plot.top - 800});
  }

  // 10. The selected contour.
  FindCurrentContour();

  // 11. Whether the background is shaded.
  m_shadingWanted = ComputeShadingWanted();

  // 12. The feasible outline and the background.
  m_regionOutline.clear();
  // The outline is taken from the first grid alone. Left empty, it means no constraint:
  // AddBackground fills the whole plot and AddDesignPoints drops no point for being outside the
  // region.
  if (const OoContourGrid* first = GetGrid(0)) first->CopyConstraintPolygon(m_regionOutline);
  const bool hasOutline = !m_regionOutline.empty();
  AddBackground();

  // 13. Frame and titles.
  if (kind == 7) {
    if (s.customTriangleView)
      AddZoomedTriangleFrame();
    else
      AddTriangleFrame();
  } else {
    // Besides the titles this call builds the shading grid, so m_shadingWanted has to be settled
    // in step 11 and the background added in step 12, or the background would cover the shading.
    AddXYTitles();
  }

  // 14. The banded background's regions.
  PrepareBands();

  // 15. The frame lines.
  if (kind != 7) AddPlotBorder();

  // 16. The outline itself.
  if (hasOutline) AddGraphic(std::make_shared<TPolyLine>(m_regionOutline, GetPlotArea(), ""), false);

  // 17. Grid lines.
  if (prefs.GetFlag(OoGraphPrefs::kShowContourGridLines)) AddGridLines();

  // 18. The contours.
  AddGraphic(m_contourSet, false);
  // The contours exist only after TraceContours, and each needs its link to this graph. The link
  // is a plain pointer, so it does not keep the graph alive.
  for (const std::shared_ptr<TContour>& contour : m_contourSet->GetContours()) contour->SetGraph(this);

  // 19. The intervals-adjusted flag.
  if (data->GetResponseKind() != kShowOverlay) {
    // For an overlay the flag is not touched here. Otherwise it is set only when a prediction is
    // shown, the POE adjustment is preferred and the response carries its own POE flag; a missing
    // response gives false.
    const OoResponse* response = data->GetResponseInfo();
    SetAdjustedIntervals(data->GetResponseKind() == kShowPrediction &&
                         GetMathPrefs().GetFlag(OoMathPrefs::kUsePOEAdjustment) && response && response->GetPoeFlag());
  }

  // 20. Design points.
  if (prefs.GetFlag(OoGraphPrefs::kShowDesignPoints)) AddDesignPoints();

  // 21. Flags and the point information.
  m_levels.clear();
  RestoreFlags();
  AddGraphic(std::make_shared<PointData>(), false);
}

void ContourGraph::MakeGrids(int cells) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  try {
    for (std::size_t i = 0; i < m_responses.size(); ++i) {
      // The first response gets a grid even when hidden, because the region outline is copied from
      // grid 0. With three responses and the second hidden, slots 0 and 2 are filled and slot 1
      // stays null.
      if (i > 0 && IsResponseHidden(static_cast<int>(i))) continue;
      const OoFloatRange x = GetXScale()->GetRange();
      const OoFloatRange y = GetYScale()->GetRange();
      const OoKeptObjects kept = {GetXScale(), GetYScale(), nullptr};
      // The grid receives the settings and the model data as plain pointers, and the ranges as
      // they stand on the scales at this moment. A later change of range needs a new grid.
      m_grids[i] = std::make_unique<OoContourGrid>(cells, cells, GetPlotArea(), m_responses[i], &s,
                                                   data->GetDefaultResponseRange(),
                                                   OoPlotRect{x.low, y.low, x.high, y.high}, data.get(), kept);
    }
  } catch (const std::exception& e) {
    // One failing response discards the grids already made for the others, so no partly filled set
    // is left behind. The vertex test runs only after a failure, to tell a slice without room from
    // other errors; those keep their message but become a runtime_error.
    ClearGrids();
    if (IsSpaceAtVertex(s)) throw vqx::VertexSpaceError("Space is at a vertex.");
    throw std::runtime_error(e.what());
  }
}

void ContourGraph::TraceContours() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  for (std::size_t i = 0; i < m_grids.size(); ++i) {
    const OoContourGrid* grid = m_grids[i].get();
    if (!grid) continue;
    const int index = static_cast<int>(i);
    // m_levels is one buffer reused for every grid, so the levels must be handed to AddContours
    // before the loop goes on. A response with no levels, or whose trace reports false, adds no
    // contours.
    GetContourLevels(index, m_levels);
    if (m_levels.empty()) continue;
    OoPointListCollector collector(static_cast<int>(m_levels.size()));
    if (!grid->TraceLevels(m_levels, collector)) continue;
    std::string prefix;
    GetLabelPrefix(prefix, index);
    m_contourSet->SetGraphData(data.get());
    OoRef<OoFilter> format;
    GetResponseFormat(format, index);
    // The display code chosen with the levels, when one was chosen.
    const OoFormat& code = data->GetContourLevels().format;
    // A default-constructed code means that none was chosen, and the response's own format stands.
    if (code != OoFormat()) SetFormatFilter(format, code);
    m_contourSet->AddContours(collector, GetPlotArea(), m_levels, format, index, prefix);
  }
}

// Runs after TraceContours because it looks the selection up among the freshly made contours; the
// contour objects of the last build are gone, and only the stored response and level carry the
// selection over.
void ContourGraph::FindCurrentContour() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoSelectedLevel& selected = data->GetSelectedLevel();
  m_currentContour.reset();
  if (m_responses.size() > 1) {
    // With several responses the search may step on to another contour, so the level found is
    // written back. The advance request is then cleared, or each later rebuild would step once
    // more.
    m_currentContour = m_contourSet->FindNextContour(selected.response, selected.level, selected.advance);
    if (m_currentContour) selected.level = m_currentContour->GetLevel();
    selected.advance = false;
  }
  // Reached with a single response, or when the search above found nothing: the level alone
  // decides. If this fails too, no contour is selected.
  if (!m_currentContour) m_currentContour = m_contourSet->FindContourByLevel(selected.level);
  if (m_currentContour) m_currentContour->SetSelected(true);
}

// ExportData asks ShadingApplies directly and so does not depend on m_shadingAllowed, which
// governs the screen build only.
bool ContourGraph::ComputeShadingWanted() const { return m_shadingAllowed && ShadingApplies(); }

bool ContourGraph::ShadingApplies() const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const int style = GetGraphPrefs().GetContourBackgroundIndex();
  const int kind = data->GetResponseKind();
  // The range test relies on the response kinds from kShowPrediction to kShowPoe being
  // consecutive; a kind inserted between them would become shadeable.
  if (style == kBackgroundPlain || kind < kShowPrediction || kind > kShowPoe) return false;
  // At least one of the three sources must be present for any shading.
  if (!data->GetGraphStdErrorModel() && !data->GetStdErrorFunction() && !data->GetDesirabilityFn()) return false;
  return !(kind == kShowPoe && style == kBackgroundShaded);
}

void ContourGraph::ExportData(OoExportStream& stream) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  std::shared_ptr<ShadeGrid> exported;
  ShadeGridSettings settings;
  // The order of the tests matters: ChooseShadeGridSettings fills settings, and graduated is read
  // only once it has succeeded.
  if (data && data->GetGraphMethod() == kGraphRealContour && ShadingApplies() &&
      ChooseShadeGridSettings(*this, settings) && settings.graduated)
    exported = FillShadeGrid(*this, settings);
  // The base export has to run while the temporary shade grid is among the graphics; afterwards
  // the grid is removed, so the screen graph ends up as it was.
  XYGraph::ExportData(stream);
  if (exported) RemoveGraphic(exported);
}

// ---------------------------------------------------------------- titles

void ContourGraph::AddXYTitles() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  std::string title;
  GetTitle(title);
  AddTitle(title, {0, 0});
  // With four components the axis names come from the default texts set in step 4 of the build, so
  // no titles are added. With mixture-process axes the x title is left out and the y title names
  // the factor in slot 2, not slot 1.
  if (s.GetAxesKind() != 13) {
    if (!m_mixProcessAxes) AddXAxisTitle(data->GetFactorTitle(s.GetAxisFactor(0)));
    AddYAxisTitle(data->GetFactorTitle(s.GetAxisFactor(m_mixProcessAxes ? 2 : 1)));
  }
  if (m_shadingWanted) BuildShadeGrid(*this);
}

void ContourGraph::GetTitle(std::string& out) const { out = GetModelData()->BuildTitle(0, false); }

// ---------------------------------------------------------------- help and accessors

int ContourGraph::GetHelpId() const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const int kind = data->GetResponseKind();
  // Columns: POE, standard error of the design, standard error, other.
  int column = 3;
  // The column depends on the response kind and the row on the graph method. For example, a
  // standard error with a response gives column 2, and on a plain contour graph that is topic
  // 10821; without a response it is column 1, topic 10850.
  if (kind == kShowPoe)
    column = 0;
  else if (kind == kShowStdError)
    column = data->GetResponseInfo() ? 2 : 1;
  static constexpr int kCategoric[4] = {71082, 10859, 71068, 10813};
  static constexpr int kContour[4] = {10835, 10850, 10821, 10804};
  static constexpr int kReal[4] = {10877, 10858, 10876, 10812};
  static constexpr int kMixture[4] = {10878, 10879, 10880, 10881};
  static constexpr int kCombined[4] = {10839, 10854, 10825, 10808};
  static constexpr int kMixProcess[4] = {10841, 10856, 10827, 10810};
  switch (data->GetGraphMethod()) {
    case kGraphContour:
      // Two categoric axes; the triangle of three mixture components.
      if (data->GetFactorSettings().GetAxesKind() == 10) return kCategoric[column];
      return data->GetFactorSettings().GetAxesKind() == 7 ? kMixture[column] : kContour[column];
    case kGraphRealContour:
      return kReal[column];
    case kGraphCombinedMix:
      return kCombined[column];
    case kGraphContourMixProc:
      return kMixProcess[column];
    default:
      return 0;
  }
}

void ContourGraph::GetLabelPrefix(std::string& out, int /*i*/) const { out.clear(); }

void ContourGraph::GetResponseFormat(OoRef<OoFilter>& out, int /*i*/) const {
  out = GetModelData()->GetAxisFormat(-1, true);
}

// An index out of range, or a call before the first build has made a contour set, gives an empty
// pointer, so callers must test the result.
std::shared_ptr<TContour> ContourGraph::GetContour(int index) const {
  if (!m_contourSet || index < 0 || static_cast<std::size_t>(index) >= m_contourSet->GetContourCount()) return {};
  return m_contourSet->GetContour(static_cast<std::size_t>(index));
}

// The comparison is exact, which works for a contour whose level was copied from the list
// unchanged. A level that differs in its last digit is not found, and of two equal entries the
// first wins.
int ContourGraph::FindUserLevel(const std::shared_ptr<TContour>& contour) const {
  if (!contour) return kNoUserLevel;
  const OoContourLevels& levels = GetModelData()->GetContourLevels();
  for (std::size_t k = 0; k < levels.size(); ++k)
    if (levels[k] == contour->GetLevel()) return static_cast<int>(k);
  return kNoUserLevel;
}

void ContourGraph::MarkContoursChanged() {
  if (m_contourSet) m_contourSet->SetLabelsDirty();
}

void ContourGraph::SetResponse(int i, const OoFn* response) {
  if (i < 0) return;
  // Grows the list as needed and fills the gap with null: index 2 on an empty list gives three
  // entries, the first two null. The list holds plain pointers, so a response must outlive its
  // entry. Grids follow at the next build.
  if (static_cast<std::size_t>(i) >= m_responses.size()) m_responses.resize(static_cast<std::size_t>(i) + 1, nullptr);
  m_responses[static_cast<std::size_t>(i)] = response;
}

// ---------------------------------------------------------------- background

void ContourGraph::AddBackground() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  const OoRect plot = GetPlotArea();
  OoColorPrefs& colors = GetColorPrefs();
  std::shared_ptr<OoGraphic> shape;
  if (m_regionOutline.empty()) {
    shape = std::make_shared<TRectangle>(plot);
  } else {
    // Under a feasible outline the full plot shape is painted first in the colour for the area
    // outside the constraints, then the region over it. The zoomed triangle view gets the region
    // alone.
    if (!s.customTriangleView) {
      std::shared_ptr<OoGraphic> outer;
      if (s.GetAxesKind() == 7) {
        OoZRArray<OoPoint> corners;
        corners.push_back({plot.left, plot.bottom});
        corners.push_back({plot.right, plot.bottom});
        // The apex lies above the middle of the base: edges at 1000 and 5000 put it at x = 2000 +
        // 1000 = 3000.
        corners.push_back({(plot.right - plot.left) / 2 + plot.left, plot.top});
        outer = std::make_shared<TPolygon>(plot, corners);
      } else {
        outer = std::make_shared<TRectangle>(plot);
      }
      outer->SetColor(colors.GetColor(OoColorPrefs::kOutsideConstraintsColor));
      AddGraphic(outer, false);
    }
    shape = std::make_shared<TPolygon>(plot, m_regionOutline);
  }
  shape->SetColor(colors.GetColor(OoColorPrefs::k2DContourBackgroundColor));
  AddGraphic(shape, false);
  // The shading grid (with the titles or the triangle frame) and the bands
  // come after, so they paint over the region.
}

// ---------------------------------------------------------------- design points

void ContourGraph::AddDesignPoints() {
  // Rebuilds the point lists kept in the model data and in this graph. They are parallel, so each
  // run listed must add one entry to every one of them.
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoFactorSettings& s = data->GetFactorSettings();
  OoDesign* design = data->GetDesign();
  const int method = data->GetGraphMethod();
  const int id = data->GetResponseId();
  OoSortableArray<bool> highlighted;

  // The stored number is the run order plus 1, so values of 1 and up are requests to select a run
  // and anything lower means none. The constant keeps its value for the whole loop although the
  // request is reset once the run is found.
  const bool pending = data->GetSelectedRunShown() >= 1;
  OoZRArray<OoFloatArray> inSlice;
  // A pending run is sought among all runs of the design, with only the held levels tested, so
  // that it is found even when its axis values lie outside the present view.
  if (pending && design) {
    OoFloatArrayArray every;
    for (int row = 0; row < design->GetRunCount(); ++row) every.push_back(design->GetRunPointArray(row));
    SelectHeldSlice(s, every, inSlice);
  } else
    s.SelectPointsInSlice(data->GetDesignPoints(true), inSlice);
  OoZRArray<OoFloatArray> distinct;
  OoZRArray<std::int16_t> counts;
  GroupDistinctPoints(inSlice, distinct, counts);

  OoFloatArrayArray& listed = data->GetCurvePoints();
  OoFloatArray& shown = data->GetValueArray();
  OoZRArray<int>& runNumbers = data->GetValueRuns();
  OoZRArray<int>& rows = data->GetGraphRuns();
  listed.clear();
  shown.clear();
  runNumbers.clear();
  rows.clear();
  m_pointX.clear();
  m_pointY.clear();
  m_pointColorIds.clear();
  m_pointColors.clear();

  std::map<int, bool> visibility;
  GetGraphPrefs().GetRowStatusVisibility(visibility);
  const OoRect plot = GetPlotArea();
  const OoFn* first = GetResponse(0);
  for (const OoFloatArray& p : distinct) {
    std::vector<double> observed;
    OoIndex runOrders;
    OoIndex standardOrders;
    if (design) design->CollectRunsByStatus(p, id, visibility, observed, runOrders, standardOrders);
    // Scale mode 1 shows the observed values as they are; otherwise they pass through the response
    // transform as a copied array and are written back in the same order.
    if (GetResponseScaleMode() != 1 && !observed.empty()) {
      OoFloatArray values;
      for (const double v : observed) values.push_back(v);
      m_responseTransform.TransformArray(values);
      for (std::size_t k = 0; k < observed.size(); ++k) observed[k] = values[k];
    }
    // Replicates share one distinct point but each run gets its own entry, so three runs at one
    // point make three entries at the same place.
    for (std::size_t j = 0; j < runOrders.size(); ++j) {
      OoFlagInfo q;
      q.assign(p.begin(), p.end());
      // Only the copy q goes to real units, for display and for the axis position. The original p
      // is kept because the response function below is evaluated with it.
      if (method == kGraphRealContour)
        for (std::size_t f = 0; f < q.size() && f < s.GetFactorCount(); ++f) q[f] = s.ToRealUnits(f, q[f]);
      double x = kMissingValue;
      double y = kMissingValue;
      const OoPoint at = GetAxisValues(q, &x, &y);
      if (!pending) {
        // One unit of rounding is allowed at the edges. With a plot from 1000 to 5000, x = 999 and
        // x = 5000 are kept, while 998 and 5001 are dropped. A pending run skips both this test
        // and the region test.
        if (at.x < plot.left - 1 || at.x >= plot.right + 1 || at.y < plot.top - 1 || at.y >= plot.bottom + 1) continue;
        if (!m_regionOutline.empty() && !PointInConvexPolygon(m_regionOutline, at)) continue;
      }
      SetDesignPointsShown(true);
      listed.push_back(q);
      // Every listed point has its value, missing when the run has none:
      // the legend reads the lists by one index.
      double value = j < observed.size() ? observed[j] : kMissingValue;
      // Observed values belong to the prediction graph only; for other kinds the point shows what
      // the plotted function gives there.
      if (data->GetResponseKind() != kShowPrediction) value = first ? first->Evaluate(p) : kMissingValue;
      shown.push_back(value);
      m_pointX.push_back(x);
      m_pointY.push_back(y);
      const int runOrder = runOrders[j];
      // The row stays -1 when there is no design; the colour then follows status 1 and the run is
      // not highlighted.
      const int row = design ? RowOfRunOrder(*design, runOrder) : -1;
      const int colorId = GetPointStatusColorId(design && row >= 0 ? design->GetRunDisplayStatus(row, id) : 1);
      m_pointColorIds.push_back(colorId);
      m_pointColors.push_back(GetGraphColor(colorId));
      rows.push_back(row);
      runNumbers.push_back(runOrder);
      highlighted.push_back(design && row >= 0 && design->IsRunHighlighted(row, id));
      // The current entry was just appended, so its index is the list size less 1. A request for
      // run order 4 is stored as 5 and matches here.
      if (data->GetSelectedRunShown() == runOrder + 1) {
        data->SetSelectedPoint(static_cast<int>(listed.size()) - 1);
        data->SetSelectedRunShown(-1);
      }
    }
  }
  // A selection kept from an earlier, longer list would point past the end, so it is dropped. The
  // pending request is cleared as well, found or not, and cannot act on a later build.
  if (data->GetSelectedPoint() >= static_cast<int>(listed.size())) data->SetSelectedPoint(-1);
  data->SetSelectedRunShown(-1);

  auto group = std::make_shared<OoPointGroup>(plot);
  SetPointGroup(group);
  AddGraphic(group, false);
  group->SetKinds(m_pointColorIds);
  std::vector<OoColor> pointColors(m_pointColors.begin(), m_pointColors.end());
  group->SetColors(pointColors);
  group->SetXScale(GetXScale());
  group->SetYScale(GetYScale());
  // The group receives the same parallel lists, so one index means the same run in the group, the
  // legend and the selection. The current point is set last, when the points it refers to are in
  // place.
  group->SetPoints(m_pointX, &m_pointY, 0);
  group->SetHighlightMask(highlighted);
  if (OoGraphHolder* holder = GetHolder()) group->AddListener(holder);
  group->SetCurrentPoint(data->GetSelectedPoint());
}

// ---------------------------------------------------------------- flags

void ContourGraph::RestoreFlags() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  const int solution = SelectedSolution(*data);
  const bool realUnits = data->GetGraphMethod() == kGraphRealContour;
  // A copy: placing a flag may drop it from the list.
  const std::vector<std::shared_ptr<OoFlagInfo>> flags = data->GetFlags();
  for (const std::shared_ptr<OoFlagInfo>& flag : flags) {
    // A flag is placed only if it lies in the present slice and was made in the same kind of units
    // as this graph. A new flag must also belong to the solution now selected. Flags that fail are
    // merely skipped and stay in the data's list for another view.
    if (!flag || flag->empty()) continue;
    if (!s.IsPointInSlice(*flag, kSliceTolerance)) continue;
    if (flag->isNew && flag->selectedRow != solution) continue;
    if (flag->realContour != realUnits) continue;
    PlaceFlag(flag);
  }
}
