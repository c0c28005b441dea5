// The design's side of the analysis traits: traits made over the design's
// factors and model.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"

#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"

std::unique_ptr<OoAnalysisTraits> OoDesign::MakeAnalysisTraits(int kind, int slack) const {
  OoFactorInfoList infos(factors.begin(), factors.end());
  return ::MakeAnalysisTraits(infos, userModel, kind, slack, designType == kDesignDefinitiveScreening);
}
