#pragma once
// The build driver: turns the state of a build context into a finished
// design. It brings the design in line with the definition tables, hands the
// candidate data to the family, lets the family build, crosses the result
// with the categoric factors where the family asks for it, fixes the design
// model, group numbers, run order and design ids, and records the build in
// the design's build-parameter dictionary.
//
// The small context operations the build pages call around a build live
// here too: refreshing the design from the tables, setting the design model,
// clearing the build evaluation and forwarding page events to the builder.
//
// Every operation works on the context's current builder (FindBuilder throws
// std::runtime_error "No builder found for ..." when there is none) and the
// context's design. When the builder carries the builder mixin, the mixin's
// design becomes the context's design before the family builds.
class OoBuildContext;
class OoDesign;
class OoDesignBuilder;
class OoInterface;
class OoUserModel;

// The document action posted after a successful build.
inline constexpr int kDocumentActionDesignBuilt = 25;

// The whole build; true when the design was built. A failed build keeps the
// design as the failing step left it.
bool BuildDesign(OoBuildContext& context);
// SyncDesignFactors, the blocks step, SyncDesignResponses, then the
// context's design type, study type and split-plot kind on the design.
void RefreshDesign(OoBuildContext& context);
// Sizes the design for the family's factors (the numeric ones of a family
// the driver crosses with categoric factors) and the responses, stores the
// factor table into it and gives the block factor the context's block levels.
void SyncDesignFactors(OoBuildContext& context);
// Responses removed from or inserted at the end until the design has as many
// as the response table; the traits get the design's mixture groups; the
// table's names, units, kinds and power inputs are stored.
void SyncDesignResponses(OoBuildContext& context);
// One block when the builder has fewer than two; otherwise the block names.
void SyncDesignBlocks(OoBuildContext& context);
// The model trimmed to the computation's limits (message 131 when terms go)
// becomes the context's design model. takenOver says the caller passes a
// model it no longer needs; the context keeps its own copy either way.
void SetDesignModel(OoBuildContext& context, const OoUserModel& model, bool takenOver);
// Clears the evaluation model, the evaluation-valid flag and the build
// evaluation.
void ClearBuildEvaluation(OoBuildContext& context);
// Entering page 0 of a family whose build the evaluation page shows: the
// model caches and the build evaluation are cleared; later pages keep them.
void ClearEvaluationOnFirstPage(int page, OoBuildContext& context);
// The current builder's check of a page entry.
bool ValidateEntries(OoBuildContext& context, OoInterface& page, int controlId);
// The current builder's quiet update from an edit field being typed in.
void UpdateEntriesIfValid(OoBuildContext& context, OoInterface& page, int controlId);
// The current builder's BindControls.
void BindBuilderControls(OoBuildContext& context, OoInterface& page);
// Entering page 0 of a family that keeps its built design clears the
// context's design-built flag; then the builder's OnPageChange.
void EnterPage(OoBuildContext& context, int page);

// The checks after a build (mixture constraints at the runs, the rank of the
// design model) apply to a design with runs and a model term that is not
// historical data; the window and the script runs share the rule.
bool ChecksBuiltDesign(const OoDesign& design, int designType);
// The rank of the design model is checked for a study that is not factorial,
// and for an optimal design.
bool ChecksModelRank(int studyType, int designType);
