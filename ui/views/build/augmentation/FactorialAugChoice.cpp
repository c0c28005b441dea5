/*
 * Works out which ways of augmenting a factorial design apply, lets the user pick one and hands
 * the design to the routine that adds the runs. ChooseAugmentationDialog gathers facts about the
 * factors, stops on a lost categoric level, and either goes straight to the optimal setup or shows
 * the dialog. The dialog's offered array turns a list position into a method number, which in turn
 * indexes the name and text tables. Both kinds of fold finish through FinishFoldAugmentation, so
 * that the model is brought up to date after the new runs are in.
 */
#include "ui/views/build/augmentation/FactorialAugChoice.h"

#include "builders/driver/AugmentationHooks.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "design/steps/DesignRunSetEdits.h"
#include "factors/factor/FactorLetters.h"
#include "model/functions/OoUserModel.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/views/build/augmentation/CCDAugmentationInfo.h"
#include "ui/views/build/augmentation/SemifoldAugChoice.h"

#include <cmath>
#include <set>

namespace {

constexpr const char* kTitle = "Factorial Design Augmentation";
constexpr const char* kFoldoverTitle = "Foldover factors";
constexpr int kFoldoverPage = 1722;
constexpr const char* kNoMethod = "No augmentation method is available for this design.";
// A user model of exactly 1024 terms still allows the two optimal methods; one more term withdraws
// both.
constexpr int kMostTerms = 1024;
constexpr int kMostCompositeFactors = 50;
// The factorial optimal method compares this with the numeric and the categoric count separately,
// the RSM one with the total. A design with 20 numeric and 15 categoric factors therefore passes
// the first test and fails the second (35 > 30).
constexpr int kMostOptimalFactors = 30;
// Frame buttons OK and Cancel.
constexpr int kOkCancel = -1;
// The design kinds of the list.
constexpr int kKindDefinitiveScreening = 1;
constexpr int kKindPlackettBurman = 3;
constexpr int kKindMinRunResIV = 4;

// Indexed by EAugmentMethod, as is kLines, so the order of both tables must follow the enum's
// values.
const char* const kNames[5] = {"Central Composite", "RSM Optimal", "Foldover", "Factorial Optimal", "Semifold"};

const char* const kLines[5][3] = {
    {"Add runs along the axes (sometimes called the Star Points). Most of the new runs will be outside the initial "
     "region of experimentation.",
     "This a common method for continuing experimentation after initial factorial screening has revealed critical "
     "factors.",
     "The resulting design will be an RSM design."},
    {"The computer will choose additional runs to let you estimate coefficients for a specific RSM model you have in "
     "mind. The default is a full quadratic model.",
     "All of the new runs will be within the initial region of experimentation.",
     "The resulting design will be an RSM design."},
    {"Double the number of runs in order to increase the resolution of the design, or to clear up some inconvenient "
     "aliases.",
     "This method is usually chosen when the original factorial design was highly fractionated (low resolution) and "
     "you still wish to screen for critical factors.",
     "The resulting design will remain a Factorial design."},
    {"The computer will choose additional runs to let you estimate coefficients for a specific Factorial model you "
     "have in mind.",
     "All of the new runs will be within the initial region of experimentation.",
     "The resulting design will remain a Factorial design."},
    {"Increases the number of runs by 50% in order to ensure a particular factor and its two-factor interactions are "
     "clear of other main effects and 2FIs.",
     "This method is usually chosen for resolution IV factorial designs where the 2FI involving one factor are of "
     "particular interest.",
     "The resulting design will remain a Factorial design."},
};

// A categoric factor's level that no used run holds any more.
const OoFactor* FactorWithLostLevel(const OoDesign& design) {
  std::vector<int> used;
  for (int run = 0; run < design.GetRunCount(); ++run)
    if (!design.IsRunIgnored(run, -1)) used.push_back(run);
  // With no run ignored there is nothing to lose: a level that the design never ran does not count
  // here.
  if (static_cast<int>(used.size()) == design.GetRunCount()) return nullptr;
  for (int f = 0; f < design.GetFactorCount(false); ++f) {
    const OoFactor& factor = *design.GetFactor(f);
    if (!factor.IsCategoric()) continue;
    std::set<int> levels;
    for (int run : used) {
      const double x = factor.RunValues()[static_cast<std::size_t>(run)];
      // A missing value holds no level. The rest are cut to whole level indexes from 0, so a
      // three-level factor whose used runs hold only 0 and 2 is returned for its level 1.
      if (!IsMissing(x)) levels.insert(static_cast<int>(std::trunc(x)));
    }
    for (int level = 0; level < factor.GetLevelCount(); ++level)
      if (levels.count(level) == 0) return &factor;
  }
  return nullptr;
}

}  // namespace

const char* AugmentMethodName(int method) { return method >= 0 && method < 5 ? kNames[method] : ""; }

// The order of the result matters: the dialog starts with selection 0, so the first method pushed
// is the one proposed to the user.
OoSortableArray<int> OfferedAugmentMethods(bool hasCategoric, bool multiLevelCategoric, bool allCategoric,
                                           bool largeModel, int kind, int factorCount, int categoricCount) {
  // A categoric factor with more than two levels rules out both folds, as does a definitive
  // screening design.
  const bool fold = !multiLevelCategoric && kind != kKindDefinitiveScreening;
  const bool composite = !hasCategoric && factorCount <= kMostCompositeFactors && kind != kKindDefinitiveScreening &&
                         kind != kKindPlackettBurman && kind != kKindMinRunResIV;
  const bool factorialOptimal =
      factorCount - categoricCount <= kMostOptimalFactors && categoricCount <= kMostOptimalFactors && !largeModel;
  const bool rsmOptimal = !allCategoric && factorCount <= kMostOptimalFactors && !largeModel;
  OoSortableArray<int> out;
  // These kinds get the folds first. Kinds 3 and 4 have already failed the composite test above,
  // so central composite can follow here only for -1 and 2.
  if (fold && (kind == -1 || kind == 2 || kind == kKindPlackettBurman || kind == kKindMinRunResIV)) {
    if (kind == kKindMinRunResIV) {
      out.push_back(kAugmentSemifold);
      out.push_back(kAugmentFoldover);
    } else {
      out.push_back(kAugmentFoldover);
      out.push_back(kAugmentSemifold);
    }
    if (factorialOptimal) out.push_back(kAugmentFactorialOptimal);
    if (composite) out.push_back(kAugmentCentralComposite);
    if (rsmOptimal) out.push_back(kAugmentRsmOptimal);
    return out;
  }
  // The remaining kinds start with the response surface methods. A full factorial (kind 0) in
  // three numeric factors with a small model gets central composite, RSM optimal, foldover,
  // semifold and factorial optimal, in that order.
  if (composite) out.push_back(kAugmentCentralComposite);
  if (rsmOptimal) out.push_back(kAugmentRsmOptimal);
  if (fold) {
    out.push_back(kAugmentFoldover);
    out.push_back(kAugmentSemifold);
  }
  if (factorialOptimal) out.push_back(kAugmentFactorialOptimal);
  return out;
}

int AugmentDesignKind(const OoDesign& design) {
  switch (design.designType) {
    case kDesignDefinitiveScreening:
      return kKindDefinitiveScreening;
    case kDesignMinRunResIV:
      return kKindMinRunResIV;
    case kDesignPlackettBurman:
      return kKindPlackettBurman;
    case kDesignTwoLevelFactorial:
      // The resolution shares its numbers with the kinds above: 3 is handled like Plackett-Burman
      // and 4 like minimum-run resolution IV, so neither is offered central composite, while 5 can
      // be.
      return design.GetResolution();
    default:
      return 0;
  }
}

FactorialAugChoice::FactorialAugChoice(bool hasCategoric, bool multiLevelCategoric, bool allCategoric, bool largeModel,
                                       int kind, int factorCount, int categoricCount)
    : OoSmartObject(kTitle, kFactorialAugTemplate),
      offered(OfferedAugmentMethods(hasCategoric, multiLevelCategoric, allCategoric, largeModel, kind, factorCount,
                                    categoricCount)) {
  // The entries are joined with "|" in the order of offered, so the list's selected index can be
  // used directly as an index into offered.
  for (std::size_t i = 0; i < offered.size(); ++i) listText += (i > 0 ? "|" : "") + std::string(kNames[offered[i]]);
  ShowChosenMethod();
}

void FactorialAugChoice::DefineLinks(OoControlLinks& links) {
  // The "list" key carries the entries and the plain key the selected index; method has no link
  // and is derived from that index.
  links.Add({OoPropertyKey(kAugmentMethodList, "list"), OoLink(&listText)});
  links.Add({OoPropertyKey(kAugmentMethodList), OoLink(&selected)});
  links.Add({OoPropertyKey(kAugmentFirstLine), OoLink(&lines[0])});
  links.Add({OoPropertyKey(kAugmentSecondLine), OoLink(&lines[1])});
  links.Add({OoPropertyKey(kAugmentThirdLine), OoLink(&lines[2])});
}

bool FactorialAugChoice::Validate(OoControlLinks& /*links*/, int /*what*/) {
  // Runs whatever control changed, so the method and its lines follow the selection; no choice is
  // refused here.
  ShowChosenMethod();
  return true;
}

void FactorialAugChoice::ShowChosenMethod() {
  // Without a valid selection the previous method and lines stay. This also covers an empty offer,
  // for which the constructor calls this method too.
  if (selected < 0 || static_cast<std::size_t>(selected) >= offered.size()) return;
  method = offered[static_cast<std::size_t>(selected)];
  for (int i = 0; i < 3; ++i) lines[i] = kLines[method][i];
}

int ChooseAugmentationDialog(OoDesign& design, OoCandidateCounts& counts) {
  int categoric = 0;
  bool multiLevel = false;
  const int factorCount = design.GetFactorCount(false);
  for (int f = 0; f < factorCount; ++f) {
    const OoFactor& factor = *design.GetFactor(f);
    if (!factor.IsCategoric()) continue;
    ++categoric;
    if (factor.GetLevelCount() > 2) multiLevel = true;
  }
  // Checked before any route is taken, so the direct way to the optimal setup is stopped as well.
  if (const OoFactor* lost = FactorWithLostLevel(design)) {
    QueueMessage(kMsgCategoricLevelsIgnored, lost->name);
    ShowQueuedError();
    return 0;
  }
  // The test for at least one factor keeps a design without factors from counting as all
  // categoric.
  const bool allCategoric = factorCount > 0 && categoric == factorCount;
  // These designs skip the list; the setup's own result is passed on unchanged.
  if (design.HasHardToChangeFactors() || (allCategoric && multiLevel))
    return RunOptimalDesignSetup(design, kStudyFactorial, counts);

  const bool largeModel = design.GetUserModel().GetTermCount() > kMostTerms;
  FactorialAugChoice choice(categoric > 0, multiLevel, allCategoric, largeModel, AugmentDesignKind(design), factorCount,
                            categoric);
  // The offer can be empty: a definitive screening design rules out the folds and central
  // composite, and a user model above 1024 terms rules out both optimal methods.
  if (choice.offered.empty()) {
    QueueMessage(kMsgPlainText, kNoMethod);
    ShowQueuedError();
    return 0;
  }
  if (choice.DoModal(kOkCancel) != 1) return 0;
  switch (choice.method) {
    case kAugmentCentralComposite:
      // Yields only 0 or 1, so this route never asks for the design evaluation; the folds below
      // can also return 2.
      return RunCCDAugmentation(design) ? 1 : 0;
    case kAugmentRsmOptimal:
      return RunOptimalDesignSetup(design, kStudyResponseSurface, counts);
    case kAugmentFactorialOptimal:
      return RunOptimalDesignSetup(design, kStudyFactorial, counts);
    case kAugmentSemifold:
      return RunSemifoldAugmentation(design) ? FinishFoldAugmentation(design) : 0;
    case kAugmentFoldover:
      return RunFoldoverAugmentation(design) ? FinishFoldAugmentation(design) : 0;
    default:
      return 0;
  }
}

bool RunFoldoverAugmentation(OoDesign& design) {
  // Every factor starts chosen: the main effects are the current and the
  // master model.
  const int k = design.GetFactorCount(false);
  OoUserModel mainEffects;
  for (int f = 0; f < k; ++f) mainEffects.AddTerm(OoModelTerm(FactorLetterToString(FactorLetterFromIndex(f))));
  const OoAnalysisTraits* designTraits = design.GetAnalysisTraits();
  // The design may have no traits, in which case the editor gets null. Otherwise it works on
  // traits newly made with the same model kind and slack component, owned here until the function
  // ends.
  std::unique_ptr<OoAnalysisTraits> traits =
      designTraits != nullptr
          ? designTraits->MakeAnalysisTraits(designTraits->GetModelKind(), designTraits->GetSlackComponent())
          : nullptr;
  const OoModelSpace space(&design);
  OoModelEditData data(mainEffects, mainEffects, nullptr, kEditFoldoverFactors, space, traits.get(), false);
  // Leaving the editor without OK returns before anything is added to the design.
  if (!RunModelEditDialog(data, kFoldoverPage, kFoldoverTitle, kFoldoverPage)) return false;

  OoZRArray<bool> fold(static_cast<std::size_t>(k), false);
  OoZRArray<bool> categoric(static_cast<std::size_t>(k), false);
  for (int f = 0; f < k; ++f) {
    // A factor is folded when at least one selected term uses it, so a lone interaction AB would
    // fold both A and B.
    for (int t = 0; t < data.selected.GetTermCount(); ++t)
      if (data.selected.GetTerm(t).UsesFactor(f)) fold[static_cast<std::size_t>(f)] = true;
    // Marks only categoric factors that are folded. With A numeric and chosen, B categoric and
    // chosen, C categoric and not chosen, fold is true, true, false and categoric is false, true,
    // false.
    categoric[static_cast<std::size_t>(f)] = fold[static_cast<std::size_t>(f)] && design.GetFactor(f)->IsCategoric();
  }
  AddFoldover(design, fold, categoric);
  return true;
}
