#pragma once
// CVQXView: the main view, the right pane of the main frame's splitter and
// the pane inside every pop-out frame. It shows the view (OoView) of the
// selected navigation node, with a strip of tabs above it when the node and
// its siblings are tab pages of one parent; passes commands, their states
// and keys to that view; erases its background; runs the view options
// (codings, response scale, design points, interval side); opens pop-out
// copies of the view; and asks the view whether it may be left.
//
// Its window is one of the toolkit's windows made in the parent it is given
// and kept the parent's size. The shown view is owned by the document's view
// cache (an error view made here by this object). A pop-out's main view is
// owned by its window.
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoStringArray.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"

#include <memory>
#include <string>
#include <vector>

class OoDC;
class OoMenu;
class OoPrintout;
class OoTabControl;
class OoView;
struct OoPrintDevice;
struct OoPrintInfo;
struct OoKeyEvent;
class wxWindow;

// The tab pages of the current node's group: titles and the icons' resource
// ids, in tab order.
struct OoSiblingTabs {
  OoStringArray titles;
  std::vector<int> iconIds;
};

// The command ids of the main view.
enum EMainViewCommand : int {
  kCmdPageSetupPrint = 57605,
  kCmdPrint = 57607,
  kCmdPrintDirect = 57608,
  kCmdPrintPreview = 57609,
  kCmdExportToFile = 32790,
  kCmdExportSpecial = 32807,
  kCmdImportFromFile = 32811,
  kCmdNextItem = 32809,
  kCmdPreviousItem = 32810,
  kCmdShowCorrelations = 3318,
  kCmdFirstViewOption = 10701,
  kCmdCodedFactors = 10701,
  kCmdActualFactors = 10702,
  kCmdPseudoComponents = 10703,
  kCmdRealComponents = 10704,
  kCmdActualComponents = 10705,
  kCmdOriginalScale = 10706,
  kCmdTransformedScale = 10707,
  kCmdShowDesignPoints = 10708,
  kCmdShowIgnoredPoints = 10709,
  kCmdShowMissingPoints = 10710,
  kCmdShowVerificationPoints = 10711,
  kCmdShowAllPoints = 10712,
  kCmdLowerBoundOnly = 10713,
  kCmdUpperBoundOnly = 10714,
  kCmdTwoSidedBounds = 10715,
  kCmdLastViewOption = 10715,
};

// The commands the view's window or second menu receive on the view's behalf.
inline constexpr int kViewCommandShowCorrelation = 2175;
inline constexpr int kViewCommandHideCorrelation = 2173;
// The texts the file commands' items are reset to before the view decides.
inline constexpr const char* kExportToFileText = "&Export to File...";
inline constexpr const char* kExportSpecialText = "Export Special to &File...";
inline constexpr const char* kImportFromFileText = "&Import from File...";
inline constexpr const char* kPopOutCaption = "Pop-Out View ";
// The boxes and failures of printing.
inline constexpr const char* kCannotPrintText = "Cannot print from this view!";
inline constexpr const char* kUnknownPrintErrorText = "Unknown error printing view.";
// The tab strip's control id in the view's window; the tab size's limits.
inline constexpr int kMainViewTabStripId = 0x7F00;
inline constexpr int kMinTabWidth = 80;
inline constexpr int kMaxTabWidth = 125;
inline constexpr int kMinTabHeight = 20;
inline constexpr int kMaxTabHeight = 40;
// The strip's first width, before the first layout.
inline constexpr int kFirstStripWidth = 600;

class CVQXView : public OoShellPane, public OoNotify {
 public:
  // Makes the view's window in parent with the id and bounds; it follows the
  // parent's size. The document must outlive the view.
  CVQXView(wxWindow* parent, OoShellDocument& document, int windowId, const OoRect& bounds);
  ~CVQXView() override;
  CVQXView(const CVQXView&) = delete;
  CVQXView& operator=(const CVQXView&) = delete;

  // OoShellPane
  bool OnCommand(int commandId) override;
  bool OnUpdateCommand(int commandId, bool& enabled) override;
  bool OnUpdateCommandState(OoCommandUpdate& state) override;
  OoView* GetCurrentView() const override { return m_currentView; }
  void SetCurrentView(OoView* view) override;
  bool CanLeaveView(bool commit) override;
  bool ShowNodeView(OoNodeId& id, bool rebuildTabs) override;
  bool HasTabStrip() const override { return m_tabStrip != nullptr; }
  void DestroyTabStrip() override;
  void FocusTab(int index) override;
  void SetTabValue(int index) override;
  void Invalidate() override;
  void Activate() override;

  // OoNotify: the tab strip's selection change.
  void Notify(const OoPropertyKey& key) override;

  // Selects the sibling node of the tab; a refusal puts the strip back.
  void OnTabSelected(int index);
  // The strip across the top, the view's window below it.
  void LayoutPanes();
  OoSiblingTabs BuildSiblingTabs() const;
  void OnInitialUpdate() { LayoutPanes(); }
  // The view's window paints itself.
  void OnDraw() {}
  void OnUpdate() {}
  // A view's second menu: the fourth popup of the main frame's menu bar,
  // in front of those after it; removing takes out only what was put in.
  void InsertViewMenu(const OoMenu& menu, const std::string& title);
  void RemoveViewMenu(const OoMenu& menu);

  // Keys that reach the view's window; true when consumed.
  bool OnKeyDown(const OoKeyEvent& key);
  bool OnKeyUp(const OoKeyEvent& key);
  // The client area the background erase fills: all of it without a view
  // or for a view that wants it, else the tab strip's area (empty without).
  OoRect GetEraseRect() const;

  // Command 32684: a pop-out frame with a copy of the current view.
  void PopOutView();
  // Commands 10701 to 10715 and their states.
  void OnViewOption(int commandId);
  void UpdateViewOption(OoCommandUpdate& state);

  // ------------------------------------------------------------ files (CVQXViewFiles.cpp)
  // Command 32790: a graph window writes the path the save dialog answered
  // (picture and data types), any other view an export stream chosen by the
  // extension, written to a temporary file renamed over the target only
  // when the whole export went well. Message 168 reports a failure.
  void OnExportToFile();
  // Command 32807: the tab-delimited "PWB Text File", written the same way.
  void OnExportSpecialToFile();
  // Command 32811: a text or comma-separated file read by the view (list
  // separator for a "csv" in any case, else tab); message 156 on a failure.
  void OnImportFromFile();
  // What the right pane shows, for file names and footers (the current node
  // and the view's mode).
  std::string GetNodeCaption() const;
  // The document's title (its path after an open or a save).
  std::string GetDocumentTitle() const;
  std::string GetDefaultExportName() const;

  // ------------------------------------------------------------ printing (CVQXViewFiles.cpp)
  // The printout of the current view's window for one job (the caller owns
  // it); null after the box "Cannot print from this view!". Without a view or
  // its window std::runtime_error "Unknown error printing view.".
  std::unique_ptr<OoPrintout> OnPreparePrinting(OoPrintInfo& info);
  // The mapping, draw rectangle and footer band on the device, then the
  // printout laid out and counted; answers the last page.
  int OnBeginPrinting(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device);
  // One page with its footer.
  void OnPrint(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device, int page, int lastPage);
  void OnEndPrinting(OoPrintout& printout);
  // Makes this view's steps the drivers' print steps (the main frame's view
  // does at once); they go when the view goes.
  void InstallPrintSteps();
  // The commands 57607 (with the print dialog), 57608 (straight to the
  // printer) and 57609 (preview).
  void RunPrintCommand(int commandId);
  // The draw rectangle and page rectangle of the job under way.
  const OoRect& GetDrawRect() const { return m_drawRect; }
  const OoRect& GetPrintPageRect() const { return m_printPageRect; }

  wxWindow* GetWindow() const;
  OoTabControl* GetTabStrip() const { return m_tabStrip; }
  const OoStringArray& GetTabTitles() const { return m_tabTitles; }
  OoNodeId GetNodeId() const { return m_nodeId; }
  // The window went (with its children); for the window.
  void WindowGone();

 private:
  class PaneWindow;
  void RebuildTabStrip();
  void MakeTabStrip(const OoSiblingTabs& tabs);
  void HostCurrentView();
  void TakeErrorView(OoView* view);
  bool UpdateForwardedCommand(OoCommandUpdate& state);
  bool UpdatePrintCommand(OoCommandUpdate& state);
  // Steps 1 to 4 of a job's preparation, repeated before every page.
  void PreparePrintPage(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device);
  class MainViewPrintSteps;
  // Takes this view's steps out of the drivers when they are installed.
  void ReleasePrintSteps();

  OoShellDocument& m_document;
  // Owned by its peer.
  PaneWindow* m_window = nullptr;
  std::shared_ptr<void> m_resizing;
  OoNodeId m_nodeId{-1};
  OoView* m_currentView = nullptr;
  // The error view shown in place of one the factory could not make.
  OoView* m_errorView = nullptr;
  // Owned by its window.
  OoTabControl* m_tabStrip = nullptr;
  std::vector<int> m_tabIcons;
  OoStringArray m_tabTitles;
  const OoMenu* m_insertedMenu = nullptr;
  // The print job under way.
  std::shared_ptr<MainViewPrintSteps> m_printSteps;
  OoRect m_drawRect;
  OoRect m_printPageRect;
  int m_footerBand = 0;
  bool m_rangeChosen = false;
};

// A printed page laid out on a device: the printer's mapping (88 by 90
// logical units to the inch) set, the draw rectangle from the page set-up
// in the printout's units, the band under the page (a 45th of the draw
// rectangle's height) and the page above the band.
struct OoPrintedPage {
  OoRect drawRect;
  int band = 0;
  OoRect pageRect;
};
OoPrintedPage LayOutPrintedPage(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device);
// The title printed pages name: the document adapter's title, else its path.
std::string DocumentTitleOf(const OoShellDocument& document);

// The main view of a main frame's right pane (the template's pane factory).
std::unique_ptr<OoShellPane> CreateMainView(OoShellFrame& frame);
