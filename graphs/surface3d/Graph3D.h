#pragma once
// Graph3D: the 3D response-surface graph of the model graphs. It shows the
// shown response of the model over the two graph axes as a lit surface
// inside a cube that the user turns by dragging or with the keys, with the
// contour lines and the feasible region on the floor, the design points,
// flags, three scales and the axis titles.
//
// Everything is placed in cube coordinates (x and y from -1 to 1 over the
// two axis ranges, z from -1 at the bottom to 1 at the top), turned by the
// view matrix V = Rx(-vertical) · Rz(horizontal) and projected with a fixed
// perspective into the 10000 × 10000 logical square:
//   d = 1.6 - 0.15 z', X = 5000 + 4000 x' / d, Y = 5000 - 4000 y' / d,
// both truncated toward zero. The view angles live in the graph data, so a
// rebuilt graph keeps the view; the surface is built once, at construction
// (Graph3DBuild.cpp), and a rotation only projects it again
// (Graph3DView.cpp).
//
// Axes kinds: 5 two numeric factors, 6 a mixture pair against a numeric
// factor, 13 two mixture pairs, 7 three mixture components, 10 two categoric
// factors (no mesh and no floor contours).
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoStringArray.h"
#include "factors/filters/OoFn.h"
#include "graphs/base/OoGraph.h"
#include "graphs/surface3d/Oo3DPointGroup.h"
#include "graphs/surface3d/OoGrafMatrix.h"
#include "graphs/surface3d/OoSurfaceProjector.h"
#include "graphs/surface3d/TFlag3D.h"
#include "numerics/OoMatrix.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class OoContourGrid;
class OoFn;
class OoLabel;
class TConstraintPoly3D;
class TContourSet3D;
class TLabel3D;
class TMesh;
class TScale3D;

class Graph3D : public OoGraph, public OoSurfaceProjector {
 public:
  using Vector = OoGrafMatrix::Vector;

  // Context menu commands of the graph (3005 and 3006 are OoGraph's).
  static constexpr int kCommandAddFlag = 3001;
  static constexpr int kCommandDefaultRotation = 3008;

  // Builds the whole surface; the exceptions of the prediction grid and of
  // the scales pass out (no graph is made). The response is not owned.
  Graph3D(OoGraphHolder* holder, const OoFn* response, std::shared_ptr<OoModelGraphData> data);
  ~Graph3D() override;

  // ---------------------------------------------------------------- OoGraph slots
  // Rotation by drag, double click (default rotation), left click on a
  // current design point.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  // The hover first; then the arrow and no status left of the window, the
  // view angles in the status bar off the surface, else the read-out.
  // (Graph3DInteraction.cpp)
  bool OnMouseMove(const OoPoint& point) override;
  // The prediction under the pointer as a record of rows, told to the
  // holder by 1014; nothing where the point has no valid factor values.
  void GetPointInfo(const OoPoint& point) override;
  // The inherited commands first; then 3008 the default rotation, 3001 a
  // flag at the menu's point, 3005 and 3006 the points there.
  bool OnCommand(int command) override;
  // The point items, the inherited items, "Default rotation" and, over the
  // surface, "Add flag".
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  // The rotation keys 33 to 40.
  bool OnKey(const OoGraphKeyEvent& event) override;
  void Draw(OoDC& dc, const OoRect& rect) override;
  // Strictly inside the projected floor (the triangle for an unzoomed
  // three-component mixture).
  bool IsInPlotArea(const OoPoint& point) const override;
  // The plot area and the scales' numbers and the axis titles as last
  // drawn (they stand about the box as it is turned).
  OoRect GetAxesArea() const override;
  void BuildLegend() override;
  std::string GetName() const override { return "3D Surface"; }
  int GetHelpId() const override;
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  // The inherited reset, the design points again, then the axis editor of
  // the axes kind.
  void EditGraphPreferences() override;
  // Places the scales and titles for the current view.
  virtual void LayoutAxes();

  // ---------------------------------------------------------------- projector
  OoPoint ProjectPoint(double x, double y, double z, double w) const override;
  // Normalized: x and y in factor units over the x and y scales' ranges;
  // the depth factor in place of 0.15.
  OoPoint ProjectDataPoint(double x, double y, double z, double w, double perspective) const override;
  void RebuildFlags() override;

  // ---------------------------------------------------------------- view
  OoPoint ProjectPoint(const Vector& p) const { return ProjectPoint(p[0], p[1], p[2], p[3]); }
  // Grid node (i, j) at height z.
  OoPoint ProjectGridPoint(int i, int j, double z) const;
  OoPoint ProjectDataPoint(const Vector& p, double perspective, bool normalize) const;
  // Stores both radian angles into the graph data and sets the view matrix.
  void ComputeViewMatrix(double horizontal, double vertical);
  // ComputeViewMatrix, OnViewChanged, then a repaint of the whole graph.
  void SetViewAngles(double horizontal, double vertical);
  // New bounds for every graphic, "horz: %d  vert: %d" in the status bar,
  // then ProjectMesh.
  void OnViewChanged();
  // The default rotation, then 1004 and 1001.
  void ResetRotation();
  // The drag's rotation: fast drawing, design points rebuilt.
  void SetRotation(double horizontal, double vertical);
  // The keys' rotation: full detail, quick fill.
  void SetRotationMoving(double horizontal, double vertical);
  // The mesh's eye, light, node points and states, then ComputeDrawOrder.
  void ProjectMesh();
  // The floor corner farthest from the viewer, the floor scales' ends and
  // the mesh's cell order.
  void ComputeDrawOrder();
  // Turned by the view matrix.
  Vector Rotate(const Vector& p) const;

  // ---------------------------------------------------------------- build (Graph3DBuild.cpp)
  void BuildSurface();
  void FillMeshValues();
  // The response range of the shown design points inside the ranges (the
  // third only with a third axis factor); refills the point responses.
  OoFloatRange CollectDesignPointRange(const OoFloatRange& x, const OoFloatRange& y, const OoFloatRange* third);
  // The rectangle's ranges as the graph ranges of the two axis factors.
  void SetFactorRanges(const OoPlotRect& rect);
  // A red, non-interactive warning at the position ((0, 0): centred on the
  // plot area, 100 below its top), added to the graph.
  std::shared_ptr<OoLabel> AddWarningLabel(const std::string& text, const OoPoint& position);
  // The design points of the slice in the cube: the point group and the
  // data's point lists, the outside count and the above, below and outside
  // marks.
  void BuildDesignPoints();
  // A copy of the point group joins the graph's list when it has points.
  void AddPointGroup();
  // Empties the flag list and adds a flag for each flag record of the slice.
  void AddFlags();
  void AddFlag3D(const std::shared_ptr<OoFlagInfo>& record);
  // The mesh's copies of the point group and the flags.
  void HandPointsToMesh();

  // ---------------------------------------------------------------- pointer (Graph3DInteraction.cpp)
  // The two axis values under the point: from the mesh cell under it when
  // there is one, else from the scales; false when there are no scales.
  bool AxisValuesAt(const OoPoint& point, double& x, double& y) const;
  // A small flag (no solution) at the point's factor values, added to the
  // data's flag list and shown when it lies inside the axis ranges; null
  // when the point has no factor values.
  std::shared_ptr<OoFlagInfo> AddFlagAt(const OoPoint& point);
  // One row of kind 12 per axis factor ("X1" to "X4", the axis' number
  // format); categoric axis factors of two categoric axes show the nearest
  // level index.
  void AddFlagInfoLines(const OoFloatArray& point, const std::shared_ptr<OoFlagInfo>& record);
  // "Clear Point(s)" (3005) when a design point under the pointer is
  // highlighted, "Highlight Point(s)" (3006) when one is not.
  void AddPointMenuItems3D(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point);
  // The runs of the design points under the pointer highlighted (3006) or
  // made normal (3005); then 1001.
  void SetPointsHighlight(int command, const OoPoint& point);
  // Inside or on the projected constraint outline when the grid has a
  // constraint polygon, else IsInPlotArea.
  bool IsOverFloor(const OoPoint& point) const;
  // The level count of a categoric factor (its degrees of freedom + 1); 0
  // for no factor.
  int LevelCountOf(int factor) const;

  // ---------------------------------------------------------------- frame (Graph3DFrame.cpp)
  // Behind the graphics: the back walls, their grid lines and the floor, or
  // the back of the prism; after them the front of the prism.
  void DrawBack(OoDC& dc);
  void DrawFront(OoDC& dc);
  void FillFloor(OoDC& dc);
  void FillTriangleFloor(OoDC& dc);
  void DrawPrism(OoDC& dc, bool back);
  void DrawTriangleEdges(OoDC& dc, bool back);
  void DrawVertexLabels(OoDC& dc, bool back);
  // The labels at the prism's corners: each component's letter with the
  // high and the low end of its range.
  void BuildVertexLabels();
  // One bar per pair of levels, from the far corner on.
  void DrawBars(OoDC& dc);
  const OoStringArray& GetVertexLabelTexts() const { return m_vertexLabelTexts; }

  // ---------------------------------------------------------------- state
  const OoGrafMatrix& GetViewMatrix() const { return *m_viewMatrix; }
  int GetGridSize() const { return m_gridSize; }
  int GetFarCornerI() const { return m_farCornerI; }
  int GetFarCornerJ() const { return m_farCornerJ; }
  int GetNearCornerI() const { return m_nearCornerI; }
  int GetNearCornerJ() const { return m_nearCornerJ; }
  const Vector& GetXAxisStart() const { return m_xAxisStart; }
  const Vector& GetXAxisEnd() const { return m_xAxisEnd; }
  const Vector& GetYAxisStart() const { return m_yAxisStart; }
  const Vector& GetYAxisEnd() const { return m_yAxisEnd; }
  bool IsSeenFromBelow() const { return m_seenFromBelow; }
  int GetOutsideCount() const { return m_outsideCount; }
  bool HasOutsidePoints() const { return m_hasOutsidePoints; }
  bool HasPointsAbove() const { return m_hasPointsAbove; }
  bool HasPointsBelow() const { return m_hasPointsBelow; }
  bool IsPoeAdjusted() const { return m_poeAdjusted; }
  double GetFloorHeight() const { return m_floorHeight; }
  const OoFloatRange& GetResponseRange() const { return m_responseRange; }
  const OoFloatArray& GetPointResponses() const { return m_pointResponses; }
  const OoMatrix& GetSecondaryValues() const { return m_secondaryValues; }
  const OoContourGrid* GetGrid() const { return m_grid.get(); }
  const std::shared_ptr<TMesh>& GetMesh() const { return m_mesh; }
  const std::shared_ptr<TScale3D>& GetXScale() const { return m_xScale; }
  const std::shared_ptr<TScale3D>& GetYScale() const { return m_yScale; }
  const std::shared_ptr<TScale3D>& GetZScale() const { return m_zScale; }
  const std::shared_ptr<TLabel3D>& GetZTitle() const { return m_zTitle; }
  const std::shared_ptr<TLabel3D>& GetXTitle() const { return m_xTitle; }
  const std::shared_ptr<TLabel3D>& GetYTitle() const { return m_yTitle; }
  const std::shared_ptr<TContourSet3D>& GetContourSet() const { return m_contourSet; }
  const std::shared_ptr<TConstraintPoly3D>& GetConstraintOutline() const { return m_constraintOutline; }
  const Oo3DPointGroup& GetPoints() const { return m_points; }
  const std::vector<TFlag3D>& GetFlags() const { return m_flags; }
  const OoPoint& GetMenuPoint() const { return m_menuPoint; }
  int GetDragAnchorX() const { return m_dragAnchorX; }
  int GetDragAnchorY() const { return m_dragAnchorY; }
  bool IsDragged() const { return m_dragged; }
  // Axes kind 7 shown as the whole triangle (no zoom): the prism.
  bool IsPrism() const;
  int GetAxesKind() const { return m_axesKind; }

 private:
  // The sheet of the response axis (and, for three components, the first
  // component's record); accepted records are stored and 1001 broadcast.
  void EditResponseAxisSheet(bool withComponent);
  void LayoutSquareFloor();
  void LayoutPrism();
  // Seen from below: the floor nearer the viewer than the cube's centre.
  void UpdateSeenFromBelow();
  // The rotation's graphics to fast drawing (begin) or full detail.
  void SetRotationDetail(bool fast);
  void RotateTo(double horizontal, double vertical, bool fast);
  double HeightOf(double value, bool clamp) const;

  std::shared_ptr<OoGrafMatrix> m_viewMatrix;
  OoPoint m_menuPoint{0, 0};
  int m_dragAnchorX = -1;
  int m_dragAnchorY = -1;
  bool m_dragged = false;
  bool m_pressed = false;
  OoRect m_graphArea{0, 0, 10000, 10000};
  const OoFn* m_responseFunction = nullptr;
  std::shared_ptr<OoContourGrid> m_grid;
  std::shared_ptr<TMesh> m_mesh;
  std::shared_ptr<TScale3D> m_xScale;
  std::shared_ptr<TScale3D> m_yScale;
  std::shared_ptr<TScale3D> m_zScale;
  std::shared_ptr<TLabel3D> m_xTitle;
  std::shared_ptr<TLabel3D> m_yTitle;
  std::shared_ptr<TLabel3D> m_x2Title;
  std::shared_ptr<TLabel3D> m_y2Title;
  std::shared_ptr<TLabel3D> m_zTitle;
  std::shared_ptr<TContourSet3D> m_contourSet;
  std::shared_ptr<TConstraintPoly3D> m_constraintOutline;
  int m_farCornerI = 0;
  int m_farCornerJ = 0;
  int m_nearCornerI = 0;
  int m_nearCornerJ = 0;
  Vector m_xAxisStart{0.0, 0.0, 0.0, 1.0};
  Vector m_xAxisEnd{0.0, 0.0, 0.0, 1.0};
  Vector m_yAxisStart{0.0, 0.0, 0.0, 1.0};
  Vector m_yAxisEnd{0.0, 0.0, 0.0, 1.0};
  bool m_seenFromBelow = false;
  int m_outsideCount = 0;
  int m_gridSize = -1;
  int m_prismNear = 0;
  int m_prismMid = 0;
  int m_prismFar = 0;
  bool m_hasOutsidePoints = false;
  bool m_hasPointsAbove = false;
  bool m_hasPointsBelow = false;
  bool m_prismNearOutside = false;
  OoMatrix m_secondaryValues;
  double m_responseSpan = 0.0;
  double m_gridSpan = 0.0;
  double m_floorHeight = -1.0;
  OoFloatRange m_responseRange;
  OoFloatArray m_pointResponses;
  Oo3DPointGroup m_points;
  std::vector<TFlag3D> m_flags;
  std::vector<Vector> m_vertexLabelPoints;
  OoStringArray m_vertexLabelTexts;
  Vector m_vertexLabelCentre{0.0, 0.0, 0.0, 1.0};
  bool m_poeAdjusted = false;
  int m_axesKind = 5;
};

// The 3D graph of the contour graphs' factory (methods 7 to 9), which has
// checked the axes kind already.
OoGraph* CreateGraph3D(OoGraphHolder* holder, const OoFn* response, std::shared_ptr<OoModelGraphData> data);
