#pragma once
// The optimal augmentation of an existing design: the set-up page shown
// modally over a candidate set made from the design, then the optimal search
// that appends the new runs. The window program installs
// RunOptimalSetupDialog as the build framework's optimal set-up hook
// (SetOptimalDesignSetupHook).
class AlgCandidateData;
class OoDesign;
struct OoCandidateCounts;

// 0 nothing changed (cancelled, refused or failed; the design's model, slack
// component, categoric factors and display codings as before), 1 augmented,
// 2 augmented and Design Evaluation asked for. The counts hold the settings
// used; the caller stores them.
int RunOptimalSetupDialog(OoDesign& design, int studyType, OoCandidateCounts& counts);

// The search over the set appended to the design; true when runs were
// written. Failures of the search are thrown on.
bool RunOptimalAugmentation(OoDesign& design, AlgCandidateData& data, int studyType);

// The mixture totals and orders of the design's groups into the set: each
// group whose total is not a factor gives its total to the candidate group
// (factor space) of the same index and its order to the counts; without
// groups the first candidate group takes the design's mixture total (0
// without components).
void SetCandidateGroupTotals(OoDesign& design, AlgCandidateData& data);
