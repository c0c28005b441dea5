#pragma once
// OoGraph: the base of every graph a graph holder shows in a pane. It owns
// the graph's elements (OoGraphic) in drawing order (first drawn first, the
// last on top), routes mouse events to them, draws and exports them, builds
// the graph's context menu and runs its commands. It listens and broadcasts
// graph messages (below); the holder passes them on to the views.
//
// Graph coordinates are the logical square 0..10000 both ways; the holder
// maps them to the device. The graph shares its graph data with the object
// that owns the data and keeps a pointer to its holder, which may be null
// (a graph drawn straight into a drawing context): then every holder
// service does nothing.
#include "drawing/elements/OoGraphicOwner.h"
#include "drawing/elements/OoMouseEvent.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoZRArray.h"
#include "foundation/values/OoFloatArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDC;
class OoDesign;
class OoExportStream;
class OoFactorSettings;
class OoFlagInfo;
class OoFloatArray;
struct OoFlagRowKey;
class OoGraphData;
class OoGraphHolder;
class OoModelGraphData;
class OoPointGroup;

// Graph messages: a 16-bit id and a pointer.
enum EGraphMessage : std::uint16_t {
  kGraphMsgPointClicked = 1000,      // record starting with the clicked point's index
  kGraphMsgViewChanged = 1001,       // null
  kGraphMsgEffectsSelection = 1003,  // null
  kGraphMsgFactorSettings = 1004,    // null
  kGraphMsgGuideMoved = 1008,        // null
  kGraphMsgFdsChanged = 1011,        // null
  kGraphMsgPointInfo = 1014,         // OoFlagInfo*: the point-information record
  kGraphMsgPointInfoCleared = 1015,  // null
};

// Context menu commands of graphs.
inline constexpr int kCommandGraphPreferences = 3003;
inline constexpr int kCommandClearPoints = 3005;
inline constexpr int kCommandHighlightPoints = 3006;

class OoGraph : public LListener, public LBroadcaster, public OoGraphicOwner {
 public:
  OoGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data);
  ~OoGraph() override;

  // ---------------------------------------------------------------- slots
  void OnMessage(std::uint16_t id, void* parameter) override;
  virtual bool OnMouseEvent(const OoMouseEvent& event);
  virtual bool OnMouseWheel(const OoMouseEvent& event, const OoPoint& point);
  virtual bool OnScroll(int event);
  virtual bool OnKey(const OoGraphKeyEvent& event);
  // Hover, status text and cursor.
  virtual bool OnMouseMove(const OoPoint& point);
  void OnScaleRightClick(const OoMouseEvent& event) override;
  // Appends the graphic (its graph becomes this one, clipped to the plot
  // area when asked) and answers its invalidation.
  virtual bool AddGraphic(const std::shared_ptr<OoGraphic>& graphic, bool clip);
  // Background (files and pictures only) and the graphics in order.
  virtual void Draw(OoDC& dc, const OoRect& rect);
  virtual void DrawCopy(OoDC& dc, OoRect rect);
  virtual void ExportData(OoExportStream& stream);
  virtual void OnLayoutChanged();
  virtual bool IsInPlotArea(const OoPoint& point) const;
  virtual void ClearLegend();
  virtual void BuildLegend();
  virtual void BuildExportLegend();
  virtual void GetPointInfo(const OoPoint& point);
  virtual std::string GetName() const = 0;
  virtual void RestoreDisplayState();
  virtual int GetHelpId() const;
  virtual std::shared_ptr<OoModelGraphData> GetGraphData() const = 0;
  // The graph data whose text elements the graph's titles and labels show:
  // the model graph data here; a graph over other data answers its own.
  virtual OoGraphData* GetTextData() const;
  virtual void AddLegendLine(const std::string& text, OoColor color, int kind, std::int32_t extra);
  virtual void AddScaleLine();
  virtual void AddOverlayLegend(const std::shared_ptr<OoModelGraphData>& data);
  // Ends the run selection and the selected point; graphs open their
  // preference dialogs after it.
  virtual void EditGraphPreferences();
  virtual bool OnCommand(int command);
  virtual void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point);
  // The graph's context menu for the event's point, shown at its screen
  // point over the holder's window: the command chosen, 0 for none.
  int ChooseFromContextMenu(const OoMouseEvent& event);
  // The menu's "Clear Point(s)" and "Highlight Point(s)" rows for the design
  // points under the pointer (plural above one), each only when it applies.
  static void AddPointHighlightItems(std::vector<std::string>& texts, std::vector<int>& ids, int count, bool canClear,
                                     bool canHighlight);

  // ---------------------------------------------------------------- graphic owner
  // 2000, 1000 - 9040, 8040; 100, 100 - 9900, 9900 in the all-responses grid.
  OoRect GetPlotArea() const override;
  // The plot area with the graph's axes, their numbers and titles, in the
  // graph's logical units: what a window laid over the graph must leave
  // clear. The plot area alone here.
  virtual OoRect GetAxesArea() const;
  OoGraphHolder* GetHolder() const override { return m_holder; }
  std::unique_ptr<OoDC> CreateDragDC() override;
  OoColor GetBackgroundColor() const override { return m_background; }
  void InvalidateArea(const OoRect& area) override;
  void BringToFront(OoGraphic* graphic) override;
  // Towards the start: exchanged with the first background graphic, else
  // with the first entry, which goes to the end.
  void SendToBack(OoGraphic* graphic) override;
  bool IsXYGraph() const override { return false; }
  XYGraph* GetXYGraph() override { return nullptr; }
  const XYGraph* GetXYGraph() const override { return nullptr; }

  // ---------------------------------------------------------------- graphics
  // The two curves of an interval band over the plot area, each found by the
  // mouse (OoResponseLineGraph.cpp): in the line's colour (shifted for a
  // categoric line factor) when line >= 0, else in the band colour of the
  // kind (1 confidence, 2 prediction, 3 tolerance; black otherwise); dashed
  // by kind when DifferentLineStyles is on.
  // The computed values of a band pair for the exports: x, the upper and the
  // lower ends, as the axes show them (empty: read back from the points).
  struct BandValues {
    OoFloatArray xs;
    OoFloatArray upper;
    OoFloatArray lower;
  };
  void AddBandPair(const OoZRArray<OoPoint>& upper, const OoZRArray<OoPoint>& lower, int kind, int line, bool categoric,
                   const BandValues& values = {});
  void RemoveGraphic(const std::shared_ptr<OoGraphic>& graphic);
  void RemoveGraphicByPointer(const OoGraphic* graphic) override;
  // Takes the record out of the data's flag list; the list stays as it was
  // when the record is not in it.
  void RemoveFlag(const std::shared_ptr<OoFlagInfo>& flag) override;
  void ClearGraphics();
  // The graphic under the event's point, searched from the top; a second
  // left press on one spot moves to the graphic below the selected one.
  std::shared_ptr<OoGraphic> GraphicAtPoint(const OoMouseEvent& event, bool select);
  bool HoverGraphics(const OoPoint& point);
  // Clears the point information and shows the idle status text.
  void ClearStatus();
  bool InvalidateHolder();
  void InvalidateLegend();
  // The graph data; std::runtime_error when the graph has none.
  const std::shared_ptr<OoModelGraphData>& RequireModelData() const;
  std::string GetDefaultElementText(int element, int a, int b) const override;
  void SetElementText(int element, const std::string& text, int a, int b) override;
  // The name GraphTextElementNames gives the element.
  std::string GetTextElementName(int element) const override;
  // Draw over the whole logical square.
  void DrawGraph(OoDC& dc) override;
  static void ClampPointToRect(const OoRect& rect, OoPoint& point);
  // Moves a text box and its anchor inside the plot area (left, right, top,
  // bottom edges in that order); true when moved. Whether the box moved by
  // (ox, oy) crosses an edge of the plot area. (ReflineLabelGeometry.cpp)
  bool FitRectInPlotArea(OoRect& rect, OoPoint& anchor) const;
  bool RectLeavesPlotArea(const OoRect& rect, int ox, int oy) const;

  const std::vector<std::shared_ptr<OoGraphic>>& GetGraphics() const { return m_graphics; }
  int GetSelectedGraphic() const { return m_selectedGraphic; }
  void SetSelectedGraphic(int index) { m_selectedGraphic = index; }
  const std::shared_ptr<OoGraphic>& GetCapturedGraphic() const { return m_captured; }
  const std::shared_ptr<OoGraphic>& GetHoveredGraphic() const { return m_hovered; }
  const std::shared_ptr<OoModelGraphData>& GetModelData() const { return m_modelData; }
  OoColor GetForegroundColor() const { return m_foreground; }
  void SetBackgroundColor(OoColor color) { m_background = color; }
  void SetForegroundColor(OoColor color) { m_foreground = color; }
  bool GetShadingLegend() const { return m_shadingLegend; }
  void SetShadingLegend(bool on) { m_shadingLegend = on; }
  bool GetAdjustedIntervals() const { return m_adjustedIntervals; }
  void SetAdjustedIntervals(bool on) { m_adjustedIntervals = on; }
  int GetFullArea() const override { return m_fullArea; }
  int GetResponseIndex() const { return m_responseIndex; }
  int GetResponseKind() const { return m_responseKind; }
  int GetGraphMethod() const override { return m_graphMethod; }
  void SetHelpId(int id) { m_helpId = id; }
  std::uint16_t GetSubclassFlags() const { return m_subclassFlags; }
  void SetSubclassFlags(std::uint16_t flags) { m_subclassFlags = flags; }
  const std::shared_ptr<OoPointGroup>& GetPointGroup() const { return m_pointGroup; }
  void SetPointGroup(std::shared_ptr<OoPointGroup> group) { m_pointGroup = std::move(group); }
  // Whether the graph has data for its preferences.
  bool HasGraphData() const;

  // ---------------------------------------------------------------- legend blocks (GraphLegend.cpp)
  // The program line (kind -14): the data's program-name text, whose default
  // is the product name with "® Software".
  void AddProgramNameLine();
  // One coding line per coding group of the settings' factors, first met first.
  void AddCodingLegend(const OoFactorSettings& settings);
  // Program, coding and scale lines, the title (or "All Responses"), the
  // adjusted-model note and the variance ratio.
  void BuildLegendHeader(const std::string& title);
  void BuildLegendHeaderMarked(const std::string& title);
  void AddStdErrorShadingLine();
  // High end, a blank line and low end of the colour bar (kind -4); sets the
  // shading-legend flag.
  void AddResponseRangeLegend();
  void AddCategoricFactorsLegend(const OoModelGraphData& data);
  void AddFactorsNotInModelLegend(const OoModelGraphData& data);
  // "X<n> = <letter>: <name>" for each axis factor, with its value when given
  // (values may be null) or at the data's selected point.
  void AddAxisFactorLegend(const OoFactorSettings& settings, const std::vector<std::string>* values,
                           const OoModelGraphData& data);
  // The factors of section kind k not on an axis; grayList holds 1-based
  // factor indices shown gray.
  void AddFactorLegendSection(int kind, const OoFactorSettings& settings, const OoModelGraphData& data, int highlighted,
                              std::vector<int> grayList);
  void AddFactorLegendLines(const OoFactorSettings& settings, const OoModelGraphData& data, int highlighted,
                            const std::vector<int>& grayList);
  void AddFactorsLegend(const OoFactorSettings& settings, const OoModelGraphData& data, int highlighted);
  // The status line of a design point (2147483647: the selected one) and its run lines.
  void AddDesignPointLegend(const OoModelGraphData& data, int index);
  // "Std # n Run # m" and the run's comment (cut after 20 characters when
  // longer than 23) of the run at 0-based standard order run.
  void AddRunLegend(int run, const OoDesign& design);
  // The interval end rows (kinds 2 to 7) and the standard-error rows (10,
  // 11) of the graph's response at the point, appended to the record; their
  // keys go to rows.
  void AddIntervalInfo(const OoFloatArray& point, OoFlagInfo& record, std::vector<OoFlagRowKey>& rows, bool skipMean);
  // "95% CI High*": the confidence of the significance preference, the
  // interval kind (1 CI, 2 PI, 3 TI), the side (1 Low, 2 High), "*" when adjusted.
  static std::string IntervalEndLabel(int kind, int side, bool adjusted);
  // Whether an axis factor of a line graph is missing from the response's model.
  static bool AxisFactorsNotInModel(const OoModelGraphData& data);

 private:
  std::uint16_t m_subclassFlags = 0;
  std::shared_ptr<OoPointGroup> m_pointGroup;
  std::shared_ptr<OoGraphic> m_captured;
  std::shared_ptr<OoGraphic> m_hovered;
  OoGraphHolder* m_holder = nullptr;
  std::vector<std::shared_ptr<OoGraphic>> m_graphics;
  OoColor m_background;
  OoColor m_foreground;
  int m_selectedGraphic = -1;
  bool m_shadingLegend = false;
  bool m_spareFlag = false;
  bool m_adjustedIntervals = false;
  int m_fullArea = 0;
  int m_responseIndex = -1;
  int m_responseKind = 6;
  int m_graphMethod = -1;
  int m_helpId = 0;
  std::shared_ptr<OoModelGraphData> m_modelData;
};

// The eight corners of the cube graph's oblique drawing.
void GetCubeCornerPositions(const OoGraph& graph, int xs[8], int ys[8]);
