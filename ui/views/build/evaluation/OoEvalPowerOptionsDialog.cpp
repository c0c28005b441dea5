/*
 * Edits one response's power inputs through members linked to the controls. LoadFromSpec fills the
 * members from the record that belongs to the spec's response type and sets which fields are
 * enabled. After a change, Validate checks the field concerned, and StoreIntoSpec then writes the
 * members back and renews the signal/noise ratio. Because the spec's type decides which record is
 * loaded, it has to be set before a load.
 */
#include "ui/views/build/evaluation/OoEvalPowerOptionsDialog.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"

#include <algorithm>

namespace {

constexpr const char* kNoZeroText = "Invalid data: Missing, negative, or zero values not allowed.";
constexpr const char* kNoNegativeText = "Missing or negative data not allowed.";
constexpr const char* kSamplesText = "Integer must be 1 or greater.";
constexpr const char* kFdsNote = "Note: Currently FDS is unavailable for proportion responses.";
constexpr const char* kRandomizedNote = "Note: Proportion response type is unavailable for randomized designs.";

// A plain text as a warning.
bool Refuse(const char* text) {
  // Returns false so that a check can queue its message and fail in one expression.
  QueueMessage(kMsgMissingResponseValues, text);
  return false;
}

bool PositiveOrRefuse(double x) { return !IsMissing(x) && x > 0.0 ? true : Refuse(kNoZeroText); }

}  // namespace

OoEvalPowerOptionsDialog::OoEvalPowerOptionsDialog(const OoResponsePowerSpec& spec, const std::string& name,
                                                   bool proportionsAllowed)
    : OoPowerOptionsDialog(kEvalPowerOptionsTemplate),
      m_spec(spec),
      responseName(name),
      designOnly(name == kDesignOnlyResponse ? 1 : 0),
      m_proportionsAllowed(proportionsAllowed) {
  // Loading comes first because IsProportion reads typeIndex, which is set there.
  LoadFromSpec();
  note = kFdsNote;
  typeList = "Continuous";
  if (proportionsAllowed) {
    typeList += "|Proportion";
  } else {
    note = kRandomizedNote;
    noteShown = 1;
    // Without proportions the inputs are those of a continuous response.
    if (IsProportion()) {
      // The type is changed in the page's own copy, and the second load then replaces the
      // proportion inputs by the continuous record.
      m_spec.SetResponseType(kResponseContinuous);
      LoadFromSpec();
    }
  }
  methodsEnabled = proportionsAllowed && IsProportion() ? 1 : 0;
}

// Fields that do not belong to the loaded type are disabled and set to the missing value, so no
// number of the other type stays on the page.
void OoEvalPowerOptionsDialog::LoadFromSpec() {
  if (m_spec.GetResponseType() == kResponseProportion) {
    const vqx::ProportionSNR& record = m_spec.GetProportionSNR();
    proportionShown = 1;
    deltaEnabled = pBarEnabled = samplesEnabled = variationEnabled = 1;
    sigmaEnabled = 0;
    noteShown = 1;
    delta = record.GetDifference();
    pBar = record.GetPBar();
    samplesPerRun = record.GetSamplesPerRun();
    runVariation = record.GetRunVariation();
    signalToNoise = record.GetRatio();
    sigma = kMissingValue;
    SetUsesNormal(record.GetUseNormal());
    SetUsesArcsine(record.GetUseArcsine());
    SetUsesLogit(record.GetUseLogit());
    // The index is the position in typeList: 0 for "Continuous", 1 for "Proportion".
    typeIndex = 1;
    return;
  }
  const vqx::ContinuousSNR& record = m_spec.GetContinuousSNR();
  deltaEnabled = sigmaEnabled = 1;
  samplesEnabled = pBarEnabled = variationEnabled = 0;
  // For a continuous response the note appears only where proportions are ruled out, since the
  // other note concerns proportion responses.
  noteShown = m_proportionsAllowed ? 0 : 1;
  delta = record.GetDelta();
  sigma = record.GetSigma();
  signalToNoise = record.GetRatio();
  samplesPerRun = kMissingInt;
  pBar = kMissingValue;
  runVariation = kMissingValue;
  typeIndex = 0;
}

void OoEvalPowerOptionsDialog::DefineLinks(OoControlLinks& links) {
  // The base class links the method boxes' visibility to methodsShown, so it takes the current
  // value before those links are made.
  methodsShown = proportionShown;
  OoPowerOptionsDialog::DefineLinks(links);
  links.Add({OoPropertyKey(kEvalPowerDeltaEdit), OoLink(&delta)});
  links.Add({OoPropertyKey(kEvalPowerDeltaEdit, "enab"), OoLink(&deltaEnabled)});
  links.Add({OoPropertyKey(kEvalPowerSigmaEdit), OoLink(&sigma)});
  links.Add({OoPropertyKey(kEvalPowerSigmaEdit, "enab"), OoLink(&sigmaEnabled)});
  links.Add({OoPropertyKey(kEvalPowerSignalEdit), OoLink(&signalToNoise)});
  links.Add({OoPropertyKey(kEvalPowerPBarEdit), OoLink(&pBar)});
  links.Add({OoPropertyKey(kEvalPowerPBarEdit, "enab"), OoLink(&pBarEnabled)});
  links.Add({OoPropertyKey(kEvalPowerPBarEdit, "show"), OoLink(&proportionShown)});
  links.Add({OoPropertyKey(kEvalPowerPBarLabel, "show"), OoLink(&proportionShown)});
  links.Add({OoPropertyKey(kEvalPowerNote), OoLink(&note)});
  links.Add({OoPropertyKey(kEvalPowerNote, "show"), OoLink(&noteShown)});
  links.Add({OoPropertyKey(kEvalPowerVariationEdit), OoLink(&runVariation)});
  links.Add({OoPropertyKey(kEvalPowerVariationEdit, "enab"), OoLink(&variationEnabled)});
  links.Add({OoPropertyKey(kEvalPowerVariationEdit, "show"), OoLink(&proportionShown)});
  links.Add({OoPropertyKey(kEvalPowerVariationLabel, "show"), OoLink(&proportionShown)});
  links.Add({OoPropertyKey(kEvalPowerSamplesEdit), OoLink(&samplesPerRun)});
  links.Add({OoPropertyKey(kEvalPowerSamplesEdit, "enab"), OoLink(&samplesEnabled)});
  links.Add({OoPropertyKey(kEvalPowerSamplesEdit, "show"), OoLink(&proportionShown)});
  links.Add({OoPropertyKey(kEvalPowerSamplesLabel, "show"), OoLink(&proportionShown)});
  // The list first, so that the index selects among its entries.
  links.Add({OoPropertyKey(kEvalPowerTypeCombo, "list"), OoLink(&typeList)});
  links.Add({OoPropertyKey(kEvalPowerTypeCombo), OoLink(&typeIndex)});
  links.Add({OoPropertyKey(kEvalPowerTypeCombo, "show"), OoLink(&proportionShown)});
  links.Add({OoPropertyKey(kEvalPowerTypeLabel, "show"), OoLink(&proportionShown)});
  // The flag doubles as the enabled state: it is 1 only for the "Design Only" name, and for any
  // other response the type is fixed.
  links.Add({OoPropertyKey(kEvalPowerTypeCombo, "enab"), OoLink(&designOnly)});
  links.Add({OoPropertyKey(kEvalPowerMethodsGroup, "show"), OoLink(&proportionShown)});
  links.Add({OoPropertyKey(kEvalPowerResponseEdit), OoLink(&responseName)});
}

bool OoEvalPowerOptionsDialog::CheckDelta() {
  if (!PositiveOrRefuse(delta)) return false;
  if (!IsProportion()) return true;
  if (delta >= 1.0) {
    QueueMessage(kMsgValueOutsideExclusiveInterval, "Signal", delta, 0.0, 1.0);
    return false;
  }
  // For a proportion, delta is the distance between two proportions centred on p-bar, and both
  // must lie strictly between 0 and 1. With p-bar 0.3, a delta of 0.5 gives 0.05 and 0.55 and
  // passes; 0.7 gives -0.05 and is refused, with 2 * min(0.3, 0.7) = 0.6 reported as the upper
  // limit.
  const double half = delta / 2.0;
  if (pBar + half >= 1.0 || pBar - half <= 0.0) {
    QueueMessage(kMsgDependentValueOutOfRange, "Proportion", pBar, "Delta", delta, 0.0,
                 2.0 * std::min(pBar, 1.0 - pBar));
    return false;
  }
  return true;
}

bool OoEvalPowerOptionsDialog::CheckSigma() { return PositiveOrRefuse(sigma); }

bool OoEvalPowerOptionsDialog::CheckSamples() {
  return samplesPerRun != kMissingInt && samplesPerRun >= 1 ? true : Refuse(kSamplesText);
}

bool OoEvalPowerOptionsDialog::CheckPBar() {
  if (!PositiveOrRefuse(pBar)) return false;
  if (pBar >= 1.0) {
    QueueMessage(kMsgValueOutsideExclusiveInterval, "Proportion", pBar, 0.0, 1.0);
    return false;
  }
  // The same condition as in CheckDelta, but the limits reported are those of p-bar for the
  // present delta: with delta 0.4 it must lie between 0.2 and 0.8, both excluded.
  const double half = delta / 2.0;
  if (half + pBar >= 1.0 || pBar - half <= 0.0) {
    QueueMessage(kMsgDependentValueOutOfRange, "Delta", delta, "Proportion", pBar, half, 1.0 - half);
    return false;
  }
  return true;
}

bool OoEvalPowerOptionsDialog::CheckRunVariation() {
  // Zero is accepted here, unlike for delta, sigma and p-bar.
  return !IsMissing(runVariation) && runVariation >= 0.0 ? true : Refuse(kNoNegativeText);
}

bool OoEvalPowerOptionsDialog::CheckOK() {
  // The checks are chained so that the first failure ends them and only one message is queued. A
  // continuous response has just delta and sigma to check, as its other inputs are missing by
  // design.
  if (!IsProportion()) return CheckDelta() && CheckSigma();
  if (!CheckDelta() || !CheckPBar() || !CheckRunVariation() || !CheckSamples()) return false;
  const double half = delta / 2.0;
  if (pBar + half >= 1.0 || pBar - half <= 0.0) {
    QueueMessage(kMsgDependentValueOutOfRange, "Delta", delta, "Proportion", pBar, half, 1.0 - half);
    return false;
  }
  return true;
}

bool OoEvalPowerOptionsDialog::CheckField(int control) {
  switch (control) {
    // Control 1 is OK, which checks the inputs together.
    case 1:
      return CheckOK();
    case kEvalPowerSigmaEdit:
      return CheckSigma();
    case kEvalPowerTypeCombo:
      methodsEnabled = IsProportion() ? 1 : 0;
      // typeIndex already holds the new choice. The spec must take it before the load, or
      // LoadFromSpec would bring back the old type's record and index.
      m_spec.SetResponseType(IsProportion() ? kResponseProportion : kResponseContinuous);
      LoadFromSpec();
      return true;
    case kEvalPowerDeltaEdit:
      return CheckDelta();
    case kEvalPowerSamplesEdit:
      return CheckSamples();
    case kEvalPowerPBarEdit:
      return CheckPBar();
    case kEvalPowerVariationEdit:
      return CheckRunVariation();
    default:
      // Other controls, such as the method boxes, have no check of their own and go straight on to
      // the store.
      return true;
  }
}

void OoEvalPowerOptionsDialog::StoreIntoSpec() {
  if (!IsProportion()) {
    vqx::ContinuousSNR record;
    record.SetDelta(delta);
    record.SetSigma(sigma);
    // The ratio is read after delta and sigma are set, so that it belongs to the new values.
    signalToNoise = record.GetRatio();
    m_spec.SetResponseType(kResponseContinuous);
    m_spec.SetContinuousSNR(record);
    return;
  }
  // Starts from the spec's own record, so whatever this page does not edit in it is carried over.
  vqx::ProportionSNR record = m_spec.GetProportionSNR();
  record.SetPBar(pBar);
  record.SetDifference(delta);
  record.SetSamplesPerRun(samplesPerRun);
  record.SetRunVariation(runVariation);
  record.SetUseNormal(UsesNormal());
  record.SetUseArcsine(UsesArcsine());
  record.SetUseLogit(UsesLogit());
  signalToNoise = record.GetRatio();
  m_spec.SetResponseType(kResponseProportion);
  m_spec.CopyProportionPart(record);
}

bool OoEvalPowerOptionsDialog::Validate(OoControlLinks& /*links*/, int what) {
  methodsShown = proportionShown;
  // Runs before the store, so that a method box ticked again here also reaches the spec.
  KeepOneMethod(what);
  // A refused field returns before the store, which leaves the last accepted inputs in the spec.
  if (!CheckField(what)) return false;
  StoreIntoSpec();
  return true;
}

std::optional<OoResponsePowerSpec> RunEvalPowerOptions(wxWindow* parent, const OoResponsePowerSpec& spec,
                                                       const std::string& responseName, bool proportionsAllowed) {
  // Declared before the sheet, so the page outlives the sheet that shows it.
  OoEvalPowerOptionsDialog page(spec, responseName, proportionsAllowed);
  OoPropertySheet sheet(std::string(), parent);
  sheet.SetApplyButton(false);
  sheet.AddPage(page);
  if (sheet.DoModal() != 1) return std::nullopt;
  // The result is a copy, made before the local page is destroyed.
  return page.GetPowerOptions();
}
