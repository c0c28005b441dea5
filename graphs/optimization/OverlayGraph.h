#pragma once
// OverlayGraph: the graphical optimization plot. On the two axes of a
// contour graph it draws, for every criterion of the design's optimization
// that takes part in the graphical optimization and has overlay limits, the
// contours of its low and high limit, and shades where a criterion lies
// outside its limits, one TOverlayRegion per criterion: what stays unshaded
// meets every criterion.
//
// The graph's functions are the criteria's model functions in criterion
// order (an interval criterion's function is an interval end, named "... Low"
// or "... High"); they belong to the criteria. Moving or deleting a limit
// contour changes the criterion's overlay limits, which the next build draws.
#include "drawing/holder/OoGraphHolder.h"
#include "factors/filters/OoFilter.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoRef.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/contour/ContourGraph.h"

#include <memory>
#include <string>
#include <vector>

class OoOptiCriterion;
class OoOptimization;

class OverlayGraph : public ContourGraph {
 public:
  // Kinds of the graph's functions (the criterion kinds, 4 for an end of an
  // interval of a response).
  static constexpr int kKindFactor = 0;
  static constexpr int kKindResponse = 1;
  static constexpr int kKindPoe = 2;
  static constexpr int kKindStdError = 3;
  static constexpr int kKindIntervalEnd = 4;
  // The legend lines of the criteria carry this kind and the function index.
  static constexpr int kCriterionLegendKind = kLegendOverlayResponse;
  // Context menu commands.
  static constexpr int kCommandAddFlag = 3001;
  static constexpr int kCommandDefaultView = 3004;

  // Checks the request, adjusts the graph data (categoric factors off the
  // axes, response kind 4, the contour method of the axes kind) and makes
  // the graph. Throws vqx::GraphError "Axes must be continuous factors.",
  // "Can't graph an empty response", "Sum of constants exceeds 99%. Too
  // close to a vertex." or "Constraint polygon is empty."; then nothing is
  // made.
  static OverlayGraph* ValidateRequest(OoGraphHolder* holder, const std::shared_ptr<OoOptimization>& optimization,
                                       const std::shared_ptr<OoModelGraphData>& data);

  // The criteria's functions, formats and colours, then the content build.
  // std::invalid_argument without an optimization.
  OverlayGraph(OoGraphHolder* holder, std::shared_ptr<OoOptimization> optimization,
               std::shared_ptr<OoModelGraphData> data);
  ~OverlayGraph() override;

  // ---------------------------------------------------------------- graph slots
  std::string GetName() const override { return "Overlay"; }
  // As the contour graph; a left release that ends a contour drag then
  // broadcasts 1001, so that the moved limit is drawn again.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  // "Original Scale" or "Transformed Scale" when a criterion that takes
  // part has a transformed response.
  void AddScaleLine() override;
  // One line per function whose criterion has an overlay limit (kind -10,
  // the function index): "  " and the function's name for an interval end,
  // else the criterion's label; the highlighted one in HighlightedLineColor.
  void AddOverlayLegend(const std::shared_ptr<OoModelGraphData>& data) override;
  // The graph's own commands first; then 3001 adds a flag at the point of
  // the last context menu, 3004 resets the view window (1001), 3005 and
  // 3006 clear or set the highlight of the design points there.
  bool OnCommand(int command) override;
  bool OnCommand(int command, const OoPoint& point) override;
  // The graph's items, then "Add flag" (3001) and "Default view window" (3004).
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  // The level record of the overlay emptied, then the contour graph's build.
  void BuildContent() override;
  // The rows of every shown function at the point.
  void AddOverlayInfo(const std::shared_ptr<OoFlagInfo>& record, const OoPoint& point,
                      std::vector<OoFlagRowKey>& keys) override;

  // ---------------------------------------------------------------- contour set owner
  // Moves the contour; when the graph took the level, the overlay limit the
  // contour stood on (matched within 1e-6) takes the new level, the pair is
  // put in order and the criterion's goal set again (working goal
  // converted).
  bool SetContourLevel(TContour& contour, double level) override;
  // Broadcasts 1001.
  void AfterContourLevelChange() override;
  // A deleted contour clears both overlay limits of its own function's
  // criterion.
  void AfterContourDeleted(const TContour& contour) override;

  // ---------------------------------------------------------------- contour graph slots
  // The overlay limits of function i inside its grid's inside range, each
  // noted in a slot of the overlay's level record (one slot per function;
  // an interval end's own slots for both limits); a low limit is not drawn
  // on a "High" function, nor a high one on a "Low" function.
  void GetContourLevels(int i, OoFloatArray& levels) override;
  bool HasContourLevels() const override { return false; }
  // Both overlay limits of function i's criterion missing.
  bool IsResponseHidden(int i) const override;
  // The criterion's label followed by ": ".
  void GetLabelPrefix(std::string& out, int i) const override;
  // Function i's format.
  void GetResponseFormat(OoRef<OoFilter>& out, int i) const override;
  // The shading: one region per criterion with a limit (OverlayGraphShading.cpp).
  void PrepareBands() override;

  // ---------------------------------------------------------------- own operations
  // The number format of the response of function i's criterion in the
  // current response scale mode; the general format for a POE criterion,
  // the math preference StdErrFormat for a standard-error criterion.
  OoFormat GetCriterionFormat(int i) const;
  // Both overlay limits of function i's criterion become value (missing
  // clears them); the goal is set again (working goal converted) and 1001
  // broadcast.
  void ClearCriterionLimits(int i, double value);
  // The criterion of function i; null outside the functions.
  OoOptiCriterion* GetCriterion(int i) const;
  // Function i's criterion's overlay limits in the units the graph shows
  // (missing ends stay missing); both missing outside the functions.
  OoFloatRange GetOverlayLimits(int i) const;
  // For an interval end the criterion's name, " " and the function's name
  // without its first " Low" (else " High"); otherwise the criterion's name.
  std::string GetCriterionLabel(int i) const;
  // The flag row code of a function: kind 1 and 0 -> 0, 2 -> 9, 3 -> 8; an
  // interval end 2 for "CI", 4 for "PI", 6 for "TI" in its name (in that
  // order), plus 1 with "High"; 0 otherwise.
  static int FlagRowCode(int kind, const std::string& name);
  // The flag data's rows of every shown function at the logical point, the
  // (code, index) pairs appended to codes.
  void FillFlagRows(OoFlagInfo& record, const OoPoint& point, std::vector<OoFlagRowKey>& codes) const;

  // ---------------------------------------------------------------- shading (OverlayGraphShading.cpp)
  // The function's limits, for kinds 1 and 4 in order on the original
  // scale; the first grid's node flags; one region per criterion with a
  // limit, interval ends first, in OutsideIntervalColor (interval ends) or
  // OutsideLimitsColor.
  void BuildShading();
  // Whether the value at node (column, row) lies outside the limits, and the
  // threshold it crosses (the low limit first).
  bool IsCornerOutside(const OoFloatRange& limits, double* threshold, int column, int row) const;
  // The pieces of cell (column, row) outside the limits into the band
  // region, by the code of its four corners (bit 1 corner (i + 1, j + 1),
  // 2 (i, j + 1), 4 (i + 1, j), 8 (i, j)). Answers the code; 0 when no
  // corner lies in the clip polygon or none is outside.
  int ShadeCell(const OoFloatRange& limits, int column, int row);

  int GetFunctionCount() const { return static_cast<int>(m_kinds.size()); }
  int GetFunctionKind(int i) const;
  int GetCriterionPosition(int i) const;
  const std::shared_ptr<OoOptimization>& GetOptimization() const { return m_optimization; }
  OoColor GetOutsideLimitsColor() const { return m_outsideLimitsColor; }
  OoColor GetOutsideIntervalColor() const { return m_outsideIntervalColor; }

 private:
  std::shared_ptr<OoOptimization> m_optimization;
  OoSortableArray<int> m_positions;
  OoSortableArray<int> m_kinds;
  std::vector<OoRef<OoFilter>> m_formats;
  OoColor m_outsideLimitsColor{0, 0, 0};
  OoColor m_outsideIntervalColor{0, 0, 0};
  OoPoint m_menuPoint{0, 0};
};
