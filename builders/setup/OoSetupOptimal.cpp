/*
 * Builds optimal designs for three kinds of study: factorial, response surface and mixture. Each
 * class has a Create that makes the builder and a constructor that fixes its study type, entry
 * dialog and factor limits. The three Build methods differ only in what they check or prepare on
 * the context's design; they then meet in the shared BuildFromCandidates, which applies the
 * constraints and block count and runs the search on the candidate data. Settings pass through the
 * study's own keys first, then through OoSetupCandidateBased.
 */
#include "builders/setup/OoSetupOptimal.h"

#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/driver/RunOptimalBuild.h"
#include "design/object/OoDesign.h"
#include "foundation/runtime/CancelException.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "optimal/candidates/AlgCandidateData.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kFactorialMinFactors = 2;
// Shared by the factorial and response surface builders, so a change moves both upper limits;
// mixtures stop at their own 24.
constexpr int kMaxFactors = 30;
constexpr int kMixtureMinFactors = 2;
constexpr int kMixtureMaxFactors = 24;
constexpr int kResponseSurfaceMinFactors = 1;

}  // namespace

// ============================================================ OoSetupOptimal

void OoSetupOptimal::BuildFromCandidates(OoDesign& design) {
  SetDesign(&design);
  if (mModel != nullptr) SetModel(*mModel);
  // Without candidate data the method ends silently: the design is already set, but no search runs
  // and no message is reported.
  if (mCandidateData == nullptr) return;
  ApplyConstraints(design);
  // At least one block is set: a blockCount of 0 becomes 1, while 3 stays 3.
  SetBlockCount(std::max(mCandidateData->blockCount, 1));
  try {
    OoDesignBuilder search;
    RunOptimalBuild(search, design, *mCandidateData, design.studyType);
  } catch (const CancelException&) {
    // Keep this handler ahead of the general one, so that a cancelled search is dropped and not
    // reported as a failure.
    DropCancelledBuild(design);
  } catch (const std::exception& e) {
    ReportBuildFailure(design, DesignTypeName(kDesignOptimal), e.what());
  }
}

// The argument is ignored. Mixture and factorial studies give 1; otherwise the total comes from
// the context's candidate data, or is 1 when there is no context or no data.
int OoSetupOptimal::GetCountA(bool) const {
  if (mStudyType == kStudyMixture || mStudyType == kStudyFactorial) return 1;
  const AlgCandidateData* data = mContext != nullptr ? mContext->CtxGetCandidateData() : nullptr;
  return data != nullptr ? data->candidateTotal : 1;
}

// ============================================================ OoSetupOptimalFAC

std::unique_ptr<DesignBuilderInterface> OoSetupOptimalFAC::Create(OoBuildContext& context,
                                                                  const BuilderCatalogRow& row) {
  // Only a positive flag gives the split-plot form; 0 or a negative value gives the plain one.
  return std::make_unique<OoSetupOptimalFAC>(&context, row.splitPlotFlag > 0);
}

OoSetupOptimalFAC::OoSetupOptimalFAC(OoBuildContext* context, bool splitPlot)
    : OoSetupOptimal(context, kStudyFactorial, kDesignOptimal, splitPlot, 0) {
  mCatalogName = "Optimal (custom)";
  mMinFactorCount = kFactorialMinFactors;
  mMaxFactorCount = kMaxFactors;
}

void OoSetupOptimalFAC::Build() {
  // A design already built is left alone. The response surface and mixture builders have no such
  // check and search again on each call.
  if (mContext == nullptr || mContext->CtxIsDesignBuilt()) return;
  OoDesign* design = mContext->CtxGetDesign();
  if (design == nullptr) return;
  SetDesign(design);
  // Without a model no search starts, although the design has been set.
  if (mModel != nullptr) BuildFromCandidates(*design);
}

std::string OoSetupOptimalFAC::GetDesignDescription() const {
  return "A flexible design structure to accommodate custom models and minimize the number of runs. Runs are "
         "determined by a selection criterion chosen during the build. Factors are treated as categoric.";
}

// The factor check runs on page 0 only; later pages pass at once, without the base's checks.
bool OoSetupOptimalFAC::HasNextPage(int page) { return page != 0 || CheckProcessOrCategoricFactors(); }

void OoSetupOptimalFAC::LoadSettings(const OoDesignDictionary& dictionary) {
  LoadProcessKeys(dictionary);
  OoSetupCandidateBased::LoadSettings(dictionary);
}

void OoSetupOptimalFAC::SaveSettings(OoDesignDictionary& dictionary) const {
  SaveProcessKeys(dictionary, false);
  OoSetupCandidateBased::SaveSettings(dictionary);
}

// ============================================================ OoSetupOptimalRSM

std::unique_ptr<DesignBuilderInterface> OoSetupOptimalRSM::Create(OoBuildContext& context,
                                                                  const BuilderCatalogRow& row) {
  return std::make_unique<OoSetupOptimalRSM>(&context, row.splitPlotFlag > 0);
}

OoSetupOptimalRSM::OoSetupOptimalRSM(OoBuildContext* context, bool splitPlot)
    : OoSetupOptimal(context, kStudyResponseSurface, kDesignOptimal, splitPlot, kNumericEntryDialog) {
  mCatalogName = "Optimal (custom)";
  mMinFactorCount = kResponseSurfaceMinFactors;
  mMaxFactorCount = kMaxFactors;
}

void OoSetupOptimalRSM::Build() {
  OoDesign* design = mContext != nullptr ? mContext->CtxGetDesign() : nullptr;
  if (design == nullptr) return;
  // A missing model does not stop this build; BuildFromCandidates then just skips SetModel.
  BuildFromCandidates(*design);
}

std::string OoSetupOptimalRSM::GetDesignDescription() const {
  return "A flexible design structure to accommodate custom models, categoric factors, and irregular (constrained) "
         "regions. Runs are determined by a selection criterion chosen during the build.";
}

bool OoSetupOptimalRSM::HasNextPage(int page) {
  // A failed check on page 0 ends here; a passed one still has to satisfy the base.
  if (page == 0 && !CheckProcessOrCategoricFactors()) return false;
  return OoSetupCandidateBased::HasNextPage(page);
}

void OoSetupOptimalRSM::LoadSettings(const OoDesignDictionary& dictionary) {
  LoadProcessKeys(dictionary);
  OoSetupCandidateBased::LoadSettings(dictionary);
}

void OoSetupOptimalRSM::SaveSettings(OoDesignDictionary& dictionary) const {
  SaveProcessKeys(dictionary, true);
  OoSetupCandidateBased::SaveSettings(dictionary);
}

// ============================================================ OoSetupOptimalMix

std::unique_ptr<DesignBuilderInterface> OoSetupOptimalMix::Create(OoBuildContext& context, const BuilderCatalogRow&) {
  // The catalog row is not read: the mixture builder has no split-plot form.
  return std::make_unique<OoSetupOptimalMix>(&context);
}

OoSetupOptimalMix::OoSetupOptimalMix(OoBuildContext* context)
    : OoSetupOptimal(context, kStudyMixture, kDesignOptimal, false, kMixtureEntryDialog) {
  mCatalogName = "Optimal (custom)";
  mMinFactorCount = kMixtureMinFactors;
  mMaxFactorCount = kMixtureMaxFactors;
  // Set after the base constructor has run, so these zeros replace its values for a new builder.
  mSettings.forceCategoricBalance = 0;
  mSettings.balanceTolerance = 0.0;
}

void OoSetupOptimalMix::Build() {
  OoDesign* design = mContext != nullptr ? mContext->CtxGetDesign() : nullptr;
  if (design == nullptr) return;
  SetDesign(design);
  // Needs its place between the two calls: the design is already set, and the search has not yet
  // started.
  SetSlackComponent(mAnalysisKind);
  BuildFromCandidates(*design);
}

std::string OoSetupOptimalMix::GetDesignDescription() const {
  return "A flexible design structure to accommodate custom models and irregular (constrained) regions. Runs are "
         "determined by a selection criterion chosen during the build.";
}

void OoSetupOptimalMix::LoadSettings(const OoDesignDictionary& dictionary) {
  LoadMixtureKeys(dictionary);
  OoSetupCandidateBased::LoadSettings(dictionary);
}

void OoSetupOptimalMix::SaveSettings(OoDesignDictionary& dictionary) const {
  SaveMixtureKeys(dictionary);
  OoSetupCandidateBased::SaveSettings(dictionary);
}
