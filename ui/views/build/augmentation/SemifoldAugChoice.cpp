/*
 * Asks for the factor to fold on and the factor level whose runs are folded, adds those runs, and
 * completes the design's model after a fold. The dialog keeps raw list selections, which Validate
 * turns into the factor and level that RunSemifoldAugmentation passes on. FinishFoldAugmentation
 * must run after the new runs are in, since it tests the terms against them.
 */
#include "ui/views/build/augmentation/SemifoldAugChoice.h"

#include "design/object/OoDesign.h"
#include "design/steps/DesignRunSetEdits.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <cstdint>

namespace {

constexpr const char* kTitle = "Semifold";
// Frame buttons OK and Cancel; message buttons Yes and No.
constexpr int kOkCancel = -1;
constexpr int kYesNo = 2;

// The model's columns are all estimable from the runs.
bool IsEstimable(OoDesign& design, const OoUserModel& model) {
  std::int64_t blockColumns = 0;
  std::int64_t columns = 0;
  const std::int64_t rank = DesignModelRank(design, model, blockColumns, &columns);
  // Full column rank means that no column is a combination of the others.
  return rank >= columns;
}

}  // namespace

SemifoldAugChoice::SemifoldAugChoice(const OoDesign& design) : OoSmartObject(kTitle, kSemifoldTemplate) {
  const int k = design.GetFactorCount(false);
  for (int f = 0; f < k; ++f) {
    const std::string letter = FactorLetterToString(FactorLetterFromIndex(f));
    letters += letter + " ";
    foldList += (f > 0 ? "|" : "") + letter;
    // Each factor adds two entries, minus before plus; Validate relies on this when it decodes the
    // selection.
    levelList += (f > 0 ? "|" : "") + letter + "-|" + letter + "+";
  }
}

void SemifoldAugChoice::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kSemifoldLetters), OoLink(&letters)});
  links.Add({OoPropertyKey(kSemifoldFoldList, "list"), OoLink(&foldList)});
  links.Add({OoPropertyKey(kSemifoldFoldList), OoLink(&foldSelection)});
  links.Add({OoPropertyKey(kSemifoldLevelList, "list"), OoLink(&levelList)});
  links.Add({OoPropertyKey(kSemifoldLevelList), OoLink(&levelSelection)});
}

bool SemifoldAugChoice::Validate(OoControlLinks& /*links*/, int what) {
  if (what == kSemifoldFoldList || what == 1) foldFactor = foldSelection >= 0 ? foldSelection : -1;
  // OK (1) decodes both lists again, so the check below works on the current selections. Entry 5
  // is C+: 5 / 2 gives factor 2, and the odd index gives level 1; entry 4 is C- with level -1.
  if (what == kSemifoldLevelList || what == 1) {
    retainedFactor = levelSelection >= 0 ? levelSelection / 2 : -1;
    retainedLevel = levelSelection >= 0 && levelSelection % 2 == 1 ? 1 : -1;
  }
  if (what != 1) return true;
  // The frame's OK shows nothing itself.
  if (foldFactor < 0 || retainedFactor < 0) {
    QueueMessage(kMsgSemifoldNeedsBoth);
    ShowQueuedError();
    return false;
  }
  if (foldFactor == retainedFactor) {
    QueueMessage(kMsgSemifoldSameFactor);
    // The same factor in both lists is allowed, but only once the user answers Yes.
    return AskQueuedMessage(kYesNo) == 1;
  }
  return true;
}

bool RunSemifoldAugmentation(OoDesign& design) {
  SemifoldAugChoice choice(design);
  if (choice.DoModal(kOkCancel) != 1) return false;
  FoldOnFactor(design, choice.foldFactor, choice.retainedFactor, choice.retainedLevel);
  return true;
}

int FinishFoldAugmentation(OoDesign& design) {
  design.PrepareAnalysis(-1);
  if (const OoAnalysisTraits* traits = design.GetAnalysisTraits(); traits != nullptr && traits->GetDesignModel()) {
    // The terms in model order, each kept while the kept ones stay estimable.
    const OoUserModel& full = *traits->GetDesignModel();
    OoUserModel kept;
    for (int i = 0; i < full.GetTermCount(); ++i) {
      // Tried on a copy, so a rejected term leaves no trace in kept. If CD is aliased with AB and
      // comes later in the model, AB stays and CD is dropped. The intercept is kept without a
      // test.
      OoUserModel trial = kept;
      trial.AddTerm(full.GetTerm(i));
      if (full.GetTerm(i).IsIntercept() || IsEstimable(design, trial)) kept = trial;
    }
    // A model with the same number of terms or fewer leaves the user's model as it is.
    if (kept.GetTermCount() > design.GetUserModel().GetTermCount()) design.SetUserModel(kept);
  }
  QueueMessage(kMsgFoldoverCompleted);
  return AskQueuedMessage(kYesNo) == 1 ? 2 : 1;
}
