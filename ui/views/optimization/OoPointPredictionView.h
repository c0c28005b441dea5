#pragma once
// The Point Prediction view (view kind 27): every response predicted with its
// intervals at one set of factor settings, which the user moves in the
// Factors Tool. The settings start at the design's reference point, or at the
// current solution when numerical optimization has solutions; the report then
// sits under the solution strip, and choosing a solution moves the settings
// to it. Moving a factor away from the followed solution (relative tolerance
// 0.0003) ends following and leaves the optimization without a current
// solution.
#include "factors/factor/OoFactorSettings.h"
#include "foundation/tables/LBroadcaster.h"
#include "reports/optimization/PredictionSetup.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/optimization/OoOptiClient.h"

#include <functional>
#include <memory>
#include <string>

class OoDocument;
class OoFactorsToolbox;
class OoOptimization;
class OoPointPredictionReport;

inline constexpr int kPointPredictionViewKind = 27;
inline constexpr int kPointPredictionHelpId = 12701;
inline constexpr int kPredictionGridId = 101;
// The View menu's keys.
inline constexpr int kPredictionCellBordersKey = 6001;
inline constexpr int kPredictionShowFactorsKey = 6002;
// What the strip's grids broadcast when they moved the settings to a
// solution (the factor point moved).
inline constexpr int kMsgSettingsMoved = 1004;
// The relative tolerance within which the settings still are a solution's.
inline constexpr double kSolutionTolerance = 0.0003;

// The precondition of the point prediction and confirmation views: at least
// two design points without missing values. Otherwise the reason, message 1
// shown and the first node's view posted.
bool CanPredictAtPoints(OoDocument& document, std::string& reason);

// The settings' held levels become the point of solution i (-1: the current
// point record).
void MoveSettingsToSolution(OoFactorSettings& settings, const OoOptimization& optimization, int i);

// An optimization client that makes its content when its own window is made
// (the content is a child of the client's window); the graphs views show the
// strip's response list too.
class OoOptiGridClient : public OoOptiClient {
 public:
  using ContentMaker = std::function<OoPrintableWindow*(wxWindow* parent)>;
  OoOptiGridClient(wxWindow* parent, std::shared_ptr<OoOptimization> optimization, ContentMaker maker,
                   bool showResponseList = false);
  void OnAttached() override;

 private:
  ContentMaker m_maker;
};

// The report grid inside the optimization client. When it is made and the
// optimization's current solution is not the one the view followed, it
// follows it; a solution chosen in the strip (1000) moves the settings to it
// and broadcasts 1004. Every notification repaints the grid.
class OoOptiPointPredictGridView : public OoExportableGridView, public LBroadcaster {
 public:
  OoOptiPointPredictGridView(wxWindow* parent, int controlId, std::shared_ptr<OoPointPredictionReport> report,
                             std::shared_ptr<OoOptimization> optimization, int* shownSolution,
                             OoFactorSettings* settings, const std::string& name = "OoOptiPointPredictGridView",
                             int helpId = kPointPredictionHelpId);
  void Notify(const OoPropertyKey& key) override;

 private:
  std::shared_ptr<OoPointPredictionReport> m_report;
  std::shared_ptr<OoOptimization> m_optimization;
  int* m_shownSolution;
  OoFactorSettings* m_settings;
};

// The window of a prediction view: with optimization solutions the client whose strip sits over the report grid
// makeGrid makes (the view listens to it), else the report alone in a grid of that name; cell borders printed when
// cellBorders is not 0.
using PredictionGridMaker = std::function<OoOptiPointPredictGridView*(wxWindow* parent)>;
OoPrintableWindow* CreatePredictionWindow(OoView& view, const std::shared_ptr<OoOptimization>& optimization,
                                          const std::shared_ptr<OoPointPredictionReport>& report, int cellBorders,
                                          const PredictionGridMaker& makeGrid, const std::string& name, int helpId);

class OoPointPredictionView : public OoView {
 public:
  explicit OoPointPredictionView(OoDocument& document);
  // A view on its own optimization (a pop-out copy's); cpk: the report shows
  // the predicted Cpk.
  OoPointPredictionView(OoDocument& document, std::shared_ptr<OoOptimization> optimization, bool cpk);

  void HideToolboxes() override;
  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  OoView* Clone() override;
  void HandleCommand(const OoPropertyKey& key) override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int id) override;

  const std::shared_ptr<OoPointPredictionReport>& GetReport() const { return report; }
  const std::shared_ptr<OoOptimization>& GetOptimization() const { return optimization; }
  OoFactorSettings& GetSettings() { return settings; }
  int GetShownSolution() const { return shownSolution; }
  OoFactorsToolbox* GetFactorsTool() const { return factorsTool; }
  int cellBorders = 0;
  int showFactorsTool = 1;

 private:
  // Settings from the design, every factor held, at the reference point.
  void ResetSettings();

  OoDocument& document;
  std::shared_ptr<OoOptimization> optimization;
  std::shared_ptr<OoPointPredictionReport> report;
  int shownSolution = -1;
  OoFactorSettings settings;
  OoFactorsToolbox* factorsTool = nullptr;
  PredictionSetup prediction;
};

// The view factory's entry for view kind 27.
OoView* NewPointPredictionView(OoDocument& document);
