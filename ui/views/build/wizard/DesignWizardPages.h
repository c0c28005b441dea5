#pragma once
// The six pages of the Design Wizard, in the order the sheet holds them:
// purpose (template 5451), nature of the study (5446), mixture components
// (5453), hard-to-change factors (5448), factor types (5449), factors and
// runs (5450). Each answer button stores its code in the shared
// DesignChoices, replaces the info text and sets the wizard buttons.
#include "builders/plans/WizardDesignOption.h"
#include "ui/views/build/wizard/OoBuildBasePage.h"

#include <string>
#include <vector>

inline constexpr int kWizardPurposeTemplate = 5451;
inline constexpr int kWizardNatureTemplate = 5446;
inline constexpr int kWizardComponentsTemplate = 5453;
inline constexpr int kWizardRestrictionTemplate = 5448;
inline constexpr int kWizardFactorTypesTemplate = 5449;
inline constexpr int kWizardRunsTemplate = 5450;

// Answer buttons and lists.
inline constexpr int kWizardScreening = 7796;
inline constexpr int kWizardCharacterization = 7818;
inline constexpr int kWizardOptimization = 7797;
inline constexpr int kWizardMixture = 7801;
inline constexpr int kWizardFactorialRsm = 7802;
inline constexpr int kWizardCombined = 7803;
inline constexpr int kWizardHtcYes = 7799;
inline constexpr int kWizardHtcNo = 7798;
inline constexpr int kWizardAllNumeric = 7806;
inline constexpr int kWizardNumericDiscrete = 7817;
inline constexpr int kWizardAllCategoric = 7807;
inline constexpr int kWizardNumericCategoric = 7808;
inline constexpr int kWizardCountList = 7810;  // components, or factors
inline constexpr int kWizardRunList = 7809;
inline constexpr int kWizardRangeText = 7815;
inline constexpr int kWizardGuidance = 7814;
inline constexpr int kWizardRecommendedButton = 7819;
inline constexpr int kWizardAlternativeButton = 7820;
inline constexpr int kWizardAlternativeInfo = 7821;  // also the purpose page's small print
inline constexpr int kWizardAlternativeIcon = 7822;
inline constexpr int kWizardRecommendedCaption = 7823;
inline constexpr int kWizardAlternativeCaption = 7824;
inline constexpr int kWizardOverBudget = 7826;
inline constexpr int kWizardInsufficient = 7827;
inline constexpr int kWizardRemark = 7828;
// A hidden button of every page's group, checked while nothing is chosen (a
// group of the toolkit always has one button checked).
inline constexpr int kWizardNothingChosen = 7830;

// What a page of answer buttons asks and where it keeps the answer.
struct OoChoicePageAnswers {
  // The answer buttons in code order (code = index).
  std::vector<int> buttons;
  int DesignChoices::*answer = nullptr;
  std::string question;
  // The info text of an answer code (or of the unanswered code).
  std::string (*info)(int answer) = nullptr;
  // The tracker's text of an answer code (empty when unanswered).
  std::string (*answerText)(int answer) = nullptr;
};

// A page of answer buttons: the checked button's id is the answer. The pages
// differ only in their wizard buttons and the page Next goes to.
class OoBuildChoicePage : public OoBuildBasePage {
 public:
  OoBuildChoicePage(std::shared_ptr<DesignChoices> choices, int templateId, int backTemplateId,
                    OoChoicePageAnswers answers);
  void RecordAnswer() override;
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  bool OnSetActive() override;

 protected:
  virtual void UpdateButtons() = 0;

 private:
  int& Answer();
  void Refresh();

  OoChoicePageAnswers m_answers;
  int checkedButton = kWizardNothingChosen;
};

class OoBuildPurpose : public OoBuildChoicePage {
 public:
  explicit OoBuildPurpose(std::shared_ptr<DesignChoices> choices);
  bool OnSetActive() override;

 protected:
  void UpdateButtons() override;
  int NextPage() override { return kWizardNatureTemplate; }
};

class OoBuildNatureOfResponse : public OoBuildChoicePage {
 public:
  explicit OoBuildNatureOfResponse(std::shared_ptr<DesignChoices> choices);

 protected:
  void UpdateButtons() override;
  int NextPage() override;
};

class OoBuildRestriction : public OoBuildChoicePage {
 public:
  explicit OoBuildRestriction(std::shared_ptr<DesignChoices> choices);

 protected:
  void UpdateButtons() override;
  int NextPage() override { return kWizardFactorTypesTemplate; }
};

class OoBuildTypesOfFactors : public OoBuildChoicePage {
 public:
  explicit OoBuildTypesOfFactors(std::shared_ptr<DesignChoices> choices);

 protected:
  void UpdateButtons() override;
  int NextPage() override;
};

class OoBuildNumComponents : public OoBuildBasePage {
 public:
  explicit OoBuildNumComponents(std::shared_ptr<DesignChoices> choices);
  void RecordAnswer() override;
  bool OnSetActive() override;
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

 private:
  void Refresh();
  std::string m_rangeText;
  std::string m_list;
  int m_low = 2;
  int m_high = 24;
  int m_selection = -1;
  int m_purposeSeen = -1;
};

class OoBuildNumberOfRuns : public OoBuildBasePage {
 public:
  explicit OoBuildNumberOfRuns(std::shared_ptr<DesignChoices> choices);
  void RecordAnswer() override;
  bool OnSetActive() override;
  // Copies the selected option into the answers first.
  bool OnWizardFinish() override;
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

  const WizardDesignOption& GetRecommended() const { return m_recommended; }
  const WizardDesignOption& GetAlternative() const { return m_alternative; }
  // -1 none, 0 the recommended design, 1 the alternative.
  int GetSelected() const { return m_selected; }

 private:
  void Update();
  std::string m_factorList;
  std::string m_runList;
  int m_factorSelection = -1;
  int m_runSelection = -1;
  int m_optionButton = kWizardNothingChosen;
  WizardDesignOption m_recommended;
  WizardDesignOption m_alternative;
  int m_selected = -1;
};
