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
#include "factors/OoTransform.h"
#include "foundation/OoFloatArray.h"
#include "foundation/OoPoint.h"
#include "foundation/OoZRArray.h"
#include "graphs/XYGraph.h"
#include "graphs/contour/ContourGeometry.h"
#include "graphs/contour/OoContourSetOwner.h"

#include <array>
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
class TContour;
class TContourSet;
class TLine;

class ContourGraph : public XYGraph, public OoContourSetOwner {
 public:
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
  // The base's items, then "Add flag" 3001, "Add contour" 3002, "Default
  // view window" 3004 and the design-point items.
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;

  // The base's reset of the view state, then the axes and levels sheet: the
  // triangle's three axes, or the rectangular axes of kinds 4, 5, 6 and 13.
  void EditGraphPreferences() override;

  // ---------------------------------------------------------------- contour set owner
  bool SetContourLevel(TContour& contour, double level) override;
  void AfterContourLevelChange() override;
  OoFloatArray* GetContourLevelList() override { return &m_levels; }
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
  // The content: for now the grids freed and the scales made.
  virtual void BuildContent();
  // Deletes every grid; the list keeps its size.
  void ClearGrids();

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

 private:
  // The reset both constructors run: the display coding, the drag state,
  // the listener and the space flags.
  void InitState(OoGraphHolder* holder);
  bool ComputePoeAdjusted() const;
  bool IsOutsideOutline(const OoPoint& point) const;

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
  int m_draggedLabel = -1;
  long long m_draggedLabelContour = -1;
  OoPointArray m_regionOutline;
  std::array<std::shared_ptr<TLine>, 4> m_zoomBox;
  OoPoint m_pressPoint{0, 0};
  bool m_dragging = false;
  std::vector<std::unique_ptr<OoContourGrid>> m_grids;
  std::vector<const OoFn*> m_responses;
  int m_savedDisplayCoding = -1;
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
