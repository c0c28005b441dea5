#pragma once
// The pages of the Simulation wizard, each over the one simulation the wizard
// edits (shared through OoSimWizardState): the choice of the simulation type
// (templates 5428, or 35100 for a simulation to edit), the factors without a
// design (5430), the equation with its
// codings (5280), the noise and its limits (5429), the transformation (5432)
// and the last page that saves the simulation file (5431). Each page sets the
// sheet's buttons when it becomes active and checks its fields when it is
// left with Next or Finish (SimulationPageRules.h).
#include "model/functions/OoMuCompModel.h"
#include "model/space/OoModelSpace.h"
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <memory>
#include <string>

class OoDesign;
class OoPropertySheet;
class OoSimFactorEdit;
class OoSimFactorTable;
class OoSimulation;
enum class OoWizardButtons;

inline constexpr int kSimChoiceTemplate = 5428;
inline constexpr int kSimEditChoiceTemplate = 35100;
inline constexpr int kSimFactorsTemplate = 5430;
inline constexpr int kSimEquationTemplate = 5280;
inline constexpr int kSimDataTemplate = 5429;
inline constexpr int kSimTransformTemplate = 5432;
inline constexpr int kSimSaveTemplate = 5431;

// Controls of the pages.
inline constexpr int kSimLoadButton = 1065;
inline constexpr int kSimSimulateButton = 117;
inline constexpr int kSimEquationOnlyButton = 118;
inline constexpr int kSimSimulateText = 120;
inline constexpr int kSimEquationOnlyText = 121;
inline constexpr int kSimFactorCount = 103;
inline constexpr int kSimFactorGridPlace = 1051;
inline constexpr int kSimResponseName = 105;
inline constexpr int kSimResponseUnits = 106;
inline constexpr int kSimProcessCoding = 1040;
inline constexpr int kSimMixtureCoding = 1041;
inline constexpr int kSimEquationText = 1038;
inline constexpr int kSimRandomModelButton = 119;
inline constexpr int kSimStdDev = 107;
inline constexpr int kSimSignificantDigits = 112;
inline constexpr int kSimVarianceRatio = 116;
inline constexpr int kSimLowBound = 113;
inline constexpr int kSimHighBound = 114;
inline constexpr int kSimFirstTransformButton = 35000;
inline constexpr int kSimLastTransformButton = 35008;
inline constexpr int kSimTransformPicture = 102;
inline constexpr int kSimFirstParameter = 103;
inline constexpr int kSimSecondParameter = 104;
inline constexpr int kSimFirstParameterLabel = 105;
inline constexpr int kSimSecondParameterLabel = 106;
inline constexpr int kSimSaveButton = 1066;

// What the pages share: the design (null: none), the simulation edited, the
// response's index (-1: none) and the sheet whose buttons they set.
struct OoSimWizardState {
  const OoDesign* design = nullptr;
  OoSimulation* simulation = nullptr;
  int response = -1;
  OoPropertySheet* sheet = nullptr;
};

class OoSimPage : public OoSmartPage {
 public:
  OoSimPage(std::shared_ptr<OoSimWizardState> state, std::string title, int templateId);

 protected:
  OoSimulation& Sim() const { return *m_state->simulation; }
  const OoSimWizardState& State() const { return *m_state; }
  void SetButtons(OoWizardButtons set) const;
  // The control's font: the ControlFont preference, bold or enlarged.
  void UseControlFont(int controlId, int enlarge, bool bold);

 private:
  std::shared_ptr<OoSimWizardState> m_state;
};

class OoSimChoice : public OoSimPage {
 public:
  OoSimChoice(std::shared_ptr<OoSimWizardState> state, int templateId);
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  int OnWizardNext() override;

  int checkedButton = kSimLoadButton;

 private:
  // The open-file dialog and the load; true when the wizard goes on.
  bool LoadFromFile();
  int m_equationOnlyEnabled = 0;
};

// The factors of a simulation without a design: their count and, in the
// grid over the static 1051, each factor's type and level count.
class OoSimEditMetaData : public OoSimPage {
 public:
  explicit OoSimEditMetaData(std::shared_ptr<OoSimWizardState> state);
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  void AttachControls() override;
  bool OnSetActive() override;

  OoSimFactorEdit* GetGrid() const { return m_grid; }
  const std::shared_ptr<OoSimFactorTable>& GetTable() const { return m_table; }

 private:
  void Refill();
  bool ChangeCount(int count);
  std::string m_countList;
  int m_countIndex = -1;
  std::shared_ptr<OoSimFactorTable> m_table;
  OoSimFactorEdit* m_grid = nullptr;
};

class OoSimEditEquation : public OoSimPage {
 public:
  explicit OoSimEditEquation(std::shared_ptr<OoSimWizardState> state);
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;

  std::string equationText;
  int processIndex = 0;
  int mixtureIndex = 0;

 private:
  void GenerateRandomModel();
  bool CheckOnLeaving();
  std::string m_processList;
  std::string m_mixtureList;
  OoModelSpace m_space;
  std::unique_ptr<OoMuCompModel> m_model;
};

class OoSimEditData : public OoSimPage {
 public:
  explicit OoSimEditData(std::shared_ptr<OoSimWizardState> state);
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  bool OnSetActive() override;
};

class OoSimEditTransform : public OoSimPage {
 public:
  explicit OoSimEditTransform(std::shared_ptr<OoSimWizardState> state);
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  bool OnSetActive() override;

 private:
  void Derive();
  int m_checkedButton = kSimFirstTransformButton;
  int m_pictureId = 1000;
  std::string m_firstLabel;
  std::string m_secondLabel;
  int m_firstShown = 0;
  int m_secondShown = 0;
  std::string m_numberFormat = "0.000";
};

class OoSimSave : public OoSimPage {
 public:
  explicit OoSimSave(std::shared_ptr<OoSimWizardState> state);
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  bool OnSetActive() override;

 private:
  int m_saveShown = 1;
};

// The save-file dialog of a simulation file over its default name; true when
// the file was written. A failed write shows message 313 with the path.
bool SaveSimulationWithDialog(OoSimulation& simulation);
