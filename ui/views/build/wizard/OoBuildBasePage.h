#pragma once
// OoBuildBasePage: a page of the Design Wizard. Every page shows its question
// (7813), an info text (7811) and the answer tracker (7825: the answers so
// far, each followed by "  >  "), and shares one DesignChoices with the
// others. Leaving forward (Next, Finish) records the page's answer; Back
// takes the last answer off again and returns to the page's Back target.
// Texts 7826 and 7827 are drawn in red, 7828 in the highlight colour.
#include "ui/toolkit/dialogs/OoSmartPage.h"
#include "ui/views/build/wizard/DesignChoices.h"

#include <memory>
#include <string>

class OoPropertySheet;
enum class OoWizardButtons;

// Controls of the wizard's pages.
inline constexpr int kWizardInfo = 7811;
inline constexpr int kWizardIcon = 7812;
inline constexpr int kWizardQuestion = 7813;
inline constexpr int kWizardTracker = 7825;

class OoBuildBasePage : public OoSmartPage {
 public:
  OoBuildBasePage(std::shared_ptr<DesignChoices> choices, int templateId, int backTemplateId);

  // The sheet whose buttons the page sets (not owned).
  void SetSheet(OoPropertySheet* sheet) { m_sheet = sheet; }

  // Appends this page's answer to the answer path (nothing when unanswered).
  virtual void RecordAnswer() = 0;

  bool OnInitDialog() override;
  // Shows the tracker; pages then set their texts and buttons.
  bool OnSetActive() override;
  // Takes the last answer off; goes to the Back target.
  int OnWizardBack() override;
  // Records the answer; the next page is the page's own choice (NextPage).
  int OnWizardNext() override;
  bool OnWizardFinish() override;
  void DefineLinks(OoControlLinks& links) override;

  const std::shared_ptr<DesignChoices>& GetChoices() const { return m_choices; }
  const std::string& GetTrackerText() const { return m_tracker; }

 protected:
  // The template id Next goes to; -1 stays.
  virtual int NextPage() { return -1; }
  void SetButtons(OoWizardButtons buttons);
  // A static's text, wrapped to its width.
  void SetText(int controlId, const std::string& text);
  void ShowControl(int controlId, bool shown);
  // The icon resource over the control (0: none).
  void SetIcon(int controlId, int iconId);
  // Fonts of the wizard: the question, option captions, answers and texts,
  // the small print.
  void SetControlFont(int controlId, int points, bool bold);

  std::string infoText = "Uninitialized";

 private:
  std::shared_ptr<DesignChoices> m_choices;
  int m_backTemplateId = 0;
  std::string m_tracker;
  OoPropertySheet* m_sheet = nullptr;
};
