#pragma once
// A response given a fitted model of random coefficients in (-0.5, 0.5) and
// the goal to maximize it, as the numerical optimization's benchmarks search
// it. The model space must outlive the optimization's use of the response.
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoModelSpace.h"
#include "numerics/ThreadRng.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"

namespace bench {

inline OoOptimization& MaximizeARandomFit(OoDesign& design, const OoModelSpace& space, const OoUserModel& model) {
  OoResponse& response = *design.GetResponse(0);
  response.BindModelSpace(&space);
  response.SetModel(model);
  response.GetCompModel()->SetModel(model);
  OoFloatArray coefficients(static_cast<std::size_t>(model.GetTermCount()));
  for (double& c : coefficients) c = RandomUniform01(1.0) - 0.5;
  response.GetCompModel()->SetCoefficients(coefficients);
  response.stdDev = 1.0;
  response.ConnectModels(false, true);
  OoOptimization& optimization = *design.GetOptimization();
  optimization.RebuildCriteria(true);
  OoOptiCriterion& criterion = *optimization.FindResponseCriterion(0);
  OoOptiGoal goal = criterion.GetDisplayGoal();
  goal.SetKind(kGoalMaximize);
  criterion.SetGoal(goal);
  return optimization;
}

}  // namespace bench
