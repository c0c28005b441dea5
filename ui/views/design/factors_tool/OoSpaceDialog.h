#pragma once
// OoSpaceDialog: the factors tool's "Gauges" page. One gauge per factor
// (control 101 + factor index) in the slots of OoGaugeLayout, boxed by
// mixture group and "Process" in a mixture-process study (boxes 350, 351,
// ...); below them the value field of the selected gauge (the edit 381 for
// numeric factors and components, the level list 380 for categoric ones)
// and, with graph data, the term selector ("Term" 379 and its list 378).
// A gauge's value change, a typed value, an axis chosen from a gauge's menu
// or a term chosen puts the factor settings in step and reports 5277 to the
// view.
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoStringArray.h"
#include "ui/views/design/factors_tool/OoGaugeLayout.h"
#include "ui/views/design/factors_tool/OoSpaceToolDialog.h"

#include <array>
#include <string>
#include <vector>

class OoFactorSettings;
class OoGauge;

inline constexpr int kGaugeFirstId = 101;
inline constexpr int kGaugeLastId = 175;
inline constexpr int kGaugeBoxFirstId = 350;
inline constexpr int kTermListId = 378;
inline constexpr int kTermLabelId = 379;
inline constexpr int kLevelListId = 380;
inline constexpr int kValueEditId = 381;
// The gauge's context request (a right click after it took the focus).
inline constexpr int kGaugeContextTag = 1441;
// The menu ids of "Average over" and of the excluded factor's label.
inline constexpr int kAxisMenuAverage = -2;
inline constexpr int kAxisMenuExcluded = -1;

// The index of the first term text whose term uses exactly the factors on
// the axes (slot by slot); -1 when none does.
int FindTermForAxes(const OoStringArray& termTexts, const OoFactorSettings& settings);

// The held value as the value field shows it in coded units: printed with
// six decimals and cut to four characters (five when negative), but never
// inside the integer part.
std::string CodedValueText(double value);

class OoSpaceDialog : public OoSpaceToolDialog, public LBroadcaster {
 public:
  // The layout is measured with the sheet, control and tool fonts.
  OoSpaceDialog(wxWindow* parent, OoFactorSettings& settings, OoDesign& design,
                std::shared_ptr<OoModelGraphData> graphData);
  // The layout from given measures.
  OoSpaceDialog(wxWindow* parent, OoFactorSettings& settings, OoDesign& design,
                std::shared_ptr<OoModelGraphData> graphData, const OoGaugeMeasures& measures);

  // The measures of the real fonts.
  static OoGaugeMeasures MeasureFonts(const OoFontSpec& toolFont);
  // The counts the layout is computed from: the groups of a mixture-process
  // study (each mixture group, then "Process"), excluded factors included.
  static OoGaugeLayoutInput LayoutInputFor(const OoFactorSettings& settings, bool hasGraphData);
  // The control font with its character height raised by 2.
  static OoFontSpec MakeToolFont();

  void AttachControls() override;
  void Notify(const OoPropertyKey& key) override;
  bool CanAcceptOK() override;
  // Enter in the page.
  void OnOKCommand() override;
  // Tab and Shift+Tab move the focus along the gauges, the value field and
  // the term list.
  bool OnKeyDown(const OoKeyEvent& key) override;

  void RefreshGauges();
  void UpdateGaugeModes();
  void UpdateValueField();
  void ApplyTypedValue();
  void ApplyGauges();
  void ShowAxisMenu(int factor);
  // The items of factor's axis menu: texts and command ids (slot + 1,
  // "Average over" -2, the excluded factor's label -1); empty without graph
  // data or for a categoric factor on an overlay graph.
  void BuildAxisMenu(int factor, std::vector<std::string>& texts, std::vector<int>& ids) const;
  // What choosing the item does (0: the menu was dismissed).
  void ChooseAxisMenuItem(int factor, int id);
  void SetSelectedAxis(int id);
  void ResetGaugeValues();
  void FillTermList();
  void ApplyTerm();
  // Makes the factor's gauge the selected one.
  void SelectGauge(int factor);

  const OoGaugeLayout& GetLayout() const { return m_layout; }
  int GetFactorCount() const { return m_factorCount; }
  int GetGroupCount() const { return m_groupCount; }
  int GetSelectedGauge() const { return m_selected; }
  const std::array<int, 4>& GetAxisFactors() const { return m_axisFactors; }
  const OoStringArray& GetTermTexts() const { return m_termTexts; }
  const OoFontSpec& GetToolFont() const { return m_toolFont; }
  OoGauge* GetGauge(int factor) const;
  OoWnd* GetValueEdit() const { return m_valueEdit; }
  OoWnd* GetLevelList() const { return m_levelList; }
  OoWnd* GetTermList() const { return m_termList; }
  const std::vector<OoWnd*>& GetGroupBoxes() const { return m_boxes; }
  // The value edit's or the level list's text.
  std::string GetValueText() const;
  void SetValueText(const std::string& text);
  // The term list's text, and choosing a term by its position (-1 none).
  std::string GetTermText() const;
  void SetTermSelection(int index);
  int GetTermSelection() const;

 private:
  void LayOut(const OoGaugeMeasures& measures);
  void CreateGauges(wxWindow* page);
  void CreateGroupBoxes(wxWindow* page);
  void CreateValueControls(wxWindow* page);
  void CreateTermControls(wxWindow* page);
  void ReadAxisFactors();
  void RepairMixtureAxes();
  void SetGaugeProperties(int factor);
  int GaugeMode(int factor) const;
  bool AppliesSimulatedResponse() const;
  int GraphMethod() const;
  void MatchTermToAxes();
  // The controls Tab visits, in order: shown and enabled.
  std::vector<OoWnd*> TabOrder() const;
  void ShowTermChoices();
  // The value field of a numeric factor or component for the gauge's value.
  std::string ValueFieldText(int factor, double value) const;

  int m_factorCount = 0;
  int m_groupCount = 1;
  int m_selected = 0;
  std::array<int, 4> m_axisFactors = {-1, -1, -1, -1};
  OoWnd* m_valueEdit = nullptr;
  OoWnd* m_levelList = nullptr;
  OoWnd* m_termList = nullptr;
  OoWnd* m_termLabel = nullptr;
  std::vector<OoGauge*> m_gauges;
  std::vector<OoWnd*> m_boxes;
  OoStringArray m_termTexts;
  OoFontSpec m_toolFont;
  OoGaugeLayoutInput m_layoutInput;
  OoGaugeLayout m_layout;
};
