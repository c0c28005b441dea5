// The design's side of the analysis traits: traits made over the design's
// factors and model, and the family cache rebuilt from the design's responses.
#include "design/object/DesignTypes.h"
#include "design/object/OoDesign.h"

#include "model/OoAnalysisTraits.h"
#include "model/OoUserModel.h"

std::unique_ptr<OoAnalysisTraits> OoDesign::MakeAnalysisTraits(int kind, int slack) const {
  OoFactorInfoList infos(factors.begin(), factors.end());
  return ::MakeAnalysisTraits(infos, userModel, kind, slack, designType == kDesignDefinitiveScreening);
}

void OoAnalysisTraits::BuildCombinedModelCache(const OoDesign& design) {
  std::vector<const OoUserModel*> models;
  models.reserve(static_cast<std::size_t>(design.GetResponseCount()));
  for (int i = 0; i < design.GetResponseCount(); ++i) models.push_back(&design.GetResponse(i)->GetModel());
  BuildCombinedModelCache(models);
}
