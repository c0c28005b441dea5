#pragma once
// The augmentation dialogs of the run sheet, reached through replaceable
// hooks: the window layer installs its dialogs, tests install functions that
// add runs. Without one nothing is added (answer 0).
//
// Both answer 0 when nothing was added, 1 when the design was augmented and 2
// when it was augmented and the user asked to open the design evaluation;
// they fill the candidate counts of the build they ran.
#include <functional>

class OoDesign;
struct OoCandidateCounts;

// The optimal augmentation of a mixture, response-surface or combined study.
using OptimalDesignSetupHook = std::function<int(OoDesign& design, int studyType, OoCandidateCounts& counts)>;
// The choice between the augmentations of a factorial study.
using AugmentationMethodHook = std::function<int(OoDesign& design, OoCandidateCounts& counts)>;

// Install a hook (an empty one removes it); each answers the previous one.
OptimalDesignSetupHook SetOptimalDesignSetupHook(OptimalDesignSetupHook hook);
AugmentationMethodHook SetAugmentationMethodHook(AugmentationMethodHook hook);

// Run the installed hook; 0 without one.
int RunOptimalDesignSetup(OoDesign& design, int studyType, OoCandidateCounts& counts);
int ChooseAugmentationMethod(OoDesign& design, OoCandidateCounts& counts);
