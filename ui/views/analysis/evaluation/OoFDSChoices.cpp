/*
 * Edits the settings of a fraction-of-design-space graph through a page of linked controls.
 * DefineLinks ties the controls to fields here and in the shared FDS data; after an edit, Validate
 * checks the value for the control concerned, writes it to the settings and reads it back.
 * FinishValidation then works out which controls are shown or enabled. The changed flag carries
 * the outcome to the page, whose PassOn stays silent when nothing changed.
 */
#include "ui/views/analysis/evaluation/OoFDSChoices.h"

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/text/StringUtils.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "numerics/OoGraphSettingsRecord.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <utility>

namespace {

// Limits for alpha and P. Both lie strictly between 0 and 1, so a typed 0 or 1 is out of range.
constexpr double kLowestProbability = 0.0001;
constexpr double kHighestProbability = 0.9999;

// Builds the single string the list controls are linked to: labels A, B and C become "A|B|C", and
// an empty list gives an empty string.
std::string JoinLabels(const OoChoiceList& list) {
  std::string text;
  for (int i = 0; i < list.Count(); ++i) {
    if (i > 0) text += "|";
    text += list.LabelAt(i);
  }
  return text;
}

// A missing value counts as different whatever is stored, so clearing a field is treated as a
// change.
bool Differs(double value, double stored) { return IsMissing(value) || !IsNearlyEqual(value, stored); }

}  // namespace

OoFDSChoices::OoFDSChoices(std::shared_ptr<FDSGraphData> fds)
    : OoSmartObject("FDS", kFdsChoicesTemplate),
      fdsData(std::move(fds)),
      errorTypeList(JoinLabels(IntervalColumnNames())),
      sidednessList(JoinLabels(SidednessNames())) {
  // Without FDS data the defaults stay, and DefineLinks and Validate return early as well. The
  // member is tested because the parameter has been moved from. Error type and sidedness are not
  // loaded here but by Validate with 0.
  if (!fdsData) return;
  const OoGraphSettingsRecord& settings = fdsData->settings;
  s = settings.GetSigma();
  alpha = GetSignificanceOrDefault(settings);
  scale = settings.GetVarianceScale();
  population = GetToleranceOrDefault(settings);
  fdsData->halfWidth = settings.GetDelta(settings.GetErrorType());
}

OoFDSChoices::~OoFDSChoices() = default;

void OoFDSChoices::DefineLinks(OoControlLinks& links) {
  if (!fdsData) return;
  links.Add({OoPropertyKey(kFdsErrorType, "list"), OoLink(&errorTypeList)});
  links.Add({OoPropertyKey(kFdsErrorType), OoLink(&errorType)});
  links.Add({OoPropertyKey(kFdsSidedness, "list"), OoLink(&sidednessList)});
  links.Add({OoPropertyKey(kFdsSidedness), OoLink(&sidedness)});
  links.Add({OoPropertyKey(kFdsSidedness, "enab"), OoLink(&sidednessEnabled)});
  // The edit and its label share the show and enable links, so they appear and grey out together.
  const auto field = [&links, this](int edit, int label, double* value, int* shown, int* enabled) {
    links.Add({OoPropertyKey(edit), OoLink(value)});
    for (const int id : {edit, label}) {
      links.Add({OoPropertyKey(id, "show"), OoLink(shown)});
      if (enabled != nullptr) links.Add({OoPropertyKey(id, "enab"), OoLink(enabled)});
    }
  };
  // The half width is linked straight into the shared data, unlike s, alpha, P and the scale,
  // which are edited as copies here. A typed value is therefore in the shared data before Validate
  // checks it.
  field(kFdsDeltaEdit, kFdsDeltaLabel, &fdsData->halfWidth, &fdsData->showInterval, nullptr);
  field(kFdsSigmaEdit, kFdsSigmaLabel, &s, &fdsData->showInterval, nullptr);
  field(kFdsAlphaEdit, kFdsAlphaLabel, &alpha, &fdsData->showInterval, nullptr);
  field(kFdsPopulationEdit, kFdsPopulationLabel, &population, &fdsData->showInterval, &populationEnabled);
  field(kFdsScaleEdit, kFdsScaleLabel, &scale, &fdsData->showVariance, nullptr);
}

// The comparison comes after the range check, so it judges the corrected value: if -2 is typed and
// replaced by 1 while 1 is stored, the result is false and nothing is written.
bool OoFDSChoices::CheckPositive(OoControlLinks& links, double& value, double stored) {
  if (!IsMissing(value)) CheckRealInRange(links, value, kOpenLowerBound, kOpenUpperBound);
  return Differs(value, stored);
}

// The second argument is the id of the control that was edited, or 0 to load every field from the
// settings. The changed flag is reset on each call and so describes the latest edit alone.
bool OoFDSChoices::Validate(OoControlLinks& links, int what) {
  if (!fdsData) return true;
  OoGraphSettingsRecord& settings = fdsData->settings;
  changed = false;
  // Set from the preferences on every call, because FinishValidation may overrule it for the
  // tolerance type and the preference must apply again once another type is chosen.
  fdsData->showVariance = GetMathPrefs().GetFlag(OoMathPrefs::kUseVarianceForEvaluation) ? 1 : 0;
  switch (what) {
    case 0:
      s = settings.GetSigma();
      alpha = GetSignificanceOrDefault(settings);
      scale = settings.GetVarianceScale();
      population = GetToleranceOrDefault(settings);
      fdsData->halfWidth = settings.GetDelta(settings.GetErrorType());
      errorType = settings.GetErrorType();
      sidedness = settings.IsOneSided() ? 1 : 0;
      break;
    case kFdsErrorType:
      // Compared before the new type is stored, as afterwards the two would be equal. The half
      // width is then reloaded because each type keeps its own.
      if (errorType != settings.GetErrorType()) changed = true;
      settings.SetErrorType(errorType);
      sidedness = settings.IsOneSided() ? 1 : 0;
      fdsData->halfWidth = settings.GetDelta(settings.GetErrorType());
      break;
    case kFdsSigmaEdit:
      if (CheckPositive(links, s, settings.GetSigma())) {
        settings.SetSigma(s);
        changed = true;
      }
      // Reading back puts the stored value in the field, also when the edit made no difference.
      s = settings.GetSigma();
      break;
    case kFdsDeltaEdit:
      if (CheckPositive(links, fdsData->halfWidth, settings.GetDelta(settings.GetErrorType()))) {
        settings.SetDelta(settings.GetErrorType(), fdsData->halfWidth);
        changed = true;
      }
      break;
    case kFdsScaleEdit:
      if (CheckPositive(links, scale, settings.GetVarianceScale())) {
        settings.SetVarianceScale(scale);
        changed = true;
      }
      scale = settings.GetVarianceScale();
      break;
    case kFdsAlphaEdit:
      if (!IsMissing(alpha)) CheckRealInRange(links, alpha, kLowestProbability, kHighestProbability);
      if (Differs(alpha, GetSignificanceOrDefault(settings))) {
        settings.SetAlpha(alpha);
        changed = true;
      }
      // A cleared alpha is stored as missing, and the field then shows what
      // GetSignificanceOrDefault makes of it.
      alpha = GetSignificanceOrDefault(settings);
      break;
    case kFdsPopulationEdit:
      if (!IsMissing(population)) CheckRealInRange(links, population, kLowestProbability, kHighestProbability);
      if (Differs(population, GetToleranceOrDefault(settings))) {
        settings.SetPopulation(population);
        changed = true;
      }
      population = GetToleranceOrDefault(settings);
      break;
    case kFdsHelpButton:
      ShowPopupHelp(kFdsChoicesTemplate);
      break;
    case kFdsSidedness:
      settings.SetOneSided(sidedness == 1);
      changed = true;
      break;
    default:
      break;
  }
  FinishValidation();
  return true;
}

// The order matters, since showInterval is the opposite of the final showVariance. With the
// variance preference on, Mean gives variance 1, interval 0 and sidedness disabled; Tolerance
// forces variance 0, interval 1, and enables both sidedness and P. Diff never enables sidedness.
void OoFDSChoices::FinishValidation() {
  const OoGraphSettingsRecord& settings = fdsData->settings;
  const int type = settings.GetErrorType();
  if (type == OoGraphSettingsRecord::kTolerance) fdsData->showVariance = 0;
  // The width follows from the settings, so it is worked out again only when one of them was
  // changed.
  if (changed) fdsData->toleranceWidth = settings.GetScaledWidth();
  fdsData->showInterval = fdsData->showVariance != 0 ? 0 : 1;
  sidednessEnabled = type != OoGraphSettingsRecord::kDiff && fdsData->showInterval != 0 ? 1 : 0;
  populationEnabled = type == OoGraphSettingsRecord::kTolerance ? 1 : 0;
}

// The page keeps a reference to the choices, which must outlive it.
OoFDSChoicesDlg::OoFDSChoicesDlg(OoFDSChoices& choices, wxWindow* parent)
    : OoSmartToolPage(choices, parent, kFdsChoicesTemplate), m_choices(choices) {}

void OoFDSChoicesDlg::PassOn(const OoPropertyKey& key) {
  // Relies on Validate having run for this edit. Loading the fields or pressing Help leaves the
  // flag false, so neither makes the view rebuild its graph.
  if (m_choices.changed) OoSmartToolPage::PassOn(key);
}

OoFDSChoicesDlg* NewFDSChoicesDialog(OoFDSChoices& choices, wxWindow* parent) {
  return new OoFDSChoicesDlg(choices, parent);
}
