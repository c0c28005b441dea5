#pragma once
// The fit-summary model sequences of a design that combines mixture components
// with process factors: one sequence of standard models (mean, linear, ...)
// per part, each entry a model with its order code.
#include "foundation/values/OoChoiceList.h"
#include "model/terms/OoFactorKinds.h"
#include "model/functions/OoUserModel.h"

#include <vector>

class OoAnalysisTraits;

// Fills the sequences of every part. Parts 0 .. u-1 are the mixture side: one
// per component group with a clear flag (BuildGroupModelSequences), or part 0
// alone when no group has a clear flag (BuildKindModelSequence of kind 2 with
// the traits' slack component). With process factors, part u is the process
// side, up to the order of the current model's process part: mean and linear,
// then without categoric factors the numeric sequence of kind 1; with them the
// crossed categoric and numeric models of orders 2FI, 2 and 3, the higher
// orders extended to hold the entry before them. choices[j] holds the order ids
// offered for part j (a missing list offers none). The parts filled are
// replaced; sequences grows as needed.
void BuildCombinedModelSequences(const OoFactorKinds& kinds, const OoAnalysisTraits& traits,
                                 std::vector<std::vector<OoOrderedModel>>& sequences,
                                 const std::vector<OoChoiceList>& choices, const OoUserModel& current);

// The process side of a combined design with categoric factors, appended to
// sequence, each model the categoric and numeric parts crossed
// (BuildMixtureProcessModel with mixture order 0): mean (0) and linear (1);
// unless rc is 1, without numeric factors the orders 2 and 3 that the
// categoric factors offer, up to |rc|; with numeric factors the 2FI model
// (-2, over two or more process factors), the quadratic (2) when rc is 2 or
// |rc| exceeds 2 and the cubic (3) when rc is 3 or |rc| exceeds 3, these two
// holding the entry before them followed by the terms it lacks (the cubic only
// over two or more numeric factors). rc is the order code of the current
// model's process part; slack the slack component, -1 for none.
void BuildCategoricProcessModelSequence(const OoFactorKinds& kinds, int slack, int rc,
                                        std::vector<OoOrderedModel>& sequence);
