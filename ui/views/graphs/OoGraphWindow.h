#pragma once
// OoGraphWindow: the window that shows graphs, in the right pane and in
// pop-out views. It owns one OoWindowGraphHolder, bound to it and listened
// to, and forwards to it painting, resizing, the mouse, wheel, keys and
// scroll bars, cursor feedback, printing, export and copy. Every window of
// the program that shows graphs derives from it; it ignores the graph
// messages its holder passes on, the model graph windows act on them.
//
// The scroll bars have nothing to scroll (range 0 to 10000, page 10001);
// the window records their positions itself, so that a scroll event moves
// the recorded position whether or not the desktop shows the bars: a line
// or page step is an eighth of the client height (width for horizontal
// events), a thumb event sets the event's position, any other code changes
// nothing. The wheel is such an event: towards the user code 1 (with Ctrl
// the horizontal 100), away from the user 0 (with Ctrl 101).
#include "foundation/tables/LBroadcaster.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <memory>
#include <string>
#include <vector>

class OoGraph;
class OoWindowGraphHolder;

class OoGraphWindow : public OoPrintableWindow, public LListener, public LBroadcaster {
 public:
  OoGraphWindow(wxWindow* parent, const std::string& name);
  ~OoGraphWindow() override;

  // ---- window operations
  void OnAttached() override;
  // The only graph's help topic when it names one, else the window's own.
  int GetHelpId() override;
  bool OnMouseWheel(int flags, int delta, const OoPoint& point, int linesPerNotch) override;
  bool OnKey(const OoKeyEvent& key) override;
  void Draw(OoDC& dc) override;
  bool OnSize(const OoRect& clientRect) override;
  int OnMouse(const OoMouseEvent& event) override;
  bool OnScroll(const OoScrollEvent& event) override;
  // The graph under the point gets it as a move; one that does not take it
  // gets the arrow and the idle prompt. False over no graph.
  bool OnSetCursor(const OoPoint& clientPoint) override;
  OoPrintout* CreatePrintout(OoPrintInfo* info) override;
  bool CanPrint() override { return true; }
  bool ExportsAsPicture() override { return true; }
  bool ExportsPictureData() override { return true; }
  // 32790: the picture or data file of the path's extension.
  void ExportToFile(int commandId, const std::string& path) override;
  // The edit commands: Copy puts the graphs on the clipboard.
  void OnViewCommand(int commandId) override;
  // Copy and "&Export Graph to file..." enabled, the other edit commands
  // disabled; any other command is left as it is.
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override;
  bool HasPendingEdit() override { return true; }
  // Each shown graph's plot area with its axes and their labels.
  std::vector<OoRect> GetPaletteKeepOutRects() override;
  // Leaving a graph marks the study modified only when the graph settings
  // its file carries (the reference lines, the FDS graph's settings) differ
  // from what they were when the window was made: looking at graphs, or
  // changing what they show, is not an edit of the study.
  bool EditsDocument() override;
  void OnStudySaved() override;

  // The holder's graph messages; ignored here.
  void OnMessage(std::uint16_t id, void* parameter) override;

  // ---- the graphs
  virtual void SetGraph(OoGraph* graph);
  virtual void SetPendingGraph(OoGraph* graph);
  virtual void SetGraphs(const std::vector<OoGraph*>& graphs);
  virtual void SetPendingGraphs(const std::vector<OoGraph*>& graphs);
  virtual void SetLayoutMode(int mode);
  virtual void SetPendingLayoutMode(int mode);

  OoGraph* GetFirstGraph() const;
  int GetGraphCount() const;
  // Every graph gives back the display state it holds.
  void ReleaseGraphState();

  // The recorded position of a bar (0 horizontal, 1 vertical) and the
  // event applied to it.
  int GetScrollBarPosition(int axis) const { return m_scrollPosition[axis == 0 ? 0 : 1]; }
  void ApplyScrollEvent(const OoScrollEvent& event);

  OoWindowGraphHolder* GetHolder() const { return m_holder.get(); }

 private:
  std::string m_savedSettingsOnEntry;
  std::unique_ptr<OoWindowGraphHolder> m_holder;
  // The palettes were placed again after the last change of size.
  bool m_palettesKeptClear = false;
  int m_scrollPosition[2] = {0, 0};
};

// The bars' range and page, so that they have nothing to scroll.
inline constexpr int kGraphScrollMaximum = 10000;
inline constexpr int kGraphScrollPage = 10001;
