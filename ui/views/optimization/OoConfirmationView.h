#pragma once
// The Confirmation view (view kind 31): the confirmation report at the
// current factor settings, with the Factors Tool that moves them, the
// "Confirmation Tool" (interval bound, alpha, n, stored point) and the
// "Data Entry" palette where the values of the n confirmation runs are typed.
// The data belong to the design's confirmation table; a confirmation point
// is its factor settings: what was typed is stored with the settings
// whenever they move, the data entry is asked for, another point is chosen
// or the view is left, and returning to the same settings brings it back.
// With optimization solutions the report sits under the solution strip.
#include "factors/factor/OoFactorSettings.h"
#include "reports/optimization/PredictionSetup.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/optimization/OoConfirmChoices.h"
#include "ui/views/optimization/OoPointPredictionView.h"

#include <memory>
#include <string>

class OoConfirmationDataTable;
class OoConfirmationReport;
class OoDocument;
class OoFactorsToolbox;
class OoOptimization;
class OoToolbox;

inline constexpr int kConfirmationViewKind = 31;
inline constexpr int kConfirmationHelpId = 13200;
// The palettes and the View menu's keys.
inline constexpr int kConfirmationToolCommand = 32011;
inline constexpr int kDataEntryToolCommand = 32012;
inline constexpr int kConfirmCellBordersKey = 6001;
inline constexpr int kConfirmShowChoicesKey = 6002;
inline constexpr int kConfirmShowDataEntryKey = 6003;
inline constexpr int kConfirmShowFactorsKey = 6004;
// The Factors Tool's keys: a setting changed, the factors set back.
inline constexpr int kFactorSettingChanged = 5277;
inline constexpr int kFactorsSetToDefaults = 1313;

// The report grid inside the optimization client; it follows the solutions
// as the point prediction grid does.
class OoOptiConfirmationGridView : public OoOptiPointPredictGridView {
 public:
  OoOptiConfirmationGridView(wxWindow* parent, int controlId, std::shared_ptr<OoPointPredictionReport> report,
                             std::shared_ptr<OoOptimization> optimization, int* shownSolution,
                             OoFactorSettings* settings);
};

class OoConfirmationView : public OoView {
 public:
  explicit OoConfirmationView(OoDocument& document);
  // A view on its own optimization (a pop-out copy's).
  OoConfirmationView(OoDocument& document, std::shared_ptr<OoOptimization> optimization);
  ~OoConfirmationView() override;

  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  OoView* Clone() override;
  void HandleCommand(const OoPropertyKey& key) override;
  // Stores what was typed; always true.
  // A value typed into the Data Entry grid and not yet entered is a pending
  // edit of the view too: a save asks for it (and CanClose enters it).
  bool HasPendingEdit() override;
  bool CanClose() override;
  void HideToolboxes() override;
  void ShowToolboxes(bool flag) override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int id) override;
  // 1004 (the settings moved to a solution) and 1011 (a stored point
  // chosen); then on to the view's own listeners.
  void OnMessage(std::uint16_t id, void* parameter) override;

  const std::shared_ptr<OoConfirmationReport>& GetReport() const { return report; }
  const std::shared_ptr<OoConfirmationDataTable>& GetTable() const { return table; }
  const std::shared_ptr<OoOptimization>& GetOptimization() const { return optimization; }
  OoFactorSettings& GetSettings() { return settings; }
  PredictionSetup& GetPrediction() { return prediction; }
  OoConfirmChoices& GetChoices() { return choices; }
  OoConfirmationDlg* GetConfirmationDlg() const { return confirmDlg; }
  OoDataEntryDlg* GetDataEntryDlg() const { return dataEntryDlg; }
  OoToolbox* GetDataEntryTool() const { return dataEntryTool; }
  OoFactorsToolbox* GetFactorsTool() const { return factorsTool; }
  int GetShownSolution() const { return shownSolution; }

  int cellBorders = 0;
  int showConfirmTool = 1;
  int showDataEntry = 0;
  int showFactorsTool = 1;

 private:
  void ResetSettings();
  // The prediction's side, alpha and n from the table.
  void TakeTableChoices();
  // The stored point numbers and the current one into the prediction.
  void RefreshPointList();
  // Stores the typed values and loads the settings' point (without the
  // Data Entry page, on the table itself).
  void StoreAndReload();
  bool LevelsMoved() const;
  void RewriteChoices();
  void FitDataEntry();

  std::shared_ptr<OoConfirmationReport> report;
  OoDocument& document;
  std::shared_ptr<OoOptimization> optimization;
  std::shared_ptr<OoConfirmationDataTable> table;
  int shownSolution = -1;
  OoFactorSettings settings;
  OoFactorsToolbox* factorsTool = nullptr;
  OoToolbox* confirmTool = nullptr;
  OoToolbox* dataEntryTool = nullptr;
  OoConfirmationDlg* confirmDlg = nullptr;
  OoDataEntryDlg* dataEntryDlg = nullptr;
  PredictionSetup prediction;
  OoConfirmChoices choices;
};

// The view factory's entry for view kind 31.
OoView* NewConfirmationView(OoDocument& document);
