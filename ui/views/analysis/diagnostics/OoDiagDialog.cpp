/*
 * Plans a tool page as a list of control records and later makes real controls from it. The
 * constructor picks the graph buttons and computes every rectangle; AttachControls creates the
 * controls once the page window exists and ends with UpdateControls, which sets what is shown,
 * enabled and pressed from the graph data. Notify writes the user's choices back to that same
 * data, which is held by reference and must outlive the dialog. The set of controls is fixed at
 * construction, so later changes of the data only alter their state.
 */
#include "ui/views/analysis/diagnostics/OoDiagDialog.h"

#include "foundation/values/OoValue.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"

#include <utility>

namespace {

constexpr int kLeftMargin = 12;
constexpr int kTopMargin = 5;
constexpr int kRightMargin = 13;
constexpr int kBottomMargin = 5;
constexpr int kGap = 5;
constexpr int kButtonHeight = 20;
constexpr int kClearPointsIcon = 6257;
constexpr int kPopOutIcon = 3426;

int Flag(bool on) { return on ? 1 : 0; }

}  // namespace

// BuildChoices must come before LayOut, which makes one button per choice. The width is 120 with
// icons and 100 without, and it also sets the width of the page.
OoDiagDialog::OoDiagDialog(wxWindow* parent, OoDiagGraphData& data, bool residualPage, bool popOut)
    : OoToolDialog(parent, kToolPageTemplate),
      m_data(data),
      m_residualPage(residualPage),
      m_popOut(popOut),
      m_showIcons(GetGeneralPrefs().GetInt(OoGeneralPrefs::kShowButtonIcons) != 0),
      m_buttonWidth(m_showIcons ? 120 : 100),
      m_buttonTypes{{106, 0}, {107, 1}, {108, 2}, {109, 3},  {110, 5},  {111, 6},
                    {114, 7}, {113, 8}, {115, 9}, {116, 10}, {186, 12}, {117, 14}} {
  SetMargins(kLeftMargin, kTopMargin, kRightMargin, kBottomMargin);
  BuildChoices();
  LayOut();
}

void OoDiagDialog::BuildChoices() {
  if (m_residualPage) {
    m_choices.Add(" Normal Plot", 106, 6229, false);
    m_choices.Add(" Resid. vs. Pred.", 107, 6230, false);
    m_choices.Add(" Resid. vs. Run", 108, 6231, false);
    m_choices.Add(" Pred. vs. Actual", 109, 6232, false);
    m_choices.Add(" Box-Cox", 110, 6233, false);
    if (m_data.hasFactors)
      m_choices.Add(" Resid. vs. Factor", 111, 6234, false);
    else
      m_choices.Add(" Report", kDiagReportButton, 6228, false);
    return;
  }
  // An influence page for data without factors gets no graph buttons at all, not even the report.
  if (!m_data.hasFactors) return;
  m_choices.Add(" Cook's Distance", 114, 6227, false);
  m_choices.Add(" Leverage", 113, 6224, false);
  m_choices.Add(" DFFITS", 115, 6225, false);
  if (m_data.randomModel)
    m_choices.Add(" Covariance", kDiagCovarianceButton, 6227, false);
  else
    m_choices.Add(" DFBETAS", kDiagDfbetasButton, 6226, false);
  m_choices.Add(" Report", kDiagReportButton, 6228, false);
}

// Walks y down the page. On a residual page with factors and icons the list is at 5, six buttons
// run from 30 to 150, the factor row starts at 155, colour-by at 178, Clear Points at 201 and
// Pop-Out at 226 to 246, so the page is 145 by 256.
void OoDiagDialog::LayOut() {
  const int w = m_buttonWidth;
  int y = kTopMargin;
  const auto add = [this](int id, Kind kind, std::string text, OoRect rect, int icon = 0) {
    m_layout.push_back(Control{id, kind, std::move(text), rect, icon});
  };
  if (m_residualPage) add(kDiagResidualList, kDropList, "", OoRect{7, y, 142, y + 20});
  // Added on the influence page too, so the buttons of both pages start at the same height.
  y += 25;
  for (int i = 0; i < m_choices.Count(); ++i) {
    add(m_choices.GetCommandId(i), kPushButton, m_choices.GetLabel(i), OoRect{12, y, 12 + w, y + kButtonHeight},
        m_choices.GetValue(i));
    y += kButtonHeight;
  }
  if (!m_residualPage) {
    add(kDiagSortGroup, kGroupBox, "Sort by", OoRect{6, y + 1, w + 18, y + 69});
    add(kDiagSortColumnList, kDropList, "", OoRect{12, y + 18, 12 + w, y + 38});
    add(kDiagSortDirectionList, kDropList, "", OoRect{12, y + 42, 12 + w, y + 62});
    // The sort box is 68 high but moves y by only 20, because the option and colour-by rows that
    // overlap it are hidden while it is shown. With factors and five buttons the box ends at 199
    // and Clear Points starts at 201.
    y += 20;
  }
  y += kGap;
  const OoRect text{2, y + 2, 44, y + 22};
  const OoRect list{48, y - 2, 123, y + 18};
  if (m_data.hasFactors) {
    if (m_residualPage) {
      add(kDiagFactorLabel, kRightText, "Factor", text);
      add(kDiagFactorList, kDropList, "", list);
      y += 23;
    } else if (GroupsVaried()) {
      add(kDiagSourceLabel, kRightText, "Source", text);
      add(kDiagTypeLabel, kRightText, "Type", text);
      add(kDiagSourceList, kDropList, "", list);
      // Shares its rectangle with the source list, as its label does with the source label;
      // UpdateControls shows the two pairs for different graph types.
      add(kDiagCovarianceList, kDropList, "", list);
      y += 23;
    } else {
      add(kDiagTermLabel, kRightText, "Term", text);
      add(kDiagTermList, kDropList, "", list);
      y += 23;
    }
  }
  add(kDiagColorByLabel, kRightText, "Color by:", OoRect{2, y + 2, 46, y + 22});
  add(kDiagColorByList, kDropList, "", OoRect{48, y - 2, 133, y + 18});
  y += 23;
  add(kDiagClearPoints, kPushButton, " Clear Points", OoRect{12, y, 12 + w, y + kButtonHeight}, kClearPointsIcon);
  y += 25;
  if (!m_popOut) {
    add(kDiagPopOut, kPushButton, " Pop-Out View", OoRect{12, y, 12 + w, y + kButtonHeight}, kPopOutIcon);
    y += kButtonHeight;
  }
  m_pageSize = OoSize{25 + w, y + 10};
}

bool OoDiagDialog::GroupsVaried() const { return m_data.groupsVary; }

void OoDiagDialog::AttachControls() {
  OoToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr) return;
  if (OoWnd* window = OoWnd::FromPeer(page)) SizeWindowTo(*window, m_pageSize);
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  for (const Control& c : m_layout) {
    OoWnd* control = nullptr;
    switch (c.kind) {
      case kDropList:
        control = factory.CreateDropListBox(page, c.id);
        break;
      case kPushButton:
        control = factory.CreateButton(page, c.id, c.text);
        break;
      case kGroupBox:
        control = factory.CreateGroupBox(page, c.id, c.text);
        break;
      case kRightText:
        control = factory.CreateStaticText(page, c.id, c.text, true);
        break;
    }
    if (control == nullptr) continue;
    OoWindowSpec spec = control->GetSpec();
    spec.id = c.id;
    spec.rect = c.rect;
    if (c.kind != kDropList) spec.text = c.text;
    // A control whose window could not be made is deleted here, because it has not yet entered the
    // controls list. The rest of the page is still built.
    if (control->CreateWnd(&spec) == 0) {
      delete control;
      continue;
    }
    SetWindowFont(*control, font);
    controls.push_back(control);
    if (c.id == kDiagColorByList) {
      std::string names;
      // The list takes its entries as one string parted by bars: columns A and B become "A|B".
      for (std::size_t column = 0; column < m_data.columns.names.size(); ++column) {
        if (column > 0) names += "|";
        names += m_data.columns.names[column];
      }
      control->SetValue(OoPropertyKey("list"), OoValue(names));
    }
    if (m_showIcons && c.kind == kPushButton && c.icon > 0) SetButtonIcon(*control, c.icon);
  }
  // Runs after the loop because it looks controls up by id and skips those it does not find.
  UpdateControls();
}

void OoDiagDialog::UpdateControls() {
  const int t = m_data.GetShownGraphType();
  const bool groups = GroupsVaried();
  // The array type admits only tags of four characters plus the terminator; another length does
  // not compile. Ids this page has not made are passed over, so both pages can use the same calls.
  const auto set = [this](int id, const char(&tag)[5], bool on) {
    if (OoWnd* control = FindControl(id)) control->SetValue(OoPropertyKey(tag), OoValue(Flag(on)));
  };
  set(kDiagFactorList, "show", t == kDiagResVsFactor);
  set(kDiagFactorLabel, "show", t == kDiagResVsFactor);
  set(kDiagDfbetasButton, "show", !m_data.randomModel);
  set(kDiagCovarianceButton, "show", m_data.randomModel);
  if (OoWnd* colorBy = FindControl(kDiagColorByList))
    colorBy->SetValue(OoPropertyKey(0, 0), OoValue(static_cast<std::int32_t>(m_data.colorByColumn)));
  const bool colours = t != kDiagBoxCox && t != kDiagCaseStatistics;
  set(kDiagColorByList, "show", colours);
  set(kDiagColorByLabel, "show", colours);
  set(kDiagTermList, "show", t == kDiagRunsVsDFBETAS);
  set(kDiagTermLabel, "show", t == kDiagRunsVsDFBETAS);
  for (const int id : {kDiagSortColumnList, kDiagSortDirectionList, kDiagSortGroup})
    set(id, "show", t == kDiagCaseStatistics);
  const bool cooks = t == kDiagCooksDistance || t == kDiagCooksDistanceRandom;
  set(kDiagSourceList, "show", groups && m_data.hasExtraStatistic && cooks);
  set(kDiagSourceLabel, "show", groups && m_data.hasExtraStatistic && cooks);
  const bool covariance = t == kDiagCovarianceRatio || t == kDiagCovarianceTrace;
  set(kDiagCovarianceList, "show", groups && covariance);
  set(kDiagTypeLabel, "show", groups && covariance);
  set(kDiagClearPoints, "enab", t != kDiagBoxCox && t != kDiagCaseStatistics);
  // Buttons are matched by position and not by graph type, so a type without a button of its own
  // still presses the button whose type has the same position.
  const int shownPosition = OoDiagGraphData::PositionOfGraphType(t);
  for (const auto& [id, type] : m_buttonTypes)
    if (OoWnd* button = FindControl(id))
      button->SetValue(OoPropertyKey(0, 0), OoValue(Flag(OoDiagGraphData::PositionOfGraphType(type) == shownPosition)));
}

bool OoDiagDialog::SetValue(const OoPropertyKey& key, const OoValue& value) {
  // Refreshes the controls from the graph data on any key, before the base class applies the
  // value.
  UpdateControls();
  return OoToolDialog::SetValue(key, value);
}

void OoDiagDialog::Notify(const OoPropertyKey& key) {
  if (key == OoPropertyKey(kDiagColorByList, 0)) {
    OoValue value;
    // The index is read back from the control through the base class; if that fails, the colour
    // column stays as it was.
    if (OoToolDialog::GetValue(OoPropertyKey(kDiagColorByList, 0), value)) m_data.ChooseColorBy(value.ToInt());
  } else if (key == OoPropertyKey(kPaletteTabStripId, 0)) {
    m_data.residualListActive = m_residualPage ? 1 : 0;
    // Changing the tab brings back the graph at the position kept for this page's list, so each
    // page returns to its own last choice.
    m_data.SetGraphType(m_data.GraphTypeAtPosition(m_residualPage ? m_data.residualListPos : m_data.influenceListPos));
  }
  // Comes last so that whatever the base class does with the notification already finds the new
  // choice in the data.
  OoToolDialog::Notify(key);
}
