#pragma once
// The Solutions view of numerical optimization (view kind 15): the kept
// solutions in a strip above one of three contents: the solution report in
// a grid, the desirability ramps, or the desirability bar graph. The view
// runs the search when its window is made and the optimization holds no
// finished one; the mode last shown is kept in the general preferences.
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/views/graphs/OoGraphWindow.h"
#include "ui/views/optimization/OoOptiClient.h"

#include <map>
#include <memory>

class OoDocument;
class OoOptimization;
class OoOptiSolutionReport;
class OoViewMenuChoices;

inline constexpr int kOptiResultsViewKind = 15;
// The display modes and the Solutions page's buttons that choose them.
inline constexpr int kOptiResultsReport = 0;
inline constexpr int kOptiResultsRamps = 1;
inline constexpr int kOptiResultsBarGraph = 2;
inline constexpr int kOptiReportCommand = 3507;
inline constexpr int kOptiRampsCommand = 3508;
inline constexpr int kOptiBarGraphCommand = 3509;
inline constexpr int kOptiReportIcon = 6291;
inline constexpr int kOptiRampsIcon = 6290;
inline constexpr int kOptiBarGraphIcon = 6289;
inline constexpr int kPopOutIcon = 3426;
// The palette "Solutions Tool" and the View menu's keys.
inline constexpr int kSolutionsToolCommand = 32022;
inline constexpr int kOptiModeKey1000 = 1000;
inline constexpr int kOptiCellBordersKey = 1001;
inline constexpr int kOptiShowToolKey = 1002;
// The shell's Control with plus and minus.
inline constexpr int kCmdNextSolution = 32809;
inline constexpr int kCmdPreviousSolution = 32810;
inline constexpr int kOptiTextGridId = 101;
inline constexpr int kOptiTextGridHelpId = 11501;
inline constexpr int kOptiHistogramHelpId = 11503;

// The options the view hands its windows.
struct OoOptiResultsOptions {
  int cellBorders = 0;
  int showSolutionsTool = 1;
};

// The solution report in a grid; a new choice of the strip repaints it.
class OoOptiTextGridView : public OoExportableGridView {
 public:
  OoOptiTextGridView(wxWindow* parent, int controlId, std::shared_ptr<OoOptiSolutionReport> report);
  void Notify(const OoPropertyKey& key) override;
};

// The bar graph of the individual desirabilities at the current solution
// and the combined one; a new choice of the strip builds it again.
class OoOptiHistogramWindow : public OoGraphWindow {
 public:
  OoOptiHistogramWindow(wxWindow* parent, std::shared_ptr<OoOptimization> optimization);
  // With solutions (the current index -1 becomes 0): one bar per reported
  // criterion, marked when it is a factor or has a goal, and "Combined";
  // without: the message graph "Unable to create graph." / "No solutions!".
  void BuildGraph();
  void Notify(const OoPropertyKey& key) override;

 private:
  std::shared_ptr<OoOptimization> m_optimization;
};

// The results view's window: the strip over the content of the mode.
class OoOptiSolutionWindow : public OoOptiClient {
 public:
  OoOptiSolutionWindow(wxWindow* parent, std::shared_ptr<OoOptimization> optimization, int* mode,
                       OoOptiResultsOptions* options);

  void OnAttached() override;
  // 0 the report grid, 1 the ramps, 2 the bar graph, any other an empty
  // window; the view's mode takes m.
  void SetMode(int m);
  // Picture formats for the ramps and the bar graph, table formats for the
  // report.
  bool ExportsAsPicture() override;

  const std::shared_ptr<OoOptiSolutionReport>& GetReport() const { return m_report; }

 private:
  int* m_mode;
  OoOptiResultsOptions* m_options;
  std::shared_ptr<OoOptiSolutionReport> m_report;
};

class OoOptiResultsView : public OoView {
 public:
  explicit OoOptiResultsView(OoDocument& document);
  // A view on its own optimization (the pop-out copy's).
  OoOptiResultsView(OoDocument& document, std::shared_ptr<OoOptimization> optimization);

  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  // A copy on a copy of the optimization, in the same mode.
  OoView* Clone() override;
  void HandleCommand(const OoPropertyKey& key) override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void HideToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int id) override;
  int GetMode() override { return mode; }

  // The mode's command id from the map; writes it to the Solutions page
  // when it changed.
  void SyncModeChoice();

  const std::shared_ptr<OoOptimization>& GetOptimization() const { return optimization; }
  OoViewMenuChoices* GetModePage() const { return modePage; }
  int GetModeCommand() const { return modeCommand; }
  const OoOptiResultsOptions& GetOptions() const { return options; }

 private:
  OoDocument& document;
  std::shared_ptr<OoOptimization> optimization;
  int mode = kOptiResultsRamps;
  std::map<int, int> modeCommands;
  int modeCommand = kOptiRampsCommand;
  OoOptiResultsOptions options;
  int toolEnabled = 1;
  OoViewMenuChoices* modePage = nullptr;
};

// The view factory's entry for view kind 15.
OoView* NewOptiResultsView(OoDocument& document);
