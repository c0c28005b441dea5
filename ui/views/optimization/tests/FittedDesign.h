#pragma once
// The small fitted study of the optimization views' tests: factors A (Temp)
// and B (Time) over -1 .. 1 in eight runs; the response Yield (5 to 25) is
// fitted as 15 + 5 A with the standard deviation 2, so B is in no model; Cost
// is not fitted.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"
#include "optimization/OoResponseModel.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The model space must live as long as the design's response uses it.
inline void BuildFittedDesign(OoDesign& design, std::unique_ptr<OoModelSpace>& space,
                              const std::string& responseName = "Yield") {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0});
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows(rows)
      .Responses(2)
      .ResponseValues(0, {5, 25, 10, 15, 20, 12, 18, 8})
      .ResponseValues(1, {1, 2, 3, 4, 5, 6, 7, 8})
      .Blocks(1)
      .Build();
  design.GetFactor(0)->name = "Temp";
  design.GetFactor(1)->name = "Time";
  design.GetResponse(0)->name = responseName;
  design.GetResponse(1)->name = "Cost";
  design.PrepareAllAnalyses();
  OoResponse& r = *design.GetResponse(0);
  space = std::make_unique<OoModelSpace>(&design);
  r.BindModelSpace(space.get());
  OoUserModel model;
  model.AddTerm(OoModelTerm(OoTerm()));
  model.AddTerm(OoModelTerm("A"));
  r.SetModel(model);
  r.GetCompModel()->SetModel(model);
  r.GetCompModel()->SetCoefficients(OoFloatArray{15.0, 5.0});
  r.stdDev = 2.0;
  r.ConnectModels(false, true);
  ASSERT_TRUE(r.GetResponseModel()->IsValid());
  design.GetOptimization()->RebuildCriteria(true);
}
