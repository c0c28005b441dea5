#include "builders/driver/AugmentationHooks.h"

#include <utility>

namespace {

OptimalDesignSetupHook& SetupHook() {
  static OptimalDesignSetupHook hook;
  return hook;
}

AugmentationMethodHook& MethodHook() {
  static AugmentationMethodHook hook;
  return hook;
}

}  // namespace

OptimalDesignSetupHook SetOptimalDesignSetupHook(OptimalDesignSetupHook hook) {
  return std::exchange(SetupHook(), std::move(hook));
}

AugmentationMethodHook SetAugmentationMethodHook(AugmentationMethodHook hook) {
  return std::exchange(MethodHook(), std::move(hook));
}

int RunOptimalDesignSetup(OoDesign& design, int studyType, OoCandidateCounts& counts) {
  const OptimalDesignSetupHook& hook = SetupHook();
  return hook ? hook(design, studyType, counts) : 0;
}

int ChooseAugmentationMethod(OoDesign& design, OoCandidateCounts& counts) {
  const AugmentationMethodHook& hook = MethodHook();
  return hook ? hook(design, counts) : 0;
}
