// The build of the 3D graph: the resolution, the three scales, the
// prediction grid, the response range, the mesh and its node values, the
// floor contours and region, the titles, the design points and the flags,
// every graphic added in drawing order.
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TInvisibleScale.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/base/DesignRunLookup.h"
#include "graphs/xy/GroupDistinctPoints.h"
#include "graphs/base/MakeSharedLabel.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/contour/OoContourLevels.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/OoPointListCollector.h"
#include "graphs/contour/TContourSet.h"
#include "graphs/surface3d/Graph3D.h"
#include "graphs/surface3d/TContourSet3D.h"
#include "graphs/surface3d/TLabel3D.h"
#include "graphs/surface3d/TMesh.h"
#include "graphs/surface3d/TScale3D.h"
#include "model/functions/OoCompModelStdError.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr const char* kTruncatedWarning = "Warning! Surface truncated by selected response (Y) range";
// Where the warning goes: the default title position.
constexpr OoPoint kWarningPosition{5500, 1000};
// Nodes per side for GraphResolution 0 to 3.
constexpr int kResolutionNodes[4] = {21, 41, 81, 161};
// Two categoric factors: at least this many nodes per side.
constexpr int kMinCategoricNodes = 5;
// Floor contours when the graph data has no levels.
constexpr int kEvenLevelCount = 5;
// A span below this is no span: the surface lies flat at mid height.
constexpr double kFlatSpan = 3e-12;
// The tolerance of the above/below and floor tests.
constexpr double kPointTolerance = 3e-12;
constexpr double kPointFloor = 7.416913333333334e-297;
// Two categoric factors: the points are squeezed to this share of the half-width.
constexpr double kCategoricSqueeze = 0.8;
// The invisible scales of a zoomed triangle: x along the bottom, y along the left.
constexpr OoRect kZoomXRect{2000, 8040, 9040, 8840};
// The two rectangles meet at the corner (2000, 8040), and each runs 7040 units along its own axis
// (9040 - 2000 and 8040 - 1000), so x and y of the zoomed triangle are mapped at the same length.
constexpr OoRect kZoomYRect{1000, 1000, 2000, 8040};

// In these kinds axis factors 0 and 1 share the x axis, so the y axis begins at axis factor 2.
// Code that needs the y value tests this before it picks factor 1 or 2.
bool IsMixturePairs(int kind) { return kind == 6 || kind == 13; }

// A negative or too large index stands for an absent axis factor and yields a default range
// instead of reading past the settings' arrays.
OoFloatRange GraphRange(const OoFactorSettings& s, int factor) {
  if (factor < 0 || static_cast<std::size_t>(factor) >= s.GetFactorCount()) return {};
  const auto i = static_cast<std::size_t>(factor);
  return {s.displayLow[i], s.displayHigh[i]};
}

// An absent axis factor reads as the missing value, so callers need no index check of their own.
double ValueOf(const OoFloatArray& point, int factor) {
  return factor >= 0 && static_cast<std::size_t>(factor) < point.size() ? point[static_cast<std::size_t>(factor)]
                                                                        : kMissingValue;
}

// The distinct points of the slice: the design points whose held factors
// sit at the held levels, repeated points folded.
OoZRArray<OoFloatArray> DistinctSlicePoints(OoModelGraphData& data) {
  // CollectDesignPointRange and BuildDesignPoints both walk this list and count runs along it, so
  // both must get the points in the same order. The repeat counts from the folding are dropped,
  // because CollectPointRuns fetches the runs of each distinct point.
  OoZRArray<OoFloatArray> matching;
  data.GetFactorSettings().SelectMatchingPoints(data.GetDesignPoints(true), matching);
  OoZRArray<OoFloatArray> distinct;
  OoZRArray<std::int16_t> counts;
  GroupDistinctPoints(matching, distinct, counts);
  return distinct;
}

// The runs at the point with a shown status, their responses on the shown
// scale.
struct PointRuns {
  // The three lists are parallel by run. The loops go over runOrders and check the length of the
  // other two before indexing them.
  std::vector<double> values;
  OoIndex runOrders;
  OoIndex standardOrders;
};

// Without a design the result is empty, so the point adds no marker. Unless the scale mode is 1,
// the responses pass through the output transform, which works on an OoFloatArray in place; hence
// the copy there and back by index.
PointRuns CollectPointRuns(const OoModelGraphData& data, const OoFloatArray& point, const OoFn& response) {
  PointRuns runs;
  const OoDesign* design = data.GetDesign();
  if (!design) return runs;
  std::map<int, bool> visibility;
  GetGraphPrefs().GetRowStatusVisibility(visibility);
  design->CollectRunsByStatus(point, data.GetResponseId(), visibility, runs.values, runs.runOrders,
                              runs.standardOrders);
  if (GetResponseScaleMode() != 1 && !runs.values.empty()) {
    OoFloatArray values;
    for (const double v : runs.values) values.push_back(v);
    response.outputTransform.TransformArray(values);
    for (std::size_t k = 0; k < runs.values.size(); ++k) runs.values[k] = values[k];
  }
  return runs;
}

// The triangle's plane position of three component values (x along the
// bottom from B to C, y up to A).
std::pair<double, double> TrianglePosition(const OoFloatArray& point, const OoFactorSettings& s) {
  // The middle component is not read, as it is what remains when the three sum to 1. Pure A gives
  // (0.5, 1), pure C gives (1, 0) and pure B gives (0, 0); A = 0.2 with C = 0.3 gives (0.4, 0.2).
  const double a = ValueOf(point, s.GetAxisFactor(0));
  const double c = ValueOf(point, s.GetAxisFactor(2));
  return {0.5 * a + c, a};
}

}  // namespace

// ---------------------------------------------------------------- the build

void Graph3D::BuildSurface() {
  // The steps below depend on their order: the floor scales come before the grid, which is handed
  // them to keep; the grid's range before the response scale; that scale and the floor height
  // before HeightOf is used for mesh nodes, design points and flags; and the point responses
  // before BuildDesignPoints, which reads them by index.
  m_gridSize = -1;
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoFactorSettings& s = data->GetFactorSettings();
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const int f0 = s.GetAxisFactor(0);
  const int f1 = s.GetAxisFactor(1);
  const int f2 = s.GetAxisFactor(2);
  const int f3 = s.GetAxisFactor(3);
  const bool pairs = IsMixturePairs(m_axesKind);
  const bool categoric = m_axesKind == 10;
  const bool triangle = m_axesKind == 7;

  // The axis rectangle: the shown triangle's bounds, else the two axis records.
  OoPlotRect rect;
  if (triangle) {
    rect = s.GetPlotRange(kDefaultUnits);
  } else {
    OoAxisSettings first;
    OoAxisSettings second;
    data->GetAxisSettings(first, f0);
    data->GetAxisSettings(second, f1);
    // The order is x low, y low, x high, y high. For mixture pairs this is provisional, since both
    // records belong to the x axis; the scales built below overwrite the four values.
    rect = {first.range.low, second.range.low, first.range.high, second.range.high};
  }

  if (categoric) {
    // Two factors with 3 and 7 levels give 7 nodes per side; with 2 and 3 levels the minimum of 5
    // applies.
    m_gridSize = std::max({LevelCountOf(f0), LevelCountOf(f1), kMinCategoricNodes});
  } else {
    // The clamp keeps a preference outside 0 to 3 from indexing past the node table.
    const int resolution = std::clamp(prefs.GetInt(OoGraphPrefs::kGraphResolution), 0, 3);
    m_gridSize = kResolutionNodes[resolution];
  }
  const int n = m_gridSize;

  ClearGraphics();
  m_grid.reset();

  // The floor scales.
  if (pairs) {
    OoAxisSettings first;
    OoAxisSettings second;
    data->GetAxisSettings(first, f0);
    data->GetAxisSettings(second, f1);
    auto x = std::make_shared<TTwoScale3D>(GraphRange(s, f0), GraphRange(s, f1), true);
    x->ApplyAxisSettings(first, second);
    x->SetRanges(GraphRange(s, f0), GraphRange(s, f1));
    // The grid has to cover what the scale shows, so the rectangle takes the range of the finished
    // two-factor scale in place of the single factor's record.
    rect.x0 = x->GetRange().low;
    rect.x1 = x->GetRange().high;
    m_xScale = x;
    AddGraphic(m_xScale, false);
    OoAxisSettings third;
    data->GetAxisSettings(third, f2);
    if (m_axesKind == 13) {
      OoAxisSettings fourth;
      data->GetAxisSettings(fourth, f3);
      auto y = std::make_shared<TTwoScale3D>(GraphRange(s, f2), GraphRange(s, f3), false);
      y->ApplyAxisSettings(third, fourth);
      y->SetRanges(GraphRange(s, f2), GraphRange(s, f3));
      m_yScale = y;
    } else {
      const OoFloatRange range = GraphRange(s, f2);
      m_yScale = std::make_shared<TScale3D>(range.low, range.high, false);
      m_yScale->ApplyAxisSettings(third);
    }
    rect.y0 = m_yScale->GetRange().low;
    rect.y1 = m_yScale->GetRange().high;
    AddGraphic(m_yScale, false);
  } else {
    m_xScale = std::make_shared<TScale3D>(rect.x0, rect.x1, true);
    m_yScale = std::make_shared<TScale3D>(rect.y0, rect.y1, false);
    // The triangle's two scales are created but not added as graphics: they serve to map
    // positions, while the corner labels show the component ranges.
    if (!triangle) {
      OoAxisSettings first;
      OoAxisSettings second;
      data->GetAxisSettings(first, f0);
      data->GetAxisSettings(second, f1);
      m_yScale->ApplyAxisSettings(second);
      AddGraphic(m_yScale, false);
      m_xScale->ApplyAxisSettings(first);
      AddGraphic(m_xScale, false);
    }
  }

  // The matrix has to be set before anything below is projected, and it is also among the objects
  // handed to the grid.
  ComputeViewMatrix(data->GetRotationH(), data->GetRotationV());

  // The prediction grid; its failures pass to the caller.
  m_grid = std::make_shared<OoContourGrid>(n - 1, n - 1, m_graphArea, m_responseFunction, &s,
                                           data->GetDefaultResponseRange(), rect, data.get(),
                                           OoKeptObjects{m_yScale, m_xScale, m_viewMatrix});
  SetFactorRanges(rect);

  m_responseRange = m_grid->GetInsideRange();
  // In the evaluation graphs the standard error axis covers at least 0 to 1: an error of 0.2 to
  // 0.7 gets the axis 0 to 1, and one of 0.4 to 1.6 gets 0 to 1.6.
  if (data->GetResponseKind() == kShowStdError && GetCurrentNodeKind() == kNodeEvaluationGraphs)
    m_responseRange.Extend(OoFloatRange(0.0, 1.0));

  if (!categoric) {
    // The mesh receives the range of the surface alone, because the design points widen
    // m_responseRange further down.
    m_mesh = std::make_shared<TMesh>(OoPoint{m_graphArea.left, m_graphArea.top}, n, m_responseRange, data.get());
    if (data->GetResponseKind() == kShowStdError &&
        (m_mesh->GetFillMode() == kMeshGraduated || m_mesh->GetFillMode() == kMeshBanded))
      m_mesh->SetFillMode(kMeshShaded);
  } else {
    m_mesh.reset();
  }
  const double plane = m_seenFromBelow ? 1.0 : -1.0;
  if (m_mesh) {
    // The whole triangle clips the mesh when no constraint does; in the
    // mesh's parameter space B is (0, 10000), C (10000, 10000), A (5000, 0).
    OoZRArray<OoPoint> region = m_grid->GetConstraintPolygon();
    // The outline is closed by repeating its first point. A zoomed triangle gets no such region,
    // since IsPrism is false for it.
    if (region.empty() && IsPrism())
      region = {OoPoint{0, 10000}, OoPoint{10000, 10000}, OoPoint{5000, 0}, OoPoint{0, 10000}};
    m_mesh->SetRegion(region);
    m_constraintOutline = std::make_shared<TConstraintPoly3D>();
    AddGraphic(m_constraintOutline, false);
    m_constraintOutline->SetPlane(plane);
  } else {
    m_constraintOutline.reset();
  }
  if (!categoric) {
    m_contourSet = std::make_shared<TContourSet3D>();
    m_contourSet->SetPlane(plane);
    AddGraphic(m_contourSet, false);
  } else {
    m_contourSet.reset();
  }

  const OoFloatRange& values = m_grid->GetValueRange();
  m_gridSpan = values.high - values.low;
  // Two spans are kept because they answer different questions: m_gridSpan, over the grid's value
  // range, turns normalized node values back into responses, while m_responseSpan decides whether
  // the surface is flat. The latter is taken before the design points widen the range, so
  // scattered points do not make a constant surface count as sloped.
  m_responseSpan = m_responseRange.high - m_responseRange.low;

  const OoFloatRange thirdRange = GraphRange(s, f2);
  // Observed responses may lie above or below the surface, so the response axis has to make room
  // for them too. The call also fills m_pointResponses for BuildDesignPoints.
  m_responseRange.Extend(
      CollectDesignPointRange(GraphRange(s, f0), GraphRange(s, f1), f2 >= 0 ? &thirdRange : nullptr));

  m_zScale = std::make_shared<TScale3D>(m_responseRange.low, m_responseRange.high, true);
  AddGraphic(m_zScale, false);
  OoAxisSettings responseAxis;
  data->GetResponseAxisSettings(responseAxis, m_responseRange, -1);
  // The settings can give the scale a range other than m_responseRange. Heights are taken from the
  // scale from here on, and the truncation test near the end compares the surface with it.
  m_zScale->ApplyAxisSettings(responseAxis);

  // The preference is a percentage of the cube's height: 0 puts the floor of the surface at -1, 25
  // at -0.5 and 50 at 0. Bars of two categoric factors start at the bottom.
  m_floorHeight = categoric ? -1.0 : prefs.GetDouble(OoGraphPrefs::kVertical3DAxisOffset) / 100.0 * 2.0 - 1.0;

  m_secondaryValues = OoMatrix(static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(n));
  // Starting from missing values lets the nodes carry no error when there is no valid standard
  // error model. The index order is (j, i), as FillMeshValues reads it.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      m_secondaryValues.Set(static_cast<std::uint64_t>(j), static_cast<std::uint64_t>(i), kMissingValue);
  if (const std::shared_ptr<OoCompModelStdError>& error = data->GetGraphStdErrorModel(); error && error->IsValid()) {
    // A mask of ones asks for the error at each node of the grid, including those outside a
    // constraint.
    const std::vector<std::uint8_t> mask(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 1);
    error->EvaluateGrid(m_secondaryValues, static_cast<std::size_t>(n), static_cast<std::size_t>(n), s,
                        s.GetPlotRange(kDefaultUnits), mask);
  }

  if (m_mesh) {
    FillMeshValues();
    ProjectMesh();
  } else {
    // Bars have no mesh to project, but the frame and the scales still need the far corner and the
    // axis ends.
    ComputeDrawOrder();
  }
  UpdateSeenFromBelow();
  BuildDesignPoints();

  // The titles.
  data->SetDefaultText(kTextZAxis, data->BuildTitle(0, data->GetOptions().titleTransformed));
  m_zTitle = std::make_shared<TLabel3D>(data->GetText(kTextZAxis), 1, kTextZAxis);
  AddGraphic(m_zTitle, false);
  m_xTitle.reset();
  m_yTitle.reset();
  m_x2Title.reset();
  m_y2Title.reset();
  data->SetDefaultText(kTextXAxis, data->GetFactorTitle(f0));
  // With mixture pairs the second factor shares the x axis, so the y title names axis factor 2 and
  // factor 1 gets the second x title.
  data->SetDefaultText(kTextYAxis, data->GetFactorTitle(pairs ? f2 : f1));
  if (pairs) data->SetDefaultText(kTextX2Axis, data->GetFactorTitle(f1));
  if (m_axesKind == 13) data->SetDefaultText(kTextY2Axis, data->GetFactorTitle(f3));
  // A triangle has no axis titles along its sides; BuildVertexLabels names its components at the
  // corners.
  if (!triangle) {
    m_xTitle = std::make_shared<TLabel3D>(data->GetText(kTextXAxis), 0, kTextXAxis);
    AddGraphic(m_xTitle, false);
    m_yTitle = std::make_shared<TLabel3D>(data->GetText(kTextYAxis), 0, kTextYAxis);
    AddGraphic(m_yTitle, false);
    if (pairs) {
      m_x2Title = std::make_shared<TLabel3D>(data->GetText(kTextX2Axis), 0, kTextX2Axis);
      AddGraphic(m_x2Title, false);
    }
    if (m_axesKind == 13) {
      m_y2Title = std::make_shared<TLabel3D>(data->GetText(kTextY2Axis), 0, kTextY2Axis);
      AddGraphic(m_y2Title, false);
    }
  }

  // The ranges of the triangle's components.
  if (triangle) {
    if (s.customTriangleView) {
      const OoPlotRect shown = s.GetPlotRange(kDefaultUnits);
      TInvisibleScale xZoom(kZoomXRect);
      TInvisibleScale yZoom(kZoomYRect);
      OoFloatRange xShown(shown.x0, shown.x1);
      OoFloatRange yShown(shown.y0, shown.y1);
      xZoom.SetRange(xShown);
      yZoom.SetRange(yShown);
      // The zoom is read back from the ends of the two scales in the order x low, y low, x high, y
      // high. The low y value comes from the bottom edge, because logical y grows downward.
      const OoPlotRect zoom{xZoom.PositionToValue(kZoomXRect.left), yZoom.PositionToValue(kZoomYRect.bottom),
                            xZoom.PositionToValue(kZoomXRect.right), yZoom.PositionToValue(kZoomYRect.top)};
      s.FitTriangleZoom(zoom);
    } else {
      for (const int f : {f0, f1, f2}) {
        if (f < 0) continue;
        // Components held constant use up part of the mixture, which lowers the top of the range:
        // constants adding up to 0.2 leave 0 to 0.8 for each of the three.
        const double held = s.SumOfConstants(s.kinds[static_cast<std::size_t>(f)], kDefaultUnits);
        s.SetFactorRange(static_cast<std::size_t>(f), OoFloatRange(0.0, 1.0 - held));
      }
    }
    // The labels show the ends of the component ranges, so they are made after those ranges have
    // been set.
    BuildVertexLabels();
  }

  // The floor contours.
  OoContourLevels& levels = data->GetContourLevels();
  // The levels are a reference into the graph data, so evenly spaced ones made here stay there for
  // later use.
  if (levels.empty()) m_grid->MakeEvenLevels(levels, kEvenLevelCount);
  OoFloatArray traced = levels;
  auto collector = std::make_unique<OoPointListCollector>(static_cast<int>(traced.size()));
  if (!m_grid->TraceLevels(traced, *collector)) {
    // When tracing fails, the levels are replaced by evenly spaced ones made with the stored
    // count. The collector is made anew, because it is sized by the number of levels and may hold
    // lines of the failed attempt.
    m_grid->MakeEvenLevels(levels, levels.count);
    traced = levels;
    collector = std::make_unique<OoPointListCollector>(static_cast<int>(traced.size()));
    m_grid->TraceLevels(traced, *collector);
  }
  if (!traced.empty()) {
    const OoRect square{0, 0, 10000, 10000};
    TContourSet set(square, MakeFormatFilter());
    set.AddContours(*collector, square, traced, MakeFormatFilter(), 0, "");
    if (m_contourSet) m_contourSet->SetContours(set);
  }
  if (m_constraintOutline) {
    OoPointArray polygon;
    m_grid->CopyConstraintPolygon(polygon);
    m_constraintOutline->SetPolygon(polygon);
  }

  // This second pass over the view places the contours, the outline and the titles, which did not
  // exist when the mesh was first projected.
  SetViewAngles(data->GetRotationH(), data->GetRotationV());

  OoFloatRange zRange = m_zScale->GetRange();
  // The range is normalized because the axis may run from high to low. An axis of 0 to 50 over a
  // surface of 10 to 62 counts as truncated.
  data->SetSurfaceTruncated(!zRange.Normalized().Contains(m_grid->GetInsideRange()));
  if (data->IsSurfaceTruncated() && prefs.GetFlag(OoGraphPrefs::kShowGraphWarnings))
    AddWarningLabel(kTruncatedWarning, kWarningPosition);

  AddPointGroup();
  AddFlags();
  // The mesh takes copies of the points and flags, so this has to follow the two calls above. It
  // is the last graphic added, which also makes it last in drawing order.
  if (m_mesh) {
    HandPointsToMesh();
    AddGraphic(m_mesh, false);
  }
}

// Needs the grid, the response scale, the floor height and the secondary values to be in place,
// since the node heights and errors are derived from them.
void Graph3D::FillMeshValues() {
  if (!m_mesh) return;
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const bool desirability = data->GetResponseKind() == kShowDesirability;
  const OoFloatRange& values = m_grid->GetValueRange();
  const OoFloatRange& inside = m_grid->GetInsideRange();
  const OoMatrix& samples = m_grid->GetSamples();
  const int n = m_mesh->GetNodeCount();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Nodes outside the region are left as the mesh created them when desirability is shown.
      if (desirability && m_grid->GetNodeFlag(i, j) == kNodeOutside) continue;
      double height = 0.0;
      if (m_responseSpan < kFlatSpan) {
        // Half way between the floor and the top of the cube: a floor at -1 gives 0, a floor at
        // -0.5 gives 0.25. This also avoids scaling by a span of nearly zero.
        height = (1.0 - m_floorHeight) * 0.5 + m_floorHeight;
      } else {
        // Normalized values run from 0 to 65535 over the grid's value range. With values from 20
        // to 60, a node at 13107 is 0.2 of the way and stands for 28.
        const double v = m_grid->GetNormalized(i, j) / 65535.0 * m_gridSpan + values.low;
        m_mesh->SetNodeValue(i, j, v);
        m_mesh->SetNodeError(i, j, m_secondaryValues.Get(static_cast<std::uint64_t>(j), static_cast<std::uint64_t>(i)));
        // The samples are indexed (i, j), the reverse of the secondary values just above;
        // exchanging the indices of either would mirror its values across the diagonal.
        const double raw = samples.Get(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j));
        // The test uses the grid's own sample rather than v, which has been through the normalized
        // form.
        m_mesh->SetNodeInRange(i, j, inside.Locate(raw) == 1);
        height = std::min(1.0, HeightOf(v, true));
      }
      m_mesh->SetNodeHeight(i, j, height);
    }
}

// Maps the scale's fraction 0 to 1 onto the floor height to 1: with the floor at -0.5, a fraction
// of 0.4 gives 0.1. With clamp off, a value outside the axis gives a height outside that span,
// which is how BuildDesignPoints finds points to leave out. Without a scale the result is the
// floor.
double Graph3D::HeightOf(double value, bool clamp) const {
  const double f = m_zScale ? m_zScale->Fraction(value, clamp) : 0.0;
  return (1.0 - m_floorHeight) * f + m_floorHeight;
}

// Besides the range, this stores one response per run, point after point. BuildDesignPoints
// repeats the same walk with a running index, so a change to the order or the number of entries
// here must be made there as well.
OoFloatRange Graph3D::CollectDesignPointRange(const OoFloatRange& x, const OoFloatRange& y, const OoFloatRange* third) {
  OoFloatRange result;
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::kShowDesignPoints)) return result;
  m_pointResponses.clear();
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  const bool prediction = data->GetResponseKind() == kShowPrediction;
  for (const OoFloatArray& point : DistinctSlicePoints(*data)) {
    const PointRuns runs = CollectPointRuns(*data, point, *m_responseFunction);
    const bool inside = x.Locate(ValueOf(point, s.GetAxisFactor(0))) == 1 &&
                        y.Locate(ValueOf(point, s.GetAxisFactor(1))) == 1 &&
                        (!third || third->Locate(ValueOf(point, s.GetAxisFactor(2))) == 1);
    for (std::size_t k = 0; k < runs.runOrders.size(); ++k) {
      // Observed responses are used when the prediction is shown. For other kinds, and for runs
      // without a response, the function's value at the point stands in.
      double value = prediction && k < runs.values.size() ? runs.values[k] : kMissingValue;
      if (IsMissing(value)) value = m_responseFunction->Evaluate(point);
      if (inside) result.Include(value);
      // Runs outside the ranges are stored too, to keep the index aligned: a point with 2 runs
      // followed by one with 3 fills entries 0 to 1 and 2 to 4, whether or not the first is
      // inside.
      m_pointResponses.push_back(value);
    }
  }
  return result;
}

void Graph3D::SetFactorRanges(const OoPlotRect& rect) {
  OoFactorSettings& s = GetModelData()->GetFactorSettings();
  const auto write = [&s](int factor, double low, double high) {
    if (factor < 0 || static_cast<std::size_t>(factor) >= s.GetFactorCount()) return;
    const auto i = static_cast<std::size_t>(factor);
    // An axis may reach past what a mixture component can take, so the range is cut to the
    // component's limits: -0.05 to 1.05 with limits 0 and 1 becomes 0 to 1.
    if (s.IsMixtureFactor(factor)) {
      low = std::max(low, s.limitLow[i]);
      high = std::min(high, s.limitHigh[i]);
    }
    s.SetFactorRange(i, OoFloatRange(low, high));
  };
  // For the triangle the rectangle is in plane coordinates, not factor values, so it cannot be
  // written as factor ranges. BuildSurface sets the component ranges later.
  if (m_axesKind != 7) {
    write(s.GetAxisFactor(0), rect.x0, rect.x1);
    write(s.GetAxisFactor(IsMixturePairs(m_axesKind) ? 2 : 1), rect.y0, rect.y1);
  }
  s.SetTriangleView(rect.x0, rect.y0, rect.x1, rect.y1);
}

std::shared_ptr<OoLabel> Graph3D::AddWarningLabel(const std::string& text, const OoPoint& position) {
  OoPoint at = position;
  // The point (0, 0) is a request for the default place, so it cannot be used as a real position.
  // A plot area from 1000 to 9000 with its top at 500 gives (5000, 600).
  if (at.x == 0 && at.y == 0) {
    const OoRect plot = GetPlotArea();
    at = {plot.left + (plot.right - plot.left) / 2, plot.top + 100};
  }
  std::shared_ptr<OoLabel> label = MakeSharedLabel(at, text, 0, 0.9);
  AddGraphic(label, false);
  label->SetColor(OoColor(255, 0, 0));
  label->SetEditable(false);
  return label;
}

// ---------------------------------------------------------------- design points and flags

void Graph3D::BuildDesignPoints() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  // A selection past the end of the list, as it stands before the refill, is dropped.
  if (data->GetSelectedPoint() >= static_cast<int>(data->GetCurvePoints().size())) data->SetSelectedPoint(-1);
  m_outsideCount = 0;
  m_hasOutsidePoints = m_hasPointsAbove = m_hasPointsBelow = false;
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::kShowDesignPoints) || !m_xScale || !m_yScale || !m_zScale) return;

  m_points = Oo3DPointGroup(m_graphArea, m_xScale, m_yScale, GetHolder());
  OoFloatArrayArray& listed = data->GetCurvePoints();
  OoZRArray<int>& runNumbers = data->GetValueRuns();
  OoZRArray<int>& rows = data->GetGraphRuns();
  // The three lists and the markers in m_points grow together, one entry per shown run, so a
  // single index such as the selected point addresses the same run in each of them.
  listed.clear();
  runNumbers.clear();
  rows.clear();

  const OoFactorSettings& s = data->GetFactorSettings();
  const OoDesign* design = data->GetDesign();
  const int id = data->GetResponseId();
  const OoFloatRange zRange = m_zScale->GetRange();
  const bool reversed = zRange.high < zRange.low;
  const bool categoric = m_axesKind == 10;
  const bool triangle = m_axesKind == 7;
  const double floorTest = categoric ? -1.0 : m_floorHeight;
  const double squeeze = categoric ? kCategoricSqueeze : 1.0;
  const OoFloatRange xRange = m_xScale->GetRange();
  const OoFloatRange yRange = m_yScale->GetRange();
  const auto toCube = [](double v, const OoFloatRange& r, double a) {
    // Maps the range onto -a to a: over 10 to 20, the value 15 gives 0 and 20 gives a. A range of
    // no width puts the point in the middle instead of dividing by zero.
    return r.high == r.low ? 0.0 : 2.0 * a * (v - r.low) / (r.high - r.low) - a;
  };

  // Counts runs across the points and advances for skipped runs as well, because m_pointResponses
  // has an entry for those too.
  std::size_t k = 0;
  for (const OoFloatArray& point : DistinctSlicePoints(*data)) {
    const PointRuns runs = CollectPointRuns(*data, point, *m_responseFunction);
    for (std::size_t j = 0; j < runs.runOrders.size(); ++j, ++k) {
      double x = ValueOf(point, s.GetAxisFactor(0));
      double y = ValueOf(point, s.GetAxisFactor(IsMixturePairs(m_axesKind) ? 2 : 1));
      double r = k < m_pointResponses.size() ? m_pointResponses[k] : kMissingValue;
      if (IsMissing(r)) r = m_responseFunction->Evaluate(point);
      const double h = HeightOf(r, false);
      if (triangle) std::tie(x, y) = TrianglePosition(point, s);
      const int runOrder = runs.runOrders[j];
      // Shown: the point of the run a view asked to select, a point inside
      // both axis ranges, or the design run the factor settings are set to.
      const bool shown =
          (design && data->GetRunToSelect() > 0 && RunPointEquals(*design, data->GetRunToSelect() - 1, point)) ||
          (xRange.Normalized().Locate(x) == 1 && yRange.Normalized().Locate(y) == 1) ||
          (design && s.GetSelectedRun() >= 1 && RunPointEquals(*design, s.GetSelectedRun() - 1, point));
      // Points outside the floor ranges are skipped silently; the outside count below is for
      // points that leave the cube by their height.
      if (!shown) continue;
      // Rounding can put a point that lies on the floor a trace below it; the tolerance keeps such
      // a point from being counted as outside.
      const bool onFloor = IsNearlyEqual(h, floorTest, kPointTolerance, true, kPointFloor);
      if ((h < floorTest && !onFloor) || h > 1.0) {
        m_hasOutsidePoints = true;
        ++m_outsideCount;
        continue;
      }
      const double p = m_responseFunction->Evaluate(point);
      // The base sits on the surface, held inside the cube, while the marker sits at the response
      // itself. Where the function has no value the two coincide.
      const double surface = IsMissing(p) ? h : std::min(1.0, HeightOf(p, true));
      const double cx = toCube(x, xRange, triangle ? 1.0 : squeeze);
      const double cy = toCube(y, yRange, triangle ? 1.0 : squeeze);
      const OoPoint base = ProjectPoint(cx, cy, surface, 1.0);
      const OoPoint marker = ProjectPoint(cx, cy, h, 1.0);
      const int row = j < runs.standardOrders.size() ? runs.standardOrders[j]
                      : design                       ? RowOfRunOrder(*design, runOrder)
                                                     : -1;
      listed.push_back(point);
      runNumbers.push_back(runOrder);
      rows.push_back(row);
      const bool equal = !IsMissing(p) && IsNearlyEqual(r, p, kPointTolerance, true, kPointFloor);
      // Below is meant as seen on the axis. On a reversed axis larger responses are drawn lower,
      // so with a prediction of 40 a response of 55 is below.
      const bool below = !IsMissing(p) && !equal && (reversed ? r > p : r < p);
      if (below) m_hasPointsBelow = true;
      // A point without a prediction is neither below nor equal, so it counts as above.
      if (!below && !equal) m_hasPointsAbove = true;
      const int status = design && row >= 0 ? design->GetRunDisplayStatus(row, id) : 1;
      const int colorId = GetPointStatusColorId(status);
      OoColor color = GetGraphColor(colorId);
      if (below) color.Average(GetGraphColor(-3));
      const bool highlighted = design && row >= 0 && design->IsRunHighlighted(row, id);
      m_points.AddPoint(base, colorId, color, marker, x, y, r, x, y, highlighted, !below);
      // The requested run number starts at 1 and run orders at 0, so a request for 1 matches run
      // order 0. Clearing the request keeps a later rebuild from selecting the run again.
      if (data->GetRunToSelect() > 0 && data->GetRunToSelect() == runOrder + 1) {
        data->SetSelectedPoint(static_cast<int>(listed.size()) - 1);
        data->SetRunToSelect(-1);
      }
    }
  }
}

void Graph3D::AddPointGroup() {
  if (m_points.GetPointCount() <= 0) return;
  // The current point and the graph are set before the copy is made, since the copy is what joins
  // the graph's list.
  m_points.SetCurrentPoint(GetModelData()->GetSelectedPoint());
  m_points.SetGraph(this);
  AddGraphic(std::make_shared<Oo3DPointGroup>(m_points, m_graphArea, GetHolder()), false);
}

void Graph3D::AddFlags() {
  // This empties the list of copies but not the graph's graphics. A caller must have removed the
  // old flag graphics first, as RebuildFlags does and BuildSurface does by clearing everything, or
  // flags would appear twice.
  m_flags.clear();
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoDesign* design = data->GetDesign();
  const int solution = design && design->GetOptimization() ? design->GetOptimization()->GetCurrentSolution() : -1;
  const OoFactorSettings& s = data->GetFactorSettings();
  // A copy: a flag added here may not change the list being walked.
  const std::vector<std::shared_ptr<OoFlagInfo>> records = data->GetFlags();
  for (const std::shared_ptr<OoFlagInfo>& record : records) {
    if (!record || record->empty()) continue;
    if (!s.MatchesHeldLevels(*record, 1e-4)) continue;
    // A solution's flag shows with its own solution only.
    if (record->isNew && record->selectedRow != solution) continue;
    if (record->realContour) continue;
    AddFlag3D(record);
  }
}

void Graph3D::AddFlag3D(const std::shared_ptr<OoFlagInfo>& record) {
  if (!record || !m_xScale || !m_yScale) return;
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  const double value = m_responseFunction->Evaluate(*record);
  // The height is held between the floor and the top of the cube, so a flag beyond the axis stands
  // at its edge while its text still gets the full value.
  const double height = std::min(1.0, HeightOf(value, true));
  // An unset grid size (-1) is treated as two nodes, which keeps the cell numbers below from
  // turning negative.
  const int n = m_gridSize > 1 ? m_gridSize : 2;
  double x = ValueOf(*record, s.GetAxisFactor(0));
  double y = ValueOf(*record, s.GetAxisFactor(IsMixturePairs(m_axesKind) ? 2 : 1));
  int row = 0;
  int column = 0;
  if (m_axesKind == 7) {
    std::tie(x, y) = TrianglePosition(*record, s);
    const OoPlotRect range = s.GetPlotRange(kDefaultUnits);
    const double u = range.x1 != range.x0 ? (x - range.x0) / (range.x1 - range.x0) : 0.0;
    const double v = range.y1 != range.y0 ? (y - range.y0) / (range.y1 - range.y0) : 0.0;
    row = static_cast<int>(u * (n - 1));
    column = static_cast<int>(v * (n - 1));
  } else {
    // Mixture values of 0 to 1 are stretched to -1 to 1 so that one formula serves both sorts of
    // axis: with 41 nodes, 0.25 becomes -0.5 and then row 10.
    const double cx = IsMixturePairs(m_axesKind) ? 2.0 * x - 1.0 : x;
    const double cy = m_axesKind == 13 ? 2.0 * y - 1.0 : y;
    row = static_cast<int>((cx + 1.0) / 2.0 * (n - 1));
    column = static_cast<int>((cy + 1.0) / 2.0 * (n - 1));
  }
  // A flag outside the shown ranges is dropped here, before anything is added. The ranges are
  // normalized so that reversed axes accept the same values.
  if (m_xScale->GetRange().Normalized().Locate(x) != 1 || m_yScale->GetRange().Normalized().Locate(y) != 1) return;
  auto flag = std::make_shared<TFlag3D>(record);
  flag->SetPoint(x, y, height, 1.0);
  flag->SetValue(value, data->GetAxisFormat(-1, true));
  flag->SetCoordinates(*record);
  AddGraphic(flag, false);
  flag->SetCell(row, column);
  flag->UpdateBounds();
  flag->Invalidate();
  if (OoGraphHolder* holder = GetHolder()) flag->AddListener(holder);
  // The stored copy is taken last, so that it carries the cell and the bounds set above when
  // HandPointsToMesh passes it on.
  m_flags.push_back(*flag);
}

void Graph3D::HandPointsToMesh() {
  if (!m_mesh) return;
  // The mesh does not follow later changes of the graph's points or flags, so this has to be
  // called again after either is rebuilt.
  m_mesh->SetPointGroup(m_points);
  m_mesh->SetFlags(m_flags);
}

void Graph3D::RebuildFlags() {
  // The old flags are gathered first and removed afterwards, because removing a graphic while
  // walking the graph's list would upset the walk.
  std::vector<std::shared_ptr<OoGraphic>> stale;
  for (const auto& graphic : GetGraphics())
    if (dynamic_cast<TFlag3D*>(graphic.get())) stale.push_back(graphic);
  for (const auto& graphic : stale) RemoveGraphic(graphic);
  AddFlags();
  HandPointsToMesh();
}
