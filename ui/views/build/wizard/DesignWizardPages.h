#pragma once
// The six pages of the Design Wizard, in the order the sheet holds them:
// purpose (template 5451), nature of the study (5446), mixture components
// (5453), hard-to-change factors (5448), factor types (5449), factors and
// runs (5450). Each answer button stores its code in the shared
// DesignChoices, replaces the info text and sets the wizard buttons.
#include "builders/plans/WizardDesignOption.h"
#include "ui/views/build/wizard/OoBuildBasePage.h"

#include <string>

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

// A page of answer buttons: the checked button's id is the answer.
class OoBuildChoicePage : public OoBuildBasePage {
 public:
  using OoBuildBasePage::OoBuildBasePage;
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  bool OnSetActive() override;

 protected:
  // The answer buttons in code order (code = index).
  virtual std::vector<int> AnswerButtons() const = 0;
  virtual int& Answer() = 0;
  virtual int Unanswered() const = 0;
  virtual std::string Question() const = 0;
  virtual std::string InfoFor(int answer) const = 0;
  virtual void UpdateButtons() = 0;
  void Refresh();

  int checkedButton = kWizardNothingChosen;
};

class OoBuildPurpose : public OoBuildChoicePage {
 public:
  explicit OoBuildPurpose(std::shared_ptr<DesignChoices> choices);
  void RecordAnswer() override;
  bool OnSetActive() override;

 protected:
  std::vector<int> AnswerButtons() const override;
  int& Answer() override;
  int Unanswered() const override { return 3; }
  std::string Question() const override;
  std::string InfoFor(int answer) const override;
  void UpdateButtons() override;
  int NextPage() override { return kWizardNatureTemplate; }
};

class OoBuildNatureOfResponse : public OoBuildChoicePage {
 public:
  explicit OoBuildNatureOfResponse(std::shared_ptr<DesignChoices> choices);
  void RecordAnswer() override;

 protected:
  std::vector<int> AnswerButtons() const override;
  int& Answer() override;
  int Unanswered() const override { return 3; }
  std::string Question() const override;
  std::string InfoFor(int answer) const override;
  void UpdateButtons() override;
  int NextPage() override;
};

class OoBuildRestriction : public OoBuildChoicePage {
 public:
  explicit OoBuildRestriction(std::shared_ptr<DesignChoices> choices);
  void RecordAnswer() override;

 protected:
  std::vector<int> AnswerButtons() const override;
  int& Answer() override;
  int Unanswered() const override { return 2; }
  std::string Question() const override;
  std::string InfoFor(int answer) const override;
  void UpdateButtons() override;
  int NextPage() override { return kWizardFactorTypesTemplate; }
};

class OoBuildTypesOfFactors : public OoBuildChoicePage {
 public:
  explicit OoBuildTypesOfFactors(std::shared_ptr<DesignChoices> choices);
  void RecordAnswer() override;

 protected:
  std::vector<int> AnswerButtons() const override;
  int& Answer() override;
  int Unanswered() const override { return 4; }
  std::string Question() const override;
  std::string InfoFor(int answer) const override;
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
