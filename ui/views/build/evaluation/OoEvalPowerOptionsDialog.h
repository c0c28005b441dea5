#pragma once
// OoEvalPowerOptionsDialog: the "Evaluation Power Options" page (template
// 35050), the power inputs of one response of a design evaluation: its type
// (continuous, or proportion where the design allows it), delta and sigma,
// for a proportion the samples per run, the average proportion p-bar and the
// run-to-run variation with the approximation methods averaged, and the
// signal/noise ratio they give, shown again after every accepted change.
// Every field is checked as it changes and all of them on OK; a refused
// change keeps the old value and shows why. The type can be changed only for
// "Design Only". The page edits a copy of the caller's power inputs.
#include "analysis/power/OoResponsePowerSpec.h"
#include "ui/views/build/evaluation/OoPowerOptionsDialog.h"

#include <optional>
#include <string>

inline constexpr int kEvalPowerOptionsTemplate = 35050;
inline constexpr int kEvalPowerTypeCombo = 35055;
inline constexpr int kEvalPowerTypeLabel = 35057;
inline constexpr int kEvalPowerDeltaEdit = 35059;
inline constexpr int kEvalPowerSigmaEdit = 35063;
inline constexpr int kEvalPowerSamplesEdit = 35067;
inline constexpr int kEvalPowerSamplesLabel = 35069;
inline constexpr int kEvalPowerPBarEdit = 35071;
inline constexpr int kEvalPowerPBarLabel = 35073;
inline constexpr int kEvalPowerVariationEdit = 35075;
inline constexpr int kEvalPowerVariationLabel = 35077;
inline constexpr int kEvalPowerSignalEdit = 35079;
inline constexpr int kEvalPowerResponseEdit = 35083;
inline constexpr int kEvalPowerMethodsGroup = 1260;
inline constexpr int kEvalPowerNote = 1262;

// The response name that stands for the design without a chosen response.
inline constexpr const char* kDesignOnlyResponse = "Design Only";

class OoEvalPowerOptionsDialog : public OoPowerOptionsDialog {
 public:
  // proportionsAllowed: the design may have proportion responses (not a
  // randomized design); otherwise only "Continuous" is offered, with a note.
  OoEvalPowerOptionsDialog(const OoResponsePowerSpec& spec, const std::string& responseName, bool proportionsAllowed);

  // The power inputs as edited.
  const OoResponsePowerSpec& GetPowerOptions() const { return m_spec; }

  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

  // The fields as shown (the missing value where none).
  double GetSignalToNoise() const { return signalToNoise; }
  int GetTypeIndex() const { return typeIndex; }

 private:
  void LoadFromSpec();
  // The check of one field; false, with the message queued, when it fails.
  bool CheckField(int control);
  bool CheckDelta();
  bool CheckSigma();
  bool CheckSamples();
  bool CheckPBar();
  bool CheckRunVariation();
  bool CheckOK();
  void StoreIntoSpec();
  bool IsProportion() const { return typeIndex == 1; }

  OoResponsePowerSpec m_spec;
  double delta = kMissingValue;
  double sigma = kMissingValue;
  int samplesPerRun = kMissingInt;
  double pBar = kMissingValue;
  double signalToNoise = kMissingValue;
  double runVariation = kMissingValue;
  int deltaEnabled = 1;
  int sigmaEnabled = 1;
  int samplesEnabled = 1;
  int pBarEnabled = 1;
  int variationEnabled = 1;
  std::string typeList;
  int typeIndex = 0;
  int proportionShown = 1;
  std::string responseName;
  int designOnly = 0;
  std::string note;
  int noteShown = 0;
  bool m_proportionsAllowed = false;
};

// The sheet (no caption) with the page over a copy of spec: the inputs as
// edited when it ends with OK, else none.
std::optional<OoResponsePowerSpec> RunEvalPowerOptions(wxWindow* parent, const OoResponsePowerSpec& spec,
                                                       const std::string& responseName, bool proportionsAllowed);
