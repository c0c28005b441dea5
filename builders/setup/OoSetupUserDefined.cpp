/*
 * Fills a design with the points held in the candidate data, for a response-surface and a mixture
 * builder that share one fill routine. Each Build fetches the design from the context, does its
 * own preparation and hands over to BuildFromCandidates. That routine sets the model and reference
 * point, writes one run per point, assigns blocks, and ends with constraints and point types. The
 * order matters because the block assignment is given the design and model set up before it.
 */
#include "builders/setup/OoSetupUserDefined.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/search/OptimalBlocks.h"

#include <exception>

namespace {

// These limits feed the constructors, and the numeric pair also appears in the description text,
// so changing a value here keeps the two in step.
constexpr int kNumericMinFactors = 1;
constexpr int kNumericMaxFactors = 10;
constexpr int kMixtureMinFactors = 2;
constexpr int kMixtureMaxFactors = 24;

}  // namespace

// ============================================================ OoSetupUserDefined

void OoSetupUserDefined::BuildFromCandidates(OoDesign& design) {
  SetDesign(&design);
  SetDesignType(kDesignUserDefined);
  // Without candidate data the design has received its type but no runs, blocks or constraints
  // from this call.
  if (mCandidateData == nullptr) return;
  AlgCandidateData& data = *mCandidateData;
  // The model has to be in place before the block step below, which dereferences mModel.
  if (data.GetModel() != nullptr) SetModel(*data.GetModel());
  SetReferencePoint(data.GetCentroid());
  if (!data.mixtureGroups.empty()) OoDesignBuilder::SetMixtureGroups(data.mixtureGroups);

  // One run per selected point.
  const OoPointSet points = data.GetPoints();
  const int runs = static_cast<int>(points.Size());
  SetRunCount(runs);
  const int factorCount = design.GetFactorCount(true);
  for (int run = 0; run < runs; ++run) {
    const OoFloatArray& point = points.GetPoint(static_cast<std::size_t>(run));
    // Stops at the shorter of the factor count and the point. With 3 factors and a point of 2
    // values, the third factor is not written.
    for (int i = 0; i < factorCount && static_cast<std::size_t>(i) < point.size(); ++i)
      SetFactorValue(i, run, point[static_cast<std::size_t>(i)]);
  }

  // A block count of 0 or 1 takes the other branch, where every run goes into block 0.
  if (data.blockCount > 1) {
    try {
      // Called after the runs have their factor values, because the design itself is an argument
      // of the assignment.
      const OoZRArray<int> blocks = AddBlocksToDesign(design, *mModel, {}, {}, data.blockCount);
      // The second bound guards against a result shorter than the run list; runs beyond it get no
      // block here.
      for (int run = 0; run < runs && static_cast<std::size_t>(run) < blocks.size(); ++run)
        SetRunBlock(run, blocks[static_cast<std::size_t>(run)]);
    } catch (const std::exception& e) {
      // A failed block assignment ends the build here, so neither constraints nor point types are
      // applied.
      ReportBuildFailure(design, DesignTypeName(kDesignUserDefined), e.what());
      return;
    }
  } else {
    SetBlockCount(1);
    for (int run = 0; run < runs; ++run) SetRunBlock(run, 0);
  }
  ApplyConstraints(design);
  // A false result is treated as a cancel and the build is dropped, even though runs and blocks
  // are already written.
  if (!AssignPointTypes(*this, points, 0)) DropCancelledBuild(design);
}

int OoSetupUserDefined::GetCountA(bool) const {
  if (mStudyType == kStudyMixture) return 1;
  // Reads the context's candidate data rather than mCandidateData, so the answer does not depend
  // on Build having run.
  const AlgCandidateData* data = mContext != nullptr ? mContext->CtxGetCandidateData() : nullptr;
  return data != nullptr ? data->candidateTotal : 1;
}

// ============================================================ OoSetupUserDefinedRSM

std::unique_ptr<DesignBuilderInterface> OoSetupUserDefinedRSM::Create(OoBuildContext& context,
                                                                      const BuilderCatalogRow&) {
  return std::make_unique<OoSetupUserDefinedRSM>(&context);
}

OoSetupUserDefinedRSM::OoSetupUserDefinedRSM(OoBuildContext* context)
    : OoSetupUserDefined(context, kStudyResponseSurface, kDesignUserDefined, false, kNumericEntryDialog) {
  mCatalogName = "User-Defined";
  mMinFactorCount = kNumericMinFactors;
  mMaxFactorCount = kNumericMaxFactors;
}

// Takes the candidate data from the context at each build, and stops with the design attached but
// unfilled when SetCandidateData refuses it.
void OoSetupUserDefinedRSM::Build() {
  OoDesign* design = mContext != nullptr ? mContext->CtxGetDesign() : nullptr;
  if (design == nullptr) return;
  SetDesign(design);
  if (!SetCandidateData(mContext->CtxGetCandidateData())) return;
  BuildFromCandidates(*design);
}

std::string OoSetupUserDefinedRSM::GetDesignDescription() const {
  // The limits are formatted into the text, which reads "Design for 1 to 10 factors where you can
  // choose the design points to use."
  return "Design for " + std::to_string(kNumericMinFactors) + " to " + std::to_string(kNumericMaxFactors) +
         " factors where you can choose the design points to use.";
}

void OoSetupUserDefinedRSM::LoadSettings(const OoDesignDictionary& dictionary) {
  LoadProcessKeys(dictionary);
  OoSetupCandidateBased::LoadSettings(dictionary);
}

void OoSetupUserDefinedRSM::SaveSettings(OoDesignDictionary& dictionary) const {
  SaveProcessKeys(dictionary, true);
  OoSetupCandidateBased::SaveSettings(dictionary);
}

// ============================================================ OoSetupUserDefinedMix

std::unique_ptr<DesignBuilderInterface> OoSetupUserDefinedMix::Create(OoBuildContext& context,
                                                                      const BuilderCatalogRow&) {
  return std::make_unique<OoSetupUserDefinedMix>(&context);
}

OoSetupUserDefinedMix::OoSetupUserDefinedMix(OoBuildContext* context)
    : OoSetupUserDefined(context, kStudyMixture, kDesignUserDefined, false, kMixtureEntryDialog) {
  mCatalogName = "User-Defined";
  mMinFactorCount = kMixtureMinFactors;
  mMaxFactorCount = kMixtureMaxFactors;
}

// Differs from the response-surface Build in its preparation: the slack component is set from
// mAnalysisKind before the shared fill starts.
void OoSetupUserDefinedMix::Build() {
  OoDesign* design = mContext != nullptr ? mContext->CtxGetDesign() : nullptr;
  if (design == nullptr) return;
  SetDesign(design);
  SetSlackComponent(mAnalysisKind);
  BuildFromCandidates(*design);
}

std::string OoSetupUserDefinedMix::GetDesignDescription() const {
  return "You can choose a model to estimate and then choose which points to include in the design. Check the "
         "adequacy of the design through Design Evaluation.";
}

void OoSetupUserDefinedMix::LoadSettings(const OoDesignDictionary& dictionary) {
  OoValue value;
  // A dictionary without this key leaves the context's factor count as it was, and the remaining
  // keys are still loaded.
  if (mContext != nullptr && dictionary.GetValue(DictKey::kMixFacCount, value, -1))
    mContext->SetFactorCount(value.ToInt());
  LoadMixtureKeys(dictionary);
  OoSetupCandidateBased::LoadSettings(dictionary);
}

void OoSetupUserDefinedMix::SaveSettings(OoDesignDictionary& dictionary) const {
  SaveMixtureKeys(dictionary);
  OoSetupCandidateBased::SaveSettings(dictionary);
}
