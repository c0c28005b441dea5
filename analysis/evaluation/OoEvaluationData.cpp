/*
 * Holds the inputs of one design evaluation: a copy of the design's model, its analysis traits,
 * the terms it may be aliased with and the power settings. The constructor fills these in an order
 * that matters, since the alias candidates are derived from the traits and the model. The later
 * methods combine them with the regression data and results, once those exist, to give column
 * names, the variance matrix and the random-effect structure. Most of them accept a null design or
 * absent data and return an empty result.
 */
#include "analysis/evaluation/OoEvaluationData.h"

#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VMatrix.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Restriction levels: 1 group, 2 sub-group, 3 block.
constexpr int kBlockLevel = 3;

// The response's runs, or every run for -1.
int ResponseId(const OoDesign& design, int responseIndex) {
  // An index past the last response gives -1 too, just like a negative one.
  if (responseIndex < 0 || responseIndex >= design.GetResponseCount()) return -1;
  return design.GetResponseId(responseIndex);
}

}  // namespace

OoEvaluationData::OoEvaluationData(OoDesign* designIn, const OoAnalysisTraits& givenTraits)
    : design(designIn),
      model(std::make_unique<OoUserModel>()),
      aliasCandidates(std::make_unique<OoUserModel>()),
      errorModel(std::make_unique<OoUserModel>()),
      powerInputs(kMissingValue) {
  // Loaded before the null check, so the power settings are filled in even without a design.
  powerInputs.LoadFromMathPrefs();
  if (design == nullptr) return;
  if (design->GetFactorCount(true) > 0) pseudoCoding = design->GetFactor(0)->lPseudo ? kCodingLPseudo : kCodingUPseudo;
  // The traits are made anew from this design; only the model kind and slack component come from
  // the given ones. Mixture groups are therefore set separately below.
  traits = design->MakeAnalysisTraits(givenTraits.GetModelKind(), givenTraits.GetSlackComponent());
  const std::vector<OoMixtureGroup>& groups = design->GetMixtureGroups();
  if (traits != nullptr && !groups.empty()) {
    traits->SetComponentGroups(groups);
    traits->SetHasFreeGroups(
        std::any_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return !g.totalIsFactor; }));
  }
  *model = design->GetUserModel();
  if (!model->IsEmpty()) BuildAliasCandidates();
}

OoEvaluationData::~OoEvaluationData() = default;

void OoEvaluationData::BuildAliasCandidates() {
  aliasCandidates->terms.clear();
  if (traits == nullptr) return;
  const OoUserModel* designModel = traits->GetDesignModel();
  if (traits->IsFactorial()) {
    if (designModel == nullptr) return;
    const int g = model->GetMaxDegree(true);
    if (g >= designModel->GetMaxDegree(true)) return;
    // Candidates must lie above degree 2 even for a main-effects model. With a model of degree 1
    // and a design model of degree 3, o is 2 and only degree 3 terms qualify; with a model of
    // degree 3 and a design model of degree 4, only degree 4 terms do.
    const int o = g > 1 ? g : 2;
    // The design model's higher terms outside the model, each once in their
    // order, found by hash rather than one search of the list per term.
    std::vector<OoModelTerm> higher;
    for (const OoModelTerm& term : designModel->terms)
      if (term.GetDegree() > o && !model->Contains(term)) higher.push_back(term);
    aliasCandidates->AddTermsFrom(std::move(higher));
    aliasCandidates->SortTerms();
    return;
  }
  if (designModel != nullptr) *aliasCandidates = *designModel;
  if ((design->studyType == kStudyMixture || design->studyType == kStudyCombined) &&
      traits->GetSlackComponent() == -1) {
    // Mixture components add up to a constant, so an intercept is a combination of the linear
    // terms and belongs among the possible aliases. It is added before RemoveTerms, which drops it
    // again if the model itself has one.
    const OoModelTerm intercept("Intercept");
    if (!aliasCandidates->Contains(intercept)) aliasCandidates->terms.insert(aliasCandidates->terms.begin(), intercept);
  }
  aliasCandidates->RemoveTerms(*model);
}

void OoEvaluationData::ResetModel() {
  // Results computed for the previous model must not outlive it, so they go first.
  results.reset();
  if (design != nullptr) *model = design->GetUserModel();
}

void OoEvaluationData::SetTraits(std::unique_ptr<OoAnalysisTraits> newTraits) { traits = std::move(newTraits); }

void OoEvaluationData::SetPowerSpec(const OoResponsePowerSpec& spec) {
  powerInputs = spec;
  // The results carry their own copy of the settings, and both have to change together.
  if (results != nullptr) results->powerInputs = spec;
}

int OoEvaluationData::GetMatrixFlags() const {
  return design != nullptr && design->IsGroupVaried(ResponseId(*design, responseIndex)) ? 2 : 3;
}

int OoEvaluationData::GetMaxGroup() const { return design != nullptr ? design->GetMaxGroup() : 0; }

OoStringArray OoEvaluationData::GetColumnNames(bool includeAliased) const {
  OoStringArray names;
  if (modelData == nullptr) return names;
  for (const auto& term : modelData->terms) {
    if (term->GetTerm().GetKind() == kTermLinearMixture) continue;
    // Aliasing is tested per column, so a term may be listed in part. Without the aliased columns,
    // a name's position in the list need not be its column's position in the data.
    for (int i = 0; i < term->GetColumnCount(true); ++i)
      if (includeAliased || !term->IsAliased(i)) names.push_back(term->GetName(false, i));
  }
  return names;
}

block_mat OoEvaluationData::BuildEvaluationVMatrix() {
  // Only mixed-model data has random terms; other data, or none, gives an empty matrix. The
  // components set below are written into that data and remain there after the call.
  auto* mixed = dynamic_cast<OoREMLData*>(modelData.get());
  if (mixed == nullptr || design == nullptr) return block_mat();
  const int runs = design->GetRunCount();
  const bool proportion = powerInputs.GetResponseType() == kResponseProportion;
  const double ratio = results != nullptr ? results->varianceRatio : 1.0;
  for (const auto& term : mixed->randomTerms) {
    switch (term->stratum) {
      case 0:
      case kBlockLevel:
        term->varianceComponent = 1.0;
        break;
      case 5:
        break;
      default:
        // For a proportion response the component is the term's share of levels: 4 levels in 16
        // runs give 0.25. Otherwise, or with no runs to divide by, it is the variance ratio, which
        // is 1 until results exist.
        term->varianceComponent =
            proportion && runs > 0 ? static_cast<double>(term->levelCount) / static_cast<double>(runs) : ratio;
        break;
    }
  }
  return BuildVMatrix(mixed->randomTerms, 1.0);
}

std::vector<bool> OoEvaluationData::RandomLevelFlags() const {
  // Indexed by restriction level, so entry 0 is unused and stays false. A factor of change class 1
  // together with a block factor gives false, true, false, true. The design must not be null here;
  // both callers check it first.
  std::vector<bool> flags(kBlockLevel + 1, false);
  for (int i = 0; i < design->GetFactorCount(true); ++i) {
    const int level = design->GetFactor(i)->changeClass;
    if (level > 0 && level <= kBlockLevel) flags[static_cast<std::size_t>(level)] = true;
  }
  const OoFactor* blocks = design->GetBlockFactor();
  if (blocks != nullptr && blocks->GetDegreesOfFreedom(false) > 0) flags[kBlockLevel] = true;
  return flags;
}

arma::Mat<std::int16_t> OoEvaluationData::GetRandomStructureMatrix() const {
  if (design == nullptr) return {};
  const int id = ResponseId(*design, responseIndex);
  if (!design->IsGroupVaried(id)) return {};
  const std::unique_ptr<OoRestrictedNode> tree = design->BuildRestrictedTree(id, true, false);
  return BuildIncidenceMatrixFromTree(RandomLevelFlags(), *tree);
}

std::vector<std::string> OoEvaluationData::GetRandomGroupLabels() const {
  if (design == nullptr) return {};
  // Takes the same flags and tree arguments as the structure matrix, so the two should be changed
  // together. Unlike the matrix, labels are requested even when the response has no group
  // variation.
  const std::unique_ptr<OoRestrictedNode> tree =
      design->BuildRestrictedTree(ResponseId(*design, responseIndex), true, false);
  return GroupLevelLabels(RandomLevelFlags(), *tree);
}
