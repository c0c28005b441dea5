#pragma once
// OoResponseEntry: the response page of the design-build window (page kind
// 16): how many responses the new design has (1 to 999) and their names and
// units, in a grid over the build context's response table. For factorial
// studies other than the simple sample it is also the power wizard (panel
// 5212): per response a delta and a sigma, or for proportion responses their
// own inputs, with the signal/noise beside them; "&Edit Model..." chooses the
// model the power is computed for, "&Options..." the approximations
// averaged for proportions, and split-plot designs take a variance ratio.
// Every other build shows the plain panel 5221 and ends on this page.
//
// The page holds no response data of its own: everything goes into the
// build context at once (the count, the table, the design dictionary's
// variance ratio, the power model).
#include "ui/views/build/entry/OoBaseEntry.h"

#include <string>

class OoInfoDialog;
class OoResponseEdit;
class OoResponseTable;

class OoResponseEntry : public OoBaseEntry {
 public:
  static constexpr int kPowerPanel = 5212;
  static constexpr int kPlainPanel = 5221;
  static constexpr int kHelpText = 1198;
  static constexpr int kCountCombo = 157;
  static constexpr int kRangeText = 356;
  static constexpr int kEditModelButton = 1195;
  static constexpr int kOptionsButton = 1256;
  static constexpr int kVarianceRatioLabel = 2000;
  static constexpr int kVarianceRatioEdit = 2011;
  static constexpr int kTabHelper = 1190;
  static constexpr int kTypesCheck = 1258;
  static constexpr int kMaxResponses = 999;
  static constexpr double kMaxVarianceRatio = 1000.0;
  // The model editor's pages of a power model without and with
  // hard-to-change factors.
  static constexpr int kPowerModelPage = 5370;
  static constexpr int kSplitPlotPowerModelPage = 5398;

  OoResponseEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);
  ~OoResponseEntry() override;

  // Factorial studies: 6 or 7 for a split-plot builder with the response
  // types shown or not, 5 with the types shown; else the page's own.
  int GetHelpId() override;
  // The page, then the panel and the grid; the power columns sized.
  void OnAttached() override;
  // The panel on top at its own height, the grid below it.
  void Layout() override;
  void SetInitialFocus() override;
  // Without power there is no power page.
  bool IsFinalPage() override { return m_powerMode == 0; }
  // The panel's controls; the grid's 185 marks the builder changed (the
  // base page's Notify).
  bool Validate(OoControlLinks& links, int what) override;

  bool IsPowerMode() const { return m_powerMode != 0; }
  bool AreTypesShown() const { return m_typesShown != 0; }
  bool AreTypesOffered() const { return m_typesOffered != 0; }
  int GetPanelTemplate() const { return m_panelTemplate; }
  double GetVarianceRatio() const { return m_varianceRatio; }
  const std::string& GetPowerHelpText() const { return m_helpText; }
  OoInfoDialog* GetPanel() const { return m_panel; }
  OoResponseEdit* GetResponseGrid() const { return m_grid; }

  // The program's first response page makes every response "Continuous";
  // the flag is set at start-up and cleared by that page.
  static bool IsTypeResetPending();
  static void SetTypeResetPending(bool pending);

 private:
  void MakePanel();
  void MakeGrid();
  void ApplyCount();
  void SizePowerColumns();
  void JoinTabOrder();
  void HideGridCursor();
  bool EditPowerModel();
  void RunPowerOptions();
  void StoreVarianceRatio();

  OoResponseTable& Table() const;

  std::string m_countList;
  std::string m_rangeText = "(1 to 999)";
  std::string m_helpText;
  int m_powerMode = 0;
  int m_editModelEnabled = 0;
  int m_editModelShown = 0;
  int m_splitPlot = 0;
  double m_varianceRatio = 0.0;
  int m_typesShown = 0;
  int m_typesOffered = 0;
  int m_panelTemplate = kPlainPanel;
  int m_panelHeight = 0;
  // Owned by their windows.
  OoInfoDialog* m_panel = nullptr;
  OoResponseEdit* m_grid = nullptr;
};

// The text of the power wizard's help; the split-plot pieces only for a
// split-plot build.
std::string PowerWizardHelpText(bool splitPlot);
