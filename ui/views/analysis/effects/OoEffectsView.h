#pragma once
// OoEffectsView: the effects step of a factorial response (node kinds 4
// "Effects", 38 the whole-plot and 39 the subplot effects of a split-plot
// design). It shows the estimated effects of every term of the design as a
// half-normal plot, a normal plot, a Pareto chart (OoEffectsGraphWindow) or
// the numeric effects list (OoEffectsListWindow); the user picks the model's
// terms on them. The chosen terms live in the view's model edit data until
// they are applied: Recompute stores them as the response's model (with the
// size checks), ApplySelection recomputes effects and analysis (with the
// hierarchy check), AcceptsNextStep asks about a mean-only model and aliased
// terms before a later step. Window thread only.
#include "factors/response/OoTransform.h"
#include "foundation/values/OoStringArray.h"
#include "model/functions/OoUserModel.h"
#include "ui/toolkit/palettes/OoViewChoiceList.h"
#include "factors/vocabulary/OoNodeId.h"
#include "ui/toolkit/windows/OoView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class OoAnalysisData;
class OoDocument;
class OoEffects;
class OoEffectsGraphData;
class OoModelEditData;
class OoViewMenuChoices;

// Display kinds (the view's mode).
inline constexpr int kEffectsHalfNormal = 0;
inline constexpr int kEffectsNormal = 1;
inline constexpr int kEffectsPareto = 2;
inline constexpr int kEffectsNumeric = 3;
// The Selection Tool's choices, one per display kind, and its push buttons.
inline constexpr int kEffectsToolHalfNormal = 3510;
inline constexpr int kEffectsToolNormal = 3511;
inline constexpr int kEffectsToolPareto = 3512;
inline constexpr int kEffectsToolNumeric = 3513;
inline constexpr int kEffectsToolClear = 2114;
inline constexpr int kEffectsToolRecalculate = 2117;
inline constexpr int kEffectsToolChoiceKey = 3406;
inline constexpr int kSelectionToolId = 32014;
// View menu keys.
inline constexpr int kEffectsMenuNumeric = 6001;
inline constexpr int kEffectsMenuNormal = 6002;
inline constexpr int kEffectsMenuHalfNormal = 6003;
inline constexpr int kEffectsMenuPareto = 6005;
inline constexpr int kEffectsMenuByProbability = 6006;
inline constexpr int kEffectsMenuClear = 6007;
inline constexpr int kEffectsMenuClearAll = 6008;
inline constexpr int kEffectsMenuRecalculate = 6009;
inline constexpr int kEffectsMenuShowTool = 6010;
inline constexpr int kEffectsMenuLegend = 6011;
inline constexpr int kEffectsMenuGuideLine = 6012;
inline constexpr int kEffectsMenuVerticalScale = 6013;
inline constexpr int kEffectsMenuFullNames = 6014;
// Messages of OnViewMessage: add or remove the term whose text is passed
// (a heap std::string whose ownership passes to the view).
inline constexpr int kViewMsgAddTerm = 258;
inline constexpr int kViewMsgRemoveTerm = 259;
// The broadcasts to the graph and the list: clear the selection, the
// selection changed.
inline constexpr std::uint16_t kEffectsMsgClearSelection = 1012;
inline constexpr std::uint16_t kEffectsMsgSelectionChanged = 1003;

// Aliasing among the effects' model terms (not the intercept): aliased when
// a term has an alias link in any column (restricted: only terms of degree 2
// or less and links of order 2 or less); defined when more than one model
// term has an effect value.
struct EffectsAliasing {
  bool aliased = false;
  bool defined = false;
};
EffectsAliasing FindAliasing(const OoEffects& effects, bool restricted);

// A selected model of that many model columns over that many used runs may
// be fitted: 32767 columns or more give message 127 with the limit 32766;
// more than 1024000000 / (8 x runs) columns (integer division) give message
// 130 with that limit. Shown as errors; false when refused.
bool EffectsModelSizeAllowed(int columns, int runsUsed);

class OoEffectsView : public OoView {
 public:
  OoEffectsView(OoDocument& document, int kind, int analysisIndex);
  ~OoEffectsView() override;

  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  OoView* Clone() override;
  bool OnViewMessage(int message, void* parameter) override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  bool HasPendingEdit() override;
  bool CommitPendingEdit(bool ask) override;
  bool CanClose() override;
  // The model the study keeps differs from the one it kept when the view was
  // first shown or last left (terms picked on the plot or the list), or the
  // window's graph settings changed.
  bool EditsDocument() override;
  void OnStudySaved() override;
  bool HasUncountedChange() override;
  bool Deactivate(bool leaving) override;
  // Before the ANOVA, Diagnostics or Model Graphs step.
  bool AcceptsNextStep() override;
  // Stores the selection as the response's model: false when it may not go on.
  bool Recompute() override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateExtraMenu() override;
  void CreateToolboxes() override;
  void HideToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int id) override;
  void AfterChange() override;

  // Recomputes effects and analysis for a changed selection; with the check,
  // the hierarchy question first.
  void ApplySelection(bool withCheck);
  // True only when the user cancels the hierarchy question.
  bool CheckHierarchy(bool& redone);
  void UpdateAvailability();

  // ---- state
  const std::shared_ptr<OoModelEditData>& GetEditData() const { return m_editData; }
  std::shared_ptr<OoAnalysisData> GetAnalysis() const { return m_analysis; }
  int GetDisplayKind() const { return m_displayKind; }
  int GetToolChoice() const { return m_toolChoice; }
  int GetStratumKey() const { return m_stratumKey; }
  bool IsNormalAvailable() const { return m_normalAvailable != 0; }
  bool IsSelectByProbabilityAvailable() const { return m_byProbabilityAvailable != 0; }
  bool IsAliasCheckWanted() const { return m_aliasCheckWanted != 0; }
  bool IsAliasWarningDone() const { return m_aliasWarningDone; }
  bool IsToolShown() const { return m_toolShown != 0; }
  bool IsLeaveAllowed() const { return m_leaveAllowed; }
  bool IsHierarchyAnswered() const { return m_hierarchyAnswered; }
  bool IsAnalysisOutOfDate() const { return m_outOfDate; }
  const OoUserModel& GetSelectionSnapshot() const { return m_selectionSnapshot; }
  const OoViewChoiceList& GetToolChoices() const { return m_toolChoices; }
  OoViewMenuChoices* GetToolPage() const { return m_toolPage; }
  const std::shared_ptr<OoEffectsGraphData>& GetGraphData() const { return m_graphData; }

 private:
  void BuildEditData();
  void UpdateEnables();
  void SetDisplayKind(int kind);
  // The four display radio values and the tool's choice for the list.
  void FallBackToNumeric();
  void ClearSelection();
  void Recalculate();
  void SelectByProbability();
  // The automatic pre-selection of the first showing.
  void PreSelect();
  void TakeSnapshots();
  void RecomputeEffectsIntoEditData();
  bool MeanOnly() const;
  bool ResponseHasData() const;
  int ResponseEstimationMethod() const;
  OoPrintableWindow* MakeGraphWindow();
  OoPrintableWindow* MakeListWindow();

  OoDocument& m_document;
  int m_kind = 4;
  int m_responseId = -1;
  std::shared_ptr<OoAnalysisData> m_analysis;
  // The terms every model of the family keeps (the edit data's design model).
  OoUserModel m_requiredModel;
  std::shared_ptr<OoModelEditData> m_editData;
  std::shared_ptr<OoEffectsGraphData> m_graphData;

  bool m_aliasWarningDone = false;
  bool m_hierarchyAnswered = false;
  bool m_meanOnlyConfirmed = false;
  bool m_orthogonalityNoteShown = false;
  bool m_forceApply = false;
  bool m_leaveAllowed = true;
  std::pair<double, double> m_stratumErrorPair{0.0, 0.0};
  OoUserModel m_selectionSnapshot;
  // The response's model when the view was first shown or last left.
  OoUserModel m_keptModel;
  bool m_keptModelTaken = false;
  bool m_curvatureSnapshot = false;
  bool m_outOfDate = false;
  bool m_refreshSuppressed = false;
  int m_stratumKey = 5;
  int m_normalAvailable = 1;
  int m_halfNormalAvailable = 1;
  int m_byProbabilityAvailable = 0;
  int m_clearAvailable = 1;
  int m_recalculateAvailable = 1;
  int m_aliasCheckWanted = 1;
  int m_graphOptionsAvailable = 1;
  int m_toolShown = 1;
  int m_legendShown = 0;
  int m_guideLine = 1;
  int m_verticalScale = 0;
  int m_fullNames = 0;
  int m_snapshotPending = 1;
  OoTransform m_transformSnapshot;
  bool m_graphicalSelectionOff = false;
  int m_displayKind = kEffectsHalfNormal;
  int m_toolChoice = kEffectsToolHalfNormal;
  OoViewMenuChoices* m_toolPage = nullptr;
  OoViewChoiceList m_toolChoices;
  OoStringArray m_helpTexts;
};

// The view factory's entry for node kinds 4, 38 and 39.
OoView* NewEffectsView(OoDocument& document, OoNodeId id);
