/*
 * Gives the wizard's pages their shared look and their movement between pages. On opening, the
 * base dialog comes first, then fonts and remark colours. Each activation rebuilds the tracker
 * text from the shared choices. Next and Finish go through the page's own RecordAnswer, while Back
 * shortens the same answer path, so the tracker follows the user in both directions.
 */
#include "ui/views/build/wizard/OoBuildBasePage.h"

#include "foundation/values/OoColor.h"
#include "preferences/groups/OoColorPrefs.h"
#include "ui/toolkit/windows/ControlAppearance.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"

#include <utility>

namespace {
constexpr int kOverBudgetText = 7826;
constexpr int kInsufficientText = 7827;
constexpr int kRemarkText = 7828;
constexpr const char* kWizardFace = "Arial";
}  // namespace

OoBuildBasePage::OoBuildBasePage(std::shared_ptr<DesignChoices> choices, int templateId, int backTemplateId)
    : OoSmartPage("Design Wizard", templateId), m_choices(std::move(choices)), m_backTemplateId(backTemplateId) {}

bool OoBuildBasePage::OnInitDialog() {
  if (!OoSmartPage::OnInitDialog()) return false;
  SetControlFont(kWizardQuestion, 16, true);
  SetControlFont(kWizardInfo, 14, false);
  SetControlFont(kWizardTracker, 14, false);
  // The remarks: red for the two warnings, the highlight colour for the third.
  ::SetControlTextColor(FindControl(kOverBudgetText), StandardColor(5));
  ::SetControlTextColor(FindControl(kInsufficientText), StandardColor(5));
  ::SetControlTextColor(FindControl(kRemarkText), GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor));
  return true;
}

bool OoBuildBasePage::OnSetActive() {
  // The link holds a pointer to m_tracker, so the text must be renewed before WriteControls sends
  // it to the control.
  m_tracker = m_choices->TrackerText();
  links.WriteControls(kWizardTracker);
  return true;
}

int OoBuildBasePage::OnWizardBack() {
  // An empty path is left alone, because pop_back on an empty container is undefined.
  if (!m_choices->answerPath.empty()) m_choices->answerPath.pop_back();
  return m_backTemplateId;
}

int OoBuildBasePage::OnWizardNext() {
  const int next = NextPage();
  // Staying on the page must not record anything, or repeated presses of Next would append
  // repeated answers.
  if (next == -1) return -1;
  RecordAnswer();
  return next;
}

bool OoBuildBasePage::OnWizardFinish() {
  RecordAnswer();
  return true;
}

void OoBuildBasePage::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kWizardTracker), OoLink(&m_tracker)});
}

void OoBuildBasePage::SetButtons(OoWizardButtons buttons) {
  // m_sheet is null until SetSheet is called; until then button requests are dropped.
  if (m_sheet != nullptr) m_sheet->SetWizardButtons(buttons);
}

void OoBuildBasePage::SetText(int controlId, const std::string& text) {
  SetWrappedStaticText(FindControl(controlId), text);
}

void OoBuildBasePage::ShowControl(int controlId, bool shown) { ::ShowControl(FindControl(controlId), shown); }

void OoBuildBasePage::SetIcon(int controlId, int iconId) { ShowIconOverControl(*this, controlId, iconId); }

void OoBuildBasePage::SetControlFont(int controlId, int points, bool bold) {
  // The wizard's sizes are pixel heights.
  ::SetControlFont(FindControl(controlId), kWizardFace, points, bold);
}
