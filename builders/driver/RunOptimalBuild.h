#pragma once
// The one entry point through which every candidate-based build reaches the
// exchange search: the optimal builders, the mixture-process optimal builder
// and design augmentation.
class AlgCandidateData;
class OoDesign;
class OoDesignBuilder;
class OoWorkMatrix;

// Turns the candidate set and its counts into the runs of an optimal design:
// level check, work matrices, forced center points, the search, blocks,
// replicates, categoric balance, then the new runs written into the design
// (appended to its runs when it has some: an augmentation, whose new runs go
// to the candidate set's block for new runs). True when runs were written.
// Failures are std::runtime_error with the text of the failure; a block
// added for the new runs is removed again on failure or when nothing was
// written.
bool RunOptimalBuild(OoDesignBuilder& builder, OoDesign& design, AlgCandidateData& set, int studyType);

// Appends the work matrix's rows from firstRow on to the design's runs, in the
// work matrix's sorted order, with their blocks, groups and build point types
// (held factors 0, values within 3e-12 of 0 written as 0).
void WriteNewRuns(OoDesignBuilder& builder, const OoWorkMatrix& work, OoDesign& design, int firstRow);

// Message 185 when the design's model matrix under the candidate set's model
// (intercept, block columns, model columns) is short of full rank, naming the
// model terms it can still estimate; the build goes on. The rank is taken on
// a scratch copy of the design with the candidate set's mixture groups, so the
// design is left as it is.
void WarnWhenAugmentedModelAliased(const OoDesign& design, const AlgCandidateData& set);
