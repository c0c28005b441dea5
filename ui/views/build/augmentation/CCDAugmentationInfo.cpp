/*
 * Asks how a factorial design is to be extended to a central composite one, then carries it out.
 * The constructor counts the existing runs and derives the first defaults from them. While the
 * dialog is open, its controls are linked to the members, and Validate checks each change and
 * recomputes the alphas, the texts and the number of added runs. After OK, RunCCDAugmentation
 * hands the chosen values to the augmenter and reports a model whose terms the new runs can't all
 * estimate.
 */
#include "ui/views/build/augmentation/CCDAugmentationInfo.h"

#include "builders/driver/OoCCDAugmenter.h"
#include "design/object/OoDesign.h"
#include "design/steps/CCDCores.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoChoiceList.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* kTitle = "Factorial Design Augmentation";
// Measured in coded units, where low is -1 and high is 1, so a setting coded as 0.995 still counts
// as a high level.
constexpr double kLevelTolerance = 0.01;
constexpr int kFewestRuns = 1;
constexpr int kMostRuns = 100;
constexpr double kSmallestAlpha = 0.1;
constexpr double kLargestAlpha = 6.0;
constexpr int kDefaultFewestCenters = 2;
// Designs with more factors start at the practical alpha.
constexpr int kMostRotatableFactors = 5;
// Frame buttons OK and Cancel.
constexpr int kOkCancel = -1;
constexpr int kOkButtons = -1;

// A missing value is near nothing, so a run with one counts as neither factorial nor center.
bool Near(double x, double target) { return !IsMissing(x) && std::fabs(x - target) <= kLevelTolerance; }

std::string AlphaText(double alpha) {
  return IsMissing(alpha) ? std::string() : OoMathPrefs::GetCodedFormat().Format(alpha);
}

}  // namespace

CCDAugmentationInfo::CCDAugmentationInfo(OoDesign& design)
    : OoSmartObject(kTitle, kCCDAugmentationTemplate),
      otherAlpha(kMissingValue),
      practical(kMissingValue),
      quadratic(kMissingValue),
      rotatable(kMissingValue),
      orthogonalBlocks(kMissingValue),
      spherical(kMissingValue),
      m_design(design) {
  factorCount = design.GetFactorCount(false);
  // Five factors start at the rotatable alpha, six at the practical one.
  alphaChoice = factorCount > kMostRotatableFactors ? kAlphaPracticalChoice : kAlphaRotatableChoice;
  // Must come before DefaultCenterPoints, which reads these counts as well as factorCount.
  CountRuns(design);
  addedCenters = DefaultCenterPoints();

  OoChoiceList blocks;
  if (const OoFactor* block = design.GetBlockFactor()) block->GetLevelNames(blocks);
  blockCount = blocks.Count();
  // Builds the list text with "|" between entries and "new block" at the end. Blocks A and B give
  // "A|B|new block", so index 2, equal to blockCount, means a new block. Without a block factor
  // that entry is the sole one, at index 0.
  for (int i = 0; i < blocks.Count(); ++i) blockList += blocks.LabelAt(i) + "|";
  blockList += "new block";
  chosenBlock = blockCount;
}

void CCDAugmentationInfo::CountRuns(const OoDesign& design) {
  // The counts start again from zero because this runs on each recalculation, not just once.
  factorialRuns = centerRuns = otherRuns = 0;
  const int k = design.GetFactorCount(false);
  for (int run = 0; run < design.GetRunCount(); ++run) {
    // Both flags start true and one factor off the level clears them. With no factors at all, each
    // run counts as factorial.
    bool factorial = true;
    bool center = true;
    for (int f = 0; f < k; ++f) {
      const OoFactor& factor = *design.GetFactor(f);
      const double x = factor.RunValues()[static_cast<std::size_t>(run)];
      const double half = (factor.high - factor.low) / 2.0;
      // Codes the setting around the middle of the range: low 10 and high 30 make 20 code as 0 and
      // 30 as 1. A range of zero width can't be coded and gives a missing value, which also avoids
      // the division by zero.
      const double coded = half != 0.0 && !IsMissing(x) ? (x - (factor.high + factor.low) / 2.0) / half : kMissingValue;
      factorial = factorial && (Near(coded, 1.0) || Near(coded, -1.0));
      center = center && Near(coded, 0.0);
    }
    if (factorial)
      ++factorialRuns;
    else if (center)
      ++centerRuns;
    else
      ++otherRuns;
  }
}

int CCDAugmentationInfo::DefaultCenterPoints() const {
  const int k = factorCount;
  // Zero counts are replaced by 1 because both values are used as divisors below.
  const double r = axialRuns > 0 ? axialRuns : 1;
  const double F = factorialRuns > 0 ? factorialRuns : 1;
  const double C = centerRuns;
  if (k <= 0) return kDefaultFewestCenters;
  // With two factors, 4 factorial runs, 4 center runs and 1 run per axial point: sqrt(4) * (4/4 +
  // 1) / 2 - 1 = 1, times 2 * 2 gives 4 center points. Without the center runs the result is 0,
  // and the minimum of 2 applies.
  const double raw = 2.0 * k * (std::sqrt(F / r) * (C / F + 1.0) / k - 1.0);
  if (!std::isfinite(raw)) return kDefaultFewestCenters;
  const double truncated = std::trunc(raw);
  if (truncated < kDefaultFewestCenters) return kDefaultFewestCenters;
  // Checked before the cast, since converting a double beyond the range of int is undefined.
  if (truncated > std::numeric_limits<int>::max()) return kDefaultFewestCenters;
  return static_cast<int>(truncated);
}

void CCDAugmentationInfo::ComputeAugmentAlphas(const OoDesign& design, int runsPerAxial, int added, bool warn) {
  CountRuns(design);
  // A design that has runs but no factorial ones is computed as if it had one. The member keeps
  // the true count of zero.
  const int F = factorialRuns == 0 && design.GetRunCount() > 0 ? 1 : factorialRuns;
  if (otherRuns > 0 && warn) {
    QueueMessage(kMsgApproximateAlphas, otherRuns);
    ShowQueuedError();
  }
  const int k = design.GetFactorCount(false);
  // Fills the five alphas, so the texts are refreshed afterwards. The axial run count passed is
  // two per factor times the replicates: 3 factors with 2 replicates give 12.
  ComputeCCDAlphas(practical, quadratic, rotatable, orthogonalBlocks, spherical, runsPerAxial, F, centerRuns,
                   2 * k * runsPerAxial, added, k);
  ShowAlphas();
}

void CCDAugmentationInfo::ShowAlphas() {
  // The order of the texts must match the links in DefineLinks, which tie each index to its
  // control. A missing alpha becomes an empty text.
  alphaTexts[0] = AlphaText(practical);
  alphaTexts[1] = AlphaText(quadratic);
  alphaTexts[2] = AlphaText(rotatable);
  alphaTexts[3] = AlphaText(orthogonalBlocks);
  alphaTexts[4] = AlphaText(spherical);
}

// The links hold the addresses of members, so this object must outlive them and stay where it is.
void CCDAugmentationInfo::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kAugmentCenterCaption), OoLink(&centerCaption)});
  links.Add({OoPropertyKey(kAugmentCenterPoints), OoLink(&addedCenters)});
  links.Add({OoPropertyKey(kAugmentAxialRuns), OoLink(&axialRuns)});
  links.Add({OoPropertyKey(kAugmentAdditionalRuns), OoLink(&additionalRuns)});
  // One variable serves the whole group of radio buttons, which relies on their ids being
  // consecutive from kAlphaOther to kAlphaFaceChoice.
  for (int id = kAlphaOther; id <= kAlphaFaceChoice; ++id) links.Add({OoPropertyKey(id), OoLink(&alphaChoice)});
  links.Add({OoPropertyKey(kAlphaBlocksChoice, "enab"), OoLink(&blocksEnabled)});
  links.Add({OoPropertyKey(kAugmentOtherValue), OoLink(&otherText)});
  links.Add({OoPropertyKey(kAugmentPracticalText), OoLink(&alphaTexts[0])});
  links.Add({OoPropertyKey(kAugmentQuadraticText), OoLink(&alphaTexts[1])});
  links.Add({OoPropertyKey(kAugmentRotatableText), OoLink(&alphaTexts[2])});
  links.Add({OoPropertyKey(kAugmentBlocksText), OoLink(&alphaTexts[3])});
  links.Add({OoPropertyKey(kAugmentSphericalText), OoLink(&alphaTexts[4])});
  // The block control has two links: the "list" key supplies its entries, the plain key its
  // selected index.
  links.Add({OoPropertyKey(kAugmentBlockList, "list"), OoLink(&blockList)});
  links.Add({OoPropertyKey(kAugmentBlockList), OoLink(&chosenBlock)});
}

// The argument is the id of the changed control, 1 for the frame's OK, or 0 for the pass that sets
// the caption and may warn. Checks for the changed input come first and the shared recalculation
// follows. Returning false rejects the input.
bool CCDAugmentationInfo::Validate(OoControlLinks& /*links*/, int what) {
  if (what == 0) centerCaption = centerRuns == 0 ? "Center points:" : "Additional center points:";
  if (what == kAugmentOtherValue) {
    const double value = StringToDouble(Trim(otherText));
    // Accepts 0.1 to 6.0, both included. A missing value passes and is stored; the step after the
    // recalculation then replaces it with the quadratic alpha if there is one.
    if (!IsMissing(value) && (value > kLargestAlpha || value < kSmallestAlpha))
      return QueueMessage(kMsgCCDAlphaOutOfRange, kSmallestAlpha, kLargestAlpha);
    otherAlpha = value;
  }
  if (what == kAugmentAxialRuns || what == 1) {
    if (axialRuns < kFewestRuns || axialRuns > kMostRuns) {
      // Puts the last accepted count back, so the member doesn't keep the rejected value.
      axialRuns = previousAxialRuns;
      QueueMessage(kMsgReplicatesOutOfRange, " [1-100]");
      // The frame's OK shows nothing itself.
      if (what == 1) ShowQueuedError();
      return false;
    }
    // A new default for the center points is set when the count has really changed. A number the
    // user typed therefore survives OK and edits elsewhere.
    if (axialRuns != previousAxialRuns) {
      previousAxialRuns = axialRuns;
      addedCenters = DefaultCenterPoints();
    }
  }
  if (what == kAugmentCenterPoints && (addedCenters > kMostRuns || addedCenters < 0))
    return QueueMessage(kMsgReplicatesOutOfRange, " [1-100]");
  // The alpha for orthogonal blocks goes with a new block. Picking an existing one while it is
  // selected falls back to the quadratic alpha.
  if (what == kAugmentBlockList && chosenBlock != blockCount && alphaChoice == kAlphaBlocksChoice)
    alphaChoice = kAlphaQuadraticChoice;

  if (axialRuns < kFewestRuns || axialRuns > kMostRuns) return false;
  // The alphas depend on the axial replicates and added center points, so they are computed after
  // both have been checked and possibly replaced.
  ComputeAugmentAlphas(m_design, axialRuns, addedCenters, what == 0);
  if (IsMissing(otherAlpha) && !IsMissing(quadratic)) {
    otherAlpha = quadratic;
    otherText = AlphaText(quadratic);
  }
  blocksEnabled = !IsMissing(orthogonalBlocks) && chosenBlock == blockCount ? 1 : 0;
  // Three factors with one run per axial point and 2 center points add 2 * 3 * 1 + 2 = 8 runs.
  additionalRuns = 2 * factorCount * axialRuns + addedCenters;
  return true;
}

double CCDAugmentationInfo::ChosenAlpha() const {
  switch (alphaChoice) {
    case kAlphaOther:
      return otherAlpha;
    case kAlphaPracticalChoice:
      return practical;
    case kAlphaQuadraticChoice:
      return quadratic;
    case kAlphaRotatableChoice:
      return rotatable;
    case kAlphaBlocksChoice:
      return orthogonalBlocks;
    case kAlphaSphericalChoice:
      return spherical;
    case kAlphaFaceChoice:
      // Face-centered axial points lie at the high and low levels themselves, so this alpha is
      // fixed and needs no calculation.
      return 1.0;
    default:
      return kMissingValue;
  }
}

bool RunCCDAugmentation(OoDesign& design) {
  CCDAugmentationInfo info(design);
  // With another result than OK the function returns before it touches the design.
  if (info.DoModal(kOkCancel) != 1) return false;
  OoCCDAugmenter augmenter;
  augmenter.mCenterPoints = info.addedCenters;
  augmenter.mAxialReps = info.axialRuns;
  // An index equal to the number of existing blocks stands for a new block, as the dialog's list
  // defines it.
  augmenter.mTargetBlock = info.chosenBlock;
  augmenter.mAlpha = info.ChosenAlpha();
  AugmentToCCD(augmenter, design);
  design.PrepareAnalysis(-1);

  // The augmented model on the runs, with the intercept and block columns.
  std::int64_t blockColumns = 0;
  std::int64_t columns = 0;
  const std::int64_t rank = DesignModelRank(design, design.GetUserModel(), blockColumns, &columns);
  // A rank below the number of columns means that some model terms are aliased. Block columns are
  // taken off both figures for the message: rank 11 of 12 columns with 2 for blocks is reported as
  // 9 of 10.
  if (rank < columns) {
    const std::string description = design.GetAnalysisTraits() != nullptr
                                        ? design.GetUserModel().GetDescription(*design.GetAnalysisTraits())
                                        : std::string();
    QueueMessage(kMsgAugmentedModelAliased, DesignTypeName(design.designType), description,
                 static_cast<int>(rank - blockColumns), static_cast<int>(columns - blockColumns));
    AskQueuedMessage(kOkButtons);
  }
  // An aliased model is reported but doesn't undo anything: the design stays augmented and the
  // result is still true.
  return true;
}
