/*
 * Fills the setup from the math preferences and converts run ids to and from text.
 */
#include "reports/optimization/PredictionSetup.h"

#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoMathPrefs.h"

PredictionSetup::PredictionSetup() {
  LoadMathDefaults();
  // Must follow the load, or it would keep its initial 0.05 instead of the preferred level.
  confirmationAlpha = alpha;
  n = 1;
  sideChoices = "Lower only|Upper only|Two-sided";
}

void PredictionSetup::LoadMathDefaults() {
  alpha = OoMathPrefs::GetSignificanceThreshold();
  if (!sideChosen) side = ReadIntervalBoundPref();
  toleranceProportion = OoMathPrefs::GetToleranceLevel();
  secondOrder = GetMathPrefs().GetFlag(OoMathPrefs::kUse2ndOrderPOE) ? 1 : 0;
}

void PredictionSetup::SetRunId(int id) { runIdText = id < 0 ? std::string() : std::to_string(id); }

// An id of -5 is stored as empty text and so reads back as -1.
int PredictionSetup::GetRunId() const { return runIdText.empty() ? -1 : OoValue(runIdText).ToInt(); }

// Ids 3 and 7 become "3|7".
void PredictionSetup::SetRunIdChoices(const std::vector<int>& ids) {
  OoStringArray texts;
  for (int id : ids) texts.push_back(std::to_string(id));
  runIdChoices = texts.JoinBar();
}
