#include "graphs/OoEffectsGraphData.h"

#include "analysis/effects/OoEffects.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "design/object/OoDesign.h"
#include "factors/OoResponseInfo.h"
#include "numerics/DistributionFunctions.h"

#include <algorithm>

OoEffectsGraphData::OoEffectsGraphData(int stratumKey) : stratum(stratumKey) {
  switch (stratumKey) {
    case kStratumWholePlot:
      SetViewKind(kGraphViewEffectsHTC);
      break;
    case kStratumSplitPlot:
      SetViewKind(kGraphViewEffectsETC);
      break;
    case kStratumOverall:
      SetViewKind(kGraphViewEffectsNoRestriction);
      break;
    default:
      break;
  }
}

int OoEffectsGraphData::GetResponse() const {
  if (effects == nullptr || effects->GetResponse() == nullptr || effects->GetDesign() == nullptr) return -1;
  return effects->GetDesign()->GetResponseIndex(effects->GetResponse()->index);
}

void OoEffectsGraphData::SaveSettings(const std::shared_ptr<OoXmlMarkup>&) const {}

void OoEffectsGraphData::LoadSettings(const std::shared_ptr<OoXmlMarkup>&) {}

void OoEffectsGraphData::Refresh(const std::shared_ptr<OoEffects>& newEffects,
                                 const std::shared_ptr<ModelSelector>& newSelector, bool useTests, bool separate) {
  effects = newEffects;
  selector = newSelector;
  separatePureError = separate;
  tests = effects == nullptr || !effects->AreEffectsDefined() || useTests;
  effectKey = tests ? 2 : 0;
  if (effects == nullptr) {
    stratumValue = 1.0;
    noEffects = false;
    errorSS = OoSumSquares();
    return;
  }

  const bool perStratum = !effects->GetTermStrata().empty();
  const OoRegressionTermList& terms = effects->GetTable();
  noEffects = !perStratum && std::none_of(terms.begin(), terms.end(), [](const std::shared_ptr<OoRegressionTerm>& t) {
    return !t->IsAliased(-1) && t->IsModelTerm(false) && !IsMissing(t->ss.ss);
  });
  stratumValue = effects->GetStratumPair(stratum).first;
  if (stratum == kStratumOverall) {
    errorSS = OoSumSquares(effects->GetResidualSS(), effects->GetResidualDf(kStratumOverall));
  } else {
    errorSS = effects->GetPureError(stratum);
  }
  if (const auto& response = effects->GetResponse()) responseLabel = response->transform.FormatName(response->name, 0);
  factorNames.clear();
  if (OoDesign* design = effects->GetDesign()) {
    for (int i = 0; i < design->GetFactorCount(true); ++i) factorNames.push_back(design->GetFactor(i)->name);
  }
}

void OoEffectsGraphData::SetHalfNormal(bool on) {
  halfNormal = on;
  effectKey = !on ? 0 : (tests ? 2 : 1);
}

double OoEffectsGraphData::ErrorScale() const {
  if (IsMissing(errorSS.ss) || errorSS.df <= 0) return 0.0;
  const double root = errorSS.RootMeanSquare();
  if (IsMissing(root)) return 0.0;
  return IsMissing(errorScale) ? root : root * errorScale;
}

OoFloatArray OoEffectsGraphData::NormalScores(int n) const {
  OoFloatArray scores;
  if (n <= 0) return scores;
  const double h = halfNormal ? 1.0 : 0.0;
  const double scale = tests ? 1.0 : ErrorScale();
  for (int i = 1; i <= n; ++i) {
    const double p = ((i - 0.5) / n + h) / (1.0 + h);
    scores.push_back(InverseNormal(p) * scale);
  }
  return scores;
}

OoGraphTextKey OoEffectsGraphData::GetTextKey(int element, int, int) const {
  const OoGraphTextKey effectAxis(11, effectKey);
  OoGraphTextKey normalAxis(31, 0);
  if (graphKind == 0) normalAxis = {10, 0};
  if (graphKind == 1) normalAxis = {10, 1};
  const bool known = graphKind == 0 || graphKind == 1 || graphKind == 3;
  switch (element) {
    case 3:  // x axis
      if (graphKind == 2) return {12, 0};
      if (!known) return {31, 0};
      return effectOnX ? effectAxis : normalAxis;
    case 5:  // y axis
      if (graphKind == 2) return {11, 3};
      if (!known) return {31, 0};
      return effectOnX ? normalAxis : effectAxis;
    case 0:
      return {5, graphKind};
    case 15:
      return {26, graphKind};
    default:
      return {31, 0};
  }
}
