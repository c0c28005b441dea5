#pragma once
// OoGraphHolder: the graphs shown in one pane. It owns them, lays them out in
// a grid over the pane, paints them through a memory double buffer, draws
// the legend panel at the pane's left edge and maps points between the
// pane, the holder's logical window (0..10000 both ways) and each graph's
// own 0..10000 space. The graphs broadcast to it and it passes their
// messages on to its own listeners (the views).
//
// The window services (invalidation, client rectangle, client drawing
// contexts, redrawing, window commands) are the subclasses'. The graphs live
// in the folder above: the members that call into them are defined in
// graphs/base/GraphHolderAdapters.cpp.
//
// Layout modes: 0 one graph, 1 several graphs with their own data, 2 several
// graphs sharing one graph data (each graph's response kind and response
// are pushed into the data before it acts), 3 the all-responses grid.
#include "drawing/elements/OoLegendEntryList.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoClientDC;
class OoDC;
struct OoGraphKeyEvent;
struct OoMouseEvent;
class OoExportStream;
class OoGraph;
class OoReflineRecord;

// A print job of a holder's picture: the window it prints for, the holder
// and the job's title. The window layer's printout runs it.
struct OoGraphPrintJob {
  void* window = nullptr;
  class OoGraphHolder* holder = nullptr;
  std::string title;
};

// Legend entry kinds the holder draws itself (others are marker codes).
enum ELegendKind : int {
  kLegendText = -1,
  kLegendRangeBar = -4,
  kLegendFactor = -5,
  kLegendIntervalFirst = -8,
  kLegendIntervalLast = -6,
  kLegendRunComment = -9,
  kLegendOverlayResponse = -10,
  kLegendStatusFirst = -13,
  kLegendStatusLast = -11,
  kLegendProgramName = -14,
};

inline constexpr int kCopyCommand = 57634;

// The scroll bars of a pane.
inline constexpr int kScrollHorizontal = 0;
inline constexpr int kScrollVertical = 1;
inline constexpr int kExportGraphCommand = 32790;

// The state of a menu command while the window updates it: its id, whether
// it is enabled, and its menu text when someone set one.
struct OoCommandState {
  int id = 0;
  bool enabled = false;
  bool textSet = false;
  std::string text;
};

class OoGraphHolder : public LListener, public LBroadcaster {
 public:
  OoGraphHolder();
  OoGraphHolder(const OoGraphHolder&) = delete;
  OoGraphHolder& operator=(const OoGraphHolder&) = delete;
  ~OoGraphHolder() override;

  // Passes the message on to the listeners, with its own listening off.
  void OnMessage(std::uint16_t id, void* parameter) override;
  // Deletes every graph; no active graph afterwards.
  virtual void DeleteGraphs();
  // In layout modes 2 and 3: the graph's response kind, then its response,
  // into its graph data.
  virtual void PushStateToGraph(OoGraph* graph);
  virtual void AddLegendLine(const std::string& text, OoColor color, int kind, std::int32_t extra);
  virtual void ClearLegend();
  virtual void InvalidateLegend();
  // Holder logical point to pane device units and back (the pane's origin
  // is not added).
  virtual bool LogicalToDevice(OoPoint& point, const OoRect& pane) const;
  virtual bool LogicalToClient(OoPoint& point) const;
  virtual bool DeviceToLogical(OoPoint& point, const OoRect& pane) const;
  virtual bool ClientToLogical(OoPoint& point) const;
  // A holder logical rectangle in client units, corner by corner.
  OoRect LogicalRectToClient(const OoRect& logical) const;
  // The client rectangle of each shown graph's plot area with its axes and
  // their labels (OoGraph::GetAxesArea), in the graphs' order; empty ones
  // (a graph with no room) are left out.
  std::vector<OoRect> GetAxesClientRects() const;
  // Holder logical point to the graph's own space and back.
  virtual void HolderToGraph(OoPoint& point, const OoGraph* graph) const;
  virtual void GraphToHolder(OoPoint& point, const OoGraph* graph) const;
  virtual void Layout();
  virtual OoRect LayoutInRect(int index, const OoRect& pane) const;
  virtual bool GetGraphRect(const OoGraph* graph, OoRect& rect) const;
  virtual OoRect GetGraphRectAt(int index) const;
  virtual bool GetGraphDeviceRect(const OoGraph* graph, OoRect& rect) const;
  virtual OoRect GetGraphDeviceRectAt(int index) const;
  virtual OoGraph* GraphAtPoint(const OoPoint& point) const;
  virtual OoSize GetContentSize() const;
  virtual bool SetWholeMapping(OoDC& dc, const OoRect& pane) const;
  virtual bool SetGraphsMapping(OoDC& dc, const OoRect& pane) const;
  virtual bool SetLegendMapping(OoDC& dc, const OoRect& pane) const;
  virtual bool Paint(OoDC& dc, const OoRect& pane);
  virtual bool Relayout();
  // Command 32790 writes the pane's picture, or its graphs' data, to the
  // file; its extension (any case, exactly three letters) says how: "pdf",
  // "eps", "svg" and "png" through cairo (the all-responses grid: "png" as a
  // picture only), "bmp" and "jpg" as a picture played into an image, "csv"
  // and "xml" through an export stream. Any other type is refused with
  // message 261. Command 57634 copies the picture to the clipboard. The
  // gradient flag and TransparentBackground come back on every path. An
  // empty name for 32790 throws std::runtime_error("Invalid file handle.").
  virtual void Export(int command, const std::string& fileName);
  // 32790: enabled, with the text "&Export Graph to file...".
  virtual void UpdateExportCommand(OoCommandState& state);
  // 57634: enabled.
  virtual void UpdateCopyCommand(OoCommandState& state);
  // The index of the first encoder (ImageEncoders, PictureExport.h) whose
  // MIME type is exactly the one given, with its encoder; -1 when none.
  static int GetEncoderClsid(const std::string& mimeType, int* encoder);
  // The picture for export, copy and print: laid out for the DC's viewport.
  virtual void DrawAll(OoDC& dc);
  virtual void DrawFitted(OoDC& dc, const OoSize& content, const OoSize& target);
  virtual std::unique_ptr<OoGraphPrintJob> CreatePrintout(void* window);
  virtual bool ReservedQuery1() const { return true; }
  virtual bool ReservedQuery2() const { return false; }
  virtual void* GetDialogParent() const { return nullptr; }
  virtual void* GetWindow() const { return nullptr; }
  virtual bool Invalidate() = 0;
  virtual bool InvalidateRect(const OoRect& rect, bool erase) = 0;
  virtual bool GetClientRect(OoRect& rect) const = 0;
  virtual bool ReservedQuery3() const { return true; }
  // A client drawing context of the pane with SetGraphsMapping applied.
  virtual std::unique_ptr<OoClientDC> CreateClientDC() = 0;
  virtual void Redraw() = 0;
  virtual void OnCommand(int command) = 0;
  // The pane's scroll bars (kScrollHorizontal, kScrollVertical): the
  // position, and the range and page a holder that scrolls sets. A pane
  // without scroll bars answers 0 and ignores the setting.
  virtual int GetScrollPosition(int bar) const;
  virtual void SetScrollBar(int bar, int minimum, int maximum, int page);
  virtual void DrawLegend(OoDC& dc, const OoRect& pane);

  // ---- input (graphs/base/GraphHolderInputAdapters.cpp); each ends with
  // ApplyPendingGraphs, so a replacement a graph asks for while it handles
  // the event takes effect once its handler has returned.
  // The event in client units: to the active graph (the left press makes
  // the graph under the point active, the left release ends that; a right
  // press first gives the active graph a left release and ends it too), or
  // to the graph under the point, in its own units; in the legend panel a
  // left press is a legend click and a right press the legend menu.
  virtual bool OnMouse(const OoMouseEvent& event);
  // Wheel, scroll and keys reach the only graph; false with none or several.
  virtual bool OnMouseWheel(const OoMouseEvent& event, const OoPoint& clientPoint);
  virtual bool OnScroll(int event);
  virtual bool OnKey(const OoGraphKeyEvent& event);
  // The pending graphs replace the graphs in the pending layout mode; the
  // active graph stays by its index when the counts match.
  virtual void ApplyPendingGraphs();

  // ---- reference-line services (graphs/xy/ReflineHolderAdapters.cpp): each
  // runs on every reference-line graph of the holder, other graphs skipped.
  // The smallest id from 0 to 9999 that every one reports free; -1 when
  // none is.
  virtual int NewReflineId() const;
  // A copy of the line to every graph (the one holding its id ignores it).
  virtual void AddRefline(const OoReflineRecord& line);
  // The line with the id taken out of every graph.
  virtual void RemoveRefline(std::int32_t id);
  // The removed line with the id back on every graph.
  virtual void RestoreRefline(std::int32_t id);
  // The edited line's values to the line with its id on every other graph.
  virtual void UpdateRefline(const OoReflineRecord& line);
  // The drag of the line with the id on every graph: its start at the
  // point, one step to the point, its end.
  virtual void MoveRefline(std::int32_t id, const OoPoint& point);
  virtual void SetReflinePosition(std::int32_t id, const OoPoint& point);
  virtual void EndReflineDrag(std::int32_t id);

  // Replace the graphs (the old ones are deleted), lay them out and build
  // the first graph's legend.
  void SetGraph(OoGraph* graph);
  void SetGraphs(const std::vector<OoGraph*>& graphs);
  // Takes the graphs out without deleting them, for an owner that keeps its
  // graphs alive itself (the holder no longer draws or deletes them).
  void ReleaseGraphs();
  void SetPendingGraph(OoGraph* graph);
  void SetPendingGraphs(const std::vector<OoGraph*>& graphs);
  void SetLegendVisible(bool visible) { m_legendVisible = visible; }
  void SetLayoutMode(int mode) { m_layoutMode = mode; }
  void SetPendingLayoutMode(int mode) { m_pendingLayoutMode = mode; }
  int GetHelpId() const;
  // Set while a print job draws for a print preview (1), else 0.
  void SetPreviewMark(int mark) { m_previewMark = mark; }
  int GetPreviewMark() const { return m_previewMark; }

  bool IsLegendVisible() const { return m_legendVisible; }
  int GetLayoutMode() const { return m_layoutMode; }
  int GetPendingLayoutMode() const { return m_pendingLayoutMode; }
  double GetLegendFraction() const { return m_legendFraction; }
  const std::vector<OoGraph*>& GetGraphs() const { return m_graphs; }
  const std::vector<OoGraph*>& GetPendingGraphs() const { return m_pendingGraphs; }
  OoGraph* GetActiveGraph() const { return m_activeGraph; }
  void SetActiveGraph(OoGraph* graph) { m_activeGraph = graph; }
  OoGraph* GetFirstGraph() const { return m_graphs.empty() ? nullptr : m_graphs.front(); }
  const OoLegendEntryList& GetLegend() const { return m_legend; }
  OoLegendEntryList& GetLegend() { return m_legend; }
  const OoRect& GetExtent() const { return m_extent; }
  const std::vector<OoRect>& GetGraphRects() const { return m_graphRects; }

 protected:
  // The logical window over the graphs (a holder that scrolls moves it).
  void SetExtent(const OoRect& extent) { m_extent = extent; }

 private:
  // The members that reach into the graphs (GraphHolderAdapters.cpp).
  static void DestroyGraph(OoGraph* graph);
  static OoColor GraphBackground(const OoGraph* graph);
  static void DrawGraph(OoGraph* graph, OoDC& dc, const OoRect& pane);
  static void DrawGraphCopy(OoGraph* graph, OoDC& dc, const OoRect& pane);
  static void BuildGraphLegend(OoGraph* graph, bool forExport);
  static void GraphLayoutChanged(OoGraph* graph);
  static bool GraphShadingLegend(const OoGraph* graph);
  static bool GraphShowsOverlay(const OoGraph* graph);
  static OoSize GraphContentSize(const OoGraph* graph);
  static int GraphHelpId(const OoGraph* graph);
  static void GraphExportData(OoGraph* graph, OoExportStream& stream);
  int IndexOf(const OoGraph* graph) const;
  // The only graph of the holder, or null with none or several.
  OoGraph* OnlyGraph() const { return m_graphs.size() == 1 ? m_graphs.front() : nullptr; }
  bool InLegendPanel(const OoPoint& clientPoint) const;
  bool OnLegendClick(const OoPoint& clientPoint);
  bool OnLegendMenu(const OoPoint& screenPoint);
  // The graphs' data to a csv or xml file (Export).
  void ExportDataFile(const std::string& fileName, const std::string& extension);

  std::vector<OoGraph*> m_graphs;
  std::vector<OoGraph*> m_pendingGraphs;
  OoGraph* m_activeGraph = nullptr;
  int m_layoutMode = 0;
  int m_pendingLayoutMode = 0;
  OoLegendEntryList m_legend;
  OoRect m_extent{0, 0, 10000, 10000};
  std::vector<OoRect> m_graphRects;
  bool m_legendVisible = false;
  double m_legendFraction = 0.25;
  int m_previewMark = 0;
};
