/*
 * Fills a plain record describing a design, either with defaults or from an existing design, and
 * answers whether a wizard page has enough input. Filling copies the factor, mixture and model
 * facts first, then the study and design types, and folds the type into its wizard family last.
 * All state lives in the descriptor passed in; the design is only read.
 */
#include "design/object/OoDesignTypeDescriptor.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactorInfo.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <memory>

// Filling from a design zeroes the page-one choices and the catalogue choice, so pages 1 and 2 are
// incomplete straight afterwards.
bool OoDesignTypeDescriptor::IsPageComplete(int page) const {
  switch (page) {
    case 0:
      return numericCount >= 1 || categoricCount >= 1 || componentCounts[0] >= 1;
    case 1:
      return std::any_of(pageOneChoices.begin(), pageOneChoices.end(), [](std::int32_t c) { return c != 0; });
    case 2:
      return catalogueChoice >= 1 && catalogueChoice <= 8;
    default:
      return true;
  }
}

// The member initialisers in the struct are the single source of the defaults, and some are not
// zero: slackComponent becomes -1 and each design parameter -99.
void InitDesignTypeDescriptor(OoDesignTypeDescriptor& descriptor) { descriptor = OoDesignTypeDescriptor(); }

// Running this twice is harmless: the family codes are not in the list, so a second call keeps the
// subtype set by the first.
void RemapDesignType(OoDesignTypeDescriptor& descriptor) {
  // The miscellaneous response-surface family, in the order the wizard lists it.
  static constexpr std::array<std::int32_t, 4> kFamilyList = {kDesignThreeLevelFactorial, kDesignHybrid,
                                                              kDesignPentagonal, kDesignHexagonal};
  const auto found = std::find(kFamilyList.begin(), kFamilyList.end(), descriptor.designType);
  if (found != kFamilyList.end()) {
    // The subtype is the list position, so reordering the list changes its meaning. Type 5 is
    // found at position 2 and becomes type 24, subtype 2.
    descriptor.designSubtype = static_cast<std::int32_t>(found - kFamilyList.begin());
    descriptor.designType = kDesignMiscResponseSurfaceFamily;
  } else if (descriptor.designType == kDesignSimplexScreening || descriptor.designType == kDesignNonSimplexScreening) {
    descriptor.designType = kDesignMixtureScreeningFamily;
  } else if (descriptor.designType == kDesignDefinitiveScreening) {
    descriptor.studyType = kStudyResponseSurface;
  }
}

// Wizard answers such as secondGroupChoices, designParameters and designChosen are not touched
// here, so a reused descriptor keeps its old ones unless it is initialised first.
bool ComputeFactorCounts(OoDesignTypeDescriptor& descriptor, const OoDesign& design) {
  descriptor.numericCount = design.CountFactorsOfType(kFactorNumeric, false, true);
  descriptor.categoricCount = design.CountFactorsOfType(kFactorCategoric, false, true);

  // One mixture (or none): every component in the first group, quadratic.
  descriptor.componentCounts = {design.GetComponentCount(true), 0};
  descriptor.mixtureModelOrders = {2, kOrderEmpty};
  const auto& groups = design.GetMixtureGroups();
  if (!groups.empty()) {
    int order = groups[0].modelOrder;
    // Both groups get the higher of the two order codes: 1 and 2 give 2 and 2.
    if (groups.size() > 1) order = std::max(order, groups[1].modelOrder);
    // The arrays hold two entries, so further groups are ignored. With a single group the second
    // entry keeps 0 components and the empty order.
    const std::size_t used = std::min<std::size_t>(groups.size(), 2);
    for (std::size_t i = 0; i < used; ++i) {
      descriptor.componentCounts[i] = static_cast<std::int32_t>(groups[i].components.size());
      descriptor.mixtureModelOrders[i] = order;
    }
  }

  descriptor.factorCount = design.GetFactorCount(true);
  descriptor.pageOneChoices = {0, 0, 0, 0};
  descriptor.reservedCount = 0;
  descriptor.catalogueChoice = 0;

  if (descriptor.numericCount == 0 && descriptor.categoricCount == 0) {
    descriptor.processModelOrder = 2;
  } else {
    // A design without traits is judged by the traits of its family.
    const OoAnalysisTraits* traits = design.GetAnalysisTraits();
    // Declared outside the inner block so that traits made here outlive it and stay valid for the
    // order classification below.
    std::unique_ptr<OoAnalysisTraits> own;
    if (traits == nullptr) {
      own = design.MakeAnalysisTraits(design.IsFactorialFamily() ? kModelKindFactorial : kModelKindPolynomial,
                                      design.slackComponent);
      traits = own.get();
    }
    const OoUserModel* model = traits->GetDesignModel();
    if (model == nullptr) model = &design.GetUserModel();
    // A description holds no model of its own, and the traits then answer with
    // the full model of every order the factors allow: the build takes the
    // order the builders start from instead, Quadratic (2FI in a factorial
    // study, the same code).
    descriptor.processModelOrder = design.GetUserModel().IsEmpty() ? kOrderQuadratic : model->ClassifyOrder(*traits, 1);
  }

  // Every negative index is stored as -1, the one value for no slack component.
  descriptor.slackComponent = design.slackComponent < 0 ? -1 : design.slackComponent;
  descriptor.studyType = design.studyType;
  descriptor.splitPlotKind = design.randomizationKind;
  descriptor.designType = design.designType;
  descriptor.designSubtype = design.designSubtype;
  // Must follow the three copies above, which would otherwise overwrite the folded type, its
  // subtype and the adjusted study type.
  RemapDesignType(descriptor);

  descriptor.runCount = design.GetRunCount();
  descriptor.responseCount = design.GetResponseCount();
  descriptor.blockCount = design.GetBlockCount();
  descriptor.hasChoice = 1;
  descriptor.filledFromDesign = 1;
  return true;
}
