#pragma once
// OoModelEditDialog: the panel on which the user chooses the terms of a
// model. It edits one OoModelEditData: the order combos (process, mixture,
// per-mixture-group, combined limit, ignore), the model kind and slack
// variable, the mixture coding and response of an evaluation, the variance
// ratio, the typed terms of "Add Term" and the term list (OoModelListWindow,
// made in the place of static 120). Every change goes into the edit data at
// once; the owner decides when the result is applied and is told, through
// its OoNotify (the dialog's listener), the ids 101, 199, 1034, 1256 and
// 2011.
//
// The usage code of the edit data (kEdit..., model/space/OoModelEditData.h) says
// who owns the dialog: 1 the design evaluation, 2 a response's model, 3 the
// base model of an optimal build, 4 the effects list, 5 an augmentation, 6 a
// run-sheet edit, 7 the power model of the response entry.
//
// Always a child window: of the model step's window, of the effects list
// window, or of a frame dialog (InstallModelEditDialog). Window thread only.
#include "analysis/regression/OoXRegressData.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoChoiceList.h"
#include "ui/toolkit/dialogs/OoDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OoAnalysisData;
class OoEffectsTable;
class OoModelEditData;
class OoModelListWindow;
class OoModelTable;

// Control ids of the model edit templates.
inline constexpr int kModelKindCombo = 101;
inline constexpr int kModelNote = 102;
inline constexpr int kProcessOrderCombo = 103;
inline constexpr int kSlackCombo = 105;
inline constexpr int kCodingCombo = 107;
inline constexpr int kResponseCombo = 115;
inline constexpr int kTermListPlace = 120;
inline constexpr int kIgnoreLabel = 171;
inline constexpr int kIgnoreCombo = 198;
inline constexpr int kOptionsButton = 199;
inline constexpr int kGroupLabelFirst = 221;
inline constexpr int kEqualityComponentsLabel = 237;
inline constexpr int kEqualityComponentFirst = 293;
inline constexpr int kAddTermButton = 1015;
inline constexpr int kAddTermEdit = 1016;
inline constexpr int kEffectsGraphsButton = 1034;
inline constexpr int kMixtureOrderCombo = 1072;
inline constexpr int kMixtureOrderLabel = 1073;
inline constexpr int kProcessOrderLabel = 1075;
inline constexpr int kGroupOrderComboFirst = 1082;
inline constexpr int kCombinedLimitCombo = 1186;
inline constexpr int kCombinedLimitLabel = 1187;
inline constexpr int kAutoSelectButton = 1224;
inline constexpr int kPowerOptionsButton = 1256;
inline constexpr int kVarianceRatioLabel = 2000;
inline constexpr int kVarianceRatioEdit = 2011;
inline constexpr int kModelKindLabel = 5329;
inline constexpr int kSlackLabel = 5330;

// The templates: response model (no mixture, mixture, mixture groups); the
// design's base model (process, one mixture, two mixtures, equality
// mixtures, equality mixtures with process, mixture with process, two
// mixtures with process, all categoric); the power model (without and with
// hard-to-change factors).
inline constexpr int kResponseModelPage = 1717;
inline constexpr int kResponseMixtureModelPage = 1719;
inline constexpr int kResponseGroupsModelPage = 1730;
inline constexpr int kPowerModelPage = 5370;
inline constexpr int kPowerSplitPlotModelPage = 5398;

// The largest variance ratio the dialog takes.
inline constexpr double kMaxVarianceRatio = 1000.0;

class OoModelEditDialog : public OoDialog, public LListener {
 public:
  // The term table starts with two columns and a row per candidate term,
  // filled from the edit data. analysis: null for the evaluation and the
  // builders.
  OoModelEditDialog(wxWindow* parent, int templateId, std::shared_ptr<OoModelEditData> data,
                    std::shared_ptr<OoAnalysisData> analysis);
  ~OoModelEditDialog() override;

  // ---------------------------------------------------------------- dialog
  // May the dialog be left: asks about the selection a partial quadratic
  // mixture order or a cut screening model suggests.
  bool CanAcceptOK() override;
  void AttachControls() override;
  // The term list's bounds: the rectangle less the kept margins; false
  // without a term list.
  bool FitTermList(const OoRect& rect);
  bool OnResize(const OoRect& client) override;
  void OnOKCommand() override;
  void OnCancelCommand() override;
  // Copy (57634) and Select All (57642) of the term list; no other edit
  // command is enabled.
  bool OnEditCommand(int commandId) override;
  std::optional<bool> EditCommandEnabled(int commandId) override;
  // The wheel goes to the term list.
  bool OnMouseWheel() override;
  // A control changed (its change handler).
  void Notify(const OoPropertyKey& key) override;
  // The term list's messages 1003 and 1013.
  void OnMessage(std::uint16_t id, void* parameter) override;

  // ---------------------------------------------------------------- owners
  // Applies the control's current entry to the edit data.
  void CommitChoice(int controlId);
  // Every choice, in the commit order.
  void CommitAllChoices();
  // The effects list of a response analysed by expected mean squares
  // (usage 4 only): the effects' rows, then "Lack of Fit" and "Pure Error"
  // unless both degrees of freedom are 0, and the "Residuals" row.
  void BuildEMSTable(const OoRegressionTermList& rows, double residualSS, int residualDf, double pureErrorSS,
                     int pureErrorDf);
  // Takes over an effects table the effects list window built (usage 4;
  // otherwise the table is dropped).
  void AdoptEffectsTable(std::unique_ptr<OoEffectsTable> table);

  // ---------------------------------------------------------------- state
  const std::shared_ptr<OoModelEditData>& GetData() const { return m_data; }
  const std::shared_ptr<OoModelTable>& GetTermTable() const { return m_termTable; }
  // The term list (null before the controls are attached).
  OoModelListWindow* GetTermList() const;
  // The choice list behind a combo (empty for another id).
  OoChoiceList GetChoiceList(int controlId) const;

  // The commit order of the choices.
  static const std::vector<int>& ChoiceOrder();
  // Told when the dialog goes (a dialog without a modal run goes with its
  // window).
  void SetGoneHandler(std::function<void()> handler) { m_gone = std::move(handler); }

 private:
  // Control helpers: nothing for a control the template lacks.
  bool HasControl(int id) const;
  void ShowControl(int id, bool show);
  void EnableControl(int id, bool enable);
  void SetControlText(int id, const std::string& text);
  std::string GetControlText(int id);
  int GetSelection(int id);
  void SetSelection(int id, int index);
  // The id of the combo's chosen entry; none when nothing is chosen.
  std::optional<int> ChosenId(int id);
  OoChoiceList* ListFor(int id);

  void RefreshChoiceLists();
  void FillCombo(int id);
  void FillEquality(int group);
  void FillGroupOrder(int group);
  // Shows the choice in the combo: an order outside its list as "Modified".
  void ShowChoice(int id, int choice, bool order);
  void RefreshChoice(int id);
  void RefreshAllChoices();
  void RestoreChoice(int id);
  // An order combo's entry: "Modified" or none shows the held choice again (a beep), any other order is applied.
  void TakeOrderChoice(int id, std::optional<int> order);
  // Applies an entry of the control to the edit data; "Modified" in an order combo is never applied.
  void ApplyChoice(int controlId, std::optional<int> chosen);
  void UpdateAddTermVisibility();
  void UpdateNote();
  void CreateTermList();
  // The term table refilled from the edit data, the term list synced.
  void RefillTable();
  void ReplaceTermTable(std::shared_ptr<OoModelTable> table);
  void ResetSelectionLog();
  void NotifyOwner(int id);

  void ApplyModelKind(int kind);
  void ApplyProcessOrder(int order);
  void ApplyMixtureOrder(int order);
  void ApplyGroupOrder(int group);
  void ApplyCombinedLimit(int order);
  void ApplyIgnore(int order);
  void ApplySlack();
  void ApplyVarianceRatio();
  void AddTypedTerms();
  void AutoSelect();
  void RunAutoSelection();
  // After a change of many terms: the order choices, the cells and the rows.
  void AfterTermsChanged();
  // Asks a selection question for CanAcceptOK; true when declined.
  bool AskSelection(int messageId);

  bool IsMixture() const;
  bool AllGroupsEquality() const;
  int GroupCount() const;
  bool GroupHasEquality(int group) const;

  std::shared_ptr<OoModelEditData> m_data;
  std::shared_ptr<OoAnalysisData> m_analysis;
  int m_listMargins[4] = {0, 0, 0, 0};
  OoChoiceList m_modelKinds;
  OoChoiceList m_responses;
  OoChoiceList m_codings;
  OoChoiceList m_mixtureOrders;
  OoChoiceList m_combinedLimits;
  OoChoiceList m_processOrders;
  OoChoiceList m_ignores;
  OoChoiceList m_slacks;
  std::vector<OoChoiceList> m_equalityLists;
  std::vector<OoChoiceList> m_groupOrderLists;
  OoModelListWindow* m_termList = nullptr;
  // The term list made without a window (no place 120 in the template).
  std::unique_ptr<OoModelListWindow> m_windowlessList;
  std::shared_ptr<OoModelTable> m_termTable;
  std::function<void()> m_gone;
  // The controls below the term list follow the bottom edge (and those in
  // the right half the right edge) when the dialog is resized.
  std::vector<int> m_belowList;
  std::vector<int> m_rightBelowList;
  OoSize m_layoutSize;
};

// The model editor's window form: the dialog on the page template inside a
// frame dialog titled as asked, with OK, Cancel and, for a help id (not 0),
// Help, which opens the help id's popup as F1 does; installed as the editor
// hook (model/space/ModelEditDialogHook.h) when the windows start.
bool RunModelEditFrame(OoModelEditData& data, int pageId, const std::string& title, int helpId);
void InstallModelEditDialog();
