#pragma once
// ContourGraph: one fitted response drawn as contour lines over the two axes
// of a model graph (two process factors, a process factor against a pair of
// mixture components, two mixture pairs, or the three-component triangle).
// The graph owns one prediction grid per response it shows and the contour
// set that traces them; it answers the contour set's edits (a new level for a
// contour, the level list, label places).
//
// The RealContour method shows mixture components in real units: while such
// a graph lives the global mixture display coding is 3, and the earlier
// coding comes back exactly once, through RestoreDisplayState or the
// destructor, or when the constructor fails.
#include "factors/response/OoTransform.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRef.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/xy/XYGraph.h"
#include "graphs/contour/ContourGeometry.h"
#include "graphs/contour/OoContourSetOwner.h"
#include "graphs/contour/OoPolygonList.h"
#include "numerics/OoMatrix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoContourGrid;
class OoAxisSettings;
class OoContourLevels;
class OoFlagInfo;
class OoFn;
class OoGraphHolder;
struct OoLevelSettings;
class OoModelGraphData;
class OoLabel;
class OoFilter;
class TContour;
class TContourSet;
class TLine;

class ContourGraph : public XYGraph, public OoContourSetOwner {
 public:
  // The commands of the contour graph's context menu.
  static constexpr int kCommandAddFlag = 3001;
  static constexpr int kCommandAddContour = 3002;
  static constexpr int kCommandDefaultView = 3004;

  // The graph of one response: the state reset, then the content build. The
  // response is not owned. std::invalid_argument without graph data or
  // response; an exception of the build leaves the display coding as it was.
  ContourGraph(OoGraphHolder* holder, const OoFn* response, std::shared_ptr<OoModelGraphData> data);
  // For derived graphs (the overlay graph): no response, no content build.
  ContourGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data);
  ~ContourGraph() override;

  // ---------------------------------------------------------------- OoGraph slots
  // Hover first; inside the plot area and the feasible outline the cursor
  // is 4 with Ctrl held, else 1, and the point information shows.
  bool OnMouseMove(const OoPoint& point) override;
  // The response title header, the axis factors, the other factors and the
  // adjusted-interval and adjusted-prediction notes.
  void BuildLegend() override;
  std::string GetName() const override { return "Contour"; }
  // Puts back the mixture display coding the graph replaced; once only.
  void RestoreDisplayState() override { RestoreDisplayCoding(); }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }

  // The base's reset of the view state, then the axes and levels sheet: the
  // triangle's three axes, or the rectangular axes of kinds 4, 5, 6 and 13.
  void EditGraphPreferences() override;

  // ---------------------------------------------------------------- interaction (ContourGraphInteraction.cpp)
  // A left press, drag and release are one gesture: a shifted press pans,
  // a press on a contour label drags the label, on a movable contour drags
  // the contour's level, elsewhere the drag draws a zoom box; the release
  // ends every drag. A shifted double click zooms in (with Ctrl out); a
  // right press opens the context menu.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  // Inside the plot area (half-open): a wheel turned away from the user
  // (kinds 0 and 101) zooms in at the point, any other kind zooms out.
  bool OnMouseWheel(const OoMouseEvent& event, const OoPoint& point) override;
  // Page Up/Down pan by 0.3 of the plot's height, End and Home by 0.3 of its
  // width, the arrows by 0.1; Ctrl+Home resets the ranges. While keys pan
  // the graph builds on the coarse grid; the release rebuilds it in full.
  bool OnKey(const OoGraphKeyEvent& event) override;
  // The command at the point of the last context menu.
  bool OnCommand(int command) override;
  // The base's commands, then "Add flag", "Add contour", "Default view
  // window" and the design points' highlight commands at the point.
  virtual bool OnCommand(int command, const OoPoint& point);
  // Records where the menu opened, then the items.
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  // The factor values under the point (a design point's own values over
  // its marker), every response's value there; on RealContour the axis
  // factors in real units.
  OoLineSeries DeviceToData(const OoPoint& point) override;
  // The default view (UpdateMixtureRanges, the zoomed flags cleared), then 1001.
  void ResetAxisRanges() override;
  void ResetRanges(bool broadcast);
  void RequestRebuild();
  // Zooms in to half the plot centred on the point, or out to double the
  // plot around its centre; false on RealContour.
  bool ZoomAt(bool zoomIn, const OoPoint& point) override;
  // A flag at the point, or on the design point whose marker lies within
  // 75 units of it; empty where the point has no factor values (outside
  // the triangle's slanted sides).
  virtual std::shared_ptr<OoFlagInfo> AddFlagAt(const OoPoint& point);
  using XYGraph::AddFlagAt;
  // The logical rectangle becomes the view: the axis records and the factor
  // settings take its values, then 1001. False on RealContour. On the
  // triangle a zoom out while not zoomed does nothing, and one over the
  // whole triangle restores it.
  virtual bool ZoomToRect(bool zoomIn, const OoRect& rect);
  // The view moved by from - to.
  virtual bool Pan(const OoPoint& from, const OoPoint& to);
  using XYGraph::Pan;
  // The gesture's state: the press point ((-1, -1) for none), whether a
  // drag is in progress, the dragged label (its polyline and contour
  // indices, -1 for none), the dragged contour and the zoom box's lines.
  const OoPoint& GetPressPoint() const { return m_pressPoint; }
  bool IsDragging() const { return m_dragging; }
  int GetDraggedLabel() const { return m_draggedLabel; }
  long long GetDraggedLabelContour() const { return m_draggedLabelContour; }
  const std::shared_ptr<TContour>& GetDraggedContour() const { return m_draggedContour; }
  const std::array<std::shared_ptr<TLine>, 4>& GetZoomBox() const { return m_zoomBox; }

  // ---------------------------------------------------------------- contour set owner
  // The level as the set's editor shows it (read back through the
  // contour's number filter on the original scale), traced on the
  // grid of the contour's response; the contour keeps its old paths when
  // nothing is traced there. The selected entry of the user level list
  // takes the level.
  bool SetContourLevel(TContour& contour, double level) override;
  void AfterContourLevelChange() override;
  // The shown response's level list in the graph data, which the set's
  // edits change.
  OoFloatArray* GetContourLevelList() override;
  // The level and the interval flag it carries, so that the flags of the
  // levels after it stay with their levels.
  void EraseContourLevel(std::size_t index) override;
  // Inside the plot area and over no label placed so far.
  bool CanPlaceLabel(const OoRect& rect) const override;

  // ---------------------------------------------------------------- own operations
  void RestoreDisplayCoding();
  // False, and the flag dropped, when its point lies outside the first
  // grid's feasible outline.
  virtual bool PlaceFlag(const std::shared_ptr<OoFlagInfo>& flag);
  // Fills levels with grid i's levels from the shown response's level
  // record: automatic (101), the user list (102) or start and step (103),
  // kept inside the grid's range; with nothing left (and not 102) evenly
  // spaced levels (101) or the automatic ones (the record turns automatic).
  virtual void GetContourLevels(int i, OoFloatArray& levels);
  virtual bool HasContourLevels() const { return true; }
  // Response i at a logical point of the plot, the point read over the
  // factor settings' axis ranges (real units on RealContour).
  virtual double ValueAt(const OoPoint& point, int response) const;
  // Copies the axis ranges into the factor settings (the mixture pairs from
  // their graph and display ranges); 1001 with broadcast.
  void PushAxisRanges(bool broadcast);
  // Ranges (x low, y low, x high, y high) as the display ranges of the two
  // axis factors, the second record for the partner components (axis
  // factors 1 and 3) of kinds 6 and 13, then the record as the view range;
  // a missing end writes nothing. 1001 with broadcast.
  void SetFactorRanges(const OoPlotRect& ranges, const OoPlotRect& second, bool broadcast);
  virtual bool IsResponseHidden(int /*i*/) const { return false; }
  // The x and y scales by axes kind, from the stored axis settings: the
  // triangle two invisible scales, a mixture pair a two-component scale
  // (on y too for two pairs), else plain scales; each joins the graphics.
  void BuildScales();
  // The axis values at a logical point through the two scales; missing
  // without a scale.
  std::pair<double, double> AxisValuesAt(const OoPoint& point) const;
  // The sheet over the rectangular axes; the accepted levels stored, then
  // 1004 when an axis range changed and 1001.
  void EditRectAxes();
  // The sheet over the triangle's "X1 Axis", "X2 Axis" and "X3 Axis"; the
  // second and third take the first one's tick count.
  void EditTriangleAxes();
  // The shown response's level settings as a record of the contours page.
  void BuildLevelsRecord(OoLevelSettings& out) const;
  // Drops the missing levels; the count becomes the number left.
  static void DropMissingLevels(OoLevelSettings& record);
  // Every graphic made again (ContourGraphContent.cpp): grids, contours,
  // background, frame, design points, flags. A failing grid frees every
  // grid and throws vqx::VertexSpaceError "Space is at a vertex." for a
  // space at a vertex, else std::runtime_error with the failure's text.
  virtual void BuildContent();
  // The graphics' data; contours in real units, which draw no background,
  // write the grid the contour graph writes, made for the export alone.
  void ExportData(OoExportStream& stream) override;
  // Deletes every grid; the list keeps its size.
  void ClearGrids();

  // ---------------------------------------------------------------- banded background
  // (graphs/contour/ContourGraphBands.cpp.) Band cells are numbered with row 0 at
  // the top of the plot area: cell (i, j) spans x from 2000 + i w to
  // 2000 + (i + 1) w and y from 1000 + j h to 1000 + (j + 1) h; node (i, j)
  // is its top-left corner and its value is element [i][rows - j] of the
  // node values (Get(rows - j, i): the node matrix counts its rows from the
  // bottom, as the shading grid does). The corners of cell (i, j): 0 node
  // (i + 1, j + 1), 1 node (i, j + 1), 2 node (i + 1, j), 3 node (i, j). A
  // band is (low, high); either end may be missing (an open band).
  //
  // The grid's cells across and down, and the cell sizes: the plot area's
  // width and height (7040) divided by them.
  void SetGridSize(int columns, int rows);
  int GetGridColumns() const { return m_gridColumns; }
  int GetGridRows() const { return m_gridRows; }
  // With the BANDED background, a computational model, desirability
  // function or standard-error model in the data and a response kind other
  // than the standard error: the band regions.
  virtual void PrepareBands();
  // The response on the nodes, the band index of each node, then one
  // region in its ramp colour per band between consecutive sorted levels
  // (the lowest from the smallest node value, the highest to the largest;
  // one band over the whole range without levels) that covers anything.
  void BuildBandRegions();
  // FillBandCell of every cell, columns outer, rows inner; nothing when
  // both ends are missing or there are no columns.
  void FillBandCells(const double* band);
  // The polygons of one cell's part in the band, clipped to the region
  // outline, into the band collector.
  virtual void FillBandCell(const double* band, int i, int j);
  // Whether node (i, j) lies in the band (ends matched within 3e-12); out
  // gets the nearer end (of an open band: its end).
  virtual bool NodeInBand(const double* band, double* out, int i, int j) const;
  // The band end that edge A-B or A-C crosses (the low end first; the high
  // one when A lies above the band); false when neither edge crosses one.
  virtual bool EdgeLevel(const double* band, double* out, const OoPoint& a, const OoPoint& b, const OoPoint& c) const;
  // The case code g + 2 l + 4 o + 8 u of NodeInBand at corners 0 to 3, and
  // each corner's level (the level its edges cross, else its nearer band
  // end, else missing). 0, with the cell-outside flag set, when no corner
  // lies in the region outline.
  int GetCornerCode(const double* band, double* levels, int i, int j);
  // The cell's closed rectangle through AddClippedPolygon.
  void AddWholeCell(int i, int j);
  // Clipped to the region outline: a cell rectangle the clip left alone is
  // added as a whole-cell rectangle (merged with the one before it), any
  // other non-empty result as a polygon.
  void AddClippedPolygon(const OoPoint* points, std::size_t count);
  // c0, the crossings at a on c0-c1 and on c1-c2, at b on c1-c2 and on
  // c0-c3, closed (a strip between two level lines).
  void AddBandStrip(const OoPoint& c0, const OoPoint& c1, const OoPoint& c2, const OoPoint& c3, double a, double b);
  // The cell of c0 and c3 with both corners cut off: c0 at level a on its
  // edges to c1 and c2, c3 at level b on its edges to c4 and c5.
  void AddCutCell(const OoPoint& c0, const OoPoint& c1, const OoPoint& c2, const OoPoint& c3, const OoPoint& c4,
                  const OoPoint& c5, double a, double b);
  // The overlay graph's cell pieces by equal corner levels (exact
  // comparison), six tests each on its own.
  void FillCellByCornerLevels(const double* levels, int i, int j);
  // The first grid's feasible outline, else the plot area as five points.
  void GetRegionOutline(OoPointArray& polygon) const;
  // Band index by equal divisions of (a, b) into as many thresholds as
  // there are levels: 0 below the first, k strictly between thresholds
  // k - 1 and k, n above the last; a value on a threshold keeps its index.
  static void ComputeBandIndex(OoMatrix& index, OoMatrix matrix, OoFloatArray levels, const OoFloatRange& range);
  // The value of band node (column, row); missing outside the matrix.
  double NodeValue(const OoPoint& node) const;
  OoMatrix& GetNodeValues() { return m_nodeValues; }
  const OoMatrix& GetNodeValues() const { return m_nodeValues; }
  const OoMatrix& GetNodeBands() const { return m_nodeBands; }
  const OoPolygonList& GetBandRegion() const { return m_bandRegion; }
  OoPolygonList& GetBandRegion() { return m_bandRegion; }
  OoColor GetBandColor() const { return m_bandColor; }
  bool IsCellOutside() const { return m_cellOutside; }

  // The grid of response i (null when none), and a grid given to the graph.
  OoContourGrid* GetGrid(int i) const;
  void SetGrid(int i, std::unique_ptr<OoContourGrid> grid);
  const OoFn* GetResponse(int i) const;
  int GetSavedDisplayCoding() const { return m_savedDisplayCoding; }
  bool IsPoeAdjusted() const { return m_poeAdjusted; }
  bool IsShadingAllowed() const { return m_shadingAllowed; }
  bool IsMixProcessAxes() const { return m_mixProcessAxes; }
  const OoPointArray& GetRegionOutline() const { return m_regionOutline; }
  void SetRegionOutline(const OoPointArray& outline) { m_regionOutline = outline; }
  void SetContourSet(std::shared_ptr<TContourSet> set) { m_contourSet = std::move(set); }
  const std::shared_ptr<TContourSet>& GetContourSet() const { return m_contourSet; }
  // The axis values of the design points shown, as the point build leaves them.
  void SetShownPoints(const OoFloatArray& x, const OoFloatArray& y) {
    m_pointX = x;
    m_pointY = y;
  }

  // ---------------------------------------------------------------- content (ContourGraphContent.cpp)
  // By graph method, space kind and response kind; 0 for other methods.
  int GetHelpId() const override;
  // What every contour label of response i starts with; empty here.
  virtual void GetLabelPrefix(std::string& out, int i) const;
  // The shown response's number filter.
  virtual void GetResponseFormat(OoRef<OoFilter>& out, int i) const;
  // The contour set's contour at the index; empty outside the set.
  std::shared_ptr<TContour> GetContour(int index) const;
  // The position of the contour's level in the shown response's level list
  // (exact), 2147483647 when absent.
  int FindUserLevel(const std::shared_ptr<TContour>& contour) const;
  // The response part of the graph title.
  void GetTitle(std::string& out) const;
  void MarkContoursChanged();
  void SetResponse(int i, const OoFn* response);
  // The title and the axis titles of every space kind but the triangle.
  void AddXYTitles();
  // The plain background, or the outside colour under the region polygon.
  void AddBackground();
  // The design runs of the slice, listed index-aligned in the graph data.
  void AddDesignPoints();
  // The stored flags of the slice, solution and units.
  void RestoreFlags();
  int GetCellWidth() const { return m_cellWidth; }
  int GetCellHeight() const { return m_cellHeight; }
  const std::shared_ptr<TContour>& GetCurrentContour() const { return m_currentContour; }
  // The contour a left drag is moving (GetDraggedContour); empty between drags.
  void SetDraggedContour(std::shared_ptr<TContour> contour) { m_draggedContour = std::move(contour); }
  bool IsShadingWanted() const { return m_shadingWanted; }
  const OoFloatArray& GetShownPointX() const { return m_pointX; }
  const OoFloatArray& GetShownPointY() const { return m_pointY; }

  // ---------------------------------------------------------------- triangle frame (ContourTriangleFrame.cpp)
  // The low and high texts of the three components in their axes' formats
  // (RealContour: "0" and "1", the values going to the real-units texts).
  void FormatVertexTexts();
  const std::array<std::string, 12>& GetAxisTexts() const { return m_axisTexts; }
  // The full triangle; on RealContour with the real-units inner triangle.
  void AddTriangleFrame();
  // The frame of a zoomed sub-triangle.
  void AddZoomedTriangleFrame();
  // The inner triangle's label size for its relative height: a height
  // between 0.1 and 0.75 (exclusive) is raised to 0.75.
  static double InnerLabelSize(double height);

 private:
  // The reset both constructors run: the display coding, the drag state,
  // the listener and the space flags.
  void InitState(OoGraphHolder* holder);
  bool ComputePoeAdjusted() const;
  bool IsOutsideOutline(const OoPoint& point) const;

 protected:
  // Band filling's pieces, over band nodes (column, row); the overlay
  // graph's shading cuts its cells with them too.
  OoPoint NodePosition(const OoPoint& node) const;
  // Where the interpolation from node p to node q reaches the level.
  OoPoint Crossing(double level, const OoPoint& p, const OoPoint& q) const;
  // Closes the points, clips them to the region outline and adds what is left.
  void AddClippedPiece(std::vector<OoPoint> points);
  void AddCornerTriangle(const OoPoint& p, const OoPoint& q, const OoPoint& r, double level);
  void AddHalfCell(const OoPoint& p, const OoPoint& q, const OoPoint& s, const OoPoint& r, double level);
  // Cell (i, j) walked through its corners, the cut ones (with their level)
  // replaced by their crossings on the edges to the corners before and after.
  void AddCellWithCutCorners(int i, int j, const std::vector<std::pair<OoPoint, double>>& cuts);
  void AddCellWithoutCorner(const OoPoint& o, const OoPoint& n1, const OoPoint& n2, double level);

 private:
  void AddCrossStrip(const OoPoint& p, const OoPoint& q, const OoPoint& r, const OoPoint& s, double a, double b);
  void AddCornerStrip(const OoPoint& p, const OoPoint& q, const OoPoint& r, double a, double b);
  // The response function of the banded background by response kind.
  const OoFn* BandFunction() const;
  // The legend lines of the shown design points and the selected one.
  void AddDesignPointBlock(bool listShading);
  // Interaction pieces (ContourGraphInteraction.cpp).
  bool OnLeftPress(const OoMouseEvent& event);
  bool OnLeftRelease(const OoMouseEvent& event);
  bool OnRightPress(const OoMouseEvent& event);
  bool OnDrag(const OoMouseEvent& event);
  // The selectable graphic under the point, searched from the top; the
  // selection stays as it is.
  std::shared_ptr<OoGraphic> SelectableGraphicAt(const OoPoint& point) const;
  // The first contour set among the graphics.
  TContourSet* FirstContourSet() const;
  // Drags the labels under the point; false when none lies there.
  bool PickLabel(const OoPoint& point);
  void DrawZoomBox(const OoPoint& point);
  void RemoveZoomBox();
  // What every release clears.
  void EndGesture();
  // A new legend when the picked contour's response is not the one shown before.
  void RefreshLegendIfResponseChanged(std::int32_t before);
  // 1000 with -1 when a design point is current.
  void ClearCurrentDesignPoint();
  bool AddContourAt(const OoPoint& point);

  std::array<std::string, 12> m_axisTexts;
  std::shared_ptr<TContourSet> m_contourSet;
  short m_contourSetMode = 5;
  OoFloatArray m_levels;
  std::shared_ptr<TContour> m_draggedContour;
  std::shared_ptr<TContour> m_currentContour;
  OoTransform m_responseTransform;
  bool m_mixProcessAxes = false;
  bool m_cellOutside = false;
  bool m_poeUntransformedWarning = false;
  bool m_shadingWanted = false;
  bool m_shadingAllowed = false;
  bool m_poeAdjusted = false;
  int m_gridColumns = 0;
  int m_gridRows = 0;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
  int m_draggedLabel = -1;
  long long m_draggedLabelContour = -1;
  OoPointArray m_regionOutline;
  // The response at the grid nodes and their band indices, the polygons of
  // the band being filled and its colour (the banded background's).
  OoMatrix m_nodeValues;
  OoMatrix m_nodeBands;
  OoPolygonList m_bandRegion;
  OoColor m_bandColor{0, 0, 0};
  std::array<std::shared_ptr<TLine>, 4> m_zoomBox;
  OoPoint m_pressPoint{-1, -1};
  OoPoint m_menuPoint{0, 0};
  bool m_dragging = false;
  std::vector<std::unique_ptr<OoContourGrid>> m_grids;
  std::vector<const OoFn*> m_responses;
  OoFloatArray m_pointX;
  OoFloatArray m_pointY;
  OoSortableArray<int> m_pointColorIds;
  OoZRArray<OoColor> m_pointColors;
  int m_savedDisplayCoding = -1;
  // Content build pieces (ContourGraphContent.cpp, ContourTriangleFrame.cpp).
  int GridCellsForBuild() const;
  void MakeGrids(int cells);
  void TraceContours();
  void FindCurrentContour();
  bool ComputeShadingWanted() const;
  // The background conditions of ComputeShadingWanted, whether the graph may
  // shade or not.
  bool ShadingApplies() const;
  void AddRealUnitsTriangle();
  std::shared_ptr<OoLabel> AddFrameLabel(const OoPoint& at, const std::string& text, double size, int align,
                                         int element, int font);
};

// The contour request of the model graph: checks the axes of the data's
// factor settings and makes the graph (a CatCat2DGraph for two categoric
// factors). Throws vqx::GraphError with the refusal (also when the mixture
// pairs find no range), or vqx::VertexSpaceError "Space is at a vertex.".
OoGraph* CreateContourGraph(OoGraphHolder* holder, const OoFn* response, const std::shared_ptr<OoModelGraphData>& data,
                            int method);
// The axes-and-levels sheet of a rectangular contour or 3D graph: one record
// per axis factor (and one for the response when both ends of its range are
// given), the levels record when given. Answers (an axis range changed, the
// sheet was accepted); a change below 0.03 % of the magnitudes is none, and
// a cancelled sheet changes nothing.
std::pair<bool, bool> EditAxesAndLevels(const std::shared_ptr<OoModelGraphData>& data, OoLevelSettings* levels,
                                        void* window, const OoFloatRange& responseRange);
// Puts CreateContourGraph into the model graph table for methods 4 to 9 and 13.
void InstallContourGraph();
