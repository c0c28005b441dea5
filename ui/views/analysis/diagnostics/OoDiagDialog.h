#pragma once
// OoDiagDialog: a page of the "Diagnostics Tool" palette, built in code on
// the empty tool template: the residual page ("Diagnostics": the residual
// kind, the residual graphs and the Box-Cox plot) or the influence page
// ("Influence": the influence graphs and the case statistics report with its
// sort order). A column of one button per graph, the lists of the shown
// graph's options, the colour-by list and " Clear Points" and, but on a
// pop-out copy, " Pop-Out View". Only the controls that apply to the shown
// graph are shown, and the button of that graph's place is pressed. Its
// notifications reach the view as commands of the same ids.
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewChoiceList.h"

#include <map>
#include <string>
#include <vector>

class OoDiagGraphData;

// Controls of the pages.
inline constexpr int kDiagResidualList = 105;
inline constexpr int kDiagFactorList = 103;
inline constexpr int kDiagFactorLabel = 1169;
inline constexpr int kDiagReportButton = 117;
inline constexpr int kDiagCovarianceButton = 186;
inline constexpr int kDiagDfbetasButton = 116;
inline constexpr int kDiagSortGroup = 1999;
inline constexpr int kDiagSortColumnList = 1210;
inline constexpr int kDiagSortDirectionList = 1211;
inline constexpr int kDiagSourceLabel = 1337;
inline constexpr int kDiagSourceList = 1336;
inline constexpr int kDiagTypeLabel = 1339;
inline constexpr int kDiagCovarianceList = 1338;
inline constexpr int kDiagTermLabel = 1172;
inline constexpr int kDiagTermList = 1167;
inline constexpr int kDiagColorByLabel = 1170;
inline constexpr int kDiagColorByList = 1164;
inline constexpr int kDiagClearPoints = 2115;
inline constexpr int kDiagPopOut = 32684;

class OoDiagDialog : public OoToolDialog {
 public:
  // The control kinds the page makes.
  enum Kind : int { kDropList, kPushButton, kGroupBox, kRightText };
  struct Control {
    int id = 0;
    Kind kind = kPushButton;
    std::string text;
    OoRect rect;
    int icon = 0;
  };

  OoDiagDialog(wxWindow* parent, OoDiagGraphData& data, bool residualPage, bool popOut);

  void AttachControls() override;
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  void Notify(const OoPropertyKey& key) override;

  bool GroupsVaried() const;
  // The shown, enabled and pressed state of every control after the graph
  // data.
  void UpdateControls();

  bool IsResidualPage() const { return m_residualPage; }
  int GetButtonWidth() const { return m_buttonWidth; }
  OoSize GetPageSize() const { return m_pageSize; }
  const std::vector<Control>& GetLayout() const { return m_layout; }
  const OoViewChoiceList& GetGraphChoices() const { return m_choices; }

 private:
  void BuildChoices();
  void LayOut();

  OoDiagGraphData& m_data;
  bool m_residualPage;
  bool m_popOut;
  bool m_showIcons;
  int m_buttonWidth;
  OoViewChoiceList m_choices;
  // Graph buttons and the graph type each stands for.
  std::map<int, int> m_buttonTypes;
  std::vector<Control> m_layout;
  OoSize m_pageSize;
};
