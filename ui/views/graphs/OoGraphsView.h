#pragma once
// OoGraphsView: the base of the views that show a model graph (a
// response's model graphs, the evaluation graphs, the optimization and
// overlay graphs), over the graph data they share with their window. It
// owns the choice of graph type (commands 3405 to 3505 and their graph
// methods), the "Graphs Tool" palette whose pressed button follows the graph
// type, the 3D rotation angles of the derived views' "Rotation" page
// (template 5270: control 10101, "h:" 1158, "v:" 1159, "Default" 1160) and
// the rules that enable the Rotation, Trace and Crosshairs tools, the
// standard-error display and the mixture-unit commands as the graph type
// changes. It builds no graph and no window; the derived views do, and fill
// the Graphs Tool's choices while they build their View menu. The pieces
// the derived views build alike (the tool windows' check items and links,
// the pop-out items, the help texts of the View menu, the Trace, Rotation,
// Factors and Crosshairs tool windows) are built here over each view's own
// keys and palette ids.
#include "foundation/values/OoStringArray.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/palettes/OoViewChoiceList.h"

#include <cstdint>
#include <memory>
#include <string>

class OoDesign;
class OoFactorsToolbox;
class OoMenu;
class OoModelGraphData;
class OoTraceChoices;
class OoViewMenuChoices;

// The Graphs Tool palette.
inline constexpr int kGraphsToolId = 32015;
// The rotation page's controls.
inline constexpr int kRotationControl = 10101;
inline constexpr int kRotationHorizontalEdit = 1158;
inline constexpr int kRotationVerticalEdit = 1159;
inline constexpr int kRotationDefaultButton = 1160;
// The rotation page's template.
inline constexpr int kRotationPageTemplate = 5270;
// The mixture component commands greyed on the perturbation and real
// contour graphs.
inline constexpr int kMixturePseudoUnits = 10703;
inline constexpr int kMixtureActualUnits = 10705;

// A view's keys of its tool windows: each View menu check item with the
// palette it shows and hides, the Graphs Tool's item and the legend's.
struct OoToolWindowKeys {
  int showTrace = 0;
  int traceTool = 0;
  int showRotation = 0;
  int rotationTool = 0;
  int showFactors = 0;
  int factorsTool = 0;
  int showCrosshairs = 0;
  int crosshairsTool = 0;
  int showGraphs = 0;
  int showLegend = 0;
};

class OoGraphsView : public OoView {
 public:
  explicit OoGraphsView(std::shared_ptr<OoModelGraphData> graphData);
  ~OoGraphsView() override;

  // Forgets the Graphs Tool page, then the palettes close as every view's
  // do (leaving the view calls this, so no palette is left behind).
  void HideToolboxes() override;
  void ForwardUpdateToWindow(wxUpdateUIEvent& update) override;
  void HandleCommand(const OoPropertyKey& key) override;
  void CreateToolboxes() override;
  void LinkValues() override;
  // The help text of the pop-out command, or of the View menu item at
  // index - 1000.
  std::string GetHelpMessage(int index) override;
  // The graph method of a graph-type command (others leave it), then the
  // Graphs Tool follows.
  virtual void SelectGraphType(int commandId);

  // The Graphs Tool's current command becomes that of the method (-1 for
  // none); the page is told only when it changes.
  void SyncGraphsTool(int method);

  // The command of a graph method, or -1; the method of a command, or -1.
  static int CommandOfMethod(int method);
  static int MethodOfCommand(int commandId);

  OoViewChoiceList& GetGraphChoices() { return m_graphChoices; }
  int GetCurrentGraphCommand() const { return m_currentGraphCommand; }
  OoViewMenuChoices* GetGraphsToolPage() const { return m_graphsToolPage; }
  const std::shared_ptr<OoModelGraphData>& GetGraphData() const { return m_graphData; }
  const OoStringArray& GetHelpTexts() const { return m_helpTexts; }

 protected:
  // The check items of the tool windows and the legend, each with its help
  // text; the trace item only with trace, the rotation item only with
  // rotation.
  void AddToolWindowItems(OoMenu& menu, const OoToolWindowKeys& keys, bool trace, bool rotation);
  // "Pop-Out View", "Toolbar" and "Status Bar" when the view shows the bar
  // items, the pop-out also as the Graphs Tool's last button.
  void AddPopOutItems(OoMenu& menu);
  // No Graphs Tool when it would hold no more than the pop-out button.
  void HideLoneGraphsTool();
  // Each tool window's check item and palette bound to its shown and enabled
  // flags, the legend item to the legend preference, the rotation page to
  // the graph data's angles.
  void LinkToolWindows(const OoToolWindowKeys& keys);
  // The View menu built again; a menu that cannot be built stays as far as
  // it was built.
  void RebuildViewMenu();
  // Passes the message on to the view's listeners; 1004 rebuilds the View
  // menu first.
  void PassMessageOn(std::uint16_t id, void* parameter);

  // The "Trace Graph" palette over the trace choices, for a design of more
  // than two components.
  void AddTraceToolbox(wxWindow* host, int toolId, const OoDesign& design, OoTraceChoices& choices);
  // The "Rotation" palette on the rotation page.
  void AddRotationToolbox(wxWindow* host, int toolId);
  // The Factors Tool over the design's factor names and the graph data's
  // factor settings; nullptr when none could be made.
  OoFactorsToolbox* AddFactorsToolbox(wxWindow* host, OoDesign& design);
  // The "Crosshairs Window" palette, its pages "Small" and "Full" listening
  // to the view.
  void AddCrosshairsToolbox(wxWindow* host, int toolId);

  // The page of the Graphs Tool over the host.
  virtual OoViewMenuChoices* NewGraphsToolPage(wxWindow* host, const OoViewChoiceList& choices);
  // The typed whole-degree angle brought into 1 to 360, its radians after it.
  void ApplyTypedAngle(bool vertical);
  // The tool and display rules of the graph method.
  void ApplyGraphTypeRules(int method);

  std::shared_ptr<OoModelGraphData> m_graphData;
  OoViewMenuChoices* m_graphsToolPage = nullptr;
  OoViewChoiceList m_graphChoices;
  int m_currentGraphCommand = -1;
  // The help texts of the View menu's items, in their order.
  OoStringArray m_helpTexts;
  int m_legend = 1;
};
