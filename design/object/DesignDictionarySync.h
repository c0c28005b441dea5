#pragma once
// Keeping a design's build-parameter dictionary in step with the design.
class OoDesign;

// A caller that prepares every analysis right after may have the design level
// prepared alone (the measures read no response's analysis).
enum class EDictionaryPreparation { kAllAnalyses, kDesignLevelOnly };

// Gives every key of the design's kind that has no value a value measured
// from the design (factor counts, centre points, blocks, replicates, the
// central composite structure, mixture-screening point types, split-plot
// counts, defaults of the optimal search). Nothing else changes when no key is
// missing; otherwise the design's slack setting is clamped to -1 or more and
// its analyses (all, or the design level alone) are prepared first. With the test preference
// ShowMissingDictKeys on, message 286 lists the keys that were made up. For an
// optimal design the centre-point, lack-of-fit and replicate counts are then
// cut back so that, with the model points, they fit in the runs. Always true.
bool SyncDesignDictionary(OoDesign& design, EDictionaryPreparation preparation = EDictionaryPreparation::kAllAnalyses);
