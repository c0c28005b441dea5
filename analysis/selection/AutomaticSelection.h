#pragma once
// Automatic model selection of a response: the run that builds the regression
// data, chooses a selector or the all-hierarchical search and returns the
// chosen model with its log; the loop that drives a term selector degree by
// degree; the alphas a run uses.
//
// A run changes neither the analysis nor the caller's settings: everything it
// edits (regression data, terms, decompositions) it builds itself. It reports
// through the log callback and the progress object, which a task may call on
// its own thread; a cancel ends it early with what was chosen so far.
#include "analysis/selection/OoStepwiseResults.h"
#include "analysis/selection/StepwiseTermSelector.h"
#include "factors/response/OoStepwiseChoices.h"
#include "model/functions/OoUserModel.h"

#include <memory>
#include <utility>
#include <vector>

class OoAnalysisData;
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

// Selects the terms of the response's model: models is (start model, forced
// terms); settings is the run's own copy. The mixed-model road (runs over
// several groups) runs Forward or Backward on the Kenward-Roger p-value or on
// AICc / BIC under ML; the least-squares road runs the p-value, AICc / BIC or
// all-hierarchical selection. Progress may be null. Returns the chosen model
// (terms sorted) and the log.
std::pair<OoUserModel, OoStepwiseResults> RunAutomaticSelection(const std::pair<OoUserModel, OoUserModel>& models,
                                                                OoStepwiseChoices settings,
                                                                const std::shared_ptr<OoAnalysisData>& analysis,
                                                                const SelectionLogCallback& log,
                                                                std::shared_ptr<OoTaskProgress> progress);
