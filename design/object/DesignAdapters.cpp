// The design overloads of classes below the design. Each class works on plain
// data in its own folder; these overloads only unpack a design for it, so the
// lower folders need not know the design.
#include "design/object/OoDesign.h"

#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "preferences/groups/OoGraphSettingsKey.h"

#include <string>
#include <vector>

namespace {

// The factor definitions a model space made from the design holds: all of
// them, held ones included, in factor order.
std::vector<OoFactorInfo> CopyFactors(const OoDesign& design) {
  std::vector<OoFactorInfo> out;
  design.GetFactorInfos(out, false);
  return out;
}

OoFloatArray ReferencePointOf(const OoDesign& design) {
  OoFloatArray centre;
  design.GetReferencePoint(centre, true);
  return centre;
}

std::vector<std::string> ResponseNamesOf(const OoDesign& design) {
  std::vector<std::string> names;
  for (int i = 0; i < design.GetResponseCount(); ++i) names.push_back(design.GetResponse(i)->name);
  return names;
}

std::vector<int> ResponseIdsOf(const OoDesign& design) {
  std::vector<int> ids;
  for (int i = 0; i < design.GetResponseCount(); ++i) ids.push_back(design.GetResponse(i)->index);
  return ids;
}

std::vector<std::string> FactorLabelsOf(const OoDesign& design) {
  std::vector<std::string> labels;
  const int factorCount = design.GetFactorCount(true);
  for (int i = 0; i < factorCount; ++i) labels.push_back(FactorLetterLabel(i, design.GetFactor(i)->name));
  return labels;
}

}  // namespace

OoRandomPointSampler::OoRandomPointSampler(const OoDesign& design)
    : OoRandomPointSampler(CopyFactors(design), design.GetCheckConstraints(), ReferencePointOf(design)) {}

void OoAnalysisTraits::BuildCombinedModelCache(const OoDesign& design) {
  std::vector<const OoUserModel*> models;
  models.reserve(static_cast<std::size_t>(design.GetResponseCount()));
  for (int i = 0; i < design.GetResponseCount(); ++i) models.push_back(&design.GetResponse(i)->GetModel());
  BuildCombinedModelCache(models);
}

OoGraphKeyNames::OoGraphKeyNames(const OoDesign& design)
    : OoGraphKeyNames(ResponseNamesOf(design), ResponseIdsOf(design), FactorLabelsOf(design)) {}
