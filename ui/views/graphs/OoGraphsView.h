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
// the Graphs Tool's choices while they build their View menu.
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/palettes/OoViewChoiceList.h"

#include <memory>

class OoModelGraphData;
class OoViewMenuChoices;

// The Graphs Tool palette.
inline constexpr int kGraphsToolId = 32015;
// The rotation page's controls.
inline constexpr int kRotationControl = 10101;
inline constexpr int kRotationHorizontalEdit = 1158;
inline constexpr int kRotationVerticalEdit = 1159;
inline constexpr int kRotationDefaultButton = 1160;
// The mixture component commands greyed on the perturbation and real
// contour graphs.
inline constexpr int kMixturePseudoUnits = 10703;
inline constexpr int kMixtureActualUnits = 10705;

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

 protected:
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
};
