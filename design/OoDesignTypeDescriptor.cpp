/*
 * Decides whether a wizard page has enough input and folds individual design types into the family
 * codes, working only on the descriptor passed in.
 */
#include "design/OoDesignTypeDescriptor.h"

#include <algorithm>

namespace {

constexpr int kMiscResponseSurfaceFamily = 24;
constexpr int kMixtureScreeningFamily = 27;
constexpr int kDefinitiveScreening = 26;
constexpr int kStudyResponseSurface = 3;

}  // namespace

// One positive count or nonzero choice is enough for pages 0 and 1. Pages other than 0 to 2 ask
// for nothing and count as complete.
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

void InitDesignTypeDescriptor(OoDesignTypeDescriptor& descriptor) { descriptor = OoDesignTypeDescriptor(); }

void RemapDesignType(OoDesignTypeDescriptor& descriptor) {
  // The miscellaneous response-surface family, in the order the wizard lists it.
  static constexpr std::array<std::int32_t, 4> kFamilyList = {9, 17, 5, 6};
  const auto found = std::find(kFamilyList.begin(), kFamilyList.end(), descriptor.designType);
  if (found != kFamilyList.end()) {
    // The position becomes the subtype, so reordering the list changes its meaning: type 17
    // becomes type 24 with subtype 1.
    descriptor.designSubtype = static_cast<std::int32_t>(found - kFamilyList.begin());
    descriptor.designType = kMiscResponseSurfaceFamily;
  } else if (descriptor.designType == 13 || descriptor.designType == 18) {
    descriptor.designType = kMixtureScreeningFamily;
  } else if (descriptor.designType == kDefinitiveScreening) {
    // Only the study type changes here; the design type stays 26.
    descriptor.studyType = kStudyResponseSurface;
  }
}
