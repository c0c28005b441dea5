#pragma once
// Automatic model selection of a response: the loop that drives a term
// selector degree by degree, and the alphas a run uses.
#include "analysis/OoStepwiseResults.h"
#include "analysis/StepwiseTermSelector.h"

#include <memory>
#include <utility>
#include <vector>

class OoTaskProgress;

// The (alpha in, alpha out) of a run: a given value stays; a missing one takes
// the math preference AlphaStepwise where the method uses it (alpha in:
// Forward, Stepwise; alpha out: Backward, Stepwise, All Hierarchical), else
// stays missing.
std::pair<double, double> ResolveSelectionAlphas(int method, double alphaIn, double alphaOut);

// Initializes the selector and calls Select until it stops: by degree,
// forward from degree 1 up to the highest degree with eligible terms and
// backward from 6 down to the lowest ("Moving to next degree."), repeating a
// degree while it gives steps; otherwise while steps come or, stepwise, while
// the selector wants to continue. Progress (may be null): "Selecting Terms",
// one step per Select, a cancel ends the loop. A std::runtime_error from
// Select ends it too, after the shown line "Selection stopped: " and the
// error's text. Returns every step made, in order.
std::vector<OoSelectionStep> SelectTermsByDegree(StepwiseTermSelector& selector,
                                                 const std::shared_ptr<OoTaskProgress>& progress,
                                                 const SelectionLogCallback& log);
