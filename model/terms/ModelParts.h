#pragma once
// Parts of a model and default models of a factor-kind list.
//
// A design that mixes mixture components with process factors, or that holds
// several component groups, is analysed part by part: the mixture part of a
// model keeps what its terms say about the components, the process part what
// they say about the categoric and numeric factors. Factor order: the mixture
// components come first.
#include "foundation/values/OoMixtureGroup.h"
#include "model/terms/OoFactorKinds.h"
#include "model/functions/OoUserModel.h"

#include <vector>

// The part of a model over one kind of factor, in the term order: part 0 the
// mixture part (held components left out), part 1 the process part. slack is
// the slack component, -1 for none; without one, terms that leave nothing of
// the mixture (and collapsed terms above degree 1) are dropped from the
// mixture part.
OoUserModel ExtractModelPart(const OoFactorKinds& kinds, int part, const OoUserModel& model, int slack);

// The same for a design with component groups (held flags not consulted).
OoUserModel ExtractGroupsModelPart(const OoFactorKinds& kinds, int part, const OoUserModel& model,
                                   const std::vector<OoMixtureGroup>& groups);

// The part of a model over the components of one group whose kind is
// index + 2; the intercept alone when nothing of the group remains, an empty
// model with empty. Shows "Building Combined Model" in the progress display.
OoUserModel ExtractGroupModelPart(const OoFactorKinds& kinds, bool empty, const OoUserModel& model,
                                  const OoMixtureGroup& group, int index);

// The default model of a factor-kind list: the mixture model over the leading
// components (order 4 up to nine components when the design is a pure
// mixture, lower for more) crossed with the process model (cubic up to nine
// factors, lower for more), the orders lowered until the parts give fewer
// than 100,001 products.
OoUserModel BuildDefaultModel(const OoFactorKinds& kinds, int slack);

// Appends (model, order) to the sequence; the appended copy (not the caller's
// model) loses the terms of every held factor of kinds.
void AppendOrderedModel(std::vector<OoOrderedModel>& sequence, const OoUserModel& model, int order,
                        const OoFactorKinds& kinds);
